#!/usr/bin/env bash
# Installs what is missing, builds the game and its data, and starts it.
#   ./play.sh       the standard build (Talvar)
#   ./play.sh lo    the low-resolution build (TalvarLo, 800 x 600)
#   ./play.sh xp    the XP build (TalvarXP)
# The game runs in ./play: the shipped scenarios and pictures are linked in
# there and the computer opponent's history files copied in when missing;
# saved games, the automatic save and the history files are written there,
# so they survive the next ./play.sh.
set -euo pipefail
cd "$(dirname "$0")"
. ./scripts_common.sh
talvar_install_missing

case "${1:-}" in
    "" | standard) program=Talvar ;;
    lo | low) program=TalvarLo ;;
    xp | XP) program=TalvarXP ;;
    *) echo "usage: $0 [lo|xp]" >&2; exit 2 ;;
esac

jobs=$(nproc 2>/dev/null || echo 4)
cmake -S . -B build-play -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVAR_BENCH=OFF >/dev/null
cmake --build build-play -j "$jobs" --target "$program"
# The game data and its pictures are built from the sources in data/.
targets=$(cmake --build build-play --target help)
for t in talvar_data talvar_game_pictures; do
    if grep -q "^$t" <<<"$targets"; then
        cmake --build build-play -j "$jobs" --target "$t"
    fi
done
gamedata="$(pwd)/build-play/gamedata"

play=play
mkdir -p "$play"
if [ -d "$gamedata" ]; then
    # Every shipped file is a link to the build's copy. A shipped name that is
    # no longer its link (an old save written over a scenario's file) is set
    # aside under a new name and the link restored; the player's own files
    # (saves, history files) are never touched.
    for f in "$gamedata"/*; do
        [ -e "$f" ] || continue
        name=$(basename "$f")
        target="$play/$name"
        if [ -L "$target" ] && [ "$(readlink "$target")" = "$f" ]; then
            continue
        fi
        if [ -e "$target" ] && [ ! -L "$target" ]; then
            aside="$target.replaced"
            n=1
            while [ -e "$aside" ]; do aside="$target.replaced$n"; n=$((n + 1)); done
            mv -- "$target" "$aside"
            echo "Note: $target was not the shipped file; it is kept as $aside." >&2
        fi
        ln -sfn "$f" "$target"
    done
    # The computer opponent's history files are rewritten by the game, so a
    # missing one is copied in, never linked; the player's own is kept. The
    # shipped ones stay reachable through the linked history folder, which
    # the game falls back on when a file is missing or damaged.
    for f in "$gamedata"/history/*.his; do
        [ -e "$f" ] || continue
        name=$(basename "$f")
        if [ -L "$play/$name" ]; then
            rm -f "$play/$name"  # a link left by an older play.sh
        fi
        if [ ! -e "$play/$name" ]; then
            cp "$f" "$play/$name"
        fi
    done
else
    echo "Note: no game data was built (build-play/gamedata is missing)." >&2
fi

cd "$play"
exec "../build-play/app/$program"
