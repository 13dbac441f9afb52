// Do-nothing defaults of the routines declared in engine/later_hooks.h. Each
// is replaced by its own module: the module deletes its default from here.
#include "engine/later_hooks.h"

namespace talvar {

// --- Supply (filled by the supply modules) ------------------------------
void InitializeSupply() {}
void SupplyMovement() {}
void BrigadeSupplyPhase() {}
void CorpsSupplyPhase() {}
void WagonSupplyCaptured(Word, Word) {}

// --- Battles: morale and retreat (filled by the battle modules) --------
void TestMoraleLoss(Word) {}
void RetreatTheUnit(Word) {}

// --- Battles (filled by the battle modules) -----------------------------
void TestForShattered() {}
bool CheckCombatPhase() { return false; }
bool CheckForIllegalBattle() { return false; }
void AssignBattleLeaders() {}
void AssignPitchedData() {}

// --- Computer opponent (filled by the computer opponent) ----------------
void ArmyThinking() {}
void SaveAI() {}
void LoadAI() {}

// --- Play by e-mail (filled by the play-by-e-mail module) ---------------
void PBEMEndOrdersStage() {}
void StartPBEMMovementPhase() {}

}  // namespace talvar
