/*
 * Tests the catalog source checker and the cell-level helpers it relies on. checkCatalog runs
 * against fixture folders, and formatProblem turns each problem into one line, so a whole report
 * can be compared with an expected text as a single string. convertCell, parseHeaderCell and
 * binaryPath are then driven by case tables. Each row gives an input and whether it must be
 * accepted, so covering a new rule means adding a row.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "catalog/CatalogBuilder.h"
#include "catalog/CatalogBuilderSource.h"
#include "support/TempDir.h"
#include "support/TestDataDir.h"

namespace fs = std::filesystem;

namespace lumenta {
namespace {

using namespace catalogsource;

// Joins a fixture name onto the build fixture folder under the test data root, so names like
// "good" or "check/expected.txt" resolve to real paths.
std::string fixture(const std::string& name) {
    return std::string(LUMENTA_TEST_DATA_DIR) + "/catalog/fixtures/build/" + name;
}

// Reads the file in binary mode so line endings come through unchanged. A file that cannot be
// opened yields an empty string rather than an exception, so the comparison fails instead of the
// test crashing.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Puts a newline after every problem. An empty list therefore gives an empty string, and a list of
// N problems gives exactly N lines to match against an expected file.
std::string formatted(const std::vector<CatalogProblem>& problems) {
    std::string s;
    for (const auto& p : problems) s += formatProblem(p) + "\n";
    return s;
}

// An empty report means checkCatalog found nothing at all in the good fixture. Any problem it did
// find would appear in the failure output as its formatted line.
TEST(CatalogCheck, SoundSourcesHaveNoProblems) { EXPECT_EQ(formatted(checkCatalog(fixture("good"))), ""); }

// One file per kind of problem; check/expected.txt holds every line, in order.
TEST(CatalogCheck, ReportsEachProblemWithFileRowAndColumn) {
    // Comparing the whole text checks the message wording, the position fields and the order of
    // the problems in one step.
    EXPECT_EQ(formatted(checkCatalog(fixture("check"))), readFile(fixture("check/expected.txt")));
}

TEST(CatalogCheck, MissingFolderIsOneProblem) {
    // A folder that does not exist yields exactly one problem, not one problem for each table the
    // catalog expects.
    const auto problems = checkCatalog("/nonexistent/catalog");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].message, "no catalog source folder");
}

TEST(CatalogCheck, ConversionTablesAloneNeedNoOtherTable) {
    test::TempDir tmp;
    // The source folder holds a single conversion table, and the check must not demand any of the
    // other catalog tables alongside it.
    tmp.write("conv/CabVisConversion.csv", "SolidUserCode,DVKPartName\nSB36,SB36\n");
    EXPECT_EQ(formatted(checkCatalog(tmp / "conv")), "");
}

TEST(CatalogSource, CellConversion) {
    struct Case {
        const char* cell;
        FieldType type;
        std::optional<Value> expected;  // nullopt: refused
    };
    // Integer accepts whole values written as "3.0" or "1e3" but refuses "3.5", text and values
    // too big for it. Short stops at 32767. Double refuses nan, inf and a comma decimal. Logical
    // takes true/false words, letters, yes and digits in any case. The slash date form is read as
    // month/day/year and returned year-month-day. Impossible days or months are refused. Text
    // drops trailing spaces but keeps leading ones. An empty cell gives the empty Value() for any
    // type.
    const std::vector<Case> cases = {
        {"", FieldType::Integer, Value()},
        {"", FieldType::Text, Value()},
        {" 12 ", FieldType::Integer, Value(12)},
        {"+7", FieldType::Integer, Value(7)},
        {"3.0", FieldType::Integer, Value(3)},
        {"1e3", FieldType::Integer, Value(1000)},
        {"3.5", FieldType::Integer, std::nullopt},
        {"abc", FieldType::Integer, std::nullopt},
        {"99999999999", FieldType::Integer, std::nullopt},
        {"32767", FieldType::Short, Value(32767)},
        {"32768", FieldType::Short, std::nullopt},
        {"-1", FieldType::Double, Value(-1.0)},
        {"+1.5", FieldType::Double, Value(1.5)},
        {"nan", FieldType::Double, std::nullopt},
        {"inf", FieldType::Double, std::nullopt},
        {"1,5", FieldType::Double, std::nullopt},
        {"TRUE", FieldType::Logical, Value(true)},
        {"f", FieldType::Logical, Value(false)},
        {"Yes", FieldType::Logical, Value(true)},
        {"0", FieldType::Logical, Value(false)},
        {"maybe", FieldType::Logical, std::nullopt},
        {"2024-02-29", FieldType::Date, Value("2024-02-29")},
        {"12/31/1999", FieldType::Date, Value("1999-12-31")},
        {"2023-02-29", FieldType::Date, std::nullopt},
        {"13/01/2024", FieldType::Date, std::nullopt},
        {"ab  ", FieldType::Text, Value("ab")},
        {"  ab", FieldType::Text, Value("  ab")},
    };
    for (const auto& c : cases) {
        std::string error;
        // The column definition uses the case's type with width 0. error is filled by convertCell
        // and printed when the expectation fails.
        auto v = convertCell(c.cell, FieldDef{"X", c.type, 0}, error);
        EXPECT_EQ(v.has_value(), c.expected.has_value()) << "'" << c.cell << "' " << error;
        if (v && c.expected) {
            // Values are compared only when both sides exist; toString shows what was actually
            // produced.
            EXPECT_EQ(*v, *c.expected) << "'" << c.cell << "' gave " << v->toString();
        }
        // A refused cell must always come with a message, because that message is the text a check
        // reports.
        if (!v) {
            EXPECT_FALSE(error.empty()) << c.cell;
        }
    }
}

TEST(CatalogSource, HeaderCells) {
    struct Case {
        const char* cell;
        const char* name;
        std::optional<FieldType> type;
        int width;
        bool ok;
    };
    // A header cell is a bare name or name:type, with type words matched in any case. real maps to
    // Double, binary to Blob, and text may carry a positive width in parentheses. An unknown type
    // word, a zero or non-numeric width, or an empty name is refused.
    const std::vector<Case> cases = {
        {"PartName", "PartName", std::nullopt, 0, true},
        {"Price:real", "Price", FieldType::Double, 0, true},
        {"Code:text(4)", "Code", FieldType::Text, 4, true},
        {"Note:TEXT", "Note", FieldType::Text, 0, true},
        {"N:short", "N", FieldType::Short, 0, true},
        {"Pic:binary", "Pic", FieldType::Blob, 0, true},
        {"D:date", "D", FieldType::Date, 0, true},
        {"F:logical", "F", FieldType::Logical, 0, true},
        {"X:float", "X", std::nullopt, 0, false},
        {"X:text(0)", "X", std::nullopt, 0, false},
        {"X:text(a)", "X", std::nullopt, 0, false},
        {":integer", "", std::nullopt, 0, false},
        {"", "", std::nullopt, 0, false},
    };
    for (const auto& c : cases) {
        std::string name, error;
        // A bare name leaves this empty, which the cases with a nullopt type expect.
        std::optional<FieldDef> type;
        EXPECT_EQ(parseHeaderCell(c.cell, name, type, error), c.ok) << c.cell;
        // For refused cells only the return value matters; name and type are not inspected.
        if (!c.ok) continue;
        EXPECT_EQ(name, c.name) << c.cell;
        ASSERT_EQ(type.has_value(), c.type.has_value()) << c.cell;
        if (type) {
            EXPECT_EQ(type->type, *c.type) << c.cell;
            EXPECT_EQ(type->width, c.width) << c.cell;
        }
    }
}

// The source folder gets one real picture and a subfolder. A file outside the folder and a symlink
// inside it that points to that file are also set up, so each way of missing or escaping the
// folder can be tried.
TEST(CatalogSource, PictureFilesMustLieInsideTheSourceFolder) {
    test::TempDir tmp;
    tmp.write("src/pictures/a.png", "png");
    tmp.write("outside.png", "png");
    tmp.mkdir("src/folder");
    // The link's own path lies inside src but its target does not, so it must be refused on where
    // it resolves to.
    fs::create_symlink(tmp / "outside.png", tmp / "src/link.png");
    const std::string src = tmp / "src";
    struct Case {
        const char* cell;
        bool ok;
    };
    // Only a path naming an existing regular file under src passes. A missing file, dot segments
    // that climb out, a folder, an outward link and a drive-letter path are all refused.
    const std::vector<Case> cases = {
        {"pictures/a.png", true},  {"./pictures/a.png", true}, {"pictures/none.png", false},
        {"../outside.png", false}, {"pictures/../../outside.png", false},
        {"folder", false},         {"link.png", false},         {"C:\\pictures\\a.png", false},
    };
    for (const auto& c : cases) {
        std::string error;
        const std::string path = binaryPath(src, c.cell, error);
        // binaryPath signals refusal by returning an empty string, with the reason in error.
        EXPECT_EQ(!path.empty(), c.ok) << c.cell << ": " << error;
    }
    std::string error;
    // An absolute path is refused even though the file it names exists.
    EXPECT_TRUE(binaryPath(src, tmp / "outside.png", error).empty()) << "absolute path";
}

}  // namespace
}  // namespace lumenta
