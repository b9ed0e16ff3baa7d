/*
 * Implements the per-test folder and the scoped guards. TempDir makes a unique folder under
 * $TMPDIR or /tmp, resolves paths inside it with operator/, and removes it whole when destroyed.
 * The fully set-up program folder is built once per process in a static TempDir and copied for
 * each request. The guards save state in their constructors and restore it in their destructors.
 */
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>
#include <vector>

#include "app/data/ProgramFolder.h"
#include "core/DefaultSetup.h"
#include "support/ScriptedUserPort.h"
#include "core/FileUtil.h"

namespace lumenta::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR is treated like an unset one.
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/lumenta-test-XXXXXX";
    // mkdtemp rewrites the XXXXXX in place, so it needs a writable, NUL-ended buffer.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = buf.data();
}

TempDir::~TempDir() {
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string TempDir::write(const std::string& relative, const std::string& content) const {
    std::string full = *this / relative;
    fs::create_directories(fs::path(full).parent_path());
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) throw std::runtime_error("cannot write " + full);
    return full;
}

std::string TempDir::read(const std::string& relative) const {
    // A missing or unreadable file reads as "".
    return readWholeFile(*this / relative).value_or("");
}

bool TempDir::exists(const std::string& relative) const { return fs::exists(*this / relative); }

std::string TempDir::mkdir(const std::string& relative) const {
    std::string full = *this / relative;
    fs::create_directories(full);
    return full;
}

std::string TempDir::makeProgramFolder(const std::string& relative) const {
    std::string home = *this / relative;
    std::ostringstream sink;
    // The set-up report is thrown away.
    setUpProgramFolderBase(home, sink);
    return home;
}

std::string TempDir::makeSetUpProgramFolder(const std::string& relative) const {
    // The static folder lives until process exit and is removed then. Every test copies from it.
    static const TempDir once;
    // Runs once per process. The scripted port has no answers, so any question the set-up asks
    // fails the test.
    static const std::string templ = [] {
        ScriptedUserPort port;
        std::ostringstream report;
        initProgramFolder(once / "home", port, report);
        return once / "home";
    }();
    const std::string home = *this / relative;
    fs::copy(templ, home, fs::copy_options::recursive);
    // defaultAliasFileText takes the folder path, so each copy gets Ads.ini for its own path
    // rather than the template's.
    write(relative + "/Ads.ini", defaultAliasFileText(home));
    return home;
}

CwdGuard::CwdGuard() : dir_(currentDirectory()) {}
CwdGuard::~CwdGuard() {
    // An empty saved directory is skipped, and the chdir result is ignored.
    if (!dir_.empty()) (void)::chdir(dir_.c_str());
}

EnvGuard::EnvGuard(std::string name, const char* value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) {
        had_ = true;
        old_ = old;
    }
    // nullptr unsets the variable instead of setting it.
    if (value)
        ::setenv(name_.c_str(), value, 1);
    else
        ::unsetenv(name_.c_str());
}

EnvGuard::~EnvGuard() {
    // A variable that did not exist before is removed again rather than set to "".
    if (had_)
        ::setenv(name_.c_str(), old_.c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

CLocaleGuard::CLocaleGuard(const char* name) {
    // Reports the failure but lets the test go on.
    if (!std::setlocale(LC_ALL, name))
        ADD_FAILURE() << "The locale " << name << " is not installed; scripts/install-deps.sh generates it.";
    // A comma-decimal locale really is in force: the C library now writes 1.5 as "1,5".
    else if (std::strcmp(std::localeconv()->decimal_point, ",") != 0)
        ADD_FAILURE() << "The locale " << name << " does not use a decimal comma.";
}

// Always returns to "C", whatever locale was in force before the guard.
CLocaleGuard::~CLocaleGuard() { std::setlocale(LC_ALL, "C"); }

}  // namespace lumenta::test
