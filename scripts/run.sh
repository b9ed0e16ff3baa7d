#!/usr/bin/env bash
# Installs what is missing, builds, sets up the default program folder
# (~/.local/share/Lumenta, or $LUMENTA_HOME) with everything a new user gets, and starts the
# desktop program lumenta on it. Arguments go to lumenta (the first one names a price version).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build.sh

echo
echo "Setting up the program folder:"
./build/src/lumenta-cli init

if [[ ! -x build/src/lumenta ]]; then
    echo
    echo "The desktop program was not built (Qt 6 missing or -DLUMENTA_GUI=OFF)."
    echo "Use the command-line program instead: ./build/src/lumenta-cli help"
    exit 1
fi

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    echo
    echo "There is no display to show the window on (DISPLAY is not set)."
    echo "Start it under a virtual display:   xvfb-run -a ./build/src/lumenta"
    echo "or use the command-line program:     ./build/src/lumenta-cli help"
    exit 2
fi

echo
echo "Starting the desktop program build/src/lumenta ..."
exec ./build/src/lumenta "$@"
