/*
 * Implements the test user port. Each question is recorded in shown_, then answered from the front
 * of the answer queue, and the answer must be of the same kind. Messages are only recorded. Faults
 * go through ADD_FAILURE, so the test keeps running and still checks its own expectations. The
 * destructor checks at the end that the script was used up and that busy calls were balanced.
 */
#include "support/ScriptedUserPort.h"

#include <gtest/gtest.h>

namespace lumenta::test {

// "?" covers a value outside the enumerators.
const char* shownName(Shown k) {
    switch (k) {
        case Shown::Information: return "information";
        case Shown::Warning: return "warning";
        case Shown::Error: return "error";
        case Shown::Confirm: return "confirmation";
        case Shown::Input: return "input box";
        case Shown::ChooseFile: return "file choice";
        case Shown::ChooseFolder: return "folder choice";
    }
    return "?";
}

ScriptedUserPort::~ScriptedUserPort() {
    // Each answer left unused gives a failure of its own.
    for (const auto& a : answers_) ADD_FAILURE() << "Scripted answer for a " << shownName(a.kind) << " was never asked for";
    if (busyDepth_ != 0) ADD_FAILURE() << "Hourglass left on (depth " << busyDepth_ << ")";
}

// The front answer is popped even when its kind is wrong. For a script of answerYes then
// answerFile, asking for a file first drops the Yes with a failure, and a later confirm then meets
// the file answer and fails too.
std::optional<ScriptedUserPort::Answer> ScriptedUserPort::next(Shown kind, const std::string& text) {
    if (answers_.empty()) {
        ADD_FAILURE() << "Unscripted " << shownName(kind) << ": \"" << text << "\"";
        return std::nullopt;
    }
    Answer a = answers_.front();
    answers_.pop_front();
    if (a.kind != kind) {
        ADD_FAILURE() << "Expected a " << shownName(a.kind) << " but got a " << shownName(kind) << ": \"" << text
                      << "\"";
        return std::nullopt;
    }
    return a;
}

void ScriptedUserPort::message(MsgKind kind, const std::string& text, const std::string& caption) {
    // Any kind other than Information or Warning is recorded as Error.
    Shown k = kind == MsgKind::Information ? Shown::Information
            : kind == MsgKind::Warning     ? Shown::Warning
                                           : Shown::Error;
    shown_.push_back({k, text, caption});
}

bool ScriptedUserPort::confirm(const std::string& text, const std::string& caption) {
    shown_.push_back({Shown::Confirm, text, caption});
    auto a = next(Shown::Confirm, text);
    // A missing or mismatched answer counts as No.
    return a && a->yes;
}

std::optional<std::string> ScriptedUserPort::input(const std::string& caption, const std::string& prompt,
                                                   const std::string& defaultValue) {
    (void)defaultValue;
    shown_.push_back({Shown::Input, prompt, caption});
    auto a = next(Shown::Input, prompt);
    // The scripted value may itself be nullopt, which stands for a cancelled box.
    return a ? a->value : std::nullopt;
}

std::optional<std::string> ScriptedUserPort::chooseFile(const std::string& caption, const std::string& directory,
                                                        const std::string& filter, bool forSaving) {
    (void)directory;
    (void)filter;
    (void)forSaving;
    // The caption is stored as the text because a file dialog shows no other text. That is why a
    // test sees "CSV Import Files" among the texts.
    shown_.push_back({Shown::ChooseFile, caption, caption});
    auto a = next(Shown::ChooseFile, caption);
    return a ? a->value : std::nullopt;
}

std::optional<std::string> ScriptedUserPort::chooseFolder(const std::string& caption, const std::string& directory) {
    (void)directory;
    shown_.push_back({Shown::ChooseFolder, caption, caption});
    auto a = next(Shown::ChooseFolder, caption);
    return a ? a->value : std::nullopt;
}

bool ScriptedUserPort::progress(long done, long total, const std::string& text) {
    (void)done;
    (void)total;
    (void)text;
    ++progressCalls_;
    // -1 never cancels. With 2, the first two calls return true and the third returns false.
    return cancelAfter_ < 0 || progressCalls_ <= cancelAfter_;
}

void ScriptedUserPort::setBusy(bool busy) {
    // Counts nesting, so two setBusy(true) need two setBusy(false). The depth is never left below
    // zero.
    busyDepth_ += busy ? 1 : -1;
    if (busyDepth_ < 0) {
        ADD_FAILURE() << "Hourglass restored more often than set";
        busyDepth_ = 0;
    }
}

std::vector<std::string> ScriptedUserPort::texts() const {
    std::vector<std::string> out;
    for (const auto& s : shown_) out.push_back(s.text);
    return out;
}

std::vector<std::string> ScriptedUserPort::texts(Shown kind) const {
    std::vector<std::string> out;
    for (const auto& s : shown_)
        if (s.kind == kind) out.push_back(s.text);
    return out;
}

bool ScriptedUserPort::saw(const std::string& text) const {
    for (const auto& s : shown_)
        if (s.text == text) return true;
    return false;
}

void ScriptedUserPort::expectTexts(const std::vector<std::string>& expected) const {
    EXPECT_EQ(texts(), expected);
}

}  // namespace lumenta::test
