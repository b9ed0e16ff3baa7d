// The View and Print menus of the real window on the example quote, by keyboard only: each
// review dialog opened from its menu entry, cancelled with Esc and accepted with Enter; the
// preview shows the document's pages; the printer dialog can be left without printing.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>

#include "DialogFixture.h"
#include "quote/PrQuote.h"
#include "ui/widgets/ReviewDialogs.h"

namespace lumenta::test {
namespace {

class DocumentMenus : public SetUpWindowTest {
protected:
    // A menu by its mnemonic, then the entry by its own.
    void menuEntry(Qt::Key menu, Qt::Key entry) {
        // Back in the window after a dialog closed, as the window manager would put it.
        showActive(app->window());
        key(menu, Qt::AltModifier);
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        QTest::keyClick(popup, entry);
    }
};

TEST_F(DocumentMenus, ViewCustomerQuoteCancelledThenPreviewed) {
    MainFormView& w = app->window();
    ASSERT_TRUE(w.action("ViewCustomerQuote")->isEnabled());
    // Esc in the review: no document.
    bool reviewed = false;
    whenModal([&](QWidget* d) {
        ASSERT_NE(dynamic_cast<QuoteReviewDialog*>(d), nullptr) << d->metaObject()->className();
        EXPECT_EQ(d->windowTitle(), "Select Options");
        auto* review = static_cast<QuoteReviewDialog*>(d);
        EXPECT_FALSE(review->check("dbxbDealerCost")->isEnabled());
        reviewed = true;
        key(Qt::Key_Escape);
    });
    menuEntry(Qt::Key_V, Qt::Key_C);
    QTest::qWait(100);
    EXPECT_TRUE(reviewed);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Enter in the review: the preview of the customer quote, left with Esc.
    int pages = 0;
    QString title;
    whenModal([&](QWidget*) {
        whenModal([&](QWidget* p) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(p);
            ASSERT_NE(preview, nullptr) << p->metaObject()->className();
            title = preview->windowTitle();
            QApplication::processEvents();
            // The whole screen at page width, even where no window manager maximizes it.
            EXPECT_EQ(preview->frameGeometry(), preview->screen()->availableGeometry());
            if (auto* pw = preview->findChild<QPrintPreviewWidget*>()) {
                pages = pw->pageCount();
                EXPECT_EQ(pw->zoomMode(), QPrintPreviewWidget::FitToWidth);
            }
            key(Qt::Key_Escape);
        });
        key(Qt::Key_Return);
    });
    menuEntry(Qt::Key_V, Qt::Key_C);
    QTest::qWait(300);
    EXPECT_EQ(title, "C U S T O M E R   Q U O T E    #   1");
    EXPECT_GE(pages, 1);
    port.expectTexts({});
}

TEST_F(DocumentMenus, PurchaseOrderReviewThenPreviewAndPrinterDialog) {
    // View: the ship review, OK, the preview.
    QString title;
    whenModal([&](QWidget* d) {
        ASSERT_NE(dynamic_cast<PoReviewDialog*>(d), nullptr) << d->metaObject()->className();
        auto* review = static_cast<PoReviewDialog*>(d);
        EXPECT_EQ(review->edit("PONo")->text(), "EXAMPLE-1");
        whenModal([&](QWidget* p) {
            title = p->windowTitle();
            key(Qt::Key_Escape);
        });
        key(Qt::Key_Return);
    });
    menuEntry(Qt::Key_V, Qt::Key_P);
    QTest::qWait(300);
    EXPECT_EQ(title, "Lumenta     O R D E R   F O R M");

    // Print: a number taken away in the review is asked for again; then the printer dialog,
    // left with Esc.
    bool printerAsked = false;
    whenModal([&](QWidget* d) {
        auto* review = static_cast<PoReviewDialog*>(d);
        review->edit("PONo")->setFocus();
        key(Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_Delete);
        key(Qt::Key_Return);
        EXPECT_TRUE(review->isVisible());
        type("PO-55");
        whenModal([&](QWidget* p) {
            printerAsked = qobject_cast<QPrintDialog*>(p) != nullptr;
            p->close();
        });
        key(Qt::Key_Return);
    });
    port.clear();
    menuEntry(Qt::Key_P, Qt::Key_P);
    QTest::qWait(300);
    EXPECT_TRUE(printerAsked);
    port.expectTexts({TPoReview::kMsgEnterPONo});
    EXPECT_EQ(app->quote().fGetPONo(), "PO-55");
}

}  // namespace
}  // namespace lumenta::test
