/*
 * Writes a battle's texts to one of two places: the slot's stored log, which is capped and never
 * grows past its last index, or the watched battle's memo, reached through one shared pointer.
 * Guards install that pointer for a scope. Division events go to the log in a play-by-e-mail game
 * and otherwise to the memo, filtered by the viewer's fog. The remaining functions only build
 * fixed strings from plan, outcome, terrain and superiority codes.
 */
#include "battle/battle_log.h"

#include <string>

#include "battle/fire.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/records/messages.h"

namespace talvar {

namespace {

// Guards nest: each one restores the memo it found, so they must be destroyed in reverse order of
// creation or an outdated memo stays installed.
BattleMemo* g_memo = nullptr;

}  // namespace

BattleMemo* CurrentBattleMemo() { return g_memo; }

BattleMemoGuard::BattleMemoGuard(BattleMemo* memo) : prev_(g_memo) { g_memo = memo; }
BattleMemoGuard::~BattleMemoGuard() { g_memo = prev_; }

void AddBattleLogLine(TBattleList& Slot, const std::string& Text) {
    // Lines are stored while NumberOfLines is at most kBtlPlaybackLast, so index kBtlPlaybackLast
    // is the last one written; after that the count stops and further lines are dropped.
    if (Slot.NumberOfLines > kBtlPlaybackLast) return;
    Slot.BtlPlayback[Slot.NumberOfLines].set(Text);
    ++Slot.NumberOfLines;
}

bool FiringLineFits(const TBattleList& Slot) { return Slot.NumberOfLines < kBtlPlaybackLast; }

void AddMemoLine(const std::string& Text, int PauseMs) {
    if (BattleMemo* memo = CurrentBattleMemo()) memo->AddLine(Text, PauseMs);
}

bool ViewerSeesBattleEvents() {
    return (CurSide == kFrance || CurSide == kCoalition) && Game->Sides[CurSide].Fog != kFogFull;
}

void AddBattleEventLine(TBattleList& Slot, const std::string& Text) {
    if (Game->PBEM)
        AddBattleLogLine(Slot, Text);
    else if (ViewerSeesBattleEvents())
        AddMemoLine(Text, kEventPauseMs);
}

std::string BattleLocationText(Word x, Word y) {
    Word town = 0, dist = 0;
    if (!FindNearestCity(x, y, town, dist)) return {};
    const std::string name = Game->Cities[town].Name.str();
    // Only the "at" form is cut, to 27 characters, which leaves 17 for the name; each hex of
    // distance counts as 6 miles, so a distance of 3 gives "Battle 18 miles from Ulm".
    if (dist == 0) return ("Battle at " + name).substr(0, 27);
    return "Battle " + NumToStr(6L * dist) + " miles from " + name;
}

std::string PlanText(Word Side, Word Plan) {
    static const char* const kNames[10] = {"",
                                           "Withdrawal",
                                           "Defend",
                                           "Defend in depth",
                                           "Counter-Attack",
                                           "Withdrawal",
                                           "Probe",
                                           "Escalating Assault",
                                           "Hasty Assault",
                                           "Frontal Assault"};
    // Every side value other than France, including invalid ones, gets the Austrian prefix.
    std::string text = Side == kFrance ? "France : " : "Austria : ";
    if (Plan >= 1 && Plan <= 9) text += kNames[Plan];
    return text;
}

std::string OutcomeText(Word WinSd) {
    switch (WinSd) {
        case kWinDraw: return "Battle ends in a draw";
        case kWinFrance: return "Battle ends in a French victory";
        case kWinCoalition: return "Battle ends in an Austrian victory";
        default: return {};
    }
}

namespace {

// A change of a percentage as the texts state it: "+20%", "0%", "-10%".
std::string EffectText(int change) { return (change > 0 ? "+" : "") + NumToStr(change) + "%"; }

// The table is indexed by terrain code, and the effect is its percentage less 100: an entry of 90
// reads "-10%".
std::string TerrainText(Word Terrain, const char* arm, const int (&pct)[8]) {
    if (Terrain < 1 || Terrain > 6) return "";
    return std::string(TerrainName(Terrain)) + " (Terrain) Effect On " + arm + " " + EffectText(pct[Terrain] - 100);
}

std::string SuperiorityText(Word Level, const char* arm) {
    if (Level < 2 || Level > 4) return "";
    // Integer division: a divisor of 4 gives "+25%", and a divisor of 3 gives "+33%".
    return std::string("Effect On ") + arm + " " + EffectText(100 / kSuperiorityDivisor[Level]);
}

}  // namespace

std::string TerrainArtilleryText(Word Terrain) { return TerrainText(Terrain, "Artillery", kArtilleryTerrainPct); }

std::string TerrainCavalryText(Word Terrain) { return TerrainText(Terrain, "Cavalry", kCavalryTerrainPct); }

std::string CavalrySuperiorityText(Word Side) {
    if (Side == kFrance) return "French have Cavalry Superiority";
    if (Side == kCoalition) return "Coalition has Cavalry Superiority";
    return "";
}

std::string SuperiorityArtilleryText(Word Level) { return SuperiorityText(Level, "Artillery"); }

std::string SuperiorityInfantryText(Word Level) { return SuperiorityText(Level, "Infantry"); }

}  // namespace talvar
