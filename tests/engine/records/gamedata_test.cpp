// The shipped game data: every scenario pair and the connection file built
// from the sources under data/ load through the game's strict loader and keep
// the invariants the rules rely on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <queue>
#include <string>
#include <vector>

#include "engine/day/victory.h"
#include "engine/records/gamefiles.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/map/route_services.h"
#include "engine/day/startofday.h"
#include "engine/map/trace.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/shipped_scenario.h"

namespace talvar {
namespace {

using test::Campaign;
using test::CampaignInstall;
using test::FoldersGuard;
using test::Neighbour;
using test::Opposite;

const fs::path kGameData = test::ShippedGameData();

struct ScenarioFile {
    const char* base;
    int number;  // chooses the briefing
};
const ScenarioFile kScenarioFiles[] = {
    {"1809", 1}, {"1809E", 2}, {"1809A", 4}, {"1809B", 3}, {"1805U", 5}, {"1805R", 6}, {"1805C", 7},
};

void PrintTo(const ScenarioFile& s, std::ostream* os) { *os << s.base; }

bool OnMap(int x, int y) { return x >= 1 && x <= kMapColumns && y >= 1 && y <= kMapRows; }

int RiverOn(const TMap& m, int x, int y, int d) {
    if (d <= 3) return m(x, y).River[d];
    int nx, ny;
    Neighbour(x, y, d, nx, ny);
    return OnMap(nx, ny) ? m(nx, ny).River[d - 3] : 0;
}

// Road steps from a hex to every hex, over road hexsides and intact bridges.
std::vector<int> RoadDistances(const TGame& g, const TMap& m, int x0, int y0) {
    std::vector<int> dist(kMapColumns * kMapRows + 1, -1);
    auto id = [](int x, int y) { return (x - 1) * kMapRows + (y - 1); };
    std::queue<std::pair<int, int>> q;
    dist[id(x0, y0)] = 0;
    q.push({x0, y0});
    while (!q.empty()) {
        const auto [x, y] = q.front();
        q.pop();
        for (int d = 1; d <= 6; ++d) {
            int nx, ny;
            Neighbour(x, y, d, nx, ny);
            if (!OnMap(nx, ny) || !m(x, y).Road[d]) continue;
            if (RiverOn(m, x, y, d)) {
                const int b = m(x, y).BridgeNmbr[d];
                if (b == 0 || g.Bridges[b].Damage != 0) continue;
            }
            if (dist[id(nx, ny)] >= 0) continue;
            dist[id(nx, ny)] = dist[id(x, y)] + 1;
            q.push({nx, ny});
        }
    }
    return dist;
}

// Hexes reachable from `seeds` without crossing a major river, within columns
// [lo, hi] (the map's edge columns are left out, so the flood cannot slip round
// the end of the Talvar where it leaves the map).
std::vector<bool> BankOf(const TMap& m, const std::vector<std::pair<int, int>>& seeds, int lo, int hi) {
    std::vector<bool> in(kMapColumns * kMapRows, false);
    auto id = [](int x, int y) { return (x - 1) * kMapRows + (y - 1); };
    std::queue<std::pair<int, int>> q;
    for (const auto& [x, y] : seeds) {
        in[id(x, y)] = true;
        q.push({x, y});
    }
    while (!q.empty()) {
        const auto [x, y] = q.front();
        q.pop();
        for (int d = 1; d <= 6; ++d) {
            int nx, ny;
            Neighbour(x, y, d, nx, ny);
            if (!OnMap(nx, ny) || nx < lo || nx > hi || in[id(nx, ny)]) continue;
            if (RiverOn(m, x, y, d) == kRiverMajor) continue;
            in[id(nx, ny)] = true;
            q.push({nx, ny});
        }
    }
    return in;
}

// The fewest river hexsides a road route from a hex to every hex crosses
// (over intact bridges only).
std::vector<int> RiverCrossings(const TGame& g, const TMap& m, int x0, int y0) {
    std::vector<int> best(kMapColumns * kMapRows, -1);
    auto id = [](int x, int y) { return (x - 1) * kMapRows + (y - 1); };
    std::deque<std::pair<int, int>> q;
    best[id(x0, y0)] = 0;
    q.push_back({x0, y0});
    std::vector<bool> done(kMapColumns * kMapRows, false);
    while (!q.empty()) {
        const auto [x, y] = q.front();
        q.pop_front();
        if (done[id(x, y)]) continue;
        done[id(x, y)] = true;
        for (int d = 1; d <= 6; ++d) {
            int nx, ny;
            Neighbour(x, y, d, nx, ny);
            if (!OnMap(nx, ny) || !m(x, y).Road[d]) continue;
            const int river = RiverOn(m, x, y, d);
            if (river) {
                const int b = m(x, y).BridgeNmbr[d];
                if (b == 0 || g.Bridges[b].Damage != 0) continue;
            }
            const int step = river != 0 ? 1 : 0;
            const int c = best[id(x, y)] + step;
            if (best[id(nx, ny)] >= 0 && best[id(nx, ny)] <= c) continue;
            best[id(nx, ny)] = c;
            if (step) q.push_back({nx, ny});
            else q.push_front({nx, ny});
        }
    }
    return best;
}

// The north bank of the Talvar: everything reached from the top row.
std::vector<bool> NorthBank(const TMap& m) {
    std::vector<std::pair<int, int>> top;
    for (int x = 3; x <= kMapColumns - 2; ++x) top.push_back({x, 1});
    return BankOf(m, top, 3, kMapColumns - 2);
}

bool AllZero(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i)
        if (b[i]) return false;
    return true;
}

class GameData : public ::testing::TestWithParam<ScenarioFile> {
protected:
    void SetUp() override {
        if (!fs::exists(kGameData / (std::string(GetParam().base) + ".ADX")))
            GTEST_SKIP() << "scenario " << GetParam().base << " not built";
        FoldersGuard folders(kGameData);
        std::string error;
        ASSERT_TRUE(ReadScenarioPair(GetParam().base, loaded_, error)) << error;
    }
    const TGame& G() const { return loaded_.G(); }
    const TMap& M() const { return loaded_.M(); }
    LoadedCampaign loaded_;
};

TEST_P(GameData, CampaignHeaderStartsOnTheFirstDay) {
    const TGame& g = G();
    EXPECT_EQ(g.ScenarioNbr, GetParam().number);
    EXPECT_EQ(g.Current.Year, g.Start.Year);
    EXPECT_EQ(g.Current.Month, g.Start.Month);
    EXPECT_EQ(g.Current.Day, g.Start.Day);
    EXPECT_EQ(g.DayNbr, 0);
    EXPECT_EQ(g.TurnNbr, 0);
    EXPECT_EQ(g.StartX, 1);
    EXPECT_EQ(g.StartY, 1);
    EXPECT_EQ(g.EndX, kMapColumns);
    EXPECT_EQ(g.EndY, kMapRows);
    EXPECT_EQ(g.Start.Year, GetParam().number >= 5 ? 1805 : 1809);
    // Thresholds: each side's levels are ordered, and the start lies short
    // of both decisive levels.
    const TVictory& v = g.VPS;
    EXPECT_GT(v.DecisiveToWin[1], v.StrategicToWin[1]);
    EXPECT_GT(v.StrategicToWin[1], v.MarginalToWin[1]);
    EXPECT_GT(v.DecisiveToWin[1], v.Current);
    EXPECT_LT(v.DecisiveToWin[2], v.StrategicToWin[2]);
    EXPECT_LT(v.StrategicToWin[2], v.MarginalToWin[2]);
    EXPECT_LT(v.DecisiveToWin[2], v.Current);
}

// Every scenario starts even, and its file keeps the opening's town balance,
// against which the towns count. A level may lie on either side of 0, but
// France's marginal level lies above the Coalition's. (Standing still over
// the whole length is played in the victory tests.)
TEST_P(GameData, TheScoreStartsEvenAgainstTheOpeningsTowns) {
    const TVictory& v = G().VPS;
    EXPECT_EQ(v.Current, 0);
    EXPECT_GT(v.MarginalToWin[1], v.MarginalToWin[2]);
    ASSERT_TRUE(OpeningTownBalanceKept(G()));
    EXPECT_EQ(OpeningTownBalance(G()), TownVictoryBalance(G()));
    EXPECT_EQ(DailyVictoryDrift(G()), 2 * (G().Sides[1].Confidence - G().Sides[2].Confidence));
}

// One value per town: every scenario counts each town at the same value.
TEST_P(GameData, EveryTownCountsTheSameInEveryScenario) {
    FoldersGuard folders(kGameData);
    LoadedCampaign first;
    std::string error;
    ASSERT_TRUE(ReadScenarioPair(kScenarioFiles[0].base, first, error)) << error;
    for (int i = 1; i <= 52; ++i)
        EXPECT_EQ(G().Cities[i].Territorial, first.G().Cities[i].Territorial) << G().Cities[i].Name.str();
}

TEST_P(GameData, EmptySlotTablesAreZero) {
    const TGame& g = G();
    EXPECT_TRUE(AllZero(&g.Wgns, sizeof g.Wgns));
    EXPECT_TRUE(AllZero(&g.Messenger, sizeof g.Messenger));
    EXPECT_TRUE(AllZero(&g.GenReports, sizeof g.GenReports));
    EXPECT_TRUE(AllZero(&g.BtlReports, sizeof g.BtlReports));
    EXPECT_TRUE(AllZero(&g.EnemyReports, sizeof g.EnemyReports));
    EXPECT_TRUE(AllZero(&g.CaptReports, sizeof g.CaptReports));
    EXPECT_TRUE(AllZero(&g.BtlList, sizeof g.BtlList));
    EXPECT_TRUE(AllZero(&g.MsgList, sizeof g.MsgList));
}

TEST_P(GameData, FixedTownsAndTownHexes) {
    const TGame& g = G();
    const TMap& m = M();
    const std::pair<int, const char*> fixed[] = {
        {4, "Budweis"}, {9, "Ingolstadt"}, {19, "Regensburg"}, {22, "Melk"}, {26, "Linz"},
        {27, "Pressburg"}, {32, "Olm\xfctz"}, {34, "Passau"}, {39, "Straubing"}, {40, "Augsburg"},
        {46, "Donauw\xf6rth"}, {47, "Vienna"}};
    for (const auto& [i, name] : fixed) EXPECT_EQ(g.Cities[i].Name.str(), name) << "town " << i;
    int townHexes = 0;
    for (int i = 1; i <= 52; ++i) {
        const TCities& c = g.Cities[i];
        ASSERT_TRUE(c.Active) << i;
        ASSERT_TRUE(OnMap(c.LX, c.LY)) << i;
        EXPECT_EQ(m(c.LX, c.LY).Terrain, kTerrainTown) << c.Name.str();
        EXPECT_EQ(m(c.LX, c.LY).Side, c.Side) << c.Name.str();
        EXPECT_NE(c.Side, 0) << c.Name.str();
        for (int j = i + 1; j <= 52; ++j)
            EXPECT_FALSE(c.LX == g.Cities[j].LX && c.LY == g.Cities[j].LY) << i << " and " << j << " share a hex";
    }
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y) townHexes += m(x, y).Terrain == kTerrainTown;
    EXPECT_EQ(townHexes, 52) << "terrain 6 only on town hexes";
    // Vienna is the largest town.
    for (int i = 1; i <= 52; ++i) EXPECT_LE(g.Cities[i].Territorial, g.Cities[47].Territorial);
}

TEST_P(GameData, RiverSupplyChainTownsLieOnTheRiver) {
    const TGame& g = G();
    for (int i : {46, 9, 19, 39, 34, 26, 22, 47}) {
        const TCities& c = g.Cities[i];
        EXPECT_NE(M()(c.LX, c.LY).River[0], 0) << c.Name.str();
        bool major = false;
        for (int d = 1; d <= 6; ++d) major = major || RiverOn(M(), c.LX, c.LY, d) == kRiverMajor;
        EXPECT_TRUE(major) << c.Name.str() << " touches the Talvar";
    }
}

// The towns on the Talvar lie on their real banks: Donauwörth at the Wörnitz
// mouth, Ingolstadt and Kelheim (at the Altmühl mouth) on the north bank,
// Regensburg's old town, Straubing, Vilshofen (at the Vils mouth) and Passau on
// the south, Aspern and Wagram on the Marchfeld north of Vienna.
TEST_P(GameData, RiverTownsLieOnTheirRealBanks) {
    const TGame& g = G();
    const auto north = NorthBank(M());
    const std::pair<int, bool> banks[] = {{1, true},   {3, false},  {46, true},  {7, false},  {9, true},
                                          {14, true},  {19, false}, {39, false}, {24, true},  {29, false},
                                          {34, false}, {26, false}, {35, false}, {22, false}, {41, true},
                                          {47, false}, {49, true},  {50, true}};
    for (const auto& [i, onNorth] : banks) {
        const TCities& c = g.Cities[i];
        EXPECT_EQ(north[(c.LX - 1) * kMapRows + (c.LY - 1)], onNorth)
            << c.Name.str() << " should lie on the " << (onNorth ? "north" : "south") << " bank";
    }
}

// After Vienna fell the French held the whole south bank of the Talvar from the
// Inn to Vienna: no Coalition hex between the Inn, the Talvar and the Alps.
TEST(GameDataSet, After1809AViennaTheSouthBankFromPassauToViennaIsFrench) {
    FoldersGuard folders(kGameData);
    LoadedCampaign c;
    std::string error;
    ASSERT_TRUE(ReadScenarioPair("1809A", c, error)) << error;
    const TGame& g = c.G();
    const TMap& m = c.M();
    const TCities& passau = g.Cities[34];
    const TCities& vienna = g.Cities[47];
    const TCities& linz = g.Cities[26];
    const auto south = BankOf(m, {{linz.LX, linz.LY}}, passau.LX, vienna.LX);
    const auto north = NorthBank(m);
    int hexes = 0;
    for (int x = passau.LX; x <= vienna.LX; ++x)
        for (int y = 1; y <= kMapRows; ++y) {
            if (!south[(x - 1) * kMapRows + (y - 1)]) continue;
            EXPECT_FALSE(north[(x - 1) * kMapRows + (y - 1)]) << "(" << x << "," << y << ") on both banks";
            EXPECT_EQ(m(x, y).Side, 1) << "(" << x << "," << y << ") on the south bank is not French";
            ++hexes;
        }
    for (int i : {22, 33, 35, 36, 38, 42, 47}) {
        const TCities& t = g.Cities[i];
        EXPECT_TRUE(south[(t.LX - 1) * kMapRows + (t.LY - 1)]) << t.Name.str() << " lies on the south bank";
    }
    EXPECT_GT(hexes, 100);
}

// The crossings of the Talvar and the Inn a player looks for first: Donauwörth,
// the French army's entry and first town of its river supply chain, crosses
// to the Augsburg road by its own bridge, Straubing and Pressburg by theirs;
// Passau lies west of the Inn at its mouth, Braunau and Schärding on its
// east bank, where the Austrian frontier ran.
TEST(GameDataSet, TheTalvarAndTheInnAreCrossedWhereTheirBridgesStood) {
    FoldersGuard folders(kGameData);
    LoadedCampaign c;
    std::string error;
    ASSERT_TRUE(ReadScenarioPair("1809", c, error)) << error;
    const TGame& g = c.G();
    const TMap& m = c.M();
    for (int town : {1, 3, 7, 9, 14, 19, 24, 26, 27, 34, 39, 41, 46, 47}) {
        const TCities& t = g.Cities[town];
        bool bridged = false;
        for (int d = 1; d <= 6; ++d)
            bridged = bridged || (RiverOn(m, t.LX, t.LY, d) == kRiverMajor && m(t.LX, t.LY).BridgeNmbr[d] != 0 &&
                                  m(t.LX, t.LY).Road[d] != 0);
        EXPECT_TRUE(bridged) << t.Name.str() << " has a road bridge over the Talvar";
    }
    struct Route {
        int from, to;
        int crossings;  // fewest river hexsides on any road route
        int extra;      // road steps beyond the hex distance, at most
    };
    const Route routes[] = {
        {46, 40, 1, 1},  // Donauwörth - Augsburg over the Donauwörth bridge
        {5, 40, 1, 2},   // Nördlingen - Augsburg through Donauwörth
        {5, 46, 0, 1},
        {23, 39, 2, 2},  // Cham - Straubing over the Regen and the Straubing bridge
        {39, 29, 1, 2},  // Straubing - Vilshofen on the south bank, over the Isar
        {29, 34, 0, 1},  // Vilshofen - Passau without crossing the Inn
        {34, 30, 1, 1},  // Passau - Schärding over the Inn
        {25, 30, 0, 3},  // Braunau and Schärding on the same bank
        {25, 21, 1, 2},  // Braunau - Mühldorf over the Inn
        {47, 27, 1, 2},  // Vienna - Pressburg along the south bank to its bridge
        {50, 27, 1, 2},  // Wagram - Pressburg on the north bank, over the March
    };
    for (const auto& r : routes) {
        const TCities& a = g.Cities[r.from];
        const TCities& b = g.Cities[r.to];
        const int at = (b.LX - 1) * kMapRows + (b.LY - 1);
        EXPECT_EQ(RiverCrossings(g, m, a.LX, a.LY)[at], r.crossings) << a.Name.str() << " - " << b.Name.str();
        const int steps = RoadDistances(g, m, a.LX, a.LY)[at];
        EXPECT_LE(steps, Distance(a.LX, a.LY, b.LX, b.LY) + r.extra) << a.Name.str() << " - " << b.Name.str();
    }
}

// The Talvar runs from the map's west edge to its east edge: no way round its
// ends leads from the north bank to the south.
TEST_P(GameData, TheTalvarCutsTheMapFromEdgeToEdge) {
    std::vector<std::pair<int, int>> top;
    for (int x = 1; x <= kMapColumns; ++x) top.push_back({x, 1});
    const auto north = BankOf(M(), top, 1, kMapColumns);
    for (int x = 1; x <= kMapColumns; ++x)
        EXPECT_FALSE(north[(x - 1) * kMapRows + (kMapRows - 1)]) << "(" << x << "," << kMapRows << ") reached";
}

// Every road leads from a town to a town or off the map: a road hex with a
// single road hexside is a town or lies on the map's edge.
TEST_P(GameData, RoadsEndOnlyAtTownsOrTheMapEdge) {
    const TGame& g = G();
    for (int x = 2; x < kMapColumns; ++x)
        for (int y = 2; y < kMapRows; ++y) {
            int sides = 0;
            for (int d = 1; d <= 6; ++d) sides += M()(x, y).Road[d] != 0;
            if (sides != 1) continue;
            bool town = false;
            for (int i = 1; i <= 52; ++i) town = town || (g.Cities[i].LX == x && g.Cities[i].LY == y);
            EXPECT_TRUE(town) << "a road ends in open country at (" << x << "," << y << ")";
        }
}

TEST_P(GameData, RoadsAreEnteredOnBothHexes) {
    const TMap& m = M();
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y) {
            const TerrainMap& h = m(x, y);
            bool any = false;
            for (int d = 1; d <= 6; ++d) {
                int nx, ny;
                Neighbour(x, y, d, nx, ny);
                if (!OnMap(nx, ny)) {
                    EXPECT_EQ(h.Road[d], 0) << "road off the map at (" << x << "," << y << ")";
                    continue;
                }
                EXPECT_EQ(h.Road[d] != 0, m(nx, ny).Road[Opposite(d)] != 0) << "(" << x << "," << y << ") side " << d;
                any = any || h.Road[d] != 0;
            }
            EXPECT_EQ(any, h.Road[0] != 0) << "(" << x << "," << y << ")";
            EXPECT_LE(h.Road[0], kRoadFast);
        }
}

TEST_P(GameData, EveryBridgeIsOnBothBanksOverARiver) {
    const TGame& g = G();
    const TMap& m = M();
    std::vector<int> mentions(95, 0);
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y)
            for (int d = 1; d <= 6; ++d) {
                const int b = m(x, y).BridgeNmbr[d];
                int nx, ny;
                Neighbour(x, y, d, nx, ny);
                if (OnMap(nx, ny) && m(x, y).Road[d] && RiverOn(m, x, y, d)) {
                    EXPECT_NE(b, 0) << "road over a river without a bridge at (" << x << "," << y << ") side " << d;
                }
                if (b == 0) continue;
                ASSERT_LE(b, 94);
                ASSERT_TRUE(OnMap(nx, ny));
                EXPECT_EQ(m(nx, ny).BridgeNmbr[Opposite(d)], b);
                EXPECT_NE(RiverOn(m, x, y, d), 0) << "bridge " << b << " over no river";
                EXPECT_NE(m(x, y).Road[d], 0) << "bridge " << b << " carries no road";
                const TBridge& r = g.Bridges[b];
                const bool bank1 = r.LX[1] == x && r.LY[1] == y;
                const bool bank2 = r.LX[2] == x && r.LY[2] == y;
                EXPECT_TRUE(bank1 || bank2) << "bridge " << b;
                if (bank1) {
                    EXPECT_EQ(r.Dir, d);
                    EXPECT_EQ(r.LX[2], nx);
                    EXPECT_EQ(r.LY[2], ny);
                }
                ++mentions[b];
            }
    for (int b = 1; b <= 94; ++b) {
        const TBridge& r = g.Bridges[b];
        if (r.LX[1] == 0) {
            EXPECT_EQ(mentions[b], 0);
            EXPECT_TRUE(AllZero(&r, sizeof r)) << "unused bridge " << b;
            continue;
        }
        EXPECT_EQ(mentions[b], 2) << "bridge " << b << " is entered on both banks";
        EXPECT_GE(r.BridgeType, kBridgePontoon);
        EXPECT_LE(r.BridgeType, kBridgeStone);
        EXPECT_GT(r.BridgePts, 0);
        EXPECT_TRUE(r.Damage == 0 || r.Damage >= r.BridgePts) << "bridge " << b;
    }
}

TEST_P(GameData, EveryTownReachesEveryOtherByRoad) {
    const TGame& g = G();
    for (int a = 1; a <= 52; ++a) {
        const auto dist = RoadDistances(g, M(), g.Cities[a].LX, g.Cities[a].LY);
        for (int b = 1; b <= 52; ++b) {
            const int d = dist[(g.Cities[b].LX - 1) * kMapRows + (g.Cities[b].LY - 1)];
            EXPECT_GE(d, 0) << g.Cities[a].Name.str() << " to " << g.Cities[b].Name.str();
            // The route search stops at a cost of 100; a road step costs 1.
            EXPECT_LT(d, 99) << g.Cities[a].Name.str() << " to " << g.Cities[b].Name.str();
        }
    }
}

TEST_P(GameData, RoadSearchFindsEveryTownFromTheFirstTown) {
    Campaign c;
    c.game = std::make_unique<TGame>(G());
    c.map = std::make_unique<TMap>(M());
    c.connections = loaded_.connections;
    c.connectionCount = loaded_.connectionCount;
    CampaignInstall install(c);
    for (int from : {1, 27, 32}) {
        for (int to = 1; to <= 52; ++to) {
            if (to == from) continue;
            const TCities& a = G().Cities[from];
            const TCities& b = G().Cities[to];
            TraceCheckRoad(a.LX, a.LY, b.LX, b.LY, 1);
            EXPECT_TRUE(TrFound) << a.Name.str() << " to " << b.Name.str();
        }
    }
}

TEST_P(GameData, EveryPassableHexHasARoadHexWithinFour) {
    Campaign c;
    c.game = std::make_unique<TGame>(G());
    c.map = std::make_unique<TMap>(M());
    CampaignInstall install(c);
    for (Word x = 1; x <= kMapColumns; ++x)
        for (Word y = 1; y <= kMapRows; ++y) {
            const Byte t = M()(x, y).Terrain;
            if (t == kTerrainSea || t == kTerrainImpassable) continue;
            Word rx = 0, ry = 0;
            EXPECT_TRUE(FindRoadHexNear(x, y, 4, rx, ry)) << "(" << x << "," << y << ")";
        }
}

TEST_P(GameData, FormationsAndReinforcementCodes) {
    const TGame& g = G();
    int leaders = 0;
    for (int i = 1; i <= 34; ++i) leaders += g.Ldrs[i].Active ? 1 : 0;
    EXPECT_GT(leaders, 0);
    auto inOwnTerritory = [&](int side, int x, int y) {
        return side == 2 ? static_cast<bool>(M()(x, y).Austrian) : !M()(x, y).Austrian;
    };
    for (int i = 1; i <= 22; ++i) {
        const TCorps& c = g.CrpsHQ[i];
        if (c.Side == 0) {
            EXPECT_FALSE(c.Active) << "corps " << i;
            EXPECT_EQ(c.EntryTurn, kEntryRemoved) << "corps " << i;
            continue;
        }
        EXPECT_EQ(c.Active, c.EntryTurn == 0) << "corps " << i;
        EXPECT_TRUE(c.EntryTurn <= kEntryConditionalLast) << "corps " << i;
        EXPECT_TRUE(OnMap(c.LX, c.LY)) << "corps " << i << " has a hex to arrive at";
        ASSERT_GE(c.Leader, 1);
        EXPECT_EQ(g.Ldrs[c.Leader].Side, c.Side);
        EXPECT_EQ(c.Army, c.Side);
        if (!g.AtWar && c.Active) {
            EXPECT_TRUE(inOwnTerritory(c.Side, c.LX, c.LY)) << "corps " << i;
        }
    }
    for (int i = 1; i <= 105; ++i) {
        const TDivision& d = g.Dvn[i];
        if (d.Side == 0) {
            EXPECT_FALSE(d.Active) << "division " << i;
            EXPECT_EQ(d.EntryTurn, kEntryRemoved) << "division " << i;
            continue;
        }
        EXPECT_GE(d.Strngth, 4) << d.Name.str();
        EXPECT_LE(d.Strngth, 25) << d.Name.str();
        EXPECT_EQ(d.StartTotal, d.Strngth);
        EXPECT_GE(d.TrType, kTroopInfantry);
        EXPECT_LE(d.TrType, kTroopEngineers);
        EXPECT_EQ(d.Active, d.EntryTurn == 0) << d.Name.str();
        if (d.Crp) {
            const TCorps& c = g.CrpsHQ[d.Crp];
            EXPECT_EQ(c.Side, d.Side) << d.Name.str();
            if (c.EntryTurn != 0) {
                EXPECT_NE(d.EntryTurn, 0) << d.Name.str() << ": its corps has not arrived";
            }
        }
        if (d.Active) {
            EXPECT_TRUE(OnMap(d.LX, d.LY)) << d.Name.str();
            EXPECT_EQ(M()(d.LX, d.LY).Side, d.Side) << d.Name.str() << " stands on its own side's hex";
            if (!g.AtWar) {
                EXPECT_TRUE(inOwnTerritory(d.Side, d.LX, d.LY)) << d.Name.str();
            }
        }
    }
    for (int a = 1; a <= 2; ++a) {
        const TArmy& army = g.ArmyHQ[a];
        EXPECT_TRUE(army.Active);
        EXPECT_EQ(army.Side, a);
        ASSERT_TRUE(army.CommSource >= 1 && army.CommSource <= 52);
        ASSERT_TRUE(army.HospitalLocn >= 1 && army.HospitalLocn <= 52);
        EXPECT_EQ(g.Cities[army.CommSource].Side, a);
        EXPECT_EQ(g.Cities[army.HospitalLocn].Side, a);
        ASSERT_TRUE(OnMap(army.EnterPtX, army.EnterPtY));
        EXPECT_EQ(M()(army.EnterPtX, army.EnterPtY).Side, a) << "army " << a << " entry hex";
    }
}

// Both armies brought engineers and pontoon trains: each side has an engineer
// division on the map from the first day, so bridges can be built and blown.
TEST_P(GameData, EachSideHasEngineersOnTheMap) {
    for (int side = 1; side <= 2; ++side) {
        bool engineers = false;
        for (int i = 1; i <= 105; ++i) {
            const TDivision& d = G().Dvn[i];
            engineers = engineers || (d.Side == side && d.Active && d.TrType == kTroopEngineers);
        }
        EXPECT_TRUE(engineers) << "side " << side;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, GameData, ::testing::ValuesIn(kScenarioFiles),
                         [](const auto& info) { return std::string("S") + info.param.base; });

TEST(GameDataSet, AllSevenScenariosAndTheConnectionFileAreBuilt) {
    for (const auto& s : kScenarioFiles) {
        EXPECT_TRUE(fs::exists(kGameData / (std::string(s.base) + ".ADX"))) << s.base;
        EXPECT_TRUE(fs::exists(kGameData / (std::string(s.base) + ".AMX"))) << s.base;
    }
    EXPECT_TRUE(fs::exists(kGameData / "1809cnxn.acx"));
}

TEST(GameDataSet, BridgesAndMapAreTheSameInEveryScenario) {
    LoadedCampaign first;
    bool haveFirst = false;
    FoldersGuard folders(kGameData);
    for (const auto& s : kScenarioFiles) {
        if (!fs::exists(kGameData / (std::string(s.base) + ".ADX"))) continue;
        LoadedCampaign c;
        std::string error;
        ASSERT_TRUE(ReadScenarioPair(s.base, c, error)) << error;
        if (!haveFirst) {
            first = std::move(c);
            haveFirst = true;
            continue;
        }
        for (int b = 1; b <= 94; ++b) {
            TBridge x = first.G().Bridges[b], y = c.G().Bridges[b];
            x.Damage = y.Damage = 0;
            x.Side[1] = x.Side[2] = y.Side[1] = y.Side[2] = 0;
            EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0) << s.base << " bridge " << b;
        }
        for (int x = 1; x <= kMapColumns; ++x)
            for (int y = 1; y <= kMapRows; ++y) {
                const TerrainMap& a = first.M()(x, y);
                const TerrainMap& b = c.M()(x, y);
                EXPECT_EQ(a.Terrain, b.Terrain);
                EXPECT_EQ(a.Austrian, b.Austrian);
                EXPECT_EQ(std::memcmp(&a.River, &b.River, sizeof a.River), 0);
                EXPECT_EQ(std::memcmp(&a.Road, &b.Road, sizeof a.Road), 0);
                EXPECT_EQ(std::memcmp(&a.BridgeNmbr, &b.BridgeNmbr, sizeof a.BridgeNmbr), 0);
            }
        for (int i = 1; i <= 52; ++i) EXPECT_EQ(first.G().Cities[i].Name.str(), c.G().Cities[i].Name.str());
    }
}

TEST(GameDataSet, ConnectionFileLinksTownsDirectlyAndThroughOne) {
    FoldersGuard folders(kGameData);
    LoadedCampaign c;
    std::string error;
    ASSERT_TRUE(ReadScenarioPair("1809", c, error)) << error;
    ASSERT_GT(c.connectionCount, 0);
    int direct = 0;
    for (int i = 1; i <= c.connectionCount; ++i) {
        const TConnect& k = c.connections[i];
        EXPECT_TRUE(k.DX == kConnectDirect || k.DX == kConnectThroughOne);
        EXPECT_NE(k.City1, k.City2);
        EXPECT_TRUE(k.City1 >= 1 && k.City1 <= 52 && k.City2 >= 1 && k.City2 <= 52);
        direct += k.DX == kConnectDirect;
    }
    EXPECT_GT(direct, 52);  // a connected road net of 52 towns
}

// The tool writes the same bytes on every run.
TEST(GameDataSet, TheToolIsDeterministic) {
    const fs::path tool = fs::path(TALVAR_BINARY_DIR) / "data" / "talvar_datatool";
    if (!fs::exists(tool)) GTEST_SKIP() << "tool not built";
    test::TempFolder tmp;
    const std::string cmd = "\"" + tool.string() + "\" \"" + (fs::path(TALVAR_SOURCE_DIR) / "data").string() + "\" \"" +
                            tmp.path().string() + "\" > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    auto read = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    };
    int compared = 0;
    // Every file, those of subfolders (the history files) included.
    for (const auto& entry : fs::recursive_directory_iterator(tmp.path())) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), tmp.path());
        const fs::path built = kGameData / relative;
        if (!fs::exists(built)) continue;
        EXPECT_EQ(read(entry.path()), read(built)) << relative;
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

}  // namespace
}  // namespace talvar
