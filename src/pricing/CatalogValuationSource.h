#pragma once
// The valuation's questions answered by the catalog: part prices, cabinet counts, door
// prices and the modification rules of the current price version.

#include "catalog/PrCatalogModRules.h"
#include "catalog/PrCatalogPricing.h"
#include "pricing/ValuationSource.h"

namespace lumenta {

// The choices a room record holds: Parm<n> by parameter number, abbreviations by code.
RoomChoices roomChoicesOf(const Row& room);

class TCatalogValuationSource : public ValuationSource {
public:
    TCatalogValuationSource(TCatalog& catalog, TCatalogPricing& pricing, TCatalogMods& mods)
        : cat_(catalog), pricing_(pricing), mods_(mods) {}

    RoomPricing beginRoom(const Row& room) override;
    bool roomParmsComplete(const Row& room) override;
    CatalogPartPricing pricePart(const Row& part) override;
    void resetTree() override { cat_.pSetFirstClassGroup(); }
    double custDoorPrice(double sqFoot) override { return pricing_.fGetCabStyleCustDoorPrice(sqFoot); }
    double metalDoorPrice(const std::string& doorStyle, const std::string& insertName, double sqFoot) override;
    std::optional<CatalogModDef> findMod(int groupNo, int modNo) override;
    bool mullionDoorFits(int doorNo, const std::string& doorType, const std::string& modStyle) override {
        return mods_.fValidVeridanMullDoorMod(doorNo, doorType, modStyle);
    }
    double modPrice(const CatalogModDef& def, const Row& mod, bool dependModExists) override;
    int partType(const Row& part) override {
        return cat_.FindPart(part.s("PartName")) ? cat_.fGetPartType() : 0;
    }

    const RoomChoices& roomChoices() const { return room_; }
    const PartPriceContext& context() const { return ctx_; }

private:
    TCatalog& cat_;
    TCatalogPricing& pricing_;
    TCatalogMods& mods_;
    RoomChoices room_;
    RoomPricing pricing0_;
    PartPriceContext ctx_;
};

}  // namespace lumenta
