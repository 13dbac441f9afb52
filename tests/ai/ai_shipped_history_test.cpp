// The shipped history files: every scenario has one for each side the
// computer may play; each loads through the game's strict reader, and in
// each scenario both sides have a plan to open the game with that does not
// run out on its first day.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <string>

#include "ai/history.h"
#include "engine/records/gamefiles.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/shipped_scenario.h"

namespace talvar {
namespace {

const fs::path kGameData = test::ShippedGameData();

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

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The data tool refuses plan sources that would ship a broken plan, and says
// where the fault is.
TEST(ShippedHistory, TheDataToolRefusesABrokenPlanByFileAndLine) {
    const fs::path tool = fs::path(TALVAR_BINARY_DIR) / "data" / "talvar_datatool";
    if (!fs::exists(tool)) GTEST_SKIP() << "tool not built";
    struct Case {
        const char* name;
        const char* from;  // text of 1809.ini replaced ...
        const char* to;    // ... by this
        const char* says;  // part of the tool's message
    };
    const Case cases[] = {
        {"unknown town", "france.1.objective.1 = hold, Regensburg", "france.1.objective.1 = hold, Ratisbon",
         "1809.ini:"},
        {"thread to a plan not named", "france.5.thread.2 = 2,", "france.5.thread.2 = 9,",
         "plan 9 of france does not exist"},
        {"no opening plan for scenario 3", "coalition.2.start = 1, 3", "coalition.2.start = 1",
         "no plan of coalition opens scenario 3"},
        {"unknown switch", "france.7.switches = LookForCutOff", "france.7.switches = LookForCutof",
         "no switch \"LookForCutof\""},
        {"eleventh objective", "coalition.1.objective.10 = take, Munich, 3, 15",
         "coalition.1.objective.10 = take, Munich, 3, 15\ncoalition.1.objective.11 = take, Ulm, 3, 5",
         "at most 10 objectives"},
    };
    const fs::path source = fs::path(TALVAR_SOURCE_DIR) / "data";
    const std::string original = ReadText(source / "history" / "1809.ini");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder tmp;
        fs::copy(source, tmp.path() / "data", fs::copy_options::recursive);
        const std::size_t at = original.find(c.from);
        ASSERT_NE(at, std::string::npos);
        std::string edited = original;
        edited.replace(at, std::string(c.from).size(), c.to);
        std::ofstream(tmp.path() / "data" / "history" / "1809.ini") << edited;
        const fs::path log = tmp.path() / "log.txt";
        const std::string cmd = "\"" + tool.string() + "\" \"" + (tmp.path() / "data").string() + "\" \"" +
                                (tmp.path() / "out").string() + "\" > /dev/null 2> \"" + log.string() + "\"";
        EXPECT_NE(std::system(cmd.c_str()), 0);
        const std::string said = ReadText(log);
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
}

}  // namespace
}  // namespace talvar
