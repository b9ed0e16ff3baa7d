// lumenta-cli import list on the demo catalog: a list of each format becomes exactly the parts,
// sides and modifications of its golden file; every kind of line that cannot be taken is in
// the import error report; a list that cannot be read whole changes nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/CliRun.h"
#include "support/TempDir.h"
#include "ui/CabinetListImport.h"
#include "support/TestDataDir.h"

namespace lumenta::test {
namespace {

class ImportListCli : public ::testing::Test {
protected:
    TempDir tmp;
    std::string home = tmp.makeSetUpProgramFolder();
    CliResult run(std::vector<std::string> args) { return runCliAt(home, std::move(args)); }

    // A new room of the example quote, for one list.
    std::string addRoom(const std::string& name) {
        CliResult r = run({"room", "add", "1", name});
        EXPECT_EQ(r.code, 0) << r.err;
        return std::to_string(std::atoi(r.out.c_str()));
    }
    CliResult import(const std::string& room, const std::string& list, const std::string& format = "csv") {
        const std::string file = tmp.write("list." + format, list);
        return run({"import", "list", "1", room, file, "--format", format});
    }
    std::string quoteJson() {
        CliResult r = run({"quote", "show", "1", "--json"});
        EXPECT_EQ(r.code, 0) << r.err;
        return r.out;
    }
};

// The text of the import error report in the command's output, after its title, rule, date
// and page counter.
std::string reportOf(const std::string& out) {
    const std::size_t title = out.find("IMPORT ERROR REPORT\n====");
    if (title == std::string::npos) return {};
    const std::string counter = "Page 1 of 1\n";
    const std::size_t at = out.find(counter, title);
    return at == std::string::npos ? "(no page counter)" : out.substr(at + counter.size());
}

// The parts of room `roomName` in `quote show --json`, one part per line.
std::string roomParts(const std::string& json, const std::string& roomName) {
    const std::size_t room = json.find("\"RoomName\": \"" + roomName + "\"");
    if (room == std::string::npos) return "(no room " + roomName + ")";
    std::string out, part;
    int depth = 0;
    bool inString = false;
    for (std::size_t at = json.find("\"parts\": [", room) + 10; at < json.size(); ++at) {
        const char ch = json[at];
        if (depth == 0) {
            if (ch == ']') break;
            if (ch == '{') {
                depth = 1;
                part = "{";
            }
            continue;
        }
        part += ch;
        if (inString) {
            if (ch == '\\') part += json[++at];
            if (ch == '"') inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '{' || ch == '[') {
            ++depth;
        } else if ((ch == '}' || ch == ']') && --depth == 0) {
            out += part + "\n";
        }
    }
    return out;
}

// An error text as the report prints it: a line per "\r", without blanks at the line ends.
std::string printed(const std::string& errorText) {
    if (errorText.empty()) return {};
    std::string out, line;
    for (char ch : errorText + "\r") {
        if (ch != '\r') {
            line += ch;
            continue;
        }
        out += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
        line.clear();
    }
    return out;
}

std::string golden(const std::string& name) {
    std::ifstream in(std::string(LUMENTA_TEST_DATA_DIR) + "/cli/golden/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Cabinets translated through the conversion table, with sides, a custom size, modifications
// of each entry kind, an end-panel mark, and a conversion-table part on a modification line,
// added after all others.
const char* const kCsvList =
    "1,B30,2,L,L,N\n"
    "1.1,RD_13.5,1,N,N,N\n"                        // a dimension
    "1.2,ROT_2,1,N,N,N\n"                          // a quantity
    "1.3,FES_L,1,N,N,N\n"                          // a side
    "1.4,SPCL_handle left,1,N,N,N\n"               // a note
    "1.5,MTLD_Aluminum Narrow Frame_BS,1,N,N,N\n"  // metal door and insert
    "1.6,CROWN8,3,N,N,N\n"                         // a catalog part: added at the end
    "2,BBC36R,1,R,L,L\n"                           // conversion sides replace the list's
    "3,W3030,1,N,N,N\n"
    "3.1,RFE,1,N,N,N\n"    // end-panel mark: finish side of cabinet 3
    "3.2,BFS,1,N,N,N\n"    // skipped
    "4,DB12-3,1,N,N,N\n";  // a cabinet keeps its dash

TEST_F(ImportListCli, CommaSeparatedListBecomesTheExpectedParts) {
    const std::string room = addRoom("Imported");
    CliResult r = import(room, kCsvList);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(reportOf(r.out), "");
    EXPECT_NE(r.err.find("Cabinets/Parts Import Complete!"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("Added part 5: CM8  Qty 3"), std::string::npos) << r.out;
    EXPECT_EQ(roomParts(quoteJson(), "Imported"), golden("import-csv.txt"));
    // A list with a deferred part goes through the second pass: logged as one with errors.
    EXPECT_NE(
        run({"log", "show"}).out.find("Import had Errors for Quote # 1 * File => " + (tmp / "list.csv")),
        std::string::npos);
}

TEST_F(ImportListCli, TwentyTwentyListUsesTheDealersColumnsAndManufacturerCodes) {
    const std::string room = addRoom("Imported");
    // The set-up's columns: item 1, name 2, quantity 3, sides 4 to 6, manufacturer codes 7.
    CliResult r = import(room,
                         "A\t1\tB30\t1\tN\tN\tN\tBASE|30|34.5|24\n"
                         "A\t2\tENDPAN\t1\tB\tN\tN\tENDPAN|0.75|34.5|24\n"
                         "A\t3\tW3030\t1\tN\tN\tN\t\n"
                         "A\t3.1\tGLZ\t1\tN\tN\tN\tGLZ|3\n"  // the quantity after the "|"
                         "A\t3.2\tBFE\t1\tN\tN\tN\t\n",
                         "2020");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(reportOf(r.out), "");
    EXPECT_EQ(roomParts(quoteJson(), "Imported"), golden("import-2020.txt"));
    EXPECT_NE(
        run({"log", "show"}).out.find("Import Successful for Quote # 1 * File => " + (tmp / "list.2020")),
        std::string::npos);

    // A list whose lines lack the dealer's columns is refused whole.
    CliResult short_ = import(room, "A\t4\tW3030\t1\tN\tN\tN\n", "2020");
    EXPECT_EQ(short_.code, 1);
    EXPECT_NE(short_.err.find("has 7 fields; the list needs at least 8."), std::string::npos) << short_.err;
}

TEST_F(ImportListCli, EveryKindOfBadLineIsInTheReport) {
    struct Case {
        const char* what;
        const char* list;
        const char* report;  // the error text, "\r" line breaks
        int partsAdded;
    };
    const Case cases[] = {
        {"quantity not a number", "1,B30,two,N,N,N\n", "B30: Invalid Value for Quantity.\r", 0},
        {"quantity out of range", "1,B30,0,N,N,N\n", "B30: Invalid Value for Quantity.\r", 0},
        {"unknown cabinet", "1,ZZZ,1,N,N,N\n1.1,RD,1,N,N,N\n", "#1 Cabinet/Part not found =>  ZZZ\r\r", 0},
        {"unknown cabinet, excluded", "*1,ZZZ,1,N,N,N\n2,B30,1,N,N,N\n", "", 1},
        {"modification of a bad line is not put on the cabinet before",
         "1,B30,1,N,N,N\n2,B15,x,N,N,N\n2.1,RD,1,N,N,N\n", "B15: Invalid Value for Quantity.\r", 1},
        {"unknown modification", "1,W3030,1,N,N,N\n1.1,NOPE,1,N,N,N\n",
         "#1 Mod Not Found  **  (NOPE) **   For Part =>  W3030 ( 1 ) \r\r", 1},
        {"modification refused by its rules", "1,B30,1,N,N,N\n1.1,GLZ_9,1,N,N,N\n",
         "#1 Quantiy entered is too large  ** Clear Glass Inserts (GLZ) **   For Part =>  B30 ( 1 ) \r\r", 1},
        {"modification before any cabinet", "1.1,RD,1,N,N,N\n2,B30,1,N,N,N\n",
         "#1 RD: Modification without a cabinet before it.\r\r", 1},
        {"counter runs over the report", "1,ZZZ,1,N,N,N\n2,W3030,1,N,N,N\n2.1,NOPE,1,N,N,N\n3,YYY,1,N,N,N\n",
         "#1 Cabinet/Part not found =>  ZZZ\r\r#2 Mod Not Found  **  (NOPE) **   For Part =>  W3030 ( 1 ) "
         "\r\r#3 Cabinet/Part not found =>  YYY\r\r",
         1},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string room = addRoom("Bad " + std::to_string(++n));
        CliResult r = import(room, c.list);
        ASSERT_EQ(r.code, 0) << c.what << ": " << r.err;
        EXPECT_EQ(reportOf(r.out), printed(c.report)) << c.what;
        int added = 0;
        for (std::size_t at = r.out.find("Added part "); at != std::string::npos;
             at = r.out.find("Added part ", at + 1))
            ++added;
        EXPECT_EQ(added, c.partsAdded) << c.what;
    }
    // A size that is not a number, in the manufacturer codes of the 20-20 list.
    CliResult size = import(addRoom("Sizes"), "A\t1\tB30\t1\tN\tN\tN\tBASE|thirty|34.5|24\n", "2020");
    EXPECT_EQ(reportOf(size.out), printed("B30: Invalid Value for Size.\r"));
}

TEST_F(ImportListCli, ListsThatCannotBeReadWholeChangeNothing) {
    const std::string room = addRoom("Imported");
    std::string many;
    for (int i = 1; i <= 100000; ++i)
        many += std::to_string(i) + ",B30,1,N,N,N\n";
    std::string binary;
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>((i * 7919) % 256);
    struct Case {
        const char* what;
        std::string list;
        std::string message;
    };
    const Case cases[] = {
        {"100,000 lines", many, "has more than 10000 lines."},
        {"a huge line", "1,B30,1,N,N,N," + std::string(5000, 'X') + "\n", "is longer than 1000 characters."},
        {"binary", binary, "is not a text file: line 1 holds control characters."},
        {"broken UTF-8", "1,B30,1,N,N,N\n2,CAF\xC9,1,N,N,N\n", "is not UTF-8 text: line 2"},
        {"UTF-16",
         std::string("\xFF\xFE"
                     "1\0,\0B\0"
                     "3\0"
                     "0\0",
                     12),
         "is UTF-16 text"},
        {"missing columns after good lines", "1,B30,1,N,N,N\n2,B15,1,N,N,N\n3,B15\n",
         "Line 3 of the list \"" + (tmp / "list.csv") + "\" has 2 fields; the list needs at least 6."},
        {"quotes hiding columns", "1,B30,1,N,N,N\n\"2,B15\",\"1,N\"\n", "Line 2 of the list"},
        {"empty", "", "holds no lines."},
    };
    const std::string before = quoteJson();
    for (const Case& c : cases) {
        CliResult r = import(room, c.list);
        EXPECT_EQ(r.code, 1) << c.what;
        EXPECT_EQ(r.err.find("Error: Import was NOT successful!\n\n"), 0u) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_EQ(quoteJson(), before) << c.what;
    }
    for (const std::string& path : {tmp / "missing.csv", tmp.path()}) {
        CliResult r = run({"import", "list", "1", room, path});
        EXPECT_EQ(r.code, 1) << path;
        EXPECT_NE(r.err.find("Import was NOT successful!"), std::string::npos) << r.err;
    }
    EXPECT_EQ(quoteJson(), before);
    EXPECT_EQ(run({"import", "list", "1", room, tmp / "list.csv", "--format", "xls"}).code, 2);
}

TEST(CabinetImportCheck, FirstFailingValueWins) {
    struct Case {
        const char *qty, *finish, *hinge, *blind;
        const char* message;
    };
    const Case cases[] = {
        {"2", "B", "L", "R", ""},
        {"999", "N", "N", "N", ""},
        {"2.5", "X", "X", "X", "Invalid Value for Quantity."},
        {"1000", "B", "B", "N", "Invalid Value for Quantity."},
        {"-1", "B", "B", "N", "Invalid Value for Quantity."},
        {"", "B", "B", "N", "Invalid Value for Quantity."},
        {"1", "L", "X", "X", "Invalid Value for Finish Side."},
        {"1", "N", "U", "X", "Invalid Value for Hinge Side."},
        {"1", "N", "R", "B", "Invalid Value for Blind Side."},
        {"1", "N", "R", "", "Invalid Value for Blind Side."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TCabinetListImport::fChkValidCSVFormat(c.qty, c.finish, c.hinge, c.blind), c.message)
            << c.qty << c.finish << c.hinge << c.blind;
}

}  // namespace
}  // namespace lumenta::test
