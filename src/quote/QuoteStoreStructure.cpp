// Migration of quote stores written by older programs.
#include "quote/QuoteStoreStructure.h"

#include <algorithm>
#include <vector>

#include "core/NumberText.h"
#include "quote/QuoteSchema.h"

namespace lumenta {

namespace {

// One step from the structure before `to`: the tables it gives this program's layout (fields,
// widths and indexes as QuoteSchema declares them), with every row kept, and the tables it adds
// to the store (made empty when their file is missing).
struct Step {
    int to;
    std::vector<const char*> rebuilt;
    std::vector<const char*> added = {};
};
const Step kSteps[] = {
    {2, {"QuoteParts"}},               // PartStyle holds 30 characters (it held 10)
    {3, {}, {"QuoteCustomCabinets"}},  // the custom cabinets' costs join the store's list
    {4, {"ImportList"}},               // a listed file name holds 80 characters (it held 30)
};
static_assert(std::size(kSteps) == kQuoteStoreStructure - 1, "one step for every structure after the first");

// The tables a migration needs, opened from the store's folder as declared; those that were not
// open before are closed again at the end.
class OpenedHere {
public:
    OpenedHere(TableEngine& e, const std::string& dir, const std::vector<std::string>& tables) : e_(e) {
        for (const auto& t : tables)
            if (!e_.isOpen(t)) {
                e_.openTable(dir, quoteSchema(t));
                opened_.push_back(t);
            }
    }
    ~OpenedHere() {
        for (const auto& t : opened_)
            if (e_.isOpen(t)) e_.closeTable(t);
    }
    OpenedHere(const OpenedHere&) = delete;
    OpenedHere& operator=(const OpenedHere&) = delete;

private:
    TableEngine& e_;
    std::vector<std::string> opened_;
};

int readStructure(TableEngine& e, const std::string& dir) {
    const Rows r =
        e.query("SELECT VersionInfo FROM VersionInfo WHERE VersionCategory = ?", {kStoreStructureCategory});
    if (r.empty()) return 1;
    const auto n = parseInteger<int>(r[0].s("VersionInfo"));
    if (!n || *n < 1)
        throw DbError("The quote store in " + dir + " records no valid structure (" +
                      kStoreStructureCategory + " = \"" + r[0].s("VersionInfo") + "\").");
    return *n;
}

void refuseNewer(const std::string& dir, int found) {
    if (found <= kQuoteStoreStructure) return;
    throw DbError("The quote store in " + dir + " was written by a newer Lumenta (store structure " +
                  std::to_string(found) + "; this program knows structures up to " +
                  std::to_string(kQuoteStoreStructure) + "). It is left as it is: use the newer program.");
}

}  // namespace

int structureThatAdded(std::string_view table) {
    for (const Step& s : kSteps)
        for (const char* t : s.added)
            if (iequals(t, table)) return s.to;
    return 1;
}

int quoteStoreStructure(TableEngine& engine, const std::string& directory) {
    OpenedHere open(engine, directory, {"VersionInfo"});
    return readStructure(engine, directory);
}

int migrateQuoteStore(TableEngine& engine, const std::string& directory,
                      const std::function<void()>& beforeCommit) {
    std::vector<std::string> tables = {"VersionInfo"};
    for (const Step& s : kSteps)
        for (const char* t : s.rebuilt)
            if (std::find(tables.begin(), tables.end(), t) == tables.end()) tables.push_back(t);
    OpenedHere open(engine, directory, {"VersionInfo"});
    const int found = readStructure(engine, directory);
    refuseNewer(directory, found);
    if (found == kQuoteStoreStructure) return found;

    // A new table's file is made before the transaction (a file cannot join one it is not in
    // yet); an empty table with the old number is a store the next opening migrates again.
    for (const Step& s : kSteps)
        if (s.to > found)
            for (const char* t : s.added)
                if (!TableEngine::tableFileExists(directory, t)) {
                    try {
                        engine.createTable(directory, quoteSchema(t));
                    } catch (const DbError&) {
                        if (!TableEngine::tableFileExists(directory, t)) throw;  // else made meanwhile
                    }
                }

    OpenedHere openSteps(engine, directory, tables);
    Transaction tx = engine.begin(tables);
    // Read again under the write locks: another workstation may have migrated it meanwhile.
    const int now = readStructure(engine, directory);
    refuseNewer(directory, now);
    if (now == kQuoteStoreStructure) return found;
    for (const Step& s : kSteps) {
        if (s.to <= now) continue;
        for (const char* t : s.rebuilt)
            engine.rebuildTable(t, quoteSchema(t));
    }
    const Params entry = {std::to_string(kQuoteStoreStructure), kStoreStructureCategory};
    if (engine.exec("UPDATE VersionInfo SET VersionInfo = ? WHERE VersionCategory = ?", entry) == 0)
        engine.exec("INSERT INTO VersionInfo (VersionInfo, VersionCategory) VALUES (?, ?)", entry);
    if (beforeCommit) beforeCommit();
    tx.commit();
    return found;
}

}  // namespace lumenta
