// Route search. Every route of the campaign comes from one search over a grid
// of nodes laid over the playable rectangle: a route service opens and closes
// hexes with a base mask and optional masks, expands from the start by cost
// levels until the target is reached or the cost limit of 100 is passed, and
// walks the way back from the target into the route buffer RouteSteps.
//
// Calling order, always within one route service:
//   TraceInitialization, one base mask, optional masks, SetupNodes,
//   FindConnection only if TrFound, CleanUpTrace.
//
// The rules of the search are part of the game and are kept exactly: levels
// are expanded in order of cost, each level in map order (column by column,
// row by row), a way once found is replaced only by a strictly cheaper one,
// and the search stops at the end of the level in which the target was first
// reached, which is not always the cheapest route.
//
// This is the search the game runs. It gives the same results as the plain
// level-by-level scan kept in trace_literal.h, but expands only the nodes of
// each level (kept in per-level bit sets in map order), stamps nodes per search
// instead of clearing the grid, evaluates masks per node when a node is first
// reached, and keeps the parts of the step test and step cost that depend
// only on terrain, rivers, roads and bridge numbers in a table built once per
// map (see TraceMapChanged).
#pragma once

#include "engine/records/types.h"

namespace talvar {

#pragma pack(push, 1)

// One entry of the route buffer.
struct TRouteStep {
    Word Dir;   // direction of the step, 1..6; 0 after the last step
    Word Cost;  // accumulated route cost at the hex the step reaches
};
static_assert(sizeof(TRouteStep) == 4);

// Influence map of the computer side that thought last: own divisions push
// positive influence along the roads, enemy divisions negative. Built by the
// computer opponent once a day for each computer side and read by the
// influence mask (a hex of negative influence is closed). Not saved.
using TInMap = Table<Table<Integer, 1, 22>, 1, 76>;
using TBMap = Table<Table<Boolean, 1, 22>, 1, 76>;
struct TLocalMap {
    Word Side;          // the side whose view the map holds
    Word PositionType;  // not set by the program
    Integer MX;
    Integer MY;
    TInMap InMp;  // influence per hex: positive own, negative enemy
    TInMap TMp;   // working copy of the next pass
    TBMap BMp;    // the hex is a road hex
    TBMap NMp;    // the hex received influence during the rebuild
};

#pragma pack(pop)

static_assert(sizeof(TInMap) == 76 * 22 * 4);
static_assert(sizeof(TLocalMap) == 12 + 2 * 76 * 22 * 4 + 2 * 76 * 22);
static_assert(TALVAR_OFFSET(TLocalMap, InMp) == 12);

extern TLocalMap LocalMap;

// Route globals: the result of the last search, read right after the call.
inline constexpr int kRouteMax = 100;
using TRouteSteps = Table<TRouteStep, 1, kRouteMax>;
extern TRouteSteps RouteSteps;
extern Word TrLen;        // steps of the last route found
extern bool TrFound;      // the last search reached its target
extern bool RoadTrace;    // the search may use road hexsides only
extern Word TraceNesting; // grids in use (searches never nest)

// Cost limit: a node reached at a higher cost is never expanded.
inline constexpr Word kTraceCostLimit = 100;

// Base cost of entering a hex of the given terrain off the road.
inline constexpr Word TerrainStepCost(Byte terrain) {
    switch (terrain) {
        case 1: return 9;   // clear
        case 2: return 13;  // broken
        case 3: return 11;  // woods
        case 4: return 15;  // marsh
        case 5: return 17;  // rough
        default: return 1;  // town, sea, impassable
    }
}

// A bridge that may be crossed: a number of the bridge table whose Damage is 0.
// 0 and numbers beyond the table are no usable bridge.
bool BridgeIntact(Word b);

// Cost of stepping from (FromX, FromY) to its neighbour (ToX, ToY) in
// direction Dir; Dir 0 gives the cost of the start hex (ToX, ToY) itself.
// 0 means the step is closed (a damaged bridge on the hexside).
Word TraceStepCost(Word FromX, Word FromY, Word ToX, Word ToY, Word Dir);

// Must be called whenever terrain, rivers, roads or bridge numbers of the map
// change, or another map is loaded: the search keeps what depends only on
// them. (Bridge damage, control of hexes and unit positions are read live.)
// The playable rectangle and the map's address are checked on every search.
void TraceMapChanged();
// Counts the calls of TraceMapChanged: whoever keeps routes found on this map
// keeps them while it stays the same.
unsigned TraceMapGeneration();

// The search, in its calling order.
void TraceInitialization();
void CleanUpTrace();
// Base masks: open the hexes a kind of route may enter.
void SetUpManeuverTrace();  // cross-country: clear, broken, woods, town, or a road hex
void SetUpRetreatTrace();   // terrain 1..6
void SetUpRoadTrace();      // road hexsides only; a hex with any road across a side
// Further masks: close hexes.
void TraceMaskOwnGround(Word Side);      // hexes controlled by another side
void TraceMaskInfluence();               // hexes of negative influence in LocalMap
void TraceMaskEnemyOccupied(Word Side);  // enemy-held hexes with enemies and no own division
// The hexes next to (X, Y) that the enemy divisions standing on (X, Y) came
// from (their last five recorded steps). Moves the hex cursor.
void TraceMaskEnemyTrail(Word Side, Word X, Word Y);
// Relaxes the six neighbours of node (X, Y).
void ExpandNode(Word X, Word Y, Word ToX, Word ToY);
// Runs the expansion from (FromX, FromY) towards (ToX, ToY); sets TrFound.
void SetupNodes(Word FromX, Word FromY, Word ToX, Word ToY);
// Walks the way back into RouteSteps; sets TrLen and TrFound; returns the
// route's total cost, 0 when there is no route.
Word FindConnection(Word FromX, Word FromY, Word ToX, Word ToY);

// Node of the running search, for tests and the route drawing: whether (X, Y)
// is open and reached, its cost and its way back.
struct TraceNodeView {
    bool actv = false;
    bool checked = false;
    Word movpt = 0;
    Word FromDir = 0;
    Word FromX = 0;
    Word FromY = 0;
};
TraceNodeView TraceNode(Word X, Word Y);

}  // namespace talvar
