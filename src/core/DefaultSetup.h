#pragma once
// What a new user gets: the program folder with Ads.ini, Lumenta.ini and its folders, the
// quote store and the demo catalog. Every step is safe to run again and keeps what exists.

#include <ostream>

#include "app/data/ProgramFolder.h"

namespace lumenta {

// Runs every set-up step on an open program folder; reports what each step created.
void setUpDefault(ProgramContext& ctx, std::ostream& report);

}  // namespace lumenta
