#pragma once
// The cost of custom cabinets (part type 100): the designer that works them out is not part
// of this program, so the dealer enters a description and the cost of one cabinet per part.
// Kept in a table of the quote store, QuoteCustomCabinets.

#include <optional>
#include <string>

#include "app/data/TableEngine.h"

namespace lumenta {

struct CustomCabinetCost {
    std::string description;
    double cost = 0;
};

class CustomCabinetStore {
public:
    // `directory` is the quote store's folder.
    CustomCabinetStore(TableEngine& engine, std::string directory);

    static const TableSchema& schema();

    std::optional<CustomCabinetCost> find(int quoteNo, int roomId, int partId);
    void set(int quoteNo, int roomId, int partId, const CustomCabinetCost& cost);
    void remove(int quoteNo, int roomId, int partId);
    // Drops the rows whose part is gone from the quote store (deleted quotes, rooms, parts).
    void pruneOrphans();

private:
    void ensureOpen();
    TableEngine& engine_;
    std::string dir_;
    bool open_ = false;
};

}  // namespace lumenta
