// What the cabinet page quotes for a cabinet in a room is what the valuation charges for it:
// for box-priced styles the valuation prices the box without its doors and adds the doors as
// amounts of their own, so list price plus door amounts must equal the page's price.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <sstream>

#include "cli/Command.h"
#include "support/CliRun.h"
#include "support/TempDir.h"

namespace lumenta::test {
namespace {

// One room setup: the option codes and values passed to "room set" for room 1, then the cabinets
// that are priced and added there.
struct RoomCase {
    const char* what;
    std::vector<std::pair<const char*, const char*>> choices;  // in the order the room page sets them
    std::vector<const char*> parts;
};
// Test listings name the case, not its bytes.
void PrintTo(const RoomCase& c, std::ostream* os) { *os << c.what; }


// Each parameter runs against a fresh temporary home folder of its own.
class CabinetPriceAgreement : public ::testing::TestWithParam<RoomCase> {
protected:
    TempDir tmp;
    std::string home = tmp / "home";

    CliResult run(std::vector<std::string> args) { return runCliAt(home, std::move(args)); }
};

// The number after "KEY": in the part object that starts at `from` (0 when absent or null).
double field(const std::string& json, std::size_t from, const std::string& key) {
    // The part object is taken to end where its "mods" key starts, so a key found past that point
    // belongs to a later part and counts as absent.
    const std::size_t end = json.find("\"mods\":", from);
    const std::size_t at = json.find("\"" + key + "\": ", from);
    if (at == std::string::npos || at > end) return 0;
    // Skips the opening quote, the key, the closing quote, the colon and the space, which is
    // key.size() + 4 characters. For ListPrice found at 100, parsing starts at 113. A null value
    // parses as nothing, and strtod returns 0.
    return std::strtod(json.c_str() + at + key.size() + 4, nullptr);
}

TEST_P(CabinetPriceAgreement, PageAndValuationAgree) {
    const RoomCase& c = GetParam();
    CliResult n = run({"quote", "new", "--title", c.what});
    ASSERT_EQ(n.code, 0) << n.err;
    // "quote new" prints the new number; atoi reads its leading digits, and to_string gives it
    // back without the line break.
    const std::string q = std::to_string(std::atoi(n.out.c_str()));
    for (const auto& [code, abbrev] : c.choices) {
        CliResult s = run({"room", "set", q, "1", code, abbrev});
        ASSERT_EQ(s.code, 0) << code << "=" << abbrev << ": " << s.err;
    }
    // Each part is added twice, so the valuation's amounts are compared with twice the page's
    // price.
    const int qty = 2;
    std::vector<double> page;
    for (const char* name : c.parts) {
        CliResult p = run({"cabinet", "price", name, "--quote", q, "--room", "1"});
        ASSERT_EQ(p.code, 0) << c.what << " " << name << ": " << p.err;
        // The page's text ends in "$" and the price with thousands separators.
        std::string priceText = p.out.substr(p.out.rfind('$') == std::string::npos ? 0 : p.out.rfind('$') + 1);
        // Removing the commas turns "1,234.50" into "1234.50", which strtod reads in full.
        priceText.erase(std::remove(priceText.begin(), priceText.end(), ','), priceText.end());
        page.push_back(std::strtod(priceText.c_str(), nullptr));
        EXPECT_GT(page.back(), 0) << c.what << " " << name;
        ASSERT_EQ(run({"part", "add", q, "1", name, "--qty", std::to_string(qty)}).code, 0) << name;
    }
    CliResult priced = run({"price", q, "--json"});
    ASSERT_EQ(priced.code, 0) << priced.err;
    const std::string& j = priced.out;
    for (std::size_t i = 0; i < c.parts.size(); ++i) {
        const std::string name = c.parts[i];
        const std::size_t at = j.find("\"PartName\": \"" + name + "\"");
        ASSERT_NE(at, std::string::npos) << name << "\n" << j;
        // Steps back from the part's name to the start of its object, which is the nearest PartId
        // before it.
        const std::size_t from = j.rfind("\"PartId\": ", at);
        const std::string partText = j.substr(from, j.find("\"mods\":", from) - from);
        // A part marked CNA true would not be charged as the page quotes it, so no case may have
        // one.
        EXPECT_EQ(partText.find("\"CNA\": true"), std::string::npos) << c.what << " " << name;
        // List price plus each door amount the valuation adds. Fields that are absent count as 0,
        // so styles without door amounts compare ListPrice alone.
        const double charged = field(j, from, "ListPrice") + field(j, from, "UpperDoorAmt") +
                               field(j, from, "LowerDoorAmt") + field(j, from, "TallDoorAmt") +
                               field(j, from, "DFAmt") + field(j, from, "DeepDFAmt");
        EXPECT_DOUBLE_EQ(charged, qty * page[i]) << c.what << " " << name;
    }
}

TEST(CabinetPrice, PartMissingFromTheCatalogIsReportedInThePagesWords) {
    TempDir tmp;
    std::ostringstream out, err;
    // Runs in process with captured streams; B15X is a name the catalog lacks.
    const int code = cli::runCli(
        {"--home", tmp / "home", "cabinet", "price", "B15X", "--quote", "1", "--room", "1"}, out, err);
    EXPECT_EQ(code, 1);
    // The wording must match the page's, including the two spaces on each side of the quoted name.
    EXPECT_NE(err.str().find("Part:  \"B15X\"  Not Found in Price List"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
}

TEST(ExampleQuote, EveryPartIsInTheDemoCatalog) {
    TempDir tmp;
    std::ostringstream out, err;
    // A fresh home already holds quote 1, which is priced here without being made.
    ASSERT_EQ(cli::runCli({"--home", tmp / "home", "price", "1", "--json"}, out, err), 0) << err.str();
    const std::string& j = out.str();
    EXPECT_EQ(j.find("Not Found in Price List"), std::string::npos) << j;
    // Its room is complete: every part is priced, nothing is said.
    EXPECT_EQ(j.find("\"CNA\": true"), std::string::npos) << j;
    EXPECT_NE(j.find("\"messages\": []"), std::string::npos) << j;
    // Cartoned: B15 11.85 + SB36 24.95 + 2 x W3030 10.7 + DB18-3 13.72 cubic feet in cartons.
    const std::size_t totals = j.find("\"totals\":");
    ASSERT_NE(totals, std::string::npos) << j;
    const std::size_t cubes = j.find("\"Cubes\": ", totals);
    ASSERT_NE(cubes, std::string::npos) << j;
    // The search starts at the totals object so that no Cubes field before it is read, and 9 skips
    // the key and its space. The expected value is 11.85 + 24.95 + 2 × 10.7 + 13.72 = 71.92.
    EXPECT_NEAR(std::strtod(j.c_str() + cubes + 9, nullptr), 71.92, 1e-9) << j;
}

INSTANTIATE_TEST_SUITE_P(
    DemoCatalog, CabinetPriceAgreement,
    ::testing::Values(
        RoomCase{"plain price column",
                 {{"CAT", "DEF"}, {"STY", "SHM"}, {"CBX", "STD"}},
                 {"B15", "W3030", "DB18-3", "F3", "SB36"}},
        RoomCase{
            "packaged style", {{"CAT", "HBB"}, {"STY", "BSH*V"}, {"CBX", "V1"}}, {"B15", "W3030", "SB36"}},
        RoomCase{"framed box with doors",
                 {{"CAT", "HFU"},
                  {"STY", "RPD"},
                  {"CBX", "STD"},
                  {"UPD", "RP"},
                  {"DRF", "SL"},
                  {"SPC", "M"},
                  {"DRA", "TN"}},
                 {"B15", "W3030", "DB18-3", "U2484", "F3", "SF36", "OV3084", "ROT18", "DBX-REP18"}},
        RoomCase{"box up-charge",
                 {{"CAT", "HFU"}, {"STY", "RPD"}, {"CBX", "DLX"}, {"UPD", "RP"}, {"DRF", "SL"}, {"SPC", "C"}},
                 {"B15", "W3030", "DB24-3"}},
        RoomCase{"frameless box",
                 {{"CAT", "ETW"}, {"STY", "RPD"}, {"CBX", "FM"}, {"UPD", "RP"}, {"DRF", "SL"}, {"SPC", "M"}},
                 {"B15", "W3030", "DB21-3"}},
        RoomCase{"metal style", {{"CAT", "EMT"}, {"STY", "ALN"}, {"CBX", "FM"}}, {"B15", "W3030"}},
        RoomCase{"custom doors",
                 {{"CAT", "CUS"},
                  {"STY", "VCF"},
                  {"CBX", "STD"},
                  {"SPC", "M"},
                  {"CUPD", "CSH"},
                  {"CLOD", "CSH"},
                  {"CDFS", "DSL"}},
                 {"B15", "W3030", "DB18-3"}},
        RoomCase{"full access",
                 {{"CAT", "ECS"},
                  {"STY", "VFA"},
                  {"CBX", "FM"},
                  {"SPC", "C"},
                  {"CUPD", "CRP"},
                  {"CLOD", "CRP"},
                  {"CDFS", "D5P"}},
                 {"B15", "B24-EU", "W3030"}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "box up-charge" becomes
        // "box_up_charge".
        std::string s = info.param.what;
        for (auto& ch : s)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

}  // namespace
}  // namespace lumenta::test
