/*
 * Sets up, per test, a fresh quote store in a temporary folder, opened through one TQuote that
 * asks a settable FakeCatalog for its catalog answers. SetUp creates the engine and the store's
 * tables, and openStore opens a TQuote on any engine and points it at the fixture's catalog, so
 * stores opened in child processes share those answers. makeQuote and addAddOn build data through
 * q, while picture and orphans read the tables straight through the engine with SQL. picture turns
 * a quote into one line per room plus one add-on line, so a whole quote can be compared before and
 * after an operation.
 */
#pragma once
// A fresh quote store in a temporary folder, opened by one TQuote, plus small builders and a
// readable picture of a quote's rooms, parts, modifications and add-ons.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/CatalogBuilder.h"
#include "catalog/PrCatalog.h"
#include "quote/PrQuote.h"
#include "quote/QuoteSetup.h"
#include "support/ScriptedUserPort.h"
#include "support/TempDir.h"
#include "core/SourceDir.h"

namespace lumenta::test {

// The catalog answers the quote store needs, set per test.
struct FakeCatalog : QuoteCatalog {
    // Codes not in the map give parameter 0, which the quote store treats as unknown; tests can
    // add or change entries before using the store.
    std::map<std::string, int> parms{{"STY", 1}, {"CBX", 18}, {"CAT", 22}};
    std::map<std::string, int> choices;  // "CODE/ABBREV" -> number
    std::map<std::string, Cabinet> cabinets;
    std::map<std::string, int> finishTypes;  // "NAME/KIND" -> type
    // Each flag is returned as it stands by its override, so a test sets it to choose that catalog
    // answer.
    bool autoFinished = false, autoUnfinished = false, foldBlind = true, finishedExterior = false;
    // One (style, box) pair for each setRoomContext call, in call order.
    std::vector<std::pair<int, int>> contexts;
    int firstCatalog = 0;

    int fGetFirstAvailableCatalog() override { return firstCatalog; }
    // Builds the abbreviation from the two numbers: parameter 1, choice 12 gives "P1C12".
    std::string ChoiceAbbrev(int parmNo, int choiceNo) override {
        return "P" + std::to_string(parmNo) + "C" + std::to_string(choiceNo);
    }
    int GetParmNo(const std::string& code) override { return parms.count(code) ? parms[code] : 0; }
    int choiceNo(const std::string& code, const std::string& abbrev) override {
        auto it = choices.find(code + "/" + abbrev);
        return it == choices.end() ? 0 : it->second;
    }
    bool AutoFinishedSides() override { return autoFinished; }
    bool AutoUNFinishedSides() override { return autoUnfinished; }
    bool fFolBlsParts() override { return foldBlind; }
    bool fIsFinishedExterior() override { return finishedExterior; }
    void setRoomContext(int style, int box) override { contexts.emplace_back(style, box); }
    std::optional<Cabinet> findCabinet(const std::string& name) override {
        auto it = cabinets.find(name);
        if (it == cabinets.end()) return std::nullopt;
        return it->second;
    }
    int fGetFinishType(const std::string& name, const std::string& kind) override {
        auto it = finishTypes.find(name + "/" + kind);
        // A name and kind not in the map give type 1.
        return it == finishTypes.end() ? 1 : it->second;
    }
    // The next four answers are fixed: they depend only on the kind or the box code, and only box
    // code FM counts as frameless, with end type PLY.
    int fGetDefaultHingeType(const std::string&, const std::string& kind) override { return kind == "EU" ? 16 : 2; }
    int BlindType(const std::string&, const std::string& kind) override { return kind == "CB" ? 1 : 0; }
    bool fFramelessBox(const std::string& cbx) override { return cbx == "FM"; }
    std::string fBoxEndType(const std::string& cbx) override { return cbx == "FM" ? "PLY" : ""; }
};

// A fixed moment for FixedClock, so any time the store writes is the same in every run.
inline DateTime testNow() {
    DateTime t;
    t.year = 2026;
    t.month = 3;
    t.day = 14;
    t.hour = 14;
    t.minute = 5;
    return t;
}

// A catalog built from a CSV source folder into `directory` and opened as `version`, its
// parameters in the room page's order; nullptr (with a test failure) when it does not open.
inline std::unique_ptr<TCatalog> buildAndOpenCatalog(TableEngine& engine, UserPort& port, const std::string& source,
                                                     const std::string& directory, const std::string& version) {
    // The catalog is built into directory first and opened only afterwards; the room parameters'
    // index is set before CreateLists, the order the comment above requires.
    buildCatalog(engine, source, directory, version);
    auto cat = std::make_unique<TCatalog>(engine, port);
    cat->setCatalogDirectory(directory);
    if (!cat->OpenAllTables(version, true)) {
        // ADD_FAILURE does not stop the test, so the caller must check for nullptr.
        ADD_FAILURE() << "the catalog " << source << " does not open";
        return nullptr;
    }
    cat->pSetRmParmsIndex("VTSort");
    cat->CreateLists();
    return cat;
}

// The demo catalog's CSV source lies under the source tree given by LUMENTA_SOURCE_DIR.
inline std::string demoCatalogSource() { return std::string(LUMENTA_SOURCE_DIR) + "/data/catalog/AB"; }

// q is declared after engine, so it is destroyed first, while the engine it was opened on still
// exists.
class QuoteStoreTest : public ::testing::Test {
protected:
    TempDir tmp;
    std::string dir = tmp / "Quotes";
    FixedClock clock{testNow()};
    Session session;
    ScriptedUserPort port;
    std::unique_ptr<TableEngine> engine;
    std::unique_ptr<TQuote> q;
    FakeCatalog catalog;

    void SetUp() override {
        engine = std::make_unique<TableEngine>("zelk");
        engine->setBusyTimeout(20000);
        // Setup writes its report here, and the report is not checked.
        std::ostringstream report;
        setUpQuoteStoreIn(*engine, dir, session, port, clock, report);
        q = openStore(*engine);
    }

    std::unique_ptr<TQuote> openStore(TableEngine& e) {
        auto s = std::make_unique<TQuote>(e, session, port, clock);
        s->fastPasswordHashes = true;
        s->setStoreDirectory(dir);
        // A store that fails to open is still returned; only a non-fatal failure is recorded.
        if (!s->OpenAllTables()) ADD_FAILURE() << "store did not open";
        // Every store opened here, including those in child processes, answers from this one
        // catalog object.
        s->setCatalog(&catalog);
        return s;
    }

    // A new accepted quote with the rooms named, each with `parts` lines of `mods` mods.
    int makeQuote(const std::vector<std::string>& rooms = {"Kitchen"}, int parts = 0, int mods = 0) {
        // Part names are the room name's first three letters plus the part's index, and mod codes
        // are "M" plus part index plus mod index: room "Kitchen", part 2, mod 1 gives part "Kit2"
        // with mod "M21"; room "A" gives "A1", "A2" and so on.
        q->pStartNewHeader("ABC123", "03/01/2026", "FA");
        EXPECT_TRUE(q->fAppendNewQuote("FA"));
        int n = q->fGetQuoteNo();
        for (const auto& r : rooms) {
            q->AppendRoom(r);
            for (int p = 1; p <= parts; ++p) {
                q->pAppendNewParts(n, q->fGetRoomIdInteger(), r.substr(0, 3) + std::to_string(p), 0, 0, 0, 0, 0, 0,
                                   1, 0, 0, p);
                for (int m = 1; m <= mods; ++m)
                    q->pAppendModRecord({{"ModCode", "M" + std::to_string(p) + std::to_string(m)}, {"ModQty", 1}});
            }
        }
        // The room count is refreshed once, after all rooms are appended.
        q->pUpdateRoomCount();
        return n;
    }

    void addAddOn(int roomId, const std::string& name, double price = 10) {
        q->pAppendNewAddOnRecord();
        q->pSetAddOnsRoomId(roomId);
        q->pSetAddOnField("AddOnName", name);
        q->pSetAddOnField("AddOnPrice", price);
        // ASSERT inside a void helper returns only from the helper, and the calling test goes on.
        ASSERT_TRUE(q->fSaveAddOn());
    }

    // "RoomId RoomNo Name: part[mods] ..." per room, then "addons: id@room name ...".
    std::vector<std::string> picture(int quoteNo) {
        // Each line reads like "1 1 A: 1.A1[M11,M12] 2.A2[M21,M22]"; rooms come in RoomId order,
        // parts in PartId order and mods in ModId order, so any renumbering shows up.
        std::vector<std::string> out;
        for (const auto& r : engine->query("SELECT RoomId, RoomNo, RoomName FROM QuoteRooms WHERE QuoteNo = ? ORDER BY "
                                           "RoomId",
                                           {quoteNo})) {
            std::string line = r.s("RoomId") + " " + r.s("RoomNo") + " " + r.s("RoomName") + ":";
            for (const auto& p : engine->query("SELECT PartId, PartName FROM QuoteParts WHERE QuoteNo = ? AND RoomId = ? "
                                               "ORDER BY PartId",
                                               {quoteNo, r.i("RoomId")})) {
                line += " " + p.s("PartId") + "." + p.s("PartName") + "[";
                std::string mods;
                for (const auto& m :
                     engine->query("SELECT ModId, ModCode FROM QuoteMods WHERE QuoteNo = ? AND RoomId = ? AND PartId = ? "
                                   "ORDER BY ModId",
                                   {quoteNo, r.i("RoomId"), p.i("PartId")}))
                    mods += (mods.empty() ? "" : ",") + m.s("ModCode");
                line += mods + "]";
            }
            out.push_back(line);
        }
        std::string addons = "addons:";
        for (const auto& a : engine->query("SELECT AddOnId, RoomId, AddOnName FROM QuoteAddOns WHERE QuoteNo = ? ORDER BY "
                                           "AddOnId, RoomId",
                                           {quoteNo}))
            addons += " " + a.s("AddOnId") + "@" + a.s("RoomId") + " " + a.s("AddOnName");
        // The last line lists the add-ons in the form "id@room name".
        out.push_back(addons);
        return out;
    }

    // Rows of detail tables that belong to no room or part of their quote.
    std::int64_t orphans() {
        return engine->scalar("SELECT COUNT(*) FROM QuoteParts p WHERE NOT EXISTS (SELECT 1 FROM QuoteRooms r WHERE "
                              "r.QuoteNo = p.QuoteNo AND r.RoomId = p.RoomId)")
                   .toInt() +
               engine->scalar("SELECT COUNT(*) FROM QuoteMods m WHERE NOT EXISTS (SELECT 1 FROM QuoteParts p WHERE "
                              "p.QuoteNo = m.QuoteNo AND p.RoomId = m.RoomId AND p.PartId = m.PartId)")
                   .toInt() +
               engine->scalar("SELECT COUNT(*) FROM QuoteRooms r WHERE NOT EXISTS (SELECT 1 FROM QuoteHeaders h WHERE "
                              "h.QuoteNo = r.QuoteNo)")
                   .toInt();
    }
};

}  // namespace lumenta::test
