// The price text of the cabinet page.

#include "catalog/PrCatalogPricing.h"
#include "core/NumberText.h"

namespace lumenta {
namespace {

// The picture "###,###.##": thousands separated by ",", at most two decimals, no leading
// or trailing zeros, no decimal point without decimals.
std::string picture(double value) {
    const std::string s = formatFixed(value, 2);
    std::string whole = s.substr(0, s.find('.'));
    std::string frac = s.substr(s.find('.') + 1);
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    if (whole == "0") whole.clear();
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    return frac.empty() ? grouped : grouped + "." + frac;
}

}  // namespace

std::string fCabinetPriceText(double price, int partType) {
    if (price == -2.0) return "       Custom";
    if (price < 0) return "       N/A";
    std::string text = "       $" + picture(price);
    if (!fCustomFixedPrice(partType)) {
        if (fCustomPartTypeSqInch(partType)) text += " per sq in";
        else if (fCustomPartTypeSqFeet(partType) || fCustomPartTypeMetric(partType)) text += " per sq ft";
    }
    return text;
}

std::string fCabinetDescText(const std::string& description, const std::string& partName, double price,
                             int partType) {
    return (description.empty() ? partName : description) + fCabinetPriceText(price, partType);
}

}  // namespace lumenta
