/*
 * Catches any exception that escapes an event's delivery, reports it through the port (or stderr
 * before one is set), and returns false for that event.
 */
#include "app/GuardedApplication.h"

#include <cstdio>

namespace lumenta {

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (port_) reportCurrentException(*port_);
        else std::fprintf(stderr, "lumenta: %s\n", currentExceptionText().c_str());
        return false;
    }
}

}  // namespace lumenta
