// Formations entering and leaving the campaign: arrivals of reinforcements,
// removal of eliminated divisions and of corps without divisions, and two
// small helpers used by the replay and the battles.
#pragma once

#include "engine/records/types.h"

namespace talvar {

// Counts down the arrival days of corps and independent divisions and puts
// the formations whose day has come on the map. A conditional corps counts
// down only while ReinforcementTriggerClear holds, and arrives the day its
// count comes down from 201.
void CheckForReinforcements();

// True unless an active, unshattered French corps stands on town 27's hex.
bool ReinforcementTriggerClear();

// At each date change: divisions left active without a side are taken off
// the map, and corps without divisions are removed.
void DailyUnitCleanup();
void RemoveEmptyCorps();
void RemoveCorps(Word Crp);

// A division destroyed or surrendered. Engineers are sent back to their army
// instead.
void ClearDivision(Word Dvn);

// Every active formation back on the hex where the day's movement began.
void SetAllForcesToStartPositions();

// Each hex's LastStrngth: the summed strength of each side's active
// divisions standing there.
void SkirmishReset();

}  // namespace talvar
