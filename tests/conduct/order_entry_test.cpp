// Selection and order entry without a window: map clicks, pick modes, the
// panel buttons and popup items, what the panels may show, and the dispatch
// dialog's loading of the messenger.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/records/globals.h"
#include "engine/command/messengers.h"
#include "conduct/order_entry.h"
#include "engine/map/stacks.h"
#include "engine/map/trace.h"
#include "engine/records/view_globals.h"
#include "engine/records/window.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/recording_window.h"

namespace talvar {
namespace {

namespace fx = test::fx;

// A pixel inside hex (x, y) of a view that starts at (ViewX, ViewY).
void HexPixel(int x, int y, int& px, int& py) {
    // Puts the point 10 pixels into the hex from its left edge. For example, with HexW 54 and
    // ViewX 1, hex column 5 gives px = 4 * 54 + 10 = 226.
    px = (x - ViewX) * HexW + 10;
    // Odd columns start at the top of the view. Even columns sit half a hex lower, and PixelToHex
    // below moves an even column to the next row at pixel 31. So the 36 keeps the point 5 pixels
    // inside the hex. For hex (5, 6) with HexH 62 and ViewY 1, py = 5 * 62 + 10 = 320.
    py = x % 2 != 0 ? (y - ViewY) * HexH + 10 : (y - ViewY) * HexH + 36;
}

// The order-entry routines keep their state in globals such as SelX, PickMode, ShowRoute and the
// selection flags. So each test first resets that state, then swaps the dialogs and panels for
// hooks that only record what they were asked to show.
class OrderEntryTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared. campaign and window come before installed
    // and windowGuard, so both exist by the time this initializer list hands them over.
    OrderEntryTest() : installed(campaign), windowGuard(window) {}

    // The view geometry is set to a 54 by 62 pixel hex and a view starting at (1, 1). HexPixel and
    // every expected hex in the tests depend on these values.
    void SetUp() override {
        HexW = 54;
        HexH = 62;
        ViewX = 1;
        ViewY = 1;
        ClearSelection();
        GameMode = kModeOrders;
        CurSide = kFrance;
        Game->Sides[kFrance].Fog = kFogEnemy;
        // The full-fog test calls this again after changing Fog. So it is rerun whenever the fog
        // setting changes before a click.
        SetStackNmbr();
        // Hooks installed by earlier tests are cleared first, such as BridgeDialog, ListOfDepots
        // and CallFindFormation, so they cannot leak into this test. TearDown clears them again.
        ResetOrderHooks();
        // Each panel hook appends a label to panels. Tests can then check which panel opened and
        // in what order.
        OrderHooks().ArmyOrdersDialog = [this] { panels.push_back("army"); };
        OrderHooks().CorpsOrdersDialog = [this] { panels.push_back("corps"); };
        OrderHooks().BrigadeOrdersDialog = [this] { panels.push_back("division"); };
        OrderHooks().CityDisplay = [this] { panels.push_back("town"); };
        OrderHooks().SupplyDisplay = [this](Word) { panels.push_back("wagon"); };
        OrderHooks().ShowLocation = [this](const std::string& s) { location = s; };
        OrderHooks().ShowTerrain = [this](const std::string& s) { terrain = s; };
        OrderHooks().SetMapCursor = [this](int c) { cursor = c; };
        // Records the view it was given and counts the calls, then returns whatever answer
        // decides. Tests replace answer to choose the result and the checked rows.
        OrderHooks().DispatchDialog = [this](const DispatchView& v) {
            shown = v;
            ++dialogs;
            return answer(v);
        };
    }
    void TearDown() override { ResetOrderHooks(); }

    // Turns a hex into a pixel with HexPixel and feeds it to the map's mouse-down handler. right
    // selects the right button.
    void Click(int x, int y, bool right = false) {
        int px = 0, py = 0;
        HexPixel(x, y, px, py);
        CampaignMapMouseDown(right, px, py);
    }

    test::Campaign campaign = test::MakeCampaign();
    test::CampaignInstall installed;
    test::RecordingWindow window;
    WindowGuard windowGuard;
    std::vector<std::string> panels;
    std::string location, terrain;
    int cursor = 0;
    DispatchView shown;
    int dialogs = 0;
    // By default the dialog replaces the order and checks every row. The vector is sized from the
    // rows the view actually lists.
    std::function<DispatchOutcome(const DispatchView&)> answer = [](const DispatchView& v) {
        return DispatchOutcome{kOrderReplace, std::vector<bool>(v.rows.size(), true)};
    };
};

// The view starts at (5, 3), and each hex is 54 pixels wide, so pixel 53 is still column 5 and 54
// starts column 6. In odd column 5, Y 61 is row 3 and Y 62 is row 4. In even column 6, Y 0 to 30
// is row 2, the half row above the view's first row. Y 31 starts row 3, and row 4 starts at 31 +
// 62 = 93.
TEST_F(OrderEntryTest, PixelToHexFollowsTheColumnParity) {
    ViewX = 5;
    ViewY = 3;
    struct Case {
        int X, Y, x, y;
    } cases[] = {
        {0, 0, 5, 3},      // odd column: rows start at the top
        {53, 61, 5, 3},    {53, 62, 5, 4},
        {54, 0, 6, 2},     // even column: shifted half a hex down
        {54, 30, 6, 2},    {54, 31, 6, 3},  {107, 92, 6, 3}, {107, 93, 6, 4},
        {108, 0, 7, 3},
    };
    for (const Case& c : cases) {
        int x = 0, y = 0;
        PixelToHex(c.X, c.Y, x, y);
        // Each failure message carries the pixel pair, so a broken case can be told apart.
        EXPECT_EQ(x, c.x) << c.X << "," << c.Y;
        EXPECT_EQ(y, c.y) << c.X << "," << c.Y;
    }
}

TEST_F(OrderEntryTest, MouseMoveShowsTheHexAndItsTerrainAndStopsEdgeScrolling) {
    // Scrolling is switched on first, so the check below can see that a move over the map turns it
    // off.
    window.enabled[static_cast<int>(Ticker::Scroll)] = true;
    int px = 0, py = 0;
    HexPixel(fx::kWoodsX, fx::kWoodsY, px, py);
    CampaignMapMouseMove(px, py);
    EXPECT_FALSE(window.enabled[static_cast<int>(Ticker::Scroll)]);
    EXPECT_EQ(location, "4,3");
    EXPECT_EQ(terrain, "Woods");
    // Beyond the playing area the hex is held at its last column and row.
    HexPixel(fx::kEndX + 3, fx::kEndY + 2, px, py);
    CampaignMapMouseMove(px, py);
    EXPECT_EQ(location, "13,11");
    // Without a side nothing is shown.
    CurSide = 0;
    location.clear();
    CampaignMapMouseMove(px, py);
    EXPECT_EQ(location, "");
}

TEST_F(OrderEntryTest, ClickOnOwnDivisionSelectsItOpensItsPanelAndRoute) {
    TDivision& d = Game->Dvn[fx::kFrInfantry1];
    // Directions 2 and 3 in route slots 1 and 2. RouteSteps copies them, and step 3 reads 0 where
    // the route ends.
    d.Route[1] = 2;
    d.Route[2] = 3;
    // At (5, 6) corps III is normally on top, as the next test notes. The division is put on top
    // so the click selects it instead of the corps.
    PutUnitOnTopOfStack(5, 6, fx::kFrInfantry1, kStackDivision);
    Click(5, 6);
    EXPECT_EQ(SelX, 5);
    EXPECT_EQ(SelY, 6);
    EXPECT_EQ(location, "5,6");
    EXPECT_TRUE(DvnSelected);
    EXPECT_FALSE(ArmySelected);
    EXPECT_EQ(SelDvn, fx::kFrInfantry1);
    EXPECT_EQ(window.displayPanel, kPanelDivision);
    EXPECT_EQ(panels, std::vector<std::string>{"division"});
    EXPECT_TRUE(ShowRoute);
    EXPECT_EQ(RouteSteps[1].Dir, 2);
    EXPECT_EQ(RouteSteps[2].Dir, 3);
    EXPECT_EQ(RouteSteps[3].Dir, 0);
    EXPECT_TRUE(window.Has("FormPaint"));
}

TEST_F(OrderEntryTest, RouteIsNotShownUnderFullFog) {
    Game->Sides[kFrance].Fog = kFogFull;
    SetStackNmbr();
    // The corps is still selected, but with full fog its route is not drawn.
    Click(5, 6);  // corps III on top
    EXPECT_TRUE(CorpsSelected);
    EXPECT_FALSE(ShowRoute);
}

TEST_F(OrderEntryTest, ClickOnOwnCorpsCancelsItsRestDay) {
    Game->CrpsHQ[fx::kFrCorps1].TempRest = true;
    // A leftover message is planted so the check below shows that selecting the corps empties it.
    window.messageText = "old";
    Click(5, 6);
    EXPECT_TRUE(CorpsSelected);
    EXPECT_EQ(SelCorps, fx::kFrCorps1);
    EXPECT_EQ(window.displayPanel, kPanelCorps);
    EXPECT_FALSE(Game->CrpsHQ[fx::kFrCorps1].TempRest);
    EXPECT_EQ(window.messageText, "");
}

TEST_F(OrderEntryTest, ClickOnArmyAndEnemyAndEmptyHexes) {
    Click(4, 6);  // French army on top of the artillery
    EXPECT_TRUE(ArmySelected);
    EXPECT_EQ(SelArmy, fx::kFrArmy);
    EXPECT_FALSE(ShowRoute);
    EXPECT_EQ(window.displayPanel, kPanelArmy);

    // An enemy's hex: the empty panel, the selection outline moves, flags stay.
    Click(10, 7);
    EXPECT_EQ(SelX, 10);
    EXPECT_EQ(window.displayPanel, kPanelNone);
    EXPECT_TRUE(ArmySelected);

    // An empty hex moves the selection and leaves the panel as it was.
    Click(4, 6);
    Click(7, 9);
    EXPECT_EQ(SelX, 7);
    EXPECT_EQ(SelY, 9);
    EXPECT_EQ(window.displayPanel, kPanelArmy);
}

TEST_F(OrderEntryTest, ClicksOutsideTheMapOrDuringABattleChangeNothing) {
    Click(5, 6);
    const Word sx = SelX, sy = SelY;
    // Row 0: the top half row of an even column when the view starts at row 1.
    CampaignMapMouseDown(false, 54 + 10, 5);
    EXPECT_EQ(SelX, sx);
    EXPECT_EQ(SelY, sy);
    // Column 77 at the right of a view ending at column 76.
    ViewX = 61;
    // 16 * 54 + 5 is 16 hexes right of ViewX 61, which is column 77.
    CampaignMapMouseDown(false, 16 * 54 + 5, 10);
    EXPECT_EQ(SelX, sx);
    // The standard view is restored so the Click calls below map to the hexes they name.
    ViewX = 1;

    // A battle in progress blocks both buttons. The left click leaves the selection as it was. The
    // right click leaves the top of the (5, 6) stack unchanged, compared with the value read
    // before it.
    Game->CurBattle = 3;
    Click(6, 7);
    EXPECT_EQ(SelX, sx);
    EXPECT_EQ(SelCorps, fx::kFrCorps1);
    const TerrainMap& h = (*Map)(5, 6);
    const Byte top = h.Stack[2][1];
    Click(9, 9, true);
    EXPECT_EQ((*Map)(5, 6).Stack[2][1], top);
}

TEST_F(OrderEntryTest, RightClickRotatesTheSelectedHexWhereverItLands) {
    Click(5, 6);
    ASSERT_TRUE(CorpsSelected);
    // The right click lands at (12, 10), yet it rotates the selected hex (5, 6). Judging by these
    // checks, Stack[1][1] holds the top unit's kind and Stack[2][1] its number, so the division is
    // now on top and becomes the selection.
    Click(12, 10, true);  // lands far away
    EXPECT_EQ((*Map)(5, 6).Stack[1][1], kStackDivision);
    EXPECT_EQ((*Map)(5, 6).Stack[2][1], fx::kFrInfantry1);
    EXPECT_EQ(SelDvn, fx::kFrInfantry1);
    EXPECT_TRUE(DvnSelected);
    EXPECT_TRUE(CorpsSelected);  // a division keeps the corps flag
    EXPECT_EQ(window.displayPanel, kPanelDivision);
}

TEST_F(OrderEntryTest, ObjectivePicksGoToTheSelectedFormation) {
    // Corps.
    Click(5, 6);
    // Entering the pick hides the route, sets the corps pick cursor and prompts. The next left
    // click is taken as the objective, not as a selection.
    CHQSetObjBtnClick();
    EXPECT_EQ(window.messageText, "Select objective.");
    EXPECT_EQ(cursor, kCursorCorpsPick);
    EXPECT_EQ(PickMode, kPickObjective);
    EXPECT_FALSE(ShowRoute);
    // The hex goes to the corps' pending TempOX and TempOY fields. Pick mode ends, and a route
    // from the corps' hex at (5, 6) to it is traced and shown.
    Click(7, 6);
    EXPECT_EQ(Game->CrpsHQ[fx::kFrCorps1].TempOX, 7);
    EXPECT_EQ(Game->CrpsHQ[fx::kFrCorps1].TempOY, 6);
    EXPECT_EQ(window.messageText, "Objective set");
    EXPECT_EQ(PickMode, kPickSelect);
    EXPECT_TRUE(ShowRoute);
    EXPECT_EQ(RouteFromX, 5);
    EXPECT_EQ(RouteFromY, 6);
    EXPECT_TRUE(TrFound);

    // A division selected after its corps: the pick goes to the division.
    Click(5, 6);
    Click(5, 6, true);
    ASSERT_TRUE(DvnSelected);
    DvnObjBtnClick();
    EXPECT_EQ(window.messageText, "Set objective");
    EXPECT_EQ(cursor, kCursorDivisionObjective);
    Click(6, 8);
    EXPECT_EQ(Game->Dvn[fx::kFrInfantry1].TempOX, 6);
    EXPECT_EQ(Game->Dvn[fx::kFrInfantry1].TempOY, 8);
    EXPECT_EQ(Game->CrpsHQ[fx::kFrCorps1].TempOX, 7);
    EXPECT_EQ(window.messageText, "Objective set");
}

TEST_F(OrderEntryTest, ArmyObjectiveTakesEffectAtOnce) {
    Click(4, 6);
    AHQSetObjBtnClick();
    EXPECT_EQ(cursor, kCursorArmyObjective);
    EXPECT_EQ(PickMode, kPickObjective);
    // An army objective is written straight to OX and OY, not to pending fields. No messenger is
    // taken, so slot 1 is still the first free one.
    Click(6, 6);
    EXPECT_EQ(Game->ArmyHQ[fx::kFrArmy].OX, 6);
    EXPECT_EQ(Game->ArmyHQ[fx::kFrArmy].OY, 6);
    EXPECT_EQ(window.messageText, "Objective set");
    EXPECT_EQ(PickMode, kPickSelect);
    EXPECT_EQ(GetAvailableMessenger(kFrance), 1);  // nothing was sent
}

TEST_F(OrderEntryTest, PickWithoutSelectionFallsBackToSelecting) {
    // Pick mode is forced with nothing selected. The click at (6, 7) then acts as an ordinary
    // selection and picks corps 2.
    PickMode = kPickObjective;
    Click(6, 7);
    EXPECT_EQ(PickMode, kPickSelect);
    EXPECT_TRUE(CorpsSelected);
    EXPECT_EQ(SelCorps, fx::kFrCorps2);
}

TEST_F(OrderEntryTest, RetreatPickNeedsATownHex) {
    Click(5, 6);
    CHQSetRetreatBtnClick();
    EXPECT_EQ(window.messageText, "Select town to retreat on if defeated.");
    EXPECT_EQ(PickMode, kPickRetreatTown);
    // (7, 7) has no town: the prompt is replaced by the refusal, pick mode stays and no retreat
    // town is written. The later click at (3, 6) lands on Strasbourg.
    Click(7, 7);
    EXPECT_EQ(window.messageText, "Not a valid Retreat hex");
    EXPECT_EQ(PickMode, kPickRetreatTown);
    EXPECT_EQ(Game->CrpsHQ[fx::kFrCorps1].TempRetreat, 0);
    Click(3, 6);
    EXPECT_EQ(window.messageText, "Retreat point set");
    EXPECT_EQ(PickMode, kPickSelect);
    EXPECT_EQ(Game->CrpsHQ[fx::kFrCorps1].TempRetreat, fx::kStrasbourg);
}

TEST_F(OrderEntryTest, RightClickLeavesPickMode) {
    Click(5, 6);
    CHQSetRetreatBtnClick();
    // A route is shown, so the right click runs with the route visible as it leaves pick mode.
    ShowRoute = true;
    Click(1, 1, true);
    EXPECT_EQ(PickMode, kPickSelect);
}

TEST_F(OrderEntryTest, PopupItemsWriteTheirValues) {
    Click(5, 6);
    // The popup's urgency values. Each one is written as given into the selected formation's
    // pending urgency.
    const Word urgencies[] = {1, 2, 4, 6, 8};
    for (Word u : urgencies) {
        CorpsUrgencyItemClick(u);
        EXPECT_EQ(Game->CrpsHQ[fx::kFrCorps1].TempUrgency, u);
    }
    for (Word s : {1, 2, 3}) {
        CorpsStanceItemClick(s);
        EXPECT_EQ(Game->CrpsHQ[fx::kFrCorps1].TempStance, s);
    }
    // The right click rotates (5, 6), so the division items below write to the division on top.
    Click(5, 6, true);
    for (Word u : urgencies) {
        DvnUrgencyItemClick(u);
        EXPECT_EQ(Game->Dvn[fx::kFrInfantry1].TempUrgency, u);
    }
    for (Word s : {1, 2, 3}) {
        DvnStanceItemClick(s);
        EXPECT_EQ(Game->Dvn[fx::kFrInfantry1].TempStance, s);
    }
    // Outside the orders phase the items write nothing.
    GameMode = kModeMovement;
    DvnUrgencyItemClick(2);
    EXPECT_EQ(Game->Dvn[fx::kFrInfantry1].TempUrgency, 8);
}

TEST_F(OrderEntryTest, BridgeItemsOnlyForEngineers) {
    int builds = 0, wrecks = 0;
    // The hook counts builds and wrecks separately. A count of one each shows that the infantry
    // click above opened nothing.
    OrderHooks().BridgeDialog = [&](bool build) { (build ? builds : wrecks)++; };
    SelDvn = fx::kFrInfantry3;
    EXPECT_FALSE(DvnBridgeItemsEnabled());
    DvnBridgeItemClick(true);
    SelDvn = fx::kFrEngineers;
    EXPECT_TRUE(DvnBridgeItemsEnabled());
    DvnBridgeItemClick(true);
    DvnBridgeItemClick(false);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(wrecks, 1);
}

TEST_F(OrderEntryTest, TogglesAndImmediateArmyOrders) {
    SelCorps = fx::kFrCorps1;
    TCorps& k = Game->CrpsHQ[fx::kFrCorps1];
    // Each toggle returns the caption for the button's next state, flipping the pending rest flag.
    EXPECT_EQ(CHQRestBtnClick(), "Cancel Rest");
    EXPECT_TRUE(k.TempRest);
    EXPECT_EQ(CHQRestBtnClick(), "Rest Day");
    EXPECT_FALSE(k.TempRest);
    CHQToTheGunsBoxClick();
    EXPECT_TRUE(k.TempMarchGuns);

    // The depot list's answer decides TempNewSup. A town number is stored as the new depot, 0 is
    // stored as the order to end independent operations, and no answer leaves the field alone.
    OrderHooks().ListOfDepots = [] { return Word{fx::kUlm}; };
    SepDepotBtnClick();
    EXPECT_EQ(k.TempNewSup, fx::kUlm);
    OrderHooks().ListOfDepots = [] { return Word{0}; };
    SepDepotBtnClick();
    EXPECT_EQ(k.TempNewSup, kEndIndependentOpsOrder);
    // Cancelled: whatever was pending stays, nothing is ordered in its place.
    OrderHooks().ListOfDepots = []() -> std::optional<Word> { return std::nullopt; };
    // The cancelled list is tried against each kind of pending value, including 0, so none is
    // overwritten.
    for (Word pending : {Word{0}, Word{fx::kUlm}, kEndIndependentOpsOrder}) {
        k.TempNewSup = pending;
        SepDepotBtnClick();
        EXPECT_EQ(k.TempNewSup, pending);
    }

    SelDvn = fx::kFrInfantry2;
    EXPECT_EQ(DvnDetachBtnClick(), "Reattach");
    EXPECT_TRUE(Game->Dvn[fx::kFrInfantry2].Detached);
    EXPECT_EQ(DvnDetachBtnClick(), "Detach");

    SelArmy = fx::kFrArmy;
    // The attachment choice is written to the army's AttachHQ as given. A choice of 0 clears it.
    OrderHooks().SelectHQAttachment = [] { return Word{fx::kFrCorps2}; };
    AttachToCorpsBtnClick();
    EXPECT_EQ(Game->ArmyHQ[fx::kFrArmy].AttachHQ, fx::kFrCorps2);
    OrderHooks().SelectHQAttachment = [] { return Word{0}; };
    AttachToCorpsBtnClick();
    EXPECT_EQ(Game->ArmyHQ[fx::kFrArmy].AttachHQ, 0);

    EXPECT_EQ(SupplyControlBtnClick(), "Supply: Computer");
    EXPECT_TRUE(Game->Sides[kFrance].SupplyControl);
    EXPECT_EQ(SupplyControlBtnClick(), "Supply: Player");
    EXPECT_FALSE(Game->Sides[kFrance].SupplyControl);

    Game->AtWar = false;
    DeclareWarBtnClick();
    EXPECT_TRUE(Game->AtWar);
}

// The find hook changes SelCorps itself and returns the hex (6, 7). The button then moves the
// selection there, scrolls the window to column 6 and reopens the corps panel for the new corps.
TEST_F(OrderEntryTest, FindChoiceSwitchesTheOpenPanelToTheChosenFormation) {
    Click(5, 6);  // corps III's panel
    ASSERT_EQ(SelCorps, fx::kFrCorps1);
    OrderHooks().CallFindFormation = [](Word side, Word kind) {
        EXPECT_EQ(side, kFrance);
        EXPECT_EQ(kind, kFindCorps);
        SelCorps = fx::kFrCorps2;
        return FindChoice{true, 6, 7};
    };
    FindFormationBtnClick(kFindCorps);
    EXPECT_EQ(SelX, 6);
    EXPECT_EQ(SelY, 7);
    EXPECT_EQ(window.scrollX, 6);
    EXPECT_EQ((*Map)(6, 7).Stack[2][1], fx::kFrCorps2);
    EXPECT_EQ(SelCorps, fx::kFrCorps2);
    EXPECT_EQ(panels.back(), "corps");
}

// --- Panels --------------------------------------------------------------------

TEST_F(OrderEntryTest, WordsOfThePanels) {
    // Morale words by range: 0 is Shattered, 1 to 3 Wavering, 4 to 6 Brittle, 7 to 9 Steady, 10 to
    // 12 Confident, and 13 has no word. Fatigue is Fresh up to 4, Tired from 5 to 9, Exhausted
    // from 10 to 100, and has no word above that.
    struct {
        int v;
        const char* want;
    } morale[] = {{0, "Shattered"}, {1, "Wavering"}, {3, "Wavering"}, {4, "Brittle"},
                  {6, "Brittle"},   {7, "Steady"},   {9, "Steady"},   {10, "Confident"},
                  {12, "Confident"}, {13, nullptr}};
    for (auto& c : morale) EXPECT_STREQ(MoraleWord(c.v), c.want) << c.v;
    EXPECT_STREQ(FatigueWord(4), "Fresh");
    EXPECT_STREQ(FatigueWord(5), "Tired");
    EXPECT_STREQ(FatigueWord(9), "Tired");
    EXPECT_STREQ(FatigueWord(10), "Exhausted");
    EXPECT_STREQ(FatigueWord(100), "Exhausted");
    EXPECT_EQ(FatigueWord(101), nullptr);
    EXPECT_STREQ(QualityWord(0), "Irreg");
    EXPECT_STREQ(QualityWord(4), "Elite");
    EXPECT_EQ(QualityWord(5), nullptr);
    // The same stance number reads differently depending on the second argument.
    EXPECT_STREQ(DivisionStanceWord(4, false), "Screen");
    EXPECT_STREQ(DivisionStanceWord(4, true), "Patrol");
    EXPECT_STREQ(DivisionStanceWord(6, false), "Demolish bridge");
    EXPECT_STREQ(DivisionStanceWord(6, true), "Blow bridge");
    EXPECT_EQ(DivisionStanceWord(7, true), nullptr);
    EXPECT_STREQ(CorpsStanceWord(0), "Shattered");
    EXPECT_STREQ(CorpsStanceWord(2), "Hold");
    EXPECT_EQ(CorpsStanceWord(4), nullptr);
    EXPECT_STREQ(TerrainName(0), "Sea");
    EXPECT_STREQ(TerrainName(7), "Impassable");
}

TEST_F(OrderEntryTest, CorpsPanelShowsReportedValuesUnderFullFog) {
    TCorps& k = Game->CrpsHQ[fx::kFrCorps1];
    k.AvgMorale = 9;
    k.ReportedMorale = 5;
    k.ReportedDepot = 0;
    k.SepDepot = 0;
    k.CurDepot = 0;
    k.Stragglers = 50;
    Game->Dvn[fx::kFrInfantry1].ReportedStragglers = 3;
    Game->Dvn[fx::kFrInfantry2].ReportedStragglers = 4;
    Game->Dvn[fx::kFrInfantry2].ReportedWounded = 2;

    // Under full fog the own side sees reported values. Reported morale 5 reads Brittle on a bar
    // of 12. The stragglers are the divisions' reported 3 + 4 = 7, not the corps' 50. With no
    // depot reported, the panel says Foraging.
    Game->Sides[kFrance].Fog = kFogFull;
    CorpsPanelData d = CorpsPanelFor(fx::kFrCorps1);
    EXPECT_STREQ(d.morale, "Brittle");
    EXPECT_EQ(d.moraleBar.value, 5);
    EXPECT_EQ(d.moraleBar.scale, 12);
    EXPECT_EQ(d.depot, "Foraging");
    EXPECT_EQ(d.stragglers, "7");
    EXPECT_EQ(d.wounded, "2");
    // A viewer from the other side under full fog sees No depot instead of Foraging.
    CurSide = kCoalition;
    Game->Sides[kCoalition].Fog = kFogFull;
    EXPECT_EQ(CorpsPanelFor(fx::kFrCorps1).depot, "No depot");
    CurSide = kFrance;

    // Without full fog the true values show: morale 9 reads Steady, and the stragglers are the
    // corps' 50.
    Game->Sides[kFrance].Fog = kFogEnemy;
    d = CorpsPanelFor(fx::kFrCorps1);
    EXPECT_STREQ(d.morale, "Steady");
    EXPECT_EQ(d.moraleBar.value, 9);
    EXPECT_EQ(d.depot, "No depot");
    EXPECT_EQ(d.stragglers, "50");
    EXPECT_EQ(d.leader, "Davout");
    EXPECT_EQ(d.retreat, "none");
}

TEST_F(OrderEntryTest, CorpsSupplyScaleByStrengthPerDivision) {
    TCorps& k = Game->CrpsHQ[fx::kFrCorps1];
    // Four divisions averaging 30 points (strength plus half the stragglers).
    const int ds[] = {fx::kFrInfantry1, fx::kFrInfantry2, fx::kFrCavalry, fx::kFrArtillery};
    for (int d : ds) {
        Game->Dvn[d].Strngth = 28;
        Game->Dvn[d].Stragglers = 5;
    }
    k.NbrBrgd = 4;
    EXPECT_EQ(CorpsSupplyScale(fx::kFrCorps1), 32);
    for (int d : ds) Game->Dvn[d].Strngth = 101, Game->Dvn[d].Stragglers = 0;
    EXPECT_EQ(CorpsSupplyScale(fx::kFrCorps1), 0);
    for (int d : ds) Game->Dvn[d].Strngth = 7;
    EXPECT_EQ(CorpsSupplyScale(fx::kFrCorps1), 16);
    // A corps without divisions still has a (zero) scale.
    k.NbrBrgd = 0;
    EXPECT_EQ(CorpsSupplyScale(fx::kFrCorps1), 0);
    EXPECT_EQ(CorpsPanelFor(fx::kFrCorps1).supplyBar.scale, 0);
}

TEST_F(OrderEntryTest, DivisionPanelTitleObjectiveAndFog) {
    TDivision& d = Game->Dvn[fx::kFrInfantry1];
    d.OX = 7;
    d.OY = 6;
    d.Fatigue = 3;
    d.ReportedFatigue = 11;
    d.DaysWOSpls = 0;
    d.ReportedDaysWOSPls = 2;
    d.ReportedStance = kStanceScreen;
    // Without full fog the panel reads the true fields. Fatigue 3 is Fresh, and 0 days without
    // supplies reads Yes.
    DivisionPanelData p = DivisionPanelFor(fx::kFrInfantry1);
    EXPECT_EQ(p.title, "Friant(Davout)");
    EXPECT_TRUE(p.objectiveShown);
    EXPECT_EQ(p.objective, "7,6");
    EXPECT_STREQ(p.fatigue, "Fresh");
    EXPECT_EQ(p.supplies, "Yes");
    EXPECT_STREQ(p.stance, "Defend");
    EXPECT_EQ(p.qualityBar.scale, 5);
    // Under full fog the reported fields are used instead. Fatigue 11 reads Exhausted, 2 days
    // without supplies reads No, and the reported screen stance reads Patrol.
    Game->Sides[kFrance].Fog = kFogFull;
    p = DivisionPanelFor(fx::kFrInfantry1);
    EXPECT_STREQ(p.fatigue, "Exhausted");
    EXPECT_EQ(p.fatigueBar.value, 11);
    EXPECT_EQ(p.supplies, "No");
    EXPECT_STREQ(p.stance, "Patrol");
    // The objective is hidden when its column is 0 or past the last column of the map.
    d.OX = 0;
    EXPECT_FALSE(DivisionPanelFor(fx::kFrInfantry1).objectiveShown);
    d.OX = fx::kEndX + 1;
    EXPECT_FALSE(DivisionPanelFor(fx::kFrInfantry1).objectiveShown);
    // An independent division names its army's leader.
    CurSide = kCoalition;
    EXPECT_EQ(DivisionPanelFor(fx::kCoIndependent).title, "Jellacic(Charles)");
}

TEST_F(OrderEntryTest, TownAndWagonRows) {
    RowTexts t = TownRowsFor(fx::kLinz);
    EXPECT_EQ(t.label[0], "Name");
    EXPECT_EQ(t.value[0], "Linz");
    EXPECT_EQ(t.label[2], "Supplies");
    EXPECT_EQ(t.value[2], "100");
    TSupplyWagon& w = Game->Wgns[1];
    // AttType 2 attaches the wagon to a corps, and the first row names that corps' leader. AttType
    // 1 attaches it to a town, and the row names the town instead.
    w.ArmyBelong = 1;
    w.AttType = 2;
    w.Attach = fx::kFrCorps2;
    w.Supplies = 40;
    RowTexts r = WagonRowsFor(1);
    EXPECT_EQ(r.label[0], "Going to ");
    EXPECT_EQ(r.value[0], "Lannes");
    EXPECT_EQ(r.value[1], "40");
    EXPECT_EQ(r.label[2], "");
    w.AttType = 1;
    w.Attach = fx::kUlm;
    EXPECT_EQ(WagonRowsFor(1).value[0], "Ulm");
}

// --- Dispatch -------------------------------------------------------------------

TEST_F(OrderEntryTest, TravelTimeTexts) {
    // Zero days and hours leave only the prefix. Hours are not folded into days, so 24 hours stays
    // as hours, and a zero hour part is left out after days.
    EXPECT_EQ(TravelTimeText(0, 0), "Travel time :  ");
    EXPECT_EQ(TravelTimeText(0, 24), "Travel time :  24 hours ");
    EXPECT_EQ(TravelTimeText(1, 1), "Travel time :  1 days ,1 hours ");
    EXPECT_EQ(TravelTimeText(2, 0), "Travel time :  2 days ");
}

TEST_F(OrderEntryTest, ObjectiveTextNamesATownOrTheHex) {
    // A hex with a town is named by the town. Any other hex on the map is given by its
    // coordinates, and column 0 or a column past the map gives no text.
    EXPECT_EQ(ObjectiveText(6, 6), "To : Ulm");
    EXPECT_EQ(ObjectiveText(7, 6), "To : 7,6");
    EXPECT_EQ(ObjectiveText(0, 0), "");
    EXPECT_EQ(ObjectiveText(fx::kEndX + 1, 6), "");
}

TEST_F(OrderEntryTest, SendReplaceLoadsTheMessengerWithThePendingOrder) {
    Click(5, 6);
    TCorps& k = Game->CrpsHQ[fx::kFrCorps1];
    k.TempOX = 6;
    k.TempOY = 6;
    k.TempUrgency = 6;
    k.TempStance = 3;
    k.TempRetreat = fx::kStrasbourg;
    k.TempRest = true;
    k.TempMarchGuns = true;
    k.TempNewSup = kEndIndependentOpsOrder;
    // The detached division is listed unchecked. The default answer checks every row, so it is
    // still loaded and called back.
    Game->Dvn[fx::kFrInfantry2].Detached = true;
    CHQSendOrdersBtnClick();
    ASSERT_EQ(dialogs, 1);
    EXPECT_EQ(OrderResult, kOrderReplace);
    EXPECT_EQ(shown.Text1, "Davout");
    EXPECT_EQ(shown.Text2, "Rest the corps");
    EXPECT_EQ(shown.Text6, "Retreat point : Strasbourg");
    EXPECT_EQ(shown.Text3, "To : Ulm");
    EXPECT_EQ(shown.Text7, "Attack");
    EXPECT_EQ(shown.Text4, "Urgency 6");
    EXPECT_EQ(shown.Text8, "March to the guns");
    EXPECT_EQ(shown.Text9, "Independent");
    EXPECT_EQ(shown.Text5.rfind("Travel time :  ", 0), 0u);
    ASSERT_EQ(shown.rows.size(), 4u);
    EXPECT_EQ(shown.rows[0].text, "Friant Infantry  ");
    EXPECT_EQ(shown.rows[2].text, "Montbrun Cavalry  ");
    EXPECT_EQ(shown.rows[3].text, "Artillery III Artillery  ");
    EXPECT_TRUE(shown.rows[0].checked);
    EXPECT_FALSE(shown.rows[1].checked);  // detached

    const TMessenger& m = Game->Messenger[CurMessenger];
    EXPECT_TRUE(m.Active);
    EXPECT_FALSE(m.Addition);
    EXPECT_EQ(m.Side, kFrance);
    // The messenger sets out from the army headquarters hex, (4, 6), not from the corps.
    EXPECT_EQ(m.LX, 4);  // at the army headquarters
    EXPECT_EQ(m.LY, 6);
    EXPECT_EQ(m.ToCorps, fx::kFrCorps1);
    EXPECT_EQ(m.FromArmy, fx::kFrArmy);
    EXPECT_EQ(m.OX, 6);
    EXPECT_EQ(m.OY, 6);
    EXPECT_EQ(m.Urgency, 6);
    EXPECT_EQ(m.NewStance, 3);
    EXPECT_EQ(m.RetreatTown, fx::kStrasbourg);
    EXPECT_TRUE(m.OrderRest);
    EXPECT_TRUE(m.MarchToGuns);
    EXPECT_EQ(m.NewDepot, kEndIndependentOpsOrder);
    // Dvns is numbered from 1. The four divisions fill slots 1 to 4 and slot 5 is left 0.
    EXPECT_EQ(m.Dvns[1], fx::kFrInfantry1);
    EXPECT_EQ(m.Dvns[2], fx::kFrInfantry2);  // checked by the player: called back
    EXPECT_EQ(m.Dvns[4], fx::kFrArtillery);
    EXPECT_EQ(m.Dvns[5], 0);
    // After sending: panels off, no route, the corps flag stays.
    EXPECT_EQ(window.displayPanel, kPanelNone);
    EXPECT_FALSE(ShowRoute);
    EXPECT_TRUE(CorpsSelected);
    EXPECT_FALSE(DvnSelected);
}

TEST_F(OrderEntryTest, SendAdditionalAndAbort) {
    Click(5, 6);
    answer = [](const DispatchView& v) {
        // Only the third row, the cavalry, is checked. The checked rows are packed from slot 1, so
        // cavalry lands in Dvns[1] and Dvns[2] stays 0.
        std::vector<bool> c(v.rows.size(), false);
        c[2] = true;
        return DispatchOutcome{kOrderAdditional, c};
    };
    CHQSendOrdersBtnClick();
    const Word first = CurMessenger;
    EXPECT_TRUE(Game->Messenger[first].Addition);
    EXPECT_EQ(Game->Messenger[first].Dvns[1], fx::kFrCavalry);
    EXPECT_EQ(Game->Messenger[first].Dvns[2], 0);

    Click(5, 6);
    answer = [](const DispatchView&) { return DispatchOutcome{kOrderAborted, {true, true}}; };
    // The first messenger is still active, so this send takes another slot. Aborting leaves that
    // slot inactive with its side, corps and divisions zeroed, so it is free again.
    CHQSendOrdersBtnClick();
    const TMessenger& m = Game->Messenger[CurMessenger];
    EXPECT_NE(CurMessenger, first);
    EXPECT_FALSE(m.Active);
    EXPECT_EQ(m.Side, 0);
    EXPECT_EQ(m.ToCorps, 0);
    EXPECT_EQ(m.Dvns[1], 0);
    EXPECT_EQ(OrderResult, kOrderAborted);
    EXPECT_EQ(GetAvailableMessenger(kFrance), CurMessenger);  // free again
}

TEST_F(OrderEntryTest, SendingOrAbortingClearsTheObjectivePrompt) {
    // The corps and then its division: objective picked, then sent or aborted.
    struct Case {
        bool division;
        Word result;
    } cases[] = {{false, kOrderReplace}, {false, kOrderAborted},
                 {true, kOrderAdditional}, {true, kOrderAborted}};
    // Each case picks an objective, which leaves the Objective set prompt showing. The prompt must
    // be gone after either kind of send and after an abort.
    for (const Case& c : cases) {
        Click(5, 6);
        if (c.division) {
            Click(5, 6, true);
            ASSERT_TRUE(DvnSelected);
            DvnObjBtnClick();
        } else {
            CHQSetObjBtnClick();
        }
        Click(7, 6);
        ASSERT_EQ(window.messageText, "Objective set");
        // The result is captured by value, so the stored answer keeps this case's result.
        answer = [r = c.result](const DispatchView& v) {
            return DispatchOutcome{r, std::vector<bool>(v.rows.size(), true)};
        };
        if (c.division)
            DvnSendOrdersBtnClick();
        else
            CHQSendOrdersBtnClick();
        EXPECT_EQ(OrderResult, c.result);
        EXPECT_EQ(window.messageText, "") << c.division << " " << c.result;
    }
}

TEST_F(OrderEntryTest, TwelveDivisionsAreAllListedAndSent) {
    // Corps III gets eight more divisions: twelve rows, all read back.
    for (int d = 20; d < 28; ++d) {
        Game->Dvn[d] = Game->Dvn[fx::kFrInfantry1];
        Game->Dvn[d].Name.set("Extra");
    }
    SelCorps = fx::kFrCorps1;
    SelArmy = fx::kFrArmy;
    EXPECT_EQ(ReviewCorpsOrders(), kOrderReplace);
    ASSERT_EQ(shown.rows.size(), 12u);
    for (int j = 1; j <= 12; ++j) EXPECT_NE(Game->Messenger[CurMessenger].Dvns[j], 0) << j;
    // The last copy, division 27, fills the twelfth slot.
    EXPECT_EQ(Game->Messenger[CurMessenger].Dvns[12], 27);
}

TEST_F(OrderEntryTest, FullMessengerTableIsSaidAndNothingChanges) {
    // Every slot is taken by the other side, so no messenger is free for France. Both reviews stop
    // before the dialog, and each one posts a message.
    for (int i = 1; i <= kMessengerSlots; ++i) {
        Game->Messenger[i].Active = true;
        Game->Messenger[i].Side = kCoalition;
    }
    SelCorps = fx::kFrCorps1;
    SelArmy = fx::kFrArmy;
    EXPECT_EQ(ReviewCorpsOrders(), kOrderAborted);
    SelDvn = fx::kFrInfantry1;
    EXPECT_EQ(ReviewDvnOrders(), kOrderAborted);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(window.messages,
              (std::vector<std::string>{"Messenger unavailable.", "Messenger unavailable."}));
    // A play-by-e-mail game still posts the message, giving a third one.
    Game->PBEM = true;  // said in a play-by-e-mail game too
    EXPECT_EQ(ReviewCorpsOrders(), kOrderAborted);
    EXPECT_EQ(window.messages.size(), 3u);
}

TEST_F(OrderEntryTest, DivisionOrder) {
    // Corps 2 is normally on top at (6, 7). The engineers are put on top so the click selects them
    // as a division.
    PutUnitOnTopOfStack(6, 7, fx::kFrEngineers, kStackDivision);
    Click(6, 7);
    ASSERT_EQ(SelDvn, fx::kFrEngineers);
    TDivision& d = Game->Dvn[fx::kFrEngineers];
    d.TempOX = 7;
    d.TempOY = 6;
    d.TempStance = 4;
    d.TempUrgency = 2;
    // A division order lists no rows. Its stance 4 reads Patrol, and its pending bridge becomes
    // the messenger's BridgeNumber. It carries no corps, and it also starts at the army
    // headquarters.
    d.TempBridge = 1;
    DvnSendOrdersBtnClick();
    EXPECT_FALSE(shown.corpsOrder);
    EXPECT_TRUE(shown.rows.empty());
    EXPECT_EQ(shown.Text1, "Pontonniers");
    EXPECT_EQ(shown.Text7, "Patrol");
    EXPECT_EQ(shown.Text3, "To : 7,6");
    EXPECT_EQ(shown.Text4, "Urgency 2");
    EXPECT_EQ(shown.Text2, "");
    const TMessenger& m = Game->Messenger[CurMessenger];
    EXPECT_TRUE(m.Active);
    EXPECT_EQ(m.ToDvn, fx::kFrEngineers);
    EXPECT_EQ(m.ToCorps, 0);
    EXPECT_EQ(m.BridgeNumber, 1);
    EXPECT_EQ(m.NewStance, 4);
    EXPECT_EQ(m.LX, 4);
    // After a division order the corps flag is off, the division flag stays and the panels close.
    EXPECT_FALSE(CorpsSelected);
    EXPECT_TRUE(DvnSelected);
    EXPECT_EQ(window.displayPanel, kPanelNone);
}

TEST_F(OrderEntryTest, RestOrderOfThe1805CoalitionReadsRestTheColumn) {
    // The 1805 coalition's rest order reads Rest the column. With no retreat town and no
    // objective, Text6 says so and Text3 is empty.
    CurSide = kCoalition;
    Game->Current.Year = 1805;
    Game->CrpsHQ[fx::kCoCorps1].TempRest = true;
    SelCorps = fx::kCoCorps1;
    SelArmy = fx::kCoArmy;
    ReviewCorpsOrders();
    EXPECT_EQ(shown.Text2, "Rest the column");
    EXPECT_EQ(shown.Text6, "No retreat point");
    EXPECT_EQ(shown.Text3, "");
}

}  // namespace
}  // namespace talvar
