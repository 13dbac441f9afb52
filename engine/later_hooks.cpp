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

// --- Play by e-mail (filled by the play-by-e-mail module) ---------------
void PBEMEndOrdersStage() {}
void StartPBEMMovementPhase() {}

}  // namespace talvar
