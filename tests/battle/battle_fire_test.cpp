// Fire in a pitched battle: the modifier chain of a division's fire, its
// dice, the hits booked and shifted, and the dealing of hits as Losses.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "battle/battle_setup.h"
#include "battle/fire.h"
#include "engine/records/globals.h"
#include "tests/support/battle_fixture.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/scripted_dice.h"

namespace talvar {
namespace {

using test::kBattleX;
using test::kBattleY;
using test::PlaceDivision;
namespace fx = test::fx;

// Divisions of the battle of these tests.
constexpr int kFrInf = 1;     // 12 points, corps 1
constexpr int kCoInf = 2;     // 12 points, corps 3
constexpr int kFrCav = 3;     // 6 points, corps 1
constexpr int kCoIndep = 4;   // 10 points, no corps
constexpr int kFrArty = 5;    // 4 points, corps 1
constexpr int kFrEng = 6;     // 2 points, corps 1

// A pitched battle in round 1 at full intensity, every corps entry at
// neutral command, nobody fortified, tired or across a river.
class Fire : public test::BattleCampaign {
protected:
    // Every case of this file starts from the battle built here, with six divisions placed and the
    // battle slot then filled by the two checks. Each corps entry is set to neutral command, both
    // sides get intensity 3 in all four rounds, side 1 defends and side 2 makes a probing attack,
    // and the round is 1.
    void SetUp() override {
        test::ClearDivisions(g());
        ClearBattleHex();
        PlaceDivision(g(), kFrInf, kFrance, fx::kFrCorps1, kTroopInfantry, 12);
        PlaceDivision(g(), kCoInf, kCoalition, fx::kCoCorps1, kTroopInfantry, 12);
        PlaceDivision(g(), kFrCav, kFrance, fx::kFrCorps1, kTroopCavalry, 6);
        PlaceDivision(g(), kCoIndep, kCoalition, 0, kTroopInfantry, 10);
        PlaceDivision(g(), kFrArty, kFrance, fx::kFrCorps1, kTroopArtillery, 4);
        PlaceDivision(g(), kFrEng, kFrance, fx::kFrCorps1, kTroopEngineers, 2);
        // ASSERT_TRUE ends SetUp at the first failing check, so no case runs on a battle the
        // checks rejected.
        ASSERT_TRUE(CheckCombatPhase());
        ASSERT_TRUE(CheckForIllegalBattle());
        // slot() below reads the same slot 1, so every edit the cases make lands in the battle
        // marked current.
        g().CurBattle = 1;
        TBattleList& b = slot();
        for (int s = 1; s <= 2; ++s) {
            // Corps entries are counted from 1 up to CorpsNmbr[s]; an entry whose pcrp is 0 keeps
            // its CommandMod.
            for (int k = 1; k <= b.CorpsNmbr[s]; ++k)
                if (b.BtlCorps[k][s].pcrp != 0) b.BtlCorps[k][s].CommandMod = kCommandModNeutral;
            // Intensity 3 is the 100% baseline: the cases below expect 50 at intensity 0 and 120
            // at intensity 4.
            for (int r = 1; r <= 4; ++r) b.BtlIntensity[s][r] = 3;
            // These plans are the defaults; the plan 1 and plan 5 cases overwrite one side's
            // entry.
            b.BattlePlan[s] = s == 1 ? kPlanDefend : kPlanProbingAttack;
        }
        b.Round = 1;
    }
    // BtlList is indexed from 1, matching CurBattle set above.
    TBattleList& slot() { return g().BtlList[1]; }
};

// A row of the modifier table: the firing division, an edit to game and battle made before the
// call, the percentage expected in the out parameter, and the dice count expected back.
struct FireCase {
    const char* name;
    int dvn;
    std::function<void(TGame&, TBattleList&)> set;
    Integer pct;
    Word dice;
};

// Committed_Dice returns the division's dice and writes the percentage it used into its second
// argument.
TEST_F(Fire, TheModifierChainOfADivisionsFire) {
    // The baseline cases use this no-op edit, so they test the fixture as it stands.
    const auto none = [](TGame&, TBattleList&) {};
    // Each dice count is strength times pct / 100, rounded down. 12 points at 135% give 16.2, so
    // 16; 12 at 92% give 11.04, so 11; 6 cavalry at 125% give 7.5, so 7; 4 artillery at 70% give
    // 2.8, so 2. Only the two pct-0 cases of plan 1 break this, expecting one die.
    const FireCase cases[] = {
        {"regular infantry, nothing else", kFrInf, none, 100, 12},
        {"cavalry superiority 4 and green: 150 then 135, 16 dice", kFrInf,
         [](TGame& g, TBattleList& b) {
             // Side and level must both be set. Level 4 for the firer's own side gives 150, and
             // green quality then takes 10% of that, leaving 135.
             b.CavSd = kFrance;
             b.CavSuper = 4;
             g.Dvn[kFrInf].Quality = kQualityGreen;
         },
         135, 16},
        {"superiority 2", kFrInf, [](TGame&, TBattleList& b) { b.CavSd = kFrance, b.CavSuper = 2; }, 125, 15},
        {"superiority 3", kFrInf, [](TGame&, TBattleList& b) { b.CavSd = kFrance, b.CavSuper = 3; }, 133, 15},
        {"the enemy's superiority does nothing for us", kFrInf,
         [](TGame&, TBattleList& b) { b.CavSd = kCoalition, b.CavSuper = 4; }, 100, 12},
        {"a fortified defender doubles", kFrInf,
         [](TGame&, TBattleList& b) { b.FortMod = 1, b.AtkSd = kCoalition; }, 200, 24},
        {"a fortified veteran defender is held at 200", kFrInf,
         [](TGame& g, TBattleList& b) {
             // With the Coalition attacking, the French division is the fortified defender; the
             // veteran bonus on top of the doubling still ends at the 200 cap.
             b.FortMod = 1, b.AtkSd = kCoalition;
             g.Dvn[kFrInf].Quality = kQualityVeteran;
         },
         200, 24},
        {"a green attacker on works: 90 / 3 = 30, held at 33", kFrInf,
         [](TGame& g, TBattleList& b) {
             // Here France is the attacker against works: 90 for green, divided by 3, gives 30,
             // which the 33 floor lifts.
             b.FortMod = 1, b.AtkSd = kFrance;
             g.Dvn[kFrInf].Quality = kQualityGreen;
         },
         33, 3},
        {"plan 5 on either side holds everyone at 30", kCoInf,
         [](TGame&, TBattleList& b) { b.BattlePlan[2] = kPlanAtkWithdraw; }, 30, 3},
        {"plan 5 also holds the other side", kFrInf,
         [](TGame&, TBattleList& b) { b.BattlePlan[2] = kPlanAtkWithdraw; }, 30, 3},
        {"plan 1 without infantry: the enemy's infantry rolls 1 die", kCoInf,
         [](TGame&, TBattleList& b) { b.BattlePlan[1] = kPlanDefWithdraw, b.InfTotal[1] = 0; }, 0, 1},
        {"plan 1 without infantry: artillery rolls 1 die", kFrArty,
         [](TGame&, TBattleList& b) { b.BattlePlan[1] = kPlanDefWithdraw, b.InfTotal[1] = 0; }, 0, 1},
        {"plan 1 without infantry: cavalry fires on", kFrCav,
         [](TGame&, TBattleList& b) { b.BattlePlan[1] = kPlanDefWithdraw, b.InfTotal[1] = 0; }, 100, 6},
        {"plan 1 with infantry halves, fatigue 9 against 50 gives 10, held at 33", kFrInf,
         [](TGame& g, TBattleList& b) {
             // Side 1 withdrawing with infantry present halves 100 to 50, fatigue 9 brings it to
             // 10, and the floor makes it 33.
             b.BattlePlan[1] = kPlanDefWithdraw;
             g.Dvn[kFrInf].Fatigue = 9;
         },
         33, 3},
        {"fatigue 2 costs 8", kFrInf, [](TGame& g, TBattleList&) { g.Dvn[kFrInf].Fatigue = 2; }, 92, 11},
        {"a division without corps fires at 33", kCoIndep, none, 33, 3},
        {"a corps without an entry keeps command neutral", kFrInf,
         [](TGame& g, TBattleList&) { g.Dvn[kFrInf].Crp = fx::kFrCorps2; }, 100, 12},
        {"command 62 and plan bonus 25", kFrInf,
         [](TGame&, TBattleList& b) {
             // BtlCorps[1][1] is corps entry 1 of side 1, and BonusMod[1][1] is side 1's bonus for
             // round 1, the fixture's current round.
             b.BtlCorps[1][1].CommandMod = 62;
             b.BonusMod[1][1] = 25;
         },
         186, 22},
        {"command 40 and plan bonus -10", kFrInf,
         [](TGame&, TBattleList& b) {
             // Here the lower command and a negative bonus give 64; 12 × 64 / 100 = 7.68, so 7
             // dice.
             b.BtlCorps[1][1].CommandMod = 40;
             b.BonusMod[1][1] = -10;
         },
         64, 7},
        {"a flank corps, held at 200", kFrInf, [](TGame&, TBattleList& b) { b.BtlCorps[1][1].flank = true; }, 200,
         24},
        {"intensity 0", kFrInf, [](TGame&, TBattleList& b) { b.BtlIntensity[1][1] = 0; }, 50, 6},
        {"intensity 4", kFrInf, [](TGame&, TBattleList& b) { b.BtlIntensity[1][1] = 4; }, 120, 14},
        {"before the first round: no intensity and no bonus", kFrInf,
         [](TGame&, TBattleList& b) {
             // At round 0 neither the round-1 intensity of 0 nor the bonus of 50 is applied, so
             // the result stays at 100.
             b.Round = 0;
             b.BtlIntensity[1][1] = 0;
             b.BonusMod[1][1] = 50;
         },
         100, 12},
        {"the French army commander within 2", kFrInf,
         [](TGame& g, TBattleList&) { g.ArmyHQ[fx::kFrArmy].LX = kBattleX + 2; g.ArmyHQ[fx::kFrArmy].LY = kBattleY; },
         133, 15},
        {"a French division without army has no commander at hand", kFrInf,
         [](TGame& g, TBattleList&) {
             // The headquarters stands on the battle hex, but with Army 0 the division belongs to
             // no army, so no commander bonus applies.
             g.ArmyHQ[fx::kFrArmy].LX = kBattleX, g.ArmyHQ[fx::kFrArmy].LY = kBattleY;
             g.Dvn[kFrInf].Army = 0;
         },
         100, 12},
        {"the Coalition commander gives nothing", kCoInf,
         [](TGame& g, TBattleList&) { g.ArmyHQ[fx::kCoArmy].LX = kBattleX, g.ArmyHQ[fx::kCoArmy].LY = kBattleY; },
         100, 12},
        {"an elite division at the battle", kFrInf,
         [](TGame& g, TBattleList&) { g.Dvn[kFrCav].Quality = kQualityElite; }, 125, 15},
        {"an elite division counts itself", kFrInf,
         [](TGame& g, TBattleList&) { g.Dvn[kFrInf].Quality = kQualityElite; }, 162, 19},
        {"the enemy's elite does nothing for us", kFrInf,
         [](TGame& g, TBattleList&) { g.Dvn[kCoInf].Quality = kQualityElite; }, 100, 12},
        {"across a river with the side that crossed", kFrInf,
         [](TGame& g, TBattleList& b) {
             // Both the battle's crossing side and the division's own CrossRiver flag are needed;
             // the next case sets only the battle's and keeps 100.
             b.CrossedRiver = kFrance;
             g.Dvn[kFrInf].CrossRiver = true;
         },
         50, 6},
        {"not across a river itself", kFrInf, [](TGame&, TBattleList& b) { b.CrossedRiver = kFrance; }, 100, 12},
        {"three days without supply for a player's side", kFrInf,
         [](TGame& g, TBattleList&) { g.Dvn[kFrInf].DaysWOSpls = 3; }, 85, 10},
        {"no supply test for the computer's side", kCoInf,
         [](TGame& g, TBattleList&) { g.Dvn[kCoInf].DaysWOSpls = 3; }, 100, 12},
        {"long without supply: 5, then held at 33", kFrInf,
         [](TGame& g, TBattleList&) { g.Dvn[kFrInf].DaysWOSpls = 25; }, 33, 3},
        {"a corps without morale", kFrInf,
         [](TGame& g, TBattleList&) { g.CrpsHQ[fx::kFrCorps1].AvgMorale = 0; }, 50, 6},
        {"cavalry in the clear", kFrCav, none, 100, 6},
        {"cavalry in broken ground", kFrCav, [](TGame&, TBattleList& b) { b.Terrain = kTerrainBroken; }, 125, 7},
        {"cavalry in woods", kFrCav, [](TGame&, TBattleList& b) { b.Terrain = kTerrainWoods; }, 70, 4},
        {"cavalry in marsh", kFrCav, [](TGame&, TBattleList& b) { b.Terrain = kTerrainMarsh; }, 60, 3},
        {"cavalry in rough ground", kFrCav, [](TGame&, TBattleList& b) { b.Terrain = kTerrainRough; }, 60, 3},
        {"cavalry in a town", kFrCav, [](TGame&, TBattleList& b) { b.Terrain = kTerrainTown; }, 80, 4},
        {"artillery in the clear", kFrArty, none, 120, 4},
        {"artillery in broken ground", kFrArty, [](TGame&, TBattleList& b) { b.Terrain = kTerrainBroken; }, 90, 3},
        {"artillery in woods", kFrArty, [](TGame&, TBattleList& b) { b.Terrain = kTerrainWoods; }, 80, 3},
        {"artillery in marsh", kFrArty, [](TGame&, TBattleList& b) { b.Terrain = kTerrainMarsh; }, 75, 3},
        {"artillery in rough ground", kFrArty, [](TGame&, TBattleList& b) { b.Terrain = kTerrainRough; }, 70, 2},
        {"artillery in a town", kFrArty, [](TGame&, TBattleList& b) { b.Terrain = kTerrainTown; }, 110, 4},
        {"engineers ignore the ground", kFrEng, [](TGame&, TBattleList& b) { b.Terrain = kTerrainRough; }, 100, 2},
    };
    // Each case edits a full copy of the game and restores it afterwards, so no edit leaks into
    // the next case.
    for (const FireCase& c : cases) {
        SCOPED_TRACE(c.name);
        // MakeCampaign supplies a holder whose game receives a whole copy of the current game
        // before the edit.
        test::Campaign saved = test::MakeCampaign();
        *saved.game = g();
        c.set(g(), slot());
        // Presetting -1 makes a call that never writes pct fail the check below.
        Integer pct = -1;
        EXPECT_EQ(Committed_Dice(static_cast<Word>(c.dvn), pct), c.dice);
        EXPECT_EQ(pct, c.pct);
        // Restoring here also undoes the edits made to slot(), since the battle list is part of
        // the game.
        g() = *saved.game;
    }
}

// Cavalry totals of side 1 and side 2, with the side and level FigureMods is expected to record.
struct SuperiorityCase {
    int cav1, cav2;
    Word side, level;
};

TEST_F(Fire, CavalrySuperiorityBands) {
    // The bands follow the larger total divided by the smaller. 20/9 ≈ 2.2 gives level 2, 20/6 ≈
    // 3.3 gives 3, and 20/5 and 12/3 give 4; 9/5 = 1.8 gives nothing, and 12/4 gives level 3. An
    // opponent with no cavalry gives level 2, not 4, and two zero totals give no side.
    const SuperiorityCase cases[] = {
        {20, 9, kFrance, 2}, {20, 6, kFrance, 3}, {20, 5, kFrance, 4}, {20, 0, kFrance, 2},
        {9, 5, 0, 0},        {5, 9, 0, 0},        {10, 10, 0, 0},      {0, 0, 0, 0},
        {0, 12, kCoalition, 2}, {3, 12, kCoalition, 4}, {4, 12, kCoalition, 3},
    };
    for (const SuperiorityCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cav1 << " against " << c.cav2);
        slot().CavTotal[1] = static_cast<Word>(c.cav1);
        slot().CavTotal[2] = static_cast<Word>(c.cav2);
        // Presetting 7 makes any field FigureMods fails to write show up as a mismatch.
        slot().CavSd = 7;
        slot().CavSuper = 7;
        // FigureMods recomputes superiority from the CavTotal values just set. No restore follows,
        // because each case overwrites the same four fields.
        FigureMods();
        EXPECT_EQ(slot().CavSd, c.side);
        EXPECT_EQ(slot().CavSuper, c.level);
    }
}

TEST_F(Fire, FortificationAndRiverCrossingOfTheBattle) {
    struct Case {
        const char* name;
        Byte terrain;
        // Moved away, the town goes to 6,10.
        int townX;            // Ingolstadt (fortified) moved onto the battle hex when set
        int crossers1, crossers2;
        Word fort, river;
    };
    const Case cases[] = {
        {"a fortified town on the hex", kTerrainTown, kBattleX, 0, 0, 1, 0},
        {"a town elsewhere", kTerrainTown, 0, 0, 0, 0, 0},
        {"the town's works count only on town terrain", kTerrainClear, kBattleX, 0, 0, 0, 0},
        {"more French crossed", kTerrainClear, 0, 2, 1, 0, kFrance},
        {"more Austrians crossed", kTerrainClear, 0, 0, 1, 0, kCoalition},
        {"as many on each side", kTerrainClear, 0, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBattleList& b = slot();
        // Both results are preset to values no case expects (3 is neither side nor 0), so each
        // must be written by FigureMods.
        b.FortMod = 0;
        b.CrossedRiver = 3;
        b.Terrain = c.terrain;
        TCities& town = g().Cities[fx::kIngolstadt];
        town.LX = static_cast<Word>(c.townX ? kBattleX : 6);
        town.LY = static_cast<Word>(c.townX ? kBattleY : 10);
        // crossers1 counts French crossers (infantry first, then cavalry) and crossers2 counts
        // Coalition crossers. The side with more crossers gets the river, and a tie gives 0.
        g().Dvn[kFrInf].CrossRiver = c.crossers1 >= 1;
        g().Dvn[kFrCav].CrossRiver = c.crossers1 >= 2;
        g().Dvn[kCoInf].CrossRiver = c.crossers2 >= 1;
        FigureMods();
        EXPECT_EQ(b.FortMod, c.fort);
        EXPECT_EQ(b.CrossedRiver, c.river);
    }
}

TEST_F(Fire, ToHitNumbersAndTheTwoDiceRolls) {
    // With no edits, the to-hit numbers are 10 for infantry, 9 for cavalry, 8 for artillery and 0
    // for engineers.
    EXPECT_EQ(Figure_ToHit(kFrInf), 10);
    EXPECT_EQ(Figure_ToHit(kFrCav), 9);
    EXPECT_EQ(Figure_ToHit(kFrArty), 8);
    EXPECT_EQ(Figure_ToHit(kFrEng), 0);

    struct Case {
        const char* name;
        Word dice, toHit;
        std::vector<int> draws;  // Random(6) results, two per die
        Word hits;
    };
    // A draw v of Random(6) is a face of v + 1, and a die hits when its two faces sum to at least
    // toHit. For 5,3 the faces are 6 and 4, summing to 10, a hit; 4,4 gives 5+5, a hit; 3,4 gives
    // 4+5 = 9, a miss.
    const Case cases[] = {
        {"6+4 and 5+5 hit 10, 4+5 misses", 3, 10, {5, 3, 4, 4, 3, 4}, 2},
        {"2 is the least roll", 1, 2, {0, 0}, 1},
        {"12 is the most", 2, 12, {5, 5, 5, 4}, 1},
        {"to-hit 0: every roll hits", 2, 0, {0, 0, 0, 1}, 2},
        {"no dice, no draws", 0, 8, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedDice dice;
        // Every draw is registered for Random(6), the range RollTheDice is expected to ask for.
        for (int v : c.draws) dice.Add(6, v);
        test::DiceGuard guard(dice);
        EXPECT_EQ(RollTheDice(kFrInf, c.dice, c.toHit, kFrance), c.hits);
        // Every scripted draw must be used, which with the draw lists above means two draws per
        // die and none for zero dice.
        EXPECT_TRUE(dice.exhausted());
    }
}

// The firer's arm decides the counter: infantry books infantry hits, cavalry cavalry hits,
// artillery artillery hits, and engineers book none. The counters are indexed [side][round], so
// [2][2] is the Coalition in round 2.
TEST_F(Fire, HitsAreBookedAgainstTheEnemyByTheFirersArm) {
    struct Case {
        int firer;
        Word hits;
        Word inf, cav, arty;  // Coalition counters of round 2 afterwards
    };
    const Case cases[] = {
        {kFrInf, 3, 3, 0, 0}, {kFrCav, 2, 0, 2, 0}, {kFrArty, 4, 0, 0, 4}, {kFrEng, 5, 0, 0, 0}, {kFrInf, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firer);
        TBattleList& b = slot();
        b.Round = 2;
        // Only the round-2 Coalition counters are zeroed each case, so one case's hits cannot
        // carry into the next.
        b.InfHits[2][2] = b.CavHits[2][2] = b.ArtyHits[2][2] = 0;
        Committed_ToHit(kFrance, c.hits, static_cast<Word>(c.firer));
        EXPECT_EQ(b.InfHits[2][2], c.inf);
        EXPECT_EQ(b.CavHits[2][2], c.cav);
        EXPECT_EQ(b.ArtyHits[2][2], c.arty);
        // The French counters of round 2 and the Coalition counters of round 1 must stay at zero,
        // so hits go only to the enemy in the current round.
        EXPECT_EQ(b.InfHits[1][2] + b.CavHits[1][2] + b.ArtyHits[1][2] + b.InfHits[2][1], 0);
    }
}

TEST_F(Fire, FatigueOfARound) {
    struct Case {
        const char* name;
        int dvn;
        Word before, intensity;
        std::vector<int> draws;  // Random(intensity)
        Word after;
    };
    const Case cases[] = {
        {"infantry: intensity plus half a draw", kFrInf, 0, 3, {2}, 4},
        {"cavalry one more", kFrCav, 0, 3, {2}, 5},
        {"at most 12", kFrInf, 10, 4, {3}, 12},
        {"intensity 0 draws nothing", kFrInf, 5, 0, {}, 5},
        {"cavalry below 12 still gains", kFrCav, 11, 0, {}, 12},
        {"cavalry at 12 stays", kFrCav, 12, 1, {0}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedDice dice;
        // The draws are registered for Random(intensity), so an intensity of 0 has no draws to
        // consume.
        for (int v : c.draws) dice.Add(c.intensity, v);
        test::DiceGuard guard(dice);
        g().Dvn[c.dvn].Fatigue = c.before;
        SetFatigue(static_cast<Word>(c.dvn), c.intensity);
        EXPECT_EQ(g().Dvn[c.dvn].Fatigue, c.after);
        EXPECT_TRUE(dice.exhausted());
    }
}

// FirePhase moves any hits beyond an arm's total to another arm on the enemy's round-1 counters.
// Cavalry total 2 with 5 hits sends 3 to infantry (1 + 3 = 4). Infantry total 2 with 6 hits sends
// 4 to cavalry, and that 4 is not checked against a cavalry total of 1.
TEST_F(Fire, HitsBeyondAnArmMoveToAnother) {
    struct Case {
        const char* name;
        Word infTotal, cavTotal, artyTotal;  // the Coalition's
        Word inf, cav, arty;                 // hits before
        Word infAfter, cavAfter, artyAfter;
    };
    const Case cases[] = {
        {"cavalry excess to infantry", 10, 2, 0, 1, 5, 0, 4, 2, 0},
        {"artillery excess to infantry", 10, 0, 1, 0, 0, 4, 3, 0, 1},
        {"infantry excess to cavalry, not compared again", 2, 1, 0, 6, 0, 0, 2, 4, 0},
        {"no cavalry and no infantry: back to cavalry", 0, 0, 3, 0, 5, 0, 0, 5, 0},
        {"within every arm: nothing moves", 10, 5, 5, 3, 3, 3, 3, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBattleList& b = slot();
        // Each case overwrites all six counters and totals, so no restore is needed between cases.
        b.InfTotal[2] = c.infTotal, b.CavTotal[2] = c.cavTotal, b.ArtyTotal[2] = c.artyTotal;
        b.InfHits[2][1] = c.inf, b.CavHits[2][1] = c.cav, b.ArtyHits[2][1] = c.arty;
        FirePhase(kFrance);
        EXPECT_EQ(b.InfHits[2][1], c.infAfter);
        EXPECT_EQ(b.CavHits[2][1], c.cavAfter);
        EXPECT_EQ(b.ArtyHits[2][1], c.artyAfter);
    }
}

// Answers the scripted draws, then always the highest value (a miss).
class ThenMiss final : public DiceSource {
public:
    explicit ThenMiss(std::vector<int> first) : first_(std::move(first)) {}
    // Each call counts in draws. The scripted values are returned in order; after them the answer
    // is n - 1, the top of Random(n)'s 0..n-1 range.
    int Draw(int n) override {
        ++draws;
        if (next_ < first_.size()) return first_[next_++];
        return n - 1;
    }
    // Scripted and unscripted calls both count, which the casualty test compares with its expected
    // total.
    int draws = 0;

private:
    std::vector<int> first_;
    std::size_t next_ = 0;
};

// Allocate_Casualties turns the French round-1 hit counters into Losses one hit at a time, making
// one draw per roll for a division that can take a hit. The cases check the losses, the hits left
// over and the exact number of draws.
TEST_F(Fire, HitsAreDealtOneAtATimeWithinTheirSweeps) {
    struct Case {
        const char* name;
        std::function<void(TGame&, TBattleList&)> set;
        std::vector<int> draws;  // then every roll misses
        std::vector<Word> losses;  // of kFrInf, kFrCav, kFrArty
        Word infLeft, cavLeft, artyLeft;  // French counters of round 1 afterwards
        int totalDraws;
    };
    // All four French divisions are engaged; cases that skip this leave only the divisions they
    // set engaged.
    const auto engageAll = [](TGame& g) {
        for (int d : {kFrInf, kFrCav, kFrArty, kFrEng}) g.Dvn[d].CbtMode = kCbtEngaged;
    };
    const Case cases[] = {
        {"a 3-point division takes at most 3 hits",
         [&](TGame& g, TBattleList& b) {
             engageAll(g);
             g.Dvn[kFrInf].Strngth = 3;
             // With the others not engaged, only the 3-point infantry can take hits: three draws
             // of 0 hit, it reaches Losses 3, and 2 of the 5 artillery hits remain.
             g.Dvn[kFrCav].CbtMode = g.Dvn[kFrArty].CbtMode = g.Dvn[kFrEng].CbtMode = kCbtNotEngaged;
             b.ArtyHits[1][1] = 5;
         },
         // three hits; the idle sweeps with nobody eligible draw nothing
         {0, 0, 0}, {3, 0, 0}, 0, 0, 2, 3},
        {"nobody passes: eleven idle sweeps, then the last pass's eleven",
         [&](TGame& g, TBattleList& b) {
             g.Dvn[kFrInf].CbtMode = kCbtEngaged;
             g.Dvn[kFrInf].Strngth = 1;
             // A 1-point infantry against 2 hits with every roll a miss takes nothing, and the
             // expected 22 draws are two sets of eleven.
             b.ArtyHits[1][1] = 2;
         },
         {}, {0, 0, 0}, 0, 0, 2, 22},
        {"cavalry hits go to cavalry, infantry hits to infantry",
         [&](TGame& g, TBattleList& b) {
             engageAll(g);
             b.CavHits[1][1] = 1;
             b.InfHits[1][1] = 1;
         },
         {0, 0}, {1, 1, 0}, 0, 0, 0, 2},
        {"an elite cavalry division's roll counts double",
         [&](TGame& g, TBattleList& b) {
             g.Dvn[kFrCav].CbtMode = kCbtEngaged;
             g.Dvn[kFrCav].Strngth = 1;
             // Only quality separates this case from the next. With the same draw of 20, the elite
             // division takes the hit and the regular one does not.
             g.Dvn[kFrCav].Quality = kQualityElite;
             b.CavHits[1][1] = 1;
         },
         {20}, {0, 1, 0}, 0, 0, 0, 1},
        {"a regular one misses with the same roll, and the last pass finds no one it hits",
         [&](TGame& g, TBattleList& b) {
             g.Dvn[kFrCav].CbtMode = kCbtEngaged;
             g.Dvn[kFrCav].Strngth = 1;
             b.CavHits[1][1] = 1;
         },
         {20}, {0, 0, 0}, 0, 1, 0, 22},
        {"leftovers fall on any arm in the last passes",
         [&](TGame& g, TBattleList& b) {
             g.Dvn[kFrArty].CbtMode = kCbtEngaged;
             // Artillery, the only engaged division, takes both infantry hits after the sweeps
             // that find no infantry, using two draws in all.
             b.InfHits[1][1] = 2;  // no engaged infantry
         },
         // 11 idle sweeps without infantry, then the artillery takes both
         {0, 0}, {0, 0, 2}, 0, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Campaign saved = test::MakeCampaign();
        *saved.game = g();
        c.set(g(), slot());
        // A fresh ThenMiss per case starts its draw count at zero.
        ThenMiss dice(c.draws);
        {
            // The guard is scoped to this block, so only Allocate_Casualties draws from ThenMiss.
            test::DiceGuard guard(dice);
            Allocate_Casualties();
        }
        EXPECT_EQ(g().Dvn[kFrInf].Losses, c.losses[0]);
        EXPECT_EQ(g().Dvn[kFrCav].Losses, c.losses[1]);
        EXPECT_EQ(g().Dvn[kFrArty].Losses, c.losses[2]);
        EXPECT_EQ(slot().InfHits[1][1], c.infLeft);
        EXPECT_EQ(slot().CavHits[1][1], c.cavLeft);
        EXPECT_EQ(slot().ArtyHits[1][1], c.artyLeft);
        EXPECT_EQ(dice.draws, c.totalDraws);
        // Across every division from 1 to 105, Losses may never exceed Strngth, whatever the case.
        for (int d = 1; d <= 105; ++d) EXPECT_LE(g().Dvn[d].Losses, g().Dvn[d].Strngth) << d;
        g() = *saved.game;
    }
}

}  // namespace
}  // namespace talvar
