// The source checker: what the builder would refuse, plus what would break the rules and
// pricing once built (missing columns and tables, references to numbers that do not exist).

#include <charconv>
#include <filesystem>
#include <map>
#include <set>

#include "catalog/CatalogBuilder.h"
#include "catalog/CatalogBuilderSource.h"
#include "catalog/CatalogSchema.h"

namespace fs = std::filesystem;

namespace lumenta {

using namespace catalogsource;

namespace {

// Reads a kept cell with the same rules as an Integer column, so '+3', ' 3 ' and '3.0' give 3.
// Missing, empty, malformed or out-of-range text gives nullopt, and the checks then skip that
// cell.
std::optional<std::int64_t> asInt(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    std::string error;
    auto v = convertCell(*text, FieldDef{"", FieldType::Integer, 0}, error);
    if (!v || v->isNull()) return std::nullopt;
    return v->toInt();
}

// Cross-table checks over scanned tables. run copies each table's own problems, indexes the
// readable catalog tables by base name, and then runs each check through that index. Checks read
// only kept columns, so an absent or unreadable table or column silently skips the checks that
// need it. run moves problems_ out, so one Checker serves one run.
class Checker {
public:
    Checker(const std::vector<ScannedTable>& tables, std::vector<std::string> order)
        : tables_(tables), order_(std::move(order)) {}

    std::vector<CatalogProblem> run() {
        for (const auto& t : tables_) {
            problems_.insert(problems_.end(), t.problems.begin(), t.problems.end());
            // Unknown or unreadable tables stay out of byName_, so no cross check looks at them;
            // their own problems were just copied.
            if (t.source.def && t.readable) byName_[t.source.def->baseName()] = &t;
        }
        checkMissingTables();
        checkMasks();
        checkReference("Cabinets", "GroupNo", "CabGroups", "GroupNo");
        checkReference("Cabinets", "ClassNo", "CabClasses", "ClassNo");
        checkReference("CabMods", "GroupNo", "CabGroups", "GroupNo");
        for (const char* table : {"RmParmChoices", "RmParmChoiceOptions", "CustomDoorChoiceOptions"})
            checkReference(table, "ParmNo", "RoomParms", "ParmNo");
        for (const char* table : {"RmParmChoiceOptions", "CustomDoorChoiceOptions"})
            checkReference(table, "AssocParmNo", "RoomParms", "ParmNo");
        checkReference("RoomParms", "PopulateParmNo", "RoomParms", "ParmNo");
        checkParmNumbers();
        checkChoiceCodes();
        // Ordered by file, row and column position; order_ may have grown with files reported
        // missing.
        return sortedProblems(std::move(problems_), order_);
    }

private:
    const ScannedTable* table(const std::string& base) const {
        auto it = byName_.find(base);
        return it == byName_.end() ? nullptr : it->second;
    }

    void problem(const ScannedTable* t, int row, const std::string& column, std::string message) {
        addProblem(problems_, t, t ? t->source.fileName : std::string(), row, column, std::move(message));
    }

    // The numbers of a table's key column, nullptr when the table or column is absent.
    const std::set<std::int64_t>* numbers(const std::string& base, const std::string& key) {
        // Cached under 'base.key', e.g. 'RoomParms.ParmNo', since several checks ask for the same
        // set.
        const std::string id = base + "." + key;
        if (auto it = numbers_.find(id); it != numbers_.end()) return &it->second;
        const ScannedTable* t = table(base);
        const auto* col = t ? t->keptColumn(key) : nullptr;
        if (!col) return nullptr;
        // Only whole-number cells enter the set. A key column that is present but holds no numbers
        // yields an empty set rather than nullptr, so every reference into it is reported.
        auto& set = numbers_[id];
        for (const auto& v : *col)
            if (auto n = asInt(v)) set.insert(*n);
        return &set;
    }

    // The catalog cannot open without its first group; a source folder with only the
    // conversion tables is fine.
    void checkMissingTables() {
        bool anyVersioned = false;
        for (const auto& t : tables_) anyVersioned = anyVersioned || (t.source.def && t.source.def->versioned);
        // Only a folder with at least one versioned table is held to this rule.
        if (!anyVersioned) return;
        for (const auto& def : catalogTables()) {
            // Only tables of openGroup 1 are required; readable ones are found through byName_.
            if (def.openGroup != 1 || table(def.baseName())) continue;
            bool present = false;  // present but unreadable is reported already
            // Comparing definition pointers finds a file that was scanned but is unreadable; it
            // already has its own problem.
            for (const auto& t : tables_) present = present || (t.source.def == &def);
            if (present) continue;
            const std::string file = def.baseName() + ".csv";
            // Appended so that this problem sorts after those of every existing file.
            order_.push_back(file);
            addProblem(problems_, nullptr, file, 0, "", "missing: the catalog cannot be opened without this table");
        }
    }

    void checkMasks() {
        for (const auto& t : tables_) {
            if (!t.source.def || !t.readable) continue;
            // A mask is a row of flags where position p, counted from 0, stands for number p + 1
            // of the target key.
            for (const auto& m : t.source.def->masks) {
                const auto* col = t.keptColumn(m.field);
                const auto* existing = col ? numbers(m.targetTable, m.targetKey) : nullptr;
                if (!existing) continue;
                for (std::size_t r = 0; r < col->size(); ++r) {
                    const auto& mask = (*col)[r];
                    if (!mask || mask->empty()) continue;
                    // With allWhenA, a mask starting with 'A' or 'a' allows everything, so nothing
                    // is checked.
                    if (m.allWhenA && ((*mask)[0] == 'A' || (*mask)[0] == 'a')) continue;
                    std::string missing;
                    int count = 0;
                    for (std::size_t pos = 0; pos < mask->size(); ++pos) {
                        // Only 'Y' counts: mask 'NYY' against target numbers {1, 2} fails only at
                        // position 2, which reports number 3.
                        if ((*mask)[pos] != 'Y' || existing->count(static_cast<std::int64_t>(pos + 1))) continue;
                        // At most five numbers are listed, while count keeps the full total for
                        // the ', ...' ending.
                        if (++count <= 5) missing += (missing.empty() ? "" : ", ") + std::to_string(pos + 1);
                    }
                    if (count == 0) continue;
                    if (count > 5) missing += ", ...";
                    // The column is named as spelled in the header, which may differ in case from
                    // the definition's field name.
                    problem(&t, static_cast<int>(r + 1), t.columns[t.columnPos(m.field)],
                            "allows " + m.targetKey + " " + missing + (count == 1 ? ", which is" : ", which are") +
                                " not in " + m.targetTable + ".csv");
                }
            }
        }
    }

    // Every non-zero number in `column` of `base` must exist as `key` of `target`.
    void checkReference(const std::string& base, const std::string& column, const std::string& target,
                        const std::string& key) {
        const ScannedTable* t = table(base);
        const auto* col = t ? t->keptColumn(column) : nullptr;
        const auto* existing = col ? numbers(target, key) : nullptr;
        if (!existing) return;
        // Entry r of a kept column is data row r + 1.
        for (std::size_t r = 0; r < col->size(); ++r) {
            auto n = asInt((*col)[r]);
            // Zero means no reference and is never reported; empty and non-numeric cells are
            // skipped here.
            if (!n || *n == 0 || existing->count(*n)) continue;
            problem(t, static_cast<int>(r + 1), t->columns[t->columnPos(column)],
                    column + " " + std::to_string(*n) + " is not a " + key + " of " + target + ".csv");
        }
    }

    // The parameter lists are indexed by ParmNo from 0 to the number of parameters.
    void checkParmNumbers() {
        const ScannedTable* t = table("RoomParms");
        const auto* col = t ? t->keptColumn("ParmNo") : nullptr;
        if (!col) return;
        // The bound is the row count: 40 rows allow ParmNo 1 to 40.
        const auto count = static_cast<std::int64_t>(col->size());
        for (std::size_t r = 0; r < col->size(); ++r) {
            auto n = asInt((*col)[r]);
            if (n && (*n < 1 || *n > count))
                problem(t, static_cast<int>(r + 1), t->columns[t->columnPos("ParmNo")],
                        "ParmNo " + std::to_string(*n) + " is outside 1 to " + std::to_string(count) +
                            " (the number of parameters)");
        }
    }

    // A choice row carries the code of its parameter; the dealer restrictions select by it.
    void checkChoiceCodes() {
        const ScannedTable* parms = table("RoomParms");
        const ScannedTable* choices = table("RmParmChoices");
        const auto* parmNo = parms ? parms->keptColumn("ParmNo") : nullptr;
        const auto* parmCode = parms ? parms->keptColumn("ParmCode") : nullptr;
        const auto* choiceParm = choices ? choices->keptColumn("ParmNo") : nullptr;
        const auto* choiceCode = choices ? choices->keptColumn("ChoiceCode") : nullptr;
        if (!parmNo || !parmCode || !choiceParm || !choiceCode) return;
        // A ParmNo that appears twice keeps the code of its last row; rows without a code are left
        // out.
        std::map<std::int64_t, std::string> codes;
        for (std::size_t r = 0; r < parmNo->size(); ++r)
            if (auto n = asInt((*parmNo)[r]); n && (*parmCode)[r]) codes[*n] = *(*parmCode)[r];
        for (std::size_t r = 0; r < choiceParm->size(); ++r) {
            auto n = asInt((*choiceParm)[r]);
            auto it = n ? codes.find(*n) : codes.end();
            // Choices whose ParmNo has no code here are left to checkReference.
            if (it == codes.end()) continue;
            // A missing ChoiceCode reads as '' and so never matches, since only non-empty
            // ParmCodes enter codes.
            const std::string code = (*choiceCode)[r].value_or("");
            if (code != it->second)
                problem(choices, static_cast<int>(r + 1), choices->columns[choices->columnPos("ChoiceCode")],
                        "ChoiceCode '" + code + "' differs from ParmCode '" + it->second + "' of ParmNo " +
                            std::to_string(*n));
        }
    }

    const std::vector<ScannedTable>& tables_;  // stable: byName_ points into it
    // Readable catalog tables by base name, pointing into tables_.
    std::map<std::string, const ScannedTable*> byName_;
    // File names in report order; checkMissingTables may append to it.
    std::vector<std::string> order_;
    std::vector<Problem> problems_;
    // Cache of numbers(), keyed by 'base.key'.
    std::map<std::string, std::set<std::int64_t>> numbers_;
};

}  // namespace

namespace catalogsource {

std::vector<CatalogProblem> checkScanned(const std::vector<ScannedTable>& tables, std::vector<std::string> order) {
    // Shared by buildCatalog and checkCatalog, so both report the same problems.
    return Checker(tables, std::move(order)).run();
}

}  // namespace catalogsource

std::vector<CatalogProblem> checkCatalog(const std::string& sourceDir) {
    std::error_code ec;
    // Unlike buildCatalog, a missing folder is returned as a single problem rather than thrown.
    if (!fs::is_directory(sourceDir, ec)) return {{sourceDir, 0, "", "no catalog source folder"}};
    std::vector<ScannedTable> tables;
    std::vector<std::string> order;
    // listSourceFiles can still throw when the folder cannot be read.
    for (const auto& f : listSourceFiles(sourceDir)) {
        tables.push_back(scanTable(sourceDir, f));
        order.push_back(f.fileName);
    }
    return checkScanned(tables, std::move(order));
}

}  // namespace lumenta
