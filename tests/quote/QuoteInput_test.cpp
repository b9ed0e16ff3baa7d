// What the quote store takes from the user: values checked by field type, texts cut by
// characters, and the fields only the program writes.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "quote/QuoteFixture.h"
#include "quote/QuoteRecords.h"

namespace lumenta {
namespace {

const std::string kEuro = "\xe2\x82\xac";  // three bytes, one character

// Appends s to itself n times, so a zero or negative n yields an empty string; paired with kEuro
// it gives texts whose byte count is three times their character count.
std::string times(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// coerce fits a value to its Text field by cutting it to the field's width counted in characters,
// not bytes, and by dropping trailing blanks.
TEST(QuoteInput, TextIsCutToItsWidthInCharacters) {
    const FieldDef title{"QuoteTitle", FieldType::Text, 80};
    // 27 euro signs are 81 bytes: a byte cut at 80 would leave a broken character.
    EXPECT_EQ(QuoteRecords::coerce(title, Value(times(kEuro, 81))).toString(), times(kEuro, 80));
    // 27 euro signs take 81 bytes but are only 27 characters, well under the width of 80, so they
    // come back whole.
    EXPECT_EQ(QuoteRecords::coerce(title, Value(times(kEuro, 27))).toString(), times(kEuro, 27));
    // With a width of 2, the two-byte "\xc3\x9c" counts as one character, so the cut keeps it plus
    // "X": two characters in three bytes, and the trailing blanks fall beyond the cut.
    const FieldDef state{"State", FieldType::Text, 2};
    EXPECT_EQ(QuoteRecords::coerce(state, Value("\xc3\x9c"
                                                "Xyz  "))
                  .toString(),
              "\xc3\x9c"
              "X");
    // "A " already fits in two characters yet loses its blank, so trailing blanks are dropped even
    // when nothing needs cutting.
    EXPECT_EQ(QuoteRecords::coerce(state, Value("A ")).toString(), "A");
}

// The store keeps whole characters whichever way a text arrives: through the quote store's
// setters, or written by SQL past them (the table's own width rule).
class QuoteTextWidths : public test::QuoteStoreTest {};

// The title is set through the header setter and the room name through the room setter; the
// LastName case writes by SQL, bypassing both.
TEST_F(QuoteTextWidths, StoredTextsAreValidUtf8CutByCharacters) {
    const int n = makeQuote();
    // The title is one character over QuoteTitle's width of 80 and the name one over RoomName's
    // width of 20, as the stored results below show.
    const std::string title = times(kEuro, 81), name = times("\xc3\xa4", 21);  // 81 and 21 characters
    q->pSetHeaderField("QuoteTitle", Value(title));
    q->pChangeRoomName(name);
    // Runs a query bound to quote n and returns the first column of its first row as text.
    auto stored = [&](const char* sql) { return engine->query(sql, {n})[0].at(0).toString(); };
    EXPECT_EQ(stored("SELECT QuoteTitle FROM QuoteHeaders WHERE QuoteNo = ?"), times(kEuro, 80));
    EXPECT_EQ(stored("SELECT RoomName FROM QuoteRooms WHERE QuoteNo = ?"), times("\xc3\xa4", 20));
    // Written by plain SQL with no setter involved: 31 euro signs come back as 30, so the table
    // itself cuts LastName to 30 characters.
    engine->exec("UPDATE QuoteHeaders SET LastName = ? WHERE QuoteNo = ?", {times(kEuro, 31), n});
    EXPECT_EQ(stored("SELECT LastName FROM QuoteHeaders WHERE QuoteNo = ?"), times(kEuro, 30));
}

// fromInput parses what a user typed according to the field's type and refuses bad text with
// std::invalid_argument instead of cutting or repairing it.
TEST(QuoteInput, ValuesAreCheckedByFieldType) {
    struct Case {
        FieldDef field;
        std::string text;
        std::optional<std::string> shown;  // as listings show the stored value; none: refused
    };
    // An empty optional marks a case that must be refused.
    const std::optional<std::string> refused;
    const FieldDef title{"QuoteTitle", FieldType::Text, 80}, notes{"Notes", FieldType::Memo, 0},
        mult{"QuoteMult", FieldType::Double, 0}, price{"AddOnPrice", FieldType::Money, 0},
        invoice{"InvoiceNo", FieldType::Integer, 0}, qty{"Qty", FieldType::Short, 0},
        date{"InstallDate", FieldType::Date, 0}, flag{"Discounted", FieldType::Logical, 0};
    // Text refuses over-long input (81 "e") instead of cutting it, as well as newline, tab and
    // invalid UTF-8; Memo allows CR, LF and tab but not bell. Double refuses nan, inf, values out
    // of range, 1e10, a comma decimal and a leading blank. Integer refuses negatives and
    // 4294967298 but takes 2147483647; Short refuses 32768. Dates are read as MM/DD/YYYY or
    // YYYY-MM-DD, are shown as MM/DD/YYYY, and impossible days or months are refused; Logical
    // reads "yes" and "F".
    const Case cases[] = {
        {title, "Lake house", "Lake house"},
        {title, times(kEuro, 80), times(kEuro, 80)},
        {title, times("e", 81), refused},
        {title, "two\nlines", refused},
        {title, "tab\there", refused},
        {title, "\xff\xfe", refused},
        {notes, "line one\r\nline two\tend", "line one\r\nline two\tend"},
        {notes, "bell\x07", refused},
        {mult, "0.85", "0.85"},
        {mult, "-2.5", "-2.5"},
        {mult, "nan", refused},
        {mult, "inf", refused},
        {mult, "1e999", refused},
        {mult, "1e10", refused},
        {mult, "0,85", refused},
        {mult, " 1", refused},
        {price, "1000000000", "1000000000"},
        {price, "1000000000.5", refused},
        {invoice, "17", "17"},
        {invoice, "-5", refused},
        {invoice, "4294967298", refused},
        {invoice, "2147483647", "2147483647"},
        {qty, "32768", refused},
        {qty, "12abc", refused},
        {date, "02/28/2026", "02/28/2026"},
        {date, "2026-02-28", "02/28/2026"},
        {date, "02/30/2026", refused},
        {date, "13/01/2026", refused},
        {date, "tomorrow", refused},
        {flag, "yes", "True"},
        {flag, "F", "False"},
        {flag, "maybe", refused},
    };
    for (const auto& c : cases) {
        // Tags every failure in the loop with the field name and the text it was given.
        SCOPED_TRACE(c.field.name + " = " + c.text);
        // For a refused case, returning at all is a failure, and the message must name the field
        // so the user can tell which input was wrong.
        if (!c.shown) {
            try {
                QuoteRecords::fromInput(c.field, c.text);
                ADD_FAILURE() << "accepted";
            } catch (const std::invalid_argument& e) {
                EXPECT_NE(std::string(e.what()).find(c.field.name), std::string::npos) << e.what();
            }
            continue;
        }
        // Accepted values are compared through display, so the expected text is the listing form
        // (for example "True"), not the typed text.
        EXPECT_EQ(QuoteRecords::display(c.field, QuoteRecords::fromInput(c.field, c.text)), *c.shown);
    }
    // An empty date is stored as null instead of being refused.
    EXPECT_TRUE(QuoteRecords::fromInput(date, "").isNull());
}

TEST(QuoteInput, FieldsOnlyTheProgramWrites) {
    // keptByProgram answers per table and field name; these QuoteHeaders fields are written only
    // by the program, while the ones in the next list are open to user input.
    for (const char* f : {"QuoteNo", "PriceVers", "Editing", "CurrentEditor", "RoomCount", "customertotal"})
        EXPECT_TRUE(QuoteRecords::keptByProgram("QuoteHeaders", f)) << f;
    for (const char* f : {"QuoteTitle", "InstallDate", "QuoteMult", "EmailStatus", "OrderType"})
        EXPECT_FALSE(QuoteRecords::keptByProgram("QuoteHeaders", f)) << f;
    // The same check covers the Dealer table: LastQuoteNo is kept by the program, SalesTax is not.
    EXPECT_TRUE(QuoteRecords::keptByProgram("Dealer", "LastQuoteNo"));
    EXPECT_FALSE(QuoteRecords::keptByProgram("Dealer", "SalesTax"));
}

}  // namespace
}  // namespace lumenta
