/*
 * Moves a quote's rooms, parts and modifications from an older price version's numbers onto the
 * running catalog, either as a dry run for a report or for real. TQuoteConversion walks the
 * quote's room, part and mod cursors, looks each stored code or abbreviation up again, writes only
 * values that differ and collects ConversionNote entries. reportQuoteConversion values the quote
 * under its old version when that catalog opens, then converts and values it again, all inside one
 * write transaction. It reads the part prices before and after, then rolls back.
 * updateQuoteToVersion runs the same conversion in a committed transaction and shows the held
 * messages afterwards.
 */
#include "pricing/QuoteConversion.h"

#include <algorithm>
#include <map>

#include "app/data/ClientLog.h"
#include "app/data/ProgramFolder.h"
#include "catalog/PrCatalog.h"
#include "catalog/PrCatalogModRules.h"
#include "core/Text.h"
#include "pricing/CustomCabinetStore.h"
#include "pricing/PricedCatalog.h"
#include "pricing/QuotePricing.h"
#include "pricing/Valuation.h"
#include "quote/PrQuote.h"

namespace lumenta {

// Built once on first call. pConvertQuoteRooms handles STY first and CAT last explicitly and walks
// the rest in this order. isFixedParm uses the list to keep the generic ParmN pass off these
// codes.
const std::vector<std::string>& conversionParmCodes() {
    static const std::vector<std::string> codes = {
        "STY",   "CBX",   "UPD",   "DRF",   "SPC",   "CUPD",  "COE-U", "CIE-U", "CSW-U",
        "CPN-U", "CLOD",  "COE-L", "CIE-L", "CSW-L", "CPN-L", "CDFS",  "COE-S", "CIE-S",
        "CSW-S", "CPN-S", "CDFD",  "COE-D", "CIE-D", "CSW-D", "CPN-D", "CAT"};
    return codes;
}

namespace {

// Linear search over the 26 fixed codes. A true result makes the generic ParmN loop skip the code,
// so no parameter is converted twice.
bool isFixedParm(const std::string& code) {
    const auto& codes = conversionParmCodes();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

TQuoteConversion::TQuoteConversion(TQuote& q, TCatalog& current, TCatalogMods& mods, UserPort& port)
    : q_(q), cat_(current), mods_(mods), port_(port) {}

// The room id is taken from wherever the quote cursor is now, so notes must be made while the room
// being converted is current.
void TQuoteConversion::note(int partId, const std::string& text) {
    notes_.push_back({q_.fGetRoomIdInteger(), partId, text});
}

// For each room, every part has its mods converted first and then the part itself; the room is
// converted after all its parts.
void TQuoteConversion::pConvertQuoteInfo() {
    for (bool room = q_.pRoomsFirst(); room; room = q_.pRoomsNext()) {
        for (bool part = q_.pPartsFirst(); part; part = q_.pPartsNext()) {
            for (bool mod = q_.pModsFirst(); mod; mod = q_.pModsNext())
                pConvertQuoteMods();
            pConvertQuoteParts();
        }
        // Rewinds the part cursor before the room step. The result is ignored, so a room without
        // parts is still converted.
        q_.pPartsFirst();
        pConvertQuoteRooms();
    }
    // Leaves the quote on its first room for the caller.
    q_.pRoomsFirst();
}

// Looks the mod's trimmed ModCode up again under the part's group. An equal number writes nothing.
// Example: stored ModNo 12 and a catalog answer of 15 sets 15 with no note. A catalog answer of 0
// sets 0 and notes that the mod is no longer offered.
void TQuoteConversion::pConvertQuoteMods() {
    const Row mod = q_.modRow();
    const std::string partName = q_.PartName();
    // A modification of a part the catalog no longer lists is looked up in group 1.
    const int group = cat_.FindPart(partName) ? static_cast<int>(cat_.fGetInt(CatTable::Cabinets, "GroupNo")) : 1;
    const std::string code = rtrim(mod.s("ModCode"));
    const int now = mods_.fGetModStrInteger(group, code);
    if (now == q_.ModNo()) return;
    if (now == 0) note(q_.fGetPartIdInteger(), "Modification " + code + " is no longer offered");
    q_.pSetModNo(now);
}

// A part missing from the running catalog is told to the user and noted, and its stored numbers
// are kept. Otherwise GroupNo and ClassNo are rewritten together, but only when either one differs
// from the catalog's value.
void TQuoteConversion::pConvertQuoteParts() {
    const std::string name = q_.PartName();
    if (!cat_.FindPart(name)) {
        port_.info("The PartName " + quoted(name) + " was not found !" + "\r\r" +
                   "Please choose another part from the parts list.");
        note(q_.fGetPartIdInteger(), "Part " + name + " is not in this price version");
        return;
    }
    const Row part = q_.partRow();
    const int group = static_cast<int>(cat_.fGetInt(CatTable::Cabinets, "GroupNo"));
    const int cls = cat_.CabClassNo();
    if (part.i("GroupNo") != group || part.i("ClassNo") != cls)
        q_.pUpdateOrderParts({{"GroupNo", group}, {"ClassNo", cls}});
}

// Example: with style "OAK" and stored "F1", a translate result of "OAK" leaves "F1" as the
// abbreviation. A result of "F2" uses "F2" instead.
int TQuoteConversion::convertFixedParm(const std::string& code, const std::string& style, const std::string& stored) {
    const std::string translated = cat_.fGetRmParmTranslateValue(style, code);
    // A translation row for the room's style decides; otherwise the room's own abbreviation.
    const std::string abbrev = translated != style ? translated : stored;
    // An empty abbreviation yields 0 without a lookup.
    const int number = abbrev.empty() ? 0 : cat_.fChoiceNoByAbbrev(code, abbrev);
    const int parmNo = cat_.GetParmNo(code);
    const Row room = q_.roomRow();
    const bool hasField = room.has(code);
    Fields values;
    // The parameter may live in two fields. The text field named after the code is written when
    // its trimmed value differs from abbrev. The numeric ParmN field is written only when parmNo
    // is positive, the field exists and its number differs.
    if (hasField && rtrim(room.s(code)) != abbrev) values.push_back({code, abbrev});
    if (parmNo > 0 && room.has("Parm" + std::to_string(parmNo)) && room.i("Parm" + std::to_string(parmNo)) != number)
        values.push_back({"Parm" + std::to_string(parmNo), number});
    // The "becomes" note needs a non-empty stored value that differs from abbrev. The "no longer
    // offered" note is separate, so one parameter can get both.
    if (abbrev != rtrim(stored) && !rtrim(stored).empty())
        note(0, cat_.fRuleParmName(code) + ": " + rtrim(stored) + " becomes " + abbrev);
    if (number == 0 && !abbrev.empty()) note(0, cat_.fRuleParmName(code) + ": " + abbrev + " is no longer offered");
    // Writes happen after both comparisons. The code-named field goes through SetChoiceAbbrev and
    // the ParmN field through SetChoiceNo.
    for (const auto& [field, value] : values) {
        if (field == code)
            q_.SetChoiceAbbrev(code, value.toString());
        else
            q_.SetChoiceNo(parmNo, static_cast<int>(value.toInt()));
    }
    // Returned whether or not anything was written.
    return number;
}

// Works in three steps. First STY, then the remaining fixed codes in list order, then CAT; their
// numbers are gathered in a RoomRuleContext. That context then goes to pGetNewChoiceInfo for every
// other parameter held in ParmN fields from Parm2 upward.
void TQuoteConversion::pConvertQuoteRooms() {
    const Row room = q_.roomRow();
    const std::string style = rtrim(room.s("STY"));
    // A code that has no field on the room row reads as empty.
    auto stored = [&](const std::string& code) { return room.has(code) ? rtrim(room.s(code)) : std::string(); };
    RoomRuleContext c;
    // Style first: its abbreviation may itself be translated.
    c.StyleNo = convertFixedParm("STY", style, style);
    for (const std::string& code : conversionParmCodes()) {
        if (code == "STY" || code == "CAT") continue;
        const int n = convertFixedParm(code, style, stored(code));
        // Only these codes feed the rule context. The other fixed codes are converted, but their
        // numbers are not kept.
        if (code == "CBX") c.CabBoxConst = n;
        else if (code == "UPD") c.UpperDoorNo = n;
        else if (code == "DRF") c.DrawerFrontNo = n;
        else if (code == "SPC") c.SpecieNo = n;
        else if (code == "CUPD") c.CustUpDoorNo = n;
        else if (code == "CLOD") c.CustLoDoorNo = n;
        else if (code == "CDFS") c.CustShallowDFNo = n;
        else if (code == "CDFD") c.CustDeepDFNo = n;
    }
    // A room with no stored catalog takes its catalog from the converted style, when that style is
    // found. Then CAT is converted like the other fixed codes.
    std::string catalog = stored("CAT");
    if (catalog.empty() && c.StyleNo > 0 && cat_.FindStyle(c.StyleNo)) catalog = rtrim(cat_.fCatalogLookup());
    c.CatalogNo = convertFixedParm("CAT", style, catalog);

    int discontinued = 0;
    // Walks Parm2, Parm3 and so on while the row has the field, stopping at the first missing one.
    // Codes with no name, fixed codes and empty abbreviations are skipped.
    for (int n = 2; room.has("Parm" + std::to_string(n)); ++n) {
        const std::string code = cat_.fParmCode(n);
        if (code.empty() || isFixedParm(code)) continue;
        const std::string abbrev = stored(code);
        if (abbrev.empty()) continue;
        int number = 0;
        // number starts at 0 and is read back after the call; a 0 counts as discontinued.
        cat_.pGetNewChoiceInfo(code, abbrev, c, number);
        if (number == 0) {
            ++discontinued;
            note(0, cat_.fRuleParmName(code) + ": " + abbrev + " is no longer offered");
        }
        // Reads the room row again rather than the room taken at the top, and writes only when the
        // number differs.
        if (q_.roomRow().i("Parm" + std::to_string(n)) != number) q_.SetChoiceNo(n, number);
    }
    // One message per room, however many of its parameters dropped out.
    if (discontinued > 0)
        port_.info("Please check the Rooms Page!!!\r\rSome of the Room Parameters for Room: " + q_.RoomName() + "\r" +
                   "have been Discontinued!");
}

// ---- report and update ---------------------------------------------------------------------

namespace {

// A snapshot of one part. available is the inverse of CNA.
struct PartState {
    std::string roomName, partName;
    long long qty = 0;
    double list = 0, total = 0;
    bool available = true;
};
using PartKey = std::pair<int, int>;

// The LEFT JOIN keeps parts whose room row is missing. Keying by (RoomId, PartId) makes the map
// iterate rooms in order and parts in order within each room; a repeated key keeps the last row.
std::map<PartKey, PartState> readParts(TQuote& q, int quoteNo) {
    std::map<PartKey, PartState> out;
    for (const Row& p : q.engine().query(
             "SELECT p.RoomId, p.PartId, p.PartName, p.Qty, p.ListPrice, p.TotalPrice, p.CNA, r.RoomName "
             "FROM QuoteParts p LEFT JOIN QuoteRooms r ON r.QuoteNo = p.QuoteNo AND r.RoomId = p.RoomId "
             "WHERE p.QuoteNo = ? ORDER BY p.RoomId, p.PartId",
             {quoteNo})) {
        PartState s;
        s.roomName = p.s("RoomName");
        s.partName = p.s("PartName");
        s.qty = p.i("Qty");
        s.list = p.d("ListPrice");
        s.total = p.d("TotalPrice");
        s.available = !p.b("CNA");
        out[{static_cast<int>(p.i("RoomId")), static_cast<int>(p.i("PartId"))}] = s;
    }
    return out;
}

// Prices the quote against the given catalog and returns the job total. Custom cabinets are used
// only when a store is passed. Throws DbError for an unknown quote.
double valueQuote(ProgramContext& ctx, TQuote& q, int quoteNo, PricedCatalog& pc, UserPort& port,
                  CustomCabinetStore* customs) {
    if (!q.FindQuote(quoteNo)) throw DbError("There is no quote " + std::to_string(quoteNo) + ".");
    TValuation val(q, *pc.source, ctx.session(), port, ctx.clock());
    if (customs) val.setCustomCabinets(customs);
    return priceQuote(q, val, termsOf(q)).job.varJobTotal;
}

}  // namespace

ConversionReport reportQuoteConversion(ProgramContext& ctx, TQuote& q, int quoteNo, PricedCatalog& current,
                                       const std::string& toVersion, UserPort& port, CustomCabinetStore* customs) {
    if (!q.FindQuote(quoteNo)) throw DbError("There is no quote " + std::to_string(quoteNo) + ".");
    ConversionReport r;
    r.quoteNo = quoteNo;
    r.fromVersion = q.fGetQuotePriceVers();
    r.toVersion = toVersion;
    // What the dry run says is reported, not shown; questions still reach the user.
    RecordingPort quiet(port, true);
    // The old catalog is opened before the store is held: opening tables waits for nobody.
    PricedCatalog old;
    // When fromVersion is empty, or the old version fails to open with a DbError, old stays empty.
    // The old side of the report then falls back to the stored prices, and oldValued stays false.
    try {
        if (!r.fromVersion.empty()) old = openPricedCatalogAt(ctx, q, quiet, r.fromVersion);
    } catch (const DbError&) {
        old = {};
    }
    // Everything from here up to rollback runs inside one write transaction over the detail
    // tables, so the version stamp, the conversion and both valuations are all undone.
    auto tx = q.beginWrite(TQuote::detailTables());
    if (old.cat) {
        r.oldJobTotal = valueQuote(ctx, q, quoteNo, old, quiet, customs);
        r.oldValued = r.oldJobTotalKnown = true;
    }
    // Taken after the old valuation. The old figures are the old version's prices when that
    // version opened, and the last stored prices otherwise.
    const auto before = readParts(q, quoteNo);
    // Drops what the old valuation said, so that messages holds only the conversion's texts.
    quiet.texts.clear();
    q.FindQuote(quoteNo);
    q.pSetQuotePriceVers(toVersion, ctx.session().GlobalVersionDate);
    TQuoteConversion conv(q, *current.cat, *current.mods, quiet);
    conv.pConvertQuoteInfo();
    // The conversion's texts are kept; the new valuation's texts are then discarded.
    r.messages = quiet.texts;
    quiet.texts.clear();
    r.newJobTotal = valueQuote(ctx, q, quoteNo, current, quiet, customs);
    const auto after = readParts(q, quoteNo);
    // The quote is found again after the rollback so the caller gets it positioned on this quote.
    tx.rollback();
    q.FindQuote(quoteNo);

    for (const ConversionNote& n : conv.notes())
        if (n.partId == 0) r.roomNotes.push_back(n);
    // One line per part that existed before the conversion. A part missing afterwards keeps the
    // ConversionLine defaults: new prices of 0 and available.
    for (const auto& [key, was] : before) {
        ConversionLine line;
        line.roomId = key.first;
        line.partId = key.second;
        line.roomName = was.roomName;
        line.partName = was.partName;
        line.qty = was.qty;
        line.oldList = was.list;
        line.oldTotal = was.total;
        line.oldAvailable = was.available;
        auto now = after.find(key);
        if (now != after.end()) {
            line.newList = now->second.list;
            line.newTotal = now->second.total;
            line.newAvailable = now->second.available;
        }
        for (const ConversionNote& n : conv.notes())
            if (n.roomId == key.first && n.partId == key.second) line.notes.push_back(n.text);
        // A part that turned unavailable with no note of its own gets a generic one naming the
        // target version.
        if (!line.newAvailable && line.oldAvailable && line.notes.empty())
            line.notes.push_back("Not available in " + toVersion);
        r.lines.push_back(std::move(line));
    }
    return r;
}

void updateQuoteToVersion(ProgramContext& ctx, TQuote& q, int quoteNo, PricedCatalog& current,
                          const std::string& version, const std::string& versionDate, UserPort& port) {
    if (!q.FindQuote(quoteNo)) throw DbError("There is no quote " + std::to_string(quoteNo) + ".");
    // The stamp and every converted record are one change: a failure or a kill half-way leaves
    // the quote as it was, still asking to be updated, never half converted under the new stamp.
    RecordingPort held(port, true);
    // Unlike the report, this uses beginQuoteWrite and is committed.
    auto tx = q.beginQuoteWrite();
    q.FindQuote(quoteNo);
    q.pSetQuotePriceVers(version, versionDate);
    TQuoteConversion conv(q, *current.cat, *current.mods, held);
    conv.pConvertQuoteInfo();
    // An exception before this point skips both the log line and the held messages.
    tx.commit();
    ctx.clientLog().pWriteLog(ctx.session().GlobalDealerId,
                              "Quote # " + std::to_string(quoteNo) + " updated to version " + version, 15);
    // Shown after the commit: nobody else waits on the store while the user reads them.
    for (const std::string& text : held.texts)
        port.info(text);
    // Leaves the quote positioned on this quote.
    q.FindQuote(quoteNo);
}

}  // namespace lumenta
