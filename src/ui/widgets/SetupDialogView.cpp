/*
 * Shows TSetupDialog as a tabbed dialog whose pages are built once from the setup field table;
 * each line edit and check box is registered under its field key in edits_ or checks_. A line edit
 * commits through edited() when editing finishes. Check boxes, lists and buttons forward to the
 * logic and then call refresh(), which rewrites every widget from the logic while refreshing_
 * stops the echoed signals. A refused text keeps the focus, and commitFocusedEdit runs before any
 * button that opens another window and before OK, so a pending value is either stored or stops the
 * action. QtSetupWindows opens the ship-to, password and client-settings windows over parent_.
 */
#include "ui/widgets/SetupDialogView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/widgets/DialogHelpers.h"
#include "ui/widgets/HelpDialog.h"
#include "ui/widgets/ShipToDialogs.h"

namespace lumenta {

// Each method passes parent_ (and, for client settings, port_) on to the matching run function.
void QtSetupWindows::showShipToViewer(TShipToViewer& viewer) {
    runShipToViewer(parent_, viewer);
}
bool QtSetupWindows::showCustPassWord(TCustPassWord& dialog, UserPort& port) {
    return runCustPassWordDialog(parent_, dialog, port);
}
void QtSetupWindows::showClientSettings(TdlgClient& dialog) {
    runClientSettingsDialog(parent_, dialog, port_);
}

namespace {

// Looks up a key in the setup field table and throws logic_error when it is missing, so a misspelt
// key fails while the dialog is being built, not later.
const SetupFieldInfo& field(const char* key) {
    const SetupFieldInfo* f = findSetupField(key);
    if (!f) throw std::logic_error(std::string("no setup field ") + key);
    return *f;
}

// Example: "HEADER.INVERT" becomes the object name "HEADER_INVERT".
QString objectNameOf(const std::string& key) {
    QString n = qs(key);
    n.replace('.', '_');
    return n;
}

// TdlgVersion: a read-only table of names and values with "Close Window".
void runTableViewer(QWidget* parent, const char* caption,
                    const std::vector<std::pair<std::string, std::string>>& rows) {
    // A modal viewer whose row count is fixed from rows; exec() blocks until the dialog is closed.
    QDialog dlg(parent);
    dlg.setObjectName("dlgVersion");
    dlg.setWindowTitle(caption);
    dlg.resize(520, 480);
    auto* lay = new QVBoxLayout(&dlg);
    auto* grid = new QTableWidget(static_cast<int>(rows.size()), 2, &dlg);
    grid->setObjectName("gridTable");
    grid->setHorizontalHeaderLabels({"Name", "Value"});
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        grid->setItem(static_cast<int>(i), 0, new QTableWidgetItem(qs(rows[i].first)));
        grid->setItem(static_cast<int>(i), 1, new QTableWidgetItem(qs(rows[i].second)));
    }
    lay->addWidget(grid, 1);
    auto* close = new QPushButton("&Close Window", &dlg);
    close->setObjectName("btnCloseWindow");
    lay->addWidget(close, 0, Qt::AlignRight);
    QObject::connect(close, &QPushButton::clicked, &dlg, &QDialog::accept);
    grid->setFocus();
    dlg.exec();
}

}  // namespace

// Each page is a scroll area holding a widget named "ts" plus the page name; page() finds it by
// that name, and refresh() runs only after all five builders have filled the pages.
SetupDialogView::SetupDialogView(TSetupDialog& logic, SetupWindows& windows, UserPort& port, QWidget* parent)
    : QDialog(parent), logic_(logic), windows_(windows), port_(port) {
    setObjectName("SetupDialog");
    setWindowTitle(TSetupDialog::Caption);
    resize(TSetupDialog::Width, TSetupDialog::Height);
    auto* lay = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName("PageControl");
    for (const auto& name : TSetupDialog::pageNames()) {
        // A page scrolls rather than making the dialog taller than its designed size.
        auto* scroll = new QScrollArea(pages_);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* p = new QWidget(scroll);
        p->setObjectName(qs("ts" + name));
        scroll->setWidget(p);
        pages_->addTab(scroll, qs(name));
    }
    buildPreferences(page("Preferences"));
    buildSettings(page("Settings"));
    buildBusiness(page("Business"));
    buildEmail(page("Email"));
    buildAdministration(page("Administration"));
    lay->addWidget(pages_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("btnOk");
    // OK is the default button, and the other buttons turn auto-default off, so Enter in an edit
    // goes to accept().
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("btnCancel");
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    lay->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // setCurrentIndex in refresh() also raises currentChanged; the guard lets only a tab change
    // made by the user reach setPage.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        if (!refreshing_) logic_.setPage(TSetupDialog::pageNames().at(static_cast<std::size_t>(index)));
    });
    refresh();
}

// Searches the page scroll areas by object name; it returns null if no such page exists.
QWidget* SetupDialogView::page(const char* name) {
    return pages_->findChild<QWidget*>(qs(std::string("ts") + name));
}

// Registers the edit under f.key, adds the phone input mask for phone fields, and commits on
// editingFinished. With a null form, the caller places the edit itself. The key is copied into the
// lambda.
QLineEdit* SetupDialogView::addEdit(QWidget* page, QFormLayout* form, const SetupFieldInfo& f) {
    auto* e = new QLineEdit(page);
    e->setObjectName(objectNameOf(f.key));
    if (f.kind == SetupKind::Phone) e->setInputMask(kPhoneMask);
    edits_[f.key] = e;
    const std::string key = f.key;
    connect(e, &QLineEdit::editingFinished, this, guardedAction(port_, [this, key, e] { edited(key, e); }));
    if (form) form->addRow(qs(f.caption), e);
    return e;
}

// setChecked in refresh() raises toggled, so the handler skips while refreshing_ is set. A user
// toggle is stored as "True" or "False", and then the whole dialog is redrawn.
QCheckBox* SetupDialogView::addCheck(QWidget* page, QLayout* lay, const SetupFieldInfo& f) {
    auto* c = new QCheckBox(qs(f.caption), page);
    c->setObjectName(objectNameOf(f.key));
    checks_[f.key] = c;
    const std::string key = f.key;
    connect(c, &QCheckBox::toggled, this, guardedAction(port_, [this, key](bool on) {
                if (refreshing_) return;
                logic_.pSetField(key, on ? "True" : "False");
                refresh();
            }));
    if (lay) lay->addWidget(c);
    return c;
}

void SetupDialogView::buildPreferences(QWidget* p) {
    auto* lay = new QHBoxLayout(p);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel("Packaging Method Default:", p));
    packages_ = new QListWidget(p);
    packages_->setObjectName("lstPackage");
    packages_->setMaximumHeight(90);
    left->addWidget(packages_);
    // Enter or a click stores the highlighted choice; an unavailable one only beeps.
    auto choose = guardedAction(port_, [this] {
        logic_.PackageChoose(packages_->currentRow());
        refresh();
    });
    connect(packages_, &QListWidget::itemActivated, this, choose);
    connect(packages_, &QListWidget::itemClicked, this, choose);
    addCheck(p, left, field("AskDisk"));
    auto* ink = new QGroupBox("Ink saving", p);
    auto* inkLay = new QVBoxLayout(ink);
    addCheck(ink, inkLay, field("HEADER.INVERT"));
    addCheck(ink, inkLay, field("GREENBAR.VISIBLE"));
    left->addWidget(ink);
    auto* pad = new QGroupBox("Room Summary Note Pad", p);
    auto* padLay = new QHBoxLayout(pad);
    addCheck(pad, padLay, field("NOTEPAD.VISIBLE"));
    padLay->addWidget(new QLabel("# of Lines", pad));
    notePadLines_ = new QLineEdit(pad);
    notePadLines_->setObjectName("NOTEPAD_LINECOUNT");
    // Read-only: the line count changes only through the Up and Down buttons.
    notePadLines_->setReadOnly(true);
    notePadLines_->setMaximumWidth(40);
    padLay->addWidget(notePadLines_);
    auto* up = new QPushButton("&Up", pad);
    up->setObjectName("btnNotePadUp");
    auto* down = new QPushButton("&Down", pad);
    down->setObjectName("btnNotePadDown");
    for (QPushButton* b : {up, down}) {
        b->setAutoDefault(false);
        padLay->addWidget(b);
    }
    connect(up, &QPushButton::clicked, this, guardedAction(port_, [this] {
                logic_.NotePadUpClick();
                refresh();
            }));
    connect(down, &QPushButton::clicked, this, guardedAction(port_, [this] {
                logic_.NotePadDownClick();
                refresh();
            }));
    left->addWidget(pad);
    left->addStretch(1);
    lay->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* detail = new QGroupBox("Detailed Quote", p);
    auto* detailLay = new QVBoxLayout(detail);
    for (const char* key : {"PARTS.DRAWERS4", "PARTS.DRAWERS7", "PARTS.HINGES", "PARTS.PULLS", "PARTS.GRIPS",
                            "PARTS.FINUPCHG", "PARTS.MODS", "PARTS.HORIZGRIDLINES", "PARTS.VERTGRIDLINES"})
        addCheck(detail, detailLay, field(key));
    right->addWidget(detail);
    auto* tt = new QGroupBox("20/20 File Location Params", p);
    auto* ttForm = new QFormLayout(tt);
    for (const char* key :
         {"TTPartIdLoc", "TTPartNameLoc", "TTPartQtyLoc", "TTPartFSLoc", "TTPartMCLoc", "TTPartBSLoc"})
        addEdit(tt, ttForm, field(key));
    right->addWidget(tt);
    right->addStretch(1);
    lay->addLayout(right, 1);
}

void SetupDialogView::buildSettings(QWidget* p) {
    auto* lay = new QVBoxLayout(p);
    lay->addWidget(new QLabel("*Default = values that get assigned to a new quote", p));
    auto* columns = new QHBoxLayout;
    auto* quote = new QFormLayout;
    const char* levels[] = {"High ( *Default )", "Medium High", "Medium Low", "Low"};
    // Each of the four multiplier edits shares a row with its level label, so addEdit gets no form
    // and the row is added here.
    for (int i = 0; i < 4; ++i) {
        const std::string key = "QuoteMultpl" + std::to_string(i + 1);
        QLineEdit* e = addEdit(p, nullptr, field(key.c_str()));
        auto* row = new QHBoxLayout;
        row->addWidget(e);
        auto* level = new QLabel(levels[i], p);
        level->setMinimumWidth(110);  // the edits line up
        row->addWidget(level);
        quote->addRow(qs(field(key.c_str()).caption), row);
    }
    for (const char* key : {"SalesTax", "DInstallFactor", "DFreightFactor", "DFreightMin"})
        addEdit(p, quote, field(key));
    installType_ = new QComboBox(p);
    installType_->setObjectName("DInstallType");
    for (const auto& t : fInstallTypes())
        installType_->addItem(qs(t));
    // Index 5 places the install type after the four multiplier rows (0 to 3) and SalesTax (4),
    // just ahead of DInstallFactor.
    quote->insertRow(5, field("DInstallType").caption, installType_);
    // activated is raised only by the user, not by setCurrentText in refresh(), so this handler
    // needs no refreshing_ guard.
    connect(installType_, &QComboBox::activated, this, guardedAction(port_, [this] {
                logic_.pSetField("DInstallType", installType_->currentText().toStdString());
                refresh();
            }));
    columns->addLayout(quote, 1);
    auto* dealer = new QFormLayout;
    for (int i = 1; i <= 6; ++i)
        addEdit(p, dealer, field(("DealerMultpl" + std::to_string(i)).c_str()));
    auto* checks = new QVBoxLayout;
    for (const char* key : {"ShowInstallPrice", "ShowFreightPrice", "TaxOnFreight"})
        addCheck(p, checks, field(key));
    dealer->addRow(checks);
    auto* password = new QPushButton("Change &Password", p);
    password->setObjectName("btnChangePassword");
    password->setAutoDefault(false);
    connect(password, &QPushButton::clicked, this, guardedAction(port_, [this] {
                // A typed value that is refused cancels the click, so the password window never
                // opens over a field still in error.
                if (!commitFocusedEdit()) return;
                logic_.btnChangePasswordClick(windows_);
                refresh();
            }));
    dealer->addRow("Customer Password", password);
    columns->addLayout(dealer, 1);
    lay->addLayout(columns);
    lay->addWidget(new QLabel(kSetupPercentNote, p));
    lay->addStretch(1);
}

void SetupDialogView::buildBusiness(QWidget* p) {
    auto* lay = new QVBoxLayout(p);
    auto* lines = new QFormLayout;
    // All five quote lines are laid out here, and only the first one gets a label; the loop below
    // skips every key that starts with "Quote".
    for (const char* key : {"Quoteline1", "QuoteLine2", "QuoteLine3", "QuoteLine4", "QuoteLine5"}) {
        QLineEdit* e = addEdit(p, nullptr, field(key));
        lines->addRow(key == std::string("Quoteline1") ? "On Customer Quote" : "", e);
    }
    lay->addLayout(lines);
    companyHeading_ = new QLabel(p);
    companyHeading_->setObjectName("lblCompanyHeading");
    lay->addWidget(companyHeading_);
    auto* columns = new QHBoxLayout;
    auto* bill = new QGroupBox("Bill To:", p);
    auto* billForm = new QFormLayout(bill);
    auto* ship = new QGroupBox("Ship To:", p);
    auto* shipForm = new QFormLayout(ship);
    // Each other Business field goes to the Ship To group when its caption starts with "Ship To:
    // ", and to Bill To otherwise. The label drops everything up to the first ": ", so "Ship To:
    // City" shows as "City".
    for (const auto& f : setupFieldInfos()) {
        if (std::string(f.page) != "Business" || std::string(f.key).rfind("Quote", 0) == 0) continue;
        const bool isShip = std::string(f.caption).rfind("Ship To: ", 0) == 0;
        QLineEdit* e = addEdit(isShip ? ship : bill, nullptr, f);
        std::string caption = f.caption;
        if (const auto colon = caption.find(": "); colon != std::string::npos)
            caption = caption.substr(colon + 2);
        (isShip ? shipForm : billForm)->addRow(qs(caption), e);
    }
    auto* addresses = new QPushButton("Shipping &Addresses", ship);
    addresses->setObjectName("btnShippingAddresses");
    addresses->setAutoDefault(false);
    connect(addresses, &QPushButton::clicked, this, guardedAction(port_, [this] {
                // The pending edit is committed first, as for the password button.
                if (!commitFocusedEdit()) return;
                logic_.ShippingAddressesClick(windows_);
                refresh();
            }));
    shipForm->addRow(addresses);
    columns->addWidget(bill, 1);
    columns->addWidget(ship, 1);
    lay->addLayout(columns);
}

void SetupDialogView::buildEmail(QWidget* p) {
    auto* lay = new QVBoxLayout(p);
    auto* form = new QFormLayout;
    addEdit(p, form, field("EMailReplyTo"));
    addEdit(p, form, field("EMailSMTPPortId"));
    lay->addLayout(form);
    statusBox_ = new QCheckBox("Show Status Box?", p);
    statusBox_->setObjectName("cbShowStatusBox");
    // Held with Ctrl and Alt, the click also shows the host fields.
    connect(statusBox_, &QCheckBox::clicked, this, guardedAction(port_, [this](bool on) {
                // The modifiers are read when the click arrives; both Ctrl and Alt must be held.
                const auto mods = QApplication::keyboardModifiers();
                logic_.ShowStatusBoxClick(
                    on, mods.testFlag(Qt::ControlModifier) && mods.testFlag(Qt::AltModifier));
                refresh();
            }));
    lay->addWidget(statusBox_);
    auto* hosts = new QWidget(p);
    hosts->setObjectName("pnlHosts");
    auto* hostForm = new QFormLayout(hosts);
    for (const char* key : {"EMailHostName", "EMailUserId", "EMailHostNameSec", "EMailUserIdSec",
                            "EMailHostNameThird", "EMailUserIdThird"})
        addEdit(hosts, hostForm, field(key));
    // refresh() shows or hides every widget in hostFields_ together, following
    // hostFieldsVisible().
    hostFields_.push_back(hosts);
    lay->addWidget(hosts);
    lay->addStretch(1);
}

void SetupDialogView::buildAdministration(QWidget* p) {
    auto* lay = new QVBoxLayout(p);
    // Seven columns, filled by refreshUsers in the same order as these headers.
    users_ = new QTableWidget(0, 7, p);
    users_->setObjectName("gridUsers");
    users_->setHorizontalHeaderLabels(
        {"Dealer ID", "MachineName", "User Name", "P W", "S. A. Q.", " U. C. S.", "  S. R.  "});
    users_->verticalHeader()->hide();
    users_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    users_->setSelectionBehavior(QAbstractItemView::SelectRows);
    users_->setSelectionMode(QAbstractItemView::SingleSelection);
    users_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The pop-up menu; the menu key and Shift+F10 open it from the keyboard.
    users_->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Each menu entry first selects the user in the current row, then runs its action and redraws
    // the grid, through onSelectedUser.
    auto entry = [this](const char* text, const char* name, std::function<void()> action) {
        auto* a = new QAction(text, users_);
        a->setObjectName(name);
        users_->addAction(a);
        connect(a, &QAction::triggered, this,
                guardedAction(port_, [this, action] { onSelectedUser(action); }));
    };
    entry("Change Show All Quotes Status (SAQ)", "ChangeSAQ",
          [this] { logic_.pChangeUserStatus("SeeAllQuotes"); });
    entry("Change Show Reports Status (SR)", "ChangeSR", [this] { logic_.pChangeUserStatus("ShowReports"); });
    entry("Change Use Client Settings Status (UCS)", "ChangeUCS",
          [this] { logic_.pChangeUserStatus("UseClientSettings"); });
    entry("Change User Name", "ChangeUserName", [this] { logic_.pChangeUserNameOrPassword("UserName"); });
    entry("Change Password (PW)", "ChangeUserPassword",
          [this] { logic_.pChangeUserNameOrPassword("Password"); });
    entry("Add New User", "AddNewUser", [this] { logic_.pAddUser(); });
    entry("Delete Current User", "DeleteCurrentUser", [this] { logic_.pDeleteUser(); });
    entry("View Current User's Client Settings", "ViewCurrentUsersClientSettings1",
          [this] { logic_.ViewCurrentUsersClientSettings1Click(windows_); });
    users_->installEventFilter(this);
    lay->addWidget(users_, 1);
    auto* legend = new QHBoxLayout;
    for (const char* text : {" PW = password", "SAQ = See All Quotes", "SR = See Reports"})
        legend->addWidget(new QLabel(text, p));
    legend->addStretch(1);
    legend->addWidget(new QLabel("Login Required?", p));
    // A push button whose text comes from fLogonRequiredText; a click hands the change to the
    // logic, and refresh() puts in the new text.
    logonRequired_ = new QPushButton(p);
    logonRequired_->setObjectName("lblLogonRequired");
    logonRequired_->setAutoDefault(false);
    connect(logonRequired_, &QPushButton::clicked, this, guardedAction(port_, [this] {
                logic_.lblLogonRequiredDblClick();
                refresh();
            }));
    legend->addWidget(logonRequired_);
    lay->addLayout(legend);
    auto* viewers = new QHBoxLayout;
    auto* versions = new QPushButton("S.&V.I", p);
    versions->setObjectName("btnSVI");
    auto* dealer = new QPushButton("S.&D.T.", p);
    dealer->setObjectName("btnSDT");
    for (QPushButton* b : {versions, dealer}) {
        b->setAutoDefault(false);
        viewers->addWidget(b);
    }
    viewers->addStretch(1);
    lay->addLayout(viewers);
    // Each button opens a modal name/value table built from the logic's rows at the moment of the
    // click.
    connect(versions, &QPushButton::clicked, this, guardedAction(port_, [this] {
                runTableViewer(this, TSetupDialog::kVersionCaption, logic_.fVersionInfoRows());
            }));
    connect(dealer, &QPushButton::clicked, this, guardedAction(port_, [this] {
                runTableViewer(this, TSetupDialog::kDealerCaption, logic_.fDealerTableRows());
            }));
}

bool SetupDialogView::eventFilter(QObject* watched, QEvent* e) {
    // The grid keeps Alt+letter for itself; the page's buttons answer their mnemonics there too.
    if (watched == users_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Only a press of Alt with a key that produces text is matched. The search covers every
        // visible, enabled push button under the grid's parent; for example, Alt+V clicks
        // "S.&V.I". A match eats the key.
        if (k->modifiers() == Qt::AltModifier && !k->text().isEmpty()) {
            const QKeySequence pressed(Qt::ALT | k->key());
            for (auto* b : users_->parentWidget()->findChildren<QPushButton*>())
                if (b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == pressed) {
                    b->animateClick();
                    return true;
                }
        }
    }
    return QDialog::eventFilter(watched, e);
}

void SetupDialogView::onSelectedUser(const std::function<void()>& action) {
    // The user is chosen by the text in column 0 (the dealer ID) before the action runs; with no
    // current row the action runs on whatever user the logic already has selected.
    const int row = users_->currentRow();
    if (row >= 0 && users_->item(row, 0)) logic_.pSelectUser(users_->item(row, 0)->text().toStdString());
    action();
    // Only the user grid and the login text are redrawn, not the whole dialog.
    refreshUsers();
}

void SetupDialogView::refreshUsers() {
    const std::string selected = logic_.selectedUser();
    const auto rows = logic_.fUserRows();
    users_->setRowCount(static_cast<int>(rows.size()));
    // The highlight goes to the row whose dealer ID matches the logic's selected user, or to row 0
    // if none matches; an empty table has no highlight.
    int selectedRow = rows.empty() ? -1 : 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& u = rows[i];
        const int r = static_cast<int>(i);
        const QString cells[] = {qs(u.salesmanId),
                                 qs(u.machineName),
                                 qs(u.userName),
                                 "********",  // kept as a hash: there is nothing to show
                                 u.seeAllQuotes ? "Yes" : "No",
                                 u.useClientSettings ? "Yes" : "No",
                                 u.showReports ? "Yes" : "No"};
        for (int c = 0; c < 7; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // The logic's current user has a yellow row.
            if (u.current) item->setBackground(Qt::yellow);
            users_->setItem(r, c, item);
        }
        if (u.salesmanId == selected) selectedRow = r;
    }
    if (selectedRow >= 0) users_->setCurrentCell(selectedRow, 0);
    logonRequired_->setText(qs(logic_.fLogonRequiredText()));
}

void SetupDialogView::refresh() {
    refreshing_ = true;
    const auto& names = TSetupDialog::pageNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == logic_.page()) pages_->setCurrentIndex(static_cast<int>(i));
    // An edit that has the focus and holds typed text is not overwritten, so a refused or
    // half-typed value survives a redraw set off by some other control.
    for (auto& [key, e] : edits_)
        if (!e->hasFocus() || !e->isModified()) e->setText(qs(logic_.fieldText(key)));
    for (auto& [key, c] : checks_)
        c->setChecked(logic_.fieldChecked(key));
    installType_->setCurrentText(qs(logic_.fieldText("DInstallType")));
    notePadLines_->setText(qs(logic_.fieldText("NOTEPAD.LINECOUNT")));
    // The package list is rebuilt in full each time; unavailable packages are grey, and the
    // highlight comes from the logic.
    packages_->clear();
    for (const auto& c : logic_.packageChoices()) {
        auto* item = new QListWidgetItem(qs(c.name), packages_);
        if (c.unavailable()) item->setForeground(Qt::gray);
    }
    packages_->setCurrentRow(logic_.packageHighlight());
    statusBox_->setChecked(logic_.fGetShowEMailStatus());
    for (QWidget* w : hostFields_)
        w->setVisible(logic_.hostFieldsVisible());
    companyHeading_->setText(qs(logic_.fCompanyHeading()));
    refreshUsers();
    refreshing_ = false;
}

bool SetupDialogView::edited(const std::string& key, QLineEdit* e) {
    // Returns true when there is nothing to commit: during a redraw, during a commit already under
    // way, or when the text equals the stored value.
    if (refreshing_ || committing_) return true;
    const std::string text = e->text().toStdString();
    if (text == logic_.fieldText(key)) return true;
    // The message of a refusal takes the focus; that is not a second edit.
    committing_ = true;
    bool taken = false;
    guarded(port_, [&] { taken = logic_.pSetField(key, text); });
    committing_ = false;
    if (!taken) {
        // On refusal the text stays, selected, with the focus, and false tells the caller to stop.
        e->setFocus();
        e->selectAll();
        return false;
    }
    // Shows the value as the logic stored it and clears the modified flag, so later redraws may
    // overwrite the edit again.
    e->setText(qs(logic_.fieldText(key)));
    e->setModified(false);
    // Only these two keys set off a full redraw after a stored edit.
    if (key == "DInstallType" || key == "DInstallFactor") refresh();
    return true;
}

bool SetupDialogView::commitFocusedEdit() {
    // Only the focused edit can still hold text that was never committed; the others committed
    // when they lost the focus.
    for (auto& [key, e] : edits_)
        if (e->hasFocus()) return edited(key, e);
    return true;
}

void SetupDialogView::accept() {
    if (!commitFocusedEdit()) return;
    bool posted = false;
    guarded(port_, [&] { posted = logic_.btnOkClick(); });
    // While btnOkClick returns false the dialog stays open, and the redraw shows the logic's
    // current state.
    if (!posted) {
        refresh();
        return;
    }
    QDialog::accept();
}

void SetupDialogView::reject() {
    // The logic is always told about the cancel, and the dialog then closes whatever that call
    // does.
    guarded(port_, [&] { logic_.btnCancelClick(); });
    QDialog::reject();
}

bool runSetupDialog(QWidget* parent, TSetupDialog& setup, SetupWindows& windows, UserPort& port) {
    // FormShow runs before the view is built, because the constructor's refresh() already reads
    // the logic's state.
    setup.FormShow();
    SetupDialogView view(setup, windows, port, parent);
    // At the top left of the screen.
    view.move(0, 0);
    return view.exec() == QDialog::Accepted;
}

}  // namespace lumenta
