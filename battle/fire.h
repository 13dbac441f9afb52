// Fire in the rounds of a pitched battle (slot CurBattle): how hard each
// division fires, its rolls against its arm's to-hit number, the hits booked
// against the enemy by the firer's arm, the shifting of hits an arm cannot
// take, and the dealing of each side's hits to its engaged divisions.
//
// Per firing division the battle calls Committed_Dice, Figure_ToHit,
// RollTheDice, Committed_ToHit and SetFatigue; FirePhase after each side has
// fired; Allocate_Casualties once per round. FigureMods runs once before the
// battle is planned.
#pragma once

#include "engine/records/types.h"

namespace talvar {

// Fortification, river crossing and cavalry superiority of the battle.
void FigureMods();

// The fire percentage of cavalry and of artillery on each terrain (codes 0
// sea, 1 clear, 2 broken, 3 woods, 4 marsh, 5 rough, 6 town, 7 impassable).
// The battle window and the battle log state these same values.
inline constexpr int kCavalryTerrainPct[8] = {100, 100, 125, 70, 60, 60, 80, 100};
inline constexpr int kArtilleryTerrainPct[8] = {100, 120, 90, 80, 75, 70, 110, 100};
// Cavalry superiority of level 2, 3 and 4 adds the percentage divided by
// these (a quarter, a third, a half); 0 for no superiority.
inline constexpr int kSuperiorityDivisor[5] = {0, 0, 4, 3, 2};
// The division's fire as a percentage (through Pct) and its number of dice,
// at least 1.
Word Committed_Dice(Word Dvn, Integer& Pct);
// The least sum of two dice 1..6 that hits: 10 infantry, 9 cavalry, 8
// artillery, 0 (every roll) engineers.
Word Figure_ToHit(Word Dvn);
// Rolls Dice times two dice of 1..6; every sum of at least ToHit is a hit.
Word RollTheDice(Word Dvn, Word Dice, Word ToHit, Word Side);
// Books Hits of a division of side FiringSide against the enemy's counter of
// the firer's arm in the current round; engineers book nothing.
void Committed_ToHit(Word FiringSide, Word Hits, Word Dvn);
// The division tires by the round's intensity.
void SetFatigue(Word Dvn, Word Intensity);
// After FiringSide has fired: hits beyond what the enemy has of an arm move
// to another arm.
void FirePhase(Word FiringSide);
// Deals the round's hits of both sides to their engaged divisions as Losses.
void Allocate_Casualties();

}  // namespace talvar
