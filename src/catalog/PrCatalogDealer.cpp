// TCatalog: the dealer's restrictions (written through to the files), parameter switches,
// lookups by abbreviation and the small rules over choices.

#include "catalog/PrCatalogInternal.h"

namespace lumenta {

using namespace catalog_detail;

// Copies the program-type enable flag into the dealer column of every row.
void TCatalog::copyTypedFlagToClient(CatTable t, const std::string& base) {
    TableState& s = st(t);
    // The dealer column is base plus "Client"; without it, or with the table closed, nothing is
    // written.
    const std::string client = base + "Client";
    if (!s.open || !s.has(client)) return;
    // Prefers the base+"FA" column when the file has one, e.g. CBXEnabledFA over CBXEnabled, and
    // returns silently if neither exists.
    const std::string source = s.has(base + "FA") ? base + "FA" : base;
    if (!s.has(source)) return;
    engine_.exec("UPDATE " + quoteIdent(s.sqlName) + " SET " + quoteIdent(client) + " = " + quoteIdent(source));
    // The cached rows are updated the same way so reads agree with the file without reloading the
    // table.
    for (Row& r : s.rows.rows) r.set(client, r[source]);
}

// Each wrapper names the base flag column for one table; the Client and FA names are derived from
// it.
void TCatalog::pSetRmParmChoicesClientDefaults() { copyTypedFlagToClient(CatTable::RmParmChoices, "ChoiceEnabled"); }
void TCatalog::pSetCabConstClientDefaults() { copyTypedFlagToClient(CatTable::CabBoxConstruction, "CBXEnabled"); }
void TCatalog::pSetSpecieChoicesClientDefaults() { copyTypedFlagToClient(CatTable::SpecieChoices, "SPCEnabled"); }
void TCatalog::pSetCatalogChoicesClientDefaults() { copyTypedFlagToClient(CatTable::CatalogChoices, "CATEnabled"); }
void TCatalog::pSetCabStylesClientDefaults() { copyTypedFlagToClient(CatTable::CabStyles, "StyleEnabled"); }

// Sets the dealer column to false on the rows that `where` selects (and `match` in memory).
void TCatalog::disableWhere(CatTable t, const std::string& clientColumn, const std::string& where,
                            const Params& params, const std::function<bool(const Row&)>& match) {
    TableState& s = st(t);
    // Callers must make `where` and `match` select the same rows, since the file and the cached
    // rows are changed separately.
    if (!s.open || !s.has(clientColumn)) return;
    engine_.exec("UPDATE " + quoteIdent(s.sqlName) + " SET " + quoteIdent(clientColumn) + " = 0 WHERE " + where, params);
    // Rows are switched off in memory by writing Value(false), while the file gets 0.
    for (Row& r : s.rows.rows)
        if (match(r)) r.set(clientColumn, Value(false));
}

namespace {
std::function<bool(const Row&)> columnEquals(const std::string& column, const std::string& value) {
    // Both sides are right-trimmed, mirroring the trimmed value passed as the SQL parameter.
    const std::string v = rtrim(value);
    return [column, v](const Row& r) { return rtrim(r.s(column)) == v; };
}
}  // namespace

void TCatalog::pDisableCabBoxConst(const std::string& CBXSet) {
    disableWhere(CatTable::CabBoxConstruction, "CBXEnabledClient", "CBXSet = ?", {rtrim(CBXSet)},
                 columnEquals("CBXSet", CBXSet));
}

void TCatalog::pDisableFACabBoxConst(const std::string& CBXSet) {
    // Matches on CBXAbbrev, not CBXSet, using the same argument.
    disableWhere(CatTable::CabBoxConstruction, "CBXEnabledClient", "CBXAbbrev = ?", {rtrim(CBXSet)},
                 columnEquals("CBXAbbrev", CBXSet));
}

void TCatalog::pDisableSpecieChoice(const std::string& SPCSet) {
    disableWhere(CatTable::SpecieChoices, "SPCEnabledClient", "SPCAbbrev = ?", {rtrim(SPCSet)},
                 columnEquals("SPCAbbrev", SPCSet));
}

void TCatalog::pDisableCatalogChoice(const std::string& CATSet) {
    disableWhere(CatTable::CatalogChoices, "CATEnabledClient", "CATAbbrev = ?", {rtrim(CATSet)},
                 columnEquals("CATAbbrev", CATSet));
}

void TCatalog::pDisableStylesBySpecie(const std::string& InSpecie) {
    // Disables every style row whose SpecieColumn equals the given specie.
    disableWhere(CatTable::CabStyles, "StyleEnabledClient", "SpecieColumn = ?", {rtrim(InSpecie)},
                 columnEquals("SpecieColumn", InSpecie));
}

void TCatalog::pDisableRoomParmChoices(const std::string& ChoiceCode, const std::string& ChoiceAbbrev) {
    const std::string code = rtrim(ChoiceCode);
    // "###" is compared before trimming, so only the exact three characters select the whole code.
    if (ChoiceAbbrev == "###") {
        // Every choice of the code but "not applicable" and the two finish-grade choices.
        disableWhere(CatTable::RmParmChoices, "ChoiceEnabledClient",
                     "ChoiceCode = ? AND COALESCE(ChoiceAbbrev, '') NOT IN ('NP', 'FG', 'FGU')", {code},
                     [code](const Row& r) {
                         const std::string a = rtrim(r.s("ChoiceAbbrev"));
                         return rtrim(r.s("ChoiceCode")) == code && a != "NP" && a != "FG" && a != "FGU";
                     });
        return;
    }
    // Otherwise only the one code/abbreviation pair is disabled.
    const std::string abbrev = rtrim(ChoiceAbbrev);
    disableWhere(CatTable::RmParmChoices, "ChoiceEnabledClient", "ChoiceCode = ? AND ChoiceAbbrev = ?",
                 {code, abbrev}, [code, abbrev](const Row& r) {
                     return rtrim(r.s("ChoiceCode")) == code && rtrim(r.s("ChoiceAbbrev")) == abbrev;
                 });
}

void TCatalog::pSetRmParmEnabled(const std::string& InParmCode, bool InValue) {
    TableState& s = st(CatTable::RoomParms);
    // No-op when the table is closed or fFindParmCode rejects the code; the code is used untrimmed
    // against trimmed cached values.
    if (!s.open || !fFindParmCode(InParmCode)) return;
    engine_.exec("UPDATE " + quoteIdent(s.sqlName) + " SET ParmEnabled = ? WHERE ParmCode = ?", {InValue, InParmCode});
    for (Row& r : s.rows.rows)
        if (rtrim(r.s("ParmCode")) == InParmCode) r.set("ParmEnabled", Value(InValue));
    // Cleared so the next visibility query is recomputed with the new flag.
    visibilityFor_.reset();
}

void TCatalog::pResetLusteriRmParms() {
    // Enables the three base finish parameters and disables the six numbered ones; each call
    // clears the visibility cache again.
    for (const char* code : {"FIN", "FOP", "FSN"}) pSetRmParmEnabled(code, true);
    for (const char* code : {"FN1", "FO1", "FS1", "FN2", "FO2", "FS2"}) pSetRmParmEnabled(code, false);
}

// ---- lookups by abbreviation

void TCatalog::lastAbbrevMatch(CatTable t, const char* noCol, const char* abbrevCol, const std::string& v,
                               int& out) const {
    // Scans every cached row, so with duplicate abbreviations the last match wins; 0 means none.
    out = 0;
    const std::string value = rtrim(v);
    for (const Row& r : st(t).rows)
        if (rtrim(r.s(abbrevCol)) == value) out = static_cast<int>(r.i(noCol));
}

// Each wrapper maps one table to its number and abbreviation columns.
void TCatalog::pGetNewSTYInfo(const std::string& v, int& o) { lastAbbrevMatch(CatTable::CabStyles, "StyleNo", "StyleAbbrev", v, o); }
void TCatalog::pGetNewCBXInfo(const std::string& v, int& o) { lastAbbrevMatch(CatTable::CabBoxConstruction, "CBXNo", "CBXAbbrev", v, o); }
void TCatalog::pGetNewUPDInfo(const std::string& v, int& o) { lastAbbrevMatch(CatTable::UpperDoorChoices, "UPDNo", "UPDAbbrev", v, o); }
void TCatalog::pGetNewDRFInfo(const std::string& v, int& o) { lastAbbrevMatch(CatTable::DrawerFrontChoices, "DRFNo", "DRFAbbrev", v, o); }
void TCatalog::pGetNewSPCInfo(const std::string& v, int& o) { lastAbbrevMatch(CatTable::SpecieChoices, "SPCNo", "SPCAbbrev", v, o); }
void TCatalog::pGetNewCATInfo(const std::string& v, int& o) { lastAbbrevMatch(CatTable::CatalogChoices, "CATNo", "CATAbbrev", v, o); }
void TCatalog::pGetNewCUPDInfo(const std::string& v, int& o) { lastAbbrevMatch(CatTable::CustomUpperDoorChoices, "UPDNo", "UPDAbbrev", v, o); }
void TCatalog::pGetNewCLODInfo(const std::string& v, int& o) { lastAbbrevMatch(CatTable::CustomLowerDoorChoices, "LODNo", "LODAbbrev", v, o); }
void TCatalog::pGetNewCDFSInfo(const std::string& v, int& o) { lastAbbrevMatch(CatTable::CustomShallowDFChoices, "DRFNo", "DRFAbbrev", v, o); }
void TCatalog::pGetNewCDFDInfo(const std::string& v, int& o) { lastAbbrevMatch(CatTable::CustomDeepDFChoices, "DRFNo", "DRFAbbrev", v, o); }
void TCatalog::pGetNewCOEInfo(const std::string& v, int& o) { lastAbbrevMatch(CatTable::CustomOutsideEdgeChoices, "COENo", "COEAbbrev", v, o); }
void TCatalog::pGetNewCIEInfo(const std::string& v, int& o) { lastAbbrevMatch(CatTable::CustomInsideEdgeChoices, "CIENo", "CIEAbbrev", v, o); }
void TCatalog::pGetNewCSWInfo(const std::string& v, int& o) { lastAbbrevMatch(CatTable::CustomStileWidthChoices, "CSWNo", "CSWAbbrev", v, o); }
void TCatalog::pGetNewCPNInfo(const std::string& v, int& o) { lastAbbrevMatch(CatTable::CustomPanelChoices, "CPNNo", "CPNAbbrev", v, o); }

void TCatalog::pGetNewChoiceInfo(const std::string& InChoiceCode, const std::string& InValue, const RoomRuleContext& c,
                                 int& OutParmInt) {
    // The first row with this code and abbreviation whose typed enabled flag is set decides the
    // result.
    OutParmInt = 0;
    const std::string value = rtrim(InValue);
    const TableState& s = st(CatTable::RmParmChoices);
    for (const Row& r : s.rows) {
        if (rtrim(r.s("ChoiceCode")) != InChoiceCode || rtrim(r.s("ChoiceAbbrev")) != value) continue;
        if (!fTypedFlag(CatTable::RmParmChoices, r, "ChoiceEnabled", enabledType_)) continue;
        const int parmNo = static_cast<int>(r.i("ParmNo"));
        const int choiceNo = static_cast<int>(r.i("ChoiceNo"));
        // ChoiceNo is kept only when ChoiceAllowed accepts it for the context; either way the
        // search stops here, so a later duplicate row is never tried.
        if (ChoiceAllowed(parmNo, choiceNo, c, InChoiceCode)) OutParmInt = choiceNo;
        return;
    }
}

int TCatalog::fChoiceNoByAbbrev(const std::string& ParmCode, const std::string& abbrev) {
    int out = 0;
    // substr clamps to the string length, so codes shorter than three characters just give a
    // shorter family.
    const std::string family = ParmCode.substr(0, 3);
    // Fixed codes go to their own table; five-character codes such as "COE-1" (family, dash, one
    // more character) go to the custom edge, stile or panel tables.
    if (ParmCode == "STY") pGetNewSTYInfo(abbrev, out);
    else if (ParmCode == "CBX") pGetNewCBXInfo(abbrev, out);
    else if (ParmCode == "UPD") pGetNewUPDInfo(abbrev, out);
    else if (ParmCode == "DRF") pGetNewDRFInfo(abbrev, out);
    else if (ParmCode == "SPC") pGetNewSPCInfo(abbrev, out);
    else if (ParmCode == "CAT") pGetNewCATInfo(abbrev, out);
    else if (ParmCode == "CUPD") pGetNewCUPDInfo(abbrev, out);
    else if (ParmCode == "CLOD") pGetNewCLODInfo(abbrev, out);
    else if (ParmCode == "CDFS") pGetNewCDFSInfo(abbrev, out);
    else if (ParmCode == "CDFD") pGetNewCDFDInfo(abbrev, out);
    else if (ParmCode.size() == 5 && ParmCode[3] == '-' && family == "COE") pGetNewCOEInfo(abbrev, out);
    else if (ParmCode.size() == 5 && ParmCode[3] == '-' && family == "CIE") pGetNewCIEInfo(abbrev, out);
    else if (ParmCode.size() == 5 && ParmCode[3] == '-' && family == "CSW") pGetNewCSWInfo(abbrev, out);
    else if (ParmCode.size() == 5 && ParmCode[3] == '-' && family == "CPN") pGetNewCPNInfo(abbrev, out);
    else {
        // Any other code is resolved to a parameter number and searched in RmParmChoices, where
        // the first matching abbreviation wins and the enabled flag is not checked.
        const int parmNo = GetParmNo(ParmCode);
        const std::string value = rtrim(abbrev);
        for (const Row& r : st(CatTable::RmParmChoices).rows) {
            if (r.i("ParmNo") == parmNo && rtrim(r.s("ChoiceAbbrev")) == value) return static_cast<int>(r.i("ChoiceNo"));
        }
    }
    return out;
}

// ---- small rules

bool TCatalog::fGetFinishIsPaint(const std::string& FinishAbbrev) {
    const std::string value = rtrim(FinishAbbrev);
    for (const Row& r : st(CatTable::RmParmChoices).rows) {
        // Paint means FinLineType 99 on the first FIN choice with this abbreviation; an unknown
        // abbreviation gives false.
        if (rtrim(r.s("ChoiceCode")) == "FIN" && rtrim(r.s("ChoiceAbbrev")) == value) return r.i("FinLineType") == 99;
    }
    return false;
}

bool TCatalog::fGetCatalogVeridanFullAccess(int InCatalogNo) {
    // findIn moves CatalogChoices to the found row, which fGetText then reads; that table's
    // current row stays changed for later callers.
    if (InCatalogNo <= 0 || !findIn(CatTable::CatalogChoices, intKey(InCatalogNo))) return false;
    return rtrim(fGetText(CatTable::CatalogChoices, "CATAbbrev")) == "ECS";
}

int TCatalog::fGetFirstAvailableCatalog() const {
    // Returns the first enabled catalog in stored row order, or 0 when none is enabled.
    for (const Row& r : st(CatTable::CatalogChoices).rows)
        if (fTypedFlag(CatTable::CatalogChoices, r, "CATEnabled", enabledType_)) return static_cast<int>(r.i("CATNo"));
    return 0;
}

}  // namespace lumenta
