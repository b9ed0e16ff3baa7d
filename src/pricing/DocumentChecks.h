#pragma once
// The checks before a quote document is produced or a quote is transmitted.

#include <functional>
#include <string>
#include <vector>

#include "core/Session.h"
#include "core/UserPort.h"

namespace lumenta {

class TQuote;
class TValuation;
class ValuationSource;

// How the quote review dialog is set up for a document kind.
struct QuoteReviewSetup {
    bool popupAutomatic = true;
    bool dealerControlsEnabled = false;  // detailed quote only
    bool invoiceNoVisible = false;       // invoice only
};
QuoteReviewSetup quoteReviewSetupFor(int qrType);

class DocumentChecks {
public:
    DocumentChecks(TQuote& q, ValuationSource& source, TValuation& valuation, Session& session, UserPort& port)
        : q_(q), src_(source), val_(valuation), session_(session), port_(port) {}

    static constexpr const char* kSidesIncomplete = "Please finish Side Selections for all rooms!";
    static constexpr const char* kUnableToPrint =
        "Unable to print!\rYou may have a room that does not have any cabinets\ror the Side Selections are incomplete!";
    static constexpr const char* kRoomParmsIncomplete = "Room Parameters Incomplete!\rGo to Rooms Tab and correct";
    static constexpr const char* kReplacementData =
        "This is a replacement order.\rAll replacement data has not been entered\rYou will need to enter replacement "
        "data by using the\rE.R.D. button on the Cabinets tab";
    static constexpr const char* kOriginalNumbers = "Please make sure both Original Order No\r and Original PO No are entered!";
    static constexpr const char* kUnsizedItems = "These custom items have no size yet:";
    static constexpr const char* kSizeBeforeSending =
        "They are priced at their minimum until sized.\rPlease size them with M.C.D.D. on the Cabinets tab "
        "before "
        "sending the order.";

    // The review dialogs (they come with the documents); without one they answer OK.
    std::function<bool(int qrType, const QuoteReviewSetup&)> quoteReview;
    std::function<bool()> poReview;

    // Values every room; the answer is GlobalAllPartsOk.
    bool fIsQuoteTransmittable();
    // The custom items of the quote priced by their size that have none yet (as a list import
    // or an add without a size leaves them), one line each: "Room <no> <name>, line <id>: <part>".
    std::vector<std::string> fUnsizedCustomItems();
    // 1 customer quote, 2 detailed quote, 3 purchase order, 4 invoice. The purchase order is
    // refused, with the list, while a custom item has no size.
    bool fEveryThingIsOk(int qrType);
    // The review setup of the last fEveryThingIsOk.
    const QuoteReviewSetup& reviewSetup() const { return setup_; }

private:
    TQuote& q_;
    ValuationSource& src_;
    TValuation& val_;
    Session& session_;
    UserPort& port_;
    QuoteReviewSetup setup_;
};

}  // namespace lumenta
