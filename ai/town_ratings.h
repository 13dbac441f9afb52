// The computer side's ratings of every town as a target: to hold, to retreat
// to, to attack, to protect (and, with the plan's switch, to cut off), from
// the running plan's weights and switches, the town's value, the day's
// facts and dice. Also the test of the armies' and corps' lines of
// communication against being cut off, and the army's concentration town.
#pragma once

#include "engine/records/types.h"

namespace talvar {

// The town the Coalition's protect ratings must reach by road.
inline constexpr Word kCoalitionHeartTown = 47;

void checkAreWeBeingCutOff(Word s);
void checkHoldTarget(Word s);
void CheckRetreatTarget(Word s);
void checkAttackTarget(Word s);
void checkProtectTarget(Word s);
void checkCutOffTarget(Word s);
void checkConcentrateArmy(Word s);

}  // namespace talvar
