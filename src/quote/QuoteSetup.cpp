// Initialisation of a new quote store for the default set-up.
#include "quote/QuoteSetup.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <filesystem>
#include <numeric>

#include "core/FileUtil.h"
#include "quote/QuoteRecords.h"
#include "quote/QuoteSchema.h"
#include "quote/QuoteStoreStructure.h"

#ifndef LUMENTA_VERSION_TEXT
// Used only when the build defines no version text; it becomes the ProgramVersion entry in
// VersionInfo.
#define LUMENTA_VERSION_TEXT "0.1.0"
#endif

namespace lumenta {

namespace fs = std::filesystem;

namespace {

// Builds one INSERT from the pairs in their given order, quoting each column name and passing each
// value through QuoteRecords::coerce with its table and column. E.g. {{"Position", 3},
// {"Fraction", "3/32"}} gives INSERT INTO PosFracDec (Position, Fraction) VALUES (?, ?), with the
// names quoted. The table name goes in as written, so callers pass schema names.
void insert(TableEngine& e, const std::string& table, const Fields& values) {
    std::string cols, marks;
    Params p;
    for (const auto& [n, v] : values) {
        cols += (cols.empty() ? "" : ", ") + quoteIdent(n);
        marks += marks.empty() ? "?" : ", ?";
        p.push_back(QuoteRecords::coerce(table, n, v));
    }
    e.exec("INSERT INTO " + table + " (" + cols + ") VALUES (" + marks + ")", p);
}

// The initial Dealer row. Its names must match Dealer's declared spellings, Quoteline1 included,
// and any field not listed is left out of the INSERT. All three quote counters start at 1.
Fields dealerRecord() {
    return {{"LastQuoteNo", 1},
            {"CurrentQuoteNo", 1},
            {"OnExitQuoteNo", 1},
            {"CustomerNo", 1001},
            {"Quoteline1", "Sample Kitchen Studio"},
            {"QuoteLine2", "100 Main Street"},
            {"QuoteLine3", "Springfield, IL 62701"},
            {"QuoteLine4", "(555) 010-0100"},
            {"QuoteLine5", "Thank you for your business!"},
            {"CompanyName", "Sample Kitchen Studio"},
            {"BusAddress1", "100 Main Street"},
            {"BusCity", "Springfield"},
            {"BusState", "IL"},
            {"BusZip", "62701"},
            {"BusPhone", "(555) 010-0100"},
            {"BusFax", "(555) 010-0101"},
            {"EMail", "orders@example.com"},
            {"BusContact", "Store Manager"},
            {"ShipName", "Sample Kitchen Studio"},
            {"ShipAddress1", "100 Main Street"},
            {"ShipCity", "Springfield"},
            {"ShipState", "IL"},
            {"ShipZip", "62701"},
            {"ShipContact", "Receiving"},
            {"ShipPhone", "(555) 010-0100"},
            {"ActiveQMultpl", 2.0},
            {"QuoteMultpl1", 2.0},
            {"QuoteMultpl2", 1.9},
            {"QuoteMultpl3", 1.8},
            {"QuoteMultpl4", 1.7},
            {"ActiveDMultpl", 0.5},
            {"DealerMultpl1", 0.5},
            {"DealerMultpl2", 0.48},
            {"DealerMultpl3", 0.46},
            {"DealerMultpl4", 0.44},
            {"DealerMultpl5", 0.0},
            {"DealerMultpl6", 0.0},
            {"ShowInstallPrice", true},
            {"DInstallType", "Percent Actual"},
            {"DInstallFactor", 10.0},
            {"ShowFreightPrice", true},
            {"DFreightFactor", 45.0},
            {"DFreightMin", 150.0},
            {"DFreightMax", 0.0},
            {"ShowDealerCost", true},
            {"SalesTax", 6.5},
            {"PageLength", 58},
            {"AskDisk", false},
            {"DiskDrive", "A:"},
            {"PkgDefault", 0},
            {"TaxOnFreight", false},
            {"EMailSMTPPortId", "21"},
            {"TTPartIdLoc", 1},
            {"TTPartNameLoc", 2},
            {"TTPartQtyLoc", 3},
            {"TTPartFSLoc", 4},
            {"TTPartHSLoc", 5},
            {"TTPartBSLoc", 6},
            {"RoomParmHeight", 30},
            {"SixWeekLeadTimeDefault", false},
            {"TTPartMCLoc", 7},
            {"SearchTextSize", 10}};
}

// Each name becomes one QuoteRoomNames row, inserted in this order.
const char* const kRoomNames[] = {"Bar",    "Bath",    "Family Room", "Garage", "Kitchen",
                                  "Laundry", "Master Bath", "Mud Room",   "Office", "Pantry"};

// Each option becomes one ClientSettings row with CDefault false, inserted in this order.
const char* const kClientOptions[] = {
    "Regular",        "Value",        "Deluxe",       "Ultimate",         "Basics",       "Contractor",
    "PaintBox",       "FA_WoodGrain", "FA_Grey",      "FA_White",         "FA_Plywood",   "Pellora",
    "DrovikBasics",   "FirstUpgrade", "TessoraStock", "TessoraCustom",    "FA_TradWoods", "FA_ExoticWoods",
    "FA_Foils",       "FA_Metals",    "FA_TessoraStock", "FA_TessoraCustom", "Oak",        "Hickory",
    "Alder",          "Maple",        "Cherry",       "Birch",            "Rustics",      "FiberDrawers",
    "DovetailMid",    "DovetailBLUM", "Tandem",       "Stainless",        "DoorNoPrep",   "DoorFingerGrip",
    "StandardHinges", "SoftCloseHinges"};

// Headings by class: entry c-1 belongs to class c*100, so Freight Damage is class 100 and Warranty
// is class 1200. Reordering the list renumbers the codes.
const char* const kPoncHeadings[] = {"Freight Damage",  "Finish Defect",   "Wood Defect",     "Door Defect",
                                     "Drawer Defect",   "Hardware",        "Wrong Size",      "Wrong Item",
                                     "Missing Item",    "Assembly Defect", "Damage UPS etc",  "Warranty"};

// Fills PosFracDec with 32 rows, one per 1/32, each fraction reduced by the gcd. For k = 12,
// gcd(12, 32) = 4, so the text is "3/8" and Decimal is 0.375. k = 0 is written as "0", because
// gcd(0, 32) = 32 would otherwise give "0/1".
void fractions(TableEngine& e) {
    for (int k = 0; k < 32; ++k) {
        int n = k, d = 32;
        int g = std::gcd(n, d);
        std::string text = k == 0 ? "0" : std::to_string(n / g) + "/" + std::to_string(d / g);
        insert(e, "PosFracDec", {{"Position", k}, {"Fraction", text}, {"Decimal", k / 32.0}});
    }
    // The metric table holds tenths: k = 7 gives Fraction ".7" and Decimal 0.7.
    for (int k = 0; k < 10; ++k)
        insert(e, "PosFracDecMetric", {{"Position", k}, {"Fraction", "." + std::to_string(k)}, {"Decimal", k / 10.0}});
}

// Writes 12 classes times 3 reasons, 36 PONCCodes rows in all. Each code is the class digits
// followed by a two-digit reason, so class 12, reason 3 gives "1203" under Class 1200. VT is true
// for the first two reasons and false for the third.
void reasonCodes(TableEngine& e) {
    const char* reasons[] = {"Damaged in shipment", "Defect found on delivery", "Not offered to this program"};
    for (int c = 1; c <= 12; ++c)
        for (int k = 1; k <= 3; ++k) {
            // Eight bytes hold the longest code, four digits, plus its terminator.
            char code[8];
            std::snprintf(code, sizeof code, "%d%02d", c, k);
            insert(e, "PONCCodes", {{"Class", c * 100},
                                    {"Code", code},
                                    {"PONC", std::string(kPoncHeadings[c - 1]) + " - " + reasons[k - 1]},
                                    {"Headings", kPoncHeadings[c - 1]},
                                    {"VT", k != 3}});
        }
}

void exampleQuote(TQuote& q, Clock& clock) {
    // All of it or nothing: a killed set-up never leaves half a quote.
    Transaction tx = q.beginQuoteWrite();
    q.pStartNewHeader("", "", "FA");
    q.pSetHeaderField("QuoteTitle", "Example kitchen");
    q.pSetHeaderField("LastName", "Sample");
    q.pSetHeaderField("FirstName", "Pat");
    q.pSetHeaderField("Address1", "12 Elm Court");
    q.pSetHeaderField("City", "Springfield");
    q.pSetHeaderField("State", "IL");
    q.pSetHeaderField("Zip", "62702");
    q.pSetHeaderField("HomePhone", "(555) 010-0142");
    q.pSetHeaderField("SalesPersn", "Demo");
    q.pSetHeaderField("PONo", "EXAMPLE-1");
    q.pSetHeaderField("OrderType", "Regular");
    q.pSetHeaderField("ShipMethod", "Truck");
    q.pSetHeaderField("Marketing", "Re-Modeling");
    // A failed append throws before commit, so the transaction is never committed;
    // createQuoteStore then discards the staging folder.
    if (!q.fAppendNewQuote("FA")) throw DbError("The example quote could not be created.");
    // Price version "AB" matches the VersionData entry the set-up writes, and the date is today's
    // ISO date from the clock.
    q.pSetQuotePriceVers("AB", clock.now().isoDate());
    q.ShipInfoToQuote();
    q.AppendRoom("Kitchen");
    // A complete room of the shipped demo catalog (its parameter and choice numbers), so that
    // the example prices as it stands: Shaker in the standard box, cartoned.
    struct C { int parm; const char* code; int choice; const char* abbrev; };
    // Each entry sets a room parameter to a choice number and the matching abbreviation field to
    // its code. E.g. {1, "STY", 1, "SHM"} sets Parm1 to 1 and STY to "SHM". CAT pairs with Parm22,
    // as in the room table's pairs.
    const C choices[] = {{22, "CAT", 1, "DEF"}, {1, "STY", 1, "SHM"}, {18, "CBX", 1, "STD"}, {2, "FIN", 2, "HON"},
                         {3, "FOP", 1, "NON"},  {14, "FSN", 1, "SAT"}, {8, "HIN", 2, "HSC"},  {9, "DRA", 2, "DFS"},
                         {10, "HAN", 1, "DRL"}, {11, "HDO", 2, "BNB"}, {12, "HDR", 2, "BNB"}, {13, "PAK", 2, "CTN"},
                         {17, "FPR", 1, "SQ"}};
    for (const auto& c : choices) {
        q.SetChoiceNo(c.parm, c.choice);
        q.SetChoiceAbbrev(c.code, c.abbrev);
    }
    struct P { const char* name; int qty, finish, hinge, blind, group; };
    // The fields reach pAppendNewParts as name, blind, hinge, finish, qty and group. ++id gives
    // the parts the ids 1 to 4 in list order, so B15 is part 1.
    const P parts[] = {{"B15", 1, 4, 7, 0, 1}, {"SB36", 1, 6, 0, 0, 1}, {"W3030", 2, 3, 8, 0, 2}, {"DB18-3", 1, 5, 0, 0, 1}};
    int id = 0;
    for (const auto& p : parts)
        q.pAppendNewParts(q.fGetQuoteNo(), q.fGetRoomIdInteger(), p.name, 0, p.blind, p.hinge, p.finish, 0, 0, p.qty,
                          1, p.group, ++id);
    // Part 1 (B15) is selected so that the finished-end mod is attached to it.
    q.FindPart(1);
    q.pAppendModRecord({{"ModCode", "FINEND"}, {"ModNo", 1}, {"ModQty", 1}, {"ModSide", "L"}, {"ModComment", "Finished end"}});
    // The add-on row is started, then filled field by field, then saved.
    q.pAppendNewAddOnRecord();
    q.pSetAddOnField("AddOnName", "Installation kit");
    q.pSetAddOnField("AddOnPrice", 45.0);
    q.pSetAddOnField("Qty", 1);
    q.fSaveAddOn();
    q.pUpdateRoomCount();
    tx.commit();
}

}  // namespace

// Sorts each declared table into present or missing by whether its file exists in the folder,
// listing file names in schema order.
QuoteStoreFiles quoteStoreFiles(const std::string& directory) {
    QuoteStoreFiles f;
    for (const auto& s : quoteStoreSchemas())
        (TableEngine::tableFileExists(directory, s.name) ? f.present : f.missing).push_back(s.fileName());
    return f;
}

// The structure defaults to the current one, so with no readable VersionInfo every missing table
// is reported. With a readable older structure, tables that a later step added are not reported.
// E.g. a structure-2 store without QuoteCustomCabinets, which step 3 adds, yields no line for that
// table.
std::vector<std::string> checkQuoteStore(TableEngine& engine, const std::string& directory) {
    std::vector<std::string> problems;
    // A table that a later structure added is missing from an older store until its migration.
    int structure = kQuoteStoreStructure;
    if (TableEngine::tableFileExists(directory, "VersionInfo")) {
        try {
            structure = quoteStoreStructure(engine, directory);
        } catch (const DbError&) {
            // said when the table is checked below, or by the migration
        }
    }
    for (const auto& s : quoteStoreSchemas()) {
        if (!TableEngine::tableFileExists(directory, s.name)) {
            if (structureThatAdded(s.name) <= structure)
                problems.push_back("Table file not found: " + directory + "/" + s.fileName());
            continue;
        }
        // Tables opened only for this check are closed again; tables already open stay open.
        const bool wasOpen = engine.isOpen(s.name);
        try {
            // The count is discarded; the call is there so that a table that opens but cannot be
            // counted also surfaces as DbError.
            Table t = engine.openTable(directory, s);
            (void)t.recordCount();
        } catch (const DbError& e) {
            const std::string file = TableEngine::findTableFile(directory, s.name);
            const std::string what = e.what();
            // The file name is prefixed only when the engine's message does not already contain
            // it.
            problems.push_back(what.find(file) == std::string::npos ? file + ": " + what : what);
        }
        if (!wasOpen && engine.isOpen(s.name)) engine.closeTable(s.name);
    }
    return problems;
}

namespace {

// The tables of a store are made in a hidden folder beside them and moved in only when every
// one is filled: a set-up that is killed leaves the folder as it was.
void createQuoteStore(TableEngine& engine, const std::string& directory, Session& session, UserPort& port,
                      Clock& clock, std::ostream& report) {
    // mkdtemp replaces the six X characters in a writable, NUL-terminated buffer and creates the
    // folder, setting errno when it fails. The dot name places the staging folder inside the store
    // folder.
    std::string tmpl = directory + "/.setup-XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) throw std::system_error(errno, std::generic_category(), "Cannot create " + tmpl);
    const std::string staging = buf.data();
    // Closes only tables whose open path lies inside the staging folder, so tables of the same
    // names opened from elsewhere are untouched.
    auto closeStaged = [&] {
        for (const auto& s : quoteStoreSchemas())
            if (engine.isOpen(s.name) && engine.pathOf(s.name).rfind(staging + "/", 0) == 0) engine.closeTable(s.name);
    };
    try {
        for (const auto& s : quoteStoreSchemas()) {
            // Every table is created and opened in staging first; insert and TQuote then reach
            // them by name.
            engine.createTable(staging, s);
            engine.openTable(staging, s);
        }
        insert(engine, "Dealer", dealerRecord());
        insert(engine, "QuoteControl", {{"QuoteNo", 1}});
        // The store-structure entry is written with the current number, so migrateQuoteStore finds
        // the new store already up to date.
        const std::pair<const char*, std::string> entries[] = {
            {"ProgramVersion", LUMENTA_VERSION_TEXT},
            {"VersionData", "AB"},
            {"VersionDate", "01/05/2026"},
            {"VersionNo", "1"},
            {"DVKFaxNo", "(555) 010-0199"},
            {"LogonRequired", "False"},
            {"NetWork", "False"},
            {kStoreStructureCategory, std::to_string(kQuoteStoreStructure)}};
        for (const auto& [c, v] : entries) insert(engine, "VersionInfo", {{"VersionCategory", c}, {"VersionInfo", v}});
        for (const char* n : kRoomNames) insert(engine, "QuoteRoomNames", {{"RoomName", n}});
        for (const char* o : kClientOptions) insert(engine, "ClientSettings", {{"OptionName", o}, {"CDefault", false}});
        fractions(engine);
        reasonCodes(engine);
        // Surcharge is the factor the list price is multiplied by (1.0 = no change), not the increase.
        insert(engine, "CabStyleForecast",
               {{"StyleAbbrev", "SHK"}, {"SpecieColumn", "MAP"}, {"ForecastDate", "2026-07-01"}, {"Surcharge", 1.03}});
        insert(engine, "CabStyleForecast",
               {{"StyleAbbrev", "SLB"}, {"SpecieColumn", "CHR"}, {"ForecastDate", "2026-09-01"}, {"Surcharge", 1.05}});
        // The TQuote lives in its own block, so it is destroyed before the staged tables are
        // closed and moved.
        int example = 0;
        {
            TQuote q(engine, session, port, clock);
            q.setStoreDirectory(staging);
            // setStoreDirectory(staging) points the quote at the staged tables, not at the target
            // folder.
            if (!q.OpenAllTables()) throw DbError("The new quote store cannot be opened.");
            exampleQuote(q, clock);
            // The quote number is read before the object goes out of scope, for the report line
            // below.
            example = q.fGetQuoteNo();
        }
        closeStaged();
        // Each staged file keeps its own file name, whatever extension the engine gave it.
        // renameNoReplace refuses when that name already exists in the folder, and this is
        // reported as a set-up made at the same time.
        for (const auto& s : quoteStoreSchemas()) {
            const std::string file = TableEngine::findTableFile(staging, s.name);
            const std::string name = fs::path(file).filename().string();
            if (!renameNoReplace(file, directory + "/" + name))
                throw DbError("The quote store in " + directory + " was set up at the same time elsewhere: " + name +
                              " exists.");
            report << "Created " << s.fileName() << "\n";
        }
        report << "Created example quote " << example << "\n";
        // Left open where they now are, as opening the store would.
        for (const auto& s : quoteStoreSchemas()) engine.openTable(directory, s);
    } catch (...) {
        // On any failure, the staged tables are closed, the staging folder is removed with errors
        // ignored, and the exception is rethrown unchanged.
        closeStaged();
        std::error_code ec;
        fs::remove_all(staging, ec);
        throw;
    }
    // After the moves, only the staging folder itself is left to remove; removal errors are
    // ignored.
    std::error_code ec;
    fs::remove_all(staging, ec);
}

}  // namespace

void setUpQuoteStoreIn(TableEngine& engine, const std::string& directory, Session& session, UserPort& port,
                       Clock& clock, std::ostream& report) {
    fs::create_directories(directory);
    const QuoteStoreFiles files = quoteStoreFiles(directory);
    if (!files.present.empty() && !files.missing.empty()) {
        std::string list;
        for (const auto& m : files.missing) list += (list.empty() ? "" : ", ") + m;
        throw DbError("The quote store in " + directory + " is damaged: " + list +
                      (files.missing.size() == 1 ? " is" : " are") + " missing.");
    }
    if (files.present.empty()) createQuoteStore(engine, directory, session, port, clock, report);

    // Empty store tables for a diskette.
    std::string floppy = (fs::path(directory) / "FloppyFiles").string();
    // Each template missing from FloppyFiles is created empty from its schema; existing ones are
    // left alone, so a repeated set-up only fills gaps.
    fs::create_directories(floppy);
    for (const auto& name : quoteTemplateTables())
        if (!TableEngine::tableFileExists(floppy, name)) {
            engine.createTable(floppy, quoteSchema(name));
            report << "Created FloppyFiles/" << quoteSchema(name).fileName() << "\n";
        }

    // Creating a template must not leave the store's names pointing into the templates.
    for (const auto& name : quoteTemplateTables())
        if (engine.isOpen(name) && engine.pathOf(name).find("FloppyFiles") != std::string::npos)
            engine.closeTable(name);
}

void setUpQuoteStore(ProgramContext& ctx, std::ostream& report) {
    // The folder comes from the context's FAQuotes store directory.
    const std::string dir = ctx.storeDirectory("FAQuotes");
    setUpQuoteStoreIn(ctx.engine(), dir, ctx.session(), ctx.port(), ctx.clock(), report);
}

namespace {
QuoteCatalogFactory& catalogFactory() {
    // A function-local static that stays empty until setQuoteCatalogFactory stores a factory.
    static QuoteCatalogFactory f;
    return f;
}
}  // namespace

void setQuoteCatalogFactory(QuoteCatalogFactory factory) { catalogFactory() = std::move(factory); }

std::unique_ptr<QuoteCatalog> makeQuoteCatalog(ProgramContext& ctx) {
    // Returns nullptr while no factory has been set; otherwise returns the factory's result for
    // this context.
    return catalogFactory() ? catalogFactory()(ctx) : nullptr;
}

// Opens every table from the FAQuotes folder, then sets the dealer id from the session. A failed
// open throws DbError, and no TQuote is returned.
std::unique_ptr<TQuote> openQuoteStore(ProgramContext& ctx) {
    auto q = std::make_unique<TQuote>(ctx.engine(), ctx.session(), ctx.port(), ctx.clock());
    q->setStoreDirectory(ctx.storeDirectory("FAQuotes"));
    if (!q->OpenAllTables()) throw DbError("The quote store cannot be opened.");
    q->pSetGlobalDealerID(ctx.session().GlobalDealerId);
    return q;
}

}  // namespace lumenta
