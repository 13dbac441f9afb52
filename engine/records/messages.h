// The play-by-e-mail message log, and the number-to-text and naming
// routines every message is built with.
#pragma once

#include <string>

#include "engine/records/records_date.h"
#include "engine/records/types.h"

namespace talvar {

struct TCorps;

// Decimal text of n without leading zeros or blanks.
std::string NumToStr(long n);

// The names of a leader and of a town; "" for a reference to none.
std::string LeaderName(Word Leader);
std::string TownName(Word Town);
// The name of a corps' leader; a corps without one goes by its ID.
std::string LeaderName(const TCorps& Corps);

// The name of a terrain code 0..7 ("Sea" .. "Impassable"), as the panels
// and the battle texts show it; nullptr for any other code.
const char* TerrainName(int terrain);

// A date as the game writes it: "April 10, 1809".
std::string DateText(const TDate& date);

// The text with its ASCII letters in lower case.
std::string Lower(std::string s);

// First free entry of the message log, 0 when it is full.
Word GetAvailablePlaybackMessage();
// Stores a text (cut to 48 characters) for side's player, stamped with the
// current hour. With the log full the text is lost.
void SaveMessage(Word Side, const std::string& Text);
// First active entry for that side and hour, 0 when there is none.
Word CheckForMessagesToDisplay(Word Side, Word Tick);
// Shows an entry with MessageDialog and frees it.
void DisplayPlaybackMessage(Word Index);

}  // namespace talvar
