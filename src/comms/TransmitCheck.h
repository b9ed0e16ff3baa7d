#pragma once
// Before sending: one list of everything that stops the order, each with its room and line,
// instead of the first problem only.

#include <string>
#include <vector>

namespace lumenta {

class DocumentChecks;
class TQuote;
class ValuationSource;

// Values quote `quoteNo` (through `checks`, whose valuation should collect its messages) and
// lists: missing settings, a status already set, a replacement order's missing reasons (and
// each part without one) or original numbers, rooms without parameters or cabinets, parts not
// available, sides not chosen, quantities of 0, custom items without size, modifications not
// available and comment modifications without a price. Empty when the quote may be sent.
std::vector<std::string> fTransmitProblems(TQuote& q, ValuationSource& source, DocumentChecks& checks, int quoteNo);

}  // namespace lumenta
