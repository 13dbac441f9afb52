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

# ctest runs every test in a process of its own. Each test program is also
# run once whole, in one process, in a shuffled order, so that a test that
# leans on what another left behind fails here. The seed is printed; give
# TALVAR_TEST_SEED (1 to 99999) to repeat an order. The two programs run side
# by side, each given at most 20 minutes.
seed="${TALVAR_TEST_SEED:-$(( (RANDOM * 32768 + RANDOM) % 99999 + 1 ))}"
echo "Each test program in one process, shuffled with seed $seed"
shuffled=()
for program in test_engine test_ui; do
    [ -x "build/tests/$program" ] || continue
    ( cd build/tests && timeout 1200 "./$program" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 \
        > "$program.shuffled.log" 2>&1 ) &
    shuffled+=("$!:$program")
done
failed=0
for entry in "${shuffled[@]}"; do
    if ! wait "${entry%%:*}"; then
        program="${entry#*:}"
        echo "$program failed in one process with seed $seed:"
        grep -E '^\[  FAILED  \]|Failure' "build/tests/$program.shuffled.log" | head -40
        failed=1
    fi
done
[ "$failed" -eq 0 ] || { echo "Repeat with TALVAR_TEST_SEED=$seed ./test.sh"; exit 1; }

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DTALVAR_SANITIZE=ON -DTALVAR_BENCH=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"

# The fuzz targets, built with clang in build-fuzz, 20 seconds each.
tests/fuzz/run.sh 20
