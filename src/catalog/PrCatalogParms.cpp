// TCatalog: room parameters, their choice lists, visibility, the choice rules and names.

#include "catalog/PrCatalogInternal.h"

namespace lumenta {

using namespace catalog_detail;

namespace {

// Where the choices of a parameter code come from (codes not listed: RmParmChoices).
struct ChoiceSource {
    // Catalog table that holds the choices for this code; sourceRefusal and ChoiceName read masks
    // and names from it once the find member has been called.
    CatTable table;
    const char* noCol;
    const char* nameCol;
    const char* abbrevCol;
    // Base name of the enable flag, passed with a type code to fTypedFlag by addSourceChoices.
    const char* flagBase;
    bool dealerTyped;  // enable flag typed by the enabled type (else by the program type)
    // Member that looks up one choice number in the table; a false result means the choice is
    // missing from the catalog. sourceRefusal and ChoiceName call it before reading that table
    // with fGetText.
    bool (TCatalog::*find)(int);
};

// Maps a parameter code to its choice source, or returns nullptr for codes whose choices live in
// RmParmChoices. The map is a function-local static, so it is built once on first use and never
// changed afterwards. The returned pointer therefore stays valid for the life of the program.
const ChoiceSource* sourceOf(const std::string& code) {
    static const std::unordered_map<std::string, ChoiceSource> m = [] {
        std::unordered_map<std::string, ChoiceSource> s;
        s.emplace("STY", ChoiceSource{CatTable::CabStyles, "StyleNo", "StyleName", "StyleAbbrev", "StyleEnabled", true, &TCatalog::FindStyle});
        s.emplace("CAT", ChoiceSource{CatTable::CatalogChoices, "CATNo", "CATName", "CATAbbrev", "CATEnabled", true, &TCatalog::fFindCatalogChoice});
        s.emplace("CBX", ChoiceSource{CatTable::CabBoxConstruction, "CBXNo", "CBXName", "CBXAbbrev", "CBXEnabled", true, &TCatalog::fFindCabBoxConst});
        s.emplace("UPD", ChoiceSource{CatTable::UpperDoorChoices, "UPDNo", "UPDName", "UPDAbbrev", "UPDEnabled", false, &TCatalog::fFindUpperDoorChoice});
        s.emplace("DRF", ChoiceSource{CatTable::DrawerFrontChoices, "DRFNo", "DRFName", "DRFAbbrev", "DRFEnabled", false, &TCatalog::fFindDrawerFrontChoice});
        s.emplace("SPC", ChoiceSource{CatTable::SpecieChoices, "SPCNo", "SPCName", "SPCAbbrev", "SPCEnabled", true, &TCatalog::fFindSpecieChoice});
        s.emplace("CUPD", ChoiceSource{CatTable::CustomUpperDoorChoices, "UPDNo", "UPDName", "UPDAbbrev", "UPDEnabled", false, &TCatalog::fFindCustUpDoorChoice});
        s.emplace("CLOD", ChoiceSource{CatTable::CustomLowerDoorChoices, "LODNo", "LODName", "LODAbbrev", "LODEnabled", false, &TCatalog::fFindCustLoDoorChoice});
        s.emplace("CDFS", ChoiceSource{CatTable::CustomShallowDFChoices, "DRFNo", "DRFName", "DRFAbbrev", "DRFEnabled", false, &TCatalog::fFindCustShallowDFChoice});
        s.emplace("CDFD", ChoiceSource{CatTable::CustomDeepDFChoices, "DRFNo", "DRFName", "DRFAbbrev", "DRFEnabled", false, &TCatalog::fFindCustDeepDFChoice});
        // Each of the four edge, stile and panel families is entered four times under the suffixes
        // -U, -L, -S and -D, all sharing one table. For example, "CSW-U" and "CSW-D" read the same
        // stile-width rows. sourceRefusal later uses the last character to pick which door or
        // drawer-front mask applies.
        for (const char* suffix : {"-U", "-L", "-S", "-D"}) {
            const std::string x(suffix);
            s.emplace("COE" + x, ChoiceSource{CatTable::CustomOutsideEdgeChoices, "COENo", "COEName", "COEAbbrev", "COEEnabled", false, &TCatalog::fFindCustOutEdgeChoice});
            s.emplace("CIE" + x, ChoiceSource{CatTable::CustomInsideEdgeChoices, "CIENo", "CIEName", "CIEAbbrev", "CIEEnabled", false, &TCatalog::fFindCustInEdgeChoice});
            s.emplace("CSW" + x, ChoiceSource{CatTable::CustomStileWidthChoices, "CSWNo", "CSWName", "CSWAbbrev", "CSWEnabled", false, &TCatalog::fFindCustStileWidthChoice});
            s.emplace("CPN" + x, ChoiceSource{CatTable::CustomPanelChoices, "CPNNo", "CPNName", "CPNAbbrev", "CPNEnabled", false, &TCatalog::fFindCustPanelChoice});
        }
        return s;
    }();
    auto it = m.find(code);
    return it == m.end() ? nullptr : &it->second;
}

// Unlike fGetRoomParmCode, an unknown parameter number gives an empty string and reports nothing,
// so the pickers and rule messages can call this freely. The code is right-trimmed, so padded
// codes still match the literals they are compared with.
std::string codeOfParm(const std::unordered_map<int, std::size_t>& rowByNo, const Rows& rows, int parmNo) {
    auto it = rowByNo.find(parmNo);
    return it == rowByNo.end() ? std::string() : rtrim(rows[it->second].s("ParmCode"));
}

// A static empty list, so ParmsList can hand back a reference that stays valid even for an
// out-of-range number.
const ChoiceList& emptyList() {
    static const ChoiceList l;
    return l;
}

}  // namespace

// ---- parameters

int TCatalog::GetParmNo(const std::string& ParmCode) const {
    // Returns 0 for an unknown code. Every caller in this file treats a result of zero or less as
    // "this catalog has no such parameter".
    auto it = parmNoByCode_.find(ParmCode);
    return it == parmNoByCode_.end() ? 0 : it->second;
}

bool TCatalog::fFindParmCode(const std::string& ParmCode) const { return parmNoByCode_.count(ParmCode) > 0; }

// If RoomParms has no DefaultSelection column, visibility is simply ParmEnabled. Otherwise
// visibility starts from DefaultSelection, and each switch that is on overrides it with its own
// column, as long as that column exists and is not null. Later entries win. For example, with
// DuoTone and CustomStyleParms both on and both columns filled, the CustomStyleParms value
// decides.
bool TCatalog::rowVisible(const Row& row) const {
    const TableState& s = st(CatTable::RoomParms);
    if (!s.has("DefaultSelection")) return row.b("ParmEnabled");
    bool result = row.b("DefaultSelection");
    const std::pair<bool, const char*> switches[] = {{duoTone_, "DuoTone"},
                                                     {dodfSpecie_, "DODFSpecie"},
                                                     {exteriorFin_, "ExteriorFin"},
                                                     {ostrana_, "Ostrana"},
                                                     {customStyleParms_, "CustomStyleParms"}};
    for (const auto& [on, column] : switches) {
        if (on && row.has(column) && !row[column].isNull()) result = row.b(column);
    }
    return result;
}

// Rebuilds visibleByCode_ only when the five switches differ from the snapshot of the last build.
// Repeated lookups under the same switches cost one array comparison. If two rows share a trimmed
// code, the later row's visibility is kept.
void TCatalog::refreshVisibility() {
    const std::array<bool, 5> now{duoTone_, dodfSpecie_, exteriorFin_, ostrana_, customStyleParms_};
    if (visibilityFor_ && *visibilityFor_ == now) return;
    visibleByCode_.clear();
    for (const Row& r : st(CatTable::RoomParms).rows) visibleByCode_[rtrim(r.s("ParmCode"))] = rowVisible(r);
    visibilityFor_ = now;
}

// The const_cast lets this const lookup refresh the cache first, so a switch changed by
// pSetRoomCatalogParms is seen at once. An unknown code counts as hidden.
bool TCatalog::fFindParmCodeEnabled(const std::string& ParmCode) const {
    const_cast<TCatalog*>(this)->refreshVisibility();
    auto it = visibleByCode_.find(ParmCode);
    return it != visibleByCode_.end() && it->second;
}

// An unknown number is reported through port_ and yields "". The name lookups below then find no
// source for "" and fall through to RmParmChoices.
std::string TCatalog::fGetRoomParmCode(int InParmNo) {
    auto it = parmRowByNo_.find(InParmNo);
    if (it == parmRowByNo_.end()) {
        port_.error("Parm No " + std::to_string(InParmNo) + " Not Found");
        return "";
    }
    return rtrim(st(CatTable::RoomParms).rows[it->second].s("ParmCode"));
}

std::string TCatalog::fParmCode(int InParmNo) const {
    return codeOfParm(parmRowByNo_, st(CatTable::RoomParms).rows, InParmNo);
}

// An unknown parameter number gives false here, 0 from fGetPopulateParmNo and an empty name from
// fGetRoomParmName. The name is returned untrimmed.
bool TCatalog::fParmLusteriOption(int InParmNo) const {
    auto it = parmRowByNo_.find(InParmNo);
    return it != parmRowByNo_.end() && st(CatTable::RoomParms).rows[it->second].b("LusteriOption");
}

int TCatalog::fGetPopulateParmNo(int InParmNo) const {
    auto it = parmRowByNo_.find(InParmNo);
    return it == parmRowByNo_.end() ? 0 : static_cast<int>(st(CatTable::RoomParms).rows[it->second].i("PopulateParmNo"));
}

std::string TCatalog::fGetRoomParmName(int InParmNo) const {
    auto it = parmRowByNo_.find(InParmNo);
    return it == parmRowByNo_.end() ? std::string() : st(CatTable::RoomParms).rows[it->second].s("ParmName");
}

// ---- lists

void TCatalog::addSourceChoices(int parmNo, CatTable t, const char* noCol, const char* nameCol, const char* flagBase,
                                bool dealerTyped) {
    // The reference binds directly to one of the two type members. Dealer-typed sources use
    // enabledType_, and the others use oevtType_.
    const std::string& code = dealerTyped ? enabledType_ : oevtType_;
    for (const Row& r : st(t).rows) {
        if (!fTypedFlag(t, r, flagBase, code)) continue;
        // Entries are appended in table row order, with names cut to 255 characters. This order is
        // the order the pickers scan.
        parmsList_[static_cast<std::size_t>(parmNo)].push_back({cut255(r.s(nameCol)), r.i(noCol)});
    }
}

void TCatalog::CreateLists() {
    // (The modification list is built by the modification rules.)
    const TableState& parms = st(CatTable::RoomParms);
    // The vector must be indexable by every ParmNo found in RoomParms and RmParmChoices. So the
    // size starts from the row count and is raised to the largest number seen. Example: three
    // parameter rows numbered 1, 2 and 7, plus choice rows up to ParmNo 9, give maxNo 9 and eleven
    // slots before the +1 is applied to the clamp. The clamp to at least 1 keeps an empty catalog
    // at two slots.
    int maxNo = static_cast<int>(parms.rows.size());
    for (const Row& r : parms.rows) maxNo = std::max(maxNo, static_cast<int>(r.i("ParmNo")));
    for (const Row& r : st(CatTable::RmParmChoices).rows) maxNo = std::max(maxNo, static_cast<int>(r.i("ParmNo")));
    // assign discards any lists from an earlier build, so CreateLists can be called again to
    // rebuild.
    parmsList_.assign(static_cast<std::size_t>(std::max(maxNo, 1)) + 1, ChoiceList{});

    // Styles always fill slot 1, whatever number the STY parameter has. fRoomRuleContext falls
    // back to room choice 1 for the same reason.
    addSourceChoices(1, CatTable::CabStyles, "StyleNo", "StyleName", "StyleEnabled", true);
    static const char* codes[] = {"CBX",   "UPD",   "DRF",   "SPC",   "CAT",   "CUPD",  "COE-U", "CIE-U", "CSW-U",
                                  "CPN-U", "CLOD",  "COE-L", "CIE-L", "CSW-L", "CPN-L", "CDFS",  "COE-S", "CIE-S",
                                  "CSW-S", "CPN-S", "CDFD",  "COE-D", "CIE-D", "CSW-D", "CPN-D"};
    for (const char* code : codes) {
        const int parmNo = GetParmNo(code);
        // Codes this catalog does not define are skipped. Every code in the array has an entry in
        // sourceOf, so src is non-null below.
        if (parmNo <= 0) continue;
        const ChoiceSource* src = sourceOf(code);
        addSourceChoices(parmNo, src->table, src->noCol, src->nameCol, src->flagBase, src->dealerTyped);
    }
    // Generic choices are always filtered by enabledType_. Rows with a negative ParmNo are dropped
    // before indexing.
    for (const Row& r : st(CatTable::RmParmChoices).rows) {
        if (!fTypedFlag(CatTable::RmParmChoices, r, "ChoiceEnabled", enabledType_)) continue;
        const auto parmNo = r.i("ParmNo");
        if (parmNo < 0) continue;
        parmsList_[static_cast<std::size_t>(parmNo)].push_back({cut255(r.s("ChoiceName")), r.i("ChoiceNo")});
    }

    refreshVisibility();
    parmNames_.clear();
    // rmParmsOrder_ holds row positions in display order. Only visible rows become names, so
    // ParmNo(index) counts visible parameters only.
    for (int pos : rmParmsOrder_) {
        const Row& r = parms.rows[static_cast<std::size_t>(pos)];
        if (rowVisible(r)) parmNames_.emplace_back(r.s("ParmName"), static_cast<int>(r.i("ParmNo")));
    }
    // Marks the lists as built, so pSetRoomCatalogParms knows a switch change must rebuild them.
    listsBuilt_ = true;
}

// Derives four visibility switches from the room's catalog choice. With no CAT parameter, no
// choice, or an unknown catalog, all four become false. duoTone_ is left untouched. The lists are
// rebuilt only when a switch actually changed and lists already exist. For example, moving from a
// catalog with expanded parms to none flips dodfSpecie_ and triggers CreateLists.
void TCatalog::pSetRoomCatalogParms(const RoomChoices& room) {
    const int parmNo = GetParmNo("CAT");
    const int catalogNo = parmNo > 0 ? room.choice(parmNo) : 0;
    bool expanded = false, extOption = false, ostrana = false, customStyle = false;
    // fFindCatalogChoice must succeed before the fGetCatalog readers below are used, since they
    // read the found catalog choice.
    if (catalogNo > 0 && fFindCatalogChoice(catalogNo)) {
        expanded = fGetCatalogExpandedParms();
        extOption = fGetCatalogExtOptionParms();
        ostrana = fGetCatalogOstranaParms();
        customStyle = fGetCatalogCustomStyleParms();
    }
    const bool changed = expanded != dodfSpecie_ || extOption != exteriorFin_ || ostrana != ostrana_ ||
                         customStyle != customStyleParms_;
    dodfSpecie_ = expanded;
    exteriorFin_ = extOption;
    ostrana_ = ostrana;
    customStyleParms_ = customStyle;
    if (changed && listsBuilt_) CreateLists();
}

void TCatalog::DestroyLists() {
    // Does nothing when openFailed_ is set.
    if (openFailed_) return;
    parmsList_.clear();
    parmNames_.clear();
    listsBuilt_ = false;
}

int TCatalog::ParmNo(int index) const {
    // The index is 1-based into the visible names. Anything outside 1..NoParms() gives 0.
    if (index < 1 || index > NoParms()) return 0;
    return parmNames_[static_cast<std::size_t>(index) - 1].second;
}

const ChoiceList& TCatalog::ParmsList(int parmNo) const {
    // A negative or too-large number returns the shared empty list instead of indexing past the
    // vector.
    if (parmNo < 0 || static_cast<std::size_t>(parmNo) >= parmsList_.size()) return emptyList();
    return parmsList_[static_cast<std::size_t>(parmNo)];
}

// ---- choice rules

std::string TCatalog::fRuleParmName(const std::string& code) const {
    // Falls back to the code itself, for example "CBX", when the parameter is missing or its name
    // is blank.
    const std::string name = rtrim(fGetRoomParmName(GetParmNo(code)));
    return name.empty() ? code : name;
}

// Source tables are keyed by the choice number alone, while RmParmChoices is keyed by parameter
// number and choice number. The abbreviation comes from the source's own column or from
// ChoiceAbbrev. With no matching row, the number itself is used as text, for example "12".
std::string TCatalog::fChoiceAbbrevOf(const std::string& code, int choiceNo) const {
    const Row* row = nullptr;
    const char* column = "ChoiceAbbrev";
    if (const ChoiceSource* src = sourceOf(code)) {
        row = rowByKey(src->table, intKey(choiceNo));
        column = src->abbrevCol;
    } else {
        row = rowByKey(CatTable::RmParmChoices, intKey(GetParmNo(code), choiceNo));
    }
    return row ? rtrim(row->s(column)) : std::to_string(choiceNo);
}

namespace {
// "<what> position n is c", or "<what> has no position n" past the mask's end.
std::string maskPositionText(const std::string& mask, int n, const char* what) {
    // Positions are 1-based. With mask "YNY", n 2 gives "catalog mask position 2 is N", and n 5
    // gives "catalog mask has no position 5".
    if (static_cast<std::size_t>(n) > mask.size())
        return std::string(what) + " has no position " + std::to_string(n);
    return std::string(what) + " position " + std::to_string(n) + " is " +
           mask[static_cast<std::size_t>(n) - 1];
}
}  // namespace

std::string TCatalog::fMaskRefusal(const std::string& byCode, int n, const std::string& mask,
                                   bool optional) const {
    // An empty result means the mask allows choice n. optional is passed straight through to
    // fMaskAllows.
    if (fMaskAllows(mask, n, optional)) return {};
    // A refusal names the blocking parameter and its chosen abbreviation before quoting the mask.
    // Example: "Blocked by Catalog STD: catalog mask position 3 is N".
    return "Blocked by " + fRuleParmName(byCode) + " " + fChoiceAbbrevOf(byCode, n) + ": " +
           maskPositionText(mask, n, "catalog mask");
}

std::string TCatalog::withChoice(const std::string& byCode, const std::string& assocCode,
                                 int choiceNo) const {
    // Returns nothing when there is no associated parameter, or when it is the blocking one
    // itself, so the same parameter is never named twice.
    if (assocCode.empty() || assocCode == byCode) return {};
    return " with " + fRuleParmName(assocCode) + " " + fChoiceAbbrevOf(assocCode, choiceNo);
}

std::string TCatalog::sourceRefusal(int ChoiceNo, const RoomRuleContext& c, const std::string& code,
                                    bool& handled) {
    // handled becomes false only for codes with no choice source. fChoiceRefusal then applies the
    // generic RmParmChoices rules instead.
    handled = true;
    const ChoiceSource* src = sourceOf(code);
    if (!src) {
        handled = false;
        return {};
    }
    if (code == "CAT") return {};  // never asked
    const std::string missing = "Blocked: choice " + std::to_string(ChoiceNo) + " is not in the catalog";
    // With no catalog chosen, every style is allowed. Otherwise the style must exist, and its
    // CatalogMask is read at the room's catalog position.
    if (code == "STY") {
        if (c.CatalogNo <= 0) return {};
        if (!FindStyle(ChoiceNo)) return missing;
        return fMaskRefusal("CAT", c.CatalogNo, fGetText(CatTable::CabStyles, "CatalogMask"), true);
    }
    // This lookup comes before the mask texts are read with fGetText(t, ...) inside first, in the
    // same order ChoiceName uses for names.
    if (!(this->*(src->find))(ChoiceNo)) return missing;
    const CatTable t = src->table;
    // The masks of the choice's row, each indexed by the room's choice of another parameter;
    // the first that refuses is the reason.
    struct Mask {
        const char* column;
        const char* byCode;
        int n;
        bool optional;
    };
    // Masks are tried in list order, and the first refusal found is returned. Later masks are not
    // consulted, so reordering an entry changes which reason the user sees.
    auto first = [&](std::initializer_list<Mask> masks) {
        for (const Mask& m : masks) {
            std::string why = fMaskRefusal(m.byCode, m.n, fGetText(t, m.column), m.optional);
            if (!why.empty()) return why;
        }
        return std::string();
    };
    if (code == "CBX")
        return first({{"StyleMask", "STY", c.StyleNo, false},
                      {"CatalogMask", "CAT", c.CatalogNo, true},
                      {"SpecieMask", "SPC", c.SpecieNo, true}});
    if (code == "UPD" || code == "DRF") return first({{"StyleMask", "STY", c.StyleNo, false}});
    if (code == "SPC")
        return first({{"StyleMask", "STY", c.StyleNo, false},
                      {"CatalogMask", "CAT", c.CatalogNo, true},
                      {"UpperDoorMask", "UPD", c.UpperDoorNo, true},
                      {"DrawerFrontMask", "DRF", c.DrawerFrontNo, true}});
    if (code == "CUPD" || code == "CLOD" || code == "CDFS" || code == "CDFD")
        return first({{"StyleMask", "STY", c.StyleNo, false}, {"SpecieMask", "SPC", c.SpecieNo, true}});
    // The remaining codes are the suffixed families. The last character picks the door or drawer
    // front whose choice indexes the mask. For example, "CPN-L" is checked against DoorStyleMask
    // at the room's custom lower door.
    const char suffix = code.back();
    const std::string family = code.substr(0, 3);
    if (suffix == 'U') return first({{"DoorStyleMask", "CUPD", c.CustUpDoorNo, false}});
    if (suffix == 'L') return first({{"DoorStyleMask", "CLOD", c.CustLoDoorNo, false}});
    if (family == "CIE" && suffix == 'S') {
        // Full-access catalogs have their own inside-edge drawer-front mask.
        const char* column = "DFStyleMask";
        // The FA column is used only when the catalog is full-access and the table actually has
        // that column. Otherwise the ordinary mask applies.
        if (fGetCatalogVeridanFullAccess(c.CatalogNo) && tableHasField(t, "DFStyleMaskFA")) column = "DFStyleMaskFA";
        return first({{column, "CDFS", c.CustShallowDFNo, false}});
    }
    if (suffix == 'S') return first({{"DFStyleMask", "CDFS", c.CustShallowDFNo, false}});
    // Only the -D suffix reaches this line.
    return first({{"DFStyleMask", "CDFD", c.CustDeepDFNo, false}});
}

std::string TCatalog::parmChoiceRefusal(int ParmNo, int ChoiceNo, const RoomRuleContext& c) {
    // The choice must exist for this parameter before any mask is read.
    if (!FindParmChoice(ParmNo, ChoiceNo))
        return "Blocked: choice " + std::to_string(ChoiceNo) + " is not in the catalog";
    const CatTable t = CatTable::RmParmChoices;
    const std::tuple<const char*, const char*, int, bool> always[] = {
        {"SpecieMask", "SPC", c.SpecieNo, true},
        {"StyleMask", "STY", c.StyleNo, false},
        {"CatalogMask", "CAT", c.CatalogNo, true},
        {"BoxConstMask", "CBX", c.CabBoxConst, true}};
    // These four masks apply to every generic choice, in this order. The style mask is the only
    // one not passed as optional.
    for (const auto& [column, code, n, optional] : always) {
        std::string why = fMaskRefusal(code, n, fGetText(t, column), optional);
        if (!why.empty()) return why;
    }
    // These masks count only while their parameter is shown for the room's catalog.
    const std::tuple<const char*, const char*, int> visibleOnly[] = {
        {"UPD", "UpperDoorMask", c.UpperDoorNo},         {"DRF", "DrawerFrontMask", c.DrawerFrontNo},
        {"CUPD", "CustUpDoorMask", c.CustUpDoorNo},      {"CLOD", "CustLoDoorMask", c.CustLoDoorNo},
        {"CDFS", "CustShallowDFMask", c.CustShallowDFNo}, {"CDFD", "CustDeepDFMask", c.CustDeepDFNo}};
    // fFindParmCodeEnabled refreshes the visibility cache. A mask for a parameter hidden under the
    // current switches is ignored, even if the room still holds a choice for it.
    for (const auto& [code, column, n] : visibleOnly) {
        if (!fFindParmCodeEnabled(code)) continue;
        std::string why = fMaskRefusal(code, n, fGetText(t, column), true);
        if (!why.empty()) return why;
    }
    return {};
}

std::string TCatalog::fChoiceRefusal(int ParmNo, int ChoiceNo, const RoomRuleContext& c,
                                     const std::string& InParmCode) {
    bool handled = false;
    // Source-backed codes are judged only by sourceRefusal. Only codes without a source reach the
    // RmParmChoices rules.
    std::string why = sourceRefusal(ChoiceNo, c, InParmCode, handled);
    if (handled) return why;
    return parmChoiceRefusal(ParmNo, ChoiceNo, c);
}

bool TCatalog::ChoiceAllowed(int ParmNo, int ChoiceNo, const RoomRuleContext& c,
                             const std::string& InParmCode) {
    return fChoiceRefusal(ParmNo, ChoiceNo, c, InParmCode).empty();
}

bool TCatalog::ChoiceAllowed(int ParmNo, int ChoiceNo, int StyleNo, int InCabBoxConst, int InUpperDoorNo,
                             int InDrawerFrontNo, int InSpecieNo, int InCatalogNo, int InCustUpDoorNo,
                             int InCustLoDoorNo, int InCustShallowDFNo, int InCustDeepDFNo,
                             const std::string& InParmCode) {
    // Packs the separate arguments into a RoomRuleContext, so both overloads share one rule path.
    RoomRuleContext c;
    c.StyleNo = StyleNo;
    c.CabBoxConst = InCabBoxConst;
    c.UpperDoorNo = InUpperDoorNo;
    c.DrawerFrontNo = InDrawerFrontNo;
    c.SpecieNo = InSpecieNo;
    c.CatalogNo = InCatalogNo;
    c.CustUpDoorNo = InCustUpDoorNo;
    c.CustLoDoorNo = InCustLoDoorNo;
    c.CustShallowDFNo = InCustShallowDFNo;
    c.CustDeepDFNo = InCustDeepDFNo;
    return ChoiceAllowed(ParmNo, ChoiceNo, c, InParmCode);
}

std::string TCatalog::fOptionRefusal(int ParmNo, int ChoiceNo, int FinishNo, const std::string& StyleAbbrev,
                                     const std::string& SpecieAbbrev) {
    // A choice with no option row is allowed. FindParmOption also makes the row returned by
    // currentRow available.
    if (!FindParmOption(ParmNo, ChoiceNo)) return {};
    const Row& r = currentRow(CatTable::RmParmChoiceOptions);
    const std::pair<const char*, const std::string*> columns[] = {{"SPC", &SpecieAbbrev},
                                                                  {"STY", &StyleAbbrev}};
    for (const auto& [code, abbrev] : columns) {
        // The column name joins the code and the abbreviation, for example "SPC-MAP" for specie
        // abbreviation "MAP". A missing column imposes nothing. The specie column is checked
        // before the style column.
        const std::string column = std::string(code) + "-" + *abbrev;
        if (!r.has(column) || fMaskAllows(r.s(column), FinishNo, true)) continue;
        const std::string assoc =
            codeOfParm(parmRowByNo_, st(CatTable::RoomParms).rows, fGetOptionAssocParmNo());
        return "Blocked by " + fRuleParmName(code) + " " + *abbrev + withChoice(code, assoc, FinishNo) +
               ": " + maskPositionText(r.s(column), FinishNo, "option mask");
    }
    return {};
}

bool TCatalog::OptionAllowed(int ParmNo, int ChoiceNo, int FinishNo, const std::string& StyleAbbrev,
                             const std::string& SpecieAbbrev) {
    return fOptionRefusal(ParmNo, ChoiceNo, FinishNo, StyleAbbrev, SpecieAbbrev).empty();
}

int TCatalog::fGetOptionAssocParmNo() const {
    // Reads the current RmParmChoiceOptions row, so it is meaningful only after a successful
    // FindParmOption.
    return static_cast<int>(fGetInt(CatTable::RmParmChoiceOptions, "AssocParmNo"));
}

std::string TCatalog::fCustDoorOptionRefusal(int ParmNo, int ChoiceNo, int AssocChoiceNo,
                                             const std::string& CustDoorAbbrev) {
    if (!FindCustDoorParmOption(ParmNo, ChoiceNo)) return {};
    const Row& r = currentRow(CatTable::CustomDoorChoiceOptions);
    // The custom-door option column is "DO-" plus the abbreviation. A missing column, or a mask
    // allowing AssocChoiceNo, gives no refusal.
    const std::string column = "DO-" + CustDoorAbbrev;
    if (!r.has(column) || fMaskAllows(r.s(column), AssocChoiceNo, true)) return {};
    // The related code and the associated parameter both come from the row found by
    // FindCustDoorParmOption above.
    const std::string related = fGetCustDoorOptionRelatedCode();
    const std::string assoc =
        codeOfParm(parmRowByNo_, st(CatTable::RoomParms).rows, fGetCustDoorOptionAssocParmNo());
    return "Blocked by " + fRuleParmName(related) + " " + CustDoorAbbrev +
           withChoice(related, assoc, AssocChoiceNo) + ": " +
           maskPositionText(r.s(column), AssocChoiceNo, "door option mask");
}

bool TCatalog::fCustDoorOptionAllowed(int ParmNo, int ChoiceNo, int AssocChoiceNo,
                                      const std::string& CustDoorAbbrev) {
    return fCustDoorOptionRefusal(ParmNo, ChoiceNo, AssocChoiceNo, CustDoorAbbrev).empty();
}

int TCatalog::fGetCustDoorOptionAssocParmNo() const {
    return static_cast<int>(fGetInt(CatTable::CustomDoorChoiceOptions, "AssocParmNo"));
}

std::string TCatalog::fGetCustDoorOptionRelatedCode() const {
    return rtrim(fGetText(CatTable::CustomDoorChoiceOptions, "RelatedCode"));
}

// ---- pickers over a displayed list

int TCatalog::fSingleAllowedChoice(int ParmNo, const RoomRuleContext& c, const ChoiceList& list) {
    // The catalog parameter is never picked automatically. Only an exact count of one returns a
    // choice. For example, a list 3, 5, 8 where only 5 is allowed gives 5, but 5 and 8 allowed
    // gives -1. A number listed twice also counts twice.
    const std::string code = codeOfParm(parmRowByNo_, st(CatTable::RoomParms).rows, ParmNo);
    if (code == "CAT") return -1;
    int found = -1, count = 0;
    for (const ChoiceEntry& e : list) {
        if (ChoiceAllowed(ParmNo, e.choiceNo(), c, code)) {
            ++count;
            found = e.choiceNo();
        }
    }
    return count == 1 ? found : -1;
}

bool TCatalog::fChoiceStillAllowed(int ParmNo, int current, const RoomRuleContext& c, const ChoiceList& list) {
    const std::string code = codeOfParm(parmRowByNo_, st(CatTable::RoomParms).rows, ParmNo);
    // The current choice must be in the given list as well as allowed. A choice missing from the
    // list gives false.
    if (code == "CAT") return false;
    for (const ChoiceEntry& e : list)
        if (e.choiceNo() == current && ChoiceAllowed(ParmNo, e.choiceNo(), c, code)) return true;
    return false;
}

int TCatalog::fFirstAllowedChoice(int ParmNo, const RoomRuleContext& c, const ChoiceList& list) {
    const std::string code = codeOfParm(parmRowByNo_, st(CatTable::RoomParms).rows, ParmNo);
    if (code == "CAT") return -1;
    // Returns the first allowed entry in list order, or -1 if none is allowed.
    for (const ChoiceEntry& e : list)
        if (ChoiceAllowed(ParmNo, e.choiceNo(), c, code)) return e.choiceNo();
    return -1;
}

int TCatalog::fFirstAllowedChoiceNoFinish(int ParmNo, const RoomRuleContext& c, const ChoiceList& list) {
    const std::string code = codeOfParm(parmRowByNo_, st(CatTable::RoomParms).rows, ParmNo);
    // The FIN parameter is excluded here. CAT is still excluded through fFirstAllowedChoice.
    if (code == "FIN") return -1;
    return fFirstAllowedChoice(ParmNo, c, list);
}

// ---- the room page's filtering

RoomRuleContext TCatalog::fRoomRuleContext(const RoomChoices& room) {
    RoomRuleContext c;
    // A code that this catalog lacks yields choice 0.
    auto of = [&](const char* code) {
        const int parmNo = GetParmNo(code);
        return parmNo > 0 ? room.choice(parmNo) : 0;
    };
    // Without an STY parameter, the style is read from room choice 1, where CreateLists places
    // styles.
    c.StyleNo = GetParmNo("STY") > 0 ? of("STY") : room.choice(1);
    c.CabBoxConst = of("CBX");
    c.UpperDoorNo = of("UPD");
    c.DrawerFrontNo = of("DRF");
    c.SpecieNo = of("SPC");
    c.CatalogNo = of("CAT");
    c.CustUpDoorNo = of("CUPD");
    c.CustLoDoorNo = of("CLOD");
    c.CustShallowDFNo = of("CDFS");
    c.CustDeepDFNo = of("CDFD");
    // When the room has no specie, the chosen style's specie abbreviation is handed to
    // pGetNewSPCInfo together with c.SpecieNo, so specie masks can still apply.
    if (c.SpecieNo <= 0 && c.StyleNo > 0 && FindStyle(c.StyleNo)) pGetNewSPCInfo(fGetCurrStyleSpecieAbbrev(), c.SpecieNo);
    return c;
}

std::vector<ChoiceVerdict> TCatalog::fChoiceVerdicts(int ParmNo, const RoomRuleContext& c,
                                                     const RoomChoices& room, const ChoiceList& list) {
    std::vector<ChoiceVerdict> out;
    out.reserve(list.size());
    const std::string code = codeOfParm(parmRowByNo_, st(CatTable::RoomParms).rows, ParmNo);
    // Catalog entries are returned unjudged, each with an empty reason.
    if (code == "CAT") {
        for (const ChoiceEntry& e : list)
            out.push_back({e, {}});
        return out;
    }
    const std::string styleAbbrev = room.value("STY");
    std::string specieAbbrev = room.value("SPC");
    // The specie abbreviation falls back to the style's specie abbreviation, the same way
    // fRoomRuleContext does.
    if (specieAbbrev.empty() && c.StyleNo > 0 && FindStyle(c.StyleNo)) specieAbbrev = fGetCurrStyleSpecieAbbrev();

    for (const ChoiceEntry& e : list) {
        const int n = e.choiceNo();
        std::string why = fChoiceRefusal(ParmNo, n, c, code);
        if (why.empty()) {
            // The FindParmOption in this condition runs before the argument
            // fGetOptionAssocParmNo() is evaluated, so it reads this choice's option row.
            if (FindParmOption(ParmNo, n))
                why = fOptionRefusal(ParmNo, n, room.choice(fGetOptionAssocParmNo()), styleAbbrev,
                                     specieAbbrev);
            // A custom-door option's verdict replaces the option's.
            if (FindCustDoorParmOption(ParmNo, n))
                why = fCustDoorOptionRefusal(ParmNo, n, room.choice(fGetCustDoorOptionAssocParmNo()),
                                             room.value(fGetCustDoorOptionRelatedCode()));
        }
        // Each entry keeps its reason. An empty reason is the allowed case that DisableItems
        // keeps.
        out.push_back({e, std::move(why)});
    }
    return out;
}

ChoiceList TCatalog::DisableItems(int ParmNo, const RoomRuleContext& c, const RoomChoices& room,
                                  const ChoiceList& list) {
    ChoiceList kept;
    // Allowed entries keep their list order, and refused ones are dropped.
    for (ChoiceVerdict& v : fChoiceVerdicts(ParmNo, c, room, list))
        if (v.allowed()) kept.push_back(std::move(v.entry));
    return kept;
}

int TCatalog::fOnlyOneParmOptionAvailable(int ParmNo, const RoomChoices& room, const ChoiceList& list) {
    const std::string styleAbbrev = room.value("STY");
    std::string specieAbbrev = room.value("SPC");
    // The style number follows the same STY-or-slot-1 rule as fRoomRuleContext. It is used only to
    // fill in a missing specie abbreviation.
    const int styleNo = room.choice(GetParmNo("STY") > 0 ? GetParmNo("STY") : 1);
    if (specieAbbrev.empty() && styleNo > 0 && FindStyle(styleNo)) specieAbbrev = fGetCurrStyleSpecieAbbrev();
    int found = -1, count = 0;
    for (const ChoiceEntry& e : list) {
        // Choices without an option row are ignored entirely rather than counted as allowed. The
        // associated parameter is read again for each entry, because each option row has its own.
        if (!FindParmOption(ParmNo, e.choiceNo())) continue;
        const int assoc = fGetOptionAssocParmNo();
        if (OptionAllowed(ParmNo, e.choiceNo(), room.choice(assoc), styleAbbrev, specieAbbrev)) {
            ++count;
            found = e.choiceNo();
        }
    }
    return count == 1 ? found : -1;
}

// ---- names

std::string TCatalog::ChoiceName(int ParmNo, int ChoiceNo) {
    // Choice numbers of zero or less have no name. An unknown ParmNo is reported by
    // fGetRoomParmCode.
    if (ChoiceNo <= 0) return "";
    const std::string code = fGetRoomParmCode(ParmNo);
    if (const ChoiceSource* src = sourceOf(code)) {
        if (!(this->*(src->find))(ChoiceNo)) return "";
        // The name is read after the find member succeeds, and is cut to 255 characters.
        return cut255(fGetText(src->table, src->nameCol));
    }
    if (!FindParmChoice(ParmNo, ChoiceNo)) return "";
    return cut255(fGetText(CatTable::RmParmChoices, "ChoiceName"));
}

std::string TCatalog::ChoiceAbbrev(int ParmNo, int ChoiceNo) {
    if (ChoiceNo <= 0) return "";
    const std::string code = fGetRoomParmCode(ParmNo);
    if (const ChoiceSource* src = sourceOf(code)) {
        if (!(this->*(src->find))(ChoiceNo)) return "";
        // Abbreviations are right-trimmed before being cut to 255 characters, while the names
        // above are not trimmed.
        return cut255(rtrim(fGetText(src->table, src->abbrevCol)));
    }
    if (!FindParmChoice(ParmNo, ChoiceNo)) return "";
    return cut255(rtrim(fGetText(CatTable::RmParmChoices, "ChoiceAbbrev")));
}

std::string TCatalog::fSpecies(const std::string& specieColumn) {
    static const std::unordered_map<std::string, std::string> names = {
        {"WHT", "Thermofoil"},     {"MAP", "Maple"},  {"POP", "Poplar"},          {"OAK", "Oak - Red Plain"},
        {"CHR", "Cherry"},         {"HKY", "Hickory"}, {"BIR", "Birch"},          {"MDF", "Maple MDF Panel"},
        {"OWP", "Oak - White Plain"}, {"OWR", "Oak - White Rift"}};
    // The column value is trimmed first. Any value outside the fixed table gives an empty string.
    auto it = names.find(rtrim(specieColumn));
    return it == names.end() ? std::string() : it->second;
}

std::string TCatalog::fChoiceNameSpecies(int ParmNo, int ChoiceNo) {
    if (ChoiceNo <= 0) return "";
    const std::string code = fGetRoomParmCode(ParmNo);
    // A style's name gets its species appended when the style's specie column is known. Example:
    // style "Shaker" with column "MAP" becomes "Shaker - Maple".
    if (code == "STY") {
        if (!FindStyle(ChoiceNo)) return "";
        const std::string name = StyleName();
        const std::string species = fSpecies(fGetCabStyleSpecieColumn());
        return cut255(species.empty() ? name : name + " - " + species);
    }
    if (sourceOf(code)) return ChoiceName(ParmNo, ChoiceNo);
    // Generic choices are looked up with FindParmChoiceNoErrorMsg rather than FindParmChoice,
    // which ChoiceName uses.
    if (!FindParmChoiceNoErrorMsg(ParmNo, ChoiceNo)) return "";
    return cut255(fGetText(CatTable::RmParmChoices, "ChoiceName"));
}

}  // namespace lumenta
