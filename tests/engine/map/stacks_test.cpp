#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/records/globals.h"
#include "engine/map/stacks.h"
#include "tests/support/map_fixture.h"

namespace talvar {
namespace {

using test::MapFixture;
using Entry = std::pair<int, int>;  // kind, index

std::vector<Entry> StackOf(int x, int y) {
    const TerrainMap& h = (*Map)(x, y);
    std::vector<Entry> v;
    for (int i = 1; i <= h.StackNmbr; ++i) v.emplace_back(h.Stack[1][i], h.Stack[2][i]);
    return v;
}

void SetStack(int x, int y, std::vector<Entry> entries) {
    TerrainMap& h = (*Map)(x, y);
    h.StackNmbr = static_cast<Byte>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        h.Stack[1][static_cast<long>(i + 1)] = static_cast<Byte>(entries[i].first);
        h.Stack[2][static_cast<long>(i + 1)] = static_cast<Byte>(entries[i].second);
    }
}

class DisplayStacks : public ::testing::Test {
protected:
    MapFixture f{20, 15};
    void SetUp() override {
        CurSide = kFrance;
        f.game().Sides[1].Fog = kFogMinimal;
        f.game().Sides[2].Fog = kFogMinimal;
    }
    // An army, corps or wagon record made active, of the side, at (x, y).
    template <typename Unit>
    static Unit& Place(Unit& u, Byte side, Word x, Word y) {
        u.Active = true;
        u.Side = side;
        u.LX = x;
        u.LY = y;
        return u;
    }
    TArmy& Army(int i, Byte side, Word x, Word y) { return Place(f.game().ArmyHQ[i], side, x, y); }
    TCorps& Corps(int i, Byte side, Word x, Word y) { return Place(f.game().CrpsHQ[i], side, x, y); }
    TSupplyWagon& Wagon(int i, Byte side, Word x, Word y) {
        return Place(f.game().Wgns[i], side, x, y);
    }
    TCities& Town(int i, Word x, Word y) {
        TCities& t = f.game().Cities[i];
        t.Active = true;
        t.LX = x;
        t.LY = y;
        return t;
    }
};

TEST_F(DisplayStacks, OrderIsArmyCorpsDivisionWagonDepotHospital) {
    Town(4, 5, 5).Hospital = 2;
    Town(4, 5, 5).Spls = 100;
    Wagon(9, kFrance, 5, 5);
    Wagon(2, kFrance, 5, 5);
    f.PlaceDivision(30, kFrance, 5, 5);
    f.PlaceDivision(7, kCoalition, 5, 5);
    Corps(3, kFrance, 5, 5);
    Army(1, kFrance, 5, 5);
    Army(2, kCoalition, 5, 5);   // enemy army headquarters are never stacked
    Wagon(5, kCoalition, 5, 5);  // nor enemy wagons
    f.PlaceDivision(8, kFrance, 5, 5).EntryTurn = 3;  // not yet arrived
    SetStackNmbr();
    const std::vector<Entry> want = {{1, 1}, {2, 3}, {3, 7}, {3, 30}, {4, 2}, {4, 9}, {6, 4}, {7, 4}};
    EXPECT_EQ(StackOf(5, 5), want);
}

TEST_F(DisplayStacks, AtMost24EntriesTheRestDropped) {
    Corps(1, kFrance, 6, 6);
    Corps(2, kFrance, 6, 6);
    for (int d = 1; d <= 24; ++d) f.PlaceDivision(d, kFrance, 6, 6);
    SetStackNmbr();
    const auto s = StackOf(6, 6);
    ASSERT_EQ(s.size(), 24u);
    EXPECT_EQ(s.front(), Entry(2, 1));
    EXPECT_EQ(s[1], Entry(2, 2));
    EXPECT_EQ(s.back(), Entry(3, 22));  // divisions 23 and 24 are not shown
}

TEST_F(DisplayStacks, FullFogUsesReportedHexesAndHidesEnemiesOnOwnGround) {
    f.game().Sides[1].Fog = kFogFull;
    TCorps& own = Corps(1, kFrance, 3, 3);
    own.ReportedX = 4;
    own.ReportedY = 4;
    Corps(2, kCoalition, 9, 9);  // enemy corps: not stacked under full fog
    TDivision& mine = f.PlaceDivision(1, kFrance, 3, 3);
    mine.ReportedX = 4;
    mine.ReportedY = 4;
    TDivision& seen = f.PlaceDivision(2, kCoalition, 9, 9);
    seen.EnemyReportedX = 8;
    seen.EnemyReportedY = 8;
    TDivision& hidden = f.PlaceDivision(3, kCoalition, 10, 10);
    hidden.EnemyReportedX = 7;
    hidden.EnemyReportedY = 7;
    f.SetControl(7, 7, kFrance);
    f.PlaceDivision(4, kCoalition, 11, 11);  // never reported: hex 0, not stacked
    SetStackNmbr();
    EXPECT_TRUE(StackOf(3, 3).empty());
    EXPECT_EQ(StackOf(4, 4), (std::vector<Entry>{{2, 1}, {3, 1}}));
    EXPECT_TRUE(StackOf(9, 9).empty());
    EXPECT_EQ(StackOf(8, 8), (std::vector<Entry>{{3, 2}}));
    EXPECT_TRUE(StackOf(7, 7).empty());
    EXPECT_TRUE(StackOf(10, 10).empty());
    EXPECT_TRUE(StackOf(11, 11).empty());
}

TEST_F(DisplayStacks, LowerFogStacksEnemiesAtTheirTrueHexes) {
    f.game().Sides[1].Fog = kFogEnemy;
    Corps(2, kCoalition, 9, 9);
    TDivision& d = f.PlaceDivision(2, kCoalition, 9, 9);
    d.EnemyReportedX = 8;
    d.EnemyReportedY = 8;
    SetStackNmbr();
    EXPECT_EQ(StackOf(9, 9), (std::vector<Entry>{{2, 2}, {3, 2}}));
}

TEST_F(DisplayStacks, RebuildClearsStacksOutsideTheRectangleAndSkipsOffMapHexes) {
    f.SetRectangle(5, 5, 15, 12);
    Wagon(1, kFrance, 2, 2);  // outside the rectangle, on the map
    TDivision& d = f.PlaceDivision(1, kFrance, 80, 3);  // off the map: not stacked
    SetStackNmbr();
    EXPECT_EQ(StackOf(2, 2), (std::vector<Entry>{{4, 1}}));
    f.game().Wgns[1].LX = 3;
    d.LX = 3;
    d.LY = 3;
    SetStackNmbr();
    EXPECT_TRUE(StackOf(2, 2).empty());
    EXPECT_EQ(StackOf(3, 3), (std::vector<Entry>{{3, 1}}));
    EXPECT_EQ(StackOf(3, 2), (std::vector<Entry>{{4, 1}}));
}

TEST_F(DisplayStacks, ShuffleRotatesTheStack) {
    SetStack(5, 5, {{3, 1}});
    ShuffleStack(5, 5);
    EXPECT_EQ(StackOf(5, 5), (std::vector<Entry>{{3, 1}}));
    SetStack(5, 5, {{1, 1}, {2, 4}, {3, 9}});
    ShuffleStack(5, 5);
    EXPECT_EQ(StackOf(5, 5), (std::vector<Entry>{{2, 4}, {3, 9}, {1, 1}}));
    SetStack(5, 5, {});
    ShuffleStack(5, 5);
    EXPECT_TRUE(StackOf(5, 5).empty());
}

TEST_F(DisplayStacks, PutUnitOnTopShufflesAtLeastOnce) {
    const std::vector<Entry> abc = {{1, 1}, {2, 4}, {3, 9}};
    SetStack(5, 5, abc);
    PutUnitOnTopOfStack(5, 5, 1, 1);  // already on top: once round, back on top
    EXPECT_EQ(StackOf(5, 5), abc);
    PutUnitOnTopOfStack(5, 5, 9, 3);
    EXPECT_EQ(StackOf(5, 5), (std::vector<Entry>{{3, 9}, {1, 1}, {2, 4}}));
    // A unit not in a two-entry stack: 51 shuffles leave the two swapped.
    SetStack(5, 5, {{3, 1}, {3, 2}});
    PutUnitOnTopOfStack(5, 5, 7, 3);
    EXPECT_EQ(StackOf(5, 5), (std::vector<Entry>{{3, 2}, {3, 1}}));
    // Index 0: nothing happens.
    PutUnitOnTopOfStack(5, 5, 0, 3);
    EXPECT_EQ(StackOf(5, 5), (std::vector<Entry>{{3, 2}, {3, 1}}));
}

}  // namespace
}  // namespace talvar
