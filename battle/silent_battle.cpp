/*
 * Runs the pitched battles that need no battle window and prepares their logs. CommitForcesAtStart
 * engages the divisions present when the battle opens. The two battle functions run every round of
 * a silent or play-by-e-mail battle in one call. RecordBattleModifiers writes the terrain,
 * superiority and plan lines into the slot's log. CommitForcesAtStart and RecordBattleModifiers do
 * nothing when there is no current slot.
 */
#include "battle/silent_battle.h"

#include <string>

#include "battle/battle_log.h"
#include "battle/battle_setup.h"
#include "battle/rounds.h"
#include "engine/records/globals.h"

namespace talvar {

void CommitForcesAtStart() {
    TBattleList* slot = CurrentBattleSlot();
    if (slot == nullptr) return;
    for (int s = 1; s <= 2; ++s)
        for (int j = 1; j <= kBtlDvnsMax; ++j) {
            const TBtlDvn& e = slot->AllDvns[j][s];
            // Only entries with arrival 0 are engaged; divisions still due to arrive keep their
            // combat mode.
            if (ValidDivision(e.pdvn) && e.arrival == 0) Game->Dvn[e.pdvn].CbtMode = kCbtEngaged;
        }
}

void PitchedBattleFog() { PitchedBattleRounds(BattleKind::Silent).RunToEnd(); }

void PBEMPitchedBattle() { PitchedBattleRounds(BattleKind::PlayByEmail).RunToEnd(); }

void RecordBattleModifiers() {
    TBattleList* slot = CurrentBattleSlot();
    if (slot == nullptr) return;
    TBattleList& b = *slot;
    for (const std::string& line :
         {TerrainArtilleryText(b.Terrain), TerrainCavalryText(b.Terrain), CavalrySuperiorityText(b.CavSd)})
        if (!line.empty()) AddBattleLogLine(b, line);
    // Superiority works on every terrain.
    if (b.CavSd != 0) {
        for (const std::string& line : {SuperiorityArtilleryText(b.CavSuper), SuperiorityInfantryText(b.CavSuper)})
            if (!line.empty()) AddBattleLogLine(b, line);
    }
    // The plan lines are logged whether or not any circumstance text was produced, France's first.
    AddBattleLogLine(b, PlanText(kFrance, b.BattlePlan[1]));
    AddBattleLogLine(b, PlanText(kCoalition, b.BattlePlan[2]));
}

}  // namespace talvar
