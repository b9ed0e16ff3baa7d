// A table file of the store or of the catalog that is missing, cut short, overwritten, left
// unencrypted or encrypted with another password: every command that needs it fails, names
// the file and leaves the program folder exactly as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "app/data/TableEngine.h"
#include "support/CliRun.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace lumenta::test {
namespace {

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file below the folder with its bytes and time of change.
std::map<std::string, std::pair<std::string, fs::file_time_type>> snapshot(const std::string& folder) {
    std::map<std::string, std::pair<std::string, fs::file_time_type>> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) out[e.path().string()] = {bytesOf(e.path()), e.last_write_time()};
    return out;
}

struct Target {
    const char* folder;  // below the program folder
    const char* table;
    const char* file;  // as the store names it
    std::vector<std::string> read, write;
};

struct Damage {
    const char* name;
    // Replaces the table file `file` in `dir` (a good copy of it is `good`).
    std::function<void(const std::string& dir, const std::string& table, const std::string& file,
                       const std::string& good)>
        apply;
};

class BrokenStoreFiles : public ::testing::Test {
protected:
    TempDir tmp;
    std::string pristine = tmp.makeSetUpProgramFolder("pristine");
};

// A copy of the table made by this program, plain or with another password.
void copyOf(const std::string& from, const std::string& table, const std::string& to, const std::string& password,
            bool encrypt) {
    const std::string plainDir = to + ".plain";
    fs::create_directories(plainDir);
    {
        TableEngine mine("zelk");
        mine.openTable(from, table);
        mine.copyTable(table, plainDir, table, false);
    }
    if (!encrypt) {
        for (const auto& e : fs::directory_iterator(plainDir)) fs::rename(e.path(), fs::path(to) / e.path().filename());
    } else {
        TableEngine other(password);
        other.openTable(plainDir, table, OpenOptions{.plain = true});
        other.copyTable(table, to, table, true);
    }
    fs::remove_all(plainDir);
}

TEST_F(BrokenStoreFiles, EveryCommandThatNeedsTheFileFailsAndNamesIt) {
    const std::vector<Target> targets = {
        {"Quotes",
         "QuoteParts",
         "QuoteParts.ADT",
         {"quote", "show", "1", "--json"},
         {"room", "add", "1", "Den"}},
        {"Quotes", "QuoteControl", "QuoteControl.adt", {"quote", "list"}, {"quote", "new"}},
        {"Catalog",
         "CabinetsAB",
         "CabinetsAB.ADT",
         {"cabinet", "price", "B15", "--quote", "1", "--room", "1"},
         {"part", "add", "1", "1", "B15"}},
    };
    const std::vector<Damage> damages = {
        {"missing", [](const std::string&, const std::string&, const std::string&, const std::string&) {}},
        {"truncated",
         [](const std::string& dir, const std::string&, const std::string& file, const std::string& good) {
             const std::string bytes = bytesOf(good);
             std::ofstream(dir + "/" + file, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
         }},
        {"random bytes",
         [](const std::string& dir, const std::string&, const std::string& file, const std::string& good) {
             std::string junk(bytesOf(good).size(), '\0');
             unsigned x = 4711;
             for (char& ch : junk)
                 ch = static_cast<char>((x = x * 1103515245 + 12345) >> 16);
             std::ofstream(dir + "/" + file, std::ios::binary) << junk;
         }},
        {"plain",
         [](const std::string& dir, const std::string& table, const std::string&, const std::string& good) {
             copyOf(fs::path(good).parent_path().string(), table, dir, "", false);
         }},
        {"wrong password",
         [](const std::string& dir, const std::string& table, const std::string&, const std::string& good) {
             copyOf(fs::path(good).parent_path().string(), table, dir, "not-the-password", true);
         }},
    };
    const std::string goodFiles = tmp.mkdir("good");
    for (const Target& t : targets) {
        fs::create_directories(fs::path(goodFiles) / t.folder);
        fs::copy_file(fs::path(pristine) / t.folder / t.file, fs::path(goodFiles) / t.folder / t.file);
    }
    int n = 0;
    for (const Target& t : targets)
        for (const Damage& d : damages) {
            // Set up on its own (Ads.ini names the folder's own stores, not the pristine ones).
            const std::string home = tmp.makeSetUpProgramFolder("case" + std::to_string(++n));
            const std::string dir = home + "/" + t.folder;
            // The error names the file as it is spelled on disk.
            const std::string file = dir + "/" + t.file;
            ASSERT_TRUE(fs::remove(file)) << file;
            d.apply(dir, t.table, t.file, goodFiles + "/" + t.folder + "/" + t.file);
            const auto before = snapshot(home);
            for (const auto& command : {t.read, t.write}) {
                CliResult r = runCliAt(home, command);
                const std::string what = std::string(t.table) + " " + d.name + ": " + command[0] + " " + command[1];
                EXPECT_EQ(r.code, 1) << what << "\n" << r.out << r.err;
                EXPECT_NE(r.err.find(file), std::string::npos) << what << "\n" << r.err;
                EXPECT_TRUE(snapshot(home) == before) << what << ": a file was created or changed";
            }
        }
}

}  // namespace
}  // namespace lumenta::test
