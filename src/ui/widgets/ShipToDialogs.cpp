/*
 * Builds the Qt dialogs for ship-to addresses and the customer password, which forward clicks and
 * edits to their logic objects and redraw from them afterwards. The viewer shows one address
 * read-only and steps through the list. Its Add and Edit buttons open a modal editor over a fresh
 * TShipToEditor on the same quote. The editor posts every field at once and, when a field is
 * refused, puts the focus on that field. The password dialog passes each keystroke to
 * TCustPassWord and mirrors the enabled and focus state the logic reports.
 */
#include "ui/widgets/ShipToDialogs.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/QtUserPort.h"
#include "quote/QuoteSchema.h"
#include "ui/widgets/DialogHelpers.h"

namespace lumenta {

namespace {
// The ten address fields with their labels; phones take the picture, texts their width.
std::map<std::string, QLineEdit*> addAddressFields(QDialog* dialog, QFormLayout* form, bool readOnly) {
    // The map is keyed by field name so that showRow and okClicked can look each edit up by its
    // field, and it walks shipToFieldInfos in order, which fixes the order of the rows.
    std::map<std::string, QLineEdit*> edits;
    for (const auto& f : shipToFieldInfos()) {
        auto* e = new QLineEdit(dialog);
        e->setObjectName(f.field);
        e->setReadOnly(readOnly);
        if (isShipToPhoneField(f.field)) {
            // Only editable fields get the phone mask; the read-only viewer shows stored phone
            // text exactly as it is.
            if (!readOnly) e->setInputMask(kPhoneMask);
        } else if (const FieldDef* def = quoteSchema("QuoteShipTo").field(f.field); def && def->width > 0) {
            // The maximum length comes from the QuoteShipTo schema; when the field is missing or
            // its width is zero, the edit keeps Qt's default limit.
            e->setMaxLength(def->width);
        }
        e->setMinimumWidth(260);
        form->addRow(f.label, e);
        edits[f.field] = e;
    }
    return edits;
}

void showRow(const std::map<std::string, QLineEdit*>& edits, const Row& row) {
    for (const auto& [field, e] : edits)
        e->setText(qs(row.empty() ? std::string() : row.s(field)));
}

QPushButton* button(QWidget* parent, const char* text, const char* name) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}
}  // namespace

// ---- viewer ------------------------------------------------------------------------------

ShipToViewerView::ShipToViewerView(TShipToViewer& logic, QWidget* parent)
    : QDialog(parent, kDialogNoTitleButtons), logic_(logic) {
    setWindowTitle(TShipToViewer::Caption);
    setObjectName("TShipToViewer");
    auto* outer = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    fields_ = addAddressFields(this, form, true);
    isDefault_ = new QLabel(this);
    isDefault_->setObjectName("Default");
    form->addRow("Default Address?", isDefault_);
    outer->addLayout(form);

    // The navigator: Prior and Next only; Page Up / Page Down work from anywhere.
    auto* nav = new QVBoxLayout;
    nav->addWidget(new QLabel("Prior           Next", this));
    auto* navButtons = new QHBoxLayout;
    auto* prior = new QToolButton(this);
    prior->setObjectName("Prior");
    prior->setArrowType(Qt::LeftArrow);
    prior->setToolTip("Prior address (Page Up)");
    auto* next = new QToolButton(this);
    next->setObjectName("Next");
    next->setArrowType(Qt::RightArrow);
    next->setToolTip("Next address (Page Down)");
    for (QToolButton* b : {prior, next}) {
        b->setFocusPolicy(Qt::StrongFocus);
        b->setMinimumWidth(48);
        navButtons->addWidget(b);
    }
    navButtons->addStretch();
    nav->addLayout(navButtons);
    outer->addLayout(nav);

    auto* actions = new QHBoxLayout;
    auto* setDefault = button(this, "&Set This Address as Default", "btnSetDefault");
    auto* addNew = button(this, "&Add New Address", "btnAddNew");
    auto* edit = button(this, "&Edit Current Address", "btnEdit");
    delete_ = button(this, "&Delete Current Address", "btnDelete");
    for (QPushButton* b : {setDefault, addNew, edit, delete_})
        actions->addWidget(b);
    outer->addLayout(actions);
    auto* closing = new QHBoxLayout;
    auto* ok = button(this, "OK", "btnOK");
    ok->setDefault(true);
    auto* cancel = button(this, "Cancel", "btnCancel");
    closing->addStretch();
    closing->addWidget(ok);
    closing->addWidget(cancel);
    outer->addLayout(closing);

    UserPort& port = logic_.port();
    // act wraps an action so that it runs under guardedAction with the logic's port and then calls
    // refresh. Every button therefore redraws from the logic after its action, including after the
    // editor dialog closes.
    auto act = [this, &port](auto f) {
        return guardedAction(port, [this, f] {
            f();
            refresh();
        });
    };
    connect(prior, &QToolButton::clicked, this, act([this] { logic_.PriorClick(); }));
    connect(next, &QToolButton::clicked, this, act([this] { logic_.NextClick(); }));
    // The shortcuts click the buttons instead of calling the logic directly, so Page Up and Page
    // Down go through the same guarded action and refresh.
    connect(new QShortcut(QKeySequence(Qt::Key_PageUp), this), &QShortcut::activated, prior,
            &QToolButton::click);
    connect(new QShortcut(QKeySequence(Qt::Key_PageDown), this), &QShortcut::activated, next,
            &QToolButton::click);
    connect(setDefault, &QPushButton::clicked, this, act([this] { logic_.SetDefaultClick(); }));
    connect(delete_, &QPushButton::clicked, this, act([this] { logic_.DeleteClick(); }));
    connect(addNew, &QPushButton::clicked, this, act([this] { openEditor(true); }));
    connect(edit, &QPushButton::clicked, this, act([this] { openEditor(false); }));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // FormShow runs before the first refresh, so CurrentRow and CurrentIsDefault read the state it
    // sets up.
    guarded(port, [this] {
        logic_.FormShow();
        refresh();
    });
    ok->setFocus();
}

void ShipToViewerView::refresh() {
    const Row row = logic_.CurrentRow();
    showRow(fields_, row);
    // The label is left blank when there is no current row; otherwise it shows Yes or No.
    isDefault_->setText(row.empty() ? QString() : logic_.CurrentIsDefault() ? "Yes" : "No");
    // Enabled on an empty list too: the click then says there is nothing to delete.
    delete_->setEnabled(!logic_.CurrentIsDefault());
}

void ShipToViewerView::openEditor(bool isNew) {
    // For a new address, AddNewClick runs first and the editor starts blank. For an edit, a false
    // result from EditClick means the logic refused, and no editor opens.
    if (isNew)
        logic_.AddNewClick();
    else if (!logic_.EditClick())
        return;
    // The editor logic is local to this call and lives only while exec runs.
    TShipToEditor editor(logic_.quote());
    ShipToEditorView view(editor, logic_.port(), isNew ? Row() : logic_.CurrentRow(), this);
    view.exec();
}

// ---- editor ------------------------------------------------------------------------------

ShipToEditorView::ShipToEditorView(TShipToEditor& logic, UserPort& port, const Row& current, QWidget* parent)
    : QDialog(parent, kDialogNoTitleButtons), logic_(logic), port_(port) {
    setWindowTitle(TShipToEditor::Caption);
    setObjectName("TShipToEditor");
    auto* outer = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    fields_ = addAddressFields(this, form, false);
    showRow(fields_, current);
    outer->addLayout(form);
    auto* buttons = new QHBoxLayout;
    auto* ok = button(this, "OK", "btnOK");
    ok->setDefault(true);
    auto* cancel = button(this, "Cancel", "btnCancel");
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);
    // OK goes through okClicked rather than straight to accept, so a refused entry keeps the
    // dialog open.
    connect(ok, &QPushButton::clicked, this, guardedAction(port_, [this] { okClicked(); }));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The focus starts on the first field in shipToFieldInfos order.
    fields_.at(shipToFieldInfos().front().field)->setFocus();
}

void ShipToEditorView::okClicked() {
    ShipToEntries entries;
    for (const auto& f : shipToFieldInfos())
        entries.emplace_back(f.field, fields_.at(f.field)->text().toStdString());
    // A negative result means every entry was accepted. Any other value is the index of the
    // refused entry; for example, 2 focuses and selects the third field in shipToFieldInfos order.
    const int refused = fPostShipToEntries(logic_, port_, entries);
    if (refused < 0) {
        QDialog::accept();
        return;
    }
    QLineEdit* e = fields_.at(entries[static_cast<std::size_t>(refused)].first);
    e->setFocus();
    e->selectAll();
}

void ShipToEditorView::reject() {
    // The logic is told about the cancel before the dialog closes.
    guarded(port_, [this] { logic_.CancelClick(); });
    QDialog::reject();
}

// ---- customer password -------------------------------------------------------------------

CustPassWordView::CustPassWordView(TCustPassWord& logic, UserPort& port, QWidget* parent)
    : QDialog(parent, kDialogNoTitleButtons), logic_(logic) {
    setWindowTitle(TCustPassWord::Caption);
    setObjectName("TCustPassWord");
    auto* outer = new QVBoxLayout(this);
    auto* label = new QLabel("Enter password:", this);
    edit_ = new QLineEdit(this);
    edit_->setObjectName("Password");
    label->setBuddy(edit_);
    outer->addWidget(label);
    outer->addWidget(edit_);
    auto* buttons = new QHBoxLayout;
    ok_ = button(this, "OK", "btnOK");
    ok_->setDefault(true);
    auto* cancel = button(this, "Cancel", "btnCancel");
    auto* reset = button(this, "&Reset", "btnReset");
    for (QPushButton* b : {ok_, cancel, reset})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    // textEdited fires only on the user's own edits, not on the clear() call in Reset, so KeyUp
    // never sees that programmatic clear.
    connect(edit_, &QLineEdit::textEdited, this, guardedAction(port, [this](const QString& text) {
                logic_.KeyUp(text.toStdString());
                showState();
            }));
    connect(reset, &QPushButton::clicked, this, guardedAction(port, [this] {
                logic_.ResetClick();
                edit_->clear();
                showState();
                edit_->setFocus();
            }));
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog gets a fixed size at least 280 pixels wide and is centered on the primary
    // screen's available area. If there is no primary screen, it keeps the default position.
    setFixedSize(sizeHint().expandedTo(QSize(280, 0)));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    edit_->setFocus();
}

void CustPassWordView::showState() {
    // The logic decides whether the password can still be typed; when OkFocused is true, the focus
    // moves to OK so Enter confirms.
    edit_->setEnabled(logic_.EditEnabled());
    if (logic_.OkFocused()) ok_->setFocus();
}

void runShipToViewer(QWidget* parent, TShipToViewer& viewer) {
    ShipToViewerView view(viewer, parent);
    view.exec();
}

bool runCustPassWordDialog(QWidget* parent, TCustPassWord& dialog, UserPort& port) {
    CustPassWordView view(dialog, port, parent);
    // Returns true only when the dialog was accepted through OK; Cancel and Esc both give false.
    return view.exec() == QDialog::Accepted;
}

}  // namespace lumenta
