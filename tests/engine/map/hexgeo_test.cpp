/*
 * Checks the hex-grid helpers. Distance is compared with a breadth-first walk over NeighbourOf
 * across the whole map and with worked pairs, including coordinates far off the map. Direction is
 * checked as a heading numbered like Mover's steps, and Tester as a single-bit read. Mover moves
 * the TrX/TrY globals one hex, limited by the map and rectangle a MapFixture sets up.
 * FindNearestCity is checked for ties, inactive towns and its out-values when nothing is found.
 */
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "tests/support/map_fixture.h"

namespace talvar {
namespace {

using test::MapFixture;

// A breadth-first search from every hex gives the true step count. dist holds -1 for unvisited
// hexes, and id packs 1-based (x, y) column by column.
TEST(HexGeometry, DistanceEqualsBreadthFirstStepsOnTheWholeMap) {
    constexpr int W = kMapColumns, H = kMapRows;
    auto id = [](int x, int y) { return (x - 1) * H + (y - 1); };
    std::vector<int> dist(W * H);
    int mismatches = 0;
    for (int sx = 1; sx <= W; ++sx) {
        for (int sy = 1; sy <= H; ++sy) {
            std::fill(dist.begin(), dist.end(), -1);
            std::deque<std::pair<int, int>> q{{sx, sy}};
            dist[id(sx, sy)] = 0;
            while (!q.empty()) {
                const auto [x, y] = q.front();
                q.pop_front();
                for (int d = 1; d <= 6; ++d) {
                    int nx = x, ny = y;
                    NeighbourOf(nx, ny, d);
                    // Neighbours off the map or already reached are skipped, so each hex keeps its
                    // first, shortest count.
                    if (!TMap::OnMap(nx, ny) || dist[id(nx, ny)] >= 0) continue;
                    dist[id(nx, ny)] = dist[id(x, y)] + 1;
                    q.emplace_back(nx, ny);
                }
            }
            for (int x = 1; x <= W; ++x)
                for (int y = 1; y <= H; ++y)
                    if (Distance(sx, sy, x, y) != dist[id(x, y)] && ++mismatches < 5)
                        ADD_FAILURE() << "(" << sx << "," << sy << ")-(" << x << "," << y
                                      << "): " << Distance(sx, sy, x, y) << " vs "
                                      << dist[id(x, y)];
        }
    }
    EXPECT_EQ(mismatches, 0);
}

struct DistanceCase {
    Word x1, y1, x2, y2, d;
};

// Column parity shows in the pairs. From odd column 3, row 5 touches rows 4 and 5 of column 4;
// from even column 4, row 5 touches rows 5 and 6 of column 5. Each pair is checked in both orders,
// and row or column 0 is accepted.
TEST(HexGeometry, DistanceWorkedValues) {
    const DistanceCase cases[] = {
        {3, 5, 3, 5, 0},   {3, 5, 4, 4, 1},  {3, 5, 4, 5, 1},   {3, 5, 4, 6, 2},
        {4, 5, 5, 5, 1},   {4, 5, 5, 6, 1},  {4, 5, 5, 4, 2},   {1, 1, 9, 1, 8},
        {2, 2, 6, 10, 10}, {1, 22, 76, 1, 75}, {7, 3, 7, 12, 9}, {0, 0, 3, 0, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Distance(c.x1, c.y1, c.x2, c.y2), c.d)
            << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
        EXPECT_EQ(Distance(c.x2, c.y2, c.x1, c.y1), c.d) << "symmetric";
    }
}

TEST(HexGeometry, DistanceFarOffTheMapDoesNotWrap) {
    // One column apart and 65535 rows: 65536 steps, more than a Word holds.
    EXPECT_EQ(Distance(2, 65535, 3, 0), 65535);
    EXPECT_EQ(Distance(3, 0, 2, 65535), 65535);
    // The largest span also stops at 65535 rather than wrapping.
    EXPECT_EQ(Distance(0, 0, 65535, 65535), 65535);
    EXPECT_EQ(Distance(1, 65535, 2, 0), 65535);  // the free half row: exactly 65535
}

struct DirectionCase {
    Word x1, y1, x2, y2, dir;
};

TEST(HexGeometry, DirectionIsAHeading) {
    // Headings use Mover's numbering, 1 for north and then clockwise to 6 for north-west, with 0
    // for the same hex.
    const DirectionCase cases[] = {
        {5, 5, 5, 5, 0},  // same hex
        {5, 5, 5, 3, 1},  // two rows straight above
        {5, 5, 5, 9, 4},  // below
        {4, 5, 5, 5, 3},  // straight east in the same row: south-east, not the first step north-east
        {4, 5, 2, 5, 5},  // straight west
        {5, 5, 7, 3, 2},  // exact diagonal up east
        {5, 5, 7, 7, 3},  // exact diagonal down east
        {5, 5, 3, 3, 6},  // up west
        {5, 5, 3, 7, 5},  // down west
        {5, 5, 6, 2, 1},  // more rows than columns: north
        {5, 5, 9, 4, 2},  // more columns than rows
    };
    for (const auto& c : cases)
        EXPECT_EQ(Direction(c.x1, c.y1, c.x2, c.y2), c.dir)
            << "(" << c.x1 << "," << c.y1 << ")->(" << c.x2 << "," << c.y2 << ")";
}

// Tester(value, bit) is true when that bit is set: 5 has bit 0, 4 has bit 2, -1 has bit 31, and
// bit 32 reads as clear rather than as bit 0.
TEST(HexGeometry, TesterReadsSingleBits) {
    EXPECT_TRUE(Tester(5, 0));
    EXPECT_FALSE(Tester(4, 0));
    EXPECT_TRUE(Tester(4, 2));
    EXPECT_TRUE(Tester(-1, 31));
    EXPECT_FALSE(Tester(1, 32));
}

// The two columns show the parity rule: from odd column 3 the north-east and south-east steps go
// to rows 4 and 5, and from even column 4 to rows 5 and 6.
TEST(HexGeometry, MoverFollowsTheNeighbourTable) {
    MapFixture f(76, 22);
    struct Step {
        Word x, y, dir, nx, ny;
    };
    const Step steps[] = {
        {3, 5, 1, 3, 4}, {3, 5, 2, 4, 4}, {3, 5, 3, 4, 5}, {3, 5, 4, 3, 6},
        {3, 5, 5, 2, 5}, {3, 5, 6, 2, 4}, {4, 5, 1, 4, 4}, {4, 5, 2, 5, 5},
        {4, 5, 3, 5, 6}, {4, 5, 4, 4, 6}, {4, 5, 5, 3, 6}, {4, 5, 6, 3, 5},
    };
    for (const auto& s : steps) {
        TrX = s.x;
        TrY = s.y;
        Mover(s.dir);
        EXPECT_EQ(TrX, s.nx) << s.x << "," << s.y << " dir " << s.dir;
        EXPECT_EQ(TrY, s.ny) << s.x << "," << s.y << " dir " << s.dir;
    }
}

// Mover may take one step off the map, to column 0 or past EndX, but from a hex already outside it
// does nothing. It also does nothing for directions 0 and 7.
TEST(HexGeometry, MoverMayLeaveTheMapButNeverStepsFromOutside) {
    MapFixture f(10, 8);
    TrX = 1;
    TrY = 7;
    Mover(5);
    EXPECT_EQ(TrX, 0);
    EXPECT_EQ(TrY, 7);
    Mover(2);  // from column 0 nothing happens
    EXPECT_EQ(TrX, 0);
    EXPECT_EQ(TrY, 7);

    TrX = 10;  // even column at EndX: south-east leaves the rectangle
    TrY = 8;
    Mover(3);
    EXPECT_EQ(TrX, 11);
    EXPECT_EQ(TrY, 9);
    // From (11,9), already outside, the step is refused.
    Mover(6);
    EXPECT_EQ(TrX, 11);

    TrX = 0;
    TrY = 0;
    Mover(4);
    EXPECT_EQ(TrX, 0);
    EXPECT_EQ(TrY, 0);

    for (Word dir : {Word{0}, Word{7}}) {
        TrX = 5;
        TrY = 5;
        Mover(dir);
        EXPECT_EQ(TrX, 5);
        EXPECT_EQ(TrY, 5);
    }
}

// Mover tests only the end of the rectangle, and an end beyond the map is cut to the map: from
// (76,22) one step south reaches row 23, and the next step is refused.
TEST(HexGeometry, MoverIgnoresStartOfRectangleAndNeverPassesTheMapEdge) {
    MapFixture f(10, 8);
    f.SetRectangle(5, 5, 10, 8);
    TrX = 2;
    TrY = 2;
    Mover(4);
    EXPECT_EQ(TrY, 3);  // StartX and StartY are not tested

    // A rectangle reaching beyond the map is cut at its edge.
    f.game().EndX = 90;
    f.game().EndY = 40;
    TrX = 76;
    TrY = 22;
    Mover(4);
    EXPECT_EQ(TrY, 23);
    Mover(4);
    EXPECT_EQ(TrY, 23);
}

// With no town in play the search fails but still writes city 0 and distance 200. Of towns at
// equal distance the lower index wins, and inactive towns are skipped however near they are. A
// nearer town added later replaces the choice.
TEST(HexGeometry, FindNearestCity) {
    MapFixture f(20, 15);
    Word city = 99, dist = 99;
    EXPECT_FALSE(FindNearestCity(5, 5, city, dist));
    EXPECT_EQ(city, 0);
    EXPECT_EQ(dist, 200);

    auto town = [&](int i, Word x, Word y, bool active) {
        TCities& t = f.game().Cities[i];
        t.Active = active;
        t.LX = x;
        t.LY = y;
    };
    town(3, 5, 8, true);    // distance 3
    town(7, 8, 5, true);    // distance 3, higher index
    town(9, 5, 6, false);   // nearer, but not in play
    town(12, 10, 10, true);
    EXPECT_TRUE(FindNearestCity(5, 5, city, dist));
    EXPECT_EQ(city, 3);
    EXPECT_EQ(dist, 3);

    town(20, 6, 5, true);
    EXPECT_TRUE(FindNearestCity(5, 5, city, dist));
    EXPECT_EQ(city, 20);
    EXPECT_EQ(dist, 1);
}

}  // namespace
}  // namespace talvar
