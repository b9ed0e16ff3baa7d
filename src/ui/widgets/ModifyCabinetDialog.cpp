/*
 * A modal dialog for the modifications of one cabinet part: the available list on the left, the
 * selected list on the right, an entry box whose rows depend on the current entry's prompt number,
 * and a red error line. User actions go to TModsDialog, and the dialog then redraws from it
 * through refreshLists, refreshEntry and refreshButtons. While those redraws run, filling_ is set
 * so the widget signals they cause are not fed back to the logic. Typed text (quantity, comment,
 * price) is copied into the entry only just before Add or Edit, by takeTypedValues.
 * runModifyCabinetDialog opens it only when the current part has modifications and calls
 * FormDeactivate once it closes.
 */
#include "ui/widgets/ModifyCabinetDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/NumberText.h"
#include "ui/widgets/DialogHelpers.h"

namespace lumenta {

// Builds the widgets and wires the signals, then runs FormActivate and the first fill. buildEntry
// must run before the event filters and tab chain below, because they use the widgets it creates.
ModifyCabinetDialog::ModifyCabinetDialog(TModsDialog& logic, QWidget* parent)
    : QDialog(parent, kDialogNoTitleButtons), logic_(logic) {
    setObjectName("ModsDialog");
    setWindowTitle("Modify Cabinet");
    auto* lay = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* src = new QLabel("Mods A&vailable For", this);
    cabinet_ = new QLineEdit(this);
    cabinet_->setObjectName("CabinetName");
    cabinet_->setReadOnly(true);
    // Shows the cabinet name only; it is skipped by Tab and cannot be edited.
    cabinet_->setFocusPolicy(Qt::NoFocus);
    top->addWidget(src);
    top->addWidget(cabinet_, 1);
    top->addStretch(1);
    lay->addLayout(top);

    auto* lists = new QHBoxLayout;
    avail_ = new QListWidget(this);
    avail_->setObjectName("ModsAvailList");
    src->setBuddy(avail_);
    lists->addWidget(avail_, 3);
    auto* buttons = new QVBoxLayout;
    add_ = new QPushButton("&Add", this);
    add_->setObjectName("SelectBtn");
    delete_ = new QPushButton("De&lete", this);
    delete_->setObjectName("UnSelectBtn");
    edit_ = new QPushButton("&Edit", this);
    edit_->setObjectName("UpBtn");
    buttons->addStretch();
    // With auto-default off, a focused button never becomes the default and takes Enter; Enter is
    // handled in eventFilter instead.
    for (QPushButton* b : {add_, delete_, edit_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    lists->addLayout(buttons);
    auto* right = new QVBoxLayout;
    auto* dst = new QLabel("Mods &Selected", this);
    selected_ = new QListWidget(this);
    selected_->setObjectName("ModsSelectedList");
    dst->setBuddy(selected_);
    right->addWidget(dst);
    right->addWidget(selected_, 1);
    lists->addLayout(right, 3);
    lay->addLayout(lists, 1);

    auto* entry = new QGroupBox(this);
    entry->setObjectName("EntryBox");
    buildEntry(entry);
    lay->addWidget(entry);

    error_ = new QLineEdit(this);
    error_->setObjectName("ErrorEdit");
    error_->setReadOnly(true);
    error_->setFocusPolicy(Qt::NoFocus);
    // The reason a pick was refused must not be missed.
    QPalette errorColours = error_->palette();
    errorColours.setColor(QPalette::Text, QColor(160, 0, 0));
    error_->setPalette(errorColours);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(error_, 1);
    done_ = new QPushButton("&Done", this);
    done_->setObjectName("DoneBtn");
    done_->setAutoDefault(false);
    bottom->addWidget(done_);
    lay->addLayout(bottom);

    UserPort& port = logic_.port();
    // currentRowChanged also fires when refreshLists clears and restores the rows; filling_ keeps
    // those changes from reaching the logic.
    connect(avail_, &QListWidget::currentRowChanged, this, guardedAction(port, [this](int row) {
                if (!filling_) availablePicked(row);
            }));
    // A modification without an entry is added by a double-click.
    connect(avail_, &QListWidget::itemDoubleClicked, this, guardedAction(port, [this] {
                // addEnabled is checked first because a double-click can land on an item the logic
                // will not add.
                if (logic_.addEnabled() && (logic_.entry().prompt == 0 || logic_.entry().prompt == 11))
                    addClicked();
            }));
    connect(selected_, &QListWidget::currentRowChanged, this, guardedAction(port, [this](int row) {
                if (!filling_) selectedPicked(row);
            }));
    connect(add_, &QPushButton::clicked, this, guardedAction(port, [this] { addClicked(); }));
    connect(edit_, &QPushButton::clicked, this, guardedAction(port, [this] { editClicked(); }));
    connect(delete_, &QPushButton::clicked, this, guardedAction(port, [this] { deleteClicked(); }));
    // Done goes through reject, so Escape takes the same path and the logic can keep the dialog
    // open.
    connect(done_, &QPushButton::clicked, this, [this] { reject(); });

    // Enter on each of these widgets is handled by eventFilter; the two scroll bars also get their
    // keys through scrollBarKey.
    for (QWidget* w : std::initializer_list<QWidget*>{avail_, selected_, number_, inchesBar_, fractionBar_,
                                                      comment_, listPrice_, door_, insert_, sideButtons_[0],
                                                      sideButtons_[1], sideButtons_[2]})
        w->installEventFilter(this);
    setTabChain({avail_, add_, delete_, edit_, selected_, number_, inchesBar_, fractionBar_, sideButtons_[0],
                 sideButtons_[1], sideButtons_[2], comment_, listPrice_, door_, insert_, done_});

    // FormActivate comes first, since the caption, cabinet name and lists are read from the
    // logic's state after activation.
    guarded(port, [this] {
        logic_.FormActivate();
        setWindowTitle(qs(logic_.caption()));
        cabinet_->setText(qs(logic_.cabinetName()));
        refreshLists();
        refreshEntry();
        refreshButtons();
    });
    resize(760, 500);
    avail_->setFocus();
}

// Builds one row for each kind of entry. refreshEntry shows a row by prompt: 1 the number, 2 to 4
// the number with its bounds and the inch bars, 5 and 6 the sides, 7 the comment and price, 12 and
// 13 the door and insert.
void ModifyCabinetDialog::buildEntry(QWidget* box) {
    auto* lay = new QVBoxLayout(box);
    entryLbl_ = new QLabel(box);
    entryLbl_->setObjectName("EntryLbl");
    QFont f = entryLbl_->font();
    f.setBold(true);
    entryLbl_->setFont(f);
    lay->addWidget(entryLbl_);

    // Number with its bounds.
    numberRow_ = new QWidget(box);
    auto* nr = new QGridLayout(numberRow_);
    nr->setContentsMargins(0, 0, 0, 0);
    number_ = new QLineEdit(numberRow_);
    number_->setObjectName("NumberEdit");
    // A quantity is a whole number.
    number_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,10}"), number_));
    min_ = new QLineEdit(numberRow_);
    max_ = new QLineEdit(numberRow_);
    step_ = new QLineEdit(numberRow_);
    min_->setObjectName("MinEdit");
    max_->setObjectName("MaxEdit");
    step_->setObjectName("StepEdit");
    minLbl_ = new QLabel("Min", numberRow_);
    maxLbl_ = new QLabel("Max", numberRow_);
    stepLbl_ = new QLabel("Step", numberRow_);
    unitLbl_ = new QLabel("inches", numberRow_);
    nr->addWidget(number_, 1, 0);
    nr->addWidget(unitLbl_, 1, 1);
    int col = 2;
    // Min, max and step are for display only. Row 0 holds their captions and row 1 their values,
    // beside the number in column 0 and the unit in column 1.
    for (auto [lbl, e] : {std::pair{minLbl_, min_}, std::pair{maxLbl_, max_}, std::pair{stepLbl_, step_}}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setMaximumWidth(90);
        nr->addWidget(lbl, 0, col);
        nr->addWidget(e, 1, col++);
    }
    // After the loop col is 5, so the stretch goes to the empty column past the step field and the
    // fields keep their widths.
    nr->setColumnStretch(col, 1);
    number_->setMaximumWidth(140);
    lay->addWidget(numberRow_);

    // Whole inches and the quarter inches on two bars.
    dimensions_ = new QWidget(box);
    dimensions_->setObjectName("pnlModDimensions");
    auto* dl = new QGridLayout(dimensions_);
    dl->setContentsMargins(0, 0, 0, 0);
    inchesBar_ = new QScrollBar(Qt::Horizontal, dimensions_);
    inchesBar_->setObjectName("sbModInches");
    inchesBar_->setToolTip("Scroll to change the Width in Inches");
    inchesBar_->setFocusPolicy(Qt::StrongFocus);
    inchesText_ = new QLineEdit(dimensions_);
    inchesText_->setObjectName("txtModInches");
    auto* inchesLbl = new QLabel("&Inches", dimensions_);
    inchesLbl->setBuddy(inchesBar_);
    fractionPart_ = new QWidget(dimensions_);
    auto* fl = new QHBoxLayout(fractionPart_);
    fl->setContentsMargins(0, 0, 0, 0);
    fractionBar_ = new QScrollBar(Qt::Horizontal, fractionPart_);
    fractionBar_->setObjectName("sbModFractions");
    fractionBar_->setFocusPolicy(Qt::StrongFocus);
    // Each value is one fraction unit, from 0 to kFractionIncrement - 1. A page step of 1 makes a
    // click on the trough move a single unit.
    fractionBar_->setRange(0, TModsDialog::kFractionIncrement - 1);
    fractionBar_->setPageStep(1);
    fractionText_ = new QLineEdit(fractionPart_);
    fractionText_->setObjectName("txtModFraction");
    auto* fractionLbl = new QLabel("&fraction", fractionPart_);
    fractionLbl->setBuddy(fractionBar_);
    for (QLineEdit* e : {inchesText_, fractionText_}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setMaximumWidth(60);
    }
    inchesBar_->setMinimumWidth(220);
    fractionBar_->setMinimumWidth(120);
    fl->addWidget(fractionLbl);
    fl->addWidget(fractionBar_);
    fl->addWidget(fractionText_);
    dl->addWidget(inchesLbl, 0, 0);
    dl->addWidget(inchesBar_, 0, 1);
    dl->addWidget(inchesText_, 0, 2);
    dl->addWidget(fractionPart_, 0, 3);
    dl->setColumnStretch(4, 1);
    lay->addWidget(dimensions_);

    // Sides.
    sides_ = new QGroupBox(box);
    sides_->setObjectName("SideRadioGrp");
    auto* sl = new QHBoxLayout(sides_);
    sideGroup_ = new QButtonGroup(sides_);
    // Reached with Tab and moved with the arrows: their letters would clash with the buttons'.
    const char* captions[] = {"Left", "Right", "Both"};
    // The button id equals the index into entry.sides, which the idToggled handler and
    // refreshEntry rely on.
    for (int i = 0; i < 3; ++i) {
        sideButtons_[i] = new QRadioButton(captions[i], sides_);
        sideGroup_->addButton(sideButtons_[i], i);
        sl->addWidget(sideButtons_[i]);
    }
    sl->addStretch();
    lay->addWidget(sides_);

    // Comment and list price.
    commentRow_ = new QWidget(box);
    auto* cl = new QHBoxLayout(commentRow_);
    cl->setContentsMargins(0, 0, 0, 0);
    comment_ = new QLineEdit(commentRow_);
    comment_->setObjectName("txtComment");
    comment_->setMaxLength(60);
    listPrice_ = new QLineEdit(commentRow_);
    listPrice_->setObjectName("txtListPrice");
    listPrice_->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[$]?[0-9,]{0,6}([.][0-9]{0,2})?"), listPrice_));
    listPrice_->setMaximumWidth(110);
    auto* priceLbl = new QLabel("List &Price:", commentRow_);
    priceLbl->setObjectName("lblListPrice");
    priceLbl->setBuddy(listPrice_);
    cl->addWidget(comment_, 1);
    cl->addWidget(priceLbl);
    cl->addWidget(listPrice_);
    lay->addWidget(commentRow_);

    // Metal door and insert, or mullion door and inside edge.
    doorRow_ = new QWidget(box);
    auto* drl = new QHBoxLayout(doorRow_);
    drl->setContentsMargins(0, 0, 0, 0);
    door_ = new QComboBox(doorRow_);
    door_->setObjectName("cbMtlDoor");
    insert_ = new QComboBox(doorRow_);
    insert_->setObjectName("cbMtlDoorInsert");
    auto* doorLbl = new QLabel("Doo&r:", doorRow_);
    doorLbl->setBuddy(door_);
    auto* insertLbl = new QLabel("I&nsert:", doorRow_);
    insertLbl->setObjectName("InsertLbl");
    insertLbl->setBuddy(insert_);
    door_->setMinimumWidth(200);
    insert_->setMinimumWidth(200);
    drl->addWidget(doorLbl);
    drl->addWidget(door_);
    drl->addWidget(insertLbl);
    drl->addWidget(insert_);
    drl->addStretch();
    lay->addWidget(doorRow_);
    box->setMinimumHeight(120);

    UserPort& port = logic_.port();
    // A bar move goes to the logic, and refreshEntry then redraws the inch and fraction text from
    // its result. filling_ stops the setValue calls inside refreshEntry from coming back here.
    connect(inchesBar_, &QScrollBar::valueChanged, this, guardedAction(port, [this](int v) {
                if (filling_) return;
                logic_.sbModInchesChange(v);
                refreshEntry();
            }));
    connect(fractionBar_, &QScrollBar::valueChanged, this, guardedAction(port, [this](int v) {
                if (filling_) return;
                logic_.sbModFractionsChange(v);
                refreshEntry();
            }));
    // Only the button being switched on writes the side, so the matching uncheck of the previous
    // button is ignored; ids beyond the sides offered are ignored too.
    connect(sideGroup_, &QButtonGroup::idToggled, this, guardedAction(port, [this](int id, bool on) {
                const auto& sides = logic_.entry().sides;
                if (!filling_ && on && id < static_cast<int>(sides.size())) logic_.entry().side = sides[id];
            }));
    // The index is -1 while the combo is being cleared. A door change goes through the logic, and
    // refreshEntry then rebuilds the insert list from the entry.
    connect(door_, &QComboBox::currentIndexChanged, this, guardedAction(port, [this](int i) {
                if (filling_ || i < 0) return;
                logic_.cbMtlDoorChange(door_->itemText(i).toStdString());
                refreshEntry();
            }));
    connect(insert_, &QComboBox::currentIndexChanged, this, guardedAction(port, [this](int i) {
                // The insert is written straight into the entry, without a call to the logic.
                if (!filling_ && i >= 0) logic_.entry().insert = insert_->itemText(i).toStdString();
            }));
}

// Rebuilds both lists from the logic and keeps the current rows by index. A row past the new end
// becomes -1 (none); for example, row 3 with only three items left clears the cursor.
void ModifyCabinetDialog::refreshLists() {
    filling_ = true;
    const int availRow = avail_->currentRow(), selRow = selected_->currentRow();
    avail_->clear();
    const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
    for (const auto& it : logic_.availableList()) {
        auto* item = new QListWidgetItem(qs(it.text), avail_);
        // The modification number is stored on the item, because availablePicked passes that
        // number, not the row, to the logic.
        item->setData(Qt::UserRole, it.modNo);
        // Grey items are only coloured with the disabled text colour; they can still be picked.
        if (it.grey) item->setForeground(grey);
    }
    selected_->clear();
    for (const auto& it : logic_.selectedList())
        selected_->addItem(qs(it.text));
    avail_->setCurrentRow(availRow < avail_->count() ? availRow : -1);
    selected_->setCurrentRow(selRow < selected_->count() ? selRow : -1);
    filling_ = false;
}

void ModifyCabinetDialog::refreshEntry() {
    filling_ = true;
    const TModsDialog::Entry& e = logic_.entry();
    const int p = e.prompt;
    entryLbl_->setText(qs(e.label));
    // A negative prompt hides the entry caption.
    entryLbl_->setVisible(p >= 0);

    const bool dim = p >= 2 && p <= 4;
    numberRow_->setVisible(p >= 1 && p <= 4);
    number_->setEnabled(p == 1);
    unitLbl_->setVisible(dim);
    if (p == 1) {
        // While the quantity field has focus, its text is left alone, so a redraw does not
        // overwrite what is being typed.
        if (!number_->hasFocus()) number_->setText(qs(formatReal(e.number)));
        min_->setText("1");
        max_->setText(QString::number(e.maxQty));
    } else if (dim) {
        number_->setText(qs(formatReal(e.number)));
        min_->setText(qs(formatReal(e.bounds.Min)));
        max_->setText(qs(formatReal(e.bounds.Max)));
        step_->setText(qs(formatReal(e.bounds.Step)));
    }
    // The step field is shown only for dimensions with a fraction part; a quantity shows only min
    // and max.
    const bool stepShown = dim && e.dimension.fractionShown;
    step_->setVisible(stepShown);
    stepLbl_->setVisible(stepShown);

    dimensions_->setVisible(dim && e.dimension.shown);
    if (dim) {
        const auto& d = e.dimension;
        // The maximum is clamped to the minimum so the range is never inverted. With inchesMin 10
        // and inchesMax 8 the range is 10..10.
        inchesBar_->setRange(d.inchesMin, std::max(d.inchesMin, d.inchesMax));
        // A page step is a quarter of the span, but at least 1. For 12..36 inches it is 6.
        inchesBar_->setPageStep(std::max(1, (d.inchesMax - d.inchesMin) / 4));
        inchesBar_->setValue(d.inches);
        fractionBar_->setValue(d.fraction);
        inchesText_->setText(QString::number(d.inches));
        fractionText_->setText(qs(d.fractionText));
        fractionPart_->setVisible(d.fractionShown);
    }

    sides_->setVisible(p == 5 || p == 6);
    // Exclusivity is turned off while the buttons are set, so all of them can stay unchecked when
    // the entry's side matches none of the offered sides.
    sideGroup_->setExclusive(false);
    for (int i = 0; i < 3; ++i) {
        const bool offered = i < static_cast<int>(e.sides.size());
        sideButtons_[i]->setVisible(offered);
        sideButtons_[i]->setChecked(offered && e.sides[i] == e.side);
    }
    sideGroup_->setExclusive(true);

    commentRow_->setVisible(p == 7);
    if (p == 7) {
        comment_->setText(qs(e.comment));
        listPrice_->setText(qs(formatFixed(e.listPrice, 2)));
    }

    doorRow_->setVisible(p == 12 || p == 13);
    if (p == 12 || p == 13) {
        door_->clear();
        for (const auto& d : e.doors)
            door_->addItem(qs(d));
        // findText gives -1 when the entry's door is not in the list, which leaves nothing
        // selected.
        door_->setCurrentIndex(door_->findText(qs(e.door)));
        insert_->clear();
        for (const auto& i : e.inserts)
            insert_->addItem(qs(i));
        insert_->setCurrentIndex(insert_->findText(qs(e.insert)));
        // Prompt 13 uses the same combo for the inside edge, so only the caption changes.
        if (auto* lbl = doorRow_->findChild<QLabel*>("InsertLbl"))
            lbl->setText(p == 13 ? "I&nside Edge:" : "I&nsert:");
    }
    error_->setText(qs(logic_.errorText()));
    filling_ = false;
}

void ModifyCabinetDialog::refreshButtons() {
    add_->setEnabled(logic_.addEnabled());
    edit_->setEnabled(logic_.editEnabled());
    delete_->setEnabled(logic_.deleteEnabled());
}

void ModifyCabinetDialog::availablePicked(int row) {
    if (row < 0) return;
    {
        // Blocking the other list's signals keeps its cleared row from calling selectedPicked and
        // overriding this pick.
        const QSignalBlocker block(selected_);
        selected_->setCurrentRow(-1);
    }
    logic_.ModsAvailListClick(avail_->item(row)->data(Qt::UserRole).toInt());
    refreshEntry();
    refreshButtons();
}

void ModifyCabinetDialog::selectedPicked(int row) {
    if (row < 0) return;
    {
        const QSignalBlocker block(avail_);
        avail_->setCurrentRow(-1);
    }
    // The selected list is passed by row, unlike the available list, which is passed by
    // modification number.
    logic_.ModsSelectedListClick(row);
    refreshEntry();
    refreshButtons();
}

// Only prompts 1 and 7 have typed text; the other prompts' values are written into the entry by
// the signal handlers as they change. Empty or unparsable numbers become 0.
void ModifyCabinetDialog::takeTypedValues() {
    TModsDialog::Entry& e = logic_.entry();
    if (e.prompt == 1) e.number = parseReal(number_->text().toStdString()).value_or(0);
    if (e.prompt == 7) {
        e.comment = comment_->text().toStdString();
        QString price = listPrice_->text();
        price.remove('$').remove(',');
        e.listPrice = parseReal(price.toStdString()).value_or(0);
    }
}

// Redraws after a successful add, edit or delete and returns focus to the list the action came
// from.
void ModifyCabinetDialog::afterChange(QListWidget* list) {
    refreshLists();
    // The cursor stays where it was, for the next pick with the arrows.
    list->clearSelection();
    refreshEntry();
    refreshButtons();
    list->setFocus();
}

// The enabled check is repeated here because Enter and double-click reach this method without
// going through the button.
void ModifyCabinetDialog::addClicked() {
    if (!logic_.addEnabled()) return;
    takeTypedValues();
    // The typed values are in the entry before SelectBtnClick reads it. The lists are redrawn only
    // when the logic reports success.
    if (logic_.SelectBtnClick()) afterChange(avail_);
}

void ModifyCabinetDialog::editClicked() {
    if (!logic_.editEnabled()) return;
    takeTypedValues();
    if (logic_.UpBtnClick()) afterChange(selected_);
}

void ModifyCabinetDialog::deleteClicked() {
    // Delete takes no typed values; it works on the current selected row.
    if (logic_.UnSelectBtnClick()) afterChange(selected_);
}

// Closes only when DoneBtnClick agrees; otherwise the dialog stays open.
void ModifyCabinetDialog::reject() {
    guarded(logic_.port(), [this] {
        if (logic_.DoneBtnClick()) QDialog::reject();
    });
}

// Scroll-bar keys are handled first. Other keys that are not Enter pass through. Enter on any
// filtered widget is always consumed, even when nothing is enabled.
bool ModifyCabinetDialog::eventFilter(QObject* o, QEvent* e) {
    for (QScrollBar* bar : {inchesBar_, fractionBar_})
        if (o == bar && scrollBarKey(bar, e)) return true;
    if (!isEnterKey(e)) return QDialog::eventFilter(o, e);
    guarded(logic_.port(), [this, o] {
        if (o == avail_) {
            // A modification without an entry is added; otherwise the entry is next.
            const int p = logic_.entry().prompt;
            if (!logic_.addEnabled()) return;
            if (p == 0 || p == 11)
                addClicked();
            else
                focusEntry();
            return;
        }
        // Enter on the selected list only moves to the entry; the change is made by a second Enter
        // there.
        if (o == selected_) {
            if (logic_.editEnabled()) focusEntry();
            return;
        }
        // Enter on an entry widget adds when adding is enabled, otherwise it edits.
        if (logic_.addEnabled())
            addClicked();
        else if (logic_.editEnabled())
            editClicked();
    });
    return true;
}

// Moves focus to the first widget of the current prompt's row. For sides it is the checked button,
// or Left when none is checked.
void ModifyCabinetDialog::focusEntry() {
    const int p = logic_.entry().prompt;
    if (p == 1) number_->setFocus();
    if (p >= 2 && p <= 4) inchesBar_->setFocus();
    if (p == 5 || p == 6) {
        QAbstractButton* checked = sideGroup_->checkedButton();
        (checked ? checked : sideButtons_[0])->setFocus();
    }
    if (p == 7) comment_->setFocus();
    if (p == 12 || p == 13) door_->setFocus();
}

// Returns false without showing anything when the current part has no modifications.
bool runModifyCabinetDialog(QWidget* parent, TModsDialog& logic) {
    bool open = false;
    guarded(logic.port(), [&] { open = logic.fCurrentPartHasMods(); });
    if (!open) return false;
    {
        // The dialog lives in its own scope, so it is destroyed before FormDeactivate runs.
        ModifyCabinetDialog dlg(logic, parent);
        dlg.exec();
    }
    // The part's masks and count, whatever happened inside.
    guarded(logic.port(), [&] { logic.FormDeactivate(); });
    return true;
}

}  // namespace lumenta
