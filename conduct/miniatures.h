// A pitched battle fought on a tabletop with miniatures: the briefing of the
// battle, the hand-off (the game is saved under a name of its own and the
// program ends) and, when that game is continued, the entry of the result:
// the winner, the length of the battle and every division's new strength,
// fatigue and morale.
//
// The briefing and the result entry are dialogs of the window; the rules
// reach them through MiniaturesHooks() and drive the entry through
// MiniaturesResult, so a test can play either part without a window.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/records/battle_records.h"
#include "engine/records/types.h"

namespace talvar {

// What the briefing shows.
struct MiniaturesBriefing {
    std::string aggressor;  // "Meeting engagement", "France attacking", ...
    std::string hours;      // "Start : 2pm"; empty for an hour outside 1..24
    std::string terrain;    // "Terrain : ..."
    std::string river;      // "No river" or " River Dir-4 Bridge Dir-2 ..."
    std::vector<std::string> french;     // one line per French division
    std::vector<std::string> coalition;  // one line per Coalition division, in columns
};
MiniaturesBriefing BriefingFor(const TBattleList& Slot);

// The morale choices of the result entry, index 0..5: the briefing's words
// for morale 0 ("Shattered"), 1..3, 4..6, 7..9 and 10..12, and "Routed" before
// them. A word chosen gives 0 ("Routed" and "Shattered", with two and one
// retreat points), 3, 6, 9 or 12; the division's own word keeps its morale.
inline constexpr const char* kMiniMoraleNames[6] = {"Routed",  "Shattered", "Wavering",
                                                    "Brittle", "Steady",    "Confident"};
// The choice that carries the briefing's word for a morale.
int MiniMoraleIndex(int morale);
inline constexpr int kMiniHoursMax = 12;    // length of a battle, 1..12 hours
inline constexpr int kMiniFatigueMax = 12;  // fatigue entered, 0..12

// The result entry of one battle slot. It moves through the winner, the
// length, the divisions of side 1, those of side 2, and is finished; a side
// with no division to enter is passed at once. Every value is held to its
// range; a call out of its turn does nothing.
class MiniaturesResult {
public:
    enum class Stage { Winner, Length, Divisions, Finished };

    explicit MiniaturesResult(TBattleList& Slot);

    Stage stage() const { return stage_; }
    // The side whose divisions are listed (1, then 2), the division being
    // edited (0 none) and the battle's length in hours.
    Word RecoverSide = 1;
    Word RecoverDvn = 0;
    Word BattleHours = 1;

    // The divisions of RecoverSide still to enter, in entry order.
    std::vector<Word> Listed() const;

    // "France Won" (1), "Austria Won" (2), "No Decision" (0).
    void ChooseWinner(Word WinSd);
    // "Done" under the length of the battle.
    void SetBattleHours(int Hours);
    // A click on row Row of the list: that division is edited and leaves
    // the list. False when the row names none or another is being edited.
    bool SelectRow(int Row);
    // The editing controls' ranges and starting values for RecoverDvn.
    int StrengthMax() const;
    int StrengthStart() const { return StrengthMax(); }
    int FatigueStart() const;
    int MoraleStart() const;
    // "Update": the division takes the values entered; a morale left at its
    // starting word keeps the division's morale.
    void Update(int Strength, int Fatigue, int MoraleIndex);
    // "Continue" is offered.
    bool CanContinue() const { return stage_ == Stage::Finished; }

private:
    void PassEmptySides();

    TBattleList& slot_;
    Stage stage_ = Stage::Winner;
};

// The window's part: the briefing shown modally until "Exit game", and the
// result entry shown modally until "Continue". Both do nothing until a
// window connects them.
struct MiniaturesDialogs {
    std::function<void(const MiniaturesBriefing&)> Briefing;
    std::function<void(MiniaturesResult&)> ResultEntry;
};
MiniaturesDialogs& MiniaturesHooks();
void ResetMiniaturesHooks();

// A pitched battle in a used slot that a side's plan sends to the tabletop
// (only the given side's plan counts when Side is 1 or 2; either side's
// when it is 0).
bool IsMiniaturesBattle(const TBattleList& Slot, Word Side = 0);

// The briefing of the battle in CurBattle.
void MiniaturesBattle();
// The result entry of the battle in CurBattle.
void MiniaturesRecover();

// The name of a miniatures save: the game's name, a letter and "_mini".
std::string MiniaturesSaveName(const std::string& GameName, char Letter);

// The end of a solitaire combat phase: the first pitched battle that the
// viewing side sent to the tabletop is briefed, the game is saved under a
// miniatures name that no file of the work folder has yet, read back and
// compared, the computer's memory is saved with it, and only then is the
// name announced and the program closed.
// True when the program is closing. A save that fails is said to the
// player, the pending result is dropped and the game goes on (false).
bool MiniaturesHandOff();

// The play-by-e-mail resolution of slot Slot: a pitched battle that either
// plan sends to the tabletop is briefed and left for its result (true)
// instead of being fought.
bool PBEMMiniaturesBattle(Word Slot);

}  // namespace talvar
