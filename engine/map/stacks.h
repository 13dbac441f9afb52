// Display stacks: what the viewing side sees on each hex, first entry on top.
// Entry i of a hex is (kind Stack[1][i], index Stack[2][i]); the kinds are the
// kStack... codes of the map records.
#pragma once

#include "engine/records/types.h"

namespace talvar {

// Where the movement replay draws the armies, corps and divisions: a copy of
// their positions that the replay moves, while the campaign keeps the true
// ones. A place of (0, 0) is not drawn.
struct ReplayPicture {
    struct Place {
        Word x = 0, y = 0;
    };
    Place Army[3];
    Place Corps[23];
    Place Dvn[106];
};

// While a picture is set, the stacks put the armies, corps and divisions at
// its places (under full fog the reported places are used as always).
// nullptr returns to the true positions. The caller keeps the picture.
void SetReplayPicture(const ReplayPicture* picture);

// Rebuilds every stack of the map for the viewing side CurSide under its fog
// level: army headquarters, corps, divisions, wagons, depots and hospitals,
// each group in index order, at most 24 entries a hex.
void SetStackNmbr();

// Moves the top entry of hex (X, Y) to the bottom.
void ShuffleStack(Word X, Word Y);

// Rotates the stack of (X, Y) until entry (Kind, Index) is on top: always at
// least once, at most 51 times.
void PutUnitOnTopOfStack(Word X, Word Y, Word Index, Word Kind);

}  // namespace talvar
