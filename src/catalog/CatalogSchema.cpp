/*
 * Defines the fixed set of catalog tables as data. For each table it gives the fields, indexes,
 * name patterns that type extra columns, required columns, mask references and open group.
 * makeTables builds the list once, through a small Builder and the choiceTable shortcut. Lookups
 * by base name ignore case, and table and file names append the price version, except for the two
 * conversion tables. catalogTableSchema turns a definition into a creatable schema. Files whose
 * stored structure number is above kCatalogStructure are refused.
 */
#include "catalog/CatalogSchema.h"

#include <algorithm>
#include <tuple>

#include "app/data/TableEngine.h"
#include "app/data/Value.h"

namespace lumenta {

namespace {

// Width 0 means no width is set; catalogTableSchema later gives such Text fields width 255, while
// an explicit width such as ParmCode's 5 is kept.
FieldDef I(std::string n) { return {std::move(n), FieldType::Integer, 0}; }
FieldDef S(std::string n) { return {std::move(n), FieldType::Short, 0}; }
FieldDef R(std::string n) { return {std::move(n), FieldType::Double, 0}; }
FieldDef L(std::string n) { return {std::move(n), FieldType::Logical, 0}; }
FieldDef T(std::string n, int width = 0) { return {std::move(n), FieldType::Text, width}; }
FieldDef B(std::string n) { return {std::move(n), FieldType::Blob, 0}; }

// primaryIndex() finds this index by the exact name "PRIMARY", so other indexes must use other
// names.
IndexDef primary(std::vector<std::string> keys) { return {"PRIMARY", std::move(keys), true}; }

// An empty suffix or prefix matches anything, so prefixed("CBX-", Double) types any column that
// begins with "CBX-", ignoring case.
CatalogFieldPattern prefixed(std::string prefix, FieldType t) { return {std::move(prefix), "", t, 0}; }
CatalogFieldPattern suffixed(std::string suffix, FieldType t) { return {"", std::move(suffix), t, 0}; }

// Typed enable flags ("StyleEnabled" + "FA", + "Client", or plain) are all logical.
CatalogFieldPattern flags(const std::string& base) { return prefixed(base, FieldType::Logical); }
// Joins the "FA" form and the plain form with a bar: "StyleEnabled" gives
// "StyleEnabledFA|StyleEnabled".
std::string flagRequired(const std::string& base) { return base + "FA|" + base; }

// Each names a mask column, the table it refers to and that table's number column. Several share
// one key name, for example UPDNo for both UpperDoorChoices and CustomUpperDoorChoices.
const CatalogMaskRef kStyle{"StyleMask", "CabStyles", "StyleNo"};
const CatalogMaskRef kCatalog{"CatalogMask", "CatalogChoices", "CATNo"};
const CatalogMaskRef kSpecie{"SpecieMask", "SpecieChoices", "SPCNo"};
const CatalogMaskRef kBox{"BoxConstMask", "CabBoxConstruction", "CBXNo"};
const CatalogMaskRef kUpper{"UpperDoorMask", "UpperDoorChoices", "UPDNo"};
const CatalogMaskRef kDrawer{"DrawerFrontMask", "DrawerFrontChoices", "DRFNo"};
const CatalogMaskRef kCustUp{"CustUpDoorMask", "CustomUpperDoorChoices", "UPDNo"};
const CatalogMaskRef kCustLo{"CustLoDoorMask", "CustomLowerDoorChoices", "LODNo"};
const CatalogMaskRef kCustShallow{"CustShallowDFMask", "CustomShallowDFChoices", "DRFNo"};
const CatalogMaskRef kCustDeep{"CustDeepDFMask", "CustomDeepDFChoices", "DRFNo"};

std::vector<FieldDef> maskFields(const std::vector<CatalogMaskRef>& masks) {
    std::vector<FieldDef> out;
    for (const auto& m : masks) out.push_back(T(m.field));
    return out;
}

// add returns a reference to tables.back(), which the next add may invalidate when the vector
// grows. Each table is therefore finished inside its own block before the next add.
struct Builder {
    std::vector<CatalogTableDef> tables;

    CatalogTableDef& add(std::string base, std::string component, int group) {
        CatalogTableDef d;
        d.schema.name = std::move(base);
        d.component = std::move(component);
        d.openGroup = group;
        tables.push_back(std::move(d));
        return tables.back();
    }
};

void append(std::vector<FieldDef>& to, const std::vector<FieldDef>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// The simple choice tables: number, name, abbreviation, typed enable flags, masks.
CatalogTableDef& choiceTable(Builder& b, std::string base, std::string component, const std::string& prefix,
                             std::vector<CatalogMaskRef> masks) {
    // Choice tables open in group 2. With prefix "UPD" a table gets UPDNo (Integer), UPDName and
    // UPDAbbrev, then one text column per mask, a primary index on UPDNo, and any UPDEnabled*
    // column typed as logical. Its required list ends with "UPDEnabledFA|UPDEnabled".
    auto& t = b.add(std::move(base), std::move(component), 2);
    t.schema.fields = {I(prefix + "No"), T(prefix + "Name"), T(prefix + "Abbrev")};
    append(t.schema.fields, maskFields(masks));
    t.schema.indexes = {primary({prefix + "No"})};
    t.patterns = {flags(prefix + "Enabled")};
    t.required = {prefix + "No", prefix + "Name", prefix + "Abbrev", flagRequired(prefix + "Enabled")};
    // The masks are moved only here, because maskFields above still reads them.
    t.masks = std::move(masks);
    return t;
}

std::vector<CatalogTableDef> makeTables() {
    Builder b;
    // Tables that take all ten references get ten text mask columns, in this order.
    const std::vector<CatalogMaskRef> allMasks{kStyle, kBox, kUpper, kDrawer, kSpecie, kCatalog,
                                               kCustUp, kCustLo, kCustShallow, kCustDeep};

    // First group.
    {
        auto& t = b.add("CabStyles", "CabStyles", 1);
        t.schema.fields = {I("StyleNo"), T("StyleName"), T("StyleAbbrev"), T("CatalogMask"), T("SpecieColumn"),
                           T("SpecieAbbrev"), T("SpecieAbbrev_Price"), T("ImageAbbrev"), T("PriceType"),
                           T("AccPriceType"), T("FrameWood"), T("DoorGrain"), T("BompConst"),
                           L("Discontinued"), L("DeluxeStyle"), L("InsetStyle"), L("PanelShrink"),
                           L("CustDoorsDFs"), L("5PCWidthRule"), L("Cut4GlsDoors"), L("AllowMINT"),
                           L("AllowHandicap"), L("MulDoors"), L("AllowLusteri"), L("AllowDuoTone"),
                           L("AutoFinished"), L("AutoUNFinished"), R("FinEndUpChg"), I("FinEndFactor"),
                           R("CustDoorMin"), R("CustDoorExtra"), L("EuroStyle"), L("Marvessa")};
        t.schema.indexes = {primary({"StyleNo"})};
        // CustDoorMin and CustDoorExtra also match the CustDoor prefix, but knownField checks the
        // named fields first, so the listed definitions win.
        t.patterns = {flags("StyleEnabled"), flags("AllowCustCab"), prefixed("CustDoor", FieldType::Double)};
        t.required = {"StyleNo", "StyleName", "StyleAbbrev", flagRequired("StyleEnabled"), "CatalogMask",
                      "SpecieColumn"};
        t.masks = {kCatalog};
    }
    {
        auto& t = b.add("Cabinets", "Cabinets", 1);
        t.schema.fields = {T("PartName"), I("PartType"), I("GroupNo"), I("ClassNo"), I("ActiveLevel"),
                           T("Desc"), T("PlantDesc"), R("Width"), R("Height"), R("Depth"),
                           T("StyleMask"), T("BoxConstMask"), T("CatalogMask"), T("SpecieMask"),
                           I("ModsMask1"), I("ModsMask2")};
        // Sixteen integer count columns, then sixteen logical flags, are added in list order.
        for (const char* n : {"NoDoors", "No4inDrawers", "No7inDrawers", "NoShelves", "NoHinges", "NoPulls",
                              "NoStiles", "NoUpperDoors", "NoLowerDoors", "NoUpperTallDoors", "NoLowerTallDoors",
                              "NoShallowDFs", "NoDeepDFs", "NoDFs", "NoOF", "NoRollOutDrawers"})
            t.schema.fields.push_back(I(n));
        for (const char* n : {"DblDrawer", "CtrMull", "BlindCorner", "Peninsula", "FAVTAvail", "MulDoors",
                              "Cut4GlsDoors", "MINTCab", "5PCWidthRule", "5PCHeightRule", "Handicap",
                              "AllowInset", "AllowUpMiter", "AllowLoMiter", "AllowUpSlab", "AllowLoSlab"})
            t.schema.fields.push_back(L(n));
        append(t.schema.fields, {R("ItemUpCharge"), R("ShipUnits"), T("PricingFormula"), T("DoorGrain"),
                                 T("BompConst")});
        t.schema.indexes = {{"PartNameIndex", {"PartName"}, true}, primary({"GroupNo", "ClassNo", "PartName"})};
        // knownField takes the first pattern that matches, so "SPC-HingeType" is typed Double by
        // the SPC- prefix, not Integer by the HingeType suffix.
        t.patterns = {prefixed("PriceCol-", FieldType::Double), prefixed("CBX-", FieldType::Double),
                      prefixed("DRA-", FieldType::Double),      prefixed("SPC-", FieldType::Double),
                      suffixed("BlindType", FieldType::Integer), suffixed("FinishType", FieldType::Integer),
                      suffixed("HingeType", FieldType::Integer), suffixed("AutoCustom", FieldType::Logical),
                      suffixed("AutoCustomGreen", FieldType::Logical)};
        t.required = {"PartName", "PartType", "GroupNo", "ClassNo", "Desc", "Width", "Height", "Depth"};
        t.masks = {kStyle, kBox, kCatalog, kSpecie};
        // This sets allWhenA on this table's copies only; the shared constants and the other
        // tables keep their own value.
        for (auto& m : t.masks) m.allWhenA = true;
    }
    {
        auto& t = b.add("CabGroups", "CabGroups", 1);
        t.schema.fields = {I("GroupNo"), T("GroupName"), T("GroupAbbrev"), L("WithMods")};
        t.schema.indexes = {primary({"GroupNo"})};
        t.required = {"GroupNo", "GroupName"};
    }
    {
        auto& t = b.add("CabClasses", "CabClasses", 1);
        t.schema.fields = {I("ClassNo"), T("ClassName")};
        t.schema.indexes = {primary({"ClassNo"})};
        t.required = {"ClassNo", "ClassName"};
    }
    {
        // The ParmCode and ParmName widths are fixed. The non-unique "VTSort" index is the one
        // openProgramCatalog selects after opening.
        auto& t = b.add("RoomParms", "RmParms", 1);
        t.schema.fields = {S("ParmNo"), T("ParmCode", 5), T("ParmName", 30), L("ParmEnabled"),
                           L("LusteriOption"), S("PopulateParmNo"), L("DefaultSelection"), L("DuoTone"),
                           L("DODFSpecie"), L("ExteriorFin"), L("Ostrana"), L("CustomStyleParms"),
                           I("VTSort")};
        t.schema.indexes = {primary({"ParmNo"}), {"ParmCodeIndex", {"ParmCode"}, true},
                            {"VTSort", {"VTSort"}, false}};
        t.required = {"ParmNo", "ParmCode", "ParmName", "ParmEnabled", "VTSort"};
    }
    {
        auto& t = b.add("RmParmChoices", "ParmChoices", 1);
        t.schema.fields = {I("ParmNo"), I("ChoiceNo"), T("ChoiceCode"), T("ChoiceName"), T("ChoiceAbbrev")};
        append(t.schema.fields, maskFields(allMasks));
        append(t.schema.fields, {I("FinLineType"), L("NineWidthRule"), L("AutoFinished")});
        t.schema.indexes = {primary({"ParmNo", "ChoiceNo"}), {"CHOICEABBREVINDEX", {"ChoiceAbbrev"}, false}};
        // Any column starting with "Val", ignoring case, is read as a Double.
        t.patterns = {flags("ChoiceEnabled"), prefixed("Val", FieldType::Double)};
        t.required = {"ParmNo", "ChoiceNo", "ChoiceCode", "ChoiceName", "ChoiceAbbrev",
                      flagRequired("ChoiceEnabled"), "StyleMask"};
        t.masks = allMasks;
    }
    {
        auto& t = b.add("RmParmChoiceOptions", "TParmOptions", 1);
        t.schema.fields = {I("ParmNo"), I("ChoiceNo"), I("AssocParmNo")};
        t.schema.indexes = {primary({"ParmNo", "ChoiceNo"})};
        t.patterns = {prefixed("SPC-", FieldType::Text), prefixed("STY-", FieldType::Text)};
        t.required = {"ParmNo", "ChoiceNo", "AssocParmNo"};
    }
    {
        auto& t = b.add("CabMods", "CabMods", 1);
        t.schema.fields = {I("GroupNo"), I("ModNo"), I("ModType"), I("PriceType"), I("PromptType"),
                           I("MaxQty"), I("DependModNo"), T("ModCode"), T("ModName"), T("PlantCode"),
                           T("DoorType")};
        append(t.schema.fields, maskFields(allMasks));
        append(t.schema.fields, {R("DimensCutoff"), R("DimensMaxMin"), R("DimensStep"), L("PeninsulaCharge")});
        t.schema.indexes = {primary({"GroupNo", "ModNo"}), {"ModCodeIndex", {"ModCode"}, false}};
        t.patterns = {flags("ModEnabled"), prefixed("PriceVal", FieldType::Double)};
        t.required = {"GroupNo", "ModNo", "ModType", "PriceType", "ModCode", "ModName", "StyleMask",
                      flagRequired("ModEnabled")};
        t.masks = allMasks;
    }
    // With no fields, patterns or indexes, knownField finds no column of this table, and
    // primaryIndex() returns null.
    b.add("SpecialReports", "TSpecRpt", 1);

    // Second group.
    {
        auto& t = b.add("CustomDoorLimits", "tCustDoorLimits", 2);
        t.schema.fields = {I("PartType"), I("MinWidth"), I("MaxWidth"), I("MinHeight"), I("MaxHeight"),
                           I("MinPrice"), I("PriceFactor"), I("Increment"), T("DimensionMask")};
        t.required = {"PartType", "MinWidth", "MaxWidth", "MinHeight", "MaxHeight"};
    }
    {
        auto& t = b.add("RmParmTranslate", "TParmTranslate", 2);
        t.schema.fields = {T("ParmType"), T("STY"), T("GoodVal")};
        t.required = {"ParmType", "STY", "GoodVal"};
    }
    {
        // choiceTable already adds the CBX columns and mask columns; these extras follow them.
        // StyleMask becomes required here because the shortcut does not add it.
        auto& t = choiceTable(b, "CabBoxConstruction", "TCabBoxConst", "CBX", {kStyle, kCatalog, kSpecie});
        append(t.schema.fields, {T("CBXSet"), T("CBXPriceCol"), R("CBXUpChg"), R("VeridanUpChg"),
                                 R("FinEndUpChg"), I("FinEndFactor"), T("EndType"), L("DeluxeStyle"),
                                 L("EuroStyle"), L("QRStyle"), L("AutoFinished"), L("AutoUNFinished")});
        t.required.push_back("StyleMask");
    }
    {
        auto& t = b.add("CustomMetalLegend", "tCustMtlLegend", 2);
        t.schema.fields = {T("InsertName"), I("PriceType")};
        t.schema.indexes = {primary({"InsertName"})};
        t.required = {"InsertName", "PriceType"};
    }
    {
        auto& t = b.add("CustomMetalPricing", "tCustMtlPricing", 2);
        t.schema.fields = {T("CabStyle"), I("PriceType")};
        t.schema.indexes = {primary({"CabStyle", "PriceType"})};
        t.patterns = {prefixed("CustDoor", FieldType::Double)};
        t.required = {"CabStyle", "PriceType"};
    }
    choiceTable(b, "UpperDoorChoices", "TUpperDoorChoice", "UPD", {kStyle}).required.push_back("StyleMask");
    choiceTable(b, "DrawerFrontChoices", "TDrawerFrontChoice", "DRF", {kStyle}).required.push_back("StyleMask");
    {
        // SPCABBREV is added after the primary index that choiceTable set.
        auto& t = choiceTable(b, "SpecieChoices", "TSpecieChoice", "SPC", {kStyle, kCatalog, kUpper, kDrawer});
        append(t.schema.fields, {T("SpecieColumn"), T("FrameWood"), R("VeridanUpChg")});
        t.schema.indexes.push_back({"SPCABBREV", {"SPCAbbrev"}, false});
        t.required.push_back("StyleMask");
    }
    {
        // With no masks this table gets no mask columns, and StyleMask is not required.
        auto& t = choiceTable(b, "CatalogChoices", "TCatalogChoice", "CAT", {});
        append(t.schema.fields, {L("ExpandedParms"), L("ExtOptionParms"), L("OstranaParms"),
                                 L("CustomStyleParms"), L("ShowAutoCustom"), R("SurchargeRate"),
                                 T("SurchargeDesc")});
    }
    {
        auto& t = b.add("CabStyleDetail", "TStyleDetail", 2);
        t.schema.fields = {T("ImageAbbrev"), B("StyleImage"), T("ImageComment")};
        t.schema.indexes = {primary({"ImageAbbrev"})};
        t.required = {"ImageAbbrev", "StyleImage"};
    }
    {
        auto& t = b.add("DoorDFPricing", "TDoorDFPrice", 2);
        t.schema.fields = {T("RowCode")};
        t.schema.indexes = {primary({"RowCode"})};
        // Empty prefix and suffix match every column, so any column other than RowCode, such as
        // "D12", is typed Double.
        t.patterns = {prefixed("", FieldType::Double)};  // one price column per door code
        t.required = {"RowCode"};
    }
    b.add("PanelPricing", "TPanelPricing", 2);
    {
        // This reuses the UPD prefix of UpperDoorChoices; the shallow and deep tables below
        // likewise reuse DRF.
        auto& t = choiceTable(b, "CustomUpperDoorChoices", "TCustUpDoorChoice", "UPD", {kStyle, kSpecie});
        append(t.schema.fields, {L("MiteredStyle"), L("SlabStyle")});
        t.required.push_back("StyleMask");
    }
    {
        auto& t = choiceTable(b, "CustomLowerDoorChoices", "TCustLoDoorChoice", "LOD", {kStyle, kSpecie});
        append(t.schema.fields, {L("MiteredStyle"), L("SlabStyle")});
        t.required.push_back("StyleMask");
    }
    choiceTable(b, "CustomShallowDFChoices", "TCustShallowDFChoice", "DRF", {kStyle, kSpecie})
        .required.push_back("StyleMask");
    choiceTable(b, "CustomDeepDFChoices", "TCustDeepDFChoice", "DRF", {kStyle, kSpecie})
        .required.push_back("StyleMask");
    // These four choice tables have no mask references. Only the CIE table gets the extra
    // DFStyleMaskFA column.
    for (const auto& [base, component, prefix] :
         std::vector<std::tuple<std::string, std::string, std::string>>{
             {"CustomOutsideEdgeChoices", "TCustOutsideEdgeChoice", "COE"},
             {"CustomInsideEdgeChoices", "TCustInsideEdgeChoice", "CIE"},
             {"CustomStileWidthChoices", "TCustStileWidthChoice", "CSW"},
             {"CustomPanelChoices", "TCustPanelChoice", "CPN"}}) {
        auto& t = choiceTable(b, base, component, prefix, {});
        append(t.schema.fields, {T("DoorStyleMask"), T("DFStyleMask")});
        if (prefix == "CIE") t.schema.fields.push_back(T("DFStyleMaskFA"));
    }
    {
        auto& t = b.add("CustomDoorChoiceOptions", "TCustDoorOptions", 2);
        t.schema.fields = {I("ParmNo"), I("ChoiceNo"), I("AssocParmNo"), T("RelatedCode")};
        t.schema.indexes = {primary({"ParmNo", "ChoiceNo"})};
        t.patterns = {prefixed("DO-", FieldType::Text)};
        t.required = {"ParmNo", "ChoiceNo", "AssocParmNo", "RelatedCode"};
    }
    {
        auto& t = b.add("ModInsideEdgeChoices", "TModInsideEdgeChoice", 2);
        t.schema.fields = {T("CIEName"), T("ModDoorStyleMask")};
        t.required = {"CIEName", "ModDoorStyleMask"};
    }
    {
        auto& t = b.add("ModMullionDoorChoices", "TModMullionDoorChoice", 2);
        t.schema.fields = {I("UPDNo"), T("UPDName"), T("DoorStyleMask")};
        t.schema.indexes = {{"SPCName", {"UPDName"}, false}};
        t.required = {"UPDNo", "UPDName", "DoorStyleMask"};
    }

    // The design-program conversion tables: fixed names, plain, opened on demand.
    for (const auto& [base, component, key, extra] :
         std::vector<std::tuple<std::string, std::string, std::string, bool>>{
             {"2020Conversion", "T2020Conv", "2020UserCode", true},
             {"CabVisConversion", "TCabVisConv", "SolidUserCode", false}}) {
        auto& t = b.add(base, component, 0);
        t.versioned = false;
        t.schema.encrypted = false;
        t.schema.extension = ".adt";
        t.schema.fields = {T(key, 25), T("DVKPartName", 25)};
        // Only 2020Conversion adds HingeSide and BlindSide, each 10 wide.
        if (extra) append(t.schema.fields, {T("HingeSide", 10), T("BlindSide", 10)});
        t.schema.indexes = {primary({key})};
        t.required = {key, "DVKPartName"};
    }
    return b.tables;
}

// An empty pattern always matches, which is how the empty DoorDFPricing pattern covers every
// column.
bool startsWithNoCase(std::string_view s, std::string_view p) {
    return s.size() >= p.size() && iequals(s.substr(0, p.size()), p);
}
bool endsWithNoCase(std::string_view s, std::string_view p) {
    return s.size() >= p.size() && iequals(s.substr(s.size() - p.size()), p);
}

}  // namespace

// Listed fields are checked first, by case-insensitive name; then patterns are checked in order. A
// matching pattern yields a field named by the column as written. The length check stops prefix
// and suffix from overlapping: prefix "Ab" with suffix "bc" does not match "Abc", since 3 < 4. An
// unknown column gives nullopt.
std::optional<FieldDef> CatalogTableDef::knownField(std::string_view column) const {
    for (const auto& f : schema.fields)
        if (iequals(f.name, column)) return f;
    for (const auto& p : patterns)
        if (column.size() >= p.prefix.size() + p.suffix.size() && startsWithNoCase(column, p.prefix) &&
            endsWithNoCase(column, p.suffix))
            return FieldDef{std::string(column), p.type, p.width};
    return std::nullopt;
}

// The match is case-sensitive. A table without one, such as CustomDoorLimits, gives nullptr.
const IndexDef* CatalogTableDef::primaryIndex() const {
    for (const auto& ix : schema.indexes)
        if (ix.name == "PRIMARY") return &ix;
    return nullptr;
}

// The function-local static is built on first use, and the language makes that start thread-safe.
// Pointers returned by catalogTable stay valid for the whole run.
const std::vector<CatalogTableDef>& catalogTables() {
    static const std::vector<CatalogTableDef> tables = makeTables();
    return tables;
}

// This is a linear case-insensitive search; an unknown name gives nullptr.
const CatalogTableDef* catalogTable(std::string_view baseName) {
    for (const auto& t : catalogTables())
        if (iequals(t.baseName(), baseName)) return &t;
    return nullptr;
}

// A known table takes its defined spelling: ("cabstyles", "24A") gives "CabStyles24A". An unknown
// name keeps the caller's spelling: ("Foo", "24A") gives "Foo24A". Unversioned tables ignore the
// version.
std::string versionedTableName(std::string_view baseName, std::string_view version) {
    const CatalogTableDef* def = catalogTable(baseName);
    if (def && !def->versioned) return def->baseName();
    return std::string(def ? std::string_view(def->baseName()) : baseName) + std::string(version);
}

std::string versionedFileName(std::string_view baseName, std::string_view version) {
    const CatalogTableDef* def = catalogTable(baseName);
    // An unknown table gets ".ADT". The result "CabStyles24A.ADT" is the form that builtVersions
    // parses back.
    return versionedTableName(baseName, version) + (def ? def->schema.extension : std::string(".ADT"));
}

// An unknown base name gives an empty schema carrying only the versioned name.
TableSchema catalogTableSchema(std::string_view baseName, std::string_view version) {
    const CatalogTableDef* def = catalogTable(baseName);
    TableSchema s;
    if (def) s = def->schema;
    s.name = versionedTableName(baseName, version);
    for (auto& f : s.fields)
        if (f.type == FieldType::Text && f.width <= 0) f.width = 255;
    return s;
}

void checkCatalogStructure(TableEngine& engine, const std::string& table) {
    const int found = engine.structureOf(table);
    // An equal or older structure passes. Only a newer one throws, and the file is not changed.
    if (found <= kCatalogStructure) return;
    throw DbError("The catalog file " + engine.pathOf(table) +
                  " was built by a newer Lumenta (catalog structure " + std::to_string(found) +
                  "; this program knows structures up to " + std::to_string(kCatalogStructure) +
                  "). It is left as it is: use the newer program.");
}

// Only ASCII letters, digits, '_' and '-' are accepted, since the version becomes part of table
// and file names. An empty version passes.
bool validPriceVersion(std::string_view version) {
    return std::all_of(version.begin(), version.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

}  // namespace lumenta
