// Bridge work: engineers repair damaged bridges, and divisions ordered to
// blow a bridge prepare the charges and then damage or destroy it. Both run
// once in a pulse in which a division standing at its bridge chose engineer
// work.
#pragma once

#include "engine/records/types.h"

namespace talvar {

// One pulse of repair by division Division on its bridge BridgeNmbr.
void BridgeConstruction(Word Division);

// One pulse of demolition by division Division: four pulses of preparation,
// then the blow.
void BridgeDemolition(Word Division);

}  // namespace talvar
