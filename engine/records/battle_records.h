// Battle slots: every battle of a day lives in one TBattleList of the campaign
// record's BtlList table, so the slots travel in every saved game and
// play-by-e-mail file. Sides are indexed 1 (France) and 2 (the Coalition).
// A slot is in use exactly when xx and yy are both non-zero.
#pragma once

#include "engine/records/types.h"

namespace talvar {

// Sizes of the slot's tables.
inline constexpr int kBtlDvnsMax = 50;      // divisions per side in Committed / AllDvns
inline constexpr int kBtlCorpsMax = 20;     // corps per side in BtlCorps
inline constexpr int kBtlRounds = 4;        // rounds of a pitched battle at most
inline constexpr int kBtlPlaybackLast = 200;  // battle log lines 0..200
inline constexpr int kBtlLineLength = 48;   // characters of a battle log line

// Kinds of slot (TBattleList::btltype). 5 and 6 are never set.
inline constexpr Word kBtlEmpty = 0;
inline constexpr Word kBtlPitched = 1;
inline constexpr Word kBtlCavalryEven = 2;      // cavalry action, no bonus
inline constexpr Word kBtlCavalrySide1Plus2 = 3; // cavalry action, side 1 +2
inline constexpr Word kBtlCavalrySide2Plus2 = 4; // cavalry action, side 2 +2
inline constexpr Word kBtlSide2Withdraws = 7;   // side 2's divisions withdraw
inline constexpr Word kBtlSide1Withdraws = 8;   // side 1's divisions withdraw

// Outcome (TBattleList::WinSd).
inline constexpr Word kWinUndecided = 0;
inline constexpr Word kWinFrance = 1;
inline constexpr Word kWinCoalition = 2;
inline constexpr Word kWinDraw = 3;

// Battle plans (TBattleList::BattlePlan): 1..4 for the defender, 5..9 for
// the attacker, 10 hands the battle to miniatures.
inline constexpr Word kPlanDefWithdraw = 1;
inline constexpr Word kPlanDefend = 2;
inline constexpr Word kPlanDefendInDepth = 3;
inline constexpr Word kPlanCounterAttack = 4;
inline constexpr Word kPlanAtkWithdraw = 5;
inline constexpr Word kPlanProbingAttack = 6;
inline constexpr Word kPlanEscalatingAssault = 7;
inline constexpr Word kPlanHastyAttack = 8;
inline constexpr Word kPlanFrontalAssault = 9;
inline constexpr Word kPlanMiniatures = 10;

// Neutral values of the modifiers.
inline constexpr Integer kCommandModNeutral = 50;  // TBTLCrp::CommandMod, x1.0
inline constexpr Integer kBonusModNeutral = 0;     // TBattleList::BonusMod

#pragma pack(push, 1)

// One line of the battle log, 49 bytes.
using TBtlLine = ShortString<kBtlLineLength>;

// One corps of one side in a battle, 8 bytes.
struct TBTLCrp {
    Word pcrp;          // corps (CrpsHQ); 0 the divisions of no corps, or empty
    Integer CommandMod; // command execution as a percentage of 50 (50 = x1.0)
    Boolean flank;      // enters on the enemy's flank
    Boolean committed;  // the flank corps has arrived and been announced
};

// One division of one side in a battle, 12 bytes.
struct TBtlDvn {
    Word pdvn;     // division (Dvn); 0 empty entry
    Word arrival;  // hour of arrival, then round of arrival (0 present at the start)
    Word CV;       // Strngth when listed
    Word Fatigue;
    Word Morale;   // TacticalMorale when listed
    Word Losses;
};

// Per side, per round: X[side][round].
template <typename T>
using TBtlSideRounds = Table<Table<T, 1, kBtlRounds>, 1, 2>;

// One battle slot, 12,753 bytes.
struct TBattleList {
    Word btltype;                    // kind of battle, 0 empty
    Word xx;                         // column of the battle hex, 0 empty or cancelled
    Word yy;                         // row of the battle hex, 0 empty or cancelled
    Table<Word, 1, 2> CorpsNmbr;     // corps entries of each side in BtlCorps
    Table<Word, 1, 2> ResolVal;
    Table<Word, 1, 2> BattleLdrshp;  // Combat rating of each side's commander
    Table<Word, 1, 2> BattleLdrs;    // commander (Ldrs) of each side, 0 not chosen
    Table<Word, 1, 2> ArtyTotal;     // artillery strength points at the hex
    Table<Word, 1, 2> CavTotal;      // cavalry strength points at the hex
    Table<Word, 1, 2> InfTotal;      // infantry strength points at the hex
    Word CavSd;                      // side with cavalry superiority, 0 none
    Word CavSuper;                   // its level: 2, 3 or 4
    Word Terrain;                    // terrain code of the battle hex
    Word FortMod;                    // fortification of the town, 0 none
    Word AtkSd;                      // attacking side
    Word WinSd;                      // 0 undecided, 1 France, 2 Coalition, 3 draw
    Word CrossedRiver;               // side that mostly crossed a river, 0 none or tie
    Word StartTime;                  // hour the pitched battle starts
    Word FinalRound;                 // rounds of the pitched battle, 1..4
    Word Round;                      // round being fought, 0 not started
    Word ActvSide;
    TBtlSideRounds<Integer> BonusMod;    // fire dice x (BonusMod + 50) / 50
    TBtlSideRounds<Word> BtlIntensity;   // 0..4
    Word PursuitStn;
    // [entry][side]
    Table<Table<TBtlDvn, 1, 2>, 1, kBtlDvnsMax> Committed;  // divisions on the field
    Table<Table<TBtlDvn, 1, 2>, 1, kBtlDvnsMax> AllDvns;    // order of battle
    Table<Table<TBTLCrp, 1, 2>, 1, kBtlCorpsMax> BtlCorps;  // corps taking part
    Table<Word, 1, 2> Leaders;       // commanders as the battle routines use them
    Table<Word, 1, 2> CommandPts;    // commander's Combat rating
    Table<Word, 1, 2> TotalUnits;    // divisions at the battle hex at set-up
    Table<Word, 1, 2> BattlePlan;    // plan of each side, 1..10
    Table<Word, 1, 2> RedoubtBonus;
    TBtlSideRounds<Word> ArtyHits;   // hits from the enemy's artillery
    TBtlSideRounds<Word> CavHits;    // ... from cavalry
    TBtlSideRounds<Word> InfHits;    // ... from infantry
    Table<Word, 1, 2> Casualties;    // running total of losses
    Table<Word, 1, 2> Broken;        // divisions destroyed or routed off the field
    Word NumberOfLines;              // lines written to the battle log
    Table<TBtlLine, 0, kBtlPlaybackLast> BtlPlayback;  // the battle log

    bool InUse() const { return xx != 0 && yy != 0; }
};

#pragma pack(pop)

static_assert(sizeof(TBtlLine) == 49);

static_assert(sizeof(TBTLCrp) == 8);
static_assert(TALVAR_OFFSET(TBTLCrp, pcrp) == 0);
static_assert(TALVAR_OFFSET(TBTLCrp, CommandMod) == 2);
static_assert(TALVAR_OFFSET(TBTLCrp, flank) == 6);
static_assert(TALVAR_OFFSET(TBTLCrp, committed) == 7);

static_assert(sizeof(TBtlDvn) == 12);
static_assert(TALVAR_OFFSET(TBtlDvn, pdvn) == 0);
static_assert(TALVAR_OFFSET(TBtlDvn, arrival) == 2);
static_assert(TALVAR_OFFSET(TBtlDvn, CV) == 4);
static_assert(TALVAR_OFFSET(TBtlDvn, Fatigue) == 6);
static_assert(TALVAR_OFFSET(TBtlDvn, Morale) == 8);
static_assert(TALVAR_OFFSET(TBtlDvn, Losses) == 10);

static_assert(sizeof(TBattleList) == 12753);
static_assert(TALVAR_OFFSET(TBattleList, btltype) == 0);
static_assert(TALVAR_OFFSET(TBattleList, xx) == 2);
static_assert(TALVAR_OFFSET(TBattleList, yy) == 4);
static_assert(TALVAR_OFFSET(TBattleList, CorpsNmbr) == 6);
static_assert(TALVAR_OFFSET(TBattleList, ResolVal) == 10);
static_assert(TALVAR_OFFSET(TBattleList, BattleLdrshp) == 14);
static_assert(TALVAR_OFFSET(TBattleList, BattleLdrs) == 18);
static_assert(TALVAR_OFFSET(TBattleList, ArtyTotal) == 22);
static_assert(TALVAR_OFFSET(TBattleList, CavTotal) == 26);
static_assert(TALVAR_OFFSET(TBattleList, InfTotal) == 30);
static_assert(TALVAR_OFFSET(TBattleList, CavSd) == 34);
static_assert(TALVAR_OFFSET(TBattleList, CavSuper) == 36);
static_assert(TALVAR_OFFSET(TBattleList, Terrain) == 38);
static_assert(TALVAR_OFFSET(TBattleList, FortMod) == 40);
static_assert(TALVAR_OFFSET(TBattleList, AtkSd) == 42);
static_assert(TALVAR_OFFSET(TBattleList, WinSd) == 44);
static_assert(TALVAR_OFFSET(TBattleList, CrossedRiver) == 46);
static_assert(TALVAR_OFFSET(TBattleList, StartTime) == 48);
static_assert(TALVAR_OFFSET(TBattleList, FinalRound) == 50);
static_assert(TALVAR_OFFSET(TBattleList, Round) == 52);
static_assert(TALVAR_OFFSET(TBattleList, ActvSide) == 54);
static_assert(TALVAR_OFFSET(TBattleList, BonusMod) == 56);
static_assert(TALVAR_OFFSET(TBattleList, BtlIntensity) == 88);
static_assert(TALVAR_OFFSET(TBattleList, PursuitStn) == 104);
static_assert(TALVAR_OFFSET(TBattleList, Committed) == 106);
static_assert(TALVAR_OFFSET(TBattleList, AllDvns) == 1306);
static_assert(TALVAR_OFFSET(TBattleList, BtlCorps) == 2506);
static_assert(TALVAR_OFFSET(TBattleList, Leaders) == 2826);
static_assert(TALVAR_OFFSET(TBattleList, CommandPts) == 2830);
static_assert(TALVAR_OFFSET(TBattleList, TotalUnits) == 2834);
static_assert(TALVAR_OFFSET(TBattleList, BattlePlan) == 2838);
static_assert(TALVAR_OFFSET(TBattleList, RedoubtBonus) == 2842);
static_assert(TALVAR_OFFSET(TBattleList, ArtyHits) == 2846);
static_assert(TALVAR_OFFSET(TBattleList, CavHits) == 2862);
static_assert(TALVAR_OFFSET(TBattleList, InfHits) == 2878);
static_assert(TALVAR_OFFSET(TBattleList, Casualties) == 2894);
static_assert(TALVAR_OFFSET(TBattleList, Broken) == 2898);
static_assert(TALVAR_OFFSET(TBattleList, NumberOfLines) == 2902);
static_assert(TALVAR_OFFSET(TBattleList, BtlPlayback) == 2904);
// Last elements of the nested tables.
static_assert(TALVAR_OFFSET(TBattleList, BonusMod.e[1].e[3]) == 84);
static_assert(TALVAR_OFFSET(TBattleList, Committed.e[49].e[1]) == 1306 - 12);
static_assert(TALVAR_OFFSET(TBattleList, AllDvns.e[49].e[1]) == 2506 - 12);
static_assert(TALVAR_OFFSET(TBattleList, BtlCorps.e[19].e[1]) == 2826 - 8);
static_assert(TALVAR_OFFSET(TBattleList, BtlPlayback.e[200]) == 12753 - 49);

}  // namespace talvar
