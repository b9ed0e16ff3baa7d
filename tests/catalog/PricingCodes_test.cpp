// Price-column codes of a room, box species letters, box columns and part-type classes.

#include <gtest/gtest.h>

#include "PricingFixture.h"

namespace lumenta::test {
namespace {

// Fills only the abbreviation map of a RoomChoices from (parameter code, abbreviation) pairs. If a
// code appears twice, the later pair wins.
RoomChoices abbrevs(std::initializer_list<std::pair<const char*, const char*>> values) {
    RoomChoices r;
    for (const auto& [code, abbrev] : values) r.abbrev[code] = abbrev;
    return r;
}

struct RoomColCase {
    const char* what;
    RoomChoices room;
    const char* priceCol;
    const char* dodfCol;
};

// Trace of the first case: style ABC, then R, S and M for RP, SL and MAP, then "*" and box STD
// gives ABCRSM*STD. The door column is the same code without the box part. OWR and OWP stay whole,
// an empty UPD adds nothing, and a style already containing "*" is used as it stands.
TEST(PricingRoomCodes, RoomPriceColumnAndDoorColumn) {
    const RoomColCase cases[] = {
        {"every part", abbrevs({{"STY", "ABC"}, {"UPD", "RP"}, {"DRF", "SL"}, {"SPC", "MAP"}, {"CBX", "STD"}}),
         "ABCRSM*STD", "ABCRSM"},
        {"box-only style", abbrevs({{"STY", "XX"}, {"UPD", "RP"}, {"CBX", "STD"}}), "XX", ""},
        {"packaged style", abbrevs({{"STY", "BSH*V"}, {"UPD", "RP"}, {"CBX", "U"}}), "BSH*V", "BSH"},
        {"white oak rift whole", abbrevs({{"STY", "SHK"}, {"UPD", "F"}, {"DRF", "5"}, {"SPC", "OWR"}, {"CBX", "U"}}),
         "SHKF5OWR*U", "SHKF5OWR"},
        {"white oak plain whole", abbrevs({{"STY", "SHK"}, {"SPC", "OWP"}, {"CBX", "U"}}), "SHKOWP*U", "SHKOWP"},
        {"value box", abbrevs({{"STY", "SHM"}, {"CBX", "V1"}}), "SHM*V", "SHM"},
        {"no box", abbrevs({{"STY", "SHM"}}), "SHM*", "SHM"},
        {"empty parts left out", abbrevs({{"STY", "RPD"}, {"UPD", ""}, {"DRF", "SL"}, {"CBX", "STD"}}), "RPDS*STD", "RPDS"},
    };
    // Both columns come from the same RoomChoices, so each case checks that the price column and
    // the door column agree on their shared prefix.
    for (const auto& c : cases) {
        EXPECT_EQ(fGetCurrRoomPriceCol(c.room), c.priceCol) << c.what;
        EXPECT_EQ(fGetCurrRoomDODFPriceCol(c.room), c.dodfCol) << c.what;
    }
}

// Under catalog CUS, the species becomes a VRDN column (E gives VRDN-M, C gives VRDN-C). Under STD
// it passes through. The drawer-box and custom door and front columns return their own
// abbreviation unchanged.
TEST(PricingRoomCodes, SpeciesDrawerBoxAndCustomDoorColumns) {
    EXPECT_EQ(fGetCurrRoomSpeciePriceCol(abbrevs({{"SPC", "OWR"}, {"CAT", "STD"}})), "OWR");
    EXPECT_EQ(fGetCurrRoomSpeciePriceCol(abbrevs({{"SPC", "E"}, {"CAT", "CUS"}})), "VRDN-M");
    EXPECT_EQ(fGetCurrRoomSpeciePriceCol(abbrevs({{"SPC", "C"}, {"CAT", "CUS"}})), "VRDN-C");
    const RoomChoices r = abbrevs({{"DRA", "TN"}, {"CUPD", "CMT"}, {"CLOD", "CSL"}, {"CDFS", "DSL"}, {"CDFD", "D5P"}});
    EXPECT_EQ(fGetCurrRoomDrawerBoxPriceCol(r), "TN");
    EXPECT_EQ(fGetCurrRoomCustUpDoorPriceCol(r), "CMT");
    EXPECT_EQ(fGetCurrRoomCustLoDoorPriceCol(r), "CSL");
    EXPECT_EQ(fGetCurrRoomCustShallowDFPriceCol(r), "DSL");
    EXPECT_EQ(fGetCurrRoomCustDeepDFPriceCol(r), "D5P");
}

// Several species share a box letter: E, P and M all give M. Longer codes map too, such as OWR to
// O, and Pine gives M. An empty species stays empty.
TEST(PricingRoomCodes, BoxSpeciesLetter) {
    const std::pair<const char*, const char*> cases[] = {
        {"E", "M"}, {"P", "M"}, {"I", "H"}, {"K", "O"}, {"Y", "C"}, {"M", "M"}, {"C", "C"},
        {"OWR", "O"}, {"Pine", "M"}, {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(fGetCabinetBoxSpecie(in), out) << in;
}

// Each range is tested on both sides of its edges: 79/80, 99/100, 119/120, 250/251, 699/700,
// 999/1000, 1999/2000, 2999/3000. Types 600 to 699 are both square-foot and fixed price. Type 55
// is the only drawer-box case.
TEST(PricingRoomCodes, PartTypeClassesAtTheirBounds) {
    struct Case {
        int type;
        bool sqInch, sqFeet, fixed, metric, drawerBox, custom, hazardous;
    };
    const Case cases[] = {
        {79, false, false, false, false, false, false, false},  {80, true, false, false, false, false, false, false},
        {99, true, false, false, false, false, false, false},   {100, false, false, false, false, false, true, false},
        {101, false, false, false, false, false, false, true},  {119, false, false, false, false, false, false, false},
        {120, false, true, false, false, false, false, false},  {250, false, true, false, false, false, false, false},
        {251, false, false, false, false, false, false, false}, {600, false, true, true, false, false, false, false},
        {699, false, true, true, false, false, false, false},   {700, false, false, false, false, false, false, false},
        {1000, false, false, false, true, false, false, false}, {1999, false, false, false, true, false, false, false},
        {2000, false, true, false, false, false, false, false}, {2999, false, true, false, false, false, false, false},
        {3000, false, false, false, false, false, false, false}, {55, false, false, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fCustomPartTypeSqInch(c.type), c.sqInch) << c.type;
        EXPECT_EQ(fCustomPartTypeSqFeet(c.type), c.sqFeet) << c.type;
        EXPECT_EQ(fCustomFixedPrice(c.type), c.fixed) << c.type;
        EXPECT_EQ(fCustomPartTypeMetric(c.type), c.metric) << c.type;
        EXPECT_EQ(fPartTypeDrawerBoxPricing(c.type), c.drawerBox) << c.type;
        EXPECT_EQ(fCustomCabinet(c.type), c.custom) << c.type;
        EXPECT_EQ(fHazardousMaterial(c.type), c.hazardous) << c.type;
    }
    // The metal-door ranges are checked at their edges: English runs 2400 to 2599, and metric
    // starts at 1400.
    EXPECT_TRUE(fCheckMtlDoorEnglish(2400));
    EXPECT_TRUE(fCheckMtlDoorEnglish(2599));
    EXPECT_FALSE(fCheckMtlDoorEnglish(2600));
    EXPECT_TRUE(fCheckMtlDoorMetric(1400));
    EXPECT_FALSE(fCheckMtlDoorMetric(1399));
}

using PricingBoxColumns = PricingCatalogTest;

// Species maps to its box letter, as in E to M*STD. A euro box drops the species (*FM), and metal
// adds "-M". Under CUS, VRDN-C gives C*VRDN, while VRDN-H and C fall back to plain VRDN because
// BOX1 has no such column.
TEST_F(PricingBoxColumns, BoxPriceColumnFromSpeciesBoxAndCatalog) {
    findPart("BOX1");  // has CBX-C*VRDN but no CBX-H*VRDN
    struct Case {
        bool euro, metal;
        const char* specie;
        const char* cbx;
        const char* cat;
        const char* expected;
    };
    const Case cases[] = {
        {false, false, "E", "STD", "STD", "M*STD"},   {false, false, "OWR", "U", "STD", "O*U"},
        {false, false, "ESS", "STD", "STD", "ESS*STD"}, {false, false, "", "STD", "STD", "*STD"},
        {false, false, "M", "V1", "STD", "M*V"},      {true, false, "M", "FM", "STD", "*FM"},
        {true, true, "M", "FM", "STD", "*FM-M"},      {false, true, "C", "U", "STD", "C*U-M"},
        {false, false, "VRDN-C", "STD", "CUS", "C*VRDN"}, {false, false, "VRDN-H", "STD", "CUS", "VRDN"},
        {false, false, "C", "STD", "CUS", "VRDN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pricing().fGetCabinetBoxPriceCol(c.euro, c.metal, c.specie, c.cbx, c.cat), c.expected)
            << c.specie << " " << c.cbx << " " << c.cat;
    // Here species Y boxes as C and box V1 shortens to V, giving C*V.
    EXPECT_EQ(pricing().fGetCurrRoomCabinetBoxPriceCol(room({{"CBX", "V1"}, {"CAT", "STD"}}), false, false, "Y"), "C*V");
}

// The formula is read from the current part's column with the given name. An empty column or a
// missing column both give "". Switching to ACC1 changes the answer for the same column name.
TEST_F(PricingBoxColumns, PricingFormulaFromNamedColumnElseDefault) {
    findPart("BOX1");
    EXPECT_EQ(pricing().fGetCabinetPricingFormula("FRM"), "CBX");
    EXPECT_EQ(pricing().fGetCabinetPricingFormula("EUFRM"), "CBXD");
    EXPECT_EQ(pricing().fGetCabinetPricingFormula("ACC"), "");   // empty column: PricingFormula (empty)
    EXPECT_EQ(pricing().fGetCabinetPricingFormula("NOCOL"), "");
    findPart("ACC1");
    EXPECT_EQ(pricing().fGetCabinetPricingFormula("ACC"), "SPC");
}

// fFindCabBoxConst makes a box construction current, and the lookup column and up-charge are read
// from that record. Construction 1 has no up-charge, while the UPC part carries its own item
// up-charge.
TEST_F(PricingBoxColumns, BoxLookupColumnAndUpcharges) {
    ASSERT_TRUE(cat().fFindCabBoxConst(2));  // DLX prices in column U at 1.06
    EXPECT_EQ(pricing().fGetCabBoxConstLookupPriceCol(), "U");
    EXPECT_DOUBLE_EQ(pricing().fGetCabBoxConstUpcharge(), 1.06);
    ASSERT_TRUE(cat().fFindCabBoxConst(1));
    EXPECT_EQ(pricing().fGetCabBoxConstLookupPriceCol(), "STD");
    EXPECT_DOUBLE_EQ(pricing().fGetCabBoxConstUpcharge(), 0.0);
    findPart("UPC");
    EXPECT_DOUBLE_EQ(pricing().fGetCabinetItemUpcharge(), 1.25);
}

}  // namespace
}  // namespace lumenta::test
