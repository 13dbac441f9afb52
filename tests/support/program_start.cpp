#include "tests/support/program_start.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ai/army_thinking.h"
#include "ai/history.h"
#include "battle/rounds.h"
#include "conduct/combat_phase.h"
#include "conduct/miniatures.h"
#include "conduct/order_entry.h"
#include "conduct/pbem.h"
#include "conduct/sequencer.h"
#include "conduct/startup.h"
#include "engine/command/division_move.h"
#include "engine/map/hexgeo.h"
#include "engine/map/stacks.h"
#include "engine/map/trace.h"
#include "engine/records/build_profile.h"
#include "engine/records/dice.h"
#include "engine/records/globals.h"
#include "engine/records/view_globals.h"
#include "engine/records/window.h"

namespace talvar::test {
namespace {

// The first seed of the standard dice.
constexpr std::uint64_t kFirstSeed = 0x5eed1809;

// The globals as the program has them before anything runs.
struct StartState {
    // The campaign.
    TGame* game;
    TMap* map;
    TConnections connections;
    int connectionCount;
    Word curSide, otherPlayerSide, gameMode, pulse, borderCrossings;
    bool isHost, autoSave;
    std::string currentDateText, concludeDateText;
    Word scenarioChoice, sideChoice, frenchFogChoice, coalitionFogChoice;
    TAI* aiMemory;
    // The map view and the selection.
    Word hexW, hexH, viewX, viewY, viewCols, viewRows, selX, selY, selArmy, selCorps, selDvn, selCity,
        selWagon, pickMode, scrollDir, routeFromX, routeFromY;
    bool armySelected, corpsSelected, dvnSelected, scrollEnabled, showGrid, showNames, showForces,
        showSupply, showRoute;
    // The route search and the moves.
    TLocalMap localMap;
    TRouteSteps routeSteps;
    Word trLen, trX, trY, traceNesting, stepDir;
    bool trFound, roadTrace;
    // Orders and battles.
    Word orderResult, curMessenger, battleRunning, btlSide, btlOtherSide;

    void Take() {
        game = Game;
        map = Map;
        connections = Connections;
        connectionCount = ConnectionCount;
        curSide = CurSide;
        otherPlayerSide = OtherPlayerSide;
        gameMode = GameMode;
        pulse = Pulse;
        borderCrossings = BorderCrossings;
        isHost = IsHost;
        autoSave = AutoSave;
        currentDateText = CurrentDateText;
        concludeDateText = ConcludeDateText;
        scenarioChoice = ScenarioChoice;
        sideChoice = SideChoice;
        frenchFogChoice = FrenchFogChoice;
        coalitionFogChoice = CoalitionFogChoice;
        aiMemory = AIMemory;
        hexW = HexW, hexH = HexH, viewX = ViewX, viewY = ViewY, viewCols = ViewCols, viewRows = ViewRows;
        selX = SelX, selY = SelY, selArmy = SelArmy, selCorps = SelCorps, selDvn = SelDvn;
        selCity = SelCity, selWagon = SelWagon, pickMode = PickMode, scrollDir = ScrollDir;
        routeFromX = RouteFromX, routeFromY = RouteFromY;
        armySelected = ArmySelected, corpsSelected = CorpsSelected, dvnSelected = DvnSelected;
        scrollEnabled = ScrollEnabled, showGrid = ShowGrid, showNames = ShowNames;
        showForces = ShowForces, showSupply = ShowSupply, showRoute = ShowRoute;
        localMap = LocalMap;
        routeSteps = RouteSteps;
        trLen = TrLen, trX = TrX, trY = TrY, traceNesting = TraceNesting, stepDir = StepDir;
        trFound = TrFound, roadTrace = RoadTrace;
        orderResult = OrderResult, curMessenger = CurMessenger, battleRunning = BattleRunning;
        btlSide = BtlSide, btlOtherSide = BtlOtherSide;
    }

    void PutBack() const {
        Game = game;
        Map = map;
        Connections = connections;
        ConnectionCount = connectionCount;
        CurSide = curSide;
        OtherPlayerSide = otherPlayerSide;
        GameMode = gameMode;
        Pulse = pulse;
        BorderCrossings = borderCrossings;
        IsHost = isHost;
        AutoSave = autoSave;
        CurrentDateText = currentDateText;
        ConcludeDateText = concludeDateText;
        ScenarioChoice = scenarioChoice;
        SideChoice = sideChoice;
        FrenchFogChoice = frenchFogChoice;
        CoalitionFogChoice = coalitionFogChoice;
        AIMemory = aiMemory;
        HexW = hexW, HexH = hexH, ViewX = viewX, ViewY = viewY, ViewCols = viewCols, ViewRows = viewRows;
        SelX = selX, SelY = selY, SelArmy = selArmy, SelCorps = selCorps, SelDvn = selDvn;
        SelCity = selCity, SelWagon = selWagon, PickMode = pickMode, ScrollDir = scrollDir;
        RouteFromX = routeFromX, RouteFromY = routeFromY;
        ArmySelected = armySelected, CorpsSelected = corpsSelected, DvnSelected = dvnSelected;
        ScrollEnabled = scrollEnabled, ShowGrid = showGrid, ShowNames = showNames;
        ShowForces = showForces, ShowSupply = showSupply, ShowRoute = showRoute;
        LocalMap = localMap;
        RouteSteps = routeSteps;
        TrLen = trLen, TrX = trX, TrY = trY, TraceNesting = traceNesting, StepDir = stepDir;
        TrFound = trFound, RoadTrace = roadTrace;
        OrderResult = orderResult, CurMessenger = curMessenger, BattleRunning = battleRunning;
        BtlSide = btlSide, BtlOtherSide = btlOtherSide;
        // What lives behind the routines: hooks, observers, the window, the
        // dice, the build, and the routes kept for a map.
        ResetHooks();
        ResetOrderHooks();
        ResetMiniaturesHooks();
        SetDayStepObserver(nullptr);
        SetThinkingStepObserver(nullptr);
        SetWindow(nullptr);
        SetDiceSource(nullptr);
        Randomize(kFirstSeed);
        SetProfile(BuildKind::Standard);
        TraceMapChanged();
        SetReplayPicture(nullptr);
        NoteNewGameSetUpHere(false);
    }
};

class ProgramStart : public ::testing::EmptyTestEventListener {
public:
    void OnTestProgramStart(const ::testing::UnitTest&) override { start_->Take(); }
    void OnTestStart(const ::testing::TestInfo&) override { start_->PutBack(); }

private:
    std::unique_ptr<StartState> start_ = std::make_unique<StartState>();
};

}  // namespace

void ResetToProgramStartBeforeEachTest() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramStart);
}

}  // namespace talvar::test
