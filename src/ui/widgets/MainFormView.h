#pragma once
// The main window: menus, the notebook with its five pages, the active-quote panel and the
// status panel. It shows the state of TMainForm and forwards every event to it.

#include <QMainWindow>

#include <memory>

#include "ui/PrMain.h"
#include "ui/SetupDialog.h"
#include "ui/widgets/CabinetPageView.h"

class QTabWidget;
class QLabel;
class QListWidget;
class QMenu;
class QAction;
class QTimer;

namespace lumenta {

class QuotesPageView;
class CustomerPageView;
class RoomPageView;
class TRoomsPage;
class TQuoteDocuments;
class TdlgVTMeter;
class QtDocumentViews;
class QtSetupWindows;
class TMainTransmit;
class TransmitSession;

// What "Program Setup" and the help viewer need: the store, the session, the program folder
// (dvk.ini, README.TXT) and the catalog's package choices.
struct MainFormSetup {
    TQuote& quote;
    Session& session;
    std::string programFolder;
    std::function<std::vector<SetupChoice>()> packageChoices;
};

// The rules of the Rooms and Cabinets pages and what their windows need.
struct MainFormPages {
    TRoomsPage& rooms;
    CabinetPageDeps cabinets;
    TQuoteDocuments* documents = nullptr;  // the View and Print menus; disabled without
    MainFormSetup* setup = nullptr;        // "&Setup" and the help viewer; disabled without
    TMainTransmit* transmit = nullptr;     // "Send Current Quote as PO"; disabled without
};

class MainFormView : public QMainWindow {
    Q_OBJECT
public:
    MainFormView(TMainForm& logic, MainFormPages pages, QWidget* parent = nullptr);
    ~MainFormView() override;

    // Shows the state of the rules.
    void refresh();
    // A page was asked for (tab click, Ctrl+Tab): the page rules decide.
    void requestPage(int index);
    // Runs the first activation; false when the start failed.
    bool activate();
    // Puts the window where the user left it last time (size, place, maximized), from `file`;
    // false when nothing was stored there yet. Closing stores it again.
    bool restoreWindow(const QString& file);
    // A second copy asked for this window.
    void comeForward();
    // Runs once the session has started (the start-up update check).
    std::function<void()> onSessionStarted;

    QTabWidget* book() const { return book_; }
    QuotesPageView* quotesPage() const { return quotes_; }
    CustomerPageView* customerPage() const { return customer_; }
    RoomPageView* roomsPage() const { return rooms_; }
    CabinetPageView* cabinetsPage() const { return cabinets_; }
    QListWidget* formsList() const { return forms_; }
    QAction* action(const QString& objectName) const;
    // The purchase order being sent (nothing before the first).
    TransmitSession* transmitSession() const { return transmitSession_; }
    // "Show Status Box?" of the setup; on until the dealer turns it off.
    bool fGetShowEMailStatus() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildMenus();
    QAction* addItem(QMenu* menu, const QString& text, const char* name, bool built);
    void runArchiveEntry(TMainForm::ArchiveEntry entry);
    void runSetup();
    void runHelp(QWidget* parent, int startLine);
    void buildTransmitMenu(QMenu* menu);
    void runTransmit();
    // Double-click or Enter on the form page.
    void startSession();
    bool sending() const;

    TMainForm& logic_;
    QTabWidget* book_;
    QuotesPageView* quotes_;
    CustomerPageView* customer_;
    RoomPageView* rooms_;
    CabinetPageView* cabinets_;
    QListWidget* forms_;
    QLabel* activeQuote_;
    QLabel* statusPanel_;
    QTimer* blink_;
    std::vector<QMenu*> topMenus_;
    QAction* sendAsPo_ = nullptr;
    QAction* cancelSending_ = nullptr;
    QMenu* transmitMenu_ = nullptr;
    TMainTransmit* transmit_ = nullptr;
    TransmitSession* transmitSession_ = nullptr;
    TQuoteDocuments* documents_ = nullptr;
    TdlgVTMeter* meter_ = nullptr;  // the progress of a backup or export
    std::unique_ptr<QtDocumentViews> documentViews_;
    MainFormSetup* setup_ = nullptr;
    std::unique_ptr<TSetupDialog> setupLogic_;  // lives with the window: "Show Status Box?" is kept
    std::unique_ptr<QtSetupWindows> setupWindows_;
    QAction* howTo_ = nullptr;
    QAction* about_ = nullptr;
    bool refreshing_ = false;
    bool rulesRunning_ = false;
    int shownPage_ = -1;
    QString windowFile_;
    bool closed_ = false;
    bool sessionStartSeen_ = false;
};

}  // namespace lumenta
