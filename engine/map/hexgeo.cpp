#include "engine/map/hexgeo.h"

#include <algorithm>

#include "engine/records/globals.h"
#include "engine/map/trace.h"

namespace talvar {

Word TrX = 0;
Word TrY = 0;

Word Direction(Word X1, Word Y1, Word X2, Word Y2) {
    const int east = X2 > X1 ? 1 : (X2 < X1 ? -1 : 0);
    const int adx = X1 > X2 ? X1 - X2 : X2 - X1;
    const bool up = Y2 < Y1;  // the same row counts as down
    const int ady = Y1 > Y2 ? Y1 - Y2 : Y2 - Y1;
    if (ady > adx) return up ? 1 : 4;
    if (east > 0) return up ? 2 : 3;
    if (east < 0) return up ? 6 : 5;
    return 0;
}

int PlayStartX() { return std::max<int>(Game->StartX, 1); }
int PlayStartY() { return std::max<int>(Game->StartY, 1); }
int PlayEndX() { return std::min<int>(Game->EndX, kMapColumns); }
int PlayEndY() { return std::min<int>(Game->EndY, kMapRows); }

bool InsideEnd(int x, int y) {
    return x >= 1 && y >= 1 && x <= PlayEndX() && y <= PlayEndY();
}

bool InsidePlayable(int x, int y) {
    return x >= PlayStartX() && y >= PlayStartY() && x <= PlayEndX() && y <= PlayEndY();
}

bool OnRoadHex(int x, int y) { return TMap::OnMap(x, y) && (*Map)(x, y).Road[0] != kRoadNone; }

void Mover(Word Dir) {
    if (!InsideEnd(TrX, TrY)) return;
    int x = TrX, y = TrY;
    NeighbourOf(x, y, Dir);
    TrX = static_cast<Word>(x);
    TrY = static_cast<Word>(y);
}

bool FindNearestCity(Word X, Word Y, Word& City, Word& Dist) {
    Dist = 200;
    City = 0;
    bool found = false;
    for (int i = 1; i <= 52; ++i) {
        const TCities& t = Game->Cities[i];
        if (!t.Active) continue;
        const Word d = Distance(t.LX, t.LY, X, Y);
        if (d < Dist) {
            Dist = d;
            City = static_cast<Word>(i);
            found = true;
        }
    }
    return found;
}

Hexside HexsideOf(int x, int y, int nx, int ny, int d) {
    Hexside s;
    if (d <= 3) {
        const TerrainMap& h = (*Map)(x, y);
        s.river = h.River[d];
        s.bridge = h.BridgeNmbr[d];
    } else if (InsideEnd(nx, ny)) {
        const TerrainMap& h = (*Map)(nx, ny);
        s.river = h.River[d - 3];
        s.bridge = h.BridgeNmbr[d - 3];
    }
    return s;
}

bool BridgeDownAcross(Word X, Word Y, Word Dir) {
    if (Dir < 1 || Dir > 6 || !InsideEnd(X, Y)) return false;
    int nx = X, ny = Y;
    NeighbourOf(nx, ny, Dir);
    const Hexside side = HexsideOf(X, Y, nx, ny, Dir);
    return side.river == kRiverMajor && side.bridge != 0 && !BridgeIntact(side.bridge);
}

bool VirtualMover(Integer& X, Integer& Y, Integer Dir) {
    if (X < PlayStartX() || Y < PlayStartY()) return false;
    // Only StartX and StartY bound the origin; one beyond EndX or EndY may
    // still step back into the rectangle, but never from off the map.
    if (!TMap::OnMap(X, Y) || Dir < 1 || Dir > 6) return false;
    int nx = X, ny = Y;
    NeighbourOf(nx, ny, Dir);
    if (!InsideEnd(nx, ny)) return false;

    const Hexside side = HexsideOf(X, Y, nx, ny, Dir);
    if (side.river != kRiverNone && !BridgeIntact(side.bridge)) return false;
    const TerrainMap& from = (*Map)(X, Y);
    if (RoadTrace) {
        if (from.Road[Dir] == 0) return false;
    } else if (side.river == kRiverMajor) {
        const Byte road = Dir <= 3 ? from.Road[Dir] : (*Map)(nx, ny).Road[Dir - 3];
        if (road == 0) return false;
    }
    X = nx;
    Y = ny;
    return true;
}

}  // namespace talvar
