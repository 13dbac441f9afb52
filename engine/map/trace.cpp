/*
 * Runs the route search as a cost-bucketed search over one grid of nodes covering the playable
 * rectangle. BuildTables caches each hex's base-mask bits, start cost and six hexsides, and
 * EnsureTables rebuilds them when the generation, the map address or the rectangle changes. The
 * mask calls fill a shared SearchState whose node, closure and occupancy entries count only while
 * their stamp matches the current one, so nothing is cleared between searches. SetupNodes relaxes
 * neighbours level by level through per-cost bit sets, and FindConnection follows each node's from
 * index back to the start.
 */
#include "engine/map/trace.h"

#include <bit>
#include <cstring>

#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"

namespace talvar {

TLocalMap LocalMap{};
TRouteSteps RouteSteps{};
Word TrLen = 0;
bool TrFound = false;
bool RoadTrace = false;
Word TraceNesting = 0;

// Numbers outside 1..94 count as no bridge without reading the table.
bool BridgeIntact(Word b) {
    return b >= 1 && b <= 94 && Game->Bridges[b].Damage == 0;
}

Word TraceStepCost(Word FromX, Word FromY, Word ToX, Word ToY, Word Dir) {
    if (!TMap::OnMap(ToX, ToY) || Dir > 6) return 0;
    const TerrainMap& to = (*Map)(ToX, ToY);
    Word c = TerrainStepCost(to.Terrain);
    if (Dir == 0) return to.Road[0] != 0 ? Word{1} : c;
    if (!TMap::OnMap(FromX, FromY)) return 0;
    const TerrainMap& from = (*Map)(FromX, FromY);
    if (from.Road[Dir] != 0) c = 1;
    const Byte river = Dir <= 3 ? from.River[Dir] : to.River[Dir - 3];
    if (river != 0) {
        const Word b = from.BridgeNmbr[Dir];
        if (b == 0)
            c = static_cast<Word>(c + 100);
        else if (!BridgeIntact(b))
            c = 0;
    }
    return c;
}

namespace {

// Nodes are indexed by column * 23 + row, so increasing index is map order:
// column by column, row by row.
constexpr int kRows = kMapRows + 1;
// Playable x and y start at 1, so index 0 is never a playable hex and serves as "no node" in from
// and nb.
constexpr int kCells = (kMapColumns + 1) * kRows;
constexpr int kWords = (kCells + 63) / 64;
// One level per cost 0..100; the two words of levelMask hold 128 bits, enough for them.
constexpr int kLevels = kTraceCostLimit + 1;

constexpr int Idx(int x, int y) { return x * kRows + y; }
constexpr int IdxX(int n) { return n / kRows; }
constexpr int IdxY(int n) { return n % kRows; }

// Base mask bits.
constexpr std::uint8_t kOpenManeuver = 1;
constexpr std::uint8_t kOpenRetreat = 2;
constexpr std::uint8_t kOpenRoad = 4;

// Edge flags.
constexpr std::uint8_t kEdgeRoad = 1;          // a road crosses the hexside from the origin
constexpr std::uint8_t kEdgeRiver = 2;         // a river runs along the hexside
constexpr std::uint8_t kEdgeMajorNoRoad = 4;   // a major river with no road across it

// What the step test and the step cost of one hexside give when its bridges
// are intact; the bridges themselves are read live (their damage changes).
struct Edge {
    std::uint16_t nb = 0;  // neighbour in the playable rectangle, 0 none
    std::uint8_t flags = 0;
    std::uint8_t cost = 0;  // step cost with intact bridges
    Word ownerBridge = 0;   // bridge the step test reads (the hexside's owner)
    Word originBridge = 0;  // bridge the step cost reads (the origin's entry)
};

struct MapTables {
    bool valid = false;
    unsigned generation = 0;
    const TMap* map = nullptr;
    int sx = 0, sy = 0, ex = 0, ey = 0;
    // open holds each hex's base-mask bits, startCost the cost of a route starting there (1 on a
    // road hex, else its terrain cost).
    std::uint8_t open[kCells] = {};
    std::uint8_t startCost[kCells] = {};
    Edge edge[kCells][6] = {};
};

// kActv: the masks leave the node open; kChecked: a way has reached it, and movpt and from hold
// the cheapest found.
constexpr std::uint8_t kActv = 1;
constexpr std::uint8_t kChecked = 2;

struct NodeState {
    std::uint32_t stamp;
    Word movpt;
    std::uint16_t from;  // index of the hex the step comes from, 0 none
    std::uint8_t fromDir;
    std::uint8_t flags;
};

enum BaseMask { kBaseNone = -1, kBaseManeuver = 0, kBaseRetreat = 1, kBaseRoad = 2 };

struct SearchState {
    std::uint32_t counter = 0;  // source of stamps
    // A node state counts only while its stamp equals nodeStamp, a closure only while it equals
    // maskStamp; both come from counter, so they differ.
    std::uint32_t nodeStamp = 0;
    std::uint32_t maskStamp = 0;
    int base = kBaseNone;
    int ownGround = -1;  // -1 no own-ground mask, -2 every held hex closed, else the side
    bool influence = false;
    NodeState nodes[kCells] = {};
    std::uint32_t closed[kCells] = {};  // == maskStamp: closed by a mask
    std::uint32_t occStamp[kCells] = {};
    std::uint8_t occ[kCells] = {};      // 1 own division present, 2 other division present
    // levels[l] is a bit set of nodes reached at cost l; an improved node stays in its older,
    // higher level as a stale entry.
    std::uint64_t levels[kLevels][kWords] = {};
    std::uint64_t levelMask[2] = {};    // levels holding nodes
};

unsigned g_generation = 1;
MapTables* g_tables = nullptr;
SearchState* g_search = nullptr;

std::uint32_t NextStamp() {
    SearchState& s = *g_search;
    if (++s.counter == 0) {
        // After four billion stamps start afresh so no old stamp matches.
        std::memset(s.nodes, 0, sizeof s.nodes);
        std::memset(s.closed, 0, sizeof s.closed);
        std::memset(s.occStamp, 0, sizeof s.occStamp);
        s.counter = 1;
    }
    return s.counter;
}

// Converts 1-based coordinates to the 0-based storage without checks; callers pass only hexes
// inside the rectangle.
const TerrainMap& RawHex(int x, int y) { return Map->Hex.e[x - 1].e[y - 1]; }

// Neighbours outside the playable rectangle keep nb 0, so Expand never leaves it. Costs assume
// intact bridges; Expand applies live damage.
void BuildTables() {
    delete g_tables;
    g_tables = new MapTables;
    MapTables& t = *g_tables;
    t.valid = true;
    t.generation = g_generation;
    t.map = Map;
    t.sx = PlayStartX();
    t.sy = PlayStartY();
    t.ex = PlayEndX();
    t.ey = PlayEndY();
    for (int x = t.sx; x <= t.ex; ++x) {
        for (int y = t.sy; y <= t.ey; ++y) {
            const int n = Idx(x, y);
            const TerrainMap& h = (*Map)(x, y);
            const Byte ter = h.Terrain;
            std::uint8_t open = 0;
            if (ter == kTerrainClear || ter == kTerrainBroken || ter == kTerrainWoods ||
                ter == kTerrainTown || h.Road[0] == kRoadHex || h.Road[0] == kRoadFast)
                open |= kOpenManeuver;
            if (ter >= 1 && ter <= 6) open |= kOpenRetreat;
            for (int d = 1; d <= 6; ++d)
                if (h.Road[d] != 0) open |= kOpenRoad;
            t.open[n] = open;
            t.startCost[n] = static_cast<std::uint8_t>(h.Road[0] != 0 ? 1 : TerrainStepCost(ter));
            for (int d = 1; d <= 6; ++d) {
                int nx = x, ny = y;
                NeighbourOf(nx, ny, d);
                if (nx < t.sx || ny < t.sy || nx > t.ex || ny > t.ey) continue;
                const TerrainMap& g = (*Map)(nx, ny);
                Edge e;
                e.nb = static_cast<std::uint16_t>(Idx(nx, ny));
                // River and owner bridge come from the origin for directions 1..3 and from the
                // neighbour's entry d-3 for 4..6; the cost bridge is always the origin's.
                const Byte river = d <= 3 ? h.River[d] : g.River[d - 3];
                e.ownerBridge = d <= 3 ? h.BridgeNmbr[d] : g.BridgeNmbr[d - 3];
                e.originBridge = h.BridgeNmbr[d];
                const Byte majorRoad = d <= 3 ? h.Road[d] : g.Road[d - 3];
                if (h.Road[d] != 0) e.flags |= kEdgeRoad;
                if (river != 0) e.flags |= kEdgeRiver;
                if (river == kRiverMajor && majorRoad == 0) e.flags |= kEdgeMajorNoRoad;
                int c = h.Road[d] != 0 ? 1 : TerrainStepCost(g.Terrain);
                // Road or not, a river without an origin bridge number adds 100: broken terrain
                // gives 113, which still fits the byte.
                if (river != 0 && e.originBridge == 0) c += 100;
                e.cost = static_cast<std::uint8_t>(c);
                t.edge[n][d - 1] = e;
            }
        }
    }
}

void EnsureTables() {
    const MapTables* t = g_tables;
    if (t && t->valid && t->generation == g_generation && t->map == Map && t->sx == PlayStartX() &&
        t->sy == PlayStartY() && t->ex == PlayEndX() && t->ey == PlayEndY())
        return;
    BuildTables();
}

bool InRect(int x, int y) {
    const MapTables& t = *g_tables;
    return x >= t.sx && y >= t.sy && x <= t.ex && y <= t.ey;
}

// Whether the masks of this search leave hex n open.
bool MaskOpen(int n) {
    const SearchState& s = *g_search;
    static constexpr std::uint8_t kBits[3] = {kOpenManeuver, kOpenRetreat, kOpenRoad};
    // kBits relies on kBaseManeuver..kBaseRoad being 0..2; with no base mask every hex is closed.
    if (s.base == kBaseNone || !(g_tables->open[n] & kBits[s.base])) return false;
    if (s.closed[n] == s.maskStamp) return false;
    const int x = IdxX(n), y = IdxY(n);
    // -2 closes every held hex; a side number closes hexes held by other sides; unheld hexes (side
    // 0) stay open.
    if (s.ownGround != -1) {
        const Byte side = RawHex(x, y).Side;
        if (side != 0 && (s.ownGround == -2 || side != s.ownGround)) return false;
    }
    if (s.influence && LocalMap.InMp.e[x - 1].e[y - 1] < 0) return false;
    return true;
}

NodeState& Touch(int n) {
    // A node not yet touched in this search gets movpt 0, no way back, and kActv from the masks as
    // they stand now.
    NodeState& node = g_search->nodes[n];
    if (node.stamp != g_search->nodeStamp)
        node = NodeState{g_search->nodeStamp, 0, 0, 0, static_cast<std::uint8_t>(MaskOpen(n) ? kActv : 0)};
    return node;
}

bool Checked(int n) {
    const NodeState& node = g_search->nodes[n];
    return node.stamp == g_search->nodeStamp && (node.flags & kChecked);
}

void AddToLevel(int n, int level) {
    SearchState& s = *g_search;
    s.levels[level][n >> 6] |= std::uint64_t{1} << (n & 63);
    s.levelMask[level >> 6] |= std::uint64_t{1} << (level & 63);
}

// A river hexside is passed only with an intact owner bridge. Road routes need a road from the
// origin; others refuse a major river without one. A way is replaced only by a strictly cheaper
// one. Nodes above the limit are marked reached but never queued.
void Expand(int n) {
    SearchState& s = *g_search;
    const Word base = s.nodes[n].movpt;
    const Edge* edges = g_tables->edge[n];
    const bool roads = RoadTrace;
    for (int d = 0; d < 6; ++d) {
        const Edge& e = edges[d];
        if (e.nb == 0) continue;
        const bool river = (e.flags & kEdgeRiver) != 0;
        if (river && !BridgeIntact(e.ownerBridge)) continue;
        if (roads ? !(e.flags & kEdgeRoad) : (e.flags & kEdgeMajorNoRoad) != 0) continue;
        Word c = e.cost;
        if (river && e.originBridge != 0 && !BridgeIntact(e.originBridge)) c = 0;
        NodeState& m = Touch(e.nb);
        // A damaged origin bridge clears the neighbour's kActv, so it stays closed from every
        // direction for the rest of this search.
        if (c == 0) m.flags &= static_cast<std::uint8_t>(~kActv);
        if (!(m.flags & kActv)) continue;
        const Word cost = static_cast<Word>(base + c);
        if (!(m.flags & kChecked) || cost < m.movpt) {
            m.movpt = cost;
            m.fromDir = static_cast<std::uint8_t>(d + 1);
            m.from = static_cast<std::uint16_t>(n);
            m.flags |= kChecked;
            if (cost <= kTraceCostLimit) AddToLevel(e.nb, cost);
        }
    }
}

// Lowest level above `level` that holds nodes, or 0.
int NextLevel(int level) {
    const SearchState& s = *g_search;
    // Example: from level 70 with bit 75 set, l is 71, the shifted word has bit 4 lowest, giving
    // 75.
    for (int l = level + 1; l < kLevels;) {
        const std::uint64_t w = s.levelMask[l >> 6] >> (l & 63);
        if (w != 0) return l + std::countr_zero(w);
        l = (l | 63) + 1;
    }
    return 0;
}

void ClearLevels() {
    SearchState& s = *g_search;
    for (int l = 0; l < kLevels; ++l)
        if (s.levelMask[l >> 6] >> (l & 63) & 1) std::memset(s.levels[l], 0, sizeof s.levels[l]);
    s.levelMask[0] = s.levelMask[1] = 0;
}

// Every mask call starts the node states afresh, so that openness is taken
// from the masks as they stand when the search runs.
void MasksChanged() { g_search->nodeStamp = NextStamp(); }

}  // namespace

void TraceMapChanged() { ++g_generation; }
unsigned TraceMapGeneration() { return g_generation; }

void TraceInitialization() {
    RoadTrace = false;
    for (auto& s : RouteSteps) s = TRouteStep{0, 0};
    // Fresh mask and node stamps drop every closure and node state of earlier searches; RoadTrace
    // is cleared only here.
    ++TraceNesting;
    if (!g_search) g_search = new SearchState;
    EnsureTables();
    SearchState& s = *g_search;
    s.base = kBaseNone;
    s.ownGround = -1;
    s.influence = false;
    s.maskStamp = NextStamp();
    s.nodeStamp = NextStamp();
}

void CleanUpTrace() {
    if (TraceNesting > 0) --TraceNesting;
}

namespace {
void SetBase(int base) {
    SearchState& s = *g_search;
    // A base mask opens or closes every hex afresh.
    s.base = base;
    s.ownGround = -1;
    s.influence = false;
    s.maskStamp = NextStamp();
    MasksChanged();
}
}  // namespace

void SetUpManeuverTrace() { SetBase(kBaseManeuver); }
void SetUpRetreatTrace() { SetBase(kBaseRetreat); }
void SetUpRoadTrace() {
    RoadTrace = true;
    SetBase(kBaseRoad);
}

void TraceMaskOwnGround(Word Side) {
    SearchState& s = *g_search;
    // Calls with different sides, e.g. 1 then 2, leave -2, closing every held hex.
    if (s.ownGround == -1)
        s.ownGround = Side;
    else if (s.ownGround != Side)
        s.ownGround = -2;
    MasksChanged();
}

void TraceMaskInfluence() {
    g_search->influence = true;
    MasksChanged();
}

void TraceMaskEnemyOccupied(Word Side) {
    SearchState& s = *g_search;
    // A fresh stamp makes earlier occupancy count as empty; a hex with divisions of both kinds
    // gets occ 3.
    const std::uint32_t stamp = NextStamp();
    for (int i = 1; i <= 105; ++i) {
        const TDivision& d = Game->Dvn[i];
        if (!d.Active || !InRect(d.LX, d.LY)) continue;
        const int n = Idx(d.LX, d.LY);
        if (s.occStamp[n] != stamp) {
            s.occStamp[n] = stamp;
            s.occ[n] = 0;
        }
        s.occ[n] |= d.Side == Side ? 1 : 2;
    }
    for (int i = 1; i <= 105; ++i) {
        const TDivision& d = Game->Dvn[i];
        if (!d.Active || !InRect(d.LX, d.LY)) continue;
        const int n = Idx(d.LX, d.LY);
        const Byte held = RawHex(d.LX, d.LY).Side;
        // With Side 1: a hex held by side 2 holding only side-2 divisions (occ 2) closes; add a
        // side-1 division (occ 3) and it stays open.
        if (s.occ[n] == 2 && held != 0 && held != Side) s.closed[n] = s.maskStamp;
    }
    MasksChanged();
}

void TraceMaskEnemyTrail(Word Side, Word X, Word Y) {
    SearchState& s = *g_search;
    for (int i = 1; i <= 105; ++i) {
        const TDivision& d = Game->Dvn[i];
        if (!d.Active || d.Side == Side || d.LX != X || d.LY != Y) continue;
        for (Word dir = 1; dir <= 6; ++dir) {
            // The cursor restarts at (X, Y) for each direction, so each neighbour is compared with
            // every recorded trail position.
            TrX = X;
            TrY = Y;
            Mover(dir);
            for (int k = 1; k <= 5; ++k) {
                const TLocation& step = d.Playback[k];
                // A free trail entry closes nothing.
                if (step.dir == 0) continue;
                if (step.x == TrX && step.y == TrY && InRect(TrX, TrY))
                    s.closed[Idx(TrX, TrY)] = s.maskStamp;
            }
        }
    }
    MasksChanged();
}

void ExpandNode(Word X, Word Y, Word /*ToX*/, Word /*ToY*/) {
    if (!InRect(X, Y)) return;
    // Touch first, so a node left from an earlier search is reset before Expand reads its movpt.
    Touch(Idx(X, Y));
    Expand(Idx(X, Y));
}

void SetupNodes(Word FromX, Word FromY, Word ToX, Word ToY) {
    TrFound = true;
    if (!InsidePlayable(ToX, ToY) || !InsidePlayable(FromX, FromY)) {
        TrFound = false;
        return;
    }
    EnsureTables();
    SearchState& s = *g_search;
    const int start = Idx(FromX, FromY), target = Idx(ToX, ToY);
    // The start is expanded whatever its masks say and gets no kChecked; its movpt is its own
    // hex's cost.
    Touch(start).movpt = g_tables->startCost[start];
    Expand(start);
    // Levels are expanded in order of cost, each in map order. Once no level
    // up to the limit holds a node, the remaining levels change nothing.
    for (int level = NextLevel(0); level != 0 && !Checked(target); level = NextLevel(level)) {
        std::uint64_t* words = s.levels[level];
        for (int w = 0; w < kWords; ++w) {
            std::uint64_t bits = words[w];
            if (bits == 0) continue;
            words[w] = 0;  // an expansion never adds to its own level
            while (bits != 0) {
                const int n = (w << 6) + std::countr_zero(bits);
                bits &= bits - 1;
                const NodeState& node = s.nodes[n];
                // Stale entries are skipped: a node queued at 30 and improved to 25 is expanded at
                // 25 only; closed nodes never expand.
                if ((node.flags & (kActv | kChecked)) == (kActv | kChecked) && node.movpt == level)
                    Expand(n);
            }
        }
        s.levelMask[level >> 6] &= ~(std::uint64_t{1} << (level & 63));
    }
    ClearLevels();
    // A target reached above the cost limit still counts, since reached nodes are marked whatever
    // their cost.
    TrFound = Checked(target);
}

Word FindConnection(Word FromX, Word FromY, Word ToX, Word ToY) {
    // TrLen starts at 1, gains one per step, then loses one, ending at the step count.
    TrLen = 1;
    for (auto& st : RouteSteps) st = TRouteStep{0, 0};
    if (!TrFound) return 0;
    TrFound = false;
    if (!InsidePlayable(ToX, ToY)) {
        TrLen = 0;
        return 0;
    }
    const SearchState& s = *g_search;
    const int start = Idx(FromX, FromY);
    int n = Idx(ToX, ToY);
    int recorded = 0;
    TRouteStep* steps = RouteSteps.begin();
    while (recorded < kRouteMax) {
        const NodeState& node = s.nodes[n];
        // A broken chain or more than kRouteMax steps ends the walk short of the start and clears
        // the route.
        if (node.stamp != s.nodeStamp || node.from == 0) break;
        const int p = node.from;
        // Each entry holds the direction and cost of the step into the current node, recorded from
        // the target back.
        steps[recorded++] = TRouteStep{node.fromDir, node.movpt};
        ++TrLen;
        n = p;
        if (n == start) {
            TrFound = true;
            break;
        }
    }
    if (!TrFound) {
        TrLen = 0;
        for (auto& st : RouteSteps) st = TRouteStep{0, 0};
        return 0;
    }
    --TrLen;
    // Reversal orders the steps from start to target; later entries stay {0, 0}. S to A to T
    // records T, A; TrLen is 2.
    for (int i = 0, j = recorded - 1; i < j; ++i, --j) {
        const TRouteStep t = steps[i];
        steps[i] = steps[j];
        steps[j] = t;
    }
    return s.nodes[Idx(ToX, ToY)].movpt;
}

TraceNodeView TraceNode(Word X, Word Y) {
    TraceNodeView v;
    if (!g_search || !g_tables || !InRect(X, Y)) return v;
    // Touch initialises a node not yet reached in this search, so the view follows the current
    // masks.
    const NodeState& node = Touch(Idx(X, Y));
    v.actv = (node.flags & kActv) != 0;
    v.checked = (node.flags & kChecked) != 0;
    if (v.checked) {
        v.movpt = node.movpt;
        v.FromDir = node.fromDir;
        v.FromX = static_cast<Word>(IdxX(node.from));
        v.FromY = static_cast<Word>(IdxY(node.from));
    }
    return v;
}

}  // namespace talvar
