#pragma once
// Shared pieces of the quote store's commands: opening the store, picking a quote, the
// checks before a change, number parsing and JSON output of records.

#include <memory>
#include <ostream>
#include <string>

#include "cli/Command.h"
#include "quote/PrQuote.h"

namespace lumenta::cli::quotecmd {

// The store of the program folder, with the catalog when one is wired.
struct Store {
    std::unique_ptr<QuoteCatalog> catalog;
    std::unique_ptr<TQuote> quote;
    TQuote* operator->() { return quote.get(); }
    TQuote& operator*() { return *quote; }
};
// Whether a command asks the catalog. A command that needs it fails, before it changes
// anything, when the catalog cannot be opened; the others do not open it at all.
enum class CatalogUse { None, Required };
Store openStore(CliContext& c, CatalogUse use);

// Strict: the whole word, within range (no wrap-around of large numbers).
int number(const std::string& text, const std::string& what);
// A finite amount within kMoneyLimit.
double money(const std::string& text, const std::string& what);
// A value typed for a field of `table`, checked by the field's type (QuoteRecords::fromInput);
// fields only the program writes are refused. Throws std::invalid_argument.
Value fieldInput(const std::string& table, const std::string& field, const std::string& text);
Value fieldInput(const std::string& table, const FieldDef& field, const std::string& text);

// Makes quote Q current; throws when the store has no such quote.
void selectQuote(TQuote& q, int quoteNo);
// Makes quote Q current for a change: refused (message, false) when it is frozen (transmitted,
// faxed or priced with another price version) or when another workstation holds it.
bool enterQuote(CliContext& c, TQuote& q, int quoteNo);
void selectRoom(TQuote& q, int roomId);
void selectPart(TQuote& q, int partId);
// This workstation's lock identity: empty unless the store is shared.
std::string lockIdentity(TQuote& q);

// quote convert Q [--report] [--pdf FILE]: the conversion report, then the update to the running version.
int quoteConvert(CliContext& c, Store& s);

// JSON: a string literal, a number (null when not finite: JSON has no inf or nan), and the
// fields of a row as `"Name": value` pairs.
std::string jsonString(const std::string& s);
std::string jsonNumber(double v, int significant = 15);
void jsonFields(std::ostream& os, const std::string& table, const Row& row, bool& first,
                const std::vector<std::string>& hide = {});
// One line "Name: value" per field for the text listing.
void textFields(std::ostream& os, const std::string& table, const Row& row, const std::string& indent,
                bool skipEmpty, const std::vector<std::string>& hide = {});

}  // namespace lumenta::cli::quotecmd
