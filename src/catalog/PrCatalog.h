#pragma once
// TCatalog: the maker's catalog of one price version. The tables are opened per version and
// the small ones are held in memory (hash lookups) for the choice rules, the tree and the
// search lists; the dealer flags are written through to the files. Lookups keep the found
// row as the table's current row for the getters that follow.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/data/TableEngine.h"
#include "core/UserPort.h"

namespace lumenta {

enum class CatTable : int {
    // Opened first; a failure here fails the open.
    CabStyles, Cabinets, CabGroups, CabClasses, RoomParms, RmParmChoices, RmParmChoiceOptions,
    CabMods, SpecialReports,
    // Opened second; a missing table only makes its lookups fail.
    CustomDoorLimits, RmParmTranslate, CabBoxConstruction, CustomMetalLegend, CustomMetalPricing,
    UpperDoorChoices, DrawerFrontChoices, SpecieChoices, CatalogChoices, CabStyleDetail,
    DoorDFPricing, PanelPricing, CustomUpperDoorChoices, CustomLowerDoorChoices,
    CustomShallowDFChoices, CustomDeepDFChoices, CustomOutsideEdgeChoices,
    CustomInsideEdgeChoices, CustomStileWidthChoices, CustomPanelChoices, CustomDoorChoiceOptions,
    ModInsideEdgeChoices, ModMullionDoorChoices,
    Count
};
constexpr int kCatTableCount = static_cast<int>(CatTable::Count);
const char* catTableBaseName(CatTable t);

// One entry of a choice list: the number as stored carries the choice number in its low
// 16 bits and "listed but unavailable" (1) in its high 16 bits.
struct ChoiceEntry {
    std::string name;
    std::int64_t number = 0;
    int choiceNo() const { return static_cast<int>(number & 0xFFFF); }
    bool unavailable() const { return ((number >> 16) & 0xFFFF) == 1; }
};
using ChoiceList = std::vector<ChoiceEntry>;

// A choice of a room parameter with the rules' verdict: why it is blocked, in the program's
// words ("Blocked by Door Style SHK: catalog mask position 4 is N"), empty when allowed.
struct ChoiceVerdict {
    ChoiceEntry entry;
    std::string reason;
    bool allowed() const { return reason.empty(); }
};

// The room's current choice numbers the rules are asked with (0 = none).
struct RoomRuleContext {
    int StyleNo = 0;
    int CabBoxConst = 0;
    int UpperDoorNo = 0;
    int DrawerFrontNo = 0;
    int SpecieNo = 0;
    int CatalogNo = 0;
    int CustUpDoorNo = 0;
    int CustLoDoorNo = 0;
    int CustShallowDFNo = 0;
    int CustDeepDFNo = 0;
};

// What a room record holds per parameter: the choice number by parameter number and the
// abbreviation by parameter code.
struct RoomChoices {
    std::unordered_map<int, int> choiceNo;
    std::unordered_map<std::string, std::string> abbrev;
    int choice(int parmNo) const;
    std::string value(const std::string& code) const;
};

// The one mask rule of the catalog (choice, cabinet and modification masks alike): no test
// for n <= 0; a mask beginning with "A" (the default "ALL") allows everything; an empty
// optional mask does not restrict; otherwise position n (1-based) must be "Y", and anything
// else or a position past the end refuses.
bool fMaskAllows(const std::string& mask, int n, bool optional);

// The catalog tree as a window draws it: root, groups, classes, parts.
struct CatalogTreeNode {
    std::string text;
    int groupNo = 0;
    int classNo = 0;
    std::vector<CatalogTreeNode> children;
};

// The tree as indented lines (two blanks per level), as the command line prints it.
std::vector<std::string> outlineLines(const CatalogTreeNode& root);

struct CustLimits {
    bool found = false;
    std::int64_t MinWidth = 0, MaxWidth = 0, MinHeight = 0, MaxHeight = 0;
    std::int64_t MinPrice = 0, PriceFactor = 1, Increment = 32;
    std::string DimensionMask;
};

struct PartInfo2020 {
    std::string partName;
    std::string hingeSide = "B";
    std::string blindSide = "N";
};

class TCatalog {
public:
    TCatalog(TableEngine& engine, UserPort& port);
    ~TCatalog();
    TCatalog(const TCatalog&) = delete;
    TCatalog& operator=(const TCatalog&) = delete;

    // ---- tables and opening
    void pSetCatalogTablesDBName(const std::string& alias);
    void setCatalogDirectory(const std::string& directory);  // instead of an alias
    std::string catalogDirectory() const;
    void pSetGlobalOEVTType(const std::string& code) { oevtType_ = code; }
    void pSetGlobalEnabledType(const std::string& code) { enabledType_ = code; }
    const std::string& fGetGlobalOEVTType() const { return oevtType_; }
    const std::string& fGetGlobalEnabledType() const { return enabledType_; }
    void pSetPRGM(const std::string& code) { prgm_ = code; }
    const std::string& fGetPRGM() const { return prgm_; }
    void pSetVersionLevel(const std::string& text);
    int fGetVersionLevel() const { return versionLevel_; }

    // Opens the tables of one price version; only tables whose file changes are reopened.
    bool OpenAllTables(const std::string& versionData, bool decrypt = true);
    bool OpenFailed() const { return openFailed_; }
    const std::string& versionData() const { return version_; }
    void pSetStyleEnabledClient(const std::string& version);
    void pSetRmParmsIndex(const std::string& indexName);
    const std::string& fGetRmParmsIndex() const { return rmParmsIndex_; }

    std::string fGetCabStylesTableName() const;
    std::string fGetCabinetsTableName() const;
    std::string fGetTableFileName(CatTable t) const;
    bool isTableOpen(CatTable t) const;
    static std::string fGetSQLTableName(const std::string& fileName);

    // Extracts a downloaded price version; false on any problem, nothing reported.
    static bool fUnZipFile(const std::string& zipPath, const std::string& directory);

    // ---- lookups (keep the found row current)
    bool FindPart(const std::string& partName);
    bool FindStyle(int styleNo);
    bool FindGroup(int groupNo);
    bool FindClass(int classNo);
    bool fFindCabBoxConst(int no);
    bool fFindUpperDoorChoice(int no);
    bool fFindDrawerFrontChoice(int no);
    bool fFindSpecieChoice(int no);
    bool fFindCatalogChoice(int no);
    bool fFindCustUpDoorChoice(int no);
    bool fFindCustLoDoorChoice(int no);
    bool fFindCustShallowDFChoice(int no);
    bool fFindCustDeepDFChoice(int no);
    bool fFindCustOutEdgeChoice(int no);
    bool fFindCustInEdgeChoice(int no);
    bool fFindCustStileWidthChoice(int no);
    bool fFindCustPanelChoice(int no);
    bool FindParmChoice(int parmNo, int choiceNo);
    bool FindParmChoiceNoErrorMsg(int parmNo, int choiceNo);
    bool FindParmOption(int parmNo, int choiceNo);
    bool FindCustDoorParmOption(int parmNo, int choiceNo);
    bool FindCabMod(int groupNo, int modNo);
    bool fFindCabModCode(const std::string& modCode);

    // ---- reading the current row of a table
    // The value of a column of the current row; an optional column the table lacks reads
    // as its documented default, any other missing column as null.
    Value fGetField(CatTable t, std::string_view column) const;
    std::string fGetText(CatTable t, std::string_view column) const { return fGetField(t, column).toString(); }
    std::int64_t fGetInt(CatTable t, std::string_view column) const { return fGetField(t, column).toInt(); }
    double fGetReal(CatTable t, std::string_view column) const { return fGetField(t, column).toDouble(); }
    bool fGetBool(CatTable t, std::string_view column) const { return fGetField(t, column).toBool(); }
    bool tableHasField(CatTable t, std::string_view column) const;
    const Row& currentRow(CatTable t) const;  // empty row when none
    // A flag kept once per program type: the typed column when the table has it, else plain.
    bool fTypedFlag(CatTable t, const Row& row, const std::string& base, const std::string& code) const;
    static const Value* optionalDefault(CatTable t, std::string_view column);

    // Named getters of the current rows.
    std::string StyleName() const { return fGetText(CatTable::CabStyles, "StyleName"); }
    std::string fGetCabStyleAbbrev() const { return fGetText(CatTable::CabStyles, "StyleAbbrev"); }
    std::string fGetCurrStyleSpecieAbbrev() const { return fGetText(CatTable::CabStyles, "SpecieAbbrev"); }
    std::string fGetCurrStyleImageAbbrev() const { return fGetText(CatTable::CabStyles, "ImageAbbrev"); }
    std::string fGetCabStyleSpecieAbbrevPrice() const;
    std::string fGetCabStyleSpecieColumn() const { return fGetText(CatTable::CabStyles, "SpecieColumn"); }
    bool fGetCabStyleDeluxeStyle() const;
    bool fCabStyleAllowDuoTone() const;
    bool fCabStyleAllowLusteri() const { return fGetBool(CatTable::CabStyles, "AllowLusteri"); }
    bool fCabStylePanelShrinks() const { return fGetBool(CatTable::CabStyles, "PanelShrink"); }
    bool fGetCabStyleCut4GlsDoors() const { return fGetBool(CatTable::CabStyles, "Cut4GlsDoors"); }
    std::string GroupName() const { return fGetText(CatTable::CabGroups, "GroupName"); }
    std::string GroupAbbrev() const { return fGetText(CatTable::CabGroups, "GroupAbbrev"); }
    std::string ClassName() const { return fGetText(CatTable::CabClasses, "ClassName"); }
    int fGetGroupNo() const { return static_cast<int>(fGetInt(CatTable::CabGroups, "GroupNo")); }
    int fGetLastGroupNo() const;
    void pSetFirstClassGroup();
    std::string ModName() const { return fGetText(CatTable::CabMods, "ModName"); }
    std::string PlantCode() const { return fGetText(CatTable::CabMods, "PlantCode"); }
    std::string fGetCabBoxConstName() const { return fGetText(CatTable::CabBoxConstruction, "CBXName"); }
    std::string fGetSpecieChoiceAbbrev() const { return fGetText(CatTable::SpecieChoices, "SPCAbbrev"); }
    bool fCabBoxConstFrameless() const { return fGetBool(CatTable::CabBoxConstruction, "EuroStyle"); }
    bool fCatalogAllowAutoCustom() const { return fGetBool(CatTable::CatalogChoices, "ShowAutoCustom"); }
    bool fGetCatalogExpandedParms() const { return fGetBool(CatTable::CatalogChoices, "ExpandedParms"); }
    bool fGetCatalogExtOptionParms() const { return fGetBool(CatTable::CatalogChoices, "ExtOptionParms"); }
    bool fGetCatalogOstranaParms() const { return fGetBool(CatTable::CatalogChoices, "OstranaParms"); }
    bool fGetCatalogCustomStyleParms() const { return fGetBool(CatTable::CatalogChoices, "CustomStyleParms"); }
    // Part properties of the current cabinet.
    int fGetPartType() const { return partType_; }
    std::int64_t NoHinges() const { return fGetInt(CatTable::Cabinets, "NoHinges"); }
    std::int64_t NoPulls() const { return fGetInt(CatTable::Cabinets, "NoPulls"); }
    std::int64_t CabStiles() const { return fGetInt(CatTable::Cabinets, "NoStiles"); }
    bool DoubleDrawers() const { return fGetBool(CatTable::Cabinets, "DblDrawer"); }
    bool BlindCornerCab() const { return fGetBool(CatTable::Cabinets, "BlindCorner"); }
    bool Peninsula() const { return fGetBool(CatTable::Cabinets, "Peninsula"); }
    double ShipCnt() const { return fGetReal(CatTable::Cabinets, "ShipUnits"); }
    int CabClassNo() const { return static_cast<int>(fGetInt(CatTable::Cabinets, "ClassNo")); }
    std::string fGetCabDesc(const std::string& InType) const;
    bool fGetCabinetAutoCustom(const std::string& InType) const;
    bool fGetCabinetAutoCustomGreen(const std::string& InType) const;
    bool fTallCabinet() const;

    // ---- SQL lookups
    std::string fCabStyleCustomOrdered2(int styleNo, const std::string& priceVers);
    bool fAllowCustCabinet(int styleNo);
    CustLimits pGetCustLimits(int partType);
    int fGetModNo(int groupNo, const std::string& modCode);
    Bytes fGetStyleImage(const std::string& imageAbbrev);
    std::string fGetStyleImageComment() const { return styleImageComment_; }
    std::string fGetRmParmTranslateValue(const std::string& InOldValue, const std::string& InChoiceCode) const;
    std::string fCatalogLookup();

    // ---- room parameters
    void CreateLists();
    void DestroyLists();
    bool listsBuilt() const { return listsBuilt_; }
    int NoParms() const { return static_cast<int>(parmNames_.size()); }
    int ParmNo(int index) const;  // 1-based position in the visible list
    const std::vector<std::pair<std::string, int>>& ParmNames() const { return parmNames_; }
    const ChoiceList& ParmsList(int parmNo) const;

    int GetParmNo(const std::string& ParmCode) const;
    bool fFindParmCode(const std::string& ParmCode) const;
    bool fFindParmCodeEnabled(const std::string& ParmCode) const;
    std::string fGetRoomParmCode(int InParmNo);
    std::string fParmCode(int InParmNo) const;  // "" when the catalog has no such parameter
    bool fParmLusteriOption(int InParmNo) const;
    int fGetPopulateParmNo(int InParmNo) const;
    std::string fGetRoomParmName(int InParmNo) const;
    // The parameter's name in the catalog, else its code.
    std::string fRuleParmName(const std::string& code) const;

    void pSetGlobalDuoTone(bool v) { duoTone_ = v; }
    bool fGetGlobalDuoTone() const { return duoTone_; }
    void pSetGlobalDODFSpecie(bool v) { dodfSpecie_ = v; }
    void pSetGlobalExteriorFin(bool v) { exteriorFin_ = v; }
    void pSetGlobalOstrana(bool v) { ostrana_ = v; }
    void pSetGlobalCustomStyleParms(bool v) { customStyleParms_ = v; }
    // Switches the four optional parameter groups (expanded, extended option, Ostrana,
    // custom style) by the room's catalog choice, all off when it has none, and rebuilds the
    // parameter lists when that changed them. Every path that positions the catalog on a room
    // (pricing, modifications, the room page, the choice lists) goes through here, so that
    // "only when visible" rules and visible-only up-charges see the room's own catalog.
    void pSetRoomCatalogParms(const RoomChoices& room);

    std::string ChoiceName(int ParmNo, int ChoiceNo);
    std::string ChoiceAbbrev(int ParmNo, int ChoiceNo);
    std::string fChoiceNameSpecies(int ParmNo, int ChoiceNo);
    static std::string fSpecies(const std::string& specieColumn);

    bool ChoiceAllowed(int ParmNo, int ChoiceNo, int StyleNo, int InCabBoxConst, int InUpperDoorNo,
                       int InDrawerFrontNo, int InSpecieNo, int InCatalogNo, int InCustUpDoorNo,
                       int InCustLoDoorNo, int InCustShallowDFNo, int InCustDeepDFNo,
                       const std::string& InParmCode);
    bool ChoiceAllowed(int ParmNo, int ChoiceNo, const RoomRuleContext& c, const std::string& InParmCode);
    // Why the choice rules refuse a choice ("" when they allow it): the first refusing mask,
    // named by the room parameter and choice it is read at.
    std::string fChoiceRefusal(int ParmNo, int ChoiceNo, const RoomRuleContext& c,
                               const std::string& InParmCode);
    std::string fOptionRefusal(int ParmNo, int ChoiceNo, int FinishNo, const std::string& StyleAbbrev,
                               const std::string& SpecieAbbrev);
    std::string fCustDoorOptionRefusal(int ParmNo, int ChoiceNo, int AssocChoiceNo,
                                       const std::string& CustDoorAbbrev);
    bool OptionAllowed(int ParmNo, int ChoiceNo, int FinishNo, const std::string& StyleAbbrev,
                       const std::string& SpecieAbbrev);
    int fGetOptionAssocParmNo() const;
    bool fCustDoorOptionAllowed(int ParmNo, int ChoiceNo, int AssocChoiceNo, const std::string& CustDoorAbbrev);
    int fGetCustDoorOptionAssocParmNo() const;
    std::string fGetCustDoorOptionRelatedCode() const;

    int fSingleAllowedChoice(int ParmNo, const RoomRuleContext& c, const ChoiceList& list);
    bool fChoiceStillAllowed(int ParmNo, int current, const RoomRuleContext& c, const ChoiceList& list);
    int fFirstAllowedChoice(int ParmNo, const RoomRuleContext& c, const ChoiceList& list);
    int fFirstAllowedChoiceNoFinish(int ParmNo, const RoomRuleContext& c, const ChoiceList& list);

    // The rule context of a room; without a species choice the style's species stands in.
    RoomRuleContext fRoomRuleContext(const RoomChoices& room);
    // The choices of ParmNo that a room with these choices may take, as the room page
    // filters its list (the catalog parameter is not filtered).
    ChoiceList DisableItems(int ParmNo, const RoomRuleContext& c, const RoomChoices& room, const ChoiceList& list);
    // Every choice of the list with its verdict, in list order (DisableItems keeps the allowed).
    std::vector<ChoiceVerdict> fChoiceVerdicts(int ParmNo, const RoomRuleContext& c, const RoomChoices& room,
                                               const ChoiceList& list);
    // The one allowed option choice, or -1.
    int fOnlyOneParmOptionAvailable(int ParmNo, const RoomChoices& room, const ChoiceList& list);

    // Dealer restrictions.
    void pSetRmParmChoicesClientDefaults();
    void pSetCabConstClientDefaults();
    void pSetSpecieChoicesClientDefaults();
    void pSetCatalogChoicesClientDefaults();
    void pSetCabStylesClientDefaults();
    void pDisableRoomParmChoices(const std::string& ChoiceCode, const std::string& ChoiceAbbrev);
    void pDisableCabBoxConst(const std::string& CBXSet);
    void pDisableFACabBoxConst(const std::string& CBXSet);
    void pDisableSpecieChoice(const std::string& SPCSet);
    void pDisableCatalogChoice(const std::string& CATSet);
    void pDisableStylesBySpecie(const std::string& InSpecie);

    void pSetRmParmEnabled(const std::string& InParmCode, bool InValue);
    void pResetLusteriRmParms();

    // Lookups by abbreviation: the number of the last row with that abbreviation, 0 if none.
    void pGetNewSTYInfo(const std::string& InValue, int& OutParmInt);
    void pGetNewCBXInfo(const std::string& InValue, int& OutParmInt);
    void pGetNewUPDInfo(const std::string& InValue, int& OutParmInt);
    void pGetNewDRFInfo(const std::string& InValue, int& OutParmInt);
    void pGetNewSPCInfo(const std::string& InValue, int& OutParmInt);
    void pGetNewCATInfo(const std::string& InValue, int& OutParmInt);
    void pGetNewCUPDInfo(const std::string& InValue, int& OutParmInt);
    void pGetNewCLODInfo(const std::string& InValue, int& OutParmInt);
    void pGetNewCDFSInfo(const std::string& InValue, int& OutParmInt);
    void pGetNewCDFDInfo(const std::string& InValue, int& OutParmInt);
    void pGetNewCOEInfo(const std::string& InValue, int& OutParmInt);
    void pGetNewCIEInfo(const std::string& InValue, int& OutParmInt);
    void pGetNewCSWInfo(const std::string& InValue, int& OutParmInt);
    void pGetNewCPNInfo(const std::string& InValue, int& OutParmInt);
    void pGetNewChoiceInfo(const std::string& InChoiceCode, const std::string& InValue,
                           const RoomRuleContext& c, int& OutParmInt);
    // Choice number of an abbreviation for any parameter code (0 when none).
    int fChoiceNoByAbbrev(const std::string& ParmCode, const std::string& abbrev);

    bool fGetFinishIsPaint(const std::string& FinishAbbrev);
    bool fGetCatalogVeridanFullAccess(int InCatalogNo);
    int fGetFirstAvailableCatalog() const;

    // ---- tree and search
    CatalogTreeNode CreateOutline();
    std::vector<std::string> fLoadSearchListBox() const;
    // Part names starting with the search text (case ignored), in part-name order.
    std::vector<std::string> fLoadSearchListBoxFiltered(const std::string& searchText) const;

    // ---- design-program conversion
    void pOpen2020ConversionTable();
    void pOpenCabVisConversionTable();
    bool conversionTableOpen(bool cabVis) const { return cabVis ? cabVisOpen_ : conv2020Open_; }
    PartInfo2020 pGetPartInfoFrom2020(const std::string& InPartName);
    // Throws std::invalid_argument when a size word is not a number.
    static void pGet2020CustomDimens(const std::string& InPartName, double& OutHeight, double& OutWidth);

private:
    struct TableState;
    struct CabinetEntry;
    TableState& st(CatTable t);
    const TableState& st(CatTable t) const;

    void fSetOEVTTableName(CatTable t, const std::string& versionData);
    void loadTable(CatTable t);
    void closeCatTable(CatTable t);
    void resetCatTable(CatTable t);
    bool findIn(CatTable t, const std::string& key);
    bool findNo(CatTable t, int no, const char* message);
    std::string keyColumnsText(CatTable t, const Row& row, bool low16 = false) const;
    const Row* rowByKey(CatTable t, const std::string& key) const;
    void refreshVisibility();
    bool rowVisible(const Row& row) const;
    bool cabinetShown(const CabinetEntry& c, bool showAutoCustom, bool frameless) const;
    void copyTypedFlagToClient(CatTable t, const std::string& base);
    void disableWhere(CatTable t, const std::string& clientColumn, const std::string& where,
                      const Params& params, const std::function<bool(const Row&)>& match);
    void lastAbbrevMatch(CatTable t, const char* noCol, const char* abbrevCol, const std::string& v, int& out) const;
    std::string sourceRefusal(int ChoiceNo, const RoomRuleContext& c, const std::string& code, bool& handled);
    std::string parmChoiceRefusal(int ParmNo, int ChoiceNo, const RoomRuleContext& c);
    // "Blocked by <parameter name> <abbreviation>: catalog mask position n is c" when the
    // mask read at the room's choice n of byCode refuses; "" when it allows.
    std::string fMaskRefusal(const std::string& byCode, int n, const std::string& mask, bool optional) const;
    // " with <parameter name> <abbreviation>" of the choice an option mask is read at.
    std::string withChoice(const std::string& byCode, const std::string& assocCode, int choiceNo) const;
    // The abbreviation of a choice without moving any table's current row.
    std::string fChoiceAbbrevOf(const std::string& code, int choiceNo) const;
    void addSourceChoices(int parmNo, CatTable t, const char* noCol, const char* nameCol, const char* flagBase, bool dealerTyped);

    TableEngine& engine_;
    UserPort& port_;
    std::string alias_ = "Lumenta";
    std::string directory_;
    std::string oevtType_ = "FA";
    std::string enabledType_ = "FA";
    std::string prgm_ = "FA";
    int versionLevel_ = 0;
    std::string version_;
    bool openFailed_ = false;
    std::string rmParmsIndex_ = "PRIMARY";
    std::vector<int> rmParmsOrder_;  // row positions of RoomParms in the selected index order

    std::array<TableState*, kCatTableCount> tables_{};
    std::vector<CabinetEntry> cabinets_;          // group, class, part order
    std::vector<std::size_t> cabinetsByName_;      // positions in part-name order
    std::unordered_map<std::string, std::size_t> cabinetIndex_;
    Row currentCabinet_;
    Value lazyCabinetField(std::string_view column) const;
    int partType_ = 0;
    std::string styleImageComment_;

    // Visibility switches and the visibility they give each RoomParms row.
    bool duoTone_ = false, dodfSpecie_ = false, exteriorFin_ = false, ostrana_ = false, customStyleParms_ = false;
    std::optional<std::array<bool, 5>> visibilityFor_;
    std::unordered_map<std::string, bool> visibleByCode_;
    std::unordered_map<std::string, int> parmNoByCode_;
    std::unordered_map<int, std::size_t> parmRowByNo_;

    bool listsBuilt_ = false;
    std::vector<ChoiceList> parmsList_;
    std::vector<std::pair<std::string, int>> parmNames_;

    bool conv2020Open_ = false;
    bool cabVisOpen_ = false;
};

}  // namespace lumenta
