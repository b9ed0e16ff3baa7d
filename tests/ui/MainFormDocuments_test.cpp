// The View and Print menus of the quote documents, without a screen: which review runs for
// which document, what a cancelled review or a quote held elsewhere stops, the client-log line
// of a purchase order, the set-up's preferences and review option reaching the document, and
// that no document shows a lead-time notice.
#include <gtest/gtest.h>

#include "catalog/PrCatalogModRules.h"
#include "catalog/PrCatalogPricing.h"
#include "pricing/QuoteDocument.h"
#include "quote/QuoteFixture.h"
#include "ui/MainFormFixture.h"
#include "ui/PrMainDocuments.h"

namespace lumenta::test {
namespace {

struct ScriptedViews : DocumentViews {
    bool reviewAnswer = true;
    std::vector<std::string> opened;  // "quote review 2", "po review", "preview", "printer"
    std::vector<ReportDocument> shown;
    std::function<void(TQuoteReview&)> onQuoteReview;
    bool showQuoteReview(TQuoteReview& r) override {
        r.FormActivate();
        opened.push_back("quote review");
        if (onQuoteReview) onQuoteReview(r);
        if (reviewAnswer)
            r.OKClick();
        else
            r.CancelClick();
        return reviewAnswer;
    }
    bool showPoReview(TPoReview& r) override {
        r.FormShow();
        opened.push_back("po review");
        if (!reviewAnswer) {
            r.CancelClick();
            return false;
        }
        return r.OKClick();
    }
    void showDocument(const ReportDocument& d, bool PrintIt) override {
        opened.push_back(PrintIt ? "printer" : "preview");
        shown.push_back(d);
    }
};

class MainFormDocuments : public MainFormTest {
protected:
    std::unique_ptr<TCatalog> cat;
    std::unique_ptr<TCatalogPricing> pricing;
    std::unique_ptr<TCatalogMods> mods;
    std::unique_ptr<TQuoteDocuments> docs;
    ScriptedViews views;

    void SetUp() override {
        MainFormTest::SetUp();
        cat = buildAndOpenCatalog(*engine, port, demoCatalogSource(), tmp.mkdir("catalog"), "AB");
        ASSERT_TRUE(cat);
        cat->pSetRmParmsIndex("VTSort");
        cat->CreateLists();
        pricing = std::make_unique<TCatalogPricing>(*cat, *engine, port);
        mods = std::make_unique<TCatalogMods>(*pricing);
        started();
        ASSERT_TRUE(q->FindQuote(1));  // the example quote: two priced lines and an add-on
        docs = std::make_unique<TQuoteDocuments>(
            QuoteDocumentsDeps{*form, *q, *cat, *pricing, *mods, session, port, clock, tmp.path()});
        docs->setViews(views);
        port.clear();
    }
    std::string clientLog() {
        return tmp.exists("LogFiles/C_" + session.GlobalDealerId + "_Log.dvk") ? logText() : "";
    }
    // The text of the first item of `name` in the document, "" when there is none.
    static std::string caption(const ReportDocument& d, const std::string& name) {
        for (const ReportBand& b : d.bands)
            for (const ReportItem& i : b.items)
                if (i.name == name) return i.caption;
        return {};
    }
};

TEST_F(MainFormDocuments, EachMenuEntryRunsItsReviewThenShowsItsDocument) {
    struct Case {
        int style;
        bool printIt;
        const char* review;
        const char* output;
        const char* title;
        const char* logLine;  // the client-log line it adds, nullptr for none
    };
    const Case cases[] = {
        {kCustomerQuote, false, "quote review", "preview", "C U S T O M E R   Q U O T E    #   1", nullptr},
        {kDetailedQuote, true, "quote review", "printer", "D E T A I L E D   Q U O T E    #   1", nullptr},
        {kInvoice, false, "quote review", "preview", "I N V O I C E    #   1", nullptr},
        {kPurchaseOrder, false, "po review", "preview", "Lumenta     O R D E R   F O R M", "Quote # 1"},
        {kPurchaseOrder, true, "po review", "printer", "Lumenta     O R D E R   F O R M", "Quote # 1"},
    };
    for (const Case& c : cases) {
        views.opened.clear();
        views.shown.clear();
        port.clear();
        const std::string logBefore = clientLog();
        EXPECT_TRUE(docs->pRunDocument(c.style, c.printIt)) << c.style;
        EXPECT_EQ(views.opened, (std::vector<std::string>{c.review, c.output})) << c.style;
        ASSERT_EQ(views.shown.size(), 1u);
        EXPECT_EQ(views.shown[0].title, c.title);
        // No document brings a lead-time notice, nor any other message.
        port.expectTexts({});
        EXPECT_TRUE(form->state().quoteGridEnabled);
        const std::string logAfter = clientLog();
        if (c.logLine) {
            EXPECT_NE(logAfter.find(c.logLine), std::string::npos) << c.style;
            EXPECT_NE(logAfter, logBefore);
        } else {
            EXPECT_EQ(logAfter, logBefore) << c.style;
        }
    }
    // The View menu brings the quote manager forward.
    EXPECT_EQ(form->state().page, kPageQuotes);
}

TEST_F(MainFormDocuments, ACancelledReviewOrAQuoteHeldElsewhereMakesNoDocument) {
    views.reviewAnswer = false;
    for (int style : {kCustomerQuote, kPurchaseOrder}) {
        views.opened.clear();
        EXPECT_FALSE(docs->pRunDocument(style, false));
        ASSERT_EQ(views.opened.size(), 1u) << style;  // the review only
        EXPECT_TRUE(views.shown.empty());
    }
    views.reviewAnswer = true;
    views.opened.clear();
    holdElsewhere(1);
    session.GlobalNetwork = true;
    EXPECT_FALSE(docs->pRunDocument(kDetailedQuote, true));
    EXPECT_TRUE(views.opened.empty());
    EXPECT_EQ(port.texts().size(), 1u);
}

// "See Reports" is a user's right: without it no document is reviewed, shown or printed.
TEST_F(MainFormDocuments, AUserWithoutTheReportsRightGetsNoDocument) {
    session.GlobalShowReports = false;
    for (int style : {kCustomerQuote, kDetailedQuote, kInvoice, kPurchaseOrder})
        for (bool printIt : {false, true}) {
            views.opened.clear();
            port.clear();
            EXPECT_FALSE(docs->pRunDocument(style, printIt)) << style;
            EXPECT_TRUE(views.opened.empty()) << style;
            port.expectTexts({kMsgNoReportsRight});
        }
    session.GlobalShowReports = true;
    EXPECT_TRUE(docs->pRunDocument(kCustomerQuote, false));
}

TEST_F(MainFormDocuments, ReviewOptionAndSetUpPreferencesReachTheDocument) {
    tmp.write("dvk.ini", "[NOTEPAD]\nVISIBLE=True\nLINECOUNT=3\n[HEADER]\nINVERT=True\n");
    ASSERT_TRUE(docs->pRunDocument(kDetailedQuote, false));
    const ReportDocument& d = views.shown.at(0);
    EXPECT_FALSE(d.titleBarsBlack);
    EXPECT_NE(caption(d, "CustomerPrice").find("( 2.000 )"), std::string::npos)
        << caption(d, "CustomerPrice");
    // Unchecked in the review: the multiplier prints as nothing.
    views.onQuoteReview = [](TQuoteReview& r) { r.pSetChecked("xbShowCustMult", false); };
    ASSERT_TRUE(docs->pRunDocument(kDetailedQuote, false));
    EXPECT_NE(caption(views.shown.at(1), "CustomerPrice").find("( 0.000 )"), std::string::npos);
    // The dialog keeps the choice for the session.
    views.onQuoteReview = nullptr;
    EXPECT_FALSE(docs->quoteReview().state().showCustMult);
}

TEST_F(MainFormDocuments, LeadTimeMessagesOnlyDisableTheQuoteManager) {
    form->pDisplayLeadTimeMessages();
    EXPECT_FALSE(form->state().quoteGridEnabled);
    port.expectTexts({});
}

}  // namespace
}  // namespace lumenta::test
