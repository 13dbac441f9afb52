// The computer's battle plans: the attacker picks one of the attack plans,
// the defender one of the defence plans, each plan by a roll weighted by the
// two sides' numbers and by the battle library of the computer opponent's
// memory (which plans the enemy used, and how each of the computer's plans
// fared against them).
#pragma once

#include "engine/records/types.h"

namespace talvar {

// Chooses the plan of Side in the battle CurBattle and sets its intensities.
// Without a memory (a play-by-e-mail game) the library counts as empty, and
// library entries naming no plan 1..9 are not counted. A side no roll
// favours keeps the slot's plan when that is a plan of its role, else it
// takes its role's plain plan ("Defend" or "Probe").
void GeneralOrders(Word Side);

}  // namespace talvar
