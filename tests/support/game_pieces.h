// Pieces a rule test puts into the installed game: towns, army headquarters,
// corps and supply wagons, each made active on its hex with its side; the
// test sets whatever else it needs on the entry returned.
#pragma once

#include "engine/records/globals.h"

namespace talvar::test {

// Town t (1..52) of the side at (x, y).
TCities& PlaceTown(int t, int x, int y, int side);

// Army headquarters a (1..2) of the side at (x, y), with town `centre` as its
// communication centre.
TArmy& PlaceArmy(int a, int side, int x, int y, int centre);

// Corps c (1..22) of the side and of the army at (x, y).
TCorps& PlaceCorps(int c, int side, int army, int x, int y);

// Division d in play at (x, y) with the strength, `known` to the enemy or not;
// the rest of its record as it was.
TDivision& PlaceSeenDivision(int d, int x, int y, Word strength, bool known);

// A supply wagon in slot `slot`, of the side and of the army, on the road at
// (x, y), attached as `attType` to `attach` and carrying `load`.
TSupplyWagon& PlaceWagon(int slot, int side, int army, int x, int y, Word attType, Word attach,
                         Word load);

}  // namespace talvar::test
