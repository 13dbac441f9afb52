// Whole games of the computer against itself on each shipped scenario,
// several seeds, every day timed: the worst day and the mean day. Each seed
// is played twice in the same run, once the game's way and once as the day
// was computed before sighting indexed the divisions by hex and messengers
// remembered their routes (the literal sighting and plain messenger and
// report routes, both kept as references), so both see the same machine.
// Both ways must play the same game.
//
// Times are the thread's processor time (another program on the machine
// does not inflate them), in milliseconds: fast_worst_ms and fast_mean_ms the
// game's way, before_worst_ms and before_mean_ms the other, speedup their
// ratio of means, days_over_50ms the game's days above 50 ms. The goal is
// every day under 50 ms. Skipped when the game data has not been built.
//
//     build/bench/talvar_bench --benchmark_filter=ComputerDays
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "engine/records/gamefiles.h"
#include "engine/map/route_services.h"
#include "engine/map/sighting.h"
#include "bench/quiet_campaign.h"
#include "tests/support/computer_games.h"

namespace talvar {
namespace {

constexpr int kSeeds = 3;
constexpr unsigned kFirstSeed = 101;
constexpr double kGoalMs = 50;

test::ComputerGameResult Play(const std::filesystem::path& data, int scenario, unsigned seed,
                              bool before) {
    SetSightingMethod(before ? SightingMethod::Literal : SightingMethod::Fast);
    SetMessengerRoutePlanning(before ? MessengerRoutePlanning::Plain : MessengerRoutePlanning::Fast);
    test::ComputerGameSetup setup;
    setup.scenario = scenario;
    setup.seed = seed;
    test::ComputerGameResult r = test::PlayComputerGame(data, setup);
    SetSightingMethod(SightingMethod::Fast);
    SetMessengerRoutePlanning(MessengerRoutePlanning::Fast);
    return r;
}

void BM_ComputerDays(benchmark::State& state) {
    const std::filesystem::path data = GameDataFolder();
    const int scenario = static_cast<int>(state.range(0));
    state.SetLabel(ScenarioBaseName(scenario));
    if (!GameDataBuilt()) {
        state.SkipWithError("the game data has not been built");
        return;
    }
    std::vector<double> fast, before;
    for (auto _ : state) {
        for (int k = 0; k < kSeeds; ++k) {
            const unsigned seed = kFirstSeed + static_cast<unsigned>(k);
            const test::ComputerGameResult b = Play(data, scenario, seed, true);
            const test::ComputerGameResult f = Play(data, scenario, seed, false);
            if (!b.error.empty() || !f.error.empty()) {
                state.SkipWithError((b.error.empty() ? f.error : b.error).c_str());
                return;
            }
            if (b.daysPlayed != f.daysPlayed || b.victoryPoints != f.victoryPoints ||
                b.battleDays != f.battleDays || b.orders[1] != f.orders[1] || b.orders[2] != f.orders[2]) {
                state.SkipWithError(("seed " + std::to_string(seed) + " played another game").c_str());
                return;
            }
            before.insert(before.end(), b.dayMs.begin(), b.dayMs.end());
            fast.insert(fast.end(), f.dayMs.begin(), f.dayMs.end());
        }
    }
    const auto mean = [](const std::vector<double>& v) {
        return v.empty() ? 0.0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
    };
    const auto worst = [](const std::vector<double>& v) {
        return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
    };
    state.counters["days"] = static_cast<double>(fast.size());
    state.counters["fast_mean_ms"] = mean(fast);
    state.counters["fast_worst_ms"] = worst(fast);
    state.counters["before_mean_ms"] = mean(before);
    state.counters["before_worst_ms"] = worst(before);
    state.counters["speedup"] = mean(fast) > 0 ? mean(before) / mean(fast) : 0;
    state.counters["days_over_50ms"] =
        static_cast<double>(std::count_if(fast.begin(), fast.end(), [](double ms) { return ms > kGoalMs; }));
}
BENCHMARK(BM_ComputerDays)->DenseRange(1, 7)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace talvar
