// Opening a price version, the column rules, the keyed lookups and their messages, and the
// SQL lookups of the catalog.

#include <filesystem>
#include <functional>

#include "catalog/PrCatalogFixture.h"

namespace lumenta::test {
namespace {

// An unversioned copy of v1 is built so that the empty version opens files with no suffix. A
// table's file name is its base name, then the version, then ".ADT".
TEST_F(TCatalogTest, TableFileNamesFollowThePriceVersion) {
    buildCatalog(engine, tcatSource("v1"), dir, "");
    struct Case {
        std::string version, styles, cabinets;
    } cases[] = {{"AB", "CabStylesAB.ADT", "CabinetsAB.ADT"},
                 {"", "CabStyles.ADT", "Cabinets.ADT"},
                 {"X2", "CabStylesX2.ADT", "CabinetsX2.ADT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_TRUE(cat->OpenAllTables(c.version, true));
        EXPECT_EQ(cat->fGetCabStylesTableName(), c.styles);
        EXPECT_EQ(cat->fGetCabinetsTableName(), c.cabinets);
        // The engine knows each table by its file name without the extension. fGetSQLTableName
        // strips the extension in either case of letters.
        EXPECT_TRUE(engine.isOpen(TCatalog::fGetSQLTableName(c.styles)));
    }
    EXPECT_EQ(TCatalog::fGetSQLTableName("2020Conversion.adt"), "2020Conversion");
    EXPECT_TRUE(port.texts().empty());
}

// Reopening the version already open keeps its tables as they are, so the styles table stays on
// style 2. Switching to X2 closes the AB tables.
TEST_F(TCatalogTest, ReopeningTheSameVersionKeepsTablesAndRows) {
    open();
    ASSERT_TRUE(cat->FindStyle(2));
    ASSERT_TRUE(cat->OpenAllTables("AB", true));
    // A reopened table would have lost its current row.
    EXPECT_EQ(cat->StyleName(), "Beta");

    ASSERT_TRUE(cat->OpenAllTables("X2", true));
    EXPECT_FALSE(engine.isOpen("CabStylesAB"));
    ASSERT_TRUE(cat->FindStyle(1));
    EXPECT_EQ(cat->StyleName(), "Old Alpha");
}

// Tables that X2 lacks are left closed rather than still open on AB's files. A lookup on one of
// them fails with its not-found message.
TEST_F(TCatalogTest, TablesMissingFromAnOlderVersionAreClosedNotLeftOnTheNewerOne) {
    open();
    ASSERT_TRUE(cat->OpenAllTables("X2", true));
    for (CatTable t : {CatTable::CabBoxConstruction, CatTable::SpecieChoices, CatTable::CustomInsideEdgeChoices}) {
        EXPECT_FALSE(cat->isTableOpen(t)) << catTableBaseName(t);
    }
    EXPECT_TRUE(cat->isTableOpen(CatTable::CatalogChoices));
    EXPECT_FALSE(cat->fFindSpecieChoice(1));
    EXPECT_EQ(port.texts(), std::vector<std::string>{"Specie Choice No:  \"1 Not Found"});
}

// With one table file of the first group deleted, the open fails, OpenFailed reports it, and the
// engine's single error names that table. A later open of AB still succeeds.
TEST_F(TCatalogTest, AMissingFirstGroupTableFailsTheOpenWithTheEngineMessage) {
    buildCatalog(engine, tcatSource("v1"), dir, "X3");
    std::filesystem::remove(TableEngine::findTableFile(dir, "CabinetsX3"));
    EXPECT_FALSE(cat->OpenAllTables("X3", true));
    EXPECT_TRUE(cat->OpenFailed());
    ASSERT_EQ(port.texts(Shown::Error).size(), 1u);
    EXPECT_NE(port.texts(Shown::Error)[0].find("CabinetsX3"), std::string::npos);
    EXPECT_TRUE(cat->OpenAllTables("AB", true));
}

// A version is part of a file name, so text that reaches outside the catalog folder is refused
// with one error.
TEST_F(TCatalogTest, AVersionTextThatIsNoFileNameIsRefused) {
    EXPECT_FALSE(cat->OpenAllTables("../AB", true));
    EXPECT_EQ(port.texts(Shown::Error).size(), 1u);
}

// X2 has no typed enabled flags, so the plain StyleEnabled column decides which styles are listed.
TEST_F(TCatalogTest, TypedFlagsFallBackToThePlainColumn) {
    open("X2");
    // X2 has only "StyleEnabled": style 1 enabled, style 2 not.
    const ChoiceList& styles = cat->ParmsList(1);
    ASSERT_EQ(styles.size(), 1u);
    EXPECT_EQ(styles[0].name, "Old Alpha");
    // AB has typed flags: Gamma is disabled for this program type.
    open("AB");
    std::vector<std::string> names;
    for (const auto& e : cat->ParmsList(1)) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Beta"}));
}

// Optional columns missing from X2's tables read as their fixed defaults; for example, StyleMask
// reads "ALL".
TEST_F(TCatalogTest, OptionalColumnsReadTheirDefaultsWhenTheTableLacksThem) {
    open("X2");
    ASSERT_TRUE(cat->FindPart("B30"));
    ASSERT_TRUE(cat->FindStyle(1));
    ASSERT_TRUE(cat->fFindCatalogChoice(1));
    struct Case {
        CatTable table;
        const char* column;
        std::string expected;
    } cases[] = {
        {CatTable::Cabinets, "StyleMask", "ALL"},       {CatTable::Cabinets, "CatalogMask", "ALL"},
        {CatTable::Cabinets, "ActiveLevel", "0"},       {CatTable::Cabinets, "AllowInset", "1"},
        {CatTable::CabStyles, "DoorGrain", "V"},        {CatTable::CabStyles, "Cut4GlsDoors", "1"},
        {CatTable::CabStyles, "InsetStyle", "0"},       {CatTable::CabStyles, "FinEndFactor", "1"},
        {CatTable::CatalogChoices, "ShowAutoCustom", "1"}, {CatTable::CatalogChoices, "SurchargeDesc", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(cat->fGetText(c.table, c.column), c.expected) << c.column;
    // A column that is neither in the table nor optional reads as null.
    EXPECT_TRUE(cat->fGetField(CatTable::Cabinets, "NoSuchColumn").isNull());

    // AB's Cabinets table has a real StyleMask column, so its stored value is read instead of the
    // default.
    open("AB");
    ASSERT_TRUE(cat->FindPart("B30"));
    EXPECT_EQ(cat->fGetText(CatTable::Cabinets, "StyleMask"), "YY");
    ASSERT_TRUE(cat->FindStyle(2));
    EXPECT_FALSE(cat->fCabStyleAllowDuoTone());  // AllowDuoTone missing: AllowLusteri
    ASSERT_TRUE(cat->FindStyle(1));
    EXPECT_TRUE(cat->fCabStyleAllowDuoTone());
}

// The index name is matched ignoring case. An unknown name falls back to PRIMARY, which orders
// parameters by number and puts Door Style first.
TEST_F(TCatalogTest, RoomParmsIndexIsChosenIgnoringCaseAndDefaultsToPrimary) {
    open();
    // The lists are rebuilt each time because the chosen index decides the order CreateLists
    // produces.
    auto firstNames = [&] {
        cat->CreateLists();
        return std::vector<std::string>{cat->ParmNames()[0].first, cat->ParmNames()[1].first};
    };
    const std::vector<std::string> byVtSort{"Catalog", "Door Style"};
    const std::vector<std::string> byNumber{"Door Style", "Catalog"};
    struct Case {
        std::string name;
        std::vector<std::string> expected;
    } cases[] = {{"vtsort", byVtSort}, {"VTSORT", byVtSort}, {"nothing", byNumber}, {"PRIMARY", byNumber}};
    for (const auto& c : cases) {
        cat->pSetRmParmsIndex(c.name);
        EXPECT_EQ(firstNames(), c.expected) << c.name;
    }
    cat->pSetRmParmsIndex("nothing");
    EXPECT_EQ(cat->fGetRmParmsIndex(), "PRIMARY");
}

TEST_F(TCatalogTest, LookupsShowTheirNotFoundMessages) {
    open();
    struct Case {
        std::function<bool()> find;
        std::string message;  // "" = none
    } cases[] = {
        {[&] { return cat->FindGroup(99); }, "Group No 99 Not Found"},
        {[&] { return cat->FindClass(7); }, "Class No:  7  Not Found "},
        {[&] { return cat->fFindCabBoxConst(9); }, "Cabinet Box Const. No:  \"9 Not Found"},
        {[&] { return cat->fFindUpperDoorChoice(9); }, "Upper Door Choice No:  \"9 Not Found"},
        {[&] { return cat->fFindDrawerFrontChoice(9); }, "Drawer Front Choice No:  \"9 Not Found"},
        {[&] { return cat->fFindSpecieChoice(9); }, "Specie Choice No:  \"9 Not Found"},
        {[&] { return cat->fFindCatalogChoice(9); }, "Catalog Choice No:  \"9 Not Found"},
        {[&] { return cat->fFindCustUpDoorChoice(9); }, "Custom Upper Door Choice No:  \"9 Not Found"},
        {[&] { return cat->fFindCustShallowDFChoice(9); }, "Custom Shallow DF Choice No:  \"9 Not Found"},
        {[&] { return cat->fFindCustInEdgeChoice(9); }, "Custom Inside Edge Choice No:  \"9 Not Found"},
        {[&] { return cat->fFindCustPanelChoice(9); }, "Custom Panel Choice No:  \"9 Not Found"},
        {[&] { return cat->FindParmChoice(7, 42); }, "Parameter/Choice: \"7/42\"  Not Found "},
        {[&] { return cat->FindCabMod(1, 9); }, "Modification No 9 Not Found"},
        {[&] { return cat->fFindCabModCode("ZZ"); }, "Modification: ZZ Not Found"},
        {[&] { return cat->FindStyle(9); }, ""},
        {[&] { return cat->FindPart("NOPE"); }, ""},
        {[&] { return cat->FindParmChoiceNoErrorMsg(7, 42); }, ""},
        {[&] { return cat->FindParmOption(7, 1); }, ""},
        {[&] { return cat->FindCustDoorParmOption(12, 1); }, ""},
    };
    // The port is cleared before every case, so each case compares exactly its own message or
    // none.
    for (const auto& c : cases) {
        port.clear();
        EXPECT_FALSE(c.find());
        EXPECT_EQ(port.texts(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    }
    port.clear();
    // An unknown parameter number gives an empty code and shows its own not-found message.
    EXPECT_EQ(cat->fGetRoomParmCode(99), "");
    EXPECT_EQ(port.texts(), std::vector<std::string>{"Parm No 99 Not Found"});
}

// A failed lookup leaves the table on its previous row, so the getters still read group 2 ("Wall
// Cabinets").
TEST_F(TCatalogTest, AFailedLookupLeavesTheTableOnItsRow) {
    open();
    ASSERT_TRUE(cat->FindGroup(2));
    EXPECT_FALSE(cat->FindGroup(99));
    EXPECT_EQ(cat->GroupName(), "Wall Cabinets");
    // Both modification lookups, by code and by class and number, position the modification table
    // for its getters.
    ASSERT_TRUE(cat->fFindCabModCode("RD"));
    EXPECT_EQ(cat->ModName(), "Reduce Depth");
    ASSERT_TRUE(cat->FindCabMod(2, 1));
    EXPECT_EQ(cat->PlantCode(), "WFE");
}

// fGetCabDesc("VT") reads the part's description, while another code reads the plant description.
// An empty description falls back to the plant text even for VT, as B36 shows.
TEST_F(TCatalogTest, CabinetGetters) {
    open();
    ASSERT_TRUE(cat->FindPart("T96"));
    EXPECT_EQ(cat->fGetPartType(), 3);
    EXPECT_TRUE(cat->fTallCabinet());
    EXPECT_EQ(cat->fGetReal(CatTable::Cabinets, "PriceCol-ALL"), 300.0);
    ASSERT_TRUE(cat->FindPart("B30"));
    EXPECT_FALSE(cat->fTallCabinet());
    EXPECT_EQ(cat->fGetCabDesc("VT"), "Base 30");
    EXPECT_EQ(cat->fGetCabDesc("XX"), "plant base 30");
    ASSERT_TRUE(cat->FindPart("B36"));  // empty Desc
    EXPECT_EQ(cat->fGetCabDesc("VT"), "plant base 36");
    EXPECT_EQ(cat->fGetLastGroupNo(), 3);
}

// Values are bound into the SQL statements rather than pasted in, so the quoted text in the last
// fGetModNo call is treated as a modification code. It matches nothing and gives 0.
TEST_F(TCatalogTest, SqlLookupsBindTheirValues) {
    open();
    EXPECT_EQ(cat->fCabStyleCustomOrdered2(2, "AB"), "Marvessa");  // the last that applies wins
    EXPECT_EQ(cat->fCabStyleCustomOrdered2(1, "AB"), "");
    EXPECT_EQ(cat->fCabStyleCustomOrdered2(1, "X2"), "");  // another version, opened for the query
    EXPECT_TRUE(cat->fAllowCustCabinet(1));
    EXPECT_FALSE(cat->fAllowCustCabinet(2));
    EXPECT_EQ(cat->fGetModNo(2, "FE"), 1);
    EXPECT_EQ(cat->fGetModNo(1, "RD"), 2);
    EXPECT_EQ(cat->fGetModNo(1, "FE' OR '1'='1"), 0);
    EXPECT_TRUE(port.texts().empty());

    // Custom limits for 80 are found with these stored values; 81 has no row, so found is false.
    const CustLimits lim = cat->pGetCustLimits(80);
    EXPECT_TRUE(lim.found);
    EXPECT_EQ(lim.MaxWidth, 48);
    EXPECT_EQ(lim.MinPrice, 0);
    EXPECT_EQ(lim.PriceFactor, 1);
    EXPECT_EQ(lim.Increment, 32);
    EXPECT_FALSE(cat->pGetCustLimits(81).found);

    // A version whose styles table is missing: the engine's message and the statement.
    EXPECT_EQ(cat->fCabStyleCustomOrdered2(1, "QQ"), "");
    ASSERT_EQ(port.texts().size(), 1u);
    EXPECT_NE(port.texts()[0].find("\rSELECT * FROM CabStylesQQ WHERE StyleNo = 1"), std::string::npos);
}

// A code and parameter pair with no translate row comes back unchanged ("MP" under STY).
// fCatalogLookup gives the abbreviation of the first catalog whose position in the current style's
// mask is Y. Style 3's only Y is in the last position, which is not examined, so it yields "".
TEST_F(TCatalogTest, TranslateAndCatalogLookup) {
    open();
    EXPECT_EQ(cat->fGetRmParmTranslateValue("OLD", "STY"), "NEW");  // the first row wins
    EXPECT_EQ(cat->fGetRmParmTranslateValue("MP", "SPC"), "MAP");
    EXPECT_EQ(cat->fGetRmParmTranslateValue("MP", "STY"), "MP");
    struct Case {
        int style;
        std::string abbrev;
    } cases[] = {{1, "STD"}, {2, "ECS"}, {3, ""}};  // masks YYN, NYY, NNY: the last position is not examined
    for (const auto& c : cases) {
        ASSERT_TRUE(cat->FindStyle(c.style));
        EXPECT_EQ(cat->fCatalogLookup(), c.abbrev) << c.style;
    }
}

}  // namespace
}  // namespace lumenta::test
