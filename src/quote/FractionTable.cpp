/*
 * Reads one fraction table's rows (position, fraction text, decimal) into memory in position order
 * once, then answers lookups by scanning them linearly; pGetGeneric_I_F_P chains the bar-to-table
 * scaling and the fraction lookup to split a size.
 */
#include "quote/FractionTable.h"

#include <algorithm>
#include <cmath>

#include "quote/PrQuote.h"

namespace lumenta {

TFractionTable::TFractionTable(TQuote& q, bool metric) : metric_(metric) {
    TableEngine& e = q.engine();
    const char* table = metric ? "PosFracDecMetric" : "PosFracDec";
    // The table must be open before the query can read it.
    q.ensureOpen(table);
    for (const Row& r :
         e.query(std::string("SELECT Position, Fraction, Decimal FROM ") + table + " ORDER BY Position"))
        entries_.push_back({static_cast<int>(r.i("Position")), r.s("Fraction"), r.d("Decimal")});
}

int TFractionTable::tablePosition(int barPosition, int steps) const {
    const int per = positionsPerUnit();
    if (steps <= 0 || steps == per) return barPosition;
    // Scales a coarser bar to table positions: inches with 16 steps give 32/16 = 2, so bar
    // position 3 maps to 6.
    return barPosition * static_cast<int>(std::lround(static_cast<double>(per) / steps));
}

std::string TFractionTable::fGetFractionFromPosition(int tablePosition) const {
    if (tablePosition <= 0) return {};
    for (const Entry& f : entries_)
        if (f.position == tablePosition) return f.text;
    return {};
}

double TFractionTable::fGetDecimalFromFraction(const std::string& fraction) const {
    if (fraction.empty()) return 0;
    for (const Entry& f : entries_)
        if (f.text == fraction) return f.decimal;
    return 0;
}

void TFractionTable::pGetGeneric_I_F_P(double value, int steps, int& inches, std::string& fraction,
                                       int& position) const {
    // The small offset keeps a value such as 2.9999999999 from floating-point error counting as 3
    // whole units rather than 2.
    const double whole = std::floor(value + 1e-9);
    inches = static_cast<int>(whole);
    // Zero or negative steps fall back to the table's own resolution. Example: 1.99 with 16 steps
    // gives 0.99*16 = 15.84, rounded to 16 and clamped to 15, so inches 1, position 15, table
    // position 30.
    if (steps <= 0) steps = positionsPerUnit();
    // The nearest step, kept below the next whole unit.
    position = std::clamp(static_cast<int>(std::lround((value - whole) * steps)), 0, steps - 1);
    fraction = fGetFractionFromPosition(tablePosition(position, steps));
}

}  // namespace lumenta
