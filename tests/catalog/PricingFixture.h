/*
 * Gives the pricing tests one catalog per suite. SetUpTestSuite builds the fixture tables into a
 * temporary folder, opens them with a TCatalog, fills its lists, and then layers TCatalogPricing
 * and TCatalogMods on top; everything lives in one heap Shared object, which TearDownTestSuite
 * deletes. Each test starts with the scripted port cleared, and the accessors hand out references
 * into Shared. room() turns code and abbreviation pairs into a RoomChoices, and findPart() fails
 * the test when the catalog can't find the named part.
 */
#pragma once
// The small pricing catalog (tests/catalog/fixtures/pricing/base), built once per test suite
// and opened by a TCatalog with its pricing and modification companions.

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "app/data/TableEngine.h"
#include "catalog/CatalogBuilder.h"
#include "catalog/PrCatalog.h"
#include "catalog/PrCatalogModRules.h"
#include "catalog/PrCatalogPricing.h"
#include "support/ScriptedUserPort.h"
#include "support/TempDir.h"
#include "support/TestDataDir.h"

namespace lumenta::test {

class PricingCatalogTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so mods, pricing and cat go before the port, engine
    // and temp folder that they were built on.
    struct Shared {
        TempDir tmp;
        TableEngine engine{"zelk"};
        ScriptedUserPort port;
        std::unique_ptr<TCatalog> cat;
        std::unique_ptr<TCatalogPricing> pricing;
        std::unique_ptr<TCatalogMods> mods;
    };
    // Subclasses that replace SetUpTestSuite, such as PricingDemo, still fill this same pointer
    // and rely on this TearDownTestSuite to free it.
    static Shared* shared;

    static void SetUpTestSuite() {
        shared = new Shared();
        const std::string dir = shared->tmp.mkdir("catalog");
        buildCatalog(shared->engine, std::string(LUMENTA_TEST_DATA_DIR) + "/catalog/fixtures/pricing/base", dir, "PT");
        shared->cat = std::make_unique<TCatalog>(shared->engine, shared->port);
        shared->cat->setCatalogDirectory(dir);
        // An ASSERT in a static setup only leaves the setup, so on failure pricing and mods stay
        // null; the message prints every text the port collected while the tables opened.
        ASSERT_TRUE(shared->cat->OpenAllTables("PT", true)) << ::testing::PrintToString(shared->port.texts());
        shared->cat->CreateLists();
        shared->pricing = std::make_unique<TCatalogPricing>(*shared->cat, shared->engine, shared->port);
        shared->mods = std::make_unique<TCatalogMods>(*shared->pricing);
    }
    static void TearDownTestSuite() {
        delete shared;
        shared = nullptr;
    }
    // The port is shared by every test in the suite, so texts left by one test must be dropped
    // before the next one checks them.
    void SetUp() override { shared->port.clear(); }

    TCatalog& cat() { return *shared->cat; }
    TCatalogPricing& pricing() { return *shared->pricing; }
    TCatalogMods& mods() { return *shared->mods; }
    ScriptedUserPort& port() { return shared->port; }

    // A room record: abbreviations by code, choice numbers looked up from the catalog.
    RoomChoices room(std::initializer_list<std::pair<const char*, const char*>> values) {
        RoomChoices r;
        for (const auto& [code, abbrev] : values) {
            r.abbrev[code] = abbrev;
            const int parmNo = cat().GetParmNo(code);
            const int no = cat().fChoiceNoByAbbrev(code, abbrev);
            // A failed lookup is reported but does not stop the loop, so the record is still
            // filled with whatever the lookup returned.
            EXPECT_GT(parmNo, 0) << code;
            EXPECT_GT(no, 0) << code << " " << abbrev;
            r.choiceNo[parmNo] = no;
        }
        return r;
    }

    // An ASSERT here ends only this helper, so the calling test goes on even after a failed
    // lookup.
    void findPart(const std::string& name) { ASSERT_TRUE(cat().FindPart(name)) << name; }
};

// Declaring the pointer inline lets several test files include this header while the program still
// keeps a single pointer.
inline PricingCatalogTest::Shared* PricingCatalogTest::shared = nullptr;

}  // namespace lumenta::test
