// Whole games of the computer against itself on shipped scenarios, each
// played twice from the same start and the same seed: once with the literal
// sighting and messengers and reports planning every route afresh (the
// references the game's ways are checked against), once the game's way. At
// the end of every day the campaign records and the maps of both must be
// the same byte for byte, and the games must end alike.
//
// Built with the sanitizers the games are cut to their first days.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/records/gamefiles.h"
#include "engine/records/globals.h"
#include "engine/map/route_services.h"
#include "engine/map/sighting.h"
#include "tests/support/computer_games.h"
#include "tests/support/shipped_scenario.h"

namespace talvar {
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kSanitizedDays = 3;
#else
constexpr int kSanitizedDays = 0;
#endif

using Bytes = std::vector<unsigned char>;

struct Played {
    std::vector<Bytes> games, maps;  // at the end of each day
    test::ComputerGameResult result;
};

Played Play(int scenario, std::uint64_t seed, bool references) {
    SetSightingMethod(references ? SightingMethod::Literal : SightingMethod::Fast);
    SetMessengerRoutePlanning(references ? MessengerRoutePlanning::Plain : MessengerRoutePlanning::Fast);
    Played p;
    test::ComputerGameSetup setup;
    setup.scenario = scenario;
    setup.seed = seed;
    setup.days = kSanitizedDays;
    setup.dayEnded = [&p](int) {
        const auto* g = reinterpret_cast<const unsigned char*>(Game);
        const auto* m = reinterpret_cast<const unsigned char*>(Map);
        p.games.emplace_back(g, g + sizeof(TGame));
        p.maps.emplace_back(m, m + sizeof(TMap));
    };
    p.result = test::PlayComputerGame(test::ShippedGameData(), setup);
    SetSightingMethod(SightingMethod::Fast);
    SetMessengerRoutePlanning(MessengerRoutePlanning::Fast);
    return p;
}

std::size_t FirstDifference(const Bytes& a, const Bytes& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return i;
}

struct Case {
    int scenario;  // as the options dialog numbers them
    std::uint64_t seed;
};

TEST(ComputerGamesDifferential, GameWaysPlayWholeGamesDayByDayAsTheReferences) {
    if (!fs::exists(test::ShippedGameData() / "1809E.ADX")) GTEST_SKIP() << "the game data has not been built";
    // "1809A" ends in a victory on day 6 with seed 101 and on day 3 with
    // seed 102; "1809E" and "1809B" run their 21 days.
    const Case games[] = {{3, 101}, {3, 102}, {2, 101}, {4, 102}};
    for (const Case& game : games) {
        SCOPED_TRACE(testing::Message() << ScenarioBaseName(game.scenario) << ", seed " << game.seed);
        const Played reference = Play(game.scenario, game.seed, true);
        const Played fast = Play(game.scenario, game.seed, false);
        ASSERT_EQ(reference.result.error, "");
        ASSERT_EQ(fast.result.error, "");
        ASSERT_GT(reference.result.daysPlayed, 0);
        ASSERT_EQ(fast.games.size(), reference.games.size());
        for (std::size_t d = 0; d < reference.games.size(); ++d) {
            ASSERT_EQ(FirstDifference(reference.games[d], fast.games[d]), sizeof(TGame))
                << "campaign records differ from this byte on at the end of day " << d + 1;
            ASSERT_EQ(FirstDifference(reference.maps[d], fast.maps[d]), sizeof(TMap))
                << "maps differ from this byte on at the end of day " << d + 1;
        }
        EXPECT_EQ(fast.result.daysPlayed, reference.result.daysPlayed);
        EXPECT_EQ(fast.result.gameOver, reference.result.gameOver);
        EXPECT_EQ(fast.result.victoryPoints, reference.result.victoryPoints);
        EXPECT_EQ(fast.result.battleDays, reference.result.battleDays);
        EXPECT_EQ(fast.result.orders[1], reference.result.orders[1]);
        EXPECT_EQ(fast.result.orders[2], reference.result.orders[2]);
    }
}

}  // namespace
}  // namespace talvar
