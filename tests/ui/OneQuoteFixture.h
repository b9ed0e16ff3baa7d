#pragma once
// A quote store with one new quote, its stored header read as another workstation would.

#include "quote/QuoteFixture.h"

namespace lumenta::test {

class OneQuoteTest : public QuoteStoreTest {
protected:
    int quoteNo = 0;
    void SetUp() override {
        QuoteStoreTest::SetUp();
        quoteNo = makeQuote();
        port.clear();
    }
    Row stored() { return engine->query("SELECT * FROM QuoteHeaders WHERE QuoteNo = ?", {quoteNo})[0]; }
};

}  // namespace lumenta::test
