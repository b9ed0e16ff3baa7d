// Custom items sized by dimension on the command line, on the demo catalog's example room
// (Shaker, standard box): CD-SQIN is a square-inch door at 0.099 per sq in, 6 to 36 inches
// wide and 6 to 60 high in sixteenths; the room's door price per area (15) is its minimum.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/CliRun.h"
#include "support/TempDir.h"

namespace lumenta::test {
namespace {

class PartSizeCli : public ::testing::Test {
protected:
    TempDir tmp;
    std::string home = tmp / "home";
    CliResult run(std::vector<std::string> args) { return runCliAt(home, std::move(args)); }

    // The ListPrice of part P of the example room, as `price --json` stores it.
    double listPrice(int partId) {
        CliResult r = run({"price", "1", "--json"});
        EXPECT_EQ(r.code, 0) << r.err;
        const std::size_t at = r.out.find("\"PartId\": " + std::to_string(partId) + ",");
        if (at == std::string::npos) return -1;
        const std::size_t list = r.out.find("\"ListPrice\": ", at);
        return std::strtod(r.out.c_str() + list + 13, nullptr);
    }
};

TEST_F(PartSizeCli, AddedWithoutASizeIsPricedAtItsMinimumUntilSized) {
    CliResult added = run({"part", "add", "1", "1", "CD-SQIN"});
    ASSERT_EQ(added.code, 0) << added.err;
    EXPECT_EQ(added.out, "5\n");
    EXPECT_NE(
        added.err.find("Part CD-SQIN was added without a size: it is priced at its minimum until its size is "
                       "set (part size 1 1 5 --width W --height H)."),
        std::string::npos)
        << added.err;
    // Smallest size 6 x 6 = 36 sq in x 0.099 = 3.56 -> 4, raised to the minimum 15.
    EXPECT_DOUBLE_EQ(listPrice(5), 15);

    // 12 1/2 x 30 = 375 sq in x 0.099 = 37.125 -> 37.
    CliResult sized = run({"part", "size", "1", "1", "5", "--width", "12.5", "--height", "30"});
    ASSERT_EQ(sized.code, 0) << sized.err;
    EXPECT_EQ(sized.out, "12 1/2  x  30  Inches  (W x H)  $ 37.00\n");
    EXPECT_DOUBLE_EQ(listPrice(5), 37);
}

TEST_F(PartSizeCli, SizesOutsideTheLimitsOrStepsAreRefused) {
    ASSERT_EQ(run({"part", "add", "1", "1", "CD-SQIN", "--width", "12.5", "--height", "30"}).code, 0);
    struct Case {
        const char *width, *height;
        const char* message;
    };
    const Case cases[] = {
        {"40", "30", "The width 40 is outside the limits 6 to 36 inches."},
        {"12", "5.5", "The height 5.5 is outside the limits 6 to 60 inches."},
        {"12.3", "30", "The width 12.3 is not a step of 1/16 inch."},
    };
    for (const Case& c : cases) {
        CliResult r = run({"part", "size", "1", "1", "5", "--width", c.width, "--height", c.height});
        EXPECT_EQ(r.code, 1) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    EXPECT_DOUBLE_EQ(listPrice(5), 37);  // the size it had

    // Added with a size it cannot take, the item is not added at all.
    CliResult refused = run({"part", "add", "1", "1", "CD-SQIN", "--width", "40", "--height", "30"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(listPrice(6), -1) << "the refused item stayed in the room";
}

TEST_F(PartSizeCli, SizeOptionsBelongToCustomItemsAndGoTogether) {
    EXPECT_EQ(run({"part", "add", "1", "1", "CD-SQIN", "--width", "12"}).code, 2);
    EXPECT_EQ(run({"part", "add", "1", "1", "B15", "--width", "12", "--height", "30"}).code, 2);
    CliResult notCustom = run({"part", "size", "1", "1", "1", "--width", "12", "--height", "30"});
    EXPECT_EQ(notCustom.code, 1);
    EXPECT_NE(notCustom.err.find("Part B15 is not a custom item sized by dimension."), std::string::npos);
    EXPECT_EQ(run({"part", "size", "1", "1", "1", "--width", "twelve", "--height", "30"}).code, 2);
}

}  // namespace
}  // namespace lumenta::test
