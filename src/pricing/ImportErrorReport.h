#pragma once
// The import error report: the lines of a cabinet list that an import refused, as a document
// of the report layer (title, heavy rule, print date and time and "Page N of M" on every page,
// then the error text).

#include <string>
#include <vector>

#include "pricing/ReportModel.h"

namespace lumenta {

// One refused line of an imported cabinet list.
struct ImportErrorLine {
    int lineNumber = 0;  // in the imported file, from 1; 0 when the error is not of one line
    std::string text;    // what the line named (e.g. the cabinet or modification)
    std::string reason;  // why it was refused
};

// The error text: one entry per line, "Line N:  text: reason".
std::string importErrorText(const std::vector<ImportErrorLine>& lines);

// The report of an error text (lines separated by "\r\n", "\r" or "\n"; empty lines kept).
// `printedAt` is the print date and time as shown.
ReportDocument buildImportErrorReport(const std::string& errorText, const std::string& printedAt);
ReportDocument buildImportErrorReport(const std::vector<ImportErrorLine>& lines,
                                      const std::string& printedAt);

}  // namespace lumenta
