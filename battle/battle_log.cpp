#include "battle/battle_log.h"

#include "engine/globals.h"
#include "engine/hexgeo.h"
#include "engine/messages.h"

namespace talvar {

namespace {

BattleMemo* g_memo = nullptr;

}  // namespace

BattleMemo* CurrentBattleMemo() { return g_memo; }

BattleMemoGuard::BattleMemoGuard(BattleMemo* memo) : prev_(g_memo) { g_memo = memo; }
BattleMemoGuard::~BattleMemoGuard() { g_memo = prev_; }

void AddBattleLogLine(TBattleList& Slot, const std::string& Text) {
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

std::string TerrainArtilleryText(Word Terrain) {
    switch (Terrain) {
        case 1: return "Clear (Terrain) Effect On Artillery +20%";
        case 2: return "Rough (Terrain) Effect On Artillery -30%";
        case 3: return "Woods (Terrain) Effect On Artillery -40%";
        case 4: return "Marsh (Terrain) Effect On Artillery -50%";
        case 5: return "Rough (Terrain) Effect On Artillery -50%";
        case 6: return "Town (Terrain) Effect On Artillery 0%";
        default: return "";
    }
}

std::string TerrainCavalryText(Word Terrain) {
    switch (Terrain) {
        case 1: return "Clear (Terrain) Effect On Cavalry 0%";
        case 2: return "Rough (Terrain) Effect On Cavalry +25%";
        case 3: return "Woods (Terrain) Effect On Cavalry -30%";
        case 4: return "Marsh (Terrain) Effect On Cavalry -40%";
        case 5: return "Rough (Terrain) Effect On Cavalry -40%";
        case 6: return "Town (Terrain) Effect On Cavalry -20%";
        default: return "";
    }
}

std::string CavalrySuperiorityText(Word Side) {
    if (Side == kFrance) return "French have Cavalry Superiority";
    if (Side == kCoalition) return "Coalition has Cavalry Superiority";
    return "";
}

std::string SuperiorityArtilleryText(Word Level) {
    switch (Level) {
        case 2: return "Effect On Artillery +33%";
        case 3: return "Effect On Artillery +66%";
        case 4: return "Effect On Artillery +100%";
        default: return "";
    }
}

std::string SuperiorityInfantryText(Word Level) {
    switch (Level) {
        case 2: return "Effect On Infantry +20%";
        case 3: return "Effect On Infantry +35%";
        case 4: return "Effect On Infantry +50%";
        default: return "";
    }
}

}  // namespace talvar
