// Towns, supply wagons, messengers, the four kinds of report and bridges: the
// element records of the campaign tables Cities, Wgns, Messenger, GenReports,
// BtlReports, EnemyReports, CaptReports and Bridges. They are stored raw in the
// game files, so every field sits at a fixed byte offset (checked below).
//
// Towns and bridges come from the scenario and keep their index all game long.
// Wagons, messengers and reports are slots: the owner's routine takes the
// first entry, in index order, that passes the free test given here, and a
// result of 0 means the table is full.
#pragma once

#include "engine/records/records_date.h"
#include "engine/records/records_formations.h"  // kEndIndependentOps
#include "engine/records/types.h"

namespace talvar {

// Wagon Mode: how a supply column travels.
inline constexpr Word kWagonModeRoad = 1;
inline constexpr Word kWagonModeRiver = 3;

// Wagon AttType: what Attach names. With kAttachCommCentre the column heads for
// the army's communication centre, or its entry point when it has none.
inline constexpr Word kAttachCommCentre = 0;
inline constexpr Word kAttachTown = 1;
inline constexpr Word kAttachCorps = 2;

// Messenger Other: the kind of an order sent to a town.
inline constexpr Word kTownOrderCommCentre = 0;
inline constexpr Word kTownOrderMoveHospital = 1;
inline constexpr Word kTownOrderBurnDepot = 4;

// Bridge BridgeType.
inline constexpr Word kBridgePontoon = 1;
inline constexpr Word kBridgeWooden = 2;
inline constexpr Word kBridgeStone = 3;

// Largest stock a town depot holds; more supplies are not stored.
inline constexpr Word kMaxDepotSupplies = 65000;

#pragma pack(push, 1)

// A town of the map.
struct TCities {
    ShortString<17> Name;
    Boolean Active;      // the town is in play in this scenario
    Boolean InBavaria;
    Word LX;             // its hex
    Word LY;
    Byte Side;           // 0..2, controlling side
    Byte Size;           // 0..5, a hospital grows up to it
    Byte Territorial;    // victory value
    Word ReportedSide;   // control as the viewing side knows it
    Word ReportedSpls;   // depot stock as the viewing side knows it
    Word ReportedEnemy;  // estimated enemy strength at the town
    Word Spls;           // depot stock; > 0 makes a depot; at most kMaxDepotSupplies
    Word SplyDice;       // forage dice
    Word SplyRng;        // days until the reported picture is refreshed
    Word Forage;
    Word Hospital;       // 0 none, else its level
    Word DaysUnderSeige;
    Word Fort;           // > 0: fortified
    // Facts and ratings kept by the computer opponent.
    Word KnownEnemyStrength;
    Word ActualEnemyStrength;
    Word AssumedEnemyStrength;
    Word Certainty;
    Word PredictedEnemyStrength;  // kept from day to day
    Word EnemyGreater;
    Word KnownFriendlyStrength;
    Word ActualFriendlyStrength;
    Word PredictedFriendlyStrength;
    Word FriendlyGreater;
    Word isClosestCorpsTo;
    Boolean isFriendlyCity;
    Boolean isEnemyCity;
    Boolean NotSafe;
    Boolean CityUnknown;
    Word Threatened;
    Word RecceTargetRating;  // unused
    Word RetreatTargetRating;
    Word HoldTargetRating;
    Word ProtectTargetRating;
    Word AttackTargetRating;
    Word NmbrSplsAssign;  // supplies assigned by the computer's supply phase
};
static_assert(sizeof(TCities) == 87);
static_assert(TALVAR_OFFSET(TCities, Name) == 0);
static_assert(TALVAR_OFFSET(TCities, Active) == 18);
static_assert(TALVAR_OFFSET(TCities, InBavaria) == 19);
static_assert(TALVAR_OFFSET(TCities, LX) == 20);
static_assert(TALVAR_OFFSET(TCities, LY) == 22);
static_assert(TALVAR_OFFSET(TCities, Side) == 24);
static_assert(TALVAR_OFFSET(TCities, Size) == 25);
static_assert(TALVAR_OFFSET(TCities, Territorial) == 26);
static_assert(TALVAR_OFFSET(TCities, ReportedSide) == 27);
static_assert(TALVAR_OFFSET(TCities, ReportedSpls) == 29);
static_assert(TALVAR_OFFSET(TCities, ReportedEnemy) == 31);
static_assert(TALVAR_OFFSET(TCities, Spls) == 33);
static_assert(TALVAR_OFFSET(TCities, SplyDice) == 35);
static_assert(TALVAR_OFFSET(TCities, SplyRng) == 37);
static_assert(TALVAR_OFFSET(TCities, Forage) == 39);
static_assert(TALVAR_OFFSET(TCities, Hospital) == 41);
static_assert(TALVAR_OFFSET(TCities, DaysUnderSeige) == 43);
static_assert(TALVAR_OFFSET(TCities, Fort) == 45);
static_assert(TALVAR_OFFSET(TCities, KnownEnemyStrength) == 47);
static_assert(TALVAR_OFFSET(TCities, ActualEnemyStrength) == 49);
static_assert(TALVAR_OFFSET(TCities, AssumedEnemyStrength) == 51);
static_assert(TALVAR_OFFSET(TCities, Certainty) == 53);
static_assert(TALVAR_OFFSET(TCities, PredictedEnemyStrength) == 55);
static_assert(TALVAR_OFFSET(TCities, EnemyGreater) == 57);
static_assert(TALVAR_OFFSET(TCities, KnownFriendlyStrength) == 59);
static_assert(TALVAR_OFFSET(TCities, ActualFriendlyStrength) == 61);
static_assert(TALVAR_OFFSET(TCities, PredictedFriendlyStrength) == 63);
static_assert(TALVAR_OFFSET(TCities, FriendlyGreater) == 65);
static_assert(TALVAR_OFFSET(TCities, isClosestCorpsTo) == 67);
static_assert(TALVAR_OFFSET(TCities, isFriendlyCity) == 69);
static_assert(TALVAR_OFFSET(TCities, isEnemyCity) == 70);
static_assert(TALVAR_OFFSET(TCities, NotSafe) == 71);
static_assert(TALVAR_OFFSET(TCities, CityUnknown) == 72);
static_assert(TALVAR_OFFSET(TCities, Threatened) == 73);
static_assert(TALVAR_OFFSET(TCities, RecceTargetRating) == 75);
static_assert(TALVAR_OFFSET(TCities, RetreatTargetRating) == 77);
static_assert(TALVAR_OFFSET(TCities, HoldTargetRating) == 79);
static_assert(TALVAR_OFFSET(TCities, ProtectTargetRating) == 81);
static_assert(TALVAR_OFFSET(TCities, AttackTargetRating) == 83);
static_assert(TALVAR_OFFSET(TCities, NmbrSplsAssign) == 85);

// A supply wagon on the roads or a supply column on the rivers.
struct TSupplyWagon {
    Boolean Active;
    Word ArmyBelong;
    Word LX;   // its hex
    Word LY;
    Byte Side;  // 0..2
    Word OX;   // its destination
    Word OY;
    Word Mode;      // kWagonModeRoad or kWagonModeRiver
    Word Pulses;    // hours until it moves on
    Word Supplies;  // carried
    Word AttType;   // kAttachCommCentre, kAttachTown or kAttachCorps
    Word Attach;    // town in Cities or corps in CrpsHQ, by AttType
    Table<Byte, 1, 100> Route;  // directions 1..6; 0 ends the route
};
static_assert(sizeof(TSupplyWagon) == 122);
static_assert(TALVAR_OFFSET(TSupplyWagon, Active) == 0);
static_assert(TALVAR_OFFSET(TSupplyWagon, ArmyBelong) == 1);
static_assert(TALVAR_OFFSET(TSupplyWagon, LX) == 3);
static_assert(TALVAR_OFFSET(TSupplyWagon, LY) == 5);
static_assert(TALVAR_OFFSET(TSupplyWagon, Side) == 7);
static_assert(TALVAR_OFFSET(TSupplyWagon, OX) == 8);
static_assert(TALVAR_OFFSET(TSupplyWagon, OY) == 10);
static_assert(TALVAR_OFFSET(TSupplyWagon, Mode) == 12);
static_assert(TALVAR_OFFSET(TSupplyWagon, Pulses) == 14);
static_assert(TALVAR_OFFSET(TSupplyWagon, Supplies) == 16);
static_assert(TALVAR_OFFSET(TSupplyWagon, AttType) == 18);
static_assert(TALVAR_OFFSET(TSupplyWagon, Attach) == 20);
static_assert(TALVAR_OFFSET(TSupplyWagon, Route) == 22);

// A messenger carrying an order. A slot in use has exactly one target among
// ToDvn, ToCorps and ToCity; the others are 0. Both sides share the table.
struct TMessenger {
    Boolean Active;
    Boolean Addition;     // the objective is added as a waypoint
    Boolean OrderRest;
    Boolean MarchToGuns;
    Byte Side;            // 0..2, side of the sender
    Word LX;              // the messenger's hex
    Word LY;
    Word OX;              // the ordered objective
    Word OY;
    Byte FromArmy;        // 0..2, 0 none
    Byte FromCorps;       // 0..22, 0 none
    Byte ToDvn;           // 0..105, 0 none
    Byte ToCorps;         // 0..22, 0 none
    Byte ToCity;          // 0..52, 0 none
    Word Other;           // kTownOrder... kind of an order to a town
    Byte Urgency;         // 0..20 (one byte here, unlike other records)
    Word RetreatTown;
    Word BridgeNumber;    // bridge to build or wreck
    Word NewStance;
    Word TurnsInOp;       // hours under way
    Word NewDepot;        // kEndIndependentOps ends independent operations
    Table<Word, 1, 12> Dvns;  // divisions to re-attach to the target corps
    Table<Byte, 1, 5> Route;  // first steps of its route, directions 1..6, 0 none
};
static_assert(sizeof(TMessenger) == 60);
static_assert(TALVAR_OFFSET(TMessenger, Active) == 0);
static_assert(TALVAR_OFFSET(TMessenger, Addition) == 1);
static_assert(TALVAR_OFFSET(TMessenger, OrderRest) == 2);
static_assert(TALVAR_OFFSET(TMessenger, MarchToGuns) == 3);
static_assert(TALVAR_OFFSET(TMessenger, Side) == 4);
static_assert(TALVAR_OFFSET(TMessenger, LX) == 5);
static_assert(TALVAR_OFFSET(TMessenger, LY) == 7);
static_assert(TALVAR_OFFSET(TMessenger, OX) == 9);
static_assert(TALVAR_OFFSET(TMessenger, OY) == 11);
static_assert(TALVAR_OFFSET(TMessenger, FromArmy) == 13);
static_assert(TALVAR_OFFSET(TMessenger, FromCorps) == 14);
static_assert(TALVAR_OFFSET(TMessenger, ToDvn) == 15);
static_assert(TALVAR_OFFSET(TMessenger, ToCorps) == 16);
static_assert(TALVAR_OFFSET(TMessenger, ToCity) == 17);
static_assert(TALVAR_OFFSET(TMessenger, Other) == 18);
static_assert(TALVAR_OFFSET(TMessenger, Urgency) == 20);
static_assert(TALVAR_OFFSET(TMessenger, RetreatTown) == 21);
static_assert(TALVAR_OFFSET(TMessenger, BridgeNumber) == 23);
static_assert(TALVAR_OFFSET(TMessenger, NewStance) == 25);
static_assert(TALVAR_OFFSET(TMessenger, TurnsInOp) == 27);
static_assert(TALVAR_OFFSET(TMessenger, NewDepot) == 29);
static_assert(TALVAR_OFFSET(TMessenger, Dvns) == 31);
static_assert(TALVAR_OFFSET(TMessenger, Route) == 55);

// The report records share the same head fields (Active, Unread, Delivered,
// Written, ToArmy, the travelling hex LX/LY, the destination OX/OY, FromCrp,
// and Route at the end) but not one layout: the battle report puts its
// outcome flags before Written, and the capture report has NewSide where the
// others have Side.

// A corps' situation report, with up to 12 of its divisions.
struct TGeneralReports {
    Boolean Active;
    Boolean Unread;
    Boolean Delivered;
    TDate Written;
    Word ToArmy;
    Byte Side;      // 0..2
    Word LX;        // the report's hex while it travels
    Word LY;
    Word OX;        // army headquarters when written: its destination
    Word OY;
    Word FromCrp;   // 0 marks a free slot
    Word CurInfStr;
    Word CurCavStr;
    Word CurArtyStr;
    Word CurMorale;
    Word CurStance;
    Word CurCommandStress;
    Word CurLocX;
    Word CurLocY;
    Word SuppliedFrom;  // depot town
    Word SupplySitn;    // supplies carried
    TDate LastRecvdOrders;
    Boolean WeHaveNoOrders;
    Boolean OrderToGuns;
    Table<Word, 1, 12> Division;  // 0 none
    Table<Word, 1, 12> CurDvnX;
    Table<Word, 1, 12> CurDvnY;
    Table<Word, 1, 12> CurDvnMorale;
    Table<Word, 1, 12> CurDvnFatigue;
    Table<Word, 1, 12> CurDvnStance;
    Table<Word, 1, 12> CurDvnStrngth;
    Table<Word, 1, 12> CurDvnStragglers;
    Table<Word, 1, 12> CurDvnWounded;
    Table<Word, 1, 12> CurDvnDaysWOSPls;
    Table<Byte, 1, 5> Route;
};
static_assert(sizeof(TGeneralReports) == 291);
static_assert(TALVAR_OFFSET(TGeneralReports, Active) == 0);
static_assert(TALVAR_OFFSET(TGeneralReports, Unread) == 1);
static_assert(TALVAR_OFFSET(TGeneralReports, Delivered) == 2);
static_assert(TALVAR_OFFSET(TGeneralReports, Written) == 3);
static_assert(TALVAR_OFFSET(TGeneralReports, ToArmy) == 7);
static_assert(TALVAR_OFFSET(TGeneralReports, Side) == 9);
static_assert(TALVAR_OFFSET(TGeneralReports, LX) == 10);
static_assert(TALVAR_OFFSET(TGeneralReports, LY) == 12);
static_assert(TALVAR_OFFSET(TGeneralReports, OX) == 14);
static_assert(TALVAR_OFFSET(TGeneralReports, OY) == 16);
static_assert(TALVAR_OFFSET(TGeneralReports, FromCrp) == 18);
static_assert(TALVAR_OFFSET(TGeneralReports, CurInfStr) == 20);
static_assert(TALVAR_OFFSET(TGeneralReports, CurCavStr) == 22);
static_assert(TALVAR_OFFSET(TGeneralReports, CurArtyStr) == 24);
static_assert(TALVAR_OFFSET(TGeneralReports, CurMorale) == 26);
static_assert(TALVAR_OFFSET(TGeneralReports, CurStance) == 28);
static_assert(TALVAR_OFFSET(TGeneralReports, CurCommandStress) == 30);
static_assert(TALVAR_OFFSET(TGeneralReports, CurLocX) == 32);
static_assert(TALVAR_OFFSET(TGeneralReports, CurLocY) == 34);
static_assert(TALVAR_OFFSET(TGeneralReports, SuppliedFrom) == 36);
static_assert(TALVAR_OFFSET(TGeneralReports, SupplySitn) == 38);
static_assert(TALVAR_OFFSET(TGeneralReports, LastRecvdOrders) == 40);
static_assert(TALVAR_OFFSET(TGeneralReports, WeHaveNoOrders) == 44);
static_assert(TALVAR_OFFSET(TGeneralReports, OrderToGuns) == 45);
static_assert(TALVAR_OFFSET(TGeneralReports, Division) == 46);
static_assert(TALVAR_OFFSET(TGeneralReports, CurDvnX) == 70);
static_assert(TALVAR_OFFSET(TGeneralReports, CurDvnY) == 94);
static_assert(TALVAR_OFFSET(TGeneralReports, CurDvnMorale) == 118);
static_assert(TALVAR_OFFSET(TGeneralReports, CurDvnFatigue) == 142);
static_assert(TALVAR_OFFSET(TGeneralReports, CurDvnStance) == 166);
static_assert(TALVAR_OFFSET(TGeneralReports, CurDvnStrngth) == 190);
static_assert(TALVAR_OFFSET(TGeneralReports, CurDvnStragglers) == 214);
static_assert(TALVAR_OFFSET(TGeneralReports, CurDvnWounded) == 238);
static_assert(TALVAR_OFFSET(TGeneralReports, CurDvnDaysWOSPls) == 262);
static_assert(TALVAR_OFFSET(TGeneralReports, Route) == 286);

// A corps' report of a battle it fought.
struct TBattleReports {
    Boolean Active;
    Boolean Unread;
    Boolean Delivered;
    Boolean WeFellBack;
    Boolean TheyFellBack;
    Boolean CavalryBattle;
    Boolean Skirmish;
    Boolean WithOtherFriendly;  // other own corps took part
    TDate Written;
    Word ToArmy;
    Byte Side;     // 0..2
    Word LX;       // the report's hex while it travels
    Word LY;
    Word OX;       // its destination
    Word OY;
    Word FromCrp;  // 0 marks a free slot
    Word LocX;     // the battle's hex
    Word LocY;
    Word InfStartOfDay;
    Word CavStartOfDay;
    Word ArtyStartOfDay;
    Word InfLosses;
    Word CavLosses;
    Word ArtyLosses;
    Word EnemyInf;
    Word EnemyCav;
    Word EnemyArty;
    Word EnemyInfLost;
    Word EnemyCavLost;
    Word EnemyArtyLost;
    Word FinalBattleRound;
    Table<Word, 1, 2> BattlePlans;  // by side
    Table<Byte, 1, 5> Route;
};
static_assert(sizeof(TBattleReports) == 64);
static_assert(TALVAR_OFFSET(TBattleReports, Active) == 0);
static_assert(TALVAR_OFFSET(TBattleReports, Unread) == 1);
static_assert(TALVAR_OFFSET(TBattleReports, Delivered) == 2);
static_assert(TALVAR_OFFSET(TBattleReports, WeFellBack) == 3);
static_assert(TALVAR_OFFSET(TBattleReports, TheyFellBack) == 4);
static_assert(TALVAR_OFFSET(TBattleReports, CavalryBattle) == 5);
static_assert(TALVAR_OFFSET(TBattleReports, Skirmish) == 6);
static_assert(TALVAR_OFFSET(TBattleReports, WithOtherFriendly) == 7);
static_assert(TALVAR_OFFSET(TBattleReports, Written) == 8);
static_assert(TALVAR_OFFSET(TBattleReports, ToArmy) == 12);
static_assert(TALVAR_OFFSET(TBattleReports, Side) == 14);
static_assert(TALVAR_OFFSET(TBattleReports, LX) == 15);
static_assert(TALVAR_OFFSET(TBattleReports, LY) == 17);
static_assert(TALVAR_OFFSET(TBattleReports, OX) == 19);
static_assert(TALVAR_OFFSET(TBattleReports, OY) == 21);
static_assert(TALVAR_OFFSET(TBattleReports, FromCrp) == 23);
static_assert(TALVAR_OFFSET(TBattleReports, LocX) == 25);
static_assert(TALVAR_OFFSET(TBattleReports, LocY) == 27);
static_assert(TALVAR_OFFSET(TBattleReports, InfStartOfDay) == 29);
static_assert(TALVAR_OFFSET(TBattleReports, CavStartOfDay) == 31);
static_assert(TALVAR_OFFSET(TBattleReports, ArtyStartOfDay) == 33);
static_assert(TALVAR_OFFSET(TBattleReports, InfLosses) == 35);
static_assert(TALVAR_OFFSET(TBattleReports, CavLosses) == 37);
static_assert(TALVAR_OFFSET(TBattleReports, ArtyLosses) == 39);
static_assert(TALVAR_OFFSET(TBattleReports, EnemyInf) == 41);
static_assert(TALVAR_OFFSET(TBattleReports, EnemyCav) == 43);
static_assert(TALVAR_OFFSET(TBattleReports, EnemyArty) == 45);
static_assert(TALVAR_OFFSET(TBattleReports, EnemyInfLost) == 47);
static_assert(TALVAR_OFFSET(TBattleReports, EnemyCavLost) == 49);
static_assert(TALVAR_OFFSET(TBattleReports, EnemyArtyLost) == 51);
static_assert(TALVAR_OFFSET(TBattleReports, FinalBattleRound) == 53);
static_assert(TALVAR_OFFSET(TBattleReports, BattlePlans) == 55);
static_assert(TALVAR_OFFSET(TBattleReports, Route) == 59);

// A sighting of one enemy division, by a corps or by an informer town.
struct TEnemyReports {
    Boolean Active;
    Boolean Unread;
    Boolean Delivered;
    TDate Written;
    Word ToArmy;
    Byte Side;         // 0..2
    Word LX;           // the report's hex while it travels
    Word LY;
    Word OX;           // its destination
    Word OY;
    Word FromCrp;      // reporting corps
    Word Sympathizer;  // informer town, 0 when a corps reported
    Word EnemyID;      // sighted division in Dvn
    Word LocX;         // where it was seen
    Word LocY;
    Word Strngth;      // reported strength
    Word CrpID;        // corps of the sighted division
    Table<Byte, 1, 5> Route;
};
static_assert(sizeof(TEnemyReports) == 37);
static_assert(TALVAR_OFFSET(TEnemyReports, Active) == 0);
static_assert(TALVAR_OFFSET(TEnemyReports, Unread) == 1);
static_assert(TALVAR_OFFSET(TEnemyReports, Delivered) == 2);
static_assert(TALVAR_OFFSET(TEnemyReports, Written) == 3);
static_assert(TALVAR_OFFSET(TEnemyReports, ToArmy) == 7);
static_assert(TALVAR_OFFSET(TEnemyReports, Side) == 9);
static_assert(TALVAR_OFFSET(TEnemyReports, LX) == 10);
static_assert(TALVAR_OFFSET(TEnemyReports, LY) == 12);
static_assert(TALVAR_OFFSET(TEnemyReports, OX) == 14);
static_assert(TALVAR_OFFSET(TEnemyReports, OY) == 16);
static_assert(TALVAR_OFFSET(TEnemyReports, FromCrp) == 18);
static_assert(TALVAR_OFFSET(TEnemyReports, Sympathizer) == 20);
static_assert(TALVAR_OFFSET(TEnemyReports, EnemyID) == 22);
static_assert(TALVAR_OFFSET(TEnemyReports, LocX) == 24);
static_assert(TALVAR_OFFSET(TEnemyReports, LocY) == 26);
static_assert(TALVAR_OFFSET(TEnemyReports, Strngth) == 28);
static_assert(TALVAR_OFFSET(TEnemyReports, CrpID) == 30);
static_assert(TALVAR_OFFSET(TEnemyReports, Route) == 32);

// The capture of a town.
struct TCaptureReports {
    Boolean Active;
    Boolean Unread;
    Boolean Delivered;
    TDate Written;
    Word ToArmy;
    Byte NewSide;     // 0..2, side now holding the town; 0 marks a free slot
    Word LX;          // the report's hex while it travels
    Word LY;
    Word OX;          // its destination
    Word OY;
    Word FromCrp;
    Word TargetTown;  // captured town in Cities
    Word Supplies;    // taken with the town
    Word Foraged;
    Table<Byte, 1, 5> Route;
};
static_assert(sizeof(TCaptureReports) == 31);
static_assert(TALVAR_OFFSET(TCaptureReports, Active) == 0);
static_assert(TALVAR_OFFSET(TCaptureReports, Unread) == 1);
static_assert(TALVAR_OFFSET(TCaptureReports, Delivered) == 2);
static_assert(TALVAR_OFFSET(TCaptureReports, Written) == 3);
static_assert(TALVAR_OFFSET(TCaptureReports, ToArmy) == 7);
static_assert(TALVAR_OFFSET(TCaptureReports, NewSide) == 9);
static_assert(TALVAR_OFFSET(TCaptureReports, LX) == 10);
static_assert(TALVAR_OFFSET(TCaptureReports, LY) == 12);
static_assert(TALVAR_OFFSET(TCaptureReports, OX) == 14);
static_assert(TALVAR_OFFSET(TCaptureReports, OY) == 16);
static_assert(TALVAR_OFFSET(TCaptureReports, FromCrp) == 18);
static_assert(TALVAR_OFFSET(TCaptureReports, TargetTown) == 20);
static_assert(TALVAR_OFFSET(TCaptureReports, Supplies) == 22);
static_assert(TALVAR_OFFSET(TCaptureReports, Foraged) == 24);
static_assert(TALVAR_OFFSET(TCaptureReports, Route) == 26);

// A bridge joining two hexes across a hexside; the map's BridgeNmbr entries of
// that hexside name it. Entries 1 and 2 of LX, LY and Side are the two banks.
struct TBridge {
    Table<Word, 1, 2> LX;
    Table<Word, 1, 2> LY;
    Table<Word, 1, 2> Side;  // controlling side of each bank
    Word Dir;                // 1..6, direction of the bridged hexside
    Word BridgeType;         // kBridgePontoon, kBridgeWooden or kBridgeStone
    Word BridgePts;          // damage at which the bridge is destroyed
    Word Damage;             // 0 passable; any other value closes the crossing
    // Ratings and distances kept by the computer opponent.
    Word ShouldWeBlow;
    Word ShouldWeBuild;
    Word DxFromEng;
    Word DxFromEnemy;
    Word DxFromFriendly;
    Word DxFromFriendlyNearEnemy;
    Word DxFromEnemyNearFriendly;
};
static_assert(sizeof(TBridge) == 34);
static_assert(TALVAR_OFFSET(TBridge, LX) == 0);
static_assert(TALVAR_OFFSET(TBridge, LY) == 4);
static_assert(TALVAR_OFFSET(TBridge, Side) == 8);
static_assert(TALVAR_OFFSET(TBridge, Dir) == 12);
static_assert(TALVAR_OFFSET(TBridge, BridgeType) == 14);
static_assert(TALVAR_OFFSET(TBridge, BridgePts) == 16);
static_assert(TALVAR_OFFSET(TBridge, Damage) == 18);
static_assert(TALVAR_OFFSET(TBridge, ShouldWeBlow) == 20);
static_assert(TALVAR_OFFSET(TBridge, ShouldWeBuild) == 22);
static_assert(TALVAR_OFFSET(TBridge, DxFromEng) == 24);
static_assert(TALVAR_OFFSET(TBridge, DxFromEnemy) == 26);
static_assert(TALVAR_OFFSET(TBridge, DxFromFriendly) == 28);
static_assert(TALVAR_OFFSET(TBridge, DxFromFriendlyNearEnemy) == 30);
static_assert(TALVAR_OFFSET(TBridge, DxFromEnemyNearFriendly) == 32);

#pragma pack(pop)

// Free tests of the slot tables. A slot is taken only when it passes its test.
inline bool IsFreeWagon(const TSupplyWagon& w) { return !w.Active && w.Side == 0; }
inline bool IsFreeMessenger(const TMessenger& m) { return !m.Active && m.Side == 0; }
inline bool IsFreeGeneralReport(const TGeneralReports& r) { return r.FromCrp == 0; }
inline bool IsFreeBattleReport(const TBattleReports& r) { return r.FromCrp == 0; }
// A sighting from an informer town has no corps but is still in use.
inline bool IsFreeEnemyReport(const TEnemyReports& r) {
    return r.FromCrp == 0 && r.Sympathizer == 0;
}
inline bool IsFreeCaptureReport(const TCaptureReports& r) { return r.NewSide == 0; }

}  // namespace talvar
