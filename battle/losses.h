// Losses, morale and command stress: a round's Losses become stragglers,
// wounded and killed, shake the division's morale and load its corps with
// command stress; a corps whose stress reaches its break point is found
// shattered at the end of the day.
#pragma once

#include "engine/records/records_formations.h"
#include "engine/records/types.h"

namespace talvar {

// Adds Stress to the corps' command stress (two thirds of it for a supplied
// corps on the winning side of the battle CurBattle).
void AddCommandStress(Word Corps, Word Stress);
// Morale tests for the division's share of the day's strength lost in the
// round. A division without a day's strength takes none.
void TestCasualtyMorale(Word Dvn);
// The simpler morale test of an overrun or a surrender.
void TestMoraleLoss(Word Dvn);
// The division's side (through its army) counts its Losses among its
// casualties, double for the arms other than infantry.
void CountSideCasualties(const TDivision& D);
// One point of loss: a man killed (a straggler gone when no strength is
// left), a man wounded, or a man straggling, whose corps may then take a
// point of command stress while below its break point less 1.
void KillOnePoint(TDivision& D);
void WoundOnePoint(TDivision& D);
void StraggleOnePoint(TDivision& D);
// Turns every Losses of the divisions at battle CurBattle into stragglers,
// wounded and killed.
void RemoveCasualties();
// The end of day's test: every corps whose command stress has reached its
// break point shatters.
void TestForShattered();

}  // namespace talvar
