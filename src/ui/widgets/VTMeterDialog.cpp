/*
 * Builds the frameless, modal meter from a caption label over a 0 to 100 red bar and updates both
 * synchronously. The work reporting to it runs on the same thread, so each update forces a
 * repaint.
 */
#include "ui/widgets/VTMeterDialog.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace lumenta {

TdlgVTMeter::TdlgVTMeter(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      caption_(new QLabel(this)),
      bar_(new QProgressBar(this)) {
    setObjectName("dlgVTMeter");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    caption_->setObjectName("MeterCaption");
    bar_->setObjectName("Meter");
    bar_->setRange(0, 100);
    bar_->setTextVisible(true);
    bar_->setStyleSheet("QProgressBar::chunk { background-color: red; }");
    bar_->setMinimumWidth(320);
    layout->addWidget(caption_);
    layout->addWidget(bar_);
}

void TdlgVTMeter::pSetMeter(int percentage, const std::string& caption) {
    // A hidden meter is reset to 0 before it is shown, so a previous run's value does not appear
    // first.
    if (!isVisible()) {
        bar_->setValue(0);
        show();
    }
    bar_->setValue(percentage);
    caption_->setText(QString::fromStdString(caption));
    // The store writes on this thread: let the window paint before the next step.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int TdlgVTMeter::percentage() const {
    return bar_->value();
}

QString TdlgVTMeter::caption() const {
    return caption_->text();
}

}  // namespace lumenta
