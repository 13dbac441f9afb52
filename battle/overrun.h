// Overrun: what happens at once, outside the end-of-day battles, when troops
// reach a hex. A division on a hex without enemy divisions captures the enemy
// wagons there and drives off the enemy headquarters; a division left without
// own infantry or cavalry while enemy infantry or cavalry share its hex
// straggles, is forced back and, when it cannot go, surrenders.
#pragma once

#include "engine/records/types.h"

namespace talvar {

// After (for cavalry also before) each move of the division.
void OverrunCheck(Word Division);
// Once an hour, after every division has moved.
void OverrunUnitsCheck();

}  // namespace talvar
