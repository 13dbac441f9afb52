#include "tests/support/armies_at_each_other.h"

#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "tests/support/corps_orders.h"

namespace talvar::test {

namespace {

constexpr int kFar = 1 << 20;

// The enemy division on the map nearest to (x, y); 0 when there is none.
int NearestEnemyDivision(Word side, Word x, Word y) {
    int best = 0, bestDist = kFar;
    for (int i = 1; i <= 105; ++i) {
        const TDivision& e = Game->Dvn[i];
        if (!DivisionOnMap(e) || e.Side == 0 || e.Side == side) continue;
        const int dist = Distance(x, y, e.LX, e.LY);
        if (dist < bestDist) bestDist = dist, best = i;
    }
    return best;
}

// The hex of the playing area next to (tx, ty) that lies nearest to (x, y).
bool HexNextTo(Word tx, Word ty, Word x, Word y, Word& ox, Word& oy) {
    int bestDist = kFar;
    for (int dir = 1; dir <= 6; ++dir) {
        int nx = tx, ny = ty;
        NeighbourOf(nx, ny, dir);
        if (!InsidePlayable(nx, ny) || !(*Map)(nx, ny).Active) continue;
        const int dist = Distance(x, y, static_cast<Word>(nx), static_cast<Word>(ny));
        if (dist < bestDist) {
            bestDist = dist;
            ox = static_cast<Word>(nx);
            oy = static_cast<Word>(ny);
        }
    }
    return bestDist < kFar;
}

}  // namespace

bool DivisionOnMap(const TDivision& d) { return d.Active && d.EntryTurn == 0 && d.LX != 0 && d.LY != 0; }

void SendEveryCorpsAtTheEnemy(int side) {
    for (int c = 1; c <= 22; ++c) {
        const TCorps& k = Game->CrpsHQ[c];
        if (!k.Active || k.EntryTurn != 0 || k.LX == 0 || k.LY == 0) continue;
        if ((side == 1 || side == 2) && k.Side != side) continue;
        const int enemy = NearestEnemyDivision(k.Side, k.LX, k.LY);
        if (enemy == 0) continue;
        Word ox = 0, oy = 0;
        if (!HexNextTo(Game->Dvn[enemy].LX, Game->Dvn[enemy].LY, k.LX, k.LY, ox, oy)) continue;
        if (SendCorpsOrder(c, k.LX, k.LY, ox, oy, kUrgencyQuick, kCrpStanceEngage) == 0) continue;
        for (int i = 1; i <= 105; ++i) {
            TDivision& d = Game->Dvn[i];
            if (!DivisionOnMap(d) || d.Crp != c) continue;
            d.OX = ox;
            d.OY = oy;
        }
    }
}

}  // namespace talvar::test
