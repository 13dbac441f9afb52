// The computer opponent at play on the shipped scenarios, headless: a few
// days of the computer against itself keep the campaign sound with both
// sides sending orders every day, and a player who gives no orders loses
// ground to it. Skipped when the game data has not been built.
#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace
}  // namespace talvar
