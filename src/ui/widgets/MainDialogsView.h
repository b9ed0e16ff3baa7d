/*
 * Declares the Qt sides of the main window's modal prompts. Each view holds a reference to its
 * rule object, and the caller reads the outcome after exec returns. QtMainFormDialogs implements
 * MainFormDialogs by building one dialog per call, parented to parent_, which setParent can change
 * once the window exists.
 */
#pragma once
// The modal dialogs the main window's rules open: logon, drive prompt, calendar.

#include <QDialog>

#include "ui/PrMain.h"

class QLineEdit;
class QCalendarWidget;

namespace lumenta {

class LogonDialogView : public QDialog {
public:
    LogonDialogView(TdlgLogon& logic, QWidget* parent = nullptr);
    bool accepted() const { return accepted_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void okClicked();
    TdlgLogon& logic_;
    QLineEdit* user_;
    QLineEdit* password_;
    // False unless OK led the rules to accept.
    bool accepted_ = false;
};

class DrivePromptView : public QDialog {
public:
    DrivePromptView(TdlgDrivePrompt& logic, QWidget* parent = nullptr);
    DriveChoice choice() const { return choice_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void chosen(DriveChoice c);
    TdlgDrivePrompt& logic_;
    // Returned when the dialog ends without a choice the rules accepted.
    DriveChoice choice_ = DriveChoice::HardDrive;
};

class CalendarView : public QDialog {
public:
    CalendarView(const DateTime& start, QWidget* parent = nullptr);
    DateTime chosen() const;

private:
    QCalendarWidget* cal_;
};

class QtMainFormDialogs : public MainFormDialogs {
public:
    explicit QtMainFormDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    bool showLogon(TdlgLogon& logon) override;
    DriveChoice showDrivePrompt(TdlgDrivePrompt& prompt) override;
    std::optional<DateTime> popupCalendar(const DateTime& start) override;
    void showShipToViewer(TShipToViewer& viewer) override;
    bool showCustPassWord(TCustPassWord& dialog, UserPort& port) override;

private:
    // May be null, in which case the dialogs open as top-level windows.
    QWidget* parent_;
};

}  // namespace lumenta
