// Small hex-map fixtures for the geometry, step and route tests: a zeroed heap
// TGame and TMap installed in the globals Game and Map for the fixture's
// lifetime, with helpers for terrain, roads, rivers, bridges, control and
// divisions. The playable rectangle is columns 1..endX by rows 1..endY, all
// of it clear ground, at war (no border), unless the test says otherwise.
//
// Every helper that changes terrain, roads, rivers or bridge numbers tells the
// route search that the map changed; a test that writes those fields itself
// calls Changed().
#pragma once

#include <initializer_list>
#include <memory>

#include "engine/records/globals.h"

namespace talvar::test {

class MapFixture {
public:
    explicit MapFixture(int endX = 20, int endY = 15, Byte terrain = kTerrainClear);
    ~MapFixture();
    MapFixture(const MapFixture&) = delete;
    MapFixture& operator=(const MapFixture&) = delete;

    TGame& game() { return *game_; }
    TMap& map() { return *map_; }
    TerrainMap& hex(int x, int y) { return (*map_)(x, y); }

    // The playable rectangle (the map keeps its 76 by 22 hexes).
    void SetRectangle(int startX, int startY, int endX, int endY);

    void SetTerrain(int x, int y, Byte terrain);
    void FillTerrain(Byte terrain);  // every hex of the map

    // A road across hexside `dir` of (x, y): Road[dir] of (x, y), the
    // opposite side of the neighbour, and Road[0] = `kind` on both.
    void AddRoad(int x, int y, int dir, Byte kind = kRoadHex);
    // A road from (x, y) along the given directions; returns the end hex.
    void RoadPath(int& x, int& y, std::initializer_list<int> dirs);
    void RoadPath(int& x, int& y, int dir, int steps);

    // A river of `kind` on hexside `dir` of (x, y), stored by the hex that
    // owns the side (sides 1..3 of a hex).
    void AddRiver(int x, int y, int dir, Byte kind);

    // Bridge `b` across hexside `dir` of (x, y), with its damage. Where it is
    // entered: on both banks (as a scenario should), only on the hex that
    // owns the hexside, or only on the other hex.
    enum class Bank { Both, Owner, Other };
    void AddBridge(int x, int y, int dir, Word b, Bank bank = Bank::Both, Word damage = 0);

    void SetControl(int x, int y, Byte side) { hex(x, y).Side = side; }

    // Places division `index` (1..105): active, on the map, of the side, at (x, y).
    TDivision& PlaceDivision(int index, Byte side, int x, int y);

    // The search keeps what depends on terrain, roads and bridges per map.
    void Changed();

private:
    std::unique_ptr<TGame> game_;
    std::unique_ptr<TMap> map_;
    TGame* prevGame_;
    TMap* prevMap_;
    Word prevCurSide_, prevPulse_, prevBorder_;
};

// Neighbour of (x, y) in direction dir, no bounds tested.
void StepHex(int& x, int& y, int dir);

}  // namespace talvar::test
