#pragma once
// The ship-to address viewer and editor and the customer password dialog. The rules are in
// TShipToViewer, TShipToEditor, TCustPassWord and fPostShipToEntries; these only show them.

#include <map>
#include <string>

#include <QDialog>

#include "ui/ShipTo.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace lumenta {

class ShipToViewerView : public QDialog {
public:
    ShipToViewerView(TShipToViewer& logic, QWidget* parent = nullptr);
    void refresh();

private:
    void openEditor(bool isNew);

    TShipToViewer& logic_;
    std::map<std::string, QLineEdit*> fields_;
    QLabel* isDefault_;
    QPushButton* delete_;
};

class ShipToEditorView : public QDialog {
public:
    // The fields start with `current` (empty for a new address).
    ShipToEditorView(TShipToEditor& logic, UserPort& port, const Row& current, QWidget* parent = nullptr);
    void reject() override;  // Cancel, Esc and the close button drop the changes

private:
    void okClicked();

    TShipToEditor& logic_;
    UserPort& port_;
    std::map<std::string, QLineEdit*> fields_;
};

class CustPassWordView : public QDialog {
public:
    CustPassWordView(TCustPassWord& logic, UserPort& port, QWidget* parent = nullptr);

private:
    void showState();

    TCustPassWord& logic_;
    QLineEdit* edit_;
    QPushButton* ok_;
};

// Opens the viewer at its first address (the default one comes first) until OK or Cancel.
void runShipToViewer(QWidget* parent, TShipToViewer& viewer);
// True on OK; the entry is the dialog's fGetPassWord.
bool runCustPassWordDialog(QWidget* parent, TCustPassWord& dialog, UserPort& port);

}  // namespace lumenta
