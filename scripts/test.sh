#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test; then builds
# the core and lumenta-cli alone (no Qt, a separate build folder) and runs their tests there,
# so that nothing outside the window depends on Qt.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

# One compiler cache for both build folders: paths below the source folder are hashed as
# relative ones, so the second folder reuses the objects of the first.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

bash scripts/build.sh -DLUMENTA_WERROR=ON "$@"

export QT_QPA_PLATFORM=offscreen
# The tests make hundreds of small stores; syncing each to disk would dominate the run.
eatmydata ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j2

NOGUI_DIR=${NOGUI_BUILD_DIR:-build-nogui}
echo
echo "test.sh: the core and lumenta-cli without the window, in $NOGUI_DIR"
BUILD_DIR="$NOGUI_DIR" bash scripts/build.sh -DLUMENTA_WERROR=ON -DLUMENTA_GUI=OFF -DLUMENTA_BENCH=OFF "$@"
if ldd "$NOGUI_DIR/src/lumenta-cli" "$NOGUI_DIR/tests/lumenta_tests" | grep -q 'libQt'; then
    echo "test.sh: lumenta-cli or the core's tests link Qt" >&2
    exit 1
fi
eatmydata ctest --test-dir "$NOGUI_DIR" --output-on-failure -j2
