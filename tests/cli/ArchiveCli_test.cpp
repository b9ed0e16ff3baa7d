// lumenta-cli archive ... and quote search: sets moved between program folders, with the
// questions, messages and log lines of the File and Search menus.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/CliRun.h"
#include "support/FileSnapshot.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace lumenta::test {
namespace {

// Each test gets its own temporary folder holding a set-up program folder "a" and an empty "sets"
// folder; members are initialized in declaration order, so tmp exists before the folders are made
// inside it.
class ArchiveCli : public ::testing::Test {
protected:
    TempDir tmp;
    std::string a = tmp.makeSetUpProgramFolder("a");
    std::string sets = tmp.mkdir("sets");

    // Records a failure unless the command exits 0, naming the first two arguments and the error
    // text, but returns the result either way so the test can keep checking.
    static CliResult ok(const std::string& home, std::vector<std::string> args) {
        CliResult r = runCliAt(home, args);
        EXPECT_EQ(r.code, 0) << args[0] << " " << (args.size() > 1 ? args[1] : "") << ": " << r.err;
        return r;
    }
    static bool has(const std::string& s, const std::string& part) {
        return s.find(part) != std::string::npos;
    }
    static std::string json(const std::string& home, int n) {
        return ok(home, {"quote", "show", std::to_string(n), "--json"}).out;
    }
    // The JSON of quote `n` as if it had the number `as` (every row names its quote).
    static std::string jsonAs(const std::string& home, int n, int as) {
        std::string j = json(home, n);
        // The trailing comma keeps quote 6 from matching the start of a number such as 60.
        const std::string from = "\"QuoteNo\": " + std::to_string(n) + ",",
                          to = "\"QuoteNo\": " + std::to_string(as) + ",";
        // The search resumes past the replaced text, so a replacement is never matched again;
        // showing quote 6 as 2 turns every "QuoteNo": 6, into "QuoteNo": 2,.
        for (auto at = j.find(from); at != std::string::npos; at = j.find(from, at + to.size()))
            j.replace(at, from.size(), to);
        return j;
    }

    // A quote with two rooms, parts, a modification, add-ons and a note; returns its number.
    int richQuote(const std::string& home, const std::string& title, const std::string& lastName) {
        // quote new prints only the new number, which stoi reads; after room add, the parts go to
        // rooms 1 and 2.
        const int n = std::stoi(ok(home, {"quote", "new", "--title", title, "--last-name", lastName}).out);
        const std::string q = std::to_string(n);
        ok(home, {"room", "add", q, "Bath"});
        ok(home, {"part", "add", q, "1", "B15"});
        ok(home, {"part", "add", q, "1", "W3030", "--qty", "2"});
        ok(home, {"part", "add", q, "2", "B15"});
        ok(home, {"mod", "add", q, "1", "1", "RD", "--dim", "20"});
        ok(home, {"addon", "add", q, "--room", "0", "--name", "Delivery", "--price", "80", "--no-tax"});
        ok(home, {"addon", "add", q, "--room", "2", "--name", "Shelf", "--price", "12.5"});
        ok(home, {"quote", "set", q, "Notes", "Gate code 12\nCall first"});
        ok(home, {"quote", "set", q, "PONo", "PO-" + lastName});
        return n;
    }
};

// A set-up folder already holds quote 1, so the two rich quotes become 2 and 3, and the loop below
// compares all three.
TEST_F(ArchiveCli, ABackupRestoredIntoAFreshFolderShowsEveryQuoteAlike) {
    richQuote(a, "Lake house", "Hale");
    richQuote(a, "City flat", "Moss");
    CliResult backup = ok(a, {"archive", "backup", sets});
    EXPECT_TRUE(
        has(backup.err, "Backup successful!\n\nQuotes were Backed Up to the following directory: \n" + sets))
        << backup.err;
    EXPECT_TRUE(has(ok(a, {"log", "show"}).out, "Backup SuccesSful * " + sets));

    const std::string b = tmp.makeSetUpProgramFolder("b");
    richQuote(b, "Lost on restore", "Gone");
    // Not confirmed: nothing happens.
    const auto before = filesBelow(b + "/Quotes");
    // Without --yes the restore question goes unanswered, so the command exits 1 and the files
    // under Quotes match the snapshot taken before it.
    CliResult no = runCliAt(b, {"archive", "restore", sets});
    EXPECT_EQ(no.code, 1);
    EXPECT_TRUE(has(no.err, "You have chosen to Restore Quotes!!!!!")) << no.err;
    EXPECT_TRUE(filesBelow(b + "/Quotes") == before);

    // The restore overwrites, so b's own quote "Lost on restore" is gone and b's list reads
    // exactly as a's does.
    CliResult restored = ok(b, {"--yes", "archive", "restore", sets});
    EXPECT_EQ(restored.out, "3\n");  // the last quote is current
    const std::string list = ok(a, {"quote", "list"}).out;
    EXPECT_EQ(ok(b, {"quote", "list"}).out, list);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(json(b, n), json(a, n)) << "quote " << n;
    EXPECT_TRUE(has(json(b, 2), "\"Notes\": \"Gate code 12\\nCall first\"")) << json(b, 2);
    EXPECT_TRUE(
        has(ok(b, {"log", "show"}).out, "Restore Overwrite Successful * " + sets + "/RestoreAll.ADT"));
    // The counter follows the last quote.
    EXPECT_EQ(ok(b, {"quote", "new"}).out, "4\n");

    // Appended, the same quotes come back under new numbers.
    CliResult appended = ok(b, {"--yes", "archive", "restore", sets, "--append"});
    // b then holds 1 to 3 and the empty quote 4, so the appended quotes become 5, 6 and 7; a's
    // quote 2 comes back as 6, and the counter moves on to 8.
    EXPECT_EQ(appended.out, "7\n");
    EXPECT_TRUE(has(appended.err, "Restore Quotes in the Append Mode!!!!!")) << appended.err;
    EXPECT_TRUE(has(json(b, 6), "\"QuoteNo\": 6, \"PriceVers\"")) << json(b, 6);
    EXPECT_EQ(jsonAs(b, 6, 2), json(a, 2));
    EXPECT_EQ(ok(b, {"quote", "new"}).out, "8\n");
}

TEST_F(ArchiveCli, AnExportedQuoteImportsIntoAnotherFolderWithItsQuestions) {
    const int n = richQuote(a, "Lake house", "Hale");
    // A fresh folder numbers its first new quote 2, and the import file below is named Import2.ADT
    // after it.
    ASSERT_EQ(n, 2);
    CliResult exported = ok(a, {"archive", "export", "2", sets});
    EXPECT_TRUE(
        has(exported.err,
            "Export successful!\n\nCurrent Quote was Exported to the following directory: \n" + sets));
    EXPECT_TRUE(has(ok(a, {"log", "show"}).out, "Quote # 2 exported to " + sets));
    const std::string list = sets + "/Import2.ADT";

    const std::string b = tmp.makeSetUpProgramFolder("b");
    ok(b, {"quote", "new", "--title", "Here already"});  // quote 2 exists in b
    // Kept: the quote gets b's next number.
    CliResult kept = ok(b, {"--no", "archive", "import", list});
    EXPECT_TRUE(
        has(kept.err, "The Quote you are importing already exists.\n\nDo you want to Overwrite this quote?"));
    EXPECT_TRUE(has(kept.err, "The Quote has been imported as QuoteNo.:  3")) << kept.err;
    EXPECT_EQ(kept.out, "3\n");
    EXPECT_TRUE(has(ok(b, {"log", "show"}).out, "Quote # 3 created  from  Import Quote # 2"));
    EXPECT_EQ(jsonAs(b, 3, 2), json(a, 2));
    // Overwritten: quote 2 of b is now a's quote 2.
    CliResult over = ok(b, {"--yes", "archive", "import", list});
    EXPECT_EQ(over.out, "2\n");
    EXPECT_EQ(json(b, 2), json(a, 2));
    EXPECT_TRUE(has(ok(b, {"log", "show"}).out, "Quote # 2 overwritten by Import Quote # 2"));

    // A faxed quote is never written over: refused, or imported under a new number.
    ok(a, {"quote", "set", "2", "EmailStatus", "FAXED"});
    const std::string faxed = tmp.mkdir("faxed");
    ok(a, {"archive", "export", "2", faxed});
    const auto before = filesBelow(b + "/Quotes");
    // --no declines the offer to import the faxed quote as new, so the command exits 1 and nothing
    // changes; with --yes it becomes quote 4, with EmailStatus cleared.
    CliResult refused = runCliAt(b, {"--no", "archive", "import", faxed + "/Import2.ADT"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(has(refused.err, "Reason: \nFAXED\n\nDo You want to Import this Quote as a new quote?"))
        << refused.err;
    EXPECT_TRUE(filesBelow(b + "/Quotes") == before);
    EXPECT_EQ(ok(b, {"--yes", "archive", "import", faxed + "/Import2.ADT"}).out, "4\n");
    EXPECT_TRUE(has(json(b, 4), "\"EmailStatus\": \"\"")) << json(b, 4);

    // A set with a file missing names it and imports nothing.
    fs::remove(sets + "/1001$2%QuoteMods.ADT");
    // After one file of the exported set is removed, the import exits 1 and names that file.
    CliResult missing = runCliAt(b, {"--yes", "archive", "import", list});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(has(missing.err, "All of the files that are needed for the Import were not found?"))
        << missing.err;
    EXPECT_TRUE(has(missing.err, "as the Import file: \n\n1001$2%QuoteMods.ADT")) << missing.err;
}

TEST_F(ArchiveCli, ARestoreOfADamagedSetIsRefusedWithItsReason) {
    ok(a, {"archive", "backup", sets});
    // Truncating one backup file to 100 bytes makes the restore exit 1, name the file and its
    // size, leave Quotes as snapshotted, and log the failure.
    fs::resize_file(sets + "/1001$All%QuoteParts.ADT", 100);
    const auto before = filesBelow(a + "/Quotes");
    CliResult r = runCliAt(a, {"--yes", "archive", "restore", sets});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(has(r.err,
                    "Restore was NOT successful!\n\nThese files cannot be used, and nothing was changed.\n\n"
                    "Reason: 1001$All%QuoteParts.ADT has 100 bytes"))
        << r.err;
    EXPECT_TRUE(filesBelow(a + "/Quotes") == before);
    EXPECT_TRUE(has(ok(a, {"log", "show"}).out, "Restore Failed * These files cannot be used"));
}

TEST_F(ArchiveCli, SearchFindsTheQuoteAtOrAfterTheText) {
    richQuote(a, "Lake house", "Hale");
    richQuote(a, "City flat", "Moss");
    struct Case {
        const char* field;
        const char* text;
        const char* found;  // the start of the quote's line
    };
    // Each case searches by field and expects the first quote at or after the text: "mo" finds
    // Moss (3), "ha" finds Hale (2), and title "B" lands on "City flat" (3).
    const Case cases[] = {{"name", "mo", "3\t"}, {"name", "ha", "2\t"}, {"title", "Lake", "2\t"},
                          {"title", "B", "3\t"}, {"po", "PO-M", "3\t"}, {"po", "PO-H", "2\t"}};
    for (const auto& c : cases) {
        CliResult r = ok(a, {"quote", "search", c.field, c.text});
        // rfind with position 0 checks that the output begins with the quote number and a tab.
        EXPECT_EQ(r.out.rfind(c.found, 0), 0u) << c.field << " " << c.text << ": " << r.out;
    }
    // A search with no match exits 1, while the unknown field "city" makes the command exit 2.
    CliResult none = runCliAt(a, {"quote", "search", "po", "zz"});
    EXPECT_EQ(none.code, 1);
    EXPECT_TRUE(has(none.err, "No quote was found.")) << none.err;
    EXPECT_EQ(runCliAt(a, {"quote", "search", "city", "x"}).code, 2);
}

}  // namespace
}  // namespace lumenta::test
