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

// --- Computer opponent: the steps of a computer side's daily thinking ------
// (ArmyThinking: ai/army_thinking.h). Situation facts; `s` is the thinking side.
void DeleteOldFacts();
void BaseFactGenerator(Word s);
void checkNotSafe();
void checkThreatened();
void checkFriendlyAvailable();
void checkArmyIsRetreating();
void NewClosestToCity(Word s);
void checkNeedsReinforcements();
// Road influence map.
void CheckOverallInfluence(Word s);
// Campaign plans.
void UpdatePlanTownStatus(Word s);
void PlanThreadCheck(Word s);
// Town target ratings, the cut-off test and the army's concentration town.
void checkAreWeBeingCutOff(Word s);
void checkHoldTarget(Word s);
void CheckRetreatTarget(Word s);
void checkAttackTarget(Word s);
void checkProtectTarget(Word s);
void checkCutOffTarget(Word s);
void checkConcentrateArmy(Word s);
// Corps goals and orders.
void LookForBeingCutOff(Word s);
void orderRetreatArmy(Word s);
void orderConcentrateTheArmy(Word s);
void orderObjective(Word s);
void orderOfReinforce(Word s);
void SendOrders(Word s);
void SetDelayCorps(Word s);
// Army chores.
void AIAttachDivisions(Word s);
void AIReplacementPhase(Word s);
void AIBridgeOrders(Word s);

}  // namespace talvar
