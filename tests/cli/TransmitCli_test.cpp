// lumenta-cli transmit check: every problem of a quote at once, each with its room and line.
#include <gtest/gtest.h>

#include "support/CliRun.h"
#include "support/TempDir.h"

namespace lumenta::test {
namespace {

class TransmitCli : public ::testing::Test {
protected:
    CliResult run(std::vector<std::string> args) { return runCliAt(home, std::move(args)); }
    void setDealer() {
        for (const auto& [field, value] : std::vector<std::pair<std::string, std::string>>{
                 {"EMailHostName", "ftp.example.com"},
                 {"EMailUserId", "north"},
                 {"EMailSMTPPortId", "21"},
                 {"EMailReplyTo", "a@b.c"},
                 {"PassWord", "ABCD1234"}})
            ASSERT_EQ(run({"dealer", "set", field, value}).code, 0) << field;
    }

    TempDir dir;
    CwdGuard cwd;
    EnvGuard config{"XDG_CONFIG_HOME", (dir / "config").c_str()};
    std::string home = dir.makeSetUpProgramFolder();
};

TEST_F(TransmitCli, CheckListsEveryProblemAtOnce) {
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
    EXPECT_EQ(bad.out,
              "Room 1 Kitchen, line 5 B15: sides not chosen\n"
              "Room 2 Bath: room parameters are not all chosen\n"
              "Room 2 Bath: no cabinets\n");
    // The check changes nothing: the same list again.
    EXPECT_EQ(run({"transmit", "check", "1"}).out, bad.out);
}

}  // namespace
}  // namespace lumenta::test
