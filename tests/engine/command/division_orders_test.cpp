// Division orders and decisions: order acceptance, the wait countdown, the
// weighing of march, engage, rest and work, and the surrender.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/command/division_orders.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/recording_window.h"
#include "tests/support/scripted_dice.h"

namespace talvar {
namespace {

namespace fx = test::fx;
using test::DiceGuard;
using test::RecordingWindow;
using test::ScriptedDice;

class DivisionOrdersTest : public ::testing::Test {
protected:
    DivisionOrdersTest() : c_(test::MakeCampaign()), install_(c_), window_guard_(window_) {
        Pulse = 10;
    }

    TGame& g() { return *c_.game; }
    TDivision& dv(int i) { return g().Dvn[i]; }

    // Takes every Coalition division off the map, so no enemy is near.
    void NoEnemies() {
        for (int i = fx::kCoInfantry1; i <= fx::kCoIndependent; ++i) dv(i).Active = false;
    }

    // Leaves one Coalition division on the map, kCoInfantry1, moved to (x, y).
    TDivision& LoneEnemyAt(int x, int y) {
        NoEnemies();
        TDivision& e = dv(fx::kCoInfantry1);
        e.Active = true;
        e.LX = static_cast<Word>(x);
        e.LY = static_cast<Word>(y);
        return e;
    }

    // Scripts two dice of 0..5 totalling `sum`.
    static void AddTwoDice(ScriptedDice& s, int sum) {
        const int a = std::min(5, sum);
        s.Add(6, a);
        s.Add(6, sum - a);
    }

    TMessenger& Messenger(int from_army, int new_stance) {
        TMessenger& m = g().Messenger[1];
        m.Active = true;
        m.Side = kFrance;
        m.OX = 7;
        m.OY = 9;
        m.Urgency = kUrgencyForced;
        m.NewStance = static_cast<Word>(new_stance);
        m.BridgeNumber = 1;
        m.FromArmy = static_cast<Byte>(from_army);
        m.ToDvn = fx::kFrInfantry1;
        return m;
    }

    test::Campaign c_;
    test::CampaignInstall install_;
    RecordingWindow window_;
    WindowGuard window_guard_;
};

// ---------------------------------------------------------------------------
// Order acceptance.

struct AcceptCase {
    int division;
    int confidence;  // of the division's corps (ignored without a corps)
    int sum;         // of the two dice
    bool accepted;
};

TEST_F(DivisionOrdersTest, AcceptanceLimitIsConfidencePlusFourOrFiveWithoutCorps) {
    const AcceptCase cases[] = {
        {fx::kFrInfantry1, -3, 1, true},  {fx::kFrInfantry1, -3, 2, false},
        {fx::kFrInfantry1, 3, 7, true},   {fx::kFrInfantry1, 3, 8, false},
        {fx::kCoIndependent, 0, 5, true}, {fx::kCoIndependent, 0, 6, false},
    };
    for (const AcceptCase& k : cases) {
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall in(fresh);
        TDivision& d = Game->Dvn[k.division];
        if (d.Crp != 0) Game->CrpsHQ[d.Crp].Confidence = static_cast<SByte>(k.confidence);
        TMessenger& m = Game->Messenger[1];
        m.Active = true;
        m.OX = 7;
        m.OY = 9;
        m.NewStance = kStanceEngage;
        ScriptedDice dice;
        AddTwoDice(dice, k.sum);
        DiceGuard guard(dice);
        EXPECT_EQ(DivisionOrderAcceptance(static_cast<Word>(k.division), 1), k.accepted)
            << "division " << k.division << " sum " << k.sum;
        EXPECT_TRUE(dice.exhausted());
        // A refused order changes nothing.
        EXPECT_EQ(d.OX, k.accepted ? 7 : 0);
        EXPECT_EQ(d.CurStance, k.accepted ? kStanceEngage : kStanceDefend);
    }
}

TEST_F(DivisionOrdersTest, AcceptedOrderSetsObjectiveUrgencyStanceAndBridge) {
    Messenger(0, kStanceEngage);
    ScriptedDice dice;
    AddTwoDice(dice, 0);
    DiceGuard guard(dice);
    ASSERT_TRUE(DivisionOrderAcceptance(fx::kFrInfantry1, 1));
    const TDivision& d = dv(fx::kFrInfantry1);
    EXPECT_EQ(d.OX, 7);
    EXPECT_EQ(d.OY, 9);
    EXPECT_EQ(d.Urgency, kUrgencyForced);
    EXPECT_EQ(d.CurStance, kStanceEngage);
    EXPECT_EQ(d.BridgeNmbr, 1);
    EXPECT_FALSE(d.Detached);  // a corps order
    EXPECT_TRUE(window_.announcements.empty());
}

TEST_F(DivisionOrdersTest, ZeroUrgencyAndStanceKeepTheDivisionsOwnButObjectiveZeroIsTaken) {
    TMessenger& m = Messenger(0, 0);
    m.Urgency = 0;
    m.OX = 0;
    m.OY = 0;
    dv(fx::kFrInfantry1).OX = 4;
    dv(fx::kFrInfantry1).OY = 4;
    ScriptedDice dice;
    AddTwoDice(dice, 0);
    DiceGuard guard(dice);
    ASSERT_TRUE(DivisionOrderAcceptance(fx::kFrInfantry1, 1));
    EXPECT_EQ(dv(fx::kFrInfantry1).Urgency, kUrgencyRegular);
    EXPECT_EQ(dv(fx::kFrInfantry1).CurStance, kStanceDefend);
    EXPECT_EQ(dv(fx::kFrInfantry1).OX, 0);
    EXPECT_EQ(dv(fx::kFrInfantry1).OY, 0);
}

TEST_F(DivisionOrdersTest, RoutedDivisionStaysRoutedAtMoraleZeroAndFallsBackAboveZero) {
    struct Case {
        int morale;
        int new_stance;
        int expected;
    };
    const Case cases[] = {{0, kStanceEngage, kStanceRout}, {0, 0, kStanceRout},
                          {5, kStanceEngage, kStanceFallBack}, {5, 0, kStanceFallBack}};
    for (const Case& k : cases) {
        TDivision& d = dv(fx::kFrInfantry1);
        d.CurStance = kStanceRout;
        d.TacticalMorale = static_cast<Byte>(k.morale);
        Messenger(0, k.new_stance);
        ScriptedDice dice;
        AddTwoDice(dice, 0);
        DiceGuard guard(dice);
        ASSERT_TRUE(DivisionOrderAcceptance(fx::kFrInfantry1, 1));
        EXPECT_EQ(d.CurStance, k.expected) << "morale " << k.morale << " order " << k.new_stance;
    }
}

TEST_F(DivisionOrdersTest, ArmyOrderSetsDetachedAndIsAnnouncedAtFogOne) {
    Messenger(1, kStanceEngage);
    ScriptedDice dice;
    AddTwoDice(dice, 0);
    DiceGuard guard(dice);
    ASSERT_TRUE(DivisionOrderAcceptance(fx::kFrInfantry1, 1));
    EXPECT_TRUE(dv(fx::kFrInfantry1).Detached);
    ASSERT_EQ(window_.announcements.size(), 1u);
    EXPECT_TRUE(window_.Has("AnnounceOrdersArrived(Friant has received new orders.)"));
}

TEST_F(DivisionOrdersTest, ArmyOrderIsNotAnnouncedAtFogTwoOrToTheOtherSide) {
    g().Sides[kFrance].Fog = kFogEnemy;
    Messenger(1, kStanceEngage);
    ScriptedDice dice;
    AddTwoDice(dice, 0);
    AddTwoDice(dice, 0);
    DiceGuard guard(dice);
    ASSERT_TRUE(DivisionOrderAcceptance(fx::kFrInfantry1, 1));
    g().Messenger[1].ToDvn = fx::kCoInfantry1;
    ASSERT_TRUE(DivisionOrderAcceptance(fx::kCoInfantry1, 1));
    EXPECT_TRUE(window_.announcements.empty());
}

TEST_F(DivisionOrdersTest, ArmyOrderInPlayByEmailIsKeptForTheSide) {
    g().PBEM = true;
    Messenger(1, kStanceEngage);
    ScriptedDice dice;
    AddTwoDice(dice, 0);
    DiceGuard guard(dice);
    ASSERT_TRUE(DivisionOrderAcceptance(fx::kFrInfantry1, 1));
    EXPECT_TRUE(window_.announcements.empty());
    EXPECT_TRUE(g().MsgList[1].Active);
    EXPECT_EQ(g().MsgList[1].Side, kFrance);
    EXPECT_EQ(g().MsgList[1].MsgPlayback.str(), "Friant has received new orders.");
}

// ---------------------------------------------------------------------------
// Friendly combat value.

TEST_F(DivisionOrdersTest, FriendlyCombatValueIsMeanPlusOne) {
    // (5,6): Friant, Gudin and Montbrun, each morale 8, quality 2.
    dv(fx::kFrInfantry1).Fatigue = 4;   // 6
    dv(fx::kFrInfantry2).Fatigue = 0;   // 10
    dv(fx::kFrCavalry).Fatigue = 1;     // 9
    EXPECT_EQ(FriendlyCombatValueInHex(5, 6, kFrance), (6 + 10 + 9) / 3 + 1);
    EXPECT_EQ(FriendlyCombatValueInHex(5, 6, kCoalition), 0);  // none there
    EXPECT_EQ(FriendlyCombatValueInHex(7, 9, kFrance), 0);
    dv(fx::kFrInfantry1).Fatigue = 30;
    dv(fx::kFrInfantry2).Fatigue = 10;
    dv(fx::kFrCavalry).Fatigue = 10;  // -20 + 0 + 0
    EXPECT_EQ(FriendlyCombatValueInHex(5, 6, kFrance), 0);
    dv(fx::kFrInfantry1).Fatigue = 10;  // 0 in all: the mean 0, plus 1
    EXPECT_EQ(FriendlyCombatValueInHex(5, 6, kFrance), 1);
    dv(fx::kFrInfantry2).Active = false;  // inactive divisions do not count
    dv(fx::kFrCavalry).Active = false;
    dv(fx::kFrInfantry1).Fatigue = 0;
    EXPECT_EQ(FriendlyCombatValueInHex(5, 6, kFrance), 11);
}

// ---------------------------------------------------------------------------
// The wait countdown.

struct PaceCase {
    const char* what;
    int division;
    int year;
    int pulse;
    Word a1, a2, a3;  // Action entries before the decision
    bool cavalry_to_guns;  // HearGuns set
    bool far_from_commander;
    int pace;  // expected P of the first chance
};

// Runs one countdown chance with two dice totalling `sum`; true when the
// wait fell.
bool CountsDown(int division, int sum, bool hear_guns) {
    TDivision& d = Game->Dvn[division];
    d.MovePulses = 5;
    ScriptedDice dice;
    const int a = std::min(5, sum);
    dice.Add(6, a);
    dice.Add(6, sum - a);
    if (hear_guns) {  // the second chance fails in any case
        dice.Add(6, 5);
        dice.Add(6, 5);
    }
    DiceGuard guard(dice);
    const Word saved1 = d.Action[1], saved2 = d.Action[2], saved3 = d.Action[3];
    EXPECT_EQ(DivisionThinking(static_cast<Word>(division)), kActionNone);
    EXPECT_TRUE(dice.exhausted());
    const bool fell = d.MovePulses == 4;
    d.Action[1] = saved1;
    d.Action[2] = saved2;
    d.Action[3] = saved3;
    return fell;
}

TEST_F(DivisionOrdersTest, PaceTable) {
    constexpr Word M = kActionMarch, R = kActionRest, E = kActionEngage;
    // Davout's corps: (admin 8 + urgency 4) div 2 = 6. Hiller's: (5 + 4) div 2 = 4.
    // The independent Austrian division: army admin 6 div 2 = 3.
    const PaceCase cases[] = {
        {"all actions none: +2 +1 +1", fx::kFrInfantry1, 1809, 10, 0, 0, 0, false, false, 10},
        {"marching", fx::kFrInfantry1, 1809, 10, M, M, M, false, false, 6},
        {"rest newest, none oldest", fx::kFrInfantry1, 1809, 10, R, E, 0, false, false, 9},
        {"rest in the middle", fx::kFrInfantry1, 1809, 10, E, R, M, false, false, 7},
        {"cavalry", fx::kFrCavalry, 1809, 10, M, M, M, false, false, 8},
        {"artillery", fx::kFrArtillery, 1809, 10, M, M, M, false, false, 8},
        {"two hexes from the commander", fx::kFrInfantry1, 1809, 10, M, M, M, false, true, 10},
        {"to the guns", fx::kFrInfantry1, 1809, 10, M, M, M, true, false, 10},
        // (12,7) is two hexes from the army headquarters at (11,6): 3 + 4.
        {"without corps", fx::kCoIndependent, 1809, 10, M, M, M, false, false, 7},
        {"Austrian 1809 hour 4", fx::kCoInfantry1, 1809, 4, 0, 0, 0, false, false, 4},
        {"Austrian 1809 hour 5", fx::kCoInfantry1, 1809, 5, 0, 0, 0, false, false, 8},
        {"Austrian 1809 hour 4, not below 0", fx::kCoInfantry1, 1809, 4, M, M, M, false, false,
         0},
        {"Austrian 1805 hour 8", fx::kCoInfantry1, 1805, 8, 0, 0, 0, false, false, 2},
        {"Austrian 1805 hour 1", fx::kCoInfantry1, 1805, 1, 0, 0, 0, false, false, 2},
        {"Austrian 1805 hour 9", fx::kCoInfantry1, 1805, 9, 0, 0, 0, false, false, 8},
        {"Austrian 1805 hour 5 is not an 1809 morning", fx::kCoInfantry1, 1805, 5, 0, 0, 0,
         false, false, 2},
        {"French 1805 hour 1", fx::kFrInfantry1, 1805, 1, 0, 0, 0, false, false, 10},
    };
    for (const PaceCase& k : cases) {
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall in(fresh);
        Game->Current.Year = static_cast<Word>(k.year);
        Pulse = static_cast<Word>(k.pulse);
        TDivision& d = Game->Dvn[k.division];
        d.Action[1] = k.a1;
        d.Action[2] = k.a2;
        d.Action[3] = k.a3;
        d.HearGuns = k.cavalry_to_guns;
        if (k.far_from_commander) {
            TCorps& c = Game->CrpsHQ[d.Crp];
            c.LX = static_cast<Word>(d.LX + 2);
            c.LY = d.LY;
        }
        if (k.pace >= 2) {
            EXPECT_TRUE(CountsDown(k.division, k.pace - 2, k.cavalry_to_guns)) << k.what;
        }
        if (k.pace - 1 <= 10) {
            EXPECT_FALSE(CountsDown(k.division, std::max(0, k.pace - 1), k.cavalry_to_guns))
                << k.what;
        }
    }
}

TEST_F(DivisionOrdersTest, AustrianPaceOfSevenCannotCountDownInThe1805Morning) {
    g().Current.Year = 1805;
    // Hiller's corps (5 + 4) div 2 = 4, +2 cavalry, +1 for a rest in entry 3:
    // P = 7.
    TDivision& d = dv(fx::kCoCavalry);
    d.Action[1] = kActionMarch;
    d.Action[2] = kActionMarch;
    d.Action[3] = kActionRest;
    // In the first eight hours not even two dice of 0 count it down.
    for (int pulse = 1; pulse <= 8; ++pulse) {
        Pulse = static_cast<Word>(pulse);
        EXPECT_FALSE(CountsDown(fx::kCoCavalry, 0, false)) << pulse;
    }
    // Later the same division counts down on two dice of 5 or less: P is 7.
    Pulse = 9;
    EXPECT_TRUE(CountsDown(fx::kCoCavalry, 5, false));
    EXPECT_FALSE(CountsDown(fx::kCoCavalry, 6, false));
}

TEST_F(DivisionOrdersTest, WaitingReturnsZeroAndShiftsTheHistory) {
    TDivision& d = dv(fx::kFrInfantry1);
    d.MovePulses = 3;
    d.Action[1] = kActionMarch;
    d.Action[2] = kActionEngage;
    d.Action[3] = kActionRest;
    ScriptedDice dice({{6, 5}, {6, 5}});  // the wait does not fall
    DiceGuard guard(dice);
    EXPECT_EQ(DivisionThinking(fx::kFrInfantry1), kActionNone);
    EXPECT_TRUE(dice.exhausted());
    EXPECT_EQ(d.MovePulses, 3);
    EXPECT_EQ(d.Action[1], kActionNone);
    EXPECT_EQ(d.Action[2], kActionMarch);
    EXPECT_EQ(d.Action[3], kActionEngage);
}

TEST_F(DivisionOrdersTest, MarchingToTheGunsCountsDownTwiceInOnePulse) {
    TDivision& d = dv(fx::kFrInfantry1);
    d.MovePulses = 3;
    d.HearGuns = true;
    ScriptedDice dice({{6, 0}, {6, 0}, {6, 0}, {6, 0}});
    DiceGuard guard(dice);
    EXPECT_EQ(DivisionThinking(fx::kFrInfantry1), kActionNone);
    EXPECT_TRUE(dice.exhausted());
    EXPECT_EQ(d.MovePulses, 1);
}

// ---------------------------------------------------------------------------
// Decisions.

TEST_F(DivisionOrdersTest, EnemyAcrossRoadlessHexsideIsNotInReach) {
    // Friant at (5,6); (5,7) is south across a hexside without road.
    LoneEnemyAt(5, 7);
    // No Random(10) + 30 for Engage: only the morale rest.
    ScriptedDice dice({{5, 4}});
    DiceGuard guard(dice);
    EXPECT_EQ(DivisionThinking(fx::kFrInfantry1), kActionRest);
    EXPECT_TRUE(dice.exhausted());
}

TEST_F(DivisionOrdersTest, EnemyAcrossRoadHexsideGivesEngageThirty) {
    // (6,6) lies across the road hexside 3 of (5,6).
    LoneEnemyAt(6, 6);
    ScriptedDice dice({{10, 0}, {6, 0}, {6, 0}, {5, 4}});
    DiceGuard guard(dice);
    EXPECT_EQ(DivisionThinking(fx::kFrInfantry1), kActionEngage);  // 30 against 4
    EXPECT_TRUE(dice.exhausted());
}

// A road across a major river carries nobody over once its bridge is down: the
// enemy on the far bank is out of reach, as across a hexside without road,
// and the division is not held engaging an enemy it cannot come at.
TEST_F(DivisionOrdersTest, EnemyAcrossABlownBridgeIsNotInReach) {
    struct Case {
        const char* what;
        Word damage;
        Word action;
        std::vector<std::pair<int, int>> dice;
    };
    const Case cases[] = {
        {"bridge standing", 0, kActionEngage, {{10, 0}, {6, 0}, {6, 0}, {5, 4}}},
        {"bridge down", 20, kActionRest, {{5, 4}}},
    };
    for (const Case& k : cases) {
        // (6,6) lies across the road hexside 3 of Friant's (5,6).
        LoneEnemyAt(6, 6);
        (*Map)(5, 6).River[3] = kRiverMajor;
        (*Map)(5, 6).BridgeNmbr[3] = 1;
        g().Bridges[1].Damage = k.damage;
        dv(fx::kFrInfantry1).Action = {};
        ScriptedDice dice;
        for (const auto& [n, v] : k.dice) dice.Add(n, v);
        DiceGuard guard(dice);
        EXPECT_EQ(DivisionThinking(fx::kFrInfantry1), k.action) << k.what;
        EXPECT_TRUE(dice.exhausted()) << k.what;
    }
}

// The enemy close by holds back only a division that must fall back; one
// free to fight keeps marching on its objective however near the enemy is.
TEST_F(DivisionOrdersTest, NearEnemyWeighsOnlyOnADivisionThatFallsBack) {
    struct Case {
        const char* what;
        int ex, ey;  // the lone enemy division
        Byte stance;
        bool on_objective;  // else its objective is Strasbourg, two hexes west
        std::vector<std::pair<int, int>> dice;
    };
    // Friant at (5,6), morale 7..12, no fatigue. Out of reach the objective
    // gives March 5 against a morale Rest of 4: March wins and no draw is
    // made for the enemy. Falling back next to the enemy, the retreat's
    // March 30 against Rest 29 + 4 on the objective wins only by the
    // 4 + 0..11 of the near enemy.
    const Case cases[] = {
        {"engaging, enemy 3 hexes off", 8, 6, kStanceEngage, false, {{6, 0}, {5, 4}}},
        {"engaging, enemy 4 hexes off", 9, 6, kStanceEngage, false, {{6, 0}, {5, 4}}},
        {"defending, enemy across a roadless hexside", 5, 7, kStanceDefend, false,
         {{6, 0}, {5, 4}}},
        {"falling back, enemy across a road hexside", 6, 6, kStanceFallBack, true,
         {{10, 0}, {10, 0}, {10, 9}, {5, 4}, {12, 0}}},
    };
    for (const Case& k : cases) {
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall in(fresh);
        for (int i = fx::kCoInfantry1; i <= fx::kCoIndependent; ++i) Game->Dvn[i].Active = false;
        TDivision& e = Game->Dvn[fx::kCoInfantry1];
        e.Active = true;
        e.LX = static_cast<Word>(k.ex);
        e.LY = static_cast<Word>(k.ey);
        TDivision& d = Game->Dvn[fx::kFrInfantry1];
        d.CurStance = k.stance;
        d.OX = k.on_objective ? d.LX : Word{3};
        d.OY = d.LY;
        ScriptedDice dice;
        for (const auto& [n, v] : k.dice) dice.Add(n, v);
        DiceGuard guard(dice);
        EXPECT_EQ(DivisionThinking(fx::kFrInfantry1), kActionMarch) << k.what;
        EXPECT_TRUE(dice.exhausted()) << k.what;
        EXPECT_NE(d.Route[1], kRouteEnd) << k.what;
        EXPECT_TRUE(d.Active) << k.what;
    }
}

TEST_F(DivisionOrdersTest, EnemyWithoutMoraleOrStrengthIsIgnored) {
    TDivision& e = LoneEnemyAt(6, 6);
    e.TacticalMorale = 0;
    ScriptedDice dice({{5, 1}});  // no enemy within 4: only the morale rest
    DiceGuard guard(dice);
    EXPECT_EQ(DivisionThinking(fx::kFrInfantry1), kActionRest);
    EXPECT_TRUE(dice.exhausted());
}

TEST_F(DivisionOrdersTest, EngageBeatsRestOnATie) {
    LoneEnemyAt(6, 6);
    TDivision& d = dv(fx::kFrInfantry1);
    d.OX = d.LX;  // on its objective
    d.OY = d.LY;
    d.Fatigue = 5;
    // Engage 30 + 2 + 0; Rest 20 + 2 (objective) + 0 (morale) + 10 (fatigue).
    ScriptedDice dice({{10, 2}, {6, 0}, {6, 0}, {10, 2}, {5, 0}});
    DiceGuard guard(dice);
    EXPECT_EQ(DivisionThinking(fx::kFrInfantry1), kActionEngage);
    EXPECT_TRUE(dice.exhausted());
}

TEST_F(DivisionOrdersTest, RestWinsWhenStrictlyLargerThanEngage) {
    LoneEnemyAt(6, 6);
    TDivision& d = dv(fx::kFrInfantry1);
    d.OX = d.LX;
    d.OY = d.LY;
    d.Fatigue = 5;
    ScriptedDice dice({{10, 2}, {6, 0}, {6, 0}, {10, 3}, {5, 0}});
    DiceGuard guard(dice);
    EXPECT_EQ(DivisionThinking(fx::kFrInfantry1), kActionRest);  // 33 against 32
    EXPECT_TRUE(dice.exhausted());
}

TEST_F(DivisionOrdersTest, MarchBeatsEngageOnATieAndStrayingTakesTheHeadquartersHex) {
    LoneEnemyAt(6, 6);
    TCorps& corps = g().CrpsHQ[fx::kFrCorps1];
    corps.LX = 5;  // (5,11): five hexes south of Friant at (5,6)
    corps.LY = 11;
    TDivision& d = dv(fx::kFrInfantry1);
    d.OX = 3;  // Strasbourg, not reached
    d.OY = 6;
    d.Urgency = kUrgencyRegular;
    d.Stragglers = 1;
    // Engage 30; March (5 + 5 for the objective, 5 to gather the stragglers)
    // doubled = 30.
    ScriptedDice dice({{10, 0}, {6, 0}, {6, 0}, {6, 5}, {5, 0}, {10, 0}, {10, 5}});
    DiceGuard guard(dice);
    EXPECT_EQ(DivisionThinking(fx::kFrInfantry1), kActionMarch);
    EXPECT_TRUE(dice.exhausted());
    EXPECT_EQ(d.OX, 5);
    EXPECT_EQ(d.OY, 11);
    EXPECT_NE(d.Route[1], kRouteEnd);  // planned afresh towards the headquarters
}

TEST_F(DivisionOrdersTest, DetachedDivisionDoesNotStray) {
    NoEnemies();
    TCorps& corps = g().CrpsHQ[fx::kFrCorps1];
    corps.LX = 5;
    corps.LY = 11;
    TDivision& d = dv(fx::kFrInfantry1);
    d.Detached = true;
    ScriptedDice dice({{5, 2}});
    DiceGuard guard(dice);
    EXPECT_EQ(DivisionThinking(fx::kFrInfantry1), kActionRest);
    EXPECT_EQ(d.OX, 0);
    EXPECT_EQ(d.OY, 0);
}

TEST_F(DivisionOrdersTest, AllScoresZeroDecidesNothing) {
    NoEnemies();
    TDivision& d = dv(fx::kFrInfantry1);
    d.Action[1] = kActionMarch;
    ScriptedDice dice({{5, 0}});
    DiceGuard guard(dice);
    EXPECT_EQ(DivisionThinking(fx::kFrInfantry1), kActionNone);
    EXPECT_EQ(d.Action[1], kActionNone);
    EXPECT_EQ(d.Action[2], kActionMarch);
}

TEST_F(DivisionOrdersTest, EngineerWorkWinsAtTheObjective) {
    NoEnemies();
    TDivision& d = dv(fx::kFrEngineers);
    d.OX = d.LX;
    d.OY = d.LY;
    d.CurStance = kStanceBuildBridge;
    ScriptedDice dice({{10, 9}, {5, 4}});  // Rest 29 + 4; Work 1 + 33
    DiceGuard guard(dice);
    EXPECT_EQ(DivisionThinking(fx::kFrEngineers), kActionEngineerWork);
}

TEST_F(DivisionOrdersTest, ObjectiveMarchPlansARoute) {
    NoEnemies();
    TDivision& d = dv(fx::kFrInfantry1);
    d.OX = 7;
    d.OY = 6;
    ScriptedDice dice({{6, 0}, {5, 0}});  // March 5, Rest 0
    DiceGuard guard(dice);
    EXPECT_EQ(DivisionThinking(fx::kFrInfantry1), kActionMarch);
    EXPECT_NE(d.Route[1], kRouteEnd);
}

TEST_F(DivisionOrdersTest, MarchWithoutObjectiveOrRouteIsRest) {
    NoEnemies();
    TDivision& d = dv(fx::kFrInfantry1);
    d.Stragglers = 1;
    // Stragglers: a draw below the urgency gives March 9; morale Rest 0.
    ScriptedDice dice({{5, 0}, {10, 0}, {10, 9}});
    DiceGuard guard(dice);
    EXPECT_EQ(DivisionThinking(fx::kFrInfantry1), kActionRest);
    // With a stored route the same march is carried out.
    d.Route[1] = kDirSouth;
    ScriptedDice again({{5, 0}, {10, 0}, {10, 9}});
    DiceGuard guard2(again);
    EXPECT_EQ(DivisionThinking(fx::kFrInfantry1), kActionMarch);
    EXPECT_EQ(d.Route[1], kDirSouth);
}

TEST_F(DivisionOrdersTest, ArtilleryStaysWithItsEscortUnlessTheCorpsIsOnTheNextHex) {
    NoEnemies();
    // Artillery III at (4,6) with Gudin beside it; its route leads to (5,6)
    // (direction 2 of an even column).
    for (bool corps_ahead : {true, false}) {
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall in(fresh);
        for (int i = fx::kCoInfantry1; i <= fx::kCoIndependent; ++i) Game->Dvn[i].Active = false;
        Game->Dvn[fx::kFrInfantry2].LX = 4;
        if (!corps_ahead) {
            Game->Dvn[fx::kFrInfantry1].LX = 7;
            Game->Dvn[fx::kFrCavalry].LX = 7;
        }
        TDivision& a = Game->Dvn[fx::kFrArtillery];
        a.Route[1] = kDirNorthEast;
        a.OX = 7;
        a.OY = 6;
        ScriptedDice dice({{6, 0}, {5, 2}});  // March 5, Rest 2
        DiceGuard guard(dice);
        EXPECT_EQ(DivisionThinking(fx::kFrArtillery), corps_ahead ? kActionMarch : kActionRest)
            << corps_ahead;
    }
}

TEST_F(DivisionOrdersTest, ArtilleryAloneMarchesFreely) {
    NoEnemies();
    TDivision& a = dv(fx::kFrArtillery);
    a.Route[1] = kDirNorthWest;  // nobody ahead, nobody beside it
    a.OX = 2;
    a.OY = 4;
    ScriptedDice dice({{6, 0}, {5, 2}});
    DiceGuard guard(dice);
    EXPECT_EQ(DivisionThinking(fx::kFrArtillery), kActionMarch);
}

TEST_F(DivisionOrdersTest, ShatteredCorpsPullsItsDivisionsBack) {
    NoEnemies();
    g().CrpsHQ[fx::kFrCorps1].CrpStance = kCrpStanceShattered;
    ScriptedDice dice({{5, 1}});
    DiceGuard guard(dice);
    DivisionThinking(fx::kFrInfantry1);
    EXPECT_EQ(dv(fx::kFrInfantry1).CurStance, kStanceFallBack);
}

// A division without morale, out of contact, looks at the distance R to the
// town it would retreat to: its corps' retreat town, or its army's
// communication centre when it has no corps. Beyond 3 hexes it falls back
// and March gains 10 to 19; otherwise Rest does. Friant at (5,6) has an
// objective two hexes east (March 5 + the die) and no enemy in sight.
TEST_F(DivisionOrdersTest, WithoutMoraleTheDistanceToTheRetreatTownDecides) {
    const struct {
        const char* name;
        bool inCorps;
        int retreatTown;  // the corps'
        int commSource;   // the army's
        int distance;     // of Ingolstadt, moved south of Friant
        int stance;
        Word action;
    } cases[] = {
        {"corps' retreat town 4 away", true, fx::kIngolstadt, fx::kStrasbourg, 4, kStanceFallBack,
         kActionMarch},
        {"corps' retreat town 3 away", true, fx::kIngolstadt, fx::kStrasbourg, 3, kStanceDefend,
         kActionRest},
        {"corps without retreat town", true, 0, fx::kIngolstadt, 4, kStanceDefend, kActionRest},
        {"no corps, centre 4 away", false, 0, fx::kIngolstadt, 4, kStanceFallBack, kActionMarch},
        {"no corps, centre 3 away", false, 0, fx::kIngolstadt, 3, kStanceDefend, kActionRest},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall in(fresh);
        for (int i = fx::kCoInfantry1; i <= fx::kCoIndependent; ++i) Game->Dvn[i].Active = false;
        TDivision& d = Game->Dvn[fx::kFrInfantry1];
        d.TacticalMorale = 0;
        d.OX = 7;
        d.OY = 6;
        if (!k.inCorps) d.Crp = 0;
        Game->CrpsHQ[fx::kFrCorps1].RetreatTown = static_cast<Byte>(k.retreatTown);
        Game->ArmyHQ[fx::kFrArmy].CommSource = static_cast<Byte>(k.commSource);
        TCities& town = Game->Cities[fx::kIngolstadt];
        town.LX = d.LX;
        town.LY = static_cast<Word>(d.LY + k.distance);
        ASSERT_EQ(Distance(town.LX, town.LY, d.LX, d.LY), k.distance);
        // The objective's die (March 5), then the morale draw of 10 to 19.
        ScriptedDice dice({{6, 0}, {10, 0}});
        DiceGuard guard(dice);
        EXPECT_EQ(DivisionThinking(fx::kFrInfantry1), k.action);
        EXPECT_EQ(d.CurStance, k.stance);
    }
}

TEST_F(DivisionOrdersTest, RetreatBuildsARouteToTheRetreatTown) {
    // Vincent (Hiller's corps) at (10,7) in contact, falling back, retreat town Linz.
    TDivision& d = dv(fx::kCoInfantry1);
    d.InContact = true;
    d.CurStance = kStanceFallBack;
    g().CrpsHQ[fx::kCoCorps1].RetreatTown = fx::kLinz;
    ScriptedDice dice({{10, 0}, {10, 0}});  // Engage (then 0), March 30
    DiceGuard guard(dice);
    EXPECT_EQ(DivisionThinking(fx::kCoInfantry1), kActionMarch);
    EXPECT_TRUE(dice.exhausted());
    EXPECT_EQ(d.OX, 12);
    EXPECT_EQ(d.OY, 6);
    EXPECT_NE(d.Route[1], kRouteEnd);
    EXPECT_TRUE(d.Active);
}

TEST_F(DivisionOrdersTest, StragglersInContactDrawTheUrgencyTestButGainNothing) {
    // Vincent at (10,7) in contact, defending, with stragglers: the urgency
    // draw is made, and neither the March nor the Rest draw that follows it
    // out of contact. Engage 30 + 0 wins either way.
    for (int urgency_draw : {0, 9}) {
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall in(fresh);
        TDivision& d = Game->Dvn[fx::kCoInfantry1];
        d.InContact = true;
        d.CurStance = kStanceDefend;
        d.Urgency = kUrgencyRegular;
        d.Fatigue = 4;
        d.Stragglers = 2;
        ScriptedDice dice({{10, 0}, {10, urgency_draw}});
        DiceGuard guard(dice);
        EXPECT_EQ(DivisionThinking(fx::kCoInfantry1), kActionEngage) << urgency_draw;
        EXPECT_TRUE(dice.exhausted()) << urgency_draw;
    }
}

struct SurrenderCase {
    int division;
    int side;
    int nation;
    int vp_change;
    const char* text;
};

TEST_F(DivisionOrdersTest, RetreatWithoutRouteSurrendersAtLowMorale) {
    const SurrenderCase cases[] = {
        {fx::kFrInfantry1, kFrance, kNationFrench, -3, "(French) Friant at 5,6 has surrendered!"},
        {fx::kCoInfantry1, kCoalition, kNationAustrian, 3,
         "(Austrian) Vincent at 10,7 has surrendered!"},
        {fx::kCoInfantry1, kCoalition, kNationRussian, 4,
         "(Russian) Vincent at 10,7 has surrendered!"},
    };
    for (const SurrenderCase& k : cases) {
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall in(fresh);
        RecordingWindow w;
        WindowGuard wg(w);
        Game->ArmyHQ[1].CommSource = 0;
        Game->ArmyHQ[2].CommSource = 0;
        Game->VPS.Current = 10;
        TDivision& d = Game->Dvn[k.division];
        d.Ntn = static_cast<Word>(k.nation);
        d.InContact = true;
        d.CurStance = kStanceFallBack;
        d.TacticalMorale = 3;
        ScriptedDice dice({{10, 0}, {10, 0}});
        DiceGuard guard(dice);
        bool surrendered = false;
        EXPECT_EQ(DivisionThinking(static_cast<Word>(k.division), surrendered), kActionNone);
        EXPECT_TRUE(surrendered);
        EXPECT_EQ(Game->VPS.Current, 10 + k.vp_change) << k.text;
        EXPECT_EQ(Game->VPS.Surrendered[k.side], 1);
        EXPECT_FALSE(d.Active);
        EXPECT_EQ(d.EntryTurn, kEntryRemoved);
        ASSERT_EQ(w.messages.size(), 1u);
        EXPECT_EQ(w.messages[0], k.text);
    }
}

TEST_F(DivisionOrdersTest, RetreatWithoutRouteKeepsAStoutDivision) {
    g().ArmyHQ[1].CommSource = 0;
    TDivision& d = dv(fx::kFrInfantry1);
    d.InContact = true;
    d.CurStance = kStanceFallBack;
    d.TacticalMorale = 4;
    ScriptedDice dice({{10, 0}, {10, 0}});
    DiceGuard guard(dice);
    bool surrendered = true;
    EXPECT_EQ(DivisionThinking(fx::kFrInfantry1, surrendered), kActionMarch);
    EXPECT_FALSE(surrendered);
    EXPECT_TRUE(d.Active);
    EXPECT_EQ(g().VPS.Surrendered[kFrance], 0);
}

TEST_F(DivisionOrdersTest, SurrenderInPlayByEmailIsKeptForTheDivisionsSide) {
    g().PBEM = true;
    DivisionSurrender(fx::kCoInfantry1);
    EXPECT_TRUE(window_.messages.empty());
    EXPECT_EQ(g().MsgList[1].Side, kCoalition);
    EXPECT_EQ(g().MsgList[1].MsgPlayback.str(), "(Austrian) Vincent at 10,7 has surrendered!");
}

}  // namespace
}  // namespace talvar
