/*
 * Loads, checks, saves and updates the computer opponent's memory record behind AIMemory. LoadAI
 * allocates the record once, owned by g_memory, and reads each computer-controlled side's history
 * file into a heap scratch record. ReadHistoryFile copies that record in only after
 * ValidateHistory accepts it, and SaveAI writes the same raw image back to each such side's file.
 * Each day UpdateGameTurn records the towns into the running slot, OverallHistoryCheck picks the
 * past game whose diary best fits today, and ModifyOrdersForPast turns that game into assumed and
 * predicted enemy strengths. SetSideMemories and UseSideMemory repoint AIMemory at per-side
 * records, which SideMemory and SaveBattleLibrary also consult.
 */
#include "ai/history.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/records/gamefiles.h"
#include "engine/records/globals.h"
#include "engine/records/range_check.h"
#include "engine/records/window.h"

namespace talvar {

// Points at g_memory's record, at a side's own record after UseSideMemory, or is nullptr.
TAI* AIMemory = nullptr;

namespace {

// Owns the record LoadAI allocates; it survives any repointing of AIMemory and is freed only by
// DestroyHistory.
std::unique_ptr<TAI> g_memory;
// Per-side records set by SetSideMemories, indexed by side number 1 or 2, so index 0 stays
// nullptr; they are not owned here.
TAI* g_sideMemory[3] = {};

// A side whose Control is false or zero is played by the computer.
bool ComputerControlled(int side) { return !Game->Sides[side].Control; }

// The computer side of a battle: 2 when the Coalition is the computer's.
int ComputerSide() { return ComputerControlled(kCoalition) ? kCoalition : kFrance; }

std::string Sub(long i) { return IndexText(i); }

// Pairs a switch level with its field name, so CheckPlan range-checks every level of either plan
// type in one loop and can name the one out of range.
struct Level {
    const char* name;
    long value;
};

// All 13 Integer levels of a Coalition plan; the Boolean switches carry no range and are not
// listed.
std::vector<Level> SwitchLevels(const TAustrianPlans& p) {
    return {{"AvoidFrenchConcLevel", p.AvoidFrenchConcLevel},
            {"LookToCounterOpenLevel", p.LookToCounterOpenLevel},
            {"AttackWeakCitiesLevel", p.AttackWeakCitiesLevel},
            {"AttackEnemyConcLevel", p.AttackEnemyConcLevel},
            {"ContestBavariaLevel", p.ContestBavariaLevel},
            {"ContestTalvarCrossingsLevel", p.ContestTalvarCrossingsLevel},
            {"DefendAustriaLevel", p.DefendAustriaLevel},
            {"NorthOfTalvarAttackLevel", p.NorthOfTalvarAttackLevel},
            {"SouthOfTalvarAttackLevel", p.SouthOfTalvarAttackLevel},
            {"KeepArmyConcLevel", p.KeepArmyConcLevel},
            {"AttackIfOutnumberedLevel", p.AttackIfOutnumberedLevel},
            {"AttackIfBattleVictoriesGreaterLevel", p.AttackIfBattleVictoriesGreaterLevel},
            {"AttackIfCutOffCorpsLevel", p.AttackIfCutOffCorpsLevel}};
}

// All 16 Integer levels of a French plan, HaltWhenShatteredLevel included.
std::vector<Level> SwitchLevels(const TFrenchPlans& p) {
    return {{"AvoidAustrianConcLevel", p.AvoidAustrianConcLevel},
            {"LookForCutOffLevel", p.LookForCutOffLevel},
            {"AttackWeakCitiesLevel", p.AttackWeakCitiesLevel},
            {"AttackConcLevel", p.AttackConcLevel},
            {"AttackTalvarCrossingsLevel", p.AttackTalvarCrossingsLevel},
            {"WhenInBavariaAttackLevel", p.WhenInBavariaAttackLevel},
            {"WhenInAustriaAttackLevel", p.WhenInAustriaAttackLevel},
            {"NorthOfTalvarAttackLevel", p.NorthOfTalvarAttackLevel},
            {"SouthOfTalvarAttackLevel", p.SouthOfTalvarAttackLevel},
            {"DriveForViennaLevel", p.DriveForViennaLevel},
            {"KeepArmyConcLevel", p.KeepArmyConcLevel},
            {"AttackIfOutnumberedLevel", p.AttackIfOutnumberedLevel},
            {"AttackIfBattleVictoriesGreaterLevel", p.AttackIfBattleVictoriesGreaterLevel},
            {"HaltWhenOutOfSupplyLevel", p.HaltWhenOutOfSupplyLevel},
            {"AttackIfCutOffCorpsLevel", p.AttackIfCutOffCorpsLevel},
            {"HaltWhenShatteredLevel", p.HaltWhenShatteredLevel}};
}

// The plan's counters (TimesRun, AvgDaysReqd, CurDays, the days) may hold
// any value of their Word: every sum over them is taken wide and held.
template <typename Plan>
void CheckPlan(RangeChecker& c, const Plan& p, const std::string& at) {
    // Threads.hi is 8 for Coalition plans and 9 for French ones, so the stored ninth French thread
    // is checked too; each loop also stops once c holds a first bad field.
    for (int t = 1; t <= p.Threads.hi && c.ok(); ++t) {
        const TThread& th = p.Threads[t];
        const std::string thread = at + ".Threads" + Sub(t);
        // ToPlan 0 means no thread, hence the lower bound 0; a catalyst or objective Town of 0
        // likewise means none.
        c.Range(th.ToPlan, 0, kPlansPerSide, [&] { return thread + ".ToPlan"; });
        c.Range(th.AIchance, 0, kLearnedChanceMax, [&] { return thread + ".AIchance"; });
        for (int k = 1; k <= kCatalystTowns && c.ok(); ++k)
            c.Range(th.CatalystTowns[k].Town, 0, kDiaryTowns,
                    [&] { return thread + ".CatalystTowns" + Sub(k) + ".Town"; });
    }
    c.Range(p.PlanFrom, 0, kPlansPerSide, [&] { return at + ".PlanFrom"; });
    // kEchelonMax is 11, because an echelon walk may stand one past the tenth objective.
    c.Range(p.CurEchelon, 0, kEchelonMax, [&] { return at + ".CurEchelon"; });
    c.Range(p.StartScore, -kScoreLimit, kScoreLimit, [&] { return at + ".StartScore"; });
    c.Range(p.EndScore, -kScoreLimit, kScoreLimit, [&] { return at + ".EndScore"; });
    for (const Level& l : SwitchLevels(p))
        c.Range(l.value, -kSwitchLevelLimit, kSwitchLevelLimit, [&] { return at + "." + l.name; });
    for (int k = 1; k <= kPlanObjectives && c.ok(); ++k)
        c.Range(p.Objectives[k].Town, 0, kDiaryTowns,
                [&] { return at + ".Objectives" + Sub(k) + ".Town"; });
}

// A file that could not be used is moved aside under a name of its own, so
// the player's memory is not lost when the game writes a fresh one.
bool KeepAside(const fs::path& file, fs::path& kept) {
    std::error_code ec;
    for (int n = 1; n <= 99; ++n) {
        fs::path candidate = file;
        candidate += n == 1 ? ".refused" : ".refused" + std::to_string(n);
        if (fs::exists(candidate, ec)) continue;
        fs::rename(file, candidate, ec);
        if (ec) return false;
        kept = candidate;
        return true;
    }
    return false;
}

// Reads one side's history into the memory: the player's file, else the
// shipped one. A file is taken whole or not at all.
void LoadSideHistory(int side, TAI& memory) {
    // Every early return leaves memory untouched: for side 1 that is the zeroed record LoadAI
    // made, for side 2 whatever side 1 loaded into it.
    const std::string scenario = Game->ScenarioName.str();
    if (!IsSafeGameName(scenario)) {
        MessageDialog("The scenario name \"" + scenario +
                      "\" cannot name a history file; the computer opponent plays without its "
                      "memory of past games.");
        return;
    }
    const std::string name = HistoryFileName(scenario, side);
    // The 517408-byte record is built on the heap and copied into memory only after a read
    // succeeds, so a refused player file leaves none of its content behind.
    std::unique_ptr<TAI> scratch(new TAI{});
    std::string error;
    if (const auto own = FindFileAnyCase(InFolder(WorkFolder(), name))) {
        if (ReadHistoryFile(*own, *scratch, error)) {
            memory = *scratch;
            return;
        }
        fs::path kept;
        std::string text = "The history file " + own->string() + " cannot be used. " + error;
        // The refused file moves out of the way, so the next SaveAI finds no file there and writes
        // under the plain name without destroying it.
        if (KeepAside(*own, kept))
            text += " It has been kept as " + kept.string() + ".";
        else
            text += " It could not be renamed and will be replaced when the memory is saved.";
        text += " The shipped history is used instead.";
        MessageDialog(text);
    }
    const fs::path shippedFolder = InFolder(DataFolder(), kShippedHistoryFolder);
    const auto shipped = FindFileAnyCase(shippedFolder / name);
    if (!shipped) {
        MessageDialog("No history file " + name +
                      " was found; the computer opponent starts without a memory of past "
                      "games and without campaign plans.");
        return;
    }
    if (!ReadHistoryFile(*shipped, *scratch, error)) {
        MessageDialog("The shipped history file " + shipped->string() + " cannot be used. " +
                      error + " The computer opponent starts without campaign plans.");
        return;
    }
    memory = *scratch;
}

}  // namespace

// "Demo" with France gives "DemoAIF.his"; any side other than France gets the Coalition's name.
std::string HistoryFileName(const std::string& scenarioName, int side) {
    return scenarioName + (side == kFrance ? "AIF.his" : "AIC.his");
}

// Checks run in a fixed order and stop at the first out-of-range field, whose path c writes into
// error.
bool ValidateHistory(const TAI& ai, std::string& error) {
    RangeChecker c(error);
    c.Range(ai.CurGameNbr, 0, kDiarySlots, [] { return std::string("CurGameNbr"); });
    for (int g = 1; g <= kDiarySlots && c.ok(); ++g) {
        const TGameSituation& s = ai.GameSits[g];
        c.Range(s.Personality, 0, kPlansPerSide, [&] { return "GameSits" + Sub(g) + ".Personality"; });
        c.Range(s.CurMatch, 0, kDiaryDays, [&] { return "GameSits" + Sub(g) + ".CurMatch"; });
    }
    for (int p = 1; p <= kPlansPerSide && c.ok(); ++p) {
        CheckPlan(c, ai.FrenchPlans[p], "FrenchPlans" + Sub(p));
        CheckPlan(c, ai.AustrianPlans[p], "AustrianPlans" + Sub(p));
    }
    const TBattleLibrary& lib = ai.BattleLibrary;
    for (int m = 1; m <= kLibraryBattles && c.ok(); ++m) {
        const TBattleStrategy& b = lib.Memory[m];
        c.Range(b.StrategyChosen, 0, kBattlePlans,
                [&] { return "BattleLibrary.Memory" + Sub(m) + ".StrategyChosen"; });
        // Atkr is checked only on filled entries; a free entry (StrategyChosen 0) may hold any
        // attacker.
        if (b.StrategyChosen != 0)
            c.Range(b.Atkr, 1, 2, [&] { return "BattleLibrary.Memory" + Sub(m) + ".Atkr"; });
    }
    c.Range(lib.TotalBattles, 0, kLibraryBattles, [] { return std::string("BattleLibrary.TotalBattles"); });
    // The diary, most of the file, last: a fault elsewhere is found without
    // reading it.
    for (int g = 1; g <= kDiarySlots && c.ok(); ++g)
        for (int t = 1; t <= kDiaryDays && c.ok(); ++t) {
            // The diary holds 16 × 100 × 52 = 83200 town records, each owner checked against 0..2.
            c.Range(ai.TurnMatch[g][t], 0, kDiaryTowns, [&] { return "TurnMatch" + Sub(g) + Sub(t); });
            for (int i = 1; i <= kDiaryTowns && c.ok(); ++i)
                c.Range(ai.CityH[g][t][i].Side, 0, 2,
                        [&] { return "CityH" + Sub(g) + Sub(t) + Sub(i) + ".Side"; });
        }
    return c.ok();
}

bool ReadHistoryFile(const fs::path& file, TAI& out, std::string& error) {
    std::vector<unsigned char> bytes;
    // ReadExactImage fails unless the file has exactly kHistorySize bytes.
    if (!ReadExactImage(file, kHistorySize, bytes, error)) return false;
    // The packed record has alignment 1, so the byte buffer is checked in place before anything
    // reaches out.
    const TAI& image = *reinterpret_cast<const TAI*>(bytes.data());
    std::string why;
    if (!ValidateHistory(image, why)) {
        error = "It is damaged: " + why + ".";
        return false;
    }
    // Copying only now leaves out unchanged on any failure.
    std::memcpy(&out, bytes.data(), kHistorySize);
    return true;
}

// Without a Game nothing happens. The record is allocated only when some side is
// computer-controlled and is then reused; with both sides computer-controlled, a readable side 2
// file overwrites side 1's in the same record.
void LoadAI() {
    if (!Game) return;
    for (int side = kFrance; side <= kCoalition; ++side) {
        if (!ComputerControlled(side)) continue;
        if (!AIMemory) {
            g_memory.reset(new TAI{});
            AIMemory = g_memory.get();
        }
        LoadSideHistory(side, *AIMemory);
    }
    // The slot number read from the file is discarded; the running game always takes the slot
    // WeakestHistorySlot picks.
    if (AIMemory) AIMemory->CurGameNbr = WeakestHistorySlot();
}

bool SaveAI() {
    // No Game or no memory counts as success. Each computer side's file receives the record
    // AIMemory points at when this runs.
    if (!Game || !AIMemory) return true;
    bool ok = true;
    for (int side = kFrance; side <= kCoalition; ++side) {
        if (!ComputerControlled(side)) continue;
        const std::string scenario = Game->ScenarioName.str();
        std::string error;
        bool earlier = false;
        if (!IsSafeGameName(scenario)) {
            error = "The scenario name \"" + scenario + "\" cannot name a file.";
        } else {
            const fs::path target = InFolder(WorkFolder(), HistoryFileName(scenario, side));
            // An existing file keeps its spelling.
            const auto existing = FindFileAnyCase(target);
            // earlier chooses the message: a failed atomic write leaves an existing file as it
            // was.
            earlier = existing.has_value();
            if (WriteFileAtomically(existing.value_or(target), AIMemory, kHistorySize, error)) continue;
        }
        ok = false;
        MessageDialog("The computer opponent's memory could not be saved. " + error +
                      (earlier ? " The history file keeps its earlier content."
                               : " No history file was written."));
    }
    return ok;
}

// Clears AIMemory even when it points at a side record; g_sideMemory keeps its pointers.
void DestroyHistory() {
    g_memory.reset();
    AIMemory = nullptr;
}

// Setting side records does not move AIMemory; UseSideMemory does. Only clearing both points it
// back at g_memory's record.
void SetSideMemories(TAI* france, TAI* coalition) {
    g_sideMemory[kFrance] = france;
    g_sideMemory[kCoalition] = coalition;
    if (france == nullptr && coalition == nullptr) AIMemory = g_memory.get();
}

TAI* SideMemory(int side) {
    if ((side == kFrance || side == kCoalition) && g_sideMemory[side] != nullptr)
        return g_sideMemory[side];
    return AIMemory;
}

// A side without its own record leaves AIMemory where it was.
void UseSideMemory(int side) {
    if ((side == kFrance || side == kCoalition) && g_sideMemory[side] != nullptr)
        AIMemory = g_sideMemory[side];
}

// Slots with 100 or more days are full and skipped; strict < keeps the lowest slot on ties. Days
// 100, 30, 0, 0 in slots 1 to 4 give slot 3.
Word FindWeakestHistory() {
    if (!AIMemory) return 0;
    Word best = 0;
    for (int g = 1; g <= kDiarySlots; ++g) {
        const Word days = AIMemory->GameSits[g].FinalTurn;
        if (days >= kDiaryDays) continue;
        if (best == 0 || days < AIMemory->GameSits[best].FinalTurn) best = static_cast<Word>(g);
    }
    return best;
}

Word WeakestHistorySlot() {
    const Word weakest = FindWeakestHistory();
    if (weakest != 0 || !AIMemory) return weakest;
    // Reached only when every slot is full or none qualifies: the slot with the fewest days wins,
    // lowest index on ties, so any existing memory yields a slot 1..16.
    Word best = 1;
    for (int g = 2; g <= kDiarySlots; ++g)
        if (AIMemory->GameSits[g].FinalTurn < AIMemory->GameSits[best].FinalTurn)
            best = static_cast<Word>(g);
    return best;
}

Word SetHistoryGameNumber(Word slot) {
    if (!AIMemory) return 0;
    if (slot < 1 || slot > kDiarySlots) slot = WeakestHistorySlot();
    AIMemory->CurGameNbr = slot;
    return slot;
}

// Needs AIMemory and Game set, game 1..16 and turn 1..100; none of these is checked here.
void RecordCityHistory(Word game, Word turn) {
    for (int i = 1; i <= kDiaryTowns; ++i) {
        const TCities& town = Game->Cities[i];
        TCityAI& day = AIMemory->CityH[game][turn][i];
        day.Side = town.Side;
        day.EnemyStrengthHere = town.ActualEnemyStrength;
        day.FriendlyStrengthHere = town.ActualFriendlyStrength;
    }
}

void UpdateGameTurn() {
    if (!AIMemory) return;
    // Re-checks CurGameNbr each day, so an out-of-range value is replaced before it indexes the
    // diary.
    const Word g = SetHistoryGameNumber(AIMemory->CurGameNbr);
    // Day 0 is recorded as day 1; days past 100 are not recorded but still advance FinalTurn, and
    // a slot reaching 100 days becomes full for FindWeakestHistory.
    const Word t = Game->DayNbr == 0 ? 1 : Game->DayNbr;
    if (t <= kDiaryDays) RecordCityHistory(g, t);
    TGameSituation& s = AIMemory->GameSits[g];
    s.FinalTurn = AddCapped(s.FinalTurn, 1);
}

// Overwrites TurnMatch for that day: 40 of 52 towns with today's owner store 40.
void CountTurnMatch(Word game, Word turn) {
    Word same = 0;
    for (int i = 1; i <= kDiaryTowns; ++i)
        if (AIMemory->CityH[game][turn][i].Side == Game->Cities[i].Side) ++same;
    AIMemory->TurnMatch[game][turn] = same;
}

Word OverallHistoryCheck() {
    if (!AIMemory) return 0;
    Word best = 0;
    Word result = 0;
    const long today = Game->TurnNbr;
    for (int g = 1; g <= kDiarySlots; ++g) {
        TGameSituation& s = AIMemory->GameSits[g];
        // Empty slots and the running game's slot are skipped and keep their CurMatch; every other
        // slot is reset before scoring.
        if (s.FinalTurn == 0 || g == AIMemory->CurGameNbr) continue;
        s.CurMatch = 0;
        Word bestCount = 0;
        Word bestTurn = 0;
        for (long t = 1; t <= kDiaryDays; ++t) {
            // Only diary days within two of today are compared: with TurnNbr 10, days 8..12.
            if (t - 2 > today || today > t + 2) continue;
            CountTurnMatch(static_cast<Word>(g), static_cast<Word>(t));
            const Word count = AIMemory->TurnMatch[g][t];
            // >= lets the later day win a tie, so counts 30, 41, 41, 39, 20 on days 8..12 choose
            // day 10. The first day in the window is taken even with count 0.
            if (count >= bestCount) {
                bestCount = count;
                bestTurn = static_cast<Word>(t);
            }
        }
        if (bestTurn != 0) {
            s.CurMatch = bestTurn;
            // Slots are ranked by their matched day number, not by the count; strict > keeps the
            // lower slot on a tie.
            if (s.CurMatch > best) {
                best = s.CurMatch;
                result = static_cast<Word>(g);
            }
        }
    }
    return result;
}

void ModifyOrdersForPast(Word /*side*/, Word game) {
    // Assumed strengths are cleared before any early return, so without a usable past game every
    // town assumes 0; predicted strength and certainty then keep their values.
    for (int i = 1; i <= kDiaryTowns; ++i) Game->Cities[i].AssumedEnemyStrength = 0;
    if (!AIMemory || game < 1 || game > kDiarySlots) return;
    const Word c = AIMemory->GameSits[game].CurMatch;
    if (c == 0 || c > kDiaryDays) return;
    // Certainty is the share of towns matched on that day, in percent: 39 of 52 gives 3900 / 52 =
    // 75.
    const std::int64_t certainty = std::int64_t{AIMemory->TurnMatch[game][c]} * 100 / kDiaryTowns;
    for (int i = 1; i <= kDiaryTowns; ++i) {
        TCities& town = Game->Cities[i];
        town.PredictedEnemyStrength = 0;
        town.AssumedEnemyStrength = AIMemory->CityH[game][c][i].EnemyStrengthHere;
        town.Certainty = WordCapped(certainty);
        std::int64_t predicted = 0;
        // Sums the enemy strength of up to nine following diary days, stopping at day 100, each
        // scaled by certainty: 400 and 200 at 75 give 300 + 150 = 450.
        for (int k = 1; k <= 9 && c + k <= kDiaryDays; ++k) {
            const std::int64_t e = AIMemory->CityH[game][c + k][i].EnemyStrengthHere;
            if (e != 0) predicted += e * town.Certainty / 100;
        }
        town.PredictedEnemyStrength = WordCapped(static_cast<long>(predicted));
    }
}

void SaveBattleLibrary(const TBattleList& slot, Word decidedRound, Word side) {
    // A side with its own record remembers and scores the battle there; otherwise AIMemory's
    // record and ComputerSide are used.
    const bool own = (side == kFrance || side == kCoalition) && g_sideMemory[side] != nullptr;
    TAI* memory = own ? g_sideMemory[side] : AIMemory;
    if (!Game || !memory) return;
    const int c = own ? int{side} : ComputerSide();
    const int o = OtherSide(c);
    const auto validPlan = [](Word p) { return p >= 1 && p <= kBattlePlans; };
    // A battle with an attacker outside 1..2 or either plan outside 1..10 is not remembered at
    // all.
    if (slot.AtkSd < 1 || slot.AtkSd > 2 || !validPlan(slot.BattlePlan[c]) ||
        !validPlan(slot.BattlePlan[o]))
        return;

    TBattleLibrary& lib = memory->BattleLibrary;
    // The first free entry takes the attacker and the attacker's plan; with all 500 filled no
    // entry is added, but the score below is still written.
    for (int m = 1; m <= kLibraryBattles; ++m) {
        TBattleStrategy& entry = lib.Memory[m];
        if (entry.StrategyChosen != 0) continue;
        entry.Atkr = slot.AtkSd;
        entry.StrategyChosen = slot.BattlePlan[slot.AtkSd];
        lib.TotalBattles = AddCapped(lib.TotalBattles, 1);
        break;
    }

    // Enemy losses minus own, a broken unit weighing 5: enemy 30 and 2 broken, own 20 and 1 broken
    // give 30 + 10 − 20 − 5 = 15.
    Integer score = Integer{slot.Casualties[o]} + 5 * Integer{slot.Broken[o]} -
                    Integer{slot.Casualties[c]} - 5 * Integer{slot.Broken[c]};
    if (slot.WinSd != kWinUndecided) {
        // A decided battle adds the bonus for the scoring side's win or subtracts it for a loss:
        // 20 when the battle ended in the deciding round, plus 50, 40 or 30 for round 1, 2 or 3. A
        // win decided and ended in round 2 turns 15 into 75.
        const Integer sign = slot.WinSd == c ? 1 : -1;
        if (slot.FinalRound == decidedRound) score += sign * 20;
        if (decidedRound == 1) score += sign * 50;
        if (decidedRound == 2) score += sign * 40;
        if (decidedRound == 3) score += sign * 30;
    }
    // Overwrites rather than accumulates: the latest battle of a plan pairing sets its ratio.
    lib.VictoryRatio[slot.BattlePlan[o]][slot.BattlePlan[c]] = score;
}

}  // namespace talvar
