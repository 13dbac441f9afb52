// The army's chores: loose divisions attached to corps, replacements fed
// into depleted divisions near the communication centre, and engineers sent
// to repair or blow bridges.
#include <gtest/gtest.h>

#include <vector>

#include "ai/army_chores.h"
#include "engine/records/globals.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/scripted_dice.h"

namespace talvar {
namespace {

namespace fx = test::fx;

class Chores : public ::testing::Test {
protected:
    Chores() : campaign_(test::MakeCampaign()), installed_(campaign_) {}
    test::Campaign campaign_;
    test::CampaignInstall installed_;
};

TEST_F(Chores, ALooseDivisionJoinsTheCorpsWithTheHighestScore) {
    struct Case {
        const char* name;
        std::vector<test::ScriptedDice::Roll> dice;
        Byte corps;
    };
    // The loose division at (12,7): corps 3 two hexes away (7 + 0..5), corps
    // 4 three hexes away (6 + 0..4); both of its nation (3 + 0..4); both with
    // five or more divisions, so no dice for their size.
    const Case cases[] = {
        {"the farther corps scores higher", {{6, 5}, {5, 0}, {5, 4}, {5, 4}}, fx::kCoCorps2},
        {"the nearer corps scores higher", {{6, 5}, {5, 4}, {5, 0}, {5, 0}}, fx::kCoCorps1},
        {"a tie goes to the lower index", {{6, 2}, {5, 2}, {5, 2}, {5, 3}}, fx::kCoCorps1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game->CrpsHQ[fx::kCoCorps1].NbrBrgd = 5;
        Game->CrpsHQ[fx::kCoCorps2].NbrBrgd = 6;
        Game->Dvn[fx::kCoIndependent].Crp = 0;
        Game->Dvn[fx::kCoEngineers].Crp = 0;  // engineers stay loose
        test::ScriptedDice dice(c.dice);
        test::DiceGuard guard(dice);
        AIAttachDivisions(kCoalition);
        EXPECT_EQ(Game->Dvn[fx::kCoIndependent].Crp, c.corps);
        EXPECT_EQ(Game->Dvn[fx::kCoIndependent].Army, fx::kCoArmy);
        EXPECT_EQ(Game->Dvn[fx::kCoEngineers].Crp, 0);
    }
}

TEST_F(Chores, ASmallCorpsDrawsExtraDice) {
    // A corps without divisions adds two dice of 0..3 to its score.
    Game->CrpsHQ[fx::kCoCorps1].NbrBrgd = 0;
    Game->CrpsHQ[fx::kCoCorps2].NbrBrgd = 4;
    Game->Dvn[fx::kCoIndependent].Crp = 0;
    test::ScriptedDice dice({{6, 0}, {5, 0}, {4, 3}, {4, 3}, {5, 4}, {5, 4}, {2, 1}, {2, 1}});
    test::DiceGuard guard(dice);
    AIAttachDivisions(kCoalition);
    // Corps 3: 7 + 3 + 6 = 16; corps 4: 10 + 7 + 2 = 19.
    EXPECT_EQ(Game->Dvn[fx::kCoIndependent].Crp, fx::kCoCorps2);
}

TEST_F(Chores, ReplacementsFillDepletedDivisionsNearTheCentre) {
    struct Case {
        const char* name;
        Word strength, wounded, startTotal, pool;
        int x, y;  // Linz, the centre, is at (12,6)
        Word strengthAfter, poolAfter;
        Byte qualityAfter;
    };
    const Case cases[] = {
        {"300 short, 3 hexes off, 500 in the pool", 600, 0, 900, 500, 10, 5, 900, 200, 2},
        {"the intake is less than half the strength", 700, 0, 1000, 500, 10, 5, 1000, 200, 3},
        {"the pool gives what it has", 600, 0, 900, 100, 10, 5, 700, 0, 3},
        {"wounded count as present", 600, 200, 900, 500, 10, 5, 700, 400, 3},
        {"an empty pool takes nothing and costs nothing", 0, 0, 900, 0, 10, 5, 0, 0, 3},
        {"4 hexes from the centre", 600, 0, 900, 500, 8, 6, 900, 200, 2},
        {"5 hexes from the centre", 600, 0, 900, 500, 7, 6, 600, 500, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int d = 1; d <= 105; ++d) Game->Dvn[d].StartTotal = Game->Dvn[d].Strngth;
        TDivision& v = Game->Dvn[fx::kCoInfantry1];
        v.Strngth = c.strength;
        v.Wounded = c.wounded;
        v.Stragglers = 0;
        v.StartTotal = c.startTotal;
        v.Quality = kQualityVeteran;
        v.LX = static_cast<Word>(c.x);
        v.LY = static_cast<Word>(c.y);
        Game->ArmyHQ[fx::kCoArmy].Replacements = c.pool;
        AIReplacementPhase(kCoalition);
        EXPECT_EQ(v.Strngth, c.strengthAfter);
        EXPECT_EQ(Game->ArmyHQ[fx::kCoArmy].Replacements, c.poolAfter);
        EXPECT_EQ(v.Quality, c.qualityAfter);
    }
}

struct Order {
    Word ox, oy, bridge, stance;
    Byte urgency;
    Word retreatTown;
    bool operator==(const Order&) const = default;
};

std::vector<Order> OrdersTo(int division) {
    std::vector<Order> out;
    for (int i = 1; i <= 500; ++i) {
        const TMessenger& m = Game->Messenger[i];
        if (m.Active && m.ToDvn == division)
            out.push_back({m.OX, m.OY, m.BridgeNumber, m.NewStance, m.Urgency, m.RetreatTown});
    }
    return out;
}

TEST_F(Chores, EngineersRepairBlowOrComeBack) {
    const Order home{11, 6, 0, kStanceFallBack, kUrgencyRegular, fx::kLinz};
    const Order build{8, 6, fx::kBridge, kStanceBuildBridge, kUrgencyForced, 0};
    const Order blow{8, 6, fx::kBridge, kStanceDemolishBridge, kUrgencyForced, 0};
    struct Case {
        const char* name;
        Word damage;
        bool engagedCorpsBeyond;  // corps 3 engaged with an objective beyond the bridge
        bool retreating;
        bool engineerActive;
        Word engineerTask;
        std::vector<Order> orders;
    };
    const Case cases[] = {
        {"nothing to do: back to the headquarters, three times", 0, false, false, true, 0,
         {home, home, home}},
        {"a damaged bridge on an engaged corps' side", 5, true, false, true, 0, {build, home, home}},
        {"a damaged bridge no corps needs", 5, false, false, true, 0, {home, home, home}},
        {"a retreating army blows the bridge before the enemy", 0, false, true, true, 0,
         {home, home, blow}},
        {"an engineer out of play gets no order", 0, false, false, false, 0, {}},
        {"an engineer at work on a bridge gets no order", 0, false, false, true, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 1; i <= 500; ++i) Game->Messenger[i] = TMessenger{};
        Game->Bridges[fx::kBridge].Damage = c.damage;
        TCorps& corps = Game->CrpsHQ[fx::kCoCorps1];
        corps.CrpStance = c.engagedCorpsBeyond ? kCrpStanceEngage : kCrpStanceHold;
        corps.OX[1] = 12;
        corps.OY[1] = 6;
        corps.NbrBrgd = 3;
        Game->CrpsHQ[fx::kFrCorps1].NbrBrgd = 4;
        Game->ArmyHQ[fx::kCoArmy].Retreating = c.retreating;
        TDivision& eng = Game->Dvn[fx::kCoEngineers];
        eng.Active = c.engineerActive;
        eng.BridgeNmbr = c.engineerTask;
        AIBridgeOrders(kCoalition);
        EXPECT_EQ(OrdersTo(fx::kCoEngineers), c.orders);
        // The other side's engineers are left alone.
        EXPECT_TRUE(OrdersTo(fx::kFrEngineers).empty());
        // Both banks' controlling sides are taken from the map.
        EXPECT_EQ(Game->Bridges[fx::kBridge].Side[1], (*Map)(8, 6).Side);
        EXPECT_EQ(Game->Bridges[fx::kBridge].Side[2], (*Map)(9, 6).Side);
    }
}

TEST(BridgeBetween, NearerTheEnemyAndCloseToTheWay) {
    struct Case {
        Word bx, by;
        bool between;
    };
    // Enemy at (2,6), headquarters at (12,6): 10 hexes apart.
    const Case cases[] = {
        {7, 6, true},    // on the way
        {7, 8, true},    // two off the way
        {7, 10, true},   // two off the way, further round
        {7, 12, false},  // too far off
        {13, 6, false},  // beyond the headquarters
        {1, 6, false},   // behind the enemy
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bx) + "," + std::to_string(c.by));
        EXPECT_EQ(BridgeBetween(2, 6, 12, 6, c.bx, c.by), c.between);
    }
}

}  // namespace
}  // namespace talvar
