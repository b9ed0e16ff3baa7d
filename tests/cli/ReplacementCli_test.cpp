// A replacement order on the command line: the order type with its original numbers, a reason
// per part chosen by its code from the list offered to this program, and the purchase order
// that prints them.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/DocQuoteFixture.h"

namespace lumenta::test {
namespace {

class ReplacementCli : public DocQuoteFixture {
protected:
    std::string q;
    void SetUp() override { q = makeQuote(); }
    std::string reasonOf(const std::string& room, const std::string& part) {
        CliResult r = run({"part", "reason", q, room, part});
        EXPECT_EQ(r.code, 0) << r.err;
        const std::size_t at = r.out.find("Reason: ");
        return at == std::string::npos ? "?" : r.out.substr(at + 8, r.out.find('\n', at) - at - 8);
    }
};

// Each "PONC DATA" line of a document with the part name of the line above it.
std::vector<std::pair<std::string, std::string>> reasonLines(const std::string& doc) {
    std::vector<std::pair<std::string, std::string>> out;
    std::istringstream in(doc);
    std::string previous;
    for (std::string line; std::getline(in, line); previous = line) {
        const std::size_t at = line.find("PONC DATA   =>  ");
        if (at == std::string::npos) continue;
        std::istringstream words(previous);
        std::string no, qty, name;
        words >> no >> qty >> name;
        out.emplace_back(name, line.substr(at + 16));
    }
    return out;
}

TEST_F(ReplacementCli, AnOrderWithReasonsPrintsThem) {
    // A regular order takes no reasons.
    CliResult r = run({"part", "reason", q, "1", "1", "101"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("is not a replacement order"), std::string::npos) << r.err;
    makeReplacement(q);
    EXPECT_EQ(reasonOf("1", "1"), "");

    // The purchase order waits for a reason on every part.
    r = run({"doc", q, "--kind", "po"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(
        r.err.find("This is a replacement order.\nAll replacement data has not been entered\nYou will need "
                   "to enter replacement data by using the\nE.R.D. button on the Cabinets tab"),
        std::string::npos)
        << r.err;

    struct Reason {
        const char *room, *part, *code, *stored;
    };
    const Reason reasons[] = {{"1", "1", "101", "101 * Freight Damage - Damaged in shipme"},
                              {"1", "2", "402", "402 * Door Defect - Defect found on deli"},
                              {"1", "3", "1201", "1201 * Warranty - Damaged in shipment"},
                              {"1", "4", "1101", "1101 * Damage UPS etc - Damaged in shipm"},
                              {"2", "1", "702", "702 * Wrong Size - Defect found on deliv"}};
    for (const Reason& x : reasons) {
        r = run({"part", "reason", q, x.room, x.part, x.code});
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, std::string(x.stored) + "\n");
    }
    // A code the list does not offer to this program changes nothing.
    for (const char* code : {"103", "1300", "10"}) {
        r = run({"part", "reason", q, "2", "1", code});
        EXPECT_EQ(r.code, 1) << code;
        EXPECT_NE(r.err.find("No replacement reason with the code"), std::string::npos) << r.err;
    }
    EXPECT_EQ(reasonOf("2", "1"), reasons[4].stored);

    // Without a code: the part, its reason and the list offered, by category.
    r = run({"part", "reason", q, "1", "3"});
    EXPECT_EQ(r.out.substr(0, r.out.find("Freight Damage  -  100")),
              "Current Part   #3   W3030\nReason: 1201 * Warranty - Damaged in shipment\n");
    EXPECT_NE(r.out.find("Damage UPS etc  -  1100\n  1101 * Damage UPS etc - Damaged in shipment\n  1102 * "),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("103 *"), std::string::npos) << "not offered to this program";

    r = run({"doc", q, "--kind", "po"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("* * * REPLACEMENT ORDER - SEE NOTE BELOW * * *"), std::string::npos);
    EXPECT_NE(r.out.find("\nREPLACEMENT: 123456-1 / PO-77\n"), std::string::npos);
    const std::vector<std::pair<std::string, std::string>> printed = {{"B15", reasons[0].stored},
                                                                      {"SB36", reasons[1].stored},
                                                                      {"W3030", reasons[2].stored},
                                                                      {"DB18-3", reasons[3].stored},
                                                                      {"B15", reasons[4].stored}};
    EXPECT_EQ(reasonLines(r.out), printed) << r.out;
    // Only the purchase order carries them.
    r = run({"doc", q, "--kind", "detailed"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(reasonLines(r.out).empty());

    // One reason cleared: the purchase order waits again.
    r = run({"part", "reason", q, "1", "4", "--clear"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(reasonOf("1", "4"), "");
    EXPECT_EQ(run({"doc", q, "--kind", "po"}).code, 1);
    EXPECT_EQ(run({"part", "reason", q, "1", "4", "402", "--clear"}).code, 2);
}

// Leaving "Replacement Rush" clears the original numbers; the marks follow the type.
TEST_F(ReplacementCli, OrderTypeChangesKeepOrClearTheOriginals) {
    struct Case {
        const char* type;
        bool rush, replacement;
    };
    const Case cases[] = {{"Replacement Rush", true, true},
                          {"Rush", true, false},
                          {"Replacement Rush", true, true},
                          {"Regular", false, false},
                          {"Sample", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        makeReplacement(q);
        CliResult r = run({"quote", "set", q, "OrderType", c.type});
        ASSERT_EQ(r.code, 0) << r.err;
        const std::string json = run({"quote", "show", q, "--json"}).out;
        const std::string flag = [](bool b) { return b ? "true" : "false"; }(c.replacement);
        EXPECT_NE(json.find("\"OrderType\": \"" + std::string(c.type) + "\""), std::string::npos);
        EXPECT_NE(json.find("\"Replacement\": " + flag), std::string::npos) << json;
        EXPECT_NE(json.find(std::string("\"RushOrder\": ") + (c.rush ? "true" : "false")), std::string::npos);
        EXPECT_NE(
            json.find(std::string("\"OriginalOrderNo\": \"") + (c.replacement ? "123456-1" : "") + "\""),
            std::string::npos)
            << json;
        EXPECT_NE(json.find(std::string("\"OriginalPONo\": \"") + (c.replacement ? "PO-77" : "") + "\""),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace lumenta::test
