// Orders to corps for the tests and benchmarks that play the shipped
// scenarios: a messenger from a corps' army, a town to send corps to, who
// plays which side at which fog, and the busy day in which every corps of
// both sides is sent far while both sides play under full fog, so
// messengers and reports ride far every hour.
#pragma once

#include "engine/records/types.h"

namespace talvar::test {

// A messenger from corps c's army (none for a corps without an army) to
// corps c, standing on (x, y), with objective (ox, oy), urgency and stance.
// Returns its slot, 0 when the messenger table is full.
Word SendCorpsOrder(int c, Word x, Word y, Word ox, Word oy, Byte urgency, Byte stance);

// The sum of the distances to (x, y) of corps c's divisions on the map.
long DivisionsDistance(int c, Word x, Word y);

// The hex of the side's first town on the map, in table order; false when
// the side holds none.
bool FirstTownOf(int side, Word& x, Word& y);

// France played here and the Coalition by the computer, each side at its
// fog level.
void FranceHereCoalitionByComputer(int frenchFog, int coalitionFog);

// Both sides at fog level 3; France is played here, the Coalition by the
// computer.
void FullFogBothSides();

// An order from its army to every corps on the map, standing on the army
// headquarters' hex (on the corps' own hex for a corps without an army):
// the town farthest from the corps (the first of equals), regular urgency,
// engage; only the corps of side when it is 1 or 2. Returns the number of
// orders sent; a full messenger table stops it early.
int SendEveryCorpsFar(int side = 0);

}  // namespace talvar::test
