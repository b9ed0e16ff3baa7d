// "Replacement Selection Criteria" by keyboard only: on its own (a category without reasons for
// this program, one box selected at a time, Clear Reason, E X I T), and opened with "E.R.D."
// from the Cabinets page of the real window, which shows it only for a replacement order and
// shows the current part's reason.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "DialogFixture.h"
#include "quote/PrQuote.h"
#include "quote/QuoteFixture.h"
#include "ui/widgets/CabinetPageView.h"
#include "ui/widgets/ReplaceDialog.h"

namespace lumenta::test {
namespace {

class ReplaceDialogTest : public QuoteStoreTest, public KeyboardDriver {};

TEST_F(ReplaceDialogTest, OneBoxAtATimeByKeyboard) {
    makeQuote({"Kitchen"}, 2);
    engine->exec("UPDATE PONCCodes SET VT = 0 WHERE Class = 200");
    ASSERT_TRUE(q->FindPart(2));
    TdlgReplace logic(*q);
    logic.FormActivate();
    logic.FormShow();
    ReplaceDialog dlg(logic, port);
    showActive(dlg);
    EXPECT_EQ(dlg.windowTitle(), "Replacement Selection Criteria");
    EXPECT_EQ(dlg.currentPart()->text(), "Current Part   #2   Kit2");
    EXPECT_EQ(dlg.categoryLabel(0)->text(), "Freight Damage  -  100");
    // The category without reasons for this program: only the empty line, a bare label.
    EXPECT_EQ(dlg.category(1)->count(), 1);
    EXPECT_EQ(dlg.categoryLabel(1)->text(), "  -  ");
    EXPECT_EQ(dlg.category(2)->count(), 3);
    for (int i = 0; i < TdlgReplace::kCategories; ++i)
        EXPECT_EQ(dlg.category(i)->currentIndex(), 0) << i;
    EXPECT_EQ(dlg.reason()->text(), "");

    ASSERT_EQ(QApplication::focusWidget(), dlg.category(0));
    key(Qt::Key_Down, Qt::NoModifier, 2);
    EXPECT_EQ(dlg.reason()->text(), "102 * Freight Damage - Defect found on d");
    // Category 3 after category 1: only 3 keeps its selection, the part its choice.
    key(Qt::Key_Tab, Qt::NoModifier, 2);
    ASSERT_EQ(QApplication::focusWidget(), dlg.category(2));
    key(Qt::Key_Down);
    EXPECT_EQ(dlg.category(0)->currentIndex(), 0);
    EXPECT_EQ(dlg.category(2)->currentIndex(), 1);
    EXPECT_EQ(q->fGetPONC(), "301 * Wood Defect - Damaged in shipment");
    EXPECT_EQ(dlg.reason()->text(), "301 * Wood Defect - Damaged in shipment");
    // Back to the empty line: the box is cleared, the reason stays.
    key(Qt::Key_Up);
    EXPECT_EQ(dlg.category(2)->currentIndex(), 0);
    EXPECT_EQ(q->fGetPONC(), "301 * Wood Defect - Damaged in shipment");

    key(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(q->fGetPONC(), "");
    EXPECT_EQ(dlg.reason()->text(), "");
    key(Qt::Key_X, Qt::AltModifier);
    EXPECT_FALSE(dlg.isVisible());
    port.expectTexts({});
}

class ReplacementOnTheCabinetsPage : public SetUpWindowTest {
protected:
    CabinetPageView* page() { return app->window().cabinetsPage(); }
    void toPage(int index) {
        QTabWidget* book = app->window().book();
        while (book->currentIndex() != index) {
            const int before = book->currentIndex();
            key(before < index ? Qt::Key_PageDown : Qt::Key_PageUp, Qt::ControlModifier);
            ASSERT_NE(book->currentIndex(), before) << "refused: " << port.texts().size() << " messages";
        }
    }
};

TEST_F(ReplacementOnTheCabinetsPage, ErdOpensTheReasonsOfTheCurrentPart) {
    TQuote& q = app->quote();
    toPage(kPageCabinets);
    // A regular order: no replacement data, and its key opens nothing.
    EXPECT_FALSE(page()->replacementButton()->isVisible());
    EXPECT_FALSE(page()->replacementReason()->isVisible());
    page()->grid()->setFocus();
    key(Qt::Key_R, Qt::ControlModifier);
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    toPage(kPageCustomer);
    TMainForm& form = app->logic();
    form.dbrgOrderTypeClick("Replacement Rush");
    ASSERT_TRUE(form.pSetCustomerField("OriginalOrderNo", "123456-1"));
    ASSERT_TRUE(form.pSetCustomerField("OriginalPONo", "PO-77"));
    app->window().refresh();
    toPage(kPageCabinets);
    ASSERT_TRUE(page()->replacementButton()->isVisible());
    EXPECT_TRUE(page()->replacementReason()->isVisible());
    EXPECT_EQ(page()->replacementReason()->text(), "");

    // Ctrl+R on the first part: the first reason of category 4, then E X I T.
    QTableWidget* grid = page()->grid();
    grid->setCurrentCell(0, 0);
    grid->setFocus();
    QString shownPart;
    whenModal([&](QWidget* d) {
        auto* dlg = dynamic_cast<ReplaceDialog*>(d);
        ASSERT_NE(dlg, nullptr) << d->metaObject()->className();
        shownPart = dlg->currentPart()->text();
        key(Qt::Key_Tab, Qt::NoModifier, 3);
        key(Qt::Key_Down);
        key(Qt::Key_X, Qt::AltModifier);
    });
    key(Qt::Key_R, Qt::ControlModifier);
    QTest::qWait(200);
    EXPECT_EQ(shownPart, "Current Part   #1   B15");
    const QString doorDefect = "401 * Door Defect - Damaged in shipment";
    EXPECT_EQ(page()->replacementReason()->text(), doorDefect);
    // The reason follows the current part. (Back in the window, as the window manager puts it.)
    showActive(app->window());
    ASSERT_EQ(QApplication::focusWidget(), grid);
    key(Qt::Key_Down);
    EXPECT_EQ(q.fGetPartIdInteger(), 2);
    EXPECT_EQ(page()->replacementReason()->text(), "");
    key(Qt::Key_Up);
    EXPECT_EQ(page()->replacementReason()->text(), doorDefect);
    // Clear Reason, then Esc.
    whenModal([&](QWidget*) {
        key(Qt::Key_C, Qt::AltModifier);
        key(Qt::Key_Escape);
    });
    key(Qt::Key_R, Qt::ControlModifier);
    QTest::qWait(200);
    EXPECT_EQ(page()->replacementReason()->text(), "");
    EXPECT_EQ(q.fGetPONC(), "");
}

}  // namespace
}  // namespace lumenta::test
