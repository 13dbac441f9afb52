// The hex map (the .AMX image) and the table of town links.
//
// The map is 76 columns by 22 rows of TerrainMap, column-major: all 22 rows of
// column 1 come first. Hex (x, y), both 1-based, lies at byte
// ((x - 1) * 22 + (y - 1)) * 80 of the image, which has no header.
// Columns run west to east, rows north to south; even columns sit half a row
// lower than odd ones.
#pragma once

#include <cstddef>

#include "engine/records/types.h"

namespace talvar {

// Size of the map.
inline constexpr int kMapColumns = 76;
inline constexpr int kMapRows = 22;

// Directions and hexsides.
inline constexpr int kDirNorth = 1;
inline constexpr int kDirNorthEast = 2;
inline constexpr int kDirSouthEast = 3;
inline constexpr int kDirSouth = 4;
inline constexpr int kDirSouthWest = 5;
inline constexpr int kDirNorthWest = 6;

// Terrain codes (TerrainMap::Terrain, TBattleList::Terrain).
inline constexpr Byte kTerrainSea = 0;
inline constexpr Byte kTerrainClear = 1;
inline constexpr Byte kTerrainBroken = 2;
inline constexpr Byte kTerrainWoods = 3;
inline constexpr Byte kTerrainMarsh = 4;
inline constexpr Byte kTerrainRough = 5;
inline constexpr Byte kTerrainTown = 6;
inline constexpr Byte kTerrainImpassable = 7;

// River on a hexside (TerrainMap::River entries 1..3).
inline constexpr Byte kRiverNone = 0;
inline constexpr Byte kRiverMinor = 1;
inline constexpr Byte kRiverMajor = 2;

// Road hex (TerrainMap::Road entry 0); a fast road speeds retreats.
inline constexpr Byte kRoadNone = 0;
inline constexpr Byte kRoadHex = 1;
inline constexpr Byte kRoadFast = 2;

// Display stack: at most this many entries per hex.
inline constexpr int kStackMax = 24;
// Rows of TerrainMap::Stack.
inline constexpr int kStackKindRow = 1;
inline constexpr int kStackIndexRow = 2;
// Kinds of display-stack entries (row 1 of Stack); row 2 holds the index
// into the table of that kind.
inline constexpr Byte kStackArmyHQ = 1;     // ArmyHQ
inline constexpr Byte kStackCorpsHQ = 2;    // CrpsHQ
inline constexpr Byte kStackDivision = 3;   // Dvn
inline constexpr Byte kStackWagon = 4;      // Wgns
inline constexpr Byte kStackMessenger = 5;  // Messenger (never stacked)
inline constexpr Byte kStackDepot = 6;      // Cities (a town with supplies)
inline constexpr Byte kStackHospital = 7;   // Cities

// Link kinds of TConnect::DX.
inline constexpr Word kConnectDirect = 1;
inline constexpr Word kConnectThroughOne = 2;

// Capacity of the Connections table.
inline constexpr int kConnectionsMax = 503;

#pragma pack(push, 1)

// One hex of the map, 80 bytes.
struct TerrainMap {
    Boolean Active;      // part of the playing area
    Boolean Austrian;    // Coalition territory
    Byte Terrain;        // terrain code
    Byte Side;           // side controlling the hex, 0 none
    Byte StackNmbr;      // entries in the display stack, 0..24
    // [0]: not 0 when the hex lies on a river; [1..3]: hexsides north,
    // north-east and south-east (0 none, 1 river, 2 major river). The other
    // three hexsides are stored by the neighbours across them.
    Table<Byte, 0, 3> River;
    Table<Word, 1, 6> BridgeNmbr;   // bridge in Bridges across hexside 1..6, 0 none
    // [0]: 0 no road, 1 or 2 road hex; [1..6]: not 0 when a road crosses that hexside.
    Table<Byte, 0, 6> Road;
    // Stack[1][i] kind of entry i, Stack[2][i] its index.
    Table<Table<Byte, 1, kStackMax>, 1, 2> Stack;
    Table<Word, 1, 2> LastStrngth;  // strength of each side's divisions here
};

// The whole map image, 133,760 bytes.
using MapPtr = Table<Table<TerrainMap, 1, kMapRows>, 1, kMapColumns>;

struct TMap {
    MapPtr Hex;  // Hex[x][y]: column x, row y

    TerrainMap& operator()(long x, long y) { return Hex[x][y]; }
    const TerrainMap& operator()(long x, long y) const { return Hex[x][y]; }

    static constexpr bool OnMap(long x, long y) {
        return x >= 1 && x <= kMapColumns && y >= 1 && y <= kMapRows;
    }
    // Byte offset of hex (x, y) in the image.
    static constexpr std::size_t HexOffset(long x, long y) {
        return static_cast<std::size_t>((x - 1) * kMapRows + (y - 1)) * sizeof(TerrainMap);
    }
};

// One link between two towns, 8 bytes.
struct TConnect {
    Word City1;  // first town in Cities
    Word City2;  // second town in Cities
    Word DXHex;  // not used
    Word DX;     // 1 linked directly, 2 linked through one intermediate town
};

using TConnections = Table<TConnect, 1, kConnectionsMax>;

#pragma pack(pop)

static_assert(sizeof(TerrainMap) == 80);
static_assert(TALVAR_OFFSET(TerrainMap, Active) == 0);
static_assert(TALVAR_OFFSET(TerrainMap, Austrian) == 1);
static_assert(TALVAR_OFFSET(TerrainMap, Terrain) == 2);
static_assert(TALVAR_OFFSET(TerrainMap, Side) == 3);
static_assert(TALVAR_OFFSET(TerrainMap, StackNmbr) == 4);
static_assert(TALVAR_OFFSET(TerrainMap, River) == 5);
static_assert(TALVAR_OFFSET(TerrainMap, BridgeNmbr) == 9);
static_assert(TALVAR_OFFSET(TerrainMap, Road) == 21);
static_assert(TALVAR_OFFSET(TerrainMap, Stack) == 28);
static_assert(TALVAR_OFFSET(TerrainMap, Stack.e[1]) == 52);
static_assert(TALVAR_OFFSET(TerrainMap, LastStrngth) == 76);

static_assert(sizeof(MapPtr) == 133760);
static_assert(sizeof(TMap) == 133760);
static_assert(TALVAR_OFFSET(TMap, Hex) == 0);
static_assert(TALVAR_OFFSET(TMap, Hex.e[1].e[0]) == 1760);  // hex (2, 1)
static_assert(TALVAR_OFFSET(TMap, Hex.e[75].e[21]) == 133760 - 80);  // hex (76, 22)
static_assert(TMap::HexOffset(2, 1) == 1760);
static_assert(TMap::HexOffset(76, 22) == 133760 - 80);

static_assert(sizeof(TConnect) == 8);
static_assert(TALVAR_OFFSET(TConnect, City1) == 0);
static_assert(TALVAR_OFFSET(TConnect, City2) == 2);
static_assert(TALVAR_OFFSET(TConnect, DXHex) == 4);
static_assert(TALVAR_OFFSET(TConnect, DX) == 6);
static_assert(sizeof(TConnections) == 503 * 8);

}  // namespace talvar
