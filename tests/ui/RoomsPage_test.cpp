// The Rooms page's rules on the shipped demo catalog: choice lists with the reasons of the
// blocked choices, automatic picks, what a choice resets, the whole-room check after a
// catalog or style change, the copy question of the custom doors, notices and completeness.
#include <gtest/gtest.h>

#include <algorithm>

#include "catalog/CatalogBuilder.h"
#include "quote/CatalogQuoteFixture.h"
#include "ui/PrMainRooms.h"

namespace lumenta::test {
namespace {

class RoomsPageTest : public DemoCatalogQuoteTest {
protected:
    std::unique_ptr<TRoomsPage> page;

    void SetUp() override {
        DemoCatalogQuoteTest::SetUp();
        page = std::make_unique<TRoomsPage>(*q, *pricing, port, clock, "Drovik, Inc.");
    }

    int parm(const char* code) { return cat->GetParmNo(code); }
    int choiceOf(const char* code) { return q->ChoiceNo(parm(code)); }
    int no(const char* code, const char* abbrev) { return cat->fChoiceNoByAbbrev(code, abbrev); }
    // Takes a choice as the list does; the test fails when the page refuses it.
    void pick(const char* code, const char* abbrev) {
        ASSERT_TRUE(page->pRoomParmChoiceSelected(parm(code), no(code, abbrev))) << code << "=" << abbrev;
    }
    const RoomChoiceItem& item(const std::vector<RoomChoiceItem>& items, const char* abbrev) {
        for (const auto& i : items)
            if (i.abbrev == abbrev) return i;
        ADD_FAILURE() << abbrev << " not listed";
        return items.front();
    }
};

TEST_F(RoomsPageTest, BlockedChoicesAreListedWithTheRuleThatBlocksThem) {
    setChoices({{"CAT", "DEF"}, {"STY", "SHM"}});
    struct Case {
        const char *code, *abbrev;
        const char* reason;  // "" = may be taken
    };
    const Case cases[] = {
        // Species and box masks read at the room's style (Shaker, style 1).
        {"SPC", "M", ""},
        {"SPC", "C", "Blocked by Door Style SHM: catalog mask position 1 is N"},
        {"CBX", "STD", ""},
        {"CBX", "FM", "Blocked by Door Style SHM: catalog mask position 1 is N"},
        // A box mask read at the room's catalog.
        {"CBX", "QR", "Blocked by Catalog DEF: catalog mask position 1 is N"},
        // A room choice's style mask.
        {"FSN", "FS", "Blocked by Door Style SHM: catalog mask position 1 is N"},
        {"FSN", "SAT", ""},
    };
    for (const Case& c : cases) {
        const auto items = page->choices(c.code);
        EXPECT_EQ(item(items, c.abbrev).reason, c.reason) << c.code << "=" << c.abbrev;
    }
    // The catalog is never filtered.
    for (const auto& i : page->choices("CAT"))
        EXPECT_TRUE(i.allowed()) << i.abbrev;
    // A blocked choice cannot be taken: a beep, nothing stored.
    const int beeps = port.beeps();
    EXPECT_FALSE(page->pRoomParmChoiceSelected(parm("SPC"), no("SPC", "C")));
    EXPECT_EQ(port.beeps(), beeps + 1);
    EXPECT_EQ(choiceOf("SPC"), 0);
}

TEST_F(RoomsPageTest, OneAllowedChoiceIsTakenWithoutShowingTheList) {
    setChoices({{"CAT", "DEF"}, {"STY", "SHM"}});
    // Shaker comes in maple only.
    EXPECT_EQ(page->automaticChoice(parm("SPC")), no("SPC", "M"));
    EXPECT_FALSE(page->pRoomParmSelected(parm("SPC")));
    EXPECT_EQ(choiceOf("SPC"), no("SPC", "M"));
    EXPECT_EQ(q->fGetCurrRoomCabSpecie(), "M");
    // Several allowed: the list is shown, nothing stored.
    EXPECT_EQ(page->automaticChoice(parm("CBX")), -1);
    EXPECT_TRUE(page->pRoomParmSelected(parm("CBX")));
    EXPECT_EQ(choiceOf("CBX"), 0);
}

TEST_F(RoomsPageTest, AChoiceResetsTheParametersThatDependOnIt) {
    setChoices({{"CAT", "DEF"},
                {"STY", "SHM"},
                {"CBX", "STD"},
                {"FIN", "HON"},
                {"FOP", "GLZ"},
                {"FSN", "SAT"},
                {"HIN", "HSC"},
                {"DRA", "DFS"},
                {"HAN", "DRL"},
                {"PAK", "CTN"}});
    // A new box: drawers, hinges and the whole finish family are chosen again (each has
    // several choices left in the ultimate box, so none is taken by itself).
    pick("CBX", "U");
    for (const char* code : {"HIN", "DRA", "FIN", "FOP", "FSN"}) {
        EXPECT_EQ(choiceOf(code), 0) << code;
        EXPECT_EQ(q->fGetCurrRoomParmValue(code), "") << code;
    }
    // Untouched: the package and the door preparation.
    EXPECT_EQ(choiceOf("PAK"), no("PAK", "CTN"));
    EXPECT_EQ(choiceOf("HAN"), no("HAN", "DRL"));
    EXPECT_EQ(q->fGetCurrRoomParmValue("CBX"), "U");

    // A drawer front clears the species.
    setChoices({{"SPC", "M"}});
    q->SetChoiceNo(parm("DRF"), 0);
    page->pRoomParmChoiceSelected(parm("FIN"), no("FIN", "HON"));
    EXPECT_EQ(choiceOf("FSN"), 0);  // the finish resets its sheen
    EXPECT_EQ(choiceOf("SPC"), no("SPC", "M"));
}

TEST_F(RoomsPageTest, StyleAndCatalogChoicesRederiveTheRoom) {
    q->pSetPackageUserDefault(no("PAK", "CTN"));
    setChoices({{"FIN", "HON"}, {"HAN", "DRL"}});
    // The framed upgrade line shows the species, doors and fronts.
    pick("CAT", "HFU");
    EXPECT_TRUE(port.saw(TRoomsPage::kDefaultsSelected));
    // Nothing is single in that line: every other shown parameter is empty again, but the
    // package, which takes the dealer's default.
    for (const RoomParmRow& r : page->rows()) {
        if (r.code == "CAT") continue;
        EXPECT_EQ(choiceOf(r.code.c_str()), r.code == "PAK" ? no("PAK", "CTN") : 0) << r.code;
    }
    EXPECT_FALSE(page->ParmSelectionComplete());
    EXPECT_TRUE(port.saw(TRoomsPage::kSelectionIncomplete));

    port.clear();
    setChoices({{"FIN", "HON"}});
    pick("STY", "SLB");
    EXPECT_TRUE(port.saw(TRoomsPage::kDefaultsSelected));
    EXPECT_EQ(choiceOf("STY"), no("STY", "SLB"));  // kept
    // The slab door comes with one upper door and one drawer front.
    EXPECT_EQ(choiceOf("UPD"), no("UPD", "SL"));
    EXPECT_EQ(q->fGetCurrRoomParmValue("DRF"), "SL");
    EXPECT_EQ(choiceOf("SPC"), 0);  // several species
    EXPECT_EQ(choiceOf("FIN"), 0);  // chosen again after the style
    EXPECT_EQ(choiceOf("PAK"), no("PAK", "CTN"));
}

TEST_F(RoomsPageTest, CompleteRoomPassesTheCheck) {
    pick("CAT", "DEF");
    pick("STY", "SHM");
    for (const RoomParmRow& r : page->rows()) {
        if (choiceOf(r.code.c_str()) > 0) continue;
        // Take the first allowed choice of every parameter still empty.
        for (const RoomChoiceItem& i : page->choices(r.parmNo))
            if (i.allowed()) {
                pick(r.code.c_str(), i.abbrev.c_str());
                break;
            }
    }
    port.clear();
    EXPECT_TRUE(page->ParmSelectionComplete());
    EXPECT_TRUE(port.texts().empty());
    // Every row shows its choice.
    for (const RoomParmRow& r : page->rows())
        EXPECT_FALSE(r.selection.empty()) << r.code;
}

TEST_F(RoomsPageTest, NoticesOfParticularChoices) {
    setChoices({{"CAT", "DEF"}, {"STY", "SHM"}, {"CBX", "STD"}});
    struct Case {
        const char *code, *abbrev;
        const char* notice;
    };
    const Case cases[] = {
        {"DRA", "TN", TRoomsPage::kTandem},
        {"FPR", "BD", TRoomsPage::kBeading},
        {"CBX", "WG", TRoomsPage::kWoodgrainBox},
    };
    for (const Case& c : cases) {
        port.clear();
        pick(c.code, c.abbrev);
        EXPECT_TRUE(port.saw(c.notice))
            << c.code << "=" << c.abbrev << ::testing::PrintToString(port.texts());
    }
    // Other choices say nothing.
    port.clear();
    pick("DRA", "DF2");
    pick("FPR", "SQ");
    EXPECT_TRUE(port.texts().empty()) << ::testing::PrintToString(port.texts());
}

TEST_F(RoomsPageTest, LowerDoorCopiesTheUpperDoorWhenAsked) {
    setChoices(
        {{"CAT", "CUS"}, {"STY", "VCF"}, {"CBX", "STD"}, {"SPC", "M"}, {"CUPD", "CSH"}, {"COE-U", "BV"}});
    // Four lower doors fit: the list would be shown, but the copy answers it.
    port.answerYes();
    EXPECT_FALSE(page->pRoomParmSelected(parm("CLOD")));
    EXPECT_TRUE(port.saw(TRoomsPage::kCopyUpperDoor));
    EXPECT_EQ(q->fGetCurrRoomParmValue("CLOD"), "CSH");
    EXPECT_EQ(q->fGetCurrRoomParmValue("COE-L"), "BV");  // its details come along

    // Without the copy the list is shown and nothing changes.
    setChoices({{"CLOD", "CRP"}});
    port.answerNo();
    EXPECT_TRUE(page->pRoomParmSelected(parm("CLOD")));
    EXPECT_EQ(q->fGetCurrRoomParmValue("CLOD"), "CRP");
}

TEST_F(RoomsPageTest, RoomsAreAddedRenamedAndDeleted) {
    // With one room the delete button stays off, whatever is typed.
    for (const char* typed : {"", "Pantry"})
        EXPECT_FALSE(page->fDeleteRoomEnabled(typed)) << typed;
    EXPECT_FALSE(page->AddRoomBtnClick("   "));
    EXPECT_TRUE(port.texts().empty());

    ASSERT_TRUE(page->AddRoomBtnClick(" Pantry "));
    port.expectTexts({TRoomsPage::kDefaultsSelected});
    EXPECT_EQ(q->RoomName(), "Pantry");
    EXPECT_EQ(q->fGetCurrRoomParmValue("CAT"), "DEF");  // the first available catalog
    EXPECT_EQ(q->fGetHeadersRoomCount(), 2);
    const auto known = q->fLoadRoomNames();
    EXPECT_NE(std::find(known.begin(), known.end(), "Pantry"), known.end());
    EXPECT_EQ(page->roomPanelCaption(), "Room 2  -  Pantry");

    EXPECT_TRUE(page->ChangeRoomBtnClick("Butler's Pantry"));
    EXPECT_TRUE(page->fDeleteRoomEnabled(""));
    EXPECT_FALSE(page->fDeleteRoomEnabled("Bath"));

    const auto rooms = fQuoteRooms(*q);
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(rooms[1].text(), "2 - Butler's Pantry");
    page->RoomNameGridSelect(rooms[0].roomId);
    EXPECT_EQ(q->RoomName(), "Kitchen");

    port.clear();
    port.answerNo().answerYes();
    EXPECT_FALSE(page->DelRoomBtnClick());
    EXPECT_TRUE(page->DelRoomBtnClick());
    port.expectTexts({"  Delete Kitchen ?", "  Delete Kitchen ?"});
    ASSERT_EQ(fQuoteRooms(*q).size(), 1u);
    EXPECT_EQ(fQuoteRooms(*q)[0].text(), "1 - Butler's Pantry");
    EXPECT_FALSE(page->DelRoomBtnClick());  // the last room stays
}

TEST_F(RoomsPageTest, StylePictureOfTheRoom) {
    std::string caption;
    EXPECT_TRUE(page->fStyleImage(caption).empty());  // no style yet
    setChoices({{"CAT", "DEF"}, {"STY", "SHM"}});
    const Bytes image = page->fStyleImage(caption);
    ASSERT_GT(image.size(), 8u);
    EXPECT_EQ(image[1], 'P');  // a PNG
    EXPECT_EQ(caption.front(), '[');
    EXPECT_EQ(caption.back(), ']');
}

}  // namespace
}  // namespace lumenta::test
