// The road influence map: own divisions spread positive influence along the
// roads, enemy divisions negative, and where both meet the road is neutral.
#include <gtest/gtest.h>

#include <vector>

#include "ai/local_map.h"
#include "engine/map/trace.h"
#include "tests/support/map_fixture.h"

namespace talvar {
namespace {

TEST(LocalMap, InfluenceSpreadsAlongAStraightRoad) {
    struct Case {
        const char* name;
        std::vector<int> own, enemy;  // rows of divisions on the road of column 5
        std::vector<int> offRoad;     // rows of own divisions beside the road
        // Influence of rows 4..14 of the road after the rebuild.
        std::vector<Integer> rows4to14;
    };
    const Case cases[] = {
        {"a lone own division", {9}, {}, {}, {0, 0, 0, 1, 1, 2, 1, 1, 0, 0, 0}},
        {"own and enemy four hexes apart", {7}, {11}, {}, {0, 1, 1, 2, 1, 0, -1, -2, -1, -1, 0}},
        {"a division off the road adds nothing", {}, {}, {9}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::MapFixture f(20, 20);
        int x = 5, y = 1;
        f.RoadPath(x, y, 4, 18);  // column 5, rows 1..19
        int index = 1;
        for (int r : c.own) f.PlaceDivision(index++, 1, 5, r);
        for (int r : c.enemy) f.PlaceDivision(index++, 2, 5, r);
        for (int r : c.offRoad) f.PlaceDivision(index++, 1, 6, r);
        CheckOverallInfluence(1);
        std::vector<Integer> got;
        for (int r = 4; r <= 14; ++r) got.push_back(LocalMap.InMp[5][r]);
        EXPECT_EQ(got, c.rows4to14);
        EXPECT_EQ(LocalMap.Side, 1);
        // Hexes without a road stay at 0 whatever stands on them.
        EXPECT_EQ(LocalMap.InMp[6][9], 0);
        EXPECT_FALSE(LocalMap.BMp[6][9]);
    }
}

TEST(LocalMap, WhereBothSidesReachTheRoadIsNeutralButMarked) {
    // Unequal forces: two own divisions at row 7, three enemy ones at row 12.
    // Where their halves meet the hex is neither side's, however much
    // stronger one of them is.
    test::MapFixture f(20, 20);
    int x = 5, y = 1;
    f.RoadPath(x, y, 4, 18);
    f.PlaceDivision(1, 1, 5, 7);
    f.PlaceDivision(2, 1, 5, 7);
    f.PlaceDivision(3, 2, 5, 12);
    f.PlaceDivision(4, 2, 5, 12);
    f.PlaceDivision(5, 2, 5, 12);
    CheckOverallInfluence(1);
    std::vector<Integer> got;
    for (int r = 4; r <= 14; ++r) got.push_back(LocalMap.InMp[5][r]);
    EXPECT_EQ(got, (std::vector<Integer>{1, 1, 1, 2, 1, 0, -1, -1, -2, -2, -1}));
    EXPECT_TRUE(LocalMap.NMp[5][9]);
    // Seen from the other side the signs turn round.
    CheckOverallInfluence(2);
    EXPECT_EQ(LocalMap.InMp[5][7], -2);
    EXPECT_EQ(LocalMap.InMp[5][9], 0);
    EXPECT_EQ(LocalMap.InMp[5][12], 2);
    // Far down the road nothing arrives and nothing is marked.
    EXPECT_EQ(LocalMap.InMp[5][18], 0);
    EXPECT_FALSE(LocalMap.NMp[5][18]);
}

}  // namespace
}  // namespace talvar
