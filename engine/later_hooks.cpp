// Do-nothing defaults of the routines declared in engine/later_hooks.h. Each
// is replaced by its own module: the module deletes its default from here.
#include "engine/later_hooks.h"

namespace talvar {

// --- Division movement and overrun (filled by their modules) -----------
void OverrunCheck(Word) {}
void OverrunUnitsCheck() {}

// --- Victory points and end of scenario (filled by the victory module) -
void VictoryCount() {}
bool VictoryCheck() { return false; }
void ShowVictory(Word, Word) {}

// --- Battles (filled by the battle modules) -----------------------------
void TestForShattered() {}
bool CheckCombatPhase() { return false; }
bool CheckForIllegalBattle() { return false; }
void AssignBattleLeaders() {}
void AssignPitchedData() {}

// --- Report viewer (filled by the report module) ------------------------
void CountReports() {}

// --- Computer opponent's daily steps (filled by their modules) --------
void DeleteOldFacts() {}
void BaseFactGenerator(Word) {}
void checkNotSafe() {}
void checkThreatened() {}
void checkFriendlyAvailable() {}
void checkArmyIsRetreating() {}
void NewClosestToCity(Word) {}
void checkNeedsReinforcements() {}
void CheckOverallInfluence(Word) {}
void UpdatePlanTownStatus(Word) {}
void PlanThreadCheck(Word) {}
void checkAreWeBeingCutOff(Word) {}
void checkHoldTarget(Word) {}
void CheckRetreatTarget(Word) {}
void checkAttackTarget(Word) {}
void checkProtectTarget(Word) {}
void checkCutOffTarget(Word) {}
void checkConcentrateArmy(Word) {}
void LookForBeingCutOff(Word) {}
void orderRetreatArmy(Word) {}
void orderConcentrateTheArmy(Word) {}
void orderObjective(Word) {}
void orderOfReinforce(Word) {}
void SendOrders(Word) {}
void SetDelayCorps(Word) {}
void AIAttachDivisions(Word) {}
void AIReplacementPhase(Word) {}
void AIBridgeOrders(Word) {}

}  // namespace talvar
