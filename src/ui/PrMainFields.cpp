// The customer page's fields: their captions, and the checks that refuse a typed value the
// store could not keep as typed (cut, blanked or half a phone number).
#include <cctype>

#include "core/Clock.h"
#include "quote/QuoteSchema.h"
#include "ui/PrMain.h"
#include "ui/ShipTo.h"

namespace lumenta {

// Each entry pairs the page's field key with a second name and the caption shown to the user. Keys
// not listed here, such as OrderType, have no caption of their own.
const std::vector<CustomerFieldInfo>& customerFieldInfos() {
    static const std::vector<CustomerFieldInfo> fields = {
        {"QuoteNo", "QuoteNo", "Quote No"},
        {"QuoteDate", "QuoteDate", "Quote Date"},
        {"QuoteTitle", "QuoteTitle", "Quote Title"},
        {"SalesPersn", "SalesPersonName", "Sales Person"},
        {"PONo", "PONumber", "P.O. Number"},
        {"LastName", "CustLastName", "Last Name"},
        {"FirstName", "CustFirstName", "First Name"},
        {"Address1", "CustAddress1", "Address"},
        {"Address2", "CustAddress2", "Address 2"},
        {"City", "CustCity", "City"},
        {"State", "CustState", "State"},
        {"Zip", "CustZip", "Zip"},
        {"HomePhone", "CustHomePhone", "Home Phone"},
        {"BusPhone", "CustBusPhone", "Business Phone"},
        {"CellPhone", "CustCellPhone", "Cell Phone"},
        {"InstallDate", "InstallDate", "Install Date"},
        {"OriginalOrderNo", "dbOrigON", "Orginal Order No"},
        {"OriginalPONo", "dbOrigPON", "Orginal P.O. No"},
        {"Notes", "DBMemo1", "Quote Notes"},
    };
    return fields;
}

// Linear search; an unknown key is returned as its own caption, e.g. "ShipMethod" gives
// "ShipMethod".
std::string fCustomerFieldCaption(const std::string& field) {
    for (const auto& f : customerFieldInfos())
        if (field == f.field) return f.caption;
    return field;
}

namespace {
// Covers the customer and the ship-to phones, so both share one format.
bool isPhoneField(const std::string& field) {
    return field == "HomePhone" || field == "BusPhone" || field == "CellPhone" || field == "ShipPhone" ||
           field == "ShipCellular" || field == "ShipBeeper";
}

// Counts UTF-8 characters, not bytes: "café" is 5 bytes but 4 characters.
std::size_t characters(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;  // continuation bytes belong to the character before
    return n;
}

std::string digitsOf(const std::string& s) {
    std::string d;
    for (unsigned char c : s)
        if (std::isdigit(c)) d += static_cast<char>(c);
    return d;
}

// True for an empty string; the zip check only passes it 5-character parts.
bool allDigits(const std::string& s) {
    for (unsigned char c : s)
        if (!std::isdigit(c)) return false;
    return true;
}

// The text without the blanks a masked edit leaves around it.
std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}
}  // namespace

std::string fCustomerFieldProblem(const std::string& field, std::string& value) {
    return fHeaderFieldProblem(field, fCustomerFieldCaption(field), value);
}

// Empty when accepted, else a message naming the caption. It may rewrite value into the form to
// store.
std::string fHeaderFieldProblem(const std::string& field, const std::string& fieldCaption, std::string& value) {
    const std::string caption = fieldCaption + ": ";
    // Upper-cased and trimmed: " ny " becomes "NY". Empty text or two letters pass.
    if (field == "State" || field == "ShipState") {
        for (auto& c : value) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        value = trimmed(value);
        const bool letters = value.size() == 2 && std::isalpha(static_cast<unsigned char>(value[0])) &&
                             std::isalpha(static_cast<unsigned char>(value[1]));
        return value.empty() || letters ? std::string() : caption + kMsgStateTwoLetters;
    }
    if (field == "Zip" || field == "ShipZip") {
        value = trimmed(value);
        // Accepts "12345" or "12345-6789"; "1234" or "12345 6789" are refused.
        const bool ok = value.empty() || (value.size() == 5 && allDigits(value)) ||
                        (value.size() == 10 && value[5] == '-' && allDigits(value.substr(0, 5)) &&
                         allDigits(value.substr(6)));
        return ok ? std::string() : caption + kMsgZipDigits;
    }
    if (isPhoneField(field)) {
        const std::string d = digitsOf(value);
        bool other = false;
        for (unsigned char c : value)
            if (!std::isdigit(c) && c != ' ' && c != '(' && c != ')' && c != '-' && c != '_') other = true;
        // A blank mask such as "(___) ___-____" clears the phone.
        if (d.empty() && !other) {
            value.clear();
            return {};
        }
        if (d.size() != 10 || other) return caption + kMsgPhoneIncomplete;
        // Ten digits are rewritten: "5551234567" becomes "(555) 123-4567".
        value = "(" + d.substr(0, 3) + ") " + d.substr(3, 3) + "-" + d.substr(6);
        return {};
    }
    if (field == "InstallDate") {
        // No digits means no date.
        if (digitsOf(value).empty()) {
            value.clear();
            return {};
        }
        value = trimmed(value);
        const auto date = parseUsDate(value);
        // Besides parsing, the text must be exactly 10 characters, so an unpadded month or day is
        // refused.
        if (!date || value.size() != 10) return caption + kMsgDateInvalid;
        value = date->usDate();
        return {};
    }
    // Other fields are checked against their QuoteHeaders width in characters. Fields with no
    // schema entry or a zero width pass; at width 30, 31 characters are refused.
    if (const FieldDef* f = quoteSchema("QuoteHeaders").field(field); f && f->width > 0) {
        const std::size_t n = characters(value);
        if (n > static_cast<std::size_t>(f->width))
            return fieldCaption + " holds at most " + std::to_string(f->width) +
                   " characters; this text has " + std::to_string(n) + ".";
    }
    return {};
}

const std::vector<ShipToFieldInfo>& shipToFieldInfos() {
    static const std::vector<ShipToFieldInfo> fields = {
        {"ShipName", "Name:"},    {"ShipAddress1", "Address1"},  {"ShipAddress2", "Address2"},
        {"ShipCity", "City:"},    {"ShipState", "State:"},       {"ShipZip", "Zip Code"},
        {"ShipPhone", "Phone"},   {"ShipCellular", "Cellular:"}, {"ShipBeeper", "Phone2"},
        {"ShipContact", "Contact"},
    };
    return fields;
}

bool isShipToPhoneField(const std::string& field) {
    return field == "ShipPhone" || field == "ShipCellular" || field == "ShipBeeper";
}

// The saved addresses have the fields and widths of the header's ship-to fields.
std::string fShipToFieldProblem(const std::string& field, std::string& value) {
    // The label names the field in messages, and an unknown key stands for itself.
    std::string caption = field;
    for (const auto& f : shipToFieldInfos())
        if (field == f.field) caption = f.label;
    // A trailing colon is dropped: "City:" becomes "City".
    if (!caption.empty() && caption.back() == ':') caption.pop_back();
    return fHeaderFieldProblem(field, caption, value);
}

}  // namespace lumenta
