// A data set on one table: index order, filter, master link and range become WHERE and
// ORDER BY; the position is a snapshot of row ids.

#include <algorithm>

#include "app/data/TableEngine.h"
#include "app/data/TableEngineImpl.h"
#include "core/Text.h"

namespace lumenta {
namespace {

// Alias of the extra rowid column added by findFirst. stripRowId removes that column again.
const char* kRowId = "__rid";

// Trailing blanks in text keys are not significant: texts are stored right-trimmed.
Value keyValue(const Value& v) {
    // For example, text "AB  " compares as "AB". Non-text values pass unchanged.
    return v.isText() ? Value(rtrim(v.toString())) : v;
}

// (k1, k2, ...) >= (v1, v2, ...) for the first n keys, spelled out for this engine.
std::string tupleCompare(const std::vector<std::string>& keys, std::size_t n, const Params& vals,
                         bool greater, Params& params) {
    // For keys (a, b) with n = 2 and greater set, this gives ((a > ?) OR (a = ? AND b >= ?)) with
    // params v1, v1, v2, pushed in placeholder order. n = 0 gives "1", which is always true.
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        std::string term = "(";
        for (std::size_t j = 0; j < i; ++j) {
            term += keys[j] + " = ? AND ";
            params.push_back(keyValue(vals[j]));
        }
        bool last = i + 1 == n;
        term += keys[i] + (greater ? (last ? " >= ?" : " > ?") : (last ? " <= ?" : " < ?")) + ")";
        params.push_back(keyValue(vals[i]));
        out += (out.empty() ? "" : " OR ") + term;
    }
    return out.empty() ? "1" : "(" + out + ")";
}

}  // namespace

Table::Table(TableEngine* engine, std::string name) : engine_(engine), name_(std::move(name)) {}

std::string Table::path() const {
    return engine_->pathOf(name_);
}
bool Table::encrypted() const {
    return engine_->isEncrypted(name_);
}
// A table without an engine counts as closed.
bool Table::isOpen() const {
    return engine_ && engine_->isOpen(name_);
}

// pos_ -1 means before the first row.
void Table::close() {
    if (isOpen()) engine_->closeTable(name_);
    keys_.clear();
    pos_ = -1;
    current_ = Row();
}

std::vector<FieldDef> Table::fields() const {
    // Loads metadata through the engine on each call and returns a copy of the field list.
    auto& t = engine_->d->info(name_);
    engine_->d->loadMeta(t);
    return t.fields;
}

bool Table::hasField(std::string_view field) const {
    for (const auto& f : fields())
        if (iequals(f.name, field)) return true;
    return false;
}

std::vector<std::string> Table::indexNames() const {
    auto& t = engine_->d->info(name_);
    engine_->d->loadMeta(t);
    std::vector<std::string> out;
    for (const auto& ix : t.indexes)
        out.push_back(ix.name);
    return out;
}

// Stores the index's own spelling. An unknown name throws and leaves the current index unchanged.
// Clearing keys_ makes the next move re-snapshot in the new order.
void Table::setIndex(std::string_view indexName) {
    if (!indexName.empty()) {
        auto names = indexNames();
        auto it =
            std::find_if(names.begin(), names.end(), [&](const auto& n) { return iequals(n, indexName); });
        if (it == names.end()) throw DbError("Index not found: " + std::string(indexName) + " on " + name_);
        index_ = *it;
    } else {
        index_.clear();
    }
    keys_.clear();
}

// Column keys are quoted. Other keys are used as SQL text as they stand. An index that no longer
// exists gives no keys.
std::vector<std::string> Table::indexKeys() const {
    if (index_.empty()) return {};
    auto& t = engine_->d->info(name_);
    engine_->d->loadMeta(t);
    for (const auto& ix : t.indexes)
        if (iequals(ix.name, index_)) {
            std::vector<std::string> out;
            for (const auto& k : ix.keys)
                out.push_back(keyIsColumn(k) ? quoteIdent(k) : k);
            return out;
        }
    return {};
}

void Table::setFilter(std::string expression, Params params) {
    filter_ = std::move(expression);
    filterParams_ = std::move(params);
    // Like every view setter, this clears the snapshot so the next navigation re-queries with the
    // new conditions.
    keys_.clear();
}

void Table::clearFilter() {
    filter_.clear();
    filterParams_.clear();
    keys_.clear();
}

void Table::setMasterLink(std::vector<std::string> detailFields, Params masterValues) {
    // Throws before changing anything when the counts differ.
    if (detailFields.size() != masterValues.size()) throw DbError("Master link needs one value per field");
    linkFields_ = std::move(detailFields);
    linkValues_ = std::move(masterValues);
    keys_.clear();
}

void Table::clearMasterLink() {
    linkFields_.clear();
    linkValues_.clear();
    keys_.clear();
}

void Table::setRange(Params low, Params high) {
    rangeLow_ = std::move(low);
    rangeHigh_ = std::move(high);
    keys_.clear();
}

void Table::clearRange() {
    rangeLow_.clear();
    rangeHigh_.clear();
    keys_.clear();
}

// Conditions and params are added in one fixed order (link, filter, range) because placeholders
// are positional. The filter's own ? marks therefore bind after the link values. A range uses as
// many index keys as it has values, so low (x) on index (a, b) gives a >= x.
std::string Table::whereClause(Params& params, bool withRange) const {
    std::string w;
    auto add = [&](const std::string& cond) { w += (w.empty() ? " WHERE " : " AND ") + cond; };
    for (std::size_t i = 0; i < linkFields_.size(); ++i) {
        add(quoteIdent(linkFields_[i]) + " = ?");
        params.push_back(keyValue(linkValues_[i]));
    }
    if (!filter_.empty()) {
        add("(" + translateSql(filter_).sql + ")");
        params.insert(params.end(), filterParams_.begin(), filterParams_.end());
    }
    if (withRange && (!rangeLow_.empty() || !rangeHigh_.empty())) {
        auto keys = indexKeys();
        if (keys.empty()) throw DbError("A range needs an index on " + name_);
        if (!rangeLow_.empty())
            add(tupleCompare(keys, std::min(keys.size(), rangeLow_.size()), rangeLow_, true, params));
        if (!rangeHigh_.empty())
            add(tupleCompare(keys, std::min(keys.size(), rangeHigh_.size()), rangeHigh_, false, params));
    }
    return w;
}

std::string Table::orderBy() const {
    std::string o;
    for (const auto& k : indexKeys())
        o += (o.empty() ? " ORDER BY " : ", ") + k;
    // The rowid is always the last sort key, so rows with equal keys keep one stable order in both
    // snapshots and LIMIT 1 searches.
    return o + (o.empty() ? " ORDER BY _rowid_" : ", _rowid_");
}

std::int64_t Table::recordCount() const {
    Params p;
    std::string sql = "SELECT COUNT(*) FROM " + quoteIdent(name_) + whereClause(p);
    return engine_->scalar(sql, p).toInt();
}

namespace {

Row stripRowId(const Row& r, std::int64_t& rowid) {
    std::vector<std::string> names = r.names();
    std::vector<Value> vals = r.values();
    // Assumes the rowid is the last column, as findFirst appends it after *.
    rowid = vals.back().toInt();
    names.pop_back();
    vals.pop_back();
    return Row(std::make_shared<Columns>(std::move(names)), std::move(vals));
}

}  // namespace

std::optional<Row> Table::findFirst(const std::string& where, const Params& params) {
    Rows r = engine_->query("SELECT *, _rowid_ AS " + std::string(kRowId) + " FROM " + quoteIdent(name_) +
                                where + orderBy() + " LIMIT 1",
                            params);
    if (r.empty()) return std::nullopt;
    current_ = stripRowId(r[0], currentRowId_);
    keys_.clear();
    // pos_ -2 means a row is current but its place in the snapshot is unknown. The next next() or
    // prior() re-snapshots and locates it.
    pos_ = -2;
    return current_;
}

// Equality on the first keys.size() index keys, under the link and filter but ignoring the range.
// Empty keys find the first row in index order.
std::optional<Row> Table::findKey(const Params& keys) {
    auto ks = indexKeys();
    if (ks.empty()) throw DbError("No index selected on " + name_);
    if (keys.size() > ks.size()) throw DbError("Too many key values for index " + index_);
    Params p;
    std::string w = whereClause(p, false);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        w += (w.empty() ? " WHERE " : " AND ") + ks[i] + " = ?";
        p.push_back(keyValue(keys[i]));
    }
    return findFirst(w, p);
}

// Finds the first row at or after keys in index order. Extra values beyond the index key count are
// ignored.
std::optional<Row> Table::findNearest(const Params& keys) {
    auto ks = indexKeys();
    if (ks.empty()) throw DbError("No index selected on " + name_);
    Params p;
    std::string w = whereClause(p, false);
    w +=
        (w.empty() ? " WHERE " : " AND ") + tupleCompare(ks, std::min(ks.size(), keys.size()), keys, true, p);
    return findFirst(w, p);
}

// The caller's condition is translated, and its params are appended after the table's own.
Rows Table::rows(std::string_view where, const Params& params) const {
    Params p;
    std::string w = whereClause(p);
    if (!where.empty()) {
        w += (w.empty() ? " WHERE (" : " AND (") + translateSql(where).sql + ")";
        p.insert(p.end(), params.begin(), params.end());
    }
    Rows r = engine_->query("SELECT * FROM " + quoteIdent(name_) + w + orderBy(), p);
    return r;
}

// keys_ holds rowids in view order. When a current row exists, pos_ becomes its index, or -1 if it
// has left the view.
void Table::snapshot() {
    Params p;
    std::string sql = "SELECT _rowid_ FROM " + quoteIdent(name_) + whereClause(p) + orderBy();
    Rows r = engine_->query(sql, p);
    keys_.clear();
    keys_.reserve(r.size());
    for (const auto& row : r)
        keys_.push_back(row.at(0).toInt());
    // Keep the position on the current row when it is still there.
    if (!current_.empty()) {
        auto it = std::find(keys_.begin(), keys_.end(), currentRowId_);
        pos_ = it == keys_.end() ? -1 : it - keys_.begin();
    }
}

bool Table::loadAt(std::int64_t pos) {
    if (pos < 0 || pos >= static_cast<std::int64_t>(keys_.size())) {
        current_ = Row();
        currentRowId_ = 0;
        // Moving off either end leaves no current row, with pos_ set to -1 (before the first) or
        // to the size (past the last).
        pos_ = pos < 0 ? -1 : static_cast<std::int64_t>(keys_.size());
        return false;
    }
    pos_ = pos;
    currentRowId_ = keys_[static_cast<std::size_t>(pos)];
    Rows r =
        engine_->query("SELECT * FROM " + quoteIdent(name_) + " WHERE _rowid_ = ?", {Value(currentRowId_)});
    // When the row was deleted after the snapshot, its rowid is dropped and the same position
    // retried, so the following row takes its place. The recursion ends because keys_ shrinks each
    // time.
    if (r.empty()) {  // deleted meanwhile
        keys_.erase(keys_.begin() + pos);
        return loadAt(pos);
    }
    current_ = r[0];
    return true;
}

bool Table::first() {
    current_ = Row();
    snapshot();
    return loadAt(0);
}

bool Table::last() {
    current_ = Row();
    snapshot();
    return loadAt(static_cast<std::int64_t>(keys_.size()) - 1);
}

bool Table::next() {
    // After a search or bookmark the snapshot is rebuilt first. If the current row is not in the
    // view, pos_ is -1 and next() moves to the first row.
    if (keys_.empty() || pos_ == -2) snapshot();
    return loadAt(pos_ + 1);
}

bool Table::prior() {
    if (keys_.empty() || pos_ == -2) snapshot();
    // Already before the first row: stay there.
    if (pos_ < 0) return false;
    return loadAt(pos_ - 1);
}

// Loads by rowid regardless of filter, link or range, and drops the snapshot so the next move
// re-locates the row.
bool Table::gotoBookmark(std::int64_t bookmark) {
    Rows r = engine_->query("SELECT * FROM " + quoteIdent(name_) + " WHERE _rowid_ = ?", {Value(bookmark)});
    if (r.empty()) return false;
    current_ = r[0];
    currentRowId_ = bookmark;
    keys_.clear();
    pos_ = -2;
    return true;
}

void Table::refresh() {
    // Without a current row only the snapshot is dropped.
    if (current_.empty()) {
        keys_.clear();
        return;
    }
    std::int64_t id = currentRowId_;
    snapshot();
    // Re-reads the current row by rowid. If it is gone, nothing is current and the position is
    // before the first row. Otherwise a new snapshot places it.
    if (!gotoBookmark(id)) {
        current_ = Row();
        pos_ = -1;
    } else {
        snapshot();
    }
}

std::int64_t Table::append(const Fields& values) {
    std::string cols, marks;
    Params p;
    for (const auto& [n, v] : values) {
        cols += (cols.empty() ? "" : ", ") + quoteIdent(n);
        marks += marks.empty() ? "?" : ", ?";
        p.push_back(v);
    }
    // With no fields given, the row is inserted with all column defaults.
    std::string sql = cols.empty()
                          ? "INSERT INTO " + quoteIdent(name_) + " DEFAULT VALUES"
                          : "INSERT INTO " + quoteIdent(name_) + " (" + cols + ") VALUES (" + marks + ")";
    std::int64_t rowid = 0, changes = 0;
    engine_->d->statement(sql, p, &changes, &rowid, name_);
    // The new row becomes current through its rowid, even if the filter or range would exclude it.
    gotoBookmark(rowid);
    return rowid;
}

void Table::edit(const Fields& values) {
    if (current_.empty()) throw DbError("No current record in " + name_);
    // With no values there is nothing to update and no re-read.
    if (values.empty()) return;
    std::string set;
    Params p;
    for (const auto& [n, v] : values) {
        set += (set.empty() ? "" : ", ") + quoteIdent(n) + " = ?";
        p.push_back(v);
    }
    p.push_back(Value(currentRowId_));
    engine_->exec("UPDATE " + quoteIdent(name_) + " SET " + set + " WHERE _rowid_ = ?", p);
    // Re-reads the updated row. Its position is found again on the next move, since edited key
    // fields may change it.
    gotoBookmark(currentRowId_);
}

void Table::remove() {
    if (current_.empty()) throw DbError("No current record in " + name_);
    std::int64_t id = currentRowId_;
    // A snapshot is needed to know which row follows the deleted one.
    if (keys_.empty() || pos_ < 0) snapshot();
    std::int64_t pos = pos_;
    engine_->exec("DELETE FROM " + quoteIdent(name_) + " WHERE _rowid_ = ?", {Value(id)});
    auto it = std::find(keys_.begin(), keys_.end(), id);
    if (it != keys_.end()) {
        pos = it - keys_.begin();
        keys_.erase(it);
    }
    // Like the old data sets: after a delete the next record is the current one.
    if (!loadAt(pos)) loadAt(static_cast<std::int64_t>(keys_.size()) - 1);
}

// Clears the table through the engine and resets the position to before the first row.
void Table::empty() {
    engine_->emptyTable(name_);
    keys_.clear();
    pos_ = -1;
    current_ = Row();
}

}  // namespace lumenta
