// "Send Current Quote as PO" from the real window against an FTP server on 127.0.0.1, by
// keyboard only: a quote with problems shows them all and sends nothing; a good one is sent
// while the window keeps running, its lines fill the status box and only then is it stamped;
// a server that never answers and a cancelled session leave it unstamped.
#include <QAction>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QPlainTextEdit>

#include <filesystem>

#include "DialogFixture.h"
#include "app/data/ProgramFolder.h"
#include "app/data/Settings.h"
#include "comms/FtpSend.h"
#include "comms/Transmit.h"
#include "quote/PrQuote.h"
#include "support/LoopbackServer.h"
#include "ui/PrMainTransmit.h"
#include "ui/widgets/EmailStatusDialog.h"
#include "ui/widgets/ReviewDialogs.h"

namespace lumenta::test {
namespace {

class TransmitMenu : public SetUpWindowTest {
protected:
    // Settings the program reads at its start: the logins' passwords and short waits.
    void prepareProgramFolder(const std::string& home) override {
        Settings s(home);
        s.set("Transmit", "Password1", "pw1");
        s.set("Transmit", "Password2", "pw2");
        s.set("Network", "ConnectTimeout", std::to_string(connectTimeout));
        s.set("Network", "ResponseTimeout", std::to_string(connectTimeout));
        s.save();
    }
    void startServer(const std::vector<std::string>& options = {}) {
        root = tmp.mkdir("srv/root");
        std::vector<std::string> all = {"--user", "north", "--password", "pw2"};
        all.insert(all.end(), options.begin(), options.end());
        server = std::make_unique<LoopbackServer>(LoopbackServer::ftpArgs(root, all), tmp / "srv.log");
        TQuote& q = app->quote();
        for (const auto& [field, value] : std::vector<std::pair<std::string, std::string>>{
                 {"EMailHostName", "127.0.0.1"},
                 {"EMailUserId", "north"},
                 {"EMailSMTPPortId", std::to_string(server->port())},
                 {"EMailReplyTo", "a@b.c"}})
            q.pSetDealerField(field, Value(value));
        q.pSetCustNoPassword("ABCD1234");
        q.FindQuote(1);
    }
    // Alt+T, then the entry's key, sent to the window (the pages are disabled while sending).
    void transmitMenu(Qt::Key entry) {
        showActive(app->window());
        QTest::keyClick(&app->window(), Qt::Key_T, Qt::AltModifier);
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        QTest::keyClick(popup, entry);
    }
    // The review accepted with Enter when it comes.
    void acceptReview() {
        whenModal([](QWidget* d) {
            ASSERT_NE(dynamic_cast<PoReviewDialog*>(d), nullptr) << d->metaObject()->className();
            QTest::keyClick(d, Qt::Key_Return);
        });
    }
    TransmitSession* session() { return app->window().transmitSession(); }
    // Waits for the session to end, counting the window's timer ticks meanwhile.
    int waitForEnd(int boundMs) {
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(50);
        QElapsedTimer t;
        t.start();
        while (session() && session()->running() && t.elapsed() < boundMs)
            QTest::qWait(20);
        return ticks;
    }
    std::vector<std::string> sentFiles() {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(root))
            out.push_back(e.path().filename().string());
        return out;
    }
    QStringList statusLines() { return session()->statusBox().lines(); }

    int connectTimeout = 2;
    std::string root;
    std::unique_ptr<LoopbackServer> server;
};

TEST_F(TransmitMenu, AQuoteWithProblemsShowsThemAllAndSendsNothing) {
    startServer();
    TQuote& q = app->quote();
    // The start of the session recorded the computer with the current quote.
    EXPECT_NE(q.fGetHeaderField("ScreenRes").toString().find(" X "), std::string::npos);
    q.pSetDealerField("EMailReplyTo", Value(std::string()));
    q.FindQuote(1);
    transmitMenu(Qt::Key_Return);
    QTest::qWait(100);
    const auto texts = port.texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind(kMsgTransmitProblems, 0), 0u) << texts[0];
    EXPECT_NE(texts[0].find("Setup: Reply To E-Mail Address  -  See Options/Setup Menu"), std::string::npos);
    // No review, no disclaimer, no session, nothing on the server.
    EXPECT_TRUE(session() == nullptr || !session()->running());
    EXPECT_TRUE(sentFiles().empty());
    EXPECT_EQ(q.fGetEMailStatus(), "");
    EXPECT_TRUE(app->window().action("SendCurrentQuoteAsPO")->isEnabled());
}

TEST_F(TransmitMenu, AQuoteEditedOnAnotherWorkstationIsRefusedBeforeAnyCheck) {
    startServer();
    app->quote().engine().exec("UPDATE QuoteHeaders SET CurrentEditor = 'OTHER-PC' WHERE QuoteNo = 1");
    transmitMenu(Qt::Key_Return);
    QTest::qWait(100);
    port.expectTexts({kMsgRecordEditedMenu});
    EXPECT_TRUE(session() == nullptr || !session()->running());
    EXPECT_TRUE(sentFiles().empty());
}

TEST_F(TransmitMenu, AGoodQuoteIsSentOffTheWindowThreadAndStampedAfterwards) {
    startServer();
    app->quote().pUpDate_OS_SR("", "");
    port.answerYes();  // the disclaimer
    acceptReview();
    transmitMenu(Qt::Key_Return);
    ASSERT_NE(session(), nullptr);
    // The window is back before the server confirmed anything: the menus wait, the cancel is offered.
    EXPECT_TRUE(session()->running());
    EXPECT_EQ(app->quote().fGetEMailStatus(), "");
    EXPECT_FALSE(app->window().book()->isEnabled());
    EXPECT_TRUE(app->window().action("CancelSending")->isVisible());
    waitForEnd(20000);
    ASSERT_FALSE(session()->running());

    EXPECT_EQ(app->quote().fGetEMailStatus().rfind("Successfully Transmitted ", 0), 0u);
    EXPECT_EQ(sentFiles().size(), 6u);
    const QStringList lines = statusLines();
    for (const char* expected : {kStatusPreparing, kStatusPrepared, "Forecast: 5", kStatusAttemptConnect,
                                 kStatusLoggedIn, kStatusSending, kStatusAllSent, kMsgSuccessfullySent})
        EXPECT_TRUE(lines.contains(expected)) << expected << "\n" << lines.join("\n").toStdString();
    EXPECT_LT(lines.indexOf(kStatusAllSent), lines.indexOf(kMsgSuccessfullySent));
    for (const QString& l : lines)
        EXPECT_FALSE(l.contains("pw2")) << l.toStdString();
    ASSERT_EQ(port.texts().size(), 2u);
    EXPECT_EQ(port.texts()[0].rfind("DROVIK, INC.  -  Transmitted Purchase Order Disclaimer", 0), 0u);
    EXPECT_EQ(port.texts()[1], kMsgSuccessfullySent);
    // The computer's data went with the quote again.
    EXPECT_NE(app->quote().fGetHeaderField("ScreenRes").toString().find(" X "), std::string::npos);
    EXPECT_FALSE(app->quote().fGetHeaderField("WinVersion").toString().empty());
    // The window is whole again; the status box closes with Enter.
    EXPECT_TRUE(app->window().book()->isEnabled());
    EXPECT_FALSE(app->window().action("CancelSending")->isVisible());
    TdlgEmailStatus& box = session()->statusBox();
    ASSERT_TRUE(box.isVisible());
    EXPECT_EQ(box.windowTitle(), "Purchase Order Send Status");
    EXPECT_TRUE(box.findChild<QPlainTextEdit*>("Memo1")->isReadOnly());
    showActive(box);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_FALSE(box.isVisible());
}

// The same window with other bounds of every network wait.
template <int Seconds>
class TransmitMenuWaiting : public TransmitMenu {
protected:
    void SetUp() override {
        connectTimeout = Seconds;
        TransmitMenu::SetUp();
    }
};
using TransmitMenuSilent = TransmitMenuWaiting<1>;
using TransmitMenuCancel = TransmitMenuWaiting<30>;

TEST_F(TransmitMenuSilent, AServerThatNeverAnswersKeepsTheWindowRunningAndTheQuoteUnstamped) {
    startServer({"--fault", "silent"});
    port.answerYes();
    acceptReview();
    transmitMenu(Qt::Key_Return);
    ASSERT_NE(session(), nullptr);
    ASSERT_TRUE(session()->running());
    // Every password on the one host, each wait bounded by a second: the timer ticks meanwhile.
    const int ticks = waitForEnd(20000);
    ASSERT_FALSE(session()->running());
    EXPECT_GE(ticks, 10);
    EXPECT_EQ(app->quote().fGetEMailStatus(), "");
    EXPECT_EQ(port.texts().back(), kMsgUnableToConnectAny);
    EXPECT_EQ(statusLines().count(kStatusAttemptConnect),
              static_cast<int>(app->context().settings().ftpPasswords().size()));
}

TEST_F(TransmitMenuCancel, CancelEndsTheSessionAndLeavesTheQuoteUnstamped) {
    for (const bool fromTheBox : {false, true}) {
        SCOPED_TRACE(fromTheBox ? "Esc in the status box" : "Transmit menu");
        server.reset();
        std::filesystem::remove_all(tmp / "srv");
        startServer({"--fault", "silent"});
        port.clear();
        port.answerYes();
        acceptReview();
        transmitMenu(Qt::Key_Return);
        ASSERT_NE(session(), nullptr);
        ASSERT_TRUE(session()->running());
        QTest::qWait(300);
        if (fromTheBox) {
            TdlgEmailStatus& box = session()->statusBox();
            showActive(box);
            QTest::keyClick(&box, Qt::Key_Escape);
        } else {
            // The window does not close under a running session; it says how to end it.
            EXPECT_FALSE(app->window().close());
            EXPECT_TRUE(app->window().isVisible());
            EXPECT_EQ(port.texts().back(), kMsgStillSending);
            transmitMenu(Qt::Key_C);
        }
        waitForEnd(10000);
        ASSERT_FALSE(session()->running());
        EXPECT_EQ(app->quote().fGetEMailStatus(), "");
        EXPECT_EQ(port.texts().back(), kMsgTransmitCancelled);
        EXPECT_TRUE(app->window().book()->isEnabled());
    }
}

}  // namespace
}  // namespace lumenta::test
