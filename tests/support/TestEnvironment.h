#pragma once
// What every test process shares: no test reads or writes the user's own configuration.

namespace lumenta::test {

// Points $XDG_CONFIG_HOME (where the workstation's dealer ID is kept) at a folder of this
// process's own, removed at exit. Child processes (lumenta-cli runs) inherit it.
void isolateUserConfiguration();

}  // namespace lumenta::test
