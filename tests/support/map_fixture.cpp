#include "tests/support/map_fixture.h"

#include <cstring>

#include "engine/map/hexgeo.h"
#include "engine/map/trace.h"

namespace talvar::test {

void StepHex(int& x, int& y, int dir) { NeighbourOf(x, y, dir); }

MapFixture::MapFixture(int endX, int endY, Byte terrain)
    : game_(std::make_unique<TGame>()),
      map_(std::make_unique<TMap>()),
      prevGame_(Game),
      prevMap_(Map),
      prevCurSide_(CurSide),
      prevPulse_(Pulse),
      prevBorder_(BorderCrossings) {
    std::memset(static_cast<void*>(game_.get()), 0, sizeof(TGame));
    std::memset(static_cast<void*>(map_.get()), 0, sizeof(TMap));
    Game = game_.get();
    Map = map_.get();
    CurSide = 0;
    Pulse = 0;
    BorderCrossings = 0;
    // A search leaves the road-only flag as it last set it; every fixture
    // starts from cross-country tracing.
    RoadTrace = false;
    game_->AtWar = true;
    SetRectangle(1, 1, endX, endY);
    FillTerrain(terrain);
}

MapFixture::~MapFixture() {
    Game = prevGame_;
    Map = prevMap_;
    CurSide = prevCurSide_;
    Pulse = prevPulse_;
    BorderCrossings = prevBorder_;
    TraceMapChanged();
}

void MapFixture::SetRectangle(int startX, int startY, int endX, int endY) {
    game_->StartX = static_cast<Word>(startX);
    game_->StartY = static_cast<Word>(startY);
    game_->EndX = static_cast<Word>(endX);
    game_->EndY = static_cast<Word>(endY);
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y)
            hex(x, y).Active = x >= startX && x <= endX && y >= startY && y <= endY;
    Changed();
}

void MapFixture::SetTerrain(int x, int y, Byte terrain) {
    hex(x, y).Terrain = terrain;
    Changed();
}

void MapFixture::FillTerrain(Byte terrain) {
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y) hex(x, y).Terrain = terrain;
    Changed();
}

void MapFixture::AddRoad(int x, int y, int dir, Byte kind) {
    int nx = x, ny = y;
    StepHex(nx, ny, dir);
    TerrainMap& a = hex(x, y);
    TerrainMap& b = hex(nx, ny);
    a.Road[dir] = 1;
    b.Road[OppositeDir(static_cast<Word>(dir))] = 1;
    if (a.Road[0] == 0) a.Road[0] = kind;
    if (b.Road[0] == 0) b.Road[0] = kind;
    Changed();
}

void MapFixture::RoadPath(int& x, int& y, std::initializer_list<int> dirs) {
    for (int d : dirs) {
        AddRoad(x, y, d);
        StepHex(x, y, d);
    }
}

void MapFixture::RoadPath(int& x, int& y, int dir, int steps) {
    for (int i = 0; i < steps; ++i) {
        AddRoad(x, y, dir);
        StepHex(x, y, dir);
    }
}

void MapFixture::AddRiver(int x, int y, int dir, Byte kind) {
    int ox = x, oy = y, side = dir;
    if (dir > 3) {
        StepHex(ox, oy, dir);
        side = dir - 3;
    }
    hex(ox, oy).River[side] = kind;
    hex(ox, oy).River[0] = 1;
    int nx = ox, ny = oy;
    StepHex(nx, ny, side);
    if (TMap::OnMap(nx, ny)) hex(nx, ny).River[0] = 1;
    Changed();
}

void MapFixture::AddBridge(int x, int y, int dir, Word b, Bank bank, Word damage) {
    int nx = x, ny = y;
    StepHex(nx, ny, dir);
    const int opp = OppositeDir(static_cast<Word>(dir));
    // The owner of the hexside is (x, y) for sides 1..3, else the neighbour.
    const bool hereOwns = dir <= 3;
    const bool onHere = bank == Bank::Both || (bank == Bank::Owner) == hereOwns;
    const bool onThere = bank == Bank::Both || (bank == Bank::Owner) != hereOwns;
    if (onHere) hex(x, y).BridgeNmbr[dir] = b;
    if (onThere) hex(nx, ny).BridgeNmbr[opp] = b;
    TBridge& br = game_->Bridges[b];
    br.Damage = damage;
    br.BridgePts = 10;
    Changed();
}

TDivision& MapFixture::PlaceDivision(int index, Byte side, int x, int y) {
    TDivision& d = game_->Dvn[index];
    d.Active = true;
    d.Side = side;
    d.LX = static_cast<Word>(x);
    d.LY = static_cast<Word>(y);
    d.EntryTurn = kEntryOnMap;
    d.TacticalMorale = 8;
    d.CurStance = kStanceDefend;
    d.TrType = kTroopInfantry;
    d.Strngth = 10;
    return d;
}

void MapFixture::Changed() { TraceMapChanged(); }

}  // namespace talvar::test
