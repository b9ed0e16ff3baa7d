/*
 * Shows the program's messages, questions and choosers as Qt dialogs over the active window. Each
 * uses the default caption when none is given. Every dialog first lifts all override cursors
 * through CursorPause and puts the same number back when it closes. setBusy keeps its own depth
 * count, so it never releases more cursors than it pushed.
 */
#include "app/QtUserPort.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace lumenta {

// The pair "\r\n" is replaced before lone "\r", so "a\r\nb" gets one line break, not two.
QString QtUserPort::boxText(const std::string& text) {
    QString t = QString::fromStdString(text);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar('\r'), QChar('\n'));
    return t;
}

QString QtUserPort::title(const std::string& caption) const {
    return QString::fromStdString(caption.empty() ? caption_ : caption);
}

namespace {
// A box shown while the hourglass is up gets the normal cursor back for its own time.
struct CursorPause {
    // n counts how many override cursors were stacked, so the destructor restores the same depth.
    // Every restored cursor is a wait cursor, whatever shape it had before.
    int n = 0;
    CursorPause() {
        while (QApplication::overrideCursor()) {
            QApplication::restoreOverrideCursor();
            ++n;
        }
    }
    ~CursorPause() {
        for (int i = 0; i < n; ++i) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
};
}  // namespace

void QtUserPort::message(MsgKind kind, const std::string& text, const std::string& caption) {
    CursorPause pause;
    QMessageBox::Icon icon = kind == MsgKind::Error     ? QMessageBox::Critical
                             : kind == MsgKind::Warning ? QMessageBox::Warning
                                                        : QMessageBox::Information;
    // exec blocks until the box closes; the pause keeps the normal cursor for that time.
    QMessageBox box(icon, title(caption), boxText(text), QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool QtUserPort::confirm(const std::string& text, const std::string& caption) {
    CursorPause pause;
    // No is the default button; only an explicit Yes returns true.
    return QMessageBox::question(QApplication::activeWindow(), title(caption), boxText(text),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

std::optional<std::string> QtUserPort::input(const std::string& caption, const std::string& prompt,
                                             const std::string& defaultValue) {
    CursorPause pause;
    bool ok = false;
    QString v = QInputDialog::getText(QApplication::activeWindow(), title(caption), boxText(prompt),
                                      QLineEdit::Normal, QString::fromStdString(defaultValue), &ok);
    // Cancel gives nullopt, which differs from an accepted empty text.
    if (!ok) return std::nullopt;
    return v.toStdString();
}

std::optional<std::string> QtUserPort::chooseFile(const std::string& caption, const std::string& directory,
                                                  const std::string& filter, bool forSaving) {
    CursorPause pause;
    QString f = forSaving ? QFileDialog::getSaveFileName(QApplication::activeWindow(), title(caption),
                                                         QString::fromStdString(directory),
                                                         QString::fromStdString(fileFilterDescriptions(filter)))
                          : QFileDialog::getOpenFileName(QApplication::activeWindow(), title(caption),
                                                         QString::fromStdString(directory),
                                                         QString::fromStdString(fileFilterDescriptions(filter)));
    // A cancelled chooser returns an empty name, which is mapped to nullopt.
    if (f.isEmpty()) return std::nullopt;
    return f.toStdString();
}

std::optional<std::string> QtUserPort::chooseFolder(const std::string& caption, const std::string& directory) {
    CursorPause pause;
    QString f = QFileDialog::getExistingDirectory(QApplication::activeWindow(), title(caption),
                                                  QString::fromStdString(directory));
    if (f.isEmpty()) return std::nullopt;
    return f.toStdString();
}

void QtUserPort::beep() { QApplication::beep(); }

// The depth check keeps an extra setBusy(false) from popping a cursor this port never pushed.
void QtUserPort::setBusy(bool busy) {
    if (busy) {
        ++busyDepth_;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0) {
        --busyDepth_;
        QApplication::restoreOverrideCursor();
    }
}

}  // namespace lumenta
