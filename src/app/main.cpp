// lumenta: the window program. One copy per user; a second start asks the running copy to
// come forward and ends without opening anything (saying so when it was asked for another
// program folder).
#include <QApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/GuardedApplication.h"
#include "app/LumentaApp.h"
#include "app/QtUserPort.h"
#include "app/data/ProgramFolder.h"
#include "app/Splash.h"
#include "ui/SingleInstance.h"
#include "ui/widgets/MainFormView.h"

namespace {

// A best-effort request: it waits up to one second to connect and one second to send, and does
// nothing if no copy answers. The receiving side treats any connection as the request and never
// reads the text.
void askRunningCopyToComeForward(const std::string& serverName) {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(serverName));
    if (socket.waitForConnected(1000)) {
        socket.write("raise\n");
        socket.waitForBytesWritten(1000);
        socket.disconnectFromServer();
    }
}

// A non-empty QT_QPA_PLATFORM (for example offscreen) is accepted as it stands. Otherwise an X11
// or Wayland display variable must be set.
bool hasDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform) return true;
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

int run(int argc, char** argv) {
    QElapsedTimer clock;
    clock.start();
    // Checked before any Qt application object is built, so the user gets this message and exit
    // code 2.
    if (!hasDisplay()) {
        std::fprintf(stderr,
                     "lumenta: there is no display to show the window on (DISPLAY is not set).\n"
                     "Run it under a virtual display, e.g.  xvfb-run -a %s\n"
                     "or use the command-line program lumenta-cli instead.\n",
                     argv[0]);
        return 2;
    }

    lumenta::LumentaAppOptions options =
        lumenta::optionsFromArguments(std::vector<std::string>(argv + 1, argv + argc));
    const std::string home = lumenta::resolveProgramFolder(options.home);
    lumenta::SingleInstanceLock lock;
    std::string lockFile, serverName;
    try {
        lockFile = lumenta::SingleInstanceLock::defaultLockFile();
        serverName = lumenta::SingleInstanceLock::serverName();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lumenta: %s\n", e.what());
        return 1;
    }
    // false means another copy already holds the lock.
    const bool first = lock.tryAcquire(lockFile, home);
    lumenta::GuardedApplication app(argc, argv);
    if (!first) {
        // Another program folder cannot be opened beside the running window: say which runs.
        const std::string said =
            lumenta::secondStartMessage(lumenta::SingleInstanceLock::runningProgramFolder(lockFile), home);
        askRunningCopyToComeForward(serverName);
        if (!said.empty()) {
            std::string line = said;
            // The message may use '\r' as its line break. The terminal copy gets newlines, while
            // the dialog gets the text unchanged.
            std::replace(line.begin(), line.end(), '\r', '\n');
            std::fprintf(stderr, "lumenta: %s\n", line.c_str());
            lumenta::QtUserPort("Lumenta").info(said);
        }
        // Exits 0 when the running copy was only asked to come forward, and 1 when there was
        // something to tell the user.
        return said.empty() ? 0 : 1;
    }
    QApplication::setApplicationName("Lumenta");
    QApplication::setQuitOnLastWindowClosed(true);

    // The splash is painted and events are processed before the program object is built, so it
    // shows during that construction.
    lumenta::TSplashForm splash("Lumenta");
    splash.show();
    splash.repaint();
    QApplication::processEvents();

    std::unique_ptr<lumenta::LumentaApp> program;
    try {
        program = std::make_unique<lumenta::LumentaApp>(options);
    } catch (const std::exception& e) {
        splash.close();
        std::fprintf(stderr, "lumenta: %s\n", e.what());
        return 1;
    }

    app.setPort(&program->port());

    QLocalServer server;
    const QString name = QString::fromStdString(serverName);
    // Removes a server name left behind by a copy that ended abnormally, so that listen can take
    // the name again.
    QLocalServer::removeServer(name);
    server.listen(name);
    QObject::connect(&server, &QLocalServer::newConnection, lumenta::guardedAction(program->port(), [&] {
        // Each pending connection is dropped unread and brings the window forward.
        while (QLocalSocket* s = server.nextPendingConnection()) {
            s->deleteLater();
            program->window().comeForward();
        }
    }));

    const bool started = program->start();
    splash.close();
    if (std::getenv("LUMENTA_STARTUP_TIMING"))
        std::fprintf(stderr, "lumenta: start-up to the disclaimer took %lld ms\n",
                     static_cast<long long>(clock.elapsed()));
    // The splash is already closed on both paths, and a failed start exits 1 without entering the
    // event loop.
    if (!started) return 1;
    return app.exec();
}

}  // namespace

// The entry: nothing that goes wrong leaves it as an exception.
int main(int argc, char** argv) {
    // An exception from any step of run becomes a message on stderr and exit code 1.
    try {
        return run(argc, argv);
    } catch (...) {
        std::fprintf(stderr, "lumenta: %s\n", lumenta::currentExceptionText().c_str());
    }
    return 1;
}
