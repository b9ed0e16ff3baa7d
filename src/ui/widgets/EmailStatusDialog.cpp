/*
 * Shows a purchase order's send as it happens and runs that send off the window's thread.
 * TdlgEmailStatus is a read-only memo of lines whose Cancel and Close buttons are swapped by
 * setSending. TransmitSession::start runs the rules' checks here through mnSendCurrentClick and
 * then starts worker_ on fDeliverPurchaseOrder. Each status line, log entry and the final finish
 * call is posted back as a queued call on the session. The atomic cancel_ flag is the only state
 * the worker and the window's thread share; the worker reaches it through the delivery settings.
 */
#include "ui/widgets/EmailStatusDialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/UserPort.h"
#include "ui/PrMainTransmit.h"

namespace lumenta {

TdlgEmailStatus::TdlgEmailStatus(QWidget* parent)
    : QDialog(parent),
      memo_(new QPlainTextEdit(this)),
      cancel_(new QPushButton("&Cancel", this)),
      close_(new QPushButton("&Close", this)) {
    setObjectName("dlgEmailStatus");
    setWindowTitle("Purchase Order Send Status");
    memo_->setObjectName("Memo1");
    memo_->setReadOnly(true);
    memo_->setMinimumSize(420, 240);
    cancel_->setObjectName("btnCancel");
    close_->setObjectName("btnClose");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memo_);
    layout->addLayout(buttons);
    connect(cancel_, &QPushButton::clicked, this, &TdlgEmailStatus::cancelRequested);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    // Starts in the finished state, with Close enabled and default and Cancel disabled.
    setSending(false);
}

void TdlgEmailStatus::pClear() {
    memo_->clear();
}

void TdlgEmailStatus::pAddLine(const std::string& line) {
    memo_->appendPlainText(QString::fromStdString(line));
    // repaint draws the line at once, so lines added during the synchronous checks in start show
    // before control returns to the event loop.
    memo_->repaint();
}

QStringList TdlgEmailStatus::lines() const {
    const QString text = memo_->toPlainText();
    // An empty memo gives an empty list rather than the single empty string that split would
    // return.
    return text.isEmpty() ? QStringList() : text.split('\n');
}

void TdlgEmailStatus::setSending(bool sending) {
    sending_ = sending;
    cancel_->setEnabled(sending);
    close_->setEnabled(!sending);
    (sending ? cancel_ : close_)->setDefault(true);
    // The default button changes even while hidden, but focus is moved only on a visible box.
    if (isVisible()) (sending ? cancel_ : close_)->setFocus();
}

void TdlgEmailStatus::reject() {
    // While sending, Esc or any other reject asks for a cancel instead of closing, so the box
    // stays up until finish switches it to Close.
    if (sending_)
        emit cancelRequested();
    else
        QDialog::reject();
}

// The session is a child of the window and is deleted with it; the one status box is built here
// and reused by every send.
TransmitSession::TransmitSession(TMainTransmit& logic, UserPort& port, QWidget* window,
                                 std::function<bool()> showStatus)
    : QObject(window),
      logic_(logic),
      port_(port),
      showStatus_(std::move(showStatus)),
      dialog_(new TdlgEmailStatus(window)) {
    connect(dialog_, &TdlgEmailStatus::cancelRequested, this, &TransmitSession::cancel);
}

TransmitSession::~TransmitSession() {
    // Waits for the worker, so its thread never outlives the members its lambdas use.
    stopWorker();
}

void TransmitSession::stopWorker() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

void TransmitSession::cancel() {
    // Idle sessions ignore the request; otherwise only the flag is raised, and running_ stays true
    // until the worker's queued finish arrives.
    if (!running_) return;
    cancel_ = true;
    dialog_->pAddLine("Cancelling . . .");
}

bool TransmitSession::start() {
    if (running_) return false;
    dialog_->pClear();
    dialog_->hide();
    // Lines from the checks land in the box directly, since they run on this thread.
    logic_.status = [this](const std::string& line) { dialog_->pAddLine(line); };
    std::optional<TransmitDelivery> d = logic_.mnSendCurrentClick();
    // No delivery means a check or a question stopped the send; the box was cleared and hidden and
    // nothing runs.
    if (!d) return false;
    // Assigning to a joinable std::thread would call std::terminate, so any earlier thread is
    // joined first.
    if (worker_.joinable()) worker_.join();
    cancel_ = false;
    // The copy of the delivery that the worker takes carries this pointer, which is how
    // fDeliverPurchaseOrder sees a cancel.
    d->settings.net.cancel = &cancel_;
    running_ = true;
    dialog_->setSending(true);
    if (showStatus_ && showStatus_()) {
        dialog_->show();
        dialog_->raise();
        dialog_->activateWindow();
    }
    // The worker touches no store: its lines and log entries are handed to this thread.
    worker_ = std::thread([this, d = *d] {
        auto post = [this](std::function<void()> f) {
            QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection);
        };
        DeliveryOutcome outcome;
        try {
            outcome = fDeliverPurchaseOrder(
                d, [&](const std::string& l) { post([this, l] { dialog_->pAddLine(l); }); },
                [&](const std::string& l) {
                    post([this, l] { guarded(port_, [&] { logic_.pWriteTransmitLog(l); }); });
                });
        } catch (const std::exception& e) {
            // A thrown delivery becomes a NotAll outcome with the exception's message, so finish
            // still runs.
            outcome = {DeliveryResult::NotAll, e.what()};
        }
        // Posted last, so it runs after every line and log entry queued before it.
        post([this, d, outcome] { finish(d, outcome); });
    });
    return true;
}

void TransmitSession::finish(const TransmitDelivery& d, const DeliveryOutcome& outcome) {
    // finish is the worker's last act, so this join returns promptly.
    if (worker_.joinable()) worker_.join();
    running_ = false;
    dialog_->setSending(false);
    bool stamped = false;
    // stamped stays false when pEndSend fails.
    guarded(port_, [&] { stamped = logic_.pEndSend(d, outcome); });
    emit finished(stamped);
}

}  // namespace lumenta
