// Battles fought without plans or rounds: the cavalry action, one clash of
// both sides' cavalry on the hex, whose loser falls back; and the withdrawal
// of a side that faces a much stronger enemy, whose divisions on the hex all
// retreat at once.
#pragma once

#include "engine/records/types.h"

namespace talvar {

// The cavalry action of battle slot Slot. With A of 1, side B fights with a
// bonus of 2 (kind 3: A 1, B 1; kind 4: A 1, B 2; kind 2: A 2, B 0). The
// viewing side sees it on the cavalry-action panel and goes on with its
// "Continue"; under full fog it is fought silently, reported, and the
// battle ticker goes on at once, as it does when a side has no cavalry left
// on the hex. Returns the winner (0 when there was no action).
Word CavalryBattle(Word A, Word B, Word Slot);

// The withdrawal of slot Slot (kind 7: side 2, kind 8: side 1): every
// division of the side on the hex retreats. A division that has left its
// hex is announced as withdrawing; one that surrendered is not.
void Withdrawal(Word Slot);

}  // namespace talvar
