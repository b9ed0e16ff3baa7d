/*
 * Checks how ArgList pulls options and flags out of a command's words and what it leaves behind.
 * option takes the first occurrence, written either as "--name value" or as "--name=value", and
 * removes it. options gathers every occurrence, flag removes every bare one, and positional
 * returns the remaining words. Words after a lone "--" are never options, and an option with no
 * value or a flag given one throws UsageError.
 */
#include <gtest/gtest.h>

#include "cli/Command.h"

namespace lumenta::cli {
namespace {

using Words = std::vector<std::string>;

TEST(ArgListTest, OptionTakesBothSpellingsAndRemovesThem) {
    // Each case gives the input words, what option("dealer") must return (nullopt when the option
    // is absent) and the words left afterwards.
    struct Case {
        Words in;
        std::optional<std::string> value;
        Words rest;
    } cases[] = {
        {{"--dealer", "AB", "show"}, "AB", {"show"}},
        {{"show", "--dealer=AB"}, "AB", {"show"}},
        {{"--dealer=", "show"}, "", {"show"}},
        {{"show"}, std::nullopt, {"show"}},
        {{"--dealer", "A", "--dealer", "B"}, "A", {"--dealer", "B"}},  // the first one
        {{"--", "--dealer", "X"}, std::nullopt, {"--", "--dealer", "X"}},  // after "--" nothing is an option
        {{"--dealers", "X"}, std::nullopt, {"--dealers", "X"}},
    };
    for (const auto& c : cases) {
        ArgList a(c.in);
        EXPECT_EQ(a.option("dealer"), c.value);
        EXPECT_EQ(a.words(), c.rest);
    }
}

TEST(ArgListTest, OptionNamesMayBeGivenWithDashes) {
    ArgList a({"--x", "1"});
    EXPECT_EQ(a.option("--x"), "1");
}

TEST(ArgListTest, OptionWithoutValueIsAUsageError) {
    ArgList a({"show", "--dealer"});
    EXPECT_THROW(a.option("dealer"), UsageError);
    // A following "--" is not taken as the option's value.
    ArgList b({"--dealer", "--", "x"});
    EXPECT_THROW(b.option("dealer"), UsageError);
}

TEST(ArgListTest, OptionsCollectsEveryOccurrenceInOrder) {
    ArgList a({"--f", "1", "x", "--f=2", "--f", "3"});
    EXPECT_EQ(a.options("f"), (Words{"1", "2", "3"}));
    EXPECT_EQ(a.words(), Words{"x"});
}

TEST(ArgListTest, FlagRemovesEveryOccurrenceAndRefusesAValue) {
    ArgList a({"--yes", "a", "--yes", "b"});
    EXPECT_TRUE(a.flag("yes"));
    EXPECT_FALSE(a.flag("yes"));
    EXPECT_EQ(a.words(), (Words{"a", "b"}));
    ArgList b({"--yes=1"});
    EXPECT_THROW(b.flag("yes"), UsageError);
}

TEST(ArgListTest, PositionalRejectsUnknownOptionsButNotDashedValues) {
    EXPECT_EQ(ArgList({"a", "-5", "-", "b"}).positional(), (Words{"a", "-5", "-", "b"}));
    // Only the first "--" is dropped; the words after it stay positional, a second "--" included.
    EXPECT_EQ(ArgList({"a", "--", "--raw", "--"}).positional(), (Words{"a", "--raw", "--"}));
    EXPECT_THROW(ArgList({"a", "--bogus"}).positional(), UsageError);
    try {
        ArgList({"--bogus=1"}).positional();
        FAIL();
    } catch (const UsageError& e) {
        EXPECT_NE(std::string(e.what()).find("--bogus=1"), std::string::npos);
    }
}

}  // namespace
}  // namespace lumenta::cli
