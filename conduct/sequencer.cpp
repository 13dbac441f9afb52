/*
 * Runs the day's sequence of phases: orders, then a morning, hourly movement ticks, and an evening
 * that either sets up the combat phase or returns to orders. Morning, PlayHour and Evening take a
 * DayKind whose flags pick the solitaire or e-mail form of each step. Entry points fired by
 * buttons and tickers open a DayStepScope, and any ticker or button that fires while
 * DayStepRunning is true returns at once, so steps do not run inside one another through the
 * window's message processing. Every named step is reported first to an optional observer through
 * NoteDayStep.
 */
#include "conduct/sequencer.h"

#include <array>
#include <string>
#include <utility>

#include "ai/army_thinking.h"
#include "ai/history.h"
#include "battle/battle_setup.h"
#include "battle/losses.h"
#include "conduct/miniatures.h"
#include "engine/records/gamefiles.h"
#include "engine/day/computer_supply.h"
#include "engine/records/messages.h"
#include "engine/day/control.h"
#include "engine/command/corps_command.h"
#include "engine/records/globals.h"
#include "engine/command/hq_movement.h"
#include "engine/command/division_move.h"
#include "conduct/pbem.h"
#include "engine/command/messengers.h"
#include "battle/overrun.h"
#include "conduct/report_viewer.h"
#include "engine/command/reports.h"
#include "engine/command/reinforce.h"
#include "engine/map/sighting.h"
#include "engine/map/stacks.h"
#include "engine/day/supply.h"
#include "engine/day/startofday.h"
#include "conduct/startup.h"
#include "engine/day/totals.h"
#include "engine/day/victory.h"
#include "engine/records/view_globals.h"
#include "engine/records/window.h"

namespace talvar {

namespace {

// Above zero whenever at least one DayStepScope is alive.
int g_depth = 0;  // nesting of the day's steps now running
// Empty until SetDayStepObserver sets it; NoteDayStep calls it only when set.
DayStepObserver g_observer;

using StepScope = DayStepScope;

void Note(const char* step, int arg = 0) { NoteDayStep(step, arg); }

TalvarWindow& W() { return *Window(); }

void RunOverrunCheck(int d) {
    Note("OverrunCheck", d);
    OverrunCheck(static_cast<Word>(d));
}

// Moves division d; false when it surrendered in the move, after which
// nothing more is done for it this hour.
bool RunMoveTheDivision(int d) {
    Note("MoveTheDivision", d);
    bool surrendered = false;
    MoveTheDivision(static_cast<Word>(d), surrendered);
    // A division that did not surrender but is no longer active after its move also counts as
    // gone.
    return !surrendered && Game->Dvn[d].Active;
}


// The start hexes of an e-mail day's replay are marked when the orders end,
// before the morning: a formation that comes on with the reinforcements
// begins the day where it arrived.
template <typename Unit>
void MarkArrivalStart(Unit& unit, bool wasOn) {
    // Only a unit that was off before the reinforcements and is active after them gets its start
    // moved to its present hex; units already on keep the start marked when the orders ended.
    if (wasOn || !unit.Active) return;
    unit.StartX = unit.LX;
    unit.StartY = unit.LY;
}

void SetFindAndFileButtons(bool visible) {
    for (ToolButton b : {ToolButton::FindArmy, ToolButton::FindCorps, ToolButton::FindDvn,
                         ToolButton::FindCity, ToolButton::SpeedBar, ToolButton::LoadGame,
                         ToolButton::SaveGame, ToolButton::VictoryReport})
        W().ShowToolButton(b, visible);
}

// One division's turn in the pass of the current hour.
void DivisionTurn(int d) {
    TDivision& dv = Game->Dvn[d];
    if (!dv.Active || dv.Side == 0) return;
    const bool cavalry = dv.TrType == kTroopCavalry;
    // Odd hours move every non-cavalry division and screening cavalry; even hours move all
    // cavalry, so screening cavalry moves in both hours of a pair and other cavalry in one.
    if (Pulse % 2 == 1) {
        if (!cavalry) {
            const Word ox = dv.LX, oy = dv.LY;
            // A division that surrendered in its move is gone: nothing more
            // is done for it this hour.
            if (!RunMoveTheDivision(d)) return;
            // A division taken off the map by its move leaves only its old hex.
            Word nx = Game->Dvn[d].LX, ny = Game->Dvn[d].LY;
            Word fx = ox, fy = oy;
            // If the move left the map, both ends of the control update use the old hex; if only
            // the old hex was off the map, the new hex serves for both.
            if (!TMap::OnMap(nx, ny)) nx = ox, ny = oy;
            if (!TMap::OnMap(fx, fy)) fx = nx, fy = ny;
            Note("DetermineControl", d);
            DetermineControl(fx, fy, nx, ny);
            RunOverrunCheck(d);
            RunSighting();
            // Only the non-cavalry turn processes window messages after its move.
            W().ProcessMessages();
        } else if (dv.CurStance == kStanceScreen) {
            if (!RunMoveTheDivision(d)) return;
            RunOverrunCheck(d);
            RunSighting();
        }
    } else if (cavalry) {
        // An even-hour cavalry turn checks overrun before moving too, and stops if that check left
        // the division inactive.
        RunOverrunCheck(d);
        if (!Game->Dvn[d].Active) return;
        if (!RunMoveTheDivision(d)) return;
        RunOverrunCheck(d);
        RunSighting();
    }
}

}  // namespace

int SpeedBarInterval(int position) {
    // Position 1 is the slowest at 300 ms and 8 the fastest at 1 ms; 0 or any value out of range
    // gives 0, which SpeedBarChange takes as no change of interval.
    static const int kMs[8] = {300, 150, 80, 40, 20, 10, 5, 1};
    if (position < 1 || position > 8) return 0;
    return kMs[position - 1];
}

bool DayStepRunning() { return g_depth > 0; }

void RepaintDay() {
    Note("SetStackNmbr");
    // Stack numbers are recomputed before the paint so the map draws the current stacks.
    SetStackNmbr();
    W().FormPaint();
    W().ProcessMessages();
}

void ControlOfPlayableArea() {
    Note("DetermineControl");
    DetermineControl(Game->StartX, Game->StartY, Game->EndX, Game->EndY);
}

void RunSighting() {
    Note("Sighting");
    Sighting();
}

void ToGunsAndCorpsThinking() {
    Note("SoundOfTheGunsCheck");
    SoundOfTheGunsCheck();
    Note("CorpsThinking");
    CorpsThinking();
}

// The step counts as running from construction until the enclosing scope ends, an exception
// leaving it included.
DayStepScope::DayStepScope() { ++g_depth; }
DayStepScope::~DayStepScope() { --g_depth; }

void NoteDayStep(const char* step, int arg) {
    if (g_observer) g_observer(step, arg);
}

void AdvanceTheDateAndLookAround() {
    Note("DateInc");
    DateInc();
    Note("DateShow");
    DateShow();
    Note("TroopAndMoraleTotals");
    TroopAndMoraleTotals();
    RepaintDay();

    ControlOfPlayableArea();
    RunSighting();

    W().SetPhaseText("Supply Phase");
    ToGunsAndCorpsThinking();
    RepaintDay();
}

void DivisionPass() {
    // Divisions are numbered 1 to 105; SelDvn holds the division whose turn is running.
    for (int d = 1; d <= 105; ++d) {
        SelDvn = static_cast<Word>(d);
        W().SetHour(Pulse);
        DivisionTurn(d);
    }
}

void SetDayStepObserver(DayStepObserver observer) { g_observer = std::move(observer); }

void StartOrders() {
    StepScope scope;
    Note("StartOrders");
    Game->CurBattle = 0;
    SelX = SelY = 0;
    W().SetMessageText("");
    W().SetDateText(CurrentDateText);
    W().SetPhaseVisible(true);

    Game->Phase = 1;
    GameMode = kModeOrders;
    W().SetPhaseText("Orders Phase");
    // No battle is current any more: the map loses the battle's swords.
    W().FormPaint();

    SetFindAndFileButtons(true);
    W().ShowToolButton(ToolButton::EndOrders, !Game->GameOver);

    // Reports are counted and opened only for France or the Coalition under full fog.
    if (CurSide != kFrance && CurSide != kCoalition) return;
    if (SideFog(CurSide) != kFogFull) return;
    int army = 0;
    // The viewing side's army is the first of the two army headquarters on CurSide; if only army 2
    // is on that side, army becomes 2.
    for (int a = 1; a <= 2 && army == 0; ++a)
        if (Game->ArmyHQ[a].Side == CurSide) army = a;
    if (army == 0) return;
    SelArmy = static_cast<Word>(army);
    Note("CountReports", army);
    CountReports();
    if (Game->ArmyHQ[army].UnreadReports != 0) {
        Note("ViewReports", army);
        W().ViewReports();
    }
}

void EndOrdersBtnClick() {
    // Ignored during a running step or outside the orders phase, so the orders cannot be ended
    // twice.
    if (DayStepRunning() || GameMode != kModeOrders) return;
    StepScope scope;
    Note("EndOrdersBtnClick");
    // Cleared every day, so in a solitaire game PlanningFor offers miniatures again after a day
    // that sent a battle to the tabletop.
    Game->Miniatures = false;
    ShowRoute = ArmySelected = CorpsSelected = DvnSelected = false;

    Note("WriteAutoSave");
    std::string error;
    // A failed autosave is reported, but the orders still end.
    if (!WriteAutoSave(error)) MessageDialog("The automatic save could not be written. " + error);

    if (!Game->PBEM) {
        Note("SaveAI");
        SaveAI();
        W().SetMessageText("");
        W().SetHour(0);
        EndOrders();
    } else {
        Note("PBEMEndOrdersStage");
        PBEMEndOrdersStage();
    }
}

void EndOrders() {
    StepScope scope;
    Note("EndOrders");
    W().SetDisplayPanel(kPanelNone);
    DvnSelected = CorpsSelected = ArmySelected = false;
    SetFindAndFileButtons(false);
    W().ShowToolButton(ToolButton::ShowMapNames, true);
    W().ShowToolButton(ToolButton::EndOrders, false);
    RepaintDay();
    GameMode = kModeIdle;
    if (Game->PBEM) {
        Note("StartPBEMMovementPhase");
        StartPBEMMovementPhase();
    } else {
        StartMovementPhase();
    }
    W().ProcessMessages();
}

void StartMovementPhase() {
    StepScope scope;
    Note("StartMovementPhase");
    Morning(kSolitaireDay);
    W().SetTickerEnabled(Ticker::Campaign, true);
}

void Morning(const DayKind& day) {
    // Only a day kind that clears the log empties the 100 message slots.
    if (day.clearsMessageLog) {
        for (int i = 1; i <= 100; ++i) Game->MsgList[i] = TMessagePlayback{};
        Pulse = 0;
    }
    Note("GoodMorningStuff");
    GoodMorningStuff();

    BorderCrossings = 0;
    W().SetPhaseText("Movement Phase");
    Pulse = 0;

    // Every division, active or not, takes its present hex as its start; the later
    // MarkStartHexes(false) then marks only the headquarters.
    if (day.marksStartsAtDawn) {
        for (int d = 1; d <= 105; ++d) {
            TDivision& dv = Game->Dvn[d];
            dv.StartX = dv.LX;
            dv.StartY = dv.LY;
        }
    }

    SelDvn = 0;
    Note("SoundOfTheGunsCheck");
    SoundOfTheGunsCheck();
    if (day.corpsThinkAtDawn) {
        Note("CorpsThinking");
        CorpsThinking();
    }

    if (day.marksStartsAtDawn) {
        // The day's trails start afresh. A division's reference hex stays
        // where its trail left it; a headquarters' start hex is where it
        // stands now.
        ClearTheDaysTrails();
        MarkStartHexes(false);
    }

    GameMode = kModeMovement;
    // Activity before the reinforcement check is kept per division (1..105) and corps (1..22),
    // index 0 unused, so MarkArrivalStart can tell which formations arrived.
    std::array<bool, 106> divisionWasOn{};
    std::array<bool, 23> corpsWasOn{};
    for (int d = 1; d <= 105; ++d) divisionWasOn[d] = Game->Dvn[d].Active;
    for (int c = 1; c <= 22; ++c) corpsWasOn[c] = Game->CrpsHQ[c].Active;
    Note("CheckForReinforcements");
    CheckForReinforcements();
    if (!day.marksStartsAtDawn) {
        // A formation that comes on with the reinforcements begins the
        // day's replay where it arrived.
        for (int d = 1; d <= 105; ++d) MarkArrivalStart(Game->Dvn[d], divisionWasOn[d]);
        for (int c = 1; c <= 22; ++c) MarkArrivalStart(Game->CrpsHQ[c], corpsWasOn[c]);
    }
    W().SetDateText(CurrentDateText);

    W().SetPhaseText("Housekeeping/AI Phase");
    if (day.computerThinks) {
        Note("ArmyThinking");
        ArmyThinking();
    } else {
        // Without computer thinking, each side's army headquarters are put in communication, and a
        // side with SupplyControl set gets the supply phase of the computer.
        for (int s = 1; s <= 2; ++s) {
            for (int a = 1; a <= 2; ++a)
                if (Game->ArmyHQ[a].Side == s) Game->ArmyHQ[a].InComm = true;
            if (Game->Sides[s].SupplyControl) {
                Note("AISupplyPhase", s);
                AISupplyPhase(static_cast<Word>(s));
            }
        }
    }

    AdvanceTheDateAndLookAround();

    SelDvn = 0;
    // A day that marks starts at dawn cleared its trails before the reinforcements; any other day
    // clears them here at the end of the morning.
    if (!day.marksStartsAtDawn) ClearTheDaysTrails();
}

void CampaignTickerTimer() {
    if (DayStepRunning()) return;  // the ticker fired inside a step: the next tick comes later
    StepScope scope;
    W().SetTickerEnabled(Ticker::Campaign, false);
    // The ticker is disabled first and enabled again only when PlayHour reports another hour, so a
    // tick outside a movement phase or past hour 24 leaves it stopped.
    if (GameMode != kModeMovement || Pulse > 24) return;  // no movement phase to tick
    Note("CampaignTickerTimer", Pulse);
    W().ProcessMessages();

    if (PlayHour(kSolitaireDay)) {
        W().SetTickerEnabled(Ticker::Campaign, true);
    } else {
        W().SetPhaseText("Housekeeping/AI Phase");
        W().ProcessMessages();
        EndOfTurn();
    }

    // Control is recomputed after every tick, the one that ran EndOfTurn included.
    ControlOfPlayableArea();
}

bool PlayHour(const DayKind& day) {
    RunSighting();

    DivisionPass();

    Note("OverrunUnitsCheck");
    OverrunUnitsCheck();
    W().SetDateText(CurrentDateText);
    if (day.watchedAsItRuns) RepaintDay();

    // Pulse advances here only for a day kind with passAtHourZero; once it passes 24 the hourly
    // movers are skipped and false ends the day.
    if (day.passAtHourZero) ++Pulse;
    if (Pulse > 24) return false;

    HourlyMovers();
    if (day.watchedAsItRuns) RepaintDay();
    return true;
}

void HourlyMovers() {
    SelDvn = 0;
    Note("MessengerMovement");
    MessengerMovement();
    Note("MoveReports");
    MoveReports();
    Note("SupplyMovement");
    SupplyMovement();
    ToGunsAndCorpsThinking();
    // Army headquarters move on hour 1 and on even hours, so on 1, 2, 4 and 6 but not on 3 or 5;
    // corps move every hour.
    if (Pulse % 2 == 0 || Pulse == 1) {
        Note("ArmyMovement");
        ArmyMovement();
    }
    Note("CorpsMovement");
    CorpsMovement();
}

void EveningReckoning(bool supplyCaption) {
    Note("TestForShattered");
    TestForShattered();
    Note("TroopAndMoraleTotals");
    TroopAndMoraleTotals();
    ControlOfPlayableArea();
    Note("VictoryCount");
    VictoryCount();
    RunSighting();

    // supplyCaption changes only the phase text; both supply phases run either way.
    if (supplyCaption) W().SetPhaseText("Supply Phase");
    Note("BrigadeSupplyPhase");
    BrigadeSupplyPhase();
    Note("CorpsSupplyPhase");
    CorpsSupplyPhase();
}

void MarkStartHexes(bool divisions) {
    const auto markStart = [](auto& unit) {
        // Inactive units keep the start hexes they had.
        if (!unit.Active) return;
        unit.StartX = unit.LX;
        unit.StartY = unit.LY;
    };
    if (divisions)
        for (int d = 1; d <= 105; ++d) markStart(Game->Dvn[d]);
    for (int a = 1; a <= 2; ++a) markStart(Game->ArmyHQ[a]);
    for (int c = 1; c <= 22; ++c) markStart(Game->CrpsHQ[c]);
}

void ClearTheDaysTrails() {
    for (int d = 1; d <= 105; ++d) {
        TDivision& dv = Game->Dvn[d];
        if (!dv.Active) continue;
        // Divisions keep five trail points and headquarters ten, counted from 1; inactive units
        // keep theirs.
        for (int i = 1; i <= 5; ++i) dv.Playback[i] = TLocation{0, 0, 0, 0};
    }
    const auto clear = [](auto& hq) {
        if (!hq.Active) return;
        for (int i = 1; i <= 10; ++i) hq.Playback[i] = TLocation{0, 0, 0, 0};
    };
    for (int a = 1; a <= 2; ++a) clear(Game->ArmyHQ[a]);
    for (int c = 1; c <= 22; ++c) clear(Game->CrpsHQ[c]);
}

bool ScenarioOver() {
    Note("VictoryCheck");
    if (!VictoryCheck()) return false;  // which also sets GameOver
    W().ShowToolButton(ToolButton::EndOrders, false);
    Note("ShowVictory");
    ShowVictory(0, 0);
    // The find and file buttons come back while End Orders stays hidden.
    SetFindAndFileButtons(true);
    W().SetPhaseVisible(true);
    W().SetPhaseText(kCampaignOverPhase);
    W().SetMessageText(kCampaignOverPrompt);
    RepaintDay();
    return true;
}

void EndOfTurn() {
    StepScope scope;
    Note("EndOfTurn");
    Evening(kSolitaireDay);
}

void Evening(const DayKind& day) {
    if (day.watchedAsItRuns) {
        W().SetPhaseText("Housekeeping/AI Phase");
        W().ProcessMessages();
    } else {
        W().SetPhaseText("Housekeeping Phase");
    }

    Note("DateShow");
    DateShow();
    Note("DoWeather");
    DoWeather();
    const std::string weather = "Weather is " + GetWeather();
    // Replayed days put the weather into both sides' message logs instead of a dialog.
    if (day.weatherForReplays) {
        SaveMessage(kFrance, weather);
        SaveMessage(kCoalition, weather);
    } else {
        MessageDialog(weather);
    }

    EveningReckoning(day.watchedAsItRuns);

    ShowRoute = DvnSelected = CorpsSelected = false;
    // A day kind that counts only its own battles starts the total from zero; otherwise the count
    // carries over from earlier days.
    if (day.countsTheDaysBattlesOnly) Game->TotalBattles = 0;

    Note("CheckCombatPhase");
    bool battles = CheckCombatPhase();
    // testsEveryBattleList runs the illegal-battle check even when CheckCombatPhase found nothing,
    // and that check's result replaces the earlier one.
    if (battles || day.testsEveryBattleList) {
        Note("CheckForIllegalBattle");
        battles = CheckForIllegalBattle();
        for (int s = 1; s <= 15; ++s) {
            TBattleList& slot = Game->BtlList[s];
            // A slot at hex 0,0 is empty; only testsEveryBattleList also marks its type kBtlEmpty.
            if (slot.xx == 0 && slot.yy == 0) {
                if (day.testsEveryBattleList) slot.btltype = kBtlEmpty;
            } else if (slot.InUse() && slot.btltype == kBtlPitched) {
                Game->CurBattle = static_cast<Word>(s);
                Note("AssignBattleLeaders", s);
                AssignBattleLeaders();
                Note("AssignPitchedData", s);
                AssignPitchedData();
                // Only a battle its set-up kept is counted.
                if (slot.InUse() && slot.btltype == kBtlPitched && Game->TotalBattles < 0xFFFF) ++Game->TotalBattles;
            }
        }
    }

    RepaintDay();
    // A day that does not fight at once sends the game on to the French replay segment.
    if (!day.fightsAtOnce) Game->ToSegment = kSegFrenchReplay;

    // With battles the phase switches to combat and only fightsAtOnce enables the battle ticker
    // here; without battles the next orders start unless the scenario has ended.
    if (battles) {
        GameMode = kModeCombat;
        W().SetPhaseText("Combat Phase");
        Game->CurBattle = 0;
        if (day.fightsAtOnce) W().SetTickerEnabled(Ticker::Battle, true);
    } else if (!ScenarioOver()) {
        StartOrders();
    }

    // A computer side goes to war after a day on which a move of either side
    // was refused at the border.
    if (day.declaresWar)
        for (int s = 1; s <= 2; ++s)
            if (!Game->Sides[s].Control && !Game->AtWar && BorderCrossings != 0) Game->AtWar = true;
}

void SpeedBarChange(int position) {
    // Position 0 is stored as the speed but leaves the interval alone, because SpeedBarInterval
    // returns 0 for it.
    if (DayStepRunning() || position < 0 || position > 8) return;
    Game->Speed = static_cast<Word>(position);
    const int ms = SpeedBarInterval(position);
    if (ms > 0) W().SetTickerInterval(Ticker::Campaign, ms);
}

int RunMovementTicks() {
    int ticks = 0;
    // Runs the movement phase without the ticker, one CampaignTickerTimer call per tick, until
    // GameMode leaves movement or Pulse passes 24.
    while (GameMode == kModeMovement && Pulse <= 24) {
        CampaignTickerTimer();
        ++ticks;
    }
    return ticks;
}

void EndCombatPhase() {
    if (DayStepRunning()) return;  // the ticker fired inside a step: the next tick comes later
    StepScope scope;
    W().SetTickerEnabled(Ticker::Battle, false);
    W().SetPhaseText("Combat Phase Over");
    Note("SkirmishReset");
    SkirmishReset();
    if (MiniaturesHandOff()) return;  // the program ends for the tabletop
    // The next orders start first, and ScenarioOver may then end the campaign on top of them.
    StartOrders();
    ScenarioOver();
}

}  // namespace talvar
