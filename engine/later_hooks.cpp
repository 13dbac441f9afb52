// Do-nothing defaults of the routines declared in engine/later_hooks.h. Each
// is replaced by its own module: the module deletes its default from here.
#include "engine/later_hooks.h"

namespace talvar {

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

// --- Play by e-mail (filled by the play-by-e-mail module) ---------------
void PBEMEndOrdersStage() {}
void StartPBEMMovementPhase() {}

}  // namespace talvar
