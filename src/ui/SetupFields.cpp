// The fields of the program setup and the check of a typed value.
#include "ui/SetupFields.h"

#include <cctype>

#include "core/NumberText.h"
#include "core/Text.h"
#include "core/Utf8.h"
#include "quote/QuoteSchema.h"
#include "ui/PrMain.h"

namespace lumenta {

namespace {
// Short aliases keep each table row on one line: D keeps the value in the dealer record, P in
// dvk.ini.
constexpr SetupStore D = SetupStore::Dealer;
constexpr SetupStore P = SetupStore::Preferences;
using K = SetupKind;
}  // namespace

const std::vector<SetupFieldInfo>& setupFieldInfos() {
    // Each row gives the key, the page, the caption, where the value is stored, its kind and, for
    // Number and Whole, a picture. Keys with a dot are the dvk.ini ones, split by iniKey. FormShow
    // and btnOkClick walk the rows in this order.
    static const std::vector<SetupFieldInfo> fields = {
        {"AskDisk", "Preferences", "    Ask for Diskette when program starts?", D, K::Check},
        {"HEADER.INVERT", "Preferences", "Invert Title and Header Bars", P, K::Check},
        {"GREENBAR.VISIBLE", "Preferences", "Hide Grey Bar", P, K::Check},
        {"NOTEPAD.VISIBLE", "Preferences", "Note Pad Visible", P, K::Check},
        {"NOTEPAD.LINECOUNT", "Preferences", "# of Lines", P, K::Lines},
        {"PARTS.DRAWERS4", "Preferences", "Hide 4\" Drawer Info", P, K::Check},
        {"PARTS.DRAWERS7", "Preferences", "Hide 7\" Drawer Info", P, K::Check},
        {"PARTS.HINGES", "Preferences", "Hide Hinge Info", P, K::Check},
        {"PARTS.PULLS", "Preferences", "Hide Pulls Info", P, K::Check},
        {"PARTS.GRIPS", "Preferences", "Hide Grips Info", P, K::Check},
        {"PARTS.FINUPCHG", "Preferences", "Hide Finish Upcharge", P, K::Check},
        {"PARTS.MODS", "Preferences", "Hide Mods Upcharge", P, K::Check},
        {"PARTS.HORIZGRIDLINES", "Preferences", "Hide Horizontal Grid Lines", P, K::Check},
        {"PARTS.VERTGRIDLINES", "Preferences", "Hide Vertical Grid Lines", P, K::Check},
        {"TTPartIdLoc", "Preferences", "PartId:", D, K::Whole},
        {"TTPartNameLoc", "Preferences", "PartName:", D, K::Whole},
        {"TTPartQtyLoc", "Preferences", "PartQty:", D, K::Whole},
        {"TTPartFSLoc", "Preferences", "PartFS:", D, K::Whole},
        {"TTPartMCLoc", "Preferences", "PartMfg:", D, K::Whole},
        {"TTPartBSLoc", "Preferences", "PartBS:", D, K::Whole},
        {"PageLength", "Preferences", "Printers Maximum Page Length", D, K::PageLength},

        {"QuoteMultpl1", "Settings", "Quote Multiplier A", D, K::Number, "#.###"},
        {"QuoteMultpl2", "Settings", "Quote Multiplier B", D, K::Number, "#.###"},
        {"QuoteMultpl3", "Settings", "Quote Multiplier C", D, K::Number, "#.###"},
        {"QuoteMultpl4", "Settings", "Quote Multiplier D", D, K::Number, "#.###"},
        {"DealerMultpl1", "Settings", "Dealer Cost Multiplier A", D, K::Number, "#.###"},
        {"DealerMultpl2", "Settings", "Dealer Cost Multiplier B", D, K::Number, "#.###"},
        {"DealerMultpl3", "Settings", "Dealer Cost Multiplier C", D, K::Number, "#.###"},
        {"DealerMultpl4", "Settings", "Dealer Cost Multiplier D", D, K::Number, "#.###"},
        {"DealerMultpl5", "Settings", "Dealer Cost Multiplier E", D, K::Number, "#.###"},
        {"DealerMultpl6", "Settings", "Dealer Cost Multiplier F", D, K::Number, "#.###"},
        {"SalesTax", "Settings", "Sales Tax (%)", D, K::Number, "##.###"},
        {"ShowInstallPrice", "Settings", "Show Installation Pricing?", D, K::Check},
        {"ShowFreightPrice", "Settings", "Show Freight Pricing?", D, K::Check},
        {"TaxOnFreight", "Settings", "Is there Tax on Freight?", D, K::Check},
        {"DInstallType", "Settings", "Installation Type:", D, K::InstallType},
        // The picture follows the installation type (fInstallFactorPicture).
        {"DInstallFactor", "Settings", "Installation Factor:", D, K::Number, "####.##"},
        {"DFreightFactor", "Settings", "Freight Factor ($):", D, K::Number, "#####.##"},
        {"DFreightMin", "Settings", "Freight Minimum:", D, K::Number, "#####.##"},

        {"Quoteline1", "Business", "On Customer Quote, line 1", D, K::Text},
        {"QuoteLine2", "Business", "On Customer Quote, line 2", D, K::Text},
        {"QuoteLine3", "Business", "On Customer Quote, line 3", D, K::Text},
        {"QuoteLine4", "Business", "On Customer Quote, line 4", D, K::Text},
        {"QuoteLine5", "Business", "On Customer Quote, line 5", D, K::Text},
        {"CompanyName", "Business", "Bill To: Name", D, K::Text},
        {"BusAddress1", "Business", "Bill To: Address 1", D, K::Text},
        {"BusAddress2", "Business", "Bill To: Address 2", D, K::Text},
        {"BusCity", "Business", "Bill To: City", D, K::Text},
        {"BusState", "Business", "Bill To: State", D, K::State},
        {"BusZip", "Business", "Bill To: Zip", D, K::Zip},
        {"BusPhone", "Business", "Bill To: Phone", D, K::Phone},
        {"BusFax", "Business", "Bill To: Fax", D, K::Phone},
        {"EMail", "Business", "Bill To: E-Mail", D, K::Text},
        {"BusContact", "Business", "Bill To: Contact", D, K::Text},
        {"CustomerNo", "Business", "Customer No.", D, K::Whole, "iiiiii"},
        {"ShipName", "Business", "Ship To: Name", D, K::Text},
        {"ShipAddress1", "Business", "Ship To: Address 1", D, K::Text},
        {"ShipAddress2", "Business", "Ship To: Address 2", D, K::Text},
        {"ShipCity", "Business", "Ship To: City", D, K::Text},
        {"ShipState", "Business", "Ship To: State", D, K::State},
        {"ShipZip", "Business", "Ship To: Zip", D, K::Zip},
        {"ShipPhone", "Business", "Ship To: Phone", D, K::Phone},
        {"ShipContact", "Business", "Ship To: Contact", D, K::Text},
        {"ShipCellular", "Business", "Ship To: Cellular", D, K::Phone},
        {"ShipBeeper", "Business", "Ship To: Phone2", D, K::Phone},

        {"EMailReplyTo", "Email", "Your Return E-Mail Address:", D, K::Text},
        {"EMailSMTPPortId", "Email", "FTP Port Id: (Default = 21)", D, K::Port},
        {"EMailHostName", "Email", "Host: (Enter DVK's FTP host name)", D, K::Text},
        {"EMailUserId", "Email", "User Info: (Enter DVK's FTP user info)", D, K::Text},
        {"EMailHostNameSec", "Email", "2nd Host: (Enter DVK's FTP host name)", D, K::Text},
        {"EMailUserIdSec", "Email", "2nd User Info: (Enter DVK's FTP user info)", D, K::Text},
        {"EMailHostNameThird", "Email", "3rd Host: (Enter DVK's FTP host name)", D, K::Text},
        {"EMailUserIdThird", "Email", "3rd User Info: (Enter DVK's FTP user info)", D, K::Text},
    };
    // The table is built once on first use, so the pointers findSetupField hands out stay valid
    // for the program's life.
    return fields;
}

const SetupFieldInfo* findSetupField(const std::string& key) {
    for (const auto& f : setupFieldInfos())
        if (iequals(key, f.key)) return &f;
    return nullptr;
}

const std::vector<std::string>& fInstallTypes() {
    // The check for the InstallType kind tries these in this order and stores the spelling found
    // here.
    static const std::vector<std::string> types = {"Percent Actual", "Cabinet Count", "Piece Count"};
    return types;
}

std::string fInstallFactorPicture(const std::string& installType) {
    // Only the exact text "Percent Actual" gets "####.##" (four whole digits, two decimals). Any
    // other text, "" included, gets "##.###" (two and three).
    return installType == "Percent Actual" ? "####.##" : "##.###";
}

namespace {

bool allDigits(const std::string& s) {
    // An empty string counts as all digits, so numberProblem must test for both parts empty on its
    // own.
    for (unsigned char c : s)
        if (!std::isdigit(c)) return false;
    return true;
}

// Digits before and after the point a picture such as "##.###" allows.
std::pair<std::size_t, std::size_t> pictureDigits(const std::string& picture) {
    // For example, "##.###" gives {2, 3}, "#####.##" gives {5, 2}, and "9999999999" with no point
    // gives {10, 0}.
    const auto dot = picture.find('.');
    if (dot == std::string::npos) return {picture.size(), 0};
    return {dot, picture.size() - dot - 1};
}

std::string numberProblem(const SetupFieldInfo& f, const std::string& picture, std::string& value) {
    // Blank input is accepted as 0. Any sign, space inside or letter fails the digit test.
    const std::string text = trim(value);
    const std::string refused = std::string(f.caption) + " takes a number of the form " + picture +
                                " (no sign); \"" + escapedField(value) + "\" does not fit.";
    if (text.empty()) {
        value = "0";
        return {};
    }
    const auto [whole, decimals] = pictureDigits(picture);
    const auto dot = text.find('.');
    const std::string before = text.substr(0, dot);
    const std::string after = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    // Traced with the picture "#.###": "1.2345" is refused because four decimals exceed three,
    // "12.5" because two whole digits exceed one, and "." because both parts are empty. ".5"
    // passes with before empty, and "1.2.3" fails because "2.3" holds a point.
    if (!allDigits(before) || !allDigits(after) || (before.empty() && after.empty()) ||
        before.size() > whole || after.size() > decimals)
        return refused;
    // A missing whole part is read as 0, so ".5" is parsed as "0.5".
    const auto v = parseReal((before.empty() ? "0" : before) + (after.empty() ? "" : "." + after));
    if (!v) return refused;
    // The kept text is formatReal's form of the parsed number. pSetField then pads it to the
    // picture's decimals.
    value = formatReal(*v);
    return {};
}

std::string wholeProblem(const SetupFieldInfo& f, std::string& value) {
    const std::string text = trim(value);
    const FieldDef* def = quoteSchema("Dealer").field(f.key);
    // "iiiiii" on a short field: what the field can hold is the tighter bound.
    const long long max = def && def->type == FieldType::Short ? 32767 : 2147483647;
    // Blank counts as 0. For example, 40000 in a Short column is refused with "from 0 to 32767",
    // and any negative number is refused.
    const auto v = parseInteger<long long>(text.empty() ? "0" : text);
    if (!v || *v < 0 || *v > max)
        return std::string(f.caption) + " takes a whole number from 0 to " + std::to_string(max) + "; \"" +
               escapedField(value) + "\" does not fit.";
    // Storing the parsed number rather than the typed text keeps the spacing trim removed out of
    // the value.
    value = std::to_string(*v);
    return {};
}

std::string textProblem(const SetupFieldInfo& f, const std::string& value) {
    // One line means no control characters, so a typed line break is refused.
    if (!isValidUtf8(value) || hasControlCharacter(value))
        return std::string(f.caption) + " takes one line of printable text.";
    const FieldDef* def = quoteSchema("Dealer").field(f.key);
    // The width is counted in UTF-8 characters, not bytes. A field missing from the schema, or a
    // width of 0, has no length limit.
    if (def && def->width > 0 && utf8Length(value) > static_cast<std::size_t>(def->width))
        return std::string(f.caption) + " holds at most " + std::to_string(def->width) +
               " characters; this text has " + std::to_string(utf8Length(value)) + ".";
    return {};
}

std::string rangeProblem(std::string& value, int low, int high, const std::string& message) {
    // Surrounding spaces are ignored. On success the value is replaced by the plain integer text.
    const auto v = parseInteger<int>(trim(value));
    if (!v || *v < low || *v > high) return message;
    value = std::to_string(*v);
    return {};
}

}  // namespace

// Every case may rewrite value into its stored form. Callers keep that form only when the returned
// text is empty. installType matters only for DInstallFactor.
std::string fSetupFieldProblem(const SetupFieldInfo& f, std::string& value, const std::string& installType) {
    switch (f.kind) {
        case SetupKind::Number:
            return numberProblem(
                f, std::string(f.key) == "DInstallFactor" ? fInstallFactorPicture(installType) : f.picture,
                value);
        case SetupKind::Whole:
            return wholeProblem(f, value);
        case SetupKind::Check: {
            // Case and surrounding spaces are ignored, so " yes " and "1" both become "True".
            const std::string u = upperAscii(trim(value));
            if (u == "TRUE" || u == "YES" || u == "1") {
                value = "True";
            } else if (u == "FALSE" || u == "NO" || u == "0") {
                value = "False";
            } else {
                return std::string(f.caption) + " takes True or False.";
            }
            return {};
        }
        case SetupKind::Text:
            return textProblem(f, value);
        // The same checks as the ship-to addresses, whose default is copied into these fields.
        case SetupKind::Phone:
            return fHeaderFieldProblem("ShipPhone", f.caption, value);
        case SetupKind::State:
            return fHeaderFieldProblem("ShipState", f.caption, value);
        case SetupKind::Zip:
            return fHeaderFieldProblem("ShipZip", f.caption, value);
        case SetupKind::InstallType:
            for (const auto& t : fInstallTypes())
                if (iequals(trim(value), t)) {
                    value = t;
                    return {};
                }
            return std::string(f.caption) +
                   " is one of \"Percent Actual\", \"Cabinet Count\" or \"Piece Count\".";
        case SetupKind::Port:
            // A blank port is allowed and stored as "", not as 0.
            if (trim(value).empty()) {
                value.clear();
                return {};
            }
            return rangeProblem(value, 1, 65535,
                                std::string(f.caption) + " takes a port number from 1 to 65535.");
        case SetupKind::Lines:
            return rangeProblem(value, 1, 20, std::string(f.caption) + " takes 1 to 20 lines.");
        case SetupKind::PageLength:
            // Anything outside 40..80 or unreadable gets the shared page-length message rather
            // than one built from the caption.
            return rangeProblem(value, 40, 80, kMsgInvalidPageLength);
    }
    // Reached only by a kind no case above handles; such a value passes unchanged.
    return {};
}

std::string fSetupNumberText(double value, const std::string& picture) {
    // Only the number of decimals in the picture is used. For example, "#####.##" gives two
    // decimals and "9999999999" gives none.
    return formatFixed(value, static_cast<int>(pictureDigits(picture).second));
}

}  // namespace lumenta
