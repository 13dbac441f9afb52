// The shipped history files: every scenario has one for each side the
// computer may play; each loads through the game's strict reader, and in
// each scenario both sides have a plan to open the game with that does not
// run out on its first day.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ai/history.h"
#include "engine/gamefiles.h"
#include "tests/support/campaign_fixture.h"

namespace talvar {
namespace {

const fs::path kGameData = fs::path(TALVAR_BINARY_DIR) / "gamedata";

// The echelon a plan starts its walk on: the first with an open objective
// for a side holding the towns it holds in `game`; 0 when the walk runs past
// the plan's last echelon.
template <typename Plan>
int OpeningEchelon(const Plan& p, const TGame& game, int side) {
    for (int e = 1;; ++e) {
        bool any = false;
        for (const TObjectiveTown& o : p.Objectives) {
            if (o.Town == 0 || o.Echelon != e) continue;
            any = true;
            const bool held = game.Cities[o.Town].Side == side;
            if (o.TakeIt != held) return e;
        }
        if (!any) return 0;
    }
}

// The opening plans of one side for a scenario number, each with the
// echelon it opens on.
template <typename Plan>
std::vector<std::pair<int, int>> Openings(const Table<Plan, 1, kPlansPerSide>& plans,
                                          const TGame& game, int side) {
    std::vector<std::pair<int, int>> out;
    for (int p = 1; p <= kPlansPerSide; ++p)
        if (plans[p].PossibleStartThread[game.ScenarioNbr])
            out.push_back({p, OpeningEchelon(plans[p], game, side)});
    return out;
}

TEST(ShippedHistory, EveryScenarioOpensWithAPlanForEachSide) {
    for (int choice = 1; choice <= 7; ++choice) {
        const std::string base = ScenarioBaseName(choice);
        SCOPED_TRACE(base);
        if (!fs::exists(kGameData / (base + ".ADX")))
            GTEST_SKIP() << "the game data has not been built into " << kGameData;
        test::FoldersGuard folders(kGameData);
        LoadedCampaign c;
        std::string error;
        ASSERT_TRUE(ReadScenarioPair(base, c, error)) << error;
        const TGame& game = c.G();
        ASSERT_GE(game.ScenarioNbr, 1);
        ASSERT_LE(game.ScenarioNbr, 7);

        for (int side : {kFrance, kCoalition}) {
            SCOPED_TRACE(side);
            auto ai = std::make_unique<TAI>();
            const fs::path file = kGameData / kShippedHistoryFolder / HistoryFileName(base, side);
            ASSERT_TRUE(ReadHistoryFile(file, *ai, error)) << error;
            // An empty diary and an empty battle library.
            for (const TGameSituation& s : ai->GameSits) EXPECT_EQ(s.FinalTurn, 0);
            EXPECT_EQ(ai->BattleLibrary.TotalBattles, 0);
            EXPECT_EQ(ai->BattleLibrary.Memory[1].StrategyChosen, 0);

            const auto french = Openings(ai->FrenchPlans, game, kFrance);
            const auto coalition = Openings(ai->AustrianPlans, game, kCoalition);
            EXPECT_FALSE(french.empty());
            EXPECT_FALSE(coalition.empty());
            for (const auto& [plan, echelon] : french) EXPECT_GE(echelon, 1) << "French plan " << plan;
            for (const auto& [plan, echelon] : coalition)
                EXPECT_GE(echelon, 1) << "Coalition plan " << plan;

            // Threads lead to plans that exist, and every plan has a way out.
            auto checkThreads = [](const auto& plans, const char* who) {
                for (int p = 1; p <= kPlansPerSide; ++p) {
                    const auto& plan = plans[p];
                    if (plan.Objectives[1].Town == 0) continue;
                    bool out = false;
                    for (int t = 1; t <= kThreadsUsed; ++t) {
                        const Word to = plan.Threads[t].ToPlan;
                        if (to == 0) continue;
                        out = true;
                        EXPECT_NE(plans[to].Objectives[1].Town, 0) << who << " plan " << p << " thread " << t;
                    }
                    EXPECT_TRUE(out) << who << " plan " << p;
                }
            };
            checkThreads(ai->FrenchPlans, "French");
            checkThreads(ai->AustrianPlans, "Coalition");
        }
    }
}

}  // namespace
}  // namespace talvar
