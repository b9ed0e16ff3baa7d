// lumenta-cli update check / download against loopback web and FTP servers.
#include <gtest/gtest.h>
#include <sodium.h>

#include <filesystem>
#include <memory>

#include "app/data/Settings.h"
#include "support/CliRun.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

namespace lumenta::test {
namespace {

// True when part occurs anywhere in s; an empty part always matches, since find of an empty string
// returns 0.
bool has(const std::string& s, const std::string& part) {
    return s.find(part) != std::string::npos;
}

// Each test gets a fresh temporary tree with a web root that serves the version file, an FTP root
// that serves the installer and its signature, and a program folder whose settings point at both
// loopback servers.
class UpdateCli : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GE(sodium_init(), 0);
        // A new signing key pair for each test: the public half goes into the settings as hex, and
        // the secret half signs what publish() writes.
        crypto_sign_keypair(pk, sk);
        dir.mkdir("web/downloads/version");
        dir.mkdir("srv/root");
        web = std::make_unique<LoopbackServer>(LoopbackServer::httpArgs(dir / "web"), dir / "web.log");
        ftp = std::make_unique<LoopbackServer>(LoopbackServer::ftpArgs(dir / "srv/root"), dir / "srv.log");
        // Two hex digits per key byte, plus the terminating NUL that sodium_bin2hex writes.
        char hex[2 * crypto_sign_PUBLICKEYBYTES + 1];
        sodium_bin2hex(hex, sizeof hex, pk, sizeof pk);
        Settings s(home);
        s.set("Web", "Server", "http://127.0.0.1:" + std::to_string(web->port()));
        s.set("Download", "Host", "127.0.0.1");
        s.set("Download", "Account", "dealer");
        s.set("Download", "Password", "secret");
        s.set("Download", "SigningKey", hex);
        // Two-second connect waits keep a failing network step from stalling the test.
        s.set("Network", "ConnectTimeout", "2");
        // Saved before the first CLI run, so that run sees these values.
        s.save();
        // The FTP server's port goes in through the CLI itself, as the dealer value
        // EMailSMTPPortId; setup fails unless that command exits with 0.
        ASSERT_EQ(run({"dealer", "set", "EMailSMTPPortId", std::to_string(ftp->port())}).code, 0);
    }

    // Signs signedBody but stores body. Passing two different strings therefore publishes an
    // installer whose detached signature cannot verify against the public key.
    void publish(const std::string& body, const std::string& signedBody) {
        std::string sig(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(signedBody.data()), signedBody.size(),
                             sk);
        dir.write("srv/root/setup.run", body);
        dir.write("srv/root/setup.run.sig", sig);
        // ProgramVersion 99.0 with an EffectiveDate 30 days before CurrentDate, naming setup.run
        // as the download, so the check reports result 3, out of date.
        dir.write("web/downloads/version/currentversion.txt",
                  "[CurrentVersion]\nVersionData=ZZ\nProgramVersion=99.0\nEffectiveDate=11/01/2026\n"
                  "CurrentDate=12/01/2026\nVersionType=3\n[DownLoad]\nVistaName=setup.run\n");
    }

    CliResult run(std::vector<std::string> args) { return runCliAt(home, std::move(args)); }

    TempDir dir;
    CwdGuard cwd;
    // Points the configuration lookup at the temporary tree for as long as the fixture lives.
    EnvGuard config{"XDG_CONFIG_HOME", (dir / "config").c_str()};
    // Declared after dir because members initialise in declaration order, and home is created
    // inside dir.
    std::string home = dir.makeSetUpProgramFolder();
    std::unique_ptr<LoopbackServer> web, ftp;
    unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
};

TEST_F(UpdateCli, CheckPrintsTheResultAndTheNotice) {
    CliResult none = run({"update", "check"});
    // With no version file served yet, the check exits with 1 and prints only the result line.
    EXPECT_EQ(none.code, 1);
    EXPECT_EQ(none.out, "Result: 0 (no version file)\n");
    publish("installer", "installer");
    CliResult r = run({"update", "check"});
    EXPECT_EQ(r.code, 0) << r.err;
    // In the CLI the notice gets real line breaks; the 30 days is the gap between EffectiveDate
    // and CurrentDate in the published file.
    EXPECT_EQ(r.out,
              "Result: 3 (out of date)\nYour version of Lumenta is out of Date. \n"
              "There is a new version available for download.\n"
              "It is (99.0ZZ) and went into effect on 11/01/2026.\nThis new version is a Program Change\n"
              "You are currently 30 days past effective date.\nInstaller: setup.run\n");
}

TEST_F(UpdateCli, DownloadShowsProgressAndOffersOnlyASignedInstaller) {
    const std::string body(400000, 'x');
    publish(body, body);
    CliResult r = run({"update", "download", "--yes"});
    EXPECT_EQ(r.code, 0) << r.err;
    // 400000 / 1048576 = 0.3815, which shows to two places as 0.38 MB; progress goes to the error
    // stream.
    EXPECT_TRUE(has(r.err, "0.38 MB of 0.38 MB downloaded 100 %")) << r.err;
    EXPECT_TRUE(has(r.err, "Download Successful")) << r.err;
    EXPECT_EQ(r.out, "Open " + home + "/DownLoads/setup.run to install.\n");
    EXPECT_EQ(dir.read("home/DownLoads/setup.run"), body);

    // Another installer whose signature is not the maker's: downloaded, never offered.
    std::filesystem::remove_all(home + "/DownLoads");
    std::filesystem::create_directory(home + "/DownLoads");
    // Clears the flag the first successful download recorded, so the next run downloads again
    // instead of treating setup.run as already fetched.
    ASSERT_EQ(run({"version-info", "set", "VTDownLoaded", ""}).code, 0);
    // The stored body and the signed text differ, so the signature check must fail.
    publish("tampered installer", "the signed one");
    CliResult bad = run({"update", "download", "--yes"});
    EXPECT_EQ(bad.code, 1);
    EXPECT_TRUE(has(bad.err,
                    "The downloaded program setup.run will not be run: its signature does not match the "
                    "maker's key."))
        << bad.err;
    EXPECT_EQ(bad.out, "");
    // A refused installer is also removed from the downloads folder.
    EXPECT_FALSE(dir.exists("home/DownLoads/setup.run"));
}

}  // namespace
}  // namespace lumenta::test
