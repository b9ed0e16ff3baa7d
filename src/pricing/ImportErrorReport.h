#pragma once
// The import error report: the error text of a cabinet list import (the import's
// `CabinetImportResult::errorText()`) as a document of the report layer: title, heavy rule,
// print date and time and "Page N of M" on every page, then the text.

#include <string>

#include "pricing/ReportModel.h"

namespace lumenta {

// The report of an error text (lines separated by "\r\n", "\r" or "\n"; empty lines kept).
// `printedAt` is the print date and time as shown.
ReportDocument buildImportErrorReport(const std::string& errorText, const std::string& printedAt);

}  // namespace lumenta
