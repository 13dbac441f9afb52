// The pitched battles fought without the battle window: the silent battle,
// which nobody watches (the players learn its outcome from reports), and the
// play-by-e-mail battle, which is written into the slot's battle log for both
// players to replay. Both run the rounds of battle/rounds.h to the end in one
// call, on the slot CurBattle whose Round the caller has set to 1.
#pragma once

#include "engine/records/types.h"

namespace talvar {

// The divisions on the field when the battle begins are engaged.
void CommitForcesAtStart();

// The battle seen by nobody; the plans are chosen, the forces committed
// (CommitForcesAtStart) and the field set up (SetUpLists) before.
void PitchedBattleFog();
// The battle of a play-by-e-mail day, both players' plans chosen before.
// Round is 0 afterwards and the log ends with the outcome.
void PBEMPitchedBattle();

// Logs the battle's circumstances: the terrain's effects, cavalry
// superiority and its effects on clear ground, and both sides' plans.
void RecordBattleModifiers();

}  // namespace talvar
