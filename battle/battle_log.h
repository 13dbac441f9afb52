// The texts of a pitched battle: the battle log kept in the slot (201 lines
// of at most 48 characters, replayed by both players of a play-by-e-mail
// game), the running text of a battle a player watches, and the fixed texts
// both show (terrain and cavalry effects, plan names).
#pragma once

#include <string>

#include "engine/records/battle_records.h"
#include "engine/records/types.h"

namespace talvar {

// The running text of the battle a player watches (the battle window's memo).
// The window shows each line and lets pauseMs pass before the next event, so
// the battle can be followed; the rules never wait themselves.
class BattleMemo {
public:
    virtual ~BattleMemo() = default;
    virtual void AddLine(const std::string& line, int pauseMs) = 0;
};

// The memo of the battle being watched; nullptr when none is.
BattleMemo* CurrentBattleMemo();

// Installs a memo for the lifetime of the guard.
class BattleMemoGuard {
public:
    explicit BattleMemoGuard(BattleMemo* memo);
    ~BattleMemoGuard();
    BattleMemoGuard(const BattleMemoGuard&) = delete;
    BattleMemoGuard& operator=(const BattleMemoGuard&) = delete;

private:
    BattleMemo* prev_;
};

// Pauses the watched battle leaves after a line.
inline constexpr int kFirePauseMs = 750;   // after a firing division
inline constexpr int kEventPauseMs = 100;  // after a destroyed, routed or flank line

// Every line of the battle log is written here: at index NumberOfLines, cut
// to 48 characters; a log that holds its 201 lines drops the line.
void AddBattleLogLine(TBattleList& Slot, const std::string& Text);
// The firing lines stop one line earlier, leaving the last line free.
bool FiringLineFits(const TBattleList& Slot);

// A line of the memo of the watched battle; nothing when none is watched.
void AddMemoLine(const std::string& Text, int PauseMs);
// The viewing side's fog level lets it follow who leaves and joins the
// field (it is not full).
bool ViewerSeesBattleEvents();
// A line about a division leaving or joining the field: in a play-by-e-mail
// game to the slot's log, otherwise to the watched battle's memo when the
// viewing side's fog lets it see such events.
void AddBattleEventLine(TBattleList& Slot, const std::string& Text);

// "Battle 18 miles from Ulm", "Battle at Ulm": where a battle at (x, y) is,
// told by the nearest active town (the lowest-numbered of equally near ones);
// empty when there is none.
std::string BattleLocationText(Word x, Word y);

// "France : Probe", "Austria : Frontal Assault": a side's plan under the
// battle window's names; the side's prefix alone for a value that is no
// plan 1..9.
std::string PlanText(Word Side, Word Plan);
// "Battle ends in a draw", "... a French victory", "... an Austrian
// victory"; empty while undecided.
std::string OutcomeText(Word WinSd);
// The terrain's effect on artillery and on cavalry, as the fire rules apply
// it ("Broken (Terrain) Effect On Artillery -10%"); empty for terrain codes
// other than 1..6.
std::string TerrainArtilleryText(Word Terrain);
std::string TerrainCavalryText(Word Terrain);
// "French have Cavalry Superiority" for side 1, "Coalition has Cavalry
// Superiority" for side 2, empty otherwise.
std::string CavalrySuperiorityText(Word Side);
// The effects of cavalry superiority of level 2..4 on artillery and on
// infantry, on any terrain ("Effect On Infantry +25%"); empty for other
// levels.
std::string SuperiorityArtilleryText(Word Level);
std::string SuperiorityInfantryText(Word Level);

}  // namespace talvar
