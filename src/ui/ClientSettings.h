#pragma once
// A user's client settings: the dialog that shows and flips them, and how they narrow the
// catalog for that user (an option set to true withholds its choices).

#include <string>
#include <vector>

namespace lumenta {

class TQuote;
class TCatalog;

class TdlgClient {
public:
    struct OptionRow {
        std::string option;
        bool defaultValue = false;  // "cd" + option
        bool userValue = false;     // "cu" + option
    };

    TdlgClient(TQuote& quote, std::string salesmanId) : q_(quote), id_(std::move(salesmanId)) {}
    // "Specific User Client Settings for User/Client  -  " + name + "  ( " + ID + " )".
    std::string Caption();
    // Reads every option row; a user without a column of their own gets one (with the defaults).
    void FormShow();
    const std::vector<OptionRow>& rows() const { return rows_; }
    // A double-click on the user's value flips it and writes it at once.
    void UserLabelDblClick(std::size_t row);
    static std::string fYesNo(bool value) { return value ? "YES" : "no"; }

private:
    TQuote& q_;
    std::string id_;
    std::vector<OptionRow> rows_;
};

// What an option withholds from a user in the catalog.
struct ClientOptionEffect {
    enum class Kind { BoxSet, FramelessBox, Catalog, Species, StylesOfSpecies, RoomChoice };
    Kind kind;
    std::string code;    // the choice code of a room choice ("DRA", "HAN", "HIN")
    std::string abbrev;  // the abbreviation (or set) withheld
};
// The effects of one option, empty for an option the catalog knows nothing about.
std::vector<ClientOptionEffect> fClientOptionEffects(const std::string& option);

// Resets the catalog's client columns, switches it to the client flags and withholds what the
// user's true options name (the start-up and the logon run it for a user with client settings).
void pGoSetUpCustomerSpecifics(TCatalog& catalog, TQuote& quote, const std::string& salesmanId);

}  // namespace lumenta
