// The seven scenarios: each folder under data/scenarios holds scenario.ini,
// corps.csv, divisions.csv and optionally control.txt; the tool turns each
// into a scenario pair (.ADX and .AMX).
#pragma once

#include <array>
#include <map>
#include <ostream>
#include <string>

#include "mapbuild.h"

namespace talvar::datatool {

// Scenario base names in the options dialog's order, with the scenario
// number each file carries (it chooses the briefing).
struct ScenarioName {
    const char* base;
    int number;
};
inline constexpr ScenarioName kScenarios[] = {
    {"1809", 1}, {"1809E", 2}, {"1809A", 4}, {"1809B", 3},
    {"1805U", 5}, {"1805R", 6}, {"1805C", 7},
};

void DumpMap(const World& w, std::ostream& out);
// The connection file and a readable list of the bridges.
void WriteWorldFiles(const World& w, const fs::path& out);
// The owner (1 France, 2 the Coalition) of each town 1..52 on a scenario's
// first day, by the scenario's base name; entry 0 unused.
using TownOwners = std::map<std::string, std::array<int, 53>>;

// Builds, checks and writes every scenario folder that exists; prints the
// strength of each side and corps, the towns worth most, standing still and
// the historical course against the victory levels. Fills `owners` with each
// scenario's town owners on its first day.
void BuildAllScenarios(const World& w, const fs::path& out, std::ostream& report, TownOwners& owners);

// Writes bytes to a file through a temporary file renamed over it.
void WriteImage(const fs::path& file, const void* data, std::size_t size);

}  // namespace talvar::datatool
