#pragma once
// How `lumenta-cli doc --pdf` draws: the drawing library sets the writer where it is linked
// (the build with the window). Without it the command says so and ends with 1; the core and
// the command line of the build without the window stay free of Qt.

#include <functional>
#include <string>

#include "pricing/ReportModel.h"

namespace lumenta::cli {

using DocumentPdfWriter = std::function<void(const ReportDocument&, const std::string& path)>;

void setDocumentPdfWriter(DocumentPdfWriter writer);
const DocumentPdfWriter& documentPdfWriter();

constexpr const char* kNoPdfOutput =
    "This lumenta-cli was built without the window and cannot write PDF files: build it with the "
    "window (-DLUMENTA_GUI=ON) or use --text.";

}  // namespace lumenta::cli
