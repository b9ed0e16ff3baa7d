#pragma once
// The quote store: the dealer's quote tables and every operation on quotes, rooms, parts,
// modifications, add-ons, users, record locks, dealer settings and version entries.
//
// The current quote, room, part, modification and add-on are keys plus the rows read for
// them. Rooms follow the current quote, parts the current room, modifications the current
// part, add-ons the current quote. Every multi-table change runs in one write transaction.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/Settings.h"
#include "app/data/TableEngine.h"
#include "core/Clock.h"
#include "core/Session.h"
#include "core/UserPort.h"
#include "quote/QuoteCatalog.h"

namespace lumenta {

// Shown before viewing, printing or exporting a quote another workstation holds, and when a
// store stays locked by another workstation longer than the busy timeout.
inline constexpr const char* kMsgRecordEditedMenu =
    "This operation can not be performed!!!\r\rRecord is currently being edited by another user.\r\r"
    "Please Select Another Quote!";

// The text shown for a database error: the engine's own, after the message above when
// another workstation held the store past the busy timeout.
std::string storeErrorText(const DbError& e);

// Side types as shown (word) and reported (letter), with the catalog's overrides.
struct SideRules {
    bool autoFinished = false;     // catalog finishes sides automatically, or finished exterior
    bool autoUnfinished = false;   // catalog leaves sides unfinished automatically
    bool foldBlindParts = true;    // catalog has the fold/blind parts rule
};
std::string sideWord(std::string_view sideField, int type, const SideRules& rules = {});
std::string sideLetter(std::string_view sideField, int type, const SideRules& rules = {});
// Whether a part record's finish, hinge and blind sides are all chosen.
bool fPartSidesComplete(const Row& part, const SideRules& rules);
// The next side type when the user toggles a side (0 based cycle of the cabinet page).
int nextSideType(int type);
// Checks of an original order number "999999-9"; empty text when good, else the message.
std::string originalOrderNoProblem(const std::string& text);
// Passwords: salted slow hash of the upper-cased text, and its check.
std::string hashUserPassword(const std::string& clearText, bool fastForTests = false);
bool checkUserPassword(const std::string& stored, const std::string& clearText);

// Why a quote may not be changed: the heading, then the reason.
inline constexpr const char* kMsgNoChanges = "No changes allowed for the following reason:\r\r";
// Shown, followed by the error's text, when a new quote cannot be saved.
inline constexpr const char* kMsgNewQuoteProblem =
    "There was a problem creating a new Quote.\rThe following error occurred:\r\r";

class TQuote {
public:
    TQuote(TableEngine& engine, Session& session, UserPort& port, Clock& clock = Clock::system());
    ~TQuote();
    TQuote(const TQuote&) = delete;
    TQuote& operator=(const TQuote&) = delete;

    void setCatalog(QuoteCatalog* catalog) { catalog_ = catalog; }
    // Called between the steps of every multi-step write (tests use it to stop a batch).
    std::function<void(std::string_view step)> stepHook;
    // Cheaper password hashes (tests only).
    bool fastPasswordHashes = false;

    // ---- tables and links -------------------------------------------------------------
    void pSetAllTableAlias(const std::string& aliasName);
    void setStoreDirectory(const std::string& directory);  // the alias's folder, resolved
    const std::string& storeDirectory() const { return dir_; }
    bool OpenAllTables();
    // One write transaction over every table a whole quote lives in (header, details,
    // counter, dealer, ship-to): what runs until its commit is kept together or not at all.
    Transaction beginQuoteWrite();
    void CloseAllTables();
    bool OpenFailed = false;
    void pSetAllTableLinks() {}
    void pRefreshAll();
    void pRefreshHeader();
    void pHeadersLast();
    void pHeadersPrior();
    void pHeadersFirst();
    void pHeadersNext();
    // "post", "cancel", "edit", "delete" on "Headers" or "tShipTo" (exact case); others do nothing.
    void pInvokeMethod(const std::string& table, const std::string& method);
    int NoRooms();
    int NoParts();
    int NoMods();
    int NoHeaders();
    int NoAddOns();
    std::vector<std::int64_t> quoteNumbers();  // headers under the filter, in index order

    // Dealer values.
    std::string CompanyName();
    double Multiplier();
    double DealerMultiplier();
    double SalesTax();
    bool ShowInstallPrice();
    std::string DInstallType();
    double DInstallFactor();
    bool ShowFreightPrice();
    double DFreightFactor();
    double DFreightMin();
    double fGetDFreightMax();
    bool fIncludeTaxOnFreight();
    int fGetPackageUserDefault();
    void pSetPackageUserDefault(int value);
    int fGetCustomerNo();
    int fGetDealerRoomParmHeight();
    void pSetDealerRoomParmHeight(int value);
    void pSetCabSearchTextSize(int value);
    Row dealerRow();
    Value fGetDealerField(const std::string& field);
    void pSetDealerField(const std::string& field, const Value& value);
    void pGet_OS_SR(std::string& outOS, std::string& outSR);
    void pUpDate_OS_SR(const std::string& os, const std::string& sr);
    void pGetPONCCodes(int classNo, const std::string& column, std::vector<std::string>& outList,
                       std::string& outHeading);
    void AppendRoomName(const std::string& name);
    std::vector<std::string> fLoadRoomNames();

    // ---- lifecycle and numbering -------------------------------------------------------
    int fGetNextQuoteNo();
    void pUpdateControlTable();
    // Starts a new header that is not posted yet (defaults of the customer page).
    void pStartNewHeader(const std::string& dealerId, const std::string& versionDate,
                         const std::string& programType);
    bool fAppendNewQuote(const std::string& programType);
    // Accept of the header being inserted, as the window and the command line do it: its
    // number and defaults (fAppendNewQuote), the first room "Kitchen", the ship-to address,
    // the price version and the first room's catalog, in one transaction. False when it could
    // not be saved: the user was told, nothing of it is kept, the counter is where it was and
    // the header is no longer being inserted.
    bool fAcceptNewQuote(const std::string& programType, const std::string& priceVers,
                         const std::string& versionDate, FirstRoomCatalog* catalog);
    void pCancelNewHeader();
    bool isInserting() const { return headerMode_ == Mode::Insert; }
    bool isEditingHeader() const { return headerMode_ != Mode::Browse; }
    int fActiveQuoteNo();
    int fGetQuoteNo() { return fActiveQuoteNo(); }
    bool FindQuote(int quoteNo);
    void pQuoteDeleteQuote(int quoteNo);
    // "Headers", "Rooms", "Parts", "Mods", "AddOns".
    void pCopyCurrentItemToQuoteNo(const std::string& table, int quoteNo);
    void pCopyActiveRecordsToQuoteNo(const std::string& table, int quoteNo);
    void pCopyRoomRecordsToQuoteNo(int quoteNo);
    void pCopyPartRecordsToQuoteNo(int quoteNo);
    // The whole copy of the current quote as one change; returns the new number (current).
    int fCopyCurrentQuote();
    void pSetQuoteDate();
    void pSetLastQuote();
    void SetExitQuoteNo();
    void pFilterQuotes(const std::string& dealerId);
    void pClearHeaderFilter();
    void pSetHeaderTableIndex(const std::string& indexName);
    // The header at or after `text` on the current index becomes current; false when there is none.
    bool pFindNearestQuote(const std::string& text);
    void pSetQuotePriceVers(const std::string& vers, const std::string& versDate);
    std::string fGetQuotePriceVers();
    void pSetHeaderToDefaultMult();
    void pSetQuoteMult(const std::string& num, const std::string& letter);
    bool fIsDealerQuoteNotZero(const std::string& num);
    void pSetQuoteInstallDate(const std::string& isoDate);
    void pSetRushOrder(bool v);
    void pSetReplacement(bool v);
    void pSetOrderType(const std::string& v);
    void pSetHeaderProgramType(const std::string& v);
    void pSetHeaderToDefaultSixWeekLeadTime();
    void ShipInfoToQuote();
    void pCustAddressToShipTo();
    void pClearShipToFromHeaders();
    std::string fGetEMailStatus();
    // Marks the quote transmitted (now) or faxed. "FAXED" is only written on a quote without
    // a status: it never replaces a transmission stamp.
    void pSetEMailStatus(bool xmit);
    void pReSetEMailStatus();
    // The freeze rule for every change of the current quote: a transmitted or faxed quote, or
    // one priced with another price version than `runningVersion`, is read-only. The message
    // that says why, empty when the quote may be changed.
    std::string fNoChangesReason(const std::string& runningVersion);
    bool fOrderTypeComplete();
    bool fShipMethodInfoComplete();
    bool fMarketingInfoComplete();
    std::string fSetupInfoEntered();
    bool fIsItAReplacementOrder();
    bool fAllReplacementDataEntered();
    bool fIsOriginalOrderNoAndPONoGood();
    bool fIsValidFormatOriginalOrderNo();
    std::string InvoiceNo();
    std::string fGetPONo();
    // Any header field of the current quote (pending values included while editing).
    Value fGetHeaderField(const std::string& field);
    void pSetHeaderField(const std::string& field, const Value& value);
    Row headerRow();

    // ---- rooms -------------------------------------------------------------------------
    void AppendRoom(const std::string& roomName);
    // A new room, its name kept in the room names and the header's room count, in one change:
    // another workstation never sees the room without its count.
    void addRoom(const std::string& roomName);
    bool FindRoom(int roomId);
    bool pRoomsFirst();
    bool pRoomsNext();
    bool pRoomsLast();
    void pChangeRoomName(const std::string& value);
    void pQuoteDeleteRoom();
    void pSetQuoteRoomNumbers();
    // Deletes the current room, renumbers the rooms and stores the count in one change.
    void pDeleteRoomAndRenumber();
    void pUpdateRoomCount();
    int fGetHeadersRoomCount();
    std::vector<std::string> fGetAvailRooms(int quoteNo, int roomNo, int inVal);
    std::vector<std::string> fGetRoomList();
    std::string RoomName();
    std::string RoomNo();
    int fGetRoomNo();
    int fGetRoomIdInteger();
    std::string fGetRoomsDrawerType();
    std::string fGetRoomsHingeType();
    bool fGetRoomsDuoTone();
    void pSetRoomsDuoTone(bool v);
    int ChoiceNo(int parmNo);
    void SetChoiceNo(int parmNo, int choiceNo);
    void SetChoiceAbbrev(const std::string& fieldName, const std::string& abbrev);
    // Both at once, in one write; the abbreviation only where the room has a field for it.
    void SetChoice(int parmNo, int choiceNo, const std::string& code, const std::string& abbrev);
    int StyleNo();
    std::string fGetCurrRoomCabStyle();
    std::string fGetCurrRoomCabSpecie();  // the room's "SPC" ("" when absent)
    std::string fGetCurrRoomDRF();        // the room's "DRF"
    // "STY", then unless it holds "*" or is "XX" the first characters of "UPD" and "DRF" (each
    // when not empty): the key of the style picture.
    std::string fGetCurrRoomImageAbbrev();
    bool fRoomIsTandem();  // the room's "DRA" begins with "TN"
    int fGetCurrRoomParmNo(const std::string& code);
    std::string fGetCurrRoomParmValue(const std::string& field);
    std::string fGetCurrRoomCustomFin(const std::string& which);
    void pSetRoomsCustomFin(const std::string& field, const std::string& value);
    bool fBasicsBox();
    Row roomRow();

    // ---- parts -------------------------------------------------------------------------
    bool FindPart(int partId);
    bool pPartsFirst();
    bool pPartsNext();
    bool pPartsLast();
    void pQuoteAppendCabinet(const std::string& cabName, int inPartId);
    void pAdjustForInsertQuote(int partId);
    void pAppendNewParts(int quoteNo, int roomId, const std::string& name, int modCount, int blind,
                         int hinge, int finish, int modsMask2, int modsMask, int qty, int classNo,
                         int groupNo, int partId);
    void pQuoteDeleteUnitCabinet();
    void pSetQuotePartIdNumbers();
    int fGetNextPartId(int quoteNo, int roomId);
    void pMovePart(int quoteNo, int currRoom, int newPartNo, int currPartNo, int newRoom);
    bool fFirstPart();
    bool fLastPart();
    void pSwapPartPositions(int quoteNo, int roomId, int swapPartNo, int partNo);
    void pChangeCabinetQty(int upDown);
    void pSetPartQty(int value);
    int fGetSideValue(const std::string& sideField);
    void pSetSideValue(const std::string& sideField, int value);
    std::string GetSideString(const std::string& sideField);
    std::string GetSideChar(const std::string& sideField);
    std::string FinishSide() { return GetSideChar("FinishSType"); }
    std::string HingeSide() { return GetSideChar("HingeSType"); }
    std::string BlindSide() { return GetSideChar("BlindSType"); }
    std::string fGetFinishSideValue() { return GetSideString("FinishSType"); }
    bool AllSidesSelected();
    bool fRoomSidesAllComplete();
    // Every part of the quote whose sides are not all chosen, as (RoomId, PartId).
    std::vector<std::pair<int, int>> fPartsWithIncompleteSides();
    int fForcedSideSelection(const std::string& sideField, int typeBefore);
    int fCycleThruPartsAndResetFinishSide(const std::string& kind);
    // Toggles a side as the cabinet page does (forced value first, else the cycle).
    void pQuoteToggleSide(const std::string& sideField);
    // Toggles until the side reports the letter, or the cycle comes round; true when reached.
    bool pSetSideSelection(const std::string& sideField, const std::string& letter);
    bool fCustomPartTypeSqInch();
    bool fCustomPartTypeSqFeet();
    bool fCustomPartTypeMetric();
    bool fCustomCabinet();
    static bool fCustomMetalInserts(int partType);
    static bool fCustomPlyPan(int partType);
    static bool fCustomEndFillerWainscot(int partType);
    static bool fCustomFoilDoorDF(int partType);
    static bool fCustomFixedPrice(int partType);
    std::string PartName();
    std::string fGetPartId();
    int fGetPartIdInteger();
    int PartQty();
    int fGetPartType();
    void pSetPartType(int v);
    std::string fGetPartStyle();
    void pSetPartStyle(const std::string& v);
    std::string fGetPartFinish();
    void pSetPartFinish(const std::string& v);
    double fGetWidth();
    double fGetHeight();
    void pAppendDimensions(int partType, double height, double width);
    std::string fGetPONC();
    void pSetPONC(const std::string& v);
    void pUpdateOrderParts(const Fields& valuation);
    Row partRow();

    // ---- modifications -----------------------------------------------------------------
    bool SearchForMod(int modNo);
    bool FindQuoteMod(int modNo);
    bool SearchforModCode(const std::string& modCode);
    bool FindMod(int modId);
    bool pModsFirst();
    bool pModsNext();
    // Appends a modification to the current part (ids set here) and counts the part's mods.
    void pAppendModRecord(const Fields& values);
    void pDeleteCurrMod();
    void pAdjustModInsert();
    void pSetQuoteModPartNumbers(int currPartNo, int newPartNo);
    void pSetModNotAvailable(bool v);
    void pSetModNo(int modNo);  // the catalog number of the current modification's code
    int ModNo();
    int ModQty();
    double ModDimens();
    int ModPrompt();
    int NoExtStiles();
    std::string fGetModsStringValue(const std::string& field);
    bool fModIsCustom();
    static bool fModIsCustom(const std::string& modCode);
    Row modRow();

    // ---- add-ons -----------------------------------------------------------------------
    void pAppendNewAddOnRecord();
    void pEditAddOnRecord();
    void pSetAddOnsRoomId(int v);
    void pSetAddOnField(const std::string& field, const Value& v);
    bool fSaveAddOn();
    void pCancelAddOn();
    bool fAddOnsComplete();
    void pQuoteDeleteCurrAddOn();
    void pFilterAddonsTable(bool job);
    void pClearAddOnsFilter();
    bool FindAddOn(int addOnId, int roomId);
    bool pAddOnsFirst();
    bool pAddOnsNext();
    Row addOnRow();
    Rows addOnRows();  // the add-ons the table shows (link and filter)

    // ---- users and locks ---------------------------------------------------------------
    bool fGetAGoodUser(const std::string& userName, const std::string& password);
    bool fGetAPartialGoodUser(const std::string& text, int inVal);
    bool fGetUserInfoBoolean(const std::string& salesmanId, const std::string& field);
    void pSetDealerID(const std::string& id, const std::string& user, const std::string& machine);
    void pSetGlobalDealerID(const std::string& id) { dealerId_ = id; }
    void pSetGlobalDealer(const std::string& id) { dealerId_ = id; }
    std::string fGetDealerId() const { return dealerId_; }
    // Adds a user with the given rights; the password is stored hashed. False when the ID exists.
    bool fAddUser(const std::string& salesmanId, const std::string& userName, const std::string& password,
                  const std::string& machine, bool seeAll, bool showReports, bool useClientSettings);
    bool FindUser(const std::string& salesmanId);
    bool pUsersFirst();
    bool pUsersNext();
    int fUserInfoTableRecordCount();
    bool fGetUserBooleanStatus(const std::string& field);
    std::string fGetUserStringInfo(const std::string& field);  // never the password
    void pToggleUserInfoBoolean(const std::string& field, bool value);
    void pToggleUserInfoString(const std::string& field, const std::string& value);
    void pDeleteUserInfo();
    std::string pSetUserInfoDisplayValues() const { return "Yes;No"; }
    Rows userRows();  // every user, passwords left out

    bool fIsRecordLocked(const std::string& identity);
    bool fIsRecordLockedMenu(const std::string& identity);
    bool fIsRecordLockedMenuBUOps(const std::string& identity);
    // Frees the current quote when this workstation (`identity`) holds it.
    void pClearRecordLock(const std::string& identity);
    // Frees every quote this workstation holds (the end of a session).
    void pClearRecordLocksOf(const std::string& identity);
    void pClearHeadersTableOfEditingLocks();
    Rows lockRows();  // quotes with a lock mark

    // ---- dealer, settings, ship-to, version entries --------------------------------------
    void pSetCustNoPassword(const std::string& pw);
    void pAddNewAddressToShipToTable();
    void pSetShipToField(const std::string& field, const Value& v);
    void pSetCurrentAddressAsDefault();
    void pCopyDefaultAddressToDealer();
    bool fIsTableEmpty();
    bool FindShipTo(int recNo);
    bool pShipToFirst();
    bool pShipToNext();
    bool pShipToPrior();
    Row shipToRow();
    std::string fGetVersionInfo(const std::string& category);
    void pUpdateVersionInfo(const std::string& category, const std::string& value);
    void pOpenVersionInfoTable();
    void pCloseVersionInfoTable();
    std::string fGetVersionDate();
    void pCreateClientField(const std::string& id);
    // True when the client settings have the column of a dealer ID (read afresh).
    bool fHasClientField(const std::string& id);
    void pSetValuesForNewClient(const std::string& column);
    void pDeleteClientField(const std::string& id);
    void pWriteToMasterClient(const std::string& option, const std::string& column, bool value);
    bool fGetClientData(const std::string& option, const std::string& id);

    // ---- diskette switch -----------------------------------------------------------------
    // `driveDir` is the folder the drive letter is mounted on (see driveDirectory).
    bool fChangeDrives(const std::string& driveDir, const std::string& defaultAlias);
    // The mount point of "A:\" or "B:\" from the settings ([Drives] A=, B=); "" when not set.
    static std::string driveDirectory(const Settings& settings, const std::string& drive);
    bool fCreateQuoteFiles(const std::string& driveDir, const std::string& defaultAlias);
    static bool FileCopy(const std::string& source, const std::string& target);

    // ---- archive sets (PrQuoteArchive*.cpp) -----------------------------------------------
    // Writing a set: the caption and percentage the progress window reads while it runs (the
    // port is also told after each table).
    std::string fGetMeterCaption() const { return meterCaption_; }
    // Called each time the caption or percentage changes (the progress window repaints then).
    std::function<void()> meterHook;
    int fGetMeterPercentage() const { return meterPercentage_; }
    // A backup of all quotes, and the export of one quote, into `InDirectory`. The set is made
    // in a folder of its own there and moved into place when complete: a set of the same
    // name written before is replaced whole, a failed write leaves it as it was.
    void fExportAllQuoteFiles(const std::string& InDirectory);
    void fExportCurrentQuoteFiles(const std::string& InDirectory, const std::string& InQuoteNo);
    // One table of a set ("All" or "Single"; `InDID` is a transmission's extra text): 0 when it
    // has no rows to copy (no file), else 1.
    int fCreateExpQuoteFiles(const std::string& InTableName, const std::string& InDirectory,
                             const std::string& InQuoteNo, const std::string& InType, const std::string& InDID);
    // The list of the set being written: kept here, written as its own file at the end (the
    // store's list table is not shared between workstations that export at the same time).
    void pInitializeImportList() { importList_.clear(); }
    void pAddFileToImportList(const std::string& InName, std::int64_t InSize) { importList_.emplace_back(InName, InSize); }
    void pCreateImportList(const std::string& InDirectory, const std::string& InName);
    // "\r" + name for every listed file missing beside the list; empty when all are there.
    std::string fFindAllFiles(const std::string& InTableName);
    // Imports the quote of a single-quote set, asking what to do when its number exists. The set
    // is checked whole first and the quote is written in one change: refused or stopped, the
    // store stays as it was. Returns the number it got, 0 when nothing was imported.
    struct ImportResult {
        int newQuoteNo = 0;
        int setQuoteNo = 0;
        bool overwritten = false;
    };
    ImportResult fImportQuotes(const std::string& InTableName, const std::string& InProgramType);
    // Restores a backup set: replacing every quote, or (`AppendIt`) adding them under new
    // numbers. Checked whole first, then one change (the emptying of an overwrite included):
    // refused or stopped, the store stays as it was. Returns the number of quotes restored.
    int pRestoreAllQuotes(const std::string& InTableName, bool AppendIt);
    // Empties the dealer, quote and ship-to tables (one change; joins a surrounding one).
    void pDeleteAllQuotes();
    void pDumpTempTable() { restoreMap_.clear(); }

    TableEngine& engine() { return engine_; }
    // Opens a table of the store where it lives, as the store's list declares it.
    void ensureOpen(const std::string& table);
    // Holds the write lock of the tables for several steps that read and then write (new ids
    // are picked after it is taken); the steps' own transactions join it.
    Transaction beginWrite(const std::vector<std::string>& tables);
    // Holds one state of the tables for a reader that reads several of them.
    Transaction beginRead(const std::vector<std::string>& tables = detailTables());
    // The quote's own tables: header, rooms, parts, modifications, add-ons.
    static const std::vector<std::string>& detailTables();
    // Everything that belongs to one quote: its detail tables and its custom cabinets' costs.
    static const std::vector<std::string>& quoteTables();

private:
    // Every part of every room with the catalog set to its room, until `visit` says false
    // (then false, the cursors on that part); otherwise true, back at the first room.
    bool visitPartsInRoomContext(const std::function<bool()>& visit);
    enum class Mode { Browse, Insert, Edit };
    friend struct QuoteRecords;

    // record helpers (PrQuoteTables.cpp)
    std::string dirOf(const std::string& table) const;
    Table tbl(const std::string& table);
    void openStoreTable(const std::string& dir, const std::string& table);
    void insertRow(const std::string& table, const Fields& values);
    std::int64_t updateRows(const std::string& table, const Fields& set, const std::string& where,
                            const Params& params);
    Row readOne(const std::string& sql, const Params& params);
    std::vector<std::string> columnNames(const std::string& table);
    void step(std::string_view name);

    // positions
    void loadHeader(int quoteNo);
    void afterQuoteChange();
    void loadRoom(int roomId);
    void afterRoomChange();
    void loadPart(int partId);
    void afterPartChange();
    void loadMod(int modId);
    std::string headerWhere(Params& params) const;
    std::string headerOrder() const;
    void setHeaderValues(const Fields& values);
    void setRoomValues(const Fields& values);
    void setPartValues(const Fields& values);
    void setDealerValues(const Fields& values);
    SideRules sideRules();
    void copyRows(const std::string& table, const std::string& where, const Params& params, int newQuoteNo,
                  const Fields& overrides = {});
    void renumberParts(int quoteNo, int roomId);
    void renumberRooms(int quoteNo);
    void updateRoomCount(int quoteNo);
    std::string addOnWhere(Params& params) const;

    TableEngine& engine_;
    Session& session_;
    UserPort& port_;
    Clock& clock_;
    QuoteCatalog* catalog_ = nullptr;
    std::string dir_;
    std::map<std::string, std::string> tableDirs_;  // tables moved to another folder
    std::string dealerId_;

    // header position
    int quoteNo_ = 0;
    Row header_;
    Mode headerMode_ = Mode::Browse;
    Fields headerBuf_;
    std::string headerIndex_ = "PRIMARY";
    std::string headerFilter_;
    Params headerFilterParams_;

    int roomId_ = 0;
    Row room_;
    int partId_ = 0;
    Row part_;
    int modId_ = 0;
    Row mod_;

    int addOnId_ = 0, addOnRoom_ = 0;
    Row addOn_;
    Mode addOnMode_ = Mode::Browse;
    Fields addOnBuf_;
    bool addOnFilterOn_ = false;
    int addOnFilterRoom_ = 0;

    std::string userId_;
    Row user_;

    // archive sets
    void writeArchiveSet(bool all, const std::string& directory, int quoteNo, const std::string& did);
    void showMeter();
    void insertArchiveRows(const std::string& table, const Rows& rows, const std::function<Value(const Value&)>& quoteNo);
    std::string meterCaption_;
    int meterPercentage_ = 0;
    std::vector<std::pair<std::string, std::int64_t>> importList_;
    std::map<std::int64_t, int> restoreMap_;  // append-restore: number in the set -> new number

    int shipRecNo_ = 0;
    Row ship_;
    Mode shipMode_ = Mode::Browse;
    Fields shipBuf_;
};

}  // namespace lumenta
