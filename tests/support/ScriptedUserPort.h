#pragma once
// A user port for tests: records every text shown, answers questions from a script and
// fails the test on a question it has no answer for (or on answers left unused).

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/UserPort.h"

namespace lumenta::test {

enum class Shown { Information, Warning, Error, Confirm, Input, ChooseFile, ChooseFolder };

struct ShownText {
    Shown kind;
    std::string text;     // message text, question, input prompt
    std::string caption;
};

class ScriptedUserPort : public UserPort {
public:
    ScriptedUserPort() = default;
    ~ScriptedUserPort() override;

    // The script, answered in order.
    ScriptedUserPort& answerYes() { return push(Shown::Confirm, true, std::nullopt); }
    ScriptedUserPort& answerNo() { return push(Shown::Confirm, false, std::nullopt); }
    ScriptedUserPort& answerInput(std::optional<std::string> v) { return push(Shown::Input, false, std::move(v)); }
    ScriptedUserPort& answerFile(std::optional<std::string> v) { return push(Shown::ChooseFile, false, std::move(v)); }
    ScriptedUserPort& answerFolder(std::optional<std::string> v) { return push(Shown::ChooseFolder, false, std::move(v)); }
    ScriptedUserPort& cancelProgressAfter(long calls) { cancelAfter_ = calls; return *this; }

    void message(MsgKind kind, const std::string& text, const std::string& caption = {}) override;
    bool confirm(const std::string& text, const std::string& caption = {}) override;
    std::optional<std::string> input(const std::string& caption, const std::string& prompt,
                                     const std::string& defaultValue = {}) override;
    std::optional<std::string> chooseFile(const std::string& caption, const std::string& directory,
                                          const std::string& filter, bool forSaving = false) override;
    std::optional<std::string> chooseFolder(const std::string& caption, const std::string& directory) override;
    void beep() override { ++beeps_; }
    bool progress(long done, long total, const std::string& text = {}) override;
    void setBusy(bool busy) override;

    const std::vector<ShownText>& shown() const { return shown_; }
    // Only the texts, in order (messages and questions alike).
    std::vector<std::string> texts() const;
    // The texts of one kind.
    std::vector<std::string> texts(Shown kind) const;
    bool saw(const std::string& text) const;
    int beeps() const { return beeps_; }
    int busyDepth() const { return busyDepth_; }
    long progressCalls() const { return progressCalls_; }
    void clear() { shown_.clear(); }

    // Expects exactly these texts, in this order, since the last clear().
    void expectTexts(const std::vector<std::string>& expected) const;

private:
    struct Answer {
        Shown kind;
        bool yes;
        std::optional<std::string> value;
    };
    ScriptedUserPort& push(Shown kind, bool yes, std::optional<std::string> v) {
        answers_.push_back({kind, yes, std::move(v)});
        return *this;
    }
    std::optional<Answer> next(Shown kind, const std::string& text);

    std::vector<ShownText> shown_;
    std::deque<Answer> answers_;
    int beeps_ = 0;
    int busyDepth_ = 0;
    long progressCalls_ = 0;
    long cancelAfter_ = -1;
};

const char* shownName(Shown k);

}  // namespace lumenta::test
