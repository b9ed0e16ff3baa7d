#pragma once
// The small demo quote the document tests print: the example quote (a kitchen with a
// modification and a taxable job add-on) copied, with a bath of one cabinet, a taxable room
// add-on, a non-taxable one and a freight minimum. Also the price command's amounts.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/CliRun.h"
#include "support/TempDir.h"

namespace lumenta::test {

class DocQuoteFixture : public ::testing::Test {
protected:
    TempDir tmp;
    std::string home = tmp / "home";
    CliResult run(std::vector<std::string> args) { return runCliAt(home, std::move(args)); }

    std::string makeQuote() {
        CliResult copy = run({"quote", "copy", "1"});
        EXPECT_EQ(copy.code, 0) << copy.err;
        const std::string q = std::to_string(std::atoi(copy.out.c_str()));
        const std::vector<std::vector<std::string>> steps = {
            {"room", "add", q, "Bath"},
            {"part", "add", q, "2", "B15"},
            {"part", "side", q, "2", "1", "finish", "L"},
            {"part", "side", q, "2", "1", "hinge", "R"},
            {"addon", "add", q, "--room", "2", "--name", "Haul", "--price", "30", "--no-tax"},
            {"addon", "add", q, "--room", "1", "--name", "Crown", "--price", "80"},
            {"dealer", "set", "DFreightMin", "500"}};
        for (const auto& s : steps)
            EXPECT_EQ(run(s).code, 0) << s[0] << " " << s[1];
        for (const char* kv : {"CAT:DEF", "STY:SHM", "FIN:HON", "FOP:NON", "HIN:HSC", "DRA:DFS", "HAN:DRL",
                               "HDO:BNB", "HDR:BNB", "PAK:CTN", "FSN:SAT", "FPR:SQ", "CBX:STD"}) {
            const std::string code(kv, 3);
            EXPECT_EQ(run({"room", "set", q, "2", code, std::string(kv + 4)}).code, 0) << kv;
        }
        return q;
    }
    // Quote `q` as a replacement of order 123456-1, purchase order PO-77.
    void makeReplacement(const std::string& q) {
        for (const auto& [field, value] :
             {std::pair{"OrderType", "Replacement Rush"}, std::pair{"OriginalOrderNo", "123456-1"},
              std::pair{"OriginalPONo", "PO-77"}}) {
            CliResult r = run({"quote", "set", q, field, value});
            ASSERT_EQ(r.code, 0) << field << ": " << r.err;
        }
    }
};

// The number after `"name": ` from `from` on.
inline double jsonValue(const std::string& j, const std::string& name, std::size_t from) {
    const std::size_t at = j.find("\"" + name + "\": ", from);
    if (at == std::string::npos) return -1;
    return std::strtod(j.c_str() + at + name.size() + 4, nullptr);
}

// "#,##0.00" written out independently of the program's formatting.
inline std::string amount(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    const std::string s = buf;
    const std::size_t dot = s.find('.');
    std::string out;
    for (std::size_t i = 0; i < dot; ++i) {
        if (i > 0 && s[i - 1] != '-' && (dot - i) % 3 == 0) out += ',';
        out += s[i];
    }
    return out + s.substr(dot);
}

// The amount at the end of the lines that begin (after blanks) with `caption`, in order.
inline std::vector<std::string> amountsOf(const std::string& text, const std::string& caption) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const std::size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos || line.compare(start, caption.size(), caption) != 0) continue;
        out.push_back(line.substr(line.find_last_of(' ') + 1));
    }
    return out;
}

// One value per room of `price --json` (in room order) and the job's.
struct PricedAmounts {
    std::vector<std::string> rooms;
    std::string job;
};
inline PricedAmounts pricedAmounts(const std::string& j, const std::string& roomField,
                                   const std::string& jobField) {
    PricedAmounts out;
    for (std::size_t at = j.find("\"totals\": "); at != std::string::npos;
         at = j.find("\"totals\": ", at + 1))
        out.rooms.push_back(amount(jsonValue(j, roomField, at)));
    out.job = amount(jsonValue(j, jobField, j.find("\"job\": ")));
    return out;
}

}  // namespace lumenta::test
