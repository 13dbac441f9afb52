// Retreat and surrender: a division that owes retreat hexes falls back at
// once along a route to a town of its own side; one that finds no route at
// all is caught, takes a last round of losses and, when nothing of it is
// left, surrenders.
#pragma once

#include "engine/records/types.h"

namespace talvar {

// Retreats the division by up to RetreatU hexes, or resolves its capture.
void RetreatTheUnit(Word Dvn);
// After a pitched battle: every division at the battle CurBattle settles its
// wounded and stragglers into retreat hexes (at most 2, or 3 for a division
// with no strength left) and retreats.
void CheckRetreats();

}  // namespace talvar
