// Checks that a campaign read from a file can be played: every reference and
// range that a rule indexes by lies inside its table.
#pragma once

#include <string>

#include "engine/records/globals.h"

namespace talvar {

// On failure `error` names the first bad field, e.g. "Dvn[12].Crp = 40 (allowed 0..22)".
bool ValidateGame(const TGame& game, std::string& error);
bool ValidateMap(const TMap& map, std::string& error);
bool ValidateConnections(const TConnections& conns, int count, std::string& error);

}  // namespace talvar
