// The checks before a document: sides, rooms without parts, parameters, unavailable parts,
// replacement orders, and the review dialog set-up.
#include <gtest/gtest.h>

#include "pricing/DocumentChecks.h"
#include "pricing/PricingFixture.h"

namespace lumenta::test {
namespace {

// The catalog prices B30 at 100 per cabinet. The review dialogs are replaced by hooks that record
// the document type and approve, so reviewed lists exactly the checks that got through to review;
// poReview always records 3, so type 3 shows as 3 whichever hook it reaches.
class DocumentChecksTest : public ValuationTest {
protected:
    std::unique_ptr<DocumentChecks> checks;
    std::vector<int> reviewed;
    void SetUp() override {
        ValuationTest::SetUp();
        src.parts["B30"] = pricedPart(100);
        checks = std::make_unique<DocumentChecks>(*q, src, *val, session, port);
        checks->quoteReview = [this](int type, const QuoteReviewSetup&) {
            reviewed.push_back(type);
            return true;
        };
        checks->poReview = [this] {
            reviewed.push_back(3);
            return true;
        };
    }
};

TEST_F(DocumentChecksTest, CompleteQuotePassesToTheReviewForEachDocument) {
    addPart("B30", 1);
    // Types 1 to 4 are the customer quote, detailed quote, purchase order and invoice; a complete
    // quote passes each of them without any message.
    for (int type : {1, 2, 3, 4}) EXPECT_TRUE(checks->fEveryThingIsOk(type)) << type;
    EXPECT_EQ(reviewed, (std::vector<int>{1, 2, 3, 4}));
    port.expectTexts({});
    // One B30 at 100 gives a TotalPrice of 100, which shows that the check also valued the parts.
    EXPECT_DOUBLE_EQ(part(1).d("TotalPrice"), 100);  // the check valued the parts
}

// Each case must refuse, show exactly the listed texts in that order, and never reach a review
// hook.
TEST_F(DocumentChecksTest, RefusalsShowTheirMessageOnce) {
    struct Case {
        const char* what;
        std::function<void(DocumentChecksTest&)> setUp;
        int type;
        std::vector<std::string> texts;
    };
    const std::string unable = DocumentChecks::kUnableToPrint;
    // The first case adds no part, so Kitchen is empty. The sides cases pass 1 as finishSide
    // instead of the fixture's default of 3, and the test expects that to make the sides
    // incomplete.
    const Case cases[] = {
        {"room without parts", [](DocumentChecksTest&) {}, 2, {unable}},
        {"incomplete sides", [](DocumentChecksTest& t) { t.addPart("B30", 1, 1); }, 1,
         {DocumentChecks::kSidesIncomplete}},
        {"incomplete sides on a purchase order", [](DocumentChecksTest& t) { t.addPart("B30", 1, 1); }, 3,
         {DocumentChecks::kSidesIncomplete}},
        {"part without price",
         [](DocumentChecksTest& t) {
             // With a unit price of -1 the case expects a not-available message that names the
             // room's style (Shaker, from the fixture), followed by the general refusal.
             t.src.parts["X"] = pricedPart(-1);
             t.addPart("X", 1);
         },
         4, {"Part:  \"X\" Not Available For Shaker", unable}},
        {"parameters incomplete",
         [](DocumentChecksTest& t) {
             t.addPart("B30", 1);
             t.src.parmsComplete = false;
         },
         2, {DocumentChecks::kRoomParmsIncomplete, unable}},
        {"style disabled",
         [](DocumentChecksTest& t) {
             t.addPart("B30", 1);
             t.src.room.styleEnabled = false;
         },
         2, {unable}},
    };
    for (const auto& c : cases) {
        // The fake's flags are put back on every pass, because earlier cases changed them.
        src.parmsComplete = true;
        src.room.styleEnabled = true;
        reviewed.clear();
        // A fresh quote is made so that no part from an earlier case carries over.
        quoteNo = makeQuote({"Kitchen"});  // a fresh quote per case
        c.setUp(*this);
        port.clear();
        EXPECT_FALSE(checks->fEveryThingIsOk(c.type)) << c.what;
        EXPECT_EQ(port.texts(), c.texts) << c.what;
        EXPECT_TRUE(reviewed.empty()) << c.what;
    }
}

// Only the purchase order (type 3) needs replacement data; the detailed quote passes with the same
// quote.
TEST_F(DocumentChecksTest, ReplacementOrderNeedsItsDataBeforeThePurchaseOrder) {
    addPart("B30", 1);
    q->pSetReplacement(true);
    EXPECT_FALSE(checks->fEveryThingIsOk(3));
    port.expectTexts({DocumentChecks::kReplacementData});
    // Other documents do not look at replacement data.
    port.clear();
    EXPECT_TRUE(checks->fEveryThingIsOk(2));
}

// Part type 85, a per-square-inch custom door, needs a size, and type 650, a fixed price, does
// not. Unsized items are listed as "Room n name, line m: part". The quote document passes, while
// the purchase order is refused with the list joined by \r between a heading and a footer; only
// type 2 reaches review.
TEST_F(DocumentChecksTest, PurchaseOrderListsCustomItemsWithoutASize) {
    CatalogPartPricing door = pricedPart(0.05);
    door.partType = 85;  // square inch
    door.custDoorMin = 50;
    src.parts["DOOR-SQIN"] = door;
    CatalogPartPricing shelf = pricedPart(40);
    shelf.partType = 650;  // fixed price: needs no size
    src.parts["SHELF"] = shelf;
    addPart("B30", 1);
    addPart("DOOR-SQIN", 1);
    addPart("SHELF", 1);
    q->AppendRoom("Bath");
    addPart("DOOR-SQIN", 2);
    EXPECT_EQ(checks->fUnsizedCustomItems(), (std::vector<std::string>{"Room 1 Kitchen, line 2: DOOR-SQIN",
                                                                       "Room 2 Bath, line 1: DOOR-SQIN"}));
    // The quote documents price them at their minimum; the order is not sent.
    EXPECT_TRUE(checks->fEveryThingIsOk(2));
    port.clear();
    EXPECT_FALSE(checks->fEveryThingIsOk(3));
    port.expectTexts({std::string(DocumentChecks::kUnsizedItems) +
                      "\rRoom 1 Kitchen, line 2: DOOR-SQIN\rRoom 2 Bath, " + "line 1: DOOR-SQIN\r" +
                      DocumentChecks::kSizeBeforeSending});
    EXPECT_EQ(reviewed, (std::vector<int>{2}));

    // Once sized they pass.
    port.clear();
    // Each unsized line is made current by room and then by part before dimensions are added to
    // it.
    for (const auto& [roomId, partId] : {std::pair{1, 2}, std::pair{2, 1}}) {
        ASSERT_TRUE(q->FindRoom(roomId));
        ASSERT_TRUE(q->FindPart(partId));
        q->pAppendDimensions(85, 30, 24);
    }
    EXPECT_TRUE(checks->fUnsizedCustomItems().empty());
    EXPECT_TRUE(checks->fEveryThingIsOk(3));
    port.expectTexts({});
}

// The check keeps going after a failure: with GlobalAllPartsOk false it returns false, yet room
// 3's B30 with quantity 2 is still valued at 2 x 100 = 200, and afterwards room 1 is current
// again.
TEST_F(DocumentChecksTest, TransmittableVisitsEveryRoom) {
    addPart("B30", 1);
    q->AppendRoom("Bath");  // no parts
    q->AppendRoom("Hall");
    addPart("B30", 2);
    session.GlobalAllPartsOk = false;
    EXPECT_FALSE(checks->fIsQuoteTransmittable());
    // The third room was still valued.
    EXPECT_DOUBLE_EQ(part(1, 3).d("TotalPrice"), 200);
    EXPECT_EQ(q->fGetRoomIdInteger(), 1);
}

// Of kinds 1, 2 and 4, only the detailed quote enables the dealer controls, and the invoice shows
// the invoice number while kind 2 does not.
TEST(QuoteReviewSetupTest, ByDocumentKind) {
    EXPECT_FALSE(quoteReviewSetupFor(1).dealerControlsEnabled);
    EXPECT_TRUE(quoteReviewSetupFor(2).dealerControlsEnabled);
    EXPECT_FALSE(quoteReviewSetupFor(4).dealerControlsEnabled);
    EXPECT_TRUE(quoteReviewSetupFor(4).invoiceNoVisible);
    EXPECT_FALSE(quoteReviewSetupFor(2).invoiceNoVisible);
}

}  // namespace
}  // namespace lumenta::test
