#pragma once
// Every modal interaction with the user goes through this port: the window shows message
// boxes, the command line prints to stderr and answers from flags, tests answer from a script.

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace lumenta {

enum class MsgKind { Information, Warning, Error };

class UserPort {
public:
    virtual ~UserPort() = default;
    // A "\r" in a text is a line break.
    virtual void message(MsgKind kind, const std::string& text, const std::string& caption = {}) = 0;
    void info(const std::string& text, const std::string& caption = {}) { message(MsgKind::Information, text, caption); }
    void warning(const std::string& text, const std::string& caption = {}) { message(MsgKind::Warning, text, caption); }
    void error(const std::string& text, const std::string& caption = {}) { message(MsgKind::Error, text, caption); }
    // Yes/No confirmation: true for Yes.
    virtual bool confirm(const std::string& text, const std::string& caption = {}) = 0;
    // Input box: nothing when cancelled.
    virtual std::optional<std::string> input(const std::string& caption, const std::string& prompt,
                                             const std::string& defaultValue = {}) = 0;
    // `filter` is "description|pattern|description|pattern..." (see fileFilterDescriptions).
    virtual std::optional<std::string> chooseFile(const std::string& caption, const std::string& directory,
                                                  const std::string& filter, bool forSaving = false) = 0;
    virtual std::optional<std::string> chooseFolder(const std::string& caption, const std::string& directory) = 0;
    virtual void beep() {}
    // Progress of long work; `total` 0 means unknown. Returns false when the user cancelled.
    virtual bool progress(long done, long total, const std::string& text = {}) { (void)done; (void)total; (void)text; return true; }
    // Hourglass on long work; always paired (see BusyScope).
    virtual void setBusy(bool busy) { (void)busy; }
};

// The descriptions of a "description|pattern|..." file filter, separated by ";;"; each
// description names its patterns ("CSV Import Files (*.csv)"). A filter without "|" is kept.
std::string fileFilterDescriptions(const std::string& filter);

// The one boundary between the window's event loop and the program: runs one user action (a
// button, a menu entry, a field the user left) so that no exception leaves it. What went wrong
// is shown through the port as an error; false then.
bool guarded(UserPort& port, const std::function<void()>& action) noexcept;

// Inside a catch: the text of the exception being handled, and showing it through the port.
std::string currentExceptionText() noexcept;
void reportCurrentException(UserPort& port) noexcept;

// `action` as a guarded callable for a signal: connect(button, &QPushButton::clicked, this,
// guardedAction(port, [this] { ... })); the signal's arguments are passed on when the action
// takes them, and dropped otherwise (clicked(bool) to an action without parameters).
template <class F>
auto guardedAction(UserPort& port, F action) {
    return [&port, action = std::move(action)](auto&&... args) {
        guarded(port, [&] {
            if constexpr (std::is_invocable_v<const F&, decltype(args)...>)
                action(std::forward<decltype(args)>(args)...);
            else
                action();
        });
    };
}

// Keeps every text shown or asked, in order. Messages go on to `inner` unless `quiet`
// (a dry run that reports them itself); questions, inputs and file choices always do.
class RecordingPort : public UserPort {
public:
    explicit RecordingPort(UserPort& inner, bool quiet = false) : inner_(inner), quiet_(quiet) {}
    void message(MsgKind kind, const std::string& text, const std::string& caption = {}) override {
        texts.push_back(text);
        if (!quiet_) inner_.message(kind, text, caption);
    }
    bool confirm(const std::string& text, const std::string& caption = {}) override {
        texts.push_back(text);
        return inner_.confirm(text, caption);
    }
    std::optional<std::string> input(const std::string& caption, const std::string& prompt,
                                     const std::string& def = {}) override {
        texts.push_back(prompt);
        return inner_.input(caption, prompt, def);
    }
    std::optional<std::string> chooseFile(const std::string& caption, const std::string& dir, const std::string& filter,
                                          bool forSaving = false) override {
        return inner_.chooseFile(caption, dir, filter, forSaving);
    }
    std::optional<std::string> chooseFolder(const std::string& caption, const std::string& dir) override {
        return inner_.chooseFolder(caption, dir);
    }
    bool progress(long done, long total, const std::string& text = {}) override {
        return inner_.progress(done, total, text);
    }
    void beep() override { inner_.beep(); }
    void setBusy(bool busy) override { inner_.setBusy(busy); }
    std::vector<std::string> texts;

private:
    UserPort& inner_;
    bool quiet_;
};

// Keeps every message for a caller that reports them its own way; asks nothing (every
// question is answered No, every choice cancelled).
class CollectingPort : public UserPort {
public:
    void message(MsgKind, const std::string& text, const std::string&) override { texts.push_back(text); }
    bool confirm(const std::string&, const std::string&) override { return false; }
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override { return {}; }
    std::optional<std::string> chooseFile(const std::string&, const std::string&, const std::string&, bool) override {
        return {};
    }
    std::optional<std::string> chooseFolder(const std::string&, const std::string&) override { return {}; }
    std::vector<std::string> texts;
};

// Shows the hourglass for a scope and always restores it.
class BusyScope {
public:
    explicit BusyScope(UserPort& port) : port_(port) { port_.setBusy(true); }
    ~BusyScope() { port_.setBusy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    UserPort& port_;
};

}  // namespace lumenta
