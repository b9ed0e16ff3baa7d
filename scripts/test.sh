#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build.sh -DLUMENTA_WERROR=ON "$@"

export QT_QPA_PLATFORM=offscreen
# The tests make hundreds of small stores; syncing each to disk would dominate the run.
eatmydata ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j2
