// lumenta-cli doc answers the reviews from what is stored: a purchase order without its
// number is refused with the review's message; the set-up's preferences and the review's
// "Show Customer Mult." reach the text.
#include <gtest/gtest.h>

#include "support/CliRun.h"
#include "support/TempDir.h"

namespace lumenta::test {
namespace {

class DocReviewCli : public ::testing::Test {
protected:
    TempDir tmp;
    std::string home = tmp.makeSetUpProgramFolder();
    CliResult run(std::vector<std::string> args) { return runCliAt(home, std::move(args)); }
    std::string copyOfExample() {
        CliResult copy = run({"quote", "copy", "1"});
        EXPECT_EQ(copy.code, 0) << copy.err;
        return std::to_string(std::atoi(copy.out.c_str()));
    }
};

TEST_F(DocReviewCli, PurchaseOrderWithoutItsNumberIsRefused) {
    const std::string q = copyOfExample();
    ASSERT_EQ(run({"quote", "set", q, "PONo", ""}).code, 0);
    CliResult po = run({"doc", q, "--kind", "po"});
    EXPECT_EQ(po.code, 1);
    EXPECT_EQ(po.out, "");
    EXPECT_NE(po.err.find("Please enter a Purchase Order No. before continuing."), std::string::npos)
        << po.err;
    // The customer quote does not ask for it.
    EXPECT_EQ(run({"doc", q, "--kind", "customer"}).code, 0);
}

// Lines that hold only "*": the note pad's writing lines.
int notePadLines(const std::string& text) {
    int n = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        if (line.find_first_not_of(' ') != std::string::npos &&
            line.substr(line.find_first_not_of(' ')) == "*")
            ++n;
        at = end + 1;
    }
    return n;
}

TEST_F(DocReviewCli, SetUpPreferencesAndTheMultiplierReachTheText) {
    const std::string q = copyOfExample();  // one room
    CliResult plain = run({"doc", q, "--kind", "detailed"});
    ASSERT_EQ(plain.code, 0) << plain.err;
    EXPECT_EQ(notePadLines(plain.out), 0);
    EXPECT_NE(plain.out.find("Customer Price  ( 2.000 )"), std::string::npos) << plain.out;
    tmp.write("home/dvk.ini", "[NOTEPAD]\nVISIBLE=True\nLINECOUNT=2\n");
    CliResult pad = run({"doc", q, "--kind", "detailed"});
    ASSERT_EQ(pad.code, 0) << pad.err;
    EXPECT_EQ(notePadLines(pad.out), 3) << pad.out;
    // The customer quote prints no note pad.
    EXPECT_EQ(notePadLines(run({"doc", q, "--kind", "customer"}).out), 0);
}

}  // namespace
}  // namespace lumenta::test
