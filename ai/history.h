// The computer opponent's memory: one record, TAI, on the heap behind
// AIMemory while a game with a computer-controlled side runs, stored as its
// raw image in one history file per computer-controlled side. It holds the
// diary of up to 16 games (who held each town on each day and how strong
// each side was near it), the campaign plans of both sides and the library
// of remembered pitched battles.
//
// History files are read whole at their exact size and checked before the
// memory is touched; a missing or refused file gives way to the shipped one,
// a refused one is kept under another name. Writing goes through a temporary
// file renamed over the old one.
#pragma once

#include <filesystem>
#include <string>

#include "engine/records/types.h"

namespace talvar {

struct TBattleList;

inline constexpr int kDiarySlots = 16;   // games remembered
inline constexpr int kDiaryDays = 100;   // days recorded per game
inline constexpr int kDiaryTowns = 52;
inline constexpr int kPlansPerSide = 9;
inline constexpr int kThreadsUsed = 8;   // threads consulted of either side's plans
inline constexpr int kCatalystTowns = 10;
inline constexpr int kPlanObjectives = 10;
inline constexpr int kScenarioNumbers = 7;
inline constexpr int kLibraryBattles = 500;
inline constexpr int kBattlePlans = 10;
// A thread's learned weight grows from 0 by the points its plans gained and
// stops here; with a thread's authored weights added it still fits an Integer.
inline constexpr long kLearnedChanceMax = 1000000000;
// The plans' switch levels, carried in the file as authored.
inline constexpr long kSwitchLevelLimit = 1000;
// A plan's echelon walk stops one past the last echelon of its ten objectives.
inline constexpr long kEchelonMax = kPlanObjectives + 1;

#pragma pack(push, 1)

// One diary slot.
struct TGameSituation {
    Boolean Completed;   // carried in the file, not used
    Word Personality;    // running plan 1..9 of the computer side's table, 0 none
    Word FinalTurn;      // days this slot has been advanced
    Word CurMatch;       // diary day that best matched today, 0 none
};

// One town on one diary day.
struct TCityAI {
    Word Side;                  // owner that day, 0..2
    Word EnemyStrengthHere;     // strength within three hexes not of the recording side
    Word FriendlyStrengthHere;  // ... of the recording side
};

// A town whose holding makes a thread more likely.
struct TCatalystTown {
    Word Town;         // 0 none
    Boolean Hold;      // refreshed daily: the computer side owns the town
    Word Percentage;   // weight added to the thread while the town is held
};

// One way out of a plan into a follow-on plan.
struct TThread {
    Word ToPlan;       // follow-on plan, 0 no thread
    Word Chance;       // authored weight
    Integer AIchance;  // learned weight, raised by the program
    Table<TCatalystTown, 1, kCatalystTowns> CatalystTowns;
};

struct TObjectiveTown {
    Word Town;          // 0 none
    Boolean Status;     // refreshed daily: the computer side owns the town
    Boolean TakeIt;     // true a town to take, false a town to hold
    Word Echelon;       // stage of the plan, 1 first
    Word Importance;    // added to the town's attack rating
};

// A plan of the Coalition's table.
struct TAustrianPlans {
    Table<TThread, 1, 8> Threads;
    Word MinDaysReqd, MaxDaysReqd;
    Word AvgDaysReqd;
    Word TimesRun;
    Word CurDays;
    Word CurEchelon;
    Word CorpsReqd, ThreadOutDay;
    Word ConfidenceThreadOut;
    Word PlanFrom;
    Boolean ThreadOutNow;
    Integer StartScore, EndScore;
    Table<Boolean, 1, kScenarioNumbers> PossibleStartThread;
    Boolean AvoidFrenchConc, LookToCounterOpen, AttackWeakCities, AttackEnemyConc, ContestBavaria,
        ContestTalvarCrossings, DefendAustria, NorthOfTalvarAttack, SouthOfTalvarAttack,
        KeepArmyConc, AttackIfOutnumbered, AttackIfCutOffCorps, AttackIfBattleVictoriesGreater;
    Integer AvoidFrenchConcLevel, LookToCounterOpenLevel, AttackWeakCitiesLevel,
        AttackEnemyConcLevel, ContestBavariaLevel, ContestTalvarCrossingsLevel, DefendAustriaLevel,
        NorthOfTalvarAttackLevel, SouthOfTalvarAttackLevel, KeepArmyConcLevel,
        AttackIfOutnumberedLevel, AttackIfBattleVictoriesGreaterLevel, AttackIfCutOffCorpsLevel;
    Word AttackTargetRtg, ProtectTargetRtg, HoldTargetRtg, CutOffTargetRtg;
    Table<TObjectiveTown, 1, kPlanObjectives> Objectives;
    Integer Satisfaction;
};

// A plan of France's table.
struct TFrenchPlans {
    Table<TThread, 1, 9> Threads;  // the ninth is stored, never consulted
    Word MinDaysReqd, MaxDaysReqd;
    Word AvgDaysReqd;
    Word TimesRun;
    Word CurDays;
    Word CurEchelon;
    Word CorpsReqd, ThreadOutDay;
    Word ConfidenceThreadOut;
    Word PlanFrom;
    Boolean ThreadOutNow;
    Integer StartScore, EndScore;
    Table<Boolean, 1, kScenarioNumbers> PossibleStartThread;
    Boolean AvoidAustrianConc, LookForCutOff, AttackWeakCities, AttackConc, SeizeTalvarCrossings,
        DriveForVienna, InBavariaAttack, InAustriaAttack, NorthOfTalvarAttack, SouthOfTalvarAttack,
        KeepArmyConc, AttackIfOutnumbered, AttackIfBattleVictoriesGreater, HaltWhenOutOfSupply,
        AttackIfCutOffCorps;
    Word HaltWhenShattered;
    Integer AvoidAustrianConcLevel, LookForCutOffLevel, AttackWeakCitiesLevel, AttackConcLevel,
        AttackTalvarCrossingsLevel, WhenInBavariaAttackLevel, WhenInAustriaAttackLevel,
        NorthOfTalvarAttackLevel, SouthOfTalvarAttackLevel, DriveForViennaLevel,
        KeepArmyConcLevel, AttackIfOutnumberedLevel, AttackIfBattleVictoriesGreaterLevel,
        HaltWhenOutOfSupplyLevel, AttackIfCutOffCorpsLevel, HaltWhenShatteredLevel;
    Word AttackTargetRtg, ProtectTargetRtg, HoldTargetRtg, CutOffTargetRtg;
    Table<TObjectiveTown, 1, kPlanObjectives> Objectives;
    Integer Satisfaction;
};

struct TBattleStrategy {
    Word Atkr;            // attacking side of the battle
    Word StrategyChosen;  // the attacker's battle plan; 0 a free entry
};

struct TBattleLibrary {
    Table<TBattleStrategy, 1, kLibraryBattles> Memory;
    // [plan of the side the computer fought][the computer's own plan]
    Table<Table<Integer, 1, kBattlePlans>, 1, kBattlePlans> VictoryRatio;
    Word TotalBattles;    // filled Memory entries
};

struct TAI {
    Word CurGameNbr;  // diary slot 1..16 of the game now played
    Table<TGameSituation, 1, kDiarySlots> GameSits;
    // Scratch: towns whose owner on that recorded day equals today's owner.
    Table<Table<Word, 1, kDiaryDays>, 1, kDiarySlots> TurnMatch;
    // The diary: [slot][day][town].
    Table<Table<Table<TCityAI, 1, kDiaryTowns>, 1, kDiaryDays>, 1, kDiarySlots> CityH;
    Table<TFrenchPlans, 1, kPlansPerSide> FrenchPlans;
    Table<TAustrianPlans, 1, kPlansPerSide> AustrianPlans;
    TBattleLibrary BattleLibrary;
};

#pragma pack(pop)

inline constexpr std::size_t kHistorySize = 517408;

static_assert(sizeof(TGameSituation) == 7);
static_assert(TALVAR_OFFSET(TGameSituation, Personality) == 1);
static_assert(TALVAR_OFFSET(TGameSituation, FinalTurn) == 3);
static_assert(TALVAR_OFFSET(TGameSituation, CurMatch) == 5);
static_assert(sizeof(TCityAI) == 6);
static_assert(TALVAR_OFFSET(TCityAI, EnemyStrengthHere) == 2);
static_assert(TALVAR_OFFSET(TCityAI, FriendlyStrengthHere) == 4);
static_assert(sizeof(TCatalystTown) == 5);
static_assert(TALVAR_OFFSET(TCatalystTown, Hold) == 2);
static_assert(TALVAR_OFFSET(TCatalystTown, Percentage) == 3);
static_assert(sizeof(TThread) == 58);
static_assert(TALVAR_OFFSET(TThread, Chance) == 2);
static_assert(TALVAR_OFFSET(TThread, AIchance) == 4);
static_assert(TALVAR_OFFSET(TThread, CatalystTowns) == 8);
static_assert(sizeof(TObjectiveTown) == 8);
static_assert(TALVAR_OFFSET(TObjectiveTown, Status) == 2);
static_assert(TALVAR_OFFSET(TObjectiveTown, TakeIt) == 3);
static_assert(TALVAR_OFFSET(TObjectiveTown, Echelon) == 4);
static_assert(TALVAR_OFFSET(TObjectiveTown, Importance) == 6);

// Both sides' plans lay out their schedule, from MinDaysReqd, and their
// targets, from AttackTargetRtg, alike; only where each begins differs.
template <typename Plan>
constexpr bool ScheduleAt(std::size_t at) {
    return TALVAR_OFFSET(Plan, MinDaysReqd) == at && TALVAR_OFFSET(Plan, AvgDaysReqd) == at + 4 &&
           TALVAR_OFFSET(Plan, TimesRun) == at + 6 && TALVAR_OFFSET(Plan, CurDays) == at + 8 &&
           TALVAR_OFFSET(Plan, CurEchelon) == at + 10 && TALVAR_OFFSET(Plan, CorpsReqd) == at + 12 &&
           TALVAR_OFFSET(Plan, ConfidenceThreadOut) == at + 16 && TALVAR_OFFSET(Plan, PlanFrom) == at + 18 &&
           TALVAR_OFFSET(Plan, ThreadOutNow) == at + 20 && TALVAR_OFFSET(Plan, StartScore) == at + 21 &&
           TALVAR_OFFSET(Plan, EndScore) == at + 25 && TALVAR_OFFSET(Plan, PossibleStartThread) == at + 29;
}
template <typename Plan>
constexpr bool TargetsAt(std::size_t at) {
    return TALVAR_OFFSET(Plan, AttackTargetRtg) == at && TALVAR_OFFSET(Plan, CutOffTargetRtg) == at + 6 &&
           TALVAR_OFFSET(Plan, Objectives) == at + 8 && TALVAR_OFFSET(Plan, Satisfaction) == at + 88 &&
           sizeof(Plan) == at + 92;
}

static_assert(ScheduleAt<TAustrianPlans>(464));
static_assert(TALVAR_OFFSET(TAustrianPlans, AvoidFrenchConc) == 500);
static_assert(TALVAR_OFFSET(TAustrianPlans, AttackIfBattleVictoriesGreater) == 512);
static_assert(TALVAR_OFFSET(TAustrianPlans, AvoidFrenchConcLevel) == 513);
static_assert(TALVAR_OFFSET(TAustrianPlans, AttackIfCutOffCorpsLevel) == 561);
static_assert(TargetsAt<TAustrianPlans>(565));
static_assert(sizeof(TAustrianPlans) == 657);

static_assert(ScheduleAt<TFrenchPlans>(522));
static_assert(TALVAR_OFFSET(TFrenchPlans, AvoidAustrianConc) == 558);
static_assert(TALVAR_OFFSET(TFrenchPlans, AttackIfCutOffCorps) == 572);
static_assert(TALVAR_OFFSET(TFrenchPlans, HaltWhenShattered) == 573);
static_assert(TALVAR_OFFSET(TFrenchPlans, AvoidAustrianConcLevel) == 575);
static_assert(TALVAR_OFFSET(TFrenchPlans, HaltWhenShatteredLevel) == 635);
static_assert(TargetsAt<TFrenchPlans>(639));
static_assert(sizeof(TFrenchPlans) == 731);

static_assert(sizeof(TBattleStrategy) == 4);
static_assert(sizeof(TBattleLibrary) == 2402);
static_assert(TALVAR_OFFSET(TBattleLibrary, VictoryRatio) == 2000);
static_assert(TALVAR_OFFSET(TBattleLibrary, TotalBattles) == 2400);

static_assert(sizeof(TAI) == kHistorySize);
static_assert(TALVAR_OFFSET(TAI, GameSits) == 2);
static_assert(TALVAR_OFFSET(TAI, TurnMatch) == 114);
static_assert(TALVAR_OFFSET(TAI, CityH) == 3314);
static_assert(TALVAR_OFFSET(TAI, FrenchPlans) == 502514);
static_assert(TALVAR_OFFSET(TAI, AustrianPlans) == 509093);
static_assert(TALVAR_OFFSET(TAI, BattleLibrary) == 515006);

// The one memory record; nullptr while no side is computer-controlled.
extern TAI* AIMemory;

// File name of a side's history: the scenario name followed by "AIF.his"
// (France) or "AIC.his" (the Coalition).
std::string HistoryFileName(const std::string& scenarioName, int side);
// Subfolder of the data folder holding the history files as shipped.
inline constexpr const char* kShippedHistoryFolder = "history";

// Checks a history image: diary slots and plans, plan and thread numbers,
// town indexes, battle plans, the day matches, the learned weights, the
// plans' scores, echelons and switch levels. On failure `error` names the
// first bad field.
bool ValidateHistory(const TAI& ai, std::string& error);

// Reads and checks one history file; nothing changes on failure.
bool ReadHistoryFile(const std::filesystem::path& file, TAI& out, std::string& error);

// Loads the memory of every computer-controlled side (side 1, then side 2
// over it), then chooses the diary slot of the running game. A side's file
// in the work folder that is missing or refused gives way to the shipped
// one; a refused file is renamed aside and the player is told.
void LoadAI();
// Writes the memory to the file of every computer-controlled side; false
// (and a message) when a file could not be written, which then keeps its
// old content.
bool SaveAI();
// Frees the memory.
void DestroyHistory();

// A memory of its own for each side, as two solitaire games of the same
// scenario would have, for games in which the computer plays both sides.
// While they are set, a side's daily thinking, its battle plans and the
// battles it remembers use its own memory, and AIMemory points at the
// memory of the side that thinks last; the caller keeps the records and
// loads and saves them. Setting both to nullptr goes back to the one record.
void SetSideMemories(TAI* france, TAI* coalition);
// The side's own memory when one is set, else AIMemory.
TAI* SideMemory(int side);
// Points AIMemory at the side's own memory, when one is set.
void UseSideMemory(int side);

// The diary slot to reuse: the slot below 100 recorded days with the fewest
// (lowest on ties); 0 when every slot has 100 or more.
Word FindWeakestHistory();
// The same, but always a slot 1..16: with every slot full, the slot with
// the fewest recorded days.
Word WeakestHistorySlot();
// Sets the running game's slot; a slot outside 1..16 is replaced by
// WeakestHistorySlot. Returns the slot set (0 without a memory).
Word SetHistoryGameNumber(Word slot);

// Records today in the diary and advances the slot.
void UpdateGameTurn();
void RecordCityHistory(Word game, Word turn);
void CountTurnMatch(Word game, Word turn);
// The past game that best matches today, 0 none.
Word OverallHistoryCheck();
// Fills the towns' assumed and predicted enemy strengths from that game.
void ModifyOrdersForPast(Word side, Word game);
// Records the pitched battle of the slot in the library; decidedRound is the
// round that decided it. `side` is the computer side remembering it: with a
// memory of its own the battle goes into that memory and is scored for that
// side; otherwise (and with side 0) it is scored for the computer side, the
// Coalition when the computer plays both.
void SaveBattleLibrary(const TBattleList& slot, Word decidedRound, Word side = 0);

}  // namespace talvar
