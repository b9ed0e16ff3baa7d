#pragma once
// A quote made while the program ran the demo catalog's older price version AA, with the
// program since moved to AB: there cabinets cost more, the Basics Shaker abbreviation changed,
// Raised Panel Oak rooms take the all-plywood box and the farmhouse sink base was renamed.

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/CliFolderTest.h"
#include "support/CliRun.h"
#include "support/TempDir.h"

namespace lumenta::test {

// Quote 2 of the program folder `home`, made while the program ran AA: a Raised Panel Oak
// kitchen (a base cabinet, the farmhouse sink base, a wall cabinet with a reduced depth) and a
// Basics Shaker bath. The program runs AB again afterwards.
inline void makeOldQuoteAt(const std::string& home) {
    const auto ok = [&](std::vector<std::string> args) {
        CliResult r = runCliAt(home, args);
        ASSERT_EQ(r.code, 0) << args[0] << " " << args[1] << ": " << r.err;
    };
    ok({"version-info", "set", "VersionData", "AA"});
    ok({"version-info", "set", "VersionNo", "2"});
    ok({"quote", "new", "--title", "Old prices"});
    for (const char* kv : {"STY:RPO", "CBX:STD", "FIN:HON", "FOP:NON", "HIN:HSC", "DRA:DFS", "HAN:DRL", "HDO:BNB",
                           "HDR:BNB", "PAK:CTN", "FSN:SAT", "FPR:SQ"})
        ok({"room", "set", "2", "1", std::string(kv, 3), std::string(kv + 4)});
    ok({"part", "add", "2", "1", "B15"});
    ok({"part", "add", "2", "1", "SB36FL"});
    ok({"part", "add", "2", "1", "W3030"});
    ok({"mod", "add", "2", "1", "3", "RD", "--dim", "10"});
    ok({"room", "add", "2", "Bath"});
    for (const char* kv : {"CAT:HBB", "STY:BAS*V", "CBX:B"})
        ok({"room", "set", "2", "2", std::string(kv, 3), std::string(kv + 4)});
    ok({"part", "add", "2", "2", "B15"});
    ok({"version-info", "set", "VersionData", "AB"});
    ok({"version-info", "set", "VersionNo", "3"});
}

using ZipEntries = std::vector<std::pair<std::string, std::string>>;  // name, bytes

inline void writeZip(const std::string& path, const ZipEntries& entries) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, bytes] : entries) {
        zip_source_t* src = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
        ASSERT_NE(src, nullptr);
        ASSERT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    ASSERT_EQ(zip_close(z), 0);
}

// Takes the table files of price version `version` out of the catalog folder and returns them,
// as the maker would ship them.
inline ZipEntries takeVersionFiles(const std::string& catalogDir, const std::string& version) {
    ZipEntries files;
    for (const auto& e : std::filesystem::directory_iterator(catalogDir)) {
        const std::string stem = e.path().stem().string();
        if (stem.size() > version.size() && stem.ends_with(version) && e.path().extension() == ".ADT") {
            std::ifstream in(e.path(), std::ios::binary);
            files.emplace_back(e.path().filename().string(), std::string(std::istreambuf_iterator<char>(in), {}));
        }
    }
    for (const auto& [name, bytes] : files) std::filesystem::remove(catalogDir + "/" + name);
    return files;
}

class OldQuoteFixture : public CliFolderTest {
protected:
    void ok(std::vector<std::string> args) {
        CliResult r = run(args);
        ASSERT_EQ(r.code, 0) << args[0] << " " << args[1] << ": " << r.err;
    }
    std::string show(const std::string& q) { return run({"quote", "show", q, "--json"}).out; }

    void makeOldQuote() { makeOldQuoteAt(home); }
};

}  // namespace lumenta::test
