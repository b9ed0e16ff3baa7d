#pragma once
// The user port of lumenta-cli: texts go to stderr, questions are answered by --yes/--no
// and never by reading the terminal, so scripts cannot hang on a question.

#include <ostream>
#include <optional>
#include <string>

#include "core/UserPort.h"

namespace lumenta::cli {

class CliUserPort : public UserPort {
public:
    CliUserPort(std::ostream& err, bool yes, bool no) : err_(err), yes_(yes), no_(no) {}

    void message(MsgKind kind, const std::string& text, const std::string& caption = {}) override;
    bool confirm(const std::string& text, const std::string& caption = {}) override;
    std::optional<std::string> input(const std::string& caption, const std::string& prompt,
                                     const std::string& defaultValue = {}) override;
    std::optional<std::string> chooseFile(const std::string& caption, const std::string& directory,
                                          const std::string& filter, bool forSaving = false) override;
    std::optional<std::string> chooseFolder(const std::string& caption, const std::string& directory) override;
    // One line on stderr per whole percent (or per call when the total is unknown).
    bool progress(long done, long total, const std::string& text = {}) override;

    // Answers a command got from its own options, handed out once each.
    void setInputAnswer(std::string value) { input_ = std::move(value); }
    void setFileAnswer(std::string path) { file_ = std::move(path); }
    void setFolderAnswer(std::string path) { folder_ = std::move(path); }

    // A text with its "\r" line breaks as new lines.
    static std::string printable(const std::string& text);

private:
    std::ostream& err_;
    bool yes_;
    bool no_;
    std::optional<std::string> input_, file_, folder_;
    long lastPercent_ = -1;
};

}  // namespace lumenta::cli
