// lumenta-cli import list: a design program's cabinet list into a room of a quote.
#include <filesystem>

#include "cli/PricedCatalog.h"
#include "cli/QuoteCommands.h"
#include "core/NumberText.h"
#include "core/Text.h"
#include "ui/CabinetListImport.h"

namespace lumenta::cli::quotecmd {

namespace {

// No --format or "csv" selects the CabVis list and "2020" the TwentyTwenty one. Anything else is a
// UsageError that quotes the value.
CabinetListType listType(const std::optional<std::string>& format) {
    if (!format || *format == "csv") return CabinetListType::CabVis;
    if (*format == "2020") return CabinetListType::TwentyTwenty;
    throw UsageError("The format is csv or 2020, not \"" + *format + "\".");
}

// What a part of the room holds now: its line and its modifications.
void printAdded(std::ostream& os, TQuote& q, int partId) {
    // A part id that is not in the room prints nothing.
    if (!q.FindPart(partId)) return;
    const Row p = q.partRow();
    os << "Added part " << partId << ": " << escapedField(p.s("PartName")) << "  Qty " << p.s("Qty")
       << "  Finish " << q.GetSideString("FinishSType") << "  Hinge " << q.GetSideString("HingeSType")
       << "  Blind " << q.GetSideString("BlindSType");
    // The size is printed only when at least one of width and height is positive.
    if (p.d("Width") > 0 || p.d("Height") > 0)
        os << "  Size " << formatReal(p.d("Width")) << " x " << formatReal(p.d("Height"));
    os << "\n";
    // pModsFirst false means the part has no modifications. Otherwise the do-while prints each one
    // until pModsNext fails.
    if (q.pModsFirst()) do {
            const Row m = q.modRow();
            os << "  with " << escapedField(m.s("ModCode"));
            if (m.i("ModQty") > 0) os << "  Qty " << m.s("ModQty");
            if (m.d("ModDimens") > 0) os << "  " << formatReal(m.d("ModDimens"));
            // The text fields appear only when non-empty, each one escaped.
            for (const char* f : {"ModSide", "ModComment", "ModStyle", "ModFinish"})
                if (!m.s(f).empty()) os << "  " << escapedField(m.s(f));
            os << "\n";
        } while (q.pModsNext());
}

int runImport(CliContext& c) {
    // The format option is taken before positional(), which throws on any option still left.
    const CabinetListType type = listType(c.args.option("format"));
    auto w = c.args.positional();
    // The words are "list", the quote, the room and the file, in that order.
    if (w.size() != 4 || w[0] != "list")
        throw UsageError("Expected \"import list Q R FILE [--format csv|2020]\".");
    // The program folder becomes the current directory: a relative name is the caller's.
    const std::string file = std::filesystem::absolute(w[3]).lexically_normal().string();
    Store s = openStore(c, CatalogUse::Required);
    TQuote& q = *s;
    // enterQuote false ends the command with 1, before any room or catalog is opened.
    if (!enterQuote(c, q, number(w[1], "Q"))) return 1;
    selectRoom(q, number(w[2], "R"));
    PricedCatalog pc = openPricedCatalog(c, q, c.port());
    TCabinetListImport import(q, *pc.cat, *pc.pricing, *pc.mods, c.port(), c.program().clientLog(),
                              c.program().session().GlobalDealerId);
    const CabinetImportResult r = import.pImportCSVParts(file, type);
    // A list that was not imported prints nothing and ends with 1.
    if (!r.imported) return 1;
    // Buffered so the parts and the error report reach the output in one write.
    std::ostringstream os;
    for (int id : r.addedPartIds)
        printAdded(os, q, id);
    // The error report follows a blank line, and only when some lines were not taken.
    if (!r.problems.empty()) os << "\n" << renderReportText(importErrorReport(r, c.program().clock()));
    c.out << os.str();
    return 0;
}

const CommandRegistrar importCommand(
    "import",
    "import list Q R FILE [--format csv|2020]\n"
    "Import a design program's cabinet list into room R of quote Q: csv is the "
    "comma-separated list, 2020 the tab-separated 20-20 list (its columns are the "
    "dealer's settings). Prints the parts added with their modifications, then the "
    "import error report of the lines that could not be taken. A list that cannot be "
    "read as a whole changes nothing.",
    runImport);

}  // namespace

}  // namespace lumenta::cli::quotecmd
