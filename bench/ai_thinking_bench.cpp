// One side's daily thinking on the shipped scenarios: the Coalition thinks
// as the computer (France is played by hand, so its part is only marking
// its army in communication), on the first morning of each scenario, the
// messenger table emptied before each round so that every order goes out.
// Skipped when the game data has not been built.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "ai/army_thinking.h"
#include "engine/records/gamefiles.h"
#include "engine/records/globals.h"
#include "conduct/sequencer.h"
#include "bench/quiet_campaign.h"
#include "tests/support/computer_games.h"

namespace talvar {
namespace {

void BM_OneSideThinking(benchmark::State& state) {
    const std::filesystem::path data = GameDataFolder();
    const int scenario = static_cast<int>(state.range(0));
    state.SetLabel(ScenarioBaseName(scenario));
    if (!GameDataBuilt()) {
        state.SkipWithError("the game data has not been built");
        return;
    }
    test::ComputerGameSession session(data);
    test::ComputerGameSetup setup;
    setup.scenario = scenario;
    setup.frenchByComputer = false;
    std::string error;
    if (!session.Start(setup, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    StartOrders();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 1; i <= 500; ++i) Game->Messenger[i] = TMessenger{};
        state.ResumeTiming();
        ArmyThinking();
    }
}
BENCHMARK(BM_OneSideThinking)->DenseRange(1, 7)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talvar
