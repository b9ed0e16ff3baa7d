// The Cabinets page's rules on the shipped demo catalog: colour marks and descriptions of the
// tree and search list in the room, the notices, questions and checks of adding a cabinet, and
// the editing of the room's part list (quantity, sides, order, delete, move, custom sizes).
#include <gtest/gtest.h>

#include "quote/CatalogQuoteFixture.h"
#include "quote/PrQuote.h"
#include "ui/PrMainCabinets.h"

namespace lumenta::test {
namespace {

class CabinetsPageTest : public DemoCatalogQuoteTest {
protected:
    std::unique_ptr<TCabinetsPage> page;

    void SetUp() override {
        DemoCatalogQuoteTest::SetUp();
        page = std::make_unique<TCabinetsPage>(*q, *pricing, port);
    }

    // A complete Shaker room of the standard line (box STD).
    void shakerRoom() {
        setChoices({{"CAT", "DEF"},
                    {"STY", "SHM"},
                    {"CBX", "STD"},
                    {"FIN", "NAT"},
                    {"FOP", "NON"},
                    {"FSN", "SAT"},
                    {"FPR", "SQ"},
                    {"HIN", "EHS"},
                    {"DRA", "DF2"},
                    {"HAN", "DRL"},
                    {"HDO", "NH"},
                    {"HDR", "NH"},
                    {"PAK", "BW"}});
        page->fRoomChanged();
    }
    // Appends through the page; the test fails when nothing was added.
    int append(const char* name) {
        const CabinetAddResult r = page->pAppendOrInsertCabinet(name, true);
        EXPECT_TRUE(r.added) << name << ::testing::PrintToString(port.texts());
        return r.partId;
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const CabinetRow& r : page->rows())
            out.push_back(std::to_string(r.partId) + ":" + r.partName);
        return out;
    }
    const CabinetRow& row(const std::vector<CabinetRow>& rows, int partId) {
        for (const CabinetRow& r : rows)
            if (r.partId == partId) return r;
        ADD_FAILURE() << "no part " << partId;
        return rows.front();
    }
};

TEST_F(CabinetsPageTest, MarksAndDescriptionsFollowTheRoom) {
    shakerRoom();
    struct Case {
        const char* part;
        CabinetMark mark;
        const char* desc;
    };
    const Case cases[] = {
        {"B09", CabinetMark::Plain, "Base 9\" Wide, 1 Door, 1 Drawer       $257"},
        {"B15", CabinetMark::Green, "Base 15\" Wide, 1 Door, 1 Drawer       $299"},
        {"B21", CabinetMark::Yellow, "Base 21\" Wide, 1 Door, 1 Drawer       $341"},
        // Frameless only: the framed box rules it out.
        {"B24-EU", CabinetMark::Red, "Base 24\" Full-Access Frameless Only       N/A"},
        {"WH42-CUST", CabinetMark::Plain, "Wood Hood 42\" Custom Design       Custom"},
        {"CD-SQIN", CabinetMark::Plain, "Custom Size Door (per sq in)       $.1 per sq in"},
        {"CPNL-SQFT", CabinetMark::Plain, "Custom Flat Panel (per sq ft)       $13.25 per sq ft"},
        {"Cust-Cabinet", CabinetMark::Plain, "Custom Cabinet (Designer)       $4,000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(page->fCabinetMark(c.part), c.mark) << c.part;
        EXPECT_EQ(page->pShowCabinetDesc(c.part), c.desc) << c.part;
    }
    EXPECT_TRUE(port.texts().empty()) << ::testing::PrintToString(port.texts());
    // A part the catalog does not have is drawn plainly; its description is the error.
    EXPECT_EQ(page->fCabinetMark("NOSUCH"), CabinetMark::Plain);
    EXPECT_EQ(page->pShowCabinetDesc("NOSUCH"), "");
    port.expectTexts({"Part:  \"NOSUCH\"  Not Found in Price List"});
}

TEST_F(CabinetsPageTest, MarksAreAskedAgainWhenTheRoomChanges) {
    setChoices({{"CAT", "DEF"}, {"STY", "SHM"}});
    EXPECT_TRUE(page->fRoomChanged());  // the first look builds the tree
    EXPECT_TRUE(page->extLeadTimeVisible());
    // Without a box nothing is priced yet.
    EXPECT_EQ(page->fCabinetMark("B09"), CabinetMark::Red);
    shakerRoom();
    EXPECT_EQ(page->fCabinetMark("B09"), CabinetMark::Plain);
    // Same catalog setting: the tree stays; a catalog without automatic custom items hides
    // the legend and rebuilds the tree.
    EXPECT_FALSE(page->fRoomChanged());
    setChoices({{"CAT", "EMC"}});
    EXPECT_TRUE(page->fRoomChanged());
    EXPECT_FALSE(page->extLeadTimeVisible());
}

TEST_F(CabinetsPageTest, SearchListIsAPrefixMatchOfTheShownParts) {
    shakerRoom();
    const auto all = page->searchList("");
    EXPECT_EQ(all.front(), "B09");
    const std::vector<std::string> b3 = {"B30", "B30-2GL", "B33", "B36", "B39"};
    EXPECT_EQ(page->searchList("b3"), b3);
    EXPECT_TRUE(page->searchList("zz").empty());
    // The tree shows the same parts, at its fourth level.
    std::size_t parts = 0;
    for (const auto& group : page->outline().children)
        for (const auto& cls : group.children)
            parts += cls.children.size();
    EXPECT_EQ(parts, all.size());
}

TEST_F(CabinetsPageTest, AddingShowsTheNoticesAndAsksTheQuestionsOfTheItem) {
    struct Case {
        const char* part;
        const char* catalog;             // the room's catalog for the tall-cabinet notice
        int answer;                      // -1 no question, 0 No, 1 Yes
        std::vector<std::string> texts;  // shown, in order
        bool added;
        bool customCabinet;
    };
    const std::string notAvailable = "Part:  B24-EU  Not Available with Shaker";
    const Case cases[] = {
        {"B09", "DEF", -1, {}, true, false},
        {"SPRAY-TU", "DEF", -1, {TCabinetsPage::kHazardous}, true, false},
        {"SS1BLOCK", "DEF", 0, {TCabinetsPage::kColorBlocks}, false, false},
        {"SS1BLOCK", "DEF", 1, {TCabinetsPage::kColorBlocks}, true, false},
        {"Cust-Cabinet", "DEF", 0, {TCabinetsPage::kCustomCabinetDesigner}, false, false},
        {"Cust-Cabinet", "DEF", 1, {TCabinetsPage::kCustomCabinetDesigner}, true, true},
        {"U24102", "DEF", -1, {TCabinetsPage::kTallVeneer}, true, false},
        {"B24-EU", "DEF", -1, {notAvailable}, false, false},
        {"NOSUCH", "DEF", -1, {"Part:  \"NOSUCH\"  Not Found in Price List"}, false, false},
    };
    for (const Case& c : cases) {
        shakerRoom();
        setChoices({{"CAT", c.catalog}});
        port.clear();
        if (c.answer == 1) port.answerYes();
        if (c.answer == 0) port.answerNo();
        const int before = q->NoParts();
        const CabinetAddResult r = page->pPreAppendOrInsertCabinet(c.part, true);
        EXPECT_EQ(port.texts(), c.texts) << c.part;
        EXPECT_EQ(r.added, c.added) << c.part;
        EXPECT_EQ(q->NoParts(), before + (c.added ? 1 : 0)) << c.part;
        EXPECT_EQ(r.customCabinet, c.customCabinet) << c.part;
        if (c.added) {
            EXPECT_EQ(q->PartName(), c.part);
        }
    }
    // In the acrylic line a tall cabinet has its own notice (the part is not offered there).
    setChoices({{"CAT", "EMC"}});
    port.clear();
    page->pPreAppendOrInsertCabinet("U24102", true);
    ASSERT_FALSE(port.texts().empty());
    EXPECT_EQ(port.texts().front(), TCabinetsPage::kTallMarvessa);
}

TEST_F(CabinetsPageTest, EnterInTheTreeAppendsWithoutNoticesOrQuestions) {
    shakerRoom();
    for (const char* part : {"SS1BLOCK", "SPRAY-TU", "U24102", "Cust-Cabinet"}) {
        const CabinetAddResult r = page->CatalogOutlineKeyPress(part);
        EXPECT_TRUE(r.added) << part;
        EXPECT_FALSE(r.customCabinet) << part;  // no designer on this path
    }
    EXPECT_TRUE(port.texts().empty()) << ::testing::PrintToString(port.texts());
    // The availability check still holds.
    EXPECT_FALSE(page->CatalogOutlineKeyPress("B24-EU").added);
    port.expectTexts({"Part:  B24-EU  Not Available with Shaker"});
    EXPECT_EQ(q->NoParts(), 4);
}

TEST_F(CabinetsPageTest, PartsSizedByDimensionAskForTheirSize) {
    shakerRoom();
    struct Case {
        const char* part;
        bool sized;
        const char* unit;
    };
    const Case cases[] = {
        {"CD-SQIN", true, "  Inches  (W x H)"},
        {"CPNL-SQFT", true, "  Inches  (W x H)"},
        {"CD-MM", true, "  Millimeters  (W x H)"},
        {"B09", false, ""},
        {"Cust-Cabinet", false, ""},
    };
    for (const Case& c : cases) {
        if (std::string(c.part) == "Cust-Cabinet") port.answerYes();
        const CabinetAddResult r = page->pPreAppendOrInsertCabinet(c.part, true);
        EXPECT_EQ(r.needsDimensions, c.sized) << c.part;
        const CabinetPartControls ctl = page->dbPartTypeChange();
        EXPECT_EQ(ctl.dimensionsVisible, c.sized) << c.part;
        if (c.sized) {
            EXPECT_TRUE(ctl.dimensions.ends_with(c.unit)) << ctl.dimensions;
        }
        EXPECT_EQ(ctl.customCabinetVisible, std::string(c.part) == "Cust-Cabinet") << c.part;
        port.clear();
        EXPECT_EQ(page->btnModifyCustomOrderedDoorsClick(), c.sized) << c.part;
        if (!c.sized) {
            port.expectTexts({TCabinetsPage::kOnlyForCustomDimensions});
        }
    }
    // A stored size is described.
    page->CabinetGridCellClick(1);
    q->pAppendDimensions(85, 30, 15.5);
    EXPECT_EQ(page->dbPartTypeChange().dimensions, "15 1/2  x  30  Inches  (W x H)");
}

TEST_F(CabinetsPageTest, InsertGoesBeforeTheCurrentPartAppendAfterTheLast) {
    shakerRoom();
    // In an empty room an insert is an append.
    EXPECT_EQ(page->pAppendOrInsertCabinet("B09", false).partId, 1);
    append("B12");
    page->CabinetGridCellClick(2);
    const CabinetAddResult r = page->pAppendOrInsertCabinet("B15", false);
    EXPECT_EQ(r.partId, 2);
    EXPECT_EQ(page->currentPartId(), 2);
    append("B18");
    EXPECT_EQ(names(), (std::vector<std::string>{"1:B09", "2:B15", "3:B12", "4:B18"}));
    // The grid rows show quantity, sides and the colour mark of each part.
    const auto rows = page->rows();
    EXPECT_EQ(row(rows, 2).mark, CabinetMark::Green);
    EXPECT_EQ(row(rows, 1).qty, 1);
    EXPECT_EQ(row(rows, 1).modCount, 0);
    EXPECT_EQ(page->currentPartId(), 4);  // reading the rows keeps the current part
}

TEST_F(CabinetsPageTest, SidesCycleFromChoose) {
    shakerRoom();
    append("B09");
    // Make each side read "Choose" first, then toggle as the buttons do.
    struct Case {
        const char* field;
        int start;
        std::vector<std::string> cycle;
    };
    const Case cases[] = {
        {"FinishSType", 1, {"Left", "Right", "None", "Left"}},
        {"HingeSType", 2, {"Left", "Right", "Left"}},
        {"BlindSType", 13, {"None", "Both", "None"}},
    };
    for (const Case& c : cases) {
        q->pSetSideValue(c.field, c.start);
        EXPECT_EQ(q->GetSideString(c.field), "Choose") << c.field;
        for (const std::string& expected : c.cycle) {
            ASSERT_TRUE(page->pQuoteToggleSide(c.field));
            EXPECT_EQ(q->GetSideString(c.field), expected) << c.field;
        }
    }
    // The grid shows the words.
    const CabinetRow r = page->rows().front();
    EXPECT_EQ(r.finishSide, "Left");
    EXPECT_EQ(r.hingeSide, "Left");
    EXPECT_EQ(r.blindSide, "None");
    // Without parts nothing is toggled.
    q->pQuoteDeleteUnitCabinet();
    EXPECT_FALSE(page->pQuoteToggleSide("FinishSType"));
}

TEST_F(CabinetsPageTest, QuantityBySpinnerAndOverride) {
    shakerRoom();
    append("B09");
    const int beeps = port.beeps();
    page->CabQtyBtnClick(-1);  // at 1: a beep only
    EXPECT_EQ(port.beeps(), beeps + 1);
    EXPECT_EQ(q->PartQty(), 1);
    page->CabQtyBtnClick(+1);
    EXPECT_EQ(q->PartQty(), 2);

    struct Case {
        std::optional<std::string> typed;
        bool stored;
        int qty;
    };
    const Case cases[] = {
        {"12", true, 12},          {"1000", false, 12}, {"0", false, 12}, {"abc", false, 12},
        {std::nullopt, false, 12}, {"999", true, 999},  {" 1 ", true, 1},
    };
    for (const Case& c : cases) {
        port.clear();
        port.answerInput(c.typed);
        EXPECT_EQ(page->pQuantityOverride(), c.stored) << c.typed.value_or("(cancel)");
        EXPECT_EQ(q->PartQty(), c.qty) << c.typed.value_or("(cancel)");
        const bool refused = c.typed && !c.stored;
        EXPECT_EQ(port.saw(TCabinetsPage::kQtyRange), refused) << c.typed.value_or("(cancel)");
        EXPECT_EQ(port.shown().front().caption, TCabinetsPage::kQtyCaption);
    }
}

TEST_F(CabinetsPageTest, OrderAndDelete) {
    shakerRoom();
    for (const char* p : {"B09", "B12", "B15"})
        append(p);
    struct Case {
        int part;
        bool up;
        const char* refusal;  // nullptr: moved
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {1, true, TCabinetsPage::kCannotMoveUp, {"1:B09", "2:B12", "3:B15"}},
        {3, false, TCabinetsPage::kCannotMoveDown, {"1:B09", "2:B12", "3:B15"}},
        {3, true, nullptr, {"1:B09", "2:B15", "3:B12"}},
        {1, false, nullptr, {"1:B15", "2:B09", "3:B12"}},
    };
    for (const Case& c : cases) {
        port.clear();
        page->CabinetGridCellClick(c.part);
        const bool moved = c.up ? page->btnMovePartUpClick() : page->btnMovePartDownClick();
        EXPECT_EQ(moved, c.refusal == nullptr) << c.part;
        if (c.refusal) {
            port.expectTexts({c.refusal});
        } else {
            EXPECT_EQ(page->currentPartId(), c.part + (c.up ? -1 : 1));  // the part stays current
        }
        EXPECT_EQ(names(), c.after) << c.part;
    }
    page->CabinetGridCellClick(2);
    port.clear();
    port.answerNo();
    EXPECT_FALSE(page->CabDelBtnClick());
    port.answerYes();
    EXPECT_TRUE(page->CabDelBtnClick());
    port.expectTexts({"Delete B09 ?", "Delete B09 ?"});
    EXPECT_EQ(names(), (std::vector<std::string>{"1:B15", "2:B12"}));
}

TEST_F(CabinetsPageTest, MovingAPartToAnotherRoom) {
    shakerRoom();
    // One room: nowhere to go; no part: nothing to move.
    EXPECT_FALSE(page->fMayMoveCabinet());
    port.expectTexts({TCabinetsPage::kNoPartToMove});
    append("B09");
    port.clear();
    EXPECT_FALSE(page->fMayMoveCabinet());
    port.expectTexts({TCabinetsPage::kNoRoomForMove});

    q->AppendRoom("Pantry");
    const int pantry = q->fGetRoomIdInteger();
    shakerRoom();
    append("W0930");
    q->FindRoom(1);
    page->RoomNavigatorClick(1);
    EXPECT_EQ(page->roomCaption(), "Room 1  -  Kitchen");
    EXPECT_EQ(page->pUpdatetxtStyleName(), "Shaker");
    const auto targets = page->fGetAvailRooms();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].roomId, pantry);
    EXPECT_EQ(targets[0].name, "Pantry");
    port.clear();
    EXPECT_TRUE(page->pMoveCabinetToADifferentRoom(pantry));
    EXPECT_TRUE(names().empty());
    page->RoomNavigatorClick(pantry);
    EXPECT_EQ(names(), (std::vector<std::string>{"1:W0930", "2:B09"}));  // at the end of that room

    // A custom cabinet stays where it was made.
    port.answerYes();
    page->pPreAppendOrInsertCabinet("Cust-Cabinet", true);
    port.clear();
    EXPECT_FALSE(page->pMoveCabinetToADifferentRoom(1));
    port.expectTexts({"Custom Cabinet *** Cust-Cabinet *** can not be moved."});
    EXPECT_EQ(q->NoParts(), 3);
}

}  // namespace
}  // namespace lumenta::test
