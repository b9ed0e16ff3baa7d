#include "core/UserPort.h"

#include <exception>

namespace lumenta {

std::string currentExceptionText() noexcept {
    try {
        if (const std::exception_ptr current = std::current_exception()) std::rethrow_exception(current);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "An unexpected error occurred.";
}

void reportCurrentException(UserPort& port) noexcept {
    try {
        port.error(currentExceptionText());
    } catch (...) {
        // A port that cannot show a message has nothing better to offer.
    }
}

bool guarded(UserPort& port, const std::function<void()>& action) noexcept {
    try {
        action();
        return true;
    } catch (...) {
        reportCurrentException(port);
        return false;
    }
}

}  // namespace lumenta
