/*
 * Builds and checks program folders. A folder that does not exist gets a first start: the whole
 * set-up is made in a hidden mkdtemp folder beside it and renamed into place, all under a
 * SetUpLock on the parent folder. An existing folder is set up in place: its alias folders, then
 * its quote store and catalog. Each step writes what it made to one report stream and lists what
 * it finds broken in InitResult::damaged. A hidden folder left by a killed first start is removed
 * only while no other set-up holds the lock.
 */
#include "core/DefaultSetup.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <vector>

#include "catalog/CatalogSetup.h"
#include "core/FileUtil.h"
#include "quote/QuoteSetup.h"
#include "quote/QuoteStoreStructure.h"

namespace lumenta {

namespace fs = std::filesystem;

namespace {

bool insideFolder(const std::string& folder, const std::string& path) {
    // True only for paths below the folder. Adding the slash keeps "/home/lumenta2" from counting
    // as inside "/home/lumenta".
    return path.rfind(folder + "/", 0) == 0;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search goes on after the inserted text, so a replacement that contains `from` is not
    // replaced again.
    for (std::size_t pos = 0; (pos = text.find(from, pos)) != std::string::npos; pos += to.size())
        text.replace(pos, from.size(), to);
    return text;
}

// The alias folders: made when missing inside the program folder; one outside it (a shared or
// mounted folder) is never replaced by an empty one.
void setUpAliasFolders(ProgramContext& ctx, std::ostream& made, std::ostream* existing, InitResult& result) {
    for (const auto& a : kDefaultAliases) {
        const std::string dir = ctx.aliasDirectory(a.alias);
        std::error_code ec;
        if (dir.empty()) {
            result.damaged.push_back("The alias \"" + std::string(a.alias) + "\" has no folder in " +
                                     ctx.routines().findAliasFile() + ".");
        } else if (fs::is_directory(dir, ec)) {
            if (existing) *existing << "Already there: " << dir << "/\n";
        } else if (insideFolder(ctx.home(), dir)) {
            // Only folders inside the program folder are created. A missing folder outside it is
            // reported as damage, so nothing empty stands in for a shared or unmounted folder.
            fs::create_directories(dir, ec);
            if (ec) throw std::system_error(ec, "Cannot create the folder " + dir);
            made << "Created folder " << dir << "/\n";
        } else {
            result.damaged.push_back("The folder " + dir + " of the alias \"" + a.alias +
                                     "\" does not exist.");
        }
    }
}

// Adds one entry for a damaged store; true when there was something to add.
bool noteDamage(InitResult& result, const std::string& what, const std::vector<std::string>& problems) {
    if (problems.empty()) return false;
    std::string text = what + " is damaged:";
    for (const auto& p : problems)
        text += "\n  " + p;
    result.damaged.push_back(text);
    return true;
}

void setUpQuoteStoreChecked(ProgramContext& ctx, std::ostream& made, std::ostream* existing,
                            InitResult& result) {
    const std::string dir = ctx.aliasDirectory("FAQuotes");
    std::error_code ec;
    // A missing quote folder has already been reported by setUpAliasFolders, so nothing more is
    // said here.
    if (dir.empty() || !fs::is_directory(dir, ec)) return;  // said with the alias folders
    // An existing store is checked first and migrated only when the check finds nothing. A damaged
    // store is left untouched and skips setUpQuoteStore.
    if (!quoteStoreFiles(dir).present.empty()) {
        if (noteDamage(result, "The quote store in " + dir, checkQuoteStore(ctx.engine(), dir))) return;
        try {
            const int found = migrateQuoteStore(ctx.engine(), dir);
            // For example, found 2 with a current structure of 3 reports a migration from 2 to 3,
            // while found 3 means the store was already current.
            if (found < kQuoteStoreStructure)
                made << "Migrated the quote store in " << dir << "/ from structure " << found << " to "
                     << kQuoteStoreStructure << "\n";
            else if (existing)
                *existing << "Already there: the quote store in " << dir << "/\n";
        } catch (const DbError& e) {
            result.damaged.push_back(e.what());
            return;
        }
    }
    setUpQuoteStore(ctx, made);
}

void setUpCatalogChecked(ProgramContext& ctx, std::ostream& made, std::ostream* existing,
                         InitResult& result) {
    const std::string dir = ctx.aliasDirectory("Lumenta");
    std::error_code ec;
    if (dir.empty() || !fs::is_directory(dir, ec)) return;
    if (noteDamage(result, "The catalog in " + dir, checkBuiltCatalog(ctx.engine(), dir))) return;
    // The demo catalog set-up reports into its own stream. An empty stream means it made nothing,
    // which is what lets an existing catalog be reported as already there.
    std::ostringstream built;
    setUpDemoCatalog(ctx, built);
    if (existing && built.str().empty()) *existing << "Already there: the catalog in " << dir << "/\n";
    made << built.str();
}

// Sets up an existing folder in place.
InitResult initInPlace(const std::string& home, UserPort& port, std::ostream& report, std::ostream* existing,
                       Clock& clock) {
    InitResult result;
    std::ostringstream made;
    setUpProgramFolderBase(home, made, existing);
    {
        // The context lives only for this block, so it is gone before the report is written.
        ProgramContext ctx(home, port, clock);
        setUpAliasFolders(ctx, made, existing, result);
        setUpQuoteStoreChecked(ctx, made, existing, result);
        setUpCatalogChecked(ctx, made, existing, result);
    }
    report << made.str();
    // Anything made, whether a folder, a file or a migration, counts as created.
    result.created = !made.str().empty();
    return result;
}

std::string setUpPrefix(const fs::path& home) {
    // For example, "/data/Lumenta" gives ".Lumenta.setup-", and mkdtemp then adds six characters
    // to it.
    return "." + home.filename().string() + ".setup-";
}

// A hidden set-up folder left by a first start that was killed: ours by its exact name (the
// prefix and the six letters or digits mkdtemp adds), a folder and not a link. Removed only
// when no set-up runs beside the program folder.
void removeStaleSetUps(const std::string& home) {
    const fs::path target(home);
    std::error_code ec;
    if (!fs::is_directory(target.parent_path(), ec)) return;
    // The lock does not wait. If another process holds it, a set-up may be running beside the
    // program folder, so nothing is removed.
    SetUpLock lock(home, false);
    if (!lock.held()) return;
    const std::string prefix = setUpPrefix(target);
    for (const auto& e : fs::directory_iterator(target.parent_path(), ec)) {
        const std::string name = e.path().filename().string();
        if (name.size() != prefix.size() + 6 || name.rfind(prefix, 0) != 0) continue;
        if (!std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                         [](unsigned char c) { return std::isalnum(c) != 0; }))
            continue;
        // symlink_status checks the entry itself, so a link named like a set-up folder is never
        // followed and its target never removed.
        if (!fs::is_directory(e.symlink_status(ec))) continue;
        fs::remove_all(e.path(), ec);
    }
}

// A first start: the whole set-up in a hidden folder beside the program folder, then one
// rename, under the set-up lock. A start that waited for the lock finds the folder made.
void firstStart(const std::string& home, UserPort& port, std::ostream& report, Clock& clock) {
    const fs::path target(home);
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) throw std::system_error(ec, "Cannot create the folder " + target.parent_path().string());
    // This runs before the waiting lock below is taken. flock locks belong to each open
    // descriptor, so the non-blocking lock taken here would clash with our own lock and remove
    // nothing.
    removeStaleSetUps(home);
    SetUpLock lock(home, true);
    // Another process may have finished the first start while this one waited for the lock. Its
    // folder is then used as it is.
    if (fs::exists(target, ec)) return;
    std::string tmpl = (target.parent_path() / (setUpPrefix(target) + "XXXXXX")).string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data()))
        throw std::system_error(errno, std::generic_category(), "Cannot create " + tmpl);
    const std::string staging = buf.data();
    try {
        std::ostringstream made;
        InitResult r = initInPlace(staging, port, made, nullptr, clock);
        if (!r.damaged.empty()) {
            std::string text;
            for (const auto& d : r.damaged)
                text += (text.empty() ? "" : "\n") + replaceAll(d, staging, home);
            throw std::runtime_error(text);
        }
        // The aliases point into the hidden folder until now.
        if (TDMDVKRoutines::aliasFileIn(staging) == staging + "/Ads.ini")
            writeFileAtomically(staging + "/Ads.ini", defaultAliasFileText(home));
        // If the rename finds the program folder already there, the folder that is already in
        // place wins and this copy is thrown away.
        if (renameNoReplace(staging, home))
            report << "Created folder " << home << "/\n" << replaceAll(made.str(), staging, home);
        else
            fs::remove_all(staging, ec);
    } catch (...) {
        // Any failure removes the hidden folder, so a failed first start leaves neither a program
        // folder nor a staging folder.
        fs::remove_all(staging, ec);
        throw;
    }
}

}  // namespace

SetUpLock::SetUpLock(const std::string& home, bool wait) {
    const std::string parent = fs::path(home).parent_path().string();
    // An empty parent, as for a bare relative name, means the current folder.
    fd_ = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "Cannot open the folder " + parent);
    int rc;
    // A wait cut short by a signal is retried, so only a real failure or a busy lock leaves this
    // loop.
    while ((rc = ::flock(fd_, LOCK_EX | (wait ? 0 : LOCK_NB))) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        const int err = errno;
        ::close(fd_);
        fd_ = -1;
        // A busy lock without waiting is not an error: fd_ stays -1 and held() returns false.
        // Every other failure throws.
        if (wait || err != EWOULDBLOCK)
            throw std::system_error(err, std::generic_category(), "Cannot lock the folder " + parent);
    }
}

SetUpLock::~SetUpLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
}

std::unique_ptr<ProgramContext> openProgramFolder(const std::string& homeIn, UserPort& port,
                                                  std::ostream& report, Clock& clock) {
    const std::string home = resolveProgramFolder(homeIn);
    std::error_code ec;
    if (!fs::exists(home, ec))
        firstStart(home, port, report, clock);
    else
        removeStaleSetUps(home);
    return std::make_unique<ProgramContext>(home, port, clock);
}

InitResult initProgramFolder(const std::string& homeIn, UserPort& port, std::ostream& report,
                             std::ostream* existing, Clock& clock) {
    const std::string home = resolveProgramFolder(homeIn);
    std::error_code ec;
    if (!fs::exists(home, ec)) {
        firstStart(home, port, report, clock);
        // A first start makes everything, so created is true and nothing is damaged.
        return {true, {}};
    }
    removeStaleSetUps(home);
    return initInPlace(home, port, report, existing, clock);
}

}  // namespace lumenta
