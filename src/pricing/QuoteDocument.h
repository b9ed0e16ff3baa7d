#pragma once
// The four printed quote documents (customer quote, detailed quote, purchase order,
// invoice) and the silent purchase-order run, built on one layout from the valued quote.
// Amounts come from the room and job totals of the valuation; nothing is recomputed here.

#include <string>
#include <utility>
#include <vector>

#include "app/data/Value.h"
#include "pricing/QuoteTotals.h"
#include "pricing/ReportModel.h"

namespace lumenta {

// ReportStyle
enum : int {
    kCustomerQuote = 1,
    kDetailedQuote = 2,
    kPurchaseOrder = 3,
    kInvoice = 4,
    kPurchaseOrderRun = 6
};

// The program set-up's document preferences.
struct DocumentOptions {
    bool titleBarsInverted = false;  // white bars with black text
    bool hideGreenBar = false;
    bool notePad = false;
    int notePadCount = 0;  // further blank writing lines per room
    // Detailed quote: columns printed white.
    bool hideFinEndAmt = false, hideDrw4 = false, hideDrw7 = false, hideHinges = false, hidePulls = false,
         hideGrips = false, hideModsAmt = false;
    bool hideHorizontalLines = false, hideVerticalLines = false;
};

struct DocMod {
    int no = 0;  // position in the part's list, from 1
    std::string text;
    double price = 0;  // quantity included
    bool notAvailable = false;
};

struct DocPart {
    Row part;                                      // the valued part record
    std::string typeText;                          // group and class, or the size text of a custom item
    int dfCount = 0;                               // drawer fronts of the line
    std::string finishSide, blindSide, hingeSide;  // the side letters
    std::vector<DocMod> mods;
};

struct DocAddOn {
    std::string name;
    bool taxable = false;
    double price = 0, tax = 0;
};

struct DocRoom {
    int roomId = 0, roomNo = 0;
    std::string roomName;
    std::string styleName;
    bool parmsIncomplete = false;
    std::vector<std::pair<std::string, std::string>> heading;  // caption, value
    std::string surchargeText = "Materials Surcharge";         // the catalog's surcharge description
    std::vector<DocPart> parts;
    std::vector<DocAddOn> addOns;
    RoomTotals totals;
};

struct DocumentInput {
    int style = kCustomerQuote;
    int quoteNo = 0;
    Row header;  // the quote header record
    Row dealer;  // the dealer record
    std::string programTitle, versionText, priceVersion, versionDate;
    bool replacementOrder = false;
    PricingTerms terms;
    DocumentOptions options;
    std::vector<DocRoom> rooms;
    std::vector<DocAddOn> jobAddOns;
    JobTotals job;
};

std::string documentTitle(int style, int quoteNo, const std::string& programTitle);

ReportDocument buildQuoteDocument(const DocumentInput& in);

// The room heading lines of a room whose parameters are all chosen. `name(code)` answers the
// chosen name of a parameter, empty when the parameter does not exist or has no choice;
// `abbrev(code)` its abbreviation; `custom(code)` the custom colour text stored for it.
struct RoomHeadingSource {
    virtual ~RoomHeadingSource() = default;
    virtual std::string name(const std::string& code) const = 0;
    virtual std::string abbrev(const std::string& code) const = 0;
    virtual std::string custom(const std::string& code) const = 0;
};
std::vector<std::pair<std::string, std::string>> roomHeadingLines(const RoomHeadingSource& src, bool duoTone);

}  // namespace lumenta
