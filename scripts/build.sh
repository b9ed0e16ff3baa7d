#!/usr/bin/env bash
# Configures and builds Lumenta into build/ (RelWithDebInfo, Ninja, ccache when present).
# Extra arguments go to the configure step, e.g. -DLUMENTA_WERROR=ON or -DLUMENTA_GUI=OFF.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}

# Paths below the source folder are hashed as relative ones, so every tree and build folder
# (worktrees, the build without the window) shares the compiler cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@"
cmake --build "$BUILD_DIR" -j "$JOBS"
