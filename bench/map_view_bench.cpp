// Repaint of the map view over the "1809" scenario under the offscreen
// platform: the 936 x 570 view placed where the most formations stand, with
// the grid and the town names shown, at fog level 1 (everything drawn). Also
// the scene alone, to show what the deciding costs beside the painting.
// Skipped when the game data has not been built.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <filesystem>
#include <string>

#include "engine/records/build_profile.h"
#include "engine/records/gamefiles.h"
#include "engine/map/campaign_install.h"
#include "engine/records/globals.h"
#include "engine/map/stacks.h"
#include "conduct/startup.h"
#include "engine/records/view_globals.h"
#include "tests/support/campaign_fixture.h"
#include "ui/pictures/game_pictures.h"
#include "ui/window/map_view.h"
#include "ui/pictures/window_pictures.h"

namespace talvar {
namespace {

// Holds everything the repaint needs for the whole process. It keeps a zeroed campaign installed
// in the globals, the loaded pictures, the town-name, arrow and sword image lists, and the 936 ×
// 570 target image.
struct ViewBench {
    test::Campaign holder;
    std::unique_ptr<test::CampaignInstall> installed;
    ui::GamePictures pictures;
    platform::ImageList fr{149, 51}, au{149, 51}, arrows{60, 50}, swords{264, 264};
    QImage background{936, 570, QImage::Format_RGB32};
    QImage build{90, 90, QImage::Format_RGB32};
    ui::MapPictures pics;
    int icons = 0;

    // Returns false with error set when the data files are missing, the scenario cannot be read or
    // the pictures cannot be loaded. Its later steps rely on the globals pointing at the installed
    // holder.
    bool Load(std::string& error) {
        const std::filesystem::path data = std::filesystem::path(TALVAR_BINARY_DIR) / "gamedata";
        if (!std::filesystem::exists(data / "1809.ADX") ||
            !std::filesystem::exists(data / "1809map.bmp")) {
            error = "the game data has not been built";
            return false;
        }
        // The zeroed records are installed first, so the globals have records to receive the
        // scenario.
        holder.game = test::ZeroGame();
        holder.map = test::ZeroMap();
        installed = std::make_unique<test::CampaignInstall>(holder);
        SetDataFolder(data);
        LoadedCampaign scenario;
        if (!ReadScenarioPair("1809", scenario, error)) return false;
        InstallCampaign(scenario);
        CurSide = kFrance;
        Game->Sides[kFrance].Fog = kFogMinimal;
        if (!ui::LoadGamePictures(ProfileFor(BuildKind::Standard), pictures, error)) return false;
        ui::FillTownPlates(fr, au);
        ui::FillArrows(arrows);
        ui::FillSwords(swords);
        pictures.FrenchImages.SetTransparent(true);
        pictures.AustrianImages.SetTransparent(true);
        pictures.RussianImages.SetTransparent(true);
        pics.map = &pictures.MapBitmap;
        pics.units = {&pictures.FrenchImages, &pictures.AustrianImages, &pictures.RussianImages};
        pics.frTownNames = &fr;
        pics.auTownNames = &au;
        pics.arrows = &arrows;
        pics.swords = &swords;
        // These settings make a 16 by 8 view of 54 × 62 hexes; the window search below sums one
        // column and one row more than that.
        HexW = 54;
        HexH = 62;
        ViewCols = 16;
        ViewRows = 8;
        ShowForces = ShowSupply = ShowGrid = ShowNames = true;
        GameMode = kModeOrders;
        // Stack counts must be set before the search reads StackNmbr.
        SetStackNmbr();
        // The view with the most stack entries in it.
        int best = -1, bestX = 1, bestY = 1;
        // Corners step x by 2 from 1 to 61 and y from 1 to 14. Each window sums StackNmbr over 17
        // columns, cut at column 76, and 9 rows. For example, vx = 61 covers columns 61 to 76.
        // Ties keep the earlier corner, since only a larger count replaces it.
        for (int vx = 1; vx <= 61; vx += 2)
            for (int vy = 1; vy <= 14; ++vy) {
                int n = 0;
                for (int x = vx; x <= std::min(vx + 16, 76); ++x)
                    for (int y = vy; y <= vy + 8; ++y) n += (*Map)(x, y).StackNmbr;
                if (n > best) best = n, bestX = vx, bestY = vy;
            }
        ViewX = static_cast<Word>(bestX);
        ViewY = static_cast<Word>(bestY);
        // The chosen corner is passed through ClampView before the scene is built.
        ui::ClampView();
        // Counts the icon steps of one scene, untimed, for the icons counter reported after the
        // repaint.
        for (const ui::DrawStep& s : ui::BuildMapScene({background.size(), true}).steps)
            icons += s.kind == ui::DrawKind::Icon;
        return true;
    }
};

// The function-local statics load the bench once per process, on first use. Later calls return the
// stored outcome and error, so a failed load is never retried.
ViewBench& Bench(std::string& error, bool& ok) {
    static ViewBench bench;
    static std::string loadError;
    static const bool loaded = bench.Load(loadError);
    ok = loaded;
    error = loadError;
    return bench;
}

void BM_RepaintMapView1809(benchmark::State& state) {
    std::string error;
    bool ok = false;
    ViewBench& b = Bench(error, ok);
    if (!ok) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        // Each iteration repaints the same background image; reading its bits afterwards keeps the
        // work from being dropped.
        ui::PaintMapView({b.background.size(), true}, b.pics, b.background, b.build);
        benchmark::DoNotOptimize(b.background.constBits());
    }
    state.counters["icons"] = b.icons;
}
BENCHMARK(BM_RepaintMapView1809)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MapScene1809(benchmark::State& state) {
    std::string error;
    bool ok = false;
    ViewBench& b = Bench(error, ok);
    if (!ok) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Times only the building of the scene, without any painting, for comparison with the full
    // repaint.
    for (auto _ : state) benchmark::DoNotOptimize(ui::BuildMapScene({b.background.size(), true}));
}
BENCHMARK(BM_MapScene1809)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talvar

// Uses Qt's offscreen platform unless QT_QPA_PLATFORM is already set, so the benchmarks need no
// display. The QGuiApplication is created before any benchmark runs.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
