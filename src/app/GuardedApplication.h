#pragma once
// The window program's application object: the last line of the guarded boundary. The
// window's actions run through `guarded`; an exception that still reaches Qt's event loop (a
// widget's own event handler) is reported through the user port here instead of ending the
// program inside the loop.

#include <QApplication>

#include "core/UserPort.h"

namespace lumenta {

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    // Until a port is set (before the program is built), failures go to stderr.
    void setPort(UserPort* port) { port_ = port; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    UserPort* port_ = nullptr;
};

}  // namespace lumenta
