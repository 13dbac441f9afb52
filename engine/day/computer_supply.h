// The computer's supply decisions for a side: keeping the army's
// communication centre (or sending a messenger to set up a new one),
// wagons to corps short of supplies, stocking and gathering depots, and the
// hospital at the centre. The computer opponent's daily thinking runs all
// three for a side it plays and AISupplyPhase for a player who has handed
// supply over. Wagons, depots and hospitals take effect at once.
#pragma once

#include "engine/records/types.h"

namespace talvar {

// Keeps the communication centre of each active army of Side valid and sets
// the army's InComm; without a centre it chooses a town and sends the order
// by messenger.
void ArmySupplyCheck(Word Side);

// Sends wagons to the corps of Side short of supplies, stocks the depots of
// corps on independent operations from the centre and, for a side the
// computer plays, gathers idle depots back into the centre.
void AISupplyPhase(Word Side);

// Opens a hospital at the communication centre of each active army of Side
// that has none there.
void AIHospitalPhase(Word Side);

}  // namespace talvar
