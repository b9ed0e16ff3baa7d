// A found cabinet's row: each lookup stands on that part's own values, of the version open.

#include "catalog/PrCatalogFixture.h"

namespace lumenta::test {
namespace {

TEST_F(TCatalogTest, EachFoundPartReadsItsOwnRowOfTheOpenVersion) {
    open();
    struct Step {
        const char* version;  // nullptr: stay on the open one
        const char* part;
        int partType;
        const char* desc;
        double price;
    } steps[] = {
        {nullptr, "B30", 1, "Base 30", 100},
        {nullptr, "T96", 3, "Tall", 300},
        {nullptr, "B30", 1, "Base 30", 100},  // found again after another part
        {"X2", "B30", 1, "Old base", -1},     // the older version has its own row, no ALL price
        {"AB", "B30", 1, "Base 30", 100},
        {nullptr, "T96", 3, "Tall", 300},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.version ? s.version : "-") + " " + s.part);
        if (s.version) {
            ASSERT_TRUE(cat->OpenAllTables(s.version, true));
        }
        ASSERT_TRUE(cat->FindPart(s.part));
        EXPECT_EQ(cat->fGetPartType(), s.partType);
        EXPECT_EQ(cat->fGetCabDesc("VT"), s.desc);
        if (s.price >= 0) {
            EXPECT_EQ(cat->fGetReal(CatTable::Cabinets, "PriceCol-ALL"), s.price);
        } else {
            EXPECT_FALSE(cat->tableHasField(CatTable::Cabinets, "PriceCol-ALL"));
        }
    }
}

}  // namespace
}  // namespace lumenta::test
