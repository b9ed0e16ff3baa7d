// An out-of-date quote whose price files are not on this workstation: No to the update offers
// their download; the files come from the maker's FTP server beside the window and join the
// catalog, so the quote keeps its old prices.
#include <QTabBar>
#include <QTabWidget>

#include <filesystem>

#include "app/data/Settings.h"
#include "cli/OldQuoteFixture.h"
#include "gui/DialogFixture.h"
#include "support/LoopbackServer.h"

namespace lumenta::test {
namespace {

class OldPriceFilesWindow : public SetUpWindowTest {
protected:
    void prepareProgramFolder(const std::string& h) override {
        home = h;
        makeOldQuoteAt(home);
        startQuote = 2;
        writeZip(tmp.mkdir("srv/root") + "/AA.zip", takeVersionFiles(home + "/Catalog", "AA"));
        ftp = std::make_unique<LoopbackServer>(LoopbackServer::ftpArgs(tmp / "srv/root"), tmp / "srv.log");
        Settings s(home);
        s.set("Download", "Host", "127.0.0.1");
        s.set("Download", "Account", "dealer");
        s.set("Download", "Password", "secret");
        s.save();
        ASSERT_EQ(runCliAt(home, {"dealer", "set", "EMailSMTPPortId", std::to_string(ftp->port())}).code, 0);
    }
    void openRoomsOfOldQuote() {
        app->logic().QuoteManagerGridSelect(2);
        QTabBar* bar = app->window().book()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(kPageRooms).center());
    }

    std::string home;
    std::unique_ptr<LoopbackServer> ftp;
};

TEST_F(OldPriceFilesWindow, NoThenDownloadByKeyboardBringsTheOldPriceFiles) {
    ASSERT_FALSE(std::filesystem::exists(home + "/Catalog/CabStylesAA.ADT"));
    bool offered = false;
    // The report with the question: Esc says No. Then "Download Version Files": Enter takes
    // the download, its default.
    whenModal([&](QWidget*) {
        whenOpen("DownloadVersionFiles", [&](QWidget* dlg) {
            offered = true;
            EXPECT_EQ(dlg->windowTitle(), "Download Version Files");
            key(Qt::Key_Return);
        });
        key(Qt::Key_Escape);
    });
    openRoomsOfOldQuote();
    EXPECT_TRUE(offered);
    EXPECT_TRUE(std::filesystem::exists(home + "/Catalog/CabStylesAA.ADT"));
    EXPECT_FALSE(std::filesystem::exists(home + "/DownLoads/AA.zip"));
    for (const auto& shown : port.shown()) EXPECT_EQ(shown.text.find("Download Failed"), std::string::npos);
    // The quote keeps its old prices: it stays read-only, on the Quotes page.
    EXPECT_EQ(app->logic().state().page, kPageQuotes);
    EXPECT_EQ(app->quote().fGetQuotePriceVers(), "AA");
}

TEST_F(OldPriceFilesWindow, AFailedDownloadSaysSoAndLeavesTheQuoteAsItWas) {
    ftp.reset();  // the maker's server does not answer
    whenModal([&](QWidget*) {
        whenOpen("DownloadVersionFiles", [&](QWidget*) { key(Qt::Key_Return); });
        key(Qt::Key_Escape);
    });
    openRoomsOfOldQuote();
    ASSERT_FALSE(port.shown().empty());
    const std::string said = port.shown().back().text;
    EXPECT_EQ(said.rfind("Download Failed\r\r", 0), 0u) << said;
    EXPECT_NE(said.find("Unable to Connect to FTP Server"), std::string::npos) << said;
    EXPECT_EQ(said.find("Download Failed", 1), std::string::npos) << "said once: " << said;
    EXPECT_FALSE(std::filesystem::exists(home + "/Catalog/CabStylesAA.ADT"));
    EXPECT_EQ(app->quote().fGetQuotePriceVers(), "AA");
}

}  // namespace
}  // namespace lumenta::test
