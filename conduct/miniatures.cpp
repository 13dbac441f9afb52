/*
 * Builds the briefing of a pitched battle sent to the tabletop, hands the game off by saving it
 * under a free miniatures name and closing the program, and drives the later entry of the result
 * through MiniaturesResult. The window's dialogs are reached only through the hooks in g_dialogs,
 * so with none connected the briefing and the entry do nothing. MiniaturesResult moves from winner
 * to length to each side's divisions to finished, and SetBattleHours and Update call
 * PassEmptySides so that a side with nothing to enter is skipped. The entry writes new strength,
 * fatigue and morale straight into Game's division records and empties the slot's entries as it
 * goes.
 */
#include "conduct/miniatures.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "ai/history.h"
#include "battle/battle_setup.h"
#include "engine/records/dice.h"
#include "engine/records/gamefiles.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "conduct/order_entry.h"
#include "engine/records/window.h"

namespace talvar {

namespace {

// The window's hooks; ResetMiniaturesHooks puts back empty functions, so the briefing and the
// entry again do nothing.
MiniaturesDialogs g_dialogs;

// The panels' words, a value beyond a word's range taking its last word.
const char* QualityText(int q) { return QualityWord(std::clamp(q, 0, 4)); }
const char* FatigueText(int f) { return FatigueWord(std::clamp(f, 0, 100)); }
const char* MoraleText(int m) { return MoraleWord(std::clamp(m, 0, 12)); }

// Spaces up to column `col`, at least one.
void PadTo(std::string& s, std::size_t col) {
    // A do-while so that a name already at or past the column still gets one space, e.g. a
    // 20-character name before column 15.
    do s += ' ';
    while (s.size() < col);
}

// Hours 1..6 all read as 6am and 17..24 as 5pm; e.g. 14 gives "Start : 2pm". Any other value gives
// an empty string.
std::string HoursText(Word t) {
    if (t >= 1 && t <= 6) return "Start : 6am";
    if (t >= 7 && t <= 11) return "Start : " + std::to_string(t) + "am";
    if (t == 12) return "Start : 12am";
    if (t >= 13 && t <= 16) return "Start : " + std::to_string(t - 12) + "pm";
    if (t >= 17 && t <= 24) return "Start : 5pm";
    return {};
}

// Any value other than 1..6 falls to the impassable text, which BriefingFor also passes for a hex
// off the map.
std::string TerrainText(Byte t) {
    switch (t) {
        case 1: return "Terrain : Open, moderate anount of woods";
        case 2: return "Terrain : Some hills and woods, no large open spaces";
        case 3: return "Terrain : Lots of woods";
        case 4: return "Terrain : Lots of woods and marsh";
        case 5: return "Terrain : Lots of hills and woods";
        case 6: return "Terrain : Open with large town";
        default: return "Terrain : Impassable";
    }
}

// A river on side d of (x, y): sides 1..3 are the hex's own, sides 4..6 its
// neighbour's sides 1..3. A side on the map's edge has no river.
bool RiverOnSide(int x, int y, int d) {
    if (d <= 3) return (*Map)(x, y).River[d] != kRiverNone;
    int nx = x, ny = y;
    NeighbourOf(nx, ny, d);
    return InsideEnd(nx, ny) && (*Map)(nx, ny).River[d - 3] != kRiverNone;
}

std::string RiverText(int x, int y) {
    std::string s;
    if (!InsideEnd(x, y)) return "No river";
    for (int d = 1; d <= 6; ++d) {
        if (!RiverOnSide(x, y, d)) continue;
        // The bridge is looked up on this hex's own BridgeNmbr for all six sides. E.g. rivers on
        // sides 2 and 4 with a bridge on 2 give " Bridge Dir-2 River Dir-4".
        s += (*Map)(x, y).BridgeNmbr[d] != 0 ? " Bridge Dir-" : " River Dir-";
        s += std::to_string(d);
    }
    return s.empty() ? "No river" : s;
}

std::string FrenchLine(const TDivision& v, Word arrival) {
    std::string s = v.Name.str() + "    Strength " + std::to_string(v.Strngth) + "  " +
                    QualityText(v.Quality) + " " + FatigueText(v.Fatigue) + " " +
                    MoraleText(v.TacticalMorale) + " ";
    // Arrival counts three-hour steps, so 2 reads "Arrive 6 hrs"; 0 leaves the arrival out.
    if (arrival != 0) s += " Arrive " + std::to_string(3 * arrival) + " hrs";
    return s;
}

std::string CoalitionLine(const TDivision& v) {
    std::string s = v.Name.str();
    // Columns 15, 27, 35 and 45 line up the Coalition rows.
    PadTo(s, 15);
    s += "Strength " + std::to_string(v.Strngth);
    PadTo(s, 27);
    s += QualityText(v.Quality);
    PadTo(s, 35);
    s += FatigueText(v.Fatigue);
    PadTo(s, 45);
    s += MoraleText(v.TacticalMorale);
    return s;
}

// The pair just written is read back whole and must equal what was meant.
bool CheckWritten(const fs::path& base, std::string& error) {
    LoadedCampaign c;
    // The comparison is against the live Game and Map, so it must run before anything changes
    // them.
    if (!ReadGamePair(fs::path(base.string() + ".ADX"), c, error)) return false;
    if (std::memcmp(c.game.data(), Game, kGameSize) != 0 ||
        std::memcmp(c.map.data(), Map, kMapSize) != 0) {
        error = "The saved game did not read back as it was written.";
        return false;
    }
    return true;
}

// A name is taken when either file of the pair exists in any letter case.
bool Taken(const fs::path& base) {
    return FindFileAnyCase(fs::path(base.string() + ".ADX")).has_value() ||
           FindFileAnyCase(fs::path(base.string() + ".AMX")).has_value();
}

void RemovePair(const fs::path& base) {
    // Errors are ignored: the removal only clears what a failed save left behind.
    std::error_code ignore;
    fs::remove(fs::path(base.string() + ".ADX"), ignore);
    fs::remove(fs::path(base.string() + ".AMX"), ignore);
}

// Writes the game under a free miniatures name, then the computer's memory
// as the day left it: the game continued from that save goes on with both.
// `name` is the name used. When either cannot be written nothing of the
// save is left.
bool WriteMiniaturesSave(std::string& name, std::string& error) {
    const std::string game = Game->ScenarioName.str();
    if (!IsSafeGameName(game)) {
        error = "The game's name \"" + game + "\" cannot be used as a file name.";
        return false;
    }
    // A random first letter, then the others in order, wrapping from 'z' to 'a', so that each of
    // the 26 names is tried once.
    const int first = Random(26);
    for (int k = 0; k < 26; ++k) {
        name = MiniaturesSaveName(game, static_cast<char>('a' + (first + k) % 26));
        const fs::path base = InFolder(WorkFolder(), name);
        if (Taken(base)) continue;
        // Only runs once a free name is found, just before writing.
        PrepareForSave(*Game);
        if (!WriteGamePair(base, *Game, *Map, error)) return false;
        if (!CheckWritten(base, error)) {
            RemovePair(base);
            return false;
        }
        if (!SaveAI()) {
            error = "The computer opponent's memory could not be saved with it.";
            RemovePair(base);
            return false;
        }
        return true;
    }
    error = "Every miniatures save name of this game is taken.";
    return false;
}

}  // namespace

MiniaturesDialogs& MiniaturesHooks() { return g_dialogs; }

void ResetMiniaturesHooks() { g_dialogs = {}; }

MiniaturesBriefing BriefingFor(const TBattleList& Slot) {
    MiniaturesBriefing b;
    // AtkSd 1 is France and 2 is Austria; any other value is a meeting engagement.
    b.aggressor = Slot.AtkSd == 1   ? "France attacking"
                  : Slot.AtkSd == 2 ? "Austria attacking"
                                    : "Meeting engagement";
    b.hours = HoursText(Slot.StartTime);
    const bool onMap = InsideEnd(Slot.xx, Slot.yy);
    b.terrain = TerrainText(onMap ? (*Map)(Slot.xx, Slot.yy).Terrain : kTerrainImpassable);
    b.river = RiverText(Slot.xx, Slot.yy);
    // Column 1 of each entry holds the French division and column 2 the Coalition one; an invalid
    // pdvn leaves no line, so gaps in the slot make no empty rows.
    for (int j = 1; j <= kBtlDvnsMax; ++j) {
        const TBtlDvn& f = Slot.AllDvns[j][1];
        if (ValidDivision(f.pdvn)) b.french.push_back(FrenchLine(Game->Dvn[f.pdvn], f.arrival));
        const TBtlDvn& c = Slot.AllDvns[j][2];
        if (ValidDivision(c.pdvn)) b.coalition.push_back(CoalitionLine(Game->Dvn[c.pdvn]));
    }
    return b;
}

MiniaturesResult::MiniaturesResult(TBattleList& Slot) : slot_(Slot) {}

std::vector<Word> MiniaturesResult::Listed() const {
    std::vector<Word> v;
    // A side outside 1..2 lists nothing.
    if (RecoverSide < 1 || RecoverSide > 2) return v;
    for (int j = 1; j <= kBtlDvnsMax; ++j) {
        const Word d = slot_.AllDvns[j][RecoverSide].pdvn;
        if (ValidDivision(d)) v.push_back(d);
    }
    return v;
}

void MiniaturesResult::ChooseWinner(Word WinSd) {
    // A winner above kWinCoalition is ignored and the stage stays at Winner.
    if (stage_ != Stage::Winner || WinSd > kWinCoalition) return;
    slot_.WinSd = WinSd;
    stage_ = Stage::Length;
}

void MiniaturesResult::SetBattleHours(int Hours) {
    if (stage_ != Stage::Length) return;
    // E.g. 20 hours becomes 12 and 0 becomes 1. If side 1 lists nothing, the entry moves on at
    // once.
    BattleHours = static_cast<Word>(std::clamp(Hours, 1, kMiniHoursMax));
    stage_ = Stage::Divisions;
    PassEmptySides();
}

bool MiniaturesResult::SelectRow(int Row) {
    // Only one division is edited at a time; Update clears RecoverDvn.
    if (stage_ != Stage::Divisions || RecoverDvn != 0) return false;
    const std::vector<Word> listed = Listed();
    if (Row < 0 || Row >= static_cast<int>(listed.size())) return false;
    RecoverDvn = listed[Row];
    // Entered once: every entry of the division on this side is emptied.
    for (int j = 1; j <= kBtlDvnsMax; ++j)
        if (slot_.AllDvns[j][RecoverSide].pdvn == RecoverDvn) slot_.AllDvns[j][RecoverSide].pdvn = 0;
    return true;
}

int MiniaturesResult::StrengthMax() const {
    return ValidDivision(RecoverDvn) ? Game->Dvn[RecoverDvn].Strngth : 0;
}

int MiniaturesResult::FatigueStart() const {
    if (!ValidDivision(RecoverDvn)) return 0;
    // E.g. fatigue 8 after a six-hour battle starts at 12, the cap.
    return std::min(Game->Dvn[RecoverDvn].Fatigue + static_cast<int>(BattleHours), kMiniFatigueMax);
}

// E.g. morale 0 gives 1 ("Shattered"), 5 gives 3 ("Wavering") and 12 gives 5 ("Confident").
int MiniMoraleIndex(int morale) {
    if (morale <= 0) return 1;
    if (morale <= 3) return 2;
    if (morale <= 6) return 3;
    if (morale <= 9) return 4;
    return 5;
}

int MiniaturesResult::MoraleStart() const {
    if (!ValidDivision(RecoverDvn)) return 0;
    return MiniMoraleIndex(Game->Dvn[RecoverDvn].TacticalMorale);
}

void MiniaturesResult::Update(int Strength, int Fatigue, int MoraleIndex) {
    if (stage_ != Stage::Divisions || !ValidDivision(RecoverDvn)) return;
    TDivision& v = Game->Dvn[RecoverDvn];
    // An index outside 0..5 is held to that range before it is compared with the starting word.
    const int k = std::clamp(MoraleIndex, 0, 5);
    if (k == MoraleStart()) {
        // Left at the word the briefing gave: the morale stays as it was.
    } else if (k > 0) {
        // Indexes 1..5 give morale 0, 3, 6, 9 and 12; e.g. 4 gives 9. Index 1 gives 0 and one
        // retreat point.
        v.TacticalMorale = static_cast<Byte>(3 * k - 3);
        if (v.TacticalMorale == 0) v.RetreatU += 1;
    } else {
        v.TacticalMorale = 0;
        v.RetreatU += 2;
    }
    // Strength can only fall. The loss goes to Wounded, e.g. 5000 entered as 4200 adds 800.
    const int strength = std::clamp(Strength, 0, static_cast<int>(v.Strngth));
    v.Wounded = AddCapped(v.Wounded, v.Strngth - strength);
    v.Strngth = static_cast<Word>(strength);
    v.Fatigue = static_cast<Word>(std::clamp(Fatigue, 0, kMiniFatigueMax));
    // Frees the list for the next SelectRow; when the list is now empty, the entry passes to side
    // 2 or to Finished.
    RecoverDvn = 0;
    PassEmptySides();
}

void MiniaturesResult::PassEmptySides() {
    // Side 1 empty moves to side 2; side 2 empty finishes the entry.
    while (stage_ == Stage::Divisions && Listed().empty()) {
        if (RecoverSide == 1)
            RecoverSide = 2;
        else
            stage_ = Stage::Finished;
    }
}

bool IsMiniaturesBattle(const TBattleList& Slot, Word Side) {
    if (!Slot.InUse() || Slot.btltype != kBtlPitched) return false;
    if (Side == 1 || Side == 2) return Slot.BattlePlan[Side] == kPlanMiniatures;
    return Slot.BattlePlan[1] == kPlanMiniatures || Slot.BattlePlan[2] == kPlanMiniatures;
}

void MiniaturesBattle() {
    // With no game loaded there is no slot to brief.
    const TBattleList* slot = Game ? CurrentBattleSlot() : nullptr;
    if (slot == nullptr || !g_dialogs.Briefing) return;
    g_dialogs.Briefing(BriefingFor(*slot));
}

void MiniaturesRecover() {
    TBattleList* slot = Game ? CurrentBattleSlot() : nullptr;
    if (slot == nullptr || !slot->InUse()) return;
    // The entry edits the slot in place and lasts only for the hook's call.
    MiniaturesResult entry(*slot);
    if (g_dialogs.ResultEntry) g_dialogs.ResultEntry(entry);
}

std::string MiniaturesSaveName(const std::string& GameName, char Letter) {
    return GameName + Letter + "_mini";
}

bool MiniaturesHandOff() {
    if (!Game || (CurSide != 1 && CurSide != 2)) return false;
    // Only the first matching slot is handed off, even when several battles went to the tabletop.
    for (Word j = kBtlSlotFirst; j <= kBtlSlotLast; ++j) {
        if (!IsMiniaturesBattle(Game->BtlList[j], CurSide)) continue;
        Game->CurBattle = j;
        MiniaturesBattle();
        // Set before the save so that the written game carries the pending result entry.
        Game->MiniRecover = true;
        std::string name, error;
        if (WriteMiniaturesSave(name, error)) {
            MessageDialog("Game Saved under name " + name);
            Window()->CloseProgram();
            return true;
        }
        // Cleared again because nothing was saved, so no result is waited for.
        Game->MiniRecover = false;
        MessageDialog("The game could not be saved for the miniatures battle. " + error +
                      " The battle is not fought and the campaign goes on.");
        return false;
    }
    return false;
}

bool PBEMMiniaturesBattle(Word Slot) {
    // With no side given, either side's plan counts.
    if (!Game || Slot < kBtlSlotFirst || Slot > kBtlSlotLast || !IsMiniaturesBattle(Game->BtlList[Slot])) return false;
    Game->CurBattle = Slot;
    MiniaturesBattle();
    Game->MiniRecover = true;
    return true;
}

}  // namespace talvar
