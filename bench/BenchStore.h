#pragma once
// The stores the quote benchmarks work on: a temporary folder removed at the end, a catalog
// built there and opened as price version "AB", and a quote store holding one new quote of
// that version.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/data/TableEngine.h"
#include "catalog/CatalogBuilder.h"
#include "catalog/PrCatalog.h"
#include "core/Session.h"
#include "quote/PrQuote.h"
#include "quote/QuoteSetup.h"
#include "core/SourceDir.h"

namespace lumenta {

class BenchFolder {
public:
    explicit BenchFolder(const std::string& name) {
        std::string templ = "/tmp/lumenta-" + name + "-XXXXXX";
        if (!mkdtemp(templ.data())) throw std::runtime_error("no temporary folder");
        root_ = templ;
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    // A folder below the root, made when missing.
    std::string folder(const std::string& name) const {
        std::filesystem::create_directories(root_ + "/" + name);
        return root_ + "/" + name;
    }
    const std::string& root() const { return root_; }

private:
    std::string root_;
};

// A catalog of 5,000 cabinets, 40 styles and 400 price columns from generate_catalog.py.
inline std::string generateBenchCatalogSource(const std::string& folder) {
    const std::string cmd = "python3 '" + std::string(LUMENTA_SOURCE_DIR) +
                            "/scripts/generate_catalog.py' '" + folder +
                            "' --cabinets 5000 --styles 40 --price-columns 400 > /dev/null";
    if (std::system(cmd.c_str()) != 0) throw std::runtime_error("generate_catalog.py failed");
    return folder;
}

// The catalog already built in `catDir`, opened as the window opens it.
inline std::unique_ptr<TCatalog> openBenchCatalog(TableEngine& engine, UserPort& port,
                                                  const std::string& catDir) {
    auto cat = std::make_unique<TCatalog>(engine, port);
    cat->setCatalogDirectory(catDir);
    if (!cat->OpenAllTables("AB", true)) throw std::runtime_error("catalog did not open");
    cat->pSetRmParmsIndex("VTSort");
    cat->CreateLists();
    return cat;
}

// A new quote store in `quoteDir` with one new quote of price version "AB", current; the
// catalog, when given, answers the store's questions from the start.
inline std::unique_ptr<TQuote> openBenchQuoteStore(TableEngine& engine, Session& session, UserPort& port,
                                                   const std::string& quoteDir,
                                                   QuoteCatalog* catalog = nullptr) {
    std::ostringstream report;
    session.GlobalVersionData = "AB";
    setUpQuoteStoreIn(engine, quoteDir, session, port, Clock::system(), report);
    auto q = std::make_unique<TQuote>(engine, session, port);
    q->setStoreDirectory(quoteDir);
    if (!q->OpenAllTables()) throw std::runtime_error("quote store did not open");
    if (catalog) q->setCatalog(catalog);
    q->pStartNewHeader("ABC123", "03/01/2026", "FA");
    q->fAppendNewQuote("FA");
    q->pSetQuotePriceVers("AB", "03/01/2026");
    return q;
}

}  // namespace lumenta
