// The computer opponent's history files: the campaign plans of both sides,
// read from the sources under data/history, written with an empty diary and
// an empty battle library as "<scenario>AIF.his" (the computer playing
// France) and "<scenario>AIC.his" (the computer playing the Coalition) into
// the output's history folder, from where the game takes a missing one.
#pragma once

#include <ostream>

#include "mapbuild.h"
#include "scenario.h"

namespace talvar::datatool {

// Refuses an advancing plan (one with towns to take) whose first echelon
// has only towns to hold, and reports, per scenario and plan, the towns of
// each echelon with their owner on the scenario's first day (`owners`) and
// the echelon the plan's walk would stand on that day.
void BuildHistoryFiles(const World& w, const fs::path& out, const TownOwners& owners, std::ostream& report);

}  // namespace talvar::datatool
