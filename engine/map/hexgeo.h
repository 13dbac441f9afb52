// Hex geometry: distances and headings on the map, the shared hex cursor and
// the nearest town.
//
// A hex is (column, row), columns 1..76 and rows 1..22; 0 in either
// coordinate means no hex. Even columns sit half a row lower than their odd
// neighbours. Directions: 0 none, 1 north, 2 north-east, 3 south-east,
// 4 south, 5 south-west, 6 north-west.
#pragma once

#include "engine/records/types.h"

namespace talvar {

inline constexpr Word kDirNone = 0;

// The shared hex cursor. Every user sets it before use; nobody may expect it
// to survive a call into another routine of the game.
extern Word TrX;
extern Word TrY;

// True when bit number Bit (0 = lowest) of Value is set.
inline constexpr bool Tester(Integer Value, Integer Bit) {
    return Bit >= 0 && Bit < 32 && ((static_cast<std::uint32_t>(Value) >> Bit) & 1u) != 0;
}

// Number of hex steps between two hexes; symmetric, 0 for the same hex. Any
// Word coordinates give a result (at most 65535).
inline constexpr Word Distance(Word X1, Word Y1, Word X2, Word Y2) {
    const int dx = X1 > X2 ? X1 - X2 : X2 - X1;
    const int dy = Y1 > Y2 ? Y1 - Y2 : Y2 - Y1;
    if (dx == 0 || dy == 0) return static_cast<Word>(dx + dy);
    int h = dx / 2;
    if (Tester(dx, 0)) {
        // The column offset gives an extra half row for free in one vertical
        // direction: upwards from an odd column, downwards from an even one.
        const bool odd = Tester(X1, 0);
        if ((odd && Y2 < Y1) || (!odd && Y2 > Y1)) ++h;
    }
    if (dx > dy && h > dy) h = dy;
    // Far beyond the map the count may pass the largest Word: it stays there
    // instead of wrapping round to a short distance.
    const int d = dx + dy - h;
    return static_cast<Word>(d < 0xFFFF ? d : 0xFFFF);
}

// The heading 0..6 in which (X2, Y2) lies as seen from (X1, Y1). It ignores
// column parity, so it is a heading and not always the first step of a
// shortest path.
Word Direction(Word X1, Word Y1, Word X2, Word Y2);

// Opposite direction of d (1..6); 0 for anything else.
inline constexpr Word OppositeDir(Word d) {
    return d >= 1 && d <= 3 ? static_cast<Word>(d + 3)
                            : (d >= 4 && d <= 6 ? static_cast<Word>(d - 3) : Word{0});
}

// Neighbour of (x, y) in direction dir (1..6) by the column-parity rule. No
// bounds are tested; results may be 0 or beyond the map. Any other dir leaves
// (x, y) unchanged.
inline constexpr void NeighbourOf(int& x, int& y, int dir) {
    const bool odd = (x & 1) != 0;
    switch (dir) {
        case 1: y -= 1; break;
        case 2: x += 1; if (odd) y -= 1; break;
        case 3: x += 1; if (!odd) y += 1; break;
        case 4: y += 1; break;
        case 5: x -= 1; if (!odd) y += 1; break;
        case 6: x -= 1; if (odd) y -= 1; break;
        default: break;
    }
}

// The playable rectangle of the campaign, limited to the map: routines that
// read hexes use these bounds so that a bad rectangle never reads outside the
// map.
int PlayStartX();
int PlayStartY();
int PlayEndX();
int PlayEndY();
// (x, y) lies in columns 1..EndX and rows 1..EndY.
bool InsideEnd(int x, int y);
// (x, y) lies in the playable rectangle StartX..EndX by StartY..EndY.
bool InsidePlayable(int x, int y);
// A hex of the map with a road on it; false off the map.
bool OnRoadHex(int x, int y);

// Steps the cursor TrX/TrY one hex in direction Dir. Nothing happens while
// the cursor lies outside columns 1..EndX or rows 1..EndY (StartX and StartY
// are not tested). The step may leave the cursor in column or row 0 or just
// beyond EndX/EndY; the caller tests it.
void Mover(Word Dir);

// River and bridge of the hexside crossed by the step from (x, y) to its
// neighbour (nx, ny) in direction d: sides 1..3 belong to the hex the step
// starts in, sides 4..6 to the neighbour (as its side d - 3).
struct Hexside {
    Byte river = 0;
    Word bridge = 0;
};
Hexside HexsideOf(int x, int y, int nx, int ny, int d);

// True when the hexside from (X, Y) in direction Dir crosses a major river
// by a bridge that is down: no step crosses it.
bool BridgeDownAcross(Word X, Word Y, Word Dir);

// True when a route may pass from (X, Y) to its neighbour in direction Dir;
// then X and Y hold the neighbour. Honours RoadTrace.
bool VirtualMover(Integer& X, Integer& Y, Integer Dir);

// The active town nearest to (X, Y): its index in City and its distance in
// Dist; false (City 0, Dist 200) when there is no active town. Ties go to
// the lower index.
bool FindNearestCity(Word X, Word Y, Word& City, Word& Dist);

}  // namespace talvar
