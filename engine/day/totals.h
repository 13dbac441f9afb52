// Derived figures of every army and corps, recomputed from their divisions.
#pragma once

namespace talvar {

// Recomputes each corps' troop totals, stragglers, wounded, division count,
// average morale and fatigue, each army's division and corps counts and each
// side's confidence. Throws away the parts of a corps' pending order that
// were composed but never sent (objective, urgency, march to the guns and
// depot); the pending stance, rest and retreat town stay.
void TroopAndMoraleTotals();

}  // namespace talvar
