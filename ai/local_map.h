// The road influence map of a computer side (LocalMap, engine/map/trace.h): own
// divisions on the roads push positive influence along them, enemy divisions
// negative, and a road hex where both reach is neutral. The influence mask
// of the route search closes every hex of negative influence, so the
// cut-off tests see where the enemy sits astride the roads.
#pragma once

#include "engine/records/types.h"

namespace talvar {

void LocalMapInit(Word side);
void LocalMapResolve(Word side);
// Rebuilds LocalMap from nothing for `side`.
void CheckOverallInfluence(Word side);

}  // namespace talvar
