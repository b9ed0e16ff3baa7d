// TCatalog: the design-program conversion tables and the size decoding of custom items.

#include <stdexcept>

#include "catalog/CatalogSchema.h"
#include "catalog/PrCatalogInternal.h"
#include "core/NumberText.h"

namespace lumenta {

using namespace catalog_detail;

namespace {
const char* const k2020 = "2020Conversion";
const char* const kCabVis = "CabVisConversion";
}  // namespace

void TCatalog::pOpen2020ConversionTable() {
    // The flag alone is not trusted: if the engine has since closed the table, it is opened and
    // checked again.
    if (conv2020Open_ && engine_.isOpen(k2020)) return;
    engine_.openTable(catalogDirectory(), catalogTableSchema(k2020, ""));
    checkCatalogStructure(engine_, k2020);
    // Set only after the open and the structure check both succeed, so a throw from either leaves
    // the flag false and the next call retries.
    conv2020Open_ = true;
}

void TCatalog::pOpenCabVisConversionTable() {
    if (cabVisOpen_ && engine_.isOpen(kCabVis)) return;
    engine_.openTable(catalogDirectory(), catalogTableSchema(kCabVis, ""));
    checkCatalogStructure(engine_, kCabVis);
    cabVisOpen_ = true;
}

// Returns the given name unchanged when no conversion row matches; a blank HingeSide or BlindSide
// leaves that field at its default instead of storing an empty string.
PartInfo2020 TCatalog::pGetPartInfoFrom2020(const std::string& InPartName) {
    PartInfo2020 out;
    out.partName = InPartName;
    pOpen2020ConversionTable();
    Rows rows = engine_.query("SELECT DVKPartName, HingeSide, BlindSide FROM " + quoteIdent(k2020) + " WHERE " +
                                  quoteIdent("2020UserCode") + " = ?",
                              {rtrim(InPartName)});
    if (rows.empty()) return out;
    const Row& r = rows[0];
    out.partName = rtrim(r.s("DVKPartName"));
    const std::string hinge = rtrim(r.s("HingeSide"));
    const std::string blind = rtrim(r.s("BlindSide"));
    if (!hinge.empty()) out.hingeSide = hinge;
    if (!blind.empty()) out.blindSide = blind;
    return out;
}

namespace {
// n counts from 1; asking past the end, or for text that parseReal rejects, throws
// invalid_argument; right and left spaces are removed before parsing.
double sizeWord(const std::vector<std::string>& words, std::size_t n) {
    if (n > words.size()) throw std::invalid_argument("missing size word " + std::to_string(n));
    std::string w = rtrim(words[n - 1]);
    w.erase(0, w.find_first_not_of(' '));
    const auto v = parseReal(w);
    if (!v) throw std::invalid_argument("\"" + w + "\" is not a number");
    return *v;
}
}  // namespace

// Splits on '|' and reads words 2 to 4, e.g. "B|24|30|12" gives height 30 and width 24, or width
// 12 when a panel marker appears. Outputs are zeroed first and set only after all three words
// parse, so a throw leaves both at 0.
void TCatalog::pGet2020CustomDimens(const std::string& InPartName, double& OutHeight, double& OutWidth) {
    OutHeight = 0;
    OutWidth = 0;
    std::vector<std::string> words;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = InPartName.find('|', start);
        words.push_back(InPartName.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    const double w2 = sizeWord(words, 2);
    const double w3 = sizeWord(words, 3);
    const double w4 = sizeWord(words, 4);
    OutHeight = w3;
    bool widthLast = false;
    // Markers are case-sensitive substrings of the whole name, size words included.
    for (const char* marker : {"EndPan", "ENDPAN", "PanelMEL", "Panel-MEL", "PANELMEL", "PANEL-MEL"})
        if (InPartName.find(marker) != std::string::npos) widthLast = true;
    OutWidth = widthLast ? w4 : w2;
}

}  // namespace lumenta
