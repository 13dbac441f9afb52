// The computer opponent's history files: the campaign plans of both sides,
// read from the sources under data/history, written with an empty diary and
// an empty battle library as "<scenario>AIF.his" (the computer playing
// France) and "<scenario>AIC.his" (the computer playing the Coalition) into
// the output's history folder, from where the game takes a missing one.
#pragma once

#include <ostream>

#include "mapbuild.h"

namespace talvar::datatool {

void BuildHistoryFiles(const World& w, const fs::path& out, std::ostream& report);

}  // namespace talvar::datatool
