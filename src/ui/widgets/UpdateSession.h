#pragma once
// The update check in the window: the version file, the notices, the installer's download and
// the offer to install run on a worker thread; every question and message is asked on the
// window's thread, the store's version entries and the client log are written there too, and
// the download shows its progress in "Software Download Status" with "Cancel".

#include <QDialog>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "comms/UpdateCheck.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace lumenta {

class UserPort;

class TdlgDownLoad : public QDialog {
    Q_OBJECT
public:
    explicit TdlgDownLoad(QWidget* parent = nullptr);
    // Bytes done of `total`; `text` is the amount line, then "\r" and the percent line.
    void pShowProgress(long long done, long long total, const std::string& text);
    int value() const;
    int maximum() const;
    QString statusText() const;

signals:
    void cancelRequested();

protected:
    void reject() override { emit cancelRequested(); }

private:
    QProgressBar* bar_;
    QLabel* status_;
    QLabel* percent_;
    QPushButton* cancel_;
};

class UpdateSession : public QObject {
    Q_OBJECT
public:
    enum class Kind { StartUp, AfterTransmission };
    // `environment` is built on the window's thread when a check starts (it reads the store);
    // `closeWindow` ends the program when the user starts the installer.
    UpdateSession(std::function<UpdateEnvironment()> environment, UserPort& port, QWidget* window,
                  std::function<void()> closeWindow);
    ~UpdateSession() override;

    // False when a check is already running.
    bool start(Kind kind);
    bool running() const { return running_; }
    TdlgDownLoad& downloadBox() { return *dialog_; }
    void cancelDownload();

signals:
    void finished();

private:
    class WorkerPort;
    template <class F>
    auto onUiThread(F f) -> decltype(f());

    std::function<UpdateEnvironment()> environment_;
    UserPort& port_;
    std::function<void()> closeWindow_;
    TdlgDownLoad* dialog_;
    std::unique_ptr<WorkerPort> workerPort_;
    std::unique_ptr<TUpdateCheck> check_;
    std::thread worker_;
    std::atomic<bool> closing_{false};
    std::atomic<bool> done_{true};
    std::atomic<bool> cancel_{false};
    bool running_ = false;
};

}  // namespace lumenta
