#pragma once
// The cabinet page's dialogs: the keys a dealer types, sent to the window that has the focus,
// and a quote of the demo catalog with one room in Shaker Maple with the standard box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

#include "app/LumentaApp.h"
#include "quote/CatalogQuoteFixture.h"
#include "support/ScriptedUserPort.h"
#include "support/TempDir.h"
#include "ui/MainFormFixture.h"
#include "ui/widgets/MainFormView.h"

namespace lumenta::test {

// Keys typed as a dealer types them, to the widget that has the focus.
struct KeyboardDriver {
    static void showActive(QWidget& w) {
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Keys to the widget that has the focus, as the keyboard sends them.
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier, int times = 1) {
        for (int i = 0; i < times; ++i) {
            QWidget* f = QApplication::focusWidget();
            ASSERT_NE(f, nullptr);
            QTest::keyClick(f, k, m);
            // A button's mnemonic clicks it a moment later.
            if (m & Qt::AltModifier) QTest::qWait(150);
        }
    }
    // Runs `drive` on the next modal window once it is open (its exec() is running); a window
    // still open afterwards is closed, so a failed check cannot hang the test.
    static void whenModal(std::function<void(QWidget*)> drive, int tries = 200) {
        whenOpen(nullptr, std::move(drive), tries);
    }
    // The same for the next modal window with this object name (a nested one included);
    // nullptr takes any.
    static void whenOpen(const char* name, std::function<void(QWidget*)> drive, int tries = 200) {
        QTimer::singleShot(10, [name, drive = std::move(drive), tries]() mutable {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || (name && w->objectName() != name)) {
                if (tries > 0) whenOpen(name, std::move(drive), tries - 1);
                return;
            }
            QApplication::setActiveWindow(w);
            drive(w);
            QApplication::processEvents();
            if (QApplication::activeModalWidget() == w && w->isVisible()) {
                ADD_FAILURE() << "the window was left open: " << (name ? name : "");
                w->close();
            }
        });
    }
    static void type(const char* text) {
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        QTest::keyClicks(f, text);
    }
};

class DemoDialogTest : public ShakerRoomQuoteTest, public KeyboardDriver {};

// The real window on a program folder as set-up leaves it (the example quote current), the
// session started with Enter on the disclaimer.
class SetUpWindowTest : public ::testing::Test, public KeyboardDriver {
protected:
    TempDir tmp;
    CwdGuard cwd;
    ScriptedUserPort port;
    ScriptedDialogs dialogs;
    std::unique_ptr<LumentaApp> app;

    // Settings a test needs before the program reads them.
    virtual void prepareProgramFolder(const std::string& home) { (void)home; }
    // The window is up, the session not yet started.
    virtual void beforeSessionStart() {}
    int startQuote = 1;  // the quote current after the start

    void SetUp() override {
        LumentaAppOptions o;
        o.home = tmp.makeSetUpProgramFolder();
        prepareProgramFolder(o.home);
        o.configHome = tmp / "config";
        o.port = &port;
        o.dialogs = &dialogs;
        app = std::make_unique<LumentaApp>(o);
        ASSERT_TRUE(app->start());
        beforeSessionStart();
        showActive(app->window());
        key(Qt::Key_Return);
        ASSERT_TRUE(app->logic().GlobalStarted);
        ASSERT_EQ(app->quote().fGetQuoteNo(), startQuote);
        port.clear();
    }
    void TearDown() override {
        if (app) app->window().close();
        app.reset();
    }
};

}  // namespace lumenta::test
