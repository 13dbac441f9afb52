// Battle detection and set-up at the end of a day: the hexes where opposing
// divisions stand together become battle slots, each slot is classified
// (pitched battle, cavalry action, withdrawal; a cavalry overrun is settled on
// the spot), and every pitched battle gets its commanders, its orders of
// battle with arrival hours, its start hour, its rounds and the divisions on
// the field at the start.
//
// Slots are filled in the order the divisions are scanned; a 16th battle hex,
// a 21st corps or a 51st division of one side in a slot find no room and are
// left out of the battles.
#pragma once

#include "engine/records/battle_records.h"
#include "engine/records/types.h"

namespace talvar {

inline constexpr int kBtlSlotFirst = 1;
inline constexpr int kBtlSlotLast = 15;

// The slot named by CurBattle; nullptr when CurBattle names no slot 1..15.
TBattleList* CurrentBattleSlot();

// The division is in play and stands on the slot's hex.
bool DivisionAtSlot(Word Dvn, const TBattleList& Slot);

// Clears slots 1..15 and opens one for every hex where a division stands in
// contact with the enemy, with the corps of both sides. True when a battle
// exists.
bool CheckCombatPhase();
// Drops the slots where a side has no corps, or neither infantry nor
// cavalry, and classifies the others. True when a battle remains.
bool CheckForIllegalBattle();
// Each side's artillery, cavalry and infantry strength at the slot's hex.
void CountForcesInBattle(Word Slot);
// The slot's kind; a cavalry overrun surrenders the overrun side's divisions.
Word DetermineBattleType(Word Slot);

// The commander of each side of slot CurBattle that has none yet.
void AssignBattleLeaders();
// Orders of battle, start hour, rounds and the initial field of slot
// CurBattle.
void AssignPitchedData();
void ListBattleDivisions();
void CommitInitialDivisions();
// Rebuilds the divisions on the field (engaged divisions) of slot CurBattle.
void SetUpLists();
// The AllDvns entry of division Dvn of side Side in slot CurBattle; 0 none.
Word FindAllDvnsIndex(Word Dvn, Word Side);

}  // namespace talvar
