/*
 * Copies a scenario pair and the connection file from the built game data into a temporary folder
 * that becomes the game's folders, then loads the pair into a fixture campaign installed as the
 * current one. HeadlessScenario wraps this: after a successful load it installs the recording
 * window, seeds the dice and assigns the sides.
 */
#include "tests/support/shipped_scenario.h"

#include <utility>

#include "engine/records/dice.h"
#include "engine/records/gamefiles.h"
#include "engine/map/campaign_install.h"
#include "tests/support/corps_orders.h"

namespace talvar::test {

namespace fs = std::filesystem;

fs::path ShippedGameData() { return fs::path(TALVAR_BINARY_DIR) / "gamedata"; }

ShippedScenario::ShippedScenario(const fs::path& gameData, std::string base)
    : base_(std::move(base)), campaign_(MakeCampaign()), installed_(campaign_) {
    const std::string adx = base_ + ".ADX", amx = base_ + ".AMX";
    // A missing ADX file means the game data has not been built; returning here leaves folders_
    // null, so built() is false and Load refuses.
    if (!fs::exists(gameData / adx)) return;
    for (const std::string& f : {adx, amx, std::string(kConnectionFileName)})
        fs::copy_file(gameData / f, work_.path() / f);
    folders_ = std::make_unique<FoldersGuard>(work_.path());
}

bool ShippedScenario::Load(std::string& error) {
    if (!built()) {
        error = "the game data has not been built";
        return false;
    }
    return LoadScenarioPair(base_, error);
}

HeadlessScenario::HeadlessScenario(std::string base)
    : scenario_(ShippedGameData(), std::move(base)) {}

bool HeadlessScenario::Start(int frenchFog, int coalitionFog, std::string& error) {
    if (!scenario_.Load(error)) return false;
    // The window is installed only after Load succeeds, so a failed start leaves nothing
    // installed.
    windowGuard_.emplace(window_);
    Randomize(1809);
    FranceHereCoalitionByComputer(frenchFog, coalitionFog);
    return true;
}

}  // namespace talvar::test
