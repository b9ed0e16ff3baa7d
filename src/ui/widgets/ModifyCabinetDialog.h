#pragma once
// The "Modify Cabinet" window: draws TModsDialog and hands every pick, entry and button to
// it. Keyboard: Alt+V and Alt+S go to the lists, the arrows pick, Enter goes to the entry and
// from there adds (or stores an edit); Alt+A, Alt+L, Alt+E are Add, Delete and Edit; Esc is Done.

#include <QDialog>

#include "catalog/PrModsDialog.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QWidget;

namespace lumenta {

class ModifyCabinetDialog : public QDialog {
public:
    ModifyCabinetDialog(TModsDialog& logic, QWidget* parent = nullptr);

    QListWidget* availableList() const { return avail_; }
    QListWidget* selectedList() const { return selected_; }
    QLineEdit* numberEdit() const { return number_; }
    QScrollBar* inchesBar() const { return inchesBar_; }
    QScrollBar* fractionBar() const { return fractionBar_; }
    QComboBox* doorBox() const { return door_; }
    QComboBox* insertBox() const { return insert_; }
    QLineEdit* errorEdit() const { return error_; }
    QPushButton* addButton() const { return add_; }

    // Done: closes unless an entry is pending and the dealer keeps the dialog.
    void reject() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildEntry(QWidget* box);
    void refreshLists();
    void refreshEntry();
    void refreshButtons();
    // The first control of the entry shown.
    void focusEntry();
    void availablePicked(int row);
    void selectedPicked(int row);
    // The typed number, comment and price handed to the logic before Add or Edit.
    void takeTypedValues();
    // After Add, Edit or Delete: lists, entry and buttons redrawn, the focus back on the list.
    void afterChange(QListWidget* list);
    void addClicked();
    void editClicked();
    void deleteClicked();

    TModsDialog& logic_;
    bool filling_ = false;
    QLineEdit* cabinet_;
    QListWidget* avail_;
    QListWidget* selected_;
    QPushButton *add_, *delete_, *edit_, *done_;
    QLabel* entryLbl_;
    QWidget* numberRow_;
    QLineEdit* number_;
    QLineEdit *min_, *max_, *step_;
    QLabel *unitLbl_, *minLbl_, *maxLbl_, *stepLbl_;
    QWidget* dimensions_;
    QScrollBar *inchesBar_, *fractionBar_;
    QLineEdit *inchesText_, *fractionText_;
    QWidget* fractionPart_;
    QGroupBox* sides_;
    QButtonGroup* sideGroup_;
    QRadioButton* sideButtons_[3];
    QWidget* commentRow_;
    QLineEdit *comment_, *listPrice_;
    QWidget* doorRow_;
    QComboBox *door_, *insert_;
    QLineEdit* error_;
};

// Opens the window modally on the current part of the quote store when the part has
// modifications (otherwise the logic's message, and false); the masks and the count of the
// part are written back when it closes.
bool runModifyCabinetDialog(QWidget* parent, TModsDialog& logic);

}  // namespace lumenta
