// Price-column codes: how a room's choice abbreviations name the catalog's price columns,
// and the part-type classes.

#include "catalog/PrCatalogPricing.h"
#include "core/Text.h"

namespace lumenta {

namespace {

// An empty text gives an empty string, so a room without that choice adds nothing to the price
// column instead of reading past the end.
std::string firstChar(const std::string& s) { return s.empty() ? std::string() : s.substr(0, 1); }

}  // namespace

std::string fGetCabinetBoxSpecie(const std::string& InSpecie) {
    // An empty species gives "", so fGetCabinetBoxPriceCol's box column then starts right at its
    // "*", e.g. "*STD".
    if (InSpecie.empty()) return {};
    switch (InSpecie[0]) {
        case 'E':
        case 'P': return "M";
        case 'I': return "H";
        case 'K': return "O";
        case 'Y': return "C";
        default: return InSpecie.substr(0, 1);
    }
}

std::string fGetCurrRoomPriceCol(const RoomChoices& room) {
    std::string col = room.value("STY");
    // A style holding a "*" or equal to "XX" is used as the whole column with nothing appended, so
    // fGetCurrRoomDODFPriceCol cuts at that style's own "*", or gives "" for "XX".
    if (col.find('*') != std::string::npos || col == "XX") return col;
    col += firstChar(room.value("UPD"));
    col += firstChar(room.value("DRF"));
    const std::string spc = room.value("SPC");
    // Only these two species keep all their letters: "OAK" adds "O", while "OWR" adds "OWR".
    col += (spc == "OWR" || spc == "OWP") ? spc : firstChar(spc);
    const std::string cbx = room.value("CBX");
    // An empty CBX still appends a lone "*", so on this path the column always holds a "*" and the
    // door/drawer-front column below is never empty for that reason.
    col += cbx == "V1" ? std::string("*V") : "*" + cbx;
    return col;
}

std::string fGetCurrRoomDODFPriceCol(const RoomChoices& room) {
    const std::string col = fGetCurrRoomPriceCol(room);
    const auto star = col.find('*');
    // The part before the "*" names the door and drawer-front columns: "ABCRSM*STD" gives
    // "ABCRSM".
    return star == std::string::npos ? std::string() : col.substr(0, star);
}

std::string fGetCurrRoomDrawerBoxPriceCol(const RoomChoices& room) { return room.value("DRA"); }
std::string fGetCurrRoomCustUpDoorPriceCol(const RoomChoices& room) { return room.value("CUPD"); }
std::string fGetCurrRoomCustLoDoorPriceCol(const RoomChoices& room) { return room.value("CLOD"); }
std::string fGetCurrRoomCustShallowDFPriceCol(const RoomChoices& room) { return room.value("CDFS"); }
std::string fGetCurrRoomCustDeepDFPriceCol(const RoomChoices& room) { return room.value("CDFD"); }

std::string fGetCurrRoomSpeciePriceCol(const RoomChoices& room) {
    const std::string spc = room.value("SPC");
    // In the "CUS" catalog the species is reduced to its box letter, e.g. SPC "PINE" gives "P",
    // then "M", so the column is "VRDN-M".
    if (room.value("CAT") == "CUS") return "VRDN-" + fGetCabinetBoxSpecie(spc);
    return spc;
}

bool fCustomPartTypeSqInch(int t) { return t >= 80 && t <= 99; }
// 600 ... 699 is also a square-foot range, but fCustomFixedPrice marks the same range, and
// fCabinetPriceText drops the area unit for it.
bool fCustomPartTypeSqFeet(int t) {
    return (t >= 120 && t <= 250) || (t >= 600 && t <= 699) || (t >= 2000 && t <= 2999);
}
bool fCustomFixedPrice(int t) { return t >= 600 && t <= 699; }
bool fCustomPartTypeMetric(int t) { return t >= 1000 && t <= 1999; }
// True for square-inch, square-foot (including the fixed-price range) and metric types.
bool fSizedByDimension(int t) { return fCustomPartTypeSqInch(t) || fCustomPartTypeSqFeet(t) || fCustomPartTypeMetric(t); }
bool fPartTypeDrawerBoxPricing(int t) { return t == 55; }
bool fCustomCabinet(int t) { return t == 100; }
bool fHazardousMaterial(int t) { return t == 101; }
bool fCheckMtlDoorEnglish(int t) { return t >= 2400 && t <= 2599; }
bool fCheckMtlDoorMetric(int t) { return t >= 1400 && t <= 1599; }

// ---- box and formula columns (need the catalog)

std::string TCatalogPricing::fGetCabinetBoxPriceCol(bool InEuro, bool InMetal, const std::string& InSpecie,
                                                    const std::string& InCBX, const std::string& InCAT) const {
    std::string r = fGetCabinetBoxSpecie(InSpecie);
    // "ESS" overrides the letter mapping, which would otherwise turn its "E" into "M".
    if (InSpecie == "ESS") r = "ESS";
    // A frameless ("Euro") box carries no species letter, so "PINE" with "STD" gives "*STD"
    // instead of "M*STD".
    if (InEuro) r.clear();
    r += InCBX == "V1" ? std::string("*V") : "*" + InCBX;
    // Example: species "PINE", box "STD", metal style: "M*STD-M".
    if (InMetal) r += "-M";
    // The "CUS" catalog discards everything built so far: the result is "VRDN", or e.g. "H*VRDN"
    // only when InSpecie is exactly "VRDN-H" and Cabinets has a column "CBX-H*VRDN".
    if (InCAT == "CUS") {
        r = "VRDN";
        for (const char* letter : {"C", "H", "M", "O", "R"}) {
            if (InSpecie == std::string("VRDN-") + letter &&
                cat_.tableHasField(CatTable::Cabinets, std::string("CBX-") + letter + "*VRDN")) {
                r = std::string(letter) + "*VRDN";
                break;
            }
        }
    }
    return r;
}

std::string TCatalogPricing::fGetCurrRoomCabinetBoxPriceCol(const RoomChoices& room, bool InEuro, bool InMetal,
                                                            const std::string& InSpecie) const {
    return fGetCabinetBoxPriceCol(InEuro, InMetal, InSpecie, room.value("CBX"), room.value("CAT"));
}

std::string TCatalogPricing::fGetCabBoxConstLookupPriceCol() const {
    // The value is trimmed before the emptiness test, so an all-blank CBXPriceCol falls back to
    // the abbreviation.
    const std::string col = rtrim(cat_.fGetText(CatTable::CabBoxConstruction, "CBXPriceCol"));
    if (!col.empty()) return col;
    return cat_.fGetText(CatTable::CabBoxConstruction, "CBXAbbrev");
}

std::string TCatalogPricing::fGetCabinetPricingFormula(const std::string& InValue) const {
    // An empty name, a column Cabinets lacks, or a blank value all fall back to PricingFormula;
    // e.g. InValue "EUSTD" reads column "EUSTD" first.
    if (!InValue.empty() && cat_.tableHasField(CatTable::Cabinets, InValue)) {
        std::string f = rtrim(cat_.fGetText(CatTable::Cabinets, InValue));
        if (!f.empty()) return f;
    }
    return rtrim(cat_.fGetText(CatTable::Cabinets, "PricingFormula"));
}

// Used by fGetPartPrice as a multiplier; 0 means no item up-charge is applied.
double TCatalogPricing::fGetCabinetItemUpcharge() const { return cat_.fGetReal(CatTable::Cabinets, "ItemUpCharge"); }
double TCatalogPricing::fGetCabBoxConstUpcharge() const { return cat_.fGetReal(CatTable::CabBoxConstruction, "CBXUpChg"); }

}  // namespace lumenta
