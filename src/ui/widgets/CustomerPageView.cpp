/*
 * Builds the Customer page on top of a TMainForm and keeps the two in step in both directions. The
 * constructor lays out the line edits (through addEdit, which records each in edits_ and labels_
 * by field name), the notes, the buttons and three radio groups, and wires every user action to a
 * TMainForm call followed by the changed signal. Typed text reaches the logic only through
 * fieldEdited: on leaving a field, on Enter, or through commitFocusedEdit before a button acts.
 * refresh pulls every value and the enable and visibility flags back from the logic, with
 * refreshing_ set so the handlers ignore what it triggers; shownKey_ and refused_ decide which
 * typed text survives it.
 */
#include "ui/widgets/CustomerPageView.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/QtUserPort.h"
#include "ui/widgets/DialogHelpers.h"

namespace lumenta {

namespace {
// Qt input mask for the install date: two, two and four digit places, each digit optional, with
// blanks shown as '_'; its ten characters match the setMaxLength(10) below.
const char* const kDateMask = "00/00/0000;_";

// Tells whether a masked field holds anything typed: an empty masked field still reports its
// separators as text, but never a digit.
bool hasDigit(const QString& s) {
    for (QChar c : s)
        if (c.isDigit()) return true;
    return false;
}
}  // namespace

// grid_ is set before the first addEdit, which places every label and edit in it. Each connection
// is made after the widgets and groups it uses exist, and the button and radio handlers return
// early while refreshing_ is set, so what refresh writes back is never taken for a user action.
CustomerPageView::CustomerPageView(TMainForm& logic, QWidget* parent) : QWidget(parent), logic_(logic) {
    // The fields and the three choices sit side by side at the top left, at a width made for
    // reading; a wider screen leaves room on the right instead of stretching the fields.
    auto* outer = new QHBoxLayout(this);
    auto* leftBox = new QWidget(this);
    leftBox->setMaximumWidth(820);
    auto* left = new QVBoxLayout(leftBox);
    left->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(leftBox, 1);
    auto* grid = new QGridLayout;
    grid_ = grid;
    left->addLayout(grid);
    // Banner for customerReadOnlyReason, inserted at index 0 so it stands above the grid; refresh
    // shows it only when the reason is not empty.
    readOnly_ = new QLabel(this);
    readOnly_->setObjectName("ReadOnlyReason");
    readOnly_->setWordWrap(true);
    readOnly_->setFrameShape(QFrame::StyledPanel);
    readOnly_->setStyleSheet("background: #fff3c4; color: black; padding: 4px;");
    readOnly_->hide();
    left->insertWidget(0, readOnly_);

    // The QuoteNo edit and txtQuoteNo_ share grid cell (0, 1); refresh shows one or the other
    // according to quoteNoVisible and txtQuoteNoVisible.
    addEdit("QuoteNo", 0, 0)->setReadOnly(true);
    txtQuoteNo_ = new QLineEdit("New?", this);
    txtQuoteNo_->setObjectName("txtQuoteNo");
    txtQuoteNo_->setReadOnly(true);
    grid->addWidget(txtQuoteNo_, 0, 1);
    QLineEdit* qd = addEdit("QuoteDate", 0, 2);
    qd->setReadOnly(true);
    for (QLineEdit* e : {edit("QuoteNo"), txtQuoteNo_, qd}) {
        e->setStyleSheet("background: #c0c0c0;");
        e->setFocusPolicy(Qt::ClickFocus);  // read-only: no Tab stop
    }
    addEdit("QuoteTitle", 1, 0);
    addEdit("SalesPersn", 1, 2);
    addEdit("PONo", 2, 0);
    addEdit("LastName", 3, 0);
    addEdit("FirstName", 3, 2);
    addEdit("Address1", 4, 0);
    addEdit("Address2", 5, 0);
    addEdit("City", 6, 0);
    addEdit("State", 6, 2);
    addEdit("Zip", 7, 0);
    addEdit("HomePhone", 8, 0)->setInputMask(kPhoneMask);
    addEdit("BusPhone", 8, 2)->setInputMask(kPhoneMask);
    addEdit("CellPhone", 9, 0)->setInputMask(kPhoneMask);
    QLineEdit* install = addEdit("InstallDate", 9, 2);
    install->setInputMask(kDateMask);
    install->setMaxLength(10);
    addEdit("OriginalOrderNo", 10, 0);
    addEdit("OriginalPONo", 10, 2);

    // The calendar button and the up/down spinner sit in column 4 of row 9, just right of the
    // install date edit in columns 2 and 3; refresh hides the spinner when
    // installDateSpinnerVisible is false.
    auto* dateTools = new QHBoxLayout;
    calendar_ = new QToolButton(this);
    calendar_->setObjectName("InstallDateBtn");
    calendar_->setText("...");
    spinner_ = new QWidget(this);
    spinner_->setObjectName("InstallDateSpinner");
    auto* spinLay = new QVBoxLayout(spinner_);
    spinLay->setContentsMargins(0, 0, 0, 0);
    spinLay->setSpacing(0);
    auto* up = new QToolButton(spinner_);
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton(spinner_);
    down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up, down}) b->setFixedHeight(12);
    spinLay->addWidget(up);
    spinLay->addWidget(down);
    dateTools->addWidget(calendar_);
    dateTools->addWidget(spinner_);
    dateTools->addStretch();
    grid->addLayout(dateTools, 9, 4);

    // The notes take their caption from the same field table; Tab leaves the box instead of typing
    // a tab, and the event filter drops Alt keys here as it does for the line edits.
    auto* notesLabel = new QLabel(QString::fromStdString(fCustomerFieldCaption("Notes")), this);
    left->addWidget(notesLabel);
    notes_ = new QPlainTextEdit(this);
    notesLabel->setBuddy(notes_);
    notes_->setObjectName("DBMemo1");
    notes_->setMaximumHeight(90);
    notes_->setTabChangesFocus(true);
    notes_->installEventFilter(this);
    left->addWidget(notes_);

    auto* buttons = new QHBoxLayout;
    newQuote_ = new QPushButton("&New Quote", this);
    newQuote_->setObjectName("NewQuoteBtn");
    newQuote_->setToolTip("Start a new quote (Ctrl+N)");
    accept_ = new QPushButton("&Accept", this);
    accept_->setObjectName("AcceptBtn");
    accept_->setToolTip("Store the new quote (Enter)");
    cancel_ = new QPushButton("&Cancel", this);
    cancel_->setObjectName("CancelBtn");
    cancel_->setToolTip("Drop the new quote (Esc)");
    for (QPushButton* b : {newQuote_, accept_, cancel_}) buttons->addWidget(b);
    buttons->addStretch();
    // The dealer's saved ship-to addresses and customer password.
    auto* shipTo = new QPushButton("Shipping A&ddresses", this);
    shipTo->setObjectName("btnShippingAddresses");
    auto* password = new QPushButton("Change Pass&word", this);
    password->setObjectName("btnChangePassword");
    buttons->addWidget(shipTo);
    buttons->addWidget(password);
    left->addLayout(buttons);
    left->addStretch();

    auto* right = new QVBoxLayout;
    outer->addLayout(right, 0);
    outer->addStretch(0);
    // Each call stores its new QButtonGroup in the member passed by reference, so orderType_,
    // shipMethod_ and marketing_ are set before the buttonClicked connections below.
    orderTypeBox_ = addRadioGroup("Order Type", "dbrgOrderType", orderTypeCaptions(), orderType_);
    shipBox_ = addRadioGroup("Ship Method", "dbrgShipMethod", shipMethodCaptions(), shipMethod_);
    marketingBox_ = addRadioGroup("Marketing Info", "dbrgMarketingInfo", marketingCaptions(), marketing_);
    for (QGroupBox* g : {orderTypeBox_, shipBox_, marketingBox_}) right->addWidget(g);
    right->addStretch();

    // With WidgetWithChildrenShortcut, Esc acts only while the focus is on this page or one of its
    // children.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, guardedAction(logic_.port(), [this] { escapePressed(); }));

    // Wraps a button action: it is ignored during refresh, and otherwise runs through
    // guardedAction and is followed by changed so the owner can redraw.
    auto act = [this](auto f) {
        return guardedAction(logic_.port(), [this, f] {
            if (refreshing_) return;
            f();
            emit changed();
        });
    };
    // A mnemonic or Enter clicks without the focus leaving the field: its text is taken first.
    connect(newQuote_, &QPushButton::clicked, this, act([this] {
                // If the focused field's text is refused, commitFocusedEdit leaves the focus there
                // and the button does nothing.
                if (commitFocusedEdit()) logic_.NewQuoteBtnClick();
            }));
    connect(accept_, &QPushButton::clicked, this, act([this] {
                if (commitFocusedEdit()) logic_.AcceptBtnClick();
            }));
    connect(cancel_, &QPushButton::clicked, this, act([this] { logic_.CancelBtnClick(); }));
    connect(shipTo, &QPushButton::clicked, this, act([this] { logic_.ShippingAddressesClick(); }));
    connect(password, &QPushButton::clicked, this, act([this] { logic_.ChangePasswordClick(); }));
    connect(calendar_, &QToolButton::clicked, this, act([this] { logic_.InstallDateBtnClick(); }));
    connect(up, &QToolButton::clicked, this, act([this] { logic_.InstallDateSpinnerClick(+1); }));
    connect(down, &QToolButton::clicked, this, act([this] { logic_.InstallDateSpinnerClick(-1); }));
    // The clicked button's caption is passed as the value, and refresh later checks the button
    // whose caption equals the stored field, so captions and stored values must match.
    connect(orderType_, &QButtonGroup::buttonClicked, this,
            guardedAction(logic_.port(), [this](QAbstractButton* b) {
                if (refreshing_) return;
                logic_.dbrgOrderTypeClick(b->text().toStdString());
                emit changed();
            }));
    connect(shipMethod_, &QButtonGroup::buttonClicked, this,
            guardedAction(logic_.port(), [this](QAbstractButton* b) {
                if (refreshing_) return;
                logic_.dbrgShipMethodClick(b->text().toStdString());
                emit changed();
            }));
    connect(marketing_, &QButtonGroup::buttonClicked, this,
            guardedAction(logic_.port(), [this](QAbstractButton* b) {
                if (refreshing_) return;
                logic_.dbrgMarketingInfoClick(b->text().toStdString());
                emit changed();
            }));
    // Notes go to the logic on every keystroke and, unlike the other handlers, emit no changed.
    connect(notes_, &QPlainTextEdit::textChanged, this, guardedAction(logic_.port(), [this] {
                if (refreshing_) return;
                logic_.pSetCustomerField("Notes", notes_->toPlainText().toStdString());
            }));
}

// Looks up the caption and object name in customerFieldInfos (the last match wins). It puts the
// label at (row, col) and the edit at (row, col + 1), with the label as buddy for its mnemonic,
// and records both under the field name for refresh and commitFocusedEdit.
QLineEdit* CustomerPageView::addEdit(const std::string& field, int row, int col) {
    const CustomerFieldInfo* info = nullptr;
    for (const auto& f : customerFieldInfos())
        if (field == f.field) info = &f;
    auto* l = new QLabel(info->caption, this);
    auto* e = new QLineEdit(this);
    e->setObjectName(info->objectName);
    l->setBuddy(e);
    grid_->addWidget(l, row, col);
    grid_->addWidget(e, row, col + 1);
    edits_[field] = e;
    labels_[field] = l;
    e->installEventFilter(this);
    // Leaving the field commits its text through fieldEdited.
    connect(e, &QLineEdit::editingFinished, this,
            guardedAction(logic_.port(), [this, field, e] { fieldEdited(field, e); }));
    // Enter while a new quote waits accepts it, with the text of this field.
    connect(e, &QLineEdit::returnPressed, this, guardedAction(logic_.port(), [this, field, e] {
                // If editingFinished has already committed this text, fieldEdited finds it equal
                // to the stored value and returns true, so the accept still happens; a refused
                // text stops it.
                if (logic_.state().acceptEnabled && fieldEdited(field, e)) accept_->click();
            }));
    return e;
}

// Returns null for a field name that addEdit never registered.
QLineEdit* CustomerPageView::edit(const std::string& field) const {
    auto it = edits_.find(field);
    return it == edits_.end() ? nullptr : it->second;
}

// The group is parented to the box and made exclusive, so only one choice is checked at a time;
// the radio buttons are stacked top to bottom in caption order.
QGroupBox* CustomerPageView::addRadioGroup(const char* title, const char* name, const std::vector<std::string>& captions,
                                           QButtonGroup*& group) {
    auto* box = new QGroupBox(title, this);
    box->setObjectName(name);
    auto* lay = new QVBoxLayout(box);
    group = new QButtonGroup(box);
    group->setExclusive(true);
    for (const auto& c : captions) {
        auto* r = new QRadioButton(QString::fromStdString(c), box);
        group->addButton(r);
        lay->addWidget(r);
    }
    return box;
}

// Installed on every line edit and on the notes. Key presses that also hold Ctrl still reach the
// field.
bool CustomerPageView::eventFilter(QObject* o, QEvent* e) {
    // Alt with a letter is a mnemonic or nothing; it never types the letter into a field.
    if (e->type() == QEvent::KeyPress) {
        const auto mods = static_cast<QKeyEvent*>(e)->modifiers();
        if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier)) return true;
    }
    return QWidget::eventFilter(o, e);
}

// Only one edit can hold the focus, so at most one is committed. With the focus outside the edits
// (on a button or the notes), it commits nothing and returns true.
bool CustomerPageView::commitFocusedEdit() {
    for (auto& [field, e] : edits_)
        if (e->hasFocus()) return fieldEdited(field, e);
    return true;
}

// Returns -1 while a new quote waits for Accept (acceptEnabled), else the number of the current
// quote. It is compared with shownKey_ to tell whether the page still shows the quote its text was
// typed for.
int CustomerPageView::quoteKey() const {
    return logic_.state().acceptEnabled ? -1 : logic_.currentQuoteNo();
}

bool CustomerPageView::fieldEdited(const std::string& field, QLineEdit* e) {
    // Returns true for "nothing refused": during refresh, during its own commit, and for read-only
    // or disabled fields. It returns false only when the rules refused the text.
    if (refreshing_ || committing_ || e->isReadOnly() || !e->isEnabled()) return true;
    // Text typed for a quote that is no longer on the page (a dropped new quote, the field
    // losing the focus as the page goes) belongs to no other quote.
    if (quoteKey() != shownKey_) return true;
    const QString text = e->text();
    // Unchanged text is no edit; if a previously refused field now matches its stored value again,
    // the refusal is over.
    if (logic_.fCustomerField(field) == text.toStdString()) {
        if (refused_ == field) refused_.clear();
        return true;
    }
    // The rules may show a message; the focus leaving the field for it is not a second edit.
    // A write that fails (the store busy or gone) is shown, and the typed text stays as after
    // a refusal.
    committing_ = true;
    // taken starts false and is set only from the call's result, so a write that does not complete
    // is handled like a refusal.
    bool taken = false;
    guarded(logic_.port(), [&] { taken = logic_.pSetCustomerField(field, text.toStdString()); });
    committing_ = false;
    if (!taken) {
        // The typed text stays in the field, which keeps the focus, until it is put right or
        // Esc gives back the stored value.
        refused_ = field;
        e->setFocus();
        e->selectAll();
        return false;
    }
    // Accepted: any refusal of this field ends, and the owner can redraw.
    if (refused_ == field) refused_.clear();
    emit changed();
    return true;
}

void CustomerPageView::escapePressed() {
    // With a new quote pending, Esc is Cancel. Otherwise refused_ is cleared first so that refresh
    // overwrites the refused field with its stored value.
    if (logic_.state().cancelEnabled) {
        cancel_->click();
        return;
    }
    refused_.clear();
    refresh();
}

// Example: after Accept stores a new quote, quoteKey changes from -1 to the quote's number, so
// shownKey_ follows and refused_ is cleared, and no refused text carries over to another quote.
// shownKey_ starts at -2, unlike the -1 of a new quote.
void CustomerPageView::refresh() {
    refreshing_ = true;
    const MainFormState& s = logic_.state();
    if (quoteKey() != shownKey_) {
        shownKey_ = quoteKey();
        refused_.clear();
    }
    for (auto& [field, e] : edits_) {
        if (field == refused_) continue;  // keeps what was typed
        // Signals are blocked so that setText raises nothing back into the logic.
        const QSignalBlocker block(e);
        const QString v = QString::fromStdString(logic_.fCustomerField(field));
        // An empty stored value and a masked field with no digit both mean empty. For example, an
        // empty phone field still holds its brackets and dash, so without the digit test it would
        // be rewritten on every refresh.
        if (e->text() != v && !(v.isEmpty() && !e->inputMask().isEmpty() && !hasDigit(e->text()))) e->setText(v);
    }
    {
        const QSignalBlocker block(notes_);
        const QString n = QString::fromStdString(logic_.fCustomerField("Notes"));
        if (notes_->toPlainText() != n) notes_->setPlainText(n);
    }
    edit("QuoteNo")->setVisible(s.quoteNoVisible);
    txtQuoteNo_->setVisible(s.txtQuoteNoVisible);
    spinner_->setVisible(s.installDateSpinnerVisible);
    newQuote_->setEnabled(s.newQuoteEnabled);
    accept_->setEnabled(s.acceptEnabled);
    cancel_->setEnabled(s.cancelEnabled);
    for (QGroupBox* g : {orderTypeBox_, shipBox_, marketingBox_}) g->setVisible(s.radioGroupsVisible);
    // The original order fields and their labels are shown only when originalOrderVisible is set.
    for (const char* f : {"OriginalOrderNo", "OriginalPONo"}) {
        edits_[f]->setVisible(s.originalOrderVisible);
        labels_[f]->setVisible(s.originalOrderVisible);
    }
    // A quote that may not be changed shows every field disabled and says why above them.
    const bool editable = s.customerControlsEnabled;
    // Read-only fields keep their state; fieldEdited also skips disabled fields, so text in them
    // is never committed.
    for (auto& [field, e] : edits_)
        if (!e->isReadOnly()) e->setEnabled(editable);
    for (QWidget* w : std::initializer_list<QWidget*>{notes_, calendar_, spinner_, orderTypeBox_, shipBox_, marketingBox_})
        w->setEnabled(editable);
    // Paragraph breaks become two spaces so the reason reads as one run of text in the banner.
    readOnly_->setText(QtUserPort::boxText(s.customerReadOnlyReason).replace("\n\n", "  "));
    readOnly_->setVisible(!s.customerReadOnlyReason.empty());
    // An exclusive group will not uncheck its checked button, so exclusivity is dropped while each
    // button is set. A stored value that matches no caption leaves every button unchecked.
    auto check = [this](QButtonGroup* g, const std::string& value) {
        g->setExclusive(false);
        for (QAbstractButton* b : g->buttons()) b->setChecked(b->text().toStdString() == value);
        g->setExclusive(true);
    };
    check(orderType_, logic_.fCustomerField("OrderType"));
    check(shipMethod_, logic_.fCustomerField("ShipMethod"));
    check(marketing_, logic_.fCustomerField("Marketing"));
    // A one-time request: it is cleared in the logic's state after the focus moves, so later
    // refreshes leave the focus where the user put it.
    if (s.focusQuoteTitle) {
        edit("QuoteTitle")->setFocus();
        logic_.mutableState().focusQuoteTitle = false;
    }
    refreshing_ = false;
}

}  // namespace lumenta
