// Each built catalog file carries the structure it was built with; a file built by a newer
// program is refused by every command that reads it, named, and left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "app/data/TableEngine.h"
#include "catalog/CatalogSchema.h"
#include "support/CliRun.h"
#include "support/FileSnapshot.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace lumenta::test {
namespace {

// Every file in a set-up program's Catalog folder is opened the way a reader opens it and must
// report structure kCatalogStructure.
TEST(CatalogStructure, EveryBuiltFileCarriesIt) {
    TempDir tmp;
    const std::string catalog = tmp.makeSetUpProgramFolder() + "/Catalog";
    TableEngine e("zelk");
    int files = 0;
    for (const auto& entry : fs::directory_iterator(catalog)) {
        const std::string file = entry.path().filename().string();
        const std::string name = file.substr(0, file.find('.'));
        const CatalogTableDef* def = catalogTable(name);
        if (def && !def->versioned)
            e.openTable(catalog, catalogTableSchema(name, ""));
        else
            e.openTable(catalog, name);
        EXPECT_EQ(e.structureOf(name), kCatalogStructure) << file;
        // Each table is closed before the next one opens, so one engine can visit the whole
        // folder.
        e.closeTable(name);
        ++files;
    }
    // Requiring more than 20 files stops an empty or partial folder from passing without any
    // check.
    EXPECT_GT(files, 20);
}

TEST(CatalogStructure, AFileOfANewerProgramIsRefusedNamedAndLeftAsItWas) {
    TempDir tmp;
    const std::string home = tmp.makeSetUpProgramFolder();
    const std::string file = home + "/Catalog/CabinetsAB.ADT";
    {
        TableEngine e("zelk");
        e.openTable(home + "/Catalog", "CabinetsAB");
        // Raising the structure to one past the program's own makes the file look as if a newer
        // program built it.
        e.setStructureOf("CabinetsAB", kCatalogStructure + 1);
    }
    const auto before = filesBelow(home + "/Catalog");
    const std::string says = "The catalog file " + file +
                             " was built by a newer Lumenta (catalog structure 2; "
                             "this program knows structures up to 1).";
    // Each command must exit 1 and print the message naming the file with both structure numbers.
    // It must also leave every file under Catalog exactly as the snapshot taken before it ran.
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"cabinet", "price", "B15", "--quote", "1", "--room", "1"},
          {"part", "add", "1", "1", "B15"}}) {
        CliResult r = runCliAt(home, command);
        EXPECT_EQ(r.code, 1) << command[0] << "\n" << r.out;
        EXPECT_NE(r.err.find(says), std::string::npos) << command[0] << "\n" << r.err;
        EXPECT_TRUE(filesBelow(home + "/Catalog") == before) << command[0] << " changed the catalog";
    }
}

}  // namespace
}  // namespace lumenta::test
