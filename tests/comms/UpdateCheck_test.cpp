// The update check against a real web server and FTP server on 127.0.0.1.
#include <gtest/gtest.h>
#include <sodium.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "app/data/Settings.h"
#include "comms/UpdateCheck.h"
#include "core/Session.h"
#include "support/LoopbackServer.h"
#include "support/ScriptedUserPort.h"
#include "support/TempDir.h"

namespace lumenta {
namespace {

using test::LoopbackServer;

// The key pair is made at construction. publicHex gives the form the update code takes as its
// signing key, and sign makes a detached signature over a whole body.
struct KeyPair {
    unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
    KeyPair() {
        // sodium_init must succeed before any key is made; it returns below 0 only on failure.
        if (sodium_init() < 0) throw std::runtime_error("sodium");
        crypto_sign_keypair(pk, sk);
    }
    std::string publicHex() const {
        char hex[2 * crypto_sign_PUBLICKEYBYTES + 1];
        sodium_bin2hex(hex, sizeof hex, pk, sizeof pk);
        return hex;
    }
    std::string sign(const std::string& body) const {
        std::string sig(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(body.data()), body.size(), sk);
        return sig;
    }
};

// Every test has a home with a DownLoads folder, a web root serving the version file, and an FTP
// root that startFtp serves only when a test asks for it.
class UpdateCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        home = dir.mkdir("home");
        dir.mkdir("home/DownLoads");
        dir.mkdir("web/downloads/version");
        root = dir.mkdir("srv/root");
        web = std::make_unique<LoopbackServer>(LoopbackServer::httpArgs(dir / "web"), dir / "web.log");
        // The installed version is 3.04 with data AB; every served version file is compared
        // against these.
        session.GlobalVersionData = "AB";
        session.GlobalProgramVersion = "3.04";
        session.GlobalProgramTitle = "Lumenta";
        // An installer bigger than one transfer chunk, so a cut lands in its middle.
        for (int i = 0; installer.size() < 300000; ++i)
            installer += "block " + std::to_string(i) + "\n";
    }

    void serveVersionFile(const std::string& text) {
        dir.write("web/downloads/version/currentversion.txt", text);
    }

    void publishInstaller(const KeyPair& signer) {
        dir.write("srv/root/setup.run", installer);
        dir.write("srv/root/setup.run.sig", signer.sign(installer));
    }

    void startFtp(const std::vector<std::string>& options = {}) {
        ftp =
            std::make_unique<LoopbackServer>(LoopbackServer::ftpArgs(root, options), dir / "srv/server.log");
    }

    // Builds a fresh checker on each call, all sharing this fixture's port, info map, log and
    // opened list, so state one call writes is seen by the next. An empty keyHex means no maker's
    // key; no argument means the maker's key.
    TUpdateCheck check(const std::optional<std::string>& keyHex = std::nullopt) {
        UpdateEnvironment e;
        e.home = home;
        e.session = &session;
        e.port = &port;
        // Reading a key not yet written returns an empty string, because map operator[] inserts
        // one.
        e.info = {[this](const std::string& k) { return info[k]; },
                  [this](const std::string& k, const std::string& v) { info[k] = v; }};
        e.log = [this](const std::string& l) { log.push_back(l); };
        e.webServer = "http://127.0.0.1:" + std::to_string(web->port());
        // Port 1 is used when no FTP server has been started.
        e.download = {"127.0.0.1", ftp ? ftp->port() : 1, false};
        e.account = "dealer";
        e.password = "secret";
        e.signingKeyHex = keyHex.value_or(maker.publicHex());
        e.net.timeouts = {2, 2, 2};
        // Records the installer path instead of launching anything.
        e.openInstaller = [this](const std::string& path) { opened.push_back(path); };
        return TUpdateCheck(e);
    }

    std::string downloaded(const std::string& name) const { return dir.read("home/DownLoads/" + name); }

    test::TempDir dir;
    std::string home, root, installer;
    std::unique_ptr<LoopbackServer> web, ftp;
    Session session;
    test::ScriptedUserPort port;
    std::map<std::string, std::string> info;
    std::vector<std::string> log, opened;
    KeyPair maker;
};

// Same ProgramVersion, but VersionData AC after AB, effective 30 days after CurrentDate: a newer
// version that is not yet in effect.
const char* const kComingFile =
    "[CurrentVersion]\nVersionData=AC\nProgramVersion=3.04\nEffectiveDate=12/31/2026\nCurrentDate=12/01/"
    "2026\n"
    "VersionType=1\n[DownLoad]\nVistaName=setup.run\n";
// ProgramVersion 3.05 is above 3.04 and took effect 30 days before CurrentDate; VersionType 4 is
// the urgent kind.
const char* const kOutOfDateFile =
    "[CurrentVersion]\nVersionData=AB\nProgramVersion=3.05\nEffectiveDate=11/01/2026\nCurrentDate=12/01/"
    "2026\n"
    "VersionType=4\n[DownLoad]\nVistaName=setup.run\n";
// \r separates lines in the texts the user port receives.
const char* const kComingNotice =
    "There is new version of Lumenta ( 3.04AC ) \rThis new version is a/an Price Change\r"
    "Effective 12/31/2026 and is available for download\r\rDownload setup.run?";
const char* const kOutOfDateNotice =
    "Your version of Lumenta is out of Date. \rThere is a new version available for download.\r"
    "It is (3.05AB) and went into effect on 11/01/2026.\rThis new version is a PATCH => URGENT\r"
    "You are currently 30 days past effective date.\r\rDownload setup.run?";

TEST_F(UpdateCheckTest, EachComparisonResultFromAServedVersionFile) {
    struct Case {
        const char* name;
        const char* file;  // nullptr: nothing served
        int code;
        const char* startUpNotice;  // nullptr: none
        bool noticeAfterTransmit;
    };
    // An empty file falls back to defaults that count as up to date, and an older version on the
    // server is up to date too.
    const Case cases[] = {
        {"same versions", "[CurrentVersion]\nVersionData=AB\nProgramVersion=3.04\n", kUpToDate, nullptr,
         false},
        {"defaults of an empty file", "", kUpToDate, nullptr, false},
        {"older on the server", "[CurrentVersion]\nVersionData=AA\nProgramVersion=3.01\n", kUpToDate, nullptr,
         false},
        {"newer, not yet in effect", kComingFile, kNewVersionComing, kComingNotice, false},
        {"newer and in effect", kOutOfDateFile, kOutOfDate, kOutOfDateNotice, true},
        {"no version file", nullptr, kUpdateNoFile, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no version file served.
        std::filesystem::remove(dir / "web/downloads/version/currentversion.txt");
        if (c.file) serveVersionFile(c.file);
        port.clear();
        log.clear();
        info.clear();
        VersionFile f;
        // f is filled from the served file and used below to check the stored effective date.
        EXPECT_EQ(check().pDownLoadAndReadVersionFileAndCompare(f), c.code);
        if (c.code == kUpdateNoFile) {
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(log[0].rfind("HTTP Failed Getting CurrentVersion.txt - Error Msg", 0), 0u) << log[0];
            // A failed fetch records no NewVersionDate.
            EXPECT_EQ(info.count("NewVersionDate"), 0u);
        } else {
            EXPECT_TRUE(log.empty());
            EXPECT_EQ(info["NewVersionDate"], f.EffectiveDate);
        }
        // Declining the offer ends the run after the notice, so the expected texts hold only that
        // notice.
        if (c.startUpNotice) port.answerNo();
        check().pCheckForUpDatesOnStartUp();
        port.expectTexts(c.startUpNotice ? std::vector<std::string>{c.startUpNotice}
                                         : std::vector<std::string>{});
        port.clear();
        if (c.noticeAfterTransmit) port.answerNo();
        // After a transmit, only an out-of-date version is announced; a coming version stays
        // silent.
        check().pCheckForUpdatesOnXmit();
        port.expectTexts(c.noticeAfterTransmit ? std::vector<std::string>{c.startUpNotice}
                                               : std::vector<std::string>{});
    }
}

TEST_F(UpdateCheckTest, TheInformationTextShowsOnlyInsideItsWindow) {
    // One CurrentDate falls inside the InfoStartDate to InfoEndDate window and one falls after it.
    for (const auto& [current, shown] : {std::pair{"12/15/2026", true}, std::pair{"01/15/2027", false}}) {
        serveVersionFile(
            std::string("[CurrentVersion]\nCurrentDate=") + current +
            "\n[Information]\nInfoStartDate=12/01/2026\nInfoEndDate=12/31/2026\nInfoText=Closed Friday\n");
        port.clear();
        check().pCheckForUpDatesOnStartUp();
        port.expectTexts(shown ? std::vector<std::string>{"Closed Friday"} : std::vector<std::string>{});
        // The server's CurrentDate is stored even when the text is not shown.
        EXPECT_EQ(info["CurrentDate"], current);
    }
}

TEST_F(UpdateCheckTest, ADownloadCutMidwayIsResumedAndTheSignedInstallerOffered) {
    serveVersionFile(kOutOfDateFile);
    publishInstaller(maker);
    // Only the first transfer is cut partway; later ones run whole.
    startFtp({"--fault", "drop", "--fault-times", "1"});
    port.answerYes();
    check().pCheckForUpDatesOnStartUp();
    const auto texts = port.texts();
    // Three texts: the notice, the transfer error and the closing failure message.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1].rfind("Download failed - ", 0), 0u) << texts[1];
    EXPECT_EQ(texts[2], "Download Failed or Cancelled");
    const std::string part = downloaded("setup.run");
    EXPECT_GT(part.size(), 0u);
    EXPECT_LT(part.size(), installer.size());
    // The part left on disk is a prefix of the installer, which is what lets the next run resume
    // it.
    EXPECT_EQ(installer.compare(0, part.size(), part), 0);
    EXPECT_EQ(info["VTDownLoaded"], "");

    port.clear();
    // Yes to the download, then yes to the install.
    port.answerYes().answerYes();
    check().pCheckForUpDatesOnStartUp();
    EXPECT_EQ(downloaded("setup.run"), installer);
    // Continued where the part ends (the size probes ask for "REST 0").
    EXPECT_NE(("\n" + dir.read("srv/rest.log")).find("\n" + std::to_string(part.size()) + "\n"),
              std::string::npos);
    // The install notice follows only after the signature verifies, and it repeats the 30-day gap.
    port.expectTexts({kOutOfDateNotice, "Download Successful",
                      "Notice: \r\rYou are currently 30 days past effective date.\rPlease Install now!\r\r"
                      "setup.run has been downloaded to your computer.\rDo you want to install it now?\r"
                      "Clicking Yes will start the Install and close Lumenta."});
    EXPECT_EQ(opened, std::vector<std::string>{home + "/DownLoads/setup.run"});
    EXPECT_EQ(info["VTDownLoaded"], "True");
    // FileSize holds the whole installer's byte count, not the resumed part.
    EXPECT_EQ(info["FileSize"], std::to_string(installer.size()));
    EXPECT_EQ(info["DownLoadType"], "PATCH => URGENT");
    // VersionType 4 is stored both as its text and as its number.
    EXPECT_EQ(info["DownLoadTypeInt"], "4");
}

TEST_F(UpdateCheckTest, AnInstallerWhoseSignatureDoesNotVerifyIsNotOfferedForRunning) {
    struct Case {
        const char* name;
        bool signedByStranger;
        bool keySet;
        const char* reason;
    };
    // A signature from a fresh, unrelated key pair and an empty maker's key must each stop the
    // offer.
    for (const Case c :
         {Case{"signed by someone else", true, true, "its signature does not match the maker's key"},
          Case{"no key set", false, false,
               "no maker's key is set (SigningKey in [Download] of Lumenta.ini)"}}) {
        SCOPED_TRACE(c.name);
        serveVersionFile(kOutOfDateFile);
        publishInstaller(c.signedByStranger ? KeyPair() : maker);
        startFtp();
        port.clear();
        info.clear();
        port.answerYes();
        check(c.keySet ? maker.publicHex() : "").pCheckForUpDatesOnStartUp();
        // The download itself succeeds; the refusal comes after it and names its reason.
        port.expectTexts(
            {kOutOfDateNotice, "Download Successful",
             std::string("The downloaded program setup.run will not be run: ") + c.reason + "."});
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(info["VTDownLoaded"], "");
        // The refused installer is removed as well.
        EXPECT_FALSE(dir.exists("home/DownLoads/setup.run"));
    }
}

TEST_F(UpdateCheckTest, ACancelledDownloadLeavesNothingBehind) {
    serveVersionFile(kOutOfDateFile);
    publishInstaller(maker);
    startFtp();
    // Yes to the download; the scripted port then cancels from the progress display.
    port.answerYes().cancelProgressAfter(1);
    check().pCheckForUpDatesOnStartUp();
    const auto texts = port.texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], "Download failed - Cancelled");
    EXPECT_EQ(texts[2], "Download Failed or Cancelled");
    // Unlike a cut transfer, a cancelled one leaves no partial file to resume.
    EXPECT_FALSE(dir.exists("home/DownLoads/setup.run"));
}

TEST_F(UpdateCheckTest, AWaitingInstallerIsOfferedFirstAndAMissingOneForgotten) {
    serveVersionFile(kOutOfDateFile);
    dir.write("home/DownLoads/setup.run", installer);
    dir.write("home/DownLoads/setup.run.sig", maker.sign(installer));
    // Records saying setup.run was downloaded, with a size matching the installer on disk.
    info = {{"VTDownLoaded", "True"},
            {"DownLoadFile", "setup.run"},
            {"FileSize", std::to_string(installer.size())},
            {"NewVersionDate", "11/01/2026"},
            {"CurrentDate", "11/01/2026"}};
    // In network mode the workstation never installs: the message names the folder.
    session.GlobalNetwork = true;
    TUpdateCheck u = check();
    // readVersionFile on an empty IniFile supplies the version file passed with the out-of-date
    // result.
    u.pShowUpDateCheckMessage(kOutOfDate, readVersionFile(IniFile()));
    port.expectTexts({"Notice: \r\rsetup.run has been downloaded to the Server.\rsetup.run can be found at " +
                      home +
                      "/DownLoads\rPlease get your Administrator to Install Lumenta on the Server computer"});
    EXPECT_TRUE(opened.empty());

    std::filesystem::remove(dir / "home/DownLoads/setup.run");
    port.clear();
    // With the installer gone, the download records are cleared and nothing is shown.
    EXPECT_FALSE(u.fVentoraDownloaded());
    EXPECT_EQ(info["VTDownLoaded"], "");
    EXPECT_EQ(info["DownLoadFile"], "");
    port.expectTexts({});
}

TEST(UpdateTexts, DaysKindsAndMegabytes) {
    EXPECT_EQ(daysBetween("11/01/2026", "12/01/2026"), 30);
    // Across a leap day the count is 2.
    EXPECT_EQ(daysBetween("02/28/2024", "03/01/2024"), 2);
    // When the first date is later, the count is negative.
    EXPECT_EQ(daysBetween("12/31/2026", "12/01/2026"), -30);
    // An unparseable first date gives 0 here.
    EXPECT_EQ(daysBetween("not a date", "12/31/1899"), 0);
    const char* kinds[] = {"Unknown",        "Price Change",    "Product Change",
                           "Program Change", "PATCH => URGENT", "Unknown"};
    // 0 and 5 lie outside the known kinds and read Unknown.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(versionTypeText(i), kinds[i]);
    EXPECT_EQ(megabytesText(0), "0.00");
    // 1572864 / 1048576 = 1.5, printed as 1.50.
    EXPECT_EQ(megabytesText(1048576 * 3 / 2), "1.50");
    // Thousands are grouped with commas: 1234.5 MB prints as 1,234.50.
    EXPECT_EQ(megabytesText(1048576LL * 1234 + 524288), "1,234.50");
}

}  // namespace
}  // namespace lumenta
