// "Replacement Selection Criteria" without a screen: the twelve categories of the reason list
// for this program family, one selection at a time, the reason stored on the current part.
#include "ui/DlgReplace.h"
#include "quote/QuoteFixture.h"

namespace lumenta::test {
namespace {

using ReplacementReasons = QuoteStoreTest;

TEST_F(ReplacementReasons, CategoriesChoicesAndClear) {
    const int quoteNo = makeQuote({"Kitchen"}, 2);
    auto stored = [&](int partId) {
        return engine
            ->scalar("SELECT PONC FROM QuoteParts WHERE QuoteNo = ? AND PartId = ?", {quoteNo, partId})
            .toString();
    };
    // A category with no reason for this program family.
    engine->exec("UPDATE PONCCodes SET VT = 0 WHERE Class = 500");
    ASSERT_TRUE(q->FindPart(2));
    TdlgReplace dlg(*q);
    dlg.FormActivate();
    dlg.FormShow();
    const auto& c = dlg.categories();
    EXPECT_EQ(c[0].label, "Freight Damage  -  100");
    EXPECT_EQ(c[0].reasons, (std::vector<std::string>{"101 * Freight Damage - Damaged in shipment",
                                                      "102 * Freight Damage - Defect found on deliver"}))
        << "the reason not offered to this program is left out";
    EXPECT_EQ(c[11].label, "Warranty  -  1200");
    EXPECT_TRUE(c[4].reasons.empty());
    EXPECT_EQ(c[4].label, "  -  ");
    for (const auto& cat : c)
        EXPECT_EQ(cat.selected, -1);
    EXPECT_EQ(dlg.fCurrentPartText(), "Current Part   #2   Kit2");

    dlg.cboPONCChange(0, 1);
    // The part keeps 40 characters of code and reason.
    EXPECT_EQ(q->fGetPONC(), "102 * Freight Damage - Defect found on d");
    dlg.cboPONCChange(2, 0);  // category 3 after category 1: only 3 stays selected
    EXPECT_EQ(c[0].selected, -1);
    EXPECT_EQ(c[2].selected, 0);
    EXPECT_EQ(q->fGetPONC(), "301 * Wood Defect - Damaged in shipment");
    EXPECT_EQ(stored(2), "301 * Wood Defect - Damaged in shipment");
    EXPECT_EQ(stored(1), "");

    dlg.cboPONCChange(2, -1);  // the empty choice clears the box, not the reason
    EXPECT_EQ(c[2].selected, -1);
    EXPECT_EQ(q->fGetPONC(), "301 * Wood Defect - Damaged in shipment");
    EXPECT_FALSE(q->fAllReplacementDataEntered());
    dlg.ClearReasonClick();
    EXPECT_EQ(dlg.fCurrentReason(), "");

    // Every part with a reason: the order may be transmitted.
    for (int part : {1, 2}) {
        ASSERT_TRUE(q->FindPart(part));
        dlg.cboPONCChange(11, 0);
    }
    EXPECT_TRUE(q->fAllReplacementDataEntered());
}

TEST_F(ReplacementReasons, AnEmptyRoomSaysSo) {
    makeQuote({"Kitchen"}, 0);
    EXPECT_FALSE(fMayEnterReplacementData(*q, port));
    EXPECT_EQ(port.texts(), std::vector<std::string>{
                                "There are not any Cabinets!\rPlease add at least one cabinet or part."});
    makeQuote({"Bath"}, 1);
    ASSERT_TRUE(q->FindPart(1));
    port.clear();
    EXPECT_TRUE(fMayEnterReplacementData(*q, port));
    EXPECT_TRUE(port.texts().empty());
}

}  // namespace
}  // namespace lumenta::test
