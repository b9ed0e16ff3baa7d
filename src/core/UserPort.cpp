/*
 * Helpers around UserPort: turning file filters into their descriptions, and running user actions
 * so that any exception ends as an error message through the port instead of leaving the event
 * loop.
 */
#include "core/UserPort.h"

#include <exception>

namespace lumenta {

std::string fileFilterDescriptions(const std::string& filter) {
    // A filter without '|' is returned whole.
    if (filter.find('|') == std::string::npos) return filter;
    std::string out;
    std::size_t start = 0;
    // The parts between bars alternate description, pattern, description, and so on: "CSV
    // (*.csv)|*.csv|All (*.*)|*.*" gives "CSV (*.csv);;All (*.*)". An empty description is
    // skipped.
    for (bool description = true;; description = !description) {
        const std::size_t bar = filter.find('|', start);
        // With no bar left, substr takes the rest of the filter.
        const std::string part = filter.substr(start, bar == std::string::npos ? bar : bar - start);
        if (description && !part.empty()) out += (out.empty() ? "" : ";;") + part;
        if (bar == std::string::npos) return out;
        start = bar + 1;
    }
}

std::string currentExceptionText() noexcept {
    try {
        // Outside a catch there is no current exception, and then the fallback text is returned;
        // an exception not derived from std::exception gives that text too.
        if (const std::exception_ptr current = std::current_exception()) std::rethrow_exception(current);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "An unexpected error occurred.";
}

void reportCurrentException(UserPort& port) noexcept {
    try {
        // error() may itself throw; the catch keeps this function noexcept.
        port.error(currentExceptionText());
    } catch (...) {
        // A port that cannot show a message has nothing better to offer.
    }
}

bool guarded(UserPort& port, const std::function<void()>& action) noexcept {
    try {
        // Every exception, of any type, is caught and reported through the port; false tells the
        // caller the action did not finish.
        action();
        return true;
    } catch (...) {
        reportCurrentException(port);
        return false;
    }
}

}  // namespace lumenta
