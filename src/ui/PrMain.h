#pragma once
// The main window's rules, without a screen: start-up and session (first activation,
// disclaimer, logon, drive prompt, closing), the page set and its enter/leave rules, the
// quote manager and the customer page. The window only shows `state()` and forwards events.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/data/ClientLog.h"
#include "core/Clock.h"
#include "core/Session.h"
#include "core/UserPort.h"
#include "quote/PrShipToViewer.h"
#include "quote/Workstation.h"
#include "ui/DealerRegistry.h"
#include "ui/MainCatalog.h"
#include "ui/PrLogon.h"
#include "ui/VersionIdentity.h"

namespace lumenta {

class TQuote;
class TDMConnections;
class TDMDVKRoutines;

// Pages of the notebook, by index.
enum QuoteBookPage : int { kPageQuotes = 0, kPageCustomer = 1, kPageRooms = 2, kPageCabinets = 3, kPageForms = 4 };
inline constexpr int kPageCount = 5;
const char* fPageCaption(int index);

// Everything the window shows that the rules decide.
struct MainFormState {
    std::string caption;
    std::string helpHowToCaption = "How to Use &Ventora";
    std::string helpAboutCaption = "&About Ventora";
    int page = kPageForms;
    std::array<bool, kPageCount> pageEnabled{true, true, true, true, true};
    bool menusEnabled = true;
    bool sendAsPoOffered = true;
    bool newQuoteEnabled = true, acceptEnabled = false, cancelEnabled = false;
    bool quoteNoVisible = true, txtQuoteNoVisible = false, installDateSpinnerVisible = true;
    bool radioGroupsVisible = true;
    bool customerControlsEnabled = true;
    std::string customerReadOnlyReason;  // why the customer fields cannot be changed; empty when they can
    bool originalOrderVisible = false;
    bool replacementCabinetControlsVisible = false;  // "E.R.D.", "Replacement Reason", PONC
    bool blinkTimerOn = false;
    std::string statusPanel;
    std::string activeQuoteText;
    bool transmittedVisible = false, faxedVisible = false;
    bool deleteRoomEnabled = false;
    bool quoteGridEnabled = true;  // pDisplayLeadTimeMessages turns it off
    bool extLeadTimeVisible = false;
    std::string extLeadTimeText;
    int roomParmRows = 0;
    int roomParmRowHeight = 30;
    std::vector<std::string> formLines;
    bool focusQuoteTitle = false;  // the window moves the focus there and clears it
};

// One row of the quote manager grid: the twelve column texts and the row's marks.
struct QuoteGridRow {
    int quoteNo = 0;
    std::array<std::string, 12> cells;
    std::string status;
};
enum class RowColour { Plain, Green, Fuchsia };
// Colour of a row by its e-mail status.
RowColour fRowColour(const std::string& emailStatus);
// The "Transmitted"/"Faxed" labels: {transmitted visible, faxed visible}.
std::pair<bool, bool> fStatusLabels(const std::string& emailStatus);

struct QuoteGridColumn {
    const char* field;
    const char* title;
    bool centred;
    double widthShare;  // of the grid's width; 0 keeps the designed width
};
const std::array<QuoteGridColumn, 12>& quoteGridColumns();

// The three radio groups of the customer page.
const std::vector<std::string>& orderTypeCaptions();
const std::vector<std::string>& shipMethodCaptions();
const std::vector<std::string>& marketingCaptions();

// The customer page's fields: header field, control name, caption.
struct CustomerFieldInfo {
    const char* field;
    const char* objectName;
    const char* caption;
};
const std::vector<CustomerFieldInfo>& customerFieldInfos();
std::string fCustomerFieldCaption(const std::string& field);
// Why a typed value cannot be stored as typed (too long for the field, a state that is not two
// letters, a zip that is not digits, half a phone number, a date that does not exist); empty
// when it can. Puts the value in its stored form (state upper case, phone and date completed).
std::string fCustomerFieldProblem(const std::string& field, std::string& value);
// The same checks for any header field (the ship-to fields too), named by `caption`.
std::string fHeaderFieldProblem(const std::string& field, const std::string& caption, std::string& value);

// Dates: the store keeps ISO text, the page shows mm/dd/yyyy.
std::string fIsoToUsDate(const std::string& iso);
std::string fUsToIsoDate(const std::string& us);  // "" when not a valid date
DateTime fAddDays(DateTime d, int days);

// The modal dialogs the rules open; the window shows them, tests script them.
class MainFormDialogs {
public:
    virtual ~MainFormDialogs() = default;
    // Runs the logon dialog (FormShow, then OK/Cancel until it closes); true when a user was
    // accepted, false when the program must end.
    virtual bool showLogon(TdlgLogon& logon) = 0;
    virtual DriveChoice showDrivePrompt(TdlgDrivePrompt& prompt) = 0;
    // The calendar opened on `start`; nothing when it was closed without OK.
    virtual std::optional<DateTime> popupCalendar(const DateTime& start) = 0;
    // The ship-to viewer (it opens the editor itself) and the password dialog (true on OK).
    virtual void showShipToViewer(TShipToViewer& viewer) = 0;
    virtual bool showCustPassWord(TCustPassWord& dialog, UserPort& port) = 0;
};

// Moving the current quote to the running price version. The program wires it to the catalogs;
// tests use a fake.
class QuoteVersionUpdate {
public:
    virtual ~QuoteVersionUpdate() = default;
    // Shows what the update would change and asks `question`; true for Yes.
    virtual bool confirmUpdate(int quoteNo, const std::string& question) = 0;
    // Stamps and converts the quote, in one change; the conversion's messages are shown.
    virtual void update(int quoteNo) = 0;
    // Whether the price files of `version` are on this workstation.
    virtual bool versionPresent(const std::string& version) = 0;
    // "Download Version Files": what the dealer does when they are not.
    enum class OldVersionChoice { Closed, Download, UpdateToNew };
    virtual OldVersionChoice askDownloadOrUpdate() = 0;
    // Fetches and installs the price files of `version` with the download panel shown; "" when
    // they are here now, otherwise why not.
    virtual std::string downloadVersion(const std::string& version) = 0;
};

struct MainFormDeps {
    TQuote& quote;
    MainCatalog& catalog;
    Session& session;
    UserPort& port;
    Clock& clock;
    TCL& clientLog;
    DealerRegistry& registry;
    MainFormDialogs& dialogs;
    std::function<std::string(const std::string&)> driveMount;  // "A"/"B" -> folder
    WorkstationInfo workstation;
    std::vector<std::string> args;  // command-line arguments after the program name
    TDMConnections* connections = nullptr;
    TDMDVKRoutines* routines = nullptr;
    QuoteVersionUpdate* versionUpdate = nullptr;  // without it, an out-of-date quote stays read-only
};

class TMainForm {
public:
    explicit TMainForm(MainFormDeps deps);
    // Where the window's guarded actions report what went wrong.
    UserPort& port() const { return d_.port; }

    const MainFormState& state() const { return st_; }
    MainFormState& mutableState() { return st_; }
    // Set when the program must end (a store failed, the logon failed or was cancelled).
    bool terminated() const { return terminated_; }
    std::function<void()> onTerminate;

    bool GlobalFirstActivation = true;
    bool GlobalStarted = false;
    bool GlobalStartFailed = false;
    bool ParmCheck = true;
    // The room-parameter check on leaving "Rooms" needs a Rooms page that can set them; the
    // window switches it off until that page is there, so no one is held on an empty page.
    bool RoomParmsEditable = true;
    const std::string& GlobalCatalogOverride() const { return catalogOverride_; }

    // ---- start-up and session (PrMainSession.cpp)
    static void pSetProgramType(Session& session, const std::string& InValue) { session.GlobalProgramType = InValue; }
    // First activation: stores opened, pages prepared, disclaimer shown. False when a store
    // failed to open (the program then ends).
    bool FormActivate();
    void pGetVersionNo();
    void pCreateDealerID(bool OverwriteRegistry);
    void pSetQotFormDisclaimer();
    void pSetQotFormDefault();
    bool fShowsDisclaimer() const;
    // Double-click on the form page.
    void QotFormDblClick();
    // False when the window must stay open. Once it said yes, no edit is taken any more.
    bool FormCloseQuery();
    bool closing() const { return closing_; }
    void FormClose();
    void FormDestroy();
    // Seeds the dealer-ID generator (tests fix it).
    void setDealerIdSeed(std::uint64_t seed) { identity_.setSeed(seed); }

    // ---- pages (PrMainPages.cpp)
    // A tab was clicked: the leave rules, then the tab-click and page-changed rules. False
    // when the page stays.
    bool fRequestPage(int index);
    bool QuoteBookPageChange(int leavingIndex);
    // The choices the Customer page needs (original order of a replacement, marketing info,
    // ship method, order type); names each one missing, in that order.
    bool fCustomerChoicesComplete();
    void QuoteBookTabClick();
    void QuoteBookPageChanged();
    void pShowPage(int index);  // the window itself changes the page
    void pCanChangesBeMade();
    void pNoChangesAllowed();
    // The price-version question for a quote priced with another version than the running one.
    void pCheckQuoteMenuItem();
    void pAskUserToUpdateQuote();
    void pSetFirst4PagesEnabled(bool Value);
    void pSetRmCabPagesEnabled(bool Value);
    void pEnableMainMenuItems(bool Value);
    bool fCheckForRecordBeingEdited();
    // A View menu entry: the record-lock test, then the quote manager. False when refused.
    bool View1Click();
    // Before a quote is sent as a purchase order: the quote manager grid is disabled; no
    // lead-time notice is shown.
    void pDisplayLeadTimeMessages();
    // One line of the client log; a log that cannot be written is reported, not thrown.
    void pWriteLog(const std::string& text, int kind) { log(text, kind); }
    void RestoreRecordLockClick();

    // ---- File menu's archive entries and the Search menu (PrMainArchive.cpp)
    enum class ArchiveEntry { Backup, Restore, RestoreAppend, Export, Import };
    // The archive entries are offered only while the Quotes page is shown.
    bool fArchiveEntriesEnabled() const { return st_.page == kPageQuotes && !st_.acceptEnabled; }
    // Runs one entry from the Quotes page; `meter` is told the percentage and caption while a
    // backup or export writes. True when it did its work.
    bool archiveEntryClick(ArchiveEntry entry, const std::function<void(int, const std::string&)>& meter = {});
    // Search menu: asks for the text and makes the quote at or after it current on the Quotes
    // page. True when one was found.
    enum class SearchField { CustomerName, QuoteTitle, PONo };
    bool searchClick(SearchField field);
    // ---- ship-to addresses and the customer password (PrMainShipTo.cpp)
    void ShippingAddressesClick();
    // The note, the password dialog, the check of the entry; a good one is stored.
    void ChangePasswordClick();
    std::string fAboutText() const;

    // ---- quotes page (PrMainQuotes.cpp)
    std::vector<QuoteGridRow> quoteGridRows();
    int currentQuoteNo();
    int roomCount();
    // A row of the grid was selected.
    void QuoteManagerGridSelect(int quoteNo);
    void QuoteManagerGridColEnter();
    void QuoteManagerGridKeyPress(char key);
    void CustLastNameChange();
    void dbtxtEmailStatusChange();
    void QuoteDeleteBtnClick();
    void btnCopyClick();
    void btnMarkAsFaxedClick();

    // ---- customer page (PrMainCustomer.cpp)
    void NewQuoteBtnClick();
    void pStartNewQuote();
    void AcceptBtnClick();
    void CancelBtnClick();
    void BlinkTimerTick();
    void ToggleButtonEnables();
    void pToggleDatabaseRadioGroups(bool Value);
    void pSetCustomerControls(bool Value);
    std::string fCustomerField(const std::string& field);
    // An edit of a customer field (State is upper-cased, phones keep their picture); false
    // when it was not taken.
    bool pSetCustomerField(const std::string& field, const std::string& text);
    void dbrgOrderTypeClick(const std::string& caption);
    void dbrgShipMethodClick(const std::string& caption);
    void dbrgMarketingInfoClick(const std::string& caption);
    // Writes the install date (ISO, "" clears it); warns when it lies in the past.
    void pStoreInstallDate(const std::string& iso);
    void InstallDateBtnClick();
    // Spinner: +1 up, -1 down.
    void InstallDateSpinnerClick(int direction);

private:
    void terminate();
    bool openCatalogAt(const std::string& version);
    void pSetQuoteCaptions();
    std::string logQuoteNo();
    void log(const std::string& text, int kind);
    bool isReplacementOrder();
    // Whether the customer page's fields may be changed now; says why not.
    bool fMayEditCustomer();
    std::string fCustomerReadOnlyReason();
    void pRefreshCustomerAccess();

    MainFormDeps d_;
    TQuote& q_;
    VersionIdentity identity_;
    MainFormState st_;
    bool terminated_ = false;
    bool closing_ = false;
    int lockedElsewhereQuote_ = 0;  // the quote another workstation held when its Customer tab was clicked
    bool startupRunning_ = false;
    bool askedToUpdate_ = false;
    bool lastAutoCustom_ = false;
    std::string catalogOverride_;
};

// Texts of the window.
inline constexpr const char* kMsgCannotDeleteLocked =
    "This Record Cannot Be Deleted\r\rThis Record Is Being Edited By Another User!";
inline constexpr const char* kMsgUnableToDelete = "Unable to Delete the Selected Quote.";
inline constexpr const char* kMsgFaxWarning =
    "This action does not actually fax the quote, it will only mark \rthe Quote as being FAXED.\r\r"
    "NOTE:  YOU WILL NOT BE ABLE TO CHANGE THIS QUOTE AFTER CHOOSING YES\r\rClick Yes to perform the action.\r"
    "Click No to cancel.";
inline constexpr const char* kMsgEditedElsewhereSelect =
    "This Record Is Being Edited By Another User!\r\rPlease select another Quote. ";
inline constexpr const char* kMsgEditedElsewhereNew =
    "This Record Is Being Edited By Another User!\r\rPlease click the \"New Quote\" button.\r\rOr select another quote!";
inline constexpr const char* kMsgRoomParmsIncomplete =
    "Room Parameter Selection is not complete. Please complete all selections before continuing.";
inline constexpr const char* kMsgChooseMarketing = "Please choose a Marketing Info selection!";
inline constexpr const char* kMsgChooseShipMethod = "Please choose a Ship Method selection!";
inline constexpr const char* kMsgChooseOrderType = "Please choose an Order Type!";
inline constexpr const char* kMsgStateTwoLetters = "State takes two letters, for example OH.";
inline constexpr const char* kMsgZipDigits = "Zip takes digits only: 12345 or 12345-6789.";
inline constexpr const char* kMsgPhoneIncomplete =
    "Please type the whole phone number, (999) 999-9999, or leave it empty.";
inline constexpr const char* kMsgDateInvalid = "Please type a date that exists, as mm/dd/yyyy, or leave it empty.";
inline constexpr const char* kMsgDateInThePast = " is in the past.";
inline constexpr const char* kMsgKeepNewQuote =
    "The new quote has not been accepted yet.\r\rClick Yes to accept and keep it.\rClick No to drop it.";
// The maker, named in the window caption and in the notices.
inline constexpr const char* kCompanyName = "Drovik, Inc.";
inline constexpr const char* kExtLeadTimeText =
    "(Items highlighted in YELLOW may require the additional custom lead-time.)";

}  // namespace lumenta
