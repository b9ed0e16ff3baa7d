/*
 * Shows a part's replacement reasons as one labelled combo box per category, with the part's
 * current reason above them. fill() loads the labels and reason lists from TdlgReplace and then
 * calls showSelection(), which sets each box to the category's chosen index and shows the current
 * reason. Choices and "Clear Reason" go to the logic and are then shown again from the logic's
 * state. runReplaceDialog runs FormActivate and FormShow through guarded first, and opens the
 * window only if guarded reports success.
 */
#include "ui/widgets/ReplaceDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/widgets/DialogHelpers.h"

namespace lumenta {

ReplaceDialog::ReplaceDialog(TdlgReplace& logic, UserPort& port, QWidget* parent)
    : QDialog(parent, kDialogNoTitleButtons), logic_(logic) {
    setObjectName("dlgReplace");
    setWindowTitle(TdlgReplace::Caption);
    auto* lay = new QVBoxLayout(this);

    part_ = new QLabel(this);
    part_->setObjectName("lblCurrentPart");
    QFont bold = part_->font();
    bold.setBold(true);
    part_->setFont(bold);
    lay->addWidget(part_);
    reason_ = new QLineEdit(this);
    reason_->setObjectName("dbtxtPONC");
    reason_->setReadOnly(true);
    reason_->setFocusPolicy(Qt::NoFocus);
    lay->addWidget(reason_);

    auto* grid = new QGridLayout;
    auto* heading = new QLabel(TdlgReplace::kColumnHeading, this);
    heading->setObjectName("lblHeading");
    grid->addWidget(heading, 0, 1);
    for (int i = 0; i < TdlgReplace::kCategories; ++i) {
        const QString n = QString::number(i + 1);
        auto* label = new QLabel(this);
        label->setObjectName("lblPONC" + n);
        auto* box = new QComboBox(this);
        box->setObjectName("cboPONC" + n);
        box->setMinimumContentsLength(40);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        label->setBuddy(box);
        grid->addWidget(label, i + 1, 0);
        grid->addWidget(box, i + 1, 1);
        labels_[static_cast<std::size_t>(i)] = label;
        boxes_[static_cast<std::size_t>(i)] = box;
        // activated fires only on a user choice, not on setCurrentIndex, so showSelection does not
        // call back into the logic.
        connect(box, &QComboBox::activated, this, guardedAction(port, [this, i](int index) {
                    if (filling_) return;
                    // The first line is the empty choice.
                    logic_.cboPONCChange(i, index - 1);
                    // The logic may change other categories or the reason when one changes, so
                    // every box is shown again.
                    showSelection();
                }));
    }
    grid->setColumnStretch(1, 1);
    lay->addLayout(grid);

    auto* note = new QLabel(qs(TdlgReplace::kNote).replace(QChar('\r'), QChar('\n')), this);
    note->setObjectName("lblNote");
    note->setWordWrap(true);
    lay->addWidget(note);

    auto* buttons = new QHBoxLayout;
    clear_ = new QPushButton("&Clear Reason", this);
    clear_->setObjectName("btnClearReason");
    exit_ = new QPushButton("E &X I T", this);
    exit_->setObjectName("btnExit");
    for (QPushButton* b : {clear_, exit_}) {
        // With auto-default off, Enter in a combo box does not press Clear Reason or Exit.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    lay->addLayout(buttons);
    connect(clear_, &QPushButton::clicked, this, guardedAction(port, [this] {
                logic_.ClearReasonClick();
                showSelection();
            }));
    // Exit only closes the window. Every choice has already been passed to the logic as it was
    // made.
    connect(exit_, &QPushButton::clicked, this, &QDialog::accept);

    // fill() runs inside guarded, so a failure in the logic's text or category calls is handled
    // there and the dialog is still built.
    guarded(port, [this] { fill(); });
    boxes_[0]->setFocus();
}

void ReplaceDialog::fill() {
    part_->setText(qs(logic_.fCurrentPartText()));
    for (int i = 0; i < TdlgReplace::kCategories; ++i) {
        const TdlgReplace::Category& c = logic_.categories()[static_cast<std::size_t>(i)];
        labels_[static_cast<std::size_t>(i)]->setText(qs(c.label));
        QComboBox* box = boxes_[static_cast<std::size_t>(i)];
        const QSignalBlocker block(box);
        box->clear();
        // The empty first line is what makes the index shift of one in the activated handler and
        // in showSelection.
        box->addItem(QString());
        for (const std::string& r : c.reasons)
            box->addItem(qs(r));
    }
    showSelection();
}

void ReplaceDialog::showSelection() {
    filling_ = true;
    for (int i = 0; i < TdlgReplace::kCategories; ++i) {
        QComboBox* box = boxes_[static_cast<std::size_t>(i)];
        const QSignalBlocker block(box);
        // A selected value of -1, meaning none, maps to index 0, the empty line.
        box->setCurrentIndex(logic_.categories()[static_cast<std::size_t>(i)].selected + 1);
    }
    reason_->setText(qs(logic_.fCurrentReason()));
    filling_ = false;
}

void runReplaceDialog(QWidget* parent, TdlgReplace& logic, UserPort& port) {
    if (!guarded(port, [&] {
            logic.FormActivate();
            logic.FormShow();
        }))
        return;
    ReplaceDialog dlg(logic, port, parent);
    dlg.exec();
}

}  // namespace lumenta
