#pragma once
// What a new user gets, and the only place where anything of a program folder is created:
// the program folder with Ads.ini, Lumenta.ini and its folders, the quote store and the demo
// catalog. Every other start opens what is there and names what is missing.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/data/ProgramFolder.h"

namespace lumenta {

// Opens the program folder for a run of either program. A folder that does not exist yet is
// a first start: the whole default set-up is built beside it and moved into place in one
// step (a killed first start leaves no program folder, only a hidden one beside it). An
// existing folder is opened as it is.
// Reports what a first start created on `report`.
std::unique_ptr<ProgramContext> openProgramFolder(const std::string& home, UserPort& port,
                                                  std::ostream& report, Clock& clock = Clock::system());

// lumenta-cli init: creates what the program folder lacks (never over what exists) and checks
// what is there. `created` tells whether anything was made; `damaged` lists each piece that
// is there but broken or incomplete (the store is then left alone).
// The lock of the set-ups beside a program folder: a first start holds it from its hidden
// folder to the rename, and a stale hidden folder is removed only under it, so that the set-up
// of another process is never taken for a stale one. It is the lock of the folder that holds
// the program folder (taking it creates nothing there).
class SetUpLock {
public:
    // `wait`: block until the lock is free; otherwise held() tells whether it was free.
    SetUpLock(const std::string& home, bool wait);
    ~SetUpLock();
    SetUpLock(const SetUpLock&) = delete;
    SetUpLock& operator=(const SetUpLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

struct InitResult {
    bool created = false;
    std::vector<std::string> damaged;
};
InitResult initProgramFolder(const std::string& home, UserPort& port, std::ostream& report,
                             std::ostream* existing = nullptr, Clock& clock = Clock::system());

}  // namespace lumenta
