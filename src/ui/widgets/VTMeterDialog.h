#pragma once
// The progress window of a backup or export ("VT" meter): a dialog without a caption with a
// red percentage bar and the caption the quote store keeps while it writes. The work runs on
// the window's thread, so the window is repainted at each step the store reports.

#include <QDialog>

#include <string>

class QLabel;
class QProgressBar;

namespace lumenta {

class TdlgVTMeter : public QDialog {
    Q_OBJECT
public:
    explicit TdlgVTMeter(QWidget* parent = nullptr);
    void setMeterType(const QString& type) { meterType_ = type; }
    const QString& meterType() const { return meterType_; }
    // Shows the values (the window appears, at 0, on the first one) and repaints at once.
    void pSetMeter(int percentage, const std::string& caption);
    int percentage() const;
    QString caption() const;

private:
    QString meterType_ = "VT";
    QLabel* caption_;
    QProgressBar* bar_;
};

}  // namespace lumenta
