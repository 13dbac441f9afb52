// The end of a day with battles on the "1809E" scenario: the corps of both
// sides are sent at the nearest enemy every morning until a day ends with
// battles; that day is then timed whole (orders, movement, end of day with
// battle detection and set-up) and its last hour alone (hour 24's moves and
// the end of day). Skipped when the game data has not been built or the
// armies never touch.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/quiet_campaign.h"
#include "engine/records/dice.h"
#include "engine/records/gamefiles.h"
#include "engine/map/campaign_install.h"
#include "engine/records/globals.h"
#include "conduct/sequencer.h"
#include "tests/support/armies_at_each_other.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/corps_orders.h"

namespace talvar {
namespace {

constexpr int kMaxDays = 20;

bool BattlesStand() {
    for (int s = 1; s <= 15; ++s)
        if (Game->BtlList[s].InUse()) return true;
    return false;
}

void StartDay() {
    StartOrders();
    test::SendEveryCorpsAtTheEnemy();
    EndOrders();  // the end of orders without the automatic save's file write
}

// The campaign at two moments of the first day that ends with battles; the
// dice are seeded afresh at each moment, so a timed run replays that day.
constexpr std::uint64_t kMorningSeed = 1805;
constexpr std::uint64_t kLastHourSeed = 1809;

struct BattleDay {
    std::unique_ptr<TGame> morning, lastHour;
    std::unique_ptr<TMap> morningMap, lastHourMap;
    bool found = false;
};

class Harness {
public:
    // Plays from the scenario's start until a day ends with battles.
    bool Find(const std::string& base, BattleDay& day, std::string& error) {
        LoadedCampaign scenario;
        if (!ReadScenarioPair(base, scenario, error)) return false;
        InstallCampaign(scenario);
        Randomize(1809);
        test::FullFogBothSides();
        for (int d = 0; d < kMaxDays && !Game->GameOver; ++d) {
            auto morning = std::make_unique<TGame>(*Game);
            auto morningMap = std::make_unique<TMap>(*Map);
            Randomize(kMorningSeed);
            StartDay();
            while (GameMode == kModeMovement && Pulse < 24) CampaignTickerTimer();
            auto lastHour = std::make_unique<TGame>(*Game);
            auto lastHourMap = std::make_unique<TMap>(*Map);
            Randomize(kLastHourSeed);
            RunMovementTicks();
            if (BattlesStand()) {
                day.morning = std::move(morning);
                day.morningMap = std::move(morningMap);
                day.lastHour = std::move(lastHour);
                day.lastHourMap = std::move(lastHourMap);
                day.found = true;
                return true;
            }
            if (GameMode == kModeCombat) GameMode = kModeOrders;
        }
        error = "the armies never touched";
        return false;
    }

private:
    QuietCampaign quiet_;
};

BattleDay& Day1809E(std::string& error) {
    static Harness harness;
    static BattleDay day;
    static std::string why;
    static bool tried = false;
    if (!tried) {
        tried = true;
        harness.Find("1809E", day, why);
    }
    error = why;
    return day;
}

// Times `step` again and again from a position of the 1809E battle day that
// `restore` puts back, untimed, before every run; the run must leave battles
// standing.
template <typename Restore, typename Step>
void TimeOnTheBattleDay(benchmark::State& state, Restore restore, Step step, const char* noBattles) {
    std::string error;
    BattleDay& day = Day1809E(error);
    if (!day.found) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        restore(day);
        state.ResumeTiming();
        step();
    }
    if (!BattlesStand()) state.SkipWithError(noBattles);
}

void BM_DayWithBattles1809E(benchmark::State& state) {
    TimeOnTheBattleDay(
        state,
        [](const BattleDay& day) {
            *Game = *day.morning;
            *Map = *day.morningMap;
            GameMode = kModeIdle;
            Randomize(kMorningSeed);
        },
        [] {
            StartDay();
            RunMovementTicks();
        },
        "the timed day ended without battles");
}
BENCHMARK(BM_DayWithBattles1809E)->Unit(benchmark::kMillisecond);

void BM_LastHourAndEndOfDayWithBattles1809E(benchmark::State& state) {
    TimeOnTheBattleDay(
        state,
        [](const BattleDay& day) {
            *Game = *day.lastHour;
            *Map = *day.lastHourMap;
            GameMode = kModeMovement;
            Pulse = 24;
            Randomize(kLastHourSeed);
        },
        [] { CampaignTickerTimer(); }, "the timed hour ended without battles");
}
BENCHMARK(BM_LastHourAndEndOfDayWithBattles1809E)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talvar
