// The shipped 1809 scenario, for tests that run the real campaign: its
// scenario pair and connection file are copied from the built game data into
// a temporary folder that stands as the game's folders, over a fixture
// campaign installed as the current one (the globals to load into). Everything
// is put back on destruction.
//
//     talvar::test::Shipped1809 scenario(fs::path(TALVAR_BINARY_DIR) / "gamedata");
//     if (!scenario.built()) GTEST_SKIP() << "the game data has not been built";
//     std::string error;
//     ASSERT_TRUE(scenario.Load(error)) << error;
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/campaign_fixture.h"

namespace talvar::test {

class Shipped1809 {
public:
    explicit Shipped1809(const std::filesystem::path& gameData);
    Shipped1809(const Shipped1809&) = delete;
    Shipped1809& operator=(const Shipped1809&) = delete;

    // False when the game data has not been built; nothing was copied then.
    bool built() const { return folders_ != nullptr; }
    // Loads the scenario pair "1809" into the installed campaign's globals.
    bool Load(std::string& error);

private:
    Campaign campaign_;
    CampaignInstall installed_;
    TempFolder work_;
    std::unique_ptr<FoldersGuard> folders_;
};

}  // namespace talvar::test
