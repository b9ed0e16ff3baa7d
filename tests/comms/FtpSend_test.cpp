// The purchase-order upload against real FTP servers on 127.0.0.1: logins over hosts and
// passwords, TLS when offered, verification by reply and size, faults and bounded waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <thread>

#include "comms/FtpSend.h"
#include "comms/Transmit.h"
#include "support/FileSnapshot.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

namespace lumenta {
namespace {

using test::LoopbackServer;

// Counts exact matches only; a line that merely contains text is not counted.
int countOf(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

// The files of a folder by name (not path) with their bytes.
std::map<std::string, std::string> filesByName(const std::string& folder) {
    std::map<std::string, std::string> out;
    for (auto& [path, bytes] : test::filesBelow(folder))
        out[std::filesystem::path(path).filename().string()] = bytes;
    return out;
}

// Counts newline characters, so a last line without one is not counted.
int lineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Every test starts with an outgoing folder and an empty FTP root in a fresh temporary tree.
// status and log collect the sender's two callbacks in call order.
class FtpSendTest : public ::testing::Test {
protected:
    void SetUp() override {
        outgoing = dir.mkdir("out");
        // Four files share one name prefix and differ in size, so expectServerHoldsTheOrder
        // catches any one that is short or missing; notes.txt lacks the prefix and must stay
        // behind.
        dir.write("out/12$3%ABC123FA#QuoteHeaders.ADT", std::string(3000, 'h'));
        dir.write("out/12$3%ABC123FA#QuoteParts.ADT", std::string(70000, 'p'));
        dir.write("out/12$3%ABC123FA#QuoteParts.ADM", "memo text");
        dir.write("out/12$3%ABC123FA#FTPList.ADT", std::string(500, 'l'));
        dir.write("out/notes.txt", "not an order file");
        root = dir.mkdir("srv/root");
    }

    // Each server writes its logs under srv, so wiping srv between cases also wipes them.
    std::unique_ptr<LoopbackServer> start(const std::vector<std::string>& options) {
        return std::make_unique<LoopbackServer>(LoopbackServer::ftpArgs(root, options),
                                                dir / "srv/server.log");
    }

    // One login and four passwords by default; the port is passed as text, and each timeout is two
    // seconds to bound every wait.
    FtpSendSettings settings(int port, std::vector<FtpLogin> logins = {{"127.0.0.1", "dealer"}}) {
        FtpSendSettings s;
        s.logins = std::move(logins);
        s.port = std::to_string(port);
        s.passwords = {"first", "secret", "third", "fourth"};
        s.net.timeouts = {2, 2, 2};
        return s;
    }

    // Status lines and log lines are kept apart so each stream can be checked on its own.
    FtpSender sender(FtpSendSettings s) {
        return FtpSender(
            std::move(s), [this](const std::string& l) { status.push_back(l); },
            [this](const std::string& l) { log.push_back(l); });
    }

    // The three order files and the list, as sent; the text file stays at home.
    void expectServerHoldsTheOrder() {
        // Compares names and bytes, so each sent file must arrive whole and under its own name.
        auto sent = filesByName(outgoing);
        sent.erase("notes.txt");
        EXPECT_EQ(filesByName(root), sent);
    }

    test::TempDir dir;
    std::string outgoing, root;
    std::vector<std::string> status, log;
};

TEST_F(FtpSendTest, EveryOrderFileArrivesWholeOverPlainOrTls) {
    struct Case {
        const char* name;
        bool tls;
    };
    for (const Case c : {Case{"plain", false}, Case{"tls only", true}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(root);
        dir.mkdir("srv/root");
        status.clear();
        log.clear();
        std::vector<std::string> options;
        // The server's port is only known after start, so it is set again below.
        FtpSendSettings s = settings(0);
        // A single correct password means exactly one login attempt.
        s.passwords = {"secret"};
        if (c.tls) {
            // The server refuses anything but TLS: the upload working shows TLS was used.
            options = {"--cert", test::loopbackCertificateFolder() + "/server.pem"};
            // The client verifies the server against this CA file; without it the TLS-only server
            // is refused, as in the next test.
            s.net.caFile = test::loopbackCertificateFolder() + "/cert.pem";
        }
        auto server = start(options);
        s.port = std::to_string(server->port());
        FtpSender ftp = sender(s);
        ASSERT_TRUE(ftp.fFTPConnectMultiple()) << ftp.lastError();
        // 3 is the expected number of order files and "3" the quote number in the log line; with
        // the FTP list that makes 4 files to confirm.
        ASSERT_TRUE(ftp.fSendFiles(outgoing, 3, "3")) << ftp.lastError();
        expectServerHoldsTheOrder();
        EXPECT_EQ(status,
                  (std::vector<std::string>{"Attempting Connect to FTP Server.", "Logged IN!!",
                                            "Sending Order!  Please Wait . . .", "100% of Files Sent. . ."}));
        EXPECT_EQ(log, std::vector<std::string>{"X-mit Started Quote # 3"});
    }
}

TEST_F(FtpSendTest, PassiveModeUploadIsCheckedByReplyAndSize) {
    auto server = start({});
    NetOptions net;
    net.timeouts = {2, 2, 2};
    // The third endpoint field turns passive mode on, the same flag PortRules checks.
    FtpClient ftp(FtpEndpoint{"127.0.0.1", server->port(), true}, "dealer", "secret", net);
    ASSERT_TRUE(ftp.login()) << ftp.lastError();
    // The check reports the server's 226 completion reply and compares local and remote sizes,
    // 70000 bytes on both sides here.
    const UploadCheck c = ftp.upload(outgoing + "/12$3%ABC123FA#QuoteParts.ADT", "parts.ADT");
    EXPECT_TRUE(c.delivered) << c.error;
    EXPECT_EQ(c.reply, 226);
    EXPECT_EQ(c.localSize, 70000);
    EXPECT_EQ(c.remoteSize, 70000);
    EXPECT_EQ(dir.read("srv/root/parts.ADT"), std::string(70000, 'p'));
}

TEST_F(FtpSendTest, TlsWithAnUntrustedCertificateIsRefusedNotSentInClear) {
    auto server = start({"--cert", test::loopbackCertificateFolder() + "/server.pem"});
    FtpSender ftp = sender(settings(server->port()));
    // No caFile is set, so the server's certificate cannot be verified. Each of the four password
    // attempts fails, and nothing is uploaded.
    EXPECT_FALSE(ftp.fFTPConnectMultiple());
    EXPECT_EQ(countOf(status, "Attempting Connect to FTP Server."), 4);
    EXPECT_TRUE(filesByName(root).empty());
}

TEST_F(FtpSendTest, LoginTriesThePasswordsInOrderThenTheNextHost) {
    // The first host takes none of the passwords; the second takes only the second one.
    auto first = start({"--password", "not-any-of-them"});
    auto second = start({"--host", "127.0.0.2", "--port", std::to_string(first->port()), "--user", "north"});
    FtpSender ftp =
        sender(settings(first->port(), {{"127.0.0.1", "dealer"}, {"127.0.0.2", "north"}, {"", ""}}));
    ASSERT_TRUE(ftp.fFTPConnectMultiple()) << ftp.lastError();
    // Four failed passwords on the first host plus two tries on the second, where "secret" is
    // second in the list, give 6 attempts and 5 failures; the third, empty login is never reached.
    EXPECT_EQ(countOf(status, "Attempting Connect to FTP Server."), 6);
    EXPECT_EQ(std::count_if(
                  status.begin(), status.end(),
                  [](const std::string& l) { return l.rfind("Unable to Connect to FTP Server: ", 0) == 0; }),
              5);
    EXPECT_EQ(status.back(), "Logged IN!!");
    ASSERT_TRUE(ftp.fSendFiles(outgoing, 3, "3"));
    expectServerHoldsTheOrder();
}

TEST_F(FtpSendTest, NoHostTakesAnyPasswordFailsAfterEveryAttempt) {
    auto server = start({"--password", "not-any-of-them"});
    // Only the first login is tried (1 host × 4 passwords = 4 attempts); logins with an empty host
    // add none.
    FtpSender ftp = sender(settings(server->port(), {{"127.0.0.1", "dealer"}, {"", "x"}, {"", "y"}}));
    EXPECT_FALSE(ftp.fFTPConnectMultiple());
    EXPECT_EQ(countOf(status, "Attempting Connect to FTP Server."), 4);
    // The passwords never reach a status line.
    for (const auto& l : status)
        for (const char* p : {"first", "secret", "third", "fourth"})
            EXPECT_EQ(l.find(p), std::string::npos) << l;
}

TEST_F(FtpSendTest, AFaultyServerFailsTheOrderAndTheRetryOnTheMendedServerSucceeds) {
    struct Case {
        const char* fault;
        bool loginFails;   // the server never answers at all
        bool loggedError;  // each round ends with a transfer error
    };
    for (const Case c :
         {Case{"truncate", false, false}, Case{"drop", false, true}, Case{"silent", true, false}}) {
        SCOPED_TRACE(c.fault);
        // Wiping srv also drops the store log and server log of the previous case.
        std::filesystem::remove_all(dir / "srv");
        dir.mkdir("srv/root");
        status.clear();
        log.clear();
        int port = 0;
        {
            auto faulty = start({"--fault", c.fault});
            port = faulty->port();
            FtpSendSettings s = settings(port);
            // One-second waits keep the ten failing rounds short.
            s.net.timeouts = {1, 1, 1};
            FtpSender ftp = sender(s);
            if (c.loginFails) {
                EXPECT_FALSE(ftp.fFTPConnectMultiple());
                EXPECT_NE(status.back().find("Unable to Connect to FTP Server: "), std::string::npos);
                EXPECT_NE(ftp.lastError().find("imeout"), std::string::npos) << ftp.lastError();
            } else {
                ASSERT_TRUE(ftp.fFTPConnectMultiple());
                EXPECT_FALSE(ftp.fSendFiles(outgoing, 3, "3"));
                EXPECT_FALSE(ftp.lastError().empty());
                const int failedRounds = countOf(status, "Purchase Order Transmit FAILED!!!");
                // Only drop logs a failure status in each of its ten rounds. truncate ends every
                // round without a transfer error and is caught by the size check alone.
                EXPECT_EQ(failedRounds, c.loggedError ? 10 : 0);
                // The one extra log line is the X-mit Started line, written once before the
                // rounds.
                EXPECT_EQ(static_cast<int>(log.size()), 1 + failedRounds);
                if (c.loggedError) {
                    EXPECT_EQ(log[1].rfind("X-mit failed for Quote # 3 * ", 0), 0u) << log[1];
                } else {
                    // Every round sends every file again.
                    EXPECT_EQ(lineCount(dir.read("srv/stor.log")), 10 * 4);
                }
                EXPECT_EQ(countOf(status, "100% of Files Sent. . ."), 0);
            }
        }
        std::filesystem::remove(dir / "srv/stor.log");
        // The mended server takes the port the faulty one freed, so the same settings reach it.
        auto mended = start({"--port", std::to_string(port)});
        FtpSender retry = sender(settings(port));
        ASSERT_TRUE(retry.fFTPConnectMultiple()) << retry.lastError();
        ASSERT_TRUE(retry.fSendFiles(outgoing, 3, "3")) << retry.lastError();
        expectServerHoldsTheOrder();
    }
}

TEST_F(FtpSendTest, ARoundWithOneShortFileSendsEveryFileAgain) {
    // Only the first round is truncated. The second round sends all four files again and succeeds,
    // giving 2 × 4 store lines.
    auto server = start({"--fault", "truncate", "--fault-times", "1"});
    FtpSender ftp = sender(settings(server->port()));
    ASSERT_TRUE(ftp.fFTPConnectMultiple());
    ASSERT_TRUE(ftp.fSendFiles(outgoing, 3, "3")) << ftp.lastError();
    EXPECT_EQ(lineCount(dir.read("srv/stor.log")), 2 * 4);
    EXPECT_EQ(countOf(status, "Sending Order!  Please Wait . . ."), 2);
    expectServerHoldsTheOrder();
}

TEST_F(FtpSendTest, TheWrongExpectedCountIsNeverSuccess) {
    auto server = start({});
    FtpSendSettings s = settings(server->port());
    // Two rounds bound the run, since the count can never match.
    s.rounds = 2;
    FtpSender ftp = sender(s);
    ASSERT_TRUE(ftp.fFTPConnectMultiple());
    EXPECT_FALSE(ftp.fSendFiles(outgoing, 4, "3"));
    // Four files arrive and are confirmed, but an expected count of 4 asks for 4 order files plus
    // the list, 5 in all.
    EXPECT_EQ(ftp.lastError(), "4 of 5 files were confirmed by the server.");
}

// The cancel flag ends a login to a server that never answers long before its wait runs out,
// and one set before the session stops it before any login; either way nothing counts as sent.
TEST_F(FtpSendTest, ACancelledDeliveryEndsAtOnceAsCancelled) {
    auto server = start({"--fault", "silent"});
    // 0 sets the flag before delivery starts; 300 sets it while the login waits on the silent
    // server.
    for (const int cancelAfterMs : {0, 300}) {
        SCOPED_TRACE(cancelAfterMs);
        std::atomic<bool> cancel{cancelAfterMs == 0};
        TransmitDelivery d;
        d.quoteNo = 3;
        d.files = 3;
        d.folder = outgoing;
        d.settings = settings(server->port());
        // With sixty-second waits, the elapsed-time bound shows that cancel ended the run, not a
        // timeout.
        d.settings.net.timeouts = {60, 60, 60};
        d.settings.net.cancel = &cancel;
        // Joined below before cancel goes out of scope, since the thread holds it by reference.
        std::thread canceller([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(cancelAfterMs));
            cancel = true;
        });
        const auto started = std::chrono::steady_clock::now();
        const DeliveryOutcome o = fDeliverPurchaseOrder(
            d, [this](const std::string& l) { status.push_back(l); },
            [this](const std::string& l) { log.push_back(l); });
        canceller.join();
        EXPECT_EQ(o.result, DeliveryResult::Cancelled);
        EXPECT_EQ(o.error, kCancelledText);
        // Far below the 60 seconds one unanswered login would wait.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
        EXPECT_TRUE(filesByName(root).empty());
    }
    // Across both cases no login ever succeeded.
    EXPECT_EQ(countOf(status, kStatusLoggedIn), 0);
}

TEST(FtpEndpoint, PortRules) {
    struct Case {
        const char* text;
        long port;
        bool passive;
    };
    // Blank text means port 21. "999" also yields 21 but with passive on. Any other valid number
    // is the port itself.
    for (const Case c : {Case{"", 21, false}, Case{" ", 21, false}, Case{"999", 21, true},
                         Case{"2121", 2121, false}, Case{"21", 21, false}}) {
        const FtpEndpoint e = ftpEndpoint("ftp.example.com", c.text);
        EXPECT_EQ(e.port, c.port) << c.text;
        EXPECT_EQ(e.passive, c.passive) << c.text;
    }
    // Non-numbers, zero, out-of-range values such as 70000, negatives and trailing characters all
    // throw.
    for (const char* bad : {"abc", "0", "70000", "-5", "21x"})
        EXPECT_THROW(ftpEndpoint("h", bad), std::invalid_argument) << bad;
}

TEST(FtpEndpoint, AHostThatIsNotAHostNameIsRefused) {
    // Anything but a bare host name is refused when the client is built: an empty host, or one
    // carrying a user, path, space or port.
    for (const char* host : {"user@evil.example", "evil.example/x", "a b", "h:25", ""})
        EXPECT_THROW(FtpClient(FtpEndpoint{host, 21, false}, "u", "p", NetOptions{}), std::invalid_argument)
            << host;
}

TEST(ProxySettings, ReadFromProxyIniWithDefaults) {
    test::TempDir dir;
    // With no Proxy.ini, the host is empty and the port and type are zero.
    const FtpProxy none = readProxySettings(dir.path());
    EXPECT_EQ(none.host, "");
    EXPECT_EQ(none.port, 0);
    EXPECT_EQ(none.type, 0);
    dir.write("Proxy.ini",
              "[Ftp_Proxy]\nServerName=proxy.local\nServerPort=3128\nServerUser=pu\nServerPassword="
              "pp\nServerType=1\n");
    const FtpProxy p = readProxySettings(dir.path());
    EXPECT_EQ(p.host, "proxy.local");
    EXPECT_EQ(p.port, 3128);
    EXPECT_EQ(p.user, "pu");
    EXPECT_EQ(p.password, "pp");
    EXPECT_EQ(p.type, 1);
    dir.write("Proxy.ini", "[Ftp_Proxy]\nServerName=proxy.local\nServerType=5\n");
    // An unknown ServerType is refused when the client is built.
    EXPECT_THROW(FtpClient(FtpEndpoint{"h", 21, false}, "u", "p", NetOptions{readProxySettings(dir.path())}),
                 std::invalid_argument);
}

}  // namespace
}  // namespace lumenta
