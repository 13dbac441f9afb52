// Routines that the day's drivers call at their places but that belong to
// modules of their own. Until a module lands, its routines here do nothing
// (the defaults live in engine/later_hooks.cpp); the module that provides the
// real routine takes its default out of later_hooks.cpp and declares it in its
// own header, which may then be included instead of this one.
#pragma once

#include "battle/battle_records.h"
#include "engine/messages.h"
#include "engine/types.h"

namespace talvar {

// --- Combat phase ---------------------------------------------------------
// One tick of the battle ticker: the next used battle slot, or the end of
// the phase.
void BattleTickerTimer();

// The sides of the battle panel's left and right columns: the viewing side
// and the other side, set before every battle.
extern Word BtlSide;
extern Word BtlOtherSide;
// The fog under which Side sees the battle of the slot (its fog level until
// the combat phase lands).
Word BattleFog(Word Side, const TBattleList& Slot);
// Fills the battle panel for CurBattle.
void BattleView();
// The cavalry action of slot Slot; returns the winner (0 none).
Word CavalryBattle(Word A, Word B, Word Slot);
// The withdrawal of slot Slot.
void Withdrawal(Word Slot);
// The computer's plan of Side in the battle CurBattle.
void GeneralOrders(Word Side);

// --- Miniatures -----------------------------------------------------------
// The briefing of the battle CurBattle handed to the tabletop.
void MiniaturesBattle();

}  // namespace talvar
