#pragma once
// The purchase order's status box ("Purchase Order Send Status": a read-only memo of the
// session's lines, "Cancel" while it sends, "Close"), and the sending itself: the checks and
// questions on the window's thread, the FTP session on a worker thread whose lines reach the
// box through queued calls, the stamp back on the window's thread.

#include <QDialog>

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

#include "comms/Transmit.h"

class QPlainTextEdit;
class QPushButton;

namespace lumenta {

class TMainTransmit;
class UserPort;

class TdlgEmailStatus : public QDialog {
    Q_OBJECT
public:
    explicit TdlgEmailStatus(QWidget* parent = nullptr);
    void pClear();
    // Appends a line and repaints.
    void pAddLine(const std::string& line);
    QStringList lines() const;
    // While sending, "Cancel" is offered (Esc cancels too); afterwards "Close".
    void setSending(bool sending);
    bool sending() const { return sending_; }

signals:
    void cancelRequested();

protected:
    void reject() override;

private:
    QPlainTextEdit* memo_;
    QPushButton* cancel_;
    QPushButton* close_;
    bool sending_ = false;
};

class TransmitSession : public QObject {
    Q_OBJECT
public:
    // `showStatus` tells whether the status box is shown ("Show Status Box?" of the setup).
    TransmitSession(TMainTransmit& logic, UserPort& port, QWidget* window, std::function<bool()> showStatus);
    ~TransmitSession() override;

    // The menu entry: checks and questions here; when the quote may go, the session starts on
    // its worker and this returns at once. False when nothing was started.
    bool start();
    bool running() const { return running_; }
    // Stops the session; the quote stays unstamped.
    void cancel();
    TdlgEmailStatus& statusBox() { return *dialog_; }

signals:
    // The session ended and its outcome was applied (stamped or not).
    void finished(bool stamped);

private:
    void finish(const TransmitDelivery& d, const DeliveryOutcome& outcome);
    void stopWorker();

    TMainTransmit& logic_;
    UserPort& port_;
    std::function<bool()> showStatus_;
    TdlgEmailStatus* dialog_;
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    bool running_ = false;
};

}  // namespace lumenta
