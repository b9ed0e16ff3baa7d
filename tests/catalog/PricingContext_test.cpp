// The price context gathered for a cabinet in a room, the room's up-charge percentages and
// tests, finished ends, square-foot steps, metal doors and side defaults.

#include <gtest/gtest.h>

#include "PricingFixture.h"

namespace lumenta::test {
namespace {

using PricingContext = PricingCatalogTest;

// BOX1 in a box-priced style with a deluxe box, gathered for the cabinet page, where door and
// front prices are added to the box.
TEST_F(PricingContext, BoxPricedStyleWithDeluxeBox) {
    findPart("BOX1");
    const RoomChoices r = room({{"STY", "BXS"}, {"CAT", "STD"}, {"CBX", "DLX"}, {"UPD", "F"}, {"DRF", "5"},
                                {"SPC", "E"}, {"DRA", "DF2"}, {"HAN", "FG"}});
    const PartPriceContext c = pricing().fGetPartPriceContext(r, PriceContextUse::CabinetPage);
    // Built like the room price column: BXS plus F, 5 and E, then "*" and the box DLX.
    EXPECT_EQ(c.InStyle, "BXSF5E*DLX");
    EXPECT_EQ(c.InDRAPriceCol, "DF2");
    EXPECT_EQ(c.InSPCPriceCol, "E");
    // The box column uses DLX's lookup column U rather than DLX itself, and the species letter
    // rather than the species.
    EXPECT_EQ(c.InCBXPriceCol, "M*U");  // the box's lookup column, species E boxes as M
    EXPECT_DOUBLE_EQ(c.InCBXUpcharge, 1.06);
    EXPECT_EQ(c.InPriceType, "CBX");
    EXPECT_EQ(c.InStyleNo, 2);
    EXPECT_EQ(c.InCabBoxConst, 2);
    EXPECT_EQ(c.InCatalogNo, 1);
    EXPECT_EQ(c.InSpecieNo, 4);
    EXPECT_TRUE(c.InRmParmsNineWidthRule);
    EXPECT_EQ(c.InDFChoice, "5");
    EXPECT_EQ(c.InUpDoorPriceCol, "BXSF5E");
    EXPECT_EQ(c.InDeepDFPriceCol, "BXSF5E");
    EXPECT_EQ(c.InLowerDoor, 2);
    EXPECT_EQ(c.InShallowDF, 1);
    EXPECT_EQ(c.InOF, 1);
    // box 100.5 x 1.06 = 106.53 -> 107; 2 lower doors at 36 and a shallow front at 13
    EXPECT_DOUBLE_EQ(pricing().fGetPartPrice(c), 107 + 72 + 13);

    // The valuation prices the box without its doors; the overlay filler stays. Its own
    // context keeps the counts, which the modification prices read.
    const PartPriceContext v = pricing().fGetPartPriceContext(r, PriceContextUse::Valuation);
    // The Valuation context still counts doors and fronts, because modification prices read those
    // counts.
    EXPECT_EQ(v.InLowerDoor, 2);
    EXPECT_EQ(v.InShallowDF, 1);
    // fBoxPriceContext zeroes the door and shallow-front counts but keeps the overlay filler. The
    // price therefore falls from 192 to the box's 107.
    const PartPriceContext box = fBoxPriceContext(v);
    EXPECT_EQ(box.InLowerDoor, 0);
    EXPECT_EQ(box.InShallowDF, 0);
    EXPECT_EQ(box.InOF, 1);
    EXPECT_DOUBLE_EQ(pricing().fGetPartPrice(box), 107);
}

// With no species anywhere, the style's own species column MTL is used. The frameless metal box
// adds "-M", and the price type comes from the style's EU column.
TEST_F(PricingContext, FramelessMetalStyle) {
    findPart("BOX1");
    const PartPriceContext c = pricing().fGetPartPriceContext(room({{"STY", "MET"}, {"CAT", "STD"}, {"CBX", "FM"}}));
    EXPECT_EQ(c.InSPCPriceCol, "MTL");   // no room species, no price species: the style's species column
    EXPECT_EQ(c.InCBXPriceCol, "*FM-M");
    EXPECT_EQ(c.InPriceType, "CBXD");    // the "EU" price type's column
    EXPECT_EQ(c.InSpecieNo, 0);
    EXPECT_DOUBLE_EQ(c.InCBXUpcharge, 0.0);
}

// A style with no price type leaves InPriceType empty and the style and species numbers at 0.
TEST_F(PricingContext, PlainStyleAndItsAccessories) {
    const RoomChoices r = room({{"STY", "PLM"}, {"CAT", "STD"}, {"CBX", "STD"}});
    findPart("BOX1");
    PartPriceContext c = pricing().fGetPartPriceContext(r);
    EXPECT_EQ(c.InStyle, "PLM*STD");
    EXPECT_EQ(c.InPriceType, "");
    EXPECT_EQ(c.InStyleNo, 0);
    EXPECT_EQ(c.InSpecieNo, 0);
    EXPECT_DOUBLE_EQ(pricing().fGetPartPrice(c), 300);

    findPart("ACC1");  // accessory price type "ACC" gives "SPC"
    c = pricing().fGetPartPriceContext(r);
    EXPECT_EQ(c.InPriceType, "SPC");
    EXPECT_EQ(c.InSPCPriceCol, "M");
    EXPECT_EQ(c.InStyleNo, 1);
    EXPECT_EQ(c.InSpecieNo, 1);  // from the style's price species
    EXPECT_DOUBLE_EQ(pricing().fGetPartPrice(c), 20);

    findPart("ACC2");  // "DODF" is dropped for a style without a price type
    c = pricing().fGetPartPriceContext(r);
    // The raw formula keeps "DODF" even though the price type used is empty.
    EXPECT_EQ(c.rawFormula, "DODF");
    EXPECT_EQ(c.InPriceType, "");
    EXPECT_DOUBLE_EQ(pricing().fGetPartPrice(c), 33);
}

// The custom catalog takes VRDN species and box columns. The custom upper and lower door columns
// come from CUPD and CLOD. With no CDFS choice, the shallow-front column falls back to the style
// column BXSC.
TEST_F(PricingContext, CustomCatalogWithCustomDoors) {
    findPart("BOX1");
    const PartPriceContext c = pricing().fGetPartPriceContext(
        room({{"STY", "BXS"}, {"CAT", "CUS"}, {"CBX", "STD"}, {"SPC", "C"}, {"CUPD", "CMT"}, {"CLOD", "CSL"}}));
    EXPECT_EQ(c.InStyle, "BXSC*STD");
    EXPECT_EQ(c.InSPCPriceCol, "VRDN-C");
    EXPECT_EQ(c.InCBXPriceCol, "C*VRDN");
    EXPECT_EQ(c.InUpDoorPriceCol, "CMT");
    EXPECT_EQ(c.InLoDoorPriceCol, "CSL");
    EXPECT_EQ(c.InShallowDFPriceCol, "BXSC");
    EXPECT_TRUE(c.InCustUpDoorMitered);
    EXPECT_FALSE(c.InCustUpDoorSlab);
    EXPECT_TRUE(c.InCustLoDoorSlab);
    EXPECT_EQ(c.InCustUpDoorNo, 2);
    EXPECT_EQ(c.InCustLoDoorNo, 3);
    EXPECT_TRUE(c.customStyle);
}

// The same room yields different species numbers by use: the cabinet page takes the style's price
// species M (1), and the valuation takes its species C (2).
TEST_F(PricingContext, SpeciesNumberWithoutARoomSpecies) {
    findPart("BOX1");
    const RoomChoices r = room({{"STY", "BXS"}, {"CAT", "STD"}, {"CBX", "STD"}});
    // The style's price species is M, its species C.
    EXPECT_EQ(pricing().fGetPartPriceContext(r, PriceContextUse::CabinetPage).InSpecieNo, 1);
    EXPECT_EQ(pricing().fGetPartPriceContext(r, PriceContextUse::Valuation).InSpecieNo, 2);
}

// Up-charge percentages for finish, frame profile, exterior, Veridan species and box, catalog
// surcharge, and a single parameter's price.
TEST_F(PricingContext, UpchargePercentages) {
    const RoomChoices plain = room({{"STY", "PLM"}, {"CAT", "STD"}, {"CBX", "STD"}, {"FIN", "NAT"}, {"FOP", "GLZ"},
                                    {"FSN", "SAT"}, {"FPR", "BD"}, {"EXT", "FE"}, {"SPC", "C"}});
    EXPECT_NEAR(pricing().fGetFinishUpPercent(plain, false), 0.07, 1e-12);  // hidden sheen left out
    const RoomChoices ordered = room({{"STY", "CUO"}, {"FIN", "NAT"}, {"FOP", "GLZ"}});
    EXPECT_NEAR(pricing().fGetFinishUpPercent(ordered, false), 0.12, 1e-12);  // custom-ordered: Val3
    const RoomChoices duo = room({{"STY", "PLM"}, {"FN1", "N1"}, {"FO1", "G1"}, {"FS1", "S1"}, {"FN2", "N2"},
                                  {"FO2", "G2"}, {"FS2", "S2"}});
    // With the flag true, the second finish set (FN2, FO2, FS2) is also counted.
    EXPECT_NEAR(pricing().fGetFinishUpPercent(duo, true), 0.19, 1e-12);

    EXPECT_DOUBLE_EQ(pricing().fGetFrameProfileUpPercent(plain), 0.04);
    EXPECT_DOUBLE_EQ(pricing().fGetFrameProfileUpPercent(room({{"CAT", "CUS"}, {"FPR", "BD"}})), 0.07);
    EXPECT_DOUBLE_EQ(pricing().fGetExteriorFinUpPercent(plain), 0.03);
    // EXT "SE" carries no exterior up-charge. The Veridan up-charges below apply only under
    // catalog CUS.
    EXPECT_DOUBLE_EQ(pricing().fGetExteriorFinUpPercent(room({{"EXT", "SE"}})), 0.0);

    EXPECT_DOUBLE_EQ(pricing().fGetVeridanSPCUpPercent(plain), 0.0);
    EXPECT_DOUBLE_EQ(pricing().fGetVeridanSPCUpPercent(room({{"CAT", "CUS"}, {"SPC", "C"}})), 0.02);
    EXPECT_DOUBLE_EQ(pricing().fGetVeridanCBXUpPercent(room({{"CAT", "CUS"}, {"CBX", "DLX"}})), 0.05);
    EXPECT_DOUBLE_EQ(pricing().fGetVeridanCBXUpPercent(room({{"CAT", "STD"}, {"CBX", "DLX"}})), 0.0);

    EXPECT_DOUBLE_EQ(pricing().fGetCatalogUpPercent(plain), 0.04);
    EXPECT_EQ(pricing().fGetCatalogSurchargeDesc(plain), "Materials");
    // A disabled catalog gives a zero up-charge and no surcharge description.
    EXPECT_DOUBLE_EQ(pricing().fGetCatalogUpPercent(room({{"CAT", "OLD"}})), 0.0);  // catalog disabled
    EXPECT_EQ(pricing().fGetCatalogSurchargeDesc(room({{"CAT", "OLD"}})), "");

    // With no DRA choice the price is 0. With DF2 chosen, column 2 gives 18.
    EXPECT_DOUBLE_EQ(pricing().ParmPrice(plain, "DRA", 1), 0.0);  // no choice made
    EXPECT_DOUBLE_EQ(pricing().ParmPrice(room({{"DRA", "DF2"}}), "DRA", 2), 18.0);
    // None of these lookups shows a message, even for missing choices.
    EXPECT_TRUE(port().shown().empty()) << ::testing::PrintToString(port().texts());
}

// The tests match choice names. An empty RoomChoices is treated like the "no" room, so all four
// tests are false.
TEST_F(PricingContext, RoomTestsByChoiceName) {
    const RoomChoices yes = room({{"PAK", "CTN"}, {"EXT", "FE"}, {"FCB", "NS"}, {"FPR", "BD"}});
    const RoomChoices no = room({{"PAK", "ASM"}, {"EXT", "SE"}, {"FCB", "STD"}, {"FPR", "PL"}});
    const RoomChoices none;
    EXPECT_TRUE(pricing().fIsCartonJob(yes));
    EXPECT_TRUE(pricing().fIsFinishedExterior(yes));
    EXPECT_TRUE(pricing().fIsNonStandardFinishes(yes));
    EXPECT_TRUE(pricing().fIsFrameProfileBeading(yes));
    for (const RoomChoices* r : {&no, &none}) {
        EXPECT_FALSE(pricing().fIsCartonJob(*r));
        EXPECT_FALSE(pricing().fIsFinishedExterior(*r));
        EXPECT_FALSE(pricing().fIsNonStandardFinishes(*r));
        EXPECT_FALSE(pricing().fIsFrameProfileBeading(*r));
    }
}

// Style 1 prices finished ends per suffix: 60 for FBY, 45 for STD. Style 2 has no charge of its
// own, so box construction 1's charge of 29 is used.
TEST_F(PricingContext, FinishedEndsBySuffixStyleAndBox) {
    ASSERT_TRUE(cat().FindStyle(1));
    ASSERT_TRUE(cat().fFindCabBoxConst(1));
    EXPECT_DOUBLE_EQ(pricing().fGetFinEndsPricePerCab("FBY"), 60);
    EXPECT_DOUBLE_EQ(pricing().fGetFinEndsPricePerCab("STD"), 45);
    ASSERT_TRUE(cat().FindStyle(2));  // no charge of its own: the box construction's
    EXPECT_DOUBLE_EQ(pricing().fGetFinEndsPricePerCab("FBY"), 29);
    EXPECT_EQ(pricing().fGetFinEndsFactor(), 1);  // the box's factor overrides the style's 2
}

// Door price is 100 plus the square feet rounded up to a whole step, capped at 16. So 7.2 gives
// 108, 7.0 gives 107, 0.3 gives 101, 1.01 gives 102, and 40 is capped at 116.
TEST_F(PricingContext, SquareFootStepsAndMetalDoors) {
    ASSERT_TRUE(cat().FindStyle(1));  // CustDoor n = 100 + n
    const std::pair<double, double> steps[] = {{7.2, 108}, {40, 116}, {0.3, 101}, {7.0, 107}, {16.0, 116}, {1.01, 102}};
    for (const auto& [sqft, price] : steps) EXPECT_DOUBLE_EQ(pricing().fGetCabStyleCustDoorPrice(sqft), price) << sqft;
    EXPECT_DOUBLE_EQ(pricing().fGetCabStyleCustDoorMin(), 50);
    EXPECT_DOUBLE_EQ(pricing().fGetCabStyleCustDoorExtra(), 7);
    EXPECT_DOUBLE_EQ(pricing().fGetMtlDoorPrice("ALUM", 2, 6), 306);
    EXPECT_DOUBLE_EQ(pricing().fGetMtlDoorPrice("ALUM", 1, 16.5), 216);
    // An unknown metal door style prices at 0, and an unknown legend has price type 0.
    EXPECT_DOUBLE_EQ(pricing().fGetMtlDoorPrice("NONE", 1, 6), 0);
    EXPECT_EQ(pricing().fGetMtlLegendPriceType("Reeded"), 2);
    EXPECT_EQ(pricing().fGetMtlLegendPriceType("None"), 0);
}

// The blind type is read from the named column, and a missing column falls back to the plain one.
// A part that is not a blind corner gives 0.
TEST_F(PricingContext, SideDefaultsPullsAndCounts) {
    findPart("BLIND");
    EXPECT_EQ(pricing().BlindType("EU"), 7);
    EXPECT_EQ(pricing().BlindType("CB"), 3);  // no such column: the plain one
    EXPECT_EQ(pricing().fGetFinishType("EU"), 8);
    EXPECT_EQ(pricing().fGetFinishType(""), 4);
    EXPECT_EQ(pricing().fGetDefaultHingeType("EU"), 5);
    findPart("BOX1");
    EXPECT_EQ(pricing().BlindType("EU"), 0);  // not a blind corner

    struct Pulls {
        const char* part;
        int door, drawer;
    };
    // The counts start at -1, so each case also shows that both outputs are written, including the
    // zeros for W12.
    for (const Pulls& p : {Pulls{"BOX1", 2, 1}, Pulls{"DOORSONLY", 2, 0}, Pulls{"W12", 0, 0}}) {
        findPart(p.part);
        int door = -1, drawer = -1;
        pricing().pCalcTotalPulls(door, drawer);
        EXPECT_EQ(door, p.door) << p.part;
        EXPECT_EQ(drawer, p.drawer) << p.part;
    }
    // CubeCnt reads whichever cube column is named, so the carton and plain cube counts can differ
    // for the same part.
    findPart("MODCAB");
    EXPECT_EQ(pricing().NoDrawers(), 3);
    EXPECT_DOUBLE_EQ(pricing().CubeCnt("CubicFtCtn"), 7);
    EXPECT_DOUBLE_EQ(pricing().CubeCnt("Cubes"), 5);

    // With style 1 current, automatic finished sides depend on the box construction: on for 4, off
    // for 1.
    ASSERT_TRUE(cat().FindStyle(1));
    ASSERT_TRUE(cat().fFindCabBoxConst(4));
    EXPECT_TRUE(pricing().AutoFinishedSides());
    ASSERT_TRUE(cat().fFindCabBoxConst(1));
    EXPECT_FALSE(pricing().AutoFinishedSides());
}

}  // namespace
}  // namespace lumenta::test
