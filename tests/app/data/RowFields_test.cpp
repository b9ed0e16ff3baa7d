// Field lookup in a row: names ignore case, the first of two equal names wins.

#include <gtest/gtest.h>

#include <memory>

#include "app/data/Value.h"

namespace lumenta {
namespace {

// "Qty" and "QTY" differ only in case, so both spellings resolve to the earlier column, index 1,
// while "pricecol_shm" shows that a hyphen is not matched by an underscore.
TEST(RowFieldsTest, NamesAreFoundIgnoringCaseAndTheFirstOfEqualNamesWins) {
    auto cols = std::make_shared<Columns>(std::vector<std::string>{"PartName", "Qty", "QTY", "PriceCol-SHM", "x_1"});
    Row row(cols, {Value("B30"), Value(1), Value(2), Value(125.5), Value(7)});
    struct Case {
        const char* name;
        int index;  // -1: missing
    } cases[] = {{"PartName", 0}, {"partname", 0}, {"PARTNAME", 0}, {"qty", 1},   {"QTY", 1},
                 {"pricecol-shm", 3}, {"X_1", 4},  {"Part", -1},    {"PartNames", -1}, {"", -1},
                 {"pricecol_shm", -1}};
    // Each name is checked three ways that must agree: indexOf gives the position, has() is true
    // just when that position is 0 or more, and operator[] equals at() or, for a missing name,
    // yields a null Value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cols->indexOf(c.name), c.index);
        EXPECT_EQ(row.has(c.name), c.index >= 0);
        if (c.index >= 0) {
            EXPECT_EQ(row[c.name], row.at(static_cast<std::size_t>(c.index)));
        } else {
            EXPECT_TRUE(row[c.name].isNull());
        }
    }
}

}  // namespace
}  // namespace lumenta
