/*
 * Two modal review forms, Select Options and Purchase Order Ship Review, drawn over their logic
 * objects. ReviewEdits ties line edits to field names: it writes an edit to the logic when editing
 * finishes, remembers a value the logic refused, and reloads values from the logic. Each dialog
 * sends check boxes, lists and buttons to its logic and then redraws everything from the logic's
 * state. accept() first commits every pending edit and closes only if the logic's OK succeeds. The
 * run functions prepare the logic, connect an optional help viewer, place the window and run it
 * modally.
 */
#include "ui/widgets/ReviewDialogs.h"

#include <algorithm>
#include <iterator>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/widgets/DialogHelpers.h"

namespace lumenta {

// ---- edits --------------------------------------------------------------------------------

void ReviewEdits::add(const std::string& field, QLineEdit* e) {
    // The field name is captured by value, so each edit commits only its own field.
    edits_[field] = e;
    QObject::connect(e, &QLineEdit::editingFinished, e,
                     guardedAction(port_, [this, field] { commit(field); }));
}

QLineEdit* ReviewEdits::edit(const std::string& field) const {
    auto it = edits_.find(field);
    return it == edits_.end() ? nullptr : it->second;
}

bool ReviewEdits::commit(const std::string& field) {
    QLineEdit* e = edit(field);
    // Returning true means "nothing blocks": a field with no edit, a read-only edit and a nested
    // call made while committing all pass.
    if (!e || committing_ || e->isReadOnly()) return true;
    const std::string text = e->text().toStdString();
    // Text equal to the logic's value is not an edit. Any earlier refusal of this field is
    // forgotten.
    if (text == get_(field)) {
        refused_.erase(field);
        return true;
    }
    // The same text the logic already refused is refused again without asking the logic, so the
    // user is not shown the same message twice. Example: "abc" in Sales Tax is refused once;
    // pressing OK then stops here with the focus back on that field.
    if (auto it = refused_.find(field); it != refused_.end() && it->second == text) {
        e->setFocus();
        return false;
    }
    // The message of a refusal takes the focus for a moment: that is not a second edit.
    committing_ = true;
    bool taken = false;
    // taken stays false if set_ does not return normally inside guarded, so that counts as a
    // refusal too.
    guarded(port_, [&] { taken = set_(field, text); });
    committing_ = false;
    if (!taken) {
        refused_[field] = text;
        e->setFocus();
        e->selectAll();
        return false;
    }
    refused_.erase(field);
    // After a successful write the edit shows the logic's stored form of the value, which may
    // differ from what was typed.
    e->setText(qs(get_(field)));
    return true;
}

bool ReviewEdits::commitAll() {
    // The first refusal stops the loop and returns false, so the later fields stay uncommitted
    // until the refused one is fixed.
    for (auto& [field, e] : edits_)
        if (!commit(field)) return false;
    return true;
}

void ReviewEdits::show() {
    for (auto& [field, e] : edits_) {
        // A refused field keeps the user's text so it can be corrected, instead of being reset to
        // the logic's value.
        if (refused_.count(field)) continue;
        // The blocker stops setText from sending signals back from the edit while values are
        // reloaded.
        const QSignalBlocker block(e);
        e->setText(qs(get_(field)));
    }
}

namespace {

QLabel* buddyLabel(const char* text, QWidget* buddy, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    // An & in the label text then moves the focus to the buddy when its Alt key is pressed.
    l->setBuddy(buddy);
    return l;
}

// Number fields are right-aligned and 110 pixels wide at most unless a width is given.
QLineEdit* numberEdit(const char* name, QWidget* parent, int width = 110) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaximumWidth(width);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// The row of OK (the default button), Cancel and Help at the foot of a review; returns
// {OK, Cancel}, both connected to accept and reject.
std::pair<QPushButton*, QPushButton*> addButtonRow(QDialog* dlg, QVBoxLayout* lay, const char* okText) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(okText, dlg);
    ok->setObjectName("btnOk");
    // Cancel and Help have auto-default turned off, so Enter in a field always presses OK and goes
    // through accept().
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", dlg);
    cancel->setObjectName("btnCancel");
    cancel->setAutoDefault(false);
    // Enabled by the entry function when there is a help viewer to open.
    auto* help = new QPushButton("&Help", dlg);
    help->setObjectName("btnHelp");
    help->setEnabled(false);
    help->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    lay->addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, dlg, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dlg, &QDialog::reject);
    return {ok, cancel};
}

void connectHelp(QDialog* dlg, UserPort& port, const std::function<void(QWidget*)>& help) {
    // With an empty help function the Help button stays disabled.
    if (!help) return;
    // The button is found by the name "btnHelp" that addButtonRow gives it, so the button row must
    // be built first.
    auto* button = dlg->findChild<QPushButton*>("btnHelp");
    button->setEnabled(true);
    QObject::connect(button, &QPushButton::clicked, dlg, guardedAction(port, [dlg, help] { help(dlg); }));
}

// The review's documented place from the screen's top left, moved in as far as it must to be
// seen whole on a small screen.
void placeOnScreen(QWidget& dlg, QPoint offset) {
    const QRect screen = dlg.screen()->availableGeometry();
    // Example: an 800x450 window with offset (0,75) on a screen 500 pixels tall stays 450 high,
    // and its top moves from 75 to 500 - 450 = 50.
    const QSize size = dlg.size().boundedTo(screen.size());
    dlg.resize(size);
    QPoint at = screen.topLeft() + offset;
    at.setX(std::min(at.x(), screen.right() + 1 - size.width()));
    at.setY(std::min(at.y(), screen.bottom() + 1 - size.height()));
    dlg.move(at);
}

}  // namespace

// ---- Select Options -----------------------------------------------------------------------

QuoteReviewDialog::QuoteReviewDialog(TQuoteReview& logic, QWidget* parent)
    : QDialog(parent, kDialogNoTitleButtons), logic_(logic), edits_(logic) {
    setObjectName("QuoteReview");
    setWindowTitle(TQuoteReview::Caption);
    // This starting size is what placeOnScreen fits to the screen later.
    resize(800, 450);
    auto* lay = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    lay->addLayout(columns, 1);

    // Customer multiplier.
    auto* cust = new QGroupBox(this);
    auto* cl = new QVBoxLayout(cust);
    QLineEdit* quoteMult = numberEdit("ActiveQuoteMultiplier", cust);
    cl->addWidget(buddyLabel("Customer &Multiplier", quoteMult, cust));
    cl->addWidget(quoteMult);
    for (const char* hint :
         {"Enter a new value", "Or click  an item  in the list", "to change the multiplier"})
        cl->addWidget(new QLabel(hint, cust));
    custList_ = new QListWidget(cust);
    custList_->setObjectName("MultiplierBox");
    cl->addWidget(custList_, 1);
    QCheckBox* showMult = addCheck("xbShowMult", "Show &values in list below.");
    cl->addWidget(showMult);
    columns->addWidget(cust, 1);

    // Dealer cost.
    auto* dealer = new QGroupBox(this);
    auto* dl = new QVBoxLayout(dealer);
    QCheckBox* dealerCost = addCheck("dbxbDealerCost", "Show &dealer cost");
    dl->addWidget(dealerCost);
    QLineEdit* dealerMult = numberEdit("ActiveDealerMultiplier", dealer);
    dealerLabel_ = buddyLabel("D&ealer Multiplier", dealerMult, dealer);
    dl->addWidget(dealerLabel_);
    dl->addWidget(dealerMult);
    dealerList_ = new QListWidget(dealer);
    dealerList_->setObjectName("DealerMultBox");
    dl->addWidget(dealerList_, 1);
    columns->addWidget(dealer, 1);

    // Tax, freight, installation, invoice.
    auto* terms = new QGroupBox(this);
    auto* tl = new QGridLayout(terms);
    int row = 0;
    // addNumber places a labelled number edit in the next grid row, registers it with edits_, and
    // returns the label so its visibility can be changed later, as with the invoice number.
    auto addNumber = [&](const char* name, const char* label) {
        QLineEdit* e = numberEdit(name, terms);
        QLabel* l = buddyLabel(label, e, terms);
        tl->addWidget(l, row, 0);
        tl->addWidget(e, row++, 1);
        edits_.add(name, e);
        return l;
    };
    addNumber("dbtxtSalesTax", "Sales &Tax (%)");
    tl->addWidget(addCheck("dbxbTaxFreight", "Is there Tax on &Freight?"), row++, 0, 1, 2);
    tl->addWidget(addCheck("dbxbShowFreight", "Show Freight &Pricing?"), row++, 0, 1, 2);
    addNumber("dbtxtFreightFact", "Freight Fact&or ($):");
    addNumber("dbtxtFreightMin", "Freight Mi&nimum:");
    tl->addWidget(addCheck("dbxbShowInstall", "Show &Installation Pricing?"), row++, 0, 1, 2);
    addNumber("dbtxtInstallFact", "Installation F&actor:");
    auto* note = new QLabel(TQuoteReview::kInstallNote, terms);
    note->setWordWrap(true);
    tl->addWidget(note, row++, 0, 1, 2);
    installType_ = new QComboBox(terms);
    installType_->setObjectName("dbcbInstallType");
    for (const std::string& t : TQuoteReview::installTypes())
        installType_->addItem(qs(t));
    tl->addWidget(buddyLabel("Installation T&ype:", installType_, terms), row, 0);
    tl->addWidget(installType_, row++, 1);
    tl->addWidget(addCheck("xbShowCustMult", "Show &Customer Mult. on Detail Quotes?"), row++, 0, 1, 2);
    invoiceLabel_ = addNumber("dbtxtInvoiceNo", "Enter Invoice N&umber");
    tl->setRowStretch(row, 1);
    columns->addWidget(terms, 1);

    // The multiplier edits are registered before the tab chain is built, because the chain names
    // them.
    edits_.add("ActiveQuoteMultiplier", quoteMult);
    edits_.add("ActiveDealerMultiplier", dealerMult);

    auto [ok, cancel] = addButtonRow(this, lay, "Ok");
    cancel->setToolTip(TQuoteReview::kCancelHint);
    setTabChain({quoteMult, custList_, showMult, dealerCost, dealerMult, dealerList_, edit("dbtxtSalesTax"),
                 check("dbxbTaxFreight"), check("dbxbShowFreight"), edit("dbtxtFreightFact"),
                 edit("dbtxtFreightMin"), check("dbxbShowInstall"), edit("dbtxtInstallFact"), installType_,
                 check("xbShowCustMult"), edit("dbtxtInvoiceNo"), ok, cancel});

    UserPort& port = logic_.port();
    // A list item chosen by a click, the arrows or Space copies its multiplier at once. Only
    // these count: the list taking the focus marks its first item current without a choice.
    connect(custList_, &QListWidget::itemClicked, this,
            guardedAction(port, [this](QListWidgetItem* i) { listChosen(custList_, custList_->row(i)); }));
    connect(dealerList_, &QListWidget::itemClicked, this, guardedAction(port, [this](QListWidgetItem* i) {
                listChosen(dealerList_, dealerList_->row(i));
            }));
    custList_->installEventFilter(this);
    dealerList_->installEventFilter(this);
    // activated fires only on a user choice, so setCurrentText in showState does not write back to
    // the logic.
    connect(installType_, &QComboBox::activated, this, guardedAction(port, [this](int) {
                logic_.pSetFieldText("dbcbInstallType", installType_->currentText().toStdString());
                showState();
            }));
}

void QuoteReviewDialog::listChosen(QListWidget* list, int row) {
    // filling_ ignores choices made while showState rebuilds the lists. A row of -1 means no item.
    if (filling_ || row < 0) return;
    // The logic is given the row index, so the list order must match the order of the logic's
    // items.
    if (list == custList_)
        logic_.MultiplierBoxClick(row);
    else
        logic_.DealerMultBoxClick(row);
    showState();
}

bool QuoteReviewDialog::eventFilter(QObject* o, QEvent* e) {
    auto* list = qobject_cast<QListWidget*>(o);
    if (list && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Space chooses the current item, even when that item is already current.
        if (key == Qt::Key_Space) {
            guarded(logic_.port(), [&] { listChosen(list, list->currentRow()); });
            return true;
        }
        static const int moves[] = {Qt::Key_Up,  Qt::Key_Down,   Qt::Key_Home,
                                    Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown};
        // Other keys return false and are handled by the list as usual.
        if (std::find(std::begin(moves), std::end(moves), key) == std::end(moves)) return false;
        const int before = list->currentRow();
        // The list moves first; a move to another item is a choice.
        static_cast<QObject*>(list)->event(e);
        if (list->currentRow() != before)
            guarded(logic_.port(), [&] { listChosen(list, list->currentRow()); });
        return true;
    }
    return QDialog::eventFilter(o, e);
}

QCheckBox* QuoteReviewDialog::addCheck(const char* control, const char* caption) {
    auto* b = new QCheckBox(caption, this);
    b->setObjectName(control);
    checks_[control] = b;
    const std::string name = control;
    // toggled also fires on setChecked from showState, so filling_ keeps those redraws from going
    // back to the logic.
    connect(b, &QCheckBox::toggled, this, guardedAction(logic_.port(), [this, name](bool on) {
                if (filling_) return;
                logic_.pSetChecked(name, on);
                showState();
            }));
    return b;
}

QCheckBox* QuoteReviewDialog::check(const std::string& control) const {
    auto it = checks_.find(control);
    return it == checks_.end() ? nullptr : it->second;
}

void QuoteReviewDialog::showState() {
    filling_ = true;
    const QuoteReviewState& s = logic_.state();
    // The list is cleared only when the item count changes. Otherwise the texts are rewritten in
    // place and the existing items are kept.
    auto fill = [](QListWidget* list, const std::vector<std::string>& items, int selected) {
        const QSignalBlocker block(list);
        if (list->count() != static_cast<int>(items.size())) {
            list->clear();
            for (const std::string& i : items)
                list->addItem(qs(i));
        } else {
            for (int k = 0; k < list->count(); ++k)
                list->item(k)->setText(qs(items[static_cast<std::size_t>(k)]));
        }
        // A selection of -1 leaves no current row and also clears any highlighted item.
        list->setCurrentRow(selected);
        if (selected < 0) list->clearSelection();
    };
    fill(custList_, s.customerItems, s.customerSelected);
    fill(dealerList_, s.dealerItems, s.dealerSelected);
    // Setting the check boxes here would fire toggled, which filling_ suppresses.
    for (auto& [name, box] : checks_)
        box->setChecked(logic_.fChecked(name));
    installType_->setCurrentText(qs(logic_.fFieldText("dbcbInstallType")));
    edits_.show();
    // The dealer cost box and the dealer multiplier: greyed out except on the detailed quote,
    // shown while "Show dealer cost" is checked.
    check("dbxbDealerCost")->setEnabled(s.dealerControlsEnabled);
    for (QWidget* w : {dealerLabel_, static_cast<QWidget*>(edit("ActiveDealerMultiplier")),
                       static_cast<QWidget*>(dealerList_)}) {
        w->setEnabled(s.dealerControlsEnabled);
        w->setVisible(s.dealerMultVisible);
    }
    invoiceLabel_->setVisible(s.invoiceNoVisible);
    edit("dbtxtInvoiceNo")->setVisible(s.invoiceNoVisible);
    filling_ = false;
}

void QuoteReviewDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The state is loaded each time the window is shown, so it matches the logic even if the logic
    // changed since the dialog was built.
    showState();
    edit("ActiveQuoteMultiplier")->setFocus();
    edit("ActiveQuoteMultiplier")->selectAll();
}

void QuoteReviewDialog::accept() {
    // A refused edit keeps the dialog open with the focus on that field.
    if (!edits_.commitAll()) return;
    bool ok = false;
    guarded(logic_.port(), [&] {
        logic_.OKClick();
        // ok is set only after OKClick returns. If it fails inside guarded, the dialog stays open.
        ok = true;
    });
    if (ok) QDialog::accept();
}

void QuoteReviewDialog::reject() {
    // Cancel always closes, whatever CancelClick does.
    guarded(logic_.port(), [&] { logic_.CancelClick(); });
    QDialog::reject();
}

bool runQuoteReviewDialog(QWidget* parent, TQuoteReview& logic, const std::function<void(QWidget*)>& help) {
    // FormActivate runs before the dialog is built, so the first showState sees the prepared
    // state.
    logic.FormActivate();
    QuoteReviewDialog dlg(logic, parent);
    connectHelp(&dlg, logic.port(), help);
    placeOnScreen(dlg, QPoint(0, 75));
    return dlg.exec() == QDialog::Accepted;
}

// ---- Purchase Order Ship Review -----------------------------------------------------------

PoReviewDialog::PoReviewDialog(TPoReview& logic, QWidget* parent)
    : QDialog(parent, kDialogNoTitleButtons), logic_(logic), edits_(logic) {
    setObjectName("PoReview");
    setWindowTitle(TPoReview::Caption);
    resize(660, 500);
    auto* lay = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    lay->addLayout(grid, 1);
    // Caption with its mnemonic, per field; the state and zip share the city's row.
    const std::map<std::string, const char*> labels = {{"PONo", "P&urchase Order No"},
                                                       {"ShipName", "Ship To &Name"},
                                                       {"ShipAddress1", "Ship To &Address1"},
                                                       {"ShipAddress2", "Ship To A&ddress2"},
                                                       {"ShipCity", "Ship To C&ity"},
                                                       {"ShipContact", "Ship To Con&tact"},
                                                       {"ShipPhone", "P&hone"},
                                                       {"ShipCellular", "Ce&llular"},
                                                       {"ShipBeeper", "Phone&2"},
                                                       {"InstallDate", "Install Date"},
                                                       {"OriginalOrderNo", "Original Order No"},
                                                       {"OriginalPONo", "Original PO No"},
                                                       {"Comment1", "Co&mments"}};
    int row = 0;
    QList<QWidget*> chain;
    QLineEdit* city = nullptr;
    for (const PoReviewField& f : TPoReview::fields()) {
        const std::string name = f.field;
        // A field of kind 3 becomes a check box and is not registered with edits_. Its value is
        // shown from the field text in showValues.
        if (f.kind == 3) {
            auto* b = new QCheckBox(f.caption, this);
            b->setObjectName(f.field);
            b->setEnabled(!f.readOnly);
            marks_[name] = b;
            continue;
        }
        auto* e = new QLineEdit(this);
        e->setObjectName(f.field);
        e->setReadOnly(f.readOnly);
        // In this Qt input mask, 0 is a required digit and _ is the blank character shown in empty
        // places.
        if (f.kind == 1) e->setInputMask("(000) 000-0000;_");
        edits_.add(name, e);
        // Read-only fields stay out of the tab chain, so Tab walks only the fields that can be
        // edited.
        if (!f.readOnly) chain << e;
        if (name == "ShipState" || name == "ShipZip") {
            // The state and zip are added to the city's row layout one row up, so in fields() they
            // must come right after ShipCity.
            auto* cityRow = static_cast<QHBoxLayout*>(grid->itemAtPosition(row - 1, 1)->layout());
            e->setMaximumWidth(name == "ShipState" ? 40 : 100);
            if (name == "ShipState") e->setMaxLength(2);
            cityRow->addWidget(e);
            continue;
        }
        auto it = labels.find(name);
        if (it != labels.end()) grid->addWidget(buddyLabel(it->second, e, this), row, 0);
        if (name == "ShipCity") {
            city = e;
            auto* cityRow = new QHBoxLayout;
            cityRow->addWidget(e, 1);
            grid->addLayout(cityRow, row++, 1);
            continue;
        }
        grid->addWidget(e, row++, 1);
    }
    (void)city;
    auto* marks = new QHBoxLayout;
    // These three marks must be among the kind 3 fields so that marks_ holds their boxes.
    for (const char* m : {"RushOrder", "Replacement", "SixWeekLeadTime"})
        marks->addWidget(marks_[m]);
    marks->addStretch(1);
    grid->addLayout(marks, row++, 1);

    auto* nav = new QHBoxLayout;
    auto* prior = new QPushButton("P&rior Address", this);
    prior->setObjectName("btnPriorAddress");
    auto* next = new QPushButton("N&ext Address", this);
    next->setObjectName("btnNextAddress");
    auto* customer = new QPushButton("&Customer Address", this);
    customer->setObjectName("btnCustomerAddress");
    auto* clear = new QPushButton("Clear &Ship To", this);
    clear->setObjectName("btnClearShipTo");
    for (QPushButton* b : {prior, next, customer, clear}) {
        b->setAutoDefault(false);
        nav->addWidget(b);
    }
    nav->addStretch(1);
    lay->addLayout(nav);

    auto [ok, cancel] = addButtonRow(this, lay, "OK");
    chain << prior << next << customer << clear << ok << cancel;
    QWidget* previous = nullptr;
    // The tab order follows chain: the editable fields, then the address buttons, then OK and
    // Cancel.
    for (QWidget* w : chain) {
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }

    UserPort& port = logic_.port();
    // Each of these replaces the ship-to fields: what is being typed counts first.
    auto shipAction = [this, &port](void (TPoReview::*step)()) {
        return guardedAction(port, [this, step] {
            // A typed value is committed before the ship-to fields are replaced. A refused value
            // stops the button's action.
            if (!edits_.commitAll()) return;
            (logic_.*step)();
            showValues();
        });
    };
    connect(prior, &QPushButton::clicked, this, shipAction(&TPoReview::PriorAddressClick));
    connect(next, &QPushButton::clicked, this, shipAction(&TPoReview::NextAddressClick));
    connect(customer, &QPushButton::clicked, this, shipAction(&TPoReview::CustomerAddressClick));
    connect(clear, &QPushButton::clicked, this, shipAction(&TPoReview::ClearShipToClick));
    // The first values are shown while the dialog is built, so runPoReviewDialog can set the focus
    // before exec.
    showValues();
}

QCheckBox* PoReviewDialog::mark(const std::string& field) const {
    auto it = marks_.find(field);
    return it == marks_.end() ? nullptr : it->second;
}

void PoReviewDialog::showValues() {
    edits_.show();
    for (auto& [name, box] : marks_)
        box->setChecked(logic_.fFieldText(name) == "1");
    // at() requires the SixWeekLeadTime mark to exist in marks_.
    marks_.at("SixWeekLeadTime")->setVisible(logic_.sixWeekLeadTimeVisible());
}

void PoReviewDialog::accept() {
    if (!edits_.commitAll()) return;
    bool close = false;
    guarded(logic_.port(), [&] { close = logic_.OKClick(); });
    // When OKClick refuses, the dialog stays open, shows the logic's values again and puts the
    // focus on the field the logic names. No focus change happens if that name has no edit.
    if (close) return QDialog::accept();
    showValues();
    if (QLineEdit* e = edit(logic_.focusField())) {
        e->setFocus();
        e->selectAll();
    }
}

void PoReviewDialog::reject() {
    guarded(logic_.port(), [&] { logic_.CancelClick(); });
    // As in the other review, Cancel always closes.
    QDialog::reject();
}

bool runPoReviewDialog(QWidget* parent, TPoReview& logic, const std::function<void(QWidget*)>& help) {
    // FormShow prepares the logic before the dialog reads its fields and values.
    logic.FormShow();
    PoReviewDialog dlg(logic, parent);
    connectHelp(&dlg, logic.port(), help);
    placeOnScreen(dlg, QPoint(70, 50));
    // The focus is set before exec, so the window opens on the purchase order number.
    dlg.edit("PONo")->setFocus();
    return dlg.exec() == QDialog::Accepted;
}

}  // namespace lumenta
