// The announced price changes a new store starts with are factors on the list price.
#include "quote/QuoteFixture.h"

namespace lumenta::test {
namespace {

using QuoteStoreForecast = QuoteStoreTest;

TEST_F(QuoteStoreForecast, SeededSurchargesRaiseTheListPrice) {
    Rows rows = engine->query("SELECT StyleAbbrev, Surcharge FROM CabStyleForecast ORDER BY StyleAbbrev");
    ASSERT_FALSE(rows.empty());
    for (const Row& r : rows) {
        // 1.0 is no change; an increase of a few percent is a factor just above it.
        EXPECT_GT(r.d("Surcharge"), 1.0) << r.s("StyleAbbrev");
        EXPECT_LT(r.d("Surcharge"), 1.5) << r.s("StyleAbbrev");
    }
}

}  // namespace
}  // namespace lumenta::test
