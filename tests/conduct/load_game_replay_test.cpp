// A game saved and loaded again through "Load Game" every morning plays on
// exactly as the same game played without it: whole shipped scenarios are
// played twice with the same dice, once with a save and a load before the
// orders of every day, and the campaign record, the map and the computer's
// memory must be the same bytes every morning and at the end of every day.
// Skipped when the game data has not been built.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ai/history.h"
#include "engine/records/gamefiles.h"
#include "engine/records/globals.h"
#include "conduct/startup.h"
#include "tests/support/computer_games.h"
#include "tests/support/shipped_scenario.h"

namespace talvar {
namespace {

namespace fs = std::filesystem;

const fs::path kGameData = test::ShippedGameData();

std::uint64_t Fnv(const void* data, std::size_t size, std::uint64_t h = 1469598103934665603ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// The whole state a game file pair and a history file hold.
struct Snapshot {
    std::uint64_t game = 0, map = 0, memory = 0;
    bool operator==(const Snapshot&) const = default;
};

// The display stacks, which Load Game rebuilds for the viewing side, are
// left out with `withStacks` false.
Snapshot Take(bool withStacks = true) {
    Snapshot s;
    s.game = Fnv(Game, kGameSize);
    if (withStacks) {
        s.map = Fnv(Map, kMapSize);
    } else {
        auto copy = std::make_unique<TMap>(*Map);
        for (int x = 1; x <= kMapColumns; ++x)
            for (int y = 1; y <= kMapRows; ++y) {
                TerrainMap& h = (*copy)(x, y);
                h.StackNmbr = 0;
                for (int r = 1; r <= 2; ++r)
                    for (int i = 1; i <= kStackMax; ++i) h.Stack[r][i] = 0;
            }
        s.map = Fnv(copy.get(), kMapSize);
    }
    s.memory = AIMemory ? Fnv(AIMemory, kHistorySize) : 0;
    return s;
}

std::string Differs(const Snapshot& a, const Snapshot& b) {
    std::string parts;
    if (a.game != b.game) parts += " record";
    if (a.map != b.map) parts += " map";
    if (a.memory != b.memory) parts += " memory";
    return parts.empty() ? " nothing" : parts;
}

struct Played {
    test::ComputerGameResult result;
    std::vector<Snapshot> mornings, evenings;  // index: day - 1
    int loadsExact = 0;                        // loads that gave back the saved bytes
    std::string firstLoadFault;
};

struct ReplayCase {
    int scenario;  // the options dialog's choice
    std::uint64_t seed;
    int player;    // the side a player holds, who gives no orders; 0 none
};

void PrintTo(const ReplayCase& c, std::ostream* os) {
    *os << "scenario " << c.scenario << " seed " << c.seed << " player " << c.player;
}

Played Play(const ReplayCase& c, bool reloadEachMorning) {
    Played p;
    test::ComputerGameSetup setup;
    setup.scenario = c.scenario;
    setup.seed = c.seed;
    setup.frenchByComputer = c.player != kFrance;
    setup.coalitionByComputer = c.player != kCoalition;
    setup.eachDay = [&](int day) {
        p.mornings.push_back(Take());
        if (!reloadEachMorning) return;
        const std::string file = (WorkFolder() / "morning.adx").string();
        std::string error;
        if (!SaveGameToFile(file, error)) {
            if (p.firstLoadFault.empty()) p.firstLoadFault = "day " + std::to_string(day) + ": " + error;
            return;
        }
        // The save itself marks the record (Editable, IAmHost): what must
        // come back is the state as saved, its display stacks rebuilt.
        const Snapshot saved = Take(false);
        if (!LoadGameFromFile(file, error)) {
            if (p.firstLoadFault.empty()) p.firstLoadFault = "day " + std::to_string(day) + ": " + error;
            return;
        }
        const Snapshot loaded = Take(false);
        if (loaded == saved)
            ++p.loadsExact;
        else if (p.firstLoadFault.empty())
            p.firstLoadFault = "day " + std::to_string(day) + ": the loaded game differs from the saved one in" +
                               Differs(loaded, saved);
    };
    setup.afterEachDay = [&](int) { p.evenings.push_back(Take()); };
    p.result = test::PlayComputerGame(kGameData, setup);
    return p;
}

struct Tally {
    int games = 0, parted = 0, days = 0, identicalDays = 0;
};

// Plays the case twice and compares the two games day by day: every day up
// to the first that parts counts as identical.
void PlayTwiceAndCompare(const ReplayCase& c, Tally& tally) {
    SCOPED_TRACE("scenario " + std::to_string(c.scenario) + " seed " + std::to_string(c.seed));
    const Played plain = Play(c, false);
    const Played reloaded = Play(c, true);
    ASSERT_TRUE(plain.result.error.empty()) << plain.result.error;
    ASSERT_TRUE(reloaded.result.error.empty()) << reloaded.result.error;
    EXPECT_TRUE(reloaded.firstLoadFault.empty()) << reloaded.firstLoadFault;
    EXPECT_EQ(reloaded.loadsExact, reloaded.result.daysPlayed);
    ++tally.games;
    tally.days += plain.result.daysPlayed;
    const std::size_t n = std::min(plain.evenings.size(), reloaded.evenings.size());
    bool same = true;
    for (std::size_t d = 0; d < n && same; ++d) {
        same = reloaded.mornings[d] == plain.mornings[d] && reloaded.evenings[d] == plain.evenings[d];
        if (same) ++tally.identicalDays;
        EXPECT_TRUE(reloaded.mornings[d] == plain.mornings[d])
            << "morning of day " << d + 1 << " differs in" << Differs(reloaded.mornings[d], plain.mornings[d]);
        EXPECT_TRUE(reloaded.evenings[d] == plain.evenings[d])
            << "end of day " << d + 1 << " differs in" << Differs(reloaded.evenings[d], plain.evenings[d]);
    }
    EXPECT_EQ(reloaded.result.daysPlayed, plain.result.daysPlayed);
    EXPECT_EQ(reloaded.result.victoryPoints, plain.result.victoryPoints);
    if (!same || reloaded.result.daysPlayed != plain.result.daysPlayed) ++tally.parted;
}

void PrintTally(const Tally& t) {
    std::printf("%d games, %d parted; %d days, %d byte-identical days\n", t.games, t.parted, t.days,
                t.identicalDays);
}

// The short scenarios, played whole: 1809E and 1809B run 21 days, 1809A ends
// with this seed on its ninth day. A player of either side, and the computer
// against itself, whose two sides share one memory. One test each, so that
// they run side by side.
class LoadGameReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(LoadGameReplay, AGameLoadedEveryMorningPlaysOnExactlyAsTheGameNotLoaded) {
    if (!fs::exists(kGameData / "1809E.ADX")) GTEST_SKIP() << "the game data has not been built";
    Tally tally;
    PlayTwiceAndCompare(GetParam(), tally);
    PrintTally(tally);
}

std::string CaseName(const ::testing::TestParamInfo<ReplayCase>& i) {
    const char* const who[] = {"Computers", "France", "Coalition"};
    return std::string(ScenarioBaseName(i.param.scenario)) + "Seed" + std::to_string(i.param.seed) +
           "Player" + who[i.param.player];
}

INSTANTIATE_TEST_SUITE_P(WholeGames, LoadGameReplay,
                         ::testing::Values(ReplayCase{2, 101, kFrance}, ReplayCase{4, 103, kCoalition},
                                           ReplayCase{3, 115, 0}, ReplayCase{2, 7, 0}),
                         CaseName);

// On demand: every scenario for its whole length with TALVAR_RELOAD_SEEDS
// seeds each, the sides taken in turn by a player, by nobody and by the
// computer against itself; skipped when not asked for.
TEST(LoadGameReplayOnDemand, EveryScenario) {
    if (!fs::exists(kGameData / "1809E.ADX")) GTEST_SKIP() << "the game data has not been built";
    const char* seeds = std::getenv("TALVAR_RELOAD_SEEDS");
    if (!seeds) GTEST_SKIP() << "set TALVAR_RELOAD_SEEDS to run";
    Tally tally;
    for (int seed = 1; seed <= std::atoi(seeds); ++seed)
        for (int scenario = 1; scenario <= 7; ++scenario)
            PlayTwiceAndCompare({scenario, static_cast<std::uint64_t>(seed), (seed + scenario) % 3}, tally);
    PrintTally(tally);
}

}  // namespace
}  // namespace talvar
