#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/map/route_services.h"
#include "engine/map/trace.h"
#include "tests/support/map_fixture.h"

namespace talvar {
namespace {

using test::MapFixture;

std::vector<int> Dirs() {
    std::vector<int> v;
    for (int i = 1; i <= 100 && RouteSteps[i].Dir != 0; ++i) v.push_back(RouteSteps[i].Dir);
    return v;
}

std::vector<int> RouteOf(const TDivision& d) {
    std::vector<int> v;
    for (int i = 1; i <= 100 && d.Route[i] != 0; ++i) v.push_back(d.Route[i]);
    return v;
}

using Service = Word (*)(Word, Word, Word, Word, Word);
Word InfluenceCheck(Word a, Word b, Word c, Word d, Word s) {
    return TraceCheckInfluenceCutOffTarget(a, b, c, d, s, 0);
}

TEST(RouteServices, SameHexIsLengthZeroAndFound) {
    MapFixture f(20, 15);
    const Service all[] = {&TraceCheckRoadCutOffTarget, &InfluenceCheck, &TraceCheckRoad,
                           &TraceManeuverEnemy, &TraceMessenger, &TraceManeuver, &TraceRetreatRoad,
                           &TraceRetreat, &CorpsLeaderMove, &CorpsLeaderMove2, &MessngrMv,
                           &SupplyWagonMove};
    for (Service s : all) {
        TrFound = false;
        EXPECT_EQ(s(6, 6, 6, 6, kFrance), 0);
        EXPECT_TRUE(TrFound);
        EXPECT_EQ(TrLen, 0);
        EXPECT_EQ(RouteSteps[1].Dir, 0);
    }
}

TEST(RouteServices, NoRouteClearsTheDirectionsAndCutOffChecksGive101) {
    MapFixture f(20, 15);
    // A road from (3,6) to (7,6) whose middle hex (5,6) the Coalition holds.
    int x = 3, y = 6;
    f.RoadPath(x, y, {3, 2, 3, 2});
    ASSERT_EQ(x, 7);
    EXPECT_EQ(TraceCheckRoadCutOffTarget(3, 6, 7, 6, kFrance), 4);
    EXPECT_EQ(Dirs(), (std::vector<int>{3, 2, 3, 2}));
    f.SetControl(5, 6, kCoalition);
    EXPECT_EQ(TraceCheckRoadCutOffTarget(3, 6, 7, 6, kFrance), kCutOff);
    EXPECT_FALSE(TrFound);
    EXPECT_EQ(TrLen, kCutOff);
    EXPECT_TRUE(Dirs().empty());
    EXPECT_EQ(TraceCheckRoadCutOffTarget(3, 6, 7, 6, kCoalition), 4);
    EXPECT_EQ(TraceCheckRoad(3, 6, 7, 6, kFrance), 4);

    LocalMap.InMp[5][6] = -1;
    EXPECT_EQ(TraceCheckInfluenceCutOffTarget(3, 6, 7, 6, kFrance, 0), kCutOff);
    LocalMap.InMp[5][6] = 2;
    EXPECT_EQ(TraceCheckInfluenceCutOffTarget(3, 6, 7, 6, kFrance, 0), 4);
    LocalMap.InMp[5][6] = 0;

    // Outside the rectangle: no route, and 101 for the cut-off checks.
    EXPECT_EQ(TraceCheckRoadCutOffTarget(3, 6, 30, 6, kFrance), kCutOff);
    EXPECT_EQ(TraceCheckRoad(3, 6, 30, 6, kFrance), 0);
    EXPECT_FALSE(TrFound);
}

TEST(RouteServices, EnemyHeldHexesWithOnlyEnemiesAreAvoided) {
    MapFixture f(20, 15);
    int x = 3, y = 6;
    f.RoadPath(x, y, {3, 2, 3, 2});
    f.SetControl(5, 6, kCoalition);
    EXPECT_EQ(TraceManeuverEnemy(3, 6, 7, 6, kFrance), 4);  // held, but nobody there
    f.PlaceDivision(40, kCoalition, 5, 6);
    EXPECT_EQ(TraceManeuverEnemy(3, 6, 7, 6, kFrance), 0);
    EXPECT_FALSE(TrFound);
    f.PlaceDivision(2, kFrance, 5, 6);
    EXPECT_EQ(TraceManeuverEnemy(3, 6, 7, 6, kFrance), 4);
}

TEST(RouteServices, RetreatAvoidsTheHexesTheEnemyCameFrom) {
    MapFixture f(20, 15);
    // Roads from (6,6) north to (6,3) and south to (6,9).
    int x = 6, y = 6;
    f.RoadPath(x, y, 1, 3);
    x = 6;
    y = 6;
    f.RoadPath(x, y, 4, 3);
    EXPECT_EQ(TraceRetreatRoad(6, 6, 6, 3, kFrance), 3);
    // An enemy division on (6,6) came from (6,5), the first hex north.
    TDivision& e = f.PlaceDivision(50, kCoalition, 6, 6);
    e.Playback[2] = TLocation{6, 5, 4, 4};
    EXPECT_EQ(TraceRetreatRoad(6, 6, 6, 3, kFrance), 0);
    EXPECT_FALSE(TrFound);
    EXPECT_EQ(TraceRetreatRoad(6, 6, 6, 9, kFrance), 3);
    // A cleared trail entry closes nothing, even one pointing off the map.
    e.Playback[2] = TLocation{6, 5, 4, 0};
    e.LX = 1;
    e.LY = 1;
    e.Playback[1] = TLocation{0, 0, 0, 0};
    EXPECT_EQ(TraceRetreatRoad(6, 6, 6, 3, kFrance), 3);
    EXPECT_EQ(TraceRetreatRoad(1, 1, 2, 1, kFrance), 0);  // no road there; no fault either
}

TEST(RouteServices, RetreatKeepsToPassableOwnOrFreeGround) {
    MapFixture f(20, 15);
    f.SetTerrain(6, 6, kTerrainRough);  // passable for a retreat, not for a march
    EXPECT_EQ(TraceRetreat(6, 5, 6, 7, kFrance), 2);
    EXPECT_EQ(Dirs(), (std::vector<int>{4, 4}));
    EXPECT_EQ(TraceManeuver(6, 5, 6, 7, kFrance), 3);  // round the rough hex
    f.SetControl(6, 6, kCoalition);
    EXPECT_EQ(TraceRetreat(6, 5, 6, 7, kFrance), 3);
    f.SetTerrain(6, 6, kTerrainSea);
    f.SetControl(6, 6, 0);
    EXPECT_EQ(TraceRetreat(6, 5, 6, 7, kFrance), 3);
    f.SetTerrain(6, 6, kTerrainMarsh);
    EXPECT_EQ(TraceRetreat(6, 5, 6, 7, kFrance), 2);
}

TEST(RouteServices, HeadquartersRoutes) {
    MapFixture f(20, 15);
    f.SetRectangle(1, 5, 20, 5);  // a single row: no way around
    f.SetControl(8, 5, kCoalition);
    EXPECT_EQ(CorpsLeaderMove(6, 5, 10, 5, kFrance), 0);
    EXPECT_FALSE(TrFound);
    EXPECT_EQ(CorpsLeaderMove2(6, 5, 10, 5, kFrance), 4);  // held but empty
    f.PlaceDivision(9, kCoalition, 8, 5);
    EXPECT_EQ(CorpsLeaderMove2(6, 5, 10, 5, kFrance), 0);
    EXPECT_EQ(MessngrMv(6, 5, 10, 5, kFrance), 4);  // messengers ignore control
}

// A marsh map where only road hexes are open: a road of 6 (or 5) hexes from
// (5,10) to (9,10) through (6,8) (or (6,9)), and a road of 10 hexes round the south.
class WagonRoutes : public ::testing::Test {
protected:
    MapFixture f{20, 15, kTerrainMarsh};
    const std::vector<int> south = {4, 4, 4, 3, 2, 3, 2, 1, 1, 1};
    void SetUp() override {
        int x = 5, y = 10;
        for (int d : south) f.RoadPath(x, y, {d});
        ASSERT_EQ(x, 9);
        ASSERT_EQ(y, 10);
    }
    void North(std::initializer_list<int> dirs, int ex, int ey) {
        int x = 5, y = 10;
        f.RoadPath(x, y, dirs);
        ASSERT_EQ(x, 9);
        ASSERT_EQ(y, 10);
        f.SetControl(ex, ey, kCoalition);
        f.PlaceDivision(60, kCoalition, ex, ey);
    }
};

TEST_F(WagonRoutes, ShortRoadRouteIsTaken) {
    EXPECT_EQ(SupplyWagonMove(5, 10, 9, 10, kCoalition), 10);  // 10 > 2 x 4, but nothing better
    North({1, 1, 3, 3, 3, 3}, 6, 8);
    EXPECT_EQ(SupplyWagonMove(5, 10, 9, 10, kCoalition), 6);  // the enemy's hex is its own
    EXPECT_EQ(Dirs(), (std::vector<int>{1, 1, 3, 3, 3, 3}));
}

TEST_F(WagonRoutes, CrossCountryOfSixSavesTooLittle) {
    North({1, 1, 3, 3, 3, 3}, 6, 8);
    EXPECT_EQ(SupplyWagonMove(5, 10, 9, 10, kFrance), 10);
    EXPECT_TRUE(TrFound);
    EXPECT_EQ(TrLen, 10);
    EXPECT_EQ(Dirs(), south);
    EXPECT_EQ(RouteSteps[10].Cost, 11);  // the road route is back with its costs
}

TEST_F(WagonRoutes, CrossCountryOfFiveIsTaken) {
    North({1, 3, 2, 3, 3}, 6, 9);
    EXPECT_EQ(SupplyWagonMove(5, 10, 9, 10, kFrance), 5);
    EXPECT_TRUE(TrFound);
    EXPECT_EQ(Dirs(), (std::vector<int>{1, 3, 2, 3, 3}));
}

TEST(RouteServices, FindRoadHexNearKeepsTheSquareInsideTheMap) {
    MapFixture f(76, 22);
    f.AddRoad(7, 10, 4);  // road hexes (7,10) and (7,11)
    f.AddRoad(8, 10, 4);  // (8,10), (8,11): column 8 is outside the square
    Word rx = 0, ry = 0;
    EXPECT_TRUE(FindRoadHexNear(2, 10, 3, rx, ry));  // columns 1 to 7
    EXPECT_EQ(rx, 7);
    EXPECT_EQ(ry, 11);  // the last in map order
    EXPECT_FALSE(FindRoadHexNear(2, 10, 2, rx, ry));
    EXPECT_EQ(rx, 0);
    EXPECT_EQ(ry, 0);
    f.AddRoad(70, 20, 1);
    EXPECT_TRUE(FindRoadHexNear(75, 21, 3, rx, ry));  // columns 70..76, rows 16..22
    EXPECT_EQ(rx, 70);
    EXPECT_EQ(ry, 20);
    EXPECT_FALSE(FindRoadHexNear(0, 21, 3, rx, ry));  // outside the rectangle
}

TEST(RouteServices, FindOwnRoadHexNearWantsOwnEmptyRoadHexes) {
    MapFixture f(20, 15);
    f.AddRoad(5, 5, 4);  // (5,5), (5,6)
    TDivision& d = f.PlaceDivision(1, kFrance, 4, 4);
    Word rx = 0, ry = 0;
    EXPECT_FALSE(FindOwnRoadHexNear(4, 4, 2, 1, rx, ry));  // nobody's ground
    f.SetControl(5, 5, kFrance);
    f.SetControl(5, 6, kFrance);
    EXPECT_TRUE(FindOwnRoadHexNear(4, 4, 2, 1, rx, ry));
    EXPECT_EQ(rx, 5);
    EXPECT_EQ(ry, 6);
    f.PlaceDivision(70, kCoalition, 5, 6);
    EXPECT_TRUE(FindOwnRoadHexNear(4, 4, 2, 1, rx, ry));
    EXPECT_EQ(ry, 5);
    d.LX = 5;
    d.LY = 5;
    EXPECT_FALSE(FindOwnRoadHexNear(4, 4, 2, 1, rx, ry));
    EXPECT_FALSE(FindOwnRoadHexNear(4, 4, 2, 0, rx, ry));  // no division
}

TEST(RouteServices, MarchFromOffRoadJoinsACrossCountryLegToTheRoad) {
    MapFixture f(20, 15);
    int x = 5, y = 6;
    f.RoadPath(x, y, 4, 5);  // (5,6) to (5,11)
    TDivision& d = f.PlaceDivision(1, kFrance, 3, 4);
    d.Route[1] = 5;
    // Radius 1 finds nothing, radius 2 (columns 1..5, rows 2..6) finds (5,6).
    UnitManeuvering(1, 3, 4, 5, 11, kFrance);
    TraceManeuver(3, 4, 5, 6, kFrance);
    std::vector<int> want = Dirs();
    ASSERT_FALSE(want.empty());
    for (int i = 0; i < 5; ++i) want.push_back(4);
    EXPECT_EQ(RouteOf(d), want);

    // To an off-road target the road leg finds nothing: the route ends at the road.
    UnitManeuvering(1, 3, 4, 8, 11, kFrance);
    TraceManeuver(3, 4, 5, 6, kFrance);
    EXPECT_EQ(RouteOf(d), Dirs());
}

TEST(RouteServices, MarchBetweenRoadHexesAndWithoutRoadNearby) {
    MapFixture f(20, 15);
    int x = 5, y = 6;
    f.RoadPath(x, y, 4, 5);
    TDivision& d = f.PlaceDivision(1, kFrance, 5, 6);
    UnitManeuvering(1, 5, 6, 5, 11, kFrance);
    EXPECT_EQ(RouteOf(d), (std::vector<int>(5, 4)));
    // No road within radius 4 of the start: no legs, an empty route.
    UnitManeuvering(1, 15, 3, 5, 11, kFrance);
    EXPECT_TRUE(RouteOf(d).empty());
    // A target outside the rectangle leaves the route as it was.
    d.Route[1] = 2;
    UnitManeuvering(1, 5, 6, 30, 11, kFrance);
    EXPECT_EQ(d.Route[1], 2);
}

TEST(RouteServices, MarchFirstLegWithoutRouteEndsTheRoute) {
    MapFixture f(20, 15);
    int x = 5, y = 6;
    f.RoadPath(x, y, 4, 5);
    // The start (3,4) is walled in by marsh: no cross-country leg to the road.
    for (int dir = 1; dir <= 6; ++dir) {
        int nx = 3, ny = 4;
        NeighbourOf(nx, ny, dir);
        f.SetTerrain(nx, ny, kTerrainMarsh);
    }
    TDivision& d = f.PlaceDivision(1, kFrance, 3, 4);
    UnitManeuvering(1, 3, 4, 5, 11, kFrance);
    EXPECT_TRUE(RouteOf(d).empty());  // not the road leg starting away from the division
}

TEST(RouteServices, ConcatenatedRouteIsCutAt100) {
    MapFixture f(76, 22);
    // A road of 99 steps: east along row 3, south down column 76, west along row 22.
    int x = 1, y = 3;
    for (int i = 0; i < 75; ++i) f.RoadPath(x, y, {i % 2 == 0 ? 3 : 2});
    f.RoadPath(x, y, 4, 19);
    for (int i = 0; i < 5; ++i) f.RoadPath(x, y, {i % 2 == 0 ? 6 : 5});
    ASSERT_EQ(x, 71);
    ASSERT_EQ(y, 22);
    EXPECT_EQ(TraceCheckRoad(1, 3, 71, 22, kFrance), 99);
    TDivision& d = f.PlaceDivision(1, kFrance, 1, 3);
    UnitManeuvering(1, 1, 3, 69, 20, kFrance);  // (71,22) is the road hex near the target
    TraceCheckRoad(1, 3, 71, 22, kFrance);
    std::vector<int> want = Dirs();
    TraceManeuver(71, 22, 69, 20, kFrance);
    ASSERT_GE(TrLen, 2);
    want.push_back(RouteSteps[1].Dir);
    EXPECT_EQ(RouteOf(d), want);
    EXPECT_EQ(RouteOf(d).size(), 100u);
}

TEST(RouteServices, RetreatFallsBackToTheDirectRoute) {
    MapFixture f(20, 15);
    int x = 5, y = 6;
    f.RoadPath(x, y, 4, 5);  // nobody's road: not own ground
    TDivision& d = f.PlaceDivision(1, kFrance, 3, 4);
    UnitRetreating(1, 3, 4, 5, 11, kFrance);
    TraceRetreat(3, 4, 5, 11, kFrance);
    EXPECT_FALSE(Dirs().empty());
    EXPECT_EQ(RouteOf(d), Dirs());

    // With the road held by France the retreat joins it.
    for (int ry = 6; ry <= 11; ++ry) f.SetControl(5, ry, kFrance);
    UnitRetreating(1, 3, 4, 5, 11, kFrance);
    TraceRetreat(3, 4, 5, 6, kFrance);
    std::vector<int> want = Dirs();
    for (int i = 0; i < 5; ++i) want.push_back(4);
    EXPECT_EQ(RouteOf(d), want);
}

}  // namespace
}  // namespace talvar
