#pragma once
// The files of a purchase order: the archive's set writer for the quote's five tables, and the
// transmission's list.

#include <string>

namespace lumenta {

class TQuote;

// Writes the order files of quote `quoteNo` into `folder`: the tables of the quote that have
// rows, then the list "<customer>$<quote>%<dealer id><program type>#FTPList.ADT", whose first
// row carries the dealer's reply address and password and the number of table files. Returns
// that number.
int fCreateEMailFiles(TQuote& q, const std::string& folder, const std::string& quoteNo,
                      const std::string& programType);

}  // namespace lumenta
