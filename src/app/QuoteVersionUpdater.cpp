/*
 * Handles the window side of moving a quote between price versions. It shows a Yes/No dialog with
 * the conversion report before an update, and it updates a quote to the running version. It also
 * offers a choice between downloading old price files and repricing. The download runs on a worker
 * thread that reports to a DownloadRelay port, while the GUI thread polls that relay every 100 ms.
 * Cancelling sets the relay's flag and the update's kill flag. After the worker is joined, the
 * files are installed, or the problem is returned with the messages the relay collected.
 */
#include "app/QuoteVersionUpdater.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <mutex>
#include <thread>

#include "app/data/ProgramFolder.h"
#include "comms/OldPriceFiles.h"
#include "comms/ProgramUpdateCheck.h"
#include "pricing/CustomCabinetStore.h"
#include "pricing/PricedCatalog.h"
#include "pricing/QuoteConversion.h"
#include "quote/PrQuote.h"

namespace lumenta {

bool QuoteVersionUpdater::confirmUpdate(int quoteNo, const std::string& question) {
    const std::string running = ctx_.session().GlobalVersionData;
    // The report is built against the version running now, from the session, before any dialog
    // opens.
    PricedCatalog current = openPricedCatalogAt(ctx_, q_, port_, running);
    CustomCabinetStore customs(ctx_.engine(), q_.storeDirectory());
    const ConversionReport report = reportQuoteConversion(ctx_, q_, quoteNo, current, running, port_, &customs);

    QDialog dlg(parent_);
    dlg.setWindowTitle("Update to Current Prices");
    // The widgets are created with new and owned by the dialog through its layout. They are
    // deleted when dlg leaves scope.
    auto* layout = new QVBoxLayout(&dlg);
    auto* text = new QPlainTextEdit(QString::fromStdString(renderReportText(conversionReportDocument(report))));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A fixed-width, unwrapped font keeps the report's columns aligned.
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setObjectName("ConversionReport");
    layout->addWidget(text);
    layout->addWidget(new QLabel(QString::fromStdString(question)));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    layout->addWidget(buttons);
    // Yes is the default button, so Enter accepts the update.
    buttons->button(QDialogButtonBox::Yes)->setDefault(true);
    dlg.resize(900, 520);
    return dlg.exec() == QDialog::Accepted;
}

void QuoteVersionUpdater::update(int quoteNo) {
    const std::string running = ctx_.session().GlobalVersionData;
    PricedCatalog current = openPricedCatalogAt(ctx_, q_, port_, running);
    // The target is the session's running version and version date.
    updateQuoteToVersion(ctx_, q_, quoteNo, current, running, ctx_.session().GlobalVersionDate, port_);
}

}  // namespace lumenta

namespace lumenta {

namespace {

// The download's side of the dialog: the worker thread reports here, the window reads it.
class DownloadRelay : public UserPort {
public:
    // Runs on the worker thread, so messages are only stored under the lock, never shown. confirm
    // answers No and the input methods return nothing, so no question from the worker opens a
    // dialog off the GUI thread.
    void message(MsgKind, const std::string& text, const std::string& = {}) override {
        std::lock_guard<std::mutex> lock(m_);
        texts_.push_back(text);
    }
    bool confirm(const std::string&, const std::string& = {}) override { return false; }
    std::optional<std::string> input(const std::string&, const std::string&, const std::string& = {}) override {
        return {};
    }
    std::optional<std::string> chooseFile(const std::string&, const std::string&, const std::string&,
                                          bool = false) override {
        return {};
    }
    std::optional<std::string> chooseFolder(const std::string&, const std::string&) override { return {}; }
    // Returns !cancelled, so a caller of progress sees false once the panel was cancelled.
    bool progress(long done, long total, const std::string& text = {}) override {
        std::lock_guard<std::mutex> lock(m_);
        done_ = done;
        total_ = total;
        // An empty text keeps the last label shown.
        if (!text.empty()) text_ = text;
        return !cancelled;
    }
    void snapshot(long& done, long& total, std::string& text) {
        std::lock_guard<std::mutex> lock(m_);
        done = done_;
        total = total_;
        text = text_;
    }
    std::string texts() {
        std::lock_guard<std::mutex> lock(m_);
        std::string all;
        // Messages are joined with "\r", the port's line break: {"a","b"} gives "a\rb".
        for (const auto& t : texts_) all += (all.empty() ? "" : "\r") + t;
        return all;
    }
    // Atomic because the GUI thread sets it and the worker reads it without the lock.
    std::atomic<bool> cancelled{false};

private:
    std::mutex m_;
    long done_ = 0, total_ = 0;
    std::string text_;
    std::vector<std::string> texts_;
};

}  // namespace

bool QuoteVersionUpdater::versionPresent(const std::string& version) {
    return priceVersionPresent(ctx_.aliasDirectory("Lumenta"), version);
}

QuoteVersionUpdate::OldVersionChoice QuoteVersionUpdater::askDownloadOrUpdate() {
    QDialog dlg(parent_);
    dlg.setWindowTitle("Download Version Files");
    dlg.setObjectName("DownloadVersionFiles");
    dlg.setStyleSheet("QDialog#DownloadVersionFiles { background: #ffff80; }");
    auto* layout = new QVBoxLayout(&dlg);
    auto* ask = new QLabel("Do you want to Download old pricing files to keep old pricing or update the quote to "
                           "new pricing? ");
    ask->setWordWrap(true);
    layout->addWidget(ask);
    // Closing the dialog without pressing a button leaves Closed.
    auto choice = OldVersionChoice::Closed;
    const auto addChoice = [&](const char* caption, const char* hint, OldVersionChoice value) {
        auto* button = new QPushButton(caption);
        button->setToolTip(hint);
        layout->addWidget(button);
        layout->addWidget(new QLabel(hint));
        // The lambda captures dlg and choice by reference; both live in this frame for as long as
        // exec runs.
        QObject::connect(button, &QPushButton::clicked, &dlg, [&dlg, &choice, value] {
            choice = value;
            dlg.accept();
        });
        return button;
    };
    addChoice("Download Old Version Files", "This will download Old Pricing Files and keep Old pricing!",
              OldVersionChoice::Download)
        ->setDefault(true);
    addChoice("Update Quote to NEW PRICING", "This will update quote to new Pricing", OldVersionChoice::UpdateToNew);
    dlg.exec();
    return choice;
}

std::string QuoteVersionUpdater::downloadVersion(const std::string& version) {
    DownloadRelay relay;
    UpdateEnvironment env = fProgramUpdateEnvironment(ctx_, q_);
    env.port = &relay;
    TUpdateCheck update(env);
    // Atomic because the worker writes it and the poll timer reads it on the GUI thread.
    std::atomic<bool> finished{false};
    std::string problem;
    // The transfer runs beside the window; the panel follows it and can stop it.
    std::thread worker([&] {
        // problem is written only by the worker and read only after join, so it needs no lock.
        problem = downloadOldPriceFiles(update, version);
        finished = true;
    });
    QProgressDialog panel(QString::fromStdString("Downloading the price files of version " + version + " ..."),
                          "Cancel", 0, 100, parent_);
    panel.setWindowTitle(kDownloadStatusCaption);
    panel.setWindowModality(Qt::ApplicationModal);
    // The panel shows at once. Automatic close and reset are off, so reaching 100 neither hides
    // nor rewinds it before panel.close below.
    panel.setMinimumDuration(0);
    panel.setAutoClose(false);
    panel.setAutoReset(false);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        long done = 0, total = 0;
        std::string text;
        relay.snapshot(done, total, text);
        // Percent from counts, computed in long before the cast: done 30 of total 120 gives 25.
        if (total > 0) panel.setValue(static_cast<int>(done * 100 / total));
        if (!text.empty()) panel.setLabelText(QString::fromStdString(text).replace('\r', '\n'));
        // Cancel alone does not end the loop. It ends on the first poll after the worker sets
        // finished, so the join below does not block the window.
        if (finished) loop.quit();
    });
    QObject::connect(&panel, &QProgressDialog::canceled, &loop, [&] {
        relay.cancelled = true;
        // Cancelling sets both the relay's flag, seen through progress, and the update's kill
        // flag.
        update.pSetKillDownLoad(true);
    });
    poll.start(100);
    panel.show();
    loop.exec();
    worker.join();
    panel.close();
    // On failure, the relay's messages follow after a blank line: "x" with "a\rb" gives
    // "x\r\ra\rb".
    if (!problem.empty()) {
        const std::string said = relay.texts();
        return said.empty() ? problem : problem + "\r\r" + said;
    }
    // On success, the result is whatever the install of the downloaded files returns.
    return installOldPriceFiles(update.downloadsFolder(), ctx_.engine(), ctx_.aliasDirectory("Lumenta"), version);
}

}  // namespace lumenta
