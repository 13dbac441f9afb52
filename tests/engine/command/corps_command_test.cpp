// Corps order acceptance, corps thinking, the march to the sound of the guns
// and the spread of a corps.
#include <gtest/gtest.h>

#include "engine/command/corps_command.h"
#include "engine/records/globals.h"
#include "engine/command/messengers.h"
#include "tests/support/map_fixture.h"
#include "tests/support/recording_window.h"
#include "tests/support/scripted_dice.h"

namespace talvar {
namespace {

using test::DiceGuard;
using test::MapFixture;
using test::RecordingWindow;
using test::ScriptedDice;

// Corps 1 (French, Davout, army 1) at (10,8); France is played here by a
// person at fog 1, the Coalition by the computer.
class CorpsTest : public ::testing::Test {
protected:
    CorpsTest() : guard_(window_) {
        g().DayNbr = 2;
        g().Current = TDate{1809, 4, 20};
        g().Sides[1].Fog = kFogMinimal;
        g().Sides[2].Fog = kFogMinimal;
        g().Sides[1].Control = true;
        CurSide = 1;
        g().Ldrs[1].Name.set("Davout");
        TArmy& a = g().ArmyHQ[1];
        a.Active = true;
        a.Side = kFrance;
        a.EnterPtX = 2;
        a.EnterPtY = 8;
        TCorps& c = corps();
        c.Active = true;
        c.Side = kFrance;
        c.Army = 1;
        c.Leader = 1;
        c.LX = 10;
        c.LY = 8;
        c.Admin = 10;
        c.CrpStance = kCrpStanceHold;
        c.BreakPt = 20;
        c.CrySupplies = 50;
    }

    TGame& g() { return fx_.game(); }
    TCorps& corps(int i = 1) { return g().CrpsHQ[i]; }

    TMessenger& Order(int slot = 1) {
        TMessenger& m = g().Messenger[slot];
        m.Active = true;
        m.Side = kFrance;
        m.ToCorps = 1;
        m.FromArmy = 1;
        m.LX = corps().LX;
        m.LY = corps().LY;
        m.OX = 14;
        m.OY = 4;
        m.Urgency = 6;
        m.NewStance = kCrpStanceEngage;
        m.MarchToGuns = true;
        return m;
    }

    // Corps 1 with town 1, French, at (x, 8) for its retreat point.
    TCorps& CorpsRetreatingTo(int x) {
        Town(1, x, 8, kFrance);
        corps().RetreatTown = 1;
        return corps();
    }

    // Corps 1 under an accepted order, bound for (16,8) with the town at
    // (3,8) to fall back on.
    TCorps& CorpsMarching() {
        TCorps& c = CorpsRetreatingTo(3);
        c.Actv = true;
        c.OX[1] = 16;
        c.OY[1] = 8;
        return c;
    }

    // Corps 2 made a Coalition copy of corps 1 (army 2), with the same order
    // addressed to it.
    TMessenger& CoalitionOrder() {
        corps(2) = corps();
        corps(2).Side = kCoalition;
        corps(2).Army = 2;
        TMessenger& m = Order();
        m.Side = kCoalition;
        m.ToCorps = 2;
        return m;
    }

    TDivision& Division(int i, int x, int y, int crp = 1, int side = kFrance) {
        TDivision& d = fx_.PlaceDivision(i, static_cast<Byte>(side), x, y);
        d.Crp = static_cast<Byte>(crp);
        d.Army = static_cast<Byte>(side);
        d.TrType = kTroopInfantry;
        d.TacticalMorale = 8;
        d.CurStance = kStanceDefend;
        return d;
    }

    TCities& Town(int t, int x, int y, int side, const char* name = "Town") {
        TCities& c = g().Cities[t];
        c.Active = true;
        c.LX = static_cast<Word>(x);
        c.LY = static_cast<Word>(y);
        c.Side = static_cast<Byte>(side);
        c.Name.set(name);
        return c;
    }

    int ActiveMessengers() const {
        int n = 0;
        for (int i = 1; i <= kMessengerSlots; ++i) n += Game->Messenger[i].Active ? 1 : 0;
        return n;
    }

    MapFixture fx_{20, 15};
    RecordingWindow window_;
    WindowGuard guard_;
};

// --- Acceptance --------------------------------------------------------------

struct AcceptCase {
    int admin;
    int confidence;
    bool shattered;
    int die1, die2;
    bool accepted;
};

class CorpsAcceptance : public CorpsTest, public ::testing::WithParamInterface<AcceptCase> {};

TEST_P(CorpsAcceptance, AdminAgainstDiceLessConfidence) {
    const AcceptCase c = GetParam();
    corps().Admin = static_cast<Byte>(c.admin);
    corps().Confidence = static_cast<SByte>(c.confidence);
    corps().CrpStance = c.shattered ? kCrpStanceShattered : kCrpStanceHold;
    Order();
    ScriptedDice dice({{6, c.die1}, {6, c.die2}});
    DiceGuard dg(dice);
    // No stress dice: the corps has no divisions.
    EXPECT_EQ(CorpsOrderAcceptance(1, 1), c.accepted);
    EXPECT_TRUE(dice.exhausted());
    EXPECT_EQ(corps().Actv, c.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CorpsAcceptance,
    ::testing::Values(AcceptCase{0, 3, false, 1, 2, true},     // 3 - 3 = 0
                      AcceptCase{0, 3, false, 2, 2, false},    // 4 - 3 = 1 > 0
                      AcceptCase{0, 0, false, 0, 0, true},
                      AcceptCase{10, -3, false, 4, 3, true},   // 7 + 3 = 10
                      AcceptCase{10, -3, false, 4, 4, false},  // 8 + 3 = 11
                      AcceptCase{5, 0, true, 2, 1, true},      // (3 + 2) = 5
                      AcceptCase{5, 0, true, 2, 2, false},     // (3 + 3) = 6
                      AcceptCase{0, 3, true, 0, 0, true}));    // 2 - 3 < 0 always passes

TEST_F(CorpsTest, AcceptedOrderIsAppliedAndAnnounced) {
    corps().SepDepot = 3;
    TMessenger& m = Order();
    m.RetreatTown = 4;
    m.NewDepot = kEndIndependentOps;
    m.OrderRest = true;
    ScriptedDice dice({{6, 0}, {6, 0}});
    DiceGuard dg(dice);
    ASSERT_TRUE(CorpsOrderAcceptance(1, 1));
    const TCorps& c = corps();
    EXPECT_EQ(c.RetreatTown, 4);
    EXPECT_EQ(c.SepDepot, 0);
    EXPECT_TRUE(c.OrderRest);
    EXPECT_TRUE(c.OrderToGuns);
    EXPECT_EQ(c.OX[1], 14);
    EXPECT_EQ(c.OY[1], 4);
    EXPECT_EQ(c.Urgency, 6);
    EXPECT_EQ(c.CrpStance, kCrpStanceEngage);
    EXPECT_EQ(c.ReceivedOrders.Day, 20);
    ASSERT_EQ(window_.announcements.size(), 1u);
    EXPECT_EQ(window_.calls.back(), "AnnounceOrdersArrived(Davout has received new orders.)");
}

TEST_F(CorpsTest, ShatteredCorpsTakesOnlyRetreatDepotAndRest) {
    TCorps& c = corps();
    c.CrpStance = kCrpStanceShattered;
    c.OX[1] = 3;
    c.OY[1] = 3;
    c.Urgency = 2;
    TMessenger& m = Order();
    m.RetreatTown = 5;
    m.NewDepot = 7;
    m.OrderRest = true;
    ScriptedDice dice({{6, 0}, {6, 0}});
    DiceGuard dg(dice);
    ASSERT_TRUE(CorpsOrderAcceptance(1, 1));
    EXPECT_EQ(c.RetreatTown, 5);
    EXPECT_EQ(c.SepDepot, 7);
    EXPECT_TRUE(c.OrderRest);
    EXPECT_TRUE(c.Actv);
    EXPECT_EQ(c.OX[1], 3);
    EXPECT_EQ(c.Urgency, 2);
    EXPECT_EQ(c.CrpStance, kCrpStanceShattered);
    EXPECT_FALSE(c.OrderToGuns);
}

TEST_F(CorpsTest, OtherSidesCorpsIsNeitherAnnouncedNorDated) {
    CoalitionOrder();
    ScriptedDice dice({{6, 0}, {6, 0}});
    DiceGuard dg(dice);
    ASSERT_TRUE(CorpsOrderAcceptance(2, 1));
    EXPECT_TRUE(window_.announcements.empty());
    EXPECT_EQ(corps(2).ReceivedOrders.Year, 0);
}

TEST_F(CorpsTest, PlayByEmailStoresTheTextForEitherSide) {
    g().PBEM = true;
    CoalitionOrder();
    ScriptedDice dice({{6, 0}, {6, 0}});
    DiceGuard dg(dice);
    ASSERT_TRUE(CorpsOrderAcceptance(2, 1));
    EXPECT_TRUE(window_.announcements.empty());
    ASSERT_TRUE(g().MsgList[1].Active);
    EXPECT_EQ(g().MsgList[1].Side, 2);
    EXPECT_EQ(g().MsgList[1].MsgPlayback.str(), "Davout has received new orders.");
    EXPECT_EQ(corps(2).ReceivedOrders.Year, 1809);
}

struct WaypointCase {
    bool addition;
    Word ox, oy;                 // the order's objective
    Word before[3][2];           // entries 1..3
    Word after[3][2];
};

class CorpsWaypoints : public CorpsTest, public ::testing::WithParamInterface<WaypointCase> {};

TEST_P(CorpsWaypoints, AdditionFillsTheFirstFreeEntryReplacementOnlyTheFirst) {
    const WaypointCase w = GetParam();
    for (int k = 1; k <= 3; ++k) {
        corps().OX[k] = w.before[k - 1][0];
        corps().OY[k] = w.before[k - 1][1];
    }
    TMessenger& m = Order();
    m.Addition = w.addition;
    m.OX = w.ox;
    m.OY = w.oy;
    ScriptedDice dice({{6, 0}, {6, 0}});
    DiceGuard dg(dice);
    ASSERT_TRUE(CorpsOrderAcceptance(1, 1));
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(corps().OX[k], w.after[k - 1][0]) << "entry " << k;
        EXPECT_EQ(corps().OY[k], w.after[k - 1][1]) << "entry " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CorpsWaypoints,
    ::testing::Values(
        WaypointCase{true, 7, 7, {{0, 0}, {0, 0}, {0, 0}}, {{7, 7}, {0, 0}, {0, 0}}},
        WaypointCase{true, 7, 7, {{3, 3}, {0, 0}, {0, 0}}, {{3, 3}, {7, 7}, {0, 0}}},
        WaypointCase{true, 7, 7, {{3, 3}, {4, 4}, {0, 0}}, {{3, 3}, {4, 4}, {7, 7}}},
        WaypointCase{true, 7, 7, {{3, 3}, {4, 4}, {5, 5}}, {{3, 3}, {4, 4}, {7, 7}}},
        WaypointCase{true, 0, 0, {{3, 3}, {0, 0}, {0, 0}}, {{3, 3}, {0, 0}, {0, 0}}},
        WaypointCase{false, 7, 7, {{3, 3}, {4, 4}, {5, 5}}, {{7, 7}, {4, 4}, {5, 5}}},
        WaypointCase{false, 0, 7, {{3, 3}, {4, 4}, {0, 0}}, {{3, 3}, {4, 4}, {0, 0}}}));

TEST_F(CorpsTest, DetachedDivisionsNamedInTheOrderRejoin) {
    TDivision& a = Division(1, 10, 8);
    TDivision& b = Division(2, 10, 8, 2);  // of another corps
    a.Detached = true;
    b.Detached = true;
    g().Sides[1].Control = false;  // no stress dice
    TMessenger& m = Order();
    m.Dvns[1] = 1;
    m.Dvns[2] = 2;
    ScriptedDice dice({{6, 0}, {6, 0}});
    DiceGuard dg(dice);
    ASSERT_TRUE(CorpsOrderAcceptance(1, 1));
    EXPECT_FALSE(a.Detached);
    EXPECT_TRUE(b.Detached);
}

TEST_F(CorpsTest, OrdersStrainAHumanCorpsUpToBreakPointLessTwo) {
    Division(1, 10, 8);
    Division(2, 10, 8);
    Division(3, 10, 8);
    Division(4, 10, 8).Detached = true;  // not attached: no roll
    corps().BreakPt = 10;
    corps().CommandStress = 6;
    Order();
    // Rolls for divisions 1 and 2 raise stress to 8 = BreakPt - 2; no roll for 3.
    ScriptedDice dice({{6, 0}, {6, 0}, {100, 19}, {100, 0}});
    DiceGuard dg(dice);
    ASSERT_TRUE(CorpsOrderAcceptance(1, 1));
    EXPECT_TRUE(dice.exhausted());
    EXPECT_EQ(corps().CommandStress, 8);
}

TEST_F(CorpsTest, NoStrainForSmallBreakPointOrComputerCorps) {
    Division(1, 10, 8);
    for (int breakPt : {0, 1, 2}) {
        corps().BreakPt = static_cast<Word>(breakPt);
        corps().CommandStress = 0;
        Order();
        ScriptedDice dice({{6, 0}, {6, 0}});
        DiceGuard dg(dice);
        ASSERT_TRUE(CorpsOrderAcceptance(1, 1));
        EXPECT_TRUE(dice.exhausted()) << breakPt;
        EXPECT_EQ(corps().CommandStress, 0);
    }
    g().Sides[1].Control = false;
    corps().BreakPt = 20;
    Order();
    ScriptedDice dice({{6, 0}, {6, 0}});
    DiceGuard dg(dice);
    ASSERT_TRUE(CorpsOrderAcceptance(1, 1));
    EXPECT_TRUE(dice.exhausted());
}

// --- Thinking --------------------------------------------------------------

TEST_F(CorpsTest, WaypointIsTakenUpWhenTheObjectiveIsReached) {
    TCorps& c = corps();
    c.RetreatTown = 1;
    Town(1, 3, 8, kFrance);
    c.OX[1] = 10;
    c.OY[1] = 8;  // standing on it
    c.OX[2] = 12;
    c.OY[2] = 3;
    c.OX[3] = 15;
    c.OY[3] = 5;
    CorpsThinking();
    EXPECT_EQ(c.OX[1], 12);
    EXPECT_EQ(c.OY[1], 3);
    EXPECT_EQ(c.OX[2], 15);
    EXPECT_EQ(c.OX[3], 0);
}

TEST_F(CorpsTest, CorpsWithoutOrdersHoldsItsHexAndCountsItsTroops) {
    TCorps& c = corps();
    c.RetreatTown = 1;
    Town(1, 3, 8, kFrance);
    c.Infantry = 30;
    c.Guns = 4;
    CorpsThinking();
    // Without orders the corps makes for its retreat town.
    EXPECT_EQ(c.OX[1], 3);
    EXPECT_EQ(c.OY[1], 8);
    EXPECT_EQ(c.StartOfDayInfantry, 30);
    EXPECT_EQ(c.StartOfDayGuns, 4);
}

TEST_F(CorpsTest, RetreatTownIsTheNearestSafeOwnTown) {
    g().Sides[1].Control = false;  // the computer re-picks every hour
    Town(1, 4, 8, kFrance);        // nearer, but an enemy stands 4 hexes away
    Town(2, 7, 8, kFrance);        // score 3 + 5 = 8
    Town(3, 8, 8, kFrance);        // score 2 + 6 = 8: not strictly lower
    Town(4, 9, 8, kCoalition);
    Division(9, 4, 12, 0, kCoalition);
    corps().RetreatTown = 1;
    CorpsThinking();
    EXPECT_EQ(corps().RetreatTown, 2);
}

TEST_F(CorpsTest, HumanCorpsKeepsItsRetreatTown) {
    Town(1, 15, 2, kFrance);
    Town(2, 7, 8, kFrance);
    corps().RetreatTown = 1;
    CorpsThinking();
    EXPECT_EQ(corps().RetreatTown, 1);
}

TEST_F(CorpsTest, ShakenHumanCorpsWhoseRetreatTownWasLostFallsBackOnTheHospital) {
    Town(1, 15, 2, kCoalition);  // lost
    Town(2, 4, 12, kFrance, "Hospital");
    g().ArmyHQ[1].HospitalLocn = 2;
    TCorps& c = corps();
    c.RetreatTown = 1;
    c.CommandStress = 10;  // BreakPt 20: shaken
    c.Admin = 0;
    ScriptedDice dice({{6, 5}, {6, 5}});  // one failed rally attempt
    DiceGuard dg(dice);
    CorpsThinking();
    EXPECT_TRUE(dice.exhausted());
    EXPECT_EQ(c.RetreatTown, 2);
    EXPECT_EQ(c.OX[1], 4);
    EXPECT_EQ(c.OY[1], 12);
    EXPECT_EQ(c.CommandStress, 10);
}

TEST_F(CorpsTest, ShatteredComputerCorpsSearchesATownAndRests) {
    g().Sides[1].Control = false;
    TArmy& a = g().ArmyHQ[1];
    a.HospitalLocn = 2;
    a.CommSource = 3;
    // Every own town has an enemy division 4 hexes away: none is safe enough
    // for the hourly retreat town check, so the shaken corps searches.
    Town(1, 12, 8, kFrance);             // within 3 hexes of the corps: skipped
    Town(2, 4, 8, kFrance).Size = 1;     // distance 6: 88 + 3 + hospital
    Town(3, 16, 8, kFrance).Size = 0;    // distance 6: 88 + comm centre
    Division(20, 12, 12, 0, kCoalition);
    Division(21, 4, 12, 0, kCoalition);
    Division(22, 16, 12, 0, kCoalition);
    TCorps& c = corps();
    c.CrpStance = kCrpStanceShattered;
    c.AIControl = true;
    c.CommandStress = 15;
    c.Admin = 0;
    ScriptedDice dice({{10, 0}, {10, 0},   // hospital town: 88 + 3 + 0 + 10 = 101
                       {10, 9}, {10, 0},   // comm centre: 88 + 9 + 10 = 107
                       {6, 5}, {6, 5}});   // rally fails
    DiceGuard dg(dice);
    CorpsThinking();
    EXPECT_TRUE(dice.exhausted());
    EXPECT_EQ(c.RetreatTown, 3);
    EXPECT_EQ(c.OX[1], 16);
    EXPECT_TRUE(c.OrderRest);  // no enemy near: it rests at once
}

TEST_F(CorpsTest, RestDayGivesTwoRallyAttemptsWithoutTheMarchPenalty) {
    TCorps& c = CorpsRetreatingTo(3);
    c.CommandStress = 3;  // not shaken (BreakPt 20)
    c.Admin = 5;
    c.RestDay = true;
    c.CrySupplies = 0;  // one more die
    // Attempt 1: 2 + 1 + 1 (m) + 1 = 5 <= 5: falls. Attempt 2: 3 + 1 + 1 + 0 = 5: falls.
    ScriptedDice dice({{6, 2}, {6, 1}, {6, 1}, {6, 3}, {6, 1}, {6, 0}});
    DiceGuard dg(dice);
    CorpsThinking();
    EXPECT_TRUE(dice.exhausted());
    EXPECT_EQ(c.CommandStress, 1);
}

TEST_F(CorpsTest, MarchDayRallyRollCarriesTwoMore) {
    TCorps& c = CorpsRetreatingTo(3);
    c.CommandStress = 3;
    c.Admin = 5;
    ScriptedDice dice({{6, 1}, {6, 1}});  // 1 + 1 + 1 + 2 = 5: falls
    DiceGuard dg(dice);
    CorpsThinking();
    EXPECT_EQ(c.CommandStress, 2);
}

TEST_F(CorpsTest, RalliedCorpsRegainsConfidenceAndSaysSo) {
    TCorps& c = CorpsRetreatingTo(10);
    c.CrpStance = kCrpStanceShattered;
    c.CommandStress = 1;
    c.Confidence = 3;
    c.Admin = 10;
    // Shaken (1 >= 20 div 2 is false): one rally attempt.
    ScriptedDice dice({{6, 0}, {6, 0}});
    DiceGuard dg(dice);
    CorpsThinking();
    EXPECT_EQ(c.CommandStress, 0);
    EXPECT_EQ(c.CrpStance, kCrpStanceFallBack);
    EXPECT_EQ(c.Confidence, 3);
    EXPECT_EQ(window_.calls.back(), "AnnounceSupplyCapture(Davout has rallied his corps!)");
}

TEST_F(CorpsTest, RalliedComputerCorpsKeepsItsConfidence) {
    g().Sides[1].Control = false;
    CurSide = 2;
    TCorps& c = CorpsRetreatingTo(3);
    c.CrpStance = kCrpStanceShattered;
    c.CommandStress = 0;
    c.Confidence = -1;
    CorpsThinking();
    EXPECT_EQ(c.CrpStance, kCrpStanceFallBack);
    EXPECT_EQ(c.Confidence, -1);
    EXPECT_TRUE(window_.announcements.empty());
}

TEST_F(CorpsTest, DivisionsAreSentTheCorpsObjectiveAndStance) {
    TCorps& c = CorpsMarching();
    c.CrpStance = kCrpStanceEngage;
    c.Urgency = 4;
    Division(1, 10, 8);
    Division(2, 10, 8).Detached = true;
    Division(3, 10, 8).HearGuns = true;
    CorpsThinking();
    ASSERT_EQ(ActiveMessengers(), 1);
    const TMessenger& m = g().Messenger[1];
    EXPECT_EQ(m.ToDvn, 1);
    EXPECT_EQ(m.FromCorps, 1);
    EXPECT_EQ(m.OX, 16);
    EXPECT_EQ(m.NewStance, kStanceEngage);
    EXPECT_EQ(m.Urgency, 4);
    EXPECT_EQ(m.RetreatTown, 1);
    EXPECT_EQ(m.LX, 10);
    // The difference still stands next hour: another messenger rides.
    CorpsThinking();
    EXPECT_EQ(ActiveMessengers(), 2);
}

TEST_F(CorpsTest, SpreadCorpsKeepsItsDivisionsTogether) {
    TCorps& c = CorpsMarching();
    c.Urgency = 2;  // cautious: spread above 1 calls them in
    Division(1, 10, 11);  // 3 hexes away: spread 3
    CorpsThinking();
    ASSERT_EQ(ActiveMessengers(), 1);
    EXPECT_EQ(g().Messenger[1].OX, 10);
    EXPECT_EQ(g().Messenger[1].OY, 8);
}

// Every corps stance but hold is sent to divisions standing in another one,
// a shattered corps' and a routed division's included; the division keeps
// its own stance on an order without one, and a routed division with some
// morale left rallies to fall back on any order it accepts.
TEST_F(CorpsTest, StanceMessengersReachShatteredCorpsDivisionsAndRallyTheRouted) {
    struct Case {
        const char* what;
        Byte corps_stance;
        Byte division_stance;
        int morale;
        bool sent;
        Byte stance_after;  // once the order is accepted
    };
    const Case cases[] = {
        {"shattered corps, defending division", kCrpStanceShattered, kStanceDefend, 8, true,
         kStanceDefend},
        {"shattered corps, routed division", kCrpStanceShattered, kStanceRout, 8, false,
         kStanceRout},
        {"engaged corps, routed division with morale", kCrpStanceEngage, kStanceRout, 5, true,
         kStanceFallBack},
        {"engaged corps, routed division without morale", kCrpStanceEngage, kStanceRout, 0, true,
         kStanceRout},
        {"holding corps, routed division", kCrpStanceHold, kStanceRout, 5, false, kStanceRout},
    };
    for (const Case& k : cases) {
        for (int i = 1; i <= kMessengerSlots; ++i) g().Messenger[i] = TMessenger{};
        TCorps& c = CorpsRetreatingTo(10);
        c.Actv = true;
        c.CrpStance = k.corps_stance;
        c.CommandStress = 0;
        c.Confidence = 0;
        c.OX[1] = 10;  // the division's objective already: only the stance can differ
        c.OY[1] = 8;
        TDivision& d = Division(1, 10, 8);
        d.OX = 10;
        d.OY = 8;
        d.CurStance = k.division_stance;
        d.TacticalMorale = static_cast<Byte>(k.morale);
        CorpsThinking();
        ASSERT_EQ(ActiveMessengers(), k.sent ? 1 : 0) << k.what;
        if (!k.sent) continue;
        const TMessenger& m = g().Messenger[1];
        EXPECT_EQ(m.ToDvn, 1) << k.what;
        EXPECT_EQ(m.NewStance, k.corps_stance) << k.what;
        EXPECT_EQ(m.OX, 10) << k.what;
        EXPECT_EQ(m.OY, 8) << k.what;
        // The messenger stands on the division's hex; two dice of 0 accept.
        ScriptedDice dice({{6, 0}, {6, 0}});
        {
            DiceGuard guard(dice);
            MessengerMovement();
        }
        EXPECT_TRUE(dice.exhausted()) << k.what;
        EXPECT_EQ(ActiveMessengers(), 0) << k.what;
        EXPECT_EQ(d.CurStance, k.stance_after) << k.what;
    }
}

TEST_F(CorpsTest, TiredEngagedDivisionIsPutOnTheDefensive) {
    TCorps& c = CorpsRetreatingTo(3);
    c.Actv = true;
    TDivision& d = Division(1, 10, 8);
    d.CurStance = kStanceEngage;
    d.Fatigue = 11;
    d.InContact = true;
    d.OX = 10;
    d.OY = 8;
    CorpsThinking();
    EXPECT_EQ(d.CurStance, kStanceDefend);
    ASSERT_EQ(ActiveMessengers(), 1);
    EXPECT_EQ(g().Messenger[1].NewStance, kStanceFallBack);
}

TEST_F(CorpsTest, FullMessengerTableSkipsTheDivisionOrder) {
    CorpsMarching();
    Division(1, 10, 8);
    for (int i = 1; i <= kMessengerSlots; ++i) {
        g().Messenger[i].Active = true;
        g().Messenger[i].Side = kCoalition;
    }
    CorpsThinking();
    EXPECT_EQ(g().Messenger[kMessengerSlots].ToDvn, 0);
}

// A corps that changes its mind withdraws its orders still riding to the
// division that say otherwise: an older order to gather at (10,8), already
// on the division's hex, would be accepted before the new one arrives and
// send the division back. The same order sent before, and orders from
// anyone else, ride on.
TEST_F(CorpsTest, NewDivisionOrderReplacesTheCorpsOlderOrdersOnTheirWay) {
    TCorps& c = CorpsMarching();
    c.Urgency = 4;
    TDivision& d = Division(1, 12, 8);  // spread 2: not above 2
    d.OX = 12;
    d.OY = 8;
    const auto riding = [&](int slot, Word fromCorps, Word fromArmy, Word ox, Word stance) {
        TMessenger& m = g().Messenger[slot];
        m.Active = true;
        m.Side = kFrance;
        m.ToDvn = 1;
        m.FromCorps = static_cast<Byte>(fromCorps);
        m.FromArmy = static_cast<Byte>(fromArmy);
        m.LX = 12;
        m.LY = 8;
        m.OX = ox;
        m.OY = 8;
        m.NewStance = stance;
        m.TurnsInOp = 5;
    };
    riding(1, 1, 0, 10, kStanceDefend);  // gather at the old headquarters hex
    riding(2, 1, 0, 16, kStanceEngage);  // the right hex, another stance
    riding(3, 1, 0, 16, kStanceDefend);  // the order about to be sent
    riding(4, 2, 0, 10, kStanceDefend);  // another corps'
    riding(5, 0, 1, 10, kStanceDefend);  // the army's
    CorpsThinking();
    int fromCorps = 0, newOrders = 0;
    for (int i = 1; i <= kMessengerSlots; ++i) {
        const TMessenger& m = g().Messenger[i];
        if (!m.Active || m.ToDvn != 1 || m.FromCorps != 1) continue;
        ++fromCorps;
        EXPECT_EQ(m.OX, 16) << "slot " << i;
        EXPECT_EQ(m.NewStance, kStanceDefend) << "slot " << i;
        if (m.LX == 10) ++newOrders;
    }
    EXPECT_EQ(fromCorps, 2);  // the one sent before and the new one
    EXPECT_EQ(newOrders, 1);
    EXPECT_TRUE(g().Messenger[4].Active);
    EXPECT_TRUE(g().Messenger[5].Active);
    // Next hour the new order has not arrived yet (no step on a draw of 99);
    // the one sent before is accepted on two dice of 0, and nothing sends the
    // division back to (10,8).
    g().Messenger[4] = TMessenger{};
    g().Messenger[5] = TMessenger{};
    ScriptedDice dice({{100, 99}, {6, 0}, {6, 0}});
    {
        DiceGuard guard(dice);
        MessengerMovement();
    }
    EXPECT_TRUE(dice.exhausted());
    EXPECT_EQ(d.OX, 16);
}

// Keeping together does not hold the division the headquarters goes to on
// the headquarters' own hex: the headquarters waits for it (a cavalry
// division six hexes from the objective weighs 2, the infantry a hex ahead
// 5), so held there it would wait for a headquarters that waits for it, and
// every step of the infantry would be called back. It goes on to the
// objective; the infantry gathers at the headquarters. Off the
// headquarters' hex it is called in like any other.
TEST_F(CorpsTest, KeepingTogetherDoesNotHoldTheDivisionTheHeadquartersGoesTo) {
    struct Case {
        const char* what;
        int cavalryX;
        Word cavalryOX;  // the objective the cavalry is sent
    };
    const Case cases[] = {
        {"cavalry on the headquarters' hex", 10, 16},
        {"cavalry a hex behind", 9, 10},
    };
    for (const Case& k : cases) {
        for (int i = 1; i <= kMessengerSlots; ++i) g().Messenger[i] = TMessenger{};
        TCorps& c = CorpsMarching();
        c.AIControl = true;
        c.Urgency = 2;
        TDivision& cavalry = Division(1, k.cavalryX, 8);
        cavalry.TrType = kTroopCavalry;
        cavalry.OX = static_cast<Word>(k.cavalryX);
        cavalry.OY = 8;
        TDivision& infantry = Division(2, 11, 8);
        infantry.OX = 16;
        infantry.OY = 8;
        CorpsThinking();
        Word cavalryOrder = 0, infantryOrder = 0;
        for (int i = 1; i <= kMessengerSlots; ++i) {
            const TMessenger& m = g().Messenger[i];
            if (!m.Active) continue;
            if (m.ToDvn == 1) cavalryOrder = m.OX;
            if (m.ToDvn == 2) infantryOrder = m.OX;
        }
        EXPECT_EQ(cavalryOrder, k.cavalryOX) << k.what;
        EXPECT_EQ(infantryOrder, 10) << k.what;
    }
}

// The computer's corps order variant: a corps that waits for its DelayCorps
// holds its divisions at the headquarters while it is well ahead; otherwise
// they go to the objective, or gather at the headquarters once ordered there,
// and do not engage. The computer also calls its divisions in one hex sooner.
struct ComputerOrderCase {
    int delayX;     // column of corps 2 on row 8, 0 for no DelayCorps
    int crpStance;
    int urgency;
    int divY;       // division at (10, divY)
    int divOX;      // division's objective (divOX, 8)
    bool sent;
    Word ox, oy;
    Word stance;
};

class CorpsComputerOrders : public CorpsTest,
                            public ::testing::WithParamInterface<ComputerOrderCase> {};

TEST_P(CorpsComputerOrders, DelayCorpsAndTighterSpread) {
    const ComputerOrderCase k = GetParam();
    TCorps& c = CorpsMarching();  // its objective 6 hexes from the headquarters
    c.AIControl = true;
    c.CrpStance = static_cast<Byte>(k.crpStance);
    c.Urgency = static_cast<Word>(k.urgency);
    if (k.delayX != 0) {
        TCorps& w = corps(2);
        w.Active = true;
        w.Side = kFrance;
        w.Army = 1;
        w.LX = static_cast<Word>(k.delayX);
        w.LY = 8;
        w.Admin = 10;
        w.CrpStance = kCrpStanceHold;
        w.BreakPt = 20;
        w.CrySupplies = 50;
        w.RetreatTown = 1;
        c.DelayCorps = 2;
    }
    TDivision& d = Division(1, 10, k.divY);
    d.OX = static_cast<Word>(k.divOX);
    d.OY = 8;
    CorpsThinking();
    ASSERT_EQ(ActiveMessengers(), k.sent ? 1 : 0);
    if (!k.sent) return;
    const TMessenger& m = g().Messenger[1];
    EXPECT_EQ(m.OX, k.ox);
    EXPECT_EQ(m.OY, k.oy);
    EXPECT_EQ(m.NewStance, k.stance);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CorpsComputerOrders,
    ::testing::Values(
        // The delay corps is 14 from the objective: 6 + 3 < 14, the divisions wait.
        ComputerOrderCase{2, kCrpStanceEngage, 0, 8, 16, true, 10, 8, kStanceEngage},
        // It is 2 away: a division already sent there gathers at the headquarters...
        ComputerOrderCase{14, kCrpStanceEngage, 0, 8, 16, true, 10, 8, kStanceDefend},
        // ...and one that is not goes there, defending rather than engaging.
        ComputerOrderCase{14, kCrpStanceEngage, 0, 8, 5, true, 16, 8, kStanceDefend},
        // A corps falling back does not wait for its delay corps.
        ComputerOrderCase{2, kCrpStanceFallBack, 0, 8, 16, true, 16, 8, kStanceFallBack},
        // Urgency 2 with a spread of 1 calls the computer's divisions in.
        ComputerOrderCase{0, kCrpStanceHold, 2, 9, 16, true, 10, 8, kStanceDefend},
        // Urgency 4 needs a spread above 1 from the computer.
        ComputerOrderCase{0, kCrpStanceHold, 4, 9, 16, false, 0, 0, 0}));

TEST_F(CorpsTest, HumanCorpsKeepsItsSpreadOneHexLonger) {
    TCorps& c = CorpsMarching();
    c.Urgency = 2;
    TDivision& d = Division(1, 10, 9);  // spread 1: not above 1
    d.OX = 16;
    d.OY = 8;
    CorpsThinking();
    EXPECT_EQ(ActiveMessengers(), 0);
}

// The rallying text names a column for the Coalition's corps of 1805, and the
// corps played here regains one point of confidence.
struct RallyTextCase {
    int side;
    Word year;
    const char* text;
};

class CorpsRallyText : public CorpsTest, public ::testing::WithParamInterface<RallyTextCase> {};

TEST_P(CorpsRallyText, ColumnOrCorps) {
    const RallyTextCase k = GetParam();
    g().Current.Year = k.year;
    CurSide = static_cast<Word>(k.side);
    TCorps& c = corps();
    c.Side = static_cast<Byte>(k.side);
    c.CrpStance = kCrpStanceShattered;
    c.CommandStress = 0;
    c.Confidence = 0;
    Town(1, 3, 8, k.side);
    c.RetreatTown = 1;
    CorpsThinking();
    EXPECT_EQ(c.CrpStance, kCrpStanceFallBack);
    EXPECT_EQ(c.Confidence, 1);
    ASSERT_FALSE(window_.calls.empty());
    EXPECT_EQ(window_.calls.back(), std::string("AnnounceSupplyCapture(Davout ") + k.text + ")");
}

INSTANTIATE_TEST_SUITE_P(Table, CorpsRallyText,
                         ::testing::Values(RallyTextCase{kCoalition, 1805, "has rallied his column!"},
                                           RallyTextCase{kCoalition, 1809, "has rallied his corps!"},
                                           RallyTextCase{kFrance, 1805, "has rallied his corps!"}));

// --- Sound of the guns -------------------------------------------------------

struct GunsCase {
    int weather;
    bool sameCorps;
    int distance;
    bool hears;
};

class SoundOfTheGuns : public CorpsTest, public ::testing::WithParamInterface<GunsCase> {};

TEST_P(SoundOfTheGuns, RangeByWeatherAndCorps) {
    const GunsCase c = GetParam();
    g().Weather.Conditions = static_cast<Byte>(c.weather);
    corps().OrderToGuns = true;
    TDivision& listener = Division(1, 5, 2);
    TDivision& fighting = Division(2, 5, 2 + c.distance, c.sameCorps ? 1 : 2);
    fighting.InContact = true;
    SoundOfTheGunsCheck();
    EXPECT_EQ(listener.HearGuns, c.hears);
    if (c.hears) {
        EXPECT_EQ(listener.OY, 2 + c.distance);
        EXPECT_EQ(listener.Urgency, kUrgencyToTheGuns);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SoundOfTheGuns,
    ::testing::Values(GunsCase{kClear, true, 5, true}, GunsCase{kClear, true, 6, false},
                      GunsCase{kClear, false, 3, true}, GunsCase{kClear, false, 4, false},
                      GunsCase{kRain, true, 2, true}, GunsCase{kRain, true, 3, false},
                      GunsCase{kRain, false, 2, true}, GunsCase{kRain, false, 3, false},
                      GunsCase{kSnow, true, 3, true}, GunsCase{kSnow, false, 2, true},
                      GunsCase{kSnow, false, 3, false}, GunsCase{0, true, 1, true},
                      GunsCase{0, true, 2, false}));

TEST_F(CorpsTest, OnlyASteadyIdleDivisionOfAGunsCorpsListens) {
    g().Weather.Conditions = kClear;
    TDivision& fighting = Division(2, 5, 4);
    fighting.InContact = true;
    TDivision& shaky = Division(1, 5, 2);
    shaky.TacticalMorale = 5;
    shaky.HearGuns = true;  // last hour's march ends
    corps().OrderToGuns = true;
    SoundOfTheGunsCheck();
    EXPECT_FALSE(shaky.HearGuns);
    shaky.TacticalMorale = 6;
    corps().OrderToGuns = false;
    SoundOfTheGunsCheck();
    EXPECT_FALSE(shaky.HearGuns);
}

TEST_F(CorpsTest, AverageDivisionDistanceRoundsUpAndCapsAtTen) {
    EXPECT_EQ(AvgDivisionDistance(1), 1);  // no divisions
    Division(1, 10, 8);
    Division(2, 10, 9);
    EXPECT_EQ(AvgDivisionDistance(1), 1);  // (0 + 1) / 2 rounded up
    Division(3, 10, 2);                    // 6
    EXPECT_EQ(AvgDivisionDistance(1), 3);  // 7 / 3 rounded up
    Division(4, 1, 1).Crp = 1;             // far away: counts 10
    EXPECT_EQ(AvgDivisionDistance(1), 5);  // 17 / 4 rounded up
    EXPECT_EQ(AvgDivisionDistance(0), 1);
}

}  // namespace
}  // namespace talvar
