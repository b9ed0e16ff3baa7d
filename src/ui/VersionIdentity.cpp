/*
 * Reads the dealer identity and the version entries of a run into the shared session.
 * pGetVersionNo takes the dealer ID from the registry and registers it in the quote store, drawing
 * and storing a new ID when the registry is empty. It then copies the version entries. When logon
 * is required the ID is cleared; otherwise the registry step runs a second time. The user's rights
 * are read for whatever ID is left, and new IDs come from fNewDealerId with the seed advanced on
 * each draw.
 */
#include "ui/VersionIdentity.h"

#include <chrono>

#include "quote/PrQuote.h"

namespace lumenta {

// XORs the tick counts of the steady and system clocks, so the seed moves as either clock
// advances.
std::uint64_t dealerIdSeedFromClock() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

VersionIdentity::VersionIdentity(TQuote& quote, Session& session, DealerRegistry& registry,
                                 WorkstationInfo workstation, std::uint64_t seed)
    : q_(quote), s_(session), registry_(registry), workstation_(std::move(workstation)), seed_(seed) {}

// Stores the ASCII-upper-cased login name and computer name for the ID, then adds its
// client-settings column. A DbError is swallowed only when both the user record and its client
// field exist afterwards; otherwise it is rethrown.
void VersionIdentity::registerDealerId(const std::string& id) {
    std::string user = workstation_.userName;
    for (auto& c : user)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    try {
        q_.pSetDealerID(id, user, workstation_.computerName);
        q_.pCreateClientField(id);
    } catch (const DbError&) {
        // Another program on this workstation may have registered the same ID a moment ago.
        if (!q_.FindUser(id) || !q_.fHasClientField(id)) throw;
    }
}

// Without `overwriteRegistry` the new ID is only registered; the registry, the session and the
// quote store keep the old ID.
void VersionIdentity::pCreateDealerID(bool overwriteRegistry) {
    const std::string id = fNewDealerId(seed_++);
    if (overwriteRegistry) {
        registry_.writeDealerId(id);
        s_.GlobalDealerId = id;
        q_.pSetGlobalDealerID(id);
    }
    registerDealerId(id);
}

// Network and UseClientSettings are reset before anything is read, and stay false if a later step
// throws. With LogonRequired "True" the ID is cleared, so the three rights are read for an empty
// ID. A non-empty first argument replaces VersionData before the text is built: program version
// "5" with argument "X" gives "5:X".
void VersionIdentity::pGetVersionNo(const std::vector<std::string>& args) {
    s_.GlobalNetwork = false;
    s_.GlobalUseClientSettings = false;
    auto registerOrCreate = [&] {
        s_.GlobalDealerId = registry_.readDealerId();
        q_.pSetGlobalDealerID(s_.GlobalDealerId);
        if (!s_.GlobalDealerId.empty())
            registerDealerId(s_.GlobalDealerId);
        else
            pCreateDealerID(true);
    };
    registerOrCreate();
    s_.GlobalProgramVersion = q_.fGetVersionInfo("ProgramVersion");
    s_.GlobalVersionData = q_.fGetVersionInfo("VersionData");
    s_.GlobalVersionDate = q_.fGetVersionInfo("VersionDate");
    s_.GlobalVersionNo = q_.fGetVersionInfo("VersionNo");
    s_.GlobalFaxNo = q_.fGetVersionInfo("DVKFaxNo");
    if (q_.fGetVersionInfo("LogonRequired") == "True") {
        s_.GlobalLogonRequired = true;
        s_.GlobalDealerId.clear();
    } else {
        s_.GlobalLogonRequired = false;
        registerOrCreate();
    }
    s_.GlobalShowReports = q_.fGetUserInfoBoolean(s_.GlobalDealerId, "ShowReports");
    s_.GlobalSeeAllQuotes = q_.fGetUserInfoBoolean(s_.GlobalDealerId, "SeeAllQuotes");
    s_.GlobalUseClientSettings = q_.fGetUserInfoBoolean(s_.GlobalDealerId, "UseClientSettings");
    s_.GlobalNetwork = q_.fGetVersionInfo("NetWork") == "True";
    catalogOverride_ = args.empty() ? std::string() : args.front();
    s_.GlobalCatalogOverride = !catalogOverride_.empty();
    if (!catalogOverride_.empty()) s_.GlobalVersionData = catalogOverride_;
    s_.GlobalVersionText = s_.GlobalProgramVersion + ":" + s_.GlobalVersionData;
}

}  // namespace lumenta
