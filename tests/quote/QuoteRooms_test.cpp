// Rooms and parts: numbering kept consecutive through deletes, inserts, moves and swaps.
#include "quote/QuoteFixture.h"

namespace lumenta::test {
namespace {

using QuoteRooms = QuoteStoreTest;
using V = std::vector<std::string>;

TEST_F(QuoteRooms, DeletingTheMiddleRoomRenumbersTheLastWithItsDetails) {
    // Three rooms of two parts with one mod each, with a job add-on and add-ons on rooms 2 and 3.
    int n = makeQuote({"Kitchen", "Bath", "Den"}, 2, 1);
    addAddOn(0, "Job");
    addAddOn(2, "BathAddOn");
    addAddOn(3, "DenAddOn");
    ASSERT_TRUE(q->FindRoom(2));
    q->pDeleteRoomAndRenumber();
    // Room 2 and its add-on are gone; Den becomes room 2 with its parts and mods, and its add-on
    // keeps id 3 but moves to room 2.
    EXPECT_EQ(picture(n), (V{"1 1 Kitchen: 1.Kit1[M11] 2.Kit2[M21]", "2 2 Den: 1.Den1[M11] 2.Den2[M21]",
                             "addons: 1@0 Job 3@2 DenAddOn"}));
    // The header's room count is updated as well.
    EXPECT_EQ(q->fGetHeadersRoomCount(), 2);
    EXPECT_EQ(orphans(), 0);
}

TEST_F(QuoteRooms, SeparateDeleteAndRenumberGiveTheSameResult) {
    int n = makeQuote({"A", "B", "C"}, 1);
    ASSERT_TRUE(q->FindRoom(1));
    // Delete, renumber and recount as three calls, in that order, give the same result as
    // pDeleteRoomAndRenumber.
    q->pQuoteDeleteRoom();
    q->pSetQuoteRoomNumbers();
    q->pUpdateRoomCount();
    EXPECT_EQ(picture(n), (V{"1 1 B: 1.B1[]", "2 2 C: 1.C1[]", "addons:"}));
    EXPECT_EQ(q->fGetHeadersRoomCount(), 2);
}

TEST_F(QuoteRooms, AppendedRoomsAreNumberedAfterTheLast) {
    int n = makeQuote({"A", "B"});
    // An appended room takes the number after the last room and becomes current.
    q->AppendRoom("C");
    EXPECT_EQ(q->fGetRoomIdInteger(), 3);
    EXPECT_EQ(q->fGetRoomNo(), 3);
    EXPECT_EQ(q->ChoiceNo(44), 0);
    // Its parameters start at 0, not null.
    EXPECT_FALSE(q->roomRow()["Parm44"].isNull());
    // Lists the quote's rooms other than room 2, by number when the third argument is 1 and by
    // name when it is 2.
    EXPECT_EQ(q->fGetAvailRooms(n, 2, 1), (V{"1", "3"}));
    EXPECT_EQ(q->fGetAvailRooms(n, 2, 2), (V{"A", "C"}));
    EXPECT_EQ(q->fGetRoomList(), (V{"1 - A", "2 - B", "3 - C"}));
}

TEST_F(QuoteRooms, InsertingAtLineThreeShiftsTheRest) {
    int n = makeQuote({"K"}, 5, 1);
    q->pAdjustForInsertQuote(3);
    q->pAppendNewParts(n, 1, "NEW", 0, 0, 0, 0, 0, 0, 1, 0, 0, 3);
    EXPECT_EQ(picture(n)[0], "1 1 K: 1.K1[M11] 2.K2[M21] 3.NEW[] 4.K3[M31] 5.K4[M41] 6.K5[M51]");
    // The new part is current.
    EXPECT_EQ(q->fGetPartIdInteger(), 3);
}

TEST_F(QuoteRooms, DeletingALineClosesTheGap) {
    int n = makeQuote({"K"}, 3, 2);
    ASSERT_TRUE(q->FindPart(1));
    q->pQuoteDeleteUnitCabinet();
    // Parts 2 and 3 move down to 1 and 2, taking their mods with them.
    EXPECT_EQ(picture(n)[0], "1 1 K: 1.K2[M21,M22] 2.K3[M31,M32]");
    EXPECT_EQ(orphans(), 0);
}

TEST_F(QuoteRooms, MovingTheOnlyPartEmptiesTheRoom) {
    int n = makeQuote({"A", "B"}, 2, 1);
    ASSERT_TRUE(q->FindRoom(1));
    // A keeps one part, so the move below takes its last one.
    q->pQuoteDeleteUnitCabinet();  // A keeps one part
    ASSERT_TRUE(q->FindPart(1));
    // fGetNextPartId(n, 2) gives the next free part id in room 2, here 3.
    q->pMovePart(n, 1, q->fGetNextPartId(n, 2), 1, 2);
    EXPECT_EQ(picture(n), (V{"1 1 A:", "2 2 B: 1.B1[M11] 2.B2[M21] 3.A2[M21]", "addons:"}));
    // Room A, still current, has no parts left.
    EXPECT_EQ(q->NoParts(), 0);
}

TEST_F(QuoteRooms, MovingFromTheMiddleRenumbersTheSource) {
    int n = makeQuote({"A", "B"}, 3, 1);
    q->pMovePart(n, 1, q->fGetNextPartId(n, 2), 2, 2);
    EXPECT_EQ(picture(n)[0], "1 1 A: 1.A1[M11] 2.A3[M31]");
    EXPECT_EQ(picture(n)[1], "2 2 B: 1.B1[M11] 2.B2[M21] 3.B3[M31] 4.A2[M21]");
}

TEST_F(QuoteRooms, SwappingExchangesLinesWithTheirMods) {
    int n = makeQuote({"K"}, 3, 1);
    ASSERT_TRUE(q->FindPart(1));
    EXPECT_TRUE(q->fFirstPart());
    EXPECT_FALSE(q->fLastPart());
    q->pSwapPartPositions(n, 1, 2, 1);
    EXPECT_EQ(picture(n)[0], "1 1 K: 1.K2[M21] 2.K1[M11] 3.K3[M31]");
    EXPECT_EQ(q->PartName(), "K1");  // the moved line stays current
    q->pSwapPartPositions(n, 1, 3, 2);
    EXPECT_EQ(picture(n)[0], "1 1 K: 1.K2[M21] 2.K3[M31] 3.K1[M11]");
    EXPECT_TRUE(q->fLastPart());
}

TEST_F(QuoteRooms, QuantityNeverDropsBelowOneByStepping) {
    makeQuote({"K"}, 1);
    ASSERT_TRUE(q->FindPart(1));
    // Stepping below 1 keeps the quantity at 1 and beeps once.
    q->pChangeCabinetQty(-1);
    EXPECT_EQ(q->PartQty(), 1);
    EXPECT_EQ(port.beeps(), 1);
    q->pChangeCabinetQty(1);
    q->pChangeCabinetQty(1);
    EXPECT_EQ(q->PartQty(), 3);
    q->pChangeCabinetQty(-1);
    EXPECT_EQ(q->PartQty(), 2);
    // pSetPartQty sets the quantity directly.
    q->pSetPartQty(40);
    EXPECT_EQ(q->PartQty(), 40);
}

TEST_F(QuoteRooms, AppendCabinetTakesTheCatalogDefaults) {
    // The cabinet entry supplies GroupNo, HingeSType, ModsMask and ModsMask2 as checked below;
    // finish types are looked up under the cabinet name with a slash suffix.
    catalog.cabinets["B15"] = {1, 2, 7, 9};
    catalog.finishTypes["B15/EU"] = 13;
    catalog.finishTypes["B15/"] = 1;
    int n = makeQuote({"K"}, 2);
    struct Case { const char* cbx; int finish, hinge; };
    // Frameless box with plywood ends keeps the plain finish kind but hinges the frameless way.
    for (const Case& c : {Case{"", 1, 2}, Case{"FM", 1, 16}}) {
        q->SetChoiceAbbrev("CBX", c.cbx);
        q->pQuoteAppendCabinet("B15", 0);
        Row p = q->partRow();
        // Both boxes give finish 1, so the "B15/EU" value of 13 is not taken for either.
        EXPECT_EQ(p.i("FinishSType"), c.finish) << c.cbx;
        EXPECT_EQ(p.i("HingeSType"), c.hinge) << c.cbx;
        EXPECT_EQ(p.i("GroupNo"), 1);
        EXPECT_EQ(p.i("ModsMask"), 7);
        EXPECT_EQ(p.i("ModsMask2"), 9);
        EXPECT_EQ(p.i("Qty"), 1);
    }
    // Both appended cabinets follow the room's existing parts.
    EXPECT_EQ(picture(n)[0], "1 1 K: 1.K1[] 2.K2[] 3.B15[] 4.B15[]");
    // A cabinet missing from the catalog throws DbError.
    EXPECT_THROW(q->pQuoteAppendCabinet("NOPE", 0), DbError);
}

TEST_F(QuoteRooms, PartTypeRanges) {
    struct Case { int type; bool sqInch, sqFeet, metric, custom; };
    // Boundaries: up to 79 no kind, 80 to 100 square inch with 100 also custom, 120 to 250 square
    // feet, 251 none, 600 square feet, 1000 to 1999 metric, 2999 square feet.
    const Case cases[] = {{79, false, false, false, false},  {80, true, false, false, false},
                          {100, true, false, false, true},   {120, false, true, false, false},
                          {250, false, true, false, false},  {251, false, false, false, false},
                          {600, false, true, false, false},  {1000, false, false, true, false},
                          {1999, false, false, true, false}, {2999, false, true, false, false}};
    makeQuote({"K"}, 1);
    ASSERT_TRUE(q->FindPart(1));
    for (const auto& c : cases) {
        q->pSetPartType(c.type);
        EXPECT_EQ(q->fCustomPartTypeSqInch(), c.sqInch) << c.type;
        EXPECT_EQ(q->fCustomPartTypeSqFeet(), c.sqFeet) << c.type;
        EXPECT_EQ(q->fCustomPartTypeMetric(), c.metric) << c.type;
        EXPECT_EQ(q->fCustomCabinet(), c.custom) << c.type;
    }
    // These checks take the type number directly and need no current part.
    EXPECT_TRUE(TQuote::fCustomMetalInserts(2405));
    EXPECT_FALSE(TQuote::fCustomMetalInserts(1411));
    EXPECT_TRUE(TQuote::fCustomEndFillerWainscot(2321));
    EXPECT_FALSE(TQuote::fCustomEndFillerWainscot(2318));
    EXPECT_TRUE(TQuote::fCustomPlyPan(2332));
    EXPECT_TRUE(TQuote::fCustomFoilDoorDF(1311));
    EXPECT_TRUE(TQuote::fCustomFixedPrice(699));
}

TEST_F(QuoteRooms, RoomParametersByNumberAndName) {
    makeQuote();
    // Choices can be set by parameter number or by code; StyleNo reads parameter 1, and CBX is
    // parameter 18, as fGetCurrRoomParmNo shows.
    q->SetChoiceNo(1, 7);
    q->SetChoiceAbbrev("STY", "SHK");
    q->SetChoiceNo(18, 3);
    q->SetChoiceAbbrev("CBX", "B");
    EXPECT_EQ(q->StyleNo(), 7);
    EXPECT_EQ(q->fGetCurrRoomCabStyle(), "SHK");
    EXPECT_EQ(q->fGetCurrRoomParmNo("CBX"), 3);
    // An unknown code reads as 0, and an unknown field reads as empty text.
    EXPECT_EQ(q->fGetCurrRoomParmNo("XYZ"), 0);  // no such parameter
    EXPECT_EQ(q->fGetCurrRoomParmValue("NOFIELD"), "");
    EXPECT_TRUE(q->fBasicsBox());
    q->pSetRoomsCustomFin("FIN", "Sage");
    EXPECT_EQ(q->fGetCurrRoomCustomFin("FIN"), "Sage");
    // Setting an unknown code throws DbError.
    EXPECT_THROW(q->SetChoiceAbbrev("NOFIELD", "X"), DbError);
}

TEST_F(QuoteRooms, RoomHelpersReadTheRoomsAbbreviations) {
    makeQuote();
    // Nothing chosen yet.
    EXPECT_EQ(q->fGetCurrRoomCabSpecie(), "");
    EXPECT_EQ(q->fGetCurrRoomDRF(), "");
    EXPECT_EQ(q->fGetCurrRoomImageAbbrev(), "");
    EXPECT_FALSE(q->fRoomIsTandem());
    struct Case {
        const char *sty, *upd, *drf, *spc, *dra;
        const char* image;
        bool tandem;
    };
    const Case cases[] = {
        {"SHK", "RP", "SL", "MAP", "TN", "SHKRS", true},
        {"SHK", "", "SL", "", "TNX", "SHKS", true},   // an empty upper door adds nothing
        {"SHK", "RP", "", "C", "DF2", "SHKR", false},
        {"PKG*V", "RP", "SL", "M", "T", "PKG*V", false},  // a packaged style stands alone
        {"XX", "RP", "SL", "", "", "XX", false},
    };
    for (const Case& c : cases) {
        for (const auto& [code, v] : {std::pair{"STY", c.sty}, std::pair{"UPD", c.upd}, std::pair{"DRF", c.drf},
                                      std::pair{"SPC", c.spc}, std::pair{"DRA", c.dra}})
            q->SetChoiceAbbrev(code, v);
        EXPECT_EQ(q->fGetCurrRoomImageAbbrev(), c.image) << c.sty << c.upd << c.drf;
        EXPECT_EQ(q->fGetCurrRoomCabSpecie(), c.spc);
        EXPECT_EQ(q->fGetCurrRoomDRF(), c.drf);
        // DRA values TN and TNX count as tandem, while T and DF2 do not.
        EXPECT_EQ(q->fRoomIsTandem(), c.tandem) << c.dra;
    }
}

}  // namespace
}  // namespace lumenta::test
