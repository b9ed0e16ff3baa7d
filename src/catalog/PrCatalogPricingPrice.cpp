// The list price of the current cabinet by its pricing formula, the cabinet rules that refuse
// a cabinet for a room, door and drawer-front prices, and the availability check.

#include <unordered_set>

#include "catalog/PrCatalogPricing.h"
#include "core/Money.h"
#include "core/Text.h"

namespace lumenta {

namespace {

// Column names are cut to this length before the lookup, so two longer names differing only past
// it read the same column.
constexpr std::size_t kMaxColumnName = 255;

// A cabinet mask: an empty one does not restrict (as the missing column).
bool cabinetMaskAllows(const std::string& mask, int n) { return fMaskAllows(mask, n, true); }

}  // namespace

struct TCatalogPricing::DoorDFTable {
    // Column names are stored upper-cased so the door and drawer-front columns match regardless of
    // case.
    std::unordered_set<std::string> columns;  // upper-cased
    // Keyed by trimmed RowCode; with duplicate codes emplace keeps the first row read.
    std::unordered_map<std::string, Row> rows;  // by row code
};

TCatalogPricing::TCatalogPricing(TCatalog& catalog, TableEngine& engine, UserPort& port)
    : cat_(catalog), engine_(engine), port_(port) {}

int TCatalogPricing::roomChoiceNo(const RoomChoices& room, const std::string& code) const {
    const int parmNo = cat_.GetParmNo(code);
    // A code with no parameter number gives 0, as does a room without that choice when room.choice
    // returns 0.
    return parmNo > 0 ? room.choice(parmNo) : 0;
}

Rows TCatalogPricing::metalRows(CatTable t) {
    // A closed table gives no rows instead of a failing query.
    if (!cat_.isTableOpen(t)) return {};
    const std::string name = TCatalog::fGetSQLTableName(cat_.fGetTableFileName(t));
    std::string order = " ORDER BY rowid";
    if (t == CatTable::CustomMetalPricing) order = " ORDER BY CabStyle, PriceType";
    if (t == CatTable::CustomMetalLegend) order = " ORDER BY InsertName";
    return engine_.query("SELECT * FROM " + quoteIdent(name) + order);
}

// DoorDFPricing is small and asked for every part: read once per catalog file.
const TCatalogPricing::DoorDFTable& TCatalogPricing::doorDF() {
    const bool open = cat_.isTableOpen(CatTable::DoorDFPricing);
    // The cache key is the directory plus file name, so opening another catalog rereads the table;
    // a closed table gives key "" and an empty table.
    const std::string source = open ? cat_.catalogDirectory() + "/" + cat_.fGetTableFileName(CatTable::DoorDFPricing) : "";
    // Only a changed source forces a reread; the same file is never reread even if its rows change
    // meanwhile.
    if (doorDF_ && source == doorDFSource_) return *doorDF_;
    auto t = std::make_shared<DoorDFTable>();
    if (open) {
        const std::string name = TCatalog::fGetSQLTableName(cat_.fGetTableFileName(CatTable::DoorDFPricing));
        Rows rows = engine_.query("SELECT * FROM " + quoteIdent(name));
        if (rows.columns)
            for (const std::string& c : rows.columns->names()) t->columns.insert(upperAscii(c));
        for (const Row& r : rows) t->rows.emplace(rtrim(r.s("RowCode")), r);
    }
    doorDF_ = std::move(t);
    doorDFSource_ = source;
    return *doorDF_;
}

double TCatalogPricing::cabinetPriceColumn(const std::string& column) const {
    const std::string name = column.substr(0, kMaxColumnName);
    // A missing column gives -1 (not offered); an existing column passes its stored value through,
    // so -2 (custom) survives.
    if (!cat_.tableHasField(CatTable::Cabinets, name)) return -1.0;
    return cat_.fGetField(CatTable::Cabinets, name).toDouble();
}

double TCatalogPricing::fGetDrawerBoxPartPrice(const std::string& InDBX) const { return cabinetPriceColumn("DRA-" + InDBX); }
double TCatalogPricing::fGetCabinetBoxPartPrice(const std::string& InCBX) const { return cabinetPriceColumn("CBX-" + InCBX); }
double TCatalogPricing::fGetSpeciePartPrice(const std::string& InSPC) const { return cabinetPriceColumn("SPC-" + InSPC); }

double TCatalogPricing::fGetDoorDFPartPrice(const std::string& InUpperDoorPriceCol, const std::string& InLowerDoorPriceCol,
                                            const std::string& InShallowDFPriceCol, const std::string& InDeepDFPriceCol,
                                            int InUpperDoor, int InLowerDoor, int InUpTallDoor, int InLoTallDoor,
                                            int InShallowDF, int InDeepDF, int InOF, const std::string& InPartType) {
    const DoorDFTable& t = doorDF();
    auto hasColumn = [&](const std::string& col) { return !col.empty() && t.columns.count(upperAscii(col)) > 0; };
    struct Piece {
        const char* row;
        const std::string& col;
        int count;
    };
    const Piece pieces[] = {
        {"UpperDoor", InUpperDoorPriceCol, InUpperDoor}, {"LowerDoor", InLowerDoorPriceCol, InLowerDoor},
        {"TallDoor", InUpperDoorPriceCol, InUpTallDoor}, {"TallDoor", InLowerDoorPriceCol, InLoTallDoor},
        {"DF", InShallowDFPriceCol, InShallowDF},        {"DeepDF", InDeepDFPriceCol, InDeepDF},
        {"OF", InUpperDoorPriceCol, InOF},
    };
    double sum = 0.0;
    bool notOffered = false;
    for (const Piece& p : pieces) {
        // A missing column marks the whole price not offered even when that piece's count is 0,
        // since this test comes before the count test.
        if (!hasColumn(p.col)) {
            notOffered = true;
            continue;
        }
        if (p.count == 0) continue;
        auto it = t.rows.find(p.row);
        if (it == t.rows.end()) continue;  // a missing row counts as 0
        const double v = it->second[p.col].toDouble();
        // A stored -1 marks the piece not offered; otherwise the price times the count is added,
        // e.g. 2 upper doors at 45 and 1 drawer front at 30 give 120.
        if (v == -1.0) {
            notOffered = true;
            continue;
        }
        sum += v * p.count;
    }
    double result = notOffered ? -1.0 : sum;
    // A non-empty InPartType replaces the sum by that row's value in its column, even when a piece
    // was not offered; a missing row gives -1, and a missing column leaves the result -1 already,
    // since that column also failed above.
    if (!InPartType.empty()) {
        const std::string& col = InPartType == "DFSq" ? InShallowDFPriceCol : InUpperDoorPriceCol;
        if (hasColumn(col)) {
            auto it = t.rows.find(InPartType);
            result = it == t.rows.end() ? -1.0 : it->second[col].toDouble();
        }
    }
    return result;
}

double TCatalogPricing::fGetDoorDFPartPrice(const PartPriceContext& c, const std::string& InPartType) {
    return fGetDoorDFPartPrice(c.InUpDoorPriceCol, c.InLoDoorPriceCol, c.InShallowDFPriceCol, c.InDeepDFPriceCol,
                               c.InUpperDoor, c.InLowerDoor, c.InUpTallDoor, c.InLoTallDoor, c.InShallowDF,
                               c.InDeepDF, c.InOF, InPartType);
}

bool TCatalogPricing::fCabinetAllowed(const PartPriceContext& c) const {
    auto text = [&](const char* col) { return rtrim(cat_.fGetText(CatTable::Cabinets, col)); };
    auto flag = [&](const char* col) { return cat_.fGetBool(CatTable::Cabinets, col); };

    // Each rule refuses on its first failure; an empty mask allows any choice number.
    if (!cabinetMaskAllows(text("CatalogMask"), c.InCatalogNo)) return false;
    if (!cabinetMaskAllows(text("StyleMask"), c.InStyleNo)) return false;
    if (!cabinetMaskAllows(text("BoxConstMask"), c.InCabBoxConst)) return false;
    if (!cabinetMaskAllows(text("SpecieMask"), c.InSpecieNo)) return false;
    if (flag("MulDoors") && !c.InCabStyleMulDoors) return false;
    if (flag("Cut4GlsDoors") && !c.InCabStyleCut4GlsDoors) return false;
    if (flag("MINTCab") && !c.InCabStyleAllowMINT) return false;
    const std::string grain = text("DoorGrain");
    // A cabinet with a grain accepts only styles of that grain; an empty grain accepts any.
    if (!grain.empty() && grain != c.InCabStyleDoorGrain) return false;
    if (flag("Handicap") && !c.InCabStyleAllowHandicap) return false;
    if (c.InCabStyleInset && !flag("AllowInset")) return false;
    if (c.InCustUpDoorMitered && !flag("AllowUpMiter")) return false;
    if (c.InCustLoDoorMitered && !flag("AllowLoMiter")) return false;
    if (c.InCustUpDoorSlab && !flag("AllowUpSlab")) return false;
    if (c.InCustLoDoorSlab && !flag("AllowLoSlab")) return false;
    const bool fivePieceWidth = flag("5PCWidthRule");
    // A cabinet under the five-piece width rule is refused for such a style when the drawer-front
    // choice is "5" or not set, and for any room whose "HAN" choice has the nine-width rule.
    if (c.InCabStyle5PCWidthRule && (c.InDFChoice == "5" || c.InDFChoice.empty()) && fivePieceWidth) return false;
    if (c.InRmParmsNineWidthRule && fivePieceWidth) return false;
    if (flag("5PCHeightRule") && c.InDFChoice == "5") return false;
    const std::string bomp = text("BompConst");
    // Only the first two characters of the style's BompConst are compared, e.g. cabinet "AB" with
    // style "ABX".
    if (!bomp.empty() && bomp != c.InBompConst.substr(0, 2)) return false;
    return true;
}

double TCatalogPricing::fGetPartPrice(const PartPriceContext& c) {
    const std::string& f = c.InPriceType;
    double p = -1.0;
    if (f == "CBX" || f == "CBXD") {
        double box = fGetCabinetBoxPartPrice(c.InCBXPriceCol);
        // Only a real price is scaled: -1 (not offered) and -2 (custom) keep their meaning.
        if (c.InCBXUpcharge != 0.0 && box >= 0.0) box = roundHalfEven(box * c.InCBXUpcharge);
        double doors = 0.0;
        // Doors are priced only when a count is above 0, so a box-only part needs no door columns:
        // box 200 with up-charge 1.1 gives 220, plus 0.
        if (c.InUpperDoor > 0 || c.InLowerDoor > 0 || c.InUpTallDoor > 0 || c.InLoTallDoor > 0 || c.InShallowDF > 0 ||
            c.InDeepDF > 0 || c.InOF > 0)
            doors = fGetDoorDFPartPrice(c);
        p = (box != -1.0 && doors != -1.0) ? box + doors : -1.0;
    } else if (f == "SPC") {
        p = fGetSpeciePartPrice(c.InSPCPriceCol);
    } else if (f == "DODF") {
        p = fGetDoorDFPartPrice(c);
    } else if (f == "DBX") {
        p = fGetDrawerBoxPartPrice(c.InDRAPriceCol);
    } else if (f == "ALL" || f == "ALLSQFT") {
        // Both formulas read the one "PriceCol-ALL" column.
        p = cabinetPriceColumn("PriceCol-ALL");
    } else {
        // An empty or unknown formula reads the room's column, e.g. "PriceCol-ABCRSM*STD".
        p = cabinetPriceColumn("PriceCol-" + c.InStyle);
    }

    // The cabinet rules are checked only when a formula is set; parts of plain styles are never
    // refused here.
    if (!f.empty() && !fCabinetAllowed(c)) p = -1.0;

    const int t = cat_.fGetPartType();
    // Prices stored in hundredths; a negative marker is not a price and stays as it is.
    if (((t >= 80 && t <= 99) || (t >= 106 && t <= 115)) && p >= 0.0) p = p / 100.0;
    // These part types override the formula and the cabinet rules: type 100 is always 4000 and
    // type 55 always its drawer-box column.
    if (t == 100) p = 4000.0;
    if (t == 55) p = fGetDrawerBoxPartPrice(c.InDRAPriceCol);

    const double itemUp = fGetCabinetItemUpcharge();
    // Only a positive price is scaled, so 0 and the negative markers keep their meaning; e.g.
    // 12.50 with 1.2 gives 15.00.
    if (p > 0.0 && itemUp != 0.0) p = roundHalfEven(p * itemUp);
    return p;
}

bool TCatalogPricing::fPartAvailable(const std::string& PartName, const PartPriceContext& c) {
    const std::string notAvailable = "Part:  " + PartName + "  Not Available with ";
    // Drawer-box parts need only the room's drawer-box column; the other formulas and rules are
    // not consulted.
    if (fPartTypeDrawerBoxPricing()) {
        if (fGetDrawerBoxPartPrice(c.InDRAPriceCol) == -1.0) {
            port_.info(notAvailable + "Room - Drawer Box Type");
            return false;
        }
        return true;
    }
    const double price = fGetPartPrice(c);
    // A square-inch part is refused for any negative price, including -2 (custom); other parts
    // only for -1, so custom-priced parts can still be added.
    if (price == -1.0 || (fCustomPartTypeSqInch() && price < 0.0)) {
        port_.info(notAvailable + cat_.StyleName());
        return false;
    }
    return true;
}

}  // namespace lumenta
