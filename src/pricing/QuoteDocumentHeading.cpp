// The parameter lines of a room heading.
#include "pricing/QuoteDocument.h"

namespace lumenta {

namespace {

// Choice names meaning "the dealer's own colour": the room keeps its text.
bool customColourName(const std::string& n) {
    // Compared exactly, case included; a name that differs only in case is not treated as the
    // dealer's own colour.
    static const char* const names[] = {
        "CCSample",           "CCApproved",          "CStainSample",       "CustStainApproved",
        "NonSTD PaintSample", "NonSTD PaintApprove", "NonSTD StainSample", "NonSTD StainApprove",
        "CustMelApprove",     "CustMelGrainApprove", "CustMelSample",      "CustMelGrainSample"};
    for (const char* c : names)
        if (n == c) return true;
    return false;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> roomHeadingLines(const RoomHeadingSource& src,
                                                                  bool duoTone) {
    std::vector<std::pair<std::string, std::string>> out;
    // Adds its line only when the parameter has a chosen name, so missing parameters leave no
    // blank line.
    const auto optional = [&](const std::string& caption, const std::string& code) {
        const std::string v = src.name(code);
        if (!v.empty()) out.push_back({caption, v});
    };
    // A second colour is added when its parameter exists and is not "N/A".
    const auto withSecond = [&](std::string v, const std::string& code) {
        const std::string second = src.name(code);
        // Example: "White" with second name "Glaze" gives "White - Glaze". With an empty or "N/A"
        // second name it stays "White".
        if (!second.empty() && second != "N/A") v += " - " + second;
        return v;
    };
    if (duoTone) {
        out.push_back({"Cabinet Box Color:", withSecond(src.name("FN1"), "FS1")});
        optional("Cabinet Box Option:", "FO1");
        out.push_back({"Door/Drawer Color:", withSecond(src.name("FN2"), "FS2")});
        optional("Door/Drawer Option:", "FO2");
    } else {
        std::string finish = src.name("FIN");
        // The first of FIN, FN1 and FN2 whose choice is a custom colour name wins. The finish then
        // prints as FIN's abbreviation, a colon and the custom text stored for that code. Later
        // codes are not checked.
        for (const char* code : {"FIN", "FN1", "FN2"})
            if (customColourName(src.name(code))) {
                finish = src.abbrev("FIN") + ": " + src.custom(code);
                break;
            }
        out.push_back({"Finish Color:", withSecond(finish, "FSN")});
        optional("Finish Option:", "FOP");
    }
    // The style line always prints, even when empty, and the SPC name is joined with a hyphen when
    // it has one.
    std::string style = src.name("STY");
    if (!src.name("SPC").empty()) style += "-" + src.name("SPC");
    out.push_back({"Style:", style});
    optional("Cabinet Box:", "CBX");
    // A chosen CUPD replaces the UPD line under the same caption. A chosen CDFS replaces the DRF
    // line, but with its own caption.
    if (!src.name("CUPD").empty())
        out.push_back({"Upper Door Type:", src.name("CUPD")});
    else
        optional("Upper Door Type:", "UPD");
    if (!src.name("CDFS").empty())
        out.push_back({"Shallow Drw Front:", src.name("CDFS")});
    else
        optional("Drawer Front Type:", "DRF");
    optional("Lower Door Type:", "CLOD");
    optional("Deep Drawer Front:", "CDFD");
    optional("Exterior Opt:", "EXT");
    const std::string frame = src.name("FPR");
    // Frame Profile always prints, showing "N/A" when nothing is chosen.
    out.push_back({"Frame Profile:", frame.empty() ? "N/A" : frame});
    optional("Hinge Type:", "HIN");
    optional("Drawer Box:", "DRA");
    optional("Handles:", "HAN");
    optional("Packaging:", "PAK");
    return out;
}

}  // namespace lumenta
