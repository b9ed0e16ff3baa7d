#pragma once
// "Custom Item By Dimension": draws TdlgDimensions (width and height on an inch bar and a
// fraction bar each, the limits, the price per area and the price of the chosen size), and
// before it, for metal-insert parts, "Choose Metal Door/Drawer and Insert" drawing
// TdlgMtlDoorInsert. Keyboard: Tab through the bars, arrows and Page Up/Down move them,
// Alt+W / Alt+H go to the width and height, Enter is OK, Esc is Cancel.

#include <QDialog>

#include "ui/DlgDimensions.h"
#include "ui/DlgMtlDoorInsert.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace lumenta {

class DimensionDialog : public QDialog {
public:
    DimensionDialog(TdlgDimensions& logic, QWidget* parent = nullptr);

    QScrollBar* widthInches() const { return bars_[0]; }
    QScrollBar* widthFraction() const { return bars_[1]; }
    QScrollBar* heightInches() const { return bars_[2]; }
    QScrollBar* heightFraction() const { return bars_[3]; }
    QLabel* priceLabel() const { return price_; }

    void accept() override;  // OK: refused while the price reads "N/A"
    void reject() override;  // Cancel: a new item leaves the room again

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void refresh();
    void barMoved(int index, int value);

    TdlgDimensions& logic_;
    bool filling_ = false;
    QScrollBar* bars_[4];
    QLineEdit* texts_[4];
    QLabel* price_;
    QLabel* psi_;
};

class MetalDoorInsertDialog : public QDialog {
public:
    MetalDoorInsertDialog(TdlgMtlDoorInsert& logic, UserPort& port, QWidget* parent = nullptr);
    QComboBox* doorBox() const { return door_; }
    QComboBox* insertBox() const { return insert_; }
    QPushButton* okButton() const { return ok_; }

private:
    TdlgMtlDoorInsert& logic_;
    QComboBox* door_;
    QComboBox* insert_;
    QPushButton* ok_;
};

// Opens the size of the current part: for a new item (modify false) or its stored size. A
// metal-insert part asks for its door and insert first. On OK the size is stored on the part
// and true returned; on Cancel (or when the dialog cannot open) a new item is taken out of
// the room again.
bool runDimensionDialog(QWidget* parent, TdlgDimensions& logic, bool modify);

}  // namespace lumenta
