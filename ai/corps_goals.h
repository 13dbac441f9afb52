// The computer side's corps goals and their orders. Cut-off corps fall back
// on their communication centre; a retreating army sends all its corps to
// its retreat town; the army may concentrate corps against the enemy at one
// town; the other towns are served from the highest rating down, each by
// its nearest free corps; corps short of the enemy at their objective get
// supporting corps; idle corps support a corps that protects or attacks.
// Every goal goes out as an order by messenger from the army headquarters,
// under the same travel and acceptance rules as a player's order.
#pragma once

#include "engine/records/types.h"

namespace talvar {

void LookForBeingCutOff(Word s);
void orderRetreatArmy(Word s);
void orderConcentrateTheArmy(Word s);
void orderObjective(Word s);
void orderOfReinforce(Word s);
void SendOrders(Word s);
// Every corps of s bound for a town that needs more strength waits for the
// corps bound there that is farthest from it: its DelayCorps names that
// corps (the farthest itself waits for nobody).
void SetDelayCorps(Word s);

}  // namespace talvar
