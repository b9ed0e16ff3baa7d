// "Program Setup", the client settings and the help viewer, driven with the keyboard only.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <filesystem>
#include <fstream>

#include "DialogFixture.h"
#include "core/HelpText.h"
#include "quote/QuoteFixture.h"
#include "ui/widgets/HelpDialog.h"
#include "ui/widgets/SetupDialogView.h"

namespace lumenta::test {
namespace {

// Each test gets a fresh "home" folder under the temp directory, handed to the setup logic as its
// folder; the tests check for dvk.ini in it to tell whether the settings were posted.
class SetupWindowTest : public QuoteStoreTest, public KeyboardDriver {
protected:
    std::string folder = tmp.mkdir("home");

    // Tab until the widget with this name has the focus (at most `tries` presses).
    static bool tabTo(const char* name, int tries = 60) {
        for (int i = 0; i < tries; ++i) {
            if (QApplication::focusWidget() && QApplication::focusWidget()->objectName() == name) return true;
            key(Qt::Key_Tab);
        }
        return false;
    }
    // Reads the dealer row through a second TableEngine and its own store, so the value is what
    // the store holds, not what the open dialog shows in its fields.
    double storedDealer(const char* field) {
        TableEngine other("zelk");
        return openStore(other)->dealerRow().d(field);
    }
};

TEST_F(SetupWindowTest, SetupByKeyboardRefusesABadValueAndPostsOnEnter) {
    TSetupDialog setup(*q, port, session, folder);
    QtSetupWindows windows(nullptr, port);
    whenOpen("SetupDialog", [&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Program Setup");
        EXPECT_EQ(w->size(), QSize(800, 575));
        auto* pages = w->findChild<QTabWidget*>("PageControl");
        ASSERT_NE(pages, nullptr);
        EXPECT_EQ(pages->tabText(pages->currentIndex()), "Settings");
        EXPECT_FALSE(w->findChild<QWidget*>("pnlHosts")->isVisibleTo(w));
        // Sales Tax takes the ##.### picture: "123" has three digits before the point and is
        // refused with a message, while "6.5" passes and is shown as "6.500".
        ASSERT_TRUE(tabTo("SalesTax"));
        key(Qt::Key_A, Qt::ControlModifier);
        type("123");
        key(Qt::Key_Tab);
        EXPECT_TRUE(
            port.saw("Sales Tax (%) takes a number of the form ##.### (no sign); \"123\" does not fit."));
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "SalesTax")
            << "the refused text keeps the focus";
        type("6.5");  // the refused text is selected: typing replaces it
        key(Qt::Key_Tab);
        EXPECT_EQ(setup.fieldText("SalesTax"), "6.500");
        // Ctrl+Tab to the next pages; the users grid shows the workstation's users.
        key(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(pages->tabText(pages->currentIndex()), "Business");
        key(Qt::Key_Tab, Qt::ControlModifier, 2);
        EXPECT_EQ(pages->tabText(pages->currentIndex()), "Administration");
        EXPECT_EQ(w->findChild<QTableWidget*>("gridUsers")->rowCount(), q->fUserInfoTableRecordCount());
        bool versionsShown = false;
        // The handler is registered before Alt+V because the version viewer runs inside that key
        // press; its Escape closes it so the press returns and the test goes on.
        whenOpen("dlgVersion", [&](QWidget* v) {
            versionsShown = true;
            EXPECT_EQ(v->windowTitle(), "Version Information");
            EXPECT_GT(v->findChild<QTableWidget*>("gridTable")->rowCount(), 0);
            QTest::keyClick(v, Qt::Key_Escape);
        });
        ASSERT_EQ(QApplication::focusWidget()->objectName(), "gridUsers");
        key(Qt::Key_V, Qt::AltModifier);
        EXPECT_TRUE(versionsShown) << "the mnemonic works from the users grid";
        // Once the viewer closes, the setup window has to be made active again for tabTo's focus
        // checks and the Enter on Ok to reach it.
        QApplication::setActiveWindow(w);  // as the desktop does when the viewer closes
        ASSERT_TRUE(tabTo("btnOk"));
        key(Qt::Key_Return);
    });
    // True only when the dialog was closed with Ok; the keystrokes above run in the registered
    // handler while it is open.
    EXPECT_TRUE(runSetupDialog(nullptr, setup, windows, port));
    EXPECT_DOUBLE_EQ(storedDealer("SalesTax"), 6.5);
    EXPECT_TRUE(std::filesystem::exists(folder + "/dvk.ini"));
}

TEST_F(SetupWindowTest, EscapeDropsWhatWasTyped) {
    TSetupDialog setup(*q, port, session, folder);
    QtSetupWindows windows(nullptr, port);
    const double before = storedDealer("DFreightMin");
    whenOpen("SetupDialog", [&](QWidget*) {
        ASSERT_TRUE(tabTo("DFreightMin"));
        key(Qt::Key_A, Qt::ControlModifier);
        type("250");
        key(Qt::Key_Tab);
        // The two-decimal field shows "250.00" at once, yet after Escape the stored value is still
        // the one read before, and no dvk.ini is written.
        EXPECT_EQ(setup.fieldText("DFreightMin"), "250.00");
        key(Qt::Key_Escape);
    });
    EXPECT_FALSE(runSetupDialog(nullptr, setup, windows, port));
    EXPECT_DOUBLE_EQ(storedDealer("DFreightMin"), before);
    EXPECT_FALSE(std::filesystem::exists(folder + "/dvk.ini"));
}

TEST_F(SetupWindowTest, ClientSettingsFlipWithEnter) {
    ASSERT_TRUE(q->fAddUser("BBB222", "Bob", "secret1", "WS", true, true, true));
    q->pCreateClientField("BBB222");
    // FormShow fills rows() from the user's client fields, so the first option's name is taken
    // before the dialog opens.
    TdlgClient dialog(*q, "BBB222");
    dialog.FormShow();
    ASSERT_FALSE(dialog.rows().empty());
    const std::string first = dialog.rows()[0].option;
    whenOpen("dlgClientEU", [&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Specific User Client Settings for User/Client  -  Bob  ( BBB222 )");
        // Enter on the first grid row flips its value to "YES"; the test expects this to hold in
        // the store even though the dialog is then left with Escape.
        key(Qt::Key_Return);
        EXPECT_EQ(w->findChild<QTableWidget*>("gridClientSettings")->item(0, 2)->text(), "YES");
        key(Qt::Key_Escape);
    });
    runClientSettingsDialog(nullptr, dialog, port);
    EXPECT_TRUE(q->fGetClientData(first, "BBB222"));
}

TEST_F(SetupWindowTest, HelpJumpsToATopicAndBackAndAMissingFileIsSaid) {
    // With no README.TXT in the folder, the help dialog shows a single error and returns without
    // leaving any modal window open.
    TdlgHelp missing(folder);
    runHelpDialog(nullptr, missing, port, "Lumenta");
    ASSERT_EQ(port.texts(Shown::Error).size(), 1u);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    std::ofstream(folder + "/README.TXT", std::ios::binary) << helpText();
    TdlgHelp help(folder);
    whenOpen("dlgHelp", [&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Help Topics: Lumenta Help");
        auto* list = w->findChild<QListWidget*>("lstHelp");
        EXPECT_EQ(list->currentRow(), 0);
        // Thirty-nine Down presses from row 0 reach row 39; Enter there jumps to row 80, and Alt+T
        // then lands on row 35.
        key(Qt::Key_Down, Qt::NoModifier, 39);
        key(Qt::Key_Return);
        EXPECT_EQ(list->currentRow(), 80);
        key(Qt::Key_T, Qt::AltModifier);
        EXPECT_EQ(list->currentRow(), 35);
        key(Qt::Key_Escape);
    });
    runHelpDialog(nullptr, help, port, "Lumenta");
}

}  // namespace
}  // namespace lumenta::test
