#pragma once
// "Quote Add Ons": draws TdlgAddOns. The grid lists the quote's add-ons; Add and Edit open
// the room list, description, net price and "Taxable?" for one of them, Save or Cancel close
// it again. Keyboard: Alt+A/E/D add, edit and delete, Enter saves (or edits the grid's row),
// Esc cancels an edit, else is Done.

#include <QDialog>

#include "pricing/PrAddOns.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace lumenta {

class AddOnsDialog : public QDialog {
public:
    AddOnsDialog(TdlgAddOns& logic, QWidget* parent = nullptr);

    QTableWidget* grid() const { return grid_; }
    QListWidget* roomList() const { return rooms_; }
    QLineEdit* description() const { return name_; }
    QLineEdit* price() const { return price_; }
    QCheckBox* taxable() const { return taxable_; }

    void reject() override;  // Esc: Cancel while editing, else Done

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void fillGrid();
    void showState();
    void showValues();
    void gridRowChanged(int row);
    void addClicked();
    void editClicked();
    void saveClicked();
    void cancelClicked();
    void deleteClicked();
    void doneClicked();

    TdlgAddOns& logic_;
    bool filling_ = false;
    QTableWidget* grid_;
    QListWidget* rooms_;
    QLineEdit* name_;
    QLineEdit* price_;
    QCheckBox* taxable_;
    QPushButton *add_, *edit_, *delete_, *save_, *cancel_, *done_;
};

// Opens the add-ons of the current quote modally; true when it was closed with Done.
bool runAddOnsDialog(QWidget* parent, TdlgAddOns& logic);

}  // namespace lumenta
