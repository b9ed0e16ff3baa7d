// The Modify Cabinet window driven with the keyboard only: a depth entered on the bars, a
// quantity refused and then taken, an edit, a delete, and Done asking while an entry is open.
// What was stored is read back from the quote store.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "DialogFixture.h"
#include "catalog/PrModsDialog.h"
#include "ui/widgets/ModifyCabinetDialog.h"

namespace lumenta::test {
namespace {

class ModifyCabinetDialogTest : public DemoDialogTest {
protected:
    std::unique_ptr<TCatalogMods> mods;
    int partId = 0;
    void SetUp() override {
        DemoDialogTest::SetUp();
        mods = std::make_unique<TCatalogMods>(*pricing);
        partId = addCatalogPart("B09");
        port.clear();
    }
    Rows storedMods() {
        return engine->query("SELECT * FROM QuoteMods WHERE QuoteNo = ? ORDER BY ModId", {quoteNo});
    }
};

TEST_F(ModifyCabinetDialogTest, KeyboardAddsEditsAndDeletes) {
    TModsDialog logic(*q, *cat, *pricing, *mods, port);
    ModifyCabinetDialog dlg(logic);
    showActive(dlg);
    EXPECT_EQ(dlg.windowTitle().toStdString(), logic.caption());
    ASSERT_EQ(QApplication::focusWidget(), dlg.availableList());

    // The list takes the focus on its first modification, "Reduce Depth": 12 to 23 3/4 inches.
    ASSERT_EQ(dlg.availableList()->currentRow(), 0);
    EXPECT_TRUE(dlg.inchesBar()->isVisible());
    EXPECT_FALSE(dlg.numberEdit()->isEnabled());  // a dimension is set with the bars
    key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), dlg.inchesBar());
    key(Qt::Key_Right, Qt::NoModifier, 4);
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dlg.fractionBar());
    key(Qt::Key_Right, Qt::NoModifier, 2);
    EXPECT_EQ(dlg.numberEdit()->text(), "16.5");
    key(Qt::Key_Return);
    Rows m = storedMods();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].s("ModCode"), "RD");
    EXPECT_DOUBLE_EQ(m[0].d("ModDimens"), 16.5);
    ASSERT_EQ(dlg.selectedList()->count(), 1);
    EXPECT_TRUE(dlg.selectedList()->item(0)->text().startsWith("Reduce Depth = 16.5\""));
    EXPECT_FALSE(dlg.addButton()->isEnabled());
    ASSERT_EQ(QApplication::focusWidget(), dlg.availableList());

    // The cursor stays on it: the next one, which excludes it, and it again are refused.
    key(Qt::Key_Down);
    EXPECT_EQ(dlg.errorEdit()->text(), "Mod in conflict with:  Reduce Depth");
    key(Qt::Key_Up);
    ASSERT_EQ(dlg.availableList()->currentRow(), 0);
    EXPECT_FALSE(dlg.addButton()->isEnabled());
    EXPECT_EQ(dlg.errorEdit()->text(), "Mod not allowed, or already selected");

    // Dividers (the eighth): at most the cabinet's one 4-inch drawer.
    key(Qt::Key_Down, Qt::NoModifier, 7);
    key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), dlg.numberEdit());
    key(Qt::Key_A, Qt::ControlModifier);
    type("2");
    key(Qt::Key_Return);
    port.expectTexts({"Quantiy entered is too large"});
    EXPECT_EQ(storedMods().size(), 1u);
    key(Qt::Key_A, Qt::ControlModifier);
    type("1.");  // whole numbers only: the point is not taken
    key(Qt::Key_Return);
    m = storedMods();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[1].s("ModCode"), "DIV");
    EXPECT_EQ(m[1].i("ModQty"), 1);

    // Alt+S to the selected list, the depth picked, one inch more, Enter stores the edit.
    key(Qt::Key_S, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), dlg.selectedList());
    ASSERT_EQ(dlg.selectedList()->currentRow(), 0);  // taking the focus picks the first
    EXPECT_EQ(dlg.inchesBar()->value(), 16);
    EXPECT_EQ(dlg.fractionBar()->value(), 2);
    key(Qt::Key_Return);
    key(Qt::Key_Right);
    key(Qt::Key_Return);
    EXPECT_DOUBLE_EQ(storedMods()[0].d("ModDimens"), 17.5);
    EXPECT_TRUE(dlg.selectedList()->item(0)->text().startsWith("Reduce Depth = 17.5\""));

    // The dividers picked and deleted with Alt+L.
    key(Qt::Key_S, Qt::AltModifier);
    key(Qt::Key_Down);
    key(Qt::Key_L, Qt::AltModifier);
    m = storedMods();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].s("ModCode"), "RD");
    EXPECT_EQ(dlg.selectedList()->count(), 1);

    // An entry open: Esc asks, No keeps the window.
    port.clear();
    key(Qt::Key_V, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), dlg.availableList());
    key(Qt::Key_Down, Qt::NoModifier, 10);  // "Finished Interior", which needs no entry
    EXPECT_TRUE(dlg.addButton()->isEnabled());
    port.answerNo();
    key(Qt::Key_Escape);
    port.expectTexts({TModsDialog::kIncompleteExit});
    EXPECT_TRUE(dlg.isVisible());
    port.answerYes();
    key(Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
}

// Sides on a cabinet with two stiles: "Left", "Right" or "Both", moved with the arrows. "Both"
// stores two stiles, one side one.
TEST_F(ModifyCabinetDialogTest, SidesWithTheArrows) {
    TModsDialog logic(*q, *cat, *pricing, *mods, port);
    ModifyCabinetDialog dlg(logic);
    showActive(dlg);
    key(Qt::Key_Down, Qt::NoModifier, 6);  // "Extended Stile"
    ASSERT_EQ(logic.entry().prompt, 6) << dlg.errorEdit()->text().toStdString();
    key(Qt::Key_Return);
    key(Qt::Key_Return);  // no side chosen yet
    port.expectTexts({"Sides not selected"});
    EXPECT_TRUE(storedMods().empty());
    key(Qt::Key_Space);  // "Left"
    key(Qt::Key_Right, Qt::NoModifier, 2);
    key(Qt::Key_Return);
    Rows m = storedMods();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].s("ModSide"), "Both");
    EXPECT_EQ(m[0].i("NoStiles"), 2);

    key(Qt::Key_S, Qt::AltModifier);
    key(Qt::Key_Return);  // to the side chosen
    key(Qt::Key_Left, Qt::NoModifier, 2);
    key(Qt::Key_Return);
    m = storedMods();
    EXPECT_EQ(m[0].s("ModSide"), "Left");
    EXPECT_EQ(m[0].i("NoStiles"), 1);
    EXPECT_TRUE(dlg.selectedList()->item(0)->text().endsWith("= Left"));
}

// Through the entry function: the window opens on the current part, and on closing the
// part's mask words and count are written back.
TEST_F(ModifyCabinetDialogTest, EntryFunctionWritesTheMaskBack) {
    TModsDialog logic(*q, *cat, *pricing, *mods, port);
    const int maskBefore = static_cast<int>(q->partRow().i("ModsMask"));
    QTimer::singleShot(0, [] {
        auto* dlg = dynamic_cast<ModifyCabinetDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        // "Reduce Depth" picked, Enter to its bars, Enter adds it at its minimum, Esc closes.
        QTest::keyClick(dlg->availableList(), Qt::Key_Home);
        QTest::keyClick(dlg->availableList(), Qt::Key_Return);
        QTest::keyClick(dlg->inchesBar(), Qt::Key_Return);
        QTest::keyClick(dlg->availableList(), Qt::Key_Escape);
    });
    EXPECT_TRUE(runModifyCabinetDialog(nullptr, logic));
    Row part = q->partRow();
    EXPECT_EQ(part.i("ModCount"), 1);
    EXPECT_EQ(part.i("ModsMask"), maskBefore - 1);         // modification 1 taken
    EXPECT_DOUBLE_EQ(storedMods()[0].d("ModDimens"), 12);  // the minimum it started at
}

}  // namespace
}  // namespace lumenta::test
