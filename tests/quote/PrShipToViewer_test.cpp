// The ship-to viewer and editor, and the customer-password window, without a screen.
#include "quote/PrShipToViewer.h"
#include "quote/QuoteFixture.h"

namespace lumenta::test {
namespace {

using QuoteShipToViewer = QuoteStoreTest;

TEST_F(QuoteShipToViewer, DeleteIsRefusedOnEmptyTableAndForTheDefault) {
    TShipToViewer viewer(*q, port);
    TShipToEditor editor(*q);
    viewer.FormShow();
    viewer.DeleteClick();
    EXPECT_EQ(port.texts(), std::vector<std::string>{"There is not a record to delete!"});

    for (const char* name : {"Shop", "Yard"}) {
        viewer.AddNewClick();
        editor.SetField("ShipName", name);
        editor.OKClick();
    }
    viewer.AddNewClick();
    editor.SetField("ShipName", "Dropped");
    editor.CancelClick();
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteShipTo").toInt(), 2);

    viewer.FormShow();
    viewer.NextClick();
    EXPECT_EQ(q->shipToRow().s("ShipName"), "Yard");
    viewer.SetDefaultClick();
    EXPECT_EQ(q->shipToRow().s("ShipName"), "Yard");  // the default now comes first
    EXPECT_FALSE(viewer.DeleteEnabled());
    port.clear();
    viewer.DeleteClick();
    EXPECT_TRUE(port.texts().empty());
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteShipTo").toInt(), 2);

    viewer.NextClick();
    EXPECT_TRUE(viewer.DeleteEnabled());
    port.answerNo().answerYes();
    viewer.DeleteClick();
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteShipTo").toInt(), 2);
    viewer.DeleteClick();
    EXPECT_EQ(port.texts(Shown::Confirm),
              std::vector<std::string>(2, "Are you sure you want to delete this Address?"));
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteShipTo").toInt(), 1);

    viewer.EditClick();
    editor.SetField("ShipCity", "Ashford");
    editor.OKClick();
    EXPECT_EQ(q->shipToRow().s("ShipCity"), "Ashford");
}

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
