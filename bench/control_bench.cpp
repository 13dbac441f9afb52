// Control of the whole playable rectangle and one sighting pass (the game's
// and the literal one), on the first scenario when its data has been built,
// else on a synthetic campaign.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>

#include "engine/day/control.h"
#include "engine/records/gamefiles.h"
#include "engine/map/campaign_install.h"
#include "engine/records/globals.h"
#include "engine/map/sighting.h"

namespace talvar {
namespace {

// Points the globals Game and Map at records this object owns, so it must outlive every call in
// the benchmark loop that reads them.
struct Campaign {
    std::unique_ptr<TGame> game = std::make_unique<TGame>();
    std::unique_ptr<TMap> map = std::make_unique<TMap>();
    bool real = false;

    Campaign() {
        Game = game.get();
        Map = map.get();
        SetDataFolder(fs::path(TALVAR_BINARY_DIR) / "gamedata");
        std::string error;
        // When the 1809 scenario cannot be loaded, the synthetic campaign is built instead; real
        // tells the label which one was measured.
        real = LoadScenarioPair("1809", error);
        if (!real) Synthetic();
        CurSide = 1;
        Game->Sides[1].Fog = kFogEnemy;
    }

    // A full map of clear country with every division slot in play.
    void Synthetic() {
        // Both records are zeroed byte by byte first, so every field not set below is zero.
        std::memset(static_cast<void*>(Game), 0, sizeof(TGame));
        std::memset(static_cast<void*>(Map), 0, sizeof(TMap));
        Game->StartX = 1;
        Game->StartY = 1;
        Game->EndX = kMapColumns;
        Game->EndY = kMapRows;
        // A fixed seed of 5 places the divisions in the same hexes on every run.
        std::mt19937 rng(5);
        for (int x = 1; x <= kMapColumns; ++x)
            for (int y = 1; y <= kMapRows; ++y) (*Map)(x, y).Terrain = kTerrainClear;
        // Divisions 1 to 105 alternate sides by parity (d = 1 goes to side 2, d = 2 to side 1) and
        // cycle troop types 1 to 4. Positions fall in 1..kMapColumns by 1..kMapRows.
        for (int d = 1; d <= 105; ++d) {
            TDivision& v = Game->Dvn[d];
            v.Active = true;
            v.Side = static_cast<Byte>(d % 2 + 1);
            v.LX = static_cast<Word>(rng() % kMapColumns + 1);
            v.LY = static_cast<Word>(rng() % kMapRows + 1);
            v.Strngth = 10;
            v.TrType = static_cast<Byte>(d % 4 + 1);
        }
    }
};

void BM_DetermineControlWholeMap(benchmark::State& state) {
    Campaign c;
    state.SetLabel(c.real ? "1809" : "synthetic");
    for (auto _ : state) {
        // The synthetic campaign makes this rectangle the whole map; the real one uses the
        // scenario's playable bounds.
        DetermineControl(Game->StartX, Game->StartY, Game->EndX, Game->EndY);
        // Keeps the compiler from dropping the control writes as unused.
        benchmark::DoNotOptimize(Map);
    }
}
BENCHMARK(BM_DetermineControlWholeMap);

void BM_DetermineControlLiteralWholeMap(benchmark::State& state) {
    Campaign c;
    state.SetLabel(c.real ? "1809" : "synthetic");
    for (auto _ : state) {
        DetermineControlLiteral(Game->StartX, Game->StartY, Game->EndX, Game->EndY);
        benchmark::DoNotOptimize(Map);
    }
}
BENCHMARK(BM_DetermineControlLiteralWholeMap);

void BM_Sighting(benchmark::State& state) {
    Campaign c;
    state.SetLabel(c.real ? "1809" : "synthetic");
    for (auto _ : state) {
        Sighting();
        benchmark::DoNotOptimize(Game);
    }
}
BENCHMARK(BM_Sighting);

void BM_SightingLiteral(benchmark::State& state) {
    Campaign c;
    state.SetLabel(c.real ? "1809" : "synthetic");
    for (auto _ : state) {
        SightingLiteral();
        benchmark::DoNotOptimize(Game);
    }
}
BENCHMARK(BM_SightingLiteral);

}  // namespace
}  // namespace talvar
