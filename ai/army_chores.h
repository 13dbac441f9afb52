// Three chores of a computer side's army: loose divisions are attached to
// corps, the replacement pool is fed into depleted divisions near the
// communication centre, and the engineers are sent to repair bridges on the
// corps' way or to blow bridges between a retreating army and the enemy.
// Attachments and replacements take effect at once; engineer orders travel
// by messenger.
#pragma once

#include "engine/records/types.h"

namespace talvar {

void AIAttachDivisions(Word s);
void AIReplacementPhase(Word s);
void AIBridgeOrders(Word s);

// Whether a bridge at (bx, by) lies between an enemy corps at (ex, ey) and
// the army headquarters at (hx, hy): nearer to each of them than they are to
// each other, and off the straight way between them by at most two hexes.
bool BridgeBetween(Word ex, Word ey, Word hx, Word hy, Word bx, Word by);

}  // namespace talvar
