#pragma once
// The quote store's fraction tables: inch fractions in 32nds ("PosFracDec") and metric
// decimals in tenths ("PosFracDecMetric"). Both size dialogs read sizes through them: a
// position gives the fraction text, a text its decimal value, and a size splits into whole
// units, the fraction text and the bar position of a bar with a given number of steps.

#include <string>
#include <vector>

namespace lumenta {

class TQuote;

class TFractionTable {
public:
    // Reads the inch table, or the metric one.
    TFractionTable(TQuote& q, bool metric);

    // Table positions per whole unit: 32 (inches) or 10 (millimetres).
    int positionsPerUnit() const { return metric_ ? 10 : 32; }
    // The table position of position `barPosition` of a bar with `steps` steps per unit
    // (32 or 10: the position itself; 16: twice it; 4: eight times it).
    int tablePosition(int barPosition, int steps) const;

    // "" for position 0 or a position the table lacks.
    std::string fGetFractionFromPosition(int tablePosition) const;
    // 0 for an empty or unknown text.
    double fGetDecimalFromFraction(const std::string& fraction) const;
    // A size split for a bar of `steps` steps per unit: whole units, the fraction text and
    // the bar position of the nearest step below one whole unit.
    void pGetGeneric_I_F_P(double value, int steps, int& inches, std::string& fraction, int& position) const;

private:
    struct Entry {
        int position;
        std::string text;
        double decimal;
    };
    bool metric_;
    std::vector<Entry> entries_;
};

}  // namespace lumenta
