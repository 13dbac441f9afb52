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
        const char* file;  // the plan source edited
        const char* from;  // text of the file replaced ...
        const char* to;    // ... by this
        const char* says;  // part of the tool's message
    };
    const Case cases[] = {
        {"unknown town", "1809.ini", "france.1.objective.1 = take, Regensburg",
         "france.1.objective.1 = take, Ratisbon", "1809.ini:"},
        {"thread to a plan not named", "1805.ini", "france.5.thread.1 = 1,", "france.5.thread.1 = 9,",
         "plan 9 of france does not exist"},
        {"no opening plan for scenario 3", "1809.ini", "coalition.2.start = 1, 3", "coalition.2.start = 1",
         "no plan of coalition opens scenario 3"},
        {"unknown switch", "1809.ini", "france.4.switches = KeepArmyConc, LookForCutOff",
         "france.4.switches = KeepArmyConc, LookForCutof",
         "no switch \"LookForCutof\""},
        {"eleventh objective", "1809.ini", "coalition.1.objective.9 = take, Augsburg, 3, 15",
         "coalition.1.objective.9 = take, Augsburg, 3, 15\ncoalition.1.objective.10 = take, Ulm, 3, "
         "5\ncoalition.1.objective.11 = take, Nuremberg, 3, 5",
         "at most 10 objectives"},
        // A town to take that is held counts as done, one to hold keeps its
        // echelon open: an advance that opened on towns to hold would stay.
        {"an advance opening on towns to hold", "1809.ini",
         "france.2.objective.1 = take, Linz, 1, 40", "france.2.objective.1 = hold, Linz, 1, 40",
         "france.2: a plan with towns to take must have one to take in its first echelon"},
        {"an advance whose first echelon is empty", "1805.ini",
         "france.1.objective.1 = take, Günzburg, 1, 20\nfrance.1.objective.2 = take, Augsburg, 1, 20",
         "france.1.objective.1 = take, Günzburg, 3, 20\nfrance.1.objective.2 = take, Augsburg, 3, 20",
         "france.1: a plan with towns to take must have one to take in its first echelon"},
        // Plans left below a confidence the side is under are left again the
        // next day: threads among them must not lead round.
        {"two plans left for low confidence leading to each other", "1809.ini",
         "coalition.1.thread.2 = 5, 10, Cham 5",
         "coalition.1.thread.2 = 5, 10, Cham 5\ncoalition.1.thread.3 = 2, 1, Ingolstadt 30, Augsburg 30",
         "coalition.1 > coalition.2 > coalition.1: threads among plans left for low confidence lead round"},
        {"a round of three advances", "1805.ini", "france.8.thread.2 = 6, 10",
         "france.8.thread.2 = 6, 10\nfrance.8.thread.3 = 2, 5",
         "france.2 > france.3 > france.8 > france.2: threads among plans left for low confidence"},
    };
    const fs::path source = fs::path(TALVAR_SOURCE_DIR) / "data";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder tmp;
        fs::copy(source, tmp.path() / "data", fs::copy_options::recursive);
        const std::string original = ReadText(source / "history" / c.file);
        const std::size_t at = original.find(c.from);
        ASSERT_NE(at, std::string::npos);
        std::string edited = original;
        edited.replace(at, std::string(c.from).size(), c.to);
        std::ofstream(tmp.path() / "data" / "history" / c.file) << edited;
        const fs::path log = tmp.path() / "log.txt";
        const std::string cmd = "\"" + tool.string() + "\" \"" + (tmp.path() / "data").string() + "\" \"" +
                                (tmp.path() / "out").string() + "\" > /dev/null 2> \"" + log.string() + "\"";
        EXPECT_NE(std::system(cmd.c_str()), 0);
        const std::string said = ReadText(log);
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
}

// The data tool reports, for every scenario and plan, the towns of each
// echelon with their owner on the scenario's first day and the echelon the
// plan's walk stands on that day; a plan whose towns are all done runs out.
TEST(ShippedHistory, TheDataToolReportsEachPlansTownsAndOwnersOnTheFirstDay) {
    const fs::path tool = fs::path(TALVAR_BINARY_DIR) / "data" / "talvar_datatool";
    if (!fs::exists(tool)) GTEST_SKIP() << "tool not built";
    const fs::path source = fs::path(TALVAR_SOURCE_DIR) / "data";
    test::TempFolder tmp;
    const fs::path log = tmp.path() / "log.txt";
    const std::string cmd = "\"" + tool.string() + "\" \"" + source.string() + "\" \"" +
                            (tmp.path() / "out").string() + "\" > \"" + log.string() + "\" 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadText(log);
    const std::string said = ReadText(log);
    const std::string lines[] = {
        // After the fall of Vienna: the road down the south bank French,
        // Krems, the Marchfeld and Moravia the Coalition's. France opens on
        // the crossing; the advance to the Enns and the march on Vienna have
        // nothing left to take, a town to take that is held being done.
        "  1809A france.4 Over the Talvar and into Moravia (opens): [1: take Vienna F take Aspern C take "
        "Wagram C] [2: take Krems C take Hollabrunn C take Znaim C take Pressburg C] [3: take Brünn C "
        "take Olmütz C] walk at 1\n",
        "  1809A france.2 Linz and the Enns: [1: take Linz F] [2: take Enns F] runs out\n",
        "  1809A france.3 On to Vienna: [1: take Amstetten F take Melk F] [2: take St. Pölten F] [3: take "
        "Vienna F] runs out\n",
        // On the eve of war Bavaria is French: the advance walks past its
        // towns, held and so done, to the Inn.
        "  1809 france.1 Abensberg, Eckmühl and the Inn (opens): [1: take Regensburg F take Landshut F] [2: "
        "take Straubing F] [3: take Braunau C take Schärding C] walk at 3\n",
        // A town to hold that is held keeps its echelon open.
        "  1809A france.7 Hold Vienna: [1: hold Vienna F hold St. Pölten F hold Krems C hold Aspern C] walk at 1\n",
        "  1805C coalition.7 Offensive on the Talvar (opens): [1: take Donauwörth F",
    };
    for (const std::string& line : lines) EXPECT_NE(said.find(line), std::string::npos) << line << "\n" << said;
    std::size_t reported = 0;
    for (std::size_t p = said.find("  1809E "); p != std::string::npos; p = said.find("  1809E ", p + 1))
        ++reported;
    EXPECT_EQ(reported, 18u);  // every plan of both sides, nine a side
}

}  // namespace
}  // namespace talvar
