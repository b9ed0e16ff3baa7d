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

// Choices in order, as (category, line; -1 the empty line): which box keeps a selection and
// which reason the part keeps.
TEST_F(ReplacementReasons, SelectionsOfTheBoxes) {
    struct Choice {
        int category, index;
    };
    struct Case {
        const char* what;
        std::vector<Choice> choices;
        int selectedCategory;  // -1: none selected
        int selectedIndex;
        const char* reason;
    };
    const Case cases[] = {
        {"nothing chosen", {}, -1, -1, ""},
        {"one choice", {{3, 1}}, 3, 1, "402 * Door Defect - Defect found on deli"},
        {"the last category", {{11, 0}}, 11, 0, "1201 * Warranty - Damaged in shipment"},
        {"a later category wins", {{0, 0}, {2, 1}}, 2, 1, "302 * Wood Defect - Defect found on deli"},
        {"back to an earlier one", {{2, 1}, {0, 0}}, 0, 0, "101 * Freight Damage - Damaged in shipme"},
        {"another line of the same box", {{5, 0}, {5, 1}}, 5, 1, "602 * Hardware - Defect found on deliver"},
        {"the empty line keeps the reason",
         {{6, 0}, {6, -1}},
         -1,
         -1,
         "701 * Wrong Size - Damaged in shipment"},
        {"the empty line of another box", {{6, 0}, {1, -1}}, 6, 0, "701 * Wrong Size - Damaged in shipment"},
        {"a line past the list", {{4, 0}, {4, 7}}, -1, -1, "501 * Drawer Defect - Damaged in shipmen"},
        {"no such category", {{1, 1}, {12, 0}, {-1, 0}}, 1, 1, "202 * Finish Defect - Defect found on de"},
    };
    makeQuote({"Kitchen"}, 1);
    ASSERT_TRUE(q->FindPart(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        q->pSetPONC("");
        TdlgReplace dlg(*q);
        dlg.FormActivate();
        dlg.FormShow();
        for (const Choice& ch : c.choices)
            dlg.cboPONCChange(ch.category, ch.index);
        for (int i = 0; i < TdlgReplace::kCategories; ++i)
            EXPECT_EQ(dlg.categories()[static_cast<std::size_t>(i)].selected,
                      i == c.selectedCategory ? c.selectedIndex : -1)
                << "category " << i + 1;
        EXPECT_EQ(dlg.fCurrentReason(), c.reason);
        // What the part keeps is what is stored.
        EXPECT_EQ(
            engine->scalar("SELECT PONC FROM QuoteParts WHERE QuoteNo = ? AND PartId = 1", {q->fGetQuoteNo()})
                .toString(),
            c.reason);
    }
}

// The command line names a reason by its code: only codes offered to this program are taken.
TEST_F(ReplacementReasons, ChoosingByCode) {
    makeQuote({"Kitchen"}, 1);
    ASSERT_TRUE(q->FindPart(1));
    TdlgReplace dlg(*q);
    dlg.FormActivate();
    dlg.FormShow();
    const std::pair<const char*, const char*> cases[] = {
        {"902", "902 * Missing Item - Defect found on del"},
        {"103", nullptr},  // not offered to this program
        {"90", nullptr},   // a prefix of a code is no code
        {"", nullptr},
        {"1101", "1101 * Damage UPS etc - Damaged in shipm"},
    };
    std::string kept;
    for (const auto& [code, reason] : cases) {
        EXPECT_EQ(dlg.fChooseCode(code), reason != nullptr) << code;
        if (reason) kept = reason;
        EXPECT_EQ(dlg.fCurrentReason(), kept) << code;
    }
    EXPECT_EQ(dlg.categories()[10].selected, 0);
    EXPECT_EQ(dlg.categories()[8].selected, -1);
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
