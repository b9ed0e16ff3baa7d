#pragma once
// The catalog as the quote store asks it: parameter and choice numbers, the side rules of a
// room and the side defaults of a cabinet that is appended.

#include <memory>

#include "catalog/PrCatalog.h"
#include "catalog/PrCatalogPricing.h"
#include "quote/QuoteCatalog.h"

namespace lumenta {

class TQuoteCatalogAdapter : public QuoteCatalog {
public:
    TQuoteCatalogAdapter(std::unique_ptr<TCatalog> catalog, TableEngine& engine, UserPort& port);
    // On a catalog that someone else owns and keeps open (the window's).
    TQuoteCatalogAdapter(TCatalog& catalog, TableEngine& engine, UserPort& port);

    int GetParmNo(const std::string& code) override;
    int choiceNo(const std::string& code, const std::string& abbrev) override;
    int fGetFirstAvailableCatalog() override;
    std::string ChoiceAbbrev(int parmNo, int choiceNo) override;
    bool AutoFinishedSides() override { return pricing_.AutoFinishedSides(); }
    bool AutoUNFinishedSides() override { return pricing_.AutoUNFinishedSides(); }
    bool fFolBlsParts() override { return pricing_.fFolBlsParts(); }
    bool fIsFinishedExterior() override { return pricing_.fIsFinishedExterior(room_); }
    void setRoomContext(int styleNo, int boxChoiceNo) override;
    void setRoomRecord(const Row& room) override;
    std::optional<Cabinet> findCabinet(const std::string& name) override;
    int fGetFinishType(const std::string& name, const std::string& kind) override;
    int BlindType(const std::string& name, const std::string& kind) override;
    int fGetDefaultHingeType(const std::string& name, const std::string& kind) override;
    bool fFramelessBox(const std::string& cbx) override;
    std::string fBoxEndType(const std::string& cbx) override;
    std::string fStyleSpecieColumn(int styleNo) override;
    bool fCabBoxConstOstrana(const std::string& cbx) override;

    TCatalog& catalog() { return *catalog_; }

private:
    bool findBox(const std::string& cbx);

    std::unique_ptr<TCatalog> owned_;
    TCatalog* catalog_;
    TCatalogPricing pricing_;
    RoomChoices room_;
};

// Lets the quote store of every run ask the running catalog.
void installQuoteCatalog();

}  // namespace lumenta
