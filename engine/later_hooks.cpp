// Do-nothing defaults of the routines declared in engine/later_hooks.h. Each
// is replaced by its own module: the module deletes its default from here.
#include "engine/later_hooks.h"

#include "engine/globals.h"
#include "engine/sequencer.h"

namespace talvar {

// --- Combat phase (filled by the combat phase controller) -------------
// Until battles are fought, the phase ends at its first tick: the day's
// battles stay as they were set up, unfought, and the next orders phase
// begins.
void BattleTickerTimer() {
    if (GameMode == kModeCombat) EndCombatPhase();
}

Word BtlSide = 0;
Word BtlOtherSide = 0;

Word BattleFog(Word Side, const TBattleList&) {
    return Side >= 1 && Side <= 2 ? Game->Sides[Side].Fog : Word{kFogFull};
}
void BattleView() {}
Word CavalryBattle(Word, Word, Word) { return 0; }
void Withdrawal(Word) {}
void GeneralOrders(Word) {}

// --- Miniatures (filled by the miniatures hand-off) ----------------------
void MiniaturesBattle() {}

}  // namespace talvar
