/*
 * A Qt window over TdlgAddOns: a grid of add-ons, a room list, description, price and taxable
 * fields, and six buttons. Each handler passes the action to the logic, then repaints from it:
 * fillGrid for rows, showValues for fields, showState for enabled controls. filling_ is set while
 * the code itself changes the grid, room list or fields, so their change signals do not call back
 * into the logic. Enter and Escape are routed by eventFilter and reject, and every handler runs
 * inside guarded or guardedAction with the logic's port.
 */
#include "ui/widgets/AddOnsDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/NumberText.h"
#include "ui/widgets/DialogHelpers.h"

namespace lumenta {

namespace {

// "$1,234.50", "-$35.00": the price as the field shows it.
QString moneyText(double v) {
    // For -1234.5: digits is "1234.50" and the point is at 4, so a comma goes in at 1, giving
    // "1,234.50"; the result is "-$1,234.50". For 123456 the loop stops at 0, so no leading comma
    // appears.
    QString digits = qs(formatFixed(v < 0 ? -v : v, 2));
    for (int at = digits.indexOf('.') - 3; at > 0; at -= 3)
        digits.insert(at, ',');
    return (v < 0 ? "-$" : "$") + digits;
}

}  // namespace

AddOnsDialog::AddOnsDialog(TdlgAddOns& logic, QWidget* parent)
    : QDialog(parent, kDialogNoTitleButtons), logic_(logic) {
    setObjectName("dlgAddOns");
    setWindowTitle("Quote Add Ons");
    auto* lay = new QVBoxLayout(this);

    // The grid is read-only with whole-row, single selection; edits go through the fields below
    // it.
    grid_ = new QTableWidget(0, 4, this);
    grid_->setObjectName("grdAddOns");
    grid_->setHorizontalHeaderLabels({"Room", "Description", "NetPrice", "Taxable"});
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->setTabKeyNavigation(false);
    lay->addWidget(grid_, 1);

    auto* fields = new QGridLayout;
    auto* roomLbl = new QLabel("&Room", this);
    rooms_ = new QListWidget(this);
    rooms_->setObjectName("lbRoomList");
    rooms_->setMaximumHeight(110);
    roomLbl->setBuddy(rooms_);
    auto* nameLbl = new QLabel("Descri&ption", this);
    name_ = new QLineEdit(this);
    name_->setObjectName("AddOnName");
    nameLbl->setBuddy(name_);
    auto* priceLbl = new QLabel("&Net Price", this);
    price_ = new QLineEdit(this);
    price_->setObjectName("AddOnPrice");
    // Accepts an optional minus, an optional "$", up to six digits or commas, and up to two
    // decimals, so the "-$35.00" that moneyText shows can be typed back.
    price_->setValidator(
        new QRegularExpressionValidator(QRegularExpression("-?[$]?[0-9,]{0,6}([.][0-9]{0,2})?"), price_));
    price_->setMaximumWidth(140);
    priceLbl->setBuddy(price_);
    taxable_ = new QCheckBox("&Taxable?", this);
    taxable_->setObjectName("WithTax");
    fields->addWidget(roomLbl, 0, 0, Qt::AlignTop);
    fields->addWidget(rooms_, 0, 1, 3, 1);
    fields->addWidget(nameLbl, 0, 2);
    fields->addWidget(name_, 0, 3);
    fields->addWidget(priceLbl, 1, 2);
    fields->addWidget(price_, 1, 3, Qt::AlignLeft);
    fields->addWidget(taxable_, 2, 3);
    fields->setColumnStretch(1, 2);
    fields->setColumnStretch(3, 3);
    lay->addLayout(fields);

    auto* buttons = new QHBoxLayout;
    add_ = new QPushButton("&Add", this);
    edit_ = new QPushButton("&Edit", this);
    delete_ = new QPushButton("&Delete", this);
    save_ = new QPushButton("&Save", this);
    cancel_ = new QPushButton("&Cancel", this);
    done_ = new QPushButton("D&one", this);
    // Names pair with the buttons by position in the loop below.
    const char* names[] = {"AddBtn", "EditBtn", "DeleteBtn", "SaveBtn", "CancelBtn", "DoneBtn"};
    int n = 0;
    for (QPushButton* b : {add_, edit_, delete_, save_, cancel_, done_}) {
        b->setObjectName(names[n++]);
        // Not auto-default, so Enter in a field is not taken by a button but reaches eventFilter.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    lay->addLayout(buttons);

    UserPort& port = logic_.port();
    connect(grid_, &QTableWidget::currentCellChanged, this,
            guardedAction(port, [this](int row, int, int, int) {
                if (!filling_) gridRowChanged(row);
            }));
    connect(rooms_, &QListWidget::currentRowChanged, this, guardedAction(port, [this](int row) {
                if (!filling_) logic_.lbRoomListClick(row);
            }));
    connect(add_, &QPushButton::clicked, this, guardedAction(port, [this] { addClicked(); }));
    connect(edit_, &QPushButton::clicked, this, guardedAction(port, [this] { editClicked(); }));
    connect(delete_, &QPushButton::clicked, this, guardedAction(port, [this] { deleteClicked(); }));
    connect(save_, &QPushButton::clicked, this, guardedAction(port, [this] { saveClicked(); }));
    connect(cancel_, &QPushButton::clicked, this, guardedAction(port, [this] { cancelClicked(); }));
    connect(done_, &QPushButton::clicked, this, guardedAction(port, [this] { doneClicked(); }));
    // These five widgets send their key events through eventFilter.
    for (QWidget* w : std::initializer_list<QWidget*>{grid_, rooms_, name_, price_, taxable_})
        w->installEventFilter(this);
    setTabChain({grid_, rooms_, name_, price_, taxable_, save_, cancel_, add_, edit_, delete_, done_});

    // showValues later selects room-list row number v.roomId, so the rooms are added in the order
    // roomList gives them.
    guarded(port, [this] {
        logic_.FormShow();
        for (const auto& r : logic_.roomList())
            rooms_->addItem(qs(r));
        fillGrid();
        showValues();
        showState();
    });
    resize(600, 490);
    grid_->setColumnWidth(0, 60);
    grid_->setColumnWidth(1, 276);
    grid_->setColumnWidth(2, 114);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setFocus();
}

// Each cell stores the room ID in column 0 and the add-on ID in the other columns; gridRowChanged
// reads them back. The current row is the one matching the logic's add-on and room, else row 0, or
// -1 when the grid is empty. Signals are ignored while rebuilding, so gridRowChanged is called
// once at the end.
void AddOnsDialog::fillGrid() {
    filling_ = true;
    Rows rows = logic_.grdAddOns();
    grid_->setRowCount(static_cast<int>(rows.size()));
    const TdlgAddOns::Values v = logic_.values();
    int currentRow = rows.empty() ? -1 : 0;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const Row& r = rows[static_cast<std::size_t>(i)];
        const QString cells[] = {QString::number(r.i("RoomId")), qs(r.s("AddOnName")),
                                 moneyText(r.d("AddOnPrice")), r.b("WithTax") ? "True" : "False"};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == 0 || c == 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            item->setData(Qt::UserRole,
                          QVariant::fromValue<qlonglong>(c == 0 ? r.i("RoomId") : r.i("AddOnId")));
            grid_->setItem(i, c, item);
        }
        if (r.i("AddOnId") == v.addOnId && r.i("RoomId") == v.roomId) currentRow = i;
    }
    grid_->setCurrentCell(currentRow, currentRow < 0 ? -1 : 1);
    filling_ = false;
    if (currentRow >= 0) gridRowChanged(currentRow);
}

// Takes the add-on ID from column 1 and the room ID from column 0.
void AddOnsDialog::gridRowChanged(int row) {
    if (row < 0 || row >= grid_->rowCount()) return;
    logic_.grdAddOnsSelect(static_cast<int>(grid_->item(row, 1)->data(Qt::UserRole).toLongLong()),
                           static_cast<int>(grid_->item(row, 0)->data(Qt::UserRole).toLongLong()));
    showValues();
}

void AddOnsDialog::showValues() {
    filling_ = true;
    const TdlgAddOns::Values v = logic_.values();
    rooms_->setCurrentRow(v.roomId);
    name_->setText(qs(v.name));
    price_->setText(moneyText(v.price));
    taxable_->setChecked(v.taxable);
    filling_ = false;
}

void AddOnsDialog::showState() {
    const TdlgAddOns::Controls c = logic_.controls();
    add_->setEnabled(c.add);
    edit_->setEnabled(c.edit);
    delete_->setEnabled(c.del);
    done_->setEnabled(c.done);
    save_->setEnabled(c.save);
    cancel_->setEnabled(c.cancel);
    rooms_->setEnabled(c.roomList);
    name_->setEnabled(c.description);
    price_->setEnabled(c.price);
    taxable_->setEnabled(c.taxable);
    grid_->setEnabled(c.grid);
}

void AddOnsDialog::addClicked() {
    logic_.AddBtnClick();
    showValues();
    showState();
    rooms_->setFocus();
}

void AddOnsDialog::editClicked() {
    if (grid_->rowCount() == 0) return;
    logic_.EditBtnClick();
    showValues();
    showState();
    name_->setFocus();
}

// "$1,234.50" is stripped to "1234.50" and stored as 1234.5; an empty or unparsable price becomes
// 0. When the save is refused, focus goes to the description if it is blank, otherwise to the
// price.
void AddOnsDialog::saveClicked() {
    logic_.setDescription(name_->text().toStdString());
    QString price = price_->text();
    price.remove('$').remove(',');
    logic_.setPrice(parseReal(price.toStdString()).value_or(0));
    logic_.setTaxable(taxable_->isChecked());
    if (!logic_.SaveBtnClick()) {
        (name_->text().trimmed().isEmpty() ? name_ : price_)->setFocus();
        return;
    }
    fillGrid();
    showState();
    grid_->setFocus();
}

void AddOnsDialog::cancelClicked() {
    logic_.CancelBtnClick();
    fillGrid();
    showValues();
    showState();
    grid_->setFocus();
}

void AddOnsDialog::deleteClicked() {
    logic_.DeleteBtnClick();
    fillGrid();
    showValues();
    showState();
    grid_->setFocus();
}

// Closes only when the logic accepts Done; otherwise only the buttons are refreshed.
void AddOnsDialog::doneClicked() {
    if (logic_.DoneBtnClick()) {
        accept();
        return;
    }
    showState();
}

// Escape or the close request cancels an edit, or acts as Done when Done is enabled. Otherwise
// nothing happens, and the window stays open because QDialog::reject is never called.
void AddOnsDialog::reject() {
    guarded(logic_.port(), [this] {
        if (logic_.state() == TdlgAddOns::State::Editing)
            cancelClicked();
        else if (logic_.controls().done)
            doneClicked();
    });
}

// Enter is consumed in every watched widget, even when neither branch applies.
bool AddOnsDialog::eventFilter(QObject* o, QEvent* e) {
    if (!isEnterKey(e)) return QDialog::eventFilter(o, e);
    guarded(logic_.port(), [this, o] {
        if (logic_.state() == TdlgAddOns::State::Editing)
            saveClicked();
        else if (o == grid_)
            editClicked();
    });
    return true;
}

// True only when Done closed the window through accept.
bool runAddOnsDialog(QWidget* parent, TdlgAddOns& logic) {
    AddOnsDialog dlg(logic, parent);
    return dlg.exec() == QDialog::Accepted;
}

}  // namespace lumenta
