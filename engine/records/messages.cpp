/*
 * Builds display text for leaders, towns, terrain and dates, and runs the message log in
 * Game->MsgList entries 1..100. SaveMessage fills the first free entry with a side and the current
 * Pulse. CheckForMessagesToDisplay finds an entry for a given side and hour, and
 * DisplayPlaybackMessage shows that entry and frees it for reuse. Index 0 is never used and means
 * "none" or "full".
 */
#include "engine/records/messages.h"

#include <cctype>

#include "engine/records/globals.h"
#include "engine/records/window.h"

namespace talvar {

std::string NumToStr(long n) { return std::to_string(n); }

std::string LeaderName(Word Leader) {
    return ValidLeader(Leader) ? Game->Ldrs[Leader].Name.str() : std::string();
}

std::string TownName(Word Town) {
    return ValidTown(Town) ? Game->Cities[Town].Name.str() : std::string();
}

std::string LeaderName(const TCorps& Corps) {
    // A corps without a valid leader falls back to its ID.
    return ValidLeader(Corps.Leader) ? LeaderName(Corps.Leader) : Corps.ID.str();
}

const char* TerrainName(int terrain) {
    static const char* const names[] = {"Sea",  "Clear", "Broken", "Woods",
                                        "Marsh", "Rough", "Town",   "Impassable"};
    // Callers must check for nullptr before printing.
    return terrain >= 0 && terrain <= 7 ? names[terrain] : nullptr;
}

std::string Lower(std::string s) {
    // The cast to unsigned char keeps negative char values out of tolower, where they would be
    // undefined.
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

Word GetAvailablePlaybackMessage() {
    for (int i = 1; i <= 100; ++i)
        if (!Game->MsgList[i].Active) return static_cast<Word>(i);
    return 0;
}

void SaveMessage(Word Side, const std::string& Text) {
    const Word i = GetAvailablePlaybackMessage();
    // When the log is full, the text is dropped without notice.
    if (i == 0) return;
    TMessagePlayback& m = Game->MsgList[i];
    m.Active = true;
    m.Side = Side;
    m.Tick = Pulse;
    m.MsgPlayback.set(Text);
}

Word CheckForMessagesToDisplay(Word Side, Word Tick) {
    for (int i = 1; i <= 100; ++i) {
        const TMessagePlayback& m = Game->MsgList[i];
        // Only the lowest matching index is returned. Because showing an entry frees it, repeated
        // calls walk through all matches.
        if (m.Active && m.Tick == Tick && m.Side == Side) return static_cast<Word>(i);
    }
    return 0;
}

void DisplayPlaybackMessage(Word Index) {
    if (Index < 1 || Index > 100) return;
    TMessagePlayback& m = Game->MsgList[Index];
    // The text is copied before set("") clears the slot.
    const std::string text = m.MsgPlayback.str();
    m.MsgPlayback.set("");
    m.Side = 0;
    m.Tick = 0;
    m.Active = false;
    MessageDialog(text);
}

std::string DateText(const TDate& date) {
    static const char* const kMonths[12] = {"January ", "February ", "March ",     "April ",
                                            "May ",     "June ",     "July ",      "August ",
                                            "September ", "October ", "November ", "December "};
    std::string s;
    // A month outside 1..12 gives no name: Month 0, Day 5, Year 1809 gives "5, 1809".
    if (date.Month >= 1 && date.Month <= 12) s = kMonths[date.Month - 1];
    return s + NumToStr(date.Day) + ", " + NumToStr(date.Year);
}

}  // namespace talvar
