// The catalog tree, the search lists and the design-program conversion lookups.

#include <stdexcept>

#include "catalog/PrCatalogFixture.h"

namespace lumenta::test {
namespace {

using Lines = std::vector<std::string>;

// The outline starts at the root, and each level down (group, class, part) is indented two more
// spaces. The version level, the current catalog row and the current box row decide which special
// parts appear. Level 4 adds B34, catalog 2 hides the auto-custom items, and the box choice then
// decides between BAC and BEU.
TEST_F(TCatalogTest, TreeShowsOnlyCabinetsTheRoomMaySee) {
    open();
    const Lines standardBase{"    Standard Base", "      B30", "      B36", "      b3low"};
    const Lines wall{"  Wall Cabinets", "    Standard Wall", "      W3030", "    Tall", "      T96"};
    auto tree = [&](Lines special) {
        Lines l{"DROVIK", "  Base Cabinets"};
        l.insert(l.end(), standardBase.begin(), standardBase.end());
        l.push_back("    Special Base");
        for (const auto& p : special) l.push_back("      " + p);
        l.insert(l.end(), wall.begin(), wall.end());
        return l;
    };
    struct Case {
        const char* what;
        int catalog, box;
        const char* level;
        Lines expected;
    } cases[] = {
        {"auto-custom shown, level 3", 1, 1, "3", tree({"B33", "BAC", "BEU"})},
        {"level 4 reaches B34", 1, 1, "4", tree({"B33", "B34", "BAC", "BEU"})},
        {"hidden auto-custom, framed box", 2, 1, "3", tree({"B33", "BEU"})},
        {"hidden auto-custom, frameless box", 2, 2, "3", tree({"B33", "BAC"})},
    };
    // The outline reads the current rows of the catalog and box tables, so each case positions
    // both before building it.
    for (const auto& c : cases) {
        cat->pSetVersionLevel(c.level);
        ASSERT_TRUE(cat->fFindCatalogChoice(c.catalog));
        ASSERT_TRUE(cat->fFindCabBoxConst(c.box));
        EXPECT_EQ(outlineLines(cat->CreateOutline()), c.expected) << c.what;
    }
    EXPECT_TRUE(port.texts().empty());
}

// Nodes carry their group and class numbers: the second group is group 2, and its second class,
// Tall, is class 21.
TEST_F(TCatalogTest, TreeNodesCarryTheirNumbers) {
    open();
    const CatalogTreeNode root = cat->CreateOutline();
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root.children[1].groupNo, 2);
    EXPECT_EQ(root.children[1].children[1].classNo, 21);
    EXPECT_EQ(root.children[1].children[1].children[0].text, "T96");
}

// Prefixes match ignoring case, and "%" and "_" are matched literally, not as wildcards. Results
// are sorted with uppercase before lowercase, so "b3low" comes last.
TEST_F(TCatalogTest, SearchListsMatchAPrefixIgnoringCase) {
    open();
    cat->pSetVersionLevel("3");
    ASSERT_TRUE(cat->fFindCatalogChoice(1));
    struct Case {
        std::string text;
        Lines expected;
    } cases[] = {
        {"b3", {"B30", "B33", "B36", "b3low"}},
        {"B3L", {"b3low"}},
        {"", {"B30", "B33", "B36", "BAC", "BEU", "T96", "W3030", "b3low"}},
        {"%", {}},
        {"B3_", {}},
        {"X", {}},  // X1 is not sold by this program type
    };
    for (const auto& c : cases) EXPECT_EQ(cat->fLoadSearchListBoxFiltered(c.text), c.expected) << c.text;
    // The unfiltered list equals the one for an empty prefix.
    EXPECT_EQ(cat->fLoadSearchListBox(), cases[2].expected);
    ASSERT_TRUE(cat->fFindCatalogChoice(2));  // hides auto-custom items
    EXPECT_EQ(cat->fLoadSearchListBoxFiltered("BA"), Lines{});
}

// A code with no conversion row comes back as its own part name with hinge "B" and blind side "N".
// The quoted code is bound as a value, so it finds no row either.
TEST_F(TCatalogTest, DesignProgramCodesTranslateThroughTheConversionTable) {
    open();
    struct Case {
        std::string code, part, hinge, blind;
    } cases[] = {
        {"B30-2020", "B30", "B", "N"},  // empty sides take the defaults
        {"BLB42-2020", "BLB42", "L", "R"},
        {"NOPE", "NOPE", "B", "N"},
        {"B30-2020' OR '1'='1", "B30-2020' OR '1'='1", "B", "N"},
    };
    for (const auto& c : cases) {
        const PartInfo2020 info = cat->pGetPartInfoFrom2020(c.code);
        EXPECT_EQ(info.partName, c.part);
        EXPECT_EQ(info.hingeSide, c.hinge);
        EXPECT_EQ(info.blindSide, c.blind);
    }
    // The lookups above leave the conversion table open under the name "2020Conversion", and
    // opening it again keeps it so.
    EXPECT_TRUE(cat->conversionTableOpen(false));
    cat->pOpen2020ConversionTable();
    EXPECT_TRUE(engine.isOpen("2020Conversion"));
}

// Code fields are separated by "|", and surrounding spaces are trimmed. The width is the second
// field and the height the third, except for end panels and the listed panel spellings, whose
// width is the fourth field. A non-number, a missing field or a comma decimal throws
// invalid_argument.
TEST(TCatalogDimensions, SizesAreDecodedFromTheCode) {
    struct Case {
        std::string code;
        double width, height;
    } cases[] = {
        {"BASE|30|34.5|24", 30, 34.5},
        {"ENDPAN|0.75|34.5|24", 24, 34.5},
        {"EndPan-L|0.75|30|12", 12, 30},
        {"Panel-MEL|1|2|3", 3, 2},
        {"PANELMEL|1|2|3", 3, 2},
        {"panelmel|1|2|3", 1, 2},  // only the listed spellings
        {"W|15| 30 |12", 15, 30},
    };
    for (const auto& c : cases) {
        double h = -1, w = -1;
        TCatalog::pGet2020CustomDimens(c.code, h, w);
        EXPECT_DOUBLE_EQ(w, c.width) << c.code;
        EXPECT_DOUBLE_EQ(h, c.height) << c.code;
    }
    for (const std::string bad : {"BASE|x|34.5|24", "BASE|30|34.5", "BASE|30,5|34.5|24"}) {
        double h = -1, w = -1;
        EXPECT_THROW(TCatalog::pGet2020CustomDimens(bad, h, w), std::invalid_argument) << bad;
    }
}

}  // namespace
}  // namespace lumenta::test
