// Side words and letters, the catalog's overrides, completeness and toggling.
#include "quote/QuoteFixture.h"

namespace lumenta::test {
namespace {

// Without rules, the word and letter depend only on the type code and are the same for all three
// side fields. The codes 0, 35 and -1 give "- NA -" with a blank letter. Codes 32 to 34 name a
// side in their word but also carry a blank letter, and TOP/BOTTOM use U and D.
TEST(QuoteSideTable, WordsAndLettersOfEveryType) {
    struct Case { int type; const char* word; const char* letter; };
    const Case cases[] = {
        {0, "- NA -", " "},  {1, "Choose", "X"}, {2, "Choose", "X"},  {3, "None", "N"},    {4, "Left", "L"},
        {5, "Right", "R"},   {6, "Both", "B"},   {7, "Left", "L"},    {8, "Right", "R"},   {9, "NONE", "N"},
        {10, "LEFT", "L"},   {11, "RIGHT", "R"}, {12, "BOTH", "B"},   {13, "Choose", "X"}, {14, "None", "N"},
        {15, "Both", "B"},   {16, "Choose", "X"}, {17, "Left", "L"},  {18, "Right", "R"},  {19, "NONE", "N"},
        {20, "TOP", "U"},    {21, "BOTTOM", "D"}, {22, "Choose", "X"}, {23, "Both", "B"},  {24, "None", "N"},
        {25, "Left", "L"},   {26, "Right", "R"}, {27, "Choose", "X"}, {28, "2Both", "B"},  {29, "None", "N"},
        {30, "2Left", "L"},  {31, "2Right", "R"}, {32, "2LEFT", " "}, {33, "2RIGHT", " "}, {34, "2BOTH", " "},
        {35, "- NA -", " "}, {-1, "- NA -", " "},
    };
    for (const auto& c : cases) {
        for (const char* f : {"FinishSType", "HingeSType", "BlindSType"}) {
            EXPECT_EQ(sideWord(f, c.type), c.word) << f << " " << c.type;
            EXPECT_EQ(sideLetter(f, c.type), c.letter) << f << " " << c.type;
        }
    }
}

// The three rule sets change only some codes of some fields. Under fin, FinishSType 4, 13 and 14
// become BOTH and 27 and 31 become 2BOTH, but 7 stays Left, and HingeSType 4 is untouched. Under
// unfin, FinishSType 4 and 29 become NONE. With all flags off, HingeSType 16 and 18 become NONE
// while BlindSType 16 stays Choose.
TEST(QuoteSideTable, OverridesApplyToTheirSideOnly) {
    SideRules fin{true, false, true}, unfin{false, true, true}, noFold{false, false, false};
    struct Case { const char* field; int type; SideRules rules; const char* word; const char* letter; };
    const Case cases[] = {
        {"FinishSType", 4, fin, "BOTH", "B"},    {"FinishSType", 4, unfin, "NONE", "N"},
        {"FinishSType", 4, noFold, "Left", "L"}, {"FinishSType", 14, fin, "BOTH", "B"},
        {"FinishSType", 27, fin, "2BOTH", "B"},  {"FinishSType", 31, fin, "2BOTH", "B"},
        {"FinishSType", 29, unfin, "NONE", "N"}, {"FinishSType", 13, fin, "BOTH", "B"},
        {"FinishSType", 7, fin, "Left", "L"},    {"HingeSType", 4, fin, "Left", "L"},
        {"HingeSType", 16, noFold, "NONE", "N"}, {"HingeSType", 18, noFold, "NONE", "N"},
        {"HingeSType", 16, fin, "Choose", "X"},  {"BlindSType", 16, noFold, "Choose", "X"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sideWord(c.field, c.type, c.rules), c.word) << c.field << " " << c.type;
        EXPECT_EQ(sideLetter(c.field, c.type, c.rules), c.letter) << c.field << " " << c.type;
    }
}

TEST(QuoteSideTable, ToggleCycles) {
    // cycle records the word after each nextSideType step, so the start code itself never appears.
    // For example, 1 gives Left, Right, None, Left.
    auto cycle = [](int start, int steps) {
        std::vector<std::string> words;
        int t = start;
        for (int i = 0; i < steps; ++i) {
            t = nextSideType(t);
            words.push_back(sideWord("FinishSType", t));
        }
        return words;
    };
    using V = std::vector<std::string>;
    // Each code family cycles within itself. Start 2 skips None, start 13 alternates None and
    // Both, start 22 includes Both, and 27 uses the "2" words.
    EXPECT_EQ(cycle(1, 4), (V{"Left", "Right", "None", "Left"}));
    EXPECT_EQ(cycle(2, 3), (V{"Left", "Right", "Left"}));
    EXPECT_EQ(cycle(13, 3), (V{"None", "Both", "None"}));
    EXPECT_EQ(cycle(16, 3), (V{"Left", "Right", "Left"}));
    EXPECT_EQ(cycle(22, 5), (V{"Both", "None", "Left", "Right", "Both"}));
    EXPECT_EQ(cycle(27, 5), (V{"2Both", "None", "2Left", "2Right", "2Both"}));
    // Codes 9 and 0 map to themselves, so toggling them changes nothing.
    EXPECT_EQ(nextSideType(9), 9);
    EXPECT_EQ(nextSideType(0), 0);
}

using QuoteSides = QuoteStoreTest;

// Catalog flags are changed between calls on the same part, so AllSidesSelected reads them at call
// time. A finish of 13 counts as selected only when autoFinished is set. A hinge of 16 counts only
// with foldBlind off. Any blind of 1 makes the part unselected.
TEST_F(QuoteSides, AllSidesSelectedHonoursTheOverrides) {
    makeQuote({"K"}, 1);
    ASSERT_TRUE(q->FindPart(1));
    struct Case { int finish, hinge, blind; bool autoFin, foldBlind; bool selected; };
    const Case cases[] = {
        {4, 7, 0, false, true, true},   {1, 7, 0, false, true, false}, {13, 7, 0, false, true, false},
        {13, 7, 0, true, true, true},   {2, 7, 0, true, true, false},  {4, 2, 0, false, true, false},
        {4, 16, 0, false, true, false}, {4, 16, 0, false, false, true}, {4, 7, 1, false, true, false},
    };
    for (const auto& c : cases) {
        catalog.autoFinished = c.autoFin;
        catalog.foldBlind = c.foldBlind;
        q->pSetSideValue("FinishSType", c.finish);
        q->pSetSideValue("HingeSType", c.hinge);
        q->pSetSideValue("BlindSType", c.blind);
        EXPECT_EQ(q->AllSidesSelected(), c.selected) << c.finish << "/" << c.hinge << "/" << c.blind;
    }
}

// With every part complete, the check leaves the cursor on room 1. After making room 2 part 2
// incomplete (hinge 1, "Choose"), the check fails and leaves the cursor on that room and part, so
// callers can go straight to it.
TEST_F(QuoteSides, RoomCheckStopsOnTheFirstIncompletePart) {
    makeQuote({"A", "B"}, 2);
    for (int r : {1, 2})
        for (int p : {1, 2}) {
            q->FindRoom(r);
            q->FindPart(p);
            q->pSetSideValue("FinishSType", 4);
        }
    EXPECT_TRUE(q->fRoomSidesAllComplete());
    EXPECT_EQ(q->fGetRoomIdInteger(), 1);
    q->FindRoom(2);
    q->FindPart(2);
    q->pSetSideValue("HingeSType", 1);
    EXPECT_FALSE(q->fRoomSidesAllComplete());
    EXPECT_EQ(q->fGetRoomIdInteger(), 2);
    EXPECT_EQ(q->fGetPartIdInteger(), 2);
}

// Starting from 1, four toggles end on 4 ("Left"). With autoFinished set, 4 is forced to 15, and
// the toggle lands on 15 instead of the next code in the cycle.
TEST_F(QuoteSides, ToggleUsesForcedValuesFirst) {
    makeQuote({"K"}, 1);
    ASSERT_TRUE(q->FindPart(1));
    q->pSetSideValue("FinishSType", 1);
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        q->pQuoteToggleSide("FinishSType");
        seen.push_back(q->GetSideString("FinishSType"));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Left", "Right", "None", "Left"}));
    catalog.autoFinished = true;
    EXPECT_EQ(q->fForcedSideSelection("FinishSType", 4), 15);
    q->pQuoteToggleSide("FinishSType");
    EXPECT_EQ(q->fGetSideValue("FinishSType"), 15);
    catalog.autoFinished = false;
    catalog.autoUnfinished = true;
    EXPECT_EQ(q->fForcedSideSelection("FinishSType", 14), 14);
    // fForcedSideSelection returns 0 for codes the set flag does not cover, as with 7 under
    // autoUnfinished and 19 under foldBlind off.
    EXPECT_EQ(q->fForcedSideSelection("FinishSType", 7), 0);
    catalog.foldBlind = false;
    EXPECT_EQ(q->fForcedSideSelection("HingeSType", 17), 17);
    EXPECT_EQ(q->fForcedSideSelection("HingeSType", 19), 0);
}

// pSetSideSelection toggles until the letter is shown and reports whether it got there. For
// example, FinishSType from 1 to "N" goes 4, 5, 3 and stops at 3. Asking for "B" from 4, whose
// family has no Both, returns false and leaves 5. Hinge 2 only reaches 7 and 8, so "N" fails at 7.
TEST_F(QuoteSides, SelectionByLetterTogglesUntilReached) {
    makeQuote({"K"}, 1);
    ASSERT_TRUE(q->FindPart(1));
    struct Case { const char* field; int start; const char* letter; bool reached; int end; };
    const Case cases[] = {
        {"FinishSType", 1, "N", true, 3},  {"FinishSType", 1, "R", true, 5},  {"FinishSType", 4, "B", false, 5},
        {"HingeSType", 2, "R", true, 8},   {"HingeSType", 2, "N", false, 7}, {"FinishSType", 22, "B", true, 23},
    };
    for (const auto& c : cases) {
        q->pSetSideValue(c.field, c.start);
        EXPECT_EQ(q->pSetSideSelection(c.field, c.letter), c.reached) << c.field << " " << c.start << c.letter;
        EXPECT_EQ(q->fGetSideValue(c.field), c.end) << c.field << " " << c.start << c.letter;
    }
}

// Catalog entries are keyed by part name, and finish types by name plus a suffix. After the reset,
// parts 1 and 2 get 3 and 22 from the catalog, and K3, which is unknown, gets 0. The return value
// here is 2, and the cursor ends back on part 1.
TEST_F(QuoteSides, ResettingFinishSidesAsksTheCatalogPerPart) {
    catalog.cabinets["K1"] = {1, 0, 0, 0};
    catalog.cabinets["K2"] = {8, 0, 0, 0};
    catalog.finishTypes["K1/"] = 3;
    catalog.finishTypes["K2/EU"] = 22;
    int n = makeQuote({"K"}, 3);  // K3 is not in the catalog
    // Part 2 is moved to group 8 before the reset so that its catalog finish type, 22, is the one
    // applied.
    engine->exec("UPDATE QuoteParts SET GroupNo = 8 WHERE QuoteNo = ? AND PartId = 2", {n});
    EXPECT_EQ(q->fCycleThruPartsAndResetFinishSide(""), 2);
    EXPECT_EQ(q->fGetPartIdInteger(), 1);
    std::vector<std::int64_t> types;
    for (const auto& r : engine->query("SELECT FinishSType FROM QuoteParts WHERE QuoteNo = ? ORDER BY PartId",
                                       {q->fGetQuoteNo()}))
        types.push_back(r.i("FinishSType"));
    EXPECT_EQ(types, (std::vector<std::int64_t>{3, 22, 0}));
}

}  // namespace
}  // namespace lumenta::test
