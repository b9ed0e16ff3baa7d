// Reading a design program's cabinet list whole: the columns of each line, and the lists that
// are refused as a whole with a message that names what is wrong.
#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"
#include "ui/CabinetList.h"

namespace lumenta::test {
namespace {

// The CSV column layout that every parse here uses; the refusal messages below show that it needs
// at least six fields per line.
const CabinetListColumns kCsv = cabVisColumns();

// Splits on commas and names the list "list.csv", which every refusal message below quotes. The
// default limits apply unless a test passes its own.
std::vector<CabinetListLine> parseCsv(std::string_view text, const CabinetListLimits& limits = {}) {
    return parseCabinetList(text, ',', kCsv, "list.csv", limits);
}

TEST(CabinetListTest, LinesAreSplitAtEverySeparatorQuotesDroppedAndUpperCased) {
    const auto lines = parseCsv(
        "1,b30,2,l,l,n\r\n"
        "\r\n"                           // blank lines are passed over
        "1.1,\"rd_12\",1,n,b,n\n"        // double quotes are simply removed
        "2, W3030 , 3x ,R,,\r"           // blanks around a field go; the quantity keeps its case
        "3,\"B15,1\",L,L,N\n"            // no quoting rules: the comma inside quotes splits
        "4,\xC3\xA9t\xC3\xA9,1,N,N,N");  // UTF-8 text; a last line without a line break
    // Six physical lines give five parsed lines. lineNo counts physical lines, blank ones
    // included, so the last line is numbered 6.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].lineNo, 1);
    EXPECT_EQ(lines[0].itemNo, "1");
    EXPECT_EQ(lines[0].name, "B30");
    EXPECT_EQ(lines[0].qty, "2");
    EXPECT_EQ(lines[0].finish, "L");
    EXPECT_EQ(lines[0].hinge, "L");
    EXPECT_EQ(lines[0].blind, "N");
    EXPECT_EQ(lines[0].codes, "");
    // This is the third physical line. The blank second line is skipped but still counted.
    EXPECT_EQ(lines[1].lineNo, 3);
    EXPECT_EQ(lines[1].name, "RD_12");
    EXPECT_EQ(lines[2].lineNo, 4);
    EXPECT_EQ(lines[2].name, "W3030");
    EXPECT_EQ(lines[2].qty, "3x");
    EXPECT_EQ(lines[2].hinge, "");
    // "3,\"B15,1\",L,L,N" splits into 3 | B15 | 1 | L | L | N once the quotes are dropped. The
    // quoted comma therefore shifts the later columns left by one, and the quantity reads 1 while
    // finish reads L.
    EXPECT_EQ(lines[3].name, "B15");
    EXPECT_EQ(lines[3].qty, "1");
    EXPECT_EQ(lines[3].finish, "L");
    EXPECT_EQ(lines[4].name, "\xC3\xA9T\xC3\xA9");  // only ASCII letters change case
    EXPECT_EQ(lines[4].lineNo, 6);
}

TEST(CabinetListTest, TwentyTwentyColumnsComeFromTheDealersPositions) {
    // Column numbers are zero-based field positions. Field 0 ("x") maps to no column, and field 8
    // ("extra") lies past every column, so both are ignored.
    CabinetListColumns c;
    c.itemNo = 1;
    c.name = 2;
    c.qty = 3;
    c.finish = 4;
    c.hinge = 5;
    c.blind = 6;
    c.codes = 7;
    const auto lines =
        parseCabinetList("x\t7.1\tmtld_wide_bs\t2\tb\tr\tl\tBase|30|34.5|24\textra\n", '\t', c, "list.tsv");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].itemNo, "7.1");
    EXPECT_EQ(lines[0].name, "MTLD_WIDE_BS");
    EXPECT_EQ(lines[0].qty, "2");
    EXPECT_EQ(lines[0].blind, "L");
    EXPECT_EQ(lines[0].codes, "BASE|30|34.5|24");
    // fieldsNeeded is one past the highest column in use. With codes at 7 that is 8. With codes
    // switched off by -1, blind at 6 is the highest and it becomes 7.
    EXPECT_EQ(c.fieldsNeeded(), 8);
    c.codes = -1;
    EXPECT_EQ(c.fieldsNeeded(), 7);
}

TEST(CabinetListTest, HostileListsAreRefusedWholeWithAMessage) {
    // A 4 MiB byte limit is far above every text here, so these cases reach the line-count and
    // line-length limits and the text checks.
    const CabinetListLimits small{.maxBytes = 4u << 20, .maxLines = 5, .maxLineChars = 40};
    std::string manyLines;
    for (int i = 0; i < 6; ++i)
        manyLines += "1,B30,1,N,N,N\n";
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    // Messages are matched as substrings, so some cases give only the tail. The quoted line splits
    // at all three commas into four fields. The huge line is 14 + 30 = 44 characters, over 40. Six
    // copies of a valid line exceed maxLines 5.
    const Case cases[] = {
        {"empty", "", "The list \"list.csv\" holds no lines."},
        {"only blanks", "\r\n  \n\t\n", "The list \"list.csv\" holds no lines."},
        {"missing columns", "1,B30,1,N,N,N\n2,B15,1\n",
         "Line 2 of the list \"list.csv\" has 3 fields; the list needs at least 6."},
        {"one field", "B30\n", "Line 1 of the list \"list.csv\" has 1 field; the list needs at least 6."},
        {"quotes hiding columns", "\"1,B30\",\"1,N\"\n", "has 4 fields; the list needs at least 6."},
        {"broken UTF-8", "1,B30,1,N,N,N\n2,B\xE9,1,N,N,N\n",
         "The list \"list.csv\" is not UTF-8 text: line 2 holds bytes that are not characters."},
        {"cut UTF-8", "1,B\xC3", "is not UTF-8 text: line 1"},
        {"UTF-16",
         std::string("\xFF\xFE"
                     "1\0,\0B\0",
                     8),
         "The list \"list.csv\" is UTF-16 text: export it as UTF-8 or plain text."},
        {"binary",
         std::string("1,B30,1,N,N,N\n\x7F"
                     "ELF\x02\x01\0\0,,,,,",
                     27),
         "The list \"list.csv\" is not a text file: line 2 holds control characters."},
        {"NUL", std::string("1,B30\0,1,N,N,N", 14), "is not a text file: line 1"},
        {"escape", "1,B30\x1B[2J,1,N,N,N", "is not a text file: line 1"},
        {"huge line", "1,B30,1,N,N,N," + std::string(30, 'X'),
         "Line 1 of the list \"list.csv\" is longer than 40 characters."},
        {"too many lines", manyLines, "The list \"list.csv\" has more than 5 lines."},
    };
    // A return from the parse fails the case. A thrown CabinetListError must contain the expected
    // message.
    for (const Case& c : cases) {
        try {
            parseCsv(c.text, small);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const CabinetListError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
    // The same limits hold by size before anything is read.
    const CabinetListLimits tiny{.maxBytes = 10, .maxLines = 5, .maxLineChars = 40};
    // The 14-byte text is over maxBytes 10, so it is refused by size even though its single line
    // is valid.
    EXPECT_THROW(parseCsv("1,B30,1,N,N,N\n", tiny), CabinetListError);
}

TEST(CabinetListTest, FilesAreReadWholeOrRefusedBeforeReading) {
    TempDir tmp;
    const std::string good = tmp / "good.csv";
    // The file opens with a UTF-8 byte-order mark and ends in CRLF. The mark must be removed
    // before the first field is split off.
    std::ofstream(good, std::ios::binary) << "\xEF\xBB\xBF"
                                             "1,B30,1,N,N,N\r\n";
    const auto lines = readCabinetList(good, ',', kCsv);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].itemNo, "1");  // the byte-order mark is not part of the first field

    const std::string big = tmp / "big.csv";
    // 2000 bytes, twice the maxBytes of 1000 used below.
    std::ofstream(big, std::ios::binary) << std::string(2000, 'x');
    struct Case {
        std::string path;
        const char* message;
    };
    // Each refusal must name the path as well as the reason. The temporary directory itself is the
    // case that is not a file.
    const Case cases[] = {
        {tmp / "missing.csv", "does not exist."},
        {tmp.path(), "is not a file."},
        {big, "is larger than 1000 bytes"},
    };
    for (const Case& c : cases) {
        try {
            // Only maxBytes is given here; the line limits are left unset.
            readCabinetList(c.path, ',', kCsv, {.maxBytes = 1000});
            ADD_FAILURE() << c.path;
        } catch (const CabinetListError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace lumenta::test
