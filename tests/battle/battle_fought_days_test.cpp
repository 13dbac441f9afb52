// Days of the shipped "1809E" played without a window while every morning
// each corps of both sides is sent at the nearest enemy, and every pitched
// battle of the evening is fought to its end without a window, the plans
// drawn as a stand-in for the computer's choice. Each day prints its
// battles, their outcomes and both sides' losses; over the days each side
// wins some.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "battle/battle_setup.h"
#include "battle/fire.h"
#include "battle/plans.h"
#include "battle/rounds.h"
#include "battle/silent_battle.h"
#include "engine/records/dice.h"
#include "engine/records/globals.h"
#include "conduct/sequencer.h"
#include "engine/records/window.h"
#include "tests/support/armies_at_each_other.h"
#include "tests/support/recording_window.h"
#include "tests/support/shipped_scenario.h"

namespace talvar {
namespace {

namespace fs = std::filesystem;

// Ten days by default; TALVAR_BATTLE_DAYS asks for another number.
int Days() {
    const char* days = std::getenv("TALVAR_BATTLE_DAYS");
    return days && std::atoi(days) > 0 ? std::atoi(days) : 10;
}

// A plan of the side's role with the computer's intensities.
void DrawPlan(TBattleList& b, int side) {
    const Word plan = static_cast<Word>(b.AtkSd == side ? kPlanProbingAttack + Random(4) : kPlanDefend + Random(3));
    b.BattlePlan[side] = plan;
    const auto& intensities = *PlanIntensities(plan, true);
    for (int r = 1; r <= kBtlRounds; ++r) b.BtlIntensity[side][r] = intensities[r - 1];
}

// The pitched battle of the slot, fought as the combat phase fights a battle
// nobody watches.
void FightSilently(int slot) {
    Game->CurBattle = static_cast<Word>(slot);
    TBattleList& b = Game->BtlList[slot];
    FigureMods();
    CountForcesInBattle(static_cast<Word>(slot));
    CommitForcesAtStart();
    for (int s = 1; s <= 2; ++s) {
        DrawPlan(b, s);
        SetUpLists();
    }
    b.Round = 1;
    PitchedBattleFog();
}

TEST(BattleFoughtDays, EveryPitchedBattleOf1809EIsFoughtToItsEnd) {
    test::ShippedScenario scenario(test::ShippedGameData(), "1809E");
    if (!scenario.built()) GTEST_SKIP() << "the game data has not been built";
    std::string error;
    ASSERT_TRUE(scenario.Load(error)) << error;
    test::RecordingWindow window;
    WindowGuard windowGuard(window);
    Randomize(1809);
    CurSide = kFrance;
    Game->Sides[1].Control = true;
    Game->Sides[2].Control = false;
    Game->Sides[1].Fog = kFogFull;  // no announcements to wait for
    Game->Sides[2].Fog = kFogFull;

    int wins[4] = {0, 0, 0, 0};
    for (int day = 1; day <= Days(); ++day) {
        StartOrders();
        test::SendEveryCorpsAtTheEnemy();
        EndOrders();
        ASSERT_GT(RunMovementTicks(), 0);

        int pitched = 0, other = 0;
        long lost[3] = {0, 0, 0};
        std::string detail;
        for (int s = 1; s <= 15; ++s) {
            const TBattleList& b = Game->BtlList[s];
            if (!b.InUse()) continue;
            if (b.btltype != kBtlPitched) {
                ++other;  // cavalry actions and withdrawals are not fought here
                continue;
            }
            ++pitched;
            FightSilently(s);
            const char* outcome[4] = {"undecided", "France", "Coalition", "draw"};
            ASSERT_GE(b.WinSd, kWinFrance);
            ASSERT_LE(b.WinSd, kWinDraw);
            ++wins[b.WinSd];
            EXPECT_EQ(b.Round, b.FinalRound + 1);
            lost[1] += b.Casualties[1];
            lost[2] += b.Casualties[2];
            detail += "; " + std::to_string(b.xx) + "," + std::to_string(b.yy) + " " +
                      std::to_string(b.TotalUnits[1]) + "v" + std::to_string(b.TotalUnits[2]) + " plans " +
                      std::to_string(b.BattlePlan[1]) + "/" + std::to_string(b.BattlePlan[2]) + ": " +
                      outcome[b.WinSd] + " (" + std::to_string(b.Casualties[1]) + "/" +
                      std::to_string(b.Casualties[2]) + ")";
            // Nobody is left engaged on the field.
            for (int d = 1; d <= 105; ++d)
                if (DivisionAtSlot(static_cast<Word>(d), b)) {
                    EXPECT_EQ(Game->Dvn[d].CbtMode, kCbtNotEngaged);
                }
        }
        Game->CurBattle = 0;
        std::printf("1809E day %d: %d pitched, %d other; losses France %ld, Coalition %ld%s\n", day, pitched, other,
                    lost[1], lost[2], detail.c_str());
        if (Game->GameOver) break;
    }
    std::printf("1809E: France won %d, the Coalition %d, %d drawn\n", wins[1], wins[2], wins[3]);
    EXPECT_GT(wins[kWinFrance], 0);
    EXPECT_GT(wins[kWinCoalition], 0);
}

}  // namespace
}  // namespace talvar
