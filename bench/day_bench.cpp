// Solitaire days run headless on the "1809" scenario: the start of movement,
// 25 hourly ticks and the end of day, day after day. Skipped when the game
// data has not been built.
//
// BM_TenDays1809: the quiet case, no orders; reported per day (items are
// days).
// BM_FarOrders1809: the busy case: every corps of both sides sent to the
// town farthest from it on the first day, both sides under full fog, twenty
// days; reported as the mean day and the last day, in milliseconds of the
// thread's processor time (a loaded machine does not inflate them). Run with
// the game's fast route planning of messengers and reports and, for
// comparison, with the plain planning kept as its reference.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "bench/quiet_campaign.h"
#include "engine/records/dice.h"
#include "engine/records/gamefiles.h"
#include "engine/map/campaign_install.h"
#include "engine/records/globals.h"
#include "engine/map/route_services.h"
#include "conduct/sequencer.h"
#include "conduct/startup.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/corps_orders.h"

namespace talvar {
namespace {

// Processor time of this thread, in milliseconds.
double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Runs one day from the orders phase; false when the game has ended.
// `orders` runs in the orders phase.
template <typename Orders>
bool RunDay(Orders&& orders) {
    StartOrders();
    orders();
    EndOrders();  // the end of orders without the automatic save's file write
    RunMovementTicks();
    // Battles are left to the combat phase, which is not run here.
    if (GameMode == kModeCombat) GameMode = kModeOrders;
    return !Game->GameOver;
}

bool RunDay() {
    return RunDay([] {});
}

// The 1809 scenario read once, run with the quiet campaign's globals and
// folders; put back when it goes.
class Quiet1809 {
public:
    explicit Quiet1809(benchmark::State& state) {
        if (!GameDataBuilt()) {
            state.SkipWithError("gamedata/1809.ADX has not been built");
            return;
        }
        quiet_.emplace();
        std::string error;
        if (!ReadScenarioPair("1809", scenario_, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        ready_ = true;
    }
    bool ready() const { return ready_; }
    void Start() {
        InstallCampaign(scenario_);
        SetViewingSideFromControl();
        Randomize(1809);
    }

private:
    std::optional<QuietCampaign> quiet_;
    LoadedCampaign scenario_;
    bool ready_ = false;
};

void BM_TenDays1809(benchmark::State& state) {
    constexpr int kDays = 10;
    Quiet1809 game(state);
    if (!game.ready()) return;
    int days = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.Start();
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

void BM_FarOrders1809(benchmark::State& state) {
    constexpr int kDays = 20;
    Quiet1809 game(state);
    if (!game.ready()) return;
    const bool plain = state.range(0) != 0;
    state.SetLabel(plain ? "plain messenger and report routes" : "fast messenger and report routes");
    SetMessengerRoutePlanning(plain ? MessengerRoutePlanning::Plain : MessengerRoutePlanning::Fast);
    double total = 0, last = 0;
    int days = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.Start();
        test::FullFogBothSides();
        state.ResumeTiming();
        for (int d = 1; d <= kDays; ++d) {
            const double start = ThreadMs();
            const bool goesOn = RunDay([d] {
                if (d == 1) test::SendEveryCorpsFar();
            });
            const double ms = ThreadMs() - start;
            total += ms;
            ++days;
            if (d == kDays) last += ms;
            if (!goesOn) break;
        }
    }
    SetMessengerRoutePlanning(MessengerRoutePlanning::Fast);
    state.counters["mean_day_ms"] = days > 0 ? total / days : 0;
    state.counters["last_day_ms"] = state.iterations() > 0 ? last / state.iterations() : 0;
}
BENCHMARK(BM_FarOrders1809)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talvar
