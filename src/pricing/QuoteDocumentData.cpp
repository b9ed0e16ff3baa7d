/*
 * Turns a quote that priceQuote has already valued into a DocumentInput for the quote documents,
 * reading the records, names and texts the document prints from the quote store and the catalog.
 * gatherDocumentInput walks the valued rooms in their given order. For each room it reads the room
 * record, builds the heading through CatalogHeading and roomHeadingLines, and opens the room with
 * beginRoom before partOf prices and describes each of its parts. Add-ons are read per room and
 * then for room id 0 as the job's. Amounts are copied from the valuation's totals and are not
 * recomputed.
 */
#include "pricing/QuoteDocumentData.h"

#include <algorithm>
#include <cctype>

#include "catalog/PrCatalog.h"
#include "catalog/PrCatalogPricing.h"
#include "core/Clock.h"
#include "core/Text.h"
#include "pricing/CatalogValuationSource.h"
#include "pricing/ValuationSource.h"
#include "quote/PrQuote.h"
#include "ui/DlgDimensions.h"

namespace lumenta {

namespace {

// Passes each char as unsigned char, because std::toupper is undefined for negative values other
// than EOF.
std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

// The room's chosen names, read from the catalog positioned on the room.
class CatalogHeading : public RoomHeadingSource {
public:
    // Answers roomHeadingLines from the catalog. The room's choices are read once here. The room
    // record is held by reference, so it must outlive this object; gatherDocumentInput only uses
    // it inside one call.
    CatalogHeading(TCatalog& cat, TCatalogPricing& pricing, const Row& room)
        : cat_(cat), pricing_(pricing), room_(room), choices_(roomChoicesOf(room)) {}
    std::string name(const std::string& code) const override {
        const int parm = parmNo(code);
        // A parameter the catalog lacks, or one the room left unchosen, gives an empty name, so
        // roomHeadingLines drops its optional line.
        return parm > 0 ? cat_.ChoiceName(parm, pricing_.roomChoiceNo(choices_, code)) : "";
    }
    std::string abbrev(const std::string& code) const override {
        const int parm = parmNo(code);
        return parm > 0 ? cat_.ChoiceAbbrev(parm, pricing_.roomChoiceNo(choices_, code)) : "";
    }
    std::string custom(const std::string& code) const override {
        // Reads the room field named "Custom" plus the code, for example "CustomFN1", and gives
        // empty text when the record has no such field.
        const std::string field = "Custom" + code;
        return room_.has(field) ? room_.s(field) : "";
    }

private:
    // The parameter's number when the catalog has it and the room chose it; else 0.
    int parmNo(const std::string& code) const {
        // A choice number of zero or less counts as no choice, even when the catalog knows the
        // code.
        if (!cat_.fFindParmCode(code) || pricing_.roomChoiceNo(choices_, code) <= 0) return 0;
        return cat_.GetParmNo(code);
    }
    TCatalog& cat_;
    TCatalogPricing& pricing_;
    const Row& room_;
    RoomChoices choices_;
};

// Group abbreviation and class name; the abbreviation is left out when the class name holds
// it already and for the groups that name their classes fully.
// The catalog is on the part (pricePart found it).
std::string typeText(TCatalog& cat, int group) {
    // Returns empty text when the group or the part's class is not found. The containment test
    // ignores case, and an empty abbreviation is found in any name, so it gives the class name
    // alone. Example: abbreviation "AB" with class "Tall" gives "AB - Tall".
    if (!cat.FindGroup(group) || !cat.FindClass(cat.CabClassNo())) return {};
    const std::string abbrev = cat.GroupAbbrev(), cls = cat.ClassName();
    if (group == 4 || group == 8 || group == 9 || upper(cls).find(upper(abbrev)) != std::string::npos)
        return cls;
    return abbrev + " - " + cls;
}

std::vector<DocAddOn> addOnsOf(TQuote& q, int quoteNo, int roomId) {
    std::vector<DocAddOn> out;
    // Ordered by AddOnId so the lines print in the order they were entered. A roomId of 0 selects
    // the job's own add-ons.
    for (const Row& a : q.engine().query("SELECT AddOnName, WithTax, AddOnPrice, AddOnTax FROM QuoteAddOns "
                                         "WHERE QuoteNo = ? AND RoomId = ? "
                                         "ORDER BY AddOnId",
                                         {quoteNo, roomId}))
        out.push_back({a.s("AddOnName"), a.b("WithTax"), a.d("AddOnPrice"), a.d("AddOnTax")});
    return out;
}

DocPart partOf(TQuote& q, TCatalog& cat, ValuationSource& src, const Row& part, const RoomPricing& room,
               int quoteNo, int roomId) {
    DocPart p;
    p.part = part;
    // pricePart must run before typeText, because typeText reads the group and class at the
    // catalog position that pricePart leaves.
    const CatalogPartPricing cp = src.pricePart(part);
    if (cp.found) p.typeText = typeText(cat, cp.groupNo);
    // An item made to measure prints its size instead; a metal door also its style and finish.
    const int partType = src.partType(part);
    if (fSizedByDimension(partType)) {
        p.typeText = fBuildDeminsionDescription(partType, part.d("Width"), part.d("Height"));
        // The style and finish are right-trimmed, so fixed-width padding in the record does not
        // show before the size.
        if (TQuote::fCustomMetalInserts(partType))
            p.typeText = rtrim(part.s("PartStyle")) + " " + rtrim(part.s("PartFinish")) + " " + p.typeText;
    }
    const int qty = static_cast<int>(part.i("Qty"));
    const int fronts = cp.shallowDF + cp.deepDF;
    // The letters follow the cabinet's own side rules, as the cabinet page shows them.
    SideRules sides;
    sides.autoFinished = cp.autoFinishedSides || room.finishedExterior;
    sides.autoUnfinished = cp.autoUnfinishedSides;
    sides.foldBlindParts = cp.foldBlindParts;
    // Example: quantity 2 with one shallow and two deep fronts gives 6. With both counts at zero
    // and allDF 4, quantity 3 gives 12. A part missing from the catalog counts 0.
    p.dfCount = cp.found ? qty * (fronts != 0 ? fronts : cp.allDF) : 0;
    p.finishSide = sideLetter("FinishSType", static_cast<int>(part.i("FinishSType")), sides);
    p.blindSide = sideLetter("BlindSType", static_cast<int>(part.i("BlindSType")), sides);
    p.hingeSide = sideLetter("HingeSType", static_cast<int>(part.i("HingeSType")), sides);
    int no = 0;
    for (const Row& m : q.engine().query("SELECT ModNo, ListPrice, SingleLP, MNA FROM QuoteMods WHERE "
                                         "QuoteNo = ? AND RoomId = ? AND PartId = ? "
                                         "ORDER BY ModId",
                                         {quoteNo, roomId, part["PartId"]})) {
        // The number counts every mod row, including those skipped below, so a printed mod keeps
        // its position in the part's full list.
        ++no;
        if (!cp.found) continue;
        const auto def = src.findMod(cp.groupNo, static_cast<int>(m.i("ModNo")));
        if (!def) continue;
        double price = m.d("ListPrice");
        // A stored list price of zero falls back to quantity times the single price. Example:
        // quantity 3 at 12.50 gives 37.50.
        if (price == 0 && m.d("SingleLP") != 0) price = qty * m.d("SingleLP");
        p.mods.push_back({no, def->name, price, m.b("MNA")});
    }
    return p;
}

}  // namespace

DocumentInput gatherDocumentInput(TQuote& q, TCatalog& cat, TCatalogPricing& pricing, ValuationSource& src,
                                  const QuotePricingResult& valued, int style, const Session& session) {
    DocumentInput in;
    in.style = style;
    in.quoteNo = valued.QuoteNo;
    in.header = q.headerRow();
    in.dealer = q.dealerRow();
    in.programTitle = session.GlobalProgramTitle;
    in.versionText = session.GlobalProgramVersion;
    in.priceVersion = in.header.s("PriceVers");
    // An effective date that does not parse leaves versionDate empty.
    if (const auto d = parseIsoDate(in.header.s("EffectiveDate"))) in.versionDate = d->usDate();
    in.replacementOrder = q.fIsItAReplacementOrder();
    in.terms = termsOf(q);
    for (const RoomResult& rr : valued.rooms) {
        const Rows rooms = q.engine().query("SELECT * FROM QuoteRooms WHERE QuoteNo = ? AND RoomId = ?",
                                            {in.quoteNo, rr.RoomId});
        // A valued room whose record is no longer in QuoteRooms is left out of the document.
        if (rooms.empty()) continue;
        const Row& room = rooms[0];
        DocRoom r;
        r.roomId = rr.RoomId;
        r.roomNo = static_cast<int>(room.i("RoomNo"));
        r.roomName = room.s("RoomName");
        r.totals = rr.totals;
        r.parmsIncomplete = !src.roomParmsComplete(room);
        // The pricing of the room is passed into partOf for each of its parts; its
        // finishedExterior flag turns on automatic finished sides.
        const RoomPricing pricedRoom = src.beginRoom(room);
        r.styleName = pricedRoom.styleName;
        // Heading lines are built only when every room parameter is chosen; otherwise the heading
        // stays empty and parmsIncomplete is set.
        if (!r.parmsIncomplete)
            r.heading = roomHeadingLines(CatalogHeading(cat, pricing, room), room.b("DuoTone"));
        const std::string surcharge = pricing.fGetCatalogSurchargeDesc(roomChoicesOf(room));
        // An empty catalog description keeps the default "Materials Surcharge".
        if (!surcharge.empty()) r.surchargeText = surcharge;
        for (const Row& part :
             q.engine().query("SELECT * FROM QuoteParts WHERE QuoteNo = ? AND RoomId = ? ORDER BY PartId",
                              {in.quoteNo, rr.RoomId}))
            r.parts.push_back(partOf(q, cat, src, part, pricedRoom, in.quoteNo, rr.RoomId));
        r.addOns = addOnsOf(q, in.quoteNo, rr.RoomId);
        in.rooms.push_back(std::move(r));
    }
    // Job add-ons are the QuoteAddOns rows stored with room id 0.
    in.jobAddOns = addOnsOf(q, in.quoteNo, 0);
    in.job = valued.job;
    return in;
}

}  // namespace lumenta
