#pragma once
// The saved ship-to addresses as the windows and the command line take them: the ten fields
// with their labels, the check of a typed value, and the editor's OK.

#include <string>
#include <utility>
#include <vector>

#include "core/UserPort.h"
#include "quote/PrShipToViewer.h"

namespace lumenta {

struct ShipToFieldInfo {
    const char* field;
    const char* label;
};
// The ten address fields in the order the viewer and the editor show them.
const std::vector<ShipToFieldInfo>& shipToFieldInfos();
bool isShipToPhoneField(const std::string& field);
// Why a typed value cannot be stored as typed (too long, a state that is not two letters, a
// zip that is not digits, half a phone number); empty when it can. Puts the value in its
// stored form (state upper case, phone completed).
std::string fShipToFieldProblem(const std::string& field, std::string& value);

// The editor's OK: every entry is checked before anything is stored; the first refused one
// is shown and its index returned (nothing posted). -1 when the address was posted.
using ShipToEntries = std::vector<std::pair<std::string, std::string>>;
int fPostShipToEntries(TShipToEditor& editor, UserPort& port, ShipToEntries& entries);

}  // namespace lumenta
