// The add-ons window driven with the keyboard: an add-on refused while incomplete, then
// saved for a room, one edited from the grid, one deleted after the question, Esc leaving
// an edit and then closing with Done.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

#include "DialogFixture.h"
#include "quote/QuoteFixture.h"
#include "ui/widgets/AddOnsDialog.h"

namespace lumenta::test {
namespace {

class AddOnsDialogTest : public QuoteStoreTest, public KeyboardDriver {
protected:
    int quoteNo = 0;
    void SetUp() override {
        QuoteStoreTest::SetUp();
        quoteNo = makeQuote({"Kitchen", "Bath"});
        port.clear();
    }
    Rows addOns() {
        return engine->query("SELECT * FROM QuoteAddOns WHERE QuoteNo = ? ORDER BY AddOnId", {quoteNo});
    }
};

TEST_F(AddOnsDialogTest, KeyboardAddsEditsDeletesAndCloses) {
    TdlgAddOns logic(*q, port);
    AddOnsDialog dlg(logic);
    showActive(dlg);
    ASSERT_EQ(dlg.roomList()->count(), 3);
    EXPECT_EQ(dlg.roomList()->item(0)->text(), "0 - Job Add Ons");
    EXPECT_FALSE(dlg.description()->isEnabled());  // browsing

    // Alt+A: a new add-on, the room list first. Enter at once is refused.
    key(Qt::Key_A, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), dlg.roomList());
    key(Qt::Key_Return);
    port.expectTexts({TdlgAddOns::kIncomplete});
    EXPECT_TRUE(addOns().empty());
    key(Qt::Key_P, Qt::AltModifier);
    type("Delivery");
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dlg.price());
    key(Qt::Key_A, Qt::ControlModifier);
    type("1,250.50");
    key(Qt::Key_Return);
    Rows r = addOns();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].s("AddOnName"), "Delivery");
    EXPECT_DOUBLE_EQ(r[0].d("AddOnPrice"), 1250.5);
    EXPECT_EQ(r[0].i("RoomId"), 0);
    EXPECT_TRUE(r[0].b("WithTax"));
    ASSERT_EQ(dlg.grid()->rowCount(), 1);
    EXPECT_EQ(dlg.grid()->item(0, 2)->text(), "$1,250.50");

    // A credit for the bath, not taxable: the room picked with the arrows, Space unticks.
    key(Qt::Key_A, Qt::AltModifier);
    key(Qt::Key_Down, Qt::NoModifier, 2);
    key(Qt::Key_Tab);
    type("Old vanity");
    key(Qt::Key_Tab);
    key(Qt::Key_A, Qt::ControlModifier);
    type("-35");
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dlg.taxable());
    key(Qt::Key_Space);
    key(Qt::Key_Return);
    r = addOns();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1].i("RoomId"), 2);
    EXPECT_DOUBLE_EQ(r[1].d("AddOnPrice"), -35);
    EXPECT_FALSE(r[1].b("WithTax"));

    // Enter on the grid's first row edits it.
    ASSERT_EQ(QApplication::focusWidget(), dlg.grid());
    key(Qt::Key_Home, Qt::ControlModifier);
    key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), dlg.description());
    EXPECT_EQ(dlg.description()->text(), "Delivery");
    type(" and setup");
    key(Qt::Key_Return);
    EXPECT_EQ(addOns()[0].s("AddOnName"), "Delivery and setup");

    // Esc leaves an edit without storing it.
    key(Qt::Key_E, Qt::AltModifier);
    type(" again");
    key(Qt::Key_Escape);
    EXPECT_EQ(addOns()[0].s("AddOnName"), "Delivery and setup");
    EXPECT_TRUE(dlg.isVisible());

    // The credit deleted after the question.
    key(Qt::Key_Down);
    port.clear();
    port.answerYes();
    key(Qt::Key_D, Qt::AltModifier);
    port.expectTexts({"Delete,  Are You Sure?"});
    r = addOns();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].s("AddOnName"), "Delivery and setup");

    // Esc while browsing is Done.
    key(Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace lumenta::test
