// Putting a campaign read from the game files in place of the running one:
// the records and the map are copied into the globals, and what the map
// derives from them (the town links and the route caches) is rebuilt.
#pragma once

#include <string>

#include "engine/records/gamefiles.h"

namespace talvar {

// Replaces Game, Map and Connections with a campaign that was read whole.
void InstallCampaign(const LoadedCampaign& c);

// Read + install. On failure the running campaign is untouched.
bool LoadGamePair(const fs::path& recordFile, std::string& error);
bool LoadScenarioPair(const std::string& base, std::string& error);

}  // namespace talvar
