// Pitched battle rounds: simultaneous fire, the decision (artillery does not
// hold the field, a mutual wipe-out goes to France, a withdrawal concedes, an
// undecided battle is drawn after its last round), destroyed divisions
// leaving for good, and the aftermath on losers and winners.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ai/history.h"
#include "battle/battle_setup.h"
#include "battle/rounds.h"
#include "battle/silent_battle.h"
#include "engine/records/dice.h"
#include "engine/records/globals.h"
#include "engine/records/window.h"
#include "tests/support/battle_fixture.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/recording_window.h"
#include "tests/support/scripted_dice.h"

namespace talvar {
namespace {

using test::kBattleX;
using test::kBattleY;
using test::PlaceDivision;
namespace fx = test::fx;

class Rounds : public test::BattleCampaign {
protected:
    void SetUp() override {
        test::ClearDivisions(g());
        g().Sides[kFrance].Fog = kFogFull;
        g().Sides[kCoalition].Fog = kFogFull;
    }

    // Sets the battle of the placed divisions up, with the plans given, ready
    // for its first round as the combat phase leaves a battle nobody watches.
    TBattleList& Prepare(Word atkSd, Word plan1, Word plan2, int rounds = 0) {
        TBattleList& b = test::SetUpPitchedBattle(g());
        b.AtkSd = atkSd;
        b.BattlePlan[1] = plan1;
        b.BattlePlan[2] = plan2;
        if (rounds != 0) b.FinalRound = static_cast<Word>(rounds);
        CommitForcesAtStart();
        SetUpLists();
        b.Round = 1;
        return b;
    }

    // Holds division d back until the end of the round given.
    void Reserve(TBattleList& b, int d, int round = 1) {
        const int s = g().Dvn[d].Side;
        for (int k = 1; k <= kBtlDvnsMax; ++k)
            if (b.AllDvns[k][s].pdvn == d) b.AllDvns[k][s].arrival = static_cast<Word>(round);
        g().Dvn[d].CbtMode = kCbtNotEngaged;
        SetUpLists();
    }

    test::Campaign& Camp() { return camp_; }
};

TEST_F(Rounds, BothSidesFireBeforeAnybodyLosesStrength) {
    PlaceDivision(g(), 1, kFrance, fx::kFrCorps1, kTroopInfantry, 20);
    PlaceDivision(g(), 2, kFrance, fx::kFrCorps1, kTroopArtillery, 6);
    PlaceDivision(g(), 3, kCoalition, fx::kCoCorps1, kTroopInfantry, 20);
    PlaceDivision(g(), 4, kCoalition, fx::kCoCorps1, kTroopCavalry, 8);
    TBattleList& b = Prepare(kFrance, kPlanFrontalAssault, kPlanDefend);
    test::FixedDice dice(true);  // every roll hits
    test::DiceGuard guard(dice);

    PitchedBattleRounds battle(BattleKind::Silent);
    std::vector<Word> fired;
    BattleStep step = BattleStep::Opened;
    while ((step = battle.Next()) != BattleStep::HitsDealt) {
        ASSERT_NE(step, BattleStep::Finished);
        if (step == BattleStep::DivisionFired) fired.push_back(battle.FiredDivision());
        // Until the hits are dealt, nobody has lost anything.
        EXPECT_EQ(g().Dvn[1].Strngth, 20);
        EXPECT_EQ(g().Dvn[3].Strngth, 20);
        EXPECT_EQ(g().Dvn[4].Strngth, 8);
    }
    EXPECT_EQ(fired, (std::vector<Word>{1, 2, 3, 4}));  // side 1 first, in entry order
    EXPECT_GT(b.Casualties[1], 0);
    EXPECT_GT(b.Casualties[2], 0);
    battle.RunToEnd();
    EXPECT_TRUE(battle.Finished());
    EXPECT_LT(g().Dvn[1].Strngth + g().Dvn[1].Wounded + g().Dvn[1].Stragglers, 20);
}

TEST_F(Rounds, HowABattleIsDecided) {
    struct Case {
        const char* name;
        Word atkSd, plan1, plan2;
        int rounds;
        bool highDice;
        bool coalitionArtilleryOnly;
        Word winner, roundAfter, decidedIn;
    };
    const Case cases[] = {
        {"one round, both routed: France", kFrance, kPlanProbingAttack, kPlanDefend, 1, true, false, kWinFrance, 2, 1},
        {"one round, nobody hits: a draw", kFrance, kPlanProbingAttack, kPlanDefend, 1, false, false, kWinDraw, 2, 1},
        {"three rounds undecided: a draw", kCoalition, kPlanDefendInDepth, kPlanEscalatingAssault, 3, false, false,
         kWinDraw, 4, 3},
        {"a mutual wipe-out in round 1 of 4 goes to France", kCoalition, kPlanDefend, kPlanHastyAttack, 4, true,
         false, kWinFrance, 5, 1},
        {"a side left with artillery loses", kFrance, kPlanProbingAttack, kPlanDefend, 4, false, true, kWinFrance, 5,
         1},
        {"plan 5 against plan 1, France attacking", kFrance, kPlanAtkWithdraw, kPlanDefWithdraw, 4, false, false,
         kWinFrance, 5, 1},
        {"plan 5 against plan 1, the Coalition attacking", kCoalition, kPlanDefWithdraw, kPlanAtkWithdraw, 4, false,
         false, kWinCoalition, 5, 1},
        {"a defender's withdrawal concedes", kFrance, kPlanHastyAttack, kPlanDefWithdraw, 2, false, false, kWinFrance,
         3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ClearDivisions(g());
        PlaceDivision(g(), 1, kFrance, fx::kFrCorps1, kTroopInfantry, 20);
        PlaceDivision(g(), 2, kFrance, fx::kFrCorps1, kTroopInfantry, 20);
        if (c.coalitionArtilleryOnly) {
            PlaceDivision(g(), 3, kCoalition, fx::kCoCorps1, kTroopArtillery, 12);
            PlaceDivision(g(), 4, kCoalition, fx::kCoCorps1, kTroopArtillery, 12);
            PlaceDivision(g(), 5, kCoalition, fx::kCoCorps1, kTroopInfantry, 12);
        } else {
            PlaceDivision(g(), 3, kCoalition, fx::kCoCorps1, kTroopInfantry, 20);
            PlaceDivision(g(), 4, kCoalition, fx::kCoCorps1, kTroopInfantry, 20);
        }
        TBattleList& b = Prepare(c.atkSd, c.plan1, c.plan2, c.rounds);
        if (c.coalitionArtilleryOnly) Reserve(b, 5, 3);
        test::FixedDice dice(c.highDice);
        test::DiceGuard guard(dice);
        PitchedBattleRounds battle(BattleKind::Silent);
        battle.RunToEnd();
        EXPECT_EQ(b.WinSd, c.winner);
        EXPECT_EQ(b.Round, c.roundAfter);
        EXPECT_EQ(battle.DecidedRound(), c.decidedIn);
        EXPECT_EQ(BattleRunning, 0);
    }
}

TEST_F(Rounds, ADestroyedDivisionLeavesTheFieldForGood) {
    PlaceDivision(g(), 1, kFrance, fx::kFrCorps1, kTroopInfantry, 20).Name.set("Friant");
    PlaceDivision(g(), 2, kFrance, fx::kFrCorps1, kTroopInfantry, 20).Name.set("Gudin");
    PlaceDivision(g(), 3, kCoalition, fx::kCoCorps1, kTroopInfantry, 12).Name.set("Vincent");
    PlaceDivision(g(), 4, kCoalition, fx::kCoCorps1, kTroopInfantry, 20).Name.set("Rosenberg");
    PlaceDivision(g(), 5, kFrance, fx::kFrCorps1, kTroopInfantry, 20).Name.set("Morand");
    g().PBEM = true;  // the events go to the log
    TBattleList& b = Prepare(kFrance, kPlanFrontalAssault, kPlanDefend, 3);
    Reserve(b, 5);
    Reserve(b, 4);
    test::FixedDice dice(true);
    test::DiceGuard guard(dice);
    PitchedBattleRounds battle(BattleKind::Silent);
    battle.RunToEnd();

    int destroyed = 0;
    for (int i = 0; i < b.NumberOfLines; ++i)
        if (b.BtlPlayback[i].str() == "Vincent has been destroyed") ++destroyed;
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(g().Dvn[3].Active, false);  // nothing of it was left to retreat
    // Round 2 was fought by the reserves, each side's first division gone.
    EXPECT_GE(battle.DecidedRound(), 2);
    EXPECT_LE(b.Broken[2], 2);
}

TEST_F(Rounds, TheAftermathOnLosersAndWinners) {
    struct Case {
        const char* name;
        Word winner;
        Byte loserCorpsStance;
        int winnerUnits, die;  // die: the winner's morale roll, -1 none drawn
        Byte loserStanceAfter, loserCorpsAfter;
        bool loserLeft;
        int winnerMorale, winnerFatigue, winnerStress;
    };
    const Case cases[] = {
        {"the Coalition wins with six divisions, a good roll", kWinCoalition, kCrpStanceEngage, 6, 3, kStanceFallBack,
         kCrpStanceFallBack, true, 8, 4, 6},
        {"a poor roll", kWinCoalition, kCrpStanceEngage, 6, 2, kStanceFallBack, kCrpStanceFallBack, true, 7, 4, 6},
        {"fewer than six: no roll", kWinCoalition, kCrpStanceHold, 5, -1, kStanceFallBack, kCrpStanceFallBack, true, 7,
         4, 6},
        {"a shattered loser stays shattered", kWinCoalition, kCrpStanceShattered, 2, -1, kStanceFallBack,
         kCrpStanceShattered, true, 7, 4, 6},
        {"a draw: nobody falls back or recovers", kWinDraw, kCrpStanceEngage, 6, -1, kStanceDefend, kCrpStanceEngage,
         false, 7, 5, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ClearDivisions(g());
        TDivision& l = PlaceDivision(g(), 1, kFrance, fx::kFrCorps1, kTroopInfantry, 20);
        TDivision& w = PlaceDivision(g(), 2, kCoalition, fx::kCoCorps1, kTroopInfantry, 20);
        TBattleList& b = Prepare(kFrance, kPlanProbingAttack, kPlanDefend);
        w.TacticalMorale = 7;
        w.Fatigue = 5;
        g().CrpsHQ[fx::kCoCorps1].CommandStress = 8;
        g().CrpsHQ[fx::kCoCorps1].CrpStance = kCrpStanceEngage;
        g().CrpsHQ[fx::kFrCorps1].CrpStance = c.loserCorpsStance;
        b.TotalUnits[2] = static_cast<Word>(c.winnerUnits);
        b.WinSd = c.winner;
        test::ScriptedDice dice;
        if (c.die >= 0) dice.Add(6, c.die);
        test::DiceGuard guard(dice);
        BattleAftermath(RetreatOwed());
        EXPECT_TRUE(dice.exhausted());
        EXPECT_EQ(l.CurStance, c.loserStanceAfter);
        EXPECT_EQ(g().CrpsHQ[fx::kFrCorps1].CrpStance, c.loserCorpsAfter);
        EXPECT_EQ(l.LX != kBattleX || l.LY != kBattleY, c.loserLeft);
        EXPECT_EQ(w.TacticalMorale, c.winnerMorale);
        EXPECT_EQ(w.Fatigue, c.winnerFatigue);
        EXPECT_EQ(g().CrpsHQ[fx::kCoCorps1].CommandStress, c.winnerStress);
        // Whoever is still on the field owes a retreat hex and is out of the fight.
        EXPECT_EQ(w.RetreatU, 1);
        EXPECT_EQ(w.CbtMode, kCbtNotEngaged);
        if (!c.loserLeft) {
            EXPECT_EQ(l.RetreatU, 1);
        }
    }
}

TEST_F(Rounds, TheWinnerHoldsTheFieldItWon) {
    // owedBefore: the retreat hexes owed when the battle opened (an earlier
    // fight's); addedNow: those this battle added (a morale break adds 2).
    // The division is French: France has a way back from the battle hex.
    struct Case {
        const char* name;
        Word winner;
        bool ofWinner;  // the division is of the winning side
        int owedBefore, addedNow;
        bool leaves;
        int owedAfter;
    };
    const Case cases[] = {
        {"a French winner owing an earlier hex stays", kWinFrance, true, 1, 0, false, 1},
        // The victory settles the earlier hexes: the winner owes only the
        // hex every division left on the field owes, and a later withdrawal,
        // cavalry action or overrun moves it by that and what it adds.
        {"a winner owing four earlier hexes stays and owes one", kWinFrance, true, 4, 0, false, 1},
        {"a Coalition winner owing four earlier hexes stays and owes one", kWinCoalition, true, 4, 0, false, 1},
        {"a winner owing nothing stays and owes its hex", kWinFrance, true, 0, 0, false, 1},
        {"a winner whose morale broke in this battle leaves", kWinFrance, true, 0, 2, true, 0},
        {"a broken winner leaves and owes no earlier hex", kWinFrance, true, 1, 2, true, 0},
        {"a broken winner owing four earlier hexes leaves by two and owes none", kWinFrance, true, 4, 2, true, 0},
        {"a loser owing an earlier hex leaves as before", kWinCoalition, false, 1, 0, true, 0},
        {"after a draw an earlier hex still moves a division", kWinDraw, true, 1, 0, true, 0},
        // A loser's debt is capped as before: 4 + 1 moves it 2 hexes.
        {"a loser owing four earlier hexes leaves by the cap", kWinCoalition, false, 4, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ClearDivisions(g());
        const Word winnerSide = c.winner == kWinDraw ? Word{kFrance} : c.winner;
        const Word side = c.ofWinner ? winnerSide : static_cast<Word>(OtherSide(winnerSide));
        const Word other = static_cast<Word>(OtherSide(side));
        TDivision& d = PlaceDivision(g(), 1, side, side == kFrance ? fx::kFrCorps1 : fx::kCoCorps1, kTroopInfantry, 20);
        PlaceDivision(g(), 2, other, other == kFrance ? fx::kFrCorps1 : fx::kCoCorps1, kTroopInfantry, 20);
        TBattleList& b = Prepare(kFrance, kPlanProbingAttack, kPlanDefend);
        b.TotalUnits[1] = b.TotalUnits[2] = 1;  // no morale roll for the winner
        d.RetreatU = c.owedBefore;
        const RetreatDebts owed = RetreatOwed();
        d.RetreatU += c.addedNow;
        b.WinSd = c.winner;
        BattleAftermath(owed);
        EXPECT_EQ(d.LX != kBattleX || d.LY != kBattleY, c.leaves);
        EXPECT_EQ(d.RetreatU, c.owedAfter);
    }
}

TEST_F(Rounds, TheTallyCountsEveryLossByArm) {
    struct Case {
        const char* name;
        Byte arm;
        int inf, cav, arty;  // the counters after the tally, with 2 hits undealt in each
    };
    const Case cases[] = {
        {"infantry", kTroopInfantry, 7, 2, 2},
        {"cavalry", kTroopCavalry, 2, 7, 2},
        {"artillery", kTroopArtillery, 2, 2, 7},
        {"engineers count with the infantry", kTroopEngineers, 7, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ClearDivisions(g());
        PlaceDivision(g(), 1, kFrance, fx::kFrCorps1, kTroopInfantry, 20);
        PlaceDivision(g(), 2, kCoalition, fx::kCoCorps1, c.arm, 20).Losses = 5;
        PlaceDivision(g(), 3, kCoalition, fx::kCoCorps1, kTroopInfantry, 20, kBattleX + 1, kBattleY).Losses = 9;
        PlaceDivision(g(), 4, kCoalition, fx::kCoCorps1, kTroopInfantry, 20);  // no losses
        TBattleList& b = Prepare(kFrance, kPlanProbingAttack, kPlanDefend);
        b.Round = 2;
        b.InfHits[2][2] = b.CavHits[2][2] = b.ArtyHits[2][2] = 2;
        b.Casualties[2] = 10;
        TallyRoundLosses();
        EXPECT_EQ(b.InfHits[2][2], c.inf);
        EXPECT_EQ(b.CavHits[2][2], c.cav);
        EXPECT_EQ(b.ArtyHits[2][2], c.arty);
        EXPECT_EQ(b.Casualties[2], 10 + 11);  // a division off the site counts for nothing
        EXPECT_EQ(b.Casualties[1], 0);
    }
}

TEST_F(Rounds, TheComputerRemembersTheBattleWithTheRoundThatDecidedIt) {
    struct Case {
        const char* name;
        bool frenchPlayer, coalitionPlayer;
        Word entries;  // library entries written
        Integer ratio;  // the computer's score of its plan against the other's
    };
    // France attacks on plan 5 against plan 1: France wins at the end of
    // round 1 of 4, with no losses on either side.
    const Case cases[] = {
        {"the Coalition is the computer's: lost in round 1", true, false, 1, -50},
        {"France is the computer's: won in round 1", false, true, 1, 50},
        {"both are the computer's: remembered twice", false, false, 2, -50},
        {"both played by people: nothing remembered", true, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ClearDivisions(g());
        PlaceDivision(g(), 1, kFrance, fx::kFrCorps1, kTroopInfantry, 20);
        PlaceDivision(g(), 2, kCoalition, fx::kCoCorps1, kTroopInfantry, 20);
        g().Sides[kFrance].Control = c.frenchPlayer;
        g().Sides[kCoalition].Control = c.coalitionPlayer;
        TBattleList& b = Prepare(kFrance, kPlanAtkWithdraw, kPlanDefWithdraw, 4);
        auto memory = std::make_unique<TAI>();
        TAI* before = AIMemory;
        AIMemory = memory.get();
        test::FixedDice dice(false);
        test::DiceGuard guard(dice);
        PitchedBattleFog();
        AIMemory = before;
        EXPECT_EQ(b.WinSd, kWinFrance);
        EXPECT_EQ(b.Round, 5);  // the slot keeps the round after the last
        const TBattleLibrary& lib = memory->BattleLibrary;
        EXPECT_EQ(lib.TotalBattles, c.entries);
        if (c.entries != 0) {
            EXPECT_EQ(lib.Memory[1].Atkr, kFrance);
            EXPECT_EQ(lib.Memory[1].StrategyChosen, kPlanAtkWithdraw);
            const bool computerIsFrance = c.coalitionPlayer;
            const Word own = computerIsFrance ? kPlanAtkWithdraw : kPlanDefWithdraw;
            const Word other = computerIsFrance ? kPlanDefWithdraw : kPlanAtkWithdraw;
            EXPECT_EQ(lib.VictoryRatio[other][own], c.ratio);
        }
    }
}

TEST_F(Rounds, EveryKindOfBattleDrawsTheSameDice) {
    // Probe against defend in depth: a cell both plan tables share.
    for (int d = 1; d <= 4; ++d) PlaceDivision(g(), d, kFrance, fx::kFrCorps1, static_cast<Byte>(d), 12 + d);
    for (int d = 5; d <= 8; ++d)
        PlaceDivision(g(), d, kCoalition, fx::kCoCorps1, static_cast<Byte>(d - 4), 10 + d);
    CurSide = kFrance;
    Prepare(kFrance, kPlanProbingAttack, kPlanDefendInDepth);
    const auto start = std::make_unique<TGame>(*Camp().game);

    std::vector<std::vector<int>> outcomes;
    for (BattleKind kind : {BattleKind::Silent, BattleKind::Watched, BattleKind::PlayByEmail}) {
        *Camp().game = *start;
        test::RecordingMemo memo;
        BattleMemoGuard memoGuard(kind == BattleKind::Watched ? &memo : nullptr);
        Randomize(1805);
        PitchedBattleRounds(kind).RunToEnd();
        const TBattleList& b = g().BtlList[1];
        std::vector<int> o = {b.WinSd, b.Casualties[1], b.Casualties[2], b.Broken[1], b.Broken[2]};
        for (int d = 1; d <= 8; ++d) {
            const TDivision& dv = g().Dvn[d];
            o.insert(o.end(), {dv.Active, dv.LX, dv.LY, dv.Strngth, dv.Wounded, dv.Stragglers,
                               dv.TacticalMorale, dv.Fatigue});
        }
        outcomes.push_back(o);
    }
    EXPECT_EQ(outcomes[0], outcomes[1]);
    EXPECT_EQ(outcomes[0], outcomes[2]);
    EXPECT_GT(outcomes[0][1] + outcomes[0][2], 0);  // blood was shed
}

}  // namespace
}  // namespace talvar
