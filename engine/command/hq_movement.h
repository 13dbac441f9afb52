// Headquarters move by themselves, one hex per call: a corps headquarters
// goes where its divisions need it, an army headquarters follows the corps it
// is attached to. Each records the day's steps in its Playback trail for the
// movement replay.
#pragma once

#include "engine/records/types.h"

namespace talvar {

// Weighted distance of a division from its corps' objective: artillery
// counts double, cavalry a third.
Word WeightedDivisionDistance(Word Corps, Word Division);

// The division corps headquarters Corps goes to: the unsupplied one (not
// routed) farthest from the objective, else the one nearest the objective
// (the head of its column); 0 when it has no division to go to.
Word CorpsHeadquartersGuide(Word Corps);

// One possible step of each active army headquarters towards its attached
// corps (or its line of communication when threatened). A computer army
// re-picks the corps it follows with a chance that grows as the enemy nears.
void ArmyMovement();

// One possible step of each active corps headquarters towards the division
// that needs it: the unsupplied one farthest from the objective, else the
// one nearest the objective.
void CorpsMovement();

}  // namespace talvar
