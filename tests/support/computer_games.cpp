#include "tests/support/computer_games.h"

#include <chrono>

#include "ai/army_thinking.h"
#include "ai/history.h"
#include "battle/battle_ai.h"
#include "battle/combat_phase.h"
#include "battle/rounds.h"
#include "engine/dice.h"
#include "engine/gamefiles.h"
#include "engine/globals.h"
#include "engine/sequencer.h"
#include "engine/startup.h"
#include "engine/validate.h"
#include "engine/window.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/recording_window.h"

namespace talvar::test {
namespace {

namespace fs = std::filesystem;

std::chrono::sys_days DayOf(const TDate& d) {
    return std::chrono::sys_days(std::chrono::year_month_day(
        std::chrono::year(d.Year), std::chrono::month(d.Month), std::chrono::day(d.Day)));
}

int ActiveMessengers(int side) {
    int n = 0;
    for (int i = 1; i <= 500; ++i) {
        const TMessenger& m = Game->Messenger[i];
        if (m.Active && m.Side == side && m.ToCorps != 0) ++n;
    }
    return n;
}

// The towns each side holds and their territorial value.
void CountTowns(int (&towns)[3], int (&territory)[3]) {
    for (int t = 1; t <= 52; ++t) {
        const TCities& c = Game->Cities[t];
        if (!c.Active || c.Side < 1 || c.Side > 2) continue;
        ++towns[c.Side];
        territory[c.Side] += c.Territorial;
    }
}

}  // namespace

// Fights the day's battles as the combat phase does, with nobody at the
// window: the computer chooses the viewing side's plans too, a watched battle
// is fought to its end and every panel's "Continue" is pressed. False when
// the phase did not end.
bool FightTheCombatPhase(RecordingWindow& window) {
    for (int step = 0; step < 200 && GameMode == kModeCombat; ++step) {
        if (window.TickerEnabled(Ticker::Battle)) {
            BattleTickerTimer();
        } else if (window.displayPanel == kPanelBattle && window.battleContinue) {
            SelectBattleTypeBtnClick();
        } else if (window.displayPanel == kPanelCavalryAction) {
            CavBtlExitBtnClick();
        } else {
            return false;
        }
    }
    return GameMode != kModeCombat;
}

ComputerGameSession::ComputerGameSession(const fs::path& gameData) {
    holder_.game = ZeroGame();
    holder_.map = ZeroMap();
    installed_ = std::make_unique<CampaignInstall>(holder_);
    folders_ = std::make_unique<FoldersGuard>(gameData);
    SetWorkFolder(work_.path());
    SetWindow(nullptr);
    ResetHooks();
}

ComputerGameSession::~ComputerGameSession() {
    SetThinkingStepObserver(nullptr);
    DestroyHistory();
    ResetHooks();
}

bool ComputerGameSession::Start(const ComputerGameSetup& setup, std::string& error) {
    OptionsChoice choice;
    choice.scenario = static_cast<Word>(setup.scenario);
    choice.side = setup.coalitionByComputer ? kSideSolitaireFrance : kSideSolitaireCoalition;
    if (!SetUpScenario(choice, error)) return false;
    Game->Sides[kFrance].Control = !setup.frenchByComputer;
    Game->Sides[kCoalition].Control = !setup.coalitionByComputer;
    SetViewingSideFromControl();
    Randomize(setup.seed);
    LoadAI();
    // As for a new game at start-up, the record carries the diary slot.
    if (AIMemory) Game->AINmbr = AIMemory->CurGameNbr;
    return true;
}

int ScenarioDays(int scenario, const fs::path& gameData) {
    LoadedCampaign c;
    std::string error;
    FoldersGuard folders(gameData);
    if (!ReadScenarioPair(ScenarioBaseName(scenario), c, error)) return 0;
    return static_cast<int>((DayOf(c.G().Conclude) - DayOf(c.G().Current)).count()) + 1;
}

ComputerGameResult PlayComputerGame(const fs::path& gameData, const ComputerGameSetup& setup) {
    ComputerGameResult r;
    const auto started = std::chrono::steady_clock::now();
    ComputerGameSession session(gameData);
    if (!session.Start(setup, r.error)) return r;
    CountTowns(r.startTowns, r.startTerritory);
    const int days = setup.days > 0
                         ? setup.days
                         : static_cast<int>((DayOf(Game->Conclude) - DayOf(Game->Current)).count()) + 1;
    int sentToday[3] = {};
    int before = 0;
    SetThinkingStepObserver([&](const char* step, int side) {
        const std::string name = step;
        if (name == "SendOrders") before = ActiveMessengers(side);
        if (name == "SetDelayCorps") sentToday[side] += ActiveMessengers(side) - before;
    });
    RecordingWindow window;
    window.onPlanning = [] { GeneralOrders(CurSide); };
    window.onPitchedBattle = [] { PitchedBattleRounds(BattleKind::Watched).RunToEnd(); };
    WindowGuard windowGuard(window);
    for (int day = 1; day <= days && !Game->GameOver; ++day) {
        window.calls.clear();
        window.messages.clear();
        window.announcements.clear();
        sentToday[1] = sentToday[2] = 0;
        StartOrders();
        if (setup.eachDay) setup.eachDay(day);
        EndOrders();
        RunMovementTicks();
        if (GameMode == kModeCombat) {
            ++r.battleDays;
            if (!FightTheCombatPhase(window)) {
                r.error = "day " + std::to_string(day) + ": the combat phase did not end";
                break;
            }
        }
        r.daysPlayed = day;
        for (int s = 1; s <= 2; ++s) {
            r.orders[s] += sentToday[s];
            const bool computer = s == kFrance ? setup.frenchByComputer : setup.coalitionByComputer;
            if (computer && sentToday[s] == 0) ++r.daysWithoutOrders[s];
        }
        std::string error;
        if (!ValidateGame(*Game, error)) {
            r.error = "day " + std::to_string(day) + ": " + error;
            break;
        }
        if (setup.afterEachDay) setup.afterEachDay(day);
    }
    r.gameOver = Game->GameOver;
    r.victoryPoints = Game->VPS.Current;
    CountTowns(r.towns, r.territory);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return r;
}

}  // namespace talvar::test
