/*
 * Declares every table of the quote store as data and hands the declarations out. Small helpers
 * each make a field of one type, and per-table builders fill a TableSchema's name, ordered fields
 * and indexes. build() gathers the tables in the order the store is created. quoteStoreSchemas
 * builds that list once, on first call, and every later caller gets the same vector. quoteSchema
 * looks tables up in it by name, and roomParmFields derives its names from the QuoteRooms
 * declaration, so editing roomFields changes both the table and that list.
 */
#include "quote/QuoteSchema.h"

#include <stdexcept>

#include "app/data/Value.h"

namespace lumenta {

namespace {

// Every helper except T gives width 0; only text fields carry a width.
FieldDef I(std::string n) { return {std::move(n), FieldType::Integer, 0}; }
FieldDef S(std::string n) { return {std::move(n), FieldType::Short, 0}; }
FieldDef D(std::string n) { return {std::move(n), FieldType::Double, 0}; }
FieldDef M(std::string n) { return {std::move(n), FieldType::Money, 0}; }
FieldDef L(std::string n) { return {std::move(n), FieldType::Logical, 0}; }
FieldDef Dt(std::string n) { return {std::move(n), FieldType::Date, 0}; }
FieldDef Memo(std::string n) { return {std::move(n), FieldType::Memo, 0}; }
// Text fields default to 20 characters; most callers pass the width explicitly, e.g. T("State",
// 2).
FieldDef T(std::string n, int w = 20) { return {std::move(n), FieldType::Text, w}; }

TableSchema headers() {
    TableSchema t;
    t.name = "QuoteHeaders";
    t.fields = {I("QuoteNo"), T("PriceVers", 4), T("PONo", 30), I("InvoiceNo"), L("Archived"),
                Dt("EarlyDeliveryDate"), Dt("LateDeliveryDate"), T("QuoteTitle", 80), Dt("QuoteDate"),
                Dt("InstallDate"), S("RoomCount"), T("LastName", 30), T("FirstName", 30),
                T("Address1", 30), T("Address2", 30), T("City", 30), T("State", 2), T("Zip", 10),
                T("HomePhone", 15), T("BusPhone", 15), T("SalesPersn", 20), T("ShipName", 30),
                T("ShipAddress1", 25), T("ShipAddress2", 25), T("ShipCity", 20), T("ShipState", 2),
                T("ShipZip", 10), T("ShipContact", 30), T("ShipPhone", 15), T("ShipCellular", 15),
                T("ShipBeeper", 15), L("RushOrder"), T("Comment1", 70), T("Comment2", 70),
                T("Comment3", 70), T("EmailStatus", 70), L("Replacement"), T("OriginalOrderNo", 10),
                T("OriginalPONo", 25), D("QuoteMult"), D("DealerMult"), L("Editing"),
                T("CurrentEditor", 50), L("Discounted"), D("DiscAmt"), Memo("Notes"),
                T("OrderType", 20), T("ShipMethod", 20), T("Marketing", 20), Dt("EffectiveDate"),
                T("SalesManId", 6), D("CustomerTotal"), D("DealerTotal"), T("WinVersion", 20),
                T("ScreenRes", 20), T("CellPhone", 15), T("ProgramType", 5), L("SixWeekLeadTime")};
    // Each index is {name, fields, flag}; of these four, only PRIMARY over QuoteNo has the flag
    // set.
    t.indexes = {{"PRIMARY", {"QuoteNo"}, true},
                 {"PONO", {"PONo"}, false},
                 {"QUOTETITLE", {"QuoteTitle"}, false},
                 {"LASTNAME", {"LastName"}, false}};
    return t;
}

// Builds QuoteRooms' columns in this exact order: five identity fields, Parm1..Parm13, fourteen
// 10-wide abbreviation fields, then abbreviations interleaved with Parm14..Parm18, the two totals
// and three Custom fields, then 26 abbreviation/number pairs. Parameter numbers run from 1 to 44
// without gaps, and roomParmFields reads this list.
std::vector<FieldDef> roomFields() {
    std::vector<FieldDef> f = {I("QuoteNo"), S("RoomId"), S("RoomNo"), T("RoomName", 20), L("DuoTone")};
    // Parm1 to Parm13 are all Short.
    for (int i = 1; i <= 13; ++i) f.push_back(S("Parm" + std::to_string(i)));
    for (const char* a : {"STY", "FIN", "FOP", "FN1", "FO1", "FN2", "FO2", "HIN", "DRA", "HAN", "HDO",
                          "HDR", "PAK", "FSN"})
        f.push_back(T(a, 10));
    // From here, numbered parameters and 10-wide abbreviation fields alternate, so each field's
    // column position depends on this exact sequence.
    f.push_back(S("Parm14"));
    f.push_back(T("FS1", 10));
    f.push_back(S("Parm15"));
    f.push_back(T("FS2", 10));
    f.push_back(S("Parm16"));
    f.push_back(T("FPR", 10));
    f.push_back(S("Parm17"));
    f.push_back(D("CustomerTotal"));
    f.push_back(D("DealerTotal"));
    for (const char* a : {"CustomFIN", "CustomFN1", "CustomFN2"}) f.push_back(T(a, 10));
    f.push_back(T("CBX", 10));
    f.push_back(S("Parm18"));
    // Abbreviation, then its number; the integer-typed numbers are marked.
    struct P { const char* abbrev; int no; bool wide; };
    // wide picks the parameter's type: true gives Integer and false gives Short. E.g. {"UPD", 19,
    // true} adds T("UPD", 10) then I("Parm19"), and {"EXT", 23, false} adds T("EXT", 10) then
    // S("Parm23"). The numbers continue from 19 to 44 after Parm18.
    const P pairs[] = {{"UPD", 19, true},   {"DRF", 20, true},   {"SPC", 21, true},   {"CAT", 22, true},
                       {"EXT", 23, false},  {"CUPD", 24, true},  {"CLOD", 25, true},  {"CDFS", 26, true},
                       {"CDFD", 27, true},  {"COE-U", 28, false}, {"CIE-U", 29, false}, {"CSW-U", 30, false},
                       {"CPN-U", 31, false}, {"COE-L", 32, false}, {"CIE-L", 33, false}, {"CSW-L", 34, false},
                       {"CPN-L", 35, false}, {"COE-S", 36, false}, {"CIE-S", 37, false}, {"CSW-S", 38, false},
                       {"CPN-S", 39, false}, {"COE-D", 40, false}, {"CIE-D", 41, false}, {"CSW-D", 42, false},
                       {"CPN-D", 43, false}, {"FCB", 44, true}};
    // Each pair yields two columns, so the 26 entries add 52 fields.
    for (const auto& p : pairs) {
        f.push_back(T(p.abbrev, 10));
        std::string n = "Parm" + std::to_string(p.no);
        f.push_back(p.wide ? I(n) : S(n));
    }
    return f;
}

TableSchema rooms() {
    TableSchema t;
    t.name = "QuoteRooms";
    t.fields = roomFields();
    // The PRIMARY index spans QuoteNo and RoomId together, the same leading pair that the parts,
    // mods and custom-cabinet keys start with.
    t.indexes = {{"PRIMARY", {"QuoteNo", "RoomId"}, true}};
    return t;
}

TableSchema parts() {
    TableSchema t;
    t.name = "QuoteParts";
    t.fields = {I("QuoteNo"), S("RoomId"), S("PartId"), S("GroupNo"), S("ClassNo"), S("Qty"),
                T("PartName", 16), I("ModsMask"), S("FinishSType"), S("HingeSType"), S("BlindSType"),
                S("ModCount"), S("DrwCt4"), S("DrwCt7"), D("DrwAmt4"), D("DrwAmt7"), S("HingeCt"),
                D("HingeAmt"), D("ShipUnit"), D("Cubes"), D("FEAmt"), D("ListPrice"), D("ModsAmt"),
                S("DoorPullCt"), S("DrwPullCt"), S("GripCT"), L("CNA"), D("GripAmt"), T("PONC", 40),
                D("TotalPrice"), S("PartType"), D("Height"), D("Width"), I("ModsMask2"),
                T("PartStyle", 30), T("PartFinish", 30), I("FinEndsCt"), S("UpperDoorCt"),
                D("UpperDoorAmt"), S("LowerDoorCt"), D("LowerDoorAmt"), S("TallDoorCt"),
                D("TallDoorAmt"), S("DFCt"), D("DFAmt"), I("DeepDFCt"), D("DeepDFAmt")};
    // Parts extend the room key with PartId; ROOMIDINDEX covers RoomId alone, without the quote
    // number.
    t.indexes = {{"PRIMARY", {"QuoteNo", "RoomId", "PartId"}, true}, {"ROOMIDINDEX", {"RoomId"}, false}};
    return t;
}

TableSchema mods() {
    TableSchema t;
    t.name = "QuoteMods";
    t.fields = {I("QuoteNo"), S("RoomId"), S("PartId"), S("ModId"), T("ModCode", 6), S("ModNo"),
                S("ModQty"), D("ModDimens"), S("NoStiles"), T("ModSide", 6), S("ModPrompt"),
                T("ModComment", 60), D("SingleLP"), D("ListPrice"), L("MNA"), T("ModStyle", 30),
                T("ModFinish", 30)};
    // Mods extend the part key with ModId; MODCODEINDEX covers ModCode only.
    t.indexes = {{"PRIMARY", {"QuoteNo", "RoomId", "PartId", "ModId"}, true},
                 {"MODCODEINDEX", {"ModCode"}, false}};
    return t;
}

TableSchema addOns() {
    TableSchema t;
    t.name = "QuoteAddOns";
    t.fields = {I("QuoteNo"), S("RoomId"), S("AddOnId"), S("Qty"), T("AddOnName", 30), M("AddOnPrice"),
                L("WithTax"), M("AddOnTax"), M("TPrice"), M("NTPrice")};
    // Unlike the other quote tables, this PRIMARY index puts AddOnId before RoomId, and QUOTEROOM
    // covers the quote-and-room pair on its own. Prices here use the Money type where the other
    // tables use Double.
    t.indexes = {{"PRIMARY", {"QuoteNo", "AddOnId", "RoomId"}, true},
                 {"QUOTEROOM", {"QuoteNo", "RoomId"}, false}};
    return t;
}

// Dealer fields are added in three stages, and their concatenation is the column order: the
// counters and CustomerNo, then the five 50-wide quote lines, then the rest appended at the end.
TableSchema dealer() {
    TableSchema t;
    t.name = "Dealer";
    t.fields = {I("LastQuoteNo"), I("CurrentQuoteNo"), I("OnExitQuoteNo"), S("CustomerNo")};
    // The spellings differ in case ("Quoteline1" but "QuoteLine2"). dealerRecord in QuoteSetup
    // uses the same names, so both must change together.
    for (const char* q : {"Quoteline1", "QuoteLine2", "QuoteLine3", "QuoteLine4", "QuoteLine5"})
        t.fields.push_back(T(q, 50));
    const std::vector<FieldDef> rest = {
        T("CompanyName", 30), T("BusAddress1", 25), T("BusAddress2", 25), T("BusCity", 20),
        T("BusState", 2), T("BusZip", 10), T("BusPhone", 15), T("BusFax", 15), T("EMail", 40),
        T("BusContact", 30), T("ShipName", 30), T("ShipAddress1", 25), T("ShipAddress2", 25),
        T("ShipCity", 20), T("ShipState", 2), T("ShipZip", 10), T("ShipContact", 30), T("ShipPhone", 15),
        T("ShipCellular", 15), T("ShipBeeper", 15), D("ActiveQMultpl"), D("QuoteMultpl1"),
        D("QuoteMultpl2"), D("QuoteMultpl3"), D("QuoteMultpl4"), D("ActiveDMultpl"), D("DealerMultpl1"),
        D("DealerMultpl2"), L("ShowInstallPrice"), T("DInstallType", 15), D("DInstallFactor"),
        L("ShowFreightPrice"), D("DFreightFactor"), D("DFreightMin"), L("ShowDealerCost"), D("SalesTax"),
        D("DealerMultpl3"), D("DealerMultpl4"), D("DealerMultpl5"), D("DealerMultpl6"), I("PageLength"),
        L("AskDisk"), T("DiskDrive", 3), S("PkgDefault"), L("TaxOnFreight"), T("EMailHostName", 60),
        T("EMailSendTo", 60), T("EMailReplyTo", 60), T("EMailUserId", 60), T("EMailSMTPPortId", 10),
        D("DFreightMax"), T("PassWord", 8), T("EMailHostNameSec", 60), T("EMailUserIdSec", 60),
        T("EMailHostNameThird", 60), T("EMailUserIdThird", 60), S("TTPartIdLoc"), S("TTPartNameLoc"),
        I("TTPartQtyLoc"), S("TTPartFSLoc"), S("TTPartHSLoc"), S("TTPartBSLoc"), S("RoomParmHeight"),
        L("SixWeekLeadTimeDefault"), S("TTPartMCLoc"), I("SearchTextSize")};
    t.fields.insert(t.fields.end(), rest.begin(), rest.end());
    // Dealer's only index, PRIMARY on CustomerNo, has the flag false, unlike the PRIMARY indexes
    // of the quote tables.
    t.indexes = {{"PRIMARY", {"CustomerNo"}, false}};
    return t;
}

// The defaults give ".adt" and encryption. In build(), only ImportList turns encryption off, and
// only ImportList and QuoteCustomCabinets pass ".ADT". The tables built above leave extension and
// encryption at TableSchema's own values.
TableSchema simple(std::string name, std::vector<FieldDef> fields, std::vector<IndexDef> idx,
                   std::string ext = ".adt", bool encrypted = true) {
    TableSchema t;
    t.name = std::move(name);
    t.fields = std::move(fields);
    t.indexes = std::move(idx);
    t.extension = std::move(ext);
    t.encrypted = encrypted;
    return t;
}

// The push order is the order quoteStoreSchemas reports, which is the order the set-up creates,
// fills and moves the tables in.
std::vector<TableSchema> build() {
    std::vector<TableSchema> all;
    all.push_back(dealer());
    all.push_back(headers());
    all.push_back(rooms());
    all.push_back(parts());
    all.push_back(mods());
    all.push_back(addOns());
    // QuoteControl has a single QuoteNo field and no index; the set-up inserts QuoteNo 1 as its
    // one row.
    all.push_back(simple("QuoteControl", {I("QuoteNo")}, {}));
    all.push_back(simple("QuoteRoomNames", {T("RoomName", 20)}, {{"ROOMNAME", {"RoomName"}, false}}));
    all.push_back(simple("QuoteShipTo",
                         {T("ShipName", 30), T("ShipAddress1", 25), T("ShipAddress2", 25), T("ShipCity", 20),
                          T("ShipState", 2), T("ShipZip", 10), T("ShipContact", 30), T("ShipPhone", 15),
                          T("ShipCellular", 15), T("ShipBeeper", 15), L("Default"), S("RecNo")},
                         {{"SHIPNAME", {"ShipName"}, false}, {"Default", {"Default"}, false},
                          {"RecNo", {"RecNo"}, false}}));
    all.push_back(simple("CabStyleForecast",
                         {T("StyleAbbrev", 3), T("SpecieColumn", 3), Dt("ForecastDate"), D("Surcharge")},
                         {{"PRIMARY", {"StyleAbbrev"}, false}, {"SPECIES", {"SpecieColumn"}, false}}));
    all.push_back(simple("AcrossAllStyles", {S("RoomID"), T("StyleName", 40), D("Amount")},
                         {{"PRIMARY", {"RoomID", "StyleName"}, false}}));
    // Passwords are kept as salted hashes, which need more room than the clear text did.
    all.push_back(simple("UserInfo",
                         {T("SalesmanId", 6), T("MachineName", 16), T("UserName", 20), T("Password", 128),
                          L("SeeAllQuotes"), L("ShowReports"), L("UseClientSettings")},
                         {{"PRIMARY", {"SalesmanId"}, false}}));
    all.push_back(simple("VersionInfo", {T("VersionCategory", 20), T("VersionInfo", 15)},
                         {{"PRIMARY", {"VersionCategory"}, false}}));
    all.push_back(simple("ClientSettings", {T("OptionName", 20), L("CDefault"), T("Description", 40)},
                         {{"PRIMARY", {"OptionName"}, false}}));
    all.push_back(simple("ImportList", {T("FileName", 80), I("FileSize")}, {}, ".ADT", false));
    all.push_back(simple("PONCCodes",
                         {I("Class"), T("Code", 10), T("PONC", 40), T("Headings", 40), L("VT")},
                         {{"PRIMARY", {"Class", "Code"}, false}}));
    all.push_back(simple("PosFracDec", {S("Position"), T("Fraction", 10), D("Decimal")},
                         {{"PRIMARY", {"Position"}, false}}));
    all.push_back(simple("PosFracDecMetric", {S("Position"), T("Fraction", 10), D("Decimal")},
                         {{"PRIMARY", {"Position"}, false}}));
    // The cost of a custom cabinet (part type 100), entered by the dealer: one row per part.
    all.push_back(simple("QuoteCustomCabinets",
                         {I("QuoteNo"), S("RoomId"), S("PartId"), T("Description", 80), M("Cost")},
                         {{"PRIMARY", {"QuoteNo", "RoomId", "PartId"}, true}}, ".ADT"));
    return all;
}

}  // namespace

// A function-local static is built on the first call only, thread-safely since C++11. If build()
// throws, the next call tries again. The returned reference stays valid for the rest of the
// program.
const std::vector<TableSchema>& quoteStoreSchemas() {
    static const std::vector<TableSchema> all = build();
    return all;
}

// Linear search with iequals, so "quoteheaders" finds QuoteHeaders; the first match wins. The
// returned reference points into the static list.
const TableSchema& quoteSchema(std::string_view name) {
    for (const auto& t : quoteStoreSchemas())
        if (iequals(t.name, name)) return t;
    throw std::out_of_range("no quote table " + std::string(name));
}

// Returns a fresh vector on each call. Each name must match a declared schema, because the set-up
// passes it to quoteSchema, which throws on unknown names.
std::vector<std::string> quoteTemplateTables() {
    return {"QuoteHeaders", "QuoteRooms", "QuoteParts", "QuoteMods", "QuoteAddOns", "QuoteControl", "QuoteShipTo"};
}

// Computed once from the QuoteRooms declaration. Identity fields, both totals and every name
// starting with "Custom" are dropped. That leaves 88 names in column order: Parm1..Parm44 and the
// 44 abbreviation fields (STY..FSN, FS1, FS2, FPR, CBX and the 26 paired ones).
const std::vector<std::string>& roomParmFields() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> r;
        for (const auto& f : quoteSchema("QuoteRooms").fields) {
            // rfind with position 0 is a prefix test: it matches "Custom" only at the start, so
            // CustomFIN, CustomFN1 and CustomFN2 are skipped.
            if (f.name == "QuoteNo" || f.name == "RoomId" || f.name == "RoomNo" || f.name == "RoomName" ||
                f.name == "DuoTone" || f.name == "CustomerTotal" || f.name == "DealerTotal" ||
                f.name.rfind("Custom", 0) == 0)
                continue;
            r.push_back(f.name);
        }
        return r;
    }();
    return names;
}

}  // namespace lumenta
