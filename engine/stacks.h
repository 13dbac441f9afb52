// Display stacks: what the viewing side sees on each hex, first entry on top.
// Entry i of a hex is (kind Stack[1][i], index Stack[2][i]); the kinds are the
// kStack... codes of the map records.
#pragma once

#include "engine/types.h"

namespace talvar {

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
