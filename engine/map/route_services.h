// Route services: the entry points through which the game asks for routes.
// Each runs one route search with its own masks and returns the route length
// (steps); the route itself is left in RouteSteps, with TrLen and TrFound.
// A length of 0 means the same hex (TrFound true) or no route (TrFound
// false); the two cut-off checks return 101 when there is no route.
#pragma once

#include "engine/map/trace.h"
#include "engine/records/types.h"

namespace talvar {

// Length the cut-off checks return when no route exists.
inline constexpr Word kCutOff = 101;

// Road route over own and neutral ground; kCutOff when none.
Word TraceCheckRoadCutOffTarget(Word FromX, Word FromY, Word ToX, Word ToY, Word Side);
// Road route avoiding hexes of negative influence; kCutOff when none. The
// sixth argument is not used.
Word TraceCheckInfluenceCutOffTarget(Word FromX, Word FromY, Word ToX, Word ToY, Word Side,
                                     Word Unused);
// Road route.
Word TraceCheckRoad(Word FromX, Word FromY, Word ToX, Word ToY, Word Side);
// Road route avoiding enemy-held hexes.
Word TraceManeuverEnemy(Word FromX, Word FromY, Word ToX, Word ToY, Word Side);
// Cross-country routes.
Word TraceMessenger(Word FromX, Word FromY, Word ToX, Word ToY, Word Side);
Word TraceManeuver(Word FromX, Word FromY, Word ToX, Word ToY, Word Side);
// Retreat along roads: not back into the hexes the enemy on the start hex
// came from, and not into enemy-held hexes.
Word TraceRetreatRoad(Word FromX, Word FromY, Word ToX, Word ToY, Word Side);
// Retreat across passable ground of own or no control, avoiding enemy-held hexes.
Word TraceRetreat(Word FromX, Word FromY, Word ToX, Word ToY, Word Side);
// Headquarters routes: over own and neutral ground; avoiding enemy-held hexes.
Word CorpsLeaderMove(Word FromX, Word FromY, Word ToX, Word ToY, Word Side);
Word CorpsLeaderMove2(Word FromX, Word FromY, Word ToX, Word ToY, Word Side);

// Messenger and report route.
Word MessngrMv(Word FromX, Word FromY, Word ToX, Word ToY, Word Side);

// MessngrMv as messengers and reports ask for it every hour, with the same
// result, route globals and return value. Fast, the game's way, remembers
// the routes found: that search reads only the map, the playable rectangle
// and the bridges' damage (no control and no unit positions), so while none
// of them changes a rider of the same side on the same hex bound for the
// same hex gets the same route. Plain runs the search afresh
// every time; it is kept as the reference the tests compare Fast with.
enum class MessengerRoutePlanning { Fast, Plain };
void SetMessengerRoutePlanning(MessengerRoutePlanning planning);
MessengerRoutePlanning CurrentMessengerRoutePlanning();
Word PlanMessengerRoute(Word FromX, Word FromY, Word ToX, Word ToY, Word Side);

// Wagon route: the road route avoiding enemy-held hexes, or the
// cross-country route when the road is missing or a long detour. TrFound
// tells whether the returned route exists.
Word SupplyWagonMove(Word FromX, Word FromY, Word ToX, Word ToY, Word Side);

// A road hex in the square of radius R around (X, Y) (shifted inward at the
// map's edges); the last in map order wins.
bool FindRoadHexNear(Word X, Word Y, Word R, Word& RX, Word& RY);
// The same for a road hex controlled by division Dvn's side with no active
// division on it.
bool FindOwnRoadHexNear(Word X, Word Y, Word R, Word Dvn, Word& RX, Word& RY);

// Builds division Dvn's march route from (FromX, FromY) to (ToX, ToY) into
// its Route: a cross-country leg to a road hex near the start or from a road
// hex near the target, joined with the road leg.
void UnitManeuvering(Word Dvn, Word FromX, Word FromY, Word ToX, Word ToY, Word Side);
// Builds division Dvn's retreat route in the same way with the retreat
// searches, falling back to the direct cross-country retreat.
void UnitRetreating(Word Dvn, Word FromX, Word FromY, Word ToX, Word ToY, Word Side);

}  // namespace talvar
