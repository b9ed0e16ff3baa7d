/*
 * Builds the good fixture with buildCatalog into a temporary folder and reopens the results
 * through TableEngine. The tests cover file names, column types, cell values, index order,
 * encryption, pictures, rebuilds and options. The CatalogBuild fixture gives each test a fresh
 * output folder, an engine opened with the table password, and a report stream that collects the
 * builder's per-table row counts. Tables are read back as a catalog reader opens them: versioned
 * tables by their versioned name, the fixed-name conversion tables through their declared schema.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "catalog/CatalogBuilder.h"
#include "catalog/CatalogSchema.h"
#include "support/TempDir.h"
#include "support/TestDataDir.h"

namespace fs = std::filesystem;

namespace lumenta {
namespace {

std::string fixture(const std::string& name) {
    return std::string(LUMENTA_TEST_DATA_DIR) + "/catalog/fixtures/build/" + name;
}

// Gathers the file names directly inside dir into a sorted set, so a whole folder can be compared
// with one expected set.
std::set<std::string> entries(const std::string& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

class CatalogBuild : public ::testing::Test {
protected:
    test::TempDir tmp;
    TableEngine engine{"zelk"};
    std::string out = tmp / "out";
    std::ostringstream report;

    // A copy of a fixture folder that a test may change.
    std::string copyOf(const std::string& name) {
        // Copies into src-NAME under the temp folder, so edits never touch the shared fixture.
        const std::string dest = tmp / ("src-" + name);
        fs::copy(fixture(name), dest, fs::copy_options::recursive);
        return dest;
    }
    // A built table opened as a catalog reader opens it: the fixed-name conversion tables
    // by their declared (plain) layout, the versioned ones by name.
    static Table openBuilt(TableEngine& e, const std::string& dir, const std::string& table) {
        // catalogTable returns null for a name it does not list, and such a name is opened by
        // name, like a versioned table.
        const CatalogTableDef* def = catalogTable(table);
        return def && !def->versioned ? e.openTable(dir, catalogTableSchema(table, ""))
                                      : e.openTable(dir, table);
    }
    // An empty index name leaves the table's default order; any other name returns the rows in
    // that index's order.
    Rows rowsOf(const std::string& table, const std::string& index = "") {
        Table t = openBuilt(engine, out, table);
        if (!index.empty()) t.setIndex(index);
        return t.rows();
    }
};

TEST_F(CatalogBuild, WritesEachTableUnderItsVersionedNameAndReportsCounts) {
    // Version T1 is appended to each versioned base name with the extension .ADT. The conversion
    // table keeps its fixed name with a lowercase .adt.
    buildCatalog(engine, fixture("good"), out, "T1", &report);
    EXPECT_EQ(entries(out), (std::set<std::string>{
                                "2020Conversion.adt", "CabClassesT1.ADT", "CabGroupsT1.ADT", "CabModsT1.ADT",
                                "CabStyleDetailT1.ADT", "CabStylesT1.ADT", "CabinetsT1.ADT", "CatalogChoicesT1.ADT",
                                "RmParmChoiceOptionsT1.ADT", "RmParmChoicesT1.ADT", "RoomParmsT1.ADT",
                                "SpecialReportsT1.ADT"}));
    // The report uses "rows" for 4 and "row" for 1.
    EXPECT_NE(report.str().find("CabinetsT1.ADT: 4 rows\n"), std::string::npos) << report.str();
    EXPECT_NE(report.str().find("2020Conversion.adt: 1 row\n"), std::string::npos) << report.str();
    // Once buildCatalog returns, the engine must hold no open table.
    EXPECT_TRUE(engine.openTables().empty()) << "the builder leaves no table open";
}

TEST_F(CatalogBuild, ColumnTypesComeFromHeaderThenTableListThenData) {
    buildCatalog(engine, fixture("good"), out, "T1");
    struct Case {
        const char* table;
        const char* column;
        FieldType type;
        int width;  // checked for text only
    };
    // The expected types follow the order in the test name. A header type wins, then the type the
    // table list declares, and only then a type guessed from the values. Text without a stated
    // width comes out at 255 here, while text(4) keeps 4.
    const std::vector<Case> cases = {
        {"CabinetsT1", "PartName", FieldType::Text, 255},      // named, width from the data
        {"CabinetsT1", "PartType", FieldType::Integer, 0},     // named
        {"CabinetsT1", "Width", FieldType::Double, 0},         // named
        {"CabinetsT1", "PriceCol-SHK", FieldType::Double, 0},  // price column family
        {"CabinetsT1", "Note", FieldType::Text, 255},          // header text
        {"CabinetsT1", "Code", FieldType::Text, 4},            // header text(4)
        {"CabinetsT1", "Made", FieldType::Date, 0},            // header date
        {"CabinetsT1", "Flag", FieldType::Logical, 0},         // data: true/false in any case
        {"CabinetsT1", "Ratio", FieldType::Double, 0},         // data: numbers
        {"CabinetsT1", "Mixed", FieldType::Text, 255},         // data: a number and a word
        {"RoomParmsT1", "ParmNo", FieldType::Short, 0},
        {"RoomParmsT1", "ParmCode", FieldType::Text, 5},
        {"RoomParmsT1", "ParmName", FieldType::Text, 30},
        {"RoomParmsT1", "DuoTone", FieldType::Logical, 0},
        {"RoomParmsT1", "VTSort", FieldType::Integer, 0},
        {"CabStylesT1", "StyleEnabledClient", FieldType::Logical, 0},  // typed flag, all empty
        {"CabStylesT1", "CustDoor1", FieldType::Double, 0},
        {"CabStyleDetailT1", "StyleImage", FieldType::Blob, 0},
        {"RmParmChoicesT1", "Val1", FieldType::Double, 0},
        {"2020Conversion", "2020UserCode", FieldType::Text, 25},
        {"2020Conversion", "HingeSide", FieldType::Text, 10},
    };
    for (const auto& c : cases) {
        Table t = openBuilt(engine, out, c.table);
        std::optional<FieldDef> found;
        for (const auto& f : t.fields())
            if (f.name == c.column) found = f;
        ASSERT_TRUE(found) << c.table << "." << c.column;
        EXPECT_EQ(found->type, c.type) << c.table << "." << c.column;
        // Width is compared only for text columns; the other cases give 0.
        if (c.type == FieldType::Text) {
            EXPECT_EQ(found->width, c.width) << c.table << "." << c.column;
        }
    }
}

TEST_F(CatalogBuild, CellValuesAndNulls) {
    buildCatalog(engine, fixture("good"), out, "T1");
    Table cabinets = engine.openTable(out, "CabinetsT1");
    cabinets.setIndex("PartNameIndex");
    struct Case {
        const char* part;
        const char* column;
        Value expected;
    };
    // nullptr expects a null cell, which an empty numeric, date or text cell gives. A09's empty
    // Flag is also null while B18's reads false. Quoted cells keep their commas and doubled
    // quotes.
    const std::vector<Case> cases = {
        {"B15", "Note", "two, doors"},        {"B15", "Made", "2024-01-31"},
        {"B15", "Flag", true},                {"B15", "Width", 15.0},
        {"B15", "PriceCol-SHK", 210.0},       {"B15", "Code", "AB1"},
        {"B18", "Desc", "Base \"18\""},       {"B18", "PriceCol-SHK", nullptr},
        {"B18", "Made", nullptr},             {"B18", "Note", nullptr},
        {"B18", "Flag", false},               {"B18", "Ratio", 100.0},
        {"B18", "Mixed", "x7"},               {"W3030", "Note", "two lines"},
        {"W3030", "Made", "2024-01-15"},      {"W3030", "Flag", true},
        {"W3030", "StyleMask", nullptr},      {"W3030", "Ratio", -2.0},
        {"A09", "Flag", nullptr},
    };
    for (const auto& c : cases) {
        auto row = cabinets.findKey({Value(c.part)});
        ASSERT_TRUE(row) << c.part;
        EXPECT_EQ((*row)[c.column], c.expected) << c.part << "." << c.column << " = " << (*row)[c.column].toString();
    }
    // A logical left empty stays distinct from false.
    const Rows parms = rowsOf("RoomParmsT1", "PRIMARY");
    ASSERT_EQ(parms.size(), 3u);
    EXPECT_TRUE(parms[0]["DuoTone"].isNull());
    EXPECT_EQ(parms[1]["DuoTone"], Value(false));
    EXPECT_EQ(parms[2]["DuoTone"], Value(true));
}

TEST_F(CatalogBuild, IndexesCarryTheDocumentedNamesAndOrder) {
    buildCatalog(engine, fixture("good"), out, "T1");
    struct Case {
        const char* table;
        const char* index;
        const char* column;
        std::vector<std::string> order;
    };
    // Each case names an index and the column whose values show the order the rows come back in.
    // For example, CabinetsT1's PRIMARY sorts by group, then class, then part name, which puts A09
    // after B18 unlike plain PartName order.
    const std::vector<Case> cases = {
        {"RoomParmsT1", "PRIMARY", "ParmNo", {"1", "2", "3"}},
        {"RoomParmsT1", "VTSort", "ParmNo", {"2", "3", "1"}},
        {"RoomParmsT1", "ParmCodeIndex", "ParmCode", {"FIN", "SPC", "STY"}},
        {"CabinetsT1", "PartNameIndex", "PartName", {"A09", "B15", "B18", "W3030"}},
        {"CabinetsT1", "PRIMARY", "PartName", {"B15", "B18", "A09", "W3030"}},  // group, class, part
        {"RmParmChoicesT1", "CHOICEABBREVINDEX", "ChoiceAbbrev", {"NAT", "PNT"}},
        {"CabModsT1", "ModCodeIndex", "ModCode", {"FE"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> got;
        for (const auto& r : rowsOf(c.table, c.index)) got.push_back(r.s(c.column));
        EXPECT_EQ(got, c.order) << c.table << " " << c.index;
    }
}

TEST_F(CatalogBuild, VersionedTablesOpenOnlyWithTheTablePasswordConversionTablesArePlain) {
    buildCatalog(engine, fixture("good"), out, "T1");
    // An engine built with a different password must fail on every versioned table.
    TableEngine other("not-the-password");
    for (const auto& file : entries(out)) {
        // The table name is the file name up to its first dot.
        const std::string name = file.substr(0, file.find('.'));
        const bool conversion = name == "2020Conversion";
        // Only the conversion table is stored unencrypted.
        EXPECT_EQ(TableEngine::isEncryptedFile(out + "/" + file), !conversion) << file;
        EXPECT_NO_THROW(openBuilt(engine, out, name)) << file;
        if (conversion) {
            // The plain conversion table opens for the other engine through its declared schema
            // and shows its one row.
            EXPECT_EQ(openBuilt(other, out, name).recordCount(), 1) << file;
            EXPECT_THROW(other.openTable(out, name), DbError)
                << file << ": only a table declared plain may be";
        } else
            EXPECT_THROW(other.openTable(out, name).recordCount(), DbError) << file;
    }
}

TEST_F(CatalogBuild, PictureCellsBecomeTheFileBytes) {
    buildCatalog(engine, fixture("good"), out, "T1");
    // The expected bytes come straight from the fixture picture. The size check keeps two empty
    // buffers from comparing equal.
    std::ifstream in(fixture("good/pictures/shk.png"), std::ios::binary);
    const Bytes expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(expected.size(), 8u);
    const Rows rows = rowsOf("CabStyleDetailT1");
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_TRUE(rows[0]["StyleImage"].isBytes());
    EXPECT_EQ(rows[0]["StyleImage"].bytes(), expected);
}

TEST_F(CatalogBuild, RebuildReplacesThatVersionAndAFailedBuildChangesNothing) {
    const std::string src = copyOf("good");
    // After both versions are built, only T1 is rebuilt with a third group. T1 then has 3 groups
    // and T2 keeps 2.
    buildCatalog(engine, src, out, "T1");
    buildCatalog(engine, src, out, "T2");
    std::ofstream(src + "/CabGroups.csv", std::ios::app) << "3,Tall\n";
    buildCatalog(engine, src, out, "T1");
    EXPECT_EQ(rowsOf("CabGroupsT1").size(), 3u);
    EXPECT_EQ(rowsOf("CabGroupsT2").size(), 2u) << "another version is left alone";

    std::ofstream(src + "/CabGroups.csv", std::ios::app) << "4,Vanity\n";
    // The row's PartType "one" is not a number, so the whole build must stop with exactly one
    // problem. The fourth group appended just before must then not reach T1.
    std::ofstream(src + "/Cabinets.csv", std::ios::app) << "B24,one,1,1,Base 24,24,34.5,24,,,,,,,,\n";
    try {
        buildCatalog(engine, src, out, "T1");
        FAIL() << "a bad value must stop the build";
    } catch (const CatalogBuildError& e) {
        ASSERT_EQ(e.problems().size(), 1u);
        EXPECT_EQ(formatProblem(e.problems()[0]), "Cabinets.csv:5:PartType: 'one' is not a whole number");
    }
    EXPECT_EQ(rowsOf("CabGroupsT1").size(), 3u);
    // No entry name in the output folder may contain .build after the failed build.
    for (const auto& e : entries(out)) EXPECT_EQ(e.find(".build"), std::string::npos) << e;
}

TEST_F(CatalogBuild, VersionTextMustFitInAFileName) {
    // Version text with a slash, a space, a dot or a parent reference is refused with
    // invalid_argument before anything is written, so out is never created.
    for (const char* bad : {"../x", "A/B", "A B", "X.Y"})
        EXPECT_THROW(buildCatalog(engine, fixture("good"), out, bad), std::invalid_argument) << bad;
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(CatalogBuild, ConversionTablesAreKeptWhenAsked) {
    const std::string src = copyOf("good");
    buildCatalog(engine, src, out, "T1");
    std::ofstream(src + "/2020Conversion.csv", std::ios::app) << "WALL30,W3030,R,\n";
    CatalogBuildOptions keep;
    keep.keepExistingUnversioned = true;
    // With keepExistingUnversioned, the existing conversion table stays at 1 row and is reported
    // as kept. The next build without the option rewrites it to 2 rows.
    buildCatalog(engine, src, out, "T2", &report, keep);
    EXPECT_EQ(rowsOf("2020Conversion").size(), 1u);
    EXPECT_NE(report.str().find("2020Conversion.adt: kept (exists)"), std::string::npos);
    buildCatalog(engine, src, out, "T2");
    EXPECT_EQ(rowsOf("2020Conversion").size(), 2u);
}

TEST(CatalogSchema, NamesAndLookups) {
    // versionedFileName appends the version and .ADT, and an empty version gives the bare base
    // name. The conversion table ignores the version and uses .adt.
    EXPECT_EQ(versionedFileName("CabStyles", "AB"), "CabStylesAB.ADT");
    EXPECT_EQ(versionedFileName("CabStyles", ""), "CabStyles.ADT");
    EXPECT_EQ(versionedFileName("2020Conversion", "AB"), "2020Conversion.adt");
    EXPECT_EQ(versionedTableName("CabVisConversion", "AB"), "CabVisConversion");
    // The lookup matches roomparms to RoomParms, so it ignores letter case.
    ASSERT_NE(catalogTable("roomparms"), nullptr);
    EXPECT_EQ(catalogTable("roomparms")->baseName(), "RoomParms");
    EXPECT_EQ(catalogTable("NoSuchTable"), nullptr);
    // Every table the catalog opens by group, and the two conversion tables, is listed once.
    std::set<std::string> names;
    // insert returns false on a repeated base name, which fails the check for that name. 34 is the
    // total number of listed tables.
    for (const auto& t : catalogTables()) EXPECT_TRUE(names.insert(t.baseName()).second) << t.baseName();
    EXPECT_EQ(names.size(), 34u);
}

}  // namespace
}  // namespace lumenta
