#pragma once
// A quote store with one quote ("Kitchen") and a real catalog built from CSV sources: the
// room's choices are set by abbreviation and parts added to the room as the page adds them.

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "catalog/PrCatalogPricing.h"
#include "pricing/QuoteCatalogAdapter.h"
#include "quote/QuoteFixture.h"
#include "support/TestDataDir.h"

namespace lumenta::test {

inline std::string pricingFixtureSource() {
    return std::string(LUMENTA_TEST_DATA_DIR) + "/catalog/fixtures/pricing/base";
}

class CatalogQuoteTest : public QuoteStoreTest {
protected:
    std::unique_ptr<TCatalog> cat;
    std::unique_ptr<TCatalogPricing> pricing;
    int quoteNo = 0;

    // Opens the catalog (the small pricing catalog unless told) and makes the quote.
    void openCatalog(const std::string& source = pricingFixtureSource(), const std::string& version = "PT") {
        cat = buildAndOpenCatalog(*engine, port, source, tmp.mkdir("catalog"), version);
        ASSERT_TRUE(cat);
        pricing = std::make_unique<TCatalogPricing>(*cat, *engine, port);
        quoteNo = makeQuote({"Kitchen"});
        port.clear();
    }

    // Stores choices in the current room without the room page's consequences.
    void setChoices(std::initializer_list<std::pair<const char*, const char*>> choices) {
        for (const auto& [code, abbrev] : choices) {
            const int parmNo = cat->GetParmNo(code), no = cat->fChoiceNoByAbbrev(code, abbrev);
            ASSERT_GT(no, 0) << code << "=" << abbrev;
            q->SetChoiceNo(parmNo, no);
            q->SetChoiceAbbrev(code, abbrev);
        }
    }

    // A part in room 1 with its sides complete and every modification offered.
    int addPart(const std::string& name, int group, int qty = 1) {
        const int id = q->fGetNextPartId(quoteNo, 1);
        q->pAppendNewParts(quoteNo, 1, name, 0, 3, 3, 3, -1, -1, qty, 1, group, id);
        EXPECT_TRUE(q->FindPart(id));
        return id;
    }
};

// The shipped demo catalog, answering the quote store's catalog questions as in the program.
class DemoCatalogQuoteTest : public CatalogQuoteTest {
protected:
    std::unique_ptr<TQuoteCatalogAdapter> adapter;

    void SetUp() override {
        QuoteStoreTest::SetUp();
        openCatalog(demoCatalogSource(), "AB");
        adapter = std::make_unique<TQuoteCatalogAdapter>(*cat, *engine, port);
        q->setCatalog(adapter.get());
    }
};

// The demo catalog's room in Shaker Maple with the standard box; parts are added with their
// catalog group, class and modification masks, as the cabinet page adds them.
class ShakerRoomQuoteTest : public DemoCatalogQuoteTest {
protected:
    void SetUp() override {
        DemoCatalogQuoteTest::SetUp();
        setChoices({{"STY", "SHM"}, {"CBX", "STD"}});
    }
    int addCatalogPart(const std::string& name) {
        EXPECT_TRUE(cat->FindPart(name)) << name;
        const int id = q->fGetNextPartId(quoteNo, 1);
        auto field = [&](const char* f) { return static_cast<int>(cat->fGetInt(CatTable::Cabinets, f)); };
        q->pAppendNewParts(quoteNo, 1, name, 0, 3, 3, 3, field("ModsMask2"), field("ModsMask1"), 1,
                           field("ClassNo"), field("GroupNo"), id);
        EXPECT_TRUE(q->FindPart(id));
        return id;
    }
};

}  // namespace lumenta::test
