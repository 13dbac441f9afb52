// The one-hex step. Every unit that moves on the map moves one hex at a time
// through CarryOutMovement. The step test of route searches, VirtualMover,
// lives beside the hex geometry (engine/map/hexgeo.h).
#pragma once

#include "engine/records/types.h"

namespace talvar {

// Kinds of moving unit for CarryOutMovement.
inline constexpr Word kMoveMessenger = 1;  // messenger or report
inline constexpr Word kMoveWagon = 2;      // supply wagon
inline constexpr Word kMoveDivision = 3;
inline constexpr Word kMoveHeadquarters = 4;  // army or corps headquarters

// Stacking limit (stacking points) of a destination of the given terrain; 0
// for terrain a division may not enter (sea, impassable, unknown codes).
Word StackingLimit(Byte terrain);

// Tries one step from the cursor TrX/TrY in direction RouteSteps[1].Dir.
// Side is the unit's side, Kind its kind, Index the division for Kind 3 (0
// otherwise); March is true only for a division's ordinary march. On true the
// cursor holds the destination for kinds 1, 2 and 4 (the caller moves its
// unit), and a division has been moved, its trail and CrossRiver written. On
// false nothing moved. Steps refused at the border before the war are counted
// in BorderCrossings.
bool CarryOutMovement(Word Side, Word Index, Word Kind, bool March);

}  // namespace talvar
