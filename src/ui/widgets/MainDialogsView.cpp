/*
 * Builds the modal prompts the main window's rules ask for, and QtMainFormDialogs, which runs each
 * one on the stack over parent_. The logon and drive views hand every button to their rule objects
 * (TdlgLogon, TdlgDrivePrompt). Those two views close only when the rules accept or end. The
 * caller reads the outcome after exec through accepted() or choice(), not from exec's result.
 * CalendarView only converts between DateTime and QDate. The ship-to viewer and customer password
 * dialog are forwarded to their run functions.
 */
#include "ui/widgets/MainDialogsView.h"

#include <QCalendarWidget>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include "ui/widgets/ShipToDialogs.h"

namespace lumenta {

namespace {
// Keeps the title but drops the system buttons, close included; together with the Esc filter only
// the dialog's buttons end it.
constexpr Qt::WindowFlags kNoTitleButtons = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

LogonDialogView::LogonDialogView(TdlgLogon& logic, QWidget* parent)
    : QDialog(parent, kNoTitleButtons), logic_(logic) {
    setWindowTitle("Program Logon");
    setObjectName("dlgLogon");
    auto* grid = new QGridLayout(this);
    user_ = new QLineEdit(this);
    user_->setObjectName("UserName");
    password_ = new QLineEdit(this);
    password_->setObjectName("Password");
    password_->setEchoMode(QLineEdit::Password);
    grid->addWidget(new QLabel("Enter User Name", this), 0, 0);
    grid->addWidget(user_, 0, 1);
    grid->addWidget(new QLabel("Enter password:", this), 1, 0);
    grid->addWidget(password_, 1, 1);
    auto* ok = new QPushButton("OK", this);
    // Enter presses OK.
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, guardedAction(logic_.port(), [this] { okClicked(); }));
    connect(cancel, &QPushButton::clicked, this, guardedAction(logic_.port(), [this] {
                logic_.CancelBtnClick();
                reject();
            }));
    // The rules' FormShow runs before exec, through guarded like every handler here.
    guarded(logic_.port(), [this] { logic_.FormShow(); });
    user_->setFocus();
}

void LogonDialogView::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) return;  // only the buttons close it
    QDialog::keyPressEvent(e);
}

void LogonDialogView::okClicked() {
    // The rules judge the typed name and password and say what happens next.
    switch (logic_.OKBtnClick(user_->text().toStdString(), password_->text().toStdString())) {
    case TdlgLogon::Result::Accepted:
        // Only this sets accepted_; Cancel and Terminate leave it false, so showLogon returns
        // false.
        accepted_ = true;
        accept();
        break;
    case TdlgLogon::Result::TryAgain:
        // The boxes follow the rules: a field the rules emptied is cleared. Focus goes to the name
        // when the rules hold no name, otherwise to the password.
        if (logic_.userName().empty()) user_->clear();
        if (logic_.password().empty()) password_->clear();
        (logic_.userName().empty() ? user_ : password_)->setFocus();
        break;
    case TdlgLogon::Result::Terminate:
        reject();
        break;
    }
}

DrivePromptView::DrivePromptView(TdlgDrivePrompt& logic, QWidget* parent)
    : QDialog(parent, kNoTitleButtons), logic_(logic) {
    setWindowTitle("Choose the Quotes Drive:");
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel("Choose a Drive for Quote Storage and Retrieval", this));
    auto* row = new QHBoxLayout;
    // Mnemonics A, B and H choose without the mouse.
    const std::pair<const char*, DriveChoice> buttons[] = {
        {"Drive &A:", DriveChoice::DriveA}, {"Drive &B:", DriveChoice::DriveB}, {"&HardDrive", DriveChoice::HardDrive}};
    for (const auto& [text, c] : buttons) {
        auto* b = new QPushButton(text, this);
        // No auto-default, so Enter does not pick a drive by accident.
        b->setAutoDefault(false);
        // A structured binding cannot be captured directly in C++17, so c is copied through an
        // init-capture.
        connect(b, &QPushButton::clicked, this, guardedAction(logic_.port(), [this, c = c] { chosen(c); }));
        row->addWidget(b);
    }
    lay->addLayout(row);
}

void DrivePromptView::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

void DrivePromptView::chosen(DriveChoice c) {
    // A choice the rules refuse keeps the dialog open for another pick.
    if (!logic_.fChoiceAccepted(c)) return;
    choice_ = c;
    accept();
}

CalendarView::CalendarView(const DateTime& start, QWidget* parent) : QDialog(parent) {
    setWindowTitle("Calendar");
    auto* lay = new QVBoxLayout(this);
    cal_ = new QCalendarWidget(this);
    cal_->setGridVisible(true);
    cal_->setSelectedDate(QDate(start.year, start.month, start.day));
    QTextCharFormat weekend;
    weekend.setForeground(Qt::red);
    // Saturday and Sunday headers are drawn in red.
    cal_->setWeekdayTextFormat(Qt::Saturday, weekend);
    cal_->setWeekdayTextFormat(Qt::Sunday, weekend);
    lay->addWidget(cal_);
    auto* ok = new QPushButton("OK", this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    lay->addWidget(ok, 0, Qt::AlignRight);
}

DateTime CalendarView::chosen() const {
    QDate d = cal_->selectedDate();
    // Only the date parts are set; every other field of t keeps DateTime's default.
    DateTime t;
    t.year = d.year();
    t.month = d.month();
    t.day = d.day();
    return t;
}

bool QtMainFormDialogs::showLogon(TdlgLogon& logon) {
    LogonDialogView dlg(logon, parent_);
    dlg.exec();
    // The logon's own flag decides, not exec's return value.
    return dlg.accepted();
}

DriveChoice QtMainFormDialogs::showDrivePrompt(TdlgDrivePrompt& prompt) {
    DrivePromptView dlg(prompt, parent_);
    dlg.exec();
    // The drive prompt returns the last accepted choice, or HardDrive when none was set.
    return dlg.choice();
}

std::optional<DateTime> QtMainFormDialogs::popupCalendar(const DateTime& start) {
    CalendarView dlg(start, parent_);
    // Closing the calendar any way other than OK gives no date.
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return dlg.chosen();
}

void QtMainFormDialogs::showShipToViewer(TShipToViewer& viewer) { runShipToViewer(parent_, viewer); }

bool QtMainFormDialogs::showCustPassWord(TCustPassWord& dialog, UserPort& port) {
    return runCustPassWordDialog(parent_, dialog, port);
}

}  // namespace lumenta
