#pragma once
// A small catalog built from the CSV folders beside the tests, opened by a TCatalog.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/data/TableEngine.h"
#include "catalog/CatalogBuilder.h"
#include "catalog/PrCatalog.h"
#include "support/ScriptedUserPort.h"
#include "support/TempDir.h"
#include "support/TestDataDir.h"

namespace lumenta::test {

inline std::string tcatSource(const std::string& name) {
    return std::string(LUMENTA_TEST_DATA_DIR) + "/catalog/fixtures/tcat/" + name;
}

class TCatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = tmp.mkdir("catalog");
        // v1 is the current version "AB"; v2 an older one ("X2") lacking many tables and columns.
        buildCatalog(engine, tcatSource("v1"), dir, "AB");
        buildCatalog(engine, tcatSource("v2"), dir, "X2");
        cat = std::make_unique<TCatalog>(engine, port);
        cat->setCatalogDirectory(dir);
    }

    void open(const std::string& version = "AB") {
        ASSERT_TRUE(cat->OpenAllTables(version, true)) << ::testing::PrintToString(port.texts());
        cat->pSetRmParmsIndex("VTSort");
        cat->CreateLists();
        port.clear();
    }

    // A second catalog object on the same files, as another run of the program sees them.
    std::unique_ptr<TCatalog> reopened(const std::string& version = "AB") {
        auto c = std::make_unique<TCatalog>(engine, port);
        c->setCatalogDirectory(dir);
        EXPECT_TRUE(c->OpenAllTables(version, true));
        return c;
    }

    TempDir tmp;
    std::string dir;
    TableEngine engine{"zelk"};
    ScriptedUserPort port;
    std::unique_ptr<TCatalog> cat;
};

}  // namespace lumenta::test
