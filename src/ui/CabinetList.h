#pragma once
// A cabinet list exported by a design program, read whole before anything is imported: one
// line per cabinet or modification, fields split at every separator (no quoting rules, double
// quotes are dropped), every field but the quantity upper-cased. A list that cannot be read
// as such (not text, not UTF-8, too large, a line without the columns the list needs) is
// refused as a whole with one message.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lumenta {

// The two list formats: comma-separated ("CabVis") and the tab-separated 20-20 export ("2020").
enum class CabinetListType { CabVis, TwentyTwenty };
const char* cabinetListTypeName(CabinetListType type);
char cabinetListSeparator(CabinetListType type);

// Where each value stands on a line, counted from 0; -1: the list has no such column.
struct CabinetListColumns {
    int itemNo = 0, name = 1, qty = 2, finish = 3, hinge = 4, blind = 5;
    int codes = -1;  // manufacturer codes
    // The fields a line needs: one past the highest column used.
    int fieldsNeeded() const;
};
// The comma-separated format's fixed columns.
CabinetListColumns cabVisColumns();

// What a list may hold: far more than any kitchen, small enough to be read and checked at once.
struct CabinetListLimits {
    std::size_t maxBytes = 4u << 20;
    std::size_t maxLines = 10000;
    std::size_t maxLineChars = 1000;
};

// One line of the list, as read (only upper-cased and without its double quotes).
struct CabinetListLine {
    int lineNo = 0;  // in the file, from 1
    std::string itemNo, name, qty, finish, hinge, blind, codes;
};

// Why a whole list cannot be imported; the message names the list and the line.
class CabinetListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The lines of a list's text; blank lines are passed over. Throws CabinetListError.
std::vector<CabinetListLine> parseCabinetList(std::string_view text, char separator,
                                              const CabinetListColumns& columns, const std::string& listName,
                                              const CabinetListLimits& limits = {});
// The same for a file (refused before it is read when larger than the limit or not a file).
std::vector<CabinetListLine> readCabinetList(const std::string& path, char separator,
                                             const CabinetListColumns& columns,
                                             const CabinetListLimits& limits = {});

}  // namespace lumenta
