#pragma once
// Archive sets of the quote store: encrypted copies of the store's tables, named after the
// dealer and the quote, and a plain list table that names every file of the set with its size.
// A backup holds all quotes, an export one quote; transmissions send sets of the same kind.
//
// A set comes from outside: it is read only after it was checked whole (every listed name a
// plain file name of the set's kind, every file present with its listed size, every table
// opening with the table password and holding the store's layout and structure).

#include <cstdint>
#include <string>
#include <vector>

#include "app/data/TableEngine.h"

namespace lumenta {

enum class ArchiveKind { Backup, SingleQuote };

// The tables of a set, in the order they are written.
const std::vector<std::string>& archiveTables(ArchiveKind kind);
// customer number + "$" + ("All" or the quote number) + "%" + (extra text + "#") + table + ".ADT".
std::string archiveFileName(int customerNo, const std::string& middle, const std::string& extra,
                            const std::string& table);
// The list table of a set: "RestoreAll" for a backup, "Import" + quote number for one quote.
std::string archiveListName(ArchiveKind kind, const std::string& quoteNo);

// The list's FileName field is this wide: a longer name cannot be listed. It holds the longest
// name of a transmission's set and its first row, the reply address (60) + "$" + the password.
inline constexpr int kArchiveNameWidth = 80;
// No file of a set may be larger: a set of a dealer's quotes is far smaller, and a larger file
// would only keep the check busy.
inline constexpr std::int64_t kArchiveFileLimit = std::int64_t(1) << 30;

// Shown, followed by the reason, when a set is refused; nothing was changed then.
inline constexpr const char* kMsgArchiveSetRefused =
    "These files cannot be used, and nothing was changed.\r\rReason: ";

struct ArchiveSetEntry {
    std::string fileName;  // as listed
    std::int64_t fileSize = 0;
    std::string table;     // the store table it holds ("QuoteHeaders")
    std::string openName;  // the SQL name it is open under while the set is read
};

// A set that passed the whole check; its tables stay open (under their own names) until it
// is destroyed.
class ArchiveSet {
public:
    ArchiveSet(TableEngine& engine, const std::string& listFile, ArchiveKind kind, int structure);
    ~ArchiveSet();
    ArchiveSet(const ArchiveSet&) = delete;
    ArchiveSet& operator=(const ArchiveSet&) = delete;

    const std::vector<ArchiveSetEntry>& entries() const { return entries_; }
    const ArchiveSetEntry* entry(const std::string& table) const;
    // Every row of the entry's table, in record order.
    Rows rows(const ArchiveSetEntry& e) const;

private:
    void close() noexcept;
    TableEngine& engine_;
    std::vector<ArchiveSetEntry> entries_;
};

// A set refused: its text is kMsgArchiveSetRefused followed by the reason.
struct ArchiveSetError : DbError {
    explicit ArchiveSetError(const std::string& reason);
};

// The list of a set, read without checking the files it names.
std::vector<std::pair<std::string, std::int64_t>> readArchiveList(TableEngine& engine,
                                                                  const std::string& listFile);
// Writes the list table `directory`/`name`.ADT (plain) with the rows given, in order.
void writeArchiveList(TableEngine& engine, const std::string& directory, const std::string& name,
                      const std::vector<std::pair<std::string, std::int64_t>>& rows);

}  // namespace lumenta
