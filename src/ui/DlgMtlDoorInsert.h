#pragma once
// "Choose Metal Door/Drawer and Insert": the metal door and insert of a custom metal part,
// asked before its size. Each choice is stored on the part at once (PartStyle, PartFinish),
// which the valuation and the size dialog price it by.

#include <string>
#include <vector>

#include "catalog/PrCatalogModRules.h"

namespace lumenta {

class TQuote;

class TdlgMtlDoorInsert {
public:
    static constexpr const char* kCaption = "Choose Metal Door/Drawer and Insert";
    // The door of an insert-only part.
    static constexpr const char* kInsertDoor = "INSERT";

    TdlgMtlDoorInsert(TQuote& q, TCatalogPricing& pricing);

    // Loads the lists for the part type and shows the current part's door and insert; for
    // an insert alone (1410, 2410) the door is fixed to "INSERT", stored at once.
    void pFormShow(int InPartType);

    int partType() const { return partType_; }
    const std::vector<std::string>& doors() const { return doors_; }
    const std::vector<std::string>& inserts() const { return inserts_; }
    const std::string& doorText() const { return door_; }
    const std::string& insertText() const { return insert_; }
    bool doorEnabled() const { return doorEnabled_; }
    bool okEnabled() const { return !door_.empty() && !insert_.empty(); }

    void cbDoorChange(const std::string& door);
    void cbInsertChange(const std::string& insert);

private:
    TQuote& q_;
    TCatalogMods mods_;
    int partType_ = 0;
    std::vector<std::string> doors_, inserts_;
    std::string door_, insert_;
    bool doorEnabled_ = true;
};

}  // namespace lumenta
