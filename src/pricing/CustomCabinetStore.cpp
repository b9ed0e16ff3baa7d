/*
 * Keeps one dealer-entered description and cost per quote part, keyed by quote, room and part
 * numbers, in the QuoteCustomCabinets table. Every public call first runs ensureOpen, which opens
 * the table on first use and again whenever the engine has closed it. set replaces a row with a
 * delete and an insert in one transaction, so repeated sets leave one row for the key.
 * pruneOrphans compares against QuoteParts to drop rows whose part is gone.
 */
#include "pricing/CustomCabinetStore.h"

#include "core/Text.h"
#include "quote/QuoteSchema.h"

namespace lumenta {

CustomCabinetStore::CustomCabinetStore(TableEngine& engine, std::string directory)
    : engine_(engine), dir_(std::move(directory)) {}

const TableSchema& CustomCabinetStore::schema() {
    return quoteSchema("QuoteCustomCabinets");
}

void CustomCabinetStore::ensureOpen() {
    // The flag alone is not enough: if the engine no longer has the table open, it is opened
    // again.
    if (open_ && engine_.isOpen(schema().name)) return;
    // Set-up makes the table and a migration adds it to an older store: a missing file is an
    // error that names it.
    engine_.openTable(dir_, schema());
    open_ = true;
}

std::optional<CustomCabinetCost> CustomCabinetStore::find(int quoteNo, int roomId, int partId) {
    ensureOpen();
    Rows r = engine_.query(
        "SELECT Description, Cost FROM QuoteCustomCabinets WHERE QuoteNo = ? AND RoomId = ? AND "
        "PartId = ?",
        {quoteNo, roomId, partId});
    // No row means no cost has been entered, and the caller gets nullopt rather than a zero cost.
    if (r.empty()) return std::nullopt;
    return CustomCabinetCost{r[0].s("Description"), r[0].d("Cost")};
}

void CustomCabinetStore::set(int quoteNo, int roomId, int partId, const CustomCabinetCost& cost) {
    ensureOpen();
    auto tx = engine_.begin({schema().name});
    engine_.exec("DELETE FROM QuoteCustomCabinets WHERE QuoteNo = ? AND RoomId = ? AND PartId = ?",
                 {quoteNo, roomId, partId});
    // The description is cut to a UTF-8 prefix bounded by 80, and its trailing whitespace is
    // removed before it is stored.
    const std::string d = rtrim(utf8Prefix(cost.description, 80));
    engine_.exec(
        "INSERT INTO QuoteCustomCabinets (QuoteNo, RoomId, PartId, Description, Cost) VALUES (?, ?, ?, ?, ?)",
        {quoteNo, roomId, partId, d, cost.cost});
    tx.commit();
}

void CustomCabinetStore::remove(int quoteNo, int roomId, int partId) {
    ensureOpen();
    engine_.exec("DELETE FROM QuoteCustomCabinets WHERE QuoteNo = ? AND RoomId = ? AND PartId = ?",
                 {quoteNo, roomId, partId});
}

void CustomCabinetStore::pruneOrphans() {
    ensureOpen();
    // The subquery reads QuoteParts, so that table is opened too when the engine does not have it
    // yet.
    if (!engine_.isOpen("QuoteParts")) engine_.openTable(dir_, quoteSchema("QuoteParts"));
    engine_.exec(
        "DELETE FROM QuoteCustomCabinets WHERE NOT EXISTS (SELECT 1 FROM QuoteParts p WHERE p.QuoteNo = "
        "QuoteCustomCabinets.QuoteNo AND p.RoomId = QuoteCustomCabinets.RoomId AND p.PartId = "
        "QuoteCustomCabinets.PartId)");
}

}  // namespace lumenta
