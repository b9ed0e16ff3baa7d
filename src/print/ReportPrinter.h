#pragma once
// Draws a report document on pages with Qt: the printer, the print preview and PDF files all
// take the same drawing. Needs a QGuiApplication. One font family (DejaVu Sans, regular and
// bold) is loaded from its files, so PDF files embed it and their text can be selected.

#include <string>

#include "pricing/ReportModel.h"

class QPagedPaintDevice;
class QPageLayout;

namespace lumenta {

// Letter paper with half-inch margins, turned for the wide quote documents.
QPageLayout reportPageLayout(const ReportDocument& doc);

// Sets the device's page layout, then draws every page: the title band on the first page, the
// page header on the following ones, a footer with "Page N of M", the bands in order. A room
// that goes on to a new page repeats its title there, marked continued, and the part column
// headings before part lines. Returns the number of pages. Throws when a font file is missing.
int renderReportDocument(const ReportDocument& doc, QPagedPaintDevice& device);

// The document as a PDF file, replaced as a whole; an error names the file.
void writeReportPdf(const ReportDocument& doc, const std::string& path);

}  // namespace lumenta
