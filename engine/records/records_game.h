// The campaign record: the whole state of a campaign, one record on the heap
// for the whole run. A game file (".ADX") is its raw image.
#pragma once

#include "engine/records/battle_records.h"
#include "engine/records/records_date.h"
#include "engine/records/records_formations.h"
#include "engine/records/records_map.h"
#include "engine/records/records_towns.h"
#include "engine/records/types.h"

namespace talvar {

// Sides: 0 none, 1 France, 2 the Coalition; the other side of s is 3 - s.
inline constexpr int kFrance = 1;
inline constexpr int kCoalition = 2;

// Play-by-e-mail stages of ToSegment and CurSegment.
enum Segment : Word {
    kSegNewGame = 0,
    kSegFrenchOrders = 1,
    kSegCoalitionOrders = 2,
    kSegFrenchReplay = 3,
    kSegCoalitionReplay = 4,
    kSegFrenchBattleReplay = 5,
    kSegCoalitionBattleReplay = 6,
};

// Fog-of-war levels.
inline constexpr int kFogMinimal = 1;
inline constexpr int kFogEnemy = 2;
inline constexpr int kFogFull = 3;

// Weather conditions.
inline constexpr int kClear = 1;
inline constexpr int kRain = 2;
inline constexpr int kSnow = 3;

#pragma pack(push, 1)

struct TPlayer {
    Boolean Control;        // played by a person
    Char Password1;
    Boolean Server;
    Char Password2;
    Boolean Messengers;
    Char Password3;
    Boolean DoneTurn;
    Char Password4;
    Char Password5;
    Boolean IAmHost;
    Char Password6;
    Word Fog;
    Char Password7;
    SByte Confidence;       // -3..3
    Char Password8;
    Word Casualties;
    Char Password9;
    Boolean SupplyControl;  // supply handed to the computer
};
// Each offset is the previous offset plus that field's size; Fog is a two-byte Word at 11, so
// Password7 lands at 13. Any retyped or reordered field fails here before it can shift the file
// image.
static_assert(sizeof(TPlayer) == 20);
static_assert(TALVAR_OFFSET(TPlayer, Password1) == 1);
static_assert(TALVAR_OFFSET(TPlayer, Server) == 2);
static_assert(TALVAR_OFFSET(TPlayer, Password2) == 3);
static_assert(TALVAR_OFFSET(TPlayer, Messengers) == 4);
static_assert(TALVAR_OFFSET(TPlayer, Password3) == 5);
static_assert(TALVAR_OFFSET(TPlayer, DoneTurn) == 6);
static_assert(TALVAR_OFFSET(TPlayer, Password4) == 7);
static_assert(TALVAR_OFFSET(TPlayer, Password5) == 8);
static_assert(TALVAR_OFFSET(TPlayer, IAmHost) == 9);
static_assert(TALVAR_OFFSET(TPlayer, Password6) == 10);
static_assert(TALVAR_OFFSET(TPlayer, Fog) == 11);
static_assert(TALVAR_OFFSET(TPlayer, Password7) == 13);
static_assert(TALVAR_OFFSET(TPlayer, Confidence) == 14);
static_assert(TALVAR_OFFSET(TPlayer, Password8) == 15);
static_assert(TALVAR_OFFSET(TPlayer, Casualties) == 16);
static_assert(TALVAR_OFFSET(TPlayer, Password9) == 18);
static_assert(TALVAR_OFFSET(TPlayer, SupplyControl) == 19);

// PrevRain and PrevSnow hold one Boolean per entry 1 and 2, so the record packs to 2 + 2 + 1 + 1 =
// 6 bytes.
struct TWeather {
    Table<Boolean, 1, 2> PrevRain;
    Table<Boolean, 1, 2> PrevSnow;
    // Conditions takes the weather constants kClear, kRain or kSnow.
    Byte Conditions;  // 1..3
    // Ground is signed, unlike Conditions, so it can hold values below zero down to -10.
    SByte Ground;     // -10..10
};
static_assert(sizeof(TWeather) == 6);
static_assert(TALVAR_OFFSET(TWeather, PrevSnow) == 2);
static_assert(TALVAR_OFFSET(TWeather, Conditions) == 4);
static_assert(TALVAR_OFFSET(TWeather, Ground) == 5);

// The asserts show Integer is four bytes: Current takes bytes 0..3, and each two-entry Integer
// table takes 8, so DecisiveToWin ends at 28. The two Word tables then take 4 each, and the Word
// and two Booleans end at 40.
struct TVictory {
    Integer Current;
    Table<Integer, 1, 2> MarginalToWin;
    Table<Integer, 1, 2> StrategicToWin;
    Table<Integer, 1, 2> DecisiveToWin;
    Table<Word, 1, 2> Surrendered;
    Table<Word, 1, 2> Shattered;
    Word TurnOfRussianIntervention;
    Boolean AllowAustrianLeadership;
    Boolean AllowCampaignLength;
};
static_assert(sizeof(TVictory) == 40);
static_assert(TALVAR_OFFSET(TVictory, MarginalToWin) == 4);
static_assert(TALVAR_OFFSET(TVictory, StrategicToWin) == 12);
static_assert(TALVAR_OFFSET(TVictory, DecisiveToWin) == 20);
static_assert(TALVAR_OFFSET(TVictory, Surrendered) == 28);
static_assert(TALVAR_OFFSET(TVictory, Shattered) == 32);
static_assert(TALVAR_OFFSET(TVictory, TurnOfRussianIntervention) == 36);
static_assert(TALVAR_OFFSET(TVictory, AllowAustrianLeadership) == 38);
static_assert(TALVAR_OFFSET(TVictory, AllowCampaignLength) == 39);

// MsgPlayback starts at 5 and the record is 54 bytes, so ShortString<48> takes 49 bytes in the
// image.
struct TMessagePlayback {
    Boolean Active;
    Word Tick;
    Word Side;
    ShortString<48> MsgPlayback;
};
static_assert(sizeof(TMessagePlayback) == 54);
static_assert(TALVAR_OFFSET(TMessagePlayback, Tick) == 1);
static_assert(TALVAR_OFFSET(TMessagePlayback, Side) == 3);
static_assert(TALVAR_OFFSET(TMessagePlayback, MsgPlayback) == 5);

// All tables except BtlList start at index 1, so element i of a table sits i - 1 elements after
// the table's offset. For example, Cities[3] is at 174 + 2 * 87 = 348.
struct TGame {
    // ScenarioName takes 80 bytes, which is why GameOver sits at offset 80.
    ShortString<79> ScenarioName;
    Boolean GameOver;
    Boolean Editable;
    Boolean PBEM;
    Boolean MiniRecover;
    Boolean AtWar;
    Boolean Miniatures;
    Word StartX;
    Word StartY;
    Word EndX;
    Word EndY;
    Word Speed;
    Word TurnNbr;
    Word PlayerTurn;
    // ToSegment and CurSegment are Words so they can hold Segment values directly; the enum's
    // underlying type is Word for the same reason.
    Word ToSegment;
    Word CurSegment;
    Word ScenarioNbr;
    Word DayNbr;
    Word Phase;
    Word AINmbr;
    Word CurBattle;
    Word TotalBattles;
    TWeather Weather;
    TDate Start;
    TDate Current;
    TDate Conclude;
    // Sides is indexed by kFrance or kCoalition. Its two 20-byte TPlayer entries span 134..173, so
    // Cities follows at 174.
    Table<TPlayer, 1, 2> Sides;
    // 52 towns of 87 bytes take 4524 bytes, so Ldrs starts at 174 + 4524 = 4698.
    Table<TCities, 1, 52> Cities;
    Table<TLeaders, 1, 34> Ldrs;
    Table<TArmy, 1, 2> ArmyHQ;
    Table<TCorps, 1, 22> CrpsHQ;
    Table<TDivision, 1, 105> Dvn;
    Table<TSupplyWagon, 1, 100> Wgns;
    // 500 messengers of 60 bytes take 30000 bytes, ending at 87618 where GenReports begins.
    Table<TMessenger, 1, 500> Messenger;
    Table<TGeneralReports, 1, 300> GenReports;
    Table<TBattleReports, 1, 50> BtlReports;
    Table<TEnemyReports, 1, 100> EnemyReports;
    Table<TCaptureReports, 1, 40> CaptReports;
    Table<TBridge, 1, 94> Bridges;
    TVictory VPS;
    // BtlList is the one table indexed from 0, so it has 16 entries. It spans 390342 - 186294 =
    // 204048 bytes, which is 12753 bytes per entry.
    Table<TBattleList, 0, 15> BtlList;
    // 100 entries of 54 bytes take 5400 bytes; 390342 + 5400 = 395742, so MsgList ends exactly at
    // kGameSize.
    Table<TMessagePlayback, 1, 100> MsgList;
};

#pragma pack(pop)

// The struct has no trailing padding, so a game file must be exactly this many bytes to map field
// for field onto TGame.
inline constexpr std::size_t kGameSize = 395742;
static_assert(sizeof(TGame) == kGameSize);
static_assert(TALVAR_OFFSET(TGame, GameOver) == 80);
static_assert(TALVAR_OFFSET(TGame, Editable) == 81);
static_assert(TALVAR_OFFSET(TGame, PBEM) == 82);
static_assert(TALVAR_OFFSET(TGame, MiniRecover) == 83);
static_assert(TALVAR_OFFSET(TGame, AtWar) == 84);
static_assert(TALVAR_OFFSET(TGame, Miniatures) == 85);
static_assert(TALVAR_OFFSET(TGame, StartX) == 86);
static_assert(TALVAR_OFFSET(TGame, StartY) == 88);
static_assert(TALVAR_OFFSET(TGame, EndX) == 90);
static_assert(TALVAR_OFFSET(TGame, EndY) == 92);
static_assert(TALVAR_OFFSET(TGame, Speed) == 94);
static_assert(TALVAR_OFFSET(TGame, TurnNbr) == 96);
static_assert(TALVAR_OFFSET(TGame, PlayerTurn) == 98);
static_assert(TALVAR_OFFSET(TGame, ToSegment) == 100);
static_assert(TALVAR_OFFSET(TGame, CurSegment) == 102);
static_assert(TALVAR_OFFSET(TGame, ScenarioNbr) == 104);
static_assert(TALVAR_OFFSET(TGame, DayNbr) == 106);
static_assert(TALVAR_OFFSET(TGame, Phase) == 108);
static_assert(TALVAR_OFFSET(TGame, AINmbr) == 110);
static_assert(TALVAR_OFFSET(TGame, CurBattle) == 112);
static_assert(TALVAR_OFFSET(TGame, TotalBattles) == 114);
static_assert(TALVAR_OFFSET(TGame, Weather) == 116);
static_assert(TALVAR_OFFSET(TGame, Start) == 122);
static_assert(TALVAR_OFFSET(TGame, Current) == 126);
static_assert(TALVAR_OFFSET(TGame, Conclude) == 130);
static_assert(TALVAR_OFFSET(TGame, Sides) == 134);
static_assert(TALVAR_OFFSET(TGame, Cities) == 174);
static_assert(TALVAR_OFFSET(TGame, Ldrs) == 4698);
static_assert(TALVAR_OFFSET(TGame, ArmyHQ) == 5752);
static_assert(TALVAR_OFFSET(TGame, CrpsHQ) == 6094);
static_assert(TALVAR_OFFSET(TGame, Dvn) == 13288);
static_assert(TALVAR_OFFSET(TGame, Wgns) == 45418);
static_assert(TALVAR_OFFSET(TGame, Messenger) == 57618);
static_assert(TALVAR_OFFSET(TGame, GenReports) == 87618);
static_assert(TALVAR_OFFSET(TGame, BtlReports) == 174918);
static_assert(TALVAR_OFFSET(TGame, EnemyReports) == 178118);
static_assert(TALVAR_OFFSET(TGame, CaptReports) == 181818);
static_assert(TALVAR_OFFSET(TGame, Bridges) == 183058);
static_assert(TALVAR_OFFSET(TGame, VPS) == 186254);
static_assert(TALVAR_OFFSET(TGame, BtlList) == 186294);
// MsgList's offset is checked directly, but BtlList's size is only implied by the gap between
// these two offsets.
static_assert(TALVAR_OFFSET(TGame, MsgList) == 390342);

}  // namespace talvar
