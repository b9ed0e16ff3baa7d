#pragma once
// Part valuation of the current room (results written into the part and modification
// records) and the price-forecast question.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/data/Value.h"
#include "core/Clock.h"
#include "core/Session.h"
#include "core/UserPort.h"
#include "pricing/ValuationSource.h"

namespace lumenta {

class TQuote;
class CustomCabinetStore;

// The results of one part as they are written into its record.
struct PartValues {
    double ListPrice = 0, ModsAmt = 0;
    int DrwCt4 = 0, DrwCt7 = 0;
    double DrwAmt4 = 0, DrwAmt7 = 0;
    int HingeCt = 0;
    double HingeAmt = 0;
    int DoorPullCt = 0, DrwPullCt = 0, GripCT = 0;
    double GripAmt = 0;
    int UpperDoorCt = 0, LowerDoorCt = 0, TallDoorCt = 0, DFCt = 0, DeepDFCt = 0;
    double UpperDoorAmt = 0, LowerDoorAmt = 0, TallDoorAmt = 0, DFAmt = 0, DeepDFAmt = 0;
    int FinEndsCt = 0;
    double FEAmt = 0;
    double ShipUnit = 0, Cubes = 0;
    double TotalPrice = 0;
    bool CNA = false;

    double total() const {
        return ListPrice + ModsAmt + DrwAmt4 + DrwAmt7 + HingeAmt + GripAmt + FEAmt + UpperDoorAmt + LowerDoorAmt +
               TallDoorAmt + DFAmt + DeepDFAmt;
    }
    Fields fields() const;
};

struct ModValue {
    int ModId = 0;
    double ListPrice = 0;  // quantity included
    bool MNA = false;
};

class TValuation {
public:
    TValuation(TQuote& quote, ValuationSource& source, Session& session, UserPort& port,
               Clock& clock = Clock::system());

    // Keeps the cost of custom cabinets; without one they are not available.
    void setCustomCabinets(CustomCabinetStore* store) { customCabinets_ = store; }

    // Values every part of the current room, first to last, in one write.
    void pCycleThruPartsTable();
    // The same in two steps, so that the rooms of a whole quote are written together:
    // values the current room and holds its results (every message is shown here) ...
    void valueCurrentRoom();
    // ... then writes every held room in one transaction and rereads the current part.
    void writeValuedRooms();
    // Forgets held results that were not written.
    void discardValuedRooms() { held_.clear(); }
    // Values the current part of the quote store and writes it.
    void pCalculatePartsValues();
    // Sets GlobalForecastFactor for the current room.
    void pCheckForPriceForecast();
    int GlobalLastForecastRoom = 0;

    // The room values the last pCycleThruPartsTable gathered.
    const RoomPricing& roomPricing() const { return room_; }

private:
    struct ModInput {
        Row row;
        ModValue result;
    };
    struct HeldRoom {
        Rows parts;
        std::map<std::int64_t, std::vector<ModInput>> modsByPart;
        std::vector<PartValues> values;
    };
    PartValues valuePart(const Row& part, std::vector<ModInput>& mods);
    void pLoadModsAndAmounts(const Row& part, const CatalogPartPricing& cp, int qty, int& no4, int& no7, double& modAmt,
                             int& noRod, std::vector<ModInput>& mods);
    double extendedListPrice(const Row& part, const CatalogPartPricing& cp, double unit, int qty, bool& available);
    void writePart(const Row& part, const PartValues& v, const std::vector<ModInput>& mods);

    TQuote& q_;
    ValuationSource& src_;
    Session& session_;
    UserPort& port_;
    Clock& clock_;
    CustomCabinetStore* customCabinets_ = nullptr;
    RoomPricing room_;
    std::vector<HeldRoom> held_;
};

}  // namespace lumenta
