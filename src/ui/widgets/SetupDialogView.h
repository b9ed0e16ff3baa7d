#pragma once
// "Program Setup": five pages over TSetupDialog, which holds the rules; this only shows its
// state and forwards the edits, clicks and the users grid's menu.

#include <map>
#include <string>

#include <QDialog>

#include "ui/SetupDialog.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace lumenta {

// The ship-to viewer, the password dialog and the client settings as windows.
class QtSetupWindows : public SetupWindows {
public:
    QtSetupWindows(QWidget* parent, UserPort& port) : parent_(parent), port_(port) {}
    void showShipToViewer(TShipToViewer& viewer) override;
    bool showCustPassWord(TCustPassWord& dialog, UserPort& port) override;
    void showClientSettings(TdlgClient& dialog) override;

private:
    QWidget* parent_;
    UserPort& port_;
};

class SetupDialogView : public QDialog {
public:
    SetupDialogView(TSetupDialog& logic, SetupWindows& windows, UserPort& port, QWidget* parent = nullptr);
    // Shows the logic's values again.
    void refresh();
    // Hands the text of the edit that has the focus to the rules; false when it was refused.
    bool commitFocusedEdit();
    QTabWidget* pages() const { return pages_; }
    QTableWidget* usersGrid() const { return users_; }
    void accept() override;  // OK: the rules post; a refusal keeps the dialog open
    void reject() override;  // Cancel, Esc and the close button drop every change

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* page(const char* name);
    QLineEdit* addEdit(QWidget* page, QFormLayout* form, const SetupFieldInfo& f);
    QCheckBox* addCheck(QWidget* page, QLayout* lay, const SetupFieldInfo& f);
    void buildPreferences(QWidget* p);
    void buildSettings(QWidget* p);
    void buildBusiness(QWidget* p);
    void buildEmail(QWidget* p);
    void buildAdministration(QWidget* p);
    bool edited(const std::string& key, QLineEdit* e);
    void refreshUsers();
    // Runs a menu entry of the users grid on the selected user.
    void onSelectedUser(const std::function<void()>& action);

    TSetupDialog& logic_;
    SetupWindows& windows_;
    UserPort& port_;
    QTabWidget* pages_;
    std::map<std::string, QLineEdit*> edits_;
    std::map<std::string, QCheckBox*> checks_;
    QComboBox* installType_ = nullptr;
    QLineEdit* notePadLines_ = nullptr;
    QListWidget* packages_ = nullptr;
    QCheckBox* statusBox_ = nullptr;
    std::vector<QWidget*> hostFields_;
    QTableWidget* users_ = nullptr;
    QPushButton* logonRequired_ = nullptr;
    QLabel* companyHeading_ = nullptr;
    bool refreshing_ = false;
    bool committing_ = false;
};

// Opens the setup: reads what is stored, shows it on "Settings" until OK or Cancel. True when
// OK posted the changes.
bool runSetupDialog(QWidget* parent, TSetupDialog& setup, SetupWindows& windows, UserPort& port);

}  // namespace lumenta
