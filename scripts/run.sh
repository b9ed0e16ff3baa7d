#!/usr/bin/env bash
# Installs what is missing, builds, and sets up the default program folder
# (~/.local/share/Lumenta, or $LUMENTA_HOME) with everything a new user gets.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build.sh

echo
echo "Setting up the program folder:"
./build/src/lumenta-cli init "$@"

if [[ -x build/src/lumenta ]]; then
    echo
    echo "The desktop program is build/src/lumenta."
fi
