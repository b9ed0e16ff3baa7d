#pragma once
// A temporary folder for one test, removed with everything in it at the end.

#include <string>

namespace lumenta::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

    // Writes a file below the folder (creating its folders); returns its full path.
    std::string write(const std::string& relative, const std::string& content) const;
    // The whole file below the folder; "" when missing.
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;
    std::string mkdir(const std::string& relative) const;

    // A program folder "home" inside, set up like a first start (Lumenta.ini, Ads.ini, the
    // folders); returns its path.
    std::string makeProgramFolder(const std::string& relative = "home") const;
    // A program folder "home" inside as `lumenta-cli init` leaves it (stores, demo catalog,
    // example quote 1); the set-up runs once per test process and is copied. Returns its path.
    std::string makeSetUpProgramFolder(const std::string& relative = "home") const;

private:
    std::string path_;
};

// Restores the current directory at the end of a scope.
class CwdGuard {
public:
    CwdGuard();
    ~CwdGuard();
    CwdGuard(const CwdGuard&) = delete;
    CwdGuard& operator=(const CwdGuard&) = delete;

private:
    std::string dir_;
};

// Sets an environment variable for a scope and restores the old value.
class EnvGuard {
public:
    EnvGuard(std::string name, const char* value);  // nullptr unsets
    ~EnvGuard();
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    std::string name_;
    bool had_ = false;
    std::string old_;
};

// Switches the C locale for a scope, as the window does with the user's locale, and puts
// "C" back. A locale that is not installed fails the test (scripts/install-deps.sh makes
// de_DE.UTF-8), so a number test never passes without having run under it.
class CLocaleGuard {
public:
    explicit CLocaleGuard(const char* name = "de_DE.UTF-8");
    ~CLocaleGuard();
    CLocaleGuard(const CLocaleGuard&) = delete;
    CLocaleGuard& operator=(const CLocaleGuard&) = delete;
};

}  // namespace lumenta::test
