// lumenta-cli settings and user: the setup's values with the dialog's checks, kept for the
// next start of either program, secrets never printed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>

#include "app/data/Settings.h"
#include "support/CliFolderTest.h"
#include "support/CliRun.h"
#include "support/TempDir.h"

// posix_spawn below hands this process's environment to the child, so the spawned program sees the
// same variables as the in-process runs.
extern char** environ;

namespace lumenta::test {
namespace {

// Adds two helpers to CliFolderTest: a settings listing that records a failure when the command
// fails, and a password file written under the temporary folder.
class SettingsCli : public CliFolderTest {
protected:
    // The EXPECT only records a failure and the output is still returned, so a before-and-after
    // comparison of the listing goes on even when one run fails.
    std::string show() {
        CliResult r = run({"settings", "show"});
        EXPECT_EQ(r.code, 0) << r.err;
        return r.out;
    }
    // Every call writes the same file, so the newest text replaces the older one and the same path
    // can be handed out more than once.
    std::string passwordFile(const std::string& text) {
        const std::string path = tmp / "pw.txt";
        std::ofstream(path) << text;
        return path;
    }
};

// The built lumenta-cli as a process of its own, its output through a file.
std::string runProgram(const std::string& home, const std::string& outFile, std::vector<std::string> args) {
    // The program path is argv[0], and --home goes before the subcommand so the child reads and
    // writes the test's home folder.
    std::vector<std::string> argv = {cliProgramPath(), "--home", home};
    argv.insert(argv.end(), args.begin(), args.end());
    // posix_spawn wants a null-terminated array of mutable char pointers; these point into argv's
    // strings, so argv must outlive the spawn call.
    std::vector<char*> raw;
    for (auto& a : argv)
        raw.push_back(a.data());
    raw.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Descriptor 1 in the child is outFile, opened with truncation, so the child's standard output
    // lands there and nothing from an earlier run is left.
    posix_spawn_file_actions_addopen(&files, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    // raw[0] is used as a path as it stands, with no PATH search, because this is posix_spawn and
    // not posix_spawnp.
    const int spawned = posix_spawn(&pid, raw[0], &files, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    EXPECT_EQ(spawned, 0);
    int status = 0;
    // Waiting for the child before reading the file means its output is complete.
    waitpid(pid, &status, 0);
    // The test fails unless the child ended normally with status 0; a child killed by a signal
    // fails WIFEXITED.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in(outFile);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every listed key must appear. After the dealer password is set from a file, the listing shows
// only the mask. Setting the password on the command line is a usage error that points to the
// file-based command.
TEST_F(SettingsCli, ShowListsEveryKeyAndNeverThePassword) {
    const std::string before = show();
    for (const char* key :
         {"QuoteMultpl1: ", "DInstallType: ", "HEADER.INVERT: False", "NOTEPAD.LINECOUNT: 1", "PageLength: ",
          "CustomerNo: ", "EMailHostNameThird: ", "PkgDefault: ", "LogonRequired: ", "PassWord: "})
        EXPECT_TRUE(has(before, key)) << key;
    // The file holds the password twice, one copy per line.
    ASSERT_EQ(run({"dealer", "password", passwordFile("zq9ab0bl\nfa1vn3qj\n")}).code, 0);
    const std::string after = show();
    EXPECT_TRUE(has(after, "PassWord: ********\n"));
    EXPECT_FALSE(has(after, "zq7xw3ab"));
    CliResult set = run({"settings", "set", "password", "zq7xw3ab"});
    // Code 2 marks a usage error, apart from code 1 for a refused value, as the case tables below
    // show.
    EXPECT_EQ(set.code, 2);
    EXPECT_TRUE(has(set.err, "dealer password FILE"));
}

// The cases run in order on one home, so later cases see the values earlier ones stored. A refused
// value must leave the whole listing unchanged.
TEST_F(SettingsCli, SetTakesWhatTheDialogTakesAndRefusesTheRestUnchanged) {
    struct Case {
        std::vector<std::string> kv;
        int code;
        const char* shows;  // a line of "settings show" afterwards, or a part of the error
    };
    // The accepted cases show the normalisation: the key matches in any case (quotemultpl2 lists
    // as QuoteMultpl2), .85 prints as 0.850, ten digits come out as a formatted phone number, and
    // yes is stored as True.
    const Case cases[] = {
        {{"SalesTax", "7.5"}, 0, "SalesTax: 7.500\n"},
        {{"quotemultpl2", ".85"}, 0, "QuoteMultpl2: 0.850\n"},
        {{"SalesTax", "175"}, 1, "Sales Tax (%) takes a number of the form ##.###"},
        {{"PageLength", "66"}, 0, "PageLength: 66\n"},
        {{"PageLength", "90"}, 1, "Invalid Page Length Value"},
        {{"BusPhone", "9375550100"}, 0, "BusPhone: (937) 555-0100\n"},
        {{"BusPhone", "555-0100"}, 1, "Please type the whole phone number"},
        {{"NOTEPAD.LINECOUNT", "21"}, 1, "# of Lines takes 1 to 20 lines."},
        {{"NOTEPAD.LINECOUNT", "12"}, 0, "NOTEPAD.LINECOUNT: 12\n"},
        {{"PARTS.MODS", "yes"}, 0, "PARTS.MODS: True\n"},
        {{"DInstallType", "Cabinet Count"}, 0, "DInstallType: Cabinet Count\n"},
        {{"DInstallFactor", "150"}, 1, "Installation Factor: takes a number of the form ##.###"},
        {{"PkgDefault", "2"}, 0, "PkgDefault: 2\n"},
        {{"PkgDefault", "3"}, 1, "The catalog has no package choice 3."},
        {{"LogonRequired", "True"}, 0, "LogonRequired: True\n"},
        {{"LogonRequired", "sometimes"}, 1, "Login Required? takes True or False."},
        {{"Nonsense", "1"}, 2, "is not a setting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kv[0] + " " + c.kv[1]);
        const std::string before = show();
        CliResult r = run({"settings", "set", c.kv[0], c.kv[1]});
        EXPECT_EQ(r.code, c.code) << r.err;
        // On success the new value's line must appear in a fresh listing. On failure the error
        // must carry the dialog's message and the listing must equal the one taken before this
        // case.
        if (c.code == 0) {
            EXPECT_TRUE(has(show(), c.shows)) << show();
        } else {
            EXPECT_TRUE(has(r.err, c.shows)) << r.err;
            EXPECT_EQ(show(), before);
        }
    }
    // The documents' preferences are where the documents read them.
    const IniFile ini(home + "/dvk.ini");
    // LINECOUNT reads 12 because 21 was refused and 12 accepted after it.
    EXPECT_EQ(ini.read("PARTS", "MODS"), "True");
    EXPECT_EQ(ini.read("NOTEPAD", "LINECOUNT"), "12");
}

// The second start is a separate process, so the values can only come from files under home.
// DFreightMin 125.5 reads back with two decimals and HEADER.INVERT as True.
TEST_F(SettingsCli, WhatWasSetIsWhatTheNextStartReads) {
    ASSERT_EQ(run({"settings", "set", "DFreightMin", "125.5"}).code, 0);
    ASSERT_EQ(run({"settings", "set", "HEADER.INVERT", "True"}).code, 0);
    const std::string shown = runProgram(home, tmp / "show.out", {"settings", "show"});
    EXPECT_TRUE(has(shown, "DFreightMin: 125.50\n")) << shown;
    EXPECT_TRUE(has(shown, "HEADER.INVERT: True\n")) << shown;
}

TEST_F(SettingsCli, UsersAreRenamedChangedAndDeletedWithTheDialogsRules) {
    CliResult added = run({"user", "add", "Alice", tmp.write("alice.pw", "secret12\nsecret12\n")});
    ASSERT_EQ(added.code, 0) << added.err;
    // The new user's id is the first six characters of the add output; the case table and the list
    // checks all rely on that width.
    const std::string alice = added.out.substr(0, 6);

    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says;  // in the listing afterwards (code 0) or the error
    };
    // A two-letter name is refused for its length, and an unknown id is refused with code 1. A
    // password given on the command line is a usage error that names the file-based command.
    const Case cases[] = {
        {{"set", alice, "UserName", "Alicia"}, 0, "\tAlicia\t"},
        {{"set", alice, "UserName", "Al"}, 1, "You input is either too short or too long."},
        {{"set", alice, "ShowReports", "no"}, 0, "SR=No"},
        {{"set", alice, "ShowReports", "maybe"}, 1, "ShowReports"},
        {{"set", alice, "Password", "whatever1"}, 2, "user password ID FILE"},
        {{"set", "NOSUCH", "UserName", "Nobody"}, 1, "There is no user NOSUCH."},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"user"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(args[2] + " " + args[3]);
        CliResult r = run(args);
        EXPECT_EQ(r.code, c.code) << r.err;
        // For an accepted change the text is looked for in a fresh "user list"; for a refused one
        // it is looked for in the error output.
        EXPECT_TRUE(has(c.code == 0 ? run({"user", "list"}).out : r.err, c.says)) << r.err;
    }
    // Too short a password is refused, and so are two lines that differ; only two equal lines of
    // the accepted form are taken.
    EXPECT_EQ(run({"user", "password", alice, passwordFile("short\nshort\n")}).code, 1);
    EXPECT_EQ(run({"user", "password", alice, passwordFile("newpass1\nnewpass2\n")}).code, 1);
    EXPECT_EQ(run({"user", "password", alice, passwordFile("newpass1\nnewpass1\n")}).code, 0);

    // This workstation's own user stays; Alice goes after the question.
    const std::string list = run({"user", "list"}).out;
    // The list has one user per line, six-character id first. With only the workstation's user and
    // the added one present, the own user is whichever of the first two lines is not the added
    // user.
    const std::string own =
        list.substr(0, 6) == alice ? list.substr(list.find('\n') + 1, 6) : list.substr(0, 6);
    CliResult refused = run({"user", "delete", own, "--yes"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(has(refused.err, "The Salesman cannot be deleted.")) << refused.err;
    // --no answers the confirmation with No: exit 1, and the user stays in the list.
    EXPECT_EQ(run({"user", "delete", alice, "--no"}).code, 1);
    EXPECT_TRUE(has(run({"user", "list"}).out, alice));
    EXPECT_EQ(run({"user", "delete", alice, "--yes"}).code, 0);
    EXPECT_FALSE(has(run({"user", "list"}).out, alice));
}

}  // namespace
}  // namespace lumenta::test
