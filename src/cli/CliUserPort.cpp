/*
 * Implements the command-line user port. Every text goes to the error stream with its "\r" breaks
 * turned into new lines, and questions are answered from --yes/--no. Answers for input, file and
 * folder prompts are handed out once, from values the command set beforehand.
 */
#include "cli/CliUserPort.h"

#include "core/LineBreaks.h"

namespace lumenta::cli {

std::string CliUserPort::printable(const std::string& text) {
    return unixLineBreaks(text);
}

bool CliUserPort::progress(long done, long total, const std::string& text) {
    // An empty text ends a transfer and resets the last percent, so the first line of the next
    // transfer is always printed.
    if (text.empty()) {  // the end of a transfer
        lastPercent_ = -1;
        return true;
    }
    // The percent is an integer: 150 of 1000 gives 15, and 155 of 1000 also gives 15, so the
    // second call prints nothing. With no total, every call prints.
    const long percent = total > 0 ? done * 100 / total : -1;
    if (total > 0 && percent == lastPercent_) return true;
    lastPercent_ = percent;
    std::string line = printable(text);
    // Inner line breaks become spaces so each call stays one stderr line.
    for (char& ch : line)
        if (ch == '\n') ch = ' ';
    err_ << line << "\n";
    return true;
}

void CliUserPort::message(MsgKind kind, const std::string& text, const std::string& caption) {
    switch (kind) {
        case MsgKind::Information: break;
        case MsgKind::Warning: err_ << "Warning: "; break;
        case MsgKind::Error: err_ << "Error: "; break;
    }
    if (!caption.empty()) err_ << "[" << printable(caption) << "] ";
    err_ << printable(text) << "\n";
}

bool CliUserPort::confirm(const std::string& text, const std::string& caption) {
    if (!caption.empty()) err_ << "[" << printable(caption) << "] ";
    err_ << printable(text) << "\n";
    // --yes is checked first; without either flag the answer is No, with a hint on how to answer.
    if (yes_) {
        err_ << "-> Yes (--yes)\n";
        return true;
    }
    if (no_) {
        err_ << "-> No (--no)\n";
        return false;
    }
    err_ << "-> No (answer this question with --yes or --no)\n";
    return false;
}

std::optional<std::string> CliUserPort::input(const std::string& caption, const std::string& prompt,
                                              const std::string& defaultValue) {
    (void)defaultValue;
    err_ << "[" << printable(caption) << "] " << printable(prompt) << "\n";
    // The answer is taken and cleared, so a second prompt in the same command is cancelled; the
    // default value is not used.
    auto v = std::move(input_);
    input_.reset();
    err_ << (v ? "-> " + *v : std::string("-> cancelled (no answer given)")) << "\n";
    return v;
}

std::optional<std::string> CliUserPort::chooseFile(const std::string& caption, const std::string& directory,
                                                   const std::string& filter, bool forSaving) {
    (void)directory;
    (void)filter;
    (void)forSaving;
    auto v = std::move(file_);
    file_.reset();
    if (!v) err_ << "[" << printable(caption) << "] -> cancelled (no file given)\n";
    return v;
}

std::optional<std::string> CliUserPort::chooseFolder(const std::string& caption,
                                                     const std::string& directory) {
    (void)directory;
    auto v = std::move(folder_);
    folder_.reset();
    if (!v) err_ << "[" << printable(caption) << "] -> cancelled (no folder given)\n";
    return v;
}

}  // namespace lumenta::cli
