#!/usr/bin/env bash
# Fails when an #include goes against the layering the README's "The folders"
# states: inside engine/ records < map < command < day, each room including
# only itself and the rooms below; ai/ and battle/ include engine/ (battle/
# also the computer's memory, ai/history.h); conduct/ includes all four; none
# of them includes Qt or the window code above them. The few calls up that
# the rules themselves ask for are listed in `exceptions`.
set -uo pipefail
cd "$(dirname "$0")"

# file:included header, each the one upward include a rule needs (see the README).
exceptions=(
    "engine/map/sighting.cpp:engine/command/reports.h"  # sighting writes the cavalry's and informers' reports
)

# The project headers a file of `room` may include (as patterns).
allowed() {
    case "$1" in
        engine/records) echo "engine/records/*" ;;
        engine/map)     echo "engine/records/* engine/map/*" ;;
        engine/command) echo "engine/records/* engine/map/* engine/command/*" ;;
        engine/day)     echo "engine/records/* engine/map/* engine/command/* engine/day/*" ;;
        ai)             echo "engine/* ai/*" ;;
        battle)         echo "engine/* battle/* ai/history.h" ;;
        conduct)        echo "engine/* ai/* battle/* conduct/*" ;;
    esac
}

failures=0
for room in engine/records engine/map engine/command engine/day ai battle conduct; do
    read -r -a patterns <<< "$(allowed "$room")"
    while IFS= read -r line; do
        file=${line%%:*}
        rest=${line#*:}
        rest=${rest#*:}
        if [[ $rest =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(Q[A-Za-z]*)(/|\>) ]]; then
            echo "$file: includes Qt (${BASH_REMATCH[1]}): $rest"
            failures=$((failures + 1))
            continue
        fi
        [[ $rest =~ \"([^\"]+)\" ]] || continue
        header=${BASH_REMATCH[1]}
        [[ $header == */* ]] || continue  # a header of the system or the same folder
        ok=0
        for p in "${patterns[@]}"; do
            # shellcheck disable=SC2053
            [[ $header == $p ]] && ok=1
        done
        for e in "${exceptions[@]}"; do
            [[ $e == "$file:$header" ]] && ok=1
        done
        if [ $ok = 0 ]; then
            echo "$file: includes $header, above its room $room"
            failures=$((failures + 1))
        fi
    done < <(grep -rHn -E --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include' "$room")
done

if [ $failures != 0 ]; then
    echo "check_includes: $failures include(s) against the layering of the README's \"The folders\""
    exit 1
fi
echo "check_includes: every include keeps to the layering"
