#!/usr/bin/env bash
# Builds the fuzz targets (clang, in their own build folder) and runs each for
# a while, starting from the seed corpus and the corpus earlier runs kept.
#
#     tests/fuzz/run.sh [seconds per target] [targets at once] [build folder]
#
# Defaults: 20 seconds, every target at once, build-fuzz. Inputs that found
# something are kept in <build folder>/fuzz-findings/, each target's output in
# <build folder>/fuzz-logs/; the exit status is 1 when a target found anything.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds="${1:-20}"
parallel="${2:-0}"
build="${3:-build-fuzz}"

launcher=()
if command -v ccache > /dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DTALVAR_FUZZ=ON "${launcher[@]}" > /dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 4)"

seeds="$build/tests/fuzz/seeds"
mkdir -p "$build/fuzz-corpus" "$build/fuzz-findings" "$build/fuzz-logs"
# The targets' scratch folders; one left behind by a finding goes with the next run.
rm -rf "$build/fuzz-tmp"
mkdir -p "$build/fuzz-tmp"
TMPDIR="$(cd "$build/fuzz-tmp" && pwd)"
export TMPDIR
kinds=()
for dir in "$seeds"/*/; do kinds+=("$(basename "$dir")"); done
if [ "$parallel" -le 0 ]; then parallel=${#kinds[@]}; fi

run_one() {
    local kind="$1"
    mkdir -p "$build/fuzz-corpus/$kind"
    # Leak checking is left to the sanitizer build of the tests: libFuzzer
    # would run every input whose allocations do not balance a second time.
    TALVAR_FUZZ_STATS=1 "$build/tests/fuzz/fuzz_$kind" \
        -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
        -max_len=8192 -detect_leaks=0 -print_final_stats=1 \
        -artifact_prefix="$build/fuzz-findings/$kind-" \
        "$build/fuzz-corpus/$kind" "$seeds/$kind" > "$build/fuzz-logs/$kind.log" 2>&1
}

status=0
pids=()
names=()
for kind in "${kinds[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do sleep 1; done
    echo "Fuzzing $kind for $seconds s"
    run_one "$kind" &
    pids+=($!)
    names+=("$kind")
done
for i in "${!pids[@]}"; do
    kind="${names[$i]}"
    log="$build/fuzz-logs/$kind.log"
    if wait "${pids[$i]}"; then result="clean"; else result="FOUND SOMETHING"; status=1; fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    stats=$(grep '^talvar-fuzz ' "$log" | tail -1 || true)
    echo "$kind: $result, ${runs:-?} runs; ${stats:-no counters}"
    if [ "$result" != "clean" ]; then grep -E 'talvar-fuzz finding|ERROR:|SUMMARY:|Test unit written' "$log" | head -20; fi
done
exit "$status"
