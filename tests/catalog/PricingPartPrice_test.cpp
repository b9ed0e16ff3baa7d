// The list price of a part by its formula, the cabinet rules and door/drawer-front prices,
// against prices worked out by hand from the fixture catalog.

#include <functional>

#include <gtest/gtest.h>

#include "PricingFixture.h"

namespace lumenta::test {
namespace {

using ContextEdit = std::function<void(PartPriceContext&)>;

// The plain room of the fixture: price column PLM*STD, doors from column SHKF5M.
PartPriceContext baseContext() {
    // Every column that a case does not name comes from here; the four door and front columns
    // share SHKF5M, so a case changes one of them to test which column a piece is priced from.
    PartPriceContext c;
    c.InStyle = "PLM*STD";
    c.InCBXPriceCol = "M*STD";
    c.InSPCPriceCol = "M";
    c.InDRAPriceCol = "DF2";
    c.InUpDoorPriceCol = c.InLoDoorPriceCol = c.InShallowDFPriceCol = c.InDeepDFPriceCol = "SHKF5M";
    return c;
}

// One row of the price table: `what` labels a failure, `setup` edits the base context, and
// `expected` is the price fGetPartPrice must give; the cases use -1 for a refusal and -2 for a
// custom price.
struct PriceCase {
    const char* what;
    const char* part;
    ContextEdit setup;
    double expected;
};

using PricingPartPrice = PricingCatalogTest;

// Expected values trace as their labels say. The box is 200 x 1.125 = 225, and two upper doors at
// 30 make 225 + 60 = 285. A box of 100.5 with no up-charge is kept as is, but 100.5 x 1 goes to
// the even 100. Likewise 130 x 1.25 = 162.5 goes to 162, 25.50 goes to 26, and 4000 x 1.1 = 4400.
TEST_F(PricingPartPrice, EachFormulaAndPartType) {
    const PriceCase cases[] = {
        // box formulas: box price (x box up-charge, whole units) + doors
        {"box 200 x 1.125, no doors", "BOX1", [](auto& c) { c.InPriceType = "CBX"; c.InCBXUpcharge = 1.125; }, 225},
        {"plus 2 upper doors at 30", "BOX1",
         [](auto& c) { c.InPriceType = "CBX"; c.InCBXUpcharge = 1.125; c.InUpperDoor = 2; }, 285},
        {"door column missing", "BOX1",
         [](auto& c) { c.InPriceType = "CBX"; c.InCBXUpcharge = 1.125; c.InUpperDoor = 2; c.InUpDoorPriceCol = "NOPE"; }, -1},
        {"100.5 without up-charge stays", "BOX1", [](auto& c) { c.InPriceType = "CBX"; c.InCBXPriceCol = "M*U"; }, 100.5},
        {"100.5 x 1 rounds to even", "BOX1",
         [](auto& c) { c.InPriceType = "CBX"; c.InCBXPriceCol = "M*U"; c.InCBXUpcharge = 1; }, 100},
        {"box column missing", "BOX1",
         [](auto& c) { c.InPriceType = "CBX"; c.InCBXPriceCol = "Q*STD"; c.InCBXUpcharge = 1.5; }, -1},
        {"CBXD with a lower door", "BOX1", [](auto& c) { c.InPriceType = "CBXD"; c.InLowerDoor = 1; }, 235},
        {"a door not offered", "BOX1",
         [](auto& c) { c.InPriceType = "CBX"; c.InUpperDoor = 1; c.InUpDoorPriceCol = "NOPN"; c.InLoDoorPriceCol = "NOPN"; }, -1},
        {"overlay fillers have no row", "BOX1", [](auto& c) { c.InPriceType = "CBX"; c.InOF = 3; }, 200},
        // other formulas
        {"species column", "BOX1", [](auto& c) { c.InPriceType = "SPC"; }, 55},
        {"species column missing", "BOX1", [](auto& c) { c.InPriceType = "SPC"; c.InSPCPriceCol = "Q"; }, -1},
        {"doors and fronts", "BOX1",
         [](auto& c) { c.InPriceType = "DODF"; c.InUpperDoor = 1; c.InLowerDoor = 2; c.InShallowDF = 1; }, 112},
        {"drawer box", "BOX1", [](auto& c) { c.InPriceType = "DBX"; }, 40},
        {"drawer box not offered", "BOX1", [](auto& c) { c.InPriceType = "DBX"; c.InDRAPriceCol = "TN"; }, -1},
        {"ALL", "BOX1", [](auto& c) { c.InPriceType = "ALL"; }, 75},
        {"ALLSQFT", "BOX1", [](auto& c) { c.InPriceType = "ALLSQFT"; }, 75},
        {"plain column", "BOX1", [](auto&) {}, 300},
        {"plain column missing", "BOX1", [](auto& c) { c.InStyle = "NOPE*STD"; }, -1},
        {"custom priced passes", "BOX1", [](auto& c) { c.InStyle = "NEG*STD"; }, -2},
        {"unknown formula reads the plain column", "BOX1", [](auto& c) { c.InPriceType = "XYZ"; }, 300},
        // cabinet rules only with a formula
        {"refused by its style mask", "MASKS", [](auto& c) { c.InPriceType = "ALL"; c.InStyleNo = 1; }, -1},
        {"allowed by its style mask", "MASKS", [](auto& c) { c.InPriceType = "ALL"; c.InStyleNo = 2; }, 10},
        {"no formula, no rules", "MASKS", [](auto& c) { c.InStyle = "NEG*STD"; c.InStyleNo = 1; }, -2},
        // part types
        {"square inch: hundredths", "SQIN", [](auto&) {}, 12.5},
        {"square inch not offered stays -1", "SQNEG", [](auto&) {}, -1},
        {"square inch custom stays -2", "SQCUST", [](auto&) {}, -2},
        {"custom cabinet 4000 x 1.1", "CUSTCAB", [](auto&) {}, 4400},
        {"type 110: 25.50 x 1 rounds to even", "BMP", [](auto&) {}, 26},
        {"type 55 by drawer box", "ROT", [](auto&) {}, 90},
        {"type 55 drawer box not offered", "ROT", [](auto& c) { c.InDRAPriceCol = "TN"; }, -1},
        {"item up-charge 130 x 1.25 to even", "UPC", [](auto&) {}, 162},
        {"no item up-charge on a negative", "UPC", [](auto& c) { c.InStyle = "NEG*STD"; }, -2},
    };
    // fGetPartPrice takes no part name, so findPart must run before each case, and cases for
    // different parts can sit side by side in one table.
    for (const PriceCase& pc : cases) {
        findPart(pc.part);
        // Each case gets a fresh base context, so the edits of one case never carry into the next.
        PartPriceContext c = baseContext();
        pc.setup(c);
        // All cases share one test, so the label is the only thing that tells a failing case
        // apart.
        EXPECT_DOUBLE_EQ(pricing().fGetPartPrice(c), pc.expected) << pc.what;
    }
}

// A part, an edit to the base context, and whether fCabinetAllowed should let the cabinet through.
struct AllowCase {
    const char* part;
    ContextEdit setup;
    bool allowed;
};

// With the base context unedited, MASKS is allowed; each later row changes one field, so a refusal
// points to the rule that reads that field.
TEST_F(PricingPartPrice, CabinetRulesRefuseOrAllow) {
    // Rows pair up around a rule. Under the five-piece width rule, FIVEW is refused for front
    // choice "5" and for an empty choice alike, and allowed for "SL" unless the nine-width rule is
    // on. An empty BOMP constant is refused just as "FO" is.
    const AllowCase cases[] = {
        {"MASKS", [](auto&) {}, true},
        {"MASKS", [](auto& c) { c.InStyleNo = 1; }, false},
        {"MASKS", [](auto& c) { c.InStyleNo = 2; }, true},
        {"MASKS", [](auto& c) { c.InStyleNo = 3; }, false},  // past the end of "NY"
        {"MASKS", [](auto& c) { c.InCabBoxConst = 1; }, true},
        {"MASKS", [](auto& c) { c.InCabBoxConst = 2; }, false},
        {"MASKS", [](auto& c) { c.InCatalogNo = 2; }, true},
        {"MASKS", [](auto& c) { c.InCatalogNo = 3; }, false},
        {"MASKS", [](auto& c) { c.InSpecieNo = 1; }, false},
        {"MASKS", [](auto& c) { c.InSpecieNo = 3; }, true},
        {"ALLMASK", [](auto& c) { c.InStyleNo = 1; c.InCabBoxConst = 9; c.InCatalogNo = 7; c.InSpecieNo = 40; }, true},
        {"MULD", [](auto& c) { c.InCabStyleMulDoors = false; }, false},
        {"MULD", [](auto& c) { c.InCabStyleMulDoors = true; }, true},
        {"GLS", [](auto& c) { c.InCabStyleCut4GlsDoors = false; }, false},
        {"MINT", [](auto& c) { c.InCabStyleAllowMINT = false; }, false},
        {"BOX1", [](auto& c) { c.InCabStyleAllowMINT = false; c.InCabStyleCut4GlsDoors = false; }, true},
        {"GRAIN", [](auto& c) { c.InCabStyleDoorGrain = "V"; }, false},
        {"GRAIN", [](auto& c) { c.InCabStyleDoorGrain = "H"; }, true},
        {"ADA", [](auto& c) { c.InCabStyleAllowHandicap = false; }, false},
        {"BOX1", [](auto& c) { c.InCabStyleAllowHandicap = false; }, true},
        {"INSET", [](auto& c) { c.InCabStyleInset = true; }, false},
        {"ALLMASK", [](auto& c) { c.InCabStyleInset = true; }, true},
        {"NOMITER", [](auto& c) { c.InCustUpDoorMitered = true; }, false},
        {"NOMITER", [](auto& c) { c.InCustLoDoorMitered = true; }, true},
        {"NOMITER", [](auto& c) { c.InCustUpDoorSlab = true; }, true},
        {"NOMITER", [](auto& c) { c.InCustLoDoorSlab = true; }, false},
        {"FIVEW", [](auto& c) { c.InCabStyle5PCWidthRule = true; c.InDFChoice = "5"; }, false},
        {"FIVEW", [](auto& c) { c.InCabStyle5PCWidthRule = true; c.InDFChoice = ""; }, false},
        {"FIVEW", [](auto& c) { c.InCabStyle5PCWidthRule = true; c.InDFChoice = "SL"; }, true},
        {"FIVEW", [](auto& c) { c.InRmParmsNineWidthRule = true; c.InDFChoice = "SL"; }, false},
        {"FIVEW", [](auto& c) { c.InDFChoice = "5"; }, true},
        {"FIVEH", [](auto& c) { c.InDFChoice = "5"; }, false},
        {"FIVEH", [](auto& c) { c.InDFChoice = "SL"; }, true},
        {"BOMP", [](auto& c) { c.InBompConst = "EUX"; }, true},
        {"BOMP", [](auto& c) { c.InBompConst = "FO"; }, false},
        {"BOMP", [](auto& c) { c.InBompConst = ""; }, false},
    };
    for (const AllowCase& ac : cases) {
        findPart(ac.part);
        PartPriceContext c = baseContext();
        ac.setup(c);
        // The message prints InStyleNo even for rows that edit another field, so rows of the same
        // part are told apart only by their order.
        EXPECT_EQ(pricing().fCabinetAllowed(c), ac.allowed) << ac.part << " style " << c.InStyleNo;
    }
}

// A missing column refuses the whole price even when no piece is counted from it: an empty lower
// column with no lower doors gives -1. A piece priced -1 in NOPN refuses only when counted, so one
// lower door alone gives 35, but adding an upper door gives -1. An overlay count of 2 with no row
// adds nothing, which gives 0. For the part type, DFSq reads the shallow column, other codes read
// the upper column, and a code with no row gives -1.
TEST_F(PricingPartPrice, DoorAndDrawerFrontPieces) {
    struct Case {
        const char* what;
        const char *up, *lo, *shallow, *deep;
        int u, l, ut, lt, s, dd, of;
        const char* partType;
        double expected;
    };
    const Case cases[] = {
        {"one of each", "SHKF5M", "SHKF5M", "SHKF5M", "SHKF5M", 1, 1, 1, 1, 1, 1, 0, "", 257},
        {"tall doors by their own column", "CMT", "SHKF5M", "SHKF5M", "SHKF5M", 2, 0, 1, 1, 0, 0, 0, "", 350},
        {"a missing column refuses even uncounted", "SHKF5M", "", "SHKF5M", "SHKF5M", 1, 0, 0, 0, 0, 0, 0, "", -1},
        {"a -1 piece not counted is 0", "NOPN", "NOPN", "NOPN", "NOPN", 0, 1, 0, 0, 0, 0, 0, "", 35},
        {"a -1 piece counted refuses", "NOPN", "NOPN", "NOPN", "NOPN", 1, 1, 0, 0, 0, 0, 0, "", -1},
        {"a missing row counts 0", "SHKF5M", "SHKF5M", "SHKF5M", "SHKF5M", 0, 0, 0, 0, 0, 0, 2, "", 0},
        {"DFSq from the shallow column", "CMT", "CMT", "DSL", "DSL", 1, 0, 0, 0, 0, 0, 0, "DFSq", 8},
        {"other codes from the upper column", "CMT", "CMT", "DSL", "DSL", 1, 0, 0, 0, 0, 0, 0, "DOSq", 18},
        {"a code without a row", "CMT", "CMT", "DSL", "DSL", 1, 0, 0, 0, 0, 0, 0, "XYZ", -1},
    };
    // No part is found first here; each case passes all its columns and counts straight to
    // fGetDoorDFPartPrice.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(pricing().fGetDoorDFPartPrice(c.up, c.lo, c.shallow, c.deep, c.u, c.l, c.ut, c.lt, c.s, c.dd,
                                                       c.of, c.partType),
                         c.expected)
            << c.what;
}

// The refusal texts below carry "Box Shaker", the style that this line asserts is found.
TEST_F(PricingPartPrice, AvailabilityMessages) {
    ASSERT_TRUE(cat().FindStyle(2));  // "Box Shaker"
    struct Case {
        const char* part;
        ContextEdit setup;
        bool available;
        const char* message;
    };
    // A custom price of -2 on BOX1 counts as available, yet the square-inch parts SQCUST and SQNEG
    // are refused as a missing column is. A refusal on the drawer box column names the room field
    // instead of the style.
    const Case cases[] = {
        {"ROT", [](auto& c) { c.InDRAPriceCol = "TN"; }, false, "Part:  ROT  Not Available with Room - Drawer Box Type"},
        {"ROT", [](auto&) {}, true, ""},
        {"BOX1", [](auto& c) { c.InStyle = "NOPE*STD"; }, false, "Part:  BOX1  Not Available with Box Shaker"},
        {"BOX1", [](auto& c) { c.InStyle = "NEG*STD"; }, true, ""},
        {"SQCUST", [](auto&) {}, false, "Part:  SQCUST  Not Available with Box Shaker"},
        {"SQNEG", [](auto&) {}, false, "Part:  SQNEG  Not Available with Box Shaker"},
        {"SQIN", [](auto&) {}, true, ""},
    };
    for (const Case& ac : cases) {
        // SetUp clears the port only once per test, so it is cleared again per case; each refusal
        // must then leave exactly one Information message, and a pass must leave none.
        port().clear();
        findPart(ac.part);
        PartPriceContext c = baseContext();
        ac.setup(c);
        EXPECT_EQ(pricing().fPartAvailable(ac.part, c), ac.available) << ac.part;
        if (ac.available) {
            EXPECT_TRUE(port().shown().empty()) << ac.part;
        } else {
            ASSERT_EQ(port().shown().size(), 1u) << ac.part;
            EXPECT_EQ(port().shown()[0].kind, Shown::Information);
            EXPECT_EQ(port().shown()[0].text, ac.message);
        }
    }
}

}  // namespace
}  // namespace lumenta::test
