// Division movement: each pulse a division carries out what it has just
// decided (one march step along its route, a probing step towards the
// strongest enemy next to it, an hour of rest, or bridge work), and the night
// retreat of every division of a corps that has shattered.
#pragma once

#include "engine/records/types.h"

namespace talvar {

struct TDivision;

// Direction of the last step a division made (1..6), 0 when the last move
// made none. The battle retreat reads it as well.
extern Word StepDir;

// Extra waiting pulses after a march or probing step that did not follow a
// road, by the terrain of the hex entered. Draws dice for broken, woods (for
// cavalry), marsh and rough ground.
int MarchTerrainExtra(Byte Terrain, bool Cavalry);
// The same for the night retreat step: fixed amounts.
int NightTerrainExtra(Byte Terrain, bool Cavalry);

// A division of a corps still more than 2 short of its break point has
// lost a strength point to straggling: two dice against the corps'
// administration and the division's quality may add a point of command
// stress to the corps.
void StragglerStress(const TDivision& d);

// The division's fatigue rises by the points given, never past kFatigueMax
// (a fatigue already above it stays where it is).
void AddFatigue(TDivision& d, int points);

// The straggling test after a step of division Division: a chance built
// from fatigue and days without supplies, worse at low morale, halved for
// cavalry, lessened by confidence and quality; on a loss one strength point
// straggles and the corps may take command stress. The night retreat's
// variant counts fatigue once and ignores quality.
void Straggling(Word Division, bool NightRetreat);

// One division's action this pulse (the sequencer calls it for every active
// division at its turn). A division outside the playing area does nothing.
void MoveTheDivision(Word Division);
// The same, telling whether the division surrendered in this move (an
// engineer division that surrenders goes back to its army and stays active).
void MoveTheDivision(Word Division, bool& Surrendered);

// Every active division of corps Corps falls back one hex at once towards
// the corps' retreat town (or the army's communication centre).
void NightMovement(Word Corps);

}  // namespace talvar
