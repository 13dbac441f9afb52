// Headquarters movement: corps headquarters follow their divisions, army
// headquarters follow their corps, both leave a trail of the day's steps.
#include <gtest/gtest.h>

#include "engine/records/globals.h"
#include "engine/command/hq_movement.h"
#include "tests/support/map_fixture.h"
#include "tests/support/scripted_dice.h"

namespace talvar {
namespace {

using test::DiceGuard;
using test::MapFixture;
using test::ScriptedDice;

// Builds small scenes on a clear 20 by 15 map for the headquarters movement functions. Each helper
// marks its record active and returns it, so a test can adjust it further.
class HQTest : public ::testing::Test {
protected:
    // Pulse is the hour of the day that trail entries record. Side 1 is human-controlled unless a
    // test changes it, and the army tests rely on that.
    HQTest() {
        Pulse = 1;
        g().Sides[1].Control = true;
    }

    TGame& g() { return fx_.game(); }

    // The start hex is set to the placed hex, so a corps starts its day where it is put. The trail
    // test changes StartY to create a return home.
    TCorps& Corps(int i, int side, int army, int x, int y) {
        TCorps& c = g().CrpsHQ[i];
        c.Active = true;
        c.Side = static_cast<Byte>(side);
        c.Army = static_cast<Byte>(army);
        c.LX = static_cast<Word>(x);
        c.LY = static_cast<Word>(y);
        c.StartX = c.LX;
        c.StartY = c.LY;
        return c;
    }

    // Divisions default to defending French infantry. The stance matters because a routed division
    // is left out of the corps' choice of where to go.
    TDivision& Division(int i, int crp, int x, int y, Byte type = kTroopInfantry,
                        int side = kFrance) {
        TDivision& d = fx_.PlaceDivision(i, static_cast<Byte>(side), x, y);
        d.Crp = static_cast<Byte>(crp);
        d.TrType = type;
        d.CurStance = kStanceDefend;
        return d;
    }

    // As with Corps, the start hex equals the placed hex.
    TArmy& Army(int a, int side, int x, int y) {
        TArmy& r = g().ArmyHQ[a];
        r.Active = true;
        r.Side = static_cast<Byte>(side);
        r.LX = static_cast<Word>(x);
        r.LY = static_cast<Word>(y);
        r.StartX = r.LX;
        r.StartY = r.LY;
        return r;
    }

    MapFixture fx_{20, 15};
};

// The objective is (10,5) and each division stands straight south of it. Artillery 3 hexes away
// counts 6. Cavalry 5 away counts 5 / 3 = 1, with the fraction dropped. Infantry 2 away counts 2.
TEST_F(HQTest, WeightedDistanceCountsArtilleryDoubleAndCavalryAThird) {
    TCorps& c = Corps(1, kFrance, 1, 2, 2);
    c.OX[1] = 10;
    c.OY[1] = 5;
    Division(1, 1, 10, 8, kTroopArtillery);
    Division(2, 1, 10, 10, kTroopCavalry);
    Division(3, 1, 10, 7, kTroopInfantry);
    EXPECT_EQ(WeightedDivisionDistance(1, 1), 6);
    EXPECT_EQ(WeightedDivisionDistance(1, 2), 1);
    EXPECT_EQ(WeightedDivisionDistance(1, 3), 2);
}

// In the first call, division 1 at (10,5) leads towards the objective at (10,2), so the corps
// steps from row 7 to 6; the detached and the routed division are two days unsupplied and still do
// not draw it back. In the second call, the ordinary tail division on row 10 is one day
// unsupplied, and the corps steps back towards it, to row 8.
TEST_F(HQTest, CorpsGoesToTheHeadOfItsColumnUnlessADivisionIsUnsupplied) {
    TCorps& c = Corps(1, kFrance, 1, 10, 7);
    c.OX[1] = 10;
    c.OY[1] = 2;
    Division(1, 1, 10, 5);                          // nearest the objective
    TDivision& tail = Division(2, 1, 10, 10);       // farther back
    TDivision& detached = Division(3, 1, 10, 14);
    detached.Detached = true;
    detached.DaysWOSpls = 2;
    TDivision& routed = Division(4, 1, 10, 13);
    routed.CurStance = kStanceRout;
    routed.DaysWOSpls = 2;
    CorpsMovement();
    EXPECT_EQ(c.LY, 6);

    c.LY = 7;
    tail.DaysWOSpls = 1;
    CorpsMovement();
    EXPECT_EQ(c.LY, 8);
}

// Three hours give three steps, from row 12 to 9. Each trail entry keeps the hex the corps left,
// the hour and direction 1 (towards lower rows), and an entry with direction 0 ends the trail. The
// stored route holds two more steps after the last one taken, then a 0.
TEST_F(HQTest, CorpsTakesOneStepPerCallAndRecordsIt) {
    TCorps& c = Corps(1, kFrance, 1, 10, 12);
    c.OX[1] = 10;
    c.OY[1] = 5;
    Division(1, 1, 10, 5);
    for (Pulse = 1; Pulse <= 3; ++Pulse) CorpsMovement();
    EXPECT_EQ(c.LY, 9);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(c.Playback[k].x, 10);
        EXPECT_EQ(c.Playback[k].y, 13 - k);
        EXPECT_EQ(c.Playback[k].hour, k);
        EXPECT_EQ(c.Playback[k].dir, 1);
    }
    EXPECT_EQ(c.Playback[4].dir, 0);
    EXPECT_EQ(c.Route[1], 1);
    EXPECT_EQ(c.Route[2], 1);
    EXPECT_EQ(c.Route[3], 0);
}

// The first call's single step reaches row 11, just short of the enemy band, and is recorded.
TEST_F(HQTest, CorpsCrossesEnemyGroundWhenNoRouteStaysOnItsOwn) {
    TCorps& c = Corps(1, kFrance, 1, 10, 12);
    c.OX[1] = 10;
    c.OY[1] = 5;
    Division(1, 1, 10, 5);
    // A band of enemy-held ground across the whole map cuts every route over
    // own and neutral ground; the second search only avoids enemy troops.
    for (int x = 1; x <= 20; ++x) fx_.SetControl(x, 10, kCoalition);
    CorpsMovement();
    EXPECT_EQ(c.LX, 10);
    EXPECT_EQ(c.LY, 11);
    EXPECT_EQ(c.Playback[1].dir, 1);

    // Enemy troops on the band as well: no route at all, and no step.
    for (int x = 1; x <= 20; ++x) Division(40 + x, 0, x, 10, kTroopInfantry, kCoalition);
    // With enemy divisions on every hex of row 10 neither search finds a way: the corps stays on
    // row 11, its route is emptied and no second trail entry is written.
    CorpsMovement();
    EXPECT_EQ(c.LY, 11);
    EXPECT_EQ(c.Route[1], 0);
    EXPECT_EQ(c.Playback[2].dir, 0);
}

// The road runs 12 hexes north from (10,14), so the reach of the route search does not stop the
// corps. Eleven calls bring it to row 3, but the trail holds only ten entries; the tenth is the
// hex it left on row 5 in hour 10.
TEST_F(HQTest, TrailKeepsTenStepsAndAReturnHomeOverwritesTheFirst) {
    TCorps& c = Corps(1, kFrance, 1, 10, 14);
    Division(1, 1, 10, 2);
    int x = 10, y = 14;
    fx_.RoadPath(x, y, 1, 12);  // a road: the route search reaches that far
    for (Pulse = 1; Pulse <= 11; ++Pulse) CorpsMovement();
    EXPECT_EQ(c.LY, 3);
    EXPECT_EQ(c.Playback[10].y, 5);
    EXPECT_EQ(c.Playback[10].hour, 10);  // the eleventh step is not recorded

    // Back onto the day's start hex.
    TCorps& d = Corps(2, kFrance, 1, 5, 9);
    // Corps 2 started the day on row 8 and went south to row 9 in hours 1 and 2 (direction 4). Now
    // it must march north to its division on row 4.
    d.StartY = 8;
    d.Playback[1] = TLocation{5, 7, 1, 4};
    d.Playback[2] = TLocation{5, 8, 2, 4};
    Division(2, 2, 5, 4);
    Pulse = 3;
    // Stepping back onto the start hex writes the new entry into the first slot (row 9, hour 3,
    // direction 1). The second entry stays and no third is added.
    CorpsMovement();
    EXPECT_EQ(d.LY, 8);
    EXPECT_EQ(d.Playback[1].y, 9);
    EXPECT_EQ(d.Playback[1].hour, 3);
    EXPECT_EQ(d.Playback[1].dir, 1);
    EXPECT_EQ(d.Playback[2].y, 8);
    EXPECT_EQ(d.Playback[3].dir, 0);
}

// A computer army re-picks the corps it follows with a chance set by the
// nearest enemy division, and picks the strongest corps nearest the enemy.
struct RepickCase {
    // Rows between the army and the French division placed straight south of it.
    int enemyDistance;
    // The scripted percentile draw that the repick chance is tested against.
    int draw;
    bool repicks;
};

class ArmyRepick : public HQTest, public ::testing::WithParamInterface<RepickCase> {};

// By the scores beside the two corps, corps 2 is the better pick. A repick switches the army to
// it, sets the army's objective to corps 2's row 5 and moves it one row south.
TEST_P(ArmyRepick, ChanceByEnemyDistance) {
    const RepickCase rc = GetParam();
    g().Sides[2].Control = false;
    TArmy& a = Army(2, kCoalition, 3, 2);
    a.AttachHQ = 1;
    Corps(1, kCoalition, 2, 3, 2).Infantry = 20;   // 10 - 10 + 100 = 100
    Corps(2, kCoalition, 2, 3, 5).Infantry = 40;   // 20 - 7 + 100 = 113
    Corps(3, kFrance, 1, 3, 12);                   // the enemy's headquarters
    Division(30, 0, 3, 2 + rc.enemyDistance, kTroopInfantry, kFrance);
    ScriptedDice dice({{100, rc.draw}});
    DiceGuard dg(dice);
    ArmyMovement();
    EXPECT_TRUE(dice.exhausted());
    EXPECT_EQ(a.AttachHQ, rc.repicks ? 2 : 1);
    if (rc.repicks) {
        EXPECT_EQ(a.OY, 5);
        EXPECT_EQ(a.LY, 3);  // and goes one step towards it
    }
}

// Read in pairs, each distance has a draw at which the repick stops: 3 away repicks on 79 but not
// on 80, and 10 away on 39 but not on 40. An enemy 1 away gives a repick even on 99.
INSTANTIATE_TEST_SUITE_P(Table, ArmyRepick,
                         ::testing::Values(RepickCase{1, 99, true}, RepickCase{3, 79, true},
                                           RepickCase{3, 80, false}, RepickCase{5, 59, true},
                                           RepickCase{10, 39, true}, RepickCase{10, 40, false}));

// France is human-controlled by the fixture. So although the enemy is one hex away and corps 2 is
// stronger, the army keeps corps 1 and, already on its hex, does not move.
TEST_F(HQTest, HumanArmyKeepsTheCorpsItsPlayerChose) {
    TArmy& a = Army(1, kFrance, 3, 2);
    a.AttachHQ = 1;
    Corps(1, kFrance, 1, 3, 2);
    Corps(2, kFrance, 1, 3, 6).Infantry = 90;
    Division(30, 0, 3, 3, kTroopInfantry, kCoalition);
    ScriptedDice dice({{100, 0}});
    DiceGuard dg(dice);
    ArmyMovement();
    EXPECT_EQ(a.AttachHQ, 1);
    EXPECT_EQ(a.LY, 2);
}

// The army headquarters at (5,2) follows corps 1 at (5,12); corps 2 of the
// army stands right behind it at (5,1).
class ArmyStep : public HQTest {
protected:
    // Every test here scripts a percentile draw of 0 through Move.
    ArmyStep() {
        TArmy& a = Army(1, kFrance, 5, 2);
        a.AttachHQ = 1;
        Corps(1, kFrance, 1, 5, 12);
        Corps(2, kFrance, 1, 5, 1);
    }
    void Move() {
        ScriptedDice dice({{100, 0}});
        DiceGuard dg(dice);
        ArmyMovement();
    }
};

// The army's step to row 3 would leave it 4 rows from the enemy corps on row 7, so the step is
// undone. The army stays on row 2, keeps corps 1's row 12 as its objective and records nothing.
TEST_F(ArmyStep, StepTowardsAnEnemyHeadquartersIsTakenBack) {
    Corps(3, kCoalition, 2, 5, 7);  // 5 away, 4 after the step
    Move();
    EXPECT_EQ(g().ArmyHQ[1].LY, 2);
    EXPECT_EQ(g().ArmyHQ[1].OY, 12);
    EXPECT_EQ(g().ArmyHQ[1].Playback[1].dir, 0);
}

// An own division on row 3 allows the step even 4 rows from the enemy, and the trail keeps the hex
// it left, row 2. With the division gone and the enemy moved to row 10, the next step to row 4
// leaves 6 rows between them and stands.
TEST_F(ArmyStep, StepStandsOnAnOwnDivisionOrFarFromTheEnemy) {
    Corps(3, kCoalition, 2, 5, 7);
    Division(1, 1, 5, 3);
    Move();
    EXPECT_EQ(g().ArmyHQ[1].LY, 3);
    EXPECT_EQ(g().ArmyHQ[1].Playback[1].y, 2);

    g().CrpsHQ[3].LY = 10;  // more than 5 away after the next step
    g().Dvn[1].Active = false;
    Move();
    EXPECT_EQ(g().ArmyHQ[1].LY, 4);
}

// With its operations threatened, the army takes the entry point (5,1) as its objective and steps
// onto it. Corps 2 is first moved off that hex to row 14.
TEST_F(ArmyStep, ThreatenedArmyFallsBackOnItsLineOfCommunication) {
    TArmy& a = g().ArmyHQ[1];
    a.ThreatOps = true;
    a.EnterPtX = 5;
    a.EnterPtY = 1;
    a.OOSThreat = 1;
    g().CrpsHQ[2].LY = 14;
    Move();
    EXPECT_EQ(a.OY, 1);
    EXPECT_EQ(a.LY, 1);
}

// Army 1 has side 0 and is deactivated. Army 2 follows no corps (AttachHQ stays 0) and stays at
// (8,8). The single scripted draw is still used up.
TEST_F(HQTest, ArmyWithoutSideIsTakenOffAndOneWithoutObjectiveStays) {
    TArmy& gone = Army(1, 0, 3, 3);
    TArmy& idle = Army(2, kCoalition, 8, 8);
    g().Sides[2].Control = true;
    ScriptedDice dice({{100, 0}});
    DiceGuard dg(dice);
    ArmyMovement();
    EXPECT_TRUE(dice.exhausted());
    EXPECT_FALSE(gone.Active);
    EXPECT_EQ(idle.LX, 8);
    EXPECT_EQ(idle.LY, 8);
}

}  // namespace
}  // namespace talvar
