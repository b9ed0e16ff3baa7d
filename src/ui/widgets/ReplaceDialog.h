#pragma once
// "Replacement Selection Criteria": draws TdlgReplace. The current part and its reason, one box
// per category of the reason list (its first line empty), the note, "Clear Reason" and "E X I T".
// Keyboard: Tab walks the boxes, the arrows choose in a box, Alt+C clears the reason, Alt+X or
// Esc closes.

#include <array>

#include <QDialog>

#include "ui/DlgReplace.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lumenta {

class ReplaceDialog : public QDialog {
public:
    ReplaceDialog(TdlgReplace& logic, UserPort& port, QWidget* parent = nullptr);

    QComboBox* category(int i) const { return boxes_[static_cast<std::size_t>(i)]; }
    QLabel* categoryLabel(int i) const { return labels_[static_cast<std::size_t>(i)]; }
    QLabel* currentPart() const { return part_; }
    QLineEdit* reason() const { return reason_; }
    QPushButton* clearButton() const { return clear_; }
    QPushButton* exitButton() const { return exit_; }

private:
    void fill();
    // The boxes and the reason as the logic has them.
    void showSelection();

    TdlgReplace& logic_;
    bool filling_ = false;
    QLabel* part_;
    QLineEdit* reason_;
    std::array<QLabel*, TdlgReplace::kCategories> labels_{};
    std::array<QComboBox*, TdlgReplace::kCategories> boxes_{};
    QPushButton* clear_;
    QPushButton* exit_;
};

// Opens the reasons of the quote's current part modally: the lists read, no box selected.
void runReplaceDialog(QWidget* parent, TdlgReplace& logic, UserPort& port);

}  // namespace lumenta
