#pragma once
// Importing a design program's cabinet list into the current room: the list is read and
// checked whole first; every name goes through the catalog's conversion table; cabinets are
// appended with their quantity, sides and custom size, modifications go through the Modify
// Cabinet rules in import mode, end-panel marks set the finish side of the cabinet before.
// All of it is one change of the store, kept whole or not at all. Lines that cannot be taken
// are collected for the import error report.

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "app/data/ClientLog.h"
#include "catalog/PrCatalog.h"
#include "catalog/PrCatalogModRules.h"
#include "catalog/PrCatalogPricing.h"
#include "core/Clock.h"
#include "core/UserPort.h"
#include "pricing/ReportModel.h"
#include "ui/CabinetList.h"

namespace lumenta {

class TQuote;

// One entry of the import error report, worded as the report shows it.
struct ImportProblem {
    int lineNo = 0;    // the line of the list it comes from
    std::string text;  // ends with its "\r" line breaks
};

struct CabinetImportResult {
    bool imported = false;  // false: nothing changed (the reason was shown)
    std::vector<int> addedPartIds;
    std::vector<ImportProblem> problems;
    // The report's text: every problem in the order found; "" when there were none.
    std::string errorText() const;
};

// The import error report of an import with problems, printed now.
ReportDocument importErrorReport(const CabinetImportResult& result, const Clock& clock);

class TCabinetListImport {
public:
    static constexpr const char* kMsgNotSuccessful = "Import was NOT successful!\r\r";
    static constexpr const char* kMsgComplete = "Cabinets/Parts Import Complete!";
    static constexpr const char* kMsgQuantity = "Invalid Value for Quantity.";
    static constexpr const char* kMsgFinishSide = "Invalid Value for Finish Side.";
    static constexpr const char* kMsgHingeSide = "Invalid Value for Hinge Side.";
    static constexpr const char* kMsgBlindSide = "Invalid Value for Blind Side.";
    static constexpr const char* kMsgNotFound = "Cabinet/Part not found =>  ";
    static constexpr const char* kMsgForPart = " For Part =>  ";
    // Our own: a size in the manufacturer codes that is not a number, and a modification
    // line that comes before any cabinet of the list.
    static constexpr const char* kMsgSize = "Invalid Value for Size.";
    static constexpr const char* kMsgNoCabinet = "Modification without a cabinet before it.";
    // The file dialogs of the cabinet grid's menu items, opened in the design programs' folder.
    static constexpr const char* kCsvCaption = "CSV Import Files";
    static constexpr const char* kCsvFilter = "CSV Import Files (*.csv)|*.CSV|All Files (*.*)|*.*";
    static constexpr const char* kTsvCaption = "TSV 2020 Import Files";
    static constexpr const char* kTsvFilter = "TSV 2020 Import Files  (*.tsv)|*.TSV|All Files  (*.*)|*.*|";
    static constexpr const char* kExportFolder = "DesExport";
    // Client log kind of the import's entries.
    static constexpr int kLogKind = 7;

    TCabinetListImport(TQuote& quote, TCatalog& catalog, TCatalogPricing& pricing, TCatalogMods& mods,
                       UserPort& port, TCL& clientLog, std::string dealerId);

    // Imports the list into the current room of the current quote: the completion message,
    // the log entry, and the problems for the report. A list refused as a whole, or a store
    // error, shows "Import was NOT successful!" with the reason and changes nothing.
    CabinetImportResult pImportCSVParts(const std::string& InFileName, CabinetListType InType);

    // A menu item of the cabinet grid: the conversion tables are opened, the list is chosen
    // (nothing happens when the dialog is cancelled), then imported.
    std::optional<CabinetImportResult> pmnImportClick(CabinetListType InType);

    // The line check, first failure wins; "" for a good line.
    static std::string fChkValidCSVFormat(const std::string& qty, const std::string& finish,
                                          const std::string& hinge, const std::string& blind);
    // Where the 20-20 list's values stand, from the dealer's settings (0 when not there).
    CabinetListColumns twentyTwentyColumns();

private:
    struct Line;
    std::vector<Line> analyse(const std::vector<CabinetListLine>& lines);
    bool firstPass(const std::vector<Line>& lines, CabinetImportResult& result);
    void secondPass(const std::vector<Line>& lines, CabinetImportResult& result);
    int appendCabinet(const Line& line);
    void setSide(const std::string& field, const std::string& letter);
    // "Import was NOT successful!" with the reason.
    void showFailure(const std::exception& e);
    void applyMod(const Line& line, int partId, const std::string& cabinetName, int groupNo,
                  CabinetImportResult& result, int& counter);

    TQuote& q_;
    TCatalog& cat_;
    TCatalogPricing& pricing_;
    TCatalogMods& mods_;
    UserPort& port_;
    TCL& log_;
    std::string dealerId_;
};

}  // namespace lumenta
