// lumenta-cli update prices: an older price version fetched from the maker's FTP server for a
// quote that keeps its old prices, checked whole before the catalog folder takes any of it.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "app/data/Settings.h"
#include "cli/OldQuoteFixture.h"
#include "support/FileSnapshot.h"
#include "support/LoopbackServer.h"

namespace fs = std::filesystem;

namespace lumenta::test {
namespace {

using Entries = ZipEntries;

// Builds the old quote, starts a loopback FTP server on tmp/srv/root and points the Download
// settings at it, prices quote 2 once, then takes price version AA's tables out of the catalog so
// that pricing fails until `update prices AA` brings them back. `serve` writes the archive the
// server hands out. One test serves the true tables and expects the quote to price as it did
// before. The other serves broken or wrong archives and expects the catalog folder to stay exactly
// as it was.
class OldPricesCli : public OldQuoteFixture {
protected:
    void SetUp() override {
        makeOldQuote();
        tmp.mkdir("srv/root");
        ftp = std::make_unique<LoopbackServer>(LoopbackServer::ftpArgs(tmp / "srv/root"), tmp / "srv.log");
        Settings s(home);
        s.set("Download", "Host", "127.0.0.1");
        s.set("Download", "Account", "dealer");
        s.set("Download", "Password", "secret");
        s.set("Network", "ConnectTimeout", "2");
        s.save();
        // The FTP server's port reaches the program through the dealer field EMailSMTPPortId.
        ok({"dealer", "set", "EMailSMTPPortId", std::to_string(ftp->port())});
        // Kept so that pricing after the update can be compared with pricing before the tables
        // were taken.
        priced = run({"price", "2"});
        ASSERT_EQ(priced.code, 0) << priced.err;
        // The version's files as the maker ships them, then gone from this workstation.
        aa = takeVersionFiles(catalog, "AA");
        // More than 20 files shows that the stem and extension match in `takeVersionFiles` found
        // the version's tables.
        ASSERT_GT(aa.size(), 20u);
    }
    void serve(const Entries& entries) { writeZip(tmp / "srv/root/AA.zip", entries); }

    std::string catalog = home + "/Catalog";
    std::unique_ptr<LoopbackServer> ftp;
    CliResult priced;
    Entries aa;
};

TEST_F(OldPricesCli, TheOldVersionIsFetchedAndTheQuotePricesAsBefore) {
    // With AA's tables gone, pricing fails with 1 and names the missing version.
    CliResult without = run({"price", "2"});
    EXPECT_EQ(without.code, 1);
    EXPECT_TRUE(has(without.err, "AA")) << without.err;

    serve(aa);
    // What an install killed half-way leaves: some of the version's files, not its style table.
    const auto& [remainsName, remainsBytes] = aa[0].first == "CabStylesAA.ADT" ? aa[1] : aa[0];
    std::ofstream(catalog + "/" + remainsName, std::ios::binary) << "left by a killed install";
    CliResult r = run({"update", "prices", "AA"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "Price version AA is on this workstation now.\n");
    EXPECT_EQ(run({"price", "2"}).out, priced.out);
    std::ifstream remains(catalog + "/" + remainsName, std::ios::binary);
    // The leftover file must now hold the archive's bytes for that table, not the text written
    // over it.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(remains), {}), remainsBytes);
    // Nothing of the download or the check is left beside the catalog.
    EXPECT_FALSE(fs::exists(home + "/DownLoads/AA.zip"));
    // A leading dot on any name would be something left from the download or the check.
    for (const auto& e : fs::directory_iterator(catalog))
        EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
    // A second run finds AA present and reports so.
    EXPECT_EQ(run({"update", "prices", "AA"}).out, "Price version AA is already on this workstation.\n");
}

TEST_F(OldPricesCli, AnythingButTheVersionsOwnTablesIsRefusedWholeAndTheCatalogStaysAsItWas) {
    Entries extra = aa;
    extra.emplace_back("CabStylesAB.ADT", aa.front().second);  // would replace the running version
    // Drops the first entry, whose name the refusal message must give after "lacks".
    Entries lacking(aa.begin() + 1, aa.end());
    Entries garbage = aa;
    for (auto& [name, bytes] : garbage)
        if (name == "CabinetsAA.ADT") bytes = std::string(bytes.size(), 'Z');
    Entries climbing = aa;
    climbing.emplace_back("../Quotes/evil.ADT", "x");
    struct Case {
        const char* name;
        std::string version;
        std::function<void()> serve;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"a version that is a path", "../AA", [] {}, "is not a price version"},
        {"a version that is broken text", "\xff\xfe", [] {}, "The text given is not a price version"},
        {"not on the server", "AA", [] {}, "Download Failed"},
        {"another version's table", "AA", [&] { serve(extra); }, "CabStylesAB.ADT, which is not a table"},
        {"a table missing", "AA", [&] { serve(lacking); }, "lacks " + aa.front().first},
        {"a table of garbage", "AA", [&] { serve(garbage); }, "does not hold a catalog this program can read"},
        {"a name leaving the folder", "AA", [&] { serve(climbing); }, "is not a readable archive"},
        {"not an archive", "AA", [&] { tmp.write("srv/root/AA.zip", std::string(5000, 'q')); },
         "is not a readable archive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the last case's archive first lets the cases that serve nothing find no file on
        // the server.
        fs::remove(tmp / "srv/root/AA.zip");
        c.serve();
        const auto before = filesBelow(catalog);
        CliResult r = run({"update", "prices", c.version});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(has(r.err, c.says)) << r.err;
        // The listing of the whole catalog folder is compared, so any added, removed or rewritten
        // file fails the case.
        EXPECT_TRUE(filesBelow(catalog) == before) << "the catalog folder changed";
        EXPECT_FALSE(fs::exists(home + "/Quotes/evil.ADT"));
        // Each refusal leaves AA absent, so quote 2 still cannot be priced.
        EXPECT_EQ(run({"price", "2"}).code, 1) << "the old version is still not here";
    }
}

}  // namespace
}  // namespace lumenta::test
