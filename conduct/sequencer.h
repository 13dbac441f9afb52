// The solitaire day: the orders phase, the end of orders, the start of the
// movement phase, one movement hour per tick of the campaign ticker, and the
// end of the day. The main window's handlers call these through thin
// wrappers ("Next Phase", the campaign ticker, the speed bar).
//
// The day can also run without a window: RunMovementTicks runs the ticks of
// the movement phase back to back.
#pragma once

#include <functional>

#include "engine/records/types.h"

namespace talvar {

// The speed bar's own intervals: positions 1 to 8 give 300, 150, 80, 40, 20,
// 10, 5 and 1 ms; 0 (and anything else) leaves the interval as it was.
int SpeedBarInterval(int position);

// Begins the orders phase.
void StartOrders();
// "Next Phase": the automatic save, the computer opponent's memory, then the
// end of orders (or the play-by-e-mail stage steps).
void EndOrdersBtnClick();
// Closes the orders phase and starts the movement phase of the game's kind.
void EndOrders();
// The solitaire start of movement; ends by enabling the campaign ticker.
void StartMovementPhase();
// One hour of the solitaire day.
void CampaignTickerTimer();
// The solitaire end of day.
void EndOfTurn();
// The end of the combat phase once every battle slot was handled: skirmish
// marks cleared, the next orders phase, then the victory check.
void EndCombatPhase();
// The speed bar moved to `position` (0..8).
void SpeedBarChange(int position);

// True while one of the day's steps runs. Whatever a pending-message pump
// lets run meanwhile (clicks, the close button, Load Game) must not change
// the campaign: the window's handlers ask this first and wait or ignore the
// event. The day's own entry points refuse to start while it is true.
bool DayStepRunning();

// Marks one of the day's steps as running for its lifetime.
class DayStepScope {
public:
    DayStepScope();
    ~DayStepScope();
    DayStepScope(const DayStepScope&) = delete;
    DayStepScope& operator=(const DayStepScope&) = delete;
};

// The division pass of the hour Pulse: every active division with a side,
// in index order, moves by its troop type's hours.
void DivisionPass();

// Steps that every day runs at several places, each told to the observer:
// display stacks, repaint and pending messages; control of the playable
// rectangle; sighting; the sound of the guns and corps thinking.
void RepaintDay();
void ControlOfPlayableArea();
void RunSighting();
void ToGunsAndCorpsThinking();
// The hour's movers after the division pass of the hour before: messengers,
// reports and supply wagons, the sound of the guns and corps thinking, the
// army headquarters (in the first hour and every second one) and the corps
// headquarters.
void HourlyMovers();
// The evening's reckoning after the weather: shattered corps, totals,
// control, the day's points and sighting, then the supply of brigades and
// corps, under the caption "Supply Phase" when supplyCaption is set.
void EveningReckoning(bool supplyCaption);
// Empties the trails of the day's steps: entries 1 to 5 of every active
// division, all ten of every active army and corps headquarters.
void ClearTheDaysTrails();
// The morning's second half, after the daily thinking: the date moves on and
// is shown, the totals, control and sighting are taken afresh, and under
// "Supply Phase" the march to the guns and corps thinking run again.
void AdvanceTheDateAndLookAround();

// The victory check that closes a day's last phase. A scenario that is over
// shows its victory screen and offers no further day: "Next Phase" goes, the
// find, file and victory buttons stay at hand, and the status line says the
// campaign is over and how to leave or begin another (the two texts below).
// True when it is over.
bool ScenarioOver();
inline constexpr const char* kCampaignOverPhase = "Campaign Over";
inline constexpr const char* kCampaignOverPrompt = "Escape quits. Restart for a new game.";

// Tells the observer (below) that a step of the day is about to run.
void NoteDayStep(const char* step, int arg = 0);

// Runs the ticks of the current movement phase back to back until the day
// has ended; returns the number of ticks run.
int RunMovementTicks();

// Sees every routine the day calls, by name, with its argument (the division
// for the division routines, the slot for the battle set-up, else 0), just
// before it runs. For tests and diagnostics; nothing by default.
using DayStepObserver = std::function<void(const char* step, int arg)>;
void SetDayStepObserver(DayStepObserver observer);

}  // namespace talvar
