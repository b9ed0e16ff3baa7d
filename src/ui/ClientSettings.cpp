// A user's client settings: the dialog and how they narrow the catalog.
#include "ui/ClientSettings.h"

#include <utility>

#include "catalog/PrCatalog.h"
#include "quote/PrQuote.h"

namespace lumenta {

// FindUser positions the user record that fGetUserStringInfo reads, so the name is read only after
// a successful find; for an unknown ID the name is empty and the caption still ends with the ID in
// parentheses.
std::string TdlgClient::Caption() {
    const std::string name = q_.FindUser(id_) ? q_.fGetUserStringInfo("UserName") : std::string();
    return "Specific User Client Settings for User/Client  -  " + name + "  ( " + id_ + " )";
}

// Rebuilds the rows from scratch. Each ClientSettings option gets one row, sorted by name, holding
// the table's default and this user's stored value.
void TdlgClient::FormShow() {
    // The user's column must exist before fGetClientData reads it for each row below.
    if (!q_.fHasClientField(id_)) q_.pCreateClientField(id_);
    // Clearing first keeps a second FormShow from duplicating rows.
    rows_.clear();
    q_.ensureOpen("ClientSettings");
    // The read transaction lives until the function returns, so the query and every per-row read
    // run inside it.
    auto tx = q_.beginRead({"ClientSettings"});
    for (const auto& r :
         q_.engine().query("SELECT OptionName, CDefault FROM ClientSettings ORDER BY OptionName", {})) {
        OptionRow row;
        row.option = r.s("OptionName");
        row.defaultValue = r.b("CDefault");
        row.userValue = q_.fGetClientData(row.option, id_);
        rows_.push_back(std::move(row));
    }
}

// Rows past the end are ignored. The negated value is written under "C" + ID and then read back,
// so the row shows what was stored, not the assumed flip.
void TdlgClient::UserLabelDblClick(std::size_t row) {
    if (row >= rows_.size()) return;
    OptionRow& r = rows_[row];
    q_.pWriteToMasterClient(r.option, "C" + id_, !r.userValue);
    r.userValue = q_.fGetClientData(r.option, id_);
}

namespace {

using Kind = ClientOptionEffect::Kind;

// Pairs one option name with everything it withholds; fClientOptionEffects matches the name
// exactly.
struct OptionEffects {
    const char* option;
    std::vector<ClientOptionEffect> effects;
};

// Builds one RoomChoice effect per abbreviation, all under the same choice code; choices("DRA",
// {"TN", "TNU"}) yields two effects, DRA/TN and DRA/TNU.
std::vector<ClientOptionEffect> choices(const char* code, std::initializer_list<const char*> abbrevs) {
    std::vector<ClientOptionEffect> out;
    for (const char* a : abbrevs)
        out.push_back({Kind::RoomChoice, code, a});
    return out;
}

// Species effects carry no choice code.
std::vector<ClientOptionEffect> species(std::initializer_list<const char*> abbrevs) {
    std::vector<ClientOptionEffect> out;
    for (const char* a : abbrevs)
        out.push_back({Kind::Species, "", a});
    return out;
}

const std::vector<OptionEffects>& optionTable() {
    // Built once on first use as a function-local static and shared by every later lookup; options
    // are searched in the order they are pushed here.
    static const std::vector<OptionEffects> table = [] {
        std::vector<OptionEffects> t;
        const std::pair<const char*, const char*> boxes[] = {
            {"Regular", "STD"}, {"Value", "VAL"},      {"Deluxe", "DLX"},  {"Ultimate", "ULT"},
            {"Basics", "BLD"},  {"Contractor", "CON"}, {"PaintBox", "PNT"}};
        for (const auto& [o, a] : boxes)
            t.push_back({o, {{Kind::BoxSet, "", a}}});
        const std::pair<const char*, const char*> frameless[] = {
            {"FA_WoodGrain", "FM"}, {"FA_Grey", "FG"}, {"FA_White", "FW"}, {"FA_Plywood", "FBY"}};
        for (const auto& [o, a] : frameless)
            t.push_back({o, {{Kind::FramelessBox, "", a}}});
        const std::pair<const char*, const char*> catalogs[] = {
            {"Pellora", "DEF"},         {"DrovikBasics", "HBB"},    {"FirstUpgrade", "HFU"},
            {"TessoraStock", "HES"},    {"TessoraCustom", "HEC"},   {"FA_TradWoods", "ETW"},
            {"FA_ExoticWoods", "EEW"},  {"FA_Foils", "EFO"},        {"FA_Metals", "EMT"},
            {"FA_TessoraStock", "EES"}, {"FA_TessoraCustom", "EEC"}};
        for (const auto& [o, a] : catalogs)
            t.push_back({o, {{Kind::Catalog, "", a}}});
        const std::tuple<const char*, const char*, const char*> woods[] = {
            {"Oak", "O", "OAK"},   {"Hickory", "H", "HKY"}, {"Alder", "R", "ALD"},
            {"Maple", "M", "MAP"}, {"Cherry", "C", "CHR"},  {"Birch", "B", "BIR"}};
        // Each wood withholds two things: its species by the short code and its styles by the
        // column name, so "Oak" gives Species O and StylesOfSpecies OAK.
        for (const auto& [o, s, column] : woods)
            t.push_back({o, {{Kind::Species, "", s}, {Kind::StylesOfSpecies, "", column}}});
        // Rustics withholds four species but, unlike the woods above, no styles.
        t.push_back({"Rustics", species({"Y", "E", "K", "I"})});
        t.push_back({"FiberDrawers", choices("DRA", {"RF"})});
        t.push_back({"DovetailMid", choices("DRA", {"DF2", "DF2S", "DE2"})});
        t.push_back({"DovetailBLUM", choices("DRA", {"DFE", "DFS", "DFD", "DE"})});
        t.push_back({"Tandem", choices("DRA", {"TN", "TNU"})});
        t.push_back({"Stainless", choices("DRA", {"SS", "SSM"})});
        t.push_back({"DoorNoPrep", choices("HAN", {"NP"})});
        t.push_back({"DoorFingerGrip", choices("HAN", {"FGU"})});
        t.push_back({"StandardHinges", choices("HIN", {"EHS", "EF"})});
        t.push_back({"SoftCloseHinges", choices("HIN", {"HSC", "FSC"})});
        return t;
    }();
    return table;
}

}  // namespace

// A linear scan that returns a copy of the first match; an unknown option gives an empty list,
// which the switch below then never enters.
std::vector<ClientOptionEffect> fClientOptionEffects(const std::string& option) {
    for (const auto& o : optionTable())
        if (option == o.option) return o.effects;
    return {};
}

void pGoSetUpCustomerSpecifics(TCatalog& catalog, TQuote& quote, const std::string& salesmanId) {
    // The defaults are set and the catalog is switched to the client flags before any option is
    // applied; a user without a column stops there with the defaults alone.
    catalog.pSetRmParmChoicesClientDefaults();
    catalog.pSetCabConstClientDefaults();
    catalog.pSetSpecieChoicesClientDefaults();
    catalog.pSetCatalogChoicesClientDefaults();
    catalog.pSetCabStylesClientDefaults();
    catalog.pSetGlobalEnabledType("Client");
    // A user without a column of their own has no option set.
    if (!quote.fHasClientField(salesmanId)) return;
    // The true options are gathered in a block of their own, so its read transaction ends before
    // any catalog call below.
    std::vector<std::string> options;
    {
        quote.ensureOpen("ClientSettings");
        auto tx = quote.beginRead({"ClientSettings"});
        for (const auto& r :
             quote.engine().query("SELECT OptionName FROM ClientSettings ORDER BY OptionName", {}))
            if (quote.fGetClientData(r.s("OptionName"), salesmanId)) options.push_back(r.s("OptionName"));
    }
    // Effects apply in option-name order; an option without a table entry adds nothing, and only
    // RoomChoice passes its choice code on.
    for (const auto& option : options)
        for (const auto& e : fClientOptionEffects(option)) {
            switch (e.kind) {
                case Kind::BoxSet:
                    catalog.pDisableCabBoxConst(e.abbrev);
                    break;
                case Kind::FramelessBox:
                    catalog.pDisableFACabBoxConst(e.abbrev);
                    break;
                case Kind::Catalog:
                    catalog.pDisableCatalogChoice(e.abbrev);
                    break;
                case Kind::Species:
                    catalog.pDisableSpecieChoice(e.abbrev);
                    break;
                case Kind::StylesOfSpecies:
                    catalog.pDisableStylesBySpecie(e.abbrev);
                    break;
                case Kind::RoomChoice:
                    catalog.pDisableRoomParmChoices(e.code, e.abbrev);
                    break;
            }
        }
}

}  // namespace lumenta
