// The two reviews before a document, driven with the keyboard: "Select Options" with its list,
// a refused picture and Esc; "Purchase Order Ship Review" refusing OK without a number, then
// taking one, and the ship-to buttons by their mnemonics.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "DialogFixture.h"
#include "pricing/DocumentChecks.h"
#include "ui/OneQuoteFixture.h"
#include "ui/widgets/ReviewDialogs.h"

namespace lumenta::test {
namespace {

class ReviewDialogTest : public OneQuoteTest, public KeyboardDriver {};

TEST_F(ReviewDialogTest, QuoteReviewByKeyboard) {
    TQuoteReview logic(*q, port);
    logic.pSetup(quoteReviewSetupFor(1));  // customer quote: dealer controls greyed
    bool accepted = true;
    whenModal([&](QWidget* w) {
        auto* dlg = static_cast<QuoteReviewDialog*>(w);
        EXPECT_EQ(dlg->windowTitle(), "Select Options");
        EXPECT_EQ(QApplication::focusWidget(), dlg->edit("ActiveQuoteMultiplier"));
        EXPECT_EQ(dlg->edit("ActiveQuoteMultiplier")->text(), "2.000");
        EXPECT_FALSE(dlg->check("dbxbDealerCost")->isEnabled());
        EXPECT_FALSE(dlg->dealerMultBox()->isEnabled());
        EXPECT_FALSE(dlg->edit("dbtxtInvoiceNo")->isVisible());
        EXPECT_TRUE(dlg->check("xbShowCustMult")->isChecked());
        EXPECT_EQ(dlg->multiplierBox()->item(2)->text(), "C - ");
        // Tab to the list: its first item is marked, nothing is chosen yet. Down twice: "C - "
        // copies the third multiplier at once.
        key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), dlg->multiplierBox());
        EXPECT_DOUBLE_EQ(stored().d("QuoteMult"), 2.0);
        key(Qt::Key_Down, Qt::NoModifier, 2);
        EXPECT_DOUBLE_EQ(stored().d("QuoteMult"), 1.8);
        EXPECT_EQ(dlg->edit("ActiveQuoteMultiplier")->text(), "1.800");
        // Alt+V shows the values in the list.
        key(Qt::Key_V, Qt::AltModifier);
        EXPECT_EQ(dlg->multiplierBox()->item(2)->text(), "C - 1.8");
        // A multiplier the picture refuses keeps its text and the focus; Ok stays open.
        key(Qt::Key_M, Qt::AltModifier);
        key(Qt::Key_A, Qt::ControlModifier);
        type("12.5");
        key(Qt::Key_Return);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(port.texts().size(), 1u);
        EXPECT_EQ(QApplication::focusWidget(), dlg->edit("ActiveQuoteMultiplier"));
        EXPECT_EQ(dlg->edit("ActiveQuoteMultiplier")->text(), "12.5");
        // Put right, Enter is Ok.
        key(Qt::Key_A, Qt::ControlModifier);
        type("1.65");
        key(Qt::Key_Return);
    });
    accepted = runQuoteReviewDialog(nullptr, logic);
    EXPECT_TRUE(accepted);
    EXPECT_DOUBLE_EQ(stored().d("QuoteMult"), 1.65);

    // Esc cancels, and drops what was typed.
    logic.pSetup(quoteReviewSetupFor(4));  // invoice: its number shown
    whenModal([&](QWidget* w) {
        auto* dlg = static_cast<QuoteReviewDialog*>(w);
        EXPECT_TRUE(dlg->edit("dbtxtInvoiceNo")->isVisible());
        EXPECT_EQ(dlg->multiplierBox()->item(2)->text(), "C - ");  // the values hidden again
        type("1.5");
        key(Qt::Key_Tab);
        key(Qt::Key_Escape);
    });
    EXPECT_FALSE(runQuoteReviewDialog(nullptr, logic));
    EXPECT_DOUBLE_EQ(stored().d("QuoteMult"), 1.65);
    EXPECT_FALSE(q->isEditingHeader());
}

TEST_F(ReviewDialogTest, DetailedQuoteShowsTheDealerMultiplierWhileDealerCostIsChecked) {
    TQuoteReview logic(*q, port);
    logic.pSetup(quoteReviewSetupFor(2));
    whenModal([&](QWidget* w) {
        auto* dlg = static_cast<QuoteReviewDialog*>(w);
        ASSERT_TRUE(dlg->check("dbxbDealerCost")->isChecked());
        EXPECT_TRUE(dlg->dealerMultBox()->isVisible());
        EXPECT_EQ(dlg->dealerMultBox()->item(1)->text(), "B - 0.48");
        key(Qt::Key_D, Qt::AltModifier);  // unchecks "Show dealer cost"
        EXPECT_FALSE(dlg->dealerMultBox()->isVisible());
        EXPECT_FALSE(q->dealerRow().b("ShowDealerCost"));
        key(Qt::Key_D, Qt::AltModifier);
        EXPECT_TRUE(dlg->dealerMultBox()->isVisible());
        dlg->dealerMultBox()->setFocus();
        key(Qt::Key_Down);
        EXPECT_DOUBLE_EQ(stored().d("DealerMult"), 0.48);
        key(Qt::Key_End);  // "F - 0": a dealer multiplier of 0 is taken as it is
        EXPECT_DOUBLE_EQ(stored().d("DealerMult"), 0.0);
        key(Qt::Key_Up);
        key(Qt::Key_Up);
        EXPECT_DOUBLE_EQ(stored().d("DealerMult"), 0.44);
        key(Qt::Key_Return);
    });
    EXPECT_TRUE(runQuoteReviewDialog(nullptr, logic));
}

TEST_F(ReviewDialogTest, PoReviewRefusesOkWithoutANumberThenTakesOne) {
    engine->exec(
        "UPDATE QuoteHeaders SET PONo = '', LastName = 'Doe', FirstName = 'Jane', City = 'Dayton' "
        "WHERE QuoteNo = ?",
        {quoteNo});
    q->FindQuote(quoteNo);
    TPoReview logic(*q, port);
    whenModal([&](QWidget* w) {
        auto* dlg = static_cast<PoReviewDialog*>(w);
        EXPECT_EQ(dlg->windowTitle(), "Purchase Order Ship Review");
        EXPECT_TRUE(dlg->edit("OriginalPONo")->isReadOnly());
        EXPECT_FALSE(dlg->mark("SixWeekLeadTime")->isVisible());
        // Enter at once: the message, the dialog open, the focus on the number.
        key(Qt::Key_Return);
        port.expectTexts({TPoReview::kMsgEnterPONo});
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), dlg->edit("PONo"));
        // Alt+C copies the customer's address; Alt+S clears the ship-to fields again.
        key(Qt::Key_C, Qt::AltModifier);
        EXPECT_EQ(dlg->edit("ShipName")->text(), "Doe, Jane");
        EXPECT_EQ(dlg->edit("ShipCity")->text(), "Dayton");
        key(Qt::Key_S, Qt::AltModifier);
        EXPECT_EQ(dlg->edit("ShipName")->text(), "");
        key(Qt::Key_U, Qt::AltModifier);
        type("PO-2026-7");
        key(Qt::Key_Return);
    });
    EXPECT_TRUE(runPoReviewDialog(nullptr, logic));
    EXPECT_EQ(stored().s("PONo"), "PO-2026-7");
    EXPECT_EQ(stored().s("ShipName"), "");
}

TEST_F(ReviewDialogTest, HelpOpensOverTheReviewWhenTheWindowHasAHelpViewer) {
    for (const bool withHelp : {false, true}) {
        SCOPED_TRACE(withHelp);
        TQuoteReview logic(*q, port);
        logic.pSetup(quoteReviewSetupFor(1));
        QWidget* openedOver = nullptr;
        std::function<void(QWidget*)> help;
        if (withHelp) help = [&](QWidget* over) { openedOver = over; };
        QWidget* review = nullptr;
        whenModal([&](QWidget* w) {
            review = w;
            EXPECT_EQ(w->findChild<QPushButton*>("btnHelp")->isEnabled(), withHelp);
            key(Qt::Key_H, Qt::AltModifier);
            key(Qt::Key_Escape);
        });
        runQuoteReviewDialog(nullptr, logic, help);
        EXPECT_EQ(openedOver, withHelp ? review : nullptr);
    }
}

}  // namespace
}  // namespace lumenta::test
