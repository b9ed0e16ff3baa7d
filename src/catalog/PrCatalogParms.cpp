// TCatalog: room parameters, their choice lists, visibility, the choice rules and names.

#include "catalog/PrCatalogInternal.h"

namespace lumenta {

using namespace catalog_detail;

namespace {

// Where the choices of a parameter code come from (codes not listed: RmParmChoices).
struct ChoiceSource {
    CatTable table;
    const char* noCol;
    const char* nameCol;
    const char* abbrevCol;
    const char* flagBase;
    bool dealerTyped;  // enable flag typed by the enabled type (else by the program type)
    bool (TCatalog::*find)(int);
};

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

std::string cut255(std::string s) {
    if (s.size() > 255) s.resize(255);
    return s;
}

const ChoiceList& emptyList() {
    static const ChoiceList l;
    return l;
}

}  // namespace

// ---- parameters

int TCatalog::GetParmNo(const std::string& ParmCode) const {
    auto it = parmNoByCode_.find(ParmCode);
    return it == parmNoByCode_.end() ? 0 : it->second;
}

bool TCatalog::fFindParmCode(const std::string& ParmCode) const { return parmNoByCode_.count(ParmCode) > 0; }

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

void TCatalog::refreshVisibility() {
    const std::array<bool, 5> now{duoTone_, dodfSpecie_, exteriorFin_, ostrana_, customStyleParms_};
    if (visibilityFor_ && *visibilityFor_ == now) return;
    visibleByCode_.clear();
    for (const Row& r : st(CatTable::RoomParms).rows) visibleByCode_[rtrim(r.s("ParmCode"))] = rowVisible(r);
    visibilityFor_ = now;
}

bool TCatalog::fFindParmCodeEnabled(const std::string& ParmCode) const {
    const_cast<TCatalog*>(this)->refreshVisibility();
    auto it = visibleByCode_.find(ParmCode);
    return it != visibleByCode_.end() && it->second;
}

std::string TCatalog::fGetRoomParmCode(int InParmNo) {
    auto it = parmRowByNo_.find(InParmNo);
    if (it == parmRowByNo_.end()) {
        port_.error("Parm No " + std::to_string(InParmNo) + " Not Found");
        return "";
    }
    return rtrim(st(CatTable::RoomParms).rows[it->second].s("ParmCode"));
}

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
    const std::string& code = dealerTyped ? enabledType_ : oevtType_;
    for (const Row& r : st(t).rows) {
        if (!fTypedFlag(t, r, flagBase, code)) continue;
        parmsList_[static_cast<std::size_t>(parmNo)].push_back({cut255(r.s(nameCol)), r.i(noCol)});
    }
}

void TCatalog::CreateLists() {
    // (The modification list is built by the modification rules.)
    const TableState& parms = st(CatTable::RoomParms);
    int maxNo = static_cast<int>(parms.rows.size());
    for (const Row& r : parms.rows) maxNo = std::max(maxNo, static_cast<int>(r.i("ParmNo")));
    for (const Row& r : st(CatTable::RmParmChoices).rows) maxNo = std::max(maxNo, static_cast<int>(r.i("ParmNo")));
    parmsList_.assign(static_cast<std::size_t>(std::max(maxNo, 1)) + 1, ChoiceList{});

    addSourceChoices(1, CatTable::CabStyles, "StyleNo", "StyleName", "StyleEnabled", true);
    static const char* codes[] = {"CBX",   "UPD",   "DRF",   "SPC",   "CAT",   "CUPD",  "COE-U", "CIE-U", "CSW-U",
                                  "CPN-U", "CLOD",  "COE-L", "CIE-L", "CSW-L", "CPN-L", "CDFS",  "COE-S", "CIE-S",
                                  "CSW-S", "CPN-S", "CDFD",  "COE-D", "CIE-D", "CSW-D", "CPN-D"};
    for (const char* code : codes) {
        const int parmNo = GetParmNo(code);
        if (parmNo <= 0) continue;
        const ChoiceSource* src = sourceOf(code);
        addSourceChoices(parmNo, src->table, src->noCol, src->nameCol, src->flagBase, src->dealerTyped);
    }
    for (const Row& r : st(CatTable::RmParmChoices).rows) {
        if (!fTypedFlag(CatTable::RmParmChoices, r, "ChoiceEnabled", enabledType_)) continue;
        const auto parmNo = r.i("ParmNo");
        if (parmNo < 0) continue;
        parmsList_[static_cast<std::size_t>(parmNo)].push_back({cut255(r.s("ChoiceName")), r.i("ChoiceNo")});
    }

    refreshVisibility();
    parmNames_.clear();
    for (int pos : rmParmsOrder_) {
        const Row& r = parms.rows[static_cast<std::size_t>(pos)];
        if (rowVisible(r)) parmNames_.emplace_back(r.s("ParmName"), static_cast<int>(r.i("ParmNo")));
    }
    listsBuilt_ = true;
}

void TCatalog::pSetRoomCatalogParms(const RoomChoices& room) {
    const int parmNo = GetParmNo("CAT");
    const int catalogNo = parmNo > 0 ? room.choice(parmNo) : 0;
    bool expanded = false, extOption = false, ostrana = false, customStyle = false;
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
    if (openFailed_) return;
    parmsList_.clear();
    parmNames_.clear();
    listsBuilt_ = false;
}

int TCatalog::ParmNo(int index) const {
    if (index < 1 || index > NoParms()) return 0;
    return parmNames_[static_cast<std::size_t>(index) - 1].second;
}

const ChoiceList& TCatalog::ParmsList(int parmNo) const {
    if (parmNo < 0 || static_cast<std::size_t>(parmNo) >= parmsList_.size()) return emptyList();
    return parmsList_[static_cast<std::size_t>(parmNo)];
}

// ---- choice rules

bool TCatalog::sourceAllowed(int ParmNo, int ChoiceNo, const RoomRuleContext& c, const std::string& code,
                             bool& handled) {
    (void)ParmNo;
    handled = true;
    const ChoiceSource* src = sourceOf(code);
    if (!src) {
        handled = false;
        return false;
    }
    if (code == "STY") {
        if (c.CatalogNo <= 0) return true;
        if (!FindStyle(ChoiceNo)) return false;
        return maskAllows(fGetText(CatTable::CabStyles, "CatalogMask"), c.CatalogNo, true);
    }
    if (code == "CAT") return true;  // never asked
    if (!(this->*(src->find))(ChoiceNo)) return false;
    const CatTable t = src->table;
    auto mask = [&](const char* column, int n, bool optional) { return maskAllows(fGetText(t, column), n, optional); };
    if (code == "CBX")
        return mask("StyleMask", c.StyleNo, false) && mask("CatalogMask", c.CatalogNo, true) &&
               mask("SpecieMask", c.SpecieNo, true);
    if (code == "UPD" || code == "DRF") return mask("StyleMask", c.StyleNo, false);
    if (code == "SPC")
        return mask("StyleMask", c.StyleNo, false) && mask("CatalogMask", c.CatalogNo, true) &&
               mask("UpperDoorMask", c.UpperDoorNo, true) && mask("DrawerFrontMask", c.DrawerFrontNo, true);
    if (code == "CUPD" || code == "CLOD" || code == "CDFS" || code == "CDFD")
        return mask("StyleMask", c.StyleNo, false) && mask("SpecieMask", c.SpecieNo, true);
    const char suffix = code.back();
    const std::string family = code.substr(0, 3);
    if (suffix == 'U') return mask("DoorStyleMask", c.CustUpDoorNo, false);
    if (suffix == 'L') return mask("DoorStyleMask", c.CustLoDoorNo, false);
    if (family == "CIE" && suffix == 'S') {
        // Full-access catalogs have their own inside-edge drawer-front mask.
        const Row& row = currentRow(t);
        std::string column = "DFStyleMask";
        if (fGetCatalogVeridanFullAccess(c.CatalogNo) && tableHasField(t, "DFStyleMaskFA")) column = "DFStyleMaskFA";
        return maskAllows(row.s(column), c.CustShallowDFNo, false);
    }
    if (suffix == 'S') return mask("DFStyleMask", c.CustShallowDFNo, false);
    return mask("DFStyleMask", c.CustDeepDFNo, false);
}

bool TCatalog::parmChoiceAllowed(int ParmNo, int ChoiceNo, const RoomRuleContext& c) {
    if (!FindParmChoice(ParmNo, ChoiceNo)) return false;
    const CatTable t = CatTable::RmParmChoices;
    auto mask = [&](const char* column, int n, bool optional) { return maskAllows(fGetText(t, column), n, optional); };
    if (!mask("SpecieMask", c.SpecieNo, true)) return false;
    if (!mask("StyleMask", c.StyleNo, false)) return false;
    if (!mask("CatalogMask", c.CatalogNo, true)) return false;
    if (!mask("BoxConstMask", c.CabBoxConst, true)) return false;
    const std::tuple<const char*, const char*, int> visibleOnly[] = {
        {"UPD", "UpperDoorMask", c.UpperDoorNo},         {"DRF", "DrawerFrontMask", c.DrawerFrontNo},
        {"CUPD", "CustUpDoorMask", c.CustUpDoorNo},      {"CLOD", "CustLoDoorMask", c.CustLoDoorNo},
        {"CDFS", "CustShallowDFMask", c.CustShallowDFNo}, {"CDFD", "CustDeepDFMask", c.CustDeepDFNo}};
    for (const auto& [code, column, n] : visibleOnly) {
        if (fFindParmCodeEnabled(code) && !mask(column, n, true)) return false;
    }
    return true;
}

bool TCatalog::ChoiceAllowed(int ParmNo, int ChoiceNo, const RoomRuleContext& c, const std::string& InParmCode) {
    bool handled = false;
    const bool allowed = sourceAllowed(ParmNo, ChoiceNo, c, InParmCode, handled);
    if (handled) return allowed;
    return parmChoiceAllowed(ParmNo, ChoiceNo, c);
}

bool TCatalog::ChoiceAllowed(int ParmNo, int ChoiceNo, int StyleNo, int InCabBoxConst, int InUpperDoorNo,
                             int InDrawerFrontNo, int InSpecieNo, int InCatalogNo, int InCustUpDoorNo,
                             int InCustLoDoorNo, int InCustShallowDFNo, int InCustDeepDFNo,
                             const std::string& InParmCode) {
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

bool TCatalog::OptionAllowed(int ParmNo, int ChoiceNo, int FinishNo, const std::string& StyleAbbrev,
                             const std::string& SpecieAbbrev) {
    if (!FindParmOption(ParmNo, ChoiceNo)) return true;
    const Row& r = currentRow(CatTable::RmParmChoiceOptions);
    const std::string spc = "SPC-" + SpecieAbbrev;
    if (r.has(spc) && !maskAllows(r.s(spc), FinishNo, true)) return false;
    const std::string sty = "STY-" + StyleAbbrev;
    if (r.has(sty)) return maskAllows(r.s(sty), FinishNo, true);
    return true;
}

int TCatalog::fGetOptionAssocParmNo() const {
    return static_cast<int>(fGetInt(CatTable::RmParmChoiceOptions, "AssocParmNo"));
}

bool TCatalog::fCustDoorOptionAllowed(int ParmNo, int ChoiceNo, int AssocChoiceNo, const std::string& CustDoorAbbrev) {
    if (!FindCustDoorParmOption(ParmNo, ChoiceNo)) return true;
    const Row& r = currentRow(CatTable::CustomDoorChoiceOptions);
    const std::string column = "DO-" + CustDoorAbbrev;
    if (!r.has(column)) return true;
    return maskAllows(r.s(column), AssocChoiceNo, true);
}

int TCatalog::fGetCustDoorOptionAssocParmNo() const {
    return static_cast<int>(fGetInt(CatTable::CustomDoorChoiceOptions, "AssocParmNo"));
}

std::string TCatalog::fGetCustDoorOptionRelatedCode() const {
    return rtrim(fGetText(CatTable::CustomDoorChoiceOptions, "RelatedCode"));
}

// ---- pickers over a displayed list

namespace {
std::string codeOfParm(const std::unordered_map<int, std::size_t>& rowByNo, const Rows& rows, int parmNo) {
    auto it = rowByNo.find(parmNo);
    return it == rowByNo.end() ? std::string() : rtrim(rows[it->second].s("ParmCode"));
}
}  // namespace

int TCatalog::fSingleAllowedChoice(int ParmNo, const RoomRuleContext& c, const ChoiceList& list) {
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
    if (code == "CAT") return false;
    for (const ChoiceEntry& e : list)
        if (e.choiceNo() == current && ChoiceAllowed(ParmNo, e.choiceNo(), c, code)) return true;
    return false;
}

int TCatalog::fFirstAllowedChoice(int ParmNo, const RoomRuleContext& c, const ChoiceList& list) {
    const std::string code = codeOfParm(parmRowByNo_, st(CatTable::RoomParms).rows, ParmNo);
    if (code == "CAT") return -1;
    for (const ChoiceEntry& e : list)
        if (ChoiceAllowed(ParmNo, e.choiceNo(), c, code)) return e.choiceNo();
    return -1;
}

int TCatalog::fFirstAllowedChoiceNoFinish(int ParmNo, const RoomRuleContext& c, const ChoiceList& list) {
    const std::string code = codeOfParm(parmRowByNo_, st(CatTable::RoomParms).rows, ParmNo);
    if (code == "FIN") return -1;
    return fFirstAllowedChoice(ParmNo, c, list);
}

// ---- the room page's filtering

RoomRuleContext TCatalog::fRoomRuleContext(const RoomChoices& room) {
    RoomRuleContext c;
    auto of = [&](const char* code) {
        const int parmNo = GetParmNo(code);
        return parmNo > 0 ? room.choice(parmNo) : 0;
    };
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
    if (c.SpecieNo <= 0 && c.StyleNo > 0 && FindStyle(c.StyleNo)) pGetNewSPCInfo(fGetCurrStyleSpecieAbbrev(), c.SpecieNo);
    return c;
}

ChoiceList TCatalog::DisableItems(int ParmNo, const RoomRuleContext& c, const RoomChoices& room, const ChoiceList& list) {
    const std::string code = codeOfParm(parmRowByNo_, st(CatTable::RoomParms).rows, ParmNo);
    if (code == "CAT") return list;
    const std::string styleAbbrev = room.value("STY");
    std::string specieAbbrev = room.value("SPC");
    if (specieAbbrev.empty() && c.StyleNo > 0 && FindStyle(c.StyleNo)) specieAbbrev = fGetCurrStyleSpecieAbbrev();

    ChoiceList kept;
    for (const ChoiceEntry& e : list) {
        const int n = e.choiceNo();
        if (!ChoiceAllowed(ParmNo, n, c, code)) continue;
        bool verdict = true;
        if (FindParmOption(ParmNo, n)) {
            const int assoc = fGetOptionAssocParmNo();
            verdict = OptionAllowed(ParmNo, n, room.choice(assoc), styleAbbrev, specieAbbrev);
        }
        if (FindCustDoorParmOption(ParmNo, n)) {
            const int assoc = fGetCustDoorOptionAssocParmNo();
            const std::string related = fGetCustDoorOptionRelatedCode();
            verdict = fCustDoorOptionAllowed(ParmNo, n, room.choice(assoc), room.value(related));
        }
        if (verdict) kept.push_back(e);
    }
    return kept;
}

int TCatalog::fOnlyOneParmOptionAvailable(int ParmNo, const RoomChoices& room, const ChoiceList& list) {
    const std::string styleAbbrev = room.value("STY");
    std::string specieAbbrev = room.value("SPC");
    const int styleNo = room.choice(GetParmNo("STY") > 0 ? GetParmNo("STY") : 1);
    if (specieAbbrev.empty() && styleNo > 0 && FindStyle(styleNo)) specieAbbrev = fGetCurrStyleSpecieAbbrev();
    int found = -1, count = 0;
    for (const ChoiceEntry& e : list) {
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
    if (ChoiceNo <= 0) return "";
    const std::string code = fGetRoomParmCode(ParmNo);
    if (const ChoiceSource* src = sourceOf(code)) {
        if (!(this->*(src->find))(ChoiceNo)) return "";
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
    auto it = names.find(rtrim(specieColumn));
    return it == names.end() ? std::string() : it->second;
}

std::string TCatalog::fChoiceNameSpecies(int ParmNo, int ChoiceNo) {
    if (ChoiceNo <= 0) return "";
    const std::string code = fGetRoomParmCode(ParmNo);
    if (code == "STY") {
        if (!FindStyle(ChoiceNo)) return "";
        const std::string name = StyleName();
        const std::string species = fSpecies(fGetCabStyleSpecieColumn());
        return cut255(species.empty() ? name : name + " - " + species);
    }
    if (sourceOf(code)) return ChoiceName(ParmNo, ChoiceNo);
    if (!FindParmChoiceNoErrorMsg(ParmNo, ChoiceNo)) return "";
    return cut255(fGetText(CatTable::RmParmChoices, "ChoiceName"));
}

}  // namespace lumenta
