// The search the game runs against the plain level-by-level search on many
// random small maps: every route, length, cost, found flag and node must
// agree.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <sstream>
#include <vector>

#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/map/trace.h"
#include "engine/map/trace_literal.h"
#include "tests/support/map_fixture.h"

namespace talvar {
namespace {

using test::MapFixture;

enum MaskKind { kOwnGround, kInfluence, kEnemyOccupied, kEnemyTrail };

struct Request {
    int base;  // 0 maneuver, 1 retreat, 2 road
    std::vector<MaskKind> masks;
    Word side;
    Word fx, fy, tx, ty;
};

struct NodeResult {
    bool actv, checked;
    Word movpt, fromDir, fromX, fromY;
    bool operator==(const NodeResult&) const = default;
};

struct Result {
    std::array<TRouteStep, 100> steps;
    Word len;
    bool found;
    Word cost;
    Word trX, trY;
    std::vector<NodeResult> nodes;
};

// Runs one request through either search, in the services' calling order.
template <bool Literal>
Result RunSearch(const Request& r) {
    namespace L = literal;
    Result out{};
    auto init = [] { Literal ? L::TraceInitialization() : TraceInitialization(); };
    init();
    switch (r.base) {
        case 0: Literal ? L::SetUpManeuverTrace() : SetUpManeuverTrace(); break;
        case 1: Literal ? L::SetUpRetreatTrace() : SetUpRetreatTrace(); break;
        default: Literal ? L::SetUpRoadTrace() : SetUpRoadTrace(); break;
    }
    TrX = TrY = 0;
    for (MaskKind m : r.masks) {
        switch (m) {
            case kOwnGround: Literal ? L::TraceMaskOwnGround(r.side) : TraceMaskOwnGround(r.side); break;
            case kInfluence: Literal ? L::TraceMaskInfluence() : TraceMaskInfluence(); break;
            case kEnemyOccupied:
                Literal ? L::TraceMaskEnemyOccupied(r.side) : TraceMaskEnemyOccupied(r.side);
                break;
            case kEnemyTrail:
                Literal ? L::TraceMaskEnemyTrail(r.side, r.fx, r.fy)
                        : TraceMaskEnemyTrail(r.side, r.fx, r.fy);
                break;
        }
    }
    out.trX = TrX;
    out.trY = TrY;
    Literal ? L::SetupNodes(r.fx, r.fy, r.tx, r.ty) : SetupNodes(r.fx, r.fy, r.tx, r.ty);
    TrLen = 777;
    if (TrFound)
        out.cost = Literal ? L::FindConnection(r.fx, r.fy, r.tx, r.ty)
                           : FindConnection(r.fx, r.fy, r.tx, r.ty);
    out.found = TrFound;
    out.len = TrLen;
    for (int i = 0; i < 100; ++i) out.steps[i] = RouteSteps[i + 1];
    for (int x = PlayStartX(); x <= PlayEndX(); ++x) {
        for (int y = PlayStartY(); y <= PlayEndY(); ++y) {
            NodeResult n{};
            if constexpr (Literal) {
                const L::NodeXY& v = (*L::Nodes)[x][y];
                n = {v.actv, v.checked, 0, 0, 0, 0};
                if (v.checked) {
                    n.movpt = v.movpt;
                    n.fromDir = v.FromDir;
                    n.fromX = v.From[1];
                    n.fromY = v.From[2];
                }
            } else {
                const TraceNodeView v = TraceNode(static_cast<Word>(x), static_cast<Word>(y));
                n = {v.actv, v.checked, v.movpt, v.FromDir, v.FromX, v.FromY};
            }
            out.nodes.push_back(n);
        }
    }
    Literal ? L::CleanUpTrace() : CleanUpTrace();
    return out;
}

// A random small campaign: terrain, roads (sometimes entered on one side
// only), rivers, bridges on one or both banks or with differing numbers,
// damaged bridges, control, divisions with trails, influence.
void RandomMap(MapFixture& f, std::mt19937& rng) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto chance = [&](int percent) { return pick(0, 99) < percent; };
    std::memset(static_cast<void*>(&f.map()), 0, sizeof(TMap));
    std::memset(static_cast<void*>(&f.game().Dvn), 0, sizeof(f.game().Dvn));
    std::memset(static_cast<void*>(&f.game().Bridges), 0, sizeof(f.game().Bridges));
    std::memset(static_cast<void*>(&LocalMap), 0, sizeof(LocalMap));

    const int sx = pick(1, 3), sy = pick(1, 3);
    const int ex = std::min(kMapColumns, sx + pick(1, 11));
    const int ey = std::min(kMapRows, sy + pick(1, 9));
    f.SetRectangle(sx, sy, ex, ey);
    const int roadShare = pick(0, 80), riverShare = pick(0, 40);
    for (int x = 1; x <= ex + 1; ++x) {
        for (int y = 1; y <= ey + 1; ++y) {
            if (!TMap::OnMap(x, y)) continue;
            TerrainMap& h = f.hex(x, y);
            h.Terrain = static_cast<Byte>(chance(85) ? pick(1, 6) : (chance(50) ? 0 : pick(7, 9)));
            h.Side = static_cast<Byte>(chance(60) ? 0 : pick(1, 2));
            for (int d = 1; d <= 3; ++d) {
                if (chance(riverShare)) h.River[d] = static_cast<Byte>(pick(1, 2));
            }
            for (int d = 1; d <= 6; ++d) {
                if (!chance(roadShare)) continue;
                int nx = x, ny = y;
                NeighbourOf(nx, ny, d);
                h.Road[d] = 1;
                if (TMap::OnMap(nx, ny) && chance(90)) f.hex(nx, ny).Road[OppositeDir(d)] = 1;
            }
            LocalMap.InMp[x][y] = chance(15) ? -pick(1, 4) : pick(0, 4);
        }
    }
    for (int x = 1; x <= ex + 1; ++x) {
        for (int y = 1; y <= ey + 1; ++y) {
            if (!TMap::OnMap(x, y)) continue;
            TerrainMap& h = f.hex(x, y);
            bool road = false;
            for (int d = 1; d <= 6; ++d) road = road || h.Road[d] != 0;
            if (road && chance(90)) h.Road[0] = static_cast<Byte>(pick(1, 2));
            if (!road && chance(3)) h.Road[0] = 1;
            for (int d = 1; d <= 3; ++d) {
                int nx = x, ny = y;
                NeighbourOf(nx, ny, d);
                if (h.River[d] == 0 || !TMap::OnMap(nx, ny) || !chance(60)) continue;
                const Word b = static_cast<Word>(chance(97) ? pick(1, 94) : pick(95, 300));
                const int how = pick(0, 9);
                if (how <= 5) {  // both banks
                    h.BridgeNmbr[d] = b;
                    f.hex(nx, ny).BridgeNmbr[d + 3] = b;
                } else if (how == 6) {
                    h.BridgeNmbr[d] = b;
                } else if (how == 7) {
                    f.hex(nx, ny).BridgeNmbr[d + 3] = b;
                } else {  // two different bridges
                    h.BridgeNmbr[d] = b;
                    f.hex(nx, ny).BridgeNmbr[d + 3] = static_cast<Word>(pick(1, 94));
                }
            }
        }
    }
    for (int b = 1; b <= 94; ++b) f.game().Bridges[b].Damage = static_cast<Word>(chance(25) ? pick(1, 5) : 0);
    const int divisions = pick(0, 12);
    for (int i = 0; i < divisions; ++i) {
        TDivision& d = f.game().Dvn[pick(1, 105)];
        d.Active = chance(90);
        d.Side = static_cast<Byte>(chance(10) ? 0 : pick(1, 2));
        d.LX = static_cast<Word>(pick(sx - 1, ex + 1));
        d.LY = static_cast<Word>(pick(sy - 1, ey + 1));
        for (int k = 1; k <= 5; ++k) {
            TLocation& t = d.Playback[k];
            if (chance(20)) continue;  // cleared entry
            int px = d.LX, py = d.LY;
            NeighbourOf(px, py, pick(1, 6));
            t.x = static_cast<Word>(std::max(0, px));
            t.y = static_cast<Word>(std::max(0, py));
            t.dir = static_cast<Word>(chance(15) ? 0 : pick(1, 6));
            t.hour = static_cast<Word>(pick(0, 24));
        }
    }
    f.Changed();
}

Request RandomRequest(std::mt19937& rng) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Request r{};
    r.base = pick(0, 2);
    const int n = pick(0, 4);
    for (int i = 0; i < n; ++i) r.masks.push_back(static_cast<MaskKind>(pick(0, 3)));
    r.side = static_cast<Word>(pick(1, 2));
    const int sx = PlayStartX(), sy = PlayStartY(), ex = PlayEndX(), ey = PlayEndY();
    r.fx = static_cast<Word>(pick(0, 99) < 3 ? pick(0, ex + 1) : pick(sx, ex));
    r.fy = static_cast<Word>(pick(0, 99) < 3 ? pick(0, ey + 1) : pick(sy, ey));
    if (pick(0, 99) < 25) {  // next to the start
        int x = r.fx, y = r.fy;
        NeighbourOf(x, y, pick(1, 6));
        r.tx = static_cast<Word>(std::max(0, x));
        r.ty = static_cast<Word>(std::max(0, y));
    } else if (pick(0, 99) < 3) {
        r.tx = r.fx;
        r.ty = r.fy;
    } else {
        r.tx = static_cast<Word>(pick(0, 99) < 3 ? pick(0, ex + 1) : pick(sx, ex));
        r.ty = static_cast<Word>(pick(0, 99) < 3 ? pick(0, ey + 1) : pick(sy, ey));
    }
    return r;
}

std::string Describe(const Request& r) {
    std::ostringstream s;
    s << "base " << r.base << " side " << r.side << " masks";
    for (MaskKind m : r.masks) s << " " << m;
    s << " from (" << r.fx << "," << r.fy << ") to (" << r.tx << "," << r.ty << ")";
    return s.str();
}

TEST(RouteSearchDifferential, FastSearchMatchesThePlainSearchOnRandomMaps) {
    MapFixture f(12, 10);
    std::mt19937 rng(20240805u);
    int found = 0, notFound = 0, mismatches = 0;
    constexpr int kFixtures = 10000, kSearchesPerFixture = 3;
    for (int fixture = 0; fixture < kFixtures && mismatches < 5; ++fixture) {
        RandomMap(f, rng);
        for (int s = 0; s < kSearchesPerFixture; ++s) {
            const Request r = RandomRequest(rng);
            const Result a = RunSearch<true>(r);
            const Result b = RunSearch<false>(r);
            bool same = a.found == b.found && a.len == b.len && a.cost == b.cost &&
                        a.trX == b.trX && a.trY == b.trY && a.nodes == b.nodes;
            for (int i = 0; i < 100 && same; ++i)
                same = a.steps[i].Dir == b.steps[i].Dir && a.steps[i].Cost == b.steps[i].Cost;
            if (!same) {
                ++mismatches;
                ADD_FAILURE() << "fixture " << fixture << ": " << Describe(r) << "\n  plain: found "
                              << a.found << " len " << a.len << " cost " << a.cost
                              << "\n  fast:  found " << b.found << " len " << b.len << " cost "
                              << b.cost << " nodes equal " << (a.nodes == b.nodes);
            }
            (a.found ? found : notFound)++;
        }
    }
    EXPECT_EQ(mismatches, 0);
    // Both outcomes must be well represented for the comparison to mean much.
    EXPECT_GT(found, kFixtures / 4);
    EXPECT_GT(notFound, kFixtures / 4);
}

}  // namespace
}  // namespace talvar
