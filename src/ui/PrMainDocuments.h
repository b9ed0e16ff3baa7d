#pragma once
// The View and Print menus of the four quote documents: the record-lock test, the document
// checks with their review dialog, the client-log line of a purchase order, then the valued
// document handed to the window to preview or print.

#include <string>

#include "core/Clock.h"
#include "core/Session.h"
#include "core/UserPort.h"
#include "pricing/ReportModel.h"
#include "ui/PoReview.h"
#include "ui/QuoteReview.h"

namespace lumenta {

class TQuote;
class TCatalog;
class TCatalogPricing;
class TCatalogMods;
class TMainForm;

// A user without the "See Reports" right opens no document.
inline constexpr const char* kMsgNoReportsRight =
    "You do not have the right to See Reports (SR).\r\rThe administrator can give it under Options / Setup, "
    "on the Administration page.";

// The windows a document run opens; the window shows them, tests script them.
class DocumentViews {
public:
    virtual ~DocumentViews() = default;
    // Modal review dialogs; true when closed with OK.
    virtual bool showQuoteReview(TQuoteReview& review) = 0;
    virtual bool showPoReview(TPoReview& review) = 0;
    // The preview (PrintIt false) or the printer (PrintIt true).
    virtual void showDocument(const ReportDocument& document, bool PrintIt) = 0;
};

struct QuoteDocumentsDeps {
    TMainForm& main;
    TQuote& quote;
    TCatalog& catalog;
    TCatalogPricing& pricing;
    TCatalogMods& mods;
    Session& session;
    UserPort& port;
    Clock& clock;
    std::string programFolder;  // where the set-up's preferences are kept
};

class TQuoteDocuments {
public:
    explicit TQuoteDocuments(QuoteDocumentsDeps deps);

    // The window sets them once it exists.
    void setViews(DocumentViews& views) { views_ = &views; }
    DocumentViews& views();
    // A View (PrintIt false) or Print (true) menu entry of `ReportStyle` 1 to 4. False when a
    // check, the review or the lock test stopped it.
    bool pRunDocument(int ReportStyle, bool PrintIt);

    // The review dialogs live for the session: "Show Customer Mult. on Detail Quotes?" keeps
    // what the dealer chose.
    TQuoteReview& quoteReview() { return quoteReview_; }
    TPoReview& poReview() { return poReview_; }

private:
    QuoteDocumentsDeps d_;
    DocumentViews* views_ = nullptr;
    TQuoteReview quoteReview_;
    TPoReview poReview_;
};

}  // namespace lumenta
