// Routines that the day's drivers call at their places but that belong to
// modules of their own. Until a module lands, its routines here do nothing
// (the defaults live in engine/later_hooks.cpp); the module that provides the
// real routine takes its default out of later_hooks.cpp and declares it in its
// own header, which may then be included instead of this one.
#pragma once

#include "engine/messages.h"
#include "engine/types.h"

namespace talvar {

// --- Overrun (MoveTheDivision: engine/division_move.h) --------------------
void OverrunCheck(Word Division);
void OverrunUnitsCheck();

// --- Victory points and end of scenario ---------------------------------
void VictoryCount();
// The new GameOver.
bool VictoryCheck();
void ShowVictory(Word A, Word B);

// --- Battles: shattering and set-up -------------------------------------
void TestForShattered();
// A battle exists.
bool CheckCombatPhase();
// A battle remains after the illegal ones are dropped.
bool CheckForIllegalBattle();
// Work on the battle slot CurBattle.
void AssignBattleLeaders();
void AssignPitchedData();

// --- Report viewer --------------------------------------------------------
// Sets UnreadReports of army SelArmy to its side's delivered, unread reports.
void CountReports();

// --- Play by e-mail -------------------------------------------------------
// The stage steps at the end of a play-by-e-mail orders stage.
void PBEMEndOrdersStage();
// The whole day's movement and end of day of a play-by-e-mail game.
void StartPBEMMovementPhase();

}  // namespace talvar
