// Route search speed: the plain level-by-level search against the one the
// game runs, on a whole-map search to an unreachable target, a 10-hex
// cross-country route and a 60-hex road route; and as the floor, a plain
// breadth-first sweep of the same open hexes.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/map/trace.h"
#include "engine/map/trace_literal.h"
#include "tests/support/map_fixture.h"

namespace {

using namespace talvar;
using test::MapFixture;

// The three routes measured; each case builds its own map in Make.
enum class Case { Unreachable, CrossCountry10, Road60 };

// The fixture owns the map. fx,fy is the start hex and tx,ty the target; road chooses the road
// search over the manoeuvre search.
struct Scenario {
    std::unique_ptr<MapFixture> f;
    Word fx, fy, tx, ty;
    bool road;
};

// Whole map of roads on every hexside except round the target (76,22): the
// road search from (1,1) reaches every other hex within the cost limit.
Scenario Make(Case c) {
    // A 76 × 22 map; the zero coordinates are replaced by each case below.
    Scenario s{std::make_unique<MapFixture>(76, 22), 0, 0, 0, 0, false};
    MapFixture& f = *s.f;
    switch (c) {
        case Case::Unreachable:
            // Every on-map hexside gets a road, except those of (76,22) and those leading into it.
            // The target is therefore cut off and the search sweeps everything else.
            for (int x = 1; x <= 76; ++x)
                for (int y = 1; y <= 22; ++y)
                    for (int d = 1; d <= 6; ++d) {
                        int nx = x, ny = y;
                        NeighbourOf(nx, ny, d);
                        if (!TMap::OnMap(nx, ny) || (x == 76 && y == 22) || (nx == 76 && ny == 22))
                            continue;
                        f.hex(x, y).Road[d] = 1;
                        f.hex(x, y).Road[0] = 1;
                    }
            f.Changed();
            s = {std::move(s.f), 1, 1, 76, 22, true};
            break;
        case Case::CrossCountry10:
            // No roads are laid; the target lies 10 hexes from the start in the same column,
            // matching the expected length of 10.
            s = {std::move(s.f), 20, 6, 20, 16, false};
            break;
        case Case::Road60: {
            int x = 5, y = 10;
            // RoadPath moves x and y along as it lays road, alternating directions 3 and 2. The
            // target is wherever the 60th step ends.
            for (int i = 0; i < 60; ++i) f.RoadPath(x, y, {i % 2 == 0 ? 3 : 2});
            s = {std::move(s.f), 5, 10, static_cast<Word>(x), static_cast<Word>(y), true};
            break;
        }
    }
    return s;
}

// Runs one whole search in the same order for both implementations: initialise, choose road or
// manoeuvre costs, set up the nodes, then clean up. FindConnection runs only when SetupNodes left
// TrFound set.
template <bool Literal>
void Search(const Scenario& s) {
    namespace L = literal;
    if constexpr (Literal) {
        L::TraceInitialization();
        s.road ? L::SetUpRoadTrace() : L::SetUpManeuverTrace();
        L::SetupNodes(s.fx, s.fy, s.tx, s.ty);
        if (TrFound) L::FindConnection(s.fx, s.fy, s.tx, s.ty);
        L::CleanUpTrace();
    } else {
        TraceInitialization();
        s.road ? SetUpRoadTrace() : SetUpManeuverTrace();
        SetupNodes(s.fx, s.fy, s.tx, s.ty);
        if (TrFound) FindConnection(s.fx, s.fy, s.tx, s.ty);
        CleanUpTrace();
    }
}

template <bool Literal>
void BM_Search(benchmark::State& state, Case c, Word expectLen, bool expectFound) {
    // One untimed search checks the route before timing. Unreachable must leave TrFound false, and
    // a found route must have TrLen equal to the expected length, for example 60 for Road60.
    const Scenario s = Make(c);
    Search<Literal>(s);
    if (TrFound != expectFound || (expectFound && TrLen != expectLen)) {
        state.SkipWithError("unexpected route");
        return;
    }
    for (auto _ : state) {
        Search<Literal>(s);
        benchmark::DoNotOptimize(TrLen);
    }
}

void BM_Literal(benchmark::State& state, Case c, Word len, bool found) {
    BM_Search<true>(state, c, len, found);
}
void BM_Fast(benchmark::State& state, Case c, Word len, bool found) {
    BM_Search<false>(state, c, len, found);
}

// Breadth-first sweep from the start over the hexes the road mask opens.
void BM_BreadthFirstFloor(benchmark::State& state) {
    const Scenario s = Make(Case::Unreachable);
    // Hexes are indexed x * 23 + y, so the arrays hold 77 × 23 entries for x 0..76 and y 0..22.
    // For example, (76,22) is index 1770.
    std::vector<std::uint8_t> open(77 * 23, 0);
    for (int x = 1; x <= 76; ++x)
        for (int y = 1; y <= 22; ++y) {
            bool road = false;
            // A hex is open when any of its six hexsides has a road. (76,22) has none, so the
            // sweep never enters it.
            for (int d = 1; d <= 6; ++d) road = road || (*Map)(x, y).Road[d] != 0;
            open[x * 23 + y] = road;
        }
    std::vector<std::uint16_t> queue(77 * 23);
    std::vector<std::uint32_t> seen(77 * 23, 0);
    // seen keeps the stamp of the sweep that last reached a hex. Raising stamp each iteration
    // marks every hex unseen without clearing the array.
    std::uint32_t stamp = 0;
    std::size_t reached = 0;
    for (auto _ : state) {
        ++stamp;
        std::size_t head = 0, tail = 0;
        queue[tail++] = static_cast<std::uint16_t>(s.fx * 23 + s.fy);
        seen[s.fx * 23 + s.fy] = stamp;
        while (head < tail) {
            const int n = queue[head++];
            const int x = n / 23, y = n % 23;
            for (int d = 1; d <= 6; ++d) {
                int nx = x, ny = y;
                NeighbourOf(nx, ny, d);
                if (nx < 1 || ny < 1 || nx > 76 || ny > 22) continue;
                const int m = nx * 23 + ny;
                if (!open[m] || seen[m] == stamp) continue;
                seen[m] = stamp;
                queue[tail++] = static_cast<std::uint16_t>(m);
            }
        }
        // tail counts every hex queued, the start included, so it is the number of hexes reached.
        reached = tail;
        benchmark::DoNotOptimize(reached);
    }
    state.counters["hexes"] = static_cast<double>(reached);
}

// The lengths and found flags given here are what BM_Search checks before it times anything.
BENCHMARK_CAPTURE(BM_Literal, Unreachable, Case::Unreachable, 0, false);
BENCHMARK_CAPTURE(BM_Fast, Unreachable, Case::Unreachable, 0, false);
BENCHMARK(BM_BreadthFirstFloor);
BENCHMARK_CAPTURE(BM_Literal, CrossCountry10, Case::CrossCountry10, 10, true);
BENCHMARK_CAPTURE(BM_Fast, CrossCountry10, Case::CrossCountry10, 10, true);
BENCHMARK_CAPTURE(BM_Literal, Road60, Case::Road60, 60, true);
BENCHMARK_CAPTURE(BM_Fast, Road60, Case::Road60, 60, true);

}  // namespace
