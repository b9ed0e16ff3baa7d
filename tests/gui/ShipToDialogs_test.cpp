// The ship-to viewer and editor and the customer password dialog, driven with the keyboard.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "DialogFixture.h"
#include "quote/QuoteFixture.h"
#include "ui/widgets/ShipToDialogs.h"

namespace lumenta::test {
namespace {

// Ship-to addresses are added through the logic classes against the same quote store that the
// windows later read.
class ShipToDialogsTest : public QuoteStoreTest, public KeyboardDriver {
protected:
    // Adds an address with no window shown: the viewer's AddNewClick starts the record, then the
    // editor sets the name and posts it with OKClick.
    void addAddress(const char* name) {
        TShipToViewer viewer(*q, port);
        TShipToEditor editor(*q);
        viewer.AddNewClick();
        editor.SetField("ShipName", name);
        editor.OKClick();
    }
    // Tries a line edit first and then a label, since a field may be either; if neither is found
    // it records a failure and returns an empty string.
    static QString text(QWidget* w, const char* child) {
        if (auto* e = w->findChild<QLineEdit*>(child)) return e->text();
        if (auto* l = w->findChild<QLabel*>(child)) return l->text();
        ADD_FAILURE() << "no " << child;
        return {};
    }
};

TEST_F(ShipToDialogsTest, ViewerAndEditorByKeyboard) {
    addAddress("Shop");
    addAddress("Yard");
    whenOpen("TShipToViewer", [&](QWidget* v) {
        EXPECT_EQ(v->windowTitle(), "Ship To Address Viewer");
        EXPECT_EQ(text(v, "ShipName"), "Shop");
        EXPECT_EQ(text(v, "Default"), "No");
        // With two addresses, "Shop" shows first and PageDown moves to "Yard"; a second PageDown
        // from "Yard" brings "Shop" back.
        key(Qt::Key_PageDown);
        EXPECT_EQ(text(v, "ShipName"), "Yard");
        key(Qt::Key_S, Qt::AltModifier);  // Set This Address as Default
        EXPECT_EQ(text(v, "ShipName"), "Yard");
        EXPECT_EQ(text(v, "Default"), "Yes");
        // The default address cannot be deleted, so Delete is disabled while it is shown and
        // enabled again on "Shop".
        EXPECT_FALSE(v->findChild<QPushButton*>("btnDelete")->isEnabled()) << "the default stays";
        key(Qt::Key_PageDown);
        EXPECT_EQ(text(v, "ShipName"), "Shop");
        EXPECT_TRUE(v->findChild<QPushButton*>("btnDelete")->isEnabled());

        // A new address: a zip that is not digits is refused and keeps the focus.
        whenOpen("TShipToEditor", [&](QWidget* e) {
            EXPECT_EQ(e->windowTitle(), "Ship To Address Editor");
            EXPECT_EQ(QApplication::focusWidget()->objectName(), "ShipName");
            type("Barn");
            // From "ShipName", five Tab presses reach "ShipZip".
            key(Qt::Key_Tab, Qt::NoModifier, 5);
            ASSERT_EQ(QApplication::focusWidget()->objectName(), "ShipZip");
            // "4540" has only four digits, so Enter is refused: the message is shown, the editor
            // stays open and the zip keeps the focus.
            type("4540");
            key(Qt::Key_Return);
            EXPECT_TRUE(port.saw("Zip Code: Zip takes digits only: 12345 or 12345-6789."));
            EXPECT_TRUE(e->isVisible());
            EXPECT_EQ(QApplication::focusWidget()->objectName(), "ShipZip");
            type("45402");  // the refused text is selected: typing replaces it
            key(Qt::Key_Tab);
            // The ten digits typed here are shown by the viewer as "(937) 555-0100".
            type("9375550100");
            key(Qt::Key_Return);
        });
        key(Qt::Key_A, Qt::AltModifier);
        QApplication::setActiveWindow(v);  // as the desktop gives the viewer back its focus
        EXPECT_EQ(text(v, "ShipName"), "Barn");
        EXPECT_EQ(text(v, "ShipPhone"), "(937) 555-0100");

        // Edit it, then Esc: nothing changes.
        whenOpen("TShipToEditor", [&](QWidget* e) {
            EXPECT_EQ(text(e, "ShipName"), "Barn");
            type("yard");
            key(Qt::Key_Escape);
        });
        key(Qt::Key_E, Qt::AltModifier);
        QApplication::setActiveWindow(v);
        EXPECT_EQ(text(v, "ShipName"), "Barn");

        // The yes answer is queued before Alt+D so the delete confirmation takes it; deleting
        // "Barn" leaves "Yard" shown.
        port.answerYes();
        key(Qt::Key_D, Qt::AltModifier);  // Delete Current Address
        EXPECT_TRUE(port.saw("Are you sure you want to delete this Address?"));
        EXPECT_EQ(text(v, "ShipName"), "Yard");
        key(Qt::Key_Escape);
    });
    TShipToViewer viewer(*q, port);
    runShipToViewer(nullptr, viewer);
    // "Shop" and "Yard" remain in the store, and "Yard" is still the default.
    EXPECT_EQ(engine->scalar("SELECT COUNT(*) FROM QuoteShipTo").toInt(), 2);
    EXPECT_EQ(engine->scalar("SELECT ShipName FROM QuoteShipTo WHERE \"Default\" = 1").toString(), "Yard");
}

TEST_F(ShipToDialogsTest, PasswordLocksAtEightCharactersUntilReset) {
    TCustPassWord logic;
    whenOpen("TCustPassWord", [&](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), "Password Dialog");
        auto* edit = d->findChild<QLineEdit*>("Password");
        ASSERT_EQ(QApplication::focusWidget(), edit);
        EXPECT_EQ(edit->echoMode(), QLineEdit::Normal) << "shown as typed";
        // The eighth character locks the field and moves the focus to OK; Alt+R clears it, enables
        // it and gives it the focus again.
        type("abcd1234");
        EXPECT_FALSE(edit->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), d->findChild<QPushButton*>("btnOK"));
        key(Qt::Key_R, Qt::AltModifier);  // Reset
        EXPECT_TRUE(edit->isEnabled());
        EXPECT_EQ(edit->text(), "");
        ASSERT_EQ(QApplication::focusWidget(), edit);
        type("wxyz9876");
        key(Qt::Key_Return);
    });
    EXPECT_TRUE(runCustPassWordDialog(nullptr, logic, port));
    EXPECT_EQ(logic.fGetPassWord(), "wxyz9876");

    // A new dialog object is used for the cancel case; Escape makes the run return false.
    TCustPassWord cancelled;
    whenOpen("TCustPassWord", [&](QWidget*) {
        type("abc");
        key(Qt::Key_Escape);
    });
    EXPECT_FALSE(runCustPassWordDialog(nullptr, cancelled, port));
}

}  // namespace
}  // namespace lumenta::test
