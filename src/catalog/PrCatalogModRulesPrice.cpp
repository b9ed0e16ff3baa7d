// The list price of one modification: pricing rules 0-29 and the frame-wood table.

#include <string>

#include "catalog/PrCatalogModRules.h"
#include "core/Money.h"
#include "core/Text.h"

namespace lumenta {

namespace {

// Rule 6: the price value a frame wood code selects; 999 for a code not in the table.
double frameWoodValue(const std::string& wood, const double pv[10]) {
    struct Entry {
        const char* code;
        int pv;
    };
    // Each frame wood code selects a PriceVal index from 1 to 6; several codes share an index,
    // such as M, W, A, R and E all giving PriceVal3.
    static const Entry table[] = {{"P", 1}, {"O", 2}, {"M", 3}, {"W", 3}, {"C", 4},   {"H", 5},   {"B", 6},   {"A", 3},
                                  {"R", 3}, {"Y", 4}, {"E", 3}, {"K", 2}, {"I", 5},   {"OWP", 2}, {"OWR", 2}};
    for (const Entry& e : table)
        if (wood == e.code) return pv[e.pv];
    return 999.0;
}

}  // namespace

// CabMods and the part's Cabinets row must be positioned, because every rule reads them directly.
double TCatalogMods::GetModPrice(const PricingRec& PR, const PartPriceContext& ctx, const std::string& InMtlDoorStyle,
                                 const std::string& InMtlDoorColor, bool InCustomStyle) {
    // 1. the cabinet alone, without doors and drawer fronts
    PartPriceContext bare = ctx;
    // A is priced with every door and drawer-front count at zero, so rules that use A exclude
    // doors.
    bare.InUpperDoor = bare.InLowerDoor = bare.InUpTallDoor = bare.InLoTallDoor = 0;
    bare.InShallowDF = bare.InDeepDF = bare.InOF = 0;
    const double A = pricing_.fGetPartPrice(bare);
    // 2. its doors and drawer fronts
    double D = pricing_.fGetDoorDFPartPrice(ctx);
    // A negative door price is treated as 0 before AD is formed.
    if (D < 0.0) D = 0.0;
    const double AD = A + D;

    // 3. the terms of the rules
    double pv[10] = {0};
    // pv[0] stays 0, so pv[n] matches the column PriceValn.
    for (int n = 1; n <= 9; ++n) pv[n] = cat_.fGetReal(CatTable::CabMods, "PriceVal" + std::to_string(n));
    const double cut = cat_.fGetReal(CatTable::CabMods, "DimensCutoff");
    const double maxMin = cat_.fGetReal(CatTable::CabMods, "DimensMaxMin");
    // formula is true when the price context names a price type, and several rules then use A or
    // door prices instead of AD.
    const bool formula = !ctx.InPriceType.empty();
    const bool custom = InCustomStyle;
    // Width, height and depth are rounded half-to-even to whole numbers before the rules compare
    // them with DimensCutoff.
    const double width = roundHalfEven(cat_.fGetReal(CatTable::Cabinets, "Width"));
    const double height = roundHalfEven(cat_.fGetReal(CatTable::Cabinets, "Height"));
    const double depth = roundHalfEven(cat_.fGetReal(CatTable::Cabinets, "Depth"));
    const int U = ctx.InUpperDoor, L = ctx.InLowerDoor, UT = ctx.InUpTallDoor, LT = ctx.InLoTallDoor;
    const int S = ctx.InShallowDF, DD = ctx.InDeepDF;
    const double no4 = static_cast<double>(cat_.fGetInt(CatTable::Cabinets, "No4inDrawers"));
    const double no7 = static_cast<double>(cat_.fGetInt(CatTable::Cabinets, "No7inDrawers"));
    const double noUpper = static_cast<double>(cat_.fGetInt(CatTable::Cabinets, "NoUpperDoors"));
    const double noLower = static_cast<double>(cat_.fGetInt(CatTable::Cabinets, "NoLowerDoors"));
    // The door price of some pieces; a piece that is not offered credits nothing.
    auto doorPrice = [&](int u, int l, int ut, int lt, int s, int dd) {
        const double p = pricing_.fGetDoorDFPartPrice(ctx.InUpDoorPriceCol, ctx.InLoDoorPriceCol,
                                                      ctx.InShallowDFPriceCol, ctx.InDeepDFPriceCol, u, l, ut, lt, s,
                                                      dd, 0);
        return p < 0.0 ? 0.0 : p;
    };
    const std::string styleAbbrev = rtrim(cat_.fGetCabStyleAbbrev());
    // A style abbreviation containing '*' supplies the construction code as its last character, so
    // "XY*V" gives "V"; otherwise the box construction abbreviation is used.
    const std::string construction = styleAbbrev.find('*') != std::string::npos
                                         ? styleAbbrev.substr(styleAbbrev.size() - 1)
                                         : rtrim(cat_.fGetText(CatTable::CabBoxConstruction, "CBXAbbrev"));
    const bool deluxe = cat_.fGetCabStyleDeluxeStyle();
    const bool custDoorsDFs = cat_.fGetBool(CatTable::CabStyles, "CustDoorsDFs");
    // deluxe -> a, "U" -> a, "V" -> b, otherwise c
    auto byConstruction = [&](double a, double b, double c) {
        if (deluxe || construction == "U") return a;
        if (construction == "V") return b;
        return c;
    };
    // With height 42, cutoff 36 and two doors this gives 2*pv[2]+pv[1]; at height 36 or below it
    // gives 2*pv[5]+pv[4].
    auto upperDoorRule = [&](double n) { return height > cut ? n * pv[2] + pv[1] : n * pv[5] + pv[4]; };

    // 4. by the rule
    double price = 0.0;
    switch (static_cast<int>(cat_.fGetInt(CatTable::CabMods, "PriceType"))) {
        case 1: price = pv[1]; break;
        case 2:
            if (PR.DependModExists) price = pv[6];
            else if (custDoorsDFs) price = AD * pv[5] + pv[4];
            else price = pv[2] * AD + pv[1];
            break;
        // With two 4-inch and one 7-inch drawer this gives 2*pv[2]+pv[1]+pv[3].
        case 3: price = no4 * pv[2] + pv[1] + no7 * pv[3]; break;
        case 4:
            // Rule 4 compares the entered modification dimension with the cutoff, not a cabinet
            // dimension.
            price = PR.ModDimens > cut ? no4 * pv[2] + pv[1] + no7 * pv[3] : no4 * pv[5] + pv[4] + no7 * pv[6];
            break;
        case 5: price = width * pv[2] + pv[1]; break;
        case 6: {
            std::string wood = rtrim(cat_.fGetText(CatTable::CabStyles, "FrameWood"));
            if (wood.empty()) wood = rtrim(cat_.fGetText(CatTable::SpecieChoices, "FrameWood"));
            // Wood "O" selects pv[2], so two stiles cost 2*pv[2]; this doubles on a peninsula when
            // the modification has PeninsulaCharge.
            price = PR.NoExtStiles * frameWoodValue(wood, pv);
            if (cat_.Peninsula() && cat_.fGetBool(CatTable::CabMods, "PeninsulaCharge")) price *= 2.0;
            break;
        }
        case 7:
            if (formula) price = pv[6] * A;
            else if (PR.DependModExists) price = AD * pv[5] + pv[4];
            else price = pv[1] + pv[2] * AD;
            break;
        case 8: {
            double each = 0.0;
            // Drawer choices 1 to 4 select a price each; any other choice prices at 0.
            if (PR.DrawerChoiceNo == 1) each = pv[1];
            else if (PR.DrawerChoiceNo == 2) each = pv[2];
            else if (PR.DrawerChoiceNo == 3 || PR.DrawerChoiceNo == 4) each = pv[3];
            price = each * PR.ModQty;
            break;
        }
        case 9:
            if (formula && custom) price = pv[6] * (U + (UT + LT) + L);
            else if (height > cut) price = (UT + U + LT + L) * pv[2] + pv[1];
            else price = (UT + U + LT + L) * pv[5] + pv[4];
            break;
        case 10: price = pv[1] + height * pv[2]; break;
        case 11: price = depth * pv[2] + pv[1]; break;
        // Rule 12 uses pv[1]+pv[2] above the width cutoff and pv[4]+pv[5] otherwise.
        case 12: price = width > cut ? pv[2] + pv[1] : pv[4] + pv[5]; break;
        case 14: {
            const double b = formula ? A : AD;
            price = byConstruction(pv[2], pv[3], pv[1]) * b;
            break;
        }
        // Both ends of the range are inclusive, so a width equal to the cutoff takes pv[1].
        case 15: price = (maxMin <= width && width <= cut) ? pv[1] : pv[2]; break;
        case 16:
        case 17:
        case 26: {
            const int rule = static_cast<int>(cat_.fGetInt(CatTable::CabMods, "PriceType"));
            if (formula && custom) {
                // For a custom formula, rule 16 counts upper doors and falls back to tall doors
                // when there are none, for example 0 uppers and 2 tall doors give 2*pv[6]; rule 26
                // counts tall doors with upper doors as the fallback.
                const int x = rule == 16 ? U : rule == 17 ? L : UT + LT;
                const int y = rule == 26 ? U : UT + LT;
                price = (x > 0 ? x : y) * pv[6];
            } else {
                price = upperDoorRule(rule == 17 ? noLower : noUpper);
            }
            break;
        }
        case 18:
            // Formula pricing credits the door price of the uppers, tall doors and lowers, each
            // priced separately.
            if (formula) price = -(doorPrice(U, 0, 0, 0, 0, 0) + doorPrice(0, 0, UT, LT, 0, 0) + doorPrice(0, L, 0, 0, 0, 0));
            else if (custDoorsDFs) price = pv[4] + pv[5] * (UT + U + LT + L);
            else price = pv[1] + pv[2] * (UT + U + LT + L);
            break;
        case 19:
            if (formula) price = -doorPrice(0, 0, 0, 0, S, DD);
            else if (custDoorsDFs) price = pv[4] + pv[5] * (S + DD);
            else price = pv[1] + pv[2] * (S + DD);
            break;
        case 20: {
            if (PR.DependModExists) {
                price = pv[6];
            } else if (custDoorsDFs) {
                price = pv[5];
            } else {
                const std::string species = pricing_.fGetSpecies();
                if (species == "MAP" || species == "HKY") price = pv[2];
                else if (species == "CHR") price = pv[3];
                else if (species == "BIR") price = pv[6];
                else price = pv[1];  // "OAK", "WHT" and any other
            }
            break;
        }
        case 21:
            if (formula) price = byConstruction(pv[8], pv[9], pv[7]) * A;
            else price = byConstruction(pv[2], pv[3], pv[1]) * AD;
            // The unrounded width times height divided by 144 is added as an area term, so 24 by
            // 30 gives 5*pv[6]+pv[5].
            price += (cat_.fGetReal(CatTable::Cabinets, "Width") * cat_.fGetReal(CatTable::Cabinets, "Height") / 144.0) *
                         pv[6] +
                     pv[5];
            break;
        case 22:
        case 23: {
            const bool lower = cat_.fGetInt(CatTable::CabMods, "PriceType") == 23;
            const int legend = pricing_.fGetMtlLegendPriceType(InMtlDoorColor);
            // Tall doors on a cabinet above the cutoff take the tall metal price; otherwise rule
            // 23 prices lowers and rule 22 uppers, each less the door price it replaces.
            if (height > cut && UT + LT > 0)
                price = pricing_.fGetMtlDoorPrice(InMtlDoorStyle, legend, 7) * (UT + LT) - doorPrice(0, 0, UT, LT, 0, 0);
            else if (lower)
                price = pricing_.fGetMtlDoorPrice(InMtlDoorStyle, legend, 4) * L - doorPrice(0, L, 0, 0, 0, 0);
            else
                price = pricing_.fGetMtlDoorPrice(InMtlDoorStyle, legend, 6) * U - doorPrice(U, 0, 0, 0, 0, 0);
            break;
        }
        case 24:
            if (formula && custom) price = byConstruction(pv[5], pv[6], pv[4]) * A;
            else price = byConstruction(pv[2], pv[3], pv[1]) * A;
            break;
        case 27:
            if (formula) {
                const double x = doorPrice(0, 0, UT, LT, 0, 0);
                const double y = doorPrice(0, L, 0, 0, 0, 0);
                price = (x > 0 ? x : y) * pv[6];
            } else {
                price = upperDoorRule(noLower);
            }
            break;
        case 28:
            if (formula) price = (PR.NoExtStiles == 2 ? pv[5] : pv[4]) * A;
            else price = (PR.NoExtStiles == 2 ? pv[2] : pv[1]) * AD;
            break;
        case 29: {
            const std::string box = rtrim(cat_.fGetText(CatTable::CabBoxConstruction, "CBXAbbrev"));
            // A box construction code starting with 'F' takes pv[4]; any other, or a blank one,
            // takes pv[1].
            price = !box.empty() && box[0] == 'F' ? pv[4] : pv[1];
            break;
        }
        default: price = 0.0; break;  // 0, 13, 25 and unknown rules
    }
    // 5. to cents
    return roundHalfEven(price, 2);
}

}  // namespace lumenta
