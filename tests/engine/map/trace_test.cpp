#include <gtest/gtest.h>

#include <vector>

#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/map/route_services.h"
#include "engine/map/trace.h"
#include "tests/support/map_fixture.h"

namespace talvar {
namespace {

using test::MapFixture;

// One cross-country or road search with the base mask only; returns the cost.
Word Search(Word fx, Word fy, Word tx, Word ty, bool road) {
    TraceInitialization();
    if (road)
        SetUpRoadTrace();
    else
        SetUpManeuverTrace();
    SetupNodes(fx, fy, tx, ty);
    Word cost = 0;
    if (TrFound) cost = FindConnection(fx, fy, tx, ty);
    CleanUpTrace();
    return cost;
}

std::vector<int> Dirs() {
    std::vector<int> v;
    for (int i = 1; i <= TrLen; ++i) v.push_back(RouteSteps[i].Dir);
    return v;
}

TEST(RouteSearch, ElevenClearStepsFoundTwelveNot) {
    MapFixture f(20, 22);
    EXPECT_EQ(Search(5, 1, 5, 12, false), 108);
    EXPECT_TRUE(TrFound);
    EXPECT_EQ(TrLen, 11);
    for (int i = 1; i <= 11; ++i) {
        EXPECT_EQ(RouteSteps[i].Dir, 4);
        EXPECT_EQ(RouteSteps[i].Cost, 9 + 9 * i);
    }
    EXPECT_EQ(RouteSteps[12].Dir, 0);

    EXPECT_EQ(Search(5, 1, 5, 13, false), 0);
    EXPECT_FALSE(TrFound);
    EXPECT_EQ(TraceManeuver(5, 1, 5, 13, kFrance), 0);
    EXPECT_FALSE(TrFound);
    EXPECT_EQ(TrLen, 0);
}

TEST(RouteSearch, FortyRoadHexesCostOneEach) {
    MapFixture f(76, 22);
    int x = 3, y = 10;
    for (int i = 0; i < 20; ++i) f.RoadPath(x, y, {2, 3});  // eastwards, zig-zag
    ASSERT_EQ(x, 43);
    ASSERT_EQ(y, 10);
    EXPECT_EQ(Search(3, 10, static_cast<Word>(x), static_cast<Word>(y), true), 41);
    EXPECT_TRUE(TrFound);
    EXPECT_EQ(TrLen, 40);
    EXPECT_EQ(RouteSteps[40].Cost, 41);
    EXPECT_EQ(RouteSteps[41].Dir, 0);
    EXPECT_EQ(TraceCheckRoad(3, 10, static_cast<Word>(x), static_cast<Word>(y), kFrance), 40);
}

TEST(RouteSearch, TheFirstWayReachedStandsThoughALaterOneIsCheaper) {
    MapFixture f(20, 15);
    // From (5,10): north over clear (5,9) into rough (5,8) costs 9 + 9 + 17 = 35,
    // found at level 18; the way over clear (6,9), woods (6,8) and a road into
    // (5,8) would cost 30 but its last node is only expanded at level 29.
    f.SetTerrain(5, 8, kTerrainRough);
    f.SetTerrain(6, 8, kTerrainWoods);
    f.AddRoad(6, 8, 6);
    EXPECT_EQ(Search(5, 10, 5, 8, false), 35);
    EXPECT_EQ(Dirs(), (std::vector<int>{1, 1}));
}

TEST(RouteSearch, TargetReachedByTheStartsOwnExpansionEndsTheSearch) {
    MapFixture f(20, 15);
    // (6,9) is rough and next to the start: reached at 9 + 17 = 26 at once. A
    // road through (5,9) would reach it at 11.
    f.SetTerrain(6, 9, kTerrainRough);
    f.AddRoad(5, 10, 1);
    f.AddRoad(5, 9, 3);
    f.hex(5, 10).Road[0] = 0;  // the start is no road hex: it costs its terrain
    f.Changed();
    EXPECT_EQ(Search(5, 10, 6, 9, false), 26);
    EXPECT_EQ(Dirs(), (std::vector<int>{2}));
}

TEST(RouteSearch, EqualWaysGoToTheFirstInMapOrder) {
    MapFixture f(20, 15);
    // (4,6) to (6,6): over (5,6) or (5,7), both 27; the lower row comes first.
    EXPECT_EQ(Search(4, 6, 6, 6, false), 27);
    EXPECT_EQ(Dirs(), (std::vector<int>{2, 3}));
}

TEST(RouteSearch, StartOrTargetOutsideTheRectangle) {
    MapFixture f(20, 15);
    f.SetRectangle(3, 3, 20, 15);
    EXPECT_EQ(Search(2, 5, 6, 6, false), 0);
    EXPECT_FALSE(TrFound);
    EXPECT_EQ(Search(6, 6, 6, 16, false), 0);
    EXPECT_FALSE(TrFound);
    EXPECT_EQ(TraceManeuver(6, 6, 6, 2, kFrance), 0);
    EXPECT_FALSE(TrFound);
}

TEST(RouteSearch, BridgeEnteredOnOneBankCostsTheExtra100FromTheOtherBank) {
    MapFixture f(20, 15);
    // Minor river on the north side of (5,5), which owns the hexside.
    f.AddRiver(5, 5, 1, kRiverMinor);
    f.AddBridge(5, 5, 1, 3, MapFixture::Bank::Owner);
    EXPECT_EQ(Search(5, 5, 5, 4, false), 18);   // the origin holds the bridge
    EXPECT_EQ(Search(5, 4, 5, 5, false), 118);  // the origin has no entry: + 100
    EXPECT_EQ(TrLen, 1);

    MapFixture g(20, 15);
    g.AddRiver(5, 5, 1, kRiverMinor);
    g.AddBridge(5, 5, 1, 3, MapFixture::Bank::Both);
    EXPECT_EQ(Search(5, 4, 5, 5, false), 18);

    MapFixture h(20, 15);  // entered only on the bank that does not own the side
    h.AddRiver(5, 5, 1, kRiverMinor);
    h.AddBridge(5, 5, 1, 3, MapFixture::Bank::Other);
    h.SetRectangle(5, 4, 5, 5);  // nothing around the river
    EXPECT_EQ(Search(5, 4, 5, 5, false), 0);
    EXPECT_FALSE(TrFound);
}

TEST(RouteSearch, MajorRiverNeedsABridgeWithARoad) {
    MapFixture f(20, 15);
    for (int y = 1; y <= 15; ++y) {
        f.AddRiver(8, y, 2, kRiverMajor);
        f.AddRiver(8, y, 3, kRiverMajor);
    }
    f.AddBridge(8, 6, 3, 1, MapFixture::Bank::Both);
    EXPECT_EQ(TraceManeuver(7, 6, 9, 7, kFrance), 0);
    EXPECT_FALSE(TrFound);
    f.AddRoad(8, 6, 3);
    EXPECT_EQ(TraceManeuver(7, 6, 9, 7, kFrance), 2);
    EXPECT_EQ(Dirs(), (std::vector<int>{3, 3}));
    f.game().Bridges[1].Damage = 2;  // a damaged bridge closes the crossing
    EXPECT_EQ(TraceManeuver(7, 6, 9, 7, kFrance), 0);
    EXPECT_FALSE(TrFound);
}

TEST(RouteSearch, ADamagedBridgeEnteredOnTheOriginClosesTheHexItLeadsTo) {
    MapFixture f(20, 15);
    // The owner (5,5) lists intact bridge 3, its neighbour (5,4) a damaged 4:
    // the step test passes from (5,4), but the step cost reads bridge 4 and
    // closes (5,5) for every way.
    f.AddRiver(5, 5, 1, kRiverMinor);
    f.AddBridge(5, 5, 1, 3, MapFixture::Bank::Owner);
    f.AddBridge(5, 5, 1, 4, MapFixture::Bank::Other, 1);
    EXPECT_EQ(Search(5, 4, 5, 5, false), 0);
    EXPECT_FALSE(TrFound);
    EXPECT_EQ(Search(5, 4, 5, 6, false), 36);  // around, not through (5,5)
    EXPECT_EQ(TrLen, 3);
}

TEST(RouteSearch, ClosedTargetIsNeverReached) {
    MapFixture f(20, 15);
    f.SetControl(6, 6, kCoalition);
    f.PlaceDivision(3, kCoalition, 6, 6);
    EXPECT_EQ(CorpsLeaderMove2(5, 6, 6, 6, kFrance), 0);
    EXPECT_FALSE(TrFound);
    EXPECT_EQ(CorpsLeaderMove2(5, 6, 6, 6, kCoalition), 1);
    EXPECT_TRUE(TrFound);
    f.PlaceDivision(4, kFrance, 6, 6);  // an own division keeps the hex open
    EXPECT_EQ(CorpsLeaderMove2(5, 6, 6, 6, kFrance), 1);
}

TEST(RouteSearch, CostLimitCountsTheStartHex) {
    MapFixture f(20, 22);
    // From a broken start (13) over clear: the predecessor of a hex k steps
    // away costs 13 + 9 (k - 1), at most 100 for k up to 10.
    f.SetTerrain(5, 1, kTerrainBroken);
    EXPECT_EQ(Search(5, 1, 5, 11, false), 13 + 90);
    EXPECT_EQ(Search(5, 1, 5, 12, false), 0);
    EXPECT_FALSE(TrFound);
}

TEST(RouteSearch, StepCost) {
    MapFixture f(20, 15);
    struct Case {
        Byte terrain;
        Word cost;
    };
    const Case cases[] = {{1, 9}, {2, 13}, {3, 11}, {4, 15}, {5, 17}, {6, 1}, {0, 1}, {7, 1}};
    for (const auto& c : cases) {
        f.SetTerrain(6, 6, c.terrain);
        EXPECT_EQ(TraceStepCost(5, 6, 6, 6, 3), c.cost) << int(c.terrain);
        EXPECT_EQ(TraceStepCost(0, 0, 6, 6, 0), c.cost) << int(c.terrain);
    }
    f.SetTerrain(6, 6, kTerrainRough);
    f.AddRoad(5, 6, 3);
    EXPECT_EQ(TraceStepCost(5, 6, 6, 6, 3), 1);
    EXPECT_EQ(TraceStepCost(0, 0, 6, 6, 0), 1);
    EXPECT_EQ(TraceStepCost(6, 6, 5, 6, 6), 1);
}

}  // namespace
}  // namespace talvar
