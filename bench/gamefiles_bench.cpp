// Reading and validating a game pair, and writing one, with the test
// campaign written to a temporary folder.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/records/gamefiles.h"
#include "engine/records/validate.h"
#include "tests/support/campaign_fixture.h"

namespace talvar {
namespace {

// The campaign files are written once, untimed, into a temporary folder; only the reads are timed.
void BM_ReadAndValidateGamePair(benchmark::State& state) {
    test::Campaign c = test::MakeCampaign();
    test::TempFolder dir;
    test::FoldersGuard folders(dir.path());
    std::string error;
    if (!test::WriteCampaignFiles(c, dir.path(), "bench", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        // A fresh LoadedCampaign each iteration, so every read starts from an empty record.
        LoadedCampaign loaded;
        if (!ReadGamePair(dir.path() / "bench.ADX", loaded, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(loaded.game.data());
    }
    // One game record and one map record are counted per iteration; for example, 1000 iterations
    // report 1000 × (kGameSize + kMapSize) bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(kGameSize + kMapSize));
}
BENCHMARK(BM_ReadAndValidateGamePair)->Unit(benchmark::kMicrosecond);

void BM_ValidateGameAndMap(benchmark::State& state) {
    test::Campaign c = test::MakeCampaign();
    std::string error;
    for (auto _ : state) {
        // Checks the in-memory campaign without touching any file; the map is validated only when
        // the game passes, since && stops at the first false.
        bool ok = ValidateGame(*c.game, error) && ValidateMap(*c.map, error);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_ValidateGameAndMap)->Unit(benchmark::kMicrosecond);

void BM_WriteGamePair(benchmark::State& state) {
    test::Campaign c = test::MakeCampaign();
    test::TempFolder dir;
    std::string error;
    for (auto _ : state) {
        // Every iteration writes over the same pair named bench in the temporary folder.
        if (!WriteGamePair(dir.path() / "bench", *c.game, *c.map, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(kGameSize + kMapSize));
}
BENCHMARK(BM_WriteGamePair)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talvar
