// The combat phase: the battle ticker's walk over the slots, battle fog,
// pitched battles fought silently and reported under full fog or shown on
// the battle panel, cavalry actions with their panel, losses, retreats and
// reports, and withdrawals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_setup.h"
#include "conduct/cavalry.h"
#include "conduct/combat_phase.h"
#include "battle/rounds.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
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

class CombatPhase : public test::BattleCampaign {
protected:
    void SetUp() override {
        test::ClearDivisions(g());
        CurSide = kFrance;
        GameMode = kModeCombat;
        g().CurBattle = 0;
        g().Sides[kFrance].Fog = kFogMinimal;
        g().Sides[kCoalition].Fog = kFogMinimal;
        g().CrpsHQ[fx::kFrCorps1].RetreatTown = fx::kUlm;
        g().CrpsHQ[fx::kCoCorps1].RetreatTown = fx::kBraunau;
    }

    int BattleReports(bool cavalry) const {
        int n = 0;
        for (int i = 1; i <= 50; ++i)
            if (camp_.game->BtlReports[i].Active && camp_.game->BtlReports[i].CavalryBattle == cavalry) ++n;
        return n;
    }
};

TEST_F(CombatPhase, SlotsOneAndThreeTakeThreeTicks) {
    test::OpenBattleSlot(g(), 1, kBtlSide2Withdraws);  // nobody there to withdraw
    test::OpenBattleSlot(g(), 3, 5);                   // a kind no rule fights
    const int expected[] = {1, 3};
    for (int tick = 0; tick < 2; ++tick) {
        window_.SetTickerEnabled(Ticker::Battle, true);
        BattleTickerTimer();
        EXPECT_EQ(g().CurBattle, expected[tick]);
        EXPECT_EQ(GameMode, kModeCombat);
        EXPECT_TRUE(window_.TickerEnabled(Ticker::Battle)) << "slot " << expected[tick];
        EXPECT_EQ(window_.phaseText, "Battle Phase");
    }
    BattleTickerTimer();
    EXPECT_EQ(GameMode, kModeOrders);
    EXPECT_FALSE(window_.TickerEnabled(Ticker::Battle));
    EXPECT_TRUE(window_.Has("SetPhaseText(Combat Phase Over)"));
}

TEST_F(CombatPhase, AnArmyHeadquartersWithinOneHexLowersTheBattleFog) {
    const TBattleList& b = test::OpenBattleSlot(g(), 1, kBtlPitched);
    struct Case {
        int fog, dx;
        bool active;
        int army;  // whose headquarters stands near
        Word want;
    };
    const Case cases[] = {
        {kFogFull, 0, true, fx::kFrArmy, kFogMinimal},
        {kFogFull, 1, true, fx::kFrArmy, kFogMinimal},
        {kFogFull, 2, true, fx::kFrArmy, kFogFull},
        {kFogFull, 1, false, fx::kFrArmy, kFogFull},
        {kFogFull, 1, true, fx::kCoArmy, kFogFull},
        {kFogEnemy, 1, true, fx::kFrArmy, kFogMinimal},
        {kFogEnemy, 3, true, fx::kFrArmy, kFogEnemy},
    };
    for (const Case& c : cases) {
        g().Sides[kFrance].Fog = static_cast<Word>(c.fog);
        for (int a = 1; a <= 2; ++a) g().ArmyHQ[a].LX = g().ArmyHQ[a].LY = 1;
        TArmy& army = g().ArmyHQ[c.army];
        army.Active = c.active;
        army.LX = static_cast<Word>(kBattleX);
        army.LY = static_cast<Word>(kBattleY - c.dx);
        EXPECT_EQ(BattleFog(kFrance, b), c.want) << c.fog << " " << c.dx << " " << c.active << " " << c.army;
        army.Active = true;
    }
}

class PitchedUnderFog : public CombatPhase {
protected:
    void SetUp() override {
        CombatPhase::SetUp();
        PlaceDivision(g(), 1, kFrance, fx::kFrCorps1, kTroopInfantry, 12);
        PlaceDivision(g(), 2, kFrance, fx::kFrCorps2, kTroopInfantry, 12);
        PlaceDivision(g(), 3, kCoalition, fx::kCoCorps1, kTroopInfantry, 12);
        test::SetUpPitchedBattle(g());
        g().CurBattle = 0;
    }
};

TEST_F(PitchedUnderFog, AFullFogBattleIsFoughtSilentlyAndReportedByEveryFogThreeCorps) {
    struct Case {
        int coalitionFog;
        int french, coalition;  // reports written
    };
    for (const Case& c : {Case{kFogFull, 2, 1}, Case{kFogEnemy, 2, 0}}) {
        SetUp();
        g().Sides[kFrance].Fog = kFogFull;
        g().Sides[kCoalition].Fog = static_cast<Word>(c.coalitionFog);
        test::FixedDice dice(false);  // nobody hits: a draw
        test::DiceGuard guard(dice);
        window_.calls.clear();
        BattleTickerTimer();
        const TBattleList& b = g().BtlList[1];
        EXPECT_EQ(b.WinSd, kWinDraw);
        EXPECT_FALSE(window_.Has("SetDisplayPanel(6)"));
        EXPECT_FALSE(window_.Has("PitchedBattle"));
        EXPECT_TRUE(window_.TickerEnabled(Ticker::Battle));
        int french = 0, coalition = 0;
        for (int i = 1; i <= 50; ++i) {
            const TBattleReports& r = g().BtlReports[i];
            if (!r.Active) continue;
            (r.Side == kFrance ? french : coalition) += 1;
            // After a draw both sides' corps fell back.
            EXPECT_TRUE(r.WeFellBack);
            EXPECT_FALSE(r.TheyFellBack);
            EXPECT_FALSE(r.CavalryBattle);
            EXPECT_EQ(r.LocX, kBattleX);
            EXPECT_EQ(r.LocY, kBattleY);
            EXPECT_EQ(r.WithOtherFriendly, r.Side == kFrance);
            EXPECT_EQ(r.FinalBattleRound, b.FinalRound + 1);
        }
        EXPECT_EQ(french, c.french);
        EXPECT_EQ(coalition, c.coalition);
        for (int i = 1; i <= 50; ++i) g().BtlReports[i] = TBattleReports{};
    }
}

TEST_F(PitchedUnderFog, AWatchedBattleWaitsOnItsPanelAndEndsWithItsOutcome) {
    g().Sides[kFrance].Fog = kFogFull;
    g().ArmyHQ[fx::kFrArmy].LX = static_cast<Word>(kBattleX);
    g().ArmyHQ[fx::kFrArmy].LY = static_cast<Word>(kBattleY - 1);  // adjacent: watched
    BattleTickerTimer();
    EXPECT_EQ(window_.displayPanel, kPanelBattle);
    EXPECT_TRUE(window_.battleContinue);
    EXPECT_FALSE(window_.TickerEnabled(Ticker::Battle));
    EXPECT_EQ(window_.battlePanel.strength[0][0], "24");
    EXPECT_EQ(window_.battlePanel.strength[1][0], "12");
    EXPECT_EQ(window_.battlePanel.losses[0][0], "0");
    EXPECT_EQ(window_.battlePanel.side[0].rfind("France  ", 0), 0u);
    EXPECT_EQ(window_.battlePanel.side[1].rfind("Austria  ", 0), 0u);

    test::FixedDice dice(false);
    test::DiceGuard guard(dice);
    window_.onPitchedBattle = [] { PitchedBattleRounds(BattleKind::Watched).RunToEnd(); };
    SelectBattleTypeBtnClick();
    EXPECT_TRUE(window_.Has("BattlePlanningPhase"));
    EXPECT_TRUE(window_.Has("PitchedBattle"));
    ASSERT_FALSE(window_.messages.empty());
    EXPECT_EQ(window_.messages.back(), "Battle ends in a draw");
    EXPECT_EQ(window_.displayPanel, kPanelNone);
    EXPECT_TRUE(window_.TickerEnabled(Ticker::Battle));
    EXPECT_EQ(BattleReports(false), 0);
}

class Cavalry : public CombatPhase {
protected:
    // Side 1: a veteran division of 10 with morale 8 and fatigue 2; side 2:
    // a green one of 10 with morale 5 and fatigue 6.
    void PlaceTheExample() {
        TDivision& f = PlaceDivision(g(), 1, kFrance, fx::kFrCorps1, kTroopCavalry, 10);
        f.Quality = kQualityVeteran;
        f.TacticalMorale = 8;
        f.Fatigue = 2;
        TDivision& a = PlaceDivision(g(), 2, kCoalition, fx::kCoCorps1, kTroopCavalry, 10);
        a.Quality = kQualityGreen;
        a.TacticalMorale = 5;
        a.Fatigue = 6;
    }
};

TEST_F(Cavalry, CombatValuesHitsAndTheTieOfTheExample) {
    struct Case {
        Word kind;
        bool high;  // every die shows 5 (a roll of 10), else 0
        std::string frenchLosses, austrianLosses;
        Word winner;
    };
    const Case cases[] = {
        // CV 9 and 1: a roll of 10 hits nobody; the tie goes to side 2 on a 5.
        {kBtlCavalryEven, true, "0", "0", kWinCoalition},
        // Side 1's bonus makes CV 11: every roll hits.
        {kBtlCavalrySide1Plus2, true, "0", "10", kWinFrance},
        {kBtlCavalrySide2Plus2, true, "0", "0", kWinCoalition},
        // A roll of 0 always hits; the tie goes to side 1 on a 0.
        {kBtlCavalryEven, false, "10", "10", kWinFrance},
    };
    for (const Case& c : cases) {
        test::ClearDivisions(g());
        PlaceTheExample();
        TBattleList& b = test::OpenBattleSlot(g(), 1, c.kind);
        test::FixedDice dice(c.high);
        test::DiceGuard guard(dice);
        window_.SetTickerEnabled(Ticker::Battle, false);
        g().CurBattle = 0;
        BattleTickerTimer();
        EXPECT_EQ(b.WinSd, c.winner) << c.kind << " " << c.high;
        EXPECT_EQ(window_.cavalryPanel.side[0], "France");
        EXPECT_EQ(window_.cavalryPanel.quality[0], "3");
        EXPECT_EQ(window_.cavalryPanel.morale[0], "8");
        EXPECT_EQ(window_.cavalryPanel.fatigue[1], "6");
        EXPECT_EQ(window_.cavalryPanel.losses[0], c.frenchLosses) << c.kind << " " << c.high;
        EXPECT_EQ(window_.cavalryPanel.losses[1], c.austrianLosses) << c.kind << " " << c.high;
        EXPECT_EQ(window_.displayPanel, kPanelCavalryAction);
        EXPECT_FALSE(window_.TickerEnabled(Ticker::Battle));
        CavBtlExitBtnClick();
        EXPECT_EQ(window_.displayPanel, kPanelNone);
        EXPECT_TRUE(window_.TickerEnabled(Ticker::Battle));
    }
}

// Every roll of the dice is scripted: a roll equal to the combat value hits
// and one above it misses; the screening side's bonus is exactly 2; and the
// winner's hits fall as stragglers or wounded by a die of 100.
TEST_F(Cavalry, TheRollsAtTheCombatValueTheScreensBonusAndTheWinnersLosses) {
    struct Case {
        Word kind;
        int screen;  // the side with the bonus
    };
    // Both sides: veterans of 5 points with morale 6 and fatigue 2, CV 7,
    // CV 9 with the bonus. The screen's rolls 9, 10, 8, 7, 3 hit four times,
    // the other side's 7, 8, 2, 6, 10 three times.
    const Case cases[] = {{kBtlCavalrySide1Plus2, kFrance}, {kBtlCavalrySide2Plus2, kCoalition}};
    const int screenRolls[][2] = {{4, 5}, {5, 5}, {4, 4}, {3, 4}, {1, 2}};
    const int otherRolls[][2] = {{3, 4}, {4, 4}, {1, 1}, {3, 3}, {5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        test::ClearDivisions(g());
        // Nobody controls the ground around, so either loser finds its way back.
        for (int x = fx::kStartX; x <= fx::kEndX; ++x)
            for (int y = fx::kStartY; y <= fx::kEndY; ++y) (*camp_.map)(x, y).Side = 0;
        TDivision* dv[3] = {};
        for (int s = 1; s <= 2; ++s) {
            TDivision& d = PlaceDivision(g(), s, s, 0, kTroopCavalry, 5);
            d.Quality = kQualityVeteran;
            d.TacticalMorale = 6;
            d.Fatigue = 2;
            dv[s] = &d;
        }
        TBattleList& b = test::OpenBattleSlot(g(), 1, c.kind);
        test::ScriptedDice dice;
        for (int s = 1; s <= 2; ++s)
            for (const auto& r : s == c.screen ? screenRolls : otherRolls) {
                dice.Add(6, r[0]);
                dice.Add(6, r[1]);
            }
        // The winner (the screen, 3 hits against 4) takes its 3 hits in two
        // sweeps: a die of 60 makes the first a straggler, one of 61 makes a
        // wounded man of the other two. The loser's first hit is a straggler
        // and it falls back at once.
        for (int t = 1; t <= 2; ++t) {
            if (t == c.screen) {
                dice.Add(100, 60);
                dice.Add(100, 61);
            } else {
                dice.Add(100, 0);
            }
        }
        {
            test::DiceGuard guard(dice);
            window_.SetTickerEnabled(Ticker::Battle, false);
            g().CurBattle = 0;
            BattleTickerTimer();
        }
        EXPECT_TRUE(dice.exhausted());
        EXPECT_EQ(b.WinSd, c.screen);
        const int col = c.screen == kFrance ? 0 : 1;
        EXPECT_EQ(window_.cavalryPanel.losses[col], "3");
        EXPECT_EQ(window_.cavalryPanel.losses[1 - col], "4");
        const TDivision& winner = *dv[c.screen];
        const TDivision& loser = *dv[OtherSide(c.screen)];
        EXPECT_EQ(winner.Strngth, 3);
        EXPECT_EQ(winner.Stragglers, 1);
        EXPECT_EQ(winner.Wounded, 1);
        EXPECT_EQ(winner.LX, kBattleX);
        EXPECT_EQ(loser.Strngth, 4);
        EXPECT_EQ(loser.Stragglers, 1);
        EXPECT_EQ(loser.Wounded, 0);
        EXPECT_EQ(Distance(loser.LX, loser.LY, kBattleX, kBattleY), 1);
        CavBtlExitBtnClick();
    }
}

TEST_F(Cavalry, TheLoserFallsBackOneHexAndEveryCorpsReportsUnderFullFog) {
    g().Sides[kFrance].Fog = kFogFull;
    g().Sides[kCoalition].Fog = kFogFull;
    TDivision& f = PlaceDivision(g(), 1, kFrance, fx::kFrCorps1, kTroopCavalry, 10);
    f.Quality = kQualityGreen;
    f.TacticalMorale = 1;
    TDivision& a = PlaceDivision(g(), 2, kCoalition, fx::kCoCorps1, kTroopCavalry, 10);
    a.Quality = kQualityElite;
    TBattleList& b = test::OpenBattleSlot(g(), 1, kBtlCavalrySide2Plus2);
    test::FixedDice dice(true);
    test::DiceGuard guard(dice);
    BattleTickerTimer();
    EXPECT_EQ(b.WinSd, kWinCoalition);
    EXPECT_EQ(Distance(f.LX, f.LY, kBattleX, kBattleY), 1);
    EXPECT_EQ(f.Strngth, 9);  // one sweep's loss before it fell back
    EXPECT_EQ(a.LX, kBattleX);
    // Silent: no panel, and the phase goes on.
    EXPECT_FALSE(window_.Has("SetDisplayPanel(7)"));
    EXPECT_TRUE(window_.TickerEnabled(Ticker::Battle));
    ASSERT_EQ(BattleReports(true), 2);
    for (int i = 1; i <= 2; ++i) {
        const TBattleReports& r = g().BtlReports[i];
        const bool french = r.Side == kFrance;
        EXPECT_EQ(r.FromCrp, french ? fx::kFrCorps1 : fx::kCoCorps1);
        EXPECT_EQ(r.WeFellBack, french);
        EXPECT_EQ(r.CavLosses, french ? 1 : 0);
        EXPECT_EQ(r.EnemyCavLost, french ? 0 : 1);
    }
    int general = 0;
    for (int i = 1; i <= 300; ++i) general += g().GenReports[i].FromCrp != 0 ? 1 : 0;
    EXPECT_EQ(general, 2);
}

TEST_F(Cavalry, NoCavalryOnASideFightsNothingAndThePhaseGoesOn) {
    PlaceDivision(g(), 1, kFrance, fx::kFrCorps1, kTroopCavalry, 10);
    PlaceDivision(g(), 2, kCoalition, fx::kCoCorps1, kTroopInfantry, 10);
    const TBattleList& b = test::OpenBattleSlot(g(), 1, kBtlCavalryEven);
    test::FixedDice dice(false);
    test::DiceGuard guard(dice);
    BattleTickerTimer();
    EXPECT_EQ(b.WinSd, kWinUndecided);
    EXPECT_FALSE(window_.Has("SetDisplayPanel(7)"));
    EXPECT_TRUE(window_.TickerEnabled(Ticker::Battle));
}

TEST_F(CombatPhase, WithdrawingDivisionsAreAnnouncedButASurrenderIsNot) {
    TDivision& away = PlaceDivision(g(), 1, kFrance, fx::kFrCorps1, kTroopInfantry, 10);
    TDivision& caught = PlaceDivision(g(), 2, kFrance, fx::kFrCorps2, kTroopInfantry, 0);
    PlaceDivision(g(), 3, kCoalition, fx::kCoCorps1, kTroopInfantry, 30);
    caught.Army = 0;  // no hospital, no communication centre
    g().CrpsHQ[fx::kFrCorps2].RetreatTown = 0;
    for (int t = 1; t <= fx::kTowns; ++t)
        if (g().Cities[t].Side == kFrance) g().Cities[t].Side = kCoalition;
    g().CrpsHQ[fx::kFrCorps1].RetreatTown = fx::kUlm;  // a retreat town of any side
    test::OpenBattleSlot(g(), 1, kBtlSide1Withdraws);
    test::FixedDice dice(false);
    test::DiceGuard guard(dice);
    BattleTickerTimer();
    EXPECT_NE(away.LX * 100 + away.LY, kBattleX * 100 + kBattleY);
    EXPECT_FALSE(caught.Active);
    ASSERT_EQ(window_.announcements.size(), 1u);
    EXPECT_EQ(window_.announcements[0], away.Name.str() + " is withdrawing.");
    EXPECT_TRUE(window_.TickerEnabled(Ticker::Battle));
}

}  // namespace
}  // namespace talvar
