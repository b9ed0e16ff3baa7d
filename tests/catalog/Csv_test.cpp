/*
 * Checks CsvReader, which splits CSV text into records of string fields, and CsvTableReader, which
 * takes the first record as a header and hands out the rest. readAll drains a reader into a vector
 * of records, so whole inputs can be compared with their expected records in one step. The cases
 * cover line-end styles, quoting, blank lines and empty input. The position tests check that row()
 * and line() drift apart once a quoted field spans lines, and that broken quoting throws a
 * CsvError carrying the file, row, line, column and reason. The table reader throws recoverable
 * errors on wrong field counts and then carries on.
 */
#include <gtest/gtest.h>

#include "catalog/Csv.h"

namespace lumenta {
namespace {

using Records = std::vector<std::vector<std::string>>;

// Calls next until it returns false. Each call refills fields, so each record is copied into out
// as soon as it is read. The name "t.csv" is what CsvError::file() reports, as the error test
// checks.
Records readAll(const std::string& text) {
    CsvReader r(text, "t.csv");
    Records out;
    std::vector<std::string> fields;
    while (r.next(fields)) out.push_back(fields);
    return out;
}

struct ParseCase {
    const char* name;
    std::string text;
    Records expected;
};

// A blank line in the middle yields a record holding one empty field, but blank lines at the end
// yield no record, and empty text yields zero records.
TEST(Csv, ReadsRecords) {
    const std::vector<ParseCase> cases = {
        {"plain LF", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"CRLF and no final line end", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"bare CR ends a line", "a\r1\r", {{"a"}, {"1"}}},
        {"byte order mark skipped", "\xEF\xBB\xBFName\nx\n", {{"Name"}, {"x"}}},
        {"empty fields", ",a,,\n", {{"", "a", "", ""}}},
        {"quoted separator", "\"x,y\",z\n", {{"x,y", "z"}}},
        {"doubled quotes", "\"say \"\"hi\"\"\",\"\"\n", {{"say \"hi\"", ""}}},
        {"line breaks inside quotes kept", "\"l1\r\nl2\nl3\",b\n", {{"l1\r\nl2\nl3", "b"}}},
        {"blank lines at the end are no record", "a\n1\n\r\n\n", {{"a"}, {"1"}}},
        {"blank line in the middle is one empty field", "a\n\n1\n", {{"a"}, {""}, {"1"}}},
        {"spaces are data", " a , b \n", {{" a ", " b "}}},
        {"empty text", "", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(readAll(c.text), c.expected) << c.name;
}

TEST(Csv, CountsRowsAndLinesAcrossQuotedLineBreaks) {
    CsvReader r("h\n\"a\nb\nc\"\nd\n", "t.csv");
    std::vector<std::string> f;
    std::vector<std::pair<int, int>> seen;  // row, line
    while (r.next(f)) seen.emplace_back(r.row(), r.line());
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 5}}));
}

struct BadCase {
    const char* name;
    std::string text;
    int row, line, column;
    std::string reason;
};

TEST(Csv, ReportsBrokenQuotingWithPosition) {
    const std::vector<BadCase> cases = {
        {"quote never closed", "a,b\n1,\"open\n2,3\n", 1, 2, 2, "quoted field not closed"},
        {"text after closing quote", "a,b\n\"x\"y,1\n", 1, 2, 1, "text after the closing quote"},
        {"quote inside unquoted field", "a,b\nc,d\"e\n", 1, 2, 2, "quote inside an unquoted field"},
        {"error line after a quoted line break", "a\n\"1\n2\"\nx\"\n", 2, 4, 1, "quote inside an unquoted field"},
    };
    for (const auto& c : cases) {
        CsvReader r(c.text, "t.csv");
        std::vector<std::string> f;
        try {
            while (r.next(f)) {
            }
            // Reached only if the whole text was read without a throw.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const CsvError& e) {
            EXPECT_EQ(e.file(), "t.csv") << c.name;
            EXPECT_EQ(e.row(), c.row) << c.name;
            EXPECT_EQ(e.line(), c.line) << c.name;
            EXPECT_EQ(e.column(), c.column) << c.name;
            EXPECT_EQ(e.reason(), c.reason) << c.name;
            // Broken quoting is reported as not recoverable, unlike the field-count errors of
            // CsvTableReader below.
            EXPECT_FALSE(e.recoverable()) << c.name;
        }
    }
}

// Rows are numbered from 0 at the header, so the first data row is row 1. Row 2 ("4,5") has too
// few fields and row 3 ("6,7,8,9") too many. Each throws a recoverable CsvError whose column is
// the first field past the shorter count: 3 for the missing field, 4 for the extra one. Calling
// next again goes on to row 4.
TEST(Csv, TableReaderRefusesWrongFieldCountAndGoesOn) {
    CsvTableReader t(CsvReader("a,b,c\n1,2,3\n4,5\n6,7,8,9\n10,11,12\n", "t.csv"));
    EXPECT_EQ(t.header(), (std::vector<std::string>{"a", "b", "c"}));
    std::vector<std::string> f;
    std::vector<std::string> outcome;
    while (true) {
        try {
            if (!t.next(f)) break;
            outcome.push_back("row " + std::to_string(t.row()) + " " + f[0]);
        } catch (const CsvError& e) {
            EXPECT_TRUE(e.recoverable());
            outcome.push_back("error row " + std::to_string(e.row()) + " column " + std::to_string(e.column()));
        }
    }
    EXPECT_EQ(outcome, (std::vector<std::string>{"row 1 1", "error row 2 column 3", "error row 3 column 4",
                                                 "row 4 10"}));
}

// Empty text has no header record, so building the table reader throws.
TEST(Csv, TableReaderNeedsAHeader) {
    EXPECT_THROW(CsvTableReader(CsvReader("", "empty.csv")), CsvError);
    EXPECT_THROW(CsvReader::fromFile("/nonexistent/x.csv"), std::runtime_error);
}

}  // namespace
}  // namespace lumenta
