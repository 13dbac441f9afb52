// Corps goals and their orders: cut-off corps fall back, concentrations are
// made or called off, towns are served from the highest rating down, corps
// short of the enemy get support, and each goal leaves as an order by
// messenger from the army headquarters.
#include <gtest/gtest.h>

#include <vector>

#include "ai/corps_goals.h"
#include "ai/situation_facts.h"
#include "engine/records/globals.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/scripted_dice.h"

namespace talvar {
namespace {

namespace fx = test::fx;
using Rolls = std::vector<test::ScriptedDice::Roll>;

// Drives the Coalition's corps-goal routines against the fixture campaign and checks the goal,
// objective and availability each routine leaves on a corps, then the messengers that SendOrders
// puts in flight. The fixture builds and installs the campaign, deletes old situation facts and
// regenerates the Coalition's base facts, so every test starts from fresh facts. Tests write
// Game's corps, towns and messenger table directly before calling one routine. Case loops reset
// the fields they touch at the top of each pass, because state carries over from the previous
// case. Dice are scripted through a guard so order urgencies come out fixed.
class Goals : public ::testing::Test {
protected:
    // Members are built in declaration order, so campaign_ exists before installed_ takes it, and
    // the facts are rebuilt only once that campaign is the running game.
    Goals() : campaign_(test::MakeCampaign()), installed_(campaign_) {
        DeleteOldFacts();
        BaseFactGenerator(kCoalition);
    }
    // Returns a reference into the live Game record, so writes through it change the installed
    // campaign itself.
    TCorps& Corps(int k) { return Game->CrpsHQ[k]; }
    // The orders in flight to corps k.
    std::vector<const TMessenger*> OrdersTo(int k) {
        std::vector<const TMessenger*> out;
        // Scans messenger slots 1 to 500, the same range the tests clear, and keeps only active
        // slots addressed to corps k.
        for (int i = 1; i <= 500; ++i)
            if (Game->Messenger[i].Active && Game->Messenger[i].ToCorps == k) out.push_back(&Game->Messenger[i]);
        return out;
    }

    test::Campaign campaign_;
    test::CampaignInstall installed_;
};

TEST_F(Goals, ACutOffCorpsFallsBackOnItsCommunicationCentre) {
    Corps(fx::kCoCorps1).CutOff = true;
    // A stale attack goal that the cut-off check has to overwrite.
    Corps(fx::kCoCorps1).CurGoal = kGoalAttack;  // yesterday's
    Corps(fx::kCoCorps2).CutOff = false;
    Corps(fx::kCoCorps2).Objective = fx::kUlm;
    // With RetreatTo 0 the army names no retreat town, so the objective Linz can only come from
    // the corps' own communication centre.
    Game->ArmyHQ[fx::kCoArmy].RetreatTo = 0;
    LookForBeingCutOff(kCoalition);
    EXPECT_EQ(Corps(fx::kCoCorps1).CurGoal, kGoalRetreatToLOC);
    EXPECT_EQ(Corps(fx::kCoCorps1).Objective, fx::kLinz);
    EXPECT_FALSE(Corps(fx::kCoCorps1).isAvailable);
    // The corps that is not cut off has its goal and its objective Ulm cleared, not left over from
    // yesterday.
    EXPECT_EQ(Corps(fx::kCoCorps2).CurGoal, kGoalNone);
    EXPECT_EQ(Corps(fx::kCoCorps2).Objective, 0);
    // Its order leads to the centre even though the army has no retreat town.
    Corps(fx::kCoCorps2).Active = false;
    // kCoCorps2 was made inactive just above, so kCoCorps1 is the only corps that can be sent an
    // order.
    test::ScriptedDice dice({{6, 0}, {6, 0}, {6, 2}});
    // The guard keeps the scripted dice installed for the rest of the test, so SendOrders draws
    // these three rolls in order.
    test::DiceGuard guard(dice);
    SendOrders(kCoalition);
    const auto orders = OrdersTo(fx::kCoCorps1);
    ASSERT_EQ(orders.size(), 1u);
    const TMessenger& m = *orders[0];
    EXPECT_EQ(m.OX, Game->Cities[fx::kLinz].LX);
    EXPECT_EQ(m.OY, Game->Cities[fx::kLinz].LY);
    // The expected urgency is written as 3 + 2, the 2 matching the last scripted roll.
    EXPECT_EQ(m.Urgency, 3 + 2);
    EXPECT_EQ(m.NewStance, kCrpStanceEngage);
    EXPECT_FALSE(m.MarchToGuns);
    // The messenger starts at the army headquarters' hex, not at the corps it is sent to.
    EXPECT_EQ(m.LX, Game->ArmyHQ[fx::kCoArmy].LX);
    EXPECT_EQ(m.FromArmy, fx::kCoArmy);
    EXPECT_TRUE(Corps(fx::kCoCorps1).AIControl);
}

TEST_F(Goals, AConcentrationTheCorpsCannotMatchIsCalledOff) {
    struct Case {
        const char* name;
        Word known;  // enemy at Braunau
        Word goal3;  // corps 3's goal after
    };
    // Corps 3 (strength 20) stands 1 hex from Braunau; corps 4 is cut off
    // and already falling back there.
    const Case cases[] = {
        {"the corps near enough cover the enemy", 10, kGoalConcentrate},
        {"they cannot: called off, corps 3 back in the pool", 100, kGoalNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both corps are reset on every pass, because the first case leaves kCoCorps1 committed to
        // the concentration.
        for (int k : {fx::kCoCorps1, fx::kCoCorps2}) {
            Corps(k).isAvailable = true;
            Corps(k).CurGoal = kGoalNone;
            Corps(k).Objective = 0;
        }
        // kCoCorps2 is cut off, retreating to Braunau and unavailable, so the concentration can
        // only draw on kCoCorps1.
        Corps(fx::kCoCorps2).CutOff = true;
        Corps(fx::kCoCorps2).CurGoal = kGoalRetreatToLOC;
        Corps(fx::kCoCorps2).Objective = fx::kBraunau;
        Corps(fx::kCoCorps2).isAvailable = false;
        Game->Cities[fx::kBraunau].KnownEnemyStrength = c.known;
        Game->ArmyHQ[fx::kCoArmy].ConcentrateAt = fx::kBraunau;
        // Against 10 known enemy points, kCoCorps1's strength of 20 is enough and the
        // concentration stands; against 100 it is called off.
        orderConcentrateTheArmy(kCoalition);
        EXPECT_EQ(Corps(fx::kCoCorps1).CurGoal, c.goal3);
        // Availability mirrors the goal: a corps given to the concentration leaves the pool, and
        // one that is released returns to it.
        EXPECT_EQ(bool(Corps(fx::kCoCorps1).isAvailable), c.goal3 == kGoalNone);
        // The corps that was not given to the concentration keeps its goal.
        EXPECT_EQ(Corps(fx::kCoCorps2).CurGoal, kGoalRetreatToLOC);
        EXPECT_EQ(Corps(fx::kCoCorps2).Objective, fx::kBraunau);
    }
}

TEST_F(Goals, TownsAreServedFromTheHighestRatingByTheirNearestFreeCorps) {
    struct Case {
        const char* name;
        Word nearestObjective;   // the nearest corps (3) already bound elsewhere
        Word nearestGoal;
        Word goal3, goal4;       // after
        Word objective4;
    };
    // Ulm has an attack rating of 20, Linz a hold rating of 10.
    const Case cases[] = {
        {"the nearest corps takes the top town", 0, kGoalNone, kGoalAttack, kGoalHold, fx::kLinz},
        {"the nearest corps bound elsewhere: the town waits", fx::kBraunau, kGoalNone, kGoalNone,
         kGoalHold, fx::kLinz},
        {"the nearest corps already busy: the next by route", 0, kGoalProtect, kGoalProtect,
         kGoalAttack, fx::kUlm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every town is cleared and given kCoCorps1 as its nearest corps, so only Ulm's attack
        // rating and Linz's hold rating compete, and Linz alone names kCoCorps2.
        for (int t = 1; t <= 52; ++t) {
            TCities& town = Game->Cities[t];
            town.HoldTargetRating = town.RetreatTargetRating = 0;
            town.ProtectTargetRating = town.AttackTargetRating = 0;
            town.isClosestCorpsTo = fx::kCoCorps1;
        }
        Game->Cities[fx::kUlm].AttackTargetRating = 20;
        Game->Cities[fx::kLinz].HoldTargetRating = 10;
        Game->Cities[fx::kLinz].isClosestCorpsTo = fx::kCoCorps2;
        for (int k : {fx::kCoCorps1, fx::kCoCorps2}) {
            Corps(k).isAvailable = true;
            Corps(k).CurGoal = kGoalNone;
            Corps(k).Objective = 0;
        }
        Corps(fx::kCoCorps1).Objective = c.nearestObjective;
        Corps(fx::kCoCorps1).CurGoal = c.nearestGoal;
        // In the second case kCoCorps1 has an objective but no goal, so Ulm is left unserved while
        // kCoCorps2 still takes Linz. In the third case kCoCorps1 is busy protecting, so Ulm
        // passes to kCoCorps2 and the lower-rated Linz gets nobody.
        orderObjective(kCoalition);
        EXPECT_EQ(Corps(fx::kCoCorps1).CurGoal, c.goal3);
        EXPECT_EQ(Corps(fx::kCoCorps2).CurGoal, c.goal4);
        EXPECT_EQ(Corps(fx::kCoCorps2).Objective, c.objective4);
    }
}

TEST_F(Goals, ACorpsShortOfTheEnemyGetsTheNearestFreeCorpsInSupport) {
    struct Case {
        const char* name;
        Word supplies;  // of corps 4, the one that may support
        bool supports;
    };
    const Case cases[] = {
        {"with 6 days of supplies it comes", 6, true},
        {"with 5 it stays", 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Corps 3 one hex from Ulm, corps 4 three hexes behind it; the
        // nearest French division is four hexes from corps 4.
        Corps(fx::kCoCorps1).LX = 7;
        Corps(fx::kCoCorps1).LY = 6;
        Corps(fx::kCoCorps2).LX = 10;
        Corps(fx::kCoCorps2).LY = 6;
        Corps(fx::kCoCorps1).isAvailable = false;
        Corps(fx::kCoCorps1).CurGoal = kGoalAttack;
        Corps(fx::kCoCorps1).Objective = fx::kUlm;
        // kCoCorps1 is committed against Ulm and short of the enemy by 40, so it is the corps that
        // needs support.
        Corps(fx::kCoCorps1).NeedsReinfs = 40;
        TCorps& k = Corps(fx::kCoCorps2);
        k.isAvailable = true;
        k.CurGoal = 0;
        k.Supporting = 0;
        k.Objective = 0;
        // Only the supply level changes between the cases, which puts the threshold between 5 and
        // 6 days.
        k.CrySupplies = c.supplies;
        orderOfReinforce(kCoalition);
        EXPECT_EQ(k.CurGoal, c.supports ? kGoalSupport : 0);
        EXPECT_EQ(k.Supporting, c.supports ? fx::kCoCorps1 : 0);
        EXPECT_EQ(k.Objective, c.supports ? fx::kUlm : 0);
        // A corps sent in support leaves the pool of available corps.
        EXPECT_EQ(k.isAvailable, !c.supports);
        if (!c.supports) continue;
        // The farther of the two waits for nobody; the nearer waits for it.
        SetDelayCorps(kCoalition);
        EXPECT_EQ(Corps(fx::kCoCorps1).DelayCorps, fx::kCoCorps2);
        EXPECT_EQ(k.DelayCorps, 0);
    }
}

TEST_F(Goals, OrdersByGoalRestAndAFullMessengerTable) {
    struct Case {
        const char* name;
        Word goal;
        Word fatigue;
        bool tableFull;
        Rolls dice;
        bool sent;
        Byte urgency;
        Word stance;
        bool rest, toGuns;
    };
    // Each case scripts its own rolls. Only the worn-out attack, with fatigue 14, adds a rest
    // order to the engage stance, and every sent order has MarchToGuns set.
    const Case cases[] = {
        {"hold", kGoalHold, 0, false, {{6, 0}, {6, 0}, {3, 2}}, true, 3, kCrpStanceHold, false, true},
        {"protect", kGoalProtect, 0, false, {{6, 0}, {6, 0}, {3, 0}}, true, 2, kCrpStanceHold, false, true},
        {"attack, worn out: rest as well", kGoalAttack, 14, false, {{6, 1}, {6, 2}, {3, 1}}, true, 3,
         kCrpStanceEngage, true, true},
        {"concentrate", kGoalConcentrate, 0, false, {{6, 0}, {6, 0}, {3, 2}}, true, 4, kCrpStanceEngage,
         false, true},
        {"no free messenger: no order, the goal stays", kGoalAttack, 0, true, {{6, 0}, {6, 0}}, false, 0,
         0, false, false},
        {"no goal and no one to support: no order", kGoalNone, 0, false, {{6, 0}, {6, 0}}, false, 0, 0,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every pass clears all 500 slots. In the full-table case each slot then holds an active
        // French messenger, which leaves no free slot for a Coalition order.
        for (int i = 1; i <= 500; ++i) {
            Game->Messenger[i] = TMessenger{};
            if (c.tableFull) {
                Game->Messenger[i].Active = true;
                Game->Messenger[i].Side = kFrance;
            }
        }
        // Only kCoCorps1 stays active, so at most one order can be in flight.
        Corps(fx::kCoCorps2).Active = false;
        TCorps& k = Corps(fx::kCoCorps1);
        k.CurGoal = c.goal;
        k.Objective = fx::kUlm;
        k.AvgFatigue = c.fatigue;
        // Command stress and stragglers are zeroed so that only the goal and the fatigue vary
        // between cases.
        k.CommandStress = 0;
        k.Stragglers = 0;
        test::ScriptedDice dice(c.dice);
        test::DiceGuard guard(dice);
        SendOrders(kCoalition);
        const auto orders = OrdersTo(fx::kCoCorps1);
        ASSERT_EQ(orders.size(), c.sent ? 1u : 0u);
        // The goal is kept whether or not an order could leave.
        EXPECT_EQ(k.CurGoal, c.goal);
        if (!c.sent) continue;
        const TMessenger& m = *orders[0];
        EXPECT_EQ(m.Urgency, c.urgency);
        EXPECT_EQ(m.NewStance, c.stance);
        EXPECT_EQ(bool(m.OrderRest), c.rest);
        EXPECT_EQ(bool(m.MarchToGuns), c.toGuns);
        // Every sent order aims at the corps' objective Ulm, which lies at (6, 6) in the fixture.
        EXPECT_EQ(m.OX, 6);
        EXPECT_EQ(m.OY, 6);
        EXPECT_FALSE(m.Addition);
    }
}

}  // namespace
}  // namespace talvar
