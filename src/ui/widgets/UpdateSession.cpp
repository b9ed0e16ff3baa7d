/*
 * Runs a TUpdateCheck on a worker thread while every user interaction happens on the thread that
 * owns the session. start builds the environment on the window's thread and wraps its store, log
 * and installer callbacks so each one hops back through onUiThread. It then hands them, with
 * WorkerPort as the user port, to a new TUpdateCheck. WorkerPort forwards questions with blocking
 * queued calls and progress with non-blocking queued calls into TdlgDownLoad. cancel_ is shared by
 * the Cancel button and progress(); closing_ and done_ let the destructor keep serving the worker
 * until it has posted its last call.
 */
#include "ui/widgets/UpdateSession.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>

#include <chrono>

#include "core/UserPort.h"

namespace lumenta {

TdlgDownLoad::TdlgDownLoad(QWidget* parent)
    : QDialog(parent),
      bar_(new QProgressBar(this)),
      status_(new QLabel(this)),
      percent_(new QLabel(this)),
      cancel_(new QPushButton("Cancel", this)) {
    setObjectName("dlgDownLoad");
    setWindowTitle(kDownloadStatusCaption);
    setStyleSheet("QDialog { background-color: black; } QLabel { color: white; }");
    bar_->setObjectName("ProgressBar1");
    bar_->setTextVisible(false);
    bar_->setMinimumWidth(360);
    status_->setObjectName("lblStatus");
    percent_->setObjectName("lblPercent");
    cancel_->setObjectName("btnCancel");
    cancel_->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addWidget(bar_);
    layout->addWidget(percent_);
    layout->addWidget(cancel_, 0, Qt::AlignHCenter);
    connect(cancel_, &QPushButton::clicked, this, &TdlgDownLoad::cancelRequested);
}

// Both figures are clamped to zero or more before dividing, so a negative total gives an empty
// bar. For example, 5,000,000 bytes of total gives a maximum of 4882.
void TdlgDownLoad::pShowProgress(long long done, long long total, const std::string& text) {
    // The bar counts in kilobytes: an installer may be larger than an int of bytes.
    bar_->setMaximum(static_cast<int>(std::max(total, 0LL) / 1024));
    bar_->setValue(static_cast<int>(std::max(done, 0LL) / 1024));
    // The text is split at the first '\r': "1.2 MB\r24%" shows "1.2 MB" and "24%". Without a '\r'
    // the whole text is the status and the percent line is cleared.
    const auto cut = text.find('\r');
    status_->setText(QString::fromStdString(text.substr(0, cut)));
    percent_->setText(cut == std::string::npos ? QString() : QString::fromStdString(text.substr(cut + 1)));
}

int TdlgDownLoad::value() const {
    return bar_->value();
}
int TdlgDownLoad::maximum() const {
    return bar_->maximum();
}
QString TdlgDownLoad::statusText() const {
    return status_->text();
}

// Asks the window's user port from the worker: each call waits for the window's thread.
class UpdateSession::WorkerPort : public UserPort {
public:
    explicit WorkerPort(UpdateSession& s) : s_(s) {}
    // Capturing by reference is enough here because onUiThread waits until the lambda has run.
    void message(MsgKind kind, const std::string& text, const std::string& caption) override {
        s_.onUiThread([&] { s_.port_.message(kind, text, caption); });
    }
    bool confirm(const std::string& text, const std::string& caption) override {
        return s_.onUiThread([&] {
            const bool yes = s_.port_.confirm(text, caption);
            // Yes to the notice: the download's window comes up before the server is asked.
            if (yes && caption == kDownloadNoticeCaption) {
                s_.dialog_->pShowProgress(0, 0, {});
                s_.dialog_->show();
            }
            return yes;
        });
    }
    std::optional<std::string> input(const std::string& caption, const std::string& prompt,
                                     const std::string& defaultValue) override {
        return s_.onUiThread([&] { return s_.port_.input(caption, prompt, defaultValue); });
    }
    std::optional<std::string> chooseFile(const std::string& caption, const std::string& directory,
                                          const std::string& filter, bool forSaving) override {
        return s_.onUiThread([&] { return s_.port_.chooseFile(caption, directory, filter, forSaving); });
    }
    std::optional<std::string> chooseFolder(const std::string& caption,
                                            const std::string& directory) override {
        return s_.onUiThread([&] { return s_.port_.chooseFolder(caption, directory); });
    }
    // Progress does not wait: the window shows the latest figures when it gets to them.
    bool progress(long done, long total, const std::string& text) override {
        // Captures are by value because this call returns before the lambda runs on the window's
        // thread.
        QMetaObject::invokeMethod(
            &s_,
            [this, done, total, text] {
                TdlgDownLoad& box = *s_.dialog_;
                // Empty text with zero done is the end-of-transfer signal: the bar resets and the
                // window is not shown for it.
                if (text.empty() && done == 0) {
                    box.pShowProgress(0, total, {});  // the transfer ended: the bar returns to 0
                    return;
                }
                if (!box.isVisible()) box.show();
                box.pShowProgress(done, total, text);
            },
            Qt::QueuedConnection);
        // Returning false once Cancel was pressed tells the check to stop the transfer.
        return !s_.cancel_.load();
    }

private:
    UpdateSession& s_;
};

// On the owning thread f runs directly, because a blocking queued call to one's own thread would
// never return. From any other thread the call waits for the window's thread.
template <class F>
auto UpdateSession::onUiThread(F f) -> decltype(f()) {
    using R = decltype(f());
    if (QThread::currentThread() == thread()) return f();
    if constexpr (std::is_void_v<R>) {
        // Once the session is closing, nothing is asked and the caller gets the default result.
        if (closing_) return;
        QMetaObject::invokeMethod(
            this,
            [&] {
                if (!closing_) guarded(port_, f);
            },
            Qt::BlockingQueuedConnection);
    } else {
        // r starts value-initialised, so a skipped call returns false, an empty optional or an
        // empty string.
        R r{};
        if (closing_) return r;
        QMetaObject::invokeMethod(
            this,
            [&] {
                if (!closing_) guarded(port_, [&] { r = f(); });
            },
            Qt::BlockingQueuedConnection);
        return r;
    }
}

UpdateSession::UpdateSession(std::function<UpdateEnvironment()> environment, UserPort& port, QWidget* window,
                             std::function<void()> closeWindow)
    : QObject(window),
      environment_(std::move(environment)),
      port_(port),
      closeWindow_(std::move(closeWindow)),
      dialog_(new TdlgDownLoad(window)),
      workerPort_(std::make_unique<WorkerPort>(*this)) {
    connect(dialog_, &TdlgDownLoad::cancelRequested, this, &UpdateSession::cancelDownload);
}

// The flags make every later worker call return at once with a default, and the download is asked
// to stop.
UpdateSession::~UpdateSession() {
    closing_ = true;
    cancel_ = true;
    if (check_) check_->pSetKillDownLoad(true);
    // A worker waiting for this thread is answered (with nothing) until it has ended.
    while (!done_) {
        // User input is excluded so the user cannot start new work while the session is torn down.
        // Queued calls from the worker, including its final one, still run.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (worker_.joinable()) worker_.join();
}

void UpdateSession::cancelDownload() {
    cancel_ = true;
    if (check_) check_->pSetKillDownLoad(true);
}

bool UpdateSession::start(Kind kind) {
    // A second check is refused while one runs.
    if (running_) return false;
    // This joins a finished thread whose end-of-run call has not yet joined it.
    if (worker_.joinable()) worker_.join();
    UpdateEnvironment env = environment_();
    env.port = workerPort_.get();
    // The store and the client log belong to the window's thread.
    env.info = {
        [this, get = env.info.get](const std::string& k) { return onUiThread([&] { return get(k); }); },
        [this, set = env.info.set](const std::string& k, const std::string& v) {
            onUiThread([&] { set(k, v); });
        }};
    // The log is wrapped only when present, so a missing log stays empty.
    if (env.log) env.log = [this, log = env.log](const std::string& line) { onUiThread([&] { log(line); }); };
    env.openInstaller = [this](const std::string& path) {
        onUiThread([&] {
            QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
            // The window closes only after the installer has been handed to the desktop.
            if (closeWindow_) closeWindow_();
        });
    };
    check_ = std::make_unique<TUpdateCheck>(std::move(env));
    // The flags are reset before the thread starts, so the worker never sees a previous run's
    // cancel.
    cancel_ = false;
    done_ = false;
    running_ = true;
    worker_ = std::thread([this, kind] {
        try {
            if (kind == Kind::StartUp) {
                check_->pCheckForUpDatesOnStartUp();
            } else {
                check_->pGetCurrentDateFromWeb();
                check_->pCheckForUpdatesOnXmit();
            }
        } catch (const std::exception& e) {
            const std::string text = e.what();
            // The exception's text is shown through the worker port, so it appears on the window's
            // thread like any other message.
            workerPort_->error(text);
        }
        // Ending is posted rather than done here. On the window's thread it joins this thread,
        // clears running_, hides the box and emits finished.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (worker_.joinable()) worker_.join();
                running_ = false;
                dialog_->hide();
                emit finished();
            },
            Qt::QueuedConnection);
        // done_ is set only after the end call is queued, so the destructor keeps pumping events
        // until that call exists.
        done_ = true;
    });
    return true;
}

}  // namespace lumenta
