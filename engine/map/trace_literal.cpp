#include "engine/map/trace_literal.h"

#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"

namespace talvar::literal {

TNodeVlu* Nodes = nullptr;

namespace {

NodeXY& Node(int x, int y) { return (*Nodes)[x][y]; }

template <typename F>
void ForRectangle(F&& f) {
    for (int x = PlayStartX(); x <= PlayEndX(); ++x)
        for (int y = PlayStartY(); y <= PlayEndY(); ++y) f(x, y);
}

// A hex held by a side other than none and `side`.
bool HeldByOther(const TerrainMap& h, Word side) { return h.Side != 0 && h.Side != side; }

}  // namespace

void TraceInitialization() {
    RoadTrace = false;
    for (auto& s : RouteSteps) s = TRouteStep{0, 0};
    ++TraceNesting;
    delete Nodes;
    Nodes = new TNodeVlu{};
    ForRectangle([](int x, int y) {
        NodeXY& n = Node(x, y);
        n.actv = false;
        n.checked = false;
        n.movpt = 0;
        n.FromDir = 0;
        n.heuristic = 0;
        n.From[1] = 0;
        n.From[2] = 0;
    });
}

void CleanUpTrace() {
    if (TraceNesting > 0) --TraceNesting;
    delete Nodes;
    Nodes = nullptr;
}

void SetUpManeuverTrace() {
    ForRectangle([](int x, int y) {
        const TerrainMap& h = (*Map)(x, y);
        const Byte t = h.Terrain;
        Node(x, y).actv = t == kTerrainClear || t == kTerrainBroken || t == kTerrainWoods ||
                          t == kTerrainTown || h.Road[0] == kRoadHex || h.Road[0] == kRoadFast;
    });
}

void SetUpRetreatTrace() {
    ForRectangle([](int x, int y) {
        const Byte t = (*Map)(x, y).Terrain;
        Node(x, y).actv = t >= 1 && t <= 6;
    });
}

void SetUpRoadTrace() {
    RoadTrace = true;
    ForRectangle([](int x, int y) {
        const TerrainMap& h = (*Map)(x, y);
        bool road = false;
        for (int d = 1; d <= 6; ++d) road = road || h.Road[d] != 0;
        Node(x, y).actv = road;
    });
}

void TraceMaskOwnGround(Word Side) {
    ForRectangle([Side](int x, int y) {
        if (HeldByOther((*Map)(x, y), Side)) Node(x, y).actv = false;
    });
}

void TraceMaskInfluence() {
    ForRectangle([](int x, int y) {
        if (LocalMap.InMp[x][y] < 0) Node(x, y).actv = false;
    });
}

void TraceMaskEnemyOccupied(Word Side) {
    ForRectangle([Side](int x, int y) {
        if (!HeldByOther((*Map)(x, y), Side)) return;
        bool enemy = false, own = false;
        for (int i = 1; i <= 105; ++i) {
            const TDivision& d = Game->Dvn[i];
            if (!d.Active || d.LX != x || d.LY != y) continue;
            if (d.Side == Side)
                own = true;
            else
                enemy = true;
        }
        if (enemy && !own) Node(x, y).actv = false;
    });
}

void TraceMaskEnemyTrail(Word Side, Word X, Word Y) {
    for (int i = 1; i <= 105; ++i) {
        const TDivision& d = Game->Dvn[i];
        if (!d.Active || d.Side == Side || d.LX != X || d.LY != Y) continue;
        for (Word dir = 1; dir <= 6; ++dir) {
            TrX = X;
            TrY = Y;
            Mover(dir);
            for (int k = 1; k <= 5; ++k) {
                const TLocation& step = d.Playback[k];
                // A free trail entry closes nothing.
                if (step.dir == 0) continue;
                if (step.x == TrX && step.y == TrY && InsidePlayable(TrX, TrY))
                    Node(TrX, TrY).actv = false;
            }
        }
    }
}

void ExpandNode(Word X, Word Y, Word /*ToX*/, Word /*ToY*/) {
    const Word base = Node(X, Y).movpt;
    for (Integer dir = 1; dir <= 6; ++dir) {
        Integer nx = X, ny = Y;
        if (!VirtualMover(nx, ny, dir) || !InsidePlayable(nx, ny)) continue;
        const Word c = TraceStepCost(X, Y, static_cast<Word>(nx), static_cast<Word>(ny),
                                     static_cast<Word>(dir));
        NodeXY& n = Node(nx, ny);
        if (c == 0) n.actv = false;
        if (!n.actv) continue;
        const Word cost = static_cast<Word>(base + c);
        if (!n.checked || cost < n.movpt) {
            n.movpt = cost;
            n.FromDir = static_cast<Word>(dir);
            n.From[1] = X;
            n.From[2] = Y;
            n.checked = true;
        }
    }
}

void SetupNodes(Word FromX, Word FromY, Word ToX, Word ToY) {
    TrFound = true;
    if (!InsidePlayable(ToX, ToY) || !InsidePlayable(FromX, FromY)) {
        TrFound = false;
        return;
    }
    Node(FromX, FromY).movpt = TraceStepCost(0, 0, FromX, FromY, 0);
    ExpandNode(FromX, FromY, ToX, ToY);
    for (Word level = 1;; ++level) {
        ForRectangle([&](int x, int y) {
            const NodeXY& n = Node(x, y);
            if (n.actv && n.checked && n.movpt == level)
                ExpandNode(static_cast<Word>(x), static_cast<Word>(y), ToX, ToY);
        });
        if (Node(ToX, ToY).checked || level >= kTraceCostLimit) break;
    }
    TrFound = Node(ToX, ToY).checked;
}

Word FindConnection(Word FromX, Word FromY, Word ToX, Word ToY) {
    TrLen = 1;
    for (auto& s : RouteSteps) s = TRouteStep{0, 0};
    if (!TrFound) return 0;
    TrFound = false;
    int x = ToX, y = ToY;
    int recorded = 0;
    while (recorded < kRouteMax) {
        const NodeXY& n = Node(x, y);
        const int px = n.From[1], py = n.From[2];
        if (!InsidePlayable(px, py)) break;
        ++recorded;
        RouteSteps[recorded] = TRouteStep{n.FromDir, n.movpt};
        ++TrLen;
        x = px;
        y = py;
        if (x == FromX && y == FromY) {
            TrFound = true;
            break;
        }
    }
    if (!TrFound) {
        // No way back: no route at all, not a part of one.
        TrLen = 0;
        for (auto& s : RouteSteps) s = TRouteStep{0, 0};
        return 0;
    }
    --TrLen;
    for (int i = 1, j = recorded; i < j; ++i, --j) {
        const TRouteStep t = RouteSteps[i];
        RouteSteps[i] = RouteSteps[j];
        RouteSteps[j] = t;
    }
    return Node(ToX, ToY).movpt;
}

}  // namespace talvar::literal
