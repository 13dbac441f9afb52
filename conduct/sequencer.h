// The solitaire day: the orders phase, the end of orders, the start of the
// movement phase, one movement hour per tick of the campaign ticker, and the
// end of the day. The main window's handlers call these through thin
// wrappers ("Next Phase", the campaign ticker, the speed bar).
//
// The day can also run without a window: RunMovementTicks runs the ticks of
// the movement phase back to back.
//
// The morning, the hour and the evening are written once (Morning, PlayHour,
// Evening) and serve the play-by-e-mail day too (conduct/pbem.h), told by a
// DayKind what that day does differently.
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
// Every active headquarters (and, with divisions, every active division)
// takes the hex it stands on as its start hex of the day.
void MarkStartHexes(bool divisions);
// The morning's second half, after the daily thinking: the date moves on and
// is shown, the totals, control and sighting are taken afresh, and under
// "Supply Phase" the march to the guns and corps thinking run again.
void AdvanceTheDateAndLookAround();

// What a day played at one machine (solitaire) and a day played by e-mail do
// differently. The morning, the hours and the evening below are written once
// and read these; each field says why the difference exists.
struct DayKind {
    // The start hexes: the solitaire day marks every division's and
    // headquarters' start hex and clears the day's trails at dawn; by e-mail
    // the starts were marked when the Coalition's orders ended (the replay
    // opens on them), so the morning marks only the formations that arrive
    // with the reinforcements, and clears the trails last, after the look
    // around.
    bool marksStartsAtDawn;
    // The solitaire morning lets the corps think at once with the march to
    // the guns; by e-mail the corps first think under "Supply Phase".
    bool corpsThinkAtDawn;
    // The computer opponent thinks only in a solitaire game; by e-mail both
    // sides are players, who get back communication and the supply they
    // left to the computer.
    bool computerThinks;
    // By e-mail the message log holds what both players have replayed by
    // now: the morning empties it for the day's messages.
    bool clearsMessageLog;
    // The solitaire ticker makes 25 division passes, hours 0 to 24, and
    // runs each hour's messengers and headquarters after the divisions of
    // the hour before; by e-mail the day makes 24, hours 1 to 24, each
    // hour's movers after the divisions of the same hour.
    bool passAtHourZero;
    // The solitaire day is watched as it runs: the map is repainted after
    // every hour, the evening lets pending window messages through and shows
    // "Supply Phase" over the supply. The e-mail day runs in one call and is
    // watched later, in each player's replay.
    bool watchedAsItRuns;
    // The weather: a dialog at the machine, or by e-mail a message saved for
    // each side's replay.
    bool weatherForReplays;
    // By e-mail the stages read TotalBattles as the battles of this day, so
    // the evening counts afresh; the solitaire count runs on.
    bool countsTheDaysBattlesOnly;
    // The solitaire evening tests the battle list for illegal battles even
    // when the combat check found none, and empties the slots without a hex;
    // by e-mail only a day with a battle found is tested.
    bool testsEveryBattleList;
    // The solitaire combat phase starts at once with the battle ticker; by
    // e-mail the battles wait for both players' plans and the file goes to
    // the French replay.
    bool fightsAtOnce;
    // A computer side goes to war after a day with a move refused at the
    // border; the e-mail day has no computer side.
    bool declaresWar;
};

inline constexpr DayKind kSolitaireDay{.marksStartsAtDawn = true,
                                       .corpsThinkAtDawn = true,
                                       .computerThinks = true,
                                       .clearsMessageLog = false,
                                       .passAtHourZero = true,
                                       .watchedAsItRuns = true,
                                       .weatherForReplays = false,
                                       .countsTheDaysBattlesOnly = false,
                                       .testsEveryBattleList = true,
                                       .fightsAtOnce = true,
                                       .declaresWar = true};
inline constexpr DayKind kEmailDay{.marksStartsAtDawn = false,
                                   .corpsThinkAtDawn = false,
                                   .computerThinks = false,
                                   .clearsMessageLog = true,
                                   .passAtHourZero = false,
                                   .watchedAsItRuns = false,
                                   .weatherForReplays = true,
                                   .countsTheDaysBattlesOnly = true,
                                   .testsEveryBattleList = false,
                                   .fightsAtOnce = false,
                                   .declaresWar = false};

// The morning of the movement phase, up to the first hour: the day's
// housekeeping, the march to the guns, the reinforcements, the daily
// thinking, the date, control and sighting.
void Morning(const DayKind& day);
// One hour of movement: sighting, the division pass of the hour Pulse and
// the overrun of unsupported divisions, then the hour's movers (solitaire:
// for the next hour, which Pulse then holds). False when the pass was the
// day's last and no movers are due (solitaire: Pulse is 25).
bool PlayHour(const DayKind& day);
// The end of the day: the weather, the evening's reckoning, the battles of
// the day, and the combat phase, the victory screen or the next orders.
void Evening(const DayKind& day);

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
