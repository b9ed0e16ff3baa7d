#pragma once
// The command word "catalog" and its subcommands ("build", "check", "tree", "search", ...).
// Each file that adds a subcommand registers it here; the "catalog" command dispatches.

#include <functional>
#include <string>

#include "cli/Command.h"

namespace lumenta::cli {

// Adds "catalog SUB". `fn` gets the context with the words after SUB as its arguments.
// `usage` is the line shown in the list of subcommands, e.g. "catalog check SRC".
void registerCatalogSubcommand(std::string sub, std::string usage, std::function<int(CliContext&)> fn);

// For registration at namespace scope: static CatalogSubcommandRegistrar r("tree", "...", fn);
struct CatalogSubcommandRegistrar {
    CatalogSubcommandRegistrar(std::string sub, std::string usage, std::function<int(CliContext&)> fn) {
        registerCatalogSubcommand(std::move(sub), std::move(usage), std::move(fn));
    }
};

}  // namespace lumenta::cli
