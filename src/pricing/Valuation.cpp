// Part valuation: every part of a room priced against the catalog and written back.
#include "pricing/Valuation.h"

#include <cmath>

#include "catalog/PrCatalogPricing.h"
#include "core/Money.h"
#include "core/NumberText.h"
#include "pricing/CustomCabinetStore.h"
#include "quote/PrQuote.h"

namespace lumenta {

// Values the parts of a quote room against the catalog and writes the results into the QuoteParts
// and QuoteMods records. valuePart asks the ValuationSource for the part's catalog pricing. It
// takes the extended list amount from extendedListPrice and the modification amounts from
// pLoadModsAndAmounts, then adds hardware, door, finished-end and shipping figures from the room's
// RoomPricing. Every caller must load room_ through beginRoom before valuing, and all values are
// computed before a transaction opens, so messages shown through the port never wait inside a
// write. pCheckForPriceForecast sets the session's forecast factor, and valuePart multiplies the
// list price by it.
Fields PartValues::fields() const {
    return {{"ListPrice", ListPrice},     {"ModsAmt", ModsAmt},       {"DrwCt4", DrwCt4},
            {"DrwCt7", DrwCt7},           {"DrwAmt4", DrwAmt4},       {"DrwAmt7", DrwAmt7},
            {"HingeCt", HingeCt},         {"HingeAmt", HingeAmt},     {"DoorPullCt", DoorPullCt},
            {"DrwPullCt", DrwPullCt},     {"GripCT", GripCT},         {"GripAmt", GripAmt},
            {"UpperDoorCt", UpperDoorCt}, {"LowerDoorCt", LowerDoorCt}, {"TallDoorCt", TallDoorCt},
            {"DFCt", DFCt},               {"DeepDFCt", DeepDFCt},     {"UpperDoorAmt", UpperDoorAmt},
            {"LowerDoorAmt", LowerDoorAmt}, {"TallDoorAmt", TallDoorAmt}, {"DFAmt", DFAmt},
            {"DeepDFAmt", DeepDFAmt},     {"FinEndsCt", FinEndsCt},   {"FEAmt", FEAmt},
            {"ShipUnit", ShipUnit},       {"Cubes", Cubes},           {"TotalPrice", TotalPrice},
            {"CNA", CNA}};
}

namespace {

// Thin wrappers over the catalog's part-type tests, used to choose the area formula in
// extendedListPrice.
bool sqInch(int t) { return fCustomPartTypeSqInch(t); }
bool sqFeet(int t) { return fCustomPartTypeSqFeet(t); }
bool metric(int t) { return fCustomPartTypeMetric(t); }

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

// True only when the catalog type is priced by area, is not fixed price, and has a width or height
// of zero or less.
bool fUnsizedCustomItem(int catalogPartType, double width, double height) {
    const bool byArea = fCustomPartTypeSqInch(catalogPartType) || fCustomPartTypeSqFeet(catalogPartType) ||
                        fCustomPartTypeMetric(catalogPartType);
    return byArea && !fCustomFixedPrice(catalogPartType) && (width <= 0 || height <= 0);
}

TValuation::TValuation(TQuote& quote, ValuationSource& source, Session& session, UserPort& port, Clock& clock)
    : q_(quote), src_(source), session_(session), port_(port), clock_(clock) {}

// Returns the list amount of the whole quantity. `available` turns false only for a custom cabinet
// without a stored cost, and the caller then marks the part not available.
double TValuation::extendedListPrice(const Row& part, const CatalogPartPricing& cp, double unit, int qty,
                                     bool& available) {
    available = true;
    // The custom type is the catalog's (the quote record's PartType is only written once a
    // size was chosen).
    const int type = cp.partType;
    double w = part.d("Width"), h = part.d("Height");
    const bool unsized = fUnsizedCustomItem(type, w, h);
    if (unsized) {
        // Valued at the smallest size the catalog allows, and never below the minimum.
        w = cp.minWidth;
        h = cp.minHeight;
    }
    // The part's own PartType or the catalog's can select this branch. Its cost comes from the
    // custom-cabinet store, keyed by quote, room and part, and not from the catalog. With no store
    // set, or no entry, the part is unavailable and the amount is 0.
    if (part.i("PartType") == 100 || type == 100) {
        std::optional<CustomCabinetCost> c;
        if (customCabinets_)
            c = customCabinets_->find(static_cast<int>(part.i("QuoteNo")), static_cast<int>(part.i("RoomId")),
                                      static_cast<int>(part.i("PartId")));
        if (!c) {
            available = false;
            return 0;
        }
        return qty * c->cost;
    }
    // A custom-priced item (-2) is priced by the maker: no list amount of its own, never a negative one.
    const double perPiece = unit < 0 ? 0.0 : unit;
    if (TQuote::fCustomFixedPrice(type)) return qty * perPiece;
    // The up-charge multiplies the whole price, so it acts as a factor and not as an added
    // fraction. It applies only when the style has a price type and the factor is positive.
    auto itemUpCharge = [&](double price) {
        if (cp.stylePriceType && cp.itemUpCharge > 0) return roundHalfEven(cp.itemUpCharge * price);
        return price;
    };
    if (sqInch(type)) {
        // Width times height times the per-square-inch price. For example, 12 by 30 at 0.1 gives
        // 36. The custom-door minimum is then a floor, except when the unit is -1.
        double price = roundHalfEven(w * h * unit);
        if (price < cp.custDoorMin && unit != -1) price = cp.custDoorMin;
        if (unsized && price < cp.unsizedMinimum()) price = cp.unsizedMinimum();
        return itemUpCharge(price) * qty;
    }
    const bool isMetric = metric(type);
    if (sqFeet(type) || isMetric) {
        // The area is in square feet, the unit the source's square-foot prices take. For example,
        // 24 by 30 inches gives 720 / 144 = 5.
        const double area = isMetric ? w * h / 92903.0 : w * h / 144.0;
        double e = 0, minimum = 0;
        // The first matching case sets the price. Metal inserts are priced by style and finish, a
        // metal species by area alone, and a positive unit price times area. Without a unit price,
        // drawer-front cabinets use the drawer-front rate and other cabinets the door rate, and
        // that rate is also the minimum, so at least one square foot is charged.
        if (TQuote::fCustomMetalInserts(type)) {
            e = src_.metalDoorPrice(part.s("PartStyle"), part.s("PartFinish"), area);
        } else if (cp.catalogSpeciesMetal) {
            e = src_.custDoorPrice(area);
        } else if (unit > 0) {
            e = unit * area;
        } else if (cp.shallowDF > 0 || cp.deepDF > 0) {
            e = area * cp.dfSqFootPrice;
            minimum = cp.dfSqFootPrice;
        } else {
            e = area * cp.doorSqFootPrice;
            minimum = cp.doorSqFootPrice;
        }
        double price = roundHalfEven(e);
        // For plywood panels the panel minimum replaces the rate chosen above.
        if (!isMetric && TQuote::fCustomPlyPan(type)) minimum = cp.plyPanelMin;
        if (price < minimum && unit != -1) price = minimum;
        // End fillers and wainscot never come out below one unit price, however small their area.
        if (!isMetric && TQuote::fCustomEndFillerWainscot(type) && price < unit) price = unit;
        if (unsized && price < cp.unsizedMinimum()) price = cp.unsizedMinimum();
        price = itemUpCharge(price);
        // The foil extra is added per piece after the up-charge, so the up-charge does not apply
        // to it.
        if (isMetric && TQuote::fCustomFoilDoorDF(type)) price += cp.custDoorExtra;
        return price * qty;
    }
    // Types priced neither by area nor fixed are charged per piece.
    return qty * perPiece;
}

// Fills the drawer and roll-out counts from the catalog's per-cabinet figures, then values each
// modification in place in `mods`. Unavailable ones get MNA set, and modAmt sums the available
// ones.
void TValuation::pLoadModsAndAmounts(const Row& part, const CatalogPartPricing& cp, int qty, int& no4, int& no7,
                                     double& modAmt, int& noRod, std::vector<ModInput>& mods) {
    no4 = qty * cp.drw4;
    no7 = qty * cp.drw7;
    noRod = qty * cp.rollOuts;
    modAmt = 0;
    (void)part;
    const RoomPricing& r = room_;
    for (auto& m : mods) {
        // This replaces the MNA read from the record, so availability is decided again on every
        // valuation.
        m.result = ModValue{static_cast<int>(m.row.i("ModId")), 0, false};
        const int modNo = static_cast<int>(m.row.i("ModNo"));
        std::optional<CatalogModDef> def = src_.findMod(cp.groupNo, modNo);
        if (!def) {
            // Gone from the catalog: contributes nothing.
            m.result.MNA = true;
            continue;
        }
        struct Test {
            int choice;
            const std::string* mask;
            const char* what;  // nullptr: the style test
            const char* mullion;
        };
        // The style test comes first. Only the first failing test is reported, and it names the
        // choice that ruled the modification out.
        const Test tests[] = {
            {r.styleNo, &def->styleMask, nullptr, nullptr},
            {r.cbxNo, &def->boxMask, "for the chosen Box Construction.", nullptr},
            {r.spcNo, &def->specieMask, "for the chosen Specie.", nullptr},
            {r.updNo, &def->upperDoorMask, "for the chosen Upper Door.", nullptr},
            {r.drfNo, &def->dfMask, "for the chosen Drawer Front.", nullptr},
            {r.cupdNo, &def->cupdMask, "for the chosen Custom Upper Door.", "UP"},
            {r.clodNo, &def->clodMask, "for the chosen Custom Lower Door.", "LO"},
            {r.cdfsNo, &def->cdfsMask, "for the chosen Custom Shallow Drawer Front.", nullptr},
            {r.cdfdNo, &def->cdfdMask, "for the chosen Custom Deep Drawer Front.", nullptr},
        };
        const char* failed = nullptr;
        bool styleFailed = false;
        for (const auto& t : tests) {
            // A room with no choice for a code is never restricted by that code's mask.
            if (t.choice <= 0) continue;  // the room has no choice for this code
            // The style mask must be there; an empty other mask does not restrict.
            bool ok = fMaskAllows(*t.mask, t.choice, t.what != nullptr);
            // Only the custom upper and lower door tests also check that a mullion door fits the
            // modification's style.
            if (ok && t.mullion) ok = src_.mullionDoorFits(t.choice, t.mullion, m.row.s("ModStyle"));
            if (!ok) {
                failed = t.what;
                styleFailed = t.what == nullptr;
                break;
            }
        }
        if (styleFailed || failed) {
            port_.info("Mod: " + quoted(def->name) + " Not Available " +
                       (styleFailed ? "For " + r.styleName : std::string(failed)));
            m.result.MNA = true;
            continue;
        }
        bool depend = false;
        // The dependent price is used when any modification of the same part carries the named
        // ModNo.
        if (def->dependModNo > 0)
            for (const auto& o : mods)
                if (o.row.i("ModNo") == def->dependModNo) depend = true;
        double price = src_.modPrice(*def, m.row, depend) * qty;
        // When the catalog gives no price, the record's own SingleLP times the quantity is used
        // instead.
        if (price == 0 && m.row.d("SingleLP") != 0) price = qty * m.row.d("SingleLP");
        m.result.ListPrice = price;
        modAmt += price;
        // A drawer-removing modification takes one quantity's drawers off each positive count. The
        // count then becomes 0, so a second such modification subtracts nothing more. For example,
        // qty 2 with drw4 3 gives 6, and this step takes it to 0.
        if (def->removesDrawers) {
            if (no4 > 0) no4 -= qty * cp.drw4;
            if (no7 > 0) no7 -= qty * cp.drw7;
            if (noRod > 0) noRod -= qty * cp.rollOuts;
        }
    }
}

PartValues TValuation::valuePart(const Row& part, std::vector<ModInput>& mods) {
    // A factor never set would zero every list price, so 0 is read as 1.
    if (session_.GlobalForecastFactor == 0.0) session_.GlobalForecastFactor = 1.0;
    const std::string name = part.s("PartName");
    const int qty = static_cast<int>(part.i("Qty"));
    PartValues v;
    // Each result starts from its record's MNA with no price. A part that is not found or not
    // available returns before its modifications are valued, and keeps these results.
    for (auto& m : mods) m.result = ModValue{static_cast<int>(m.row.i("ModId")), 0, m.row.b("MNA")};

    CatalogPartPricing cp = src_.pricePart(part);
    if (!cp.found) {
        port_.error("Part:  " + quoted(name) + " Not Found in Price List");
        // A part missing from the price list returns the catalog tree to its first class and marks
        // the whole set of parts not all valid.
        src_.resetTree();
        session_.GlobalAllPartsOk = false;
        v.CNA = true;
        return v;
    }
    const double unit = cp.unitPrice;
    bool available = true;
    double list = extendedListPrice(part, cp, unit, qty, available);
    if (unit == -1 || !available) {
        port_.info("Part:  " + quoted(name) + " Not Available For " + room_.styleName);
        session_.GlobalAllPartsOk = false;
        v.CNA = true;
        return v;
    }
    // The forecast factor applies only to the part's own list price, not to the modifications or
    // hardware. For example, 200 at 1.05 gives 210.
    v.ListPrice = roundHalfEven(list * session_.GlobalForecastFactor);
    v.HingeCt = qty * cp.hinges;
    v.DoorPullCt = qty * cp.doorPulls;
    v.DrwPullCt = qty * cp.drawerPulls;

    int noRod = 0;
    pLoadModsAndAmounts(part, cp, qty, v.DrwCt4, v.DrwCt7, v.ModsAmt, noRod, mods);

    const RoomPricing& r = room_;
    v.DrwAmt4 = r.dra1 * v.DrwCt4;
    v.DrwAmt7 = r.dra2 * v.DrwCt7;
    // Grips are counted from doors and drawers before the roll-outs are added below.
    v.GripCT = qty * cp.doors + v.DrwCt4 + v.DrwCt7;
    if (r.dra3 > 0) {
        // Roll-outs are priced as drawers but were not counted as grips.
        v.DrwAmt4 += r.dra3 * noRod;
        v.DrwCt4 += noRod;
    }
    v.HingeAmt = r.hin1 * v.HingeCt;
    // When both are enabled, the HAN value wins, and its first value is preferred when it is
    // positive.
    if (r.hdoEnabled) v.GripAmt = r.hdo3 * v.GripCT;
    if (r.hanEnabled) v.GripAmt = r.han3 * v.GripCT;
    if (r.hanEnabled && v.GripCT > 0 && r.han1 > 0) v.GripAmt = r.han1 * v.GripCT;

    // Under the raw formula "CBXD" every door and drawer-front count stays 0.
    if (cp.rawFormula != "CBXD") {
        v.UpperDoorCt = qty * cp.upperDoors;
        v.LowerDoorCt = qty * cp.lowerDoors;
        v.TallDoorCt = qty * (cp.upperTall + cp.lowerTall);
        // Without any shallow or deep drawer fronts, all drawer fronts are counted as shallow.
        v.DFCt = (cp.shallowDF == 0 && cp.deepDF == 0) ? qty * cp.allDF : qty * cp.shallowDF;
        v.DeepDFCt = qty * cp.deepDF;
    }
    // Door amounts are priced per piece only under the "CBX" formula. Otherwise the counts are
    // written with zero amounts.
    if (cp.formula == "CBX") {
        v.UpperDoorAmt = v.UpperDoorCt * cp.upperDoorPrice;
        v.LowerDoorAmt = v.LowerDoorCt * cp.lowerDoorPrice;
        v.TallDoorAmt = qty * cp.upperTall * cp.upperTallPrice + qty * cp.lowerTall * cp.lowerTallPrice;
        v.DFAmt = v.DFCt * cp.dfPrice;
        v.DeepDFAmt = v.DeepDFCt * cp.deepDFPrice;
    }

    SideRules rules;
    rules.autoFinished = cp.autoFinishedSides || r.finishedExterior;
    rules.autoUnfinished = cp.autoUnfinishedSides;
    rules.foldBlindParts = cp.foldBlindParts;
    const int finishType = static_cast<int>(part.i("FinishSType"));
    // Compared as written: "Both" of a chosen side still gets its ends, "BOTH" of an override does not.
    const std::string word = sideWord("FinishSType", finishType, rules);
    // Finished ends are charged only when neither the cabinet nor the room finishes the sides
    // already.
    if (!cp.autoFinishedSides && !r.finishedExterior && word != "BOTH" && word != "2BOTH") {
        const std::string letter = sideLetter("FinishSType", finishType, rules);
        if (letter == "B") {
            // Both sides count by the catalog's factor, and the count is truncated to a whole
            // number. For example, qty 3 at factor 1.5 gives 4 ends, while the amount uses the
            // full 4.5.
            v.FinEndsCt = static_cast<int>(qty * cp.finEndFactor);
            v.FEAmt = cp.finEndPricePerCab * qty * cp.finEndFactor;
        } else if (letter == "L" || letter == "R") {
            v.FinEndsCt = qty;
            v.FEAmt = qty * cp.finEndPricePerCab;
        }
    }

    v.ShipUnit = qty * cp.shipUnits;
    v.Cubes = qty * (r.cartoned ? cp.cubesCarton : cp.cubes);
    // Incomplete sides do not stop the valuation. They only report the part and clear the
    // all-parts-valid flag.
    if (!fPartSidesComplete(part, rules)) {
        port_.info("Side Selection Incomplete For:  " + name);
        session_.GlobalAllPartsOk = false;
    }
    // Shipping units and cubes are not part of the total.
    v.TotalPrice = v.total();
    v.CNA = false;
    return v;
}

// Builds one UPDATE whose columns follow fields() in order, with the parameters pushed in the same
// order, and then one UPDATE for each modification. The caller opens and commits the transaction.
void TValuation::writePart(const Row& part, const PartValues& v, const std::vector<ModInput>& mods) {
    TableEngine& e = q_.engine();
    Fields f = v.fields();
    std::string sql = "UPDATE QuoteParts SET ";
    Params p;
    for (std::size_t i = 0; i < f.size(); ++i) {
        sql += (i ? ", " : "") + f[i].first + " = ?";
        p.push_back(f[i].second);
    }
    sql += " WHERE QuoteNo = ? AND RoomId = ? AND PartId = ?";
    p.push_back(part["QuoteNo"]);
    p.push_back(part["RoomId"]);
    p.push_back(part["PartId"]);
    e.exec(sql, p);
    for (const auto& m : mods)
        e.exec("UPDATE QuoteMods SET ListPrice = ?, MNA = ? WHERE QuoteNo = ? AND RoomId = ? AND PartId = ? AND "
               "ModId = ?",
               {m.result.ListPrice, m.result.MNA, part["QuoteNo"], part["RoomId"], part["PartId"], m.result.ModId});
}

void TValuation::pCycleThruPartsTable() {
    // Clearing first keeps rooms valued earlier, and never written, out of this write.
    held_.clear();
    valueCurrentRoom();
    writeValuedRooms();
}

void TValuation::valueCurrentRoom() {
    const int quoteNo = q_.fGetQuoteNo(), roomId = q_.fGetRoomIdInteger();
    // Without a current quote and room nothing is held, and writeValuedRooms returns at once.
    if (!quoteNo || !roomId) return;
    TableEngine& e = q_.engine();
    room_ = src_.beginRoom(q_.roomRow());
    HeldRoom h;
    h.parts = e.query("SELECT * FROM QuoteParts WHERE QuoteNo = ? AND RoomId = ? ORDER BY PartId", {quoteNo, roomId});
    Rows modRows = e.query("SELECT * FROM QuoteMods WHERE QuoteNo = ? AND RoomId = ? ORDER BY PartId, ModId",
                           {quoteNo, roomId});
    // Modifications are grouped by PartId. Parts without any get an empty list at the valuation
    // below.
    for (const auto& m : modRows) h.modsByPart[m.i("PartId")].push_back({m, {}});

    // Every message is shown before the write starts, so no box waits inside a transaction.
    h.values.reserve(h.parts.size());
    // values stays index-aligned with parts, and writeValuedRooms relies on this.
    for (const auto& p : h.parts) h.values.push_back(valuePart(p, h.modsByPart[p.i("PartId")]));
    held_.push_back(std::move(h));
}

void TValuation::writeValuedRooms() {
    if (held_.empty()) return;
    // held_ is emptied before the write starts, so a failed write leaves nothing to be written
    // again by a later call.
    std::vector<HeldRoom> rooms = std::move(held_);
    held_.clear();
    TableEngine& e = q_.engine();
    // Both tables are written within the one transaction, and the changes take effect at the
    // commit below.
    auto tx = e.begin({"QuoteParts", "QuoteMods"});
    for (auto& h : rooms)
        for (std::size_t i = 0; i < h.parts.size(); ++i)
            writePart(h.parts[i], h.values[i], h.modsByPart[h.parts[i].i("PartId")]);
    tx.commit();
    const int partId = q_.fGetPartIdInteger();
    if (partId) q_.FindPart(partId);  // reread the current part with its new values
}

// Values only the current part: nothing happens without one, and the room is positioned first so
// the catalog answers for its choices.
void TValuation::pCalculatePartsValues() {
    const int partId = q_.fGetPartIdInteger();
    if (!partId) return;
    room_ = src_.beginRoom(q_.roomRow());
    Row part = q_.partRow();
    std::vector<ModInput> mods;
    for (const auto& m : q_.engine().query(
             "SELECT * FROM QuoteMods WHERE QuoteNo = ? AND RoomId = ? AND PartId = ? ORDER BY ModId",
             {part["QuoteNo"], part["RoomId"], part["PartId"]}))
        mods.push_back({m, {}});
    // Valued before the transaction opens, so any message is answered before the write.
    PartValues v = valuePart(part, mods);
    auto tx = q_.engine().begin({"QuoteParts", "QuoteMods"});
    writePart(part, v, mods);
    tx.commit();
    q_.FindPart(partId);
}

void TValuation::pCheckForPriceForecast() {
    // Reset first, so every early return leaves list prices unscaled.
    session_.GlobalForecastFactor = 1.0;
    const int roomNo = q_.fGetRoomNo();
    room_ = src_.beginRoom(q_.roomRow());
    // Quotes with an e-mail status, or priced under another price version, never get a forecast.
    if (!q_.fGetEMailStatus().empty()) return;
    if (q_.fGetQuotePriceVers() != session_.GlobalVersionData) return;
    const std::string sty = q_.roomRow().s("STY");
    TableEngine& e = q_.engine();
    q_.ensureOpen("CabStyleForecast");
    Rows f = e.query("SELECT ForecastDate, Surcharge FROM CabStyleForecast WHERE StyleAbbrev = ? LIMIT 1", {sty});
    // A missing row or a surcharge of exactly 1 changes nothing, but it still marks the room as
    // handled.
    if (f.empty() || f[0].d("Surcharge") == 1.0) {
        GlobalLastForecastRoom = roomNo;
        return;
    }
    const double surcharge = f[0].d("Surcharge");
    const std::string date = f[0].s("ForecastDate");  // ISO yyyy-MM-dd
    // ISO dates compare correctly as strings. Once the date is reached, the surcharge applies
    // without a question, and an empty date never counts as reached.
    if (!date.empty() && clock_.now().isoDate() >= date) {
        session_.GlobalForecastFactor = surcharge;
    } else if (roomNo != GlobalLastForecastRoom) {
        // The surcharge is shown as a percentage increase. For example, 1.035 gives about 350
        // hundredths, that is 3.5.
        double p = roundHalfEven((surcharge - 1) * 10000) / 100;
        const std::string percent = formatReal(p, 6);
        std::string dateText = date;
        // A yyyy-MM-dd date is shown as MM/dd/yyyy, and any other length is shown as stored.
        if (date.size() == 10) dateText = date.substr(5, 2) + "/" + date.substr(8, 2) + "/" + date.substr(0, 4);
        const std::string styleName = room_.styleName.empty() ? sty : room_.styleName;
        if (port_.confirm(styleName + " has a forecast price " + "increase of " + "\r" + percent + "%" +
                          " on " + dateText + "!\r" + "Do you want to use these forecast?"))
            session_.GlobalForecastFactor = surcharge;
    }
    GlobalLastForecastRoom = roomNo;
}

}  // namespace lumenta
