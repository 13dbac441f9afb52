// Orders that make the armies of a shipped scenario close: every morning each
// corps on the map is sent, by a messenger on its own hex, to the hex next to
// the enemy division nearest to it, and its divisions take that hex as their
// objective. Used by the headless days of battles and their benchmark.
#pragma once

#include "engine/records/records_formations.h"

namespace talvar::test {

// The division is in play on the map.
bool DivisionOnMap(const TDivision& d);

// The morning's orders described above, for both sides, or only for side
// when it is 1 or 2.
void SendEveryCorpsAtTheEnemy(int side = 0);

}  // namespace talvar::test
