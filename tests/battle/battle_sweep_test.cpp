// A seeded sweep of random pitched battles on the small fixture: every battle
// ends, each side's Casualties are exactly the hits booked against it, the
// log keeps its bounds and the slot is left as a finished battle leaves it.
// Run under the sanitizers it also shows that no table is read outside its
// bounds.
#include <gtest/gtest.h>

#include <string>

#include "battle/battle_log.h"
#include "battle/battle_setup.h"
#include "battle/fire.h"
#include "battle/rounds.h"
#include "battle/silent_battle.h"
#include "engine/records/dice.h"
#include "engine/records/globals.h"
#include "engine/records/window.h"
#include "tests/support/battle_fixture.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/recording_window.h"

namespace talvar {
namespace {

using test::kBattleX;
using test::kBattleY;
namespace fx = test::fx;

constexpr int kBattles = 1000;

// A random side of 1 to 6 divisions, the first of them infantry so the hex
// is fought over.
void PlaceSide(TGame& g, int side, int& next) {
    const int corps[3] = {0, side == kFrance ? fx::kFrCorps1 : fx::kCoCorps1,
                          side == kFrance ? fx::kFrCorps2 : fx::kCoCorps2};
    const int n = Random(6) + 1;
    for (int i = 0; i < n; ++i) {
        const Byte arm = i == 0 ? kTroopInfantry : static_cast<Byte>(Random(4) + 1);
        TDivision& d = test::PlaceDivision(g, next, side, corps[Random(3)], arm, Random(30) + 1);
        d.Name.set("Division " + std::to_string(next));
        d.Quality = static_cast<Byte>(Random(5));
        d.TacticalMorale = static_cast<Byte>(Random(12) + 1);
        d.Fatigue = static_cast<Word>(Random(11));
        d.CurStance = static_cast<Byte>(Random(4) + 1);
        d.StartTotal = static_cast<Word>(d.Strngth + Random(10));
        if (Random(3) == 0) test::ArriveAt(d, Random(24) + 1);
        ++next;
    }
}

TEST(BattleSweep, RandomBattlesEndWithTheirHitsAccountedFor) {
    test::Campaign camp = test::MakeCampaign();
    test::CampaignInstall installed(camp);
    test::RecordingWindow window;
    WindowGuard windowGuard(window);
    TGame& g = *camp.game;
    Randomize(18);

    int fought = 0;
    for (int battle = 0; battle < kBattles; ++battle) {
        SCOPED_TRACE(::testing::Message() << "battle " << battle);
        test::ClearDivisions(g);
        int next = 1;
        PlaceSide(g, kFrance, next);
        PlaceSide(g, kCoalition, next);
        (*Map)(kBattleX, kBattleY).Terrain = static_cast<Byte>(Random(6) + 1);
        g.PBEM = Random(2) == 0;
        CurSide = static_cast<Word>(Random(2) + 1);
        g.Sides[1].Fog = static_cast<Word>(Random(3) + 1);
        g.Sides[2].Fog = static_cast<Word>(Random(3) + 1);
        g.Sides[1].Control = Random(2) == 0;
        g.Sides[2].Control = Random(2) == 0;

        TBattleList& b = test::SetUpPitchedBattle(g);
        if (!b.InUse()) continue;  // a cavalry overrun settled it
        ++fought;
        FigureMods();
        b.AtkSd = static_cast<Word>(Random(2) + 1);
        b.BattlePlan[1] = static_cast<Word>(Random(11));  // 0 and 10 too
        b.BattlePlan[2] = static_cast<Word>(Random(11));
        CommitForcesAtStart();
        SetUpLists();
        b.Round = 1;

        const BattleKind kind = static_cast<BattleKind>(Random(3));
        test::RecordingMemo memo;
        BattleMemoGuard memoGuard(kind == BattleKind::Watched ? &memo : nullptr);
        PitchedBattleRounds rounds(kind);
        long booked[3] = {0, 0, 0};  // hits booked against each side
        int steps = 0;
        while (!rounds.Finished() && steps < 10000) {
            ++steps;
            if (rounds.Next() != BattleStep::DivisionFired) continue;
            const TDivision& d = g.Dvn[rounds.FiredDivision()];
            if (d.TrType >= kTroopInfantry && d.TrType <= kTroopArtillery) booked[OtherSide(d.Side)] += rounds.FiredHits();
        }
        ASSERT_TRUE(rounds.Finished());
        EXPECT_GE(b.WinSd, kWinFrance);
        EXPECT_LE(b.WinSd, kWinDraw);
        EXPECT_EQ(b.Casualties[1], booked[1]);
        EXPECT_EQ(b.Casualties[2], booked[2]);
        EXPECT_EQ(BattleRunning, 0);
        EXPECT_EQ(b.Round, kind == BattleKind::PlayByEmail ? 0 : b.FinalRound + 1);
        EXPECT_GE(rounds.DecidedRound(), 1);
        EXPECT_LE(rounds.DecidedRound(), b.FinalRound);
        EXPECT_LE(b.NumberOfLines, kBtlPlaybackLast + 1);
        for (int i = 0; i < b.NumberOfLines; ++i) EXPECT_LE(b.BtlPlayback[i].length(), kBtlLineLength);
        for (int s = 1; s <= 2; ++s) {
            EXPECT_GE(b.BattlePlan[s], 1);
            EXPECT_LE(b.BattlePlan[s], 9);
        }
        // Nobody at the site is still engaged, and each owes a retreat hex.
        for (int d = 1; d <= 105; ++d) {
            const TDivision& dv = g.Dvn[d];
            if (!DivisionAtSlot(static_cast<Word>(d), b)) continue;
            EXPECT_EQ(dv.CbtMode, kCbtNotEngaged);
            EXPECT_GE(dv.RetreatU, 1);
        }
    }
    EXPECT_GT(fought, kBattles / 2);
    std::printf("%d of %d random battles fought\n", fought, kBattles);
}

}  // namespace
}  // namespace talvar
