// Ten solitaire days run headless on the "1809" scenario: the start of
// movement, 25 hourly ticks and the end of day, day after day. Reported per
// day (items are days). Skipped when the game data has not been built.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/dice.h"
#include "engine/gamefiles.h"
#include "engine/globals.h"
#include "engine/sequencer.h"
#include "engine/startup.h"
#include "engine/window.h"
#include "tests/support/campaign_fixture.h"

namespace talvar {
namespace {

constexpr int kDays = 10;

// Runs one day from the orders phase; false when the game has ended.
bool RunDay() {
    StartOrders();
    EndOrders();  // the end of orders without the automatic save's file write
    RunMovementTicks();
    // Battles are left to the combat phase, which is not run here.
    if (GameMode == kModeCombat) GameMode = kModeOrders;
    return !Game->GameOver;
}

void BM_TenDays1809(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::path(TALVAR_BINARY_DIR) / "gamedata";
    if (!std::filesystem::exists(data / "1809.ADX")) {
        state.SkipWithError("gamedata/1809.ADX has not been built");
        return;
    }
    test::Campaign holder;
    holder.game = test::ZeroGame();
    holder.map = test::ZeroMap();
    test::CampaignInstall installed(holder);
    test::TempFolder work;
    test::FoldersGuard folders(data);
    SetWorkFolder(work.path());
    SetWindow(nullptr);  // the quiet window: no screen, ticks back to back

    LoadedCampaign scenario;
    std::string error;
    if (!ReadScenarioPair("1809", scenario, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    int days = 0;
    for (auto _ : state) {
        state.PauseTiming();
        InstallCampaign(scenario);
        SetViewingSideFromControl();
        Randomize(1809);
        state.ResumeTiming();
        for (int d = 0; d < kDays; ++d) {
            ++days;
            if (!RunDay()) break;
        }
    }
    state.SetItemsProcessed(days);
    // Time per day: the inverted rate of days.
    state.counters["per_day"] = benchmark::Counter(
        static_cast<double>(days), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TenDays1809)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talvar
