#include "engine/map/stacks.h"

#include "engine/records/globals.h"

namespace talvar {

namespace {

// Appends (kind, index) to the stack of (x, y) when the hex is on the map and
// the stack has room; a hex of 0 means the unit is nowhere to be drawn.
void Push(int x, int y, Byte kind, int index) {
    if (!TMap::OnMap(x, y)) return;
    TerrainMap& h = (*Map)(x, y);
    if (h.StackNmbr >= kStackMax) return;
    const int pos = h.StackNmbr + 1;
    h.Stack[kStackKindRow][pos] = kind;
    h.Stack[kStackIndexRow][pos] = static_cast<Byte>(index);
    h.StackNmbr = static_cast<Byte>(pos);
}

const ReplayPicture* g_picture = nullptr;

}  // namespace

void SetReplayPicture(const ReplayPicture* picture) { g_picture = picture; }

void SetStackNmbr() {
    // Units may stand outside the playable rectangle (arrivals, old reports),
    // so every stack of the map is cleared, not only those of the rectangle.
    for (int x = 1; x <= kMapColumns; ++x) {
        for (int y = 1; y <= kMapRows; ++y) {
            TerrainMap& h = (*Map)(x, y);
            h.StackNmbr = 0;
            for (int r = 1; r <= 2; ++r)
                for (int i = 1; i <= kStackMax; ++i) h.Stack[r][i] = 0;
        }
    }

    const int side = CurSide;
    const bool fullFog = (side == kFrance || side == kCoalition) && SideFog(side) == kFogFull;

    for (int a = 1; a <= 2; ++a) {
        const TArmy& army = Game->ArmyHQ[a];
        if (!army.Active || army.Side != side) continue;
        if (g_picture)
            Push(g_picture->Army[a].x, g_picture->Army[a].y, kStackArmyHQ, a);
        else
            Push(army.LX, army.LY, kStackArmyHQ, a);
    }
    for (int c = 1; c <= 22; ++c) {
        const TCorps& corps = Game->CrpsHQ[c];
        if (!corps.Active || corps.EntryTurn != kEntryOnMap) continue;
        if (!fullFog && g_picture)
            Push(g_picture->Corps[c].x, g_picture->Corps[c].y, kStackCorpsHQ, c);
        else if (!fullFog)
            Push(corps.LX, corps.LY, kStackCorpsHQ, c);
        else if (corps.Side == side)
            Push(corps.ReportedX, corps.ReportedY, kStackCorpsHQ, c);
    }
    for (int d = 1; d <= 105; ++d) {
        const TDivision& dvn = Game->Dvn[d];
        if (!dvn.Active || dvn.EntryTurn != kEntryOnMap) continue;
        if (!fullFog && g_picture) {
            Push(g_picture->Dvn[d].x, g_picture->Dvn[d].y, kStackDivision, d);
        } else if (!fullFog) {
            Push(dvn.LX, dvn.LY, kStackDivision, d);
        } else if (dvn.Side == side) {
            Push(dvn.ReportedX, dvn.ReportedY, kStackDivision, d);
        } else {
            const int x = dvn.EnemyReportedX, y = dvn.EnemyReportedY;
            // Where the viewing side holds the ground its own eyes would see
            // the enemy, so an old report of an enemy there is not drawn.
            if (TMap::OnMap(x, y) && (*Map)(x, y).Side != side) Push(x, y, kStackDivision, d);
        }
    }
    for (int w = 1; w <= 100; ++w) {
        const TSupplyWagon& wagon = Game->Wgns[w];
        if (wagon.Active && wagon.Side == side) Push(wagon.LX, wagon.LY, kStackWagon, w);
    }
    for (int t = 1; t <= 52; ++t) {
        const TCities& town = Game->Cities[t];
        if (town.Spls != 0) Push(town.LX, town.LY, kStackDepot, t);
    }
    for (int t = 1; t <= 52; ++t) {
        const TCities& town = Game->Cities[t];
        if (town.Hospital != 0) Push(town.LX, town.LY, kStackHospital, t);
    }
}

void ShuffleStack(Word X, Word Y) {
    if (!TMap::OnMap(X, Y)) return;
    TerrainMap& h = (*Map)(X, Y);
    const int n = h.StackNmbr > kStackMax ? kStackMax : h.StackNmbr;
    if (n == 0) return;
    for (int r = 1; r <= 2; ++r) {
        const Byte top = h.Stack[r][1];
        for (int i = 1; i < n; ++i) h.Stack[r][i] = h.Stack[r][i + 1];
        h.Stack[r][n] = top;
    }
}

void PutUnitOnTopOfStack(Word X, Word Y, Word Index, Word Kind) {
    if (Index == 0 || !TMap::OnMap(X, Y)) return;
    const TerrainMap& h = (*Map)(X, Y);
    for (int shuffles = 1; shuffles <= 51; ++shuffles) {
        ShuffleStack(X, Y);
        if (h.Stack[kStackKindRow][1] == Kind && h.Stack[kStackIndexRow][1] == Index) return;
    }
}

}  // namespace talvar
