// lumenta-cli transmit check: every problem of a quote at once, each with its room and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

#include "app/data/Settings.h"
#include "quote/QuoteArchiveSet.h"
#include "support/CliRun.h"
#include "support/FileSnapshot.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

namespace lumenta::test {
namespace {

// Each test gets its own temporary folder, a working-directory guard, XDG_CONFIG_HOME pointed
// inside that folder, and a set-up program folder as home. config and home are built from dir, so
// dir must be declared first.
class TransmitCli : public ::testing::Test {
protected:
    CliResult run(std::vector<std::string> args) { return runCliAt(home, std::move(args)); }
    // Fills the four dealer values the check reports as missing, then sets the dealer password
    // from a file. The defaults serve the check-only tests; the sending tests pass the loopback
    // server's host and port.
    void setDealer(const std::string& host = "ftp.example.com", const std::string& port = "21") {
        for (const auto& [field, value] : std::vector<std::pair<std::string, std::string>>{
                 {"EMailHostName", host},
                 {"EMailUserId", "north"},
                 {"EMailSMTPPortId", port},
                 {"EMailReplyTo", "a@b.c"}})
            ASSERT_EQ(run({"dealer", "set", field, value}).code, 0) << field;
        // This dealer password is what the sent list's first row must carry, joined to the reply
        // address.
        ASSERT_EQ(run({"dealer", "password", dir.write("pw.txt", "ABCD1234\nABCD1234\n")}).code, 0);
    }

    TempDir dir;
    CwdGuard cwd;
    EnvGuard config{"XDG_CONFIG_HOME", (dir / "config").c_str()};
    std::string home = dir.makeSetUpProgramFolder();
};

TEST_F(TransmitCli, CheckListsEveryProblemAtOnce) {
    // With no dealer setup, all four missing setup values are listed in one run, and the exit code
    // is 1.
    CliResult setup = run({"transmit", "check", "1"});
    EXPECT_EQ(setup.code, 1);
    EXPECT_EQ(setup.out,
              "Setup: DVK`s FTP Host Name      -  See Options/Setup Menu\n"
              "Setup: DVK`s FTP UserId         -  See Options/Setup Menu\n"
              "Setup: Reply To E-Mail Address  -  See Options/Setup Menu\n"
              "Setup: PassWord  -  See Options/Setup Menu\n");

    setDealer();
    CliResult ok = run({"transmit", "check", "1"});
    EXPECT_EQ(ok.code, 0) << ok.err;
    EXPECT_EQ(ok.out, "Quote 1 can be sent.\n");

    // A new room without parameters or cabinets, and a cabinet whose sides were never chosen.
    ASSERT_EQ(run({"room", "add", "1", "Bath"}).code, 0);
    ASSERT_EQ(run({"part", "add", "1", "1", "B15"}).code, 0);
    CliResult bad = run({"transmit", "check", "1"});
    EXPECT_EQ(bad.code, 1);
    // The problems come in room order. The cabinet is named by room and line, and the empty room
    // gets two separate problems.
    EXPECT_EQ(bad.out,
              "Room 1 Kitchen, line 5 B15: sides not chosen\n"
              "Room 2 Bath: room parameters are not all chosen\n"
              "Room 2 Bath: no cabinets\n");
    // The check changes nothing: the same list again.
    EXPECT_EQ(run({"transmit", "check", "1"}).out, bad.out);
}

// The files of a folder by name with their bytes.
std::map<std::string, std::string> filesByName(const std::string& folder) {
    // Keys are bare file names, so same-named files in different subfolders collapse into one
    // entry, and the one filesBelow yields last wins.
    std::map<std::string, std::string> out;
    for (auto& [path, bytes] : filesBelow(folder)) out[std::filesystem::path(path).filename().string()] = bytes;
    return out;
}

class TransmitSend : public TransmitCli {
protected:
    // Before each test, four login passwords and two-second connect and response timeouts are
    // stored in the settings, which bounds every wait on an unresponsive server. The server's root
    // folder is made here.
    void SetUp() override {
        Settings s(home);
        for (int i = 1; i <= 4; ++i) s.set("Transmit", "Password" + std::to_string(i), "pw" + std::to_string(i));
        s.set("Network", "ConnectTimeout", "2");
        s.set("Network", "ResponseTimeout", "2");
        s.save();
        root = dir.mkdir("srv/root");
    }
    void startServer(const std::vector<std::string>& options, int port = 0) {
        // The old server is destroyed before the new one is built, so a restart can bind the same
        // port again.
        server.reset();
        // Port 0 lets the server choose a free port. Whatever port it ends up with is written into
        // the dealer setup.
        std::vector<std::string> all = {"--user", "north", "--password", "pw2", "--port", std::to_string(port)};
        all.insert(all.end(), options.begin(), options.end());
        server = std::make_unique<LoopbackServer>(LoopbackServer::ftpArgs(root, all), dir / "srv.log");
        setDealer("127.0.0.1", std::to_string(server->port()));
    }
    std::string status() {
        const std::string show = run({"quote", "show", "1"}).out;
        const auto at = show.find("EmailStatus: ");
        // 13 is the length of "EmailStatus: ". A quote with no such line gives an empty status,
        // which the failure tests take as unstamped.
        return at == std::string::npos ? "" : show.substr(at + 13, show.find('\n', at) - at - 13);
    }

    std::string root;
    std::unique_ptr<LoopbackServer> server;
};

TEST_F(TransmitSend, TheServerGetsTheWholeSetAndOnlyThenIsTheQuoteStamped) {
    startServer({});
    // --no answers the disclaimer question: nothing is sent, and the command exits with 1.
    CliResult no = run({"transmit", "1", "--no"});
    EXPECT_EQ(no.code, 1);
    EXPECT_NE(no.err.find("Purchase Order was NOT transmitted!"), std::string::npos) << no.err;

    CliResult r = run({"transmit", "1", "--yes"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The disclaimer text goes to the error stream, and the progress messages go to standard
    // output.
    EXPECT_NE(r.err.find("DROVIK, INC.  -  Transmitted Purchase Order Disclaimer"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("Files Being Prepared. . .\nPurchase Order Prepared for Delivery\nForecast: 5\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("100% of Files Sent. . .\nPurchase Order successfully Sent!!!\n"), std::string::npos);
    // Stamped with the date and time of the sending.
    EXPECT_EQ(status().rfind("Successfully Transmitted ", 0), 0u) << status();
    EXPECT_NE(status().find(" at "), std::string::npos);
    // The list carries the dealer's password: nothing stays behind in the outgoing folder.
    EXPECT_TRUE(filesByName(home + "/EMail").empty());
    const auto sent = filesByName(root);
    // Six files arrive: the list plus the five it counts in its first row.
    ASSERT_EQ(sent.size(), 6u);
    // The list: reply address and password with the number of files, then every file and its size.
    std::string listName;
    for (const auto& [name, bytes] : sent)
        if (name.find("#FTPList.ADT") != std::string::npos) listName = name;
    ASSERT_FALSE(listName.empty());
    // The list is a table opened with the table password from the settings and read as pairs of
    // name and number.
    TableEngine engine(Settings(home).tablePassword());
    const auto rows = readArchiveList(engine, root + "/" + listName);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], (std::pair<std::string, std::int64_t>{"a@b.c$ABCD1234", 5}));
    // Every row after the first names a received file; its number must equal the byte size the
    // server stored for that file.
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].second, static_cast<std::int64_t>(sent.at(rows[i].first).size())) << rows[i].first;
    const std::string log = run({"log", "show"}).out;
    EXPECT_NE(log.find("X-mit Successful for Quote # 1"), std::string::npos) << log;
    // The passwords of the logins never reach the output.
    for (const char* p : {"pw1", "pw2"}) EXPECT_EQ((r.out + r.err + log).find(p), std::string::npos) << p;

    // A second send is refused because the quote already carries the transmitted stamp, which the
    // message repeats.
    CliResult again = run({"transmit", "1", "--yes"});
    EXPECT_EQ(again.code, 1);
    EXPECT_NE(again.err.find("Quote Already Transmitted: \n\n\nSuccessfully Transmitted "), std::string::npos);
}

TEST_F(TransmitSend, AFailedSendingLeavesTheQuoteUnstampedAndARetrySucceeds) {
    // For each fault the root is emptied and the server restarted. Each failed send must leave the
    // quote unstamped and the outgoing folder empty.
    for (const char* fault : {"truncate", "drop"}) {
        SCOPED_TRACE(fault);
        std::filesystem::remove_all(root);
        // This recreates the same folder that root names, so each fault starts from an empty root.
        dir.mkdir("srv/root");
        startServer({"--fault", fault});
        CliResult r = run({"transmit", "1", "--yes"});
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find("Unable to Transmit All Quote Files!"), std::string::npos) << r.err;
        EXPECT_EQ(status(), "");
        EXPECT_TRUE(filesByName(home + "/EMail").empty());
    }
    const int port = server->port();
    // The retry restarts the server on the port the last server used; startServer writes it into
    // the dealer setup again anyway.
    startServer({}, port);
    CliResult retry = run({"transmit", "1", "--yes"});
    EXPECT_EQ(retry.code, 0) << retry.err;
    EXPECT_EQ(status().rfind("Successfully Transmitted ", 0), 0u);
}

TEST_F(TransmitSend, NoServerAnsweringIsReportedAfterBoundedWaits) {
    // The silent server never answers, so only the two-second timeouts from SetUp end the wait.
    startServer({"--fault", "silent"});
    CliResult r = run({"transmit", "1", "--yes"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Unable to connect to a FTP Server"), std::string::npos) << r.err;
    EXPECT_EQ(status(), "");
}

}  // namespace
}  // namespace lumenta::test

namespace lumenta::test {
namespace {

// A replacement order: its reasons first, with each part that has none; once they are all
// there, its original numbers with what is wrong with them.
TEST_F(TransmitCli, CheckListsAReplacementOrdersMissingData) {
    setDealer();
    // Making the order a replacement turns on the replacement checks; the dealer setup was
    // completed first so that only those checks are reported.
    ASSERT_EQ(run({"quote", "set", "1", "OrderType", "Replacement Rush"}).code, 0);
    const std::string reasonsMissing =
        "Replacement: All Replacement Data Not Entered\n"
        "Replacement: Replacement Data can be entered using the E.R.D. button in the Cabinets Tab\n";
    CliResult r = run({"transmit", "check", "1"});
    EXPECT_EQ(r.code, 1);
    // With no reasons at all, the two summary lines come first, then one line for each part. The
    // original numbers are not checked yet.
    EXPECT_EQ(r.out, reasonsMissing +
                         "Room 1 Kitchen, line 1 B15: no replacement reason\n"
                         "Room 1 Kitchen, line 2 SB36: no replacement reason\n"
                         "Room 1 Kitchen, line 3 W3030: no replacement reason\n"
                         "Room 1 Kitchen, line 4 DB18-3: no replacement reason\n");
    for (const char* part : {"1", "2", "3"})
        ASSERT_EQ(run({"part", "reason", "1", "1", part, "101"}).code, 0) << part;
    EXPECT_EQ(run({"transmit", "check", "1"}).out,
              reasonsMissing + "Room 1 Kitchen, line 4 DB18-3: no replacement reason\n");
    ASSERT_EQ(run({"part", "reason", "1", "1", "4", "1202"}).code, 0);

    const std::string where =
        "Replacement: Please make sure both Original Order No\n"
        "Replacement: and Original PO No are entered!\n"
        "Replacement: Original PO and Orginal Order No can be entered from the Customer Tab\n";
    struct Case {
        const char *orderNo, *poNo;
        std::string problems;
    };
    // Each missing number gets its own message. "123456" lacks the dash and room number, and
    // "123456-0" is refused for its room number. Whenever any problem is listed, the three lines
    // on where to enter the numbers follow.
    const Case cases[] = {
        {"", "",
         "Replacement: Please enter your Original Purchase Order No. before continuing.\n"
         "Replacement: Please enter an Original DVK Order No. before continuing.\n"},
        {"123456-1", "", "Replacement: Please enter your Original Purchase Order No. before continuing.\n"},
        {"", "PO-7", "Replacement: Please enter an Original DVK Order No. before continuing.\n"},
        {"123456", "PO-7",
         "Replacement: Order No needs to be at least 6 characters long!\n"
         "Replacement: Original Order # is not in a valid format!\n"
         "Replacement: It should have this format:  999999-9\n"
         "Replacement: OrderNo-RoomNo\n"},
        {"123456-0", "PO-7",
         "Replacement: Room No has invalid character\n"
         "Replacement: Original Order # is not in a valid format!\n"
         "Replacement: It should have this format:  999999-9\n"
         "Replacement: OrderNo-RoomNo\n"},
        {"123456-1", "PO-7", ""},
    };
    // Every case sets both fields before checking, so no value carries over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.orderNo) + " / " + c.poNo);
        ASSERT_EQ(run({"quote", "set", "1", "OriginalOrderNo", c.orderNo}).code, 0);
        ASSERT_EQ(run({"quote", "set", "1", "OriginalPONo", c.poNo}).code, 0);
        r = run({"transmit", "check", "1"});
        EXPECT_EQ(r.code, c.problems.empty() ? 0 : 1);
        EXPECT_EQ(r.out, c.problems.empty() ? "Quote 1 can be sent.\n" : c.problems + where);
        // All problems go to standard output; the error stream stays empty whether the check
        // passes or fails.
        EXPECT_EQ(r.err, "");
    }
}

// A replacement order is sent only with every reason, and its parts travel with them.
TEST_F(TransmitSend, AReplacementOrderTravelsWithItsReasons) {
    startServer({});
    for (const auto& [field, value] :
         {std::pair{"OrderType", "Replacement Rush"}, std::pair{"OriginalOrderNo", "123456-1"},
          std::pair{"OriginalPONo", "PO-77"}})
        ASSERT_EQ(run({"quote", "set", "1", field, value}).code, 0) << field;
    // With reasons missing, the send is refused before anything leaves: the server root stays
    // empty and the quote stays unstamped.
    CliResult r = run({"transmit", "1", "--yes"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(
                  "The following information is required before you can Transmit:\n\n\nAll Replacement Data "
                  "Not Entered\nReplacement Data can be entered using the E.R.D. button in the Cabinets Tab"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(filesByName(root).empty());
    EXPECT_EQ(status(), "");

    // Each pair is a part line and the reason text the sent parts table must hold for it. Only the
    // code before the first space is passed to "part reason".
    const std::pair<const char*, const char*> reasons[] = {{"1", "101 * Freight Damage - Damaged in shipme"},
                                                           {"2", "402 * Door Defect - Defect found on deli"},
                                                           {"3", "1201 * Warranty - Damaged in shipment"},
                                                           {"4", "1101 * Damage UPS etc - Damaged in shipm"}};
    for (const auto& [part, reason] : reasons)
        ASSERT_EQ(run({"part", "reason", "1", "1", part,
                       std::string(reason).substr(0, std::string(reason).find(' '))})
                      .code,
                  0)
            << part;
    r = run({"transmit", "1", "--yes"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(status().rfind("Successfully Transmitted ", 0), 0u) << status();

    // What the maker receives: the parts' file with each reason, the header with the originals.
    std::string partsFile, headersFile;
    for (const auto& [name, bytes] : filesByName(root)) {
        if (name.ends_with("#QuoteParts.ADT")) partsFile = name;
        if (name.ends_with("#QuoteHeaders.ADT")) headersFile = name;
    }
    ASSERT_FALSE(partsFile.empty());
    ASSERT_FALSE(headersFile.empty());
    TableEngine engine(Settings(home).tablePassword());
    // The received parts table is read ordered by PartId, so its rows line up with the reasons
    // array.
    const Rows parts =
        engine.query("SELECT PartId, PONC FROM " +
                     quoteIdent(engine.openForeignTable(root, partsFile).name()) + " ORDER BY PartId");
    ASSERT_EQ(parts.size(), std::size(reasons));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i].s("PartId"), reasons[i].first);
        EXPECT_EQ(parts[i].s("PONC"), reasons[i].second);
    }
    // The header table must hold a single row marked as a replacement, carrying both original
    // numbers as they were set.
    const Rows header = engine.query("SELECT Replacement, OriginalOrderNo, OriginalPONo FROM " +
                                     quoteIdent(engine.openForeignTable(root, headersFile).name()));
    ASSERT_EQ(header.size(), 1u);
    EXPECT_TRUE(header[0].b("Replacement"));
    EXPECT_EQ(header[0].s("OriginalOrderNo"), "123456-1");
    EXPECT_EQ(header[0].s("OriginalPONo"), "PO-77");

    // The sent order shows its reasons and keeps them.
    r = run({"part", "reason", "1", "1", "2"});
    // Asking for a sent part's reason still prints it. Clearing or changing it afterwards is
    // refused, and the message cites the transmitted status.
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(std::string("\nReason: ") + reasons[1].second + "\n"), std::string::npos) << r.out;
    for (const std::vector<std::string>& change :
         {std::vector<std::string>{"part", "reason", "1", "1", "2", "--clear"},
          std::vector<std::string>{"part", "reason", "1", "1", "2", "701"}}) {
        r = run(change);
        EXPECT_EQ(r.code, 1) << change.back();
        EXPECT_NE(r.err.find("Successfully Transmitted"), std::string::npos) << r.err;
    }
    EXPECT_NE(run({"part", "reason", "1", "1", "2"}).out.find(reasons[1].second), std::string::npos);
}

}  // namespace
}  // namespace lumenta::test
