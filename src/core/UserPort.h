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
    virtual std::optional<std::string> chooseFile(const std::string& caption, const std::string& directory,
                                                  const std::string& filter, bool forSaving = false) = 0;
    virtual std::optional<std::string> chooseFolder(const std::string& caption, const std::string& directory) = 0;
    virtual void beep() {}
    // Progress of long work; `total` 0 means unknown. Returns false when the user cancelled.
    virtual bool progress(long done, long total, const std::string& text = {}) { (void)done; (void)total; (void)text; return true; }
    // Hourglass on long work; always paired (see BusyScope).
    virtual void setBusy(bool busy) { (void)busy; }
};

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
