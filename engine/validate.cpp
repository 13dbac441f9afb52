#include "engine/validate.h"

#include <string>

namespace talvar {
namespace {

struct Checker {
    std::string& error;
    bool ok = true;
    // Records the first field outside lo..hi.
    bool Range(const std::string& field, long value, long lo, long hi) {
        if (!ok) return false;
        if (value < lo || value > hi) {
            error = field + " = " + std::to_string(value) + " (allowed " + std::to_string(lo) +
                    ".." + std::to_string(hi) + ")";
            ok = false;
        }
        return ok;
    }
};

std::string Idx(const char* table, long i) { return std::string(table) + "[" + std::to_string(i) + "]"; }

}  // namespace

bool ValidateGame(const TGame& g, std::string& error) {
    Checker c{error};
    c.Range("ScenarioName length", g.ScenarioName.len, 0, 79);
    c.Range("StartX", g.StartX, 1, kMapColumns);
    c.Range("StartY", g.StartY, 1, kMapRows);
    c.Range("EndX", g.EndX, g.StartX, kMapColumns);
    c.Range("EndY", g.EndY, g.StartY, kMapRows);
    return c.ok;
}

bool ValidateMap(const TMap& m, std::string& error) {
    Checker c{error};
    for (int x = 1; x <= kMapColumns && c.ok; ++x)
        for (int y = 1; y <= kMapRows && c.ok; ++y) {
            const TerrainMap& h = m.Hex[x][y];
            const std::string at = "hex " + std::to_string(x) + "," + std::to_string(y);
            c.Range(at + " StackNmbr", h.StackNmbr, 0, kStackMax);
            c.Range(at + " Side", h.Side, 0, 2);
            for (int d = 1; d <= 6; ++d) c.Range(at + " BridgeNmbr", h.BridgeNmbr[d], 0, 94);
        }
    return c.ok;
}

bool ValidateConnections(const TConnections& conns, int count, std::string& error) {
    Checker c{error};
    c.Range("connection count", count, 0, kConnectionsMax);
    for (int i = 1; i <= count && c.ok; ++i) {
        c.Range(Idx("Connections", i) + ".City1", conns[i].City1, 1, 52);
        c.Range(Idx("Connections", i) + ".City2", conns[i].City2, 1, 52);
        c.Range(Idx("Connections", i) + ".DX", conns[i].DX, 0, 2);
    }
    return c.ok;
}

}  // namespace talvar
