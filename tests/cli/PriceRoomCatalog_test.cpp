// Pricing a room reads the room's own catalog: the optional parameter groups its catalog
// switches on (here the custom-style group with the species) are in force when the room is
// priced, without any other command having looked at the room first.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/CliRun.h"
#include "support/TempDir.h"

namespace lumenta::test {
namespace {

double valueAfter(const std::string& text, const std::string& name) {
    const std::size_t at = text.find("  " + name + ": ");
    if (at == std::string::npos) return -1;
    return std::strtod(text.c_str() + at + name.size() + 4, nullptr);
}

TEST(PriceRoomCatalog, CustomCatalogRoomGetsItsSpeciesUpCharge) {
    TempDir tmp;
    const std::string home = tmp / "home";
    CliResult n = runCliAt(home, {"quote", "new", "--title", "Custom"});
    ASSERT_EQ(n.code, 0) << n.err;
    const std::string q = std::to_string(std::atoi(n.out.c_str()));
    // The custom catalog shows the species; cherry carries a 5 % custom up-charge.
    const std::pair<const char*, const char*> choices[] = {{"CAT", "CUS"}, {"STY", "VCF"},  {"CBX", "STD"},
                                                           {"SPC", "C"},   {"CUPD", "CSH"}, {"CLOD", "CSH"},
                                                           {"CDFS", "DSL"}};
    for (const auto& [code, abbrev] : choices)
        ASSERT_EQ(runCliAt(home, {"room", "set", q, "1", code, abbrev}).code, 0) << code;
    ASSERT_EQ(runCliAt(home, {"part", "add", q, "1", "B15"}).code, 0);
    CliResult priced = runCliAt(home, {"price", q});
    ASSERT_EQ(priced.code, 0) << priced.err;
    const double list = valueAfter(priced.out, "varRmCabsAndPartsListPrice");
    ASSERT_GT(list, 0) << priced.out;
    EXPECT_DOUBLE_EQ(valueAfter(priced.out, "varRmVeridanSPCUpcharge"), 0.05 * list) << priced.out;
}

}  // namespace
}  // namespace lumenta::test
