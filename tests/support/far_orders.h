// The busy day of the benchmarks and the tests that compare ways of running
// it: every corps of both sides is sent by its army to the town farthest
// from it, and both sides play under full fog, so messengers and reports
// ride far every hour.
#pragma once

namespace talvar::test {

// Both sides at fog level 3; France is played here, the Coalition by the
// computer.
void FullFogBothSides();

// An order from its army to every corps on the map, standing on the army
// headquarters' hex (on the corps' own hex for a corps without an army):
// the town farthest from the corps (the first of equals), regular urgency,
// engage. Returns the number of orders sent; a full messenger table stops
// it early.
int SendEveryCorpsFar();

}  // namespace talvar::test
