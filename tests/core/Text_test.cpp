// UTF-8 texts: widths count characters, cuts never split one, listings escape control characters.
#include <gtest/gtest.h>

#include "core/Text.h"

namespace lumenta {
namespace {

// n and length count characters, not bytes: for Küche, n = 2 keeps K and both bytes of ü, three
// bytes in all, while the length is 5 characters.
TEST(Utf8Text, CutsCountCharactersAndNeverSplitOne) {
    struct Case {
        const char* text;
        std::size_t n;
        const char* prefix;
        std::size_t length;
    };
    const Case cases[] = {
        {"Kitchen", 4, "Kitc", 7},
        {"K\xc3\xbc"
         "che",
         2, "K\xc3\xbc", 5},  // "Küche": ü is two bytes
        {"\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac", 2, "\xe2\x82\xac\xe2\x82\xac", 3},  // "€€€"
        {"a\xf0\x9f\x8d\xb0"
         "b",
         2, "a\xf0\x9f\x8d\xb0", 3},  // a four-byte character
        {"abc", 10, "abc", 3},
        {"", 3, "", 0},
        {"ab\xff"
         "cd",
         3, "ab\xff", 5},  // a stray byte counts as one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(utf8Prefix(c.text, c.n), c.prefix);
        EXPECT_EQ(utf8Length(c.text), c.length);
    }
}

TEST(Utf8Text, ValidityAndControlCharacters) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The refused texts include sequences cut short, a byte never valid in UTF-8, an overlong form
    // and a lone continuation byte.
    const Case cases[] = {
        {"plain", true},
        {"K\xc3\xbc"
         "che",
         true},
        {"\xe2\x82\xac", true},
        {"\xf0\x9f\x8d\xb0", true},
        {"\xe2\x82", false},
        {"\xc3", false},
        {"\xff", false},
        {"\xc0\xaf", false},  // overlong
        {"\xed\xa0\x80", false},
        {"\xf4\x90\x80\x80", false},
        {"\x80", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidUtf8(c.text), c.valid) << c.text;
    EXPECT_FALSE(hasControlCharacter("A title"));
    EXPECT_TRUE(hasControlCharacter("two\nlines"));
    EXPECT_TRUE(hasControlCharacter("bell\x07"));
    EXPECT_TRUE(hasControlCharacter("del\x7f"));
    // The second argument lists the control characters to allow, here tab, CR and LF, so only
    // other control characters count.
    EXPECT_FALSE(hasControlCharacter("memo\r\nline\tx", "\t\r\n"));
}

TEST(Utf8Text, EscapedFieldsStayOnOneLineAndOneColumn) {
    // Tab, newline, CR and backslash get backslash escapes and other control bytes an \x form,
    // while multibyte characters pass unchanged, so a field never breaks a tab-separated line or
    // column.
    EXPECT_EQ(escapedField("Lake house"), "Lake house");
    EXPECT_EQ(escapedField("2\t01/01/2026\tForged\n3"), "2\\t01/01/2026\\tForged\\n3");
    EXPECT_EQ(escapedField("a\\b\r\x1b"), "a\\\\b\\r\\x1b");
    EXPECT_EQ(escapedField("K\xc3\xbc"
                           "che"),
              "K\xc3\xbc"
              "che");
}

TEST(Utf8Text, RightTrimTakesOnlyTheNamedBlanks) {
    EXPECT_EQ(rtrim("STD   "), "STD");
    EXPECT_EQ(rtrim("   "), "");
    EXPECT_EQ(rtrim(" a b "), " a b");
    EXPECT_EQ(rtrim("tab\t "), "tab\t");
    // By default only spaces are trimmed; passing both space and tab strips the tab as well.
    EXPECT_EQ(rtrim("tab\t ", " \t"), "tab");
}

}  // namespace
}  // namespace lumenta
