/*
 * Shows TMainForm's state in a window: a quote banner, a five-page notebook, a status panel, and
 * menus that call the form's rules. A user action commits the customer page's focused edit, then
 * calls a rule, then calls refresh. refresh copies logic_.state() into every widget. Pages never
 * change straight from the tab bar: clicks, Ctrl+Tab shortcuts and currentChanged all go through
 * requestPage, where fRequestPage decides, and refresh then sets the tab to state().page.
 * rulesRunning_ and refreshing_ stop re-entry, and sending() keeps only the Transmit menu usable
 * during a send. Closing asks FormCloseQuery, saves the geometry, then runs FormClose and
 * FormDestroy.
 */
#include "ui/widgets/MainFormView.h"

#include <tuple>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/QtUserPort.h"
#include "pricing/QuoteDocument.h"
#include "ui/PrMainDocuments.h"
#include "ui/PrMainTransmit.h"
#include "ui/widgets/CustomerPageView.h"
#include "ui/widgets/DocumentOutput.h"
#include "ui/widgets/EmailStatusDialog.h"
#include "ui/widgets/HelpDialog.h"
#include "ui/widgets/QuotesPageView.h"
#include "ui/widgets/RoomPageView.h"
#include "ui/widgets/SetupDialogView.h"
#include "ui/widgets/VTMeterDialog.h"

namespace lumenta {

namespace {
// Shown in the status bar while the disclaimer is on the forms page.
const char* const kStartHint = "Press Enter, or double-click the disclaimer, to get started.";
// The reviews open the help at the topic about viewing and printing.
const int kReviewHelpLine = 246;
}  // namespace

MainFormView::MainFormView(TMainForm& logic, MainFormPages pages, QWidget* parent)
    : QMainWindow(parent),
      logic_(logic),
      transmit_(pages.transmit),
      documents_(pages.documents),
      setup_(pages.setup) {
    setObjectName("MainForm");
    documentViews_ = std::make_unique<QtDocumentViews>(this, logic_.port());
    // The reviews get a Help target only when setup_ exists, since runHelp reads its program
    // folder; otherwise their button stays disabled.
    if (setup_) documentViews_->setHelp([this](QWidget* review) { runHelp(review, kReviewHelpLine); });
    if (documents_) documents_->setViews(*documentViews_);
    // Never larger than the screen: on 1024x768 the frame and status bar must stay visible.
    resize(QSize(1100, 760).boundedTo(screen()->availableGeometry().size()));
    auto* central = new QWidget(this);
    auto* lay = new QVBoxLayout(central);
    activeQuote_ = new QLabel(central);
    activeQuote_->setObjectName("ActiveQuotePanel");
    activeQuote_->setFrameShape(QFrame::Panel);
    activeQuote_->setFrameShadow(QFrame::Sunken);
    QFont bold = activeQuote_->font();
    bold.setBold(true);
    activeQuote_->setFont(bold);
    lay->addWidget(activeQuote_);

    book_ = new QTabWidget(central);
    book_->setObjectName("QuoteBook");
    quotes_ = new QuotesPageView(logic_, book_);
    customer_ = new CustomerPageView(logic_, book_);
    // Rooms and cabinets get their own page rules from pages; the quotes and customer pages share
    // logic_.
    rooms_ = new RoomPageView(pages.rooms, logic_.port(), book_);
    cabinets_ = new CabinetPageView(pages.cabinets, book_);
    forms_ = new QListWidget(book_);
    forms_->setObjectName("QotForm");
    forms_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The forms page is display only; its input is Enter, Space or a double-click, caught in
    // eventFilter.
    forms_->setSelectionMode(QAbstractItemView::NoSelection);
    book_->addTab(quotes_, fPageCaption(kPageQuotes));
    book_->addTab(customer_, fPageCaption(kPageCustomer));
    book_->addTab(rooms_, fPageCaption(kPageRooms));
    book_->addTab(cabinets_, fPageCaption(kPageCabinets));
    book_->addTab(forms_, fPageCaption(kPageForms));
    lay->addWidget(book_, 1);
    setCentralWidget(central);

    statusPanel_ = new QLabel(this);
    statusPanel_->setObjectName("StatusPanel");
    statusPanel_->setMinimumWidth(60);
    QFont sb = statusPanel_->font();
    sb.setBold(true);
    statusPanel_->setFont(sb);
    statusBar()->addWidget(statusPanel_);

    blink_ = new QTimer(this);
    blink_->setInterval(1000);
    // Each one-second tick lets the rules advance the blink and updates only the status panel, not
    // the whole window.
    connect(blink_, &QTimer::timeout, this, guardedAction(logic_.port(), [this] {
                logic_.BlinkTimerTick();
                statusPanel_->setText(QString::fromStdString(logic_.state().statusPanel));
            }));

    buildMenus();

    // A tab click asks the page rules first; the notebook changes only when they agree, so
    // the page and its tab never differ, not even while a refusal is on the screen.
    book_->tabBar()->installEventFilter(this);
    // With no focus on the tab bar, the keyboard focus stays on the page's own widgets.
    book_->tabBar()->setFocusPolicy(Qt::NoFocus);
    connect(book_, &QTabWidget::currentChanged, this, guardedAction(logic_.port(), [this](int index) {
                // Changes made by refresh and echoes of the current page are ignored; anything
                // else becomes a request.
                if (!refreshing_ && index != logic_.state().page) requestPage(index);
            }));
    // Walks from the current page in the given direction, wrapping, to the first enabled tab,
    // skipping the current one: with 5 pages, page 0 and -1, it tries 4, then 3.
    auto step = [this](int delta) {
        const int n = book_->count();
        for (int i = 1; i < n; ++i) {
            const int index = (logic_.state().page + delta * i + n) % n;
            if (book_->isTabEnabled(index)) return requestPage(index);
        }
    };
    for (const QKeySequence& k :
         {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
        connect(new QShortcut(k, this), &QShortcut::activated, this,
                guardedAction(logic_.port(), [step] { step(+1); }));
    for (const QKeySequence& k :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
        connect(new QShortcut(k, this), &QShortcut::activated, this,
                guardedAction(logic_.port(), [step] { step(-1); }));
    // A double-click anywhere on the page counts, not only on a line; so do Enter and Space.
    forms_->viewport()->installEventFilter(this);
    forms_->installEventFilter(this);
    // Any edit on a page redraws the whole window from the rules' state.
    connect(quotes_, &QuotesPageView::changed, this, guardedAction(logic_.port(), [this] { refresh(); }));
    connect(customer_, &CustomerPageView::changed, this, guardedAction(logic_.port(), [this] { refresh(); }));
    connect(rooms_, &RoomPageView::changed, this, guardedAction(logic_.port(), [this] { refresh(); }));
    connect(cabinets_, &CabinetPageView::changed, this, guardedAction(logic_.port(), [this] { refresh(); }));
}

MainFormView::~MainFormView() = default;

QAction* MainFormView::addItem(QMenu* menu, const QString& text, const char* name, bool built) {
    QAction* a = menu->addAction(text);
    a->setObjectName(name);
    // An entry built as false stays disabled regardless of the rules.
    a->setEnabled(built);  // an entry whose feature is not built yet stays disabled
    return a;
}

void MainFormView::buildMenus() {
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu("&File");
    QAction* newQuote = addItem(file, "&New Quote", "mnNewQuote", true);
    newQuote->setShortcut(QKeySequence::New);
    file->addSeparator();
    using Archive = TMainForm::ArchiveEntry;
    std::vector<QAction*> archiveItems;
    for (const auto& [text, name, entry] :
         {std::tuple{"Backup all Quotes to...", "mnBackupQuote", Archive::Backup},
          std::tuple{"Restore all Quotes from...", "mnRestoreQuotes", Archive::Restore},
          std::tuple{"Restore All Quotes In Append Mode", "RestoreAllQuotesInAppendMode",
                     Archive::RestoreAppend},
          std::tuple{"Export the Current Quote to...", "mnExportQuote", Archive::Export},
          std::tuple{"Import Quote from...", "mnImportQuote", Archive::Import}}) {
        archiveItems.push_back(addItem(file, text, name, true));
        connect(archiveItems.back(), &QAction::triggered, this,
                guardedAction(logic_.port(), [this, e = entry] { runArchiveEntry(e); }));
    }
    // Enabled state is worked out each time the File menu opens, so it follows the rules without
    // waiting for a refresh.
    connect(file, &QMenu::aboutToShow, this, [this, archiveItems] {
        for (QAction* a : archiveItems)
            a->setEnabled(logic_.fArchiveEntriesEnabled());
    });
    file->addSeparator();
    QAction* exit = addItem(file, "E&xit", "Exit1", true);
    exit->setShortcut(QKeySequence::Quit);

    QMenu* search = bar->addMenu("&Search");
    using Field = TMainForm::SearchField;
    for (const auto& [text, name, field] :
         {std::tuple{"By &Customer Name", "mnSearchByCustName", Field::CustomerName},
          std::tuple{"By &Quote Title", "mnSearchByQuoteTitle", Field::QuoteTitle},
          std::tuple{"By &PO Number", "mnSearchByPONo", Field::PONo}})
        connect(addItem(search, text, name, true), &QAction::triggered, this,
                guardedAction(logic_.port(), [this, f = field] {
                    // A refused edit stops the search, and the typed text stays for correction.
                    if (!customer_->commitFocusedEdit()) return;
                    logic_.searchClick(f);
                    refresh();
                    quotes_->setFocus();
                }));

    QMenu* view = bar->addMenu(" &View   ");
    QMenu* print = bar->addMenu("&Print ");
    struct Entry {
        const char* text;
        const char* name;
        int style;
    };
    for (const Entry& e :
         {Entry{"&Customer Quote", "CustomerQuote", kCustomerQuote},
          Entry{"&Detailed Quote", "DetailedQuote", kDetailedQuote},
          Entry{"&Purchase Order", "PurchaseOrder", kPurchaseOrder}, Entry{"&Invoice", "Invoice", kInvoice}})
        for (const bool printIt : {false, true}) {
            // The object name is "View" or "Print" plus the entry's name, for example
            // "PrintInvoice".
            const QString name = QString(printIt ? "Print" : "View") + e.name;
            QAction* a =
                addItem(printIt ? print : view, e.text, name.toLatin1().constData(), documents_ != nullptr);
            const int style = e.style;
            connect(a, &QAction::triggered, this, guardedAction(logic_.port(), [this, style, printIt] {
                        // The typed text belongs to the quote the document is made of.
                        if (!customer_->commitFocusedEdit()) return;
                        documents_->pRunDocument(style, printIt);
                        refresh();
                    }));
        }
    QMenu* options = bar->addMenu("&Options");
    QAction* setupItem = addItem(options, "&Setup", "Setup1", setup_ != nullptr);
    connect(setupItem, &QAction::triggered, this, guardedAction(logic_.port(), [this] { runSetup(); }));
    QMenu* transmit = bar->addMenu("&Transmit");
    buildTransmitMenu(transmit);
    QMenu* help = bar->addMenu(" &Help ");
    howTo_ = addItem(help, "How to Use &Ventora", "HowToUse", setup_ != nullptr);
    connect(howTo_, &QAction::triggered, this, guardedAction(logic_.port(), [this] { runHelp(this, 0); }));
    howTo_->setShortcut(QKeySequence::HelpContents);
    about_ = addItem(help, "&About Ventora", "About1", true);
    QAction* restoreLock = addItem(help, "Restore Record Lock", "RestoreRecordLock", true);
    // The menus refresh enables and disables as a group.
    topMenus_ = {file, search, view, print, options, help, transmit};

    connect(newQuote, &QAction::triggered, this, guardedAction(logic_.port(), [this] {
                if (!customer_->commitFocusedEdit()) return;  // the typed text belongs to the quote shown
                logic_.NewQuoteBtnClick();
                refresh();
            }));
    // Exit closes the window, so closeEvent's checks and closing steps run as for any other close.
    connect(exit, &QAction::triggered, this, &QWidget::close);
    connect(about_, &QAction::triggered, this, guardedAction(logic_.port(), [this] {
                QMessageBox::about(this, "About " + QString::fromStdString(logic_.state().caption),
                                   QtUserPort::boxText(logic_.fAboutText()));
            }));
    connect(restoreLock, &QAction::triggered, this, guardedAction(logic_.port(), [this] {
                logic_.RestoreRecordLockClick();
                refresh();
            }));
}

void MainFormView::runSetup() {
    if (!customer_->commitFocusedEdit()) return;
    // The setup logic and its windows are built on first use and kept, so later opens reuse them.
    if (!setupLogic_) {
        setupLogic_ = std::make_unique<TSetupDialog>(setup_->quote, logic_.port(), setup_->session,
                                                     setup_->programFolder);
        setupWindows_ = std::make_unique<QtSetupWindows>(this, logic_.port());
    }
    // Package choices are refetched each time; without a provider the list is empty.
    setupLogic_->pSetPackageChoices(setup_->packageChoices ? setup_->packageChoices()
                                                           : std::vector<SetupChoice>{});
    runSetupDialog(this, *setupLogic_, *setupWindows_, logic_.port());
    refresh();
}

void MainFormView::runHelp(QWidget* parent, int startLine) {
    // A fresh help object each time, built from the program folder; setup_ must exist, and the
    // entries that reach here are disabled otherwise.
    TdlgHelp help(setup_->programFolder);
    runHelpDialog(parent, help, logic_.port(), setup_->session.GlobalProgramTitle, startLine);
}

void MainFormView::runArchiveEntry(TMainForm::ArchiveEntry entry) {
    if (!customer_->commitFocusedEdit()) return;
    // One meter is built on first use and shown again for later runs.
    if (!meter_) meter_ = new TdlgVTMeter(this);
    struct Hide {
        TdlgVTMeter* m;
        ~Hide() { m->hide(); }  // also after an error
    } hide{meter_};
    // Progress from the rules goes to the meter as a percentage and a caption. If
    // archiveEntryClick throws, refresh is skipped and the error goes to the menu's guardedAction.
    logic_.archiveEntryClick(entry, [this](int percentage, const std::string& caption) {
        meter_->pSetMeter(percentage, caption);
    });
    refresh();
}

QAction* MainFormView::action(const QString& objectName) const {
    // Looks up by object name, such as "mnNewQuote", and returns null when no action has it.
    return findChild<QAction*>(objectName);
}

void MainFormView::requestPage(int index) {
    // A request raised while the rules already decide, for example from a dialog they opened, is
    // dropped.
    if (rulesRunning_) return;
    // The text being typed counts for the checks on leaving the page; a refused one keeps it.
    if (!customer_->commitFocusedEdit()) return;
    // refresh returns early while the flag is set, so the rules' messages are not covered by a
    // redraw; the refresh after the flag clears shows the result.
    rulesRunning_ = true;
    guarded(logic_.port(), [this, index] { logic_.fRequestPage(index); });
    rulesRunning_ = false;
    refresh();
}

void MainFormView::refresh() {
    // Nothing is redrawn while the rules still decide or one of their messages is open; the
    // action that opened it refreshes when it is done.
    if (rulesRunning_ || QApplication::activeModalWidget()) return;
    // Marks index changes made below as the window's own, for the currentChanged handler.
    refreshing_ = true;
    const MainFormState& s = logic_.state();
    setWindowTitle(QString::fromStdString(s.caption));
    howTo_->setText(QString::fromStdString(s.helpHowToCaption));
    about_->setText(QString::fromStdString(s.helpAboutCaption));
    sendAsPo_->setVisible(s.sendAsPoOffered);
    // While an order is sent, only its menu (to cancel it) is offered; the pages wait.
    const bool busy = sending();
    for (QMenu* m : topMenus_)
        m->menuAction()->setEnabled(s.menusEnabled && (!busy || m == transmitMenu_));
    sendAsPo_->setEnabled(transmit_ && !busy);
    cancelSending_->setVisible(busy);
    book_->setEnabled(!busy);
    {
        // Blocking signals keeps the tab enabling and index setting from raising currentChanged
        // and a page request.
        const QSignalBlocker block(book_);
        for (int i = 0; i < kPageCount; ++i)
            book_->setTabEnabled(i, s.pageEnabled[static_cast<std::size_t>(i)]);
        book_->setCurrentIndex(s.page);
    }
    activeQuote_->setText(QString::fromStdString(s.activeQuoteText));
    // The disclaimer asks for a double-click; the keyboard way is told below it.
    if (logic_.fShowsDisclaimer())
        statusBar()->showMessage(kStartHint);
    else
        statusBar()->clearMessage();
    statusPanel_->setText(QString::fromStdString(s.statusPanel));
    if (s.blinkTimerOn && !blink_->isActive()) blink_->start();
    if (!s.blinkTimerOn) blink_->stop();
    QStringList lines;
    for (const auto& l : s.formLines)
        lines << QString::fromStdString(l);
    // The list is rebuilt only when the line count or the second line differs, so an unchanged
    // page keeps its scroll position.
    if (forms_->count() != lines.size() ||
        (forms_->count() > 1 && forms_->item(1)->text() != lines.value(1))) {
        forms_->clear();
        forms_->addItems(lines);
    }
    quotes_->refresh();
    quotes_->grid()->setEnabled(s.quoteGridEnabled);
    customer_->refresh();
    // The pages that ask the catalog are drawn while they are shown.
    if (s.page == kPageRooms) rooms_->refresh();
    if (s.page == kPageCabinets) cabinets_->refresh(s.extLeadTimeText, s.replacementCabinetControlsVisible);
    // A page that comes up takes the keyboard focus, so Enter, Delete and Tab act on it.
    if (s.page != shownPage_) {
        shownPage_ = s.page;
        QWidget* f = QApplication::focusWidget();
        // The Rooms and Cabinets pages start where the work is: the parameters, the catalog.
        if (s.page == kPageRooms)
            rooms_->parmGrid()->setFocus();
        else if (s.page == kPageCabinets)
            cabinets_->tree()->setFocus();
        else if (!f || !book_->currentWidget()->isAncestorOf(f)) {
            if (s.page == kPageQuotes)
                quotes_->grid()->setFocus();
            else if (s.page == kPageCustomer)
                customer_->edit("QuoteTitle")->setFocus();
            else if (s.page == kPageForms)
                forms_->setFocus();
        }
    }
    refreshing_ = false;
}

bool MainFormView::activate() {
    bool ok = false;
    guarded(logic_.port(), [this, &ok] {
        // When FormActivate refuses, nothing is drawn and the caller gets false.
        ok = logic_.FormActivate();
        if (ok) {
            refresh();
            forms_->setFocus();  // Enter starts the session
        }
    });
    return ok;
}

bool MainFormView::restoreWindow(const QString& file) {
    windowFile_ = file;
    // Reads the INI value "Window/Geometry". The result is false when the value is missing or
    // restoreGeometry rejects it. windowFile_ is kept either way for saving on close.
    const QByteArray geometry = QSettings(file, QSettings::IniFormat).value("Window/Geometry").toByteArray();
    return !geometry.isEmpty() && restoreGeometry(geometry);
}

void MainFormView::comeForward() {
    // A minimized window is restored first, since raising it alone would not show it.
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
}

void MainFormView::startSession() {
    guarded(logic_.port(), [this] {
        logic_.QotFormDblClick();
        refresh();
    });
    // onSessionStarted runs once, on the first start for which the rules report GlobalStarted.
    if (logic_.GlobalStarted && !sessionStartSeen_) {
        sessionStartSeen_ = true;
        if (onSessionStarted) guarded(logic_.port(), onSessionStarted);
    }
}

bool MainFormView::eventFilter(QObject* o, QEvent* e) {
    if (o == forms_ && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Return, keypad Enter and Space start the session; other keys reach the list as usual.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            startSession();
            return true;
        }
    }
    if (o == book_->tabBar()) {
        if (e->type() == QEvent::Wheel) return true;  // no page change by scrolling over the tabs
        // Presses and double-clicks on the tabs are always consumed, so the tab bar never switches
        // by itself. A left click on another enabled tab only asks the rules.
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
            auto* m = static_cast<QMouseEvent*>(e);
            const int index = book_->tabBar()->tabAt(m->position().toPoint());
            if (m->button() == Qt::LeftButton && index >= 0 && book_->isTabEnabled(index) &&
                index != logic_.state().page)
                guarded(logic_.port(), [this, index] { requestPage(index); });
            return true;
        }
    }
    if (o == forms_->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        startSession();
        return true;
    }
    return QMainWindow::eventFilter(o, e);
}

void MainFormView::closeEvent(QCloseEvent* e) {
    // While an order is sent the window refuses to close and says why.
    if (!closed_ && sending()) {
        e->ignore();
        guarded(logic_.port(), [this] { logic_.port().info(kMsgStillSending); });
        return;
    }
    if (!closed_) {
        // The field being typed in belongs to the quote on the page: take it before the
        // rules decide what happens to that quote.
        bool mayClose = true;
        guarded(logic_.port(),
                [this, &mayClose] { mayClose = customer_->commitFocusedEdit() && logic_.FormCloseQuery(); });
        if (!mayClose) {
            e->ignore();
            guarded(logic_.port(), [this] { refresh(); });
            return;
        }
        // Set before the closing steps, so any later close event is accepted without running them
        // again.
        closed_ = true;
        // Geometry is saved only when restoreWindow named a file.
        if (!windowFile_.isEmpty())
            QSettings(windowFile_, QSettings::IniFormat).setValue("Window/Geometry", saveGeometry());
        // Each closing step runs even when one before it failed.
        guarded(logic_.port(), [this] { logic_.FormClose(); });
        guarded(logic_.port(), [this] { logic_.FormDestroy(); });
    }
    e->accept();
}

}  // namespace lumenta
