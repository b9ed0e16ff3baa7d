#include "ui/widgets/DocumentOutput.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include "print/ReportPrinter.h"
#include "ui/widgets/ReviewDialogs.h"

namespace lumenta {

bool QtDocumentViews::showQuoteReview(TQuoteReview& review) {
    return runQuoteReviewDialog(parent_, review, help_);
}

bool QtDocumentViews::showPoReview(TPoReview& review) {
    return runPoReviewDialog(parent_, review, help_);
}

void QtDocumentViews::showDocument(const ReportDocument& document, bool PrintIt) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(reportPageLayout(document));
    printer.setDocName(QString::fromStdString(document.title));
    if (PrintIt) {
        QPrintDialog dialog(&printer, parent_);
        if (dialog.exec() != QDialog::Accepted) return;
        BusyScope busy(port_);
        renderReportDocument(document, printer);
        return;
    }
    // The preview opens maximized with the page as wide as the window.
    QPrintPreviewDialog preview(&printer, parent_);
    preview.setObjectName("PrintPreview");
    preview.setWindowTitle(QString::fromStdString(document.title));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     guardedAction(port_, [&document](QPrinter* p) { renderReportDocument(document, *p); }));
    if (auto* w = preview.findChild<QPrintPreviewWidget*>()) w->fitToWidth();
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    preview.exec();
}

}  // namespace lumenta
