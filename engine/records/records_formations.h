// Records of the command hierarchy: leaders, army and corps headquarters,
// divisions and the trail entry their movement leaves. They are element types
// of the campaign record's tables, so each layout is part of the game file:
// packed, little-endian, every field at a fixed offset checked below.
//
// References between records are table indexes, 0 meaning none. Fields named
// Temp... hold the order being composed in the main window; they take effect
// only when a messenger carries it and the order is accepted. Reported...
// fields hold what the own army headquarters last heard through general
// reports, EnemyReported... what the enemy last saw. The fields from
// isFriendlyHQ to the end of TArmy and TCorps are the computer opponent's
// working facts, rebuilt each day for a computer side.
#pragma once

#include "engine/records/records_date.h"
#include "engine/records/types.h"

namespace talvar {

// ---------------------------------------------------------------------------
// Code tables of the formation fields.

// TrType: troop type of a division.
constexpr Byte kTroopNone = 0;  // cleared
constexpr Byte kTroopInfantry = 1;
constexpr Byte kTroopCavalry = 2;
constexpr Byte kTroopArtillery = 3;
constexpr Byte kTroopEngineers = 4;  // can build and wreck bridges

// Ntn: nation. The icon list is chosen by side 1 (French icons), else by
// nation (Austrian or Russian).
constexpr Byte kNationFrench = 2;
constexpr Byte kNationAustrian = 3;
constexpr Byte kNationRussian = 5;

// Quality of a division.
constexpr Byte kQualityIrregular = 0;
constexpr Byte kQualityGreen = 1;
constexpr Byte kQualityRegular = 2;
constexpr Byte kQualityVeteran = 3;
constexpr Byte kQualityElite = 4;

// TacticalMorale 0..12, read in bands: 0 shattered, 1..3 wavering, 4..6
// brittle, 7..9 steady, 10..12 confident. Each constant is the lowest value
// of its band.
constexpr Byte kMoraleShattered = 0;
constexpr Byte kMoraleWavering = 1;
constexpr Byte kMoraleBrittle = 4;
constexpr Byte kMoraleSteady = 7;
constexpr Byte kMoraleConfident = 10;
constexpr Byte kMoraleMax = 12;

// Fatigue: below 5 fresh, 5..9 tired, 10 and more exhausted. Battles, marches
// and retreats raise it to at most kFatigueMax.
constexpr Word kFatigueTired = 5;
constexpr Word kFatigueExhausted = 10;
constexpr Word kFatigueMax = 12;

// CurStance and TempStance of a division.
constexpr Byte kStanceRout = 0;
constexpr Byte kStanceFallBack = 1;
constexpr Byte kStanceDefend = 2;
constexpr Byte kStanceEngage = 3;
constexpr Byte kStanceScreen = 4;  // cavalry
constexpr Byte kStanceBuildBridge = 5;
constexpr Byte kStanceDemolishBridge = 6;

// CrpStance and TempStance of a corps.
constexpr Byte kCrpStanceShattered = 0;
constexpr Byte kCrpStanceFallBack = 1;
constexpr Byte kCrpStanceHold = 2;
constexpr Byte kCrpStanceEngage = 3;

// Urgency and TempUrgency of corps and divisions. The computer opponent's
// orders also use the values in between (3, 5 and 7).
constexpr Byte kUrgencyCautious = 1;
constexpr Byte kUrgencySlow = 2;
constexpr Byte kUrgencyRegular = 4;
constexpr Byte kUrgencyQuick = 6;
constexpr Byte kUrgencyForced = 8;
constexpr Byte kUrgencyToTheGuns = 9;  // marching to the sound of the guns

// Action[1..3] of a division: its last decisions.
constexpr Word kActionNone = 0;
constexpr Word kActionMarch = 1;
constexpr Word kActionEngage = 2;
constexpr Word kActionRest = 3;
constexpr Word kActionEngineerWork = 4;

// EntryTurn of armies, corps and divisions: 0 on the map; 1..149 days until
// arrival, counted down each day; 150..200 waiting without counting; 201..210
// counted down only on days when the arrival condition holds; 254 removed
// from play.
constexpr Byte kEntryOnMap = 0;
constexpr Byte kEntryCountdownFirst = 1;
constexpr Byte kEntryCountdownLast = 149;
constexpr Byte kEntryWaitFirst = 150;
constexpr Byte kEntryWaitLast = 200;
constexpr Byte kEntryConditionalFirst = 201;
constexpr Byte kEntryConditionalLast = 210;
constexpr Byte kEntryRemoved = 254;

// CbtMode of a division.
constexpr Word kCbtEngaged = 1;
constexpr Word kCbtNotEngaged = 3;

// CurGoal of a computer-run corps (4 is not used).
constexpr Word kGoalNone = 0;
constexpr Word kGoalRetreatToLOC = 1;  // retreat to the line of communication
constexpr Word kGoalHold = 2;
constexpr Word kGoalProtect = 3;
constexpr Word kGoalConcentrate = 5;
constexpr Word kGoalSupport = 6;
constexpr Word kGoalAttack = 7;
constexpr Word kGoalReconnoitre = 8;

// TempNewSup of a corps: a town index, or this value to end independent
// operations.
constexpr Word kEndIndependentOps = 255;

// Route entries are directions 1..6; an entry of 0 ends the route even when
// later entries hold directions.
constexpr Byte kRouteEnd = 0;

// Drops a stored route's first step, the one just made: the entries after it
// move up one place and, with `endLast`, the table's last entry is refilled
// with the route's end, so that no direction is ever taken twice.
template <typename T, int Lo, int Hi>
void DropFirstStep(Table<T, Lo, Hi>& route, bool endLast = true) {
    for (int k = Lo; k < Hi; ++k) route[k] = route[k + 1];
    if (endLast) route[Hi] = kRouteEnd;
}

// ---------------------------------------------------------------------------
// Records.

#pragma pack(push, 1)

// One step of a trail (Playback of TArmy, TCorps and TDivision). An entry
// whose direction is 0 is empty.
struct TLocation {
    Word x;  // Column of the hex left by the step.
    Word y;  // Row of the hex left by the step.
    Word hour;  // Pulse of the step (0..24).
    Word dir;  // Direction of the step, 1..6; 0 marks an empty entry.
};
static_assert(sizeof(TLocation) == 8);
static_assert(TALVAR_OFFSET(TLocation, x) == 0);
static_assert(TALVAR_OFFSET(TLocation, y) == 2);
static_assert(TALVAR_OFFSET(TLocation, hour) == 4);
static_assert(TALVAR_OFFSET(TLocation, dir) == 6);

// A leader (table Ldrs[1..34]).
struct TLeaders {
    ShortString<19> Name;  // Leader's name.
    Boolean Active;  // The leader is in play.
    Byte Side;  // 0..2: Side of the leader.
    Word Ntn;  // Nation: 2 French, 3 Austrian, 5 Russian.
    Word Rank;  // Not used.
    Word Assigned;  // Cleared when the leader's corps is removed; nothing reads it.
    Byte Inspire;  // 0..10: Inspiration rating.
    Byte Combat;  // 0..10: Combat rating.
    Byte Admin;  // 0..10: Administration rating.
};
static_assert(sizeof(TLeaders) == 31);
static_assert(TALVAR_OFFSET(TLeaders, Name) == 0);
static_assert(TALVAR_OFFSET(TLeaders, Active) == 20);
static_assert(TALVAR_OFFSET(TLeaders, Side) == 21);
static_assert(TALVAR_OFFSET(TLeaders, Ntn) == 22);
static_assert(TALVAR_OFFSET(TLeaders, Rank) == 24);
static_assert(TALVAR_OFFSET(TLeaders, Assigned) == 26);
static_assert(TALVAR_OFFSET(TLeaders, Inspire) == 28);
static_assert(TALVAR_OFFSET(TLeaders, Combat) == 29);
static_assert(TALVAR_OFFSET(TLeaders, Admin) == 30);

// An army headquarters (table ArmyHQ[1..2], one per side).
struct TArmy {
    ShortString<17> Name;  // Army's name.
    // The army is in communication with its communication centre; every army is set in
    // communication at the start of a play-by-e-mail day.
    Boolean InComm;
    Boolean Human;  // Not used.
    Boolean Active;  // The army headquarters is in play.
    // The army has lost its line of communication; cleared when a new communication centre is set.
    Boolean NoLOC;
    Byte EntryTurn;  // 0..254: Arrival countdown (kEntry... codes).
    Byte Inspire;  // 0..10: Inspiration rating of its commander.
    Byte Combat;  // 0..10: Combat rating.
    Byte Admin;  // 0..10: Administration rating.
    Word LX;  // Column of the headquarters.
    Word LY;  // Row of the headquarters.
    Word OX;  // Column of the army's objective (set at once by the player).
    Word OY;  // Row of the army's objective.
    Word EnterPtX;  // Column where the army's reinforcements and daily supply wagons enter.
    Word EnterPtY;  // Row of that entry point.
    Byte Leader;  // 0..34: Its leader in Ldrs, 0 none.
    Byte Side;  // 0..2: Side of the army.
    Byte Ntn;  // Nation (0..7; kNation... codes).
    Byte CommSource;  // 0..52: Communication centre and supply source, a town in Cities, 0 none.
    Byte HospitalLocn;  // 0..52: Hospital town in Cities, 0 none.
    // Replacement rate 1..3: each day the pool grows by a draw of 0..1, 0..2 or 0..3.
    Word ReplaceLevel;
    Word Replacements;  // Pool of replacement strength points.
    Word Troops;  // Not used.
    Word Guns;  // Not used.
    Word NbrBrgd;  // Number of its divisions, recomputed daily.
    Word NbrCrp;  // Number of its corps, recomputed daily.
    Integer AiStance;  // Not used.
    Word AttachHQ;  // Corps in CrpsHQ whose headquarters the army headquarters follows, 0 none.
    Word UnreadReports;  // Number of delivered battle and capture reports not yet read.
    Word Pic;  // Icon index in its nation's icon list.
    Word StartX;  // Column at the start of the day's movement.
    Word StartY;  // Row at the start of the day's movement.
    // Trail of the day's headquarters steps, 10 entries of TLocation.
    Table<TLocation, 1, 10> Playback;
    Boolean isFriendlyHQ;  // Computer opponent fact.
    Boolean isEnemyHQ;  // Computer opponent fact.
    Boolean isAvailable;  // Computer opponent fact.
    Boolean isSupplyRouteExists;  // Computer opponent fact.
    Boolean inBattle;  // Computer opponent fact.
    Boolean Retreating;  // Computer opponent: the army retreats.
    Boolean CutOffOps;  // Computer opponent: the army is cut off.
    Boolean ThreatOps;  // Computer opponent: its line of communication is threatened.
    Word hasCavalry;  // Computer opponent: number of cavalry divisions.
    Word isLocation;  // Computer opponent: nearest town.
    Word ConcentrateAt;  // Computer opponent: town to concentrate at.
    Word RetreatTo;  // Computer opponent: town to retreat to.
    Word ThreatX;  // Computer opponent: column of the threat.
    Word ThreatY;  // Computer opponent: row of the threat.
    Word OOSThreat;  // Computer opponent: out-of-supply threat measure.
};
static_assert(sizeof(TArmy) == 171);
static_assert(TALVAR_OFFSET(TArmy, Name) == 0);
static_assert(TALVAR_OFFSET(TArmy, InComm) == 18);
static_assert(TALVAR_OFFSET(TArmy, Human) == 19);
static_assert(TALVAR_OFFSET(TArmy, Active) == 20);
static_assert(TALVAR_OFFSET(TArmy, NoLOC) == 21);
static_assert(TALVAR_OFFSET(TArmy, EntryTurn) == 22);
static_assert(TALVAR_OFFSET(TArmy, Inspire) == 23);
static_assert(TALVAR_OFFSET(TArmy, Combat) == 24);
static_assert(TALVAR_OFFSET(TArmy, Admin) == 25);
static_assert(TALVAR_OFFSET(TArmy, LX) == 26);
static_assert(TALVAR_OFFSET(TArmy, LY) == 28);
static_assert(TALVAR_OFFSET(TArmy, OX) == 30);
static_assert(TALVAR_OFFSET(TArmy, OY) == 32);
static_assert(TALVAR_OFFSET(TArmy, EnterPtX) == 34);
static_assert(TALVAR_OFFSET(TArmy, EnterPtY) == 36);
static_assert(TALVAR_OFFSET(TArmy, Leader) == 38);
static_assert(TALVAR_OFFSET(TArmy, Side) == 39);
static_assert(TALVAR_OFFSET(TArmy, Ntn) == 40);
static_assert(TALVAR_OFFSET(TArmy, CommSource) == 41);
static_assert(TALVAR_OFFSET(TArmy, HospitalLocn) == 42);
static_assert(TALVAR_OFFSET(TArmy, ReplaceLevel) == 43);
static_assert(TALVAR_OFFSET(TArmy, Replacements) == 45);
static_assert(TALVAR_OFFSET(TArmy, Troops) == 47);
static_assert(TALVAR_OFFSET(TArmy, Guns) == 49);
static_assert(TALVAR_OFFSET(TArmy, NbrBrgd) == 51);
static_assert(TALVAR_OFFSET(TArmy, NbrCrp) == 53);
static_assert(TALVAR_OFFSET(TArmy, AiStance) == 55);
static_assert(TALVAR_OFFSET(TArmy, AttachHQ) == 59);
static_assert(TALVAR_OFFSET(TArmy, UnreadReports) == 61);
static_assert(TALVAR_OFFSET(TArmy, Pic) == 63);
static_assert(TALVAR_OFFSET(TArmy, StartX) == 65);
static_assert(TALVAR_OFFSET(TArmy, StartY) == 67);
static_assert(TALVAR_OFFSET(TArmy, Playback) == 69);
static_assert(TALVAR_OFFSET(TArmy, isFriendlyHQ) == 149);
static_assert(TALVAR_OFFSET(TArmy, isEnemyHQ) == 150);
static_assert(TALVAR_OFFSET(TArmy, isAvailable) == 151);
static_assert(TALVAR_OFFSET(TArmy, isSupplyRouteExists) == 152);
static_assert(TALVAR_OFFSET(TArmy, inBattle) == 153);
static_assert(TALVAR_OFFSET(TArmy, Retreating) == 154);
static_assert(TALVAR_OFFSET(TArmy, CutOffOps) == 155);
static_assert(TALVAR_OFFSET(TArmy, ThreatOps) == 156);
static_assert(TALVAR_OFFSET(TArmy, hasCavalry) == 157);
static_assert(TALVAR_OFFSET(TArmy, isLocation) == 159);
static_assert(TALVAR_OFFSET(TArmy, ConcentrateAt) == 161);
static_assert(TALVAR_OFFSET(TArmy, RetreatTo) == 163);
static_assert(TALVAR_OFFSET(TArmy, ThreatX) == 165);
static_assert(TALVAR_OFFSET(TArmy, ThreatY) == 167);
static_assert(TALVAR_OFFSET(TArmy, OOSThreat) == 169);

// A corps headquarters (table CrpsHQ[1..22]).
struct TCorps {
    ShortString<4> ID;  // Short designation.
    Boolean Active;  // The corps is in play.
    // Set by every accepted order; corps thinking sends division orders only while it is set.
    Boolean Actv;
    // The last order came from the computer opponent; selects the computer variants of corps
    // thinking.
    Boolean AIControl;
    Boolean RestDay;  // The corps rests this day.
    Boolean OrderRest;  // Ordered to rest.
    Boolean OrderToGuns;  // Ordered to march to the sound of the guns.
    Boolean ReportedOrderToGuns;  // The army headquarters' picture of OrderToGuns.
    Word LX;  // Column of the headquarters.
    Word LY;  // Row of the headquarters.
    Byte Leader;  // 0..34: Its leader in Ldrs, 0 none.
    Byte Side;  // 0..2: Side of the corps.
    Byte Army;  // 0..2: Its army, 0 none.
    Byte Inspire;  // 0..10: Inspiration rating.
    Byte Combat;  // 0..10: Combat rating.
    Byte Admin;  // 0..10: Administration rating; order acceptance tests it.
    Word Urgency;  // March urgency (kUrgency... codes).
    Byte CrpStance;  // 0..3: Corps stance (kCrpStance... codes).
    // Columns of the objective and two waypoints, entries 1..3 in the order they are to be reached;
    // 0 none.
    Table<Word, 1, 3> OX;
    Table<Word, 1, 3> OY;  // Rows of the objective and waypoints.
    Word TempOX;  // Pending order: objective column.
    Word TempOY;  // Pending order: objective row.
    Word TempUrgency;  // Pending order: urgency (kUrgency... codes).
    Word TempStance;  // Pending order: stance (kCrpStance... codes).
    // Pending order: independent-operations depot town; kEndIndependentOps ends independent
    // operations.
    Word TempNewSup;
    Boolean TempRest;  // Pending order: rest.
    Boolean TempMarchGuns;  // Pending order: march to the guns.
    Word CurDepot;  // Depot town that supplies the corps, 0 none.
    Word SepDepot;  // Depot town of independent operations, 0 none.
    Byte EntryTurn;  // 0..254: Arrival countdown (kEntry... codes).
    Word Ntn;  // Nation (2 French, 3 Austrian, 5 Russian).
    Word CrySupplies;  // Supplies carried by the corps.
    Word BreakPt;  // Command stress at which the corps shatters.
    Word CommandStress;  // Accumulated command stress.
    SByte Confidence;  // -3..3: Corps confidence.
    Byte AvgMorale;  // 0..12: Mean morale of its divisions, recomputed daily.
    Word AvgFatigue;  // Mean fatigue of its divisions.
    Word Infantry;  // Infantry strength points of its divisions.
    Word Cavalry;  // Cavalry strength points.
    Word Guns;  // Artillery strength points.
    Word Stragglers;  // Stragglers of its divisions.
    Word Wounded;  // Wounded of its divisions.
    Word StartOfDayInfantry;  // Infantry at the start of the day.
    Word StartOfDayCavalry;  // Cavalry at the start of the day.
    Word StartOfDayGuns;  // Guns at the start of the day.
    Word NbrBrgd;  // Number of its divisions.
    Word RetreatTown;  // Town to retreat to, 0 none.
    Word TempRetreat;  // Pending order: retreat town.
    Word ReportedX;  // Army headquarters' picture (general reports): column.
    Word ReportedY;  // Picture: row.
    Word ReportedMorale;  // Picture: morale.
    Word ReportedCrpStance;  // Picture: stance.
    Word ReportedSpls;  // Picture: supplies.
    Word ReportedDepot;  // Picture: depot town.
    Word ReportedCommandStress;  // Picture: command stress.
    Word ReportedInfantry;  // Picture: infantry.
    Word ReportedCavalry;  // Picture: cavalry.
    Word ReportedGuns;  // Picture: artillery.
    Word ReportedFatigue;  // Picture: fatigue.
    TDate ReceivedOrders;  // Date of the last accepted order.
    Table<Byte, 1, 100> Route;  // Planned route of the headquarters as directions 1..6, 0 ends it.
    Word StartX;  // Column at the start of the day's movement.
    Word StartY;  // Row at the start of the day's movement.
    // Trail of the day's headquarters steps, 10 entries of TLocation.
    Table<TLocation, 1, 10> Playback;
    Word Pic;  // Icon index.
    Boolean isFriendlyHQ;  // Computer opponent fact.
    Boolean isEnemyHQ;  // Computer opponent fact.
    Boolean isAvailable;  // Computer opponent fact.
    Boolean isSupplyRouteExists;  // Computer opponent fact.
    Boolean inBattle;  // Computer opponent fact.
    Boolean WithArmy;  // Computer opponent fact.
    Boolean CutOff;  // Computer opponent: the corps is cut off.
    Word hasCavalry;  // Computer opponent: number of cavalry divisions.
    Word isLocation;  // Computer opponent: nearest town.
    Word Objective;  // Computer opponent: objective town.
    Word CurGoal;  // Computer opponent: current goal (kGoal... codes).
    Word Supporting;  // Computer opponent: corps it supports.
    Word ObjValu;  // Computer opponent: value of the objective.
    Word NeedsReinfs;  // Computer opponent: reinforcement need.
    Word CutOffX;  // Computer opponent: column of the cut-off point.
    Word CutOffY;  // Computer opponent: row of the cut-off point.
    Word DelayCorps;  // Computer opponent: the corps this one waits for.
};
static_assert(sizeof(TCorps) == 327);
static_assert(TALVAR_OFFSET(TCorps, ID) == 0);
static_assert(TALVAR_OFFSET(TCorps, Active) == 5);
static_assert(TALVAR_OFFSET(TCorps, Actv) == 6);
static_assert(TALVAR_OFFSET(TCorps, AIControl) == 7);
static_assert(TALVAR_OFFSET(TCorps, RestDay) == 8);
static_assert(TALVAR_OFFSET(TCorps, OrderRest) == 9);
static_assert(TALVAR_OFFSET(TCorps, OrderToGuns) == 10);
static_assert(TALVAR_OFFSET(TCorps, ReportedOrderToGuns) == 11);
static_assert(TALVAR_OFFSET(TCorps, LX) == 12);
static_assert(TALVAR_OFFSET(TCorps, LY) == 14);
static_assert(TALVAR_OFFSET(TCorps, Leader) == 16);
static_assert(TALVAR_OFFSET(TCorps, Side) == 17);
static_assert(TALVAR_OFFSET(TCorps, Army) == 18);
static_assert(TALVAR_OFFSET(TCorps, Inspire) == 19);
static_assert(TALVAR_OFFSET(TCorps, Combat) == 20);
static_assert(TALVAR_OFFSET(TCorps, Admin) == 21);
static_assert(TALVAR_OFFSET(TCorps, Urgency) == 22);
static_assert(TALVAR_OFFSET(TCorps, CrpStance) == 24);
static_assert(TALVAR_OFFSET(TCorps, OX) == 25);
static_assert(TALVAR_OFFSET(TCorps, OY) == 31);
static_assert(TALVAR_OFFSET(TCorps, TempOX) == 37);
static_assert(TALVAR_OFFSET(TCorps, TempOY) == 39);
static_assert(TALVAR_OFFSET(TCorps, TempUrgency) == 41);
static_assert(TALVAR_OFFSET(TCorps, TempStance) == 43);
static_assert(TALVAR_OFFSET(TCorps, TempNewSup) == 45);
static_assert(TALVAR_OFFSET(TCorps, TempRest) == 47);
static_assert(TALVAR_OFFSET(TCorps, TempMarchGuns) == 48);
static_assert(TALVAR_OFFSET(TCorps, CurDepot) == 49);
static_assert(TALVAR_OFFSET(TCorps, SepDepot) == 51);
static_assert(TALVAR_OFFSET(TCorps, EntryTurn) == 53);
static_assert(TALVAR_OFFSET(TCorps, Ntn) == 54);
static_assert(TALVAR_OFFSET(TCorps, CrySupplies) == 56);
static_assert(TALVAR_OFFSET(TCorps, BreakPt) == 58);
static_assert(TALVAR_OFFSET(TCorps, CommandStress) == 60);
static_assert(TALVAR_OFFSET(TCorps, Confidence) == 62);
static_assert(TALVAR_OFFSET(TCorps, AvgMorale) == 63);
static_assert(TALVAR_OFFSET(TCorps, AvgFatigue) == 64);
static_assert(TALVAR_OFFSET(TCorps, Infantry) == 66);
static_assert(TALVAR_OFFSET(TCorps, Cavalry) == 68);
static_assert(TALVAR_OFFSET(TCorps, Guns) == 70);
static_assert(TALVAR_OFFSET(TCorps, Stragglers) == 72);
static_assert(TALVAR_OFFSET(TCorps, Wounded) == 74);
static_assert(TALVAR_OFFSET(TCorps, StartOfDayInfantry) == 76);
static_assert(TALVAR_OFFSET(TCorps, StartOfDayCavalry) == 78);
static_assert(TALVAR_OFFSET(TCorps, StartOfDayGuns) == 80);
static_assert(TALVAR_OFFSET(TCorps, NbrBrgd) == 82);
static_assert(TALVAR_OFFSET(TCorps, RetreatTown) == 84);
static_assert(TALVAR_OFFSET(TCorps, TempRetreat) == 86);
static_assert(TALVAR_OFFSET(TCorps, ReportedX) == 88);
static_assert(TALVAR_OFFSET(TCorps, ReportedY) == 90);
static_assert(TALVAR_OFFSET(TCorps, ReportedMorale) == 92);
static_assert(TALVAR_OFFSET(TCorps, ReportedCrpStance) == 94);
static_assert(TALVAR_OFFSET(TCorps, ReportedSpls) == 96);
static_assert(TALVAR_OFFSET(TCorps, ReportedDepot) == 98);
static_assert(TALVAR_OFFSET(TCorps, ReportedCommandStress) == 100);
static_assert(TALVAR_OFFSET(TCorps, ReportedInfantry) == 102);
static_assert(TALVAR_OFFSET(TCorps, ReportedCavalry) == 104);
static_assert(TALVAR_OFFSET(TCorps, ReportedGuns) == 106);
static_assert(TALVAR_OFFSET(TCorps, ReportedFatigue) == 108);
static_assert(TALVAR_OFFSET(TCorps, ReceivedOrders) == 110);
static_assert(TALVAR_OFFSET(TCorps, Route) == 114);
static_assert(TALVAR_OFFSET(TCorps, StartX) == 214);
static_assert(TALVAR_OFFSET(TCorps, StartY) == 216);
static_assert(TALVAR_OFFSET(TCorps, Playback) == 218);
static_assert(TALVAR_OFFSET(TCorps, Pic) == 298);
static_assert(TALVAR_OFFSET(TCorps, isFriendlyHQ) == 300);
static_assert(TALVAR_OFFSET(TCorps, isEnemyHQ) == 301);
static_assert(TALVAR_OFFSET(TCorps, isAvailable) == 302);
static_assert(TALVAR_OFFSET(TCorps, isSupplyRouteExists) == 303);
static_assert(TALVAR_OFFSET(TCorps, inBattle) == 304);
static_assert(TALVAR_OFFSET(TCorps, WithArmy) == 305);
static_assert(TALVAR_OFFSET(TCorps, CutOff) == 306);
static_assert(TALVAR_OFFSET(TCorps, hasCavalry) == 307);
static_assert(TALVAR_OFFSET(TCorps, isLocation) == 309);
static_assert(TALVAR_OFFSET(TCorps, Objective) == 311);
static_assert(TALVAR_OFFSET(TCorps, CurGoal) == 313);
static_assert(TALVAR_OFFSET(TCorps, Supporting) == 315);
static_assert(TALVAR_OFFSET(TCorps, ObjValu) == 317);
static_assert(TALVAR_OFFSET(TCorps, NeedsReinfs) == 319);
static_assert(TALVAR_OFFSET(TCorps, CutOffX) == 321);
static_assert(TALVAR_OFFSET(TCorps, CutOffY) == 323);
static_assert(TALVAR_OFFSET(TCorps, DelayCorps) == 325);

// A division (table Dvn[1..105]); the panels call a division a brigade.
struct TDivision {
    ShortString<15> Name;  // Division's name (the panels call a division a brigade).
    ShortString<4> ID;  // Short designation.
    // The division is on the map and in play; false before it arrives and after it is eliminated.
    Boolean Active;
    // An enemy division stands in its hex (set by sighting); battles are built from it.
    Boolean InContact;
    Boolean Known;  // The enemy sees it now.
    Boolean WasKnown;  // The enemy saw it before.
    Boolean Detached;  // Under the army's direct orders; corps thinking leaves it alone.
    Boolean HearGuns;  // Marching to the sound of the guns this hour.
    // Set at each step of the division: true when the step crossed a major river; battles count it.
    Boolean CrossRiver;
    Word LX;  // Column of its hex.
    Word LY;  // Row of its hex.
    Byte Side;  // 0..2: Side of the division.
    Word Ntn;  // Nation (2 French, 3 Austrian, 5 Russian).
    Byte Army;  // 0..2: Its army, 0 none.
    Byte Crp;  // 0..22: Its corps, 0 independent.
    Byte OrigCrp;  // 0..22: Corps it first belonged to; only the map drawing compares it.
    Table<Word, 1, 3> Action;  // Its last three decisions, newest first (kAction... codes).
    // Strength at the start of the scenario (read by the loss tests and the corps view).
    Word StartTotal;
    Word Strngth;  // Strength in strength points.
    Byte TrType;  // 0..4: Troop type (kTroop... codes).
    Word DaysWOSpls;  // Days without supplies.
    Byte Urgency;  // 0..25: March urgency (kUrgency... codes).
    Byte TacticalMorale;  // 0..12: Morale (kMorale... bands).
    Byte MovePulses;  // 0..20: Hours to wait before its next step.
    Word OX;  // Column of its objective.
    Word OY;  // Row of its objective.
    Byte EntryTurn;  // 0..254: Arrival countdown (kEntry... codes).
    Word Fatigue;  // Fatigue (kFatigue... bands).
    Byte Quality;  // 0..4: Quality (kQuality... codes).
    Byte CurStance;  // 0..6: Stance (kStance... codes).
    Word Losses;  // Losses in the battle being fought.
    Integer RetreatU;  // Hexes of retreat still to make.
    Word Wounded;  // Wounded, in strength points.
    Word Stragglers;  // Stragglers, in strength points.
    Word TempStance;  // Pending order: stance (kStance... codes).
    Word TempUrgency;  // Pending order: urgency (kUrgency... codes).
    Word TempOX;  // Pending order: objective column.
    Word TempOY;  // Pending order: objective row.
    Word TempBridge;  // Pending order: bridge to build or wreck.
    Word ReportedX;  // Own army headquarters' picture (general reports): column.
    Word ReportedY;  // Picture: row.
    Word ReportedMorale;  // Picture: morale.
    Word ReportedStance;  // Picture: stance.
    Word ReportedFatigue;  // Picture: fatigue.
    Word ReportedStrngth;  // Picture: strength.
    Word ReportedStragglers;  // Picture: stragglers.
    Word ReportedWounded;  // Picture: wounded.
    Word ReportedDaysWOSPls;  // Picture: days without supplies.
    Word EnemyReportedX;  // The enemy's picture (enemy reports): column.
    Word EnemyReportedY;  // Enemy's picture: row.
    Word EnemyReportedStrength;  // Enemy's picture: strength.
    Word MarchedX;  // Column of the hex it last left.
    Word MarchedY;  // Row of the hex it last left.
    Word StartX;  // Column at the start of the day's movement.
    Word StartY;  // Row at the start of the day's movement.
    Word BridgeNmbr;  // Bridge it works on, in Bridges.
    Word DemolishTime;  // Hours of demolition preparation done.
    // Trail of the day's steps, 10 entries of TLocation: movement fills entries 1..5, the replay
    // reads 1..5, battle set-up reads entries 10 down to 1 as arrival hours.
    Table<TLocation, 1, 10> Playback;
    Table<Byte, 1, 100> Route;  // Planned route as directions 1..6, 0 ends it.
    Word OrderDelay;  // Not used.
    Word Pic;  // Icon index in its nation's icon list.
    Boolean InBattle;  // Taking part in a battle this day.
    Word CbtMode;  // Battle mode: kCbtEngaged or kCbtNotEngaged.
};
static_assert(sizeof(TDivision) == 306);
static_assert(TALVAR_OFFSET(TDivision, Name) == 0);
static_assert(TALVAR_OFFSET(TDivision, ID) == 16);
static_assert(TALVAR_OFFSET(TDivision, Active) == 21);
static_assert(TALVAR_OFFSET(TDivision, InContact) == 22);
static_assert(TALVAR_OFFSET(TDivision, Known) == 23);
static_assert(TALVAR_OFFSET(TDivision, WasKnown) == 24);
static_assert(TALVAR_OFFSET(TDivision, Detached) == 25);
static_assert(TALVAR_OFFSET(TDivision, HearGuns) == 26);
static_assert(TALVAR_OFFSET(TDivision, CrossRiver) == 27);
static_assert(TALVAR_OFFSET(TDivision, LX) == 28);
static_assert(TALVAR_OFFSET(TDivision, LY) == 30);
static_assert(TALVAR_OFFSET(TDivision, Side) == 32);
static_assert(TALVAR_OFFSET(TDivision, Ntn) == 33);
static_assert(TALVAR_OFFSET(TDivision, Army) == 35);
static_assert(TALVAR_OFFSET(TDivision, Crp) == 36);
static_assert(TALVAR_OFFSET(TDivision, OrigCrp) == 37);
static_assert(TALVAR_OFFSET(TDivision, Action) == 38);
static_assert(TALVAR_OFFSET(TDivision, StartTotal) == 44);
static_assert(TALVAR_OFFSET(TDivision, Strngth) == 46);
static_assert(TALVAR_OFFSET(TDivision, TrType) == 48);
static_assert(TALVAR_OFFSET(TDivision, DaysWOSpls) == 49);
static_assert(TALVAR_OFFSET(TDivision, Urgency) == 51);
static_assert(TALVAR_OFFSET(TDivision, TacticalMorale) == 52);
static_assert(TALVAR_OFFSET(TDivision, MovePulses) == 53);
static_assert(TALVAR_OFFSET(TDivision, OX) == 54);
static_assert(TALVAR_OFFSET(TDivision, OY) == 56);
static_assert(TALVAR_OFFSET(TDivision, EntryTurn) == 58);
static_assert(TALVAR_OFFSET(TDivision, Fatigue) == 59);
static_assert(TALVAR_OFFSET(TDivision, Quality) == 61);
static_assert(TALVAR_OFFSET(TDivision, CurStance) == 62);
static_assert(TALVAR_OFFSET(TDivision, Losses) == 63);
static_assert(TALVAR_OFFSET(TDivision, RetreatU) == 65);
static_assert(TALVAR_OFFSET(TDivision, Wounded) == 69);
static_assert(TALVAR_OFFSET(TDivision, Stragglers) == 71);
static_assert(TALVAR_OFFSET(TDivision, TempStance) == 73);
static_assert(TALVAR_OFFSET(TDivision, TempUrgency) == 75);
static_assert(TALVAR_OFFSET(TDivision, TempOX) == 77);
static_assert(TALVAR_OFFSET(TDivision, TempOY) == 79);
static_assert(TALVAR_OFFSET(TDivision, TempBridge) == 81);
static_assert(TALVAR_OFFSET(TDivision, ReportedX) == 83);
static_assert(TALVAR_OFFSET(TDivision, ReportedY) == 85);
static_assert(TALVAR_OFFSET(TDivision, ReportedMorale) == 87);
static_assert(TALVAR_OFFSET(TDivision, ReportedStance) == 89);
static_assert(TALVAR_OFFSET(TDivision, ReportedFatigue) == 91);
static_assert(TALVAR_OFFSET(TDivision, ReportedStrngth) == 93);
static_assert(TALVAR_OFFSET(TDivision, ReportedStragglers) == 95);
static_assert(TALVAR_OFFSET(TDivision, ReportedWounded) == 97);
static_assert(TALVAR_OFFSET(TDivision, ReportedDaysWOSPls) == 99);
static_assert(TALVAR_OFFSET(TDivision, EnemyReportedX) == 101);
static_assert(TALVAR_OFFSET(TDivision, EnemyReportedY) == 103);
static_assert(TALVAR_OFFSET(TDivision, EnemyReportedStrength) == 105);
static_assert(TALVAR_OFFSET(TDivision, MarchedX) == 107);
static_assert(TALVAR_OFFSET(TDivision, MarchedY) == 109);
static_assert(TALVAR_OFFSET(TDivision, StartX) == 111);
static_assert(TALVAR_OFFSET(TDivision, StartY) == 113);
static_assert(TALVAR_OFFSET(TDivision, BridgeNmbr) == 115);
static_assert(TALVAR_OFFSET(TDivision, DemolishTime) == 117);
static_assert(TALVAR_OFFSET(TDivision, Playback) == 119);
static_assert(TALVAR_OFFSET(TDivision, Route) == 199);
static_assert(TALVAR_OFFSET(TDivision, OrderDelay) == 299);
static_assert(TALVAR_OFFSET(TDivision, Pic) == 301);
static_assert(TALVAR_OFFSET(TDivision, InBattle) == 303);
static_assert(TALVAR_OFFSET(TDivision, CbtMode) == 304);

#pragma pack(pop)

}  // namespace talvar
