#include "engine/map/route_services.h"

#include <array>
#include <cstdint>
#include <unordered_map>

#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"

namespace talvar {

namespace {

enum class Base { Maneuver, Retreat, Road };

// The further masks of the services, applied in this order.
enum Mask : unsigned {
    kMaskNone = 0,
    kMaskEnemyTrail = 1,
    kMaskOwnGround = 2,
    kMaskInfluence = 4,
    kMaskEnemyOccupied = 8,
    kMaskHeldByOther = 16,  // every hex controlled by another side, after the rest
};

// One search with a base mask and further masks; the cut-off checks give
// `noRoute` when nothing is found.
Word Search(Word FromX, Word FromY, Word ToX, Word ToY, Word Side, Base base, unsigned masks,
            Word noRoute = 0) {
    TrLen = 0;
    TraceInitialization();
    if (FromX == ToX && FromY == ToY) {
        TrFound = true;
    } else if (!InsidePlayable(FromX, FromY) || !InsidePlayable(ToX, ToY)) {
        TrFound = false;
    } else {
        switch (base) {
            case Base::Maneuver: SetUpManeuverTrace(); break;
            case Base::Retreat: SetUpRetreatTrace(); break;
            case Base::Road: SetUpRoadTrace(); break;
        }
        if (masks & kMaskEnemyTrail) TraceMaskEnemyTrail(Side, FromX, FromY);
        if (masks & kMaskOwnGround) TraceMaskOwnGround(Side);
        if (masks & kMaskInfluence) TraceMaskInfluence();
        if (masks & kMaskEnemyOccupied) TraceMaskEnemyOccupied(Side);
        if (masks & kMaskHeldByOther) TraceMaskOwnGround(Side);
        SetupNodes(FromX, FromY, ToX, ToY);
        if (TrFound) FindConnection(FromX, FromY, ToX, ToY);
    }
    if (!TrFound) {
        for (auto& s : RouteSteps) s.Dir = 0;
        TrLen = noRoute;
    }
    CleanUpTrace();
    return TrLen;
}

}  // namespace

Word TraceCheckRoadCutOffTarget(Word FromX, Word FromY, Word ToX, Word ToY, Word Side) {
    return Search(FromX, FromY, ToX, ToY, Side, Base::Road, kMaskOwnGround, kCutOff);
}

Word TraceCheckInfluenceCutOffTarget(Word FromX, Word FromY, Word ToX, Word ToY, Word Side, Word) {
    return Search(FromX, FromY, ToX, ToY, Side, Base::Road, kMaskInfluence, kCutOff);
}

Word TraceCheckRoad(Word FromX, Word FromY, Word ToX, Word ToY, Word Side) {
    return Search(FromX, FromY, ToX, ToY, Side, Base::Road, kMaskNone);
}

Word TraceManeuverEnemy(Word FromX, Word FromY, Word ToX, Word ToY, Word Side) {
    return Search(FromX, FromY, ToX, ToY, Side, Base::Road, kMaskEnemyOccupied);
}

Word TraceMessenger(Word FromX, Word FromY, Word ToX, Word ToY, Word Side) {
    return Search(FromX, FromY, ToX, ToY, Side, Base::Maneuver, kMaskNone);
}

Word TraceManeuver(Word FromX, Word FromY, Word ToX, Word ToY, Word Side) {
    return Search(FromX, FromY, ToX, ToY, Side, Base::Maneuver, kMaskNone);
}

Word TraceRetreatRoad(Word FromX, Word FromY, Word ToX, Word ToY, Word Side) {
    return Search(FromX, FromY, ToX, ToY, Side, Base::Road, kMaskEnemyTrail | kMaskEnemyOccupied);
}

Word TraceRetreat(Word FromX, Word FromY, Word ToX, Word ToY, Word Side) {
    return Search(FromX, FromY, ToX, ToY, Side, Base::Retreat, kMaskEnemyOccupied | kMaskHeldByOther);
}

Word CorpsLeaderMove(Word FromX, Word FromY, Word ToX, Word ToY, Word Side) {
    return Search(FromX, FromY, ToX, ToY, Side, Base::Maneuver, kMaskOwnGround);
}

Word CorpsLeaderMove2(Word FromX, Word FromY, Word ToX, Word ToY, Word Side) {
    return Search(FromX, FromY, ToX, ToY, Side, Base::Maneuver, kMaskEnemyOccupied);
}

Word MessngrMv(Word FromX, Word FromY, Word ToX, Word ToY, Word Side) {
    return TraceMessenger(FromX, FromY, ToX, ToY, Side);
}

namespace {

MessengerRoutePlanning g_planning = MessengerRoutePlanning::Fast;

constexpr int kBridgeSlots = 94;

// Routes remembered by the fast planning, with what they were found on.
struct RouteMemo {
    struct Found {
        TRouteSteps steps;
        Word len;
        bool found;
    };
    const TGame* game = nullptr;
    const TMap* map = nullptr;
    unsigned generation = 0;
    int sx = 0, sy = 0, ex = 0, ey = 0;
    std::array<Word, kBridgeSlots + 1> damage{};
    std::unordered_map<std::uint32_t, Found> routes;

    // Forgets every route when anything the search reads has changed since.
    void Check() {
        bool same = game == Game && map == Map && generation == TraceMapGeneration() &&
                    sx == PlayStartX() && sy == PlayStartY() && ex == PlayEndX() &&
                    ey == PlayEndY();
        for (int b = 1; b <= kBridgeSlots && same; ++b) same = damage[b] == Game->Bridges[b].Damage;
        if (same && routes.size() < kMaxRoutes) return;
        routes.clear();
        game = Game;
        map = Map;
        generation = TraceMapGeneration();
        sx = PlayStartX();
        sy = PlayStartY();
        ex = PlayEndX();
        ey = PlayEndY();
        for (int b = 1; b <= kBridgeSlots; ++b) damage[b] = Game->Bridges[b].Damage;
    }
    static constexpr std::size_t kMaxRoutes = 8192;
};

RouteMemo& Memo() {
    static RouteMemo memo;
    return memo;
}

}  // namespace

void SetMessengerRoutePlanning(MessengerRoutePlanning planning) { g_planning = planning; }
MessengerRoutePlanning CurrentMessengerRoutePlanning() { return g_planning; }

Word PlanMessengerRoute(Word fx, Word fy, Word tx, Word ty, Word side) {
    // Hexes off the map (never a headquarters' and hardly ever a
    // messenger's) are not remembered.
    if (g_planning == MessengerRoutePlanning::Plain || !TMap::OnMap(fx, fy) || !TMap::OnMap(tx, ty))
        return MessngrMv(fx, fy, tx, ty, side);
    RouteMemo& memo = Memo();
    memo.Check();
    const std::uint32_t key = ((((static_cast<std::uint32_t>(fx) * 32 + fy) * 128 + tx) * 32 + ty) * 4) +
                              (side & 3u);
    const auto it = memo.routes.find(key);
    if (it != memo.routes.end()) {
        RouteSteps = it->second.steps;
        TrLen = it->second.len;
        TrFound = it->second.found;
        RoadTrace = false;
        return TrLen;
    }
    const Word len = MessngrMv(fx, fy, tx, ty, side);
    memo.routes.emplace(key, RouteMemo::Found{RouteSteps, TrLen, TrFound});
    return len;
}


Word SupplyWagonMove(Word FromX, Word FromY, Word ToX, Word ToY, Word Side) {
    const Word d = Distance(FromX, FromY, ToX, ToY);
    const Word roadLen = TraceManeuverEnemy(FromX, FromY, ToX, ToY, Side);
    const bool roadFound = TrFound;
    if (roadFound && roadLen <= 2 * d) return roadLen;
    const TRouteSteps roadSteps = RouteSteps;
    const Word crossLen = TraceManeuver(FromX, FromY, ToX, ToY, Side);
    if (roadFound && crossLen > roadLen / 2) {
        // The cross-country route saves too little: the road route stands.
        RouteSteps = roadSteps;
        TrLen = roadLen;
        TrFound = true;
        return roadLen;
    }
    return crossLen;
}

namespace {

// The square of radius r around (x, y), kept 2r + 1 wide and shifted inward
// at the map's edges: [lo, hi] along one axis whose last hex is `end`.
void SquareAxis(int c, int r, int end, int& lo, int& hi) {
    lo = r >= c ? 1 : c - r;
    hi = lo + 2 * r;
    if (hi > end) {
        hi = end;
        lo = end - 2 * r;
        if (lo < 1) lo = 1;
    }
}

template <typename Qualifies>
bool RoadHexInSquare(Word X, Word Y, Word R, Word& RX, Word& RY, Qualifies&& qualifies) {
    RX = RY = 0;
    if (!InsidePlayable(X, Y)) return false;
    int x0, x1, y0, y1;
    SquareAxis(X, R, PlayEndX(), x0, x1);
    SquareAxis(Y, R, PlayEndY(), y0, y1);
    bool found = false;
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            const TerrainMap& h = (*Map)(x, y);
            if (h.Road[0] != 0 && qualifies(x, y, h)) {
                RX = static_cast<Word>(x);
                RY = static_cast<Word>(y);
                found = true;
            }
        }
    }
    return found;
}

bool DivisionOn(int x, int y) {
    for (int i = 1; i <= 105; ++i) {
        const TDivision& d = Game->Dvn[i];
        if (d.Active && d.LX == x && d.LY == y) return true;
    }
    return false;
}

struct Leg {
    Word fx, fy, tx, ty;
    bool road;
};

using LegSearch = Word (*)(Word, Word, Word, Word, Word);

// Clears the division's route and appends the legs' steps, at most 100. A leg
// that finds no route ends the route there: the steps of a later leg begin
// away from the division's hex and would lead it astray.
void BuildRoute(TDivision& dv, const Leg* legs, int count, Word side, LegSearch roadSearch,
                LegSearch crossSearch) {
    for (auto& r : dv.Route) r = kRouteEnd;
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const Leg& leg = legs[i];
        (leg.road ? roadSearch : crossSearch)(leg.fx, leg.fy, leg.tx, leg.ty, side);
        if (!TrFound) break;
        for (int k = 1; k <= TrLen && k <= kRouteMax && n < kRouteMax; ++k)
            dv.Route[++n] = static_cast<Byte>(RouteSteps[k].Dir);
    }
}

// The guard of both movers: a start before the playable rectangle, a start
// off the map or a target outside the rectangle leaves the route as it was.
bool MoverGuard(Word Dvn, Word FromX, Word FromY, Word ToX, Word ToY) {
    if (Dvn < 1 || Dvn > 105) return false;
    if (FromX < PlayStartX() || FromY < PlayStartY()) return false;
    if (!TMap::OnMap(FromX, FromY)) return false;
    return InsidePlayable(ToX, ToY);
}

}  // namespace

bool FindRoadHexNear(Word X, Word Y, Word R, Word& RX, Word& RY) {
    return RoadHexInSquare(X, Y, R, RX, RY, [](int, int, const TerrainMap&) { return true; });
}

bool FindOwnRoadHexNear(Word X, Word Y, Word R, Word Dvn, Word& RX, Word& RY) {
    if (Dvn < 1 || Dvn > 105) {
        RX = RY = 0;
        return false;
    }
    const Byte side = Game->Dvn[Dvn].Side;
    return RoadHexInSquare(X, Y, R, RX, RY, [side](int x, int y, const TerrainMap& h) {
        return h.Side == side && !DivisionOn(x, y);
    });
}

namespace {

// The legs of a march by road, returning how many: when the start lies off
// the road, a leg across country to the road hex findNear finds nearest it
// (within 4 hexes), then the road to the end; else, when the end lies off the
// road, the road to the hex found nearest the end, then across country; else
// the road all the way. No legs when the search finds no road hex.
template <typename FindNear>
int RoadLegs(Word FromX, Word FromY, Word ToX, Word ToY, Leg (&legs)[2], FindNear findNear) {
    int count = 0;
    Word rx = 0, ry = 0;
    if ((*Map)(FromX, FromY).Road[0] == 0) {
        bool found = false;
        for (Word r = 1; r <= 4 && !found; ++r) found = findNear(FromX, FromY, r, rx, ry);
        if (found) {
            legs[count++] = Leg{FromX, FromY, rx, ry, false};
            legs[count++] = Leg{rx, ry, ToX, ToY, true};
        }
    } else if ((*Map)(ToX, ToY).Road[0] == 0) {
        bool found = false;
        for (Word r = 1; r <= 4 && !found; ++r) found = findNear(ToX, ToY, r, rx, ry);
        if (found) {
            legs[count++] = Leg{FromX, FromY, rx, ry, true};
            legs[count++] = Leg{rx, ry, ToX, ToY, false};
        }
    } else {
        legs[count++] = Leg{FromX, FromY, ToX, ToY, true};
    }
    return count;
}

}  // namespace

void UnitManeuvering(Word Dvn, Word FromX, Word FromY, Word ToX, Word ToY, Word Side) {
    if (!MoverGuard(Dvn, FromX, FromY, ToX, ToY)) return;
    Leg legs[2];
    const int count = RoadLegs(FromX, FromY, ToX, ToY, legs,
                               [](Word x, Word y, Word r, Word& rx, Word& ry) {
                                   return FindRoadHexNear(x, y, r, rx, ry);
                               });
    BuildRoute(Game->Dvn[Dvn], legs, count, Side, &TraceCheckRoad, &TraceManeuver);
}

void UnitRetreating(Word Dvn, Word FromX, Word FromY, Word ToX, Word ToY, Word Side) {
    if (!MoverGuard(Dvn, FromX, FromY, ToX, ToY)) return;
    Leg legs[2];
    int count = RoadLegs(FromX, FromY, ToX, ToY, legs,
                         [Dvn](Word x, Word y, Word r, Word& rx, Word& ry) {
                             return FindOwnRoadHexNear(x, y, r, Dvn, rx, ry);
                         });
    if (count == 0) legs[count++] = Leg{FromX, FromY, ToX, ToY, false};
    BuildRoute(Game->Dvn[Dvn], legs, count, Side, &TraceRetreatRoad, &TraceRetreat);
}

}  // namespace talvar
