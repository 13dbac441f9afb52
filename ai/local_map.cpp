/*
 * Builds one side's road influence map in LocalMap. Road hexes are marked first, and each active
 * division on a road seeds its hex with plus or minus kSeed. The map then spreads over kPasses
 * passes. CheckOverallInfluence clears the map, zeroes MX and MY, and resolves it in that order.
 */
#include "ai/local_map.h"

#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/map/trace.h"

namespace talvar {
namespace {

constexpr int kSeed = 4;     // a division's own hex
// Each pass carries influence one hex further. Because of halving, a lone seed of 4 gives 2 next
// door, 1 two hexes out and nothing beyond.
constexpr int kPasses = 6;

}  // namespace

void LocalMapInit(Word side) {
    LocalMap.Side = side;
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y) {
            LocalMap.BMp[x][y] = false;
            LocalMap.NMp[x][y] = false;
            LocalMap.InMp[x][y] = 0;
            LocalMap.TMp[x][y] = 0;
        }
}

void LocalMapResolve(Word side) {
    TLocalMap& m = LocalMap;
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y) {
            const TerrainMap& h = (*Map)(x, y);
            m.BMp[x][y] = h.Active && h.Road[0] != 0;
        }
    for (int d = 1; d <= 105; ++d) {
        const TDivision& v = Game->Dvn[d];
        if (!v.Active || !TMap::OnMap(v.LX, v.LY) || !m.BMp[v.LX][v.LY]) continue;
        // Divisions in one hex add up, so two enemy divisions give -8.
        m.InMp[v.LX][v.LY] += v.Side == side ? kSeed : -kSeed;
        m.NMp[v.LX][v.LY] = true;
    }
    m.TMp = m.InMp;
    for (int pass = 1; pass <= kPasses; ++pass) {
        for (int x = 1; x <= kMapColumns; ++x)
            for (int y = 1; y <= kMapRows; ++y) {
                if (!m.BMp[x][y]) continue;
                // Each pass reads the previous pass (InMp) and writes TMp, so scan order does not
                // matter. A hex reached by any neighbour influence takes the neighbour sum in
                // place of its own value.
                Integer pos = 0, neg = 0;
                for (int dir = 1; dir <= 6; ++dir) {
                    int nx = x, ny = y;
                    NeighbourOf(nx, ny, dir);
                    if (!TMap::OnMap(nx, ny) || !m.BMp[nx][ny]) continue;
                    const Integer v = m.InMp[nx][ny];
                    // Halves truncate toward zero.
                    if (v > 0) pos += v / 2;
                    if (v < 0) neg += v / 2;
                }
                if (pos == 0 && neg == 0) continue;
                m.TMp[x][y] = pos != 0 && neg != 0 ? 0 : (pos != 0 ? pos : neg);
                m.NMp[x][y] = true;
            }
        m.InMp = m.TMp;
    }
}

void CheckOverallInfluence(Word side) {
    LocalMapInit(side);
    LocalMap.Side = side;
    LocalMap.MX = 0;
    LocalMap.MY = 0;
    LocalMapResolve(side);
}

}  // namespace talvar
