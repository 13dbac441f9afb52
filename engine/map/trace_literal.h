// The route search written plainly, step for step as the rules state it: a
// grid of nodes cleared for every search, masks as passes over the playable
// rectangle, and up to 100 scans of the whole rectangle, one per cost level.
// The game runs the search of trace.h, which must give exactly the same
// routes; this one is kept as the reference the tests compare it with.
// Both write the same route globals (RouteSteps, TrLen, TrFound, RoadTrace).
#pragma once

#include "engine/map/trace.h"
#include "engine/records/types.h"

namespace talvar::literal {

#pragma pack(push, 1)

// One node per hex, 14 bytes.
struct NodeXY {
    Boolean actv;     // open: the route may enter this hex
    Boolean checked;  // reached: movpt, FromDir and From hold a cost and a way back
    Word movpt;       // accumulated route cost to reach this hex
    Word FromDir;     // direction of the step that reaches this hex
    Word heuristic;   // not used by the search
    Word level;       // not used by the search
    Table<Word, 1, 2> From;  // column and row of the hex the step comes from
};
static_assert(sizeof(NodeXY) == 14);
static_assert(TALVAR_OFFSET(NodeXY, movpt) == 2);
static_assert(TALVAR_OFFSET(NodeXY, From) == 10);

// Indexed directly by column and row (column-major).
using TNodeVlu = Table<Table<NodeXY, 0, 22>, 0, 76>;
static_assert(sizeof(TNodeVlu) == 24794);

#pragma pack(pop)

// Grid of the running search, nullptr between searches.
extern TNodeVlu* Nodes;

void TraceInitialization();
void CleanUpTrace();
void SetUpManeuverTrace();
void SetUpRetreatTrace();
void SetUpRoadTrace();
void TraceMaskOwnGround(Word Side);
void TraceMaskInfluence();
void TraceMaskEnemyOccupied(Word Side);
void TraceMaskEnemyTrail(Word Side, Word X, Word Y);
void ExpandNode(Word X, Word Y, Word ToX, Word ToY);
void SetupNodes(Word FromX, Word FromY, Word ToX, Word ToY);
Word FindConnection(Word FromX, Word FromY, Word ToX, Word ToY);

}  // namespace talvar::literal
