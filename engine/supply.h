// Supplies held in towns and carried by wagons.
#pragma once

#include "engine/types.h"

namespace talvar {

// A town has just changed hands: its forage dice are rolled for the new
// owner and the division on its hex with the best roll names the capturing
// corps. True when a corps captured something; Corps, OldSpls and Forage
// report what was found.
bool SuppliesCaptured(Word Town, Word& Corps, Word& OldSpls, Word& Forage);

}  // namespace talvar
