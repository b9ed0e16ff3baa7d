// The list price of one modification by each pricing rule, worked out by hand from the
// fixture: price values PV n = n, cut-off 30, limit 12 (group 1, modification rule + 1).
//
// The part MODCAB is 36 x 30.4 x 23.5 (whole: 36 x 30 x 24), 2 four-inch and 1 seven-inch
// drawers, 1 upper and 2 lower doors, a peninsula; plain price 100, box price 80. The
// context has U 1, L 2, UT 1, LT 1, S 1, DD 1 on column SHKF5M (30, 35, 80, 80, 12, 20):
// D = 292. Without a formula A = 100, AD = 392; with formula "CBX" A = 80, AD = 372.

#include <functional>

#include <gtest/gtest.h>

#include "PricingFixture.h"

namespace lumenta::test {
namespace {

using Tweak = std::function<void(PricingRec&, PartPriceContext&)>;

// Builds the context the header describes: style PLM*STD, box column M*STD, every door and front
// column SHKF5M, and the counts U 1, L 2, UT 1, LT 1, S 1, DD 1. With a formula the price type is
// CBX, which makes A the box price 80 instead of the plain price 100.
PartPriceContext modContext(bool formula) {
    PartPriceContext c;
    c.InStyle = "PLM*STD";
    c.InPriceType = formula ? "CBX" : "";
    c.InCBXPriceCol = "M*STD";
    c.InUpDoorPriceCol = c.InLoDoorPriceCol = c.InShallowDFPriceCol = c.InDeepDFPriceCol = "SHKF5M";
    c.InUpperDoor = 1;
    c.InLowerDoor = 2;
    c.InUpTallDoor = 1;
    c.InLoTallDoor = 1;
    c.InShallowDF = 1;
    c.InDeepDF = 1;
    return c;
}

// One hand-worked price: the part, style, box and species to find, whether the context has a
// formula, the custom flag passed to GetModPrice, a tweak to the record or context, and the
// expected list price.
struct RuleCase {
    const char* what;
    int modNo;
    const char* part;
    int styleNo;   // 1 PLM (frame M, MAP), 2 BXS (no species column), 3 PKG*V (frame OWR),
                   // 5 CUO (custom doors and fronts, frame Z), 6 BIR (frame from species)
    int boxNo;     // 1 STD, 2 DLX (deluxe), 4 FM
    int specieNo;  // 1 M, 2 C (CHR), 3 OWR (OAK), 5 B (frame B)
    bool formula;
    bool custom;
    Tweak tweak;
    double expected;
};

// Leaves the record and context as built.
const Tweak none = [](PricingRec&, PartPriceContext&) {};

using ModRulesPrice = PricingCatalogTest;

// Rule 2 works out as PV2 x AD + PV1 = 2 x 392 + 1 = 785. Rule 14 gives AD = 392 without a formula
// and A = 80 with one. Rule 24 without a formula gives the plain price 100.
TEST_F(ModRulesPrice, EveryRuleWorkedByHand) {
    // Marks that a dependent modification exists, which changes the result of rules 2, 7 and 20.
    auto depend = [](PricingRec& pr, PartPriceContext&) { pr.DependModExists = true; };
    // Sets a drawer choice together with a quantity of 3. Rule 8 then gives 3, 6 and 9 for choices
    // 1, 2 and 4, and 0 for choice 5.
    auto drawers = [](int choice) {
        return Tweak([choice](PricingRec& pr, PartPriceContext&) { pr.DrawerChoiceNo = choice; pr.ModQty = 3; });
    };
    auto stiles = [](int n) { return Tweak([n](PricingRec& pr, PartPriceContext&) { pr.NoExtStiles = n; }); };
    auto dimens = [](double d) { return Tweak([d](PricingRec& pr, PartPriceContext&) { pr.ModDimens = d; }); };
    // Clears both tall door counts, so rules 26 and 27 price by the upper or lower doors instead.
    auto noTall = [](PricingRec&, PartPriceContext& c) { c.InUpTallDoor = c.InLoTallDoor = 0; };
    // Rule 4 gives 8 above the cut-off (31) but 20 at the cut-off itself (30). Rule 15 gives 1 for
    // widths 12 through 18 and 2 for 11 and 19. In the last two cases the value lies exactly
    // halfway between cents, and the result goes to the even cent.
    const RuleCase cases[] = {
        {"rule 0", 1, "MODCAB", 1, 1, 1, false, false, none, 0},
        {"rule 1", 2, "MODCAB", 1, 1, 1, false, false, none, 1},
        {"rule 2: PV2 x AD + PV1", 3, "MODCAB", 1, 1, 1, false, false, none, 785},
        {"rule 2: dependent", 3, "MODCAB", 1, 1, 1, false, false, depend, 6},
        {"rule 2: custom doors style", 3, "MODCAB", 5, 1, 1, false, false, none, 1964},
        {"rule 3", 4, "MODCAB", 1, 1, 1, false, false, none, 8},
        {"rule 4: above cut-off", 5, "MODCAB", 1, 1, 1, false, false, dimens(31), 8},
        {"rule 4: at cut-off", 5, "MODCAB", 1, 1, 1, false, false, dimens(30), 20},
        {"rule 5", 6, "MODCAB", 1, 1, 1, false, false, none, 73},
        {"rule 6: maple frame, peninsula", 7, "MODCAB", 1, 1, 1, false, false, stiles(2), 12},
        {"rule 6: frame from the species", 7, "MODCAB", 6, 1, 5, false, false, stiles(2), 24},
        {"rule 6: unknown frame", 7, "MODCAB", 5, 1, 1, false, false, stiles(2), 3996},
        {"rule 6: OWR, PV2 45, peninsula", 33, "MODCAB", 3, 1, 1, false, false, stiles(2), 180},
        {"rule 6: peninsula not charged", 35, "MODCAB", 1, 1, 1, false, false, stiles(2), 6},
        {"rule 7: no formula", 8, "MODCAB", 1, 1, 1, false, false, none, 785},
        {"rule 7: dependent", 8, "MODCAB", 1, 1, 1, false, false, depend, 1964},
        {"rule 7: formula", 8, "MODCAB", 1, 1, 1, true, false, none, 480},
        {"rule 8: drawer choice 1", 9, "MODCAB", 1, 1, 1, false, false, drawers(1), 3},
        {"rule 8: drawer choice 2", 9, "MODCAB", 1, 1, 1, false, false, drawers(2), 6},
        {"rule 8: drawer choice 4", 9, "MODCAB", 1, 1, 1, false, false, drawers(4), 9},
        {"rule 8: drawer choice 5", 9, "MODCAB", 1, 1, 1, false, false, drawers(5), 0},
        {"rule 9: low cabinet", 10, "MODCAB", 1, 1, 1, false, false, none, 29},
        {"rule 9: tall cabinet", 10, "TALL", 1, 1, 1, false, false, none, 11},
        {"rule 9: formula and custom", 10, "MODCAB", 1, 1, 1, true, true, none, 30},
        {"rule 9: formula only", 10, "MODCAB", 1, 1, 1, true, false, none, 29},
        {"rule 10", 11, "MODCAB", 1, 1, 1, false, false, none, 61},
        {"rule 11: depth 23.5 as 24", 12, "MODCAB", 1, 1, 1, false, false, none, 49},
        {"rule 12: wide", 13, "MODCAB", 1, 1, 1, false, false, none, 3},
        {"rule 12: narrow", 13, "W24", 1, 1, 1, false, false, none, 9},
        {"rule 13", 14, "MODCAB", 1, 1, 1, false, false, none, 0},
        {"rule 14: AD", 15, "MODCAB", 1, 1, 1, false, false, none, 392},
        {"rule 14: formula, A", 15, "MODCAB", 1, 1, 1, true, false, none, 80},
        {"rule 14: deluxe", 15, "MODCAB", 1, 2, 1, false, false, none, 784},
        {"rule 14: construction V", 15, "MODCAB", 3, 1, 1, false, false, none, 1176},
        {"rule 15: width 11", 34, "W11", 1, 1, 1, false, false, none, 2},
        {"rule 15: width 12", 34, "W12", 1, 1, 1, false, false, none, 1},
        {"rule 15: width 18", 34, "W18", 1, 1, 1, false, false, none, 1},
        {"rule 15: width 19", 34, "W19", 1, 1, 1, false, false, none, 2},
        {"rule 16: low", 17, "MODCAB", 1, 1, 1, false, false, none, 9},
        {"rule 16: tall", 17, "TALL", 1, 1, 1, false, false, none, 3},
        {"rule 16: custom, upper doors", 17, "MODCAB", 1, 1, 1, true, true, none, 6},
        {"rule 16: custom, tall doors", 17, "MODCAB", 1, 1, 1, true, true,
         [](PricingRec&, PartPriceContext& c) { c.InUpperDoor = 0; }, 12},
        {"rule 17: low", 18, "MODCAB", 1, 1, 1, false, false, none, 14},
        {"rule 17: custom, lower doors", 18, "MODCAB", 1, 1, 1, true, true, none, 12},
        {"rule 17: custom, tall doors", 18, "MODCAB", 1, 1, 1, true, true,
         [](PricingRec&, PartPriceContext& c) { c.InLowerDoor = 0; c.InUpTallDoor = 0; }, 6},
        {"rule 18: no formula", 19, "MODCAB", 1, 1, 1, false, false, none, 11},
        {"rule 18: custom doors style", 19, "MODCAB", 5, 1, 1, false, false, none, 29},
        {"rule 18: door credit", 19, "MODCAB", 1, 1, 1, true, false, none, -260},
        {"rule 19: no formula", 20, "MODCAB", 1, 1, 1, false, false, none, 5},
        {"rule 19: custom fronts style", 20, "MODCAB", 5, 1, 1, false, false, none, 14},
        {"rule 19: front credit", 20, "MODCAB", 1, 1, 1, true, false, none, -32},
        {"rule 20: dependent", 21, "MODCAB", 1, 1, 1, false, false, depend, 6},
        {"rule 20: custom doors style", 21, "MODCAB", 5, 1, 1, false, false, none, 5},
        {"rule 20: maple", 21, "MODCAB", 1, 1, 1, false, false, none, 2},
        {"rule 20: birch", 21, "MODCAB", 6, 1, 1, false, false, none, 6},
        {"rule 20: cherry species", 21, "MODCAB", 2, 1, 2, false, false, none, 3},
        {"rule 20: oak species", 21, "MODCAB", 2, 1, 3, false, false, none, 1},
        {"rule 21: 36 x 12, AD", 22, "W3612", 1, 1, 1, false, false, none, 415},
        {"rule 21: formula", 22, "W3612", 1, 1, 1, true, false, none, 583},
        {"rule 21: formula, deluxe", 22, "W3612", 1, 2, 1, true, false, none, 663},
        {"rule 22: upper metal door", 23, "MODCAB", 1, 1, 1, false, false, none, 276},
        {"rule 22: tall metal doors", 23, "TALL", 1, 1, 1, false, false, none, 454},
        {"rule 23: lower metal doors", 24, "MODCAB", 1, 1, 1, false, false, none, 538},
        {"rule 23: tall metal doors", 24, "TALL", 1, 1, 1, false, false, none, 454},
        {"rule 24: no formula", 25, "MODCAB", 1, 1, 1, false, false, none, 100},
        {"rule 24: formula and custom", 25, "MODCAB", 1, 1, 1, true, true, none, 320},
        {"rule 24: formula only", 25, "MODCAB", 1, 1, 1, true, false, none, 80},
        {"rule 24: deluxe", 25, "MODCAB", 1, 2, 1, false, false, none, 200},
        {"rule 25", 26, "MODCAB", 1, 1, 1, false, false, none, 0},
        {"rule 26: custom, tall doors", 27, "MODCAB", 1, 1, 1, true, true, none, 12},
        {"rule 26: custom, upper doors", 27, "MODCAB", 1, 1, 1, true, true, noTall, 6},
        {"rule 26: no formula", 27, "MODCAB", 1, 1, 1, false, false, none, 9},
        {"rule 27: tall door price", 28, "MODCAB", 1, 1, 1, true, false, none, 960},
        {"rule 27: lower door price", 28, "MODCAB", 1, 1, 1, true, false, noTall, 420},
        {"rule 27: no formula", 28, "MODCAB", 1, 1, 1, false, false, none, 14},
        {"rule 28: formula, 2 stiles", 29, "MODCAB", 1, 1, 1, true, false, stiles(2), 400},
        {"rule 28: formula, 1 stile", 29, "MODCAB", 1, 1, 1, true, false, stiles(1), 320},
        {"rule 28: 2 stiles", 29, "MODCAB", 1, 1, 1, false, false, stiles(2), 784},
        {"rule 28: 1 stile", 29, "MODCAB", 1, 1, 1, false, false, stiles(1), 392},
        {"rule 29: frameless box", 30, "MODCAB", 1, 4, 1, false, false, none, 4},
        {"rule 29: framed box", 30, "MODCAB", 1, 1, 1, false, false, none, 1},
        {"10.125 to cents", 31, "MODCAB", 1, 1, 1, false, false, none, 10.12},
        {"10.375 to cents", 32, "MODCAB", 1, 1, 1, false, false, none, 10.38},
    };
    for (const RuleCase& rc : cases) {
        findPart(rc.part);
        ASSERT_TRUE(cat().FindStyle(rc.styleNo)) << rc.what;
        ASSERT_TRUE(cat().fFindCabBoxConst(rc.boxNo)) << rc.what;
        ASSERT_TRUE(cat().fFindSpecieChoice(rc.specieNo)) << rc.what;
        ASSERT_TRUE(cat().FindCabMod(1, rc.modNo)) << rc.what;
        PricingRec pr;
        pr.ModNo = rc.modNo;
        PartPriceContext c = modContext(rc.formula);
        // The tweak runs after the context is built and before pricing, so it can override the
        // counts modContext sets.
        rc.tweak(pr, c);
        // ALUM and Reeded are a metal style and insert that also appear in the fixture's metal
        // lists.
        EXPECT_DOUBLE_EQ(mods().GetModPrice(pr, c, "ALUM", "Reeded", rc.custom), rc.expected) << rc.what;
    }
}

// The dimension is rounded to a whole number, and halves go to the even number: 30.5 gives 30,
// 31.5 gives 32, 30.6 gives 31. The second, fourth and fifth arguments become NoExtStiles,
// DrawerChoiceNo and ModQty, and the last sets DependModExists.
TEST_F(ModRulesPrice, PricingRecordRoundsTheDimension) {
    EXPECT_DOUBLE_EQ(makePricingRec(30.5, 1, 4, 2, 3, true).ModDimens, 30);
    EXPECT_DOUBLE_EQ(makePricingRec(31.5, 1, 4, 2, 3, true).ModDimens, 32);
    const PricingRec pr = makePricingRec(30.6, 2, 4, 3, 5, true);
    EXPECT_DOUBLE_EQ(pr.ModDimens, 31);
    EXPECT_EQ(pr.NoExtStiles, 2);
    EXPECT_EQ(pr.DrawerChoiceNo, 3);
    EXPECT_EQ(pr.ModQty, 5);
    EXPECT_TRUE(pr.DependModExists);
}

}  // namespace
}  // namespace lumenta::test
