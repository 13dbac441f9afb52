// The corps headquarters, the middle of the command chain: it accepts its
// army's orders by a dice test, and every hour it thinks: it keeps a retreat
// town, walks its objective and waypoints, reports to an army that plays
// under full fog, passes its orders on to its divisions by messenger and,
// when command stress has shaken it, falls back and tries to rally.
#pragma once

#include "engine/records/types.h"

namespace talvar {

inline constexpr int kCorpsCount = 22;

// Dice test of the order carried by messenger Messenger to corps Corps;
// true when it was accepted and applied (the caller frees the messenger). A
// shattered corps that accepts takes only the retreat town, depot and rest
// parts of the order.
bool CorpsOrderAcceptance(Word Corps, Word Messenger);

// One hour of thinking of every active corps.
void CorpsThinking();

// Divisions whose corps marches to the sound of the guns turn towards the
// nearest fighting they can hear.
void SoundOfTheGunsCheck();

// Mean distance (each capped at 10, rounded up) of the corps' active
// divisions from its headquarters; 1 when it has none.
Word AvgDivisionDistance(Word Corps);

// The smallest distance from (X, Y) to an active division of a side other
// than Side, or Cap when none is nearer.
Word NearestEnemyDivision(Word Side, Word X, Word Y, Word Cap);

}  // namespace talvar
