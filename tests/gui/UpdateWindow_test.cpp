// The update check of the real window against a web server and an FTP server on 127.0.0.1:
// started with the session, its notice and download run while the window keeps running; the
// installer is offered once its signature verifies; a download cancelled from its window
// leaves nothing waiting.
#include <sodium.h>
#include <QElapsedTimer>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "DialogFixture.h"
#include "app/data/Settings.h"
#include "comms/UpdateCheck.h"
#include "quote/PrQuote.h"
#include "support/LoopbackServer.h"
#include "ui/widgets/UpdateSession.h"

namespace lumenta::test {
namespace {

// A version newer than the running one, in effect for 30 days.
const char* const kOutOfDateFile =
    "[CurrentVersion]\nVersionData=AB\nProgramVersion=9.99\nEffectiveDate=11/01/2026\nCurrentDate=12/01/"
    "2026\n"
    "VersionType=4\n[DownLoad]\nVistaName=setup.run\n";

template <bool Silent>
class UpdateWindow : public SetUpWindowTest {
protected:
    void prepareProgramFolder(const std::string& home) override {
        if (sodium_init() < 0) FAIL() << "sodium";
        unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
        crypto_sign_keypair(pk, sk);
        char hex[2 * crypto_sign_PUBLICKEYBYTES + 1];
        sodium_bin2hex(hex, sizeof hex, pk, sizeof pk);
        for (int i = 0; installer.size() < 300000; ++i)
            installer += "block " + std::to_string(i) + "\n";
        std::string sig(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(installer.data()), installer.size(), sk);
        tmp.mkdir("web/downloads/version");
        tmp.write("web/downloads/version/currentversion.txt", kOutOfDateFile);
        const std::string root = tmp.mkdir("srv/root");
        tmp.write("srv/root/setup.run", installer);
        tmp.write("srv/root/setup.run.sig", sig);
        web = std::make_unique<LoopbackServer>(LoopbackServer::httpArgs(tmp / "web"), tmp / "web.log");
        std::vector<std::string> options;
        if (Silent) options = {"--fault", "silent"};
        ftp = std::make_unique<LoopbackServer>(LoopbackServer::ftpArgs(root, options), tmp / "srv.log");
        Settings s(home);
        s.set("Web", "Server", "http://127.0.0.1:" + std::to_string(web->port()));
        s.set("Download", "Host", "127.0.0.1");
        s.set("Download", "Account", "dealer");
        s.set("Download", "Password", "secret");
        s.set("Download", "SigningKey", hex);
        s.set("Network", "ConnectTimeout", Silent ? "30" : "2");
        s.set("Network", "ResponseTimeout", "2");
        s.save();
        home_ = home;
    }
    // The download server's port is the dealer's FTP port.
    void beforeSessionStart() override {
        app->quote().pSetDealerField("EMailSMTPPortId", Value(std::to_string(ftp->port())));
    }
    void SetUp() override {
        port.answerYes();              // the notice: download
        if (!Silent) port.answerNo();  // the installer: not now
        SetUpWindowTest::SetUp();
    }
    // Waits for the check to end, counting the window's timer ticks meanwhile.
    int waitForEnd(int boundMs) {
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(20);
        QElapsedTimer t;
        t.start();
        while (app->updates().running() && t.elapsed() < boundMs)
            QTest::qWait(20);
        return ticks;
    }

    std::string home_, installer;
    std::unique_ptr<LoopbackServer> web, ftp;
};

using UpdateWindowDownload = UpdateWindow<false>;
using UpdateWindowCancel = UpdateWindow<true>;

TEST_F(UpdateWindowDownload, TheStartUpCheckDownloadsAndOffersASignedInstaller) {
    // The session has started and the check runs beside the window.
    ASSERT_TRUE(app->updates().running());
    waitForEnd(20000);
    ASSERT_FALSE(app->updates().running());
    const auto texts = port.texts();
    ASSERT_EQ(texts.size(), 3u) << ::testing::PrintToString(texts);
    EXPECT_EQ(texts[0].rfind("Your version of Lumenta is out of Date. \r", 0), 0u) << texts[0];
    EXPECT_NE(texts[0].find("You are currently 30 days past effective date.\r\rDownload setup.run?"),
              std::string::npos);
    EXPECT_EQ(texts[1], kMsgDownloadSuccessful);
    EXPECT_NE(texts[2].find("setup.run has been downloaded to your computer."), std::string::npos);
    std::ifstream in(home_ + "/DownLoads/setup.run", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), installer);
    // The waiting installer is recorded in the store (written on the window's thread).
    EXPECT_EQ(app->quote().fGetVersionInfo("VTDownLoaded"), "True");
    EXPECT_EQ(app->quote().fGetVersionInfo("FileSize"), std::to_string(installer.size()));
    EXPECT_EQ(app->quote().fGetVersionInfo("NewVersionDate"), "11/01/2026");
    // The download window is gone again.
    TdlgDownLoad& box = app->updates().downloadBox();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.windowTitle(), "Software Download Status");
}

TEST_F(UpdateWindowCancel, CancelInTheDownloadWindowStopsAServerThatNeverAnswers) {
    TdlgDownLoad& box = app->updates().downloadBox();
    QElapsedTimer t;
    t.start();
    while (!box.isVisible() && t.elapsed() < 10000)
        QTest::qWait(20);
    ASSERT_TRUE(box.isVisible());
    QTest::qWait(300);
    showActive(box);
    QTest::keyClick(&box, Qt::Key_Escape);
    waitForEnd(10000);
    ASSERT_FALSE(app->updates().running());
    const auto texts = port.texts();
    ASSERT_EQ(texts.size(), 3u) << ::testing::PrintToString(texts);
    EXPECT_EQ(texts[1], std::string(kMsgUnableConnect) + "Cancelled");
    EXPECT_EQ(texts[2], kMsgDownloadFailedOrCancelled);
    EXPECT_EQ(app->quote().fGetVersionInfo("VTDownLoaded"), "");
    EXPECT_FALSE(box.isVisible());
}

}  // namespace
}  // namespace lumenta::test
