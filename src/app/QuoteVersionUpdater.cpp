#include "app/QuoteVersionUpdater.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/data/ProgramFolder.h"
#include "pricing/CustomCabinetStore.h"
#include "pricing/PricedCatalog.h"
#include "pricing/QuoteConversion.h"
#include "quote/PrQuote.h"

namespace lumenta {

bool QuoteVersionUpdater::confirmUpdate(int quoteNo, const std::string& question) {
    const std::string running = ctx_.session().GlobalVersionData;
    PricedCatalog current = openPricedCatalogAt(ctx_, q_, port_, running);
    CustomCabinetStore customs(ctx_.engine(), q_.storeDirectory());
    const ConversionReport report = reportQuoteConversion(ctx_, q_, quoteNo, current, running, port_, &customs);

    QDialog dlg(parent_);
    dlg.setWindowTitle("Update to Current Prices");
    auto* layout = new QVBoxLayout(&dlg);
    auto* text = new QPlainTextEdit(QString::fromStdString(renderReportText(conversionReportDocument(report))));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setObjectName("ConversionReport");
    layout->addWidget(text);
    layout->addWidget(new QLabel(QString::fromStdString(question)));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    layout->addWidget(buttons);
    buttons->button(QDialogButtonBox::Yes)->setDefault(true);
    dlg.resize(900, 520);
    return dlg.exec() == QDialog::Accepted;
}

void QuoteVersionUpdater::update(int quoteNo) {
    const std::string running = ctx_.session().GlobalVersionData;
    PricedCatalog current = openPricedCatalogAt(ctx_, q_, port_, running);
    updateQuoteToVersion(ctx_, q_, quoteNo, current, running, ctx_.session().GlobalVersionDate, port_);
}

}  // namespace lumenta
