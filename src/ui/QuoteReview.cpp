/*
 * Backs the quote review dialog. A fixed table maps each control name to a dealer or header field,
 * a picture and a label, and the text and check calls look the control up there. A picture such as
 * "#.###" sets how many digits may come before and after the point, both for showing numbers and
 * for checking typed ones. Header changes go through edit and post on "Headers", while dealer
 * fields are set directly. OKClick posts the header and CancelClick cancels it.
 */
#include "ui/QuoteReview.h"

#include <cmath>
#include <cstdint>

#include "core/NumberText.h"
#include "core/Text.h"
#include "pricing/DocumentChecks.h"
#include "quote/PrQuote.h"

namespace lumenta {

namespace {

// Prefixes for the multiplier items: the customer box uses the first four, the dealer box all six.
const char* const kLetters[] = {"A - ", "B - ", "C - ", "D - ", "E - ", "F - "};

// Digits before and after the point a picture allows.
std::pair<std::size_t, std::size_t> pictureDigits(const std::string& picture) {
    // Counts every character, not only '#'. For example, "#####.##" gives 5 and 2, and
    // "9999999999" gives 10 and 0.
    const std::size_t dot = picture.find('.');
    if (dot == std::string::npos) return {picture.size(), 0};
    return {dot, picture.size() - dot - 1};
}

std::string shownNumber(const Value& v, const std::string& picture) {
    if (v.isNull()) return {};
    const auto [whole, decimals] = pictureDigits(picture);
    (void)whole;
    // With no decimals the value is rounded half away from zero, so 2.5 shows as "3"; otherwise it
    // is fixed to the picture's decimals.
    if (decimals == 0) return std::to_string(static_cast<std::int64_t>(std::llround(v.toDouble())));
    return formatFixed(v.toDouble(), static_cast<int>(decimals));
}

}  // namespace

// Blank text is accepted and sets value to 0. Otherwise only digits with at most one point pass,
// with at least one digit overall. There may be no more whole or decimal digits than the picture
// allows, and no point when it has no decimals. With "##.###", "7.25" gives 7.25, "123" is refused
// for three whole digits, and "1.2.3" fails the digit test.
std::string fPictureProblem(const std::string& label, const std::string& picture, const std::string& text,
                            double& value) {
    const auto [whole, decimals] = pictureDigits(picture);
    const std::string t = trim(text);
    const std::string refusal =
        label + " takes a number of the form " + picture + "; \"" + t + "\" is not one.";
    if (t.empty()) {
        value = 0;
        return {};
    }
    const std::size_t dot = t.find('.');
    const std::string before = t.substr(0, dot);
    const std::string after = dot == std::string::npos ? std::string() : t.substr(dot + 1);
    auto digits = [](const std::string& s) { return s.find_first_not_of("0123456789") == std::string::npos; };
    if (!digits(before) || !digits(after) || (before.empty() && after.empty())) return refusal;
    if (before.size() > whole || after.size() > decimals || (decimals == 0 && dot != std::string::npos))
        return refusal;
    const auto v = parseReal(t);
    if (!v) return refusal;
    value = *v;
    return {};
}

const std::vector<std::string>& TQuoteReview::installTypes() {
    static const std::vector<std::string> types = {"Percent Actual", "Cabinet Count"};
    return types;
}

const std::vector<ReviewField>& TQuoteReview::fields() {
    static const std::vector<ReviewField> f = {
        {"ActiveQuoteMultiplier", "QuoteMult", false, "#.###", "Customer Multiplier"},
        {"ActiveDealerMultiplier", "DealerMult", false, "#.###", "Dealer Multiplier"},
        {"dbtxtSalesTax", "SalesTax", true, "##.###", "Sales Tax (%)"},
        {"dbtxtFreightFact", "DFreightFactor", true, "#####.##", "Freight Factor ($):"},
        {"dbtxtFreightMin", "DFreightMin", true, "#####.##", "Freight Minimum:"},
        {"dbtxtInstallFact", "DInstallFactor", true, "#####.##", "Installation Factor:"},
        {"dbtxtInvoiceNo", "InvoiceNo", false, "9999999999", "Enter Invoice Number"},
        {"dbcbInstallType", "DInstallType", true, "", "Installation Type:"},
        {"dbxbDealerCost", "ShowDealerCost", true, "", "Show dealer cost"},
        {"dbxbTaxFreight", "TaxOnFreight", true, "", "Is there Tax on Freight?"},
        {"dbxbShowFreight", "ShowFreightPrice", true, "", "Show Freight Pricing?"},
        {"dbxbShowInstall", "ShowInstallPrice", true, "", "Show Installation Pricing?"},
    };
    return f;
}

const ReviewField* TQuoteReview::field(const std::string& control) {
    for (const ReviewField& f : fields())
        if (control == f.control) return &f;
    return nullptr;
}

void TQuoteReview::pSetup(const QuoteReviewSetup& setup) {
    pSetEnabledObjects(setup.dealerControlsEnabled);
    st_.invoiceNoVisible = setup.invoiceNoVisible;
}

void TQuoteReview::FormActivate() {
    // A header with no customer multiplier gets the default multipliers and is posted before the
    // boxes load.
    if (q_.fGetHeaderField("QuoteMult").isNull()) {
        q_.pSetHeaderToDefaultMult();
        q_.pInvokeMethod("Headers", "post");
    }
    // -1 marks no item selected in either box.
    st_.customerSelected = st_.dealerSelected = -1;
    st_.dealerMultVisible = q_.fGetDealerField("ShowDealerCost").toBool();
    pLoadMultiplierBox(false);
    pLoadDealerMultBox();
}

double TQuoteReview::dealerValue(const std::string& field) {
    return q_.fGetDealerField(field).toDouble();
}

// Each item is its letter alone unless ShowValues is set, which appends the dealer's QuoteMultpl1
// to QuoteMultpl4.
void TQuoteReview::pLoadMultiplierBox(bool ShowValues) {
    st_.showValues = ShowValues;
    st_.customerItems.clear();
    for (int k = 0; k < 4; ++k)
        st_.customerItems.push_back(
            kLetters[k] +
            (ShowValues ? formatReal(dealerValue("QuoteMultpl" + std::to_string(k + 1))) : std::string()));
}

void TQuoteReview::pLoadDealerMultBox() {
    st_.dealerItems.clear();
    for (int k = 0; k < 6; ++k)
        st_.dealerItems.push_back(kLetters[k] +
                                  formatReal(dealerValue("DealerMultpl" + std::to_string(k + 1))));
}

// Every write edits and posts the header on its own.
void TQuoteReview::setHeader(const std::string& field, double value) {
    q_.pInvokeMethod("Headers", "edit");
    q_.pSetHeaderField(field, value);
    q_.pInvokeMethod("Headers", "post");
}

void TQuoteReview::MultiplierBoxClick(int index) {
    // Out-of-range indexes are ignored; the chosen dealer value becomes the quote's QuoteMult.
    if (index < 0 || index >= 4) return;
    st_.customerSelected = index;
    setHeader("QuoteMult", dealerValue("QuoteMultpl" + std::to_string(index + 1)));
}

void TQuoteReview::DealerMultBoxClick(int index) {
    // Also ignored while the dealer controls are disabled.
    if (index < 0 || index >= 6 || !st_.dealerControlsEnabled) return;
    st_.dealerSelected = index;
    setHeader("DealerMult", dealerValue("DealerMultpl" + std::to_string(index + 1)));
}

std::string TQuoteReview::fFieldText(const std::string& control) {
    const ReviewField* f = field(control);
    if (!f) return {};
    const Value v = f->dealer ? q_.fGetDealerField(f->field) : q_.fGetHeaderField(f->field);
    // A field with no picture shows its plain text; a numbered field follows its picture, and a
    // null value shows as empty.
    if (!*f->picture) return v.toString();
    return shownNumber(v, f->picture);
}

bool TQuoteReview::pSetFieldText(const std::string& control, const std::string& text) {
    const ReviewField* f = field(control);
    if (!f) return false;
    // A field with no picture is stored on the dealer as trimmed text, and only dbcbInstallType is
    // checked against its two choices.
    if (!*f->picture) {
        const std::string t = trim(text);
        if (control == std::string("dbcbInstallType")) {
            bool known = false;
            for (const std::string& c : installTypes())
                known = known || c == t;
            if (!known) {
                port_.info(std::string(f->label) + " is one of Percent Actual, Cabinet Count.");
                return false;
            }
        }
        q_.pSetDealerField(f->field, t);
        return true;
    }
    double v = 0;
    const std::string problem = fPictureProblem(f->label, f->picture, text, v);
    if (!problem.empty()) {
        port_.info(problem);
        return false;
    }
    // Dealer numbers take the parsed value, which is 0 when the text was cleared. Header fields
    // become null when cleared, an integer when the picture has no decimals, and the real value
    // otherwise.
    const bool cleared = trim(text).empty();
    if (f->dealer) {
        q_.pSetDealerField(f->field, v);
        return true;
    }
    q_.pInvokeMethod("Headers", "edit");
    if (cleared)
        q_.pSetHeaderField(f->field, Value());
    else if (pictureDigits(f->picture).second == 0)
        q_.pSetHeaderField(f->field, static_cast<std::int64_t>(v));
    else
        q_.pSetHeaderField(f->field, v);
    return true;
}

// The two show toggles are dialog state. Other controls read their dealer field, and an unknown
// control is unchecked.
bool TQuoteReview::fChecked(const std::string& control) {
    if (control == "xbShowMult") return st_.showValues;
    if (control == "xbShowCustMult") return st_.showCustMult;
    const ReviewField* f = field(control);
    return f && q_.fGetDealerField(f->field).toBool();
}

void TQuoteReview::pSetChecked(const std::string& control, bool checked) {
    if (control == "xbShowMult") return xbShowMultClick(checked);
    if (control == "xbShowCustMult") return xbShowCustMultClick(checked);
    const ReviewField* f = field(control);
    // Only fields without a picture take a check. dbxbDealerCost is ignored while the dealer
    // controls are disabled, and otherwise it also shows or hides the dealer multipliers.
    if (!f || *f->picture) return;
    if (control == "dbxbDealerCost") {
        if (!st_.dealerControlsEnabled) return;
        st_.dealerMultVisible = checked;
    }
    q_.pSetDealerField(f->field, checked);
}

void TQuoteReview::OKClick() {
    q_.pInvokeMethod("Headers", "post");
}

void TQuoteReview::CancelClick() {
    q_.pInvokeMethod("Headers", "cancel");
}

}  // namespace lumenta
