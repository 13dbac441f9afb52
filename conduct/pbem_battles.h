// The battles of a day played by e-mail. Right after replaying the day's
// movement each player walks the pitched battles and chooses a plan for each
// one he can see; the French player then sends the pair, the Coalition
// player's machine fights every battle of the day at once (the pitched
// battles into their logs) and sends the pair. In its battle-replay stage
// each player walks the pitched battles again and reads each one's log and
// outcome before giving the next day's orders.
//
// Both walks keep CurBattle as their position: a tick of their timer takes
// at most one slot, and the player's "Continue" (or the planning dialog's
// return) enables the timer for the next.
#pragma once

#include <string>
#include <vector>

#include "engine/records/battle_records.h"
#include "engine/records/types.h"

namespace talvar {

// Starts the plan walk of the viewing side.
void SelectPBEMBattlePlans();
// One tick of the plan walk: the next pitched battle, or after slot 15 the
// end of the stage (the Coalition's machine fights the day's battles first).
void PBEMBattleTickerTimer();
// Shows the pitched battle CurBattle for its plan, or passes it when the
// viewing side cannot see it.
void ShowPBEMCallBtlOrderUnitDisplay();
// "Continue" of the plan walk: the planning dialog, then the next slot.
void PBEMSelectBattleTypeBtnClick();
// Fights every battle of the day on the Coalition's machine.
void ResolvePBEMBattles();

// "Battle Playback": starts the replay walk.
void BattlePlaybackBtnClick();
// One tick of the replay walk: the next pitched battle fought on the
// computer, or after slot 15 the orders of the next day.
void PBEMBattlePlaybackTickerTimer();
// Shows the log and the outcome of the battle CurBattle.
void BattlePlayback();
// "Continue" of the replay: the next slot.
void BattlePlaybackDoneBtnClick();

// The lines of the slot's battle log that are not empty, in order.
std::vector<std::string> BattleLogLines(const TBattleList& Slot);

}  // namespace talvar
