/*
 * Builds the game map from the data folder's sources: the terrain and territory grids, towns.csv,
 * rivers.txt and roads.txt. BuildWorld fills one World in a fixed order. Towns come first because
 * they turn their hexes to town terrain. Rivers come next, laid along hexsides through a graph of
 * hex corners. Roads follow, since their route costs and bridges depend on the rivers. CheckMap
 * then tests the finished map, and BuildLinks derives the town links from it. Every bad input ends
 * in Fail, with a message naming the file and line or the record and field.
 */
#include "mapbuild.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <queue>
#include <set>
#include <sstream>

#include "engine/records/records_towns.h"

namespace talvar::datatool {

namespace {

// Every plane coordinate here (PlanePoint, VertexGraph::Position, NearestHex) uses this factor, so
// hex centres, corners and map points share one plane in which a hex has corner radius 1.
constexpr double kHalfHeight = 0.86602540378443864676;  // sqrt(3) / 2

// Towns the rules read by index, and the river supply chain in its order.
const std::pair<int, const char*> kFixedTowns[] = {
    {4, "Budweis"},  {9, "Ingolstadt"}, {19, "Regensburg"}, {22, "Melk"},
    {26, "Linz"},    {27, "Pressburg"}, {32, "Olmütz"},     {34, "Passau"},
    {39, "Straubing"}, {40, "Augsburg"}, {46, "Donauwörth"}, {47, "Vienna"},
};
// CheckMap requires each of these towns' hexes to carry a major river in River[0]; the numbers are
// towns.csv indices, fixed by kFixedTowns.
const int kSupplyChain[] = {46, 9, 19, 39, 34, 26, 22, 47};

// Longest road route, in steps, that the route search still finds: its cost
// limit is 100 and a road step costs 1 after a start cost of 1; a margin is
// kept for the walk-back.
constexpr int kMaxRoadSteps = 98;

std::string HexText(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

// Column-major index from 0: (1,1) is 0, (1,2) is 1, (2,1) is kMapRows. HexOf inverts it, so both
// need 1-based coordinates on the map.
int HexId(int x, int y) { return (x - 1) * kMapRows + (y - 1); }
Hex HexOf(int id) { return {id / kMapRows + 1, id % kMapRows + 1}; }

// Hexside corners in doubled-x, half-height-y integer units. Hex (c, r) has
// its centre at (3c, 2r + 1 for even c); corners NW, NE, E, SE, SW, W.
struct Corner {
    int X, Y;
    // Orders corners for the std::map in VertexGraph.
    bool operator<(const Corner& o) const { return X != o.X ? X < o.X : Y < o.Y; }
    bool operator==(const Corner& o) const { return X == o.X && Y == o.Y; }
};
// Corner offsets from a hex centre at (3c, 2r or 2r+1). X is halved and Y scaled by kHalfHeight in
// plane units, so E lies 1 unit from the centre and NE lies at (0.5, -kHalfHeight): a flat-topped
// hex of radius 1.
const int kCornerDX[6] = {-1, 1, 2, 1, -1, -2};
const int kCornerDY[6] = {-1, -1, 0, 1, 1, 0};
// Hexside d (1..6) joins corners kSideCorner[d-1][0..1].
const int kSideCorner[6][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}};

// Neighbouring hexes give equal Corner values for their shared corners, so VertexGraph merges
// them. Example: hex (2,3) has centre (6,7) and E corner (8,7); its direction-3 neighbour (3,4)
// has centre (9,8) and NW corner (8,7).
Corner CornerOf(int x, int y, int k) {
    const int cy = 2 * y + ((x % 2 == 0) ? 1 : 0);
    return {3 * x + kCornerDX[k], cy + kCornerDY[k]};
}

// A hexside stored in the hex that owns it (directions 1..3).
struct Side {
    // dir is 1..3 (N, NE, SE). The other three hexsides of a hex are stored as directions 1..3 of
    // its neighbour, which is how RiverAt reads them.
    int x, y, dir;
};

// Graph of hex corners whose edges are hexsides, each labelled with the Side it stands for. Rivers
// are traced as corner paths through it.
struct VertexGraph {
    std::vector<Corner> corners;
    std::map<Corner, int> id;
    std::vector<std::vector<std::pair<int, Side>>> adj;  // neighbour corner, hexside

    // Interns a corner: returns its existing number, or appends it with an empty neighbour list.
    int Id(const Corner& c) {
        auto it = id.find(c);
        if (it != id.end()) return it->second;
        const int n = static_cast<int>(corners.size());
        corners.push_back(c);
        adj.emplace_back();
        id[c] = n;
        return n;
    }
    // Only directions 1..3 are visited, so each hexside between two map hexes is added once. Sides
    // facing off the map are skipped and so can never carry a river.
    void Build() {
        for (int x = 1; x <= kMapColumns; ++x)
            for (int y = 1; y <= kMapRows; ++y)
                for (int d = 1; d <= 3; ++d) {
                    int nx, ny;
                    if (!Neighbour(x, y, d, nx, ny)) continue;
                    const int a = Id(CornerOf(x, y, kSideCorner[d - 1][0]));
                    const int b = Id(CornerOf(x, y, kSideCorner[d - 1][1]));
                    adj[a].push_back({b, {x, y, d}});
                    adj[b].push_back({a, {x, y, d}});
                }
        // Sorting fixes the order in which PathTo visits neighbours, so among equally short paths
        // it follows the lower-numbered corners.
        for (auto& l : adj)
            std::sort(l.begin(), l.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
    }
    void Position(int v, double& px, double& py) const {
        px = corners[v].X / 2.0;
        py = corners[v].Y * kHalfHeight;
    }
    // Linear scan; the 1e-12 margin keeps the first, lowest-numbered corner on a tie. Gives -1
    // when Build has not run.
    int Nearest(double px, double py) const {
        int best = -1;
        double bd = 1e18;
        for (int v = 0; v < static_cast<int>(corners.size()); ++v) {
            double vx, vy;
            Position(v, vx, vy);
            const double d = (vx - px) * (vx - px) + (vy - py) * (vy - py);
            if (d < bd - 1e-12) {
                bd = d;
                best = v;
            }
        }
        return best;
    }
    // Shortest corner path from a to the nearest corner in `targets`.
    std::vector<int> PathTo(int a, const std::set<int>& targets) const {
        // -2 marks an unvisited corner and -1 the start, which ends the walk-back.
        std::vector<int> prev(corners.size(), -2);
        std::queue<int> q;
        q.push(a);
        prev[a] = -1;
        while (!q.empty()) {
            const int v = q.front();
            q.pop();
            // The target test happens on dequeue, so a start that is itself a target returns {a}.
            if (targets.count(v)) {
                std::vector<int> path;
                for (int u = v; u != -1; u = prev[u]) path.push_back(u);
                std::reverse(path.begin(), path.end());
                return path;
            }
            for (const auto& [w, side] : adj[v]) {
                (void)side;
                if (prev[w] == -2) {
                    prev[w] = v;
                    q.push(w);
                }
            }
        }
        // No target reachable: the start alone, so callers that append path[1..] add nothing.
        return {a};
    }
    // The pointer points into adj and stays valid while the graph is unchanged. It is null when
    // the corners share no hexside.
    const Side* SideBetween(int a, int b) const {
        for (const auto& [w, side] : adj[a])
            if (w == b) return &side;
        return nullptr;
    }
};

// Turns a map point into plane units so that a hex's HexCentre lands on its centre. For an even
// column, the half-step lat shift gives rf = y + 0.5, which matches the centre's 2y+1
// half-heights.
void PlanePoint(double lat, double lon, double& px, double& py) {
    const double cf = (lon - kLon0) / kLonStep + 1.0;
    const double rf = (kLat0 - lat) / kLatStep + 1.0;
    px = 1.5 * cf;
    py = 2.0 * kHalfHeight * rf;
}

// Maps the terrain.txt letters to terrain codes; any other character becomes clear.
Byte TerrainCode(char c) {
    switch (c) {
        case '~': return kTerrainSea;
        case '.': return kTerrainClear;
        case 'b': return kTerrainBroken;
        case 'w': return kTerrainWoods;
        case 'm': return kTerrainMarsh;
        case 'r': return kTerrainRough;
        case 'X': return kTerrainImpassable;
    }
    return kTerrainClear;
}

// joins names the river this one flows into; line is the source line of its "river" header; path
// is filled by LayRivers.
struct RiverLine {
    std::string name;
    bool major = false;
    std::string joins;
    int line = 0;
    std::vector<std::pair<double, double>> points;
    std::vector<int> path;  // corners
};

// A line of a map source file that says something: trimmed, numbered from 1,
// with the file name and number for its messages.
struct SourceLine {
    int n = 0;
    std::string text;
    std::string where;
};

// The lines of a map source file, blank lines and "#" comments left out.
std::vector<SourceLine> ReadSourceLines(const fs::path& file) {
    // n counts every line, including blank and comment lines, so messages point to the real line
    // of the file.
    std::ifstream in(file);
    if (!in) Fail(file.string() + ": cannot be read");
    std::vector<SourceLine> lines;
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        lines.push_back({n, line, file.filename().string() + ":" + std::to_string(n)});
    }
    return lines;
}

// Format: a header "river <name> major|minor [joins <name>]", then one "lat lon" line per point,
// at least two points per river.
std::vector<RiverLine> ReadRivers(const fs::path& file) {
    std::vector<RiverLine> rivers;
    for (const SourceLine& src : ReadSourceLines(file)) {
        const int n = src.n;
        const std::string& line = src.text;
        const std::string& where = src.where;
        if (line.rfind("river ", 0) == 0) {
            std::istringstream ss(line.substr(6));
            std::vector<std::string> words;
            std::string wd;
            while (ss >> wd) words.push_back(wd);
            // name may have several words: class word marks its end
            RiverLine r;
            r.line = n;
            std::size_t i = 0;
            std::string name;
            for (; i < words.size() && words[i] != "major" && words[i] != "minor"; ++i)
                name += (name.empty() ? "" : " ") + words[i];
            // Example: "river Upper Isar minor joins Talvar" gives the name "Upper Isar", a minor
            // river, and joins "Talvar". A header with no class word fails.
            if (name.empty() || i == words.size()) Fail(where + ": expected river <name> <major|minor>");
            r.name = name;
            r.major = words[i] == "major";
            ++i;
            if (i < words.size()) {
                if (words[i] != "joins" || i + 1 >= words.size()) Fail(where + ": expected joins <river>");
                for (++i; i < words.size(); ++i) r.joins += (r.joins.empty() ? "" : " ") + words[i];
            }
            rivers.push_back(r);
            continue;
        }
        if (rivers.empty()) Fail(where + ": a point before the first river line");
        std::istringstream ss(line);
        std::string a, b, extra;
        ss >> a >> b;
        if (ss >> extra) Fail(where + ": expected \"lat lon\"");
        rivers.back().points.push_back({ParseDouble(a, where + " latitude"), ParseDouble(b, where + " longitude")});
    }
    for (const auto& r : rivers)
        if (r.points.size() < 2)
            Fail(file.filename().string() + ":" + std::to_string(r.line) + ": river " + r.name +
                 " needs at least two points");
    return rivers;
}

// Only ever raises the stored code, so where two rivers share a hexside the higher code stays,
// whatever order the rivers are laid in.
void SetRiver(TMap& m, const Side& s, bool major) {
    Byte& b = m(s.x, s.y).River[s.dir];
    const Byte v = major ? kRiverMajor : kRiverMinor;
    if (v > b) b = v;
}

// --- roads -----------------------------------------------------------------

struct RoadLine {
    // cls becomes kRoadFast for "main:" lines and kRoadHex for "road:" lines; LayRoads stores it
    // in Road[0].
    int cls = 1;
    int line = 0;
    std::vector<std::string> stops;
};

std::vector<RoadLine> ReadRoads(const fs::path& file) {
    std::vector<RoadLine> roads;
    for (const SourceLine& src : ReadSourceLines(file)) {
        const std::string& line = src.text;
        const std::string& where = src.where;
        RoadLine r;
        r.line = src.n;
        std::string rest;
        if (line.rfind("main:", 0) == 0) {
            r.cls = kRoadFast;
            rest = line.substr(5);
        } else if (line.rfind("road:", 0) == 0) {
            r.cls = kRoadHex;
            rest = line.substr(5);
        } else {
            Fail(where + ": a road line begins with \"main:\" or \"road:\"");
        }
        // Stops are separated by " - " (town names may hold a hyphen).
        std::size_t pos = 0;
        // Example: " Linz - Melk" splits into "Linz" and "Melk", while a bare hyphen inside a name
        // such as "A-B" stays in the stop.
        while (true) {
            const auto next = rest.find(" - ", pos);
            r.stops.push_back(Trim(rest.substr(pos, next == std::string::npos ? std::string::npos : next - pos)));
            if (next == std::string::npos) break;
            pos = next + 3;
        }
        if (r.stops.size() < 2) Fail(where + ": a road needs at least two stops");
        roads.push_back(r);
    }
    return roads;
}

}  // namespace

// --- geometry ---------------------------------------------------------------

bool Neighbour(int x, int y, int dir, int& nx, int& ny) {
    // Directions 1..6 are N, NE, SE, S, SW, NW. Odd columns sit half a hex higher, so (3,5) NE is
    // (4,4) while (4,5) NE is (5,5). nx and ny are written even when the result is false (off the
    // map).
    const bool odd = (x % 2) != 0;
    nx = x;
    ny = y;
    switch (dir) {
        case 1: ny = y - 1; break;
        case 2: nx = x + 1; ny = odd ? y - 1 : y; break;
        case 3: nx = x + 1; ny = odd ? y : y + 1; break;
        case 4: ny = y + 1; break;
        case 5: nx = x - 1; ny = odd ? y : y + 1; break;
        case 6: nx = x - 1; ny = odd ? y - 1 : y; break;
        default: return false;
    }
    return TMap::OnMap(nx, ny);
}

// Even columns lie half a latitude step further south, which matches the +1 of CornerOf and
// NearestHex.
void HexCentre(int x, int y, double& lat, double& lon) {
    lon = kLon0 + (x - 1) * kLonStep;
    lat = kLat0 - (y - 1) * kLatStep - ((x % 2 == 0) ? kLatStep / 2 : 0.0);
}

// Brute-force nearest centre in plane units. Ties keep the first hex in column order, and points
// beyond the map snap to an edge hex.
Hex NearestHex(double lat, double lon) {
    double px, py;
    PlanePoint(lat, lon, px, py);
    Hex best{1, 1};
    double bd = 1e18;
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y) {
            const double cx = 1.5 * x;
            const double cy = kHalfHeight * (2 * y + ((x % 2 == 0) ? 1 : 0));
            const double d = (cx - px) * (cx - px) + (cy - py) * (cy - py);
            if (d < bd - 1e-12) {
                bd = d;
                best = {x, y};
            }
        }
    return best;
}

// Directions 4..6 are read from the neighbour's direction d-3: the S side of (x,y) is the N side
// of the hex below. With no neighbour, the result is 0.
int RiverAt(const TMap& m, int x, int y, int dir) {
    if (dir >= 1 && dir <= 3) return m(x, y).River[dir];
    int nx, ny;
    if (!Neighbour(x, y, dir, nx, ny)) return 0;
    return m(nx, ny).River[dir - 3];
}

// Counts road hexsides 1..6 (Road[0] holds the class). Edge hexes never count, so roads may run
// off the map.
bool RoadDeadEnd(const TMap& m, int x, int y) {
    if (x == 1 || x == kMapColumns || y == 1 || y == kMapRows) return false;
    int sides = 0;
    for (int d = 1; d <= 6; ++d) sides += m(x, y).Road[d] != 0;
    return sides == 1;
}

// Breadth-first road distance in steps from `from`. A road hexside over a river is passable only
// if its bridge number (1-based) is within bridgeOpen and open. Unreached hexes keep -1.
std::vector<int> RoadSteps(const TMap& m, const std::vector<bool>& bridgeOpen, Hex from) {
    std::vector<int> dist(kMapColumns * kMapRows, -1);
    std::queue<int> q;
    dist[HexId(from.x, from.y)] = 0;
    q.push(HexId(from.x, from.y));
    while (!q.empty()) {
        const int id = q.front();
        q.pop();
        const Hex h = HexOf(id);
        for (int d = 1; d <= 6; ++d) {
            int nx, ny;
            if (!Neighbour(h.x, h.y, d, nx, ny)) continue;
            if (!m(h.x, h.y).Road[d]) continue;
            if (RiverAt(m, h.x, h.y, d)) {
                const int b = m(h.x, h.y).BridgeNmbr[d];
                if (b == 0 || b > static_cast<int>(bridgeOpen.size()) || !bridgeOpen[b - 1]) continue;
            }
            const int nid = HexId(nx, ny);
            if (dist[nid] >= 0) continue;
            dist[nid] = dist[id] + 1;
            q.push(nid);
        }
    }
    return dist;
}

// First town whose UTF-8 name matches exactly, or null.
const Town* World::TownByName(const std::string& utf8) const {
    for (const auto& t : towns)
        if (t.utf8 == utf8) return &t;
    return nullptr;
}

// Returns the 1-based town index, or 0 for no town; ReadTowns allows at most one town per hex.
int World::TownAt(int x, int y) const {
    for (const auto& t : towns)
        if (t.hex.x == x && t.hex.y == y) return t.index;
    return 0;
}

// Accepts "@lat,lon" (nearest hex), "col,row" (checked against the map size) or a town name. A
// text starting with a digit is always read as col,row.
Hex World::Place(const std::string& text, const std::string& where) const {
    const std::string t = Trim(text);
    if (t.empty()) Fail(where + ": no place given");
    if (t[0] == '@') {
        const auto parts = Split(t.substr(1), ',');
        if (parts.size() != 2) Fail(where + ": expected @lat,lon");
        return NearestHex(ParseDouble(parts[0], where), ParseDouble(parts[1], where));
    }
    if (std::isdigit(static_cast<unsigned char>(t[0]))) {
        const auto parts = Split(t, ',');
        if (parts.size() != 2) Fail(where + ": expected col,row");
        return {ParseInt(parts[0], where + " column", 1, kMapColumns), ParseInt(parts[1], where + " row", 1, kMapRows)};
    }
    const Town* town = TownByName(t);
    if (!town) Fail(where + ": \"" + t + "\" is no town of towns.csv");
    return town->hex;
}

// --- the build ----------------------------------------------------------------

namespace {

// Rows must carry indices 1, 2, … in order, so towns[i-1] is town i. The hex comes from lat/lon
// unless col or row is filled; if either is filled, both are parsed.
void ReadTowns(World& w) {
    const CsvTable t = ReadCsv(w.dataDir / "towns.csv");
    for (const auto& row : t.rows) {
        const std::string where = t.Where(row);
        Town town;
        town.index = ParseInt(t.Get(row, "index"), where + " index", 1, 52);
        if (town.index != static_cast<int>(w.towns.size()) + 1)
            Fail(where + ": Cities[" + std::to_string(town.index) + "] out of order; expected " +
                 std::to_string(w.towns.size() + 1));
        const std::string rec = "Cities[" + std::to_string(town.index) + "]";
        town.utf8 = t.Get(row, "name");
        town.name = ToLatin1(town.utf8, where + " " + rec + ".Name");
        // The limit counts the Latin-1 bytes after conversion, not the UTF-8 text.
        if (town.name.empty() || town.name.size() > 17) Fail(where + " " + rec + ".Name: 1 to 17 characters");
        town.lat = ParseDouble(t.Get(row, "lat"), where + " " + rec + " lat");
        town.lon = ParseDouble(t.Get(row, "lon"), where + " " + rec + " lon");
        town.hex = NearestHex(town.lat, town.lon);
        if (!t.Get(row, "col").empty() || !t.Get(row, "row").empty()) {
            town.hex.x = ParseInt(t.Get(row, "col"), where + " " + rec + ".LX", 1, kMapColumns);
            town.hex.y = ParseInt(t.Get(row, "row"), where + " " + rec + ".LY", 1, kMapRows);
        }
        town.size = ParseInt(t.Get(row, "size"), where + " " + rec + ".Size", 0, 5);
        town.value = ParseInt(t.Get(row, "value"), where + " " + rec + ".Territorial", 0, 255);
        town.fort = ParseInt(t.Get(row, "fort"), where + " " + rec + ".Fort", 0, 10);
        town.bavaria = ParseBool(t.Get(row, "bavaria"), where + " " + rec + ".InBavaria");
        town.supplies = ParseInt(t.Get(row, "supplies"), where + " " + rec + ".Spls", 0, kMaxDepotSupplies);
        town.forage = ParseInt(t.Get(row, "forage"), where + " " + rec + ".Forage", 0, 65535);
        town.dice = ParseInt(t.Get(row, "dice"), where + " " + rec + ".SplyDice", 0, 65535);
        // Two towns on one hex would make TownAt ambiguous, so it is refused.
        for (const auto& other : w.towns)
            if (other.hex == town.hex)
                Fail(where + " " + rec + ".LX/LY: hex " + HexText(town.hex.x, town.hex.y) + " already holds " +
                     other.utf8);
        w.towns.push_back(town);
    }
    if (w.towns.size() != 52) Fail("towns.csv: 52 towns are needed, not " + std::to_string(w.towns.size()));
    for (const auto& [i, name] : kFixedTowns)
        if (w.towns[i - 1].utf8 != name)
            Fail("towns.csv: Cities[" + std::to_string(i) + "].Name must be " + name + " (the rules read it by index)");
}

// Each polyline segment is sampled every 0.2 plane units, and each sample snaps to the nearest
// corner. Consecutive corners are joined by shortest corner paths. A river with "joins" is then
// extended to its target, every hexside on the paths gets its river code, and finally River[0] is
// summarised per hex.
void LayRivers(World& w, VertexGraph& g) {
    auto rivers = ReadRivers(w.dataDir / "rivers.txt");
    TMap& m = *w.map;
    for (auto& r : rivers) {
        std::vector<int> path;
        // Keeps the path a walk of adjacent corners without repeats. Going out and straight back
        // cancels: with [a,b], adding a gives [a].
        auto add = [&](int v) {
            if (!path.empty() && path.back() == v) return;
            if (path.size() >= 2 && path[path.size() - 2] == v) {
                path.pop_back();  // a spur out and back
                return;
            }
            path.push_back(v);
        };
        for (std::size_t i = 0; i + 1 < r.points.size(); ++i) {
            double ax, ay, bx, by;
            PlanePoint(r.points[i].first, r.points[i].second, ax, ay);
            PlanePoint(r.points[i + 1].first, r.points[i + 1].second, bx, by);
            const double len = std::hypot(bx - ax, by - ay);
            // Example: a segment 1.0 plane units long gives 5 steps and samples at f = 0, 0.2, …,
            // 1. A very short segment still gets its two ends.
            const int steps = std::max(1, static_cast<int>(len / 0.2));
            for (int s = 0; s <= steps; ++s) {
                const double f = static_cast<double>(s) / steps;
                const int v = g.Nearest(ax + (bx - ax) * f, ay + (by - ay) * f);
                if (path.empty()) {
                    add(v);
                    continue;
                }
                if (v == path.back()) continue;
                // The path begins with the corner already at the back, so it is skipped.
                const auto between = g.PathTo(path.back(), {v});
                for (std::size_t k = 1; k < between.size(); ++k) add(between[k]);
            }
        }
        r.path = path;
    }
    for (auto& r : rivers) {
        if (r.joins.empty()) continue;
        // The target is every corner of every other river with the joined name, so the join may
        // land anywhere along it.
        std::set<int> target;
        bool found = false;
        for (const auto& p : rivers)
            if (p.name == r.joins && &p != &r) {
                found = true;
                target.insert(p.path.begin(), p.path.end());
            }
        if (!found) Fail("rivers.txt:" + std::to_string(r.line) + ": river " + r.name + " joins unknown river " + r.joins);
        if (!target.count(r.path.back())) {
            const auto tail = g.PathTo(r.path.back(), target);
            // A tail of more than 4 corners means the river ends over 3 hexsides short; up to 3
            // are bridged silently. If nothing is reachable, the tail is one corner and nothing is
            // added.
            if (tail.size() > 4)
                Fail("rivers.txt:" + std::to_string(r.line) + ": river " + r.name + " ends " +
                     std::to_string(tail.size() - 1) + " hexsides away from the " + r.joins);
            for (std::size_t k = 1; k < tail.size(); ++k) r.path.push_back(tail[k]);
        }
    }
    for (const auto& r : rivers)
        for (std::size_t k = 0; k + 1 < r.path.size(); ++k) {
            const Side* s = g.SideBetween(r.path[k], r.path[k + 1]);
            if (s) SetRiver(m, *s, r.major);
        }
    // A hex lies on a river when any of its six hexsides carries one.
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y) {
            // River[0] gets the highest code among the six sides, which CheckMap compares with
            // kRiverMajor.
            int best = 0;
            for (int d = 1; d <= 6; ++d) best = std::max(best, RiverAt(m, x, y, d));
            m(x, y).River[0] = static_cast<Byte>(best);
        }
}

// Route cost of a step into (nx,ny). It is -1 into sea or impassable hexes. A step along an
// existing road costs 6, whatever the terrain, so new roads follow old ones; otherwise it costs 10
// plus the extra for the terrain code. An unbridged river adds 400 (major) or 80 (minor), cut to
// 30 or 15 when either hex is a town: a clear step over a major river costs 410 in open country
// and 40 at a town.
int StepCost(const World& w, int x, int y, int d, int nx, int ny) {
    const TMap& m = *w.map;
    const Byte t = m(nx, ny).Terrain;
    if (t == kTerrainSea || t == kTerrainImpassable) return -1;
    int c;
    if (m(x, y).Road[d]) {
        c = 6;
    } else {
        static const int extra[8] = {0, 0, 3, 4, 8, 10, 0, 0};
        c = 10 + extra[t];
    }
    const int river = RiverAt(m, x, y, d);
    // An existing bridge makes the crossing cost nothing extra.
    if (river && m(x, y).BridgeNmbr[d] == 0) {
        const bool atTown = w.TownAt(x, y) || w.TownAt(nx, ny);
        if (river == kRiverMajor)
            c += atTown ? 30 : 400;
        else
            c += atTown ? 15 : 80;
    }
    return c;
}

// Dijkstra from a to b over StepCost. It returns (hex left, direction) steps in order from a, or
// nothing when b is unreachable or equals a.
std::vector<std::pair<Hex, int>> LayLeg(const World& w, Hex a, Hex b) {
    const int n = kMapColumns * kMapRows;
    std::vector<int> dist(n, -1), prev(n, -1), prevDir(n, 0);
    using Item = std::pair<int, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> pq;
    dist[HexId(a.x, a.y)] = 0;
    pq.push({0, HexId(a.x, a.y)});
    while (!pq.empty()) {
        const auto [c, id] = pq.top();
        pq.pop();
        // Skips queue entries left behind by a later, cheaper cost for the same hex.
        if (c != dist[id]) continue;
        const Hex h = HexOf(id);
        // Costs are never negative, so b's cost is final once it is popped.
        if (h == b) break;
        for (int d = 1; d <= 6; ++d) {
            int nx, ny;
            if (!Neighbour(h.x, h.y, d, nx, ny)) continue;
            const int sc = StepCost(w, h.x, h.y, d, nx, ny);
            if (sc < 0) continue;
            const int nid = HexId(nx, ny);
            if (dist[nid] < 0 || c + sc < dist[nid]) {
                dist[nid] = c + sc;
                prev[nid] = id;
                prevDir[nid] = d;
                pq.push({c + sc, nid});
            }
        }
    }
    std::vector<std::pair<Hex, int>> steps;  // hex left and direction
    int id = HexId(b.x, b.y);
    if (dist[id] < 0) return steps;
    // The walk-back ends at a, the only hex reached without a prev.
    while (prev[id] >= 0) {
        steps.push_back({HexOf(prev[id]), prevDir[id]});
        id = prev[id];
    }
    std::reverse(steps.begin(), steps.end());
    return steps;
}

// Legs are laid one road line after another, so earlier roads and bridges change later costs
// through StepCost. Adjacent stops are joined across their shared hexside without a search. Every
// step marks the road on both hexes and adds a bridge where it crosses an unbridged river.
void LayRoads(World& w) {
    const auto roads = ReadRoads(w.dataDir / "roads.txt");
    TMap& m = *w.map;
    for (const auto& r : roads) {
        const std::string where = "roads.txt:" + std::to_string(r.line);
        std::vector<Hex> stops;
        for (const auto& s : r.stops) stops.push_back(w.Place(s, where));
        for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
            if (stops[i] == stops[i + 1]) continue;
            // Neighbouring stops are joined across their common hexside:
            // that is how a source names the crossing a road takes.
            std::vector<std::pair<Hex, int>> steps;
            for (int d = 1; d <= 6 && steps.empty(); ++d) {
                int nx, ny;
                if (Neighbour(stops[i].x, stops[i].y, d, nx, ny) && Hex{nx, ny} == stops[i + 1])
                    steps.push_back({stops[i], d});
            }
            if (steps.empty()) steps = LayLeg(w, stops[i], stops[i + 1]);
            if (steps.empty())
                Fail(where + ": no way for a road from " + r.stops[i] + " to " + r.stops[i + 1]);
            for (const auto& [h, d] : steps) {
                int nx, ny;
                Neighbour(h.x, h.y, d, nx, ny);
                TerrainMap& a = m(h.x, h.y);
                TerrainMap& b = m(nx, ny);
                a.Road[d] = 1;
                b.Road[Opposite(d)] = 1;
                // Road[0] keeps the larger class code of all roads touching the hex.
                a.Road[0] = std::max<Byte>(a.Road[0], static_cast<Byte>(r.cls));
                b.Road[0] = std::max<Byte>(b.Road[0], static_cast<Byte>(r.cls));
                const int river = RiverAt(m, h.x, h.y, d);
                if (river && a.BridgeNmbr[d] == 0) {
                    Bridge br;
                    br.bank1 = h;
                    br.bank2 = {nx, ny};
                    br.dir = d;
                    br.major = river == kRiverMajor;
                    const int t1 = w.TownAt(h.x, h.y), t2 = w.TownAt(nx, ny);
                    // The bank towns' larger size decides the type: 4 or more gives stone, and so
                    // does 3 on a major river. A size-3 town thus gets a stone bridge (20 points)
                    // over a major river but a wooden one (10 points) over a minor river.
                    const int size = std::max(t1 ? w.towns[t1 - 1].size : 0, t2 ? w.towns[t2 - 1].size : 0);
                    br.type = (size >= 4 || (br.major && size >= 3)) ? kBridgeStone : kBridgeWooden;
                    br.points = br.type == kBridgeStone ? 20 : 10;
                    w.bridges.push_back(br);
                    // Bridge numbers start at 1, with 0 meaning no bridge. The number goes into
                    // both hexes at facing directions, so RoadSteps and StepCost find it from
                    // either side.
                    const int n = static_cast<int>(w.bridges.size());
                    if (n > 94)
                        Fail(where + ": more than 94 bridges are needed (Bridges holds 94)");
                    a.BridgeNmbr[d] = static_cast<Word>(n);
                    b.BridgeNmbr[Opposite(d)] = static_cast<Word>(n);
                }
            }
        }
    }
}

// Three checks stop the build. The supply-chain towns must lie on a major river. Every passable
// hex must have a road nearby. Roads may end only at towns or the edge. Finally, every town must
// reach every other by road within kMaxRoadSteps, with all bridges open.
void CheckMap(World& w) {
    const TMap& m = *w.map;
    for (int i : kSupplyChain) {
        const Town& t = w.towns[i - 1];
        if (m(t.hex.x, t.hex.y).River[0] != kRiverMajor)
            Fail("Cities[" + std::to_string(i) + "] " + t.utf8 + " at " + HexText(t.hex.x, t.hex.y) +
                 ": a town of the river supply chain must lie on the Talvar");
    }
    // Road-within-4: every hex a division can stand on has a road hex in the
    // square of radius 4 around it, shifted inward at the map's edges.
    std::string far;
    int farCount = 0;
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y) {
            const Byte t = m(x, y).Terrain;
            if (t == kTerrainSea || t == kTerrainImpassable) continue;
            const int R = 4;
            // The window is always 2R+1 = 9 columns and rows (when the map is that large), shifted
            // inward at the edges: x=2 looks at columns 1..9, and x=kMapColumns at the last 9.
            int x0 = R >= x ? 1 : x - R, x1 = x0 + 2 * R;
            if (x1 > kMapColumns) { x1 = kMapColumns; x0 = std::max(1, kMapColumns - 2 * R); }
            int y0 = R >= y ? 1 : y - R, y1 = y0 + 2 * R;
            if (y1 > kMapRows) { y1 = kMapRows; y0 = std::max(1, kMapRows - 2 * R); }
            bool found = false;
            for (int a = x0; a <= x1 && !found; ++a)
                for (int b = y0; b <= y1 && !found; ++b) found = m(a, b).Road[0] != 0;
            if (!found) {
                // Every failing hex is counted, but only the first 12 are named in the message.
                if (++farCount <= 12) far += " " + HexText(x, y);
            }
        }
    if (farCount)
        Fail("map: " + std::to_string(farCount) + " hexes have no road hex within 4 columns and rows:" + far +
             "; add roads near them");
    // Every road runs from a town to a town or off the map: a road hex with a
    // single road hexside is a town or lies on the map's edge.
    std::string ends;
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y) {
            if (!RoadDeadEnd(m, x, y) || w.TownAt(x, y)) continue;
            ends += " " + HexText(x, y);
        }
    if (!ends.empty()) Fail("roads: a road ends in open country at" + ends);
    const std::vector<bool> open(w.bridges.size(), true);
    for (const auto& a : w.towns) {
        // One breadth-first search per town, run for each of the 52 towns.
        const auto dist = RoadSteps(m, open, a.hex);
        for (const auto& b : w.towns) {
            const int d = dist[HexId(b.hex.x, b.hex.y)];
            if (d < 0) Fail("roads: " + a.utf8 + " does not reach " + b.utf8 + " by road");
            if (d > kMaxRoadSteps)
                Fail("roads: " + a.utf8 + " to " + b.utf8 + " is " + std::to_string(d) +
                     " road steps, beyond the route search's reach of " + std::to_string(kMaxRoadSteps));
        }
    }
}

// Town links: towns joined by a road that passes no other town are linked
// directly; two towns both linked directly to a third, through one town.
void BuildLinks(World& w) {
    // For each town, a breadth-first search runs along bridged or riverless road hexsides. It
    // stops at any other town instead of passing through it, so "direct" marks towns reachable
    // with no town between. direct is indexed from 1 by town number.
    const TMap& m = *w.map;
    const int n = static_cast<int>(w.towns.size());
    std::vector<std::vector<bool>> direct(n + 1, std::vector<bool>(n + 1, false));
    for (const auto& a : w.towns) {
        std::vector<bool> seen(kMapColumns * kMapRows, false);
        std::queue<Hex> q;
        q.push(a.hex);
        seen[HexId(a.hex.x, a.hex.y)] = true;
        while (!q.empty()) {
            const Hex h = q.front();
            q.pop();
            const int t = w.TownAt(h.x, h.y);
            // The search neither expands past another town nor reaches it again, so a road through
            // town B never links A to a town beyond B.
            if (t && t != a.index) {
                direct[a.index][t] = direct[t][a.index] = true;
                continue;
            }
            for (int d = 1; d <= 6; ++d) {
                int nx, ny;
                if (!Neighbour(h.x, h.y, d, nx, ny) || !m(h.x, h.y).Road[d]) continue;
                if (RiverAt(m, h.x, h.y, d) && m(h.x, h.y).BridgeNmbr[d] == 0) continue;
                if (seen[HexId(nx, ny)]) continue;
                seen[HexId(nx, ny)] = true;
                q.push({nx, ny});
            }
        }
    }
    w.links.clear();
    for (int a = 1; a <= n; ++a)
        for (int b = a + 1; b <= n; ++b)
            if (direct[a][b]) w.links.push_back({a, b, kConnectDirect});
    for (int a = 1; a <= n; ++a)
        for (int b = a + 1; b <= n; ++b) {
            if (direct[a][b]) continue;
            for (int c = 1; c <= n; ++c)
                if (c != a && c != b && direct[a][c] && direct[c][b]) {
                    w.links.push_back({a, b, kConnectThroughOne});
                    break;
                }
        }
    // The limit is checked after both kinds are counted.
    if (static_cast<int>(w.links.size()) > kConnectionsMax)
        Fail("connections: " + std::to_string(w.links.size()) + " town links, more than the table's " +
             std::to_string(kConnectionsMax));
}

}  // namespace

// The grids are indexed [row][col] from 0, while the map is indexed (col, row) from 1.
void BuildWorld(World& w) {
    w.terrain = ReadGrid(w.dataDir / "terrain.txt", kMapColumns, kMapRows, "~.bwmrX");
    w.territory = ReadGrid(w.dataDir / "territory.txt", kMapColumns, kMapRows, ".A");
    ReadTowns(w);
    w.map = std::make_unique<TMap>();
    // Zeroing first leaves every river, road and bridge slot at 0, which every later step reads as
    // none.
    std::memset(static_cast<void*>(w.map.get()), 0, sizeof(TMap));
    TMap& m = *w.map;
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y) {
            TerrainMap& h = m(x, y);
            h.Active = true;
            h.Terrain = TerrainCode(w.terrain[y - 1][x - 1]);
            h.Austrian = w.territory[y - 1][x - 1] == 'A';
        }
    for (const auto& t : w.towns) {
        // The test reads the source grid, since the map hex is about to be turned into town
        // terrain.
        const char g = w.terrain[t.hex.y - 1][t.hex.x - 1];
        if (g == '~' || g == 'X')
            Fail("Cities[" + std::to_string(t.index) + "] " + t.utf8 + ": its hex " + HexText(t.hex.x, t.hex.y) +
                 " is sea or impassable in terrain.txt");
        m(t.hex.x, t.hex.y).Terrain = kTerrainTown;
    }
    // The corner graph needs only the map's size, but it must exist before LayRivers.
    VertexGraph g;
    g.Build();
    LayRivers(w, g);
    LayRoads(w);
    CheckMap(w);
    BuildLinks(w);
}

}  // namespace talvar::datatool
