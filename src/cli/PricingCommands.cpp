// lumenta-cli price, mod, cabinet price, custom-cabinet: valuing quotes, modifying parts
// and asking what a cabinet costs in a room.
#include <cmath>
#include <memory>
#include <sstream>

#include "catalog/PrCatalogModRules.h"
#include "catalog/PrCatalogPricing.h"
#include "catalog/PrModsDialog.h"
#include "cli/PricedCatalog.h"
#include "cli/QuoteCommands.h"
#include "core/NumberText.h"
#include "core/Text.h"
#include "pricing/CatalogValuationSource.h"
#include "pricing/CustomCabinetStore.h"
#include "pricing/QuotePricing.h"
#include "pricing/Valuation.h"
#include "quote/QuoteRecords.h"

namespace lumenta::cli::quotecmd {

namespace {

// Uses the same 10 that the JSON numbers pass to jsonNumber, so text and JSON print values alike.
std::string num(double v) { return formatReal(v, 10); }

using Named = std::vector<std::pair<const char*, double>>;

// Name and value pairs in a fixed order, which both the JSON and the text output follow. ShipUnit
// and Cubes come from the room's sums, not from its own fields.
Named roomValues(const RoomTotals& t) {
    return {{"varRmCabsAndPartsListPrice", t.varRmCabsAndPartsListPrice},
            {"varRmFinishUpCharge", t.varRmFinishUpCharge},
            {"varRmCatalogUpCharge", t.varRmCatalogUpCharge},
            {"varRmFFProfileUpCharge", t.varRmFFProfileUpCharge},
            {"varRmVeridanSPCUpcharge", t.varRmVeridanSPCUpcharge},
            {"varRmVeridanCBXUpcharge", t.varRmVeridanCBXUpcharge},
            {"varRmExteriorUC", t.varRmExteriorUC},
            {"varRmSubTotal", t.varRmSubTotal},
            {"varRmCustomerPrice", t.varRmCustomerPrice},
            {"varRmDealerCost", t.varRmDealerCost},
            {"varRmFreight", t.varRmFreight},
            {"varRmFreightTax", t.varRmFreightTax},
            {"varRmTAddOn", t.varRmTAddOn},
            {"varRmNTAddOn", t.varRmNTAddOn},
            {"varRmAOTax", t.varRmAOTax},
            {"varRmFreightAndTAO", t.varRmFreightAndTAO},
            {"varRmSalesTax", t.varRmSalesTax},
            {"varRmInstallation", t.varRmInstallation},
            {"varRmInstallAndNTAO", t.varRmInstallAndNTAO},
            {"varRmTotal", t.varRmTotal},
            {"ShipUnit", t.sums.ShipUnit},
            {"Cubes", t.sums.Cubes}};
}

// The job counterpart of roomValues, with the same order. Here ShipUnit and Cubes sit directly on
// the job totals.
Named jobValues(const JobTotals& j) {
    return {{"varJobCabsAndPartsListPrice", j.varJobCabsAndPartsListPrice},
            {"varJobFinishUpCharge", j.varJobFinishUpCharge},
            {"varJobCatalogUpCharge", j.varJobCatalogUpCharge},
            {"varJobFFProfileUpCharge", j.varJobFFProfileUpCharge},
            {"varJobVeridanSPCUpcharge", j.varJobVeridanSPCUpcharge},
            {"varJobVeridanCBXUpcharge", j.varJobVeridanCBXUpcharge},
            {"varJobExteriorUC", j.varJobExteriorUC},
            {"varJobSubTotal", j.varJobSubTotal},
            {"varJobCustomerPrice", j.varJobCustomerPrice},
            {"varJobDealerCost", j.varJobDealerCost},
            {"varJobFreight", j.varJobFreight},
            {"varJobFreightTax", j.varJobFreightTax},
            {"varJobTAddOn", j.varJobTAddOn},
            {"varJobNTAddOn", j.varJobNTAddOn},
            {"varJobAOTax", j.varJobAOTax},
            {"varJobFreightAndTAO", j.varJobFreightAndTAO},
            {"varJobSalesTax", j.varJobSalesTax},
            {"varJobInstallation", j.varJobInstallation},
            {"varJobInstallAndNTAO", j.varJobInstallAndNTAO},
            {"varJobTotal", j.varJobTotal},
            {"ShipUnit", j.ShipUnit},
            {"Cubes", j.Cubes}};
}

// Writes only the members, with a comma before every one but the first; the caller writes the
// braces around them.
void jsonNamed(std::ostream& os, const Named& values) {
    bool first = true;
    for (const auto& [n, v] : values) {
        os << (first ? "" : ", ") << jsonString(n) << ": " << jsonNumber(v, 10);
        first = false;
    }
}

// ---- price ------------------------------------------------------------------------------

void writePriceJson(std::ostream& os, TableEngine& e, const QuotePricingResult& res,
                    const std::vector<std::string>& messages) {
    // Parts and mods are read back from the engine after valuation, so the JSON shows what was
    // stored, not the in-memory results.
    os << "{\"QuoteNo\": " << res.QuoteNo << ", \"rooms\": [";
    for (std::size_t i = 0; i < res.rooms.size(); ++i) {
        const RoomResult& r = res.rooms[i];
        os << (i ? ", " : "") << "{\"RoomId\": " << r.RoomId << ", \"RoomName\": " << jsonString(r.RoomName)
           << ", \"parts\": [";
        // Ordering by PartId and then ModId keeps the output the same from run to run.
        Rows parts = e.query("SELECT * FROM QuoteParts WHERE QuoteNo = ? AND RoomId = ? ORDER BY PartId",
                             {res.QuoteNo, r.RoomId});
        for (std::size_t p = 0; p < parts.size(); ++p) {
            os << (p ? ", " : "") << "{";
            bool first = true;
            // jsonFields clears first once it writes a field, so "mods" gets its leading comma
            // only when a field came before it.
            jsonFields(os, "QuoteParts", parts[p], first);
            os << (first ? "" : ", ") << "\"mods\": [";
            Rows mods = e.query(
                "SELECT ModId, ModCode, ListPrice, MNA FROM QuoteMods WHERE QuoteNo = ? AND "
                "RoomId = ? AND PartId = ? ORDER BY ModId",
                {res.QuoteNo, r.RoomId, parts[p]["PartId"]});
            for (std::size_t m = 0; m < mods.size(); ++m) {
                os << (m ? ", " : "") << "{";
                bool f = true;
                jsonFields(os, "QuoteMods", mods[m], f);
                os << "}";
            }
            os << "]}";
        }
        os << "], \"totals\": {";
        jsonNamed(os, roomValues(r.totals));
        os << "}}";
    }
    os << "], \"job\": {";
    jsonNamed(os, jobValues(res.job));
    os << ", \"freightCaption\": " << jsonString(res.job.freightCaption) << "}, \"messages\": [";
    // The messages are the texts the recording port collected during valuation.
    for (std::size_t i = 0; i < messages.size(); ++i)
        os << (i ? ", " : "") << jsonString(messages[i]);
    os << "]}\n";
}

// The text form prints the same stored rows and totals as the JSON but leaves the recorded
// messages out.
void writePriceText(std::ostream& os, TableEngine& e, const QuotePricingResult& res) {
    os << "Quote " << res.QuoteNo << "\n";
    for (const RoomResult& r : res.rooms) {
        os << "Room " << r.RoomId << "  " << escapedField(r.RoomName) << "\n";
        for (const auto& p : e.query("SELECT * FROM QuoteParts WHERE QuoteNo = ? AND RoomId = ? ORDER BY PartId",
                                     {res.QuoteNo, r.RoomId})) {
            os << "  " << p.s("PartId") << "  " << p.s("Qty") << " x " << escapedField(p.s("PartName"))
               << "  list " << num(p.d("ListPrice")) << "  mods " << num(p.d("ModsAmt")) << "  total "
               << num(p.d("TotalPrice")) << (p.b("CNA") ? "  NOT AVAILABLE" : "") << "\n";
            for (const auto& m : e.query("SELECT ModId, ModCode, ListPrice, MNA FROM QuoteMods WHERE QuoteNo = ? AND "
                                         "RoomId = ? AND PartId = ? ORDER BY ModId",
                                         {res.QuoteNo, r.RoomId, p["PartId"]}))
                os << "      mod " << m.s("ModId") << " " << escapedField(m.s("ModCode")) << "  "
                   << num(m.d("ListPrice")) << (m.b("MNA") ? "  NOT AVAILABLE" : "") << "\n";
        }
        for (const auto& [n, v] : roomValues(r.totals)) os << "  " << n << ": " << num(v) << "\n";
    }
    os << "Job\n";
    for (const auto& [n, v] : jobValues(res.job)) os << "  " << n << ": " << num(v) << "\n";
    os << "  freightCaption: " << res.job.freightCaption << "\n";
}

int runPrice(CliContext& c) {
    const bool json = c.args.flag("json");
    auto w = c.args.positional();
    if (w.size() != 1) throw UsageError("price takes one quote number.");
    Store s = openStore(c, CatalogUse::Required);
    TQuote& q = *s;
    const int quoteNo = number(w[0], "Q");
    selectQuote(q, quoteNo);
    // Wraps the command's port and keeps each shown text, so the JSON can list them as messages.
    RecordingPort port(c.port());
    PricedCatalog pc = openPricedCatalog(c, q, port);
    ProgramContext& ctx = c.program();
    CustomCabinetStore customs(ctx.engine(), q.storeDirectory());
    // Orphaned custom-cabinet entries are pruned before valuation, so only entries with a part are
    // used.
    customs.pruneOrphans();
    // The parts are valued and their results written under the write lock: no other
    // workstation changes a line between its reading and the writing of its price. Messages
    // of the command line never wait for an answer, so nobody waits on a question.
    auto tx = q.beginWrite(TQuote::detailTables());
    // Selected again under the write lock, so every line is valued from what the lock protects.
    selectQuote(q, quoteNo);
    TValuation val(q, *pc.source, ctx.session(), port, ctx.clock());
    val.setCustomCabinets(&customs);
    QuotePricingResult res = priceQuote(q, val, termsOf(q));
    // The output is built first and printed only after the commit, so a failing commit prints no
    // prices.
    std::ostringstream os;
    if (json)
        writePriceJson(os, ctx.engine(), res, port.texts);
    else
        writePriceText(os, ctx.engine(), res);
    tx.commit();
    c.out << os.str();
    return 0;
}

const CommandRegistrar priceCommand("price",
                                    "price Q [--json]\n"
                                    "Value every room of quote Q as the documents do, store the part results and "
                                    "print them with the room and job totals.",
                                    runPrice);

// ---- mod --------------------------------------------------------------------------------

int runMod(CliContext& c) {
    // All options are taken before positional(), which rejects any option left over.
    const auto qty = c.args.option("qty");
    const auto dim = c.args.option("dim");
    const auto side = c.args.option("side");
    const auto comment = c.args.option("comment");
    const auto price = c.args.option("price");
    const auto door = c.args.option("door");
    const auto insert = c.args.option("insert");
    auto w = c.args.positional();
    // The words are add or delete, then Q, R and P, and then the mod code for add or the mod id
    // for delete.
    if (w.size() != 5 || (w[0] != "add" && w[0] != "delete")) throw UsageError("Unknown or incomplete mod command.");
    Store s = openStore(c, CatalogUse::Required);
    TQuote& q = *s;
    if (!enterQuote(c, q, number(w[1], "Q"))) return 1;
    selectRoom(q, number(w[2], "R"));
    selectPart(q, number(w[3], "P"));
    PricedCatalog pc = openPricedCatalog(c, q, c.port());
    TModsDialog dlg(q, *pc.cat, *pc.pricing, *pc.mods, c.port());
    Row part = q.partRow();
    // A part whose group and name allow no modifications ends with 1 before the dialog opens.
    if (!dlg.fPartHasMods(static_cast<int>(part.i("GroupNo")), part.s("PartName"))) return 1;
    dlg.FormActivate();
    if (w[0] == "delete") {
        const int modId = number(w[4], "M");
        if (!q.FindMod(modId)) {
            c.port().info("Modification " + std::to_string(modId) + " is not on this part.");
            return 1;
        }
        // The mod's number is searched in the dialog's selected list. When several entries match,
        // the last one is used.
        const int modNo = q.ModNo();
        const auto& sel = dlg.selectedList();
        int index = -1;
        for (std::size_t i = 0; i < sel.size(); ++i)
            if (sel[i].modNo == modNo) index = static_cast<int>(i);
        // No match, a failed selection or a failed removal all end with 1, and the dialog is then
        // not deactivated.
        if (index < 0 || !dlg.ModsSelectedListClick(index) || !dlg.UnSelectBtnClick()) return 1;
        dlg.FormDeactivate();
        return 0;
    }
    // The group number is read from the catalog's current Cabinets record, and the code is looked
    // up within that group.
    const int groupNo = static_cast<int>(pc.cat->fGetInt(CatTable::Cabinets, "GroupNo"));
    const int modNo = pc.cat->fGetModNo(groupNo, w[4]);
    // A mod number of zero or below means the code is not in the group.
    if (modNo <= 0) {
        c.port().info("Mod Not Found  **  (" + w[4] + ") **  ");
        return 1;
    }
    if (!dlg.ModsAvailListClick(modNo)) {
        // The dialog's error text is shown only when it has one; the command ends with 1 either
        // way.
        if (!dlg.errorText().empty()) c.port().info(dlg.errorText());
        return 1;
    }
    auto& e = dlg.entry();
    // --qty and --dim both fill the entry's number, so when both are given the --dim value is
    // kept.
    if (qty) e.number = money(*qty, "--qty");
    if (dim) e.number = money(*dim, "--dim");
    if (side) e.side = *side;
    // The comment goes through the input rules of QuoteMods.ModComment before it is stored.
    if (comment) e.comment = fieldInput("QuoteMods", "ModComment", *comment).toString();
    if (price) e.listPrice = money(*price, "--price");
    if (door) dlg.cbMtlDoorChange(*door);
    if (insert) e.insert = *insert;
    if (!dlg.SelectBtnClick()) return 1;
    dlg.FormDeactivate();
    // Prints the text of the last entry in the selected list once the selection has succeeded.
    c.out << dlg.selectedList().back().text << "\n";
    return 0;
}

const CommandRegistrar modCommand("mod",
                                  "mod add Q R P CODE [--qty N] [--dim X] [--side Left|Right|Both] [--comment T "
                                  "--price X] [--door D --insert I]\n"
                                  "mod delete Q R P M\n"
                                  "Add a modification to a part through the Modify Cabinet rules, or remove one.",
                                  runMod);

// ---- custom-cabinet -----------------------------------------------------------------------

int runCustomCabinet(CliContext& c) {
    const auto cost = c.args.option("cost");
    const auto description = c.args.option("description");
    auto w = c.args.positional();
    // The words are "set", Q, R and P, and --cost is required.
    if (w.size() != 4 || w[0] != "set" || !cost) throw UsageError("Unknown or incomplete custom-cabinet command.");
    // No catalog is opened, because storing a cost needs no pricing.
    Store s = openStore(c, CatalogUse::None);
    TQuote& q = *s;
    if (!enterQuote(c, q, number(w[1], "Q"))) return 1;
    selectRoom(q, number(w[2], "R"));
    selectPart(q, number(w[3], "P"));
    const double value = money(*cost, "--cost");
    // A negative cost is a usage error (exit 2); zero is accepted.
    if (value < 0) throw UsageError("--cost must not be negative.");
    CustomCabinetStore store(c.program().engine(), q.storeDirectory());
    // The description is read as an 80-character text field.
    const FieldDef descriptionField{"--description", FieldType::Text, 80};
    CustomCabinetCost entry{
        description ? QuoteRecords::fromInput(descriptionField, *description).toString() : "", value};
    // Without --description the stored description is kept, and only the cost is replaced.
    if (!description)
        if (auto old = store.find(q.fGetQuoteNo(), q.fGetRoomIdInteger(), q.fGetPartIdInteger()))
            entry.description = old->description;
    store.set(q.fGetQuoteNo(), q.fGetRoomIdInteger(), q.fGetPartIdInteger(), entry);
    return 0;
}

const CommandRegistrar customCabinetCommand("custom-cabinet",
                                            "custom-cabinet set Q R P --cost X [--description T]\n"
                                            "Keep the cost of one custom cabinet of a part (part type 100).",
                                            runCustomCabinet);

// ---- cabinet price ------------------------------------------------------------------------

int runCabinetPrice(CliContext& c) {
    const auto quoteNo = c.args.option("quote");
    const auto roomId = c.args.option("room");
    auto w = c.args.positional();
    if (w.size() != 1 || !quoteNo || !roomId) throw UsageError("cabinet price NAME --quote Q --room R");
    Store s = openStore(c, CatalogUse::Required);
    TQuote& q = *s;
    selectQuote(q, number(*quoteNo, "--quote"));
    selectRoom(q, number(*roomId, "--room"));
    PricedCatalog pc = openPricedCatalog(c, q, c.port());
    if (!pc.cat->FindPart(w[0])) {
        c.port().error("Part:  \"" + w[0] + "\"  Not Found in Price List");
        return 1;
    }
    RoomChoices room = roomChoicesOf(q.roomRow());
    PartPriceContext ctx = pc.pricing->fGetPartPriceContext(room, PriceContextUse::CabinetPage);
    // As the page's description: a cabinet the room's choices rule out reads "N/A".
    const double price = pc.pricing->fCabinetAllowed(ctx) ? pc.pricing->fGetPartPrice(ctx) : -1.0;
    c.out << fCabinetDescText(pc.cat->fGetCabDesc("VT"), w[0], price, pc.cat->fGetPartType()) << "\n";
    return 0;
}

int runCabinet(CliContext& c) {
    // Takes the raw words, options included, so runCabinetPrice can read --quote and --room again
    // from the new list.
    auto w = c.args.words();
    if (w.empty() || w[0] != "price") throw UsageError("Unknown cabinet command.");
    w.erase(w.begin());
    CliContext& ctx = c;
    // ctx refers to c itself, so this replaces the args of the caller's context with the words
    // after "price".
    ctx.args = ArgList(w);
    return runCabinetPrice(ctx);
}

const CommandRegistrar cabinetCommand("cabinet",
                                      "cabinet price NAME --quote Q --room R\n"
                                      "The description and price of a cabinet in a room, as the cabinet page shows them.",
                                      runCabinet);

}  // namespace
}  // namespace lumenta::cli::quotecmd
