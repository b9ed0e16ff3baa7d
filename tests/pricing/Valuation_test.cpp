// Part valuation against hand-made catalog answers: list prices by part type, rounding,
// hardware, doors, finished ends, modifications and the not-available ends.
#include <gtest/gtest.h>

#include "pricing/PricingFixture.h"

namespace lumenta::test {
namespace {

struct ListCase {
    const char* what;
    int partType;  // of the catalog part (the quote part carries it once sized)
    double width, height;
    int qty;
    double unit;
    double custDoorMin, itemUpCharge;
    bool stylePriceType;
    double forecast;
    double expected;
};
// Test listings name the case, not its bytes.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.what; }


class ListPriceTest : public ValuationTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListPriceTest, ExtendedListPriceByPartType) {
    const ListCase& c = GetParam();
    CatalogPartPricing p = pricedPart(c.unit);
    p.custDoorMin = c.custDoorMin;
    p.itemUpCharge = c.itemUpCharge;
    p.stylePriceType = c.stylePriceType;
    p.partType = c.partType;
    src.parts["X1"] = p;
    int id = addPart("X1", c.qty);
    q->pAppendDimensions(c.partType, c.height, c.width);
    session.GlobalForecastFactor = c.forecast;
    val->pCycleThruPartsTable();
    Row r = part(id);
    EXPECT_DOUBLE_EQ(r.d("ListPrice"), c.expected) << c.what;
    EXPECT_DOUBLE_EQ(r.d("TotalPrice"), c.expected) << c.what;
    EXPECT_FALSE(r.b("CNA")) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListPriceTest,
    ::testing::Values(
        // qty x unit, rounded half-to-even to whole units.
        ListCase{"plain", 1, 0, 0, 2, 120, 0, 0, false, 1.0, 240},
        ListCase{"half down to even", 1, 0, 0, 1, 36.5, 0, 0, false, 1.0, 36},
        ListCase{"half up to even", 1, 0, 0, 1, 37.5, 0, 0, false, 1.0, 38},
        // 155 x 1.03 = 159.65 -> 160.
        ListCase{"forecast", 1, 0, 0, 1, 155, 0, 0, false, 1.03, 160},
        // A forecast factor of 0 counts as 1.
        ListCase{"forecast zero", 1, 0, 0, 1, 155, 0, 0, false, 0.0, 155},
        // 24 x 30 x 0.05 = 36 is below the minimum 50: 50 x 2.
        ListCase{"square inch minimum", 85, 24, 30, 2, 0.05, 50, 0, false, 1.0, 100},
        // 24 x 30 x 0.1 = 72; item up-charge 1.1 with a style price type: Round(79.2) = 79, x 3.
        ListCase{"square inch up-charge", 85, 24, 30, 3, 0.1, 50, 1.1, true, 1.0, 237},
        // Without a style price type the item up-charge is not applied.
        ListCase{"square inch no price type", 85, 24, 30, 1, 0.1, 0, 1.1, false, 1.0, 72},
        // 24 x 36 / 144 = 6 sq ft at 12.5 = 75, x 2.
        ListCase{"square foot", 150, 24, 36, 2, 12.5, 0, 0, false, 1.0, 150},
        // 600 ... 699 are fixed price: qty x unit, no area.
        ListCase{"fixed price", 650, 24, 36, 2, 40, 0, 0, false, 1.0, 80},
        // 600 x 400 mm = 240000 / 92903 = 2.58334 sq ft x 30 = 77.50 (just above the half) -> 78.
        ListCase{"metric", 1200, 600, 400, 1, 30, 0, 0, false, 1.0, 78},
        // End filler: 3 x 12 / 144 = 0.25 sq ft x 8 = 2 is below the unit 8: 8.
        ListCase{"end filler never below unit", 2315, 3, 12, 1, 8, 0, 0, false, 1.0, 8}),
    [](const auto& info) {
        std::string s = info.param.what;
        for (auto& ch : s)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

TEST_F(ValuationTest, SquareFootWithoutUnitUsesDoorOrDrawerFrontPriceAsMinimum) {
    // No unit price: area x the door square-foot price, which is also the minimum.
    CatalogPartPricing door = pricedPart(0);
    door.doorSqFootPrice = 14.75;
    door.partType = 150;
    src.parts["DOOR"] = door;
    CatalogPartPricing front = pricedPart(0);
    front.shallowDF = 1;
    front.dfSqFootPrice = 16.25;
    front.partType = 150;
    src.parts["FRONT"] = front;
    int d = addPart("DOOR", 1);
    q->pAppendDimensions(150, 12, 24);  // 2 sq ft x 14.75 = 29.5 -> 30 (half to even)
    int f = addPart("FRONT", 1);
    q->pAppendDimensions(150, 6, 12);  // 0.5 sq ft x 16.25 = 8.125 -> 8, below 16.25: 16.25
    val->pCycleThruPartsTable();
    EXPECT_DOUBLE_EQ(part(d).d("ListPrice"), 30);
    EXPECT_DOUBLE_EQ(part(f).d("ListPrice"), 16);  // 16.25 then rounded by the forecast step
}

struct UnsizedCase {
    const char* what;
    int catalogType;
    double unit, custDoorMin, doorSqFootPrice, minWidth, minHeight;
    int qty;
    double expected;
};
void PrintTo(const UnsizedCase& c, std::ostream* os) { *os << c.what; }

class UnsizedCustomItemTest : public ValuationTest, public ::testing::WithParamInterface<UnsizedCase> {};

// A custom item added without a size (its quote record says nothing about its type) is
// priced by the catalog's part type at its smallest size, and never below the minimum.
TEST_P(UnsizedCustomItemTest, PricedAtTheMinimumNeverZero) {
    const UnsizedCase& c = GetParam();
    CatalogPartPricing p = pricedPart(c.unit);
    p.partType = c.catalogType;
    p.custDoorMin = c.custDoorMin;
    p.doorSqFootPrice = c.doorSqFootPrice;
    p.minWidth = c.minWidth;
    p.minHeight = c.minHeight;
    src.parts["CUSTOM"] = p;
    const int id = addPart("CUSTOM", c.qty);
    val->pCycleThruPartsTable();
    const Row r = part(id);
    EXPECT_FALSE(r.b("CNA")) << c.what;
    EXPECT_DOUBLE_EQ(r.d("ListPrice"), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnsizedCustomItemTest,
    ::testing::Values(
        // 0.05 per sq in, no limits: 0 x 0 is below the style minimum 50: 50, x 2.
        UnsizedCase{"square inch at the style minimum", 85, 0.05, 50, 0, 0, 0, 2, 100},
        // No style minimum: the door price per area.
        UnsizedCase{"square inch without a style minimum", 85, 0.05, 0, 9, 0, 0, 1, 9},
        // Smallest size 10 x 12 = 120 sq in x 0.5 = 60, above the minimum 50.
        UnsizedCase{"square inch at its smallest size", 85, 0.5, 50, 0, 10, 12, 1, 60},
        // 12 x 24 / 144 = 2 sq ft x 40 = 80.
        UnsizedCase{"square foot at its smallest size", 150, 40, 50, 0, 12, 24, 1, 80},
        // A unit price but no limits: 0 sq ft, raised to the style minimum.
        UnsizedCase{"square foot without limits", 150, 40, 50, 0, 0, 0, 3, 150},
        // 100 x 200 mm = 0.21528 sq ft x 30 = 6.46 -> 6, raised to the minimum 25.
        UnsizedCase{"metric at the minimum", 1200, 30, 25, 0, 100, 200, 1, 25},
        // Fixed-price items need no size: qty x unit.
        UnsizedCase{"fixed price", 650, 40, 50, 0, 0, 0, 2, 80}),
    [](const auto& info) {
        std::string s = info.param.what;
        for (auto& ch : s)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

TEST_F(ValuationTest, UnavailablePartIsWrittenAsNotAvailableAndTheNextPartIsStillValued) {
    src.parts["NOPRICE"] = pricedPart(-1);
    src.parts["GOOD"] = pricedPart(100);
    int bad = addPart("NOPRICE", 2);
    int missing = addPart("GHOST", 1);
    int good = addPart("GOOD", 1);
    // Stale values from an earlier run must be cleared.
    q->FindPart(bad);
    q->pUpdateOrderParts({{"ListPrice", 99.0}, {"TotalPrice", 99.0}, {"HingeCt", 4}});
    session.GlobalAllPartsOk = true;
    val->pCycleThruPartsTable();

    for (int id : {bad, missing}) {
        Row r = part(id);
        EXPECT_TRUE(r.b("CNA")) << id;
        EXPECT_EQ(r.d("ListPrice"), 0) << id;
        EXPECT_EQ(r.d("TotalPrice"), 0) << id;
        EXPECT_EQ(r.i("HingeCt"), 0) << id;
    }
    EXPECT_FALSE(part(good).b("CNA"));
    EXPECT_DOUBLE_EQ(part(good).d("TotalPrice"), 100);
    EXPECT_FALSE(session.GlobalAllPartsOk);
    EXPECT_EQ(src.resets, 1);
    port.expectTexts({"Part:  \"NOPRICE\" Not Available For Shaker", "Part:  \"GHOST\" Not Found in Price List"});
    ASSERT_EQ(port.shown().size(), 2u);
    EXPECT_EQ(port.shown()[1].kind, Shown::Error);
}

TEST_F(ValuationTest, HardwareDrawersAndGrips) {
    CatalogPartPricing p = pricedPart(200);
    p.hinges = 2;
    p.doorPulls = 1;
    p.drawerPulls = 3;
    p.doors = 1;
    p.drw4 = 2;
    p.drw7 = 1;
    p.rollOuts = 2;
    p.shipUnits = 1.5;
    p.cubes = 10;
    p.cubesCarton = 12;
    src.parts["B30"] = p;
    src.room.dra1 = 10;
    src.room.dra2 = 20;
    src.room.dra3 = 15;  // roll-outs priced: they join the 4-inch drawers after the grips
    src.room.hin1 = 4;
    src.room.hanEnabled = true;
    src.room.han3 = 2;
    src.room.han1 = 3;  // wins over HAN 3 when grips > 0
    src.room.cartoned = true;
    int id = addPart("B30", 2);
    val->pCycleThruPartsTable();
    Row r = part(id);
    EXPECT_EQ(r.i("HingeCt"), 4);
    EXPECT_DOUBLE_EQ(r.d("HingeAmt"), 16);
    EXPECT_EQ(r.i("DoorPullCt"), 2);
    EXPECT_EQ(r.i("DrwPullCt"), 6);
    // Grips: 2 x 1 door + 4 four-inch + 2 seven-inch = 8 (roll-outs not counted).
    EXPECT_EQ(r.i("GripCT"), 8);
    EXPECT_DOUBLE_EQ(r.d("GripAmt"), 24);
    // 4-inch: 4 x 10 + 4 roll-outs x 15 = 100, count 4 + 4.
    EXPECT_EQ(r.i("DrwCt4"), 8);
    EXPECT_DOUBLE_EQ(r.d("DrwAmt4"), 100);
    EXPECT_EQ(r.i("DrwCt7"), 2);
    EXPECT_DOUBLE_EQ(r.d("DrwAmt7"), 40);
    EXPECT_DOUBLE_EQ(r.d("ShipUnit"), 3);
    EXPECT_DOUBLE_EQ(r.d("Cubes"), 24);
    EXPECT_DOUBLE_EQ(r.d("TotalPrice"), 400 + 16 + 24 + 100 + 40);
}

TEST_F(ValuationTest, DoorAmountsOnlyForBoxPricedPartsAndNoCountsForCBXD) {
    CatalogPartPricing box = pricedPart(225);
    box.formula = box.rawFormula = "CBX";
    box.upperDoors = 2;
    box.upperTall = 1;
    box.lowerTall = 1;
    box.shallowDF = 1;
    box.deepDF = 2;
    box.upperDoorPrice = 30;
    box.upperTallPrice = 100;
    box.lowerTallPrice = 90;
    box.dfPrice = 25;
    box.deepDFPrice = 37;
    src.parts["BOX"] = box;
    CatalogPartPricing cbxd = box;
    cbxd.formula = cbxd.rawFormula = "CBXD";
    src.parts["BOXD"] = cbxd;
    CatalogPartPricing plain = box;
    plain.formula = plain.rawFormula = "";
    plain.shallowDF = plain.deepDF = 0;
    plain.allDF = 3;
    src.parts["PLAIN"] = plain;
    int a = addPart("BOX", 2), b = addPart("BOXD", 2), c = addPart("PLAIN", 1);
    val->pCycleThruPartsTable();

    Row r = part(a);
    EXPECT_EQ(r.i("UpperDoorCt"), 4);
    EXPECT_DOUBLE_EQ(r.d("UpperDoorAmt"), 120);
    EXPECT_EQ(r.i("TallDoorCt"), 4);
    EXPECT_DOUBLE_EQ(r.d("TallDoorAmt"), 2 * 100 + 2 * 90);
    EXPECT_EQ(r.i("DFCt"), 2);
    EXPECT_DOUBLE_EQ(r.d("DFAmt"), 50);
    EXPECT_EQ(r.i("DeepDFCt"), 4);
    EXPECT_DOUBLE_EQ(r.d("DeepDFAmt"), 148);
    EXPECT_DOUBLE_EQ(r.d("TotalPrice"), 450 + 120 + 380 + 50 + 148);

    r = part(b);
    for (const char* f : {"UpperDoorCt", "LowerDoorCt", "TallDoorCt", "DFCt", "DeepDFCt"}) EXPECT_EQ(r.i(f), 0) << f;
    EXPECT_DOUBLE_EQ(r.d("TotalPrice"), 450);

    r = part(c);  // counts without amounts; no shallow or deep fronts: all fronts
    EXPECT_EQ(r.i("UpperDoorCt"), 2);
    EXPECT_EQ(r.i("DFCt"), 3);
    EXPECT_EQ(r.d("UpperDoorAmt"), 0);
    EXPECT_DOUBLE_EQ(r.d("TotalPrice"), 225);
}

struct FinEndCase {
    const char* what;
    int finishType;
    bool autoFinished, finishedExterior;
    int expectedCount;
    double expectedAmount;
};
// Test listings name the case, not its bytes.
void PrintTo(const FinEndCase& c, std::ostream* os) { *os << c.what; }


class FinishedEndsTest : public ValuationTest, public ::testing::WithParamInterface<FinEndCase> {};

TEST_P(FinishedEndsTest, ByFinishSide) {
    const FinEndCase& c = GetParam();
    CatalogPartPricing p = pricedPart(100);
    p.finEndPricePerCab = 12;
    p.finEndFactor = 2;
    p.autoFinishedSides = c.autoFinished;
    src.parts["W30"] = p;
    src.room.finishedExterior = c.finishedExterior;
    int id = addPart("W30", 3, c.finishType);
    val->pCycleThruPartsTable();
    Row r = part(id);
    EXPECT_EQ(r.i("FinEndsCt"), c.expectedCount) << c.what;
    EXPECT_DOUBLE_EQ(r.d("FEAmt"), c.expectedAmount) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FinishedEndsTest,
    ::testing::Values(FinEndCase{"left", 4, false, false, 3, 36},     // qty x price
                      FinEndCase{"right", 5, false, false, 3, 36},
                      FinEndCase{"both chosen", 6, false, false, 6, 72},  // qty x factor, price x qty x factor
                      FinEndCase{"none", 3, false, false, 0, 0},
                      FinEndCase{"upper-case BOTH", 12, false, false, 0, 0},
                      FinEndCase{"cabinet finishes itself", 4, true, false, 0, 0},
                      FinEndCase{"finished exterior", 4, false, true, 0, 0}),
    [](const auto& info) {
        std::string s = info.param.what;
        for (auto& ch : s)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

TEST_F(ValuationTest, IncompleteSidesAreReportedButThePartIsPriced) {
    src.parts["B30"] = pricedPart(100);
    int id = addPart("B30", 1, 1);  // finish side still "Choose"
    session.GlobalAllPartsOk = true;
    val->pCycleThruPartsTable();
    EXPECT_FALSE(part(id).b("CNA"));
    EXPECT_DOUBLE_EQ(part(id).d("ListPrice"), 100);
    EXPECT_FALSE(session.GlobalAllPartsOk);
    port.expectTexts({"Side Selection Incomplete For:  B30"});
}

TEST_F(ValuationTest, ModificationsPricedCheckedAndRemovingDrawers) {
    CatalogPartPricing p = pricedPart(300);
    p.drw4 = 2;
    p.drw7 = 1;
    src.parts["B36"] = p;
    auto def = [](const std::string& code, const std::string& name) {
        CatalogModDef d;
        d.code = code;
        d.name = name;
        d.styleMask = "YY";
        return d;
    };
    src.mods[{1, 1}] = {def("RD", "Reduce Depth"), 12.5};
    src.mods[{1, 2}] = {def("CUSTM", "Custom"), 0};  // priced 0: its own list price counts
    auto noStyle = def("GLS", "Glass Doors");
    noStyle.styleMask = "NY";
    src.mods[{1, 3}] = {noStyle, 40};
    auto noBox = def("FE", "Flush End");
    noBox.boxMask = "YN";
    src.mods[{1, 4}] = {noBox, 40};
    auto blank = def("BD", "Blank Drawers");
    blank.removesDrawers = true;
    src.mods[{1, 5}] = {blank, 5};
    src.room.cbxNo = 2;
    src.room.dra1 = 10;
    src.room.dra2 = 20;

    int id = addPart("B36", 2);
    addMod(1, "RD");
    addMod(2, "CUSTM", 75);
    addMod(3, "GLS");
    addMod(4, "FE");
    addMod(5, "BD");
    addMod(9, "GONE");  // no longer in the catalog
    val->pCycleThruPartsTable();

    // 2 x 12.5 + 2 x 75 + 2 x 5; the refused ones add nothing.
    Row r = part(id);
    EXPECT_DOUBLE_EQ(r.d("ModsAmt"), 25 + 150 + 10);
    // Blanking removes qty x the cabinet's drawers: none left.
    EXPECT_EQ(r.i("DrwCt4"), 0);
    EXPECT_EQ(r.i("DrwCt7"), 0);
    EXPECT_DOUBLE_EQ(r.d("TotalPrice"), 600 + 185);
    const double prices[] = {25, 150, 0, 0, 10, 0};
    const bool mna[] = {false, false, true, true, false, true};
    for (int m = 1; m <= 6; ++m) {
        EXPECT_DOUBLE_EQ(mod(id, m).d("ListPrice"), prices[m - 1]) << m;
        EXPECT_EQ(mod(id, m).b("MNA"), mna[m - 1]) << m;
    }
    port.expectTexts({"Mod: \"Glass Doors\" Not Available For Shaker",
                      "Mod: \"Flush End\" Not Available for the chosen Box Construction."});
}

TEST_F(ValuationTest, ModificationMaskTestsSkipRoomsWithoutThatChoiceAndCheckMullionDoors) {
    src.parts["W30"] = pricedPart(100);
    CatalogModDef d;
    d.code = "MUL";
    d.name = "Mullion Door";
    d.styleMask = "Y";
    d.boxMask = "N";       // the room has no box construction: not tested
    d.cupdMask = "NNNY";   // custom upper door 4 allowed
    d.cdfdMask = "Y";      // position 3 missing: refused
    src.mods[{1, 1}] = {d, 50};
    src.room.cupdNo = 4;
    src.mullionFits["UP/Arch"] = false;
    int id = addPart("W30", 1);
    q->pAppendModRecord({{"ModCode", "MUL"}, {"ModNo", 1}, {"ModStyle", "Arch"}});
    val->pCycleThruPartsTable();
    EXPECT_TRUE(mod(id, 1).b("MNA"));
    port.expectTexts({"Mod: \"Mullion Door\" Not Available for the chosen Custom Upper Door."});

    port.clear();
    src.mullionFits["UP/Arch"] = true;
    src.room.cdfdNo = 3;
    val->pCycleThruPartsTable();
    port.expectTexts({"Mod: \"Mullion Door\" Not Available for the chosen Custom Deep Drawer Front."});

    port.clear();
    src.room.cdfdNo = 1;
    val->pCycleThruPartsTable();
    port.expectTexts({});
    EXPECT_FALSE(mod(id, 1).b("MNA"));
    EXPECT_DOUBLE_EQ(part(id).d("ModsAmt"), 50);
}

TEST_F(ValuationTest, CustomCabinetIsValuedAtItsCostOrNotAvailable) {
    src.parts["CUSTOM"] = pricedPart(4000);
    int id = addPart("CUSTOM", 2);
    q->pAppendDimensions(100, 30, 24);
    val->pCycleThruPartsTable();
    EXPECT_TRUE(part(id).b("CNA"));
    port.expectTexts({"Part:  \"CUSTOM\" Not Available For Shaker"});

    port.clear();
    customs->set(quoteNo, 1, id, {"Corner hutch", 812.5});
    val->pCycleThruPartsTable();
    EXPECT_FALSE(part(id).b("CNA"));
    // 2 x 812.5 = 1625.
    EXPECT_DOUBLE_EQ(part(id).d("ListPrice"), 1625);
    port.expectTexts({});
}

TEST_F(ValuationTest, CurrentPartIsValuedAlone) {
    src.parts["A"] = pricedPart(10);
    src.parts["B"] = pricedPart(20);
    int a = addPart("A", 1);
    int b = addPart("B", 1);
    q->FindPart(b);
    val->pCalculatePartsValues();
    EXPECT_DOUBLE_EQ(part(b).d("TotalPrice"), 20);
    EXPECT_DOUBLE_EQ(part(a).d("TotalPrice"), 0);
    EXPECT_DOUBLE_EQ(q->partRow().d("TotalPrice"), 20);  // the store rereads the current part
}

}  // namespace
}  // namespace lumenta::test
