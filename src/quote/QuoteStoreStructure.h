#pragma once
// The structure of the quote store (its tables' layouts) carries a number, recorded in the
// store. Every opening checks it: a store written by an older program is brought up to date,
// one written by a newer program is refused and left as it is.

#include <functional>
#include <string>
#include <string_view>

#include "app/data/TableEngine.h"

namespace lumenta {

// The structure this program writes. A store set up before the number was recorded is 1.
inline constexpr int kQuoteStoreStructure = 4;
// The VersionInfo category that records it.
inline constexpr const char* kStoreStructureCategory = "StoreStructure";

// The structure that added `table` to the store (1 for the tables it always had): an older store
// lacks its file until it is migrated.
int structureThatAdded(std::string_view table);

// The structure the store in `directory` records (1 when it records none); DbError naming the
// store when the entry is not a number.
int quoteStoreStructure(TableEngine& engine, const std::string& directory);

// Brings a store written by an older program to this program's structure: all its steps and
// the new number in one transaction, so that a migration stopped half-way leaves the old store
// as it was (and the next opening migrates it again). A store migrated meanwhile by another
// workstation is left alone. A store of a newer program is refused with a DbError naming it,
// and nothing in it is written. Returns the structure the store had.
// `beforeCommit` runs just before the transaction commits (tests stop the process there).
int migrateQuoteStore(TableEngine& engine, const std::string& directory,
                      const std::function<void()>& beforeCommit = {});

}  // namespace lumenta
