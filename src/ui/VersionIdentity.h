#pragma once
// The version and identity values of a run, read the same way by the window and the command
// line: the workstation's dealer ID from the registry (a new one when there is none),
// registered in the quote store; the version entries; the user's rights.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Session.h"
#include "quote/Workstation.h"
#include "ui/DealerRegistry.h"

namespace lumenta {

class TQuote;

class VersionIdentity {
public:
    VersionIdentity(TQuote& quote, Session& session, DealerRegistry& registry, WorkstationInfo workstation,
                    std::uint64_t seed);

    // Fills the session's version and identity values; `args` are the words after the
    // program name (the first names a price version to use instead of the running one).
    // The window's pGetVersionNo.
    void pGetVersionNo(const std::vector<std::string>& args);
    // Draws a new ID and registers it (user record and client-settings column); with
    // `overwriteRegistry` it is also stored as the workstation's ID and made current.
    void pCreateDealerID(bool overwriteRegistry);
    // The first argument when one was given ("" otherwise).
    const std::string& catalogOverride() const { return catalogOverride_; }
    void setSeed(std::uint64_t seed) { seed_ = seed; }

private:
    void registerDealerId(const std::string& id);

    TQuote& q_;
    Session& s_;
    DealerRegistry& registry_;
    WorkstationInfo workstation_;
    std::uint64_t seed_;
    std::string catalogOverride_;
};

// A seed for new dealer IDs from the clocks.
std::uint64_t dealerIdSeedFromClock();

}  // namespace lumenta
