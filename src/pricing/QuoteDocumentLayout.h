#pragma once
// The positions and fixed texts of the quote documents' layout, shared by its parts.

#include <string>
#include <vector>

#include "pricing/QuoteDocument.h"

namespace lumenta::doclayout {

constexpr int kPageWidth = 147;
constexpr int kRightBlock = 70;  // second column of the heading blocks

constexpr const char* kRushLine = "* * * * * * * * * RUSH ORDER * * * * * * * * *";
constexpr const char* kReplacementLine = "* * * REPLACEMENT ORDER - SEE NOTE BELOW * * *";
constexpr const char* kRoomParmsIncomplete = "Room Parameters Incomplete";
constexpr const char* kPartNotAvailable =
    "THIS   P A R T   I S   N O T  A V A I L A B L E   F O R   T H E  C U R R E N T  S T Y L E     SEE ERROR "
    "LIST";

struct PartColumn {
    const char* name;
    std::vector<std::string> heads;  // heading lines, bottom-aligned over three rows
    int column;
    int width;
    Align align;
};
const std::vector<PartColumn>& partColumns();
const PartColumn& partColumn(const std::string& name);
// The columns the vertical lines of the part lines stand before.
const std::vector<int>& partColumnRules();

// A dash line, then one line per add-on.
void addOnLines(ReportBand& band, const std::vector<DocAddOn>& addOns, const std::string& caption);

ReportBand roomTotalsBand(const DocumentInput& in, const DocRoom& r);
ReportBand jobTotalsBand(const DocumentInput& in);

}  // namespace lumenta::doclayout
