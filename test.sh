#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then runs
# every test once more under AddressSanitizer and UndefinedBehaviorSanitizer,
# and last runs the fuzz targets of the game files for a short while.
set -euo pipefail
cd "$(dirname "$0")"
. ./scripts_common.sh

# The layering of the folders (README, "The folders"): no include goes up.
./check_includes.sh

talvar_install_missing

jobs=$(nproc 2>/dev/null || echo 4)
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DTALVAR_SANITIZE=ON -DTALVAR_BENCH=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"

# The fuzz targets, built with clang in build-fuzz, 20 seconds each.
tests/fuzz/run.sh 20
