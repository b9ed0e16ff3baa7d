// lumenta-cli quote ... and version-info ...: quotes of the store and its version entries.
#include "cli/QuoteCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Money.h"
#include "core/NumberText.h"
#include "core/Text.h"
#include "quote/QuoteRecords.h"
#include "quote/QuoteSchema.h"
#include "quote/QuoteSetup.h"
#include "quote/Workstation.h"
#include "ui/DealerRegistry.h"
#include "ui/DlgReplace.h"
#include "ui/VersionIdentity.h"
#include "ui/PrMain.h"

namespace lumenta::cli::quotecmd {

// The quote store is always opened. The catalog is opened only for CatalogUse::Required, and
// failing to open it throws before any change is made.
Store openStore(CliContext& c, CatalogUse use) {
    ProgramContext& ctx = c.program();
    Store s;
    s.quote = openQuoteStore(ctx);
    if (use == CatalogUse::Required) {
        s.catalog = makeQuoteCatalog(ctx);
        if (!s.catalog) throw DbError("The catalog cannot be opened; nothing was changed.");
        // The Store keeps the owning catalog pointer; the quote store only receives the raw one.
        s.quote->setCatalog(s.catalog.get());
    }
    // The workstation's dealer and the running version, read as the window reads them.
    IniDealerRegistry registry;
    // The identity object is a temporary. It is kept only long enough for pGetVersionNo to run
    // against the freshly opened store.
    VersionIdentity(*s.quote, ctx.session(), registry, readWorkstationInfo(), dealerIdSeedFromClock())
        .pGetVersionNo({});
    return s;
}

int number(const std::string& text, const std::string& what) {
    // An empty result, meaning the text is not a whole number, becomes a usage error naming the
    // argument, for example "Q must be a whole number".
    auto v = parseInteger<int>(text);
    if (!v) throw UsageError(what + " must be a whole number, not \"" + escapedField(text) + "\".");
    return *v;
}

double money(const std::string& text, const std::string& what) {
    auto v = parseReal(text);
    // Both unparsable text and an amount outside the sane range are rejected with the same
    // message.
    if (!v || !isSaneAmount(*v))
        throw UsageError(what + " must be a number from -1e9 to 1e9, not \"" + escapedField(text) + "\".");
    return *v;
}

Value fieldInput(const std::string& table, const std::string& field, const std::string& text) {
    // This overload resolves the name through the schema, so an unknown field is a DbError.
    // Parsing itself is left to the FieldDef overload.
    const FieldDef* f = quoteSchema(table).field(field);
    if (!f) throw DbError(table + " has no field \"" + escapedField(field) + "\".");
    return fieldInput(table, *f, text);
}

Value fieldInput(const std::string& table, const FieldDef& field, const std::string& text) {
    const FieldDef* f = &field;
    // Fields kept by the program are refused for every table before any parsing happens.
    if (QuoteRecords::keptByProgram(table, f->name))
        throw std::invalid_argument(f->name + " is kept by the program and cannot be set.");
    // The radio groups of the customer page offer these values only.
    const std::pair<const char*, const std::vector<std::string>*> choices[] = {
        {"OrderType", &orderTypeCaptions()},
        {"ShipMethod", &shipMethodCaptions()},
        {"Marketing", &marketingCaptions()}};
    // Captions are enforced only for QuoteHeaders. Empty text is allowed, so the field can be
    // cleared. The comparison is exact and case-sensitive: "retail" fails if the caption is
    // "Retail".
    for (const auto& [name, captions] : choices)
        if (table == "QuoteHeaders" && f->name == name && !text.empty() &&
            std::find(captions->begin(), captions->end(), text) == captions->end())
            throw std::invalid_argument(f->name + " is not one of the choices: \"" + escapedField(text) +
                                        "\".");
    // The value is built according to the field's type by QuoteRecords::fromInput.
    return QuoteRecords::fromInput(*f, text);
}

void selectQuote(TQuote& q, int quoteNo) {
    if (!q.FindQuote(quoteNo)) throw DbError("Quote " + std::to_string(quoteNo) + " does not exist.");
}

std::string lockIdentity(TQuote& q) {
    // The comparison is exact, so any entry other than "True" ("true", "1", or nothing) counts as
    // not networked and yields an empty identity.
    if (q.fGetVersionInfo("NetWork") != "True") return {};
    return workstationIdentity(readWorkstationInfo());
}

// The checks run in order: the quote must exist (otherwise an exception), the version must allow
// changes, and no other workstation may hold the record. The last two give a message and false,
// which callers turn into exit code 1.
bool enterQuote(CliContext& c, TQuote& q, int quoteNo) {
    selectQuote(q, quoteNo);
    const std::string& running = c.program().session().GlobalVersionData;
    // The running version data from the session is used. When it is empty, the store's own
    // VersionData entry stands in.
    const std::string why = q.fNoChangesReason(running.empty() ? q.fGetVersionInfo("VersionData") : running);
    if (!why.empty()) {
        c.port().info(why);
        return false;
    }
    if (q.fIsRecordLockedMenu(lockIdentity(q))) {
        c.port().info("This Record Is Being Edited By Another User!\r\rPlease select another Quote. ");
        return false;
    }
    return true;
}

void selectRoom(TQuote& q, int roomId) {
    if (!q.FindRoom(roomId))
        throw DbError("Quote " + std::to_string(q.fGetQuoteNo()) + " has no room " + std::to_string(roomId) + ".");
}

void selectPart(TQuote& q, int partId) {
    if (!q.FindPart(partId))
        throw DbError("Room " + std::to_string(q.fGetRoomIdInteger()) + " has no part " + std::to_string(partId) + ".");
}

std::string jsonString(const std::string& s) {
    std::string o = "\"";
    // Bytes are taken as unsigned, so bytes of 0x80 and above pass through unchanged and UTF-8
    // text stays intact.
    for (unsigned char ch : s) {
        switch (ch) {
        case '"': o += "\\\""; break;
        case '\\': o += "\\\\"; break;
        case '\n': o += "\\n"; break;
        case '\r': o += "\\r"; break;
        case '\t': o += "\\t"; break;
        default:
            if (ch < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", ch);
                o += buf;
            } else {
                o += static_cast<char>(ch);
            }
        }
    }
    return o + "\"";
}

std::string jsonNumber(double v, int significant) {
    // JSON has no NaN or infinity, so non-finite values are written as null.
    return std::isfinite(v) ? formatReal(v, significant) : "null";
}

namespace {
FieldDef fieldOf(const std::string& table, const std::string& name, const Value& v) {
    // An out_of_range thrown by the schema lookup is swallowed, so tables or columns the schema
    // lacks still print.
    try {
        if (const FieldDef* f = quoteSchema(table).field(name)) return *f;
    } catch (const std::out_of_range&) {
    }
    // Without a schema definition, the type is inferred from the value: integer, real, or
    // otherwise text.
    if (v.isInt()) return {name, FieldType::Integer, 0};
    if (v.isReal()) return {name, FieldType::Double, 0};
    return {name, FieldType::Text, 0};
}

bool hidden(const std::vector<std::string>& hide, const std::string& n) {
    // Hidden names match case-insensitively, so "password" also hides "PassWord".
    for (const auto& h : hide)
        if (iequals(h, n)) return true;
    return false;
}

std::string jsonValue(const FieldDef& f, const Value& v) {
    // Null comes first, so a null of any type is JSON null. Otherwise the schema type, not the
    // stored value, chooses the form. Logical becomes true/false, the integer kinds use toInt,
    // Double and Money go through jsonNumber, and everything else, dates included, becomes a
    // string.
    if (v.isNull()) return "null";
    switch (f.type) {
    case FieldType::Logical: return v.toBool() ? "true" : "false";
    case FieldType::Integer:
    case FieldType::Short:
    case FieldType::AutoInc: return std::to_string(v.toInt());
    case FieldType::Double:
    case FieldType::Money: {
        return jsonNumber(v.toDouble());
    }
    default: return jsonString(v.toString());
    }
}
}  // namespace

void jsonFields(std::ostream& os, const std::string& table, const Row& row, bool& first,
                const std::vector<std::string>& hide) {
    // Only "name": value pairs are written, with no braces. `first` is shared with the caller and
    // is set false after the first pair, so pairs from several calls join with correct commas.
    const auto& names = row.names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (hidden(hide, names[i])) continue;
        const Value& v = row.at(i);
        os << (first ? "" : ", ") << jsonString(names[i]) << ": " << jsonValue(fieldOf(table, names[i], v), v);
        first = false;
    }
}

void textFields(std::ostream& os, const std::string& table, const Row& row, const std::string& indent, bool skipEmpty,
                const std::vector<std::string>& hide) {
    const auto& names = row.names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (hidden(hide, names[i])) continue;
        const Value& v = row.at(i);
        // Display formatting follows the schema type, or the type inferred from the value.
        FieldDef f = fieldOf(table, names[i], v);
        std::string shown = QuoteRecords::display(f, v);
        // With skipEmpty, a field whose display is "0" is dropped as well as an empty one, so a
        // genuine zero is hidden too.
        if (skipEmpty && (shown.empty() || shown == "0")) continue;
        os << indent << names[i] << ": " << escapedField(shown) << "\n";
    }
}

namespace {

// ---- quote ------------------------------------------------------------------------------

int quoteNew(CliContext& c, Store& s) {
    auto title = c.args.option("title");
    auto last = c.args.option("last-name");
    auto firstName = c.args.option("first-name");
    auto orderType = c.args.option("order-type");
    auto ship = c.args.option("ship-method");
    auto marketing = c.args.option("marketing");
    // The positional words include "new" itself, so anything beyond it is refused.
    if (c.args.positional().size() != 1) throw UsageError("quote new takes options only.");
    const Session& session = c.program().session();
    TQuote& q = *s;
    // Every value is checked before the header is started.
    std::vector<std::pair<std::string, Value>> fields;
    // Each option given is parsed first. A bad value throws before pStartNewHeader, so no header
    // is left half built.
    for (const auto& [name, value] : {std::pair{"QuoteTitle", title}, std::pair{"LastName", last},
                                      std::pair{"FirstName", firstName}, std::pair{"OrderType", orderType},
                                      std::pair{"ShipMethod", ship}, std::pair{"Marketing", marketing}})
        if (value) fields.emplace_back(name, fieldInput("QuoteHeaders", name, *value));
    q.pStartNewHeader(session.GlobalDealerId, session.GlobalVersionDate, session.GlobalProgramType);
    for (const auto& [name, value] : fields) {
        // OrderType goes through pApplyOrderType rather than a plain field write.
        if (name == "OrderType")
            pApplyOrderType(q, value.toString());
        else
            q.pSetHeaderField(name, value);
    }
    // The window's Accept: number, first room with its catalog, ship-to, price version.
    if (!q.fAcceptNewQuote(session.GlobalProgramType, session.GlobalVersionData, session.GlobalVersionDate,
                           s.catalog.get()))
        return 1;
    // The log entry is written only after Accept succeeds, so it carries the quote's assigned
    // number.
    c.program().clientLog().pWriteLog(session.GlobalDealerId,
                                      "Quote # " + std::to_string(q.fGetQuoteNo()) + " added.", 1);
    c.out << q.fGetQuoteNo() << "\n";
    return 0;
}

// One line of the quote list: number, date, last name, PO number, title, status.
void listLine(std::ostream& os, const Row& h) {
    // The date column is formatted through an inline Date definition rather than printed raw.
    os << h.s("QuoteNo") << "\t" << QuoteRecords::display({"QuoteDate", FieldType::Date, 0}, h["QuoteDate"]) << "\t"
       << escapedField(h.s("LastName")) << "\t" << escapedField(h.s("PONo")) << "\t"
       << escapedField(h.s("QuoteTitle")) << "\t" << escapedField(h.s("EmailStatus")) << "\n";
}

int quoteList(CliContext& c, Store& s) {
    if (c.args.positional().size() != 1) throw UsageError("quote list takes no arguments.");
    TQuote& q = *s;
    // The header filter is cleared so that every quote is listed.
    q.pClearHeaderFilter();
    // Written out only once the whole list was read.
    std::ostringstream os;
    // All reads happen under one read view. The text is buffered, so a failure partway through
    // prints nothing.
    auto view = q.beginRead();
    for (auto n : q.quoteNumbers()) {
        // The numbers come from the store under the same view, so the result of FindQuote is not
        // checked.
        q.FindQuote(static_cast<int>(n));
        listLine(os, q.headerRow());
    }
    view.commit();
    c.out << os.str();
    return 0;
}

// The Search menu: the quote nearest at or after the text on the field's index.
int quoteSearch(CliContext& c, Store& s) {
    auto w = c.args.positional();
    struct Field {
        const char* word;
        const char* index;
        bool upper;  // a last name is looked for upper-cased
    };
    static const Field fields[] = {{"name", "LASTNAME", true}, {"title", "QUOTETITLE", false}, {"po", "PONO", false}};
    const Field* f = nullptr;
    for (const auto& x : fields)
        if (w.size() == 3 && w[1] == x.word) f = &x;
    if (!f) throw UsageError("Expected \"quote search name|title|po TEXT\".");
    TQuote& q = *s;
    q.pClearHeaderFilter();
    q.pSetHeaderTableIndex(f->index);
    const bool found = q.pFindNearestQuote(f->upper ? upperAscii(w[2]) : w[2]);
    // The primary index is restored whether or not a quote was found, before the result is
    // reported.
    q.pSetHeaderTableIndex("PRIMARY");
    if (!found) {
        c.port().info("No quote was found.");
        return 1;
    }
    listLine(c.out, q.headerRow());
    return 0;
}

// Rooms, parts and mods are walked with their First/Next cursors. Each level is entered only when
// First succeeds, so an empty level prints []. Each nesting level keeps its own comma flag.
void showJson(std::ostream& os, TQuote& q) {
    bool first = true;
    os << "{";
    jsonFields(os, "QuoteHeaders", q.headerRow(), first);
    os << (first ? "" : ", ") << "\"rooms\": [";
    bool firstRoom = true;
    if (q.pRoomsFirst()) do {
            os << (firstRoom ? "" : ", ") << "{";
            firstRoom = false;
            bool f = true;
            jsonFields(os, "QuoteRooms", q.roomRow(), f);
            os << (f ? "" : ", ") << "\"parts\": [";
            bool firstPart = true;
            if (q.pPartsFirst()) do {
                    os << (firstPart ? "" : ", ") << "{";
                    firstPart = false;
                    bool pf = true;
                    jsonFields(os, "QuoteParts", q.partRow(), pf);
                    // The three side strings are added as extra keys after the part's own columns.
                    os << ", \"FinishSide\": " << jsonString(q.GetSideString("FinishSType"))
                       << ", \"HingeSide\": " << jsonString(q.GetSideString("HingeSType"))
                       << ", \"BlindSide\": " << jsonString(q.GetSideString("BlindSType")) << ", \"mods\": [";
                    bool firstMod = true;
                    if (q.pModsFirst()) do {
                            os << (firstMod ? "" : ", ") << "{";
                            firstMod = false;
                            bool mf = true;
                            jsonFields(os, "QuoteMods", q.modRow(), mf);
                            os << "}";
                        } while (q.pModsNext());
                    os << "]}";
                } while (q.pPartsNext());
            os << "]}";
        } while (q.pRoomsNext());
    // Add-ons are listed once per quote, outside the rooms, with their RoomId in each row.
    os << "], \"addons\": [";
    bool firstAddOn = true;
    for (const auto& a : q.addOnRows()) {
        os << (firstAddOn ? "" : ", ") << "{";
        firstAddOn = false;
        bool af = true;
        jsonFields(os, "QuoteAddOns", a, af);
        os << "}";
    }
    os << "]}\n";
}

void showText(std::ostream& os, TQuote& q) {
    // The header is printed with skipEmpty set, so empty and zero header fields are left out.
    textFields(os, "QuoteHeaders", q.headerRow(), "", true);
    if (q.pRoomsFirst()) do {
            os << "Room " << q.fGetRoomIdInteger() << ": " << escapedField(q.RoomName()) << "\n";
            Row r = q.roomRow();
            // Room parameters print their raw text and are skipped when empty or "0".
            for (const auto& f : roomParmFields()) {
                std::string v = r.s(f);
                if (!v.empty() && v != "0") os << "  " << f << ": " << escapedField(v) << "\n";
            }
            if (q.pPartsFirst()) do {
                    Row p = q.partRow();
                    os << "  Part " << p.s("PartId") << ": " << escapedField(p.s("PartName")) << "  Qty "
                       << p.s("Qty") << "  Finish " << q.GetSideString("FinishSType") << "  Hinge "
                       << q.GetSideString("HingeSType") << "  Blind " << q.GetSideString("BlindSType")
                       << "\n";
                    if (q.pModsFirst()) do {
                            Row m = q.modRow();
                            os << "    Mod " << m.s("ModId") << ": " << escapedField(m.s("ModCode"))
                               << "  Qty " << m.s("ModQty");
                            if (!m.s("ModComment").empty()) os << "  " << escapedField(m.s("ModComment"));
                            os << "\n";
                        } while (q.pModsNext());
                } while (q.pPartsNext());
        } while (q.pRoomsNext());
    // Prices use the Money display, and "no tax" is appended when WithTax is false.
    for (const auto& a : q.addOnRows())
        os << "Add-on " << a.s("AddOnId") << " (room " << a.s("RoomId")
           << "): " << escapedField(a.s("AddOnName")) << "  "
           << QuoteRecords::display({"", FieldType::Money, 0}, a["AddOnPrice"])
           << (a.b("WithTax") ? "" : "  no tax") << "\n";
}

int quoteShow(CliContext& c, Store& s) {
    bool json = c.args.flag("json");
    auto w = c.args.positional();
    if (w.size() != 2) throw UsageError("Expected \"quote show Q\".");
    // One state of the quote, written out only once all of it was read.
    std::ostringstream os;
    auto view = s->beginRead();
    // The quote is selected inside the read view, so the whole display reflects one state.
    selectQuote(*s, number(w[1], "Q"));
    if (json)
        showJson(os, *s);
    else
        showText(os, *s);
    view.commit();
    c.out << os.str();
    return 0;
}

int quoteCopy(CliContext& c, Store& s) {
    auto w = c.args.positional();
    if (w.size() != 2) throw UsageError("Expected \"quote copy Q\".");
    int from = number(w[1], "Q");
    // Copying checks neither the record lock nor the version; the selected quote is copied under a
    // new number, which is printed.
    selectQuote(*s, from);
    int n = s->fCopyCurrentQuote();
    c.program().clientLog().pWriteLog(c.program().session().GlobalDealerId,
                                      "Quote # " + std::to_string(from) + " copied as Quote # " + std::to_string(n), 2);
    c.out << n << "\n";
    return 0;
}

int quoteDelete(CliContext& c, Store& s) {
    auto w = c.args.positional();
    if (w.size() != 2) throw UsageError("Expected \"quote delete Q\".");
    int n = number(w[1], "Q");
    TQuote& q = *s;
    selectQuote(q, n);
    const std::string dealer = c.program().session().GlobalDealerId;
    // The number is cut to six characters for the messages and log: 1234567 becomes "123456".
    std::string no = std::to_string(n).substr(0, 6);
    if (q.fIsRecordLocked(lockIdentity(q))) {
        c.port().info("This Record Cannot Be Deleted\r\rThis Record Is Being Edited By Another User!");
        c.program().clientLog().pWriteLog(dealer, "Locked Quote Delete Attempt. Quote # " + no, 3);
        return 1;
    }
    q.pClearHeaderFilter();
    // A quote is deletable only when at least two headers exist and it is not quote 1. A store
    // holding only quote 5 refuses, and quote 1 is never deleted.
    auto deletable = [&] { return q.NoHeaders() >= 2 && n != 1; };
    // Every refusal also clears this workstation's record lock before returning 1.
    auto refuse = [&] {
        c.port().info("Unable to Delete the Selected Quote.");
        c.program().clientLog().pWriteLog(dealer, "Protected Quote Delete Attempt. Quote # " + no, 3);
        q.pClearRecordLock(lockIdentity(q));
        return 1;
    };
    if (!deletable()) return refuse();
    // Declining the question clears the record lock as well.
    if (!c.port().confirm("Delete Quote " + no + " ?")) {
        q.pClearRecordLock(lockIdentity(q));
        return 1;
    }
    // Asked again under the write lock: another workstation may have deleted quotes meanwhile.
    auto tx = q.beginWrite(TQuote::quoteTables());
    if (!deletable()) {
        // The rollback happens before refuse, so its lock clearing runs outside the transaction.
        tx.rollback();
        return refuse();
    }
    q.pQuoteDeleteQuote(n);
    tx.commit();
    c.program().clientLog().pWriteLog(dealer, "Quote # " + no + " deleted.", 3);
    return 0;
}

int quoteSet(CliContext& c, Store& s) {
    auto w = c.args.positional();
    if (w.size() != 4) throw UsageError("Expected \"quote set Q FIELD VALUE\".");
    TQuote& q = *s;
    if (!enterQuote(c, q, number(w[1], "Q"))) return 1;
    // fieldInput has already thrown for an unknown field, so the lookup below always finds a
    // definition. The schema's spelling of the name is used for the write.
    const Value v = fieldInput("QuoteHeaders", w[2], w[3]);
    const std::string field = quoteSchema("QuoteHeaders").field(w[2])->name;
    if (field == "OrderType")
        pApplyOrderType(q, v.toString());
    else
        q.pSetHeaderField(field, v);
    return 0;
}

int runQuote(CliContext& c) {
    // words()[0] is the subcommand. The store is opened before dispatch, so even an unknown
    // subcommand opens it first.
    if (c.args.words().empty()) throw UsageError("Missing subcommand.");
    const std::string sub = c.args.words()[0];
    // The catalog is needed only where rooms get catalogs or prices are redone, which is new and
    // convert.
    Store s = openStore(c, sub == "new" || sub == "convert" ? CatalogUse::Required : CatalogUse::None);
    if (sub == "new") return quoteNew(c, s);
    if (sub == "list") return quoteList(c, s);
    if (sub == "show") return quoteShow(c, s);
    if (sub == "copy") return quoteCopy(c, s);
    if (sub == "delete") return quoteDelete(c, s);
    if (sub == "set") return quoteSet(c, s);
    if (sub == "search") return quoteSearch(c, s);
    if (sub == "convert") return quoteConvert(c, s);
    throw UsageError("Unknown subcommand \"" + sub + "\".");
}

const CommandRegistrar quoteCommand(
    "quote",
    "quote new [--title T] [--last-name L] [--first-name F] [--order-type T] [--ship-method M] [--marketing M]\n"
    "quote list\n"
    "quote show Q [--json]\n"
    "quote copy Q\n"
    "quote delete Q\n"
    "quote set Q FIELD VALUE\n"
    "quote search name|title|po TEXT\n"
    "quote convert Q [--report] [--pdf FILE]\n"
    "Create, list, show, copy, delete and change quotes of the quote store; search finds the quote\n"
    "at or after TEXT by customer last name (upper-cased), quote title or PO number. convert moves a\n"
    "quote priced with an older price version to the running one: it prints what changes per line\n"
    "(old and new list price, parts and choices that drop out), writes it as PDF with --pdf, and\n"
    "asks; --report changes nothing.",
    runQuote);

// ---- version-info -----------------------------------------------------------------------

int runVersionInfo(CliContext& c) {
    auto w = c.args.positional();
    Store s = openStore(c, CatalogUse::None);
    if (w.size() == 2 && w[0] == "get") {
        c.out << s->fGetVersionInfo(w[1]) << "\n";
        return 0;
    }
    if (w.size() == 3 && w[0] == "set") {
        // Both strings are parsed only to check them against the VersionInfo schema. The raw text
        // is what gets written.
        fieldInput("VersionInfo", "VersionCategory", w[1]);
        fieldInput("VersionInfo", "VersionInfo", w[2]);
        s->pUpdateVersionInfo(w[1], w[2]);
        return 0;
    }
    throw UsageError("Expected \"version-info get CATEGORY\" or \"version-info set CATEGORY VALUE\".");
}

const CommandRegistrar versionInfoCommand("version-info",
                                          "version-info get CATEGORY\n"
                                          "version-info set CATEGORY VALUE\n"
                                          "Read or write a version entry of the quote store.",
                                          runVersionInfo);

}  // namespace

}  // namespace lumenta::cli::quotecmd
