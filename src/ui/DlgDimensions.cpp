// The custom item dialog's rules: limits, fraction bars, the price of the chosen size.
#include "ui/DlgDimensions.h"

#include <cmath>

#include "core/Money.h"
#include "core/NumberText.h"
#include "pricing/CatalogValuationSource.h"
#include "quote/PrQuote.h"

namespace lumenta {

namespace {

// A price of exactly this value reads "N/A" in priceText, which OKBtnClick refuses.
constexpr double kNotAvailablePrice = 9999;

// A size's whole units and the rest, e.g. 12.4375 -> 12 and 0.4375.
std::pair<int, double> split(double value) {
    // The small nudge keeps floating-point noise such as 11.9999999999 from counting as 11.
    const double whole = std::floor(value + 1e-9);
    return {static_cast<int>(whole), value - whole};
}

}  // namespace

// Inch sizes round the rest to the nearest 32nd and reduce it by halving: 12.4375 gives 14/32,
// then 7/16, so "12 7/16"; 36.0 gives "36".
std::string fBuildDeminsionDescription(int partType, double width, double height) {
    if (fCustomPartTypeMetric(partType)) return formatReal(width) + " x " + formatReal(height);
    // 32nds as the fraction table writes them.
    auto text = [](double v) {
        const auto [whole, rest] = split(v);
        // Whole inches alone when there is no fraction.
        int n = static_cast<int>(std::lround(rest * 32)), d = 32;
        if (n == 0) return std::to_string(whole);
        while (n % 2 == 0) {
            n /= 2;
            d /= 2;
        }
        return std::to_string(whole) + " " + std::to_string(n) + "/" + std::to_string(d);
    };
    return text(width) + "  x  " + text(height);
}

TdlgDimensions::TdlgDimensions(TQuote& quote, TCatalogPricing& pricing, UserPort& port)
    : q_(quote), pricing_(pricing), cat_(pricing.catalog()), port_(port) {}

// Metric bars step in tenths of a millimetre; inch bars use the limits' Increment, or 32 when it
// is not positive.
int TdlgDimensions::fractionSteps() const {
    if (metric_) return 10;
    return limits_.Increment > 0 ? static_cast<int>(limits_.Increment) : 32;
}

// The bar position is mapped to a table position for the current step count before the text
// lookup.
std::string TdlgDimensions::fractionText(int barPosition) const {
    return fractions_->fGetFractionFromPosition(fractions_->tablePosition(barPosition, fractionSteps()));
}

// The order matters. The part type selects the metal dialog and the limits. The limits give the
// step count that the fraction table and bars need. The bars must be set before the first price,
// which reads the size from them.
bool TdlgDimensions::pShowModal(bool Modify) {
    modify_ = Modify;
    const std::string partName = q_.PartName();
    if (!cat_.FindPart(partName)) {
        port_.error("Part:  \"" + partName + "\"  Not Found in Price List");
        return false;
    }
    // A modified part keeps its stored type when that is positive; otherwise the catalog part's
    // type is used.
    partType_ = Modify && q_.fGetPartType() > 0 ? q_.fGetPartType() : cat_.fGetPartType();
    metric_ = fCustomPartTypeMetric(partType_);
    // The metal dialog runs only for metal-insert types and only when a callback is set; a false
    // answer aborts before the limits are read.
    if (TQuote::fCustomMetalInserts(partType_) && showMetalDoorInsert) {
        TdlgMtlDoorInsert metal(q_, pricing_);
        metal.pFormShow(partType_);
        if (!showMetalDoorInsert(metal)) return false;
    }
    limits_ = cat_.pGetCustLimits(partType_);
    if (!limits_.found) {
        port_.error("The catalog has no size limits for part type " + std::to_string(partType_) + ".");
        return false;
    }
    // Non-positive values are replaced so that fractionSteps and the area division in
    // pSetPriceOfItem never see zero.
    if (limits_.Increment <= 0) limits_.Increment = 32;
    if (limits_.PriceFactor <= 0) limits_.PriceFactor = 1;
    fractions_ = std::make_unique<TFractionTable>(q_, metric_);

    // Labels.
    const std::string mask = limits_.DimensionMask.empty() ? "W x H" : limits_.DimensionMask;
    lblWidth = "Use Scroll bars to enter " + std::string("Width") + " of the Item";
    // A mask of "W x D" relabels the second dimension as depth, here and in pSetSize messages.
    lblHeight =
        "Use Scroll bars to enter " + std::string(mask == "W x D" ? "Depth" : "Height") + " of the Item";
    const std::string unit = metric_ ? " millimeters  (W x H)" : " inches  (" + mask + ")";
    lblMinimum = "Minimum Dimension = " + std::to_string(limits_.MinWidth) + " X " +
                 std::to_string(limits_.MinHeight) + unit;
    lblMaximum = "Maximum Dimension = " + std::to_string(limits_.MaxWidth) + " X " +
                 std::to_string(limits_.MaxHeight) + unit;
    unitCaption = metric_ ? "Millimeters" : "Inches";
    fractionCaption = metric_ ? "Decimal" : "fraction";
    unitWord = metric_ ? "millimeters" : "inches";
    fractionWord = metric_ ? "decimal points" : "fraction";

    // Bars.
    sbWidthInches = {static_cast<int>(limits_.MinWidth), static_cast<int>(limits_.MaxWidth),
                     static_cast<int>(limits_.MinWidth), 10};
    sbHeightInches = {static_cast<int>(limits_.MinHeight), static_cast<int>(limits_.MaxHeight),
                      static_cast<int>(limits_.MinHeight), 10};
    // Fraction bars run from 0 to steps - 1, so with 32 steps positions 0 to 31 cover 0 to 31/32;
    // a full unit is reached on the whole-unit bar instead.
    sbWidthFractions = sbHeightFractions = {0, fractionSteps() - 1, 0, 2};
    txtWidthFraction.clear();
    txtHeightFraction.clear();
    // A stored size is loaded only when both dimensions are positive; otherwise the bars stay at
    // the minimums.
    if (Modify && q_.fGetWidth() > 0 && q_.fGetHeight() > 0) {
        pSetExistingValues(q_.fGetWidth(), sbWidthInches, sbWidthFractions, txtWidthFraction);
        pSetExistingValues(q_.fGetHeight(), sbHeightInches, sbHeightFractions, txtHeightFraction);
    }

    // The part's price per area in the room.
    const RoomChoices room = roomChoicesOf(q_.roomRow());
    const PartPriceContext ctx = pricing_.fGetPartPriceContext(room, PriceContextUse::CabinetPage);
    // As the cabinet page: a part the room's choices rule out has no price.
    catalogPrice_ = pricing_.fCabinetAllowed(ctx) ? pricing_.fGetPartPrice(ctx) : -1.0;
    // Setting the style and finish here lets pSetPriceOfItem price type 1610 through the metal
    // door path.
    if (partType_ == 1610) {
        // An insert alone is priced as the metal door "INSERT" with a Parapan insert.
        q_.pSetPartStyle("INSERT");
        q_.pSetPartFinish("Parapan");
    }
    psiVisible = !fCustomFixedPrice(partType_);
    lblPerArea = limits_.PriceFactor == 1 ? "per sq inch =>" : "per sq foot =>";
    if (catalogPrice_ == -2)
        lblPSI = "CUSTOM";
    else
        lblPSI = "$ " + formatReal(catalogPrice_) +
                 (catalogPrice_ == -1 ? "  This part is not available in this style." : "");
    pSetPriceOfItem();
    return true;
}

// The fraction table splits the value into whole units, fraction text and bar position; clamping
// lets a stored size outside the current limits still land on the bars.
void TdlgDimensions::pSetExistingValues(double value, DimensionBar& inches, DimensionBar& fraction,
                                        std::string& text) {
    int whole = 0, position = 0;
    fractions_->pGetGeneric_I_F_P(value, fractionSteps(), whole, text, position);
    inches.position = std::clamp(whole, inches.min, inches.max);
    fraction.position = std::clamp(position, 0, fraction.max);
}

// At the top whole size the fraction is forced to 0, so with a maximum of 48 the bars cannot give
// 48 plus a fraction.
void TdlgDimensions::setFraction(DimensionBar& bar, std::string& text, int position,
                                 const DimensionBar& inches) {
    // At the largest whole size no fraction can be added.
    if (inches.position >= inches.max) position = 0;
    bar.position = std::clamp(position, 0, bar.max);
    text = fractionText(bar.position);
}

// A whole-unit move re-applies the current fraction, which zeroes it on reaching the maximum, and
// then reprices.
void TdlgDimensions::sbWidthInchesChange(int position) {
    sbWidthInches.position = std::clamp(position, sbWidthInches.min, sbWidthInches.max);
    setFraction(sbWidthFractions, txtWidthFraction, sbWidthFractions.position, sbWidthInches);
    pSetPriceOfItem();
}

void TdlgDimensions::sbHeightInchesChange(int position) {
    sbHeightInches.position = std::clamp(position, sbHeightInches.min, sbHeightInches.max);
    setFraction(sbHeightFractions, txtHeightFraction, sbHeightFractions.position, sbHeightInches);
    pSetPriceOfItem();
}

void TdlgDimensions::sbWidthFractionsChange(int position) {
    setFraction(sbWidthFractions, txtWidthFraction, position, sbWidthInches);
    pSetPriceOfItem();
}

void TdlgDimensions::sbHeightFractionChange(int position) {
    setFraction(sbHeightFractions, txtHeightFraction, position, sbHeightInches);
    pSetPriceOfItem();
}

// The size is the whole-unit bar plus the fraction text, turned back into a decimal by the table.
double TdlgDimensions::fGetWidth() const {
    return sbWidthInches.position + fractions_->fGetDecimalFromFraction(txtWidthFraction);
}

double TdlgDimensions::fGetHeight() const {
    return sbHeightInches.position + fractions_->fGetDecimalFromFraction(txtHeightFraction);
}

std::string TdlgDimensions::checkDimension(const char* what, double value, int min, int max,
                                           DimensionBar& inches, DimensionBar& fraction, std::string& text) {
    const std::string unit = metric_ ? " millimeters" : " inches";
    if (!(value >= min && value <= max))
        return std::string(what) + " " + formatReal(value) + " is outside the limits " + std::to_string(min) +
               " to " + std::to_string(max) + unit + ".";
    const int steps = fractionSteps();
    const auto [whole, rest] = split(value);
    const double barPosition = rest * steps;
    if (std::fabs(barPosition - std::round(barPosition)) > 1e-6) {
        const std::string step = metric_ ? "0.1 millimeter" : "1/" + std::to_string(steps) + " inch";
        return std::string(what) + " " + formatReal(value) + " is not a step of " + step + ".";
    }
    inches.position = whole;
    setFraction(fraction, text, static_cast<int>(std::lround(barPosition)), inches);
    return {};
}

// The height is checked only after the width passes, and the price is recomputed either way, so a
// failed height leaves the new width on the bars.
std::string TdlgDimensions::pSetSize(double width, double height) {
    std::string why =
        checkDimension("The width", width, static_cast<int>(limits_.MinWidth),
                       static_cast<int>(limits_.MaxWidth), sbWidthInches, sbWidthFractions, txtWidthFraction);
    if (why.empty())
        why = checkDimension(limits_.DimensionMask == "W x D" ? "The depth" : "The height", height,
                             static_cast<int>(limits_.MinHeight), static_cast<int>(limits_.MaxHeight),
                             sbHeightInches, sbHeightFractions, txtHeightFraction);
    pSetPriceOfItem();
    return why;
}

void TdlgDimensions::pSetPriceOfItem() {
    const int t = partType_;
    // PriceFactor divides the raw area. At 1 the area is in square inches, so 24 x 30 gives 720,
    // and at 0.05 per area that is a base of 36 before rounding and floors.
    const double area = fGetWidth() * fGetHeight() / static_cast<double>(limits_.PriceFactor);
    const RoomChoices room = roomChoicesOf(q_.roomRow());
    const PartPriceContext ctx = pricing_.fGetPartPriceContext(room, PriceContextUse::CabinetPage);
    const double doorPerArea = pricing_.fGetDoorDFPartPrice(ctx, "DOSq");
    double price = 0;
    // The base comes from the metal style's door price, otherwise from the part's catalog price
    // per area when positive, otherwise from the door rate looked up as "DOSq".
    if (pricing_.fCabStyleMetal())
        price = pricing_.fGetCabStyleCustDoorPrice(area);
    else if (catalogPrice_ > 0)
        price = area * catalogPrice_;
    else
        price = area * doorPerArea;
    // Type 1610 and metal-insert types replace the base with the metal door price for the part's
    // stored style and finish.
    if (t == 1610 || TQuote::fCustomMetalInserts(t)) {
        price = pricing_.fGetMtlDoorPrice(q_.fGetPartStyle(),
                                          pricing_.fGetMtlLegendPriceType(q_.fGetPartFinish()), area);
    }
    price = roundHalfEven(price);
    // The floor is the style's custom door minimum, or the door rate when that is 0; types passing
    // fCustomPlyPan use the limits' MinPrice instead.
    double minimum = pricing_.fGetCabStyleCustDoorMin();
    if (minimum == 0) minimum = doorPerArea;
    if (TQuote::fCustomPlyPan(t)) minimum = static_cast<double>(limits_.MinPrice);
    if (price < minimum) price = minimum;
    // Types passing fCustomEndFillerWainscot never fall below the catalog price, fCustomFoilDoorDF
    // types add the style's extra, and fixed-price types then take the catalog price outright.
    if (TQuote::fCustomEndFillerWainscot(t) && price < catalogPrice_) price = catalogPrice_;
    if (TQuote::fCustomFoilDoorDF(t)) price += pricing_.fGetCabStyleCustDoorExtra();
    if (fCustomFixedPrice(t)) price = catalogPrice_;
    const double upCharge = pricing_.fGetCabinetItemUpcharge();
    // The upcharge applies only when the context has a style price type, and the product is
    // rounded again.
    if (!ctx.stylePriceType.empty() && upCharge > 0) price = roundHalfEven(upCharge * price);
    price_ = price;
}

// Any price other than exactly 9999 shows as whole dollars followed by ".00".
std::string TdlgDimensions::priceText() const {
    if (price_ == kNotAvailablePrice) return "N/A";
    return "$ " + formatFixed(price_, 0) + ".00";
}

// The check compares the displayed text, so it follows priceText's 9999 rule.
bool TdlgDimensions::OKBtnClick() {
    if (priceText() == "N/A") {
        port_.info(kTooLarge);
        return false;
    }
    return true;
}

// pAppendDimensions takes the height before the width.
void TdlgDimensions::pStoreSize() {
    q_.pAppendDimensions(partType_, fGetHeight(), fGetWidth());
}

void TdlgDimensions::CancelBtnClick() {
    if (!modify_) q_.pQuoteDeleteUnitCabinet();
}

}  // namespace lumenta
