// Reading archive sets back: restoring a backup (replacing or appending) and importing one
// quote. A set is checked whole before the store is touched, and everything it writes is one
// change of the store: a refused, failed or killed restore or import leaves the store as it was.
#include <filesystem>

#include "quote/PrQuote.h"
#include "quote/QuoteArchiveSet.h"
#include "quote/QuoteStoreStructure.h"

namespace fs = std::filesystem;

namespace lumenta {

namespace {

inline constexpr const char* kMsgImportTransmitted1 =
    "The Quote cannot be written with the Current Stored QuoteNo.\r\r";
inline constexpr const char* kMsgImportTransmitted2 = "Reason: \r";
inline constexpr const char* kMsgImportTransmitted3 = "\r\rDo You want to Import this Quote as a new quote?";
inline constexpr const char* kMsgImportExists =
    "The Quote you are importing already exists.\r\rDo you want to Overwrite this quote?";
inline constexpr const char* kMsgImported = "The Quote has been imported as QuoteNo.:  ";

// The tables a restore writes: the set's tables, all in one change.
const std::vector<std::string>& restoreTables() {
    return archiveTables(ArchiveKind::Backup);
}

// The quote's own tables carry the quote number in their first field; the counter's QuoteNo is
// the next number to hand out, not a quote.
bool numberedByQuote(const std::string& table) {
    for (const auto& t : TQuote::detailTables())
        if (t == table) return true;
    return table == "QuoteCustomCabinets";
}

}  // namespace

void TQuote::insertArchiveRows(const std::string& table, const Rows& rows,
                               const std::function<Value(const Value&)>& quoteNo) {
    const std::vector<std::string> cols = columnNames(table);
    std::string list, marks;
    for (std::size_t i = 0; i < cols.size(); ++i) {
        list += (i ? ", " : "") + quoteIdent(cols[i]);
        marks += i ? ", ?" : "?";
    }
    const std::string sql = "INSERT INTO " + table + " (" + list + ") VALUES (" + marks + ")";
    const bool renumber = quoteNo && numberedByQuote(table);
    for (const Row& r : rows) {
        // Both files hold the store's layout (checked): values go over by position.
        Params p(r.values().begin(), r.values().end());
        if (renumber) p[0] = quoteNo(p[0]);
        engine_.exec(sql, p);
    }
}

std::string TQuote::fFindAllFiles(const std::string& InTableName) {
    const fs::path dir = fs::path(InTableName).parent_path();
    std::string missing;
    for (const auto& [name, size] : readArchiveList(engine_, InTableName)) {
        std::error_code ec;
        // A name that leaves the folder counts as missing: it is never looked for elsewhere.
        const bool plain = name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
                           name != "." && name != "..";
        if (!plain || !fs::is_regular_file(fs::symlink_status(dir / name, ec))) missing += "\r" + name;
    }
    return missing;
}

void TQuote::pDeleteAllQuotes() {
    const std::vector<std::string> tables = {"Dealer",      "QuoteHeaders", "QuoteRooms",
                                             "QuoteParts",  "QuoteMods",    "QuoteAddOns",
                                             "QuoteShipTo", "QuoteCustomCabinets"};
    auto tx = beginWrite(tables);
    for (const auto& t : tables) {
        engine_.exec("DELETE FROM " + t);
        step("empty " + t);
    }
    tx.commit();
}

int TQuote::pRestoreAllQuotes(const std::string& InTableName, bool AppendIt) {
    for (const auto& t : restoreTables())
        ensureOpen(t);
    const ArchiveSet set(engine_, InTableName, ArchiveKind::Backup, kQuoteStoreStructure);
    const ArchiveSetEntry* headers = set.entry("QuoteHeaders");
    const Rows headerRows = headers ? set.rows(*headers) : Rows();
    pClearHeaderFilter();
    pDumpTempTable();
    {
        Transaction tx = beginQuoteWrite();
        if (AppendIt) {
            // Every quote of the set gets the store's next number, in the set's order.
            for (const Row& h : headerRows)
                restoreMap_[h["QuoteNo"].toInt()] = fGetNextQuoteNo();
            step("number map");
        } else {
            pDeleteAllQuotes();
        }
        const auto mapped = [this](const Value& old) {
            auto it = restoreMap_.find(old.toInt());
            return Value(static_cast<std::int64_t>(it == restoreMap_.end() ? 0 : it->second));
        };
        for (const auto& e : set.entries()) {
            // An append keeps the store's dealer record.
            if (AppendIt && e.table == "Dealer") continue;
            insertArchiveRows(e.table, &e == headers ? headerRows : set.rows(e),
                              AppendIt ? std::function<Value(const Value&)>(mapped) : nullptr);
            step("restore " + e.table);
        }
        pUpdateControlTable();
        // Rows that belonged to no quote of the set were given the number 0.
        pQuoteDeleteQuote(0);
        tx.commit();
    }
    pDumpTempTable();
    pRefreshAll();
    return static_cast<int>(headerRows.size());
}

TQuote::ImportResult TQuote::fImportQuotes(const std::string& InTableName, const std::string& InProgramType) {
    for (const auto& t : restoreTables())
        ensureOpen(t);
    const ArchiveSet set(engine_, InTableName, ArchiveKind::SingleQuote, kQuoteStoreStructure);
    const ArchiveSetEntry* headers = set.entry("QuoteHeaders");
    const Rows headerRows = set.rows(*headers);
    const Row& header = headerRows.rows.at(0);
    ImportResult result;
    result.setQuoteNo = static_cast<int>(header.i("QuoteNo"));
    const int q = result.setQuoteNo;
    const std::string status = header.s("EmailStatus");
    // The questions come before the change: no lock is held while the user answers.
    bool asNew = true;
    if (!engine_.query("SELECT QuoteNo FROM QuoteHeaders WHERE QuoteNo = ?", {q}).empty()) {
        if (!status.empty()) {
            if (!port_.confirm(std::string(kMsgImportTransmitted1) + kMsgImportTransmitted2 + status +
                               kMsgImportTransmitted3))
                return result;
        } else {
            asNew = !port_.confirm(kMsgImportExists);
        }
    }
    {
        Transaction tx = beginQuoteWrite();
        int n = 0;
        if (asNew) {
            n = fGetNextQuoteNo();
        } else {
            // The quote may have been deleted meanwhile: then nothing is imported.
            if (engine_.query("SELECT QuoteNo FROM QuoteHeaders WHERE QuoteNo = ?", {q}).empty())
                return result;
            pQuoteDeleteQuote(q);
            n = q;
            result.overwritten = true;
        }
        step("import number");
        const auto toN = [n](const Value&) { return Value(static_cast<std::int64_t>(n)); };
        insertArchiveRows("QuoteHeaders", headerRows, toN);
        // An imported quote is open and held by no one, whatever it was where it came from.
        Fields reset = {{"ProgramType", InProgramType}};
        if (!status.empty()) reset.emplace_back("EmailStatus", "");
        if (!header.s("CurrentEditor").empty() || header.b("Editing"))
            reset.insert(reset.end(), {{"Editing", false}, {"CurrentEditor", ""}});
        updateRows("QuoteHeaders", reset, "QuoteNo = ?", {n});
        step("import QuoteHeaders");
        for (const auto& e : set.entries()) {
            if (&e == headers) continue;
            insertArchiveRows(e.table, set.rows(e), toN);
            step("import " + e.table);
        }
        tx.commit();
        result.newQuoteNo = n;
    }
    pRefreshAll();
    FindQuote(result.newQuoteNo);
    port_.info(kMsgImported + std::to_string(result.newQuoteNo));
    return result;
}

}  // namespace lumenta
