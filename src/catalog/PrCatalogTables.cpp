// TCatalog: the catalog tables of a price version, opening, current rows and column defaults.

#include <algorithm>
#include <cctype>

#include "catalog/CatalogSchema.h"
#include "catalog/PrCatalogInternal.h"
#include "core/NumberText.h"

namespace lumenta {

namespace catalog_detail {

// Builds lookup keys in the same form keyColumnsText produces: decimals joined by the 0x1f unit
// separator. For example, (3, 7) gives "3", 0x1f, "7", so these keys find rows in byKey.
std::string intKey(std::int64_t a) { return std::to_string(a); }
std::string intKey(std::int64_t a, std::int64_t b) { return std::to_string(a) + '\x1f' + std::to_string(b); }

}  // namespace catalog_detail

// Rules are applied in order. A non-positive n is always allowed. A mask starting with 'A' allows
// everything. An empty mask allows only when it is optional. Otherwise the n-th character must be
// 'Y'. For example, mask "YNY" gives n=1 true, n=2 false, and n=4 false because it is past the
// end.
bool fMaskAllows(const std::string& mask, int n, bool optional) {
    if (n <= 0) return true;
    if (!mask.empty() && mask[0] == 'A') return true;  // "ALL"
    if (optional && mask.empty()) return true;
    if (static_cast<std::size_t>(n) > mask.size()) return false;
    return mask[static_cast<std::size_t>(n) - 1] == 'Y';
}

using namespace catalog_detail;

namespace {

// Full loads every row in key order. Scanned loads every row in rowid order. Cabinets loads only a
// few columns into the cabinet list. None loads no rows when the table opens.
enum class Load { Full, Scanned, Cabinets, None };

struct KeyCol {
    const char* name;
    // Integer key columns go into keys as decimal text, and text key columns are right-trimmed.
    bool isInt;
};

struct TableDesc {
    CatTable id;
    const char* base;
    Load load;
    std::vector<KeyCol> keys;
};

// Entries are looked up by the numeric value of CatTable. They must therefore stay in the enum's
// order, or desc() and catTableBaseName() would return another table's description.
const std::vector<TableDesc>& tableDescs() {
    static const std::vector<TableDesc> d = {
        {CatTable::CabStyles, "CabStyles", Load::Full, {{"StyleNo", true}}},
        {CatTable::Cabinets, "Cabinets", Load::Cabinets, {{"PartName", false}}},
        {CatTable::CabGroups, "CabGroups", Load::Full, {{"GroupNo", true}}},
        {CatTable::CabClasses, "CabClasses", Load::Full, {{"ClassNo", true}}},
        {CatTable::RoomParms, "RoomParms", Load::Full, {{"ParmNo", true}}},
        {CatTable::RmParmChoices, "RmParmChoices", Load::Full, {{"ParmNo", true}, {"ChoiceNo", true}}},
        {CatTable::RmParmChoiceOptions, "RmParmChoiceOptions", Load::Full, {{"ParmNo", true}, {"ChoiceNo", true}}},
        {CatTable::CabMods, "CabMods", Load::Full, {{"GroupNo", true}, {"ModNo", true}}},
        {CatTable::SpecialReports, "SpecialReports", Load::None, {}},
        {CatTable::CustomDoorLimits, "CustomDoorLimits", Load::None, {}},
        {CatTable::RmParmTranslate, "RmParmTranslate", Load::Scanned, {}},
        {CatTable::CabBoxConstruction, "CabBoxConstruction", Load::Full, {{"CBXNo", true}}},
        {CatTable::CustomMetalLegend, "CustomMetalLegend", Load::Full, {{"InsertName", false}}},
        {CatTable::CustomMetalPricing, "CustomMetalPricing", Load::Full, {{"CabStyle", false}, {"PriceType", true}}},
        {CatTable::UpperDoorChoices, "UpperDoorChoices", Load::Full, {{"UPDNo", true}}},
        {CatTable::DrawerFrontChoices, "DrawerFrontChoices", Load::Full, {{"DRFNo", true}}},
        {CatTable::SpecieChoices, "SpecieChoices", Load::Full, {{"SPCNo", true}}},
        {CatTable::CatalogChoices, "CatalogChoices", Load::Full, {{"CATNo", true}}},
        {CatTable::CabStyleDetail, "CabStyleDetail", Load::None, {}},
        {CatTable::DoorDFPricing, "DoorDFPricing", Load::Full, {{"RowCode", false}}},
        {CatTable::PanelPricing, "PanelPricing", Load::None, {}},
        {CatTable::CustomUpperDoorChoices, "CustomUpperDoorChoices", Load::Full, {{"UPDNo", true}}},
        {CatTable::CustomLowerDoorChoices, "CustomLowerDoorChoices", Load::Full, {{"LODNo", true}}},
        {CatTable::CustomShallowDFChoices, "CustomShallowDFChoices", Load::Full, {{"DRFNo", true}}},
        {CatTable::CustomDeepDFChoices, "CustomDeepDFChoices", Load::Full, {{"DRFNo", true}}},
        {CatTable::CustomOutsideEdgeChoices, "CustomOutsideEdgeChoices", Load::Full, {{"COENo", true}}},
        {CatTable::CustomInsideEdgeChoices, "CustomInsideEdgeChoices", Load::Full, {{"CIENo", true}}},
        {CatTable::CustomStileWidthChoices, "CustomStileWidthChoices", Load::Full, {{"CSWNo", true}}},
        {CatTable::CustomPanelChoices, "CustomPanelChoices", Load::Full, {{"CPNNo", true}}},
        {CatTable::CustomDoorChoiceOptions, "CustomDoorChoiceOptions", Load::Full, {{"ParmNo", true}, {"ChoiceNo", true}}},
        {CatTable::ModInsideEdgeChoices, "ModInsideEdgeChoices", Load::Scanned, {}},
        {CatTable::ModMullionDoorChoices, "ModMullionDoorChoices", Load::Scanned, {}},
    };
    return d;
}

// Indexes the description list directly by the enum value, with no bounds check.
const TableDesc& desc(CatTable t) { return tableDescs()[static_cast<std::size_t>(t)]; }

// The documented defaults of the optional catalog columns, in one place. Columns whose
// default is another column (SpecieAbbrev_Price, AllowDuoTone, DeluxeStyle, DFStyleMaskFA)
// are resolved by their getters.
using DefaultMap = std::unordered_map<std::string, Value>;
// Built once on first use. Column names are stored upper-cased, so optionalDefault finds them
// whatever case the caller uses.
const std::vector<DefaultMap>& defaults() {
    static const std::vector<DefaultMap> d = [] {
        std::vector<DefaultMap> m(kCatTableCount);
        auto set = [&](CatTable t, std::initializer_list<const char*> cols, const Value& v) {
            for (const char* c : cols) m[static_cast<std::size_t>(t)][upperAscii(c)] = v;
        };
        const Value F(false), T(true), E(""), Z(0);
        set(CatTable::CabStyles, {"SpecieAbbrev", "ImageAbbrev", "PriceType", "AccPriceType", "BompConst",
                                  "CatalogMask"}, E);
        set(CatTable::CabStyles, {"DoorGrain"}, Value("V"));
        set(CatTable::CabStyles, {"InsetStyle", "PanelShrink", "CustDoorsDFs", "5PCWidthRule", "EuroStyle",
                                  "Marvessa"}, F);
        set(CatTable::CabStyles, {"Cut4GlsDoors", "AllowMINT", "AllowHandicap"}, T);
        set(CatTable::CabStyles, {"FinEndFactor"}, Value(1));
        set(CatTable::CabStyles, {"CustDoorMin", "CustDoorExtra"}, Z);
        // Adds one zero default per price step, CustDoor1 to CustDoor16, matching the range of
        // sqFootStep.
        for (int n = 1; n <= 16; ++n)
            m[static_cast<std::size_t>(CatTable::CabStyles)][upperAscii("CustDoor" + std::to_string(n))] = Z;

        set(CatTable::Cabinets, {"ActiveLevel", "NoUpperDoors", "NoLowerDoors", "NoUpperTallDoors",
                                 "NoLowerTallDoors", "NoShallowDFs", "NoDeepDFs", "NoDFs", "NoOF",
                                 "NoRollOutDrawers", "ItemUpCharge"}, Z);
        set(CatTable::Cabinets, {"StyleMask", "BoxConstMask", "CatalogMask", "SpecieMask"}, Value("ALL"));
        set(CatTable::Cabinets, {"AutoCustom", "AutoCustomGreen", "EUAutoCustom", "EUAutoCustomGreen", "FAVTAvail",
                                 "MulDoors", "Cut4GlsDoors", "MINTCab", "5PCWidthRule", "5PCHeightRule"}, F);
        set(CatTable::Cabinets, {"Handicap", "AllowInset", "AllowUpMiter", "AllowLoMiter", "AllowUpSlab",
                                 "AllowLoSlab"}, T);
        set(CatTable::Cabinets, {"DoorGrain", "BompConst"}, E);

        // The same mask column list is given empty defaults in both RmParmChoices and CabMods.
        const auto choiceMasks = {"BoxConstMask", "UpperDoorMask", "DrawerFrontMask", "SpecieMask", "CatalogMask",
                                  "CustUpDoorMask", "CustLoDoorMask", "CustShallowDFMask", "CustDeepDFMask"};
        set(CatTable::RmParmChoices, choiceMasks, E);
        set(CatTable::RmParmChoices, {"NineWidthRule"}, F);
        set(CatTable::CabMods, choiceMasks, E);
        set(CatTable::CabMods, {"DoorType"}, E);
        set(CatTable::CabMods, {"PeninsulaCharge"}, T);

        set(CatTable::CabBoxConstruction, {"CatalogMask", "SpecieMask", "EndType"}, E);
        set(CatTable::CabBoxConstruction, {"CBXUpChg", "VeridanUpChg"}, Z);
        set(CatTable::CabBoxConstruction, {"EuroStyle", "QRStyle", "AutoFinished", "AutoUNFinished"}, F);

        set(CatTable::SpecieChoices, {"CatalogMask", "UpperDoorMask", "DrawerFrontMask"}, E);
        set(CatTable::SpecieChoices, {"VeridanUpChg"}, Z);

        set(CatTable::CatalogChoices, {"ExtOptionParms", "OstranaParms", "CustomStyleParms"}, F);
        set(CatTable::CatalogChoices, {"ShowAutoCustom"}, T);
        set(CatTable::CatalogChoices, {"SurchargeRate"}, Z);
        set(CatTable::CatalogChoices, {"SurchargeDesc"}, E);

        for (CatTable t : {CatTable::CustomUpperDoorChoices, CatTable::CustomLowerDoorChoices}) {
            set(t, {"SpecieMask"}, E);
            set(t, {"MiteredStyle", "SlabStyle"}, F);
        }
        for (CatTable t : {CatTable::CustomShallowDFChoices, CatTable::CustomDeepDFChoices}) set(t, {"SpecieMask"}, E);
        set(CatTable::CabStyleDetail, {"ImageComment"}, E);

        set(CatTable::CustomDoorLimits, {"MinPrice"}, Z);
        set(CatTable::CustomDoorLimits, {"PriceFactor"}, Value(1));
        set(CatTable::CustomDoorLimits, {"Increment"}, Value(32));
        set(CatTable::CustomDoorLimits, {"DimensionMask"}, E);
        return m;
    }();
    return d;
}

// A shared empty row lets currentRow return a reference even when a table has no current row.
const Row& emptyRow() {
    static const Row r;
    return r;
}

// Allows only letters, digits, '_' and '-', because the version text becomes part of a file name
// and an SQL table name.
bool safeVersionText(const std::string& v) {
    return std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

}  // namespace

const char* catTableBaseName(CatTable t) { return desc(t).base; }

// Returns 0 when the room has made no choice for the parameter. Callers treat any value of 0 or
// less as "no choice".
int RoomChoices::choice(int parmNo) const {
    auto it = choiceNo.find(parmNo);
    return it == choiceNo.end() ? 0 : it->second;
}

std::string RoomChoices::value(const std::string& code) const {
    auto it = abbrev.find(code);
    return it == abbrev.end() ? std::string() : it->second;
}

TCatalog::TCatalog(TableEngine& engine, UserPort& port) : engine_(engine), port_(port) {
    // Creates one state object per table and tags it with its table id. The destructor frees them
    // all.
    for (int i = 0; i < kCatTableCount; ++i) {
        tables_[static_cast<std::size_t>(i)] = new TableState();
        tables_[static_cast<std::size_t>(i)]->id = static_cast<CatTable>(i);
    }
}

TCatalog::~TCatalog() {
    for (auto* t : tables_) delete t;
}

TCatalog::TableState& TCatalog::st(CatTable t) { return *tables_[static_cast<std::size_t>(t)]; }
const TCatalog::TableState& TCatalog::st(CatTable t) const { return *tables_[static_cast<std::size_t>(t)]; }

// Setting an alias clears any directory, and setting a directory clears the alias, so only one of
// them is ever in effect.
void TCatalog::pSetCatalogTablesDBName(const std::string& alias) {
    alias_ = alias;
    directory_.clear();
}

void TCatalog::setCatalogDirectory(const std::string& directory) {
    directory_ = directory;
    alias_.clear();
}

// A directory set directly wins. Otherwise the engine resolves the alias, and the result may be
// empty.
std::string TCatalog::catalogDirectory() const {
    if (!directory_.empty()) return directory_;
    return engine_.aliasDirectory(alias_);
}

void TCatalog::pSetVersionLevel(const std::string& text) {
    // Text that does not parse as an integer sets the level to 0.
    versionLevel_ = parseInteger<int>(text).value_or(0);
}

std::string TCatalog::fGetSQLTableName(const std::string& fileName) {
    // Drops everything from the first dot onward, so "CabStyles.ADT" gives "CabStyles". A name
    // without a dot is returned whole.
    return fileName.substr(0, fileName.find('.'));
}

std::string TCatalog::fGetTableFileName(CatTable t) const { return st(t).fileName; }
std::string TCatalog::fGetCabStylesTableName() const { return st(CatTable::CabStyles).fileName; }
std::string TCatalog::fGetCabinetsTableName() const { return st(CatTable::Cabinets).fileName; }
bool TCatalog::isTableOpen(CatTable t) const { return st(t).open; }

void TCatalog::resetCatTable(CatTable t) {
    // Clears rows, keys, caches and the current position, but keeps fileName and sqlName. Cabinets
    // and RoomParms also clear the indexes only they build.
    TableState& s = st(t);
    s.open = false;
    s.fields.clear();
    s.rows = Rows{};
    s.byKey.clear();
    s.current = -1;
    s.rowCache.clear();
    s.rowCacheIndex.clear();
    s.lazyColumns.clear();
    s.narrowSelect.clear();
    if (t == CatTable::Cabinets) {
        cabinets_.clear();
        cabinetsByName_.clear();
        cabinetIndex_.clear();
        currentCabinet_ = Row();
    }
    if (t == CatTable::RoomParms) {
        parmNoByCode_.clear();
        parmRowByNo_.clear();
        rmParmsOrder_.clear();
        visibilityFor_.reset();
    }
}

void TCatalog::closeCatTable(CatTable t) {
    TableState& s = st(t);
    // Asks the engine to close the table only when both this object and the engine consider it
    // open.
    if (s.open && engine_.isOpen(s.sqlName)) engine_.closeTable(s.sqlName);
    resetCatTable(t);
}

// Points a table at the file of a version; reopens it only when the file changes.
void TCatalog::fSetOEVTTableName(CatTable t, const std::string& versionData) {
    if (!safeVersionText(versionData)) throw DbError("Invalid price version: " + versionData);
    TableState& s = st(t);
    // The file name is the table's base name followed by the version and ".ADT". A different
    // version means a different file, so the old table is closed before switching.
    const std::string file = std::string(desc(t).base) + versionData + ".ADT";
    if (file != s.fileName) {
        closeCatTable(t);
        s.fileName = file;
        s.sqlName = fGetSQLTableName(file);
    }
    // The same file that is already open is not opened or reloaded again.
    if (s.open) return;
    const std::string dir = catalogDirectory();
    if (dir.empty()) throw DbError("The catalog alias \"" + alias_ + "\" has no folder");
    if (!TableEngine::tableFileExists(dir, s.sqlName)) throw DbError("Table not found: " + dir + "/" + file);
    // Order matters. The field names must be recorded before loadTable runs, because the cabinet
    // load checks which columns exist.
    try {
        Table handle = engine_.openTable(dir, s.sqlName);
        checkCatalogStructure(engine_, s.sqlName);
        for (const FieldDef& f : handle.fields()) s.fields.insert(upperAscii(f.name));
        s.open = true;
        loadTable(t);
    } catch (const DbError& e) {
        // Any failure closes the table again, so it is never left half loaded.
        closeCatTable(t);
        // The user is told which file is damaged.
        const std::string what = e.what();
        // The file path is added to the message only if the message does not already name the
        // file.
        if (what.find(file) != std::string::npos) throw;
        throw DbError(dir + "/" + file + ": " + what);
    } catch (...) {
        closeCatTable(t);
        throw;
    }
}

void TCatalog::loadTable(CatTable t) {
    TableState& s = st(t);
    const TableDesc& d = desc(t);
    // Built before the None check, but only used by the loading branches below.
    const std::string from = " FROM " + quoteIdent(s.sqlName);
    if (d.load == Load::None) return;
    // The cabinet list is loaded ordered by group, class and part name, and indexed by trimmed
    // part name. With duplicate names, emplace keeps the first one.
    if (d.load == Load::Cabinets) {
        // Only what the tree, the search lists and the key check need; a found part is read whole.
        static const char* cols[] = {"PartName", "GroupNo", "ClassNo", "ActiveLevel", "FAVTAvail", "AutoCustom",
                                     "AutoCustomGreen", "EUAutoCustom", "EUAutoCustomGreen"};
        std::string sel;
        for (const char* c : cols)
            if (s.has(c)) sel += (sel.empty() ? "" : ", ") + quoteIdent(c);
        Rows rows = engine_.query("SELECT " + sel + from + " ORDER BY GroupNo, ClassNo, PartName");
        cabinets_.reserve(rows.size());
        for (const Row& r : rows) {
            CabinetEntry c;
            c.partName = rtrim(r.s("PartName"));
            c.upperName = upperAscii(c.partName);
            c.groupNo = static_cast<int>(r.i("GroupNo"));
            c.classNo = static_cast<int>(r.i("ClassNo"));
            c.activeLevel = static_cast<int>(r.i("ActiveLevel"));
            c.avail = r.b("FAVTAvail");
            c.autoCustom = r.b("AutoCustom");
            c.autoCustomGreen = r.b("AutoCustomGreen");
            c.euAutoCustom = r.b("EUAutoCustom");
            c.euAutoCustomGreen = r.b("EUAutoCustomGreen");
            cabinetIndex_.emplace(c.partName, cabinets_.size());
            cabinets_.push_back(std::move(c));
        }
        // A second ordering, by part name, sorted case-sensitively over positions in the cabinet
        // list.
        cabinetsByName_.resize(cabinets_.size());
        for (std::size_t i = 0; i < cabinets_.size(); ++i) cabinetsByName_[i] = i;
        std::sort(cabinetsByName_.begin(), cabinetsByName_.end(),
                  [&](std::size_t a, std::size_t b) { return cabinets_[a].partName < cabinets_[b].partName; });
        return;
    }
    std::string order;
    if (d.load == Load::Scanned || d.keys.empty()) {
        // Tables without keys, and scanned tables, keep their file order.
        order = " ORDER BY rowid";
    } else {
        for (const KeyCol& k : d.keys) order += (order.empty() ? " ORDER BY " : ", ") + quoteIdent(k.name);
    }
    s.rows = engine_.query("SELECT *" + from + order);
    s.current = s.rows.empty() ? -1 : 0;  // an opened table stands on its first row
    for (std::size_t i = 0; i < s.rows.size(); ++i) {
        // With duplicate keys, emplace keeps the first row.
        s.byKey.emplace(keyColumnsText(t, s.rows[i]), i);
        // A choice stored with the "unavailable" flag is still found by its choice number.
        if (!d.keys.empty() && d.keys.back().isInt) s.byKey.emplace(keyColumnsText(t, s.rows[i], true), i);
    }
    if (t == CatTable::RoomParms) {
        for (std::size_t i = 0; i < s.rows.size(); ++i) {
            const Row& r = s.rows[i];
            // Maps each trimmed ParmCode to its number and each number to its row position, for
            // use by GetParmNo and pSetRmParmsIndex.
            parmNoByCode_.emplace(rtrim(r.s("ParmCode")), static_cast<int>(r.i("ParmNo")));
            parmRowByNo_.emplace(static_cast<int>(r.i("ParmNo")), i);
        }
        pSetRmParmsIndex(rmParmsIndex_);
    }
}

// Joins the key columns with 0x1f, integer keys as decimal text and text keys trimmed. low16 masks
// only the last key to its low 16 bits.
std::string TCatalog::keyColumnsText(CatTable t, const Row& row, bool low16) const {
    std::string key;
    const auto& keys = desc(t).keys;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) key += '\x1f';
        std::int64_t n = row.i(keys[i].name);
        if (low16 && i + 1 == keys.size()) n &= 0xFFFF;
        key += keys[i].isInt ? std::to_string(n) : rtrim(row.s(keys[i].name));
    }
    return key;
}

const Row* TCatalog::rowByKey(CatTable t, const std::string& key) const {
    const TableState& s = st(t);
    auto it = s.byKey.find(key);
    // Returns a pointer into the loaded rows, or null when the key is absent. The pointer stays
    // valid only until the table is reset or reloaded.
    return it == s.byKey.end() ? nullptr : &s.rows.rows[it->second];
}

bool TCatalog::OpenAllTables(const std::string& versionData, bool decrypt) {
    (void)decrypt;  // every catalog file is opened with the table key by the engine
    openFailed_ = false;
    version_ = versionData;
    // Tables before CustomDoorLimits in enum order form the first group. The first error there is
    // reported and stops that loop.
    const int firstSecond = static_cast<int>(CatTable::CustomDoorLimits);
    for (int i = 0; i < firstSecond; ++i) {
        try {
            fSetOEVTTableName(static_cast<CatTable>(i), versionData);
        } catch (const DbError& e) {
            port_.error(e.what());
            openFailed_ = true;
            break;
        }
    }
    // A table missing from this version is left closed (its lookups fail) and the others
    // still follow the version, so no table of another version stays in use. A file that is
    // there but cannot be read is damaged: the catalog does not open.
    for (int i = firstSecond; i < kCatTableCount; ++i) {
        const auto t = static_cast<CatTable>(i);
        try {
            fSetOEVTTableName(t, versionData);
        } catch (const DbError& e) {
            const std::string dir = catalogDirectory();
            // After an earlier failure, an error here is not reported again. With no directory or
            // no file, the table is simply left closed.
            if (openFailed_ || dir.empty() || !TableEngine::tableFileExists(dir, st(t).sqlName)) continue;
            port_.error(e.what());
            openFailed_ = true;
        }
    }
    // Returns false when any reported failure occurred.
    return !openFailed_;
}

void TCatalog::pSetStyleEnabledClient(const std::string& version) {
    // Points these five tables at the given version in this order. The client default setters then
    // run whether or not each open succeeded.
    const CatTable order[] = {CatTable::RmParmChoices, CatTable::CabBoxConstruction, CatTable::SpecieChoices,
                              CatTable::CatalogChoices, CatTable::CabStyles};
    for (CatTable t : order) {
        try {
            fSetOEVTTableName(t, version);
        } catch (const DbError& e) {
            // As when opening: a missing table of the first group is reported, others not.
            if (t == CatTable::RmParmChoices || t == CatTable::CabStyles) port_.error(e.what());
        }
    }
    pSetRmParmChoicesClientDefaults();
    pSetCabConstClientDefaults();
    pSetSpecieChoicesClientDefaults();
    pSetCatalogChoicesClientDefaults();
    pSetCabStylesClientDefaults();
}

void TCatalog::pSetRmParmsIndex(const std::string& indexName) {
    TableState& s = st(CatTable::RoomParms);
    // Starts from PRIMARY. If a name matches case-insensitively, the engine's own spelling of that
    // index is kept.
    rmParmsIndex_ = "PRIMARY";
    std::vector<int> order(s.rows.size());
    // With the primary index, the order is just the load order, which is by ParmNo.
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    if (s.open) {
        Table handle = engine_.table(s.sqlName);
        for (const std::string& name : handle.indexNames()) {
            if (iequals(name, indexName)) {
                rmParmsIndex_ = name;
                break;
            }
        }
        if (!iequals(rmParmsIndex_, "PRIMARY")) {
            // The rows in the order of the selected index, mapped back to their positions.
            handle.setIndex(rmParmsIndex_);
            order.clear();
            for (const Row& r : handle.rows()) {
                // Rows whose ParmNo has no loaded position are skipped.
                auto it = parmRowByNo_.find(static_cast<int>(r.i("ParmNo")));
                if (it != parmRowByNo_.end()) order.push_back(static_cast<int>(it->second));
            }
        }
    }
    rmParmsOrder_ = std::move(order);
}

// ---- current rows and columns

const Row& TCatalog::currentRow(CatTable t) const {
    // The cabinet table's current row is kept separately as the found part, not as a position in
    // the loaded rows.
    if (t == CatTable::Cabinets) return currentCabinet_;
    const Row* r = st(t).currentRow();
    return r ? *r : emptyRow();
}

bool TCatalog::tableHasField(CatTable t, std::string_view column) const { return st(t).has(column); }

const Value* TCatalog::optionalDefault(CatTable t, std::string_view column) {
    const DefaultMap& m = defaults()[static_cast<std::size_t>(t)];
    auto it = m.find(upperAscii(column));
    return it == m.end() ? nullptr : &it->second;
}

// Lookup order: a value present in the current row is returned. A column the table lacks gives its
// documented default, or an empty Value. For the current cabinet, a column the file has but the
// row lacks is read lazily. Anything else is empty.
Value TCatalog::fGetField(CatTable t, std::string_view column) const {
    const Row& r = currentRow(t);
    if (r.has(column)) return r[column];
    if (!st(t).has(column)) {
        if (const Value* d = optionalDefault(t, column)) return *d;
        return Value();
    }
    if (t == CatTable::Cabinets && !r.empty()) return lazyCabinetField(column);
    return Value();
}

bool TCatalog::fTypedFlag(CatTable t, const Row& row, const std::string& base, const std::string& code) const {
    const std::string typed = base + code;
    // For example, base "CATEnabled" with code "OE" reads "CATEnabledOE" if that column exists,
    // and "CATEnabled" otherwise.
    if (st(t).has(typed)) return row.b(typed);
    return row.b(base);
}

std::string TCatalog::fGetCabStyleSpecieAbbrevPrice() const {
    // Without a price-specific abbreviation column, the style's ordinary specie abbreviation is
    // used.
    if (tableHasField(CatTable::CabStyles, "SpecieAbbrev_Price")) return fGetText(CatTable::CabStyles, "SpecieAbbrev_Price");
    return fGetCurrStyleSpecieAbbrev();
}

bool TCatalog::fGetCabStyleDeluxeStyle() const {
    if (tableHasField(CatTable::CabStyles, "DeluxeStyle")) return fGetBool(CatTable::CabStyles, "DeluxeStyle");
    return fGetBool(CatTable::CabBoxConstruction, "DeluxeStyle");
}

bool TCatalog::fCabStyleAllowDuoTone() const {
    if (tableHasField(CatTable::CabStyles, "AllowDuoTone")) return fGetBool(CatTable::CabStyles, "AllowDuoTone");
    return fGetBool(CatTable::CabStyles, "AllowLusteri");
}

int TCatalog::fGetLastGroupNo() const {
    const TableState& s = st(CatTable::CabGroups);
    // Groups load in GroupNo order, so the last row holds the highest number. An empty table gives
    // 0.
    return s.rows.empty() ? 0 : static_cast<int>(s.rows.rows.back().i("GroupNo"));
}

void TCatalog::pSetFirstClassGroup() {
    // Moves both tables to their first rows, or to no row when a table is empty.
    st(CatTable::CabGroups).current = st(CatTable::CabGroups).rows.empty() ? -1 : 0;
    st(CatTable::CabClasses).current = st(CatTable::CabClasses).rows.empty() ? -1 : 0;
}

std::string TCatalog::fGetCabDesc(const std::string& InType) const {
    // Desc is used only for the types VT, OE and FA and only when it is non-empty. Everything else
    // falls back to PlantDesc.
    if (InType == "VT" || InType == "OE" || InType == "FA") {
        std::string d = fGetText(CatTable::Cabinets, "Desc");
        if (!d.empty()) return d;
    }
    return fGetText(CatTable::Cabinets, "PlantDesc");
}

bool TCatalog::fGetCabinetAutoCustom(const std::string& InType) const {
    // The type is a column prefix, for example "EU" reads "EUAutoCustom". An empty type reads
    // "AutoCustom".
    return fGetBool(CatTable::Cabinets, InType + "AutoCustom");
}

bool TCatalog::fGetCabinetAutoCustomGreen(const std::string& InType) const {
    return fGetBool(CatTable::Cabinets, InType + "AutoCustomGreen");
}

bool TCatalog::fTallCabinet() const {
    // Tall means a group number under 100 together with a height over 96.
    return fGetInt(CatTable::Cabinets, "GroupNo") < 100 && fGetReal(CatTable::Cabinets, "Height") > 96.0;
}

}  // namespace lumenta
