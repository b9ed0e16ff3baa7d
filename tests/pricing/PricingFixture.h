/*
 * A fake valuation source answers every catalog question from plain maps that tests fill, so every
 * price can be checked by hand. ValuationTest builds a TValuation over the quote store with that
 * fake and a custom-cabinet store, and opens a quote with one room, Kitchen. Tests set up src
 * (parts, mods, flags, rates), append parts and mods to the current room through the helpers, run
 * the valuation, then read the stored rows with part() and mod(). A part name not found gives a
 * default CatalogPartPricing and part type 0, a mod not found gives no definition and a price of
 * 0, and a mullion pair not listed counts as fitting.
 */
#pragma once
// A quote store with a hand-made catalog answering the valuation: parts and modifications
// priced from small tables, so every amount can be worked out by hand.

#include <map>
#include <memory>
#include <string>

#include "pricing/CustomCabinetStore.h"
#include "pricing/Valuation.h"
#include "pricing/ValuationSource.h"
#include "quote/QuoteFixture.h"

namespace lumenta::test {

struct FakeValuationSource : ValuationSource {
    RoomPricing room;
    std::map<std::int64_t, RoomPricing> rooms;  // by RoomId; others get `room`
    std::map<std::string, CatalogPartPricing> parts;  // by part name
    struct Mod {
        CatalogModDef def;
        double price = 0;  // before the quantity
    };
    std::map<std::pair<int, int>, Mod> mods;  // (group, mod no)
    // Keys are the door type and the mod style joined by "/"; only an entry set to false rejects a
    // pair.
    std::map<std::string, bool> mullionFits;  // "UP/style" -> fits
    bool parmsComplete = true;
    // Counts resetTree calls, so tests can check how often the tree was reset.
    int resets = 0;
    // Door prices are these rates times the area, for example 2.5 sq ft at 40 gives 100.
    double custDoorPerSqFt = 0, metalPerSqFt = 0;

    RoomPricing beginRoom(const Row& r) override {
        auto it = rooms.find(r.i("RoomId"));
        return it == rooms.end() ? room : it->second;
    }
    bool roomParmsComplete(const Row&) override { return parmsComplete; }
    CatalogPartPricing pricePart(const Row& part) override {
        auto it = parts.find(part.s("PartName"));
        // A name missing from parts gives a default-constructed CatalogPartPricing, unlike
        // pricedPart, which sets found.
        return it == parts.end() ? CatalogPartPricing{} : it->second;
    }
    void resetTree() override { ++resets; }
    double custDoorPrice(double sqFoot) override { return custDoorPerSqFt * sqFoot; }
    double metalDoorPrice(const std::string&, const std::string&, double sqFoot) override {
        return metalPerSqFt * sqFoot;
    }
    std::optional<CatalogModDef> findMod(int groupNo, int modNo) override {
        auto it = mods.find({groupNo, modNo});
        if (it == mods.end()) return std::nullopt;
        return it->second.def;
    }
    bool mullionDoorFits(int, const std::string& doorType, const std::string& modStyle) override {
        auto it = mullionFits.find(doorType + "/" + modStyle);
        return it == mullionFits.end() || it->second;
    }
    int partType(const Row& part) override {
        auto it = parts.find(part.s("PartName"));
        return it == parts.end() ? 0 : it->second.partType;
    }
    // The mod is matched by code, not by its (group, mod no) key, and the first entry with that
    // code in key order is used; when a dependent mod exists the price is multiplied by ten, for
    // example 3 becomes 30; 0 is returned when no code matches.
    double modPrice(const CatalogModDef& def, const Row&, bool dependModExists) override {
        for (const auto& [k, m] : mods)
            if (m.def.code == def.code) return dependModExists ? m.price * 10 : m.price;
        return 0;
    }
};

// A catalog part that is found and priced `unit` per cabinet.
inline CatalogPartPricing pricedPart(double unit, int group = 1) {
    CatalogPartPricing p;
    p.found = true;
    p.groupNo = group;
    p.unitPrice = unit;
    return p;
}

class ValuationTest : public QuoteStoreTest {
public:
    FakeValuationSource src;
    std::unique_ptr<TValuation> val;
    std::unique_ptr<CustomCabinetStore> customs;
    int quoteNo = 0;

    void SetUp() override {
        QuoteStoreTest::SetUp();
        session.GlobalVersionData = "AB";
        // This style name is the one the not-available messages name.
        src.room.styleName = "Shaker";
        src.room.styleNo = 1;
        val = std::make_unique<TValuation>(*q, src, session, port, clock);
        customs = std::make_unique<CustomCabinetStore>(*engine, dir);
        // The valuation gets a pointer it does not own; the fixture's customs member keeps the
        // store.
        val->setCustomCabinets(customs.get());
        quoteNo = makeQuote({"Kitchen"});
    }

    // Appends a part to the current room; sides default to complete and unfinished.
    int addPart(const std::string& name, int qty, int finishSide = 3, int hinge = 3, int blind = 3) {
        // The next free PartId of the current room; FindPart afterwards leaves the new part
        // current and fails the test if the row was not stored.
        int id = q->fGetNextPartId(quoteNo, q->fGetRoomIdInteger());
        q->pAppendNewParts(quoteNo, q->fGetRoomIdInteger(), name, 0, blind, hinge, finishSide, 0, 0, qty, 1, 1, id);
        EXPECT_TRUE(q->FindPart(id));
        return id;
    }
    void addMod(int modNo, const std::string& code, double singleLP = 0) {
        q->pAppendModRecord({{"ModCode", code}, {"ModNo", modNo}, {"ModQty", 1}, {"SingleLP", singleLP}});
    }
    Row part(int id, int roomId = 1) {
        // The row must exist, because the first result is taken without checking.
        return engine->query("SELECT * FROM QuoteParts WHERE QuoteNo = ? AND RoomId = ? AND PartId = ?",
                             {quoteNo, roomId, id})[0];
    }
    Row mod(int partId, int modId, int roomId = 1) {
        // The key is quote, room, part and ModId; the row must exist.
        return engine->query("SELECT * FROM QuoteMods WHERE QuoteNo = ? AND RoomId = ? AND PartId = ? AND ModId = ?",
                             {quoteNo, roomId, partId, modId})[0];
    }
};

}  // namespace lumenta::test
