// The computer opponent at play on the shipped scenarios, headless: a few
// days of the computer against itself keep the campaign sound with both
// sides sending orders every day, and a player who gives no orders loses
// ground to it. Skipped when the game data has not been built.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "ai/history.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/computer_games.h"
#include "tests/support/shipped_scenario.h"

namespace talvar {
namespace {

namespace fs = std::filesystem;

const fs::path kGameData = test::ShippedGameData();

TEST(ComputerGames, BothSidesSendOrdersEveryDayAndTheCampaignStaysSound) {
    if (!fs::exists(kGameData / "1809E.ADX")) GTEST_SKIP() << "the game data has not been built";
    struct Case {
        int scenario;
        std::uint64_t seed;
    };
    for (const Case& c : {Case{4, 11}, Case{5, 12}}) {
        SCOPED_TRACE(c.scenario);
        test::ComputerGameSetup setup;
        setup.scenario = c.scenario;
        setup.seed = c.seed;
        setup.days = 6;
        const test::ComputerGameResult r = test::PlayComputerGame(kGameData, setup);
        ASSERT_TRUE(r.error.empty()) << r.error;
        EXPECT_EQ(r.daysPlayed, 6);
        EXPECT_EQ(r.daysWithoutOrders[1], 0);
        EXPECT_EQ(r.daysWithoutOrders[2], 0);
    }
}

TEST(ComputerGames, APlayerWhoDoesNothingAsFranceIn1809ELosesGround) {
    if (!fs::exists(kGameData / "1809E.ADX")) GTEST_SKIP() << "the game data has not been built";
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        test::ComputerGameSetup setup;
        setup.scenario = 2;  // 1809E
        setup.seed = seed;
        setup.days = 10;
        setup.frenchByComputer = false;
        const test::ComputerGameResult r = test::PlayComputerGame(kGameData, setup);
        ASSERT_TRUE(r.error.empty()) << r.error;
        EXPECT_EQ(r.daysWithoutOrders[2], 0);
        EXPECT_EQ(r.orders[1], 0);
        EXPECT_LT(r.territory[1], r.startTerritory[1]);
        EXPECT_GT(r.territory[2], r.startTerritory[2]);
    }
}

TEST(ComputerGames, EachSidePlaysWithItsOwnMemoryAndAChainKeepsIt) {
    if (!fs::exists(kGameData / "1809B.ADX")) GTEST_SKIP() << "the game data has not been built";
    test::TempFolder folder;
    test::ComputerGameSetup setup;
    setup.scenario = 4;  // 1809B
    setup.seed = 5;
    setup.days = 4;
    setup.memoryFolder = folder.path();
    const auto read = [&](int side) {
        auto memory = std::make_unique<TAI>();
        std::string error;
        EXPECT_TRUE(ReadHistoryFile(folder.path() / HistoryFileName("1809B", side), *memory, error))
            << error;
        return memory;
    };
    for (Word game = 1; game <= 2; ++game) {
        SCOPED_TRACE(game);
        const test::ComputerGameResult r = test::PlayComputerGame(kGameData, setup);
        ASSERT_TRUE(r.error.empty()) << r.error;
        const auto french = read(kFrance);
        const auto coalition = read(kCoalition);
        for (int side : {kFrance, kCoalition}) {
            SCOPED_TRACE(side);
            const TAI& m = side == kFrance ? *french : *coalition;
            // Each game takes the next diary slot of each side's own file and
            // records every day once in it, with the side's own running plan.
            EXPECT_EQ(r.diarySlot[side], game);
            EXPECT_EQ(m.CurGameNbr, game);
            EXPECT_EQ(m.GameSits[game].FinalTurn, 4);
            ASSERT_FALSE(r.plans[side].empty());
            EXPECT_EQ(m.GameSits[game].Personality, r.plans[side].back());
        }
        // The same day seen by each side: France's friends are the
        // Coalition's enemies.
        int seen = 0;
        for (int t = 1; t <= kDiaryTowns; ++t) {
            const TCityAI& f = french->CityH[game][2][t];
            const TCityAI& c = coalition->CityH[game][2][t];
            EXPECT_EQ(f.FriendlyStrengthHere, c.EnemyStrengthHere) << t;
            EXPECT_EQ(f.EnemyStrengthHere, c.FriendlyStrengthHere) << t;
            seen += f.FriendlyStrengthHere != 0 && f.EnemyStrengthHere != c.EnemyStrengthHere;
        }
        EXPECT_GT(seen, 0);
    }
}

// The plans a side ran in turn give its switches and, among them, its
// returns to the plan it had just left.
TEST(ComputerGames, PlanSwitchesAndReturnsAreCountedFromThePlansRunInTurn) {
    struct Case {
        std::vector<int> plans;
        int switches, returns;
    };
    const Case cases[] = {
        {{}, 0, 0},
        {{1}, 0, 0},
        {{1, 2, 3}, 2, 0},
        {{1, 2, 1}, 2, 1},
        {{2, 3, 2, 3, 5}, 4, 2},
        {{1, 2, 3, 1}, 3, 0},  // back to an earlier plan, not the one just left
    };
    for (const Case& c : cases) {
        int switches = -1, returns = -1;
        test::CountPlanSwitches(c.plans, switches, returns);
        EXPECT_EQ(switches, c.switches) << ::testing::PrintToString(c.plans);
        EXPECT_EQ(returns, c.returns) << ::testing::PrintToString(c.plans);
    }
}

}  // namespace
}  // namespace talvar
