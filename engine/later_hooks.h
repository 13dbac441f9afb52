// Routines that the day's drivers call at their places but that belong to
// modules of their own. Until a module lands, its routines here do nothing
// (the defaults live in engine/later_hooks.cpp); the module that provides the
// real routine takes its default out of later_hooks.cpp and declares it in its
// own header, which may then be included instead of this one.
#pragma once

#include "engine/messages.h"
#include "engine/types.h"

namespace talvar {

// --- Supply -------------------------------------------------------------
void InitializeSupply();
void SupplyMovement();
void BrigadeSupplyPhase();
void CorpsSupplyPhase();
// Division has overrun wagon Wagon: the wagon goes over to the division's
// side (called by the overrun).
void WagonSupplyCaptured(Word Division, Word Wagon);

// --- Battles: morale and retreat (called by the overrun) ----------------
// The simpler morale test of an overrun or a surrender.
void TestMoraleLoss(Word Dvn);
// Retreats the division by up to RetreatU hexes, or resolves its capture.
void RetreatTheUnit(Word Dvn);

// --- Battles: shattering and set-up -------------------------------------
void TestForShattered();
// A battle exists.
bool CheckCombatPhase();
// A battle remains after the illegal ones are dropped.
bool CheckForIllegalBattle();
// Work on the battle slot CurBattle.
void AssignBattleLeaders();
void AssignPitchedData();

// --- Computer opponent ----------------------------------------------------
// The daily thinking of both sides.
void ArmyThinking();
// Writes the memory of every computer-controlled side.
void SaveAI();
// Loads the memory of every computer-controlled side.
void LoadAI();

// --- Play by e-mail -------------------------------------------------------
// The stage steps at the end of a play-by-e-mail orders stage.
void PBEMEndOrdersStage();
// The whole day's movement and end of day of a play-by-e-mail game.
void StartPBEMMovementPhase();

}  // namespace talvar
