// A demo quote valued end to end: two rooms, room and job add-ons (taxable, not taxable, a
// credit), a forecast, freight raised to its minimum with tax on freight, and each kind of
// installation. Every expected value is worked out by hand in the comments.
#include <gtest/gtest.h>

#include "pricing/PricingFixture.h"
#include "pricing/QuotePricing.h"

namespace lumenta::test {
namespace {

struct InstallCase {
    const char* type;
    double factor;
    double room1, room2;  // installation per room
};
// Test listings name the case, not its bytes.
void PrintTo(const InstallCase& c, std::ostream* os) { *os << c.type; }


class DemoQuoteTest : public ValuationTest, public ::testing::WithParamInterface<InstallCase> {
protected:
    void SetUp() override {
        ValuationTest::SetUp();
        q->pSetDealerField("SalesTax", 6.5);
        q->pSetDealerField("TaxOnFreight", true);
        q->pSetDealerField("ShowFreightPrice", true);
        q->pSetDealerField("DFreightFactor", 10.0);
        q->pSetDealerField("DFreightMin", 150.0);
        q->pSetDealerField("ShowInstallPrice", true);
        q->pSetDealerField("ShowDealerCost", true);
        q->pSetHeaderField("QuoteMult", 1.6);
        q->pSetHeaderField("DealerMult", 0.5);
        q->pInvokeMethod("Headers", "post");
        q->pSetQuotePriceVers("AB", "03/01/2026");

        // Room 1: B30 x 2 at 200, W30 at 150.5 (-> 150); finish 5 %, catalog 2 %.
        CatalogPartPricing b30 = pricedPart(200);
        b30.shipUnits = 1;
        src.parts["B30"] = b30;
        CatalogPartPricing w30 = pricedPart(150.5);
        w30.shipUnits = 1;
        src.parts["W30"] = w30;
        CatalogPartPricing v24 = pricedPart(155);
        v24.shipUnits = 1;
        src.parts["V24"] = v24;
        RoomPricing r1;
        r1.styleName = "Shaker";
        r1.styleNo = 1;
        r1.finishUp = 0.05;
        r1.catalogUp = 0.02;
        src.rooms[1] = r1;
        RoomPricing r2;
        r2.styleName = "Raised Panel";
        r2.styleNo = 2;
        src.rooms[2] = r2;

        q->FindRoom(1);
        addPart("B30", 2);
        addPart("W30", 1);
        q->AppendRoom("Bath");
        q->SetChoiceAbbrev("STY", "RPO");
        addPart("V24", 1);
        q->pUpdateRoomCount();
        // Room 2's style has a forecast of 3 % from a later date: asked, answered Yes.
        engine->exec("INSERT INTO CabStyleForecast (StyleAbbrev, ForecastDate, Surcharge) VALUES ('RPO', "
                     "'2026-06-01', 1.03)");

        addAddOn(1, "Delivery", 200);
        addAddOn(1, "Haul away", 50);
        setTaxable(false);
        addAddOn(2, "Credit", -20);
        addAddOn(0, "Job extra", 100);
        addAddOn(0, "Permit", 30);
        setTaxable(false);
    }
    void setTaxable(bool v) {
        q->pEditAddOnRecord();
        q->pSetAddOnField("WithTax", v);
        ASSERT_TRUE(q->fSaveAddOn());
    }
};

TEST_P(DemoQuoteTest, RoomAndJobTotals) {
    const InstallCase& c = GetParam();
    q->pSetDealerField("DInstallType", c.type);
    q->pSetDealerField("DInstallFactor", c.factor);
    port.answerYes();
    QuotePricingResult res = priceQuote(*q, *val, termsOf(*q));
    port.expectTexts({"Raised Panel has a forecast price increase of \r3% on 06/01/2026!\rDo you want to use these "
                      "forecast?"});
    ASSERT_EQ(res.rooms.size(), 2u);

    const RoomTotals& a = res.rooms[0].totals;
    EXPECT_DOUBLE_EQ(a.varRmCabsAndPartsListPrice, 550);  // 2 x 200 + Round(150.5) = 400 + 150
    EXPECT_DOUBLE_EQ(a.varRmFinishUpCharge, 27.5);
    EXPECT_DOUBLE_EQ(a.varRmCatalogUpCharge, 11);
    EXPECT_DOUBLE_EQ(a.varRmFFProfileUpCharge, 0);
    EXPECT_DOUBLE_EQ(a.varRmSubTotal, 588.5);
    EXPECT_DOUBLE_EQ(a.varRmCustomerPrice, 941.6);  // x 1.6
    EXPECT_DOUBLE_EQ(a.varRmDealerCost, 294.25);    // x 0.5
    EXPECT_DOUBLE_EQ(a.varRmFreight, 30);           // 10 x 3 shipping units
    EXPECT_DOUBLE_EQ(a.varRmFreightTax, 1.95);
    EXPECT_DOUBLE_EQ(a.varRmTAddOn, 200);
    EXPECT_DOUBLE_EQ(a.varRmNTAddOn, 50);
    EXPECT_DOUBLE_EQ(a.varRmAOTax, 13);
    EXPECT_DOUBLE_EQ(a.varRmFreightAndTAO, 230);
    EXPECT_NEAR(a.varRmSalesTax, 1.95 + 61.204 + 13, 1e-9);
    EXPECT_NEAR(a.varRmInstallation, c.room1, 1e-9);
    EXPECT_NEAR(a.varRmInstallAndNTAO, c.room1 + 50, 1e-9);
    EXPECT_NEAR(a.varRmTotal, 941.6 + 250 + 76.154 + 30 + c.room1, 1e-9);
    EXPECT_DOUBLE_EQ(a.shownDealerMult, 0.5);
    EXPECT_DOUBLE_EQ(a.shownCustomerMult, 0);

    const RoomTotals& b = res.rooms[1].totals;
    EXPECT_DOUBLE_EQ(b.varRmCabsAndPartsListPrice, 160);  // Round(155 x 1.03 = 159.65)
    EXPECT_DOUBLE_EQ(b.varRmCustomerPrice, 256);
    EXPECT_DOUBLE_EQ(b.varRmFreight, 10);
    EXPECT_NEAR(b.varRmSalesTax, 0.65 + 16.64 - 1.3, 1e-9);  // the credit's tax is negative
    EXPECT_NEAR(b.varRmTotal, 256 - 20 + 15.99 + 10 + c.room2, 1e-9);

    const JobTotals& j = res.job;
    // Freight 40 is raised to the minimum 150; tax on the 110 raised: 7.15.
    EXPECT_DOUBLE_EQ(j.varJobFreight, 150);
    EXPECT_EQ(j.freightCaption, "Freight (Min)");
    EXPECT_NEAR(j.varJobFreightTax, 9.75, 1e-9);
    EXPECT_DOUBLE_EQ(j.varJobCustomerPrice, 1197.6);
    EXPECT_DOUBLE_EQ(j.varJobTAddOn, 280);  // 200 - 20 + 100
    EXPECT_DOUBLE_EQ(j.varJobNTAddOn, 80);  // 50 + 30
    EXPECT_DOUBLE_EQ(j.varJobAddOnPrice, 130);
    EXPECT_DOUBLE_EQ(j.varJobAddOnTax, 6.5);
    EXPECT_NEAR(j.varJobSalesTax, 76.154 + 15.99 + 7.15 + 6.5, 1e-9);
    EXPECT_NEAR(j.varJobInstallation, c.room1 + c.room2, 1e-9);
    EXPECT_DOUBLE_EQ(j.varJobFreightAndTAO, 430);
    EXPECT_NEAR(j.varJobTotal, 1197.6 + 105.794 + (c.room1 + c.room2 + 80) + 430, 1e-9);
    EXPECT_DOUBLE_EQ(j.varJobDealerCost, 294.25 + 80);
    EXPECT_DOUBLE_EQ(j.ShipUnit, 4);

    // The stored part results are what the documents read.
    EXPECT_DOUBLE_EQ(part(1, 2).d("ListPrice"), 160);
    // The add-on taxes were written.
    EXPECT_DOUBLE_EQ(
        engine->scalar("SELECT AddOnTax FROM QuoteAddOns WHERE QuoteNo = ? AND AddOnName = 'Credit'", {quoteNo}).toDouble(),
        -1.3);
}

INSTANTIATE_TEST_SUITE_P(Installation, DemoQuoteTest,
                         ::testing::Values(
                             // 941.6 x 10 % and 256 x 10 %.
                             InstallCase{"Percent Actual", 10, 94.16, 25.6},
                             // 25 per shipping unit: 3 and 1 units.
                             InstallCase{"Cabinet Count", 25, 75, 25},
                             // 20 per piece: quantities 2 + 1 and 1.
                             InstallCase{"Piece Count", 20, 60, 20}),
                         [](const auto& info) { return std::string(info.param.type).substr(0, 4); });

TEST(QuoteTotalsTest, FreightAboveMinimumAndHiddenFreightAndInstallation) {
    PricingTerms t;
    t.QuoteMult = 2;
    t.SalesTax = 5;
    t.ShowFreightPrice = true;
    t.DFreightFactor = 50;
    t.DFreightMin = 100;
    t.TaxOnFreight = false;
    RoomSums s;
    s.TotalPrice = 1000;
    s.ShipUnit = 4;
    RoomTotals r = computeRoomTotals(1, s, {}, t);
    EXPECT_DOUBLE_EQ(r.varRmFreight, 200);
    EXPECT_DOUBLE_EQ(r.varRmFreightTax, 0);  // no tax on freight
    EXPECT_DOUBLE_EQ(r.varRmSalesTax, 100);
    EXPECT_DOUBLE_EQ(r.varRmInstallation, 0);  // not shown
    JobAccumulator acc;
    acc.pInitializeJobGlobalVaribles();
    acc.addRoom(r);
    acc.addRoom(r);  // the band printed again adds nothing
    JobTotals j = acc.finish({}, t);
    EXPECT_DOUBLE_EQ(j.varJobFreight, 200);
    EXPECT_EQ(j.freightCaption, "Freight");
    EXPECT_DOUBLE_EQ(j.varJobTotal, 2000 + 100 + 200);

    t.ShowFreightPrice = false;
    r = computeRoomTotals(1, s, {}, t);
    EXPECT_DOUBLE_EQ(r.varRmFreight, 0);
}

TEST(QuoteTotalsTest, JobCustomerPriceAndJobAddOnsRoundHalfToEvenToCents) {
    PricingTerms t;
    t.QuoteMult = 1;
    RoomSums s;
    s.TotalPrice = 100.125;  // a customer price on the half cent: 100.12
    RoomTotals r = computeRoomTotals(1, s, {}, t);
    JobAccumulator acc;
    acc.pInitializeJobGlobalVaribles();
    acc.addRoom(r);
    RoomSums jobAddOns;
    jobAddOns.AddOnPrice = 10.375;  // 10.38
    jobAddOns.AddOnTax = 0.125;     // 0.12
    JobTotals j = acc.finish(jobAddOns, t);
    EXPECT_DOUBLE_EQ(j.varJobCustomerPrice, 100.12);
    EXPECT_DOUBLE_EQ(j.varJobAddOnPrice, 10.38);
    EXPECT_DOUBLE_EQ(j.varJobAddOnTax, 0.12);
}

}  // namespace
}  // namespace lumenta::test
