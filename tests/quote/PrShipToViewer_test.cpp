// The ship-to viewer and editor, and the customer-password window, without a screen.
#include "quote/PrShipToViewer.h"
#include "quote/QuoteFixture.h"

namespace lumenta::test {
namespace {

using QuoteShipToViewer = QuoteStoreTest;

// Two refusals are checked here: pressing delete on an empty ship-to table only shows a message,
// and the default address can never be deleted, not even after a confirmation.
TEST_F(QuoteShipToViewer, DeleteIsRefusedOnEmptyTableAndForTheDefault) {
    TShipToViewer viewer(*q, port);
    TShipToEditor editor(*q);
    // FormShow loads the still empty table, so the DeleteClick that follows finds no current
    // record and shows only the "not a record" message.
    viewer.FormShow();
    viewer.DeleteClick();
    EXPECT_EQ(port.texts(), std::vector<std::string>{"There is not a record to delete!"});

    // Each address is stored only by the editor's OKClick after AddNewClick; the third address,
    // ended with CancelClick, leaves no row, which is why the count is 2.
    for (const char* name : {"Shop", "Yard"}) {
        viewer.AddNewClick();
        editor.SetField("ShipName", name);
        editor.OKClick();
    }
    viewer.AddNewClick();
    editor.SetField("ShipName", "Dropped");
    editor.CancelClick();
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteShipTo").toInt(), 2);

    // FormShow is called again so the viewer reloads the two rows that were just added; NextClick
    // then moves from Shop to Yard.
    viewer.FormShow();
    viewer.NextClick();
    EXPECT_EQ(q->shipToRow().s("ShipName"), "Yard");
    // After SetDefaultClick the viewer stays on Yard, now first in order, and disables delete; a
    // DeleteClick on it asks nothing and removes nothing.
    viewer.SetDefaultClick();
    EXPECT_EQ(q->shipToRow().s("ShipName"), "Yard");  // the default now comes first
    EXPECT_FALSE(viewer.DeleteEnabled());
    port.clear();
    viewer.DeleteClick();
    EXPECT_TRUE(port.texts().empty());
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteShipTo").toInt(), 2);

    viewer.NextClick();
    EXPECT_TRUE(viewer.DeleteEnabled());
    // Two answers are queued in order: the first confirmation gets No and keeps both rows, the
    // second gets Yes and removes Shop, and both times the same question is shown.
    port.answerNo().answerYes();
    viewer.DeleteClick();
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteShipTo").toInt(), 2);
    viewer.DeleteClick();
    EXPECT_EQ(port.texts(Shown::Confirm),
              std::vector<std::string>(2, "Are you sure you want to delete this Address?"));
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteShipTo").toInt(), 1);

    // EditClick opens the current row (Yard) in the editor, and the change becomes visible through
    // the store's ship-to row only once OKClick is pressed.
    viewer.EditClick();
    editor.SetField("ShipCity", "Ashford");
    editor.OKClick();
    EXPECT_EQ(q->shipToRow().s("ShipCity"), "Ashford");
}

// Prior and Next stop at the first and last rows instead of wrapping around. Marking an address as
// default copies it into the dealer row, and record numbers are handed out again after a delete.
TEST_F(QuoteShipToViewer, NavigationDefaultCopyAndDeletingTheLastOne) {
    TShipToViewer viewer(*q, port);
    TShipToEditor editor(*q);
    for (const char* name : {"Shop", "Yard", "Barn"}) {
        viewer.AddNewClick();
        editor.SetField("ShipName", name);
        editor.SetField("ShipCity", std::string(name) + " City");
        editor.OKClick();
    }
    auto shown = [&] { return viewer.CurrentRow().s("ShipName"); };
    viewer.FormShow();
    EXPECT_EQ(shown(), "Shop");
    viewer.PriorClick();  // already the first: stays
    EXPECT_EQ(shown(), "Shop");
    viewer.NextClick();
    viewer.NextClick();
    EXPECT_EQ(shown(), "Barn");
    viewer.NextClick();  // already the last: stays
    EXPECT_EQ(shown(), "Barn");

    // The default moves to the front, its address goes into the dealer record, the other
    // mark is cleared.
    viewer.SetDefaultClick();
    EXPECT_EQ(shown(), "Barn");
    EXPECT_TRUE(viewer.CurrentIsDefault());
    EXPECT_EQ(q->dealerRow().s("ShipCity"), "Barn City");
    viewer.NextClick();
    viewer.SetDefaultClick();
    EXPECT_EQ(shown(), "Shop");
    // However often the default is moved, only one row keeps its Default flag set.
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteShipTo WHERE \"Default\" = 1").toInt(), 1);
    EXPECT_EQ(q->dealerRow().s("ShipName"), "Shop");

    // Editing the default address keeps the dealer's copy the same; another one leaves it.
    ASSERT_TRUE(viewer.EditClick());
    editor.SetField("ShipCity", "Ashford");
    editor.OKClick();
    EXPECT_EQ(q->dealerRow().s("ShipCity"), "Ashford");
    viewer.NextClick();
    ASSERT_TRUE(viewer.EditClick());
    editor.SetField("ShipCity", "Elsewhere");
    editor.OKClick();
    EXPECT_EQ(q->dealerRow().s("ShipCity"), "Ashford");

    // The highest number deleted is given again to the next new address.
    viewer.FormShow();
    viewer.NextClick();
    viewer.NextClick();
    // The rows are numbered 1 to 3, so removing RecNo 3 leaves 2 as the highest, and the Loft
    // address added next gets 3 again.
    ASSERT_EQ(viewer.CurrentRow().i("RecNo"), 3);
    port.answerYes();
    viewer.DeleteClick();
    viewer.AddNewClick();
    editor.SetField("ShipName", "Loft");
    editor.OKClick();
    EXPECT_EQ(viewer.CurrentRow().i("RecNo"), 3);

    // Down to the default one alone, which stays; once it is no longer marked it can go too.
    for (int i = 0; i < 2; ++i) {
        // Each pass starts from FormShow, which puts the default first. NextClick then steps to a
        // row that is not the default, so the confirmed delete can take it.
        viewer.FormShow();
        viewer.NextClick();
        port.answerYes();
        viewer.DeleteClick();
    }
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteShipTo").toInt(), 1);
    viewer.FormShow();
    EXPECT_FALSE(viewer.DeleteEnabled());
    // The flag is cleared straight in the table, because the viewer offers no way to unmark the
    // only address.
    engine->exec("UPDATE QuoteShipTo SET \"Default\" = 0");
    viewer.FormShow();
    port.answerYes();
    viewer.DeleteClick();
    // With the last row gone, the viewer has no current row, and EditClick returns false.
    EXPECT_TRUE(q->fIsTableEmpty());
    EXPECT_TRUE(viewer.CurrentRow().empty());
    EXPECT_FALSE(viewer.EditClick()) << "nothing to edit";
}

// fProblem returns an empty string for an accepted entry and otherwise the message to show. Length
// is counted in characters, not bytes, so the nine-byte UTF-8 entry passes. Too long and too short
// give different texts, and the empty entry counts as too short. Punctuation is allowed, but the
// entry must hold at least one letter and one digit.
TEST(QuoteCustPassWord, TheEntryMustBeEightMixedCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"abcd1234", ""},
        {"1234567x", ""},
        {"A-B.C/D9", ""},
        {"abcd12345", "The Customer Password can only be 8 Characters!!!!"},
        {"abc1234", "The Customer Password is not 8 Characters!!!!"},
        {"", "The Customer Password is not 8 Characters!!!!"},
        {"abcdefgh", "Password is not both Alphabetic and Numeric!!!"},
        {"12345678", "Password is not both Alphabetic and Numeric!!!"},
        {"\xC3\xA9" "bcd1234", ""},  // eight characters, nine bytes
    };
    for (const auto& [entry, expected] : cases) EXPECT_EQ(TCustPassWord::fProblem(entry), expected) << entry;
}

// The eighth character typed disables the edit and moves focus to OK; later key events are ignored
// until ResetClick enables the edit again and clears the entry.
TEST(QuoteCustPassWord, EightCharactersLockTheEditUntilReset) {
    TCustPassWord dlg;
    dlg.KeyUp("ABCD123");
    EXPECT_TRUE(dlg.EditEnabled());
    EXPECT_FALSE(dlg.OkFocused());
    dlg.KeyUp("ABCD1234");
    EXPECT_FALSE(dlg.EditEnabled());
    EXPECT_TRUE(dlg.OkFocused());
    dlg.KeyUp("ABCD12345");  // the edit is disabled: nothing changes
    EXPECT_EQ(dlg.fGetPassWord(), "ABCD1234");
    dlg.ResetClick();
    EXPECT_TRUE(dlg.EditEnabled());
    EXPECT_EQ(dlg.fGetPassWord(), "");
}

}  // namespace
}  // namespace lumenta::test
