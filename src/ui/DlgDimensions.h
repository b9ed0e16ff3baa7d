#pragma once
// The "Custom Item By Dimension" dialog's rules, without a screen: the limits of the item's
// part type, the width and height bars (whole inches or millimetres plus a fraction or a
// decimal digit), the price as it would be charged, and the refusal of sizes priced "N/A".
// The window draws the state and forwards the bars; the command line sets a size directly.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalog/PrCatalog.h"
#include "catalog/PrCatalogPricing.h"
#include "core/UserPort.h"
#include "quote/FractionTable.h"
#include "ui/DlgMtlDoorInsert.h"

namespace lumenta {

class TQuote;

struct DimensionBar {
    int min = 0, max = 0, position = 0;
    int largeChange = 10;
};

// "width inches + ' ' + fraction + '  x  ' + height inches + ' ' + fraction", or for metric
// items "width x height" in millimetres.
std::string fBuildDeminsionDescription(int partType, double width, double height);

class TdlgDimensions {
public:
    static constexpr const char* kTooLarge =
        "The size you have entered is too large.\rPlease contact Customer Service for a \rquote on the size "
        "your are "
        "requesting.";

    TdlgDimensions(TQuote& quote, TCatalogPricing& pricing, UserPort& port);

    // Opens for a new item (false: the part just added, whose size was never set) or for the
    // current part with its stored size (true). The catalog is positioned on the part. False,
    // with a message naming what is missing, when the catalog has no limits for its type.
    bool pShowModal(bool Modify);

    // Shows the metal door and insert dialog of a metal-insert part before its size; false
    // when it was closed without a choice (the dialog then does not open: the caller cancels).
    // Without it the part's stored door and insert are used.
    std::function<bool(TdlgMtlDoorInsert&)> showMetalDoorInsert;
    UserPort& port() { return port_; }

    // ---- what the window shows
    int partType() const { return partType_; }
    bool metric() const { return metric_; }
    const CustLimits& limits() const { return limits_; }
    std::string lblWidth, lblHeight, lblMinimum, lblMaximum;
    std::string unitCaption, fractionCaption, unitWord, fractionWord;
    std::string lblPerArea;  // "per sq inch =>" or "per sq foot =>"
    std::string lblPSI;      // price per area of the part in the room
    bool psiVisible = true;
    DimensionBar sbWidthInches, sbHeightInches, sbWidthFractions, sbHeightFractions;
    std::string txtWidthFraction, txtHeightFraction;
    double price() const { return price_; }
    std::string priceText() const;  // "$ 123.00", or "N/A" for 9999

    // ---- the bars
    void sbWidthInchesChange(int position);
    void sbHeightInchesChange(int position);
    void sbWidthFractionsChange(int position);
    void sbHeightFractionChange(int position);
    double fGetWidth() const;
    double fGetHeight() const;

    // The size as decimal numbers, as the command line gives it: each must lie within the
    // limits and on a fraction step of the part type. "" when taken, else why not.
    std::string pSetSize(double width, double height);

    // Refused (message, false) while the price reads "N/A"; the caller then stores the size.
    bool OKBtnClick();
    // A new item is taken out of the room again; an existing part keeps its size.
    void CancelBtnClick();
    // After OK: the chosen width and height (and the part type) stored on the part.
    void pStoreSize();

    void pSetPriceOfItem();

private:
    int fractionSteps() const;
    // The fraction text of a fraction bar position ("" at 0).
    std::string fractionText(int barPosition) const;
    void setFraction(DimensionBar& bar, std::string& text, int position, const DimensionBar& inches);
    void pSetExistingValues(double value, DimensionBar& inches, DimensionBar& fraction, std::string& text);
    std::string checkDimension(const char* what, double value, int min, int max, DimensionBar& inches,
                               DimensionBar& fraction, std::string& text);

    TQuote& q_;
    TCatalogPricing& pricing_;
    TCatalog& cat_;
    UserPort& port_;
    bool modify_ = false;
    int partType_ = 0;
    bool metric_ = false;
    CustLimits limits_;
    std::unique_ptr<TFractionTable> fractions_;
    double catalogPrice_ = -1;  // of the part in the room, per area
    double price_ = 0;
};

}  // namespace lumenta
