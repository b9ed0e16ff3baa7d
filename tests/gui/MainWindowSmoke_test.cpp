// The real window on a fresh program folder: start, disclaimer double-click, new quote,
// accept, copy, delete. Questions are answered by the scripted port.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QProgressBar>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "app/LumentaApp.h"
#include "app/data/ProgramFolder.h"
#include "quote/PrQuote.h"
#include "support/ScriptedUserPort.h"
#include "support/TempDir.h"
#include "ui/MainFormFixture.h"
#include "ui/widgets/CustomerPageView.h"
#include "ui/widgets/MainFormView.h"
#include "ui/widgets/QuotesPageView.h"

namespace lumenta::test {
namespace {

// Runs a look at the window whenever a message is shown, as the user would see it then.
struct WatchingPort : ScriptedUserPort {
    // Called before the base class records the message, so a test can look at the window as it is
    // while the message is up; when it is empty, only the recording happens.
    std::function<void()> onMessage;
    // Runs the look first and then hands the message on unchanged, so saw(), shown() and
    // expectTexts() still see every message as the scripted port would.
    void message(MsgKind kind, const std::string& text, const std::string& caption = {}) override {
        if (onMessage) onMessage();
        ScriptedUserPort::message(kind, text, caption);
    }
};

// Each test gets its own temporary folder and starts the real application on an empty "home"
// inside it, not on a folder made by set-up, with all questions and dialogs answered by the
// scripted objects below.
class MainWindowSmoke : public ::testing::Test {
protected:
    TempDir tmp;
    CwdGuard cwd;
    WatchingPort port;
    ScriptedDialogs dialogs;
    std::unique_ptr<LumentaApp> app;

    void SetUp() override { startApp(); }
    // Kept apart from SetUp so a test can drop the application and start it again on the same home
    // and config folders, which is how the saved window geometry is read back. The exposure wait
    // and the processEvents let the events queued while the window first appears run before any
    // check.
    void startApp() {
        LumentaAppOptions o;
        o.home = tmp / "home";
        o.configHome = tmp / "config";
        o.port = &port;
        o.dialogs = &dialogs;
        app = std::make_unique<LumentaApp>(o);
        ASSERT_TRUE(app->start());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&app->window()));
        QCoreApplication::processEvents();
    }
    // The window is closed before the application is destroyed. The null check covers a test that
    // has reset the application itself.
    void TearDown() override {
        if (app) app->window().close();
        app.reset();
    }
    MainFormView& w() { return app->window(); }
    QTableWidget* grid() { return w().quotesPage()->grid(); }
    // Item views take mouse input on their viewport, so the double-click goes there, at the centre
    // of the row's visual rectangle in viewport coordinates.
    void doubleClickDisclaimer() {
        QListWidget* forms = w().formsList();
        QListWidgetItem* item = forms->item(2);
        QTest::mouseDClick(forms->viewport(), Qt::LeftButton, {}, forms->visualItemRect(item).center());
    }
    // Clicks the tab itself instead of calling setCurrentIndex, so the change goes through the
    // same path as a user's click, where the window may still refuse it.
    void clickTab(int index) {
        QTabBar* bar = w().book()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    // Quote numbers live in column 0 under Qt::UserRole, not in the cell text. If nothing matches,
    // the current cell is left as it was; if several rows match, the last one wins.
    void selectRowOf(int quoteNo) {
        for (int r = 0; r < grid()->rowCount(); ++r)
            if (grid()->item(r, 0)->data(Qt::UserRole).toInt() == quoteNo) grid()->setCurrentCell(r, 3);
    }
};

// The window before the session starts: only the forms page is open, the quote pages are off, and
// the File menu and New Quote are not both usable.
TEST_F(MainWindowSmoke, StartsOnTheDisclaimerAndTheDoubleClickOpensTheQuotes) {
    EXPECT_EQ(w().windowTitle(), "Drovik, Inc.  -  Lumenta Program");
    EXPECT_EQ(w().book()->currentIndex(), kPageForms);
    ASSERT_EQ(w().formsList()->count(), 16);
    EXPECT_EQ(w().formsList()->item(1)->text(), "DISCLAIMER");
    for (int p = kPageQuotes; p <= kPageCabinets; ++p) EXPECT_FALSE(w().book()->isTabEnabled(p));
    EXPECT_FALSE(w().action("mnNewQuote")->isEnabled() && w().menuBar()->actions().first()->isEnabled());

    // After the double-click the session has begun and the Quotes page is shown, listing at least
    // the example quote.
    doubleClickDisclaimer();
    EXPECT_TRUE(app->logic().GlobalStarted);
    EXPECT_EQ(w().book()->currentIndex(), kPageQuotes);
    EXPECT_TRUE(w().book()->isTabEnabled(kPageCustomer));
    EXPECT_TRUE(w().menuBar()->actions().first()->isEnabled());
    EXPECT_GE(grid()->rowCount(), 1);  // the example quote
    EXPECT_EQ(grid()->horizontalHeaderItem(2)->text(), "Customer Name");
    EXPECT_TRUE(w().action("Setup1")->isEnabled());
    EXPECT_TRUE(w().action("HowToUse")->isEnabled());
    EXPECT_TRUE(w().action("RestoreRecordLock")->isEnabled());
}

// The File menu enables its entries when it is about to show, so emitting aboutToShow makes it
// recompute them without opening the popup.
TEST_F(MainWindowSmoke, FileMenuBacksUpWithItsMeterAndSearchFindsAQuote) {
    doubleClickDisclaimer();
    QMenu* file = w().menuBar()->actions().first()->menu();
    // The archive entries are offered on the Quotes page only.
    clickTab(kPageCustomer);
    emit file->aboutToShow();
    EXPECT_FALSE(w().action("mnBackupQuote")->isEnabled());
    clickTab(kPageQuotes);
    emit file->aboutToShow();
    for (const char* name : {"mnBackupQuote", "mnRestoreQuotes", "RestoreAllQuotesInAppendMode", "mnExportQuote",
                             "mnImportQuote"})
        EXPECT_TRUE(w().action(name)->isEnabled()) << name;

    // The folder answer is queued before the backup starts, because the backup asks for its target
    // folder.
    const std::string sets = tmp.mkdir("sets");
    port.answerFolder(sets);
    int meterShown = 0;
    // Counts the messages that come while the meter dialog is visible. Expecting exactly 1 means
    // the meter was on screen when the success message came, and no other message came while it
    // was up.
    port.onMessage = [&] { meterShown += w().findChild<QDialog*>("dlgVTMeter")->isVisible(); };
    w().action("mnBackupQuote")->trigger();
    EXPECT_TRUE(port.saw("Backup successful!\r\rQuotes were Backed Up to the following directory: \r" + sets));
    EXPECT_TRUE(tmp.exists("sets/RestoreAll.ADT"));
    auto* meter = w().findChild<QDialog*>("dlgVTMeter");
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meterShown, 1);  // on screen until the work was done, then hidden
    EXPECT_FALSE(meter->isVisible());
    EXPECT_EQ(meter->findChild<QProgressBar*>("Meter")->value(), 100);

    // The answer is queued before the search asks for it; the current quote stays 1, the example
    // quote.
    port.answerInput("sam");  // upper-cased: the example quote's customer is "Sample"
    w().action("mnSearchByCustName")->trigger();
    ASSERT_FALSE(port.shown().empty());
    EXPECT_EQ(port.shown().back().caption, "Find Quote by Customer Last Name");
    EXPECT_EQ(port.shown().back().text, "Enter Last Name:");
    EXPECT_EQ(app->quote().fGetQuoteNo(), 1);
}

// Mouse-driven path through a new quote: while it is pending, New Quote and the File menu are off
// and Accept is on.
TEST_F(MainWindowSmoke, NewQuoteAcceptCopyAndDelete) {
    doubleClickDisclaimer();
    const int before = grid()->rowCount();
    CustomerPageView* cust = w().customerPage();
    QTest::mouseClick(cust->newQuoteButton(), Qt::LeftButton);
    EXPECT_EQ(w().book()->currentIndex(), kPageCustomer);
    EXPECT_FALSE(cust->newQuoteButton()->isEnabled());
    EXPECT_TRUE(cust->acceptButton()->isEnabled());
    EXPECT_FALSE(w().menuBar()->actions().first()->isEnabled());
    // Another tab is refused while the quote is pending.
    w().book()->setCurrentIndex(kPageQuotes);
    EXPECT_EQ(w().book()->currentIndex(), kPageCustomer);
    port.clear();

    // editingFinished is emitted by hand because the click on Accept below may not take the focus
    // away from the field.
    QLineEdit* last = cust->edit("LastName");
    last->setFocus();
    QTest::keyClicks(last, "Okafor");
    emit last->editingFinished();
    // For each choice, every radio button on the page is searched by its text. The click lands 8
    // pixels from the left edge at half height, over the indicator, so it hits the button and not
    // an empty part of a wide widget.
    for (const char* choice : {"Regular", "UPS", "Re-Modeling"})
        for (QRadioButton* r : cust->findChildren<QRadioButton*>())
            if (r->text() == choice) QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(8, r->height() / 2));
    QTest::mouseClick(cust->acceptButton(), Qt::LeftButton);
    // The example quote is number 1, so an accepted new quote must have a higher number.
    const int added = app->quote().fGetQuoteNo();
    EXPECT_GT(added, 1);
    EXPECT_EQ(app->quote().fGetHeaderField("LastName").toString(), "Okafor");
    EXPECT_EQ(app->quote().RoomName(), "Kitchen");
    EXPECT_TRUE(cust->newQuoteButton()->isEnabled());
    EXPECT_EQ(grid()->rowCount(), before + 1);

    // Copy from the Quotes page.
    app->logic().pShowPage(kPageQuotes);
    w().refresh();
    selectRowOf(added);
    QTest::mouseClick(w().quotesPage()->findChild<QPushButton*>("btnCopy"), Qt::LeftButton);
    const int copy = app->quote().fGetQuoteNo();
    EXPECT_NE(copy, added);
    EXPECT_EQ(w().book()->currentIndex(), kPageCustomer);
    EXPECT_EQ(grid()->rowCount(), before + 2);

    // Delete the copy after Yes.
    app->logic().pShowPage(kPageQuotes);
    w().refresh();
    selectRowOf(copy);
    // The Yes is queued before the click, because the delete asks its question while the click is
    // being handled.
    port.answerYes();
    QTest::mouseClick(w().quotesPage()->findChild<QPushButton*>("QuoteDeleteBtn"), Qt::LeftButton);
    EXPECT_TRUE(port.saw("Delete Quote " + std::to_string(copy) + " ?"));
    EXPECT_EQ(grid()->rowCount(), before + 1);
    EXPECT_FALSE(app->quote().FindQuote(copy));
}

// Counts the mouse events the application sees.
struct MouseCounter : QObject {
    int events = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel: ++events; break;
        default: break;
        }
        return false;
    }
};

// Unlike KeyboardDriver::key there is no null check on the focus widget, and the key comes as an
// int so that the list of Qt::Key values in a range-for can be passed straight in.
QWidget* focused() { return QApplication::focusWidget(); }
void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(focused(), static_cast<Qt::Key>(k), m);
}
// Tab (or Shift+Tab) until the focus is on a widget that passes; false when it never comes.
template <typename Pred>
bool tabUntil(Pred pred, Qt::KeyboardModifiers m = Qt::NoModifier) {
    for (int i = 0; i < 60; ++i) {
        if (focused() && pred(focused())) return true;
        key(m & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab, m);
    }
    return false;
}
// Builds a predicate that matches only a radio button with exactly this text. qobject_cast gives
// null for any other widget, so non-radio widgets never match.
auto radio(const char* text) {
    return [text](QWidget* w) {
        auto* r = qobject_cast<QRadioButton*>(w);
        return r && r->text() == text;
    };
}

// The whole new-quote path by keyboard only, with the mouse counter installed for the length of
// the test.
TEST_F(MainWindowSmoke, KeyboardOnlyDisclaimerNewQuoteTypeAcceptCopyDelete) {
    MouseCounter mouse;
    qApp->installEventFilter(&mouse);
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    TQuote& q = app->quote();

    // Right after start the focus is on the forms list, so Enter there passes the disclaimer.
    ASSERT_EQ(focused(), w().formsList());
    key(Qt::Key_Return);  // passes the disclaimer
    ASSERT_TRUE(app->logic().GlobalStarted);
    EXPECT_EQ(w().book()->currentIndex(), kPageQuotes);
    EXPECT_EQ(focused(), grid());
    const int before = grid()->rowCount();

    key(Qt::Key_N, Qt::ControlModifier);  // New Quote
    CustomerPageView* cust = w().customerPage();
    ASSERT_EQ(w().book()->currentIndex(), kPageCustomer);
    ASSERT_EQ(focused(), cust->edit("QuoteTitle"));
    QTest::keyClicks(focused(), "Porch");
    ASSERT_TRUE(tabUntil([&](QWidget* f) { return f == cust->edit("LastName"); }));
    QTest::keyClicks(focused(), "Okafor");
    ASSERT_TRUE(tabUntil(radio("Regular")));
    key(Qt::Key_Space);
    // Tab reaches the ship group on its "Truck" button, then arrow keys move inside the group:
    // three Downs land on "UPS", and Space selects it.
    ASSERT_TRUE(tabUntil(radio("Truck")));
    for (int i = 0; i < 3; ++i) key(Qt::Key_Down);
    ASSERT_TRUE(radio("UPS")(focused()));
    key(Qt::Key_Space);
    ASSERT_TRUE(tabUntil(radio("Re-Modeling")));
    key(Qt::Key_Space);
    // Shift+Tab goes back to a line edit, so the following Enter is taken as Accept and not as a
    // press of a focused button.
    ASSERT_TRUE(tabUntil([&](QWidget* f) { return f == cust->edit("LastName"); }, Qt::ShiftModifier));
    port.clear();
    key(Qt::Key_Return);  // Enter accepts the new quote
    port.expectTexts({});
    // Accept being off again shows that the quote was stored and is no longer pending.
    ASSERT_FALSE(app->logic().state().acceptEnabled);
    const int added = q.fGetQuoteNo();
    EXPECT_EQ(q.fGetHeaderField("QuoteTitle").toString(), "Porch");
    EXPECT_EQ(q.fGetHeaderField("LastName").toString(), "Okafor");
    EXPECT_EQ(q.fGetHeaderField("OrderType").toString(), "Regular");
    EXPECT_EQ(q.fGetHeaderField("ShipMethod").toString(), "UPS");
    EXPECT_EQ(q.fGetHeaderField("Marketing").toString(), "Re-Modeling");
    EXPECT_EQ(grid()->rowCount(), before + 1);

    // Ctrl+PageUp moves to the previous page, and the grid's current row is the quote just added.
    key(Qt::Key_PageUp, Qt::ControlModifier);  // back to the Quotes page
    ASSERT_EQ(w().book()->currentIndex(), kPageQuotes);
    ASSERT_EQ(focused(), grid());
    EXPECT_EQ(grid()->item(grid()->currentRow(), 0)->data(Qt::UserRole).toInt(), added);
    // The mnemonic's click comes a moment later, so the test waits for the current quote number to
    // change instead of checking at once.
    key(Qt::Key_C, Qt::AltModifier);  // Copy; a mnemonic clicks the button a moment later
    ASSERT_TRUE(QTest::qWaitFor([&] { return q.fGetQuoteNo() != added; }));
    const int copy = q.fGetQuoteNo();
    ASSERT_NE(copy, added);
    EXPECT_EQ(w().book()->currentIndex(), kPageCustomer);
    EXPECT_EQ(grid()->rowCount(), before + 2);

    key(Qt::Key_PageUp, Qt::ControlModifier);
    ASSERT_EQ(focused(), grid());
    EXPECT_EQ(grid()->item(grid()->currentRow(), 0)->data(Qt::UserRole).toInt(), copy);
    port.answerYes();
    // Delete on the grid row asks the same question as the delete button does.
    key(Qt::Key_Delete);  // on the grid row
    EXPECT_TRUE(port.saw("Delete Quote " + std::to_string(copy) + " ?"));
    EXPECT_FALSE(q.FindQuote(copy));
    EXPECT_EQ(grid()->rowCount(), before + 1);
    qApp->removeEventFilter(&mouse);
    EXPECT_EQ(mouse.events, 0);
}

// J and Q have no mnemonic; X and F would open menus that are off while the quote is pending. The
// focus is set again before each key in case one of them moved it.
TEST_F(MainWindowSmoke, AltWithALetterNeverTypesIntoAField) {
    doubleClickDisclaimer();
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    key(Qt::Key_N, Qt::ControlModifier);
    QLineEdit* title = w().customerPage()->edit("QuoteTitle");
    ASSERT_EQ(focused(), title);
    QTest::keyClicks(title, "Deck");
    for (int k : {Qt::Key_J, Qt::Key_Q, Qt::Key_X, Qt::Key_F}) {  // no mnemonic, or a menu that is off
        title->setFocus();
        key(k, Qt::AltModifier);
        EXPECT_EQ(title->text(), "Deck");
    }
    title->setFocus();
    // Esc drops the pending quote; the SQL count proves that no header holding the typed title was
    // stored.
    key(Qt::Key_Escape);  // drops the new quote, and what was typed for it
    EXPECT_FALSE(app->logic().state().acceptEnabled);
    EXPECT_EQ(w().book()->currentIndex(), kPageQuotes);
    EXPECT_EQ(app->quote().engine().scalar("SELECT COUNT(*) FROM QuoteHeaders WHERE QuoteTitle LIKE 'Deck%'", {}).toInt(),
              0);
}

// The ship-to viewer and the password dialog are reached through their mnemonics, with their
// contents answered by the scripted dialogs.
TEST_F(MainWindowSmoke, TheCustomerPageOpensTheShipToAddressesAndThePasswordByKeyboard) {
    MouseCounter mouse;
    qApp->installEventFilter(&mouse);
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    key(Qt::Key_Return);  // passes the disclaimer
    key(Qt::Key_PageDown, Qt::ControlModifier);
    ASSERT_EQ(w().book()->currentIndex(), kPageCustomer);
    // Runs inside the viewer once it opens: it adds a new ship-to entry, names it, and confirms.
    dialogs.viewerScript = [](TShipToViewer& viewer) {
        viewer.AddNewClick();
        TShipToEditor editor(viewer.quote());
        editor.SetField("ShipName", "Shop");
        editor.OKClick();
    };
    key(Qt::Key_D, Qt::AltModifier);  // a mnemonic clicks its button a moment later
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.viewerShown == 1; }));
    EXPECT_EQ(app->quote().engine().scalar("SELECT ShipName FROM QuoteShipTo", {}).toString(), "Shop");
    // The password the scripted dialog will enter is set before the dialog is opened; the single
    // message expected afterwards is its note, not a refusal.
    dialogs.passwordTyped = "abcd1234";
    port.clear();
    key(Qt::Key_W, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.passwordShown == 1; }));
    EXPECT_EQ(port.texts().size(), 1u) << "the note, nothing refused";
    EXPECT_EQ(app->quote().dealerRow().s("PassWord"), "abcd1234");
    qApp->removeEventFilter(&mouse);
    EXPECT_EQ(mouse.events, 0);
}

// Runs `look` on the modal window with this name once it is up, then closes it with Esc.
void whenUp(const char* name, std::function<void(QWidget*)> look, int tries = 300) {
    QTimer::singleShot(10, [name, look = std::move(look), tries]() mutable {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || m->objectName() != name) {
            if (tries > 0) whenUp(name, std::move(look), tries - 1);
            else ADD_FAILURE() << name << " never opened";
            return;
        }
        QApplication::setActiveWindow(m);
        look(m);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
}

// The watcher is started before the keys that open the window, because the modal dialog's exec()
// blocks until Esc closes it.
TEST_F(MainWindowSmoke, OptionsSetupAndTheHelpOpenByKeyboard) {
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    key(Qt::Key_Return);  // passes the disclaimer
    std::string caption, helpCaption;
    whenUp("SetupDialog", [&](QWidget* m) { caption = m->windowTitle().toStdString(); });
    key(Qt::Key_O, Qt::AltModifier);
    // Alt+O only opens the Options popup; S is then sent to the popup to choose its entry.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_S);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !caption.empty(); }));
    EXPECT_EQ(caption, "Program Setup");
    // The setup dialog must be gone and the main window active again before F1 can reach it.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    // F1 opens the help on README.TXT of the program folder.
    whenUp("dlgHelp", [&](QWidget* m) { helpCaption = m->windowTitle().toStdString(); });
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    key(Qt::Key_F1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !helpCaption.empty(); }));
    EXPECT_EQ(helpCaption, "Help Topics: Lumenta Help");
}

// The City text is still being edited when Ctrl+N comes; it must be stored on the quote it was
// typed for, not carried into the new one.
TEST_F(MainWindowSmoke, TextTypedForAQuoteStaysWithThatQuote) {
    doubleClickDisclaimer();
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    TQuote& q = app->quote();
    const int saved = q.fGetQuoteNo();
    key(Qt::Key_PageDown, Qt::ControlModifier);
    QLineEdit* city = w().customerPage()->edit("City");
    city->setFocus();
    city->selectAll();
    QTest::keyClicks(city, "Dayton");  // still being typed when Ctrl+N comes
    key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(app->logic().state().acceptEnabled);
    EXPECT_EQ(app->logic().fCustomerField("City"), "");  // the new quote starts empty
    EXPECT_EQ(city->text(), "");
    // Esc drops the new quote; the saved quote is found again and holds the city typed before
    // Ctrl+N.
    key(Qt::Key_Escape);
    ASSERT_TRUE(q.FindQuote(saved));
    EXPECT_EQ(q.fGetHeaderField("City").toString(), "Dayton");
    // A new quote dropped with Esc takes what was typed for it along.
    key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(focused(), w().customerPage()->edit("QuoteTitle"));
    QTest::keyClicks(focused(), "Porch");
    key(Qt::Key_Escape);
    EXPECT_EQ(q.engine().scalar("SELECT COUNT(*) FROM QuoteHeaders WHERE QuoteTitle = 'Porch'", {}).toInt(), 0);
}

// A stored value is set through the logic and then shown with refresh(). Clearing the field and
// typing three digits gives an incomplete number.
TEST_F(MainWindowSmoke, ARefusedValueKeepsItsTextAndTheFocusUntilEscGivesTheStoredOneBack) {
    doubleClickDisclaimer();
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    key(Qt::Key_PageDown, Qt::ControlModifier);  // the Customer page of the current quote
    ASSERT_EQ(w().book()->currentIndex(), kPageCustomer);
    QLineEdit* phone = w().customerPage()->edit("HomePhone");
    ASSERT_TRUE(app->logic().pSetCustomerField("HomePhone", "(937) 555-0100"));
    w().refresh();
    phone->setFocus();
    phone->selectAll();
    key(Qt::Key_Backspace);
    QTest::keyClicks(phone, "444");
    port.clear();
    // Tab is refused with one message; the focus and the typed text stay, and the stored value
    // does not change.
    key(Qt::Key_Tab);
    port.expectTexts({"Home Phone: " + std::string(kMsgPhoneIncomplete)});
    EXPECT_EQ(focused(), phone);
    EXPECT_TRUE(phone->text().startsWith("(444)"));
    EXPECT_EQ(app->logic().fCustomerField("HomePhone"), "(937) 555-0100");
    // Nor does another page take it while the field holds a refused value.
    port.clear();
    // A page change while the field holds a refused value is refused too, with exactly one
    // message.
    key(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(w().book()->currentIndex(), kPageCustomer);
    EXPECT_EQ(port.texts().size(), 1u);
    // Esc gives the field back its stored value.
    key(Qt::Key_Escape);
    EXPECT_EQ(phone->text(), "(937) 555-0100");
}

// Nine accepted quotes on top of the example quote give a quote number of at least 10, where text
// order and number order differ.
TEST_F(MainWindowSmoke, TheGridSortsByValueAndKeepsTheCurrentQuote) {
    doubleClickDisclaimer();
    TMainForm& f = app->logic();
    for (int i = 0; i < 9; ++i) {  // quote numbers past 9
        f.NewQuoteBtnClick();
        f.dbrgOrderTypeClick("Regular");
        f.dbrgShipMethodClick("UPS");
        f.dbrgMarketingInfoClick("Re-Modeling");
        f.AcceptBtnClick();
    }
    f.pShowPage(kPageQuotes);
    w().refresh();
    const int current = app->quote().fGetQuoteNo();
    ASSERT_GE(current, 10);
    // Sorting descending on column 0 must put the newest quote first, which needs the cells to
    // compare as numbers.
    grid()->sortByColumn(0, Qt::DescendingOrder);
    EXPECT_EQ(grid()->item(0, 0)->data(Qt::UserRole).toInt(), current);  // as numbers: 10 before 9
    // A refresh reloads the grid but keeps the sort order and the current quote.
    w().refresh();
    EXPECT_EQ(grid()->item(0, 0)->data(Qt::UserRole).toInt(), current);  // the order the user chose stays
    EXPECT_EQ(grid()->item(grid()->currentRow(), 0)->data(Qt::UserRole).toInt(), current);
}

// The window is made normal and given a size, then closed, and the application is started again on
// the same folders; the new window must come back unmaximized at that size.
TEST_F(MainWindowSmoke, TheWindowComesBackWhereItWasLeft) {
    w().setWindowState(Qt::WindowNoState);
    w().setGeometry(40, 50, 900, 640);
    QCoreApplication::processEvents();
    const QSize size = w().size();
    w().close();
    app.reset();
    startApp();
    EXPECT_FALSE(w().isMaximized());
    EXPECT_EQ(w().size(), size);
}

// Emptying Marketing makes the Customer page refuse to be left, so a click on the Quotes tab gets
// the choose-marketing message.
TEST_F(MainWindowSmoke, ARefusedPageChangeKeepsThePageUnderItsTabAndTakesTheTypedText) {
    doubleClickDisclaimer();
    TQuote& q = app->quote();
    q.pSetHeaderField("Marketing", "");
    clickTab(kPageCustomer);
    ASSERT_EQ(w().book()->currentIndex(), kPageCustomer);
    QLineEdit* city = w().customerPage()->edit("City");
    city->setFocus();
    city->selectAll();
    QTest::keyClicks(city, "Dayton");  // still being edited
    std::vector<std::string> seen;
    // Records the book's page, the tab bar's index and the shown widget at the moment the message
    // appears. A single all-customer entry means the tab bar did not move ahead of the refusal.
    port.onMessage = [&] {
        seen.push_back(std::to_string(w().book()->currentIndex()) + "/" +
                       std::to_string(w().book()->tabBar()->currentIndex()) + "/" +
                       (w().book()->currentWidget() == w().customerPage() ? "customer" : "other"));
    };
    port.clear();
    clickTab(kPageQuotes);
    port.expectTexts({kMsgChooseMarketing});
    const std::string customer = std::to_string(kPageCustomer) + "/" + std::to_string(kPageCustomer) + "/customer";
    EXPECT_EQ(seen, std::vector<std::string>{customer});
    EXPECT_EQ(w().book()->currentIndex(), kPageCustomer);
    EXPECT_EQ(w().book()->tabBar()->currentIndex(), kPageCustomer);
    // The city still being edited was stored even though the page change was refused.
    EXPECT_EQ(q.fGetHeaderField("City").toString(), "Dayton");
    // The next click runs every check again and goes once they pass.
    q.pSetHeaderField("Marketing", "Re-Modeling");
    port.onMessage = nullptr;
    port.clear();
    clickTab(kPageQuotes);
    port.expectTexts({});
    EXPECT_EQ(w().book()->currentIndex(), kPageQuotes);
    EXPECT_EQ(app->logic().state().page, kPageQuotes);
}

// A field left while another workstation holds the store's write lock: the failed write is
// shown as an error and nothing escapes into the event loop.
TEST_F(MainWindowSmoke, AFailedWriteIsShownNotThrown) {
    // The current quote is the example quote, number 1, and its title is changed without ending
    // the edit until the lock is held.
    doubleClickDisclaimer();
    selectRowOf(1);
    clickTab(kPageCustomer);
    ASSERT_EQ(w().book()->currentIndex(), kPageCustomer);
    CustomerPageView* cust = w().customerPage();
    QLineEdit* title = cust->edit("QuoteTitle");
    title->setText("Typed while locked");
    port.clear();
    {
        // A second engine opens the same store and begins a transaction on QuoteHeaders, kept for
        // the length of this block.
        TableEngine other("zelk");
        other.openTable(app->quote().storeDirectory(), "QuoteHeaders");
        Transaction held = other.begin({"QuoteHeaders"});
        // The busy timeout is lowered so the write gives up after 50 ms instead of waiting, and it
        // is set back before the block ends.
        app->context().engine().setBusyTimeout(50);
        EXPECT_NO_THROW(emit title->editingFinished());
        app->context().engine().setBusyTimeout(20000);
    }
    // Exactly one error message, and it must mention the lock.
    ASSERT_EQ(port.texts(Shown::Error).size(), 1u) << ::testing::PrintToString(port.texts());
    EXPECT_NE(port.texts(Shown::Error)[0].find("locked"), std::string::npos) << port.texts(Shown::Error)[0];
}

}  // namespace
}  // namespace lumenta::test

namespace lumenta {
namespace {

// Each case gives the words passed in, the home expected, and the arguments expected to remain.
// Both "--home value" and "--home=value" are taken out, while a lone "--home" with no value is
// kept as an ordinary argument and leaves the home empty.
TEST(ProgramArguments, HomeIsTakenOutAndTheRestStaysInOrder) {
    struct Case {
        std::vector<std::string> words;
        std::string home;
        std::vector<std::string> args;
    } cases[] = {
        {{}, "", {}},
        {{"AA"}, "", {"AA"}},
        {{"--home", "/tmp/x", "CY"}, "/tmp/x", {"CY"}},
        {{"CY", "--home=/srv/lumenta"}, "/srv/lumenta", {"CY"}},
        {{"--home"}, "", {"--home"}},
    };
    // Every case is parsed on its own, so a failure shows which home or argument list came out
    // wrong.
    for (const auto& c : cases) {
        LumentaAppOptions o = optionsFromArguments(c.words);
        EXPECT_EQ(o.home, c.home);
        EXPECT_EQ(o.args, c.args);
    }
}

}  // namespace
}  // namespace lumenta
