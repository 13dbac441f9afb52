// The daily housekeeping around the campaign day: the start-of-day chores,
// the calendar, the date texts and the weather.
#pragma once

#include <string>

#include "engine/records/messages.h"
#include "engine/records/records_date.h"

namespace talvar {

// Opens each movement phase: replacements, the Coalition's march delay,
// fatigue recovery, the Coalition's fallback entry point, the daily supply
// wagon of each army, hospitals and the return of wounded, rest days, and
// last the daily supply refresh.
void GoodMorningStuff();

// Removes what has left the campaign (DailyUnitCleanup), then advances the
// calendar one day. The calendar has no leap years.
void DateInc();
// The calendar's day after d: the end of a month (no leap years) turns to the
// 1st of the next, December to January of the next year. A month outside
// 1..12 has no end; the day stops at 32 and such a month turns to January.
TDate NextDate(TDate d);

// The campaign ticker's interval for a Speed of 1..10; 0 for any other
// Speed, which leaves the interval as it was.
int CampaignIntervalForSpeed(int speed);

// Sets the campaign ticker's interval from the game speed and rebuilds
// CurrentDateText and ConcludeDateText.
void DateShow();

// Draws the weather of the new day and updates the weather memory and the
// state of the ground.
void DoWeather();

// "Clear.", "Raining." or "Snowing." for the current conditions, else "".
std::string GetWeather();


// The French army's daily wagon goes by river from this communication centre
// when every town of the centre's line is French. False for any other town.
bool RiverLineIsFrench(int commSource);

}  // namespace talvar
