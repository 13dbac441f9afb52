#include "tests/support/shipped_scenario.h"

#include "engine/gamefiles.h"

namespace talvar::test {

namespace fs = std::filesystem;

Shipped1809::Shipped1809(const fs::path& gameData)
    : campaign_(MakeCampaign()), installed_(campaign_) {
    if (!fs::exists(gameData / "1809.ADX")) return;
    for (const char* f : {"1809.ADX", "1809.AMX", "1809cnxn.acx"})
        fs::copy_file(gameData / f, work_.path() / f);
    folders_ = std::make_unique<FoldersGuard>(work_.path());
}

bool Shipped1809::Load(std::string& error) {
    if (!built()) {
        error = "the game data has not been built";
        return false;
    }
    return LoadScenarioPair("1809", error);
}

}  // namespace talvar::test
