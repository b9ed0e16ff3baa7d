#include "ui/widgets/DocumentOutput.h"

#include <QAction>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QTimer>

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
    // The whole screen even without a window manager to maximize it.
    const QRect screen =
        (parent_ ? parent_->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    preview.setGeometry(screen);
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    // Page width once it is up (the dialog starts fitting the whole page); its own action, so
    // the tool bar shows the mode.
    QTimer::singleShot(0, &preview, [&preview] {
        if (auto* fit = preview.findChild<QAction*>("fitWidthAction"))
            fit->trigger();
        else if (auto* w = preview.findChild<QPrintPreviewWidget*>())
            w->fitToWidth();
    });
    preview.exec();
}

}  // namespace lumenta
