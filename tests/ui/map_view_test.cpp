// The map view: view clamping, what each fog level shows, the depot rule of
// the builds, the battle mark, plates, bridge marks, selection and routes,
// all read from the scene a repaint builds; and screenshots of the main
// window over the shipped "1809" scenario.
#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>

#include "engine/records/build_profile.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/map/stacks.h"
#include "engine/map/trace.h"
#include "engine/records/view_globals.h"
#include "platform/modal.h"
#include "tests/ui/ui_fixture.h"
#include "tests/ui/view_fixture.h"
#include "ui/window/map_view.h"
#include "ui/window/marengard.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/window/scrolling.h"
#include "ui/pictures/window_pictures.h"

namespace talvar {
namespace {

using ui::DrawKind;
using ui::DrawStep;
using ui::MapScene;


namespace fx = test::fx;
using test::ViewTest;

// Keeps the scene's drawing order, so tests that index into the result, such as icons[0] or
// arrows[1], depend on the order in which the repaint emits steps.
std::vector<DrawStep> StepsOf(const MapScene& scene, DrawKind kind) {
    std::vector<DrawStep> out;
    for (const DrawStep& s : scene.steps)
        if (s.kind == kind) out.push_back(s);
    return out;
}

// Builds the scene for a 936×570 view. The flag selects the standard build's rules (true) or the
// rules shared by the other two builds (false), as the depot table uses it.
MapScene Scene(bool standard = true) { return ui::BuildMapScene({QSize(936, 570), standard}); }

// Matches only on stack kind and index and ignores the step's position. A true result means the
// entry was drawn somewhere in the scene.
bool IconDrawn(const MapScene& scene, Byte kind, int index) {
    return std::any_of(scene.steps.begin(), scene.steps.end(), [&](const DrawStep& s) {
        return s.kind == DrawKind::Icon && s.stackKind == kind && s.index == index;
    });
}

// --- Clamping -------------------------------------------------------------

struct ClampCase {
    // The map's last column and row, the view size in columns and rows, the starting view corner,
    // and the corner expected after clamping.
    int endX, endY, cols, rows, x, y, wantX, wantY;
};

class ClampTable : public ViewTest, public ::testing::WithParamInterface<ClampCase> {};

// Writes straight into the globals that ClampView reads, then checks only the resulting ViewX and
// ViewY.
TEST_P(ClampTable, ViewIsPulledIntoThePlayingAreaAndKeptOdd) {
    const ClampCase c = GetParam();
    G().EndX = static_cast<Word>(c.endX);
    G().EndY = static_cast<Word>(c.endY);
    ViewCols = static_cast<Word>(c.cols);
    ViewRows = static_cast<Word>(c.rows);
    ViewX = static_cast<Word>(c.x);
    ViewY = static_cast<Word>(c.y);
    ui::ClampView();
    EXPECT_EQ(ViewX, c.wantX);
    EXPECT_EQ(ViewY, c.wantY);
}

// Rows are checked independently. ViewY is capped at EndY − rows, then raised to at least 1: 22−8
// gives 14, 11−8 gives 3, and 5−8 gives 1. The first two rows show the column rule is not
// monotonic: 60 becomes 61, but 61 becomes 59.
INSTANTIATE_TEST_SUITE_P(
    Views, ClampTable,
    ::testing::Values(ClampCase{76, 22, 16, 8, 60, 5, 61, 5},   // even: one column on
                      ClampCase{76, 22, 16, 8, 61, 5, 59, 5},   // then pulled back by two
                      ClampCase{76, 22, 16, 8, 70, 20, 61, 14},
                      ClampCase{76, 22, 16, 8, 0, 3, 1, 3},
                      ClampCase{76, 22, 16, 8, 4, 14, 5, 14},
                      ClampCase{76, 22, 13, 6, 64, 17, 63, 16},  // low-resolution view
                      ClampCase{13, 11, 16, 8, 9, 9, 1, 3},      // area smaller than the view
                      ClampCase{10, 5, 16, 8, 3, 4, 1, 1}));     // never before row 1

// Checks that the view may reach one column past EndX, but no grid step is emitted for that
// column.
TEST_F(ViewTest, ColumnPastTheMapIsNotDrawn) {
    G().EndX = 76;
    G().EndY = 22;
    ViewX = 60;
    ViewY = 5;
    ui::ClampView();
    ASSERT_EQ(ViewX, 61);  // the drawn area reaches column 77
    ShowGrid = true;
    const MapScene scene = Scene();
    int maxColumn = 0;
    for (const DrawStep& s : StepsOf(scene, DrawKind::Grid)) maxColumn = std::max(maxColumn, s.hexX);
    EXPECT_EQ(maxColumn, 76);
    // Sixteen columns (61 to 76) of nine rows each get a grid step. Column 77 lies past EndX and
    // gets none.
    EXPECT_EQ(StepsOf(scene, DrawKind::Grid).size(), 16u * 9u);
}

// With no current side, the scene stays empty even though the grid is on and a stack is pushed.
// The paint call then reports failure and leaves the back buffer untouched.
TEST_F(ViewTest, NothingIsDrawnWhileNoSideIsSet) {
    CurSide = 0;
    ShowGrid = true;
    Push(5, 6, kStackDivision, fx::kFrInfantry1);
    EXPECT_TRUE(Scene().steps.empty());
    QImage back(100, 100, QImage::Format_RGB32), build(90, 90, QImage::Format_RGB32);
    back.fill(Qt::white);
    // The pictures argument is empty here, so an empty picture set cannot be what causes the false
    // result.
    EXPECT_FALSE(ui::PaintMapView({back.size(), true}, {}, back, build));
    EXPECT_EQ(back.pixel(50, 50), QColor(Qt::white).rgb());
}

// Origins are relative to ViewX/ViewY, with columns 54 px apart and rows 62 px apart. Column 4 is
// even and sits 31 px lower. (5,4) is two columns and two rows on, giving (108,124).
TEST_F(ViewTest, HexOriginPutsEvenColumnsHalfARowLower) {
    ViewX = 3;
    ViewY = 2;
    EXPECT_EQ(ui::HexOrigin(3, 2), QPoint(0, 0));
    EXPECT_EQ(ui::HexOrigin(4, 2), QPoint(54, 31));
    EXPECT_EQ(ui::HexOrigin(5, 4), QPoint(108, 124));
}

// --- What each fog level shows ------------------------------------------------

struct FogCase {
    // Label printed with a failed expectation.
    const char* what;
    int fog;
    Byte kind;
    int index;
    // Runs after SetFog and before the entry is pushed. It changes the game record or view globals
    // to set up the case.
    std::function<void(TGame&)> tweak;
    bool drawn;
};

class FogTable : public ViewTest, public ::testing::WithParamInterface<FogCase> {};

// Each case pushes one entry at (7,4) and asks only whether its icon appears.
TEST_P(FogTable, EntryIsDrawnOnlyWhereTheFogAllows) {
    const FogCase& c = GetParam();
    SetFog(c.fog);
    if (c.tweak) c.tweak(G());
    Push(7, 4, c.kind, c.index);
    EXPECT_EQ(IconDrawn(Scene(), c.kind, c.index), c.drawn) << c.what;
}

// No-op tweak for cases that need no setup beyond the fog level.
void Nothing(TGame&) {}

// Own entries show whenever active and forces are shown. Enemy divisions show at fog 1 and fog 0,
// need Known at fog 2, and need a nonzero reported strength at fog 3. Enemy corps at fog 2 show
// only when an own division shares their hex. Own wagons show at fog 2 but not at fog 3. Hospitals
// ignore ShowSupply. Messengers are never drawn.
INSTANTIATE_TEST_SUITE_P(
    Fog, FogTable,
    ::testing::Values(
        FogCase{"own division, fog 3", 3, kStackDivision, fx::kFrInfantry1, Nothing, true},
        FogCase{"inactive own division", 1, kStackDivision, fx::kFrInfantry1,
                [](TGame& g) { g.Dvn[fx::kFrInfantry1].Active = false; }, false},
        FogCase{"enemy division, fog 1", 1, kStackDivision, fx::kCoInfantry1, Nothing, true},
        FogCase{"enemy division unknown, fog 2", 2, kStackDivision, fx::kCoInfantry1,
                [](TGame& g) { g.Dvn[fx::kCoInfantry1].Known = false; }, false},
        FogCase{"enemy division known, fog 2", 2, kStackDivision, fx::kCoInfantry1,
                [](TGame& g) { g.Dvn[fx::kCoInfantry1].Known = true; }, true},
        FogCase{"enemy division unreported, fog 3", 3, kStackDivision, fx::kCoInfantry1,
                [](TGame& g) { g.Dvn[fx::kCoInfantry1].EnemyReportedStrength = 0; }, false},
        FogCase{"enemy division reported, fog 3", 3, kStackDivision, fx::kCoInfantry1,
                [](TGame& g) { g.Dvn[fx::kCoInfantry1].EnemyReportedStrength = 900; }, true},
        FogCase{"game over (fog 0) shows like fog 1", 0, kStackDivision, fx::kCoInfantry1,
                [](TGame& g) { g.Dvn[fx::kCoInfantry1].Known = false; }, true},
        FogCase{"forces hidden", 1, kStackDivision, fx::kFrInfantry1,
                [](TGame&) { ShowForces = false; }, false},
        FogCase{"enemy corps, fog 1", 1, kStackCorpsHQ, fx::kCoCorps1, Nothing, true},
        FogCase{"enemy corps alone, fog 2", 2, kStackCorpsHQ, fx::kCoCorps1, Nothing, false},
        FogCase{"enemy corps in contact, fog 2", 2, kStackCorpsHQ, fx::kCoCorps1,
                [](TGame& g) {
                    // Putting the own division on the corps' hex is what counts as contact here.
                    g.Dvn[fx::kFrInfantry1].LX = g.CrpsHQ[fx::kCoCorps1].LX;
                    g.Dvn[fx::kFrInfantry1].LY = g.CrpsHQ[fx::kCoCorps1].LY;
                },
                true},
        FogCase{"own army", 3, kStackArmyHQ, fx::kFrArmy, Nothing, true},
        FogCase{"own wagon, fog 2", 2, kStackWagon, 1,
                [](TGame& g) {
                    // The comma operator chains the three assignments into one statement.
                    g.Wgns[1].Active = true, g.Wgns[1].Side = kFrance, g.Wgns[1].Attach = 1;
                },
                true},
        FogCase{"own wagon, fog 3", 3, kStackWagon, 1,
                [](TGame& g) {
                    g.Wgns[1].Active = true, g.Wgns[1].Side = kFrance, g.Wgns[1].Attach = 1;
                },
                false},
        FogCase{"enemy wagon", 1, kStackWagon, 1,
                [](TGame& g) {
                    g.Wgns[1].Active = true, g.Wgns[1].Side = kCoalition, g.Wgns[1].Attach = 1;
                },
                false},
        FogCase{"own wagon, supply hidden", 1, kStackWagon, 1,
                [](TGame& g) {
                    g.Wgns[1].Active = true, g.Wgns[1].Side = kFrance, g.Wgns[1].Attach = 1;
                    ShowSupply = false;
                },
                false},
        FogCase{"own hospital, supply hidden", 3, kStackHospital, fx::kUlm,
                [](TGame& g) {
                    g.Cities[fx::kUlm].Hospital = 2;
                    ShowSupply = false;
                },
                true},
        FogCase{"enemy hospital", 1, kStackHospital, fx::kBraunau,
                [](TGame& g) { g.Cities[fx::kBraunau].Hospital = 2; }, false},
        FogCase{"messenger", 1, kStackMessenger, 1, Nothing, false}));

struct DepotCase {
    // The town's true side, reported side, true supplies and reported supplies.
    int fog, side, reportedSide, spls, reportedSpls;
    bool standard, other;  // drawn in the standard build, in the other two
};

class DepotTable : public ViewTest, public ::testing::WithParamInterface<DepotCase> {};

// Builds the same depot in both rule sets. It also pins down that only the standard profile
// requires the true side for a depot.
TEST_P(DepotTable, DepotRuleOfEachBuild) {
    const DepotCase& c = GetParam();
    SetFog(c.fog);
    TCities& t = G().Cities[fx::kUlm];
    t.Side = static_cast<Byte>(c.side);
    t.ReportedSide = static_cast<Word>(c.reportedSide);
    t.Spls = static_cast<Word>(c.spls);
    t.ReportedSpls = static_cast<Word>(c.reportedSpls);
    Push(t.LX, t.LY, kStackDepot, fx::kUlm);
    EXPECT_EQ(IconDrawn(Scene(true), kStackDepot, fx::kUlm), c.standard);
    EXPECT_EQ(IconDrawn(Scene(false), kStackDepot, fx::kUlm), c.other);
    EXPECT_EQ(ProfileFor(BuildKind::Standard).depotNeedsTrueSide, true);
    EXPECT_EQ(ProfileFor(BuildKind::LowRes).depotNeedsTrueSide, false);
    EXPECT_EQ(ProfileFor(BuildKind::XP).depotNeedsTrueSide, false);
}

// Below fog 3, the true side and true supplies decide. At fog 3, the reported side and reported
// supplies decide, and the standard build also requires the true side. Hence the fifth row, a lost
// town still reported as own, shows only in the other builds.
INSTANTIATE_TEST_SUITE_P(
    Depots, DepotTable,
    ::testing::Values(DepotCase{2, 1, 2, 500, 0, true, true},     // true values below full fog
                      DepotCase{2, 1, 1, 0, 500, false, false},   // no true supplies
                      DepotCase{1, 2, 1, 500, 500, false, false}, // enemy town
                      DepotCase{3, 1, 1, 0, 500, true, true},     // reported values under full fog
                      DepotCase{3, 2, 1, 500, 500, false, true},  // lost town still reported own
                      DepotCase{3, 1, 2, 500, 500, false, false},
                      DepotCase{3, 1, 1, 500, 0, false, false}));

// --- Stacks, swords, plates, bridges ---------------------------------------------

TEST_F(ViewTest, StackIsDrawnBottomUpOnePixelApart) {
    // The stacked hex (5,6) has origin (216,310). Each lower entry is drawn first, one pixel
    // further right and down. Cavalry lands at (207,313), infantry 2 at (206,312) and infantry 1
    // at (205,311), so the first-pushed entry ends on top.
    ViewX = 1;
    Push(5, 6, kStackDivision, fx::kFrInfantry1);
    Push(5, 6, kStackDivision, fx::kFrInfantry2);
    Push(5, 6, kStackDivision, fx::kFrCavalry);
    Push(1, 3, kStackDivision, fx::kFrArtillery);  // px 0: icons go right of the corner
    const auto icons = StepsOf(Scene(), DrawKind::Icon);
    ASSERT_EQ(icons.size(), 4u);
    EXPECT_EQ(icons[0].index, fx::kFrArtillery);
    // Origin (1,3) is at (0,124). The stack offset of one pixel is added without the 12-pixel left
    // shift, which gives (1,125).
    EXPECT_EQ(QPoint(icons[0].x, icons[0].y), QPoint(1, 125));
    const QPoint o = ui::HexOrigin(5, 6);  // (216, 310)
    const int want[] = {fx::kFrCavalry, fx::kFrInfantry2, fx::kFrInfantry1};
    for (int k = 0; k < 3; ++k) {
        const int i = 3 - k;
        EXPECT_EQ(icons[k + 1].index, want[k]);
        EXPECT_EQ(QPoint(icons[k + 1].x, icons[k + 1].y), QPoint(o.x() - 12 + i, o.y() + i));
    }
}

// Walks fog levels 1 to 3 over the same battle hex. Swords need a current battle, a non-empty
// stack on its hex, and fog below 3.
TEST_F(ViewTest, SwordsOnlyOverANonEmptyBattleHexBelowFullFog) {
    G().CurBattle = 1;
    G().BtlList[1].xx = 10;
    G().BtlList[1].yy = 7;
    for (int fog : {1, 2, 3}) {
        SetFog(fog);
        // Clears stacks on every pass so the empty-hex check does not see the division pushed in
        // the previous pass.
        ClearStacks();
        EXPECT_TRUE(StepsOf(Scene(), DrawKind::Swords).empty()) << "empty stack, fog " << fog;
        Push(10, 7, kStackDivision, fx::kFrInfantry1);
        const auto swords = StepsOf(Scene(), DrawKind::Swords);
        if (fog == 3) {
            EXPECT_TRUE(swords.empty());
            continue;
        }
        ASSERT_EQ(swords.size(), 1u) << fog;
        const QPoint o = ui::HexOrigin(10, 7);  // (486, 403)
        // The battle hex origin is (486,403). Swords go 102 px left and 124 px up, to (384,279).
        EXPECT_EQ(QPoint(swords[0].x, swords[0].y), QPoint(o.x() - 24 - 78, o.y() - 24 - 100));
    }
    SetFog(1);
    G().CurBattle = 0;
    EXPECT_TRUE(StepsOf(Scene(), DrawKind::Swords).empty());
}

TEST_F(ViewTest, PlatesByTownSideAndPlacement) {
    ShowNames = true;
    // Rebuilds the scene on each call, so every lookup below reflects the view and fog changes
    // made just before it.
    const auto platesOf = [&] { return StepsOf(Scene(), DrawKind::Plate); };
    // Ulm (6,6) French, Braunau (10,6) Coalition, Strasbourg (3,6) at px 108 goes
    // to the left edge; Linz and Ingolstadt as the fixture has them.
    auto plates = platesOf();
    // Searches the most recent plates vector by reference, so it must follow each reassignment of
    // plates.
    auto find = [&](int town) -> const DrawStep* {
        for (const DrawStep& s : plates)
            if (s.index == town) return &s;
        return nullptr;
    };
    const DrawStep* ulm = find(fx::kUlm);
    ASSERT_NE(ulm, nullptr);
    const QPoint o = ui::HexOrigin(6, 6);
    // Ulm's origin is (270,341), so its plate sits at (202,305). The image index is the town
    // number minus one.
    EXPECT_EQ(QPoint(ulm->x, ulm->y), QPoint(o.x() - 68, o.y() - 36));
    EXPECT_TRUE(ulm->french);
    EXPECT_EQ(ulm->image, fx::kUlm - 1);
    ASSERT_NE(find(fx::kBraunau), nullptr);
    EXPECT_FALSE(find(fx::kBraunau)->french);
    ASSERT_NE(find(fx::kStrasbourg), nullptr);
    EXPECT_EQ(find(fx::kStrasbourg)->x, 0);  // px 108 < 109
    EXPECT_EQ(find(fx::kIngolstadt), nullptr);  // nobody's town: no plate

    // Near the top the plate is pulled to row 0.
    ViewY = 6;
    // At ViewY 6, Ulm's row is the first visible row. Its even column gives py 31, and the plate
    // is pulled to y 0.
    plates = platesOf();
    ASSERT_NE(find(fx::kUlm), nullptr);
    EXPECT_EQ(find(fx::kUlm)->y, 0);  // py 31 < 37

    // Full fog: the reported side decides.
    ViewY = 1;
    // Resetting ViewY to 1 brings the plate back to its normal place. Under fog 3 the reported
    // Coalition side then turns Ulm's plate non-French.
    SetFog(3);
    G().Cities[fx::kUlm].ReportedSide = kCoalition;
    plates = platesOf();
    ASSERT_NE(find(fx::kUlm), nullptr);
    EXPECT_FALSE(find(fx::kUlm)->french);

    // Two towns on one hex: only the lower-numbered one.
    SetFog(1);
    // Moving Braunau onto Ulm's hex leaves only Ulm's plate, the lower-numbered town.
    G().Cities[fx::kBraunau].LX = 6;
    G().Cities[fx::kBraunau].LY = 6;
    plates = platesOf();
    EXPECT_NE(find(fx::kUlm), nullptr);
    EXPECT_EQ(find(fx::kBraunau), nullptr);

    ShowNames = false;
    EXPECT_TRUE(platesOf().empty());
}

// A bridge with no damage draws no marks. Damage 3 marks both banks.
TEST_F(ViewTest, DamagedBridgeIsMarkedOnBothBanks) {
    EXPECT_TRUE(StepsOf(Scene(), DrawKind::BridgeMark).empty());
    G().Bridges[fx::kBridge].Damage = 3;
    const auto marks = StepsOf(Scene(), DrawKind::BridgeMark);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(QPoint(marks[0].hexX, marks[0].hexY), QPoint(8, 6));
    // The image is the hexside plus 11. The two banks use opposite hexsides, 2 and 5, giving
    // images 13 and 16.
    EXPECT_EQ(marks[0].image, 2 + 11);  // hexside 2
    EXPECT_EQ(QPoint(marks[0].x, marks[0].y), ui::HexOrigin(8, 6));
    EXPECT_EQ(QPoint(marks[1].hexX, marks[1].hexY), QPoint(9, 6));
    EXPECT_EQ(marks[1].image, 5 + 11);
}

// --- Orders phase: selection and routes ------------------------------------------

TEST_F(ViewTest, SelectionAndRouteOnlyInTheOrdersPhase) {
    // Starts in the movement phase, where neither a selection nor arrows may appear, then switches
    // to orders.
    SelX = 5;
    SelY = 6;
    ShowRoute = true;
    DvnSelected = true;
    SelDvn = fx::kFrInfantry1;
    RouteSteps[1].Dir = 2;
    RouteSteps[2].Dir = 0;
    RouteSteps[3].Dir = 3;
    GameMode = kModeMovement;
    EXPECT_TRUE(StepsOf(Scene(), DrawKind::Selection).empty());
    EXPECT_TRUE(StepsOf(Scene(), DrawKind::Arrow).empty());
    GameMode = kModeOrders;
    const auto sel = StepsOf(Scene(), DrawKind::Selection);
    ASSERT_EQ(sel.size(), 1u);
    EXPECT_EQ(QPoint(sel[0].x, sel[0].y), ui::HexOrigin(5, 6));
    // This test uses ViewTest, not RouteTest, so it clears the shared route steps itself.
    for (int s = 1; s <= kRouteMax; ++s) RouteSteps[s].Dir = 0;
}

// Saves the global route table, zeroes steps 1 to kRouteMax and turns routes on. The destructor
// restores the table so later tests see the original routes.
class RouteTest : public ViewTest {
protected:
    RouteTest() {
        saved_ = RouteSteps;
        for (int s = 1; s <= kRouteMax; ++s) RouteSteps[s] = {0, 0};
        ShowRoute = true;
    }
    ~RouteTest() override { RouteSteps = saved_; }
    TRouteSteps saved_;
};

// A zero direction is skipped without ending the route, so step 100 still draws from (7,6). A
// division arrow's image is its direction minus one: 2→1, 3→2, 4→3.
TEST_F(RouteTest, DivisionRouteSkipsEmptyStepsAndLeavesTheSharedCursorAlone) {
    DvnSelected = true;
    SelDvn = fx::kFrInfantry1;  // at (5,6)
    RouteSteps[1].Dir = 2;      // to (6,5)
    RouteSteps[2].Dir = 0;      // skipped
    RouteSteps[3].Dir = 3;      // to (7,6)
    RouteSteps[100].Dir = 4;    // still drawn, from (7,6)
    // Sentinel values. Any write to the shared trace cursor by the route drawing would change
    // them.
    TrX = 77;
    TrY = 33;
    const TRouteSteps before = RouteSteps;
    const auto arrows = StepsOf(Scene(), DrawKind::Arrow);
    ASSERT_EQ(arrows.size(), 3u);
    EXPECT_EQ(QPoint(arrows[0].hexX, arrows[0].hexY), QPoint(5, 6));
    EXPECT_EQ(arrows[0].image, 1);
    EXPECT_EQ(QPoint(arrows[1].hexX, arrows[1].hexY), QPoint(6, 5));
    EXPECT_EQ(arrows[1].image, 2);
    EXPECT_EQ(QPoint(arrows[2].hexX, arrows[2].hexY), QPoint(7, 6));
    EXPECT_EQ(arrows[2].image, 3);
    EXPECT_EQ(QPoint(arrows[2].x, arrows[2].y), ui::HexOrigin(7, 6));
    EXPECT_EQ(TrX, 77);
    EXPECT_EQ(TrY, 33);
    // Byte comparison of the whole table proves that drawing the route leaves every step
    // unchanged.
    EXPECT_EQ(std::memcmp(&before, &RouteSteps, sizeof before), 0);
}

TEST_F(RouteTest, CorpsRouteUsesItsOwnArrowsAndIsHiddenUnderFullFog) {
    CorpsSelected = true;
    SelCorps = fx::kFrCorps1;  // at (5,6)
    RouteSteps[1].Dir = 6;
    auto arrows = StepsOf(Scene(), DrawKind::Arrow);
    ASSERT_EQ(arrows.size(), 1u);
    // Corps arrows use their own images. Direction 6 maps to 11, five past the division arrows'
    // direction-minus-one.
    EXPECT_EQ(arrows[0].image, 11);
    SetFog(3);
    EXPECT_TRUE(StepsOf(Scene(), DrawKind::Arrow).empty());
}

// A division selection blocks the corps route even when no division is set.
TEST_F(RouteTest, CorpsRouteIsNotDrawnWhileADivisionIsTheSelection) {
    CorpsSelected = true;
    SelCorps = fx::kFrCorps1;
    RouteSteps[1].Dir = 6;
    DvnSelected = true;  // the division panel holds the selection, but no division is set
    SelDvn = 0;
    EXPECT_TRUE(StepsOf(Scene(), DrawKind::Arrow).empty());
    DvnSelected = false;
    EXPECT_EQ(StepsOf(Scene(), DrawKind::Arrow).size(), 1u);
}

// At fog 3 the route starts from the reported hex. A reported column of 0 means no start on the
// map, so nothing is drawn.
TEST_F(RouteTest, DivisionRouteStartsAtTheReportedHexUnderFullFogAndNeedsAStartOnTheMap) {
    DvnSelected = true;
    SelDvn = fx::kFrInfantry1;
    RouteSteps[1].Dir = 4;
    SetFog(3);
    G().Dvn[fx::kFrInfantry1].ReportedX = 9;
    G().Dvn[fx::kFrInfantry1].ReportedY = 3;
    auto arrows = StepsOf(Scene(), DrawKind::Arrow);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(QPoint(arrows[0].hexX, arrows[0].hexY), QPoint(9, 3));
    G().Dvn[fx::kFrInfantry1].ReportedX = 0;
    EXPECT_TRUE(StepsOf(Scene(), DrawKind::Arrow).empty());
}

// Column 13 is taken as EndX here. The first step leaves the playing area to (14,5), and the later
// steps are drawn there without moving the cursor further.
TEST_F(RouteTest, CursorStopsAtTheEdgeOfThePlayingAreaAsTheSharedOneWould) {
    DvnSelected = true;
    SelDvn = fx::kFrInfantry1;
    G().Dvn[fx::kFrInfantry1].LX = 13;  // EndX
    G().Dvn[fx::kFrInfantry1].LY = 6;
    RouteSteps[1].Dir = 2;  // out to column 14
    RouteSteps[2].Dir = 4;  // the cursor is outside: drawn there, does not move
    RouteSteps[3].Dir = 4;
    const auto arrows = StepsOf(Scene(), DrawKind::Arrow);
    ASSERT_EQ(arrows.size(), 3u);
    EXPECT_EQ(QPoint(arrows[1].hexX, arrows[1].hexY), QPoint(14, 5));
    EXPECT_EQ(QPoint(arrows[2].hexX, arrows[2].hexY), QPoint(14, 5));
}

// --- Painting -----------------------------------------------------------

TEST_F(ViewTest, PaintingStaysInsideTheBackBufferAndChangesNoCampaign) {
    // Paints through real image lists into a full-size back buffer over a 300×200 map picture.
    // Copies of the game and map beforehand prove the paint writes neither.
    ShowGrid = ShowNames = true;
    ViewX = 1;
    ViewY = 1;
    SetStackNmbr();
    const auto game = std::make_unique<TGame>(G());
    const auto map = std::make_unique<TMap>(M());
    QImage picture(300, 200, QImage::Format_RGB32);  // smaller than the view
    picture.fill(QColor(0, 128, 0));
    // Image sizes are 64×64 for units, 149×51 for plates, 60×50 for arrows and 264×264 for swords.
    platform::ImageList icons(64, 64), plates(149, 51), arrows(60, 50), swords(264, 264);
    QImage icon(64, 64, QImage::Format_RGB32);
    icon.fill(Qt::white);
    // Fourteen white icons; the same list serves all three unit slots.
    for (int i = 0; i < 14; ++i) icons.Add(icon);
    ui::FillTownPlates(plates, plates);
    ui::FillArrows(arrows);
    ui::FillSwords(swords);
    ui::MapPictures pics;
    pics.map = &picture;
    pics.units = {&icons, &icons, &icons};
    pics.frTownNames = pics.auTownNames = &plates;
    pics.arrows = &arrows;
    pics.swords = &swords;
    QImage back(936, 570, QImage::Format_RGB32), build(90, 90, QImage::Format_RGB32);
    ASSERT_TRUE(ui::PaintMapView({back.size(), true}, pics, back, build));
    EXPECT_EQ(back.size(), QSize(936, 570));
    // Outside the 300×200 picture the buffer is black.
    EXPECT_EQ(back.pixel(900, 500), QColor(Qt::black).rgb());  // beyond the picture
    EXPECT_EQ(back.pixel(100, 20), QColor(0, 128, 0).rgb());    // map picture, no unit there
    EXPECT_EQ(std::memcmp(game.get(), &G(), sizeof(TGame)), 0);
    EXPECT_EQ(std::memcmp(map.get(), &M(), sizeof(TMap)), 0);
}

// Screenshots of the main window over the shipped data: each build, at fog
// levels 1 and 3, with the French army in view, names shown and, at level 1,
// the grid.
TEST(MapViewScreens, MainWindowOverTheShipped1809) {
    // Skipped, not failed, when the built scenario data is absent.
    const std::filesystem::path gamedata = test::ShippedGameData();
    if (!std::filesystem::exists(gamedata / "1809.ADX") ||
        !std::filesystem::exists(gamedata / "1809map.bmp"))
        GTEST_SKIP() << "the game data has not been built into " << gamedata;
    test::FoldersGuardForUi folders(gamedata);
    // Replaces the pacing wait with a no-op so the window does not pause. The previous wait is put
    // back after the loop.
    const ui::PaceWait oldWait = ui::SetPaceWait([](int) {});
    for (BuildKind kind : {BuildKind::Standard, BuildKind::LowRes, BuildKind::XP}) {
        for (int fog : {1, 3}) {
            // Answers the options dialog with the fog level under test and moves on to the next
            // scenario. Any other modal dialog gets mrOk.
            platform::ScopedModalHook hook([fog](QDialog& d) -> int {
                if (auto* o = dynamic_cast<ui::TOptions*>(&d)) {
                    o->SetFrenchFogBtnClick(fog);
                    o->NextScenBtnClick();
                    return o->result();
                }
                return platform::mrOk;
            });
            ui::TMarengard w(ProfileFor(kind));
            ASSERT_TRUE(w.FormCreate());
            w.show();
            // Confirms the dialog hook took effect: France is the current side and has the
            // requested fog level.
            ASSERT_EQ(CurSide, 1);
            ASSERT_EQ(Game->Sides[1].Fog, fog);
            ShowNames = true;
            ShowGrid = fog == 1;
            const TArmy& army = Game->ArmyHQ[1];
            // Centres on the French army HQ so that units are in view before painting.
            w.ScrollToHex(army.LX, army.LY);
            w.FormPaint();
            QApplication::processEvents();
            const std::string name = std::string("map_view_1809_") + test::BuildName(kind) + "_fog" +
                                     std::to_string(fog) + ".png";
            test::SaveArtifact(w.grab().toImage(), name);
            // The map shows something besides the picture: icons were drawn.
            const MapScene scene = ui::BuildMapScene({w.Background.size(), true});
            EXPECT_TRUE(std::any_of(scene.steps.begin(), scene.steps.end(),
                                    [](const DrawStep& s) { return s.kind == DrawKind::Icon; }))
                << name;
            w.close();
        }
    }
    ui::SetPaceWait(oldWait);
}

}  // namespace
}  // namespace talvar
