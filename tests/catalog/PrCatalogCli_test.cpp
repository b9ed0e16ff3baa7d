// lumenta-cli catalog tree / search / choices, run in-process on a program folder holding
// the small fixture catalog as price version "T1".

#include <sstream>

#include <gtest/gtest.h>

#include "app/data/ProgramFolder.h"
#include "catalog/CatalogBuilder.h"
#include "cli/Command.h"
#include "support/ScriptedUserPort.h"
#include "support/TempDir.h"
#include "support/TestDataDir.h"

namespace lumenta::test {
namespace {

struct Result {
    int code;
    std::string out, err;
};

// The program folder is prepared once per suite: init creates it under a temporary home, and the
// fixture catalog is built into it as price version T1. Each test then runs commands in-process
// against that folder.
class CatalogQueryCli : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tmp = new TempDir();
        CwdGuard cwd;
        home = *tmp / "home";
        // home must be set before this call, since run passes --home on every command.
        run({"init"});
        ScriptedUserPort port;
        ProgramContext program(home, port);
        buildCatalog(program.engine(), std::string(LUMENTA_TEST_DATA_DIR) + "/catalog/fixtures/tcat/v1",
                     program.aliasDirectory("Lumenta"), "T1");
    }
    static void TearDownTestSuite() {
        delete tmp;
        tmp = nullptr;
    }

    // Prepends --home so every command works on the suite's folder. It returns the exit code with
    // both captured streams rather than writing to the console.
    static Result run(std::vector<std::string> words) {
        CwdGuard cwd;
        words.insert(words.begin(), {"--home", home});
        std::ostringstream out, err;
        const int code = cli::runCli(words, out, err);
        return {code, out.str(), err.str()};
    }

    static TempDir* tmp;
    static std::string home;
};

// Static members need one definition outside the class. The suite setup fills them.
TempDir* CatalogQueryCli::tmp = nullptr;
std::string CatalogQueryCli::home;

// Each line lists the index, abbreviation and name of a choice, separated by tabs. The --set
// choices filter the list: species CHR adds the finish CHO, upper door FP narrows the species, and
// FP narrows the finishes only together with CAT=ECS.
TEST_F(CatalogQueryCli, ChoicesAreFilteredByTheRoomsChoices) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"FIN", "--set", "STY=ALP"}, "1\tNAT\tNatural\n2\tPNT\tWhite Paint\n3\tSTN\tStain\n"},
        {{"FIN", "--set", "STY=ALP", "--set", "SPC=CHR"}, "1\tNAT\tNatural\n2\tPNT\tWhite Paint\n3\tSTN\tStain\n5\tCHO\tCherry Only\n"},
        {{"SPC", "--set", "STY=ALP", "--set", "UPD=FP"}, "1\tMAP\tMaple\n3\tOAK\tOak\n"},
        // The upper door restricts a finish only while it is shown: the full-access catalog shows it.
        {{"FIN", "--set", "STY=ALP", "--set", "UPD=FP"}, "1\tNAT\tNatural\n2\tPNT\tWhite Paint\n3\tSTN\tStain\n"},
        {{"FIN", "--set", "STY=ALP", "--set", "UPD=FP", "--set", "CAT=ECS"}, "1\tNAT\tNatural\n3\tSTN\tStain\n"},
        {{"CAT"}, "2\tECS\tFull Access\n3\tCUS\tCustom Line\n"},
    };
    // Every case queries version T1, the one built in the suite setup.
    for (const auto& c : cases) {
        std::vector<std::string> words{"catalog", "choices"};
        words.insert(words.end(), c.args.begin(), c.args.end());
        words.insert(words.end(), {"--version", "T1"});
        const Result r = run(words);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, c.out) << testing::PrintToString(c.args);
    }
}

// Exit code 1 marks a lookup that failed and 2 a malformed argument. Only a substring of the error
// text is checked. An unknown version shows up through the table name, as CabStylesQQ does for QQ.
TEST_F(CatalogQueryCli, WrongWordsAreRefused) {
    struct Case {
        std::vector<std::string> words;
        int code;
        std::string err;
    } cases[] = {
        {{"catalog", "choices", "ZZZ", "--version", "T1"}, 1, "No room parameter \"ZZZ\"."},
        {{"catalog", "choices", "FIN", "--set", "STY=NOPE", "--version", "T1"}, 1, "No choice \"NOPE\" for \"STY\"."},
        {{"catalog", "choices", "FIN", "--set", "STY", "--version", "T1"}, 2, "--set takes CODE=ABBREV"},
        {{"catalog", "tree", "--catalog", "NOPE", "--version", "T1"}, 1, "No catalog choice \"NOPE\"."},
        {{"catalog", "search", "a", "b", "--version", "T1"}, 2, "at most one PREFIX"},
        {{"catalog", "tree", "--version", "QQ"}, 1, "CabStylesQQ"},
    };
    for (const auto& c : cases) {
        const Result r = run(c.words);
        EXPECT_EQ(r.code, c.code) << testing::PrintToString(c.words);
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
}

// With --catalog ECS and --box EUR, the prefix BA finds BAC and the prefix BE finds nothing. tree
// indents each level by two spaces, starting with the DROVIK heading.
TEST_F(CatalogQueryCli, TreeAndSearchShowTheRoomsCabinets) {
    Result r = run({"catalog", "search", "b3l", "--version", "T1"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "b3low\n");
    // The full-access catalog hides auto-custom items; the frameless box decides which.
    r = run({"catalog", "search", "BA", "--version", "T1", "--catalog", "ECS", "--box", "EUR"});
    EXPECT_EQ(r.out, "BAC\n");
    r = run({"catalog", "search", "BE", "--version", "T1", "--catalog", "ECS", "--box", "EUR"});
    EXPECT_EQ(r.out, "");
    r = run({"catalog", "tree", "--version", "T1"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.rfind("DROVIK\n  Base Cabinets\n    Standard Base\n      B30\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\n  Wall Cabinets\n    Standard Wall\n      W3030\n    Tall\n      T96\n"), std::string::npos);
    EXPECT_EQ(r.out.find("Hidden"), std::string::npos);
}

}  // namespace
}  // namespace lumenta::test
