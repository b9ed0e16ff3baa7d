/*
 * Shows the dimension logic of a custom part as four scroll bars, and first asks for a metal door
 * and insert when the logic calls for it. runDimensionDialog installs the door/insert callback,
 * opens the logic with pShowModal, then runs DimensionDialog and stores the size on OK. Inside the
 * dialog, each bar movement goes to the matching TdlgDimensions change handler, and refresh reads
 * every position, text and the price back, with filling_ keeping those writes from counting as
 * moves. MetalDoorInsertDialog fills two combo boxes from TdlgMtlDoorInsert and forwards each new
 * choice, keeping OK enabled only as the logic allows.
 */
#include "ui/widgets/DimensionDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/widgets/DialogHelpers.h"

namespace lumenta {

namespace {

// Adds a right-aligned OK that is the default button, so Enter presses it, and that is wired to
// accept. A Cancel wired to reject is added only when cancelOut is given, and is handed back
// through it; with autoDefault off, Enter stays on OK even while Cancel has the focus.
QPushButton* okCancel(QDialog* d, QBoxLayout* lay, QPushButton** cancelOut = nullptr) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* ok = new QPushButton("OK", d);
    ok->setObjectName("OKBtn");
    ok->setDefault(true);
    row->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
    if (cancelOut) {
        auto* cancel = new QPushButton("Cancel", d);
        cancel->setObjectName("CancelBtn");
        cancel->setAutoDefault(false);
        row->addWidget(cancel);
        QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
        *cancelOut = cancel;
    }
    lay->addLayout(row);
    return ok;
}

}  // namespace

DimensionDialog::DimensionDialog(TdlgDimensions& logic, QWidget* parent)
    : QDialog(parent, kDialogNoTitleButtons), logic_(logic) {
    setObjectName("dlgDimensions");
    setWindowTitle("Custom Item By Dimension");
    auto* lay = new QVBoxLayout(this);
    // The names and bars arrays run parallel to bars_ and texts_: 0 is width inches, 1 width
    // fraction, 2 height inches and 3 height fraction.
    const char* names[] = {"sbWidthInches", "sbWidthFractions", "sbHeightInches", "sbHeightFraction"};
    const DimensionBar* bars[] = {&logic_.sbWidthInches, &logic_.sbWidthFractions, &logic_.sbHeightInches,
                                  &logic_.sbHeightFractions};
    // The first letter of "Width" / "Height" (or "Depth") reaches the row.
    auto mnemonic = [](std::string text, const char* word) {
        // Example: a lblWidth of "Width:" becomes "&Width:", giving Alt+W; a label without the
        // word gets no mnemonic.
        const auto at = text.find(word);
        if (at != std::string::npos) text.insert(at, "&");
        return qs(text);
    };
    // A height label that speaks of depth takes its mnemonic on "Depth" instead.
    const bool depth = logic_.lblHeight.find("Depth") != std::string::npos;
    for (int row = 0; row < 2; ++row) {
        auto* title = new QLabel(row == 0 ? mnemonic(logic_.lblWidth, "Width")
                                          : mnemonic(logic_.lblHeight, depth ? "Depth" : "Height"),
                                 this);
        QFont f = title->font();
        f.setBold(true);
        title->setFont(f);
        lay->addWidget(title);
        auto* grid = new QGridLayout;
        for (int k = 0; k < 2; ++k) {
            // i = row * 2 + k gives the row's inch bar and then its fraction bar; for example, row
            // 1 with k 0 gives 2, height inches.
            const int i = row * 2 + k;
            bars_[i] = new QScrollBar(Qt::Horizontal, this);
            bars_[i]->setObjectName(names[i]);
            bars_[i]->setFocusPolicy(Qt::StrongFocus);
            // Range and page step come from the logic's DimensionBar; the event filter adds
            // keyboard moves.
            bars_[i]->setRange(bars[i]->min, bars[i]->max);
            bars_[i]->setPageStep(bars[i]->largeChange);
            bars_[i]->setMinimumWidth(k == 0 ? 260 : 160);
            bars_[i]->installEventFilter(this);
            texts_[i] = new QLineEdit(this);
            texts_[i]->setReadOnly(true);
            texts_[i]->setFocusPolicy(Qt::NoFocus);
            texts_[i]->setMaximumWidth(70);
            // Per pair of columns: the caption sits above the bar in column k*3, the read-only
            // text is at k*3+1 and the unit word at k*3+2; column 6 takes the spare width.
            grid->addWidget(new QLabel(qs(k == 0 ? logic_.unitCaption : logic_.fractionCaption), this), 0,
                            k * 3);
            grid->addWidget(bars_[i], 1, k * 3);
            grid->addWidget(texts_[i], 1, k * 3 + 1);
            // "fraction" once is enough; "decimal points" says more than "Decimal".
            const std::string& word = k == 0 ? logic_.unitWord : logic_.fractionWord;
            if (k == 0 || QString::compare(qs(word), qs(logic_.fractionCaption), Qt::CaseInsensitive) != 0)
                grid->addWidget(new QLabel(qs(word), this), 1, k * 3 + 2);
            connect(bars_[i], &QScrollBar::valueChanged, this,
                    guardedAction(logic_.port(), [this, i](int v) { barMoved(i, v); }));
        }
        grid->setColumnStretch(6, 1);
        lay->addLayout(grid);
        // The row title's mnemonic moves the focus to that row's inch bar.
        title->setBuddy(bars_[row * 2]);
    }
    lay->addSpacing(8);
    lay->addWidget(new QLabel(qs(logic_.lblMinimum), this));
    lay->addWidget(new QLabel(qs(logic_.lblMaximum), this));

    auto* psiRow = new QHBoxLayout;
    auto* perArea = new QLabel(qs(logic_.lblPerArea), this);
    psi_ = new QLabel(qs(logic_.lblPSI), this);
    psi_->setObjectName("lblPSI");
    psiRow->addWidget(perArea);
    psiRow->addWidget(psi_);
    psiRow->addStretch();
    // The per-area row is shown or hidden once, here; refresh does not change it.
    perArea->setVisible(logic_.psiVisible);
    psi_->setVisible(logic_.psiVisible);
    lay->addLayout(psiRow);

    auto* priceRow = new QHBoxLayout;
    priceRow->addWidget(new QLabel("Price:", this));
    price_ = new QLabel(this);
    price_->setObjectName("lblPrice");
    QFont pf = price_->font();
    pf.setBold(true);
    pf.setPointSizeF(pf.pointSizeF() * 1.3);
    price_->setFont(pf);
    priceRow->addWidget(price_);
    priceRow->addStretch();
    lay->addLayout(priceRow);

    QPushButton* cancel = nullptr;
    // Both buttons exist at this point, so the tab chain holds no null.
    QPushButton* ok = okCancel(this, lay, &cancel);
    setTabChain({bars_[0], bars_[1], bars_[2], bars_[3], ok, cancel});
    // The initial fill runs under filling_, so setting the bars calls no change handler.
    refresh();
    bars_[0]->setFocus();
}

// Every setValue raises valueChanged, which barMoved ignores while filling_ is set; without this,
// each refresh would feed the positions back to the logic.
void DimensionDialog::refresh() {
    filling_ = true;
    const DimensionBar* bars[] = {&logic_.sbWidthInches, &logic_.sbWidthFractions, &logic_.sbHeightInches,
                                  &logic_.sbHeightFractions};
    for (int i = 0; i < 4; ++i)
        bars_[i]->setValue(bars[i]->position);
    texts_[0]->setText(QString::number(logic_.sbWidthInches.position));
    texts_[1]->setText(qs(logic_.txtWidthFraction));
    texts_[2]->setText(QString::number(logic_.sbHeightInches.position));
    texts_[3]->setText(qs(logic_.txtHeightFraction));
    price_->setText(qs(logic_.priceText()));
    filling_ = false;
}

// Index 3 falls to the default case. After the logic takes the move, refresh shows whatever
// positions, texts and price the logic now holds.
void DimensionDialog::barMoved(int index, int value) {
    if (filling_) return;
    switch (index) {
        case 0:
            logic_.sbWidthInchesChange(value);
            break;
        case 1:
            logic_.sbWidthFractionsChange(value);
            break;
        case 2:
            logic_.sbHeightInchesChange(value);
            break;
        default:
            logic_.sbHeightFractionChange(value);
            break;
    }
    refresh();
}

// The dialog closes only when OKBtnClick returns true; otherwise it stays open.
void DimensionDialog::accept() {
    guarded(logic_.port(), [this] {
        if (logic_.OKBtnClick()) QDialog::accept();
    });
}

// The logic is told first, and the dialog then closes either way.
void DimensionDialog::reject() {
    guarded(logic_.port(), [this] { logic_.CancelBtnClick(); });
    QDialog::reject();
}

// Only key presses on the four bars that scrollBarKey handles are consumed; every other event goes
// on as usual.
bool DimensionDialog::eventFilter(QObject* o, QEvent* e) {
    for (QScrollBar* bar : bars_)
        if (o == bar && scrollBarKey(bar, e)) return true;
    return QDialog::eventFilter(o, e);
}

MetalDoorInsertDialog::MetalDoorInsertDialog(TdlgMtlDoorInsert& logic, UserPort& port, QWidget* parent)
    : QDialog(parent, kDialogNoTitleButtons), logic_(logic) {
    setObjectName("dlgMtlDoorInsert");
    setWindowTitle(TdlgMtlDoorInsert::kCaption);
    auto* lay = new QVBoxLayout(this);
    auto* doorLbl = new QLabel("&1 Choose Metal Door/Drawer:", this);
    door_ = new QComboBox(this);
    door_->setObjectName("cbMtlDoor");
    auto* insertLbl = new QLabel("&2 Choose Metal Door/Drawer Insert:", this);
    insert_ = new QComboBox(this);
    insert_->setObjectName("cbMtlDoorInsert");
    doorLbl->setBuddy(door_);
    insertLbl->setBuddy(insert_);
    for (const auto& d : logic_.doors())
        door_->addItem(qs(d));
    // A door that is not enabled and whose text is missing from the list is appended, so the combo
    // can still show it.
    if (!logic_.doorEnabled() && door_->findText(qs(logic_.doorText())) < 0)
        door_->addItem(qs(logic_.doorText()));
    // findText gives -1 for a text that is not in the list, which leaves no item selected. The
    // filling happens before the connections below, so it calls no change handler.
    door_->setCurrentIndex(door_->findText(qs(logic_.doorText())));
    door_->setEnabled(logic_.doorEnabled());
    for (const auto& i : logic_.inserts())
        insert_->addItem(qs(i));
    insert_->setCurrentIndex(insert_->findText(qs(logic_.insertText())));
    for (QComboBox* c : {door_, insert_})
        c->setMinimumWidth(280);
    lay->addWidget(doorLbl);
    lay->addWidget(door_);
    lay->addWidget(insertLbl);
    lay->addWidget(insert_);
    // Cancel besides the OK of the original: a dealer who opened the wrong part needs a way out.
    QPushButton* cancel = nullptr;
    ok_ = okCancel(this, lay, &cancel);
    ok_->setObjectName("btnOK");
    ok_->setEnabled(logic_.okEnabled());
    connect(door_, &QComboBox::currentIndexChanged, this, guardedAction(port, [this](int i) {
                // An index of -1 (no selection) is not a choice and is not passed on.
                if (i < 0) return;
                logic_.cbDoorChange(door_->itemText(i).toStdString());
                ok_->setEnabled(logic_.okEnabled());
            }));
    connect(insert_, &QComboBox::currentIndexChanged, this, guardedAction(port, [this](int i) {
                if (i < 0) return;
                logic_.cbInsertChange(insert_->itemText(i).toStdString());
                ok_->setEnabled(logic_.okEnabled());
            }));
    (door_->isEnabled() ? door_ : insert_)->setFocus();
}

// The callback is set before pShowModal, which may call it to ask for the door and insert. It
// counts only an accepted dialog whose logic still allows OK.
bool runDimensionDialog(QWidget* parent, TdlgDimensions& logic, bool modify) {
    logic.showMetalDoorInsert = [parent, &logic](TdlgMtlDoorInsert& metal) {
        MetalDoorInsertDialog d(metal, logic.port(), parent);
        return d.exec() == QDialog::Accepted && metal.okEnabled();
    };
    bool shown = false;
    guarded(logic.port(), [&] { shown = logic.pShowModal(modify); });
    // The logic did not open, so the same cancel runs as on the dialog's own Cancel.
    if (!shown) {
        guarded(logic.port(), [&] { logic.CancelBtnClick(); });
        return false;
    }
    DimensionDialog dlg(logic, parent);
    // A rejected dialog has already run CancelBtnClick through reject.
    if (dlg.exec() != QDialog::Accepted) return false;
    // stored is set only after pStoreSize returns inside the guarded call, so a call that does not
    // complete makes the function return false.
    bool stored = false;
    guarded(logic.port(), [&] {
        logic.pStoreSize();
        stored = true;
    });
    return stored;
}

}  // namespace lumenta
