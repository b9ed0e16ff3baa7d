// Gives lumenta-cli its PDF output where the drawing library is linked. Drawing needs a
// QGuiApplication: made on the first PDF only, on the offscreen platform unless one is asked
// for (a file needs no display), so every other command runs without Qt.
#include <QGuiApplication>

#include <clocale>
#include <cstdio>
#include <string>

#include "cli/DocPdf.h"
#include "print/ReportPrinter.h"

namespace lumenta::cli {

namespace {

void ensureGuiApplication() {
    if (QCoreApplication::instance()) return;
    static char name[] = "lumenta-cli";
    static char platform[] = "-platform";
    static char offscreen[] = "offscreen";
    static char* argv[] = {name, platform, offscreen, nullptr};
    static int argc = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ? 3 : 1;
    // Qt takes the user's locale on start; numbers of the other commands stay as they were.
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    // Qt's notes about the session (no runtime folder, ...) are no output of a command.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(msg));
    });
    new QGuiApplication(argc, argv);  // lives as long as the process
    std::setlocale(LC_ALL, locale.c_str());
}

struct PdfOutputRegistrar {
    PdfOutputRegistrar() {
        setDocumentPdfWriter([](const ReportDocument& doc, const std::string& path) {
            ensureGuiApplication();
            writeReportPdf(doc, path);
        });
    }
};
const PdfOutputRegistrar registrar;

}  // namespace

}  // namespace lumenta::cli
