#include "engine/map/campaign_install.h"

#include <cstring>

#include "engine/records/globals.h"
#include "engine/map/town_links.h"
#include "engine/map/trace.h"

namespace talvar {

void InstallCampaign(const LoadedCampaign& c) {
    if (!Game || !Map || c.game.size() != kGameSize || c.map.size() != kMapSize) return;
    std::memcpy(static_cast<void*>(Game), c.game.data(), kGameSize);
    std::memcpy(static_cast<void*>(Map), c.map.data(), kMapSize);
    Connections = c.connections;
    ConnectionCount = c.connectionCount;
    RebuildTownLinks();
    TraceMapChanged();
}

bool LoadGamePair(const fs::path& recordFile, std::string& error) {
    LoadedCampaign c;
    if (!ReadGamePair(recordFile, c, error)) return false;
    InstallCampaign(c);
    return true;
}

bool LoadScenarioPair(const std::string& base, std::string& error) {
    LoadedCampaign c;
    if (!ReadScenarioPair(base, c, error)) return false;
    InstallCampaign(c);
    return true;
}

}  // namespace talvar
