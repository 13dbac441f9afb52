// The play-by-e-mail message log and the number-to-text routine every
// message is built with.
#pragma once

#include <string>

#include "engine/types.h"

namespace talvar {

// Decimal text of n without leading zeros or blanks.
std::string NumToStr(long n);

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
