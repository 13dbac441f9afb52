// Scenarios of the built game data run headless in a benchmark: an empty
// campaign installed in the globals, the build's game data folder, a scratch
// work folder and the quiet window (no screen, ticks back to back); all put
// back when the fixture goes.
#pragma once

#include <filesystem>

#include "engine/records/gamefiles.h"
#include "engine/records/window.h"
#include "tests/support/campaign_fixture.h"

namespace talvar {

inline std::filesystem::path GameDataFolder() { return std::filesystem::path(TALVAR_BINARY_DIR) / "gamedata"; }

// Whether the build has made the game data the scenario benchmarks play.
inline bool GameDataBuilt() { return std::filesystem::exists(GameDataFolder() / "1809.ADX"); }

class QuietCampaign {
public:
    QuietCampaign() {
        SetWorkFolder(work_.path());
        SetWindow(nullptr);
    }
    QuietCampaign(const QuietCampaign&) = delete;
    QuietCampaign& operator=(const QuietCampaign&) = delete;

private:
    test::Campaign holder_{test::ZeroGame(), test::ZeroMap()};
    test::CampaignInstall installed_{holder_};
    test::TempFolder work_;
    test::FoldersGuard folders_{GameDataFolder()};
};

}  // namespace talvar
