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

    // Each kept value with the global it is taken from and put back into.
    template <typename F>
    void Each(F f) {
        f(game, Game); f(map, Map); f(connections, Connections); f(connectionCount, ConnectionCount);
        f(curSide, CurSide); f(otherPlayerSide, OtherPlayerSide); f(gameMode, GameMode); f(pulse, Pulse);
        f(borderCrossings, BorderCrossings); f(isHost, IsHost); f(autoSave, AutoSave);
        f(currentDateText, CurrentDateText); f(concludeDateText, ConcludeDateText);
        f(scenarioChoice, ScenarioChoice); f(sideChoice, SideChoice); f(frenchFogChoice, FrenchFogChoice);
        f(coalitionFogChoice, CoalitionFogChoice); f(aiMemory, AIMemory); f(hexW, HexW); f(hexH, HexH);
        f(viewX, ViewX); f(viewY, ViewY); f(viewCols, ViewCols); f(viewRows, ViewRows); f(selX, SelX);
        f(selY, SelY); f(selArmy, SelArmy); f(selCorps, SelCorps); f(selDvn, SelDvn); f(selCity, SelCity);
        f(selWagon, SelWagon); f(pickMode, PickMode); f(scrollDir, ScrollDir); f(routeFromX, RouteFromX);
        f(routeFromY, RouteFromY); f(armySelected, ArmySelected); f(corpsSelected, CorpsSelected);
        f(dvnSelected, DvnSelected); f(scrollEnabled, ScrollEnabled); f(showGrid, ShowGrid);
        f(showNames, ShowNames); f(showForces, ShowForces); f(showSupply, ShowSupply);
        f(showRoute, ShowRoute); f(localMap, LocalMap); f(routeSteps, RouteSteps); f(trLen, TrLen);
        f(trX, TrX); f(trY, TrY); f(traceNesting, TraceNesting); f(stepDir, StepDir); f(trFound, TrFound);
        f(roadTrace, RoadTrace); f(orderResult, OrderResult); f(curMessenger, CurMessenger);
        f(battleRunning, BattleRunning); f(btlSide, BtlSide); f(btlOtherSide, BtlOtherSide);
    }

    void Take() {
        Each([](auto& kept, auto& live) { kept = live; });
    }

    void PutBack() {
        Each([](auto& kept, auto& live) { live = kept; });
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
