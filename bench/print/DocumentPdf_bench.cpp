// The detailed quote of a 20-room, 1,000-part quote: the document model built and drawn as a
// PDF file. Reports the pages and the peak memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QGuiApplication>

#include <cstdlib>
#include <filesystem>

#include "print/PdfText.h"
#include "print/ReportPrinter.h"
#include "support/LongQuoteDocument.h"

using namespace lumenta;

namespace {

void DetailedQuotePdf20Rooms1000Parts(benchmark::State& state) {
    const DocumentInput in = test::longQuoteDocument(kDetailedQuote, 20, 50);
    char tmpl[] = "/tmp/lumenta-print-bench-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    const std::string pdf = dir + "/detailed.pdf";
    for (auto _ : state) {
        const ReportDocument doc = buildQuoteDocument(in);
        writeReportPdf(doc, pdf);
    }
    state.counters["pages"] = test::pdfPages(pdf);
    state.counters["bytes"] = double(std::filesystem::file_size(pdf));
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    state.counters["peak_rss_MB"] = double(use.ru_maxrss) / 1024.0;
    std::filesystem::remove_all(dir);
}
BENCHMARK(DetailedQuotePdf20Rooms1000Parts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
