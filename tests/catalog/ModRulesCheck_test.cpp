// Whether a modification may go on a part in a room (checks in order, with the dialog's
// messages), entry prompts and bounds, document texts, masks and the mullion/metal lists.

#include <gtest/gtest.h>

#include "PricingFixture.h"

namespace lumenta::test {
namespace {

// All 32 bits set. It is used for both mask words, so no modification is refused by its bit.
constexpr std::uint32_t kAll = 0xFFFFFFFFu;

using ModRulesCheck = PricingCatalogTest;

// Each case builds a fresh part state and asks fModAllowed whether modification modNo may go on
// the part in the given room. The expected message is the first refusal met, so paired cases show
// which check runs first: for mod 2 a cleared bit is reported ahead of the style refusal.
TEST_F(ModRulesCheck, ChecksInOrderWithTheirMessages) {
    // The two rooms differ in style (STY), box construction (CBX) and upper door (UPD). Only other
    // names a species (SPC) and a custom upper door (CUPD), and only plain names DRF.
    const RoomChoices plain = room({{"STY", "PLM"}, {"CAT", "STD"}, {"CBX", "STD"}, {"UPD", "F"}, {"DRF", "5"}});
    const RoomChoices other = room({{"STY", "BXS"}, {"CAT", "STD"}, {"CBX", "DLX"}, {"UPD", "RP"}, {"SPC", "C"},
                                    {"CUPD", "CSH"}});
    struct Case {
        const char* what;
        const char* part;
        int modNo;
        const RoomChoices* room;
        std::uint32_t mask1, mask2;
        // Modification numbers already on the part, which the conflict checks compare against.
        std::vector<int> onPart;
        const char* message;  // "" = allowed
    };
    // Mods 1 to 32 use a bit of mask1 and mods 33 to 64 a bit of mask2, so mod 33 is decided by
    // mask2 alone even when mask1 is 0. Mod 11 is refused when mod 1 is on the part. Mod 13 is
    // refused only when mod 12 is there too. Either way the message names the conflicting
    // modification.
    const Case cases[] = {
        {"bit cleared", "MODCAB", 1, &plain, kAll & ~1u, kAll, {}, "Mod not allowed, or already selected"},
        {"bit cleared wins over the style", "MODCAB", 2, &plain, kAll & ~2u, kAll, {}, "Mod not allowed, or already selected"},
        {"second word offers 33", "MODCAB", 33, &plain, 0, 1u, {}, ""},
        {"second word refuses 33", "MODCAB", 33, &plain, kAll, 0, {}, "Mod not allowed, or already selected"},
        {"style refused", "MODCAB", 2, &plain, kAll, kAll, {}, "Mod not available with Plain Maple"},
        {"style allowed", "MODCAB", 2, &other, kAll, kAll, {}, ""},
        {"masks beginning with A allow all", "MODCAB", 20, &other, kAll, kAll, {}, ""},
        {"box construction refused", "MODCAB", 3, &other, kAll, kAll, {}, "Mod not available with Deluxe"},
        {"box construction allowed", "MODCAB", 3, &plain, kAll, kAll, {}, ""},
        {"upper door refused", "MODCAB", 4, &plain, kAll, kAll, {}, "Mod not available with Flat Panel"},
        {"upper door allowed", "MODCAB", 4, &other, kAll, kAll, {}, ""},
        {"hidden drawer front not tested", "MODCAB", 5, &plain, kAll, kAll, {}, ""},
        {"species from the style", "MODCAB", 6, &plain, kAll, kAll, {}, "Mod not available with Maple"},
        {"species of the room", "MODCAB", 6, &other, kAll, kAll, {}, ""},
        {"custom upper door refused", "MODCAB", 14, &other, kAll, kAll, {}, "Mod not available with Custom Shaker"},
        {"no custom door chosen", "MODCAB", 14, &plain, kAll, kAll, {}, ""},
        {"stiles", "W12", 7, &plain, kAll, kAll, {}, "No stiles allowed for this cabinet"},
        {"stiles allowed", "MODCAB", 7, &plain, kAll, kAll, {}, ""},
        {"dividers", "W12", 8, &plain, kAll, kAll, {}, "No divider allowed for this cabinet"},
        {"shrink at the limit", "W12", 9, &plain, kAll, kAll, {}, "Cabinet dimension already at limit"},
        {"shrink allowed", "MODCAB", 9, &plain, kAll, kAll, {}, ""},
        {"grow at the limit", "W42", 10, &plain, kAll, kAll, {}, "Cabinet dimension already at limit"},
        {"grow allowed", "MODCAB", 10, &plain, kAll, kAll, {}, ""},
        {"conflict by number", "MODCAB", 11, &plain, kAll, kAll, {1}, "Mod in conflict with:  Plain mod"},
        {"no conflict by number", "MODCAB", 11, &plain, kAll, kAll, {12}, ""},
        {"conflict by code", "MODCAB", 13, &plain, kAll, kAll, {1, 12}, "Mod in conflict with:  Second plain mod"},
        {"no conflict by code", "MODCAB", 13, &plain, kAll, kAll, {1}, ""},
    };
    for (const Case& c : cases) {
        // The port records every dialog shown. Clearing it for each case lets the check below
        // prove that fModAllowed only returns its message and shows nothing itself.
        port().clear();
        findPart(c.part);
        PartModState part;
        // Group 2 matches the FindCabMod(2, ...) lookups elsewhere in this file.
        part.groupNo = 2;
        part.modsMask1 = c.mask1;
        part.modsMask2 = c.mask2;
        part.modNos = c.onPart;
        const ModCheck r = mods().fModAllowed(part, c.modNo, *c.room);
        EXPECT_EQ(r.allowed, std::string(c.message).empty()) << c.what;
        EXPECT_EQ(r.message, c.message) << c.what;
        EXPECT_FALSE(r.informationBox) << c.what;
        EXPECT_TRUE(port().shown().empty()) << c.what << ": " << ::testing::PrintToString(port().texts());
        // On success the catalog's CabMods row is left on the requested modification, so a caller
        // can read that row next.
        if (r.allowed) {
            EXPECT_EQ(cat().fGetInt(CatTable::CabMods, "ModNo"), c.modNo) << c.what;
        }
    }
}

// Mod 40 has no definition in group 2. The check refuses it and sets informationBox, so the
// message is meant to be shown as a box by the caller.
TEST_F(ModRulesCheck, MissingDefinitionIsMarkedForABox) {
    findPart("MODCAB");
    PartModState part;
    part.groupNo = 2;
    part.modsMask1 = part.modsMask2 = kAll;
    const ModCheck r = mods().fModAllowed(part, 40, room({{"STY", "PLM"}}));
    EXPECT_FALSE(r.allowed);
    EXPECT_TRUE(r.informationBox);
    EXPECT_EQ(r.message, "Error getting modification info");
    // The dialog shows the box, and not during an import.
    port().expectTexts({});
}

// fGetDimensionBounds reads the current part, style and modification, which findPart, FindStyle
// and FindCabMod set. It returns the range and step an entry may take. On the same part and mod,
// the inset style (5) gives step 0.25 and max 29.75, where the framed style gives 0.5 and 29.5.
// applies is false for a modification without a dimension, such as mod 1.
TEST_F(ModRulesCheck, DimensionBoundsAndMessages) {
    struct Case {
        const char* what;
        const char* part;
        int styleNo;
        int modNo;
        bool applies;
        double min, max, step;
    };
    const Case cases[] = {
        {"grow width", "MODCAB", 1, 10, true, 36.5, 42, 0.5},
        {"shrink width", "MODCAB", 1, 9, true, 12, 35.5, 0.5},
        {"shrink height", "MODCAB", 1, 18, true, 20, 29.4, 1},
        {"width band", "MODCAB", 1, 17, true, 9, 39.5, 0.5},
        {"inset style on drawers", "INSETDRW", 5, 9, true, 12, 29.75, 0.25},
        {"framed style on drawers", "INSETDRW", 1, 9, true, 12, 29.5, 0.5},
        {"no dimension", "MODCAB", 1, 1, false, 0, 0, 0.5},
    };
    for (const Case& c : cases) {
        findPart(c.part);
        ASSERT_TRUE(cat().FindStyle(c.styleNo));
        ASSERT_TRUE(cat().FindCabMod(2, c.modNo));
        const DimensionBounds b = mods().fGetDimensionBounds();
        EXPECT_EQ(b.applies, c.applies) << c.what;
        if (!c.applies) continue;
        EXPECT_DOUBLE_EQ(b.Min, c.min) << c.what;
        EXPECT_DOUBLE_EQ(b.Max, c.max) << c.what;
        EXPECT_DOUBLE_EQ(b.Step, c.step) << c.what;
    }
    // Both static checks treat the bounds as inclusive: 12 and 35.5 pass, while 11.75 and 36 fail.
    // Quantity must lie between 1 and the given maximum. The result is "" when the value is in
    // range, otherwise the message.
    DimensionBounds b;
    b.Min = 12;
    b.Max = 35.5;
    EXPECT_EQ(TCatalogMods::fCheckDimension(12, b), "");
    EXPECT_EQ(TCatalogMods::fCheckDimension(35.5, b), "");
    EXPECT_EQ(TCatalogMods::fCheckDimension(11.75, b), "Value entered is too small");
    EXPECT_EQ(TCatalogMods::fCheckDimension(36, b), "Value entered is too large");
    EXPECT_EQ(TCatalogMods::fCheckQuantity(0, 4), "Quantity must be at least 1");
    EXPECT_EQ(TCatalogMods::fCheckQuantity(1, 4), "");
    EXPECT_EQ(TCatalogMods::fCheckQuantity(4, 4), "");
    EXPECT_EQ(TCatalogMods::fCheckQuantity(5, 4), "Quantiy entered is too large");
}

// fGetMaxQty and fGetModPrompt read the modification last found with FindCabMod together with the
// current part. Finding INSETDRW while mod 7 is still current changes the prompt from 6 to 5, so
// the prompt depends on the part as well as on the modification.
TEST_F(ModRulesCheck, QuantityLimitAndPromptOfTheCurrentModification) {
    findPart("MODCAB");
    ASSERT_TRUE(cat().FindCabMod(2, 8));  // dividers: as many as 4-inch drawers
    EXPECT_EQ(mods().fGetMaxQty(), 2);
    EXPECT_EQ(mods().fGetModPrompt(), 1);
    ASSERT_TRUE(cat().FindCabMod(2, 1));
    EXPECT_EQ(mods().fGetMaxQty(), 4);
    ASSERT_TRUE(cat().FindCabMod(2, 7));  // stiles: both sides on a two-stile cabinet
    EXPECT_EQ(mods().fGetModPrompt(), 6);
    findPart("INSETDRW");
    EXPECT_EQ(mods().fGetModPrompt(), 5);
}

// promptType decides only for type 0, where the prompt equals promptType. Types 2, 5 and 15 share
// prompt 2, types 3 and 6 share 3, and types 4 and 7 share 4. Type 8 gives 6 with two stiles and 5
// with one. Type 10 gives 6 with double drawers and 11 otherwise. Types 1 and 14 give 0.
TEST(ModRulesPrompt, PromptByModType) {
    struct Case {
        int modType, promptType, stiles;
        bool doubleDrawers;
        int prompt;
    };
    const Case cases[] = {
        {0, 7, 0, false, 7}, {0, 1, 0, false, 1}, {2, 0, 0, false, 2}, {5, 0, 0, false, 2}, {15, 0, 0, false, 2},
        {3, 0, 0, false, 3}, {6, 0, 0, false, 3}, {4, 0, 0, false, 4},  {7, 0, 0, false, 4},  {8, 0, 2, false, 6},
        {8, 0, 1, false, 5}, {9, 0, 0, false, 1}, {10, 0, 0, true, 6},  {10, 0, 0, false, 11}, {11, 0, 0, false, 7},
        {12, 0, 0, false, 12}, {13, 0, 0, false, 13}, {1, 5, 0, false, 0}, {14, 0, 0, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fModPrompt(c.modType, c.promptType, c.stiles, c.doubleDrawers), c.prompt) << "type " << c.modType;
}

// ExtModName adds one piece after the name, joined by the given separator, and the piece depends
// on the prompt: quantity for 1, dimension with an inch mark for 2 to 4, side for 5 and 11, style
// and finish for 12 and 13. Prompt 7 gives only the comment after "*** ". Prompts 0 and 9 give the
// name alone.
TEST(ModRulesText, DocumentTextByPrompt) {
    auto mod = [](int prompt) {
        QuoteModText m;
        m.ModPrompt = prompt;
        m.ModName = "Reduce width";
        m.ModQty = 2;
        m.ModDimens = 30.5;
        m.ModSide = "Left";
        m.ModComment = "Special hinge";
        m.ModStyle = "ALUM";
        m.ModFinish = "Reeded";
        return m;
    };
    const std::pair<int, const char*> cases[] = {
        {1, "Reduce width = 2"},       {2, "Reduce width = 30.5\""},   {4, "Reduce width = 30.5\""},
        {5, "Reduce width = Left"},    {11, "Reduce width = Left"},    {7, "*** Special hinge"},
        {12, "Reduce width = ALUM = Reeded"}, {13, "Reduce width = ALUM = Reeded"}, {0, "Reduce width"},
        {9, "Reduce width"},
    };
    for (const auto& [prompt, text] : cases) EXPECT_EQ(ExtModName(mod(prompt), " = "), text) << prompt;
    // A whole dimension is printed without decimals, as 30".
    QuoteModText whole = mod(3);
    whole.ModDimens = 30;
    EXPECT_EQ(ExtModName(whole, " = "), "Reduce width = 30\"");
    // The result is cut to 255 characters.
    QuoteModText longName = mod(0);
    longName.ModName = std::string(300, 'x');
    EXPECT_EQ(ExtModName(longName, " = ").size(), 255u);
}

// Modification n sits in bit n-1 of the first word for n up to 32, and in bit n-33 of the second
// word otherwise; for example mod 33 is bit 0 of mask2. Numbers 0 and 65 are outside this range
// and read as unset even when every bit is on.
TEST(ModRulesMask, BitsOfBothWords) {
    struct Case {
        int modNo;
        std::uint32_t mask1, mask2;
    };
    const Case cases[] = {{1, 1u, 0}, {32, 0x80000000u, 0}, {33, 0, 1u}, {64, 0, 0x80000000u}};
    for (const Case& c : cases) {
        std::uint32_t m1 = 0, m2 = 0;
        pSetModBit(m1, m2, c.modNo, true);
        EXPECT_EQ(m1, c.mask1) << c.modNo;
        EXPECT_EQ(m2, c.mask2) << c.modNo;
        EXPECT_TRUE(fModBitSet(m1, m2, c.modNo));
        pSetModBit(m1, m2, c.modNo, false);
        EXPECT_EQ(m1 | m2, 0u) << c.modNo;
        EXPECT_FALSE(fModBitSet(kAll, kAll, 0));
        EXPECT_FALSE(fModBitSet(kAll, kAll, 65));
    }
}

TEST_F(ModRulesCheck, MullionAndMetalDoorLists) {
    using V = std::vector<std::string>;
    // The mullion door names offered depend on the choice number. An unknown name maps to choice
    // 0.
    EXPECT_EQ(mods().fLoadVeridanMullDoorList(1), (V{"Arch Mullion", "Square Mullion"}));
    EXPECT_EQ(mods().fLoadVeridanMullDoorList(2), (V{"Square Mullion", "Prairie"}));
    EXPECT_EQ(mods().fLoadVeridanMullInsideList(1), (V{"Ogee", "Square Edge"}));
    EXPECT_EQ(mods().fGetModMullionDoorChoiceNo("Prairie"), 3);
    EXPECT_EQ(mods().fGetModMullionDoorChoiceNo("Gothic"), 0);

    // fValidVeridanMullDoorMod checks a door name against the list of a choice for the current
    // modification. With mod 15 current, Arch Mullion passes for choice 1 on UP, fails for choice
    // 2 on UP, and passes for choice 2 on LO. With mod 1 current the same call returns true.
    ASSERT_TRUE(cat().FindCabMod(2, 15));  // a mullion door on upper doors
    EXPECT_TRUE(mods().fCurrModIsVeridanMullDoor());
    EXPECT_TRUE(mods().fValidVeridanMullDoorMod(1, "UP", "Arch Mullion"));
    EXPECT_FALSE(mods().fValidVeridanMullDoorMod(2, "UP", "Arch Mullion"));
    EXPECT_TRUE(mods().fValidVeridanMullDoorMod(2, "LO", "Arch Mullion"));
    EXPECT_FALSE(mods().fValidVeridanMullDoorMod(1, "UP", "Gothic"));
    ASSERT_TRUE(cat().FindCabMod(2, 1));
    EXPECT_TRUE(mods().fValidVeridanMullDoorMod(2, "UP", "Arch Mullion"));

    EXPECT_EQ(mods().fLoadMtlDoorDrawerList(), (V{"ALUM", "BRONZE"}));
    // Insert type 2400 also offers Parapan. The other three types offer only Clear and Reeded.
    EXPECT_EQ(mods().fLoadMtlDoorDrawerInsertList(2400), (V{"Clear", "Parapan", "Reeded"}));
    for (int type : {1410, 1610, 2410}) EXPECT_EQ(mods().fLoadMtlDoorDrawerInsertList(type), (V{"Clear", "Reeded"}));
}

TEST_F(ModRulesCheck, ModificationNumbersListsAndRowFlags) {
    // Looks up a modification number by code within one group, giving 0 when the code is not in
    // that group.
    EXPECT_EQ(mods().fGetModStrInteger(2, "PLN2"), 12);
    EXPECT_EQ(mods().fGetModStrInteger(1, "PLN2"), 0);
    EXPECT_EQ(mods().fGetModStrInteger(2, "NONE"), 0);
    // (name, number) pairs for group 2. The disabled mod 16 is left out, so the list holds 20
    // entries, from Plain mod 1 to High mod 33.
    const auto list = mods().ModsList(2);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front(), (std::pair<std::string, int>{"Plain mod", 1}));
    EXPECT_EQ(list.back(), (std::pair<std::string, int>{"High mod", 33}));
    for (const auto& entry : list) EXPECT_NE(entry.second, 16) << "disabled modification listed";
    EXPECT_EQ(list.size(), 20u);

    // These flags read the current modification. Mod 19 removes drawers and the disabled mod 16
    // does not. In group 1 the peninsula charge is set for mod 7 but not for mod 35.
    ASSERT_TRUE(cat().FindCabMod(2, 19));
    EXPECT_TRUE(pricing().fRemoveDrawers());
    ASSERT_TRUE(cat().FindCabMod(2, 16));
    EXPECT_FALSE(mods().fGetCurrModEnabled());
    EXPECT_FALSE(pricing().fRemoveDrawers());
    ASSERT_TRUE(cat().FindCabMod(1, 35));
    EXPECT_FALSE(mods().fGetCabModsPeninsulaCharge());
    ASSERT_TRUE(cat().FindCabMod(1, 7));
    EXPECT_TRUE(mods().fGetCabModsPeninsulaCharge());
    EXPECT_TRUE(mods().fGetCurrModEnabled());
}

}  // namespace
}  // namespace lumenta::test
