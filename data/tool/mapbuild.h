// Builds the campaign map from the sources: terrain and territory grids,
// towns, rivers snapped onto hexsides, roads laid over the hexes between their
// stops, and a bridge wherever a road crosses a river.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/records/records_map.h"
#include "sources.h"

namespace talvar::datatool {

// Projection of the map: hex pitch about 8.9 km.
inline constexpr double kLon0 = 9.60;     // centre of column 1
inline constexpr double kLonStep = 0.1047;
inline constexpr double kLat0 = 49.54;    // centre of row 1 in odd columns
inline constexpr double kLatStep = 0.080; // even columns sit half a step lower

struct Hex {
    int x = 0;
    int y = 0;
    bool operator==(const Hex&) const = default;
};

bool Neighbour(int x, int y, int dir, int& nx, int& ny);  // false when off the map
inline int Opposite(int dir) { return dir <= 3 ? dir + 3 : dir - 3; }
Hex NearestHex(double lat, double lon);
void HexCentre(int x, int y, double& lat, double& lon);

struct Town {
    int index = 0;
    std::string name;    // Latin-1
    std::string utf8;    // as written in the sources
    double lat = 0, lon = 0;
    Hex hex;
    int size = 0, value = 0, fort = 0;
    bool bavaria = false;
    int supplies = 0, forage = 0, dice = 0;
};

struct Bridge {
    Hex bank1, bank2;
    int dir = 0;        // from bank 1 to bank 2
    int type = 0;       // kBridgeWooden / kBridgeStone
    int points = 0;     // BridgePts
    bool major = false;
};

struct Link {
    int a = 0, b = 0, dx = 0;
};

struct World {
    fs::path dataDir;
    std::vector<std::string> terrain;    // grid rows
    std::vector<std::string> territory;
    std::vector<Town> towns;             // index 1..52 at [0..51]
    std::unique_ptr<TMap> map;           // terrain, territory, rivers, roads, bridges
    std::vector<Bridge> bridges;         // bridge n at [n-1]
    std::vector<Link> links;             // the connection file's records

    const Town* TownByName(const std::string& utf8) const;
    int TownAt(int x, int y) const;      // town index on the hex, 0 none
    // A place: a town name, "col,row" or "@lat,lon".
    Hex Place(const std::string& text, const std::string& where) const;
};

// Reads every map source under `dataDir` and builds the map; fails with a
// message naming the bad record on any broken rule.
void BuildWorld(World& w);

// The river on hexside `dir` of (x, y), read from whichever hex stores it.
int RiverAt(const TMap& m, int x, int y, int dir);
// A road hex inside the map's edge with a single road hexside.
bool RoadDeadEnd(const TMap& m, int x, int y);
// Road steps between two towns over intact bridges (as the route search in
// road mode walks), -1 when unreachable. `damaged` lists bridges not crossable.
std::vector<int> RoadSteps(const TMap& m, const std::vector<bool>& bridgeOpen, Hex from);

}  // namespace talvar::datatool
