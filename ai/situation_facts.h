// The computer side's picture of the situation, rebuilt every day before it
// rates towns and gives orders: which towns, corps and armies are its own,
// how much strength stands near each town and how much of the enemy's is
// known, which corps is nearest each town and which town each headquarters
// is nearest, which own towns are unsafe or threatened, which corps are
// available, whether an army retreats, and how much strength each corps
// still needs at its objective. Everything is seen from the thinking side s:
// whatever is not of s (side 0 included) counts as enemy.
#pragma once

#include "engine/records/types.h"

namespace talvar {

// Clears yesterday's facts (the predicted strengths, supplies assigned,
// goals, objectives and CutOff stay).
void DeleteOldFacts();
// Friend or foe, strengths within three hexes of each town, availability,
// battle and the nearest corps and towns.
void BaseFactGenerator(Word s);
// The nearest available corps of s to each town.
void NewClosestToCity(Word s);

// The day's tests, in the order the daily thinking runs them.
void checkNotSafe();
void checkThreatened();
void checkFriendlyAvailable();
void checkArmyIsRetreating();
void checkNeedsReinforcements();

bool IsCitySafe(Word town);
bool IsCityThreatened(Word town);
bool IsArmyRetreating(Word army);

// The strength of corps k's active divisions.
long CorpsDivisionStrength(int k);

}  // namespace talvar
