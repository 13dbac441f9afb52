// The test campaign is what later tests stand on: these checks keep it
// consistent (roads and bridges entered on both hexes, references to its own
// side's towns and leaders) and keep the installer honest.
#include <gtest/gtest.h>

#include "tests/support/campaign_fixture.h"

namespace talvar {
namespace {

using test::Campaign;
using test::MakeCampaign;
using test::Neighbour;
using test::Opposite;
namespace fx = test::fx;

// From the odd column 3, north-east and south-east reach (4,4) and (4,5), while from the even
// column 4 they reach (5,5) and (5,6): the row of a diagonal neighbour depends on the column's
// parity.
TEST(CampaignFixture, NeighboursFollowTheColumnOffset) {
    struct Step {
        int x, y, dir, nx, ny;
    };
    const Step cases[] = {
        {3, 5, kDirNorth, 3, 4},     {3, 5, kDirNorthEast, 4, 4}, {3, 5, kDirSouthEast, 4, 5},
        {3, 5, kDirSouth, 3, 6},     {3, 5, kDirSouthWest, 2, 5}, {3, 5, kDirNorthWest, 2, 4},
        {4, 5, kDirNorthEast, 5, 5}, {4, 5, kDirSouthEast, 5, 6}, {4, 5, kDirSouthWest, 3, 6},
        {4, 5, kDirNorthWest, 3, 5},
    };
    for (const Step& s : cases) {
        int nx, ny;
        Neighbour(s.x, s.y, s.dir, nx, ny);
        EXPECT_EQ(nx, s.nx) << s.x << "," << s.y << " dir " << s.dir;
        EXPECT_EQ(ny, s.ny) << s.x << "," << s.y << " dir " << s.dir;
        int bx, by;
        // Stepping back along Opposite(dir) must land on the start hex, so Neighbour and Opposite
        // have to agree on how directions pair up.
        Neighbour(nx, ny, Opposite(s.dir), bx, by);
        EXPECT_EQ(bx, s.x);
        EXPECT_EQ(by, s.y);
    }
}

// For each hexside carrying a road, the neighbour must carry it back on the opposite side. The
// hex's Road[0] must then hold a road kind, not kRoadNone. A bridge number must likewise appear on
// both hexes.
TEST(CampaignFixture, RoadsAndBridgesAreEnteredOnBothHexes) {
    Campaign c = MakeCampaign();
    const TMap& m = *c.map;
    int roadSides = 0;
    for (int x = fx::kStartX; x <= fx::kEndX; ++x)
        for (int y = fx::kStartY; y <= fx::kEndY; ++y)
            for (int d = 1; d <= 6; ++d) {
                int nx, ny;
                Neighbour(x, y, d, nx, ny);
                if (m(x, y).Road[d] != 0) {
                    ++roadSides;
                    ASSERT_TRUE(TMap::OnMap(nx, ny));
                    EXPECT_NE(m(nx, ny).Road[Opposite(d)], 0) << x << "," << y << " " << d;
                    EXPECT_NE(m(x, y).Road[0], kRoadNone);
                }
                if (m(x, y).BridgeNmbr[d] != 0) {
                    EXPECT_EQ(m(nx, ny).BridgeNmbr[Opposite(d)], m(x, y).BridgeNmbr[d]);
                }
            }
    // Each link is counted once from each of its two hexes, hence the doubling: nine links along
    // row 6 plus four down column 6 give 26.
    EXPECT_EQ(roadSides, 2 * (9 + 4));  // row 6 from column 3 to 12, and 6,6 to 6,10

    // The bridge spans the major river where the road crosses it.
    const TBridge& b = c.game->Bridges[fx::kBridge];
    // The bridge is seen from its first bank. That hexside in Dir must hold the major river, the
    // bridge's own number and a road. Stepping across it must reach the second bank.
    EXPECT_EQ(m(b.LX[1], b.LY[1]).River[b.Dir], kRiverMajor);
    EXPECT_EQ(m(b.LX[1], b.LY[1]).BridgeNmbr[b.Dir], fx::kBridge);
    EXPECT_NE(m(b.LX[1], b.LY[1]).Road[b.Dir], 0);
    int nx, ny;
    Neighbour(b.LX[1], b.LY[1], b.Dir, nx, ny);
    EXPECT_EQ(nx, b.LX[2]);
    EXPECT_EQ(ny, b.LY[2]);
    EXPECT_EQ(b.Side[1], kFrance);
    EXPECT_EQ(b.Side[2], kCoalition);
}

// Each army sits at the index of its own side, and its supply town, hospital town and leader share
// that side. Each division's army, and its corps when it has one, share the division's side.
TEST(CampaignFixture, FormationsReferToTheirOwnSide) {
    Campaign c = MakeCampaign();
    const TGame& g = *c.game;
    for (int a = 1; a <= 2; ++a) {
        const TArmy& army = g.ArmyHQ[a];
        EXPECT_EQ(army.Side, a);
        EXPECT_EQ(g.Cities[army.CommSource].Side, army.Side);
        EXPECT_EQ(g.Cities[army.HospitalLocn].Side, army.Side);
        EXPECT_EQ(g.Ldrs[army.Leader].Side, army.Side);
        EXPECT_TRUE((*c.map)(army.EnterPtX, army.EnterPtY).Active);
    }
    // The tally is indexed by side minus one and troop type. The loop below requires each side to
    // field every type from infantry to engineers.
    int arms[2][5] = {};
    for (int d = 1; d <= fx::kDivisions; ++d) {
        const TDivision& dv = g.Dvn[d];
        ASSERT_TRUE(dv.Active);
        EXPECT_EQ(g.ArmyHQ[dv.Army].Side, dv.Side);
        if (dv.Crp != 0) {
            EXPECT_EQ(g.CrpsHQ[dv.Crp].Army, dv.Army);
            EXPECT_EQ(g.CrpsHQ[dv.Crp].Side, dv.Side);
        }
        EXPECT_TRUE((*c.map)(dv.LX, dv.LY).Active);
        ++arms[dv.Side - 1][dv.TrType];
    }
    for (int s = 0; s < 2; ++s)
        for (int t = kTroopInfantry; t <= kTroopEngineers; ++t) EXPECT_GT(arms[s][t], 0);
}

// The saved globals must come back when the install object leaves its scope.
TEST(CampaignFixture, InstallPutsTheCampaignInTheGlobalsAndRestoresThem) {
    Campaign c = MakeCampaign();
    TGame* const oldGame = Game;
    TMap* const oldMap = Map;
    const int oldCount = ConnectionCount;
    const Word oldMode = GameMode;
    const Word oldSide = CurSide;
    {
        test::CampaignInstall installed(c);
        EXPECT_EQ(Game, c.game.get());
        EXPECT_EQ(Map, c.map.get());
        EXPECT_EQ(ConnectionCount, fx::kConnections);
        EXPECT_EQ(Connections[1].City1, fx::kStrasbourg);
        EXPECT_EQ(CurSide, kFrance);
        // These are changed inside the scope, so the checks below test that the destructor
        // restores them rather than merely leaving them untouched.
        CurSide = 2;
        GameMode = kModeOrders;
    }
    EXPECT_EQ(Game, oldGame);
    EXPECT_EQ(Map, oldMap);
    EXPECT_EQ(ConnectionCount, oldCount);
    EXPECT_EQ(GameMode, oldMode);
    EXPECT_EQ(CurSide, oldSide);
}

}  // namespace
}  // namespace talvar
