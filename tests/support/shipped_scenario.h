// A shipped scenario, for tests that run the real campaign: its scenario pair
// and the connection file are copied from the built game data into a
// temporary folder that stands as the game's folders, over a fixture campaign
// installed as the current one (the globals to load into). Everything is put
// back on destruction.
//
//     talvar::test::ShippedScenario scenario(talvar::test::ShippedGameData());
//     if (!scenario.built()) GTEST_SKIP() << "the game data has not been built";
//     std::string error;
//     ASSERT_TRUE(scenario.Load(error)) << error;
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/records/window.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/recording_window.h"

namespace talvar::test {

// The game data the build makes from the data sources.
std::filesystem::path ShippedGameData();

class ShippedScenario {
public:
    // `base` names the scenario pair ("1809", "1809E", "1805U", ...).
    explicit ShippedScenario(const std::filesystem::path& gameData, std::string base = "1809");
    ShippedScenario(const ShippedScenario&) = delete;
    ShippedScenario& operator=(const ShippedScenario&) = delete;

    // False when the game data has not been built; nothing was copied then.
    bool built() const { return folders_ != nullptr; }
    // Loads the scenario pair into the installed campaign's globals.
    bool Load(std::string& error);

private:
    std::string base_;
    Campaign campaign_;
    CampaignInstall installed_;
    TempFolder work_;
    std::unique_ptr<FoldersGuard> folders_;
};

// A shipped scenario from the built game data, played headless: once loaded,
// the recording window is installed, the dice are seeded with 1809, and
// France is played here and the Coalition by the computer, each side at its
// fog level.
//
//     talvar::test::HeadlessScenario scenario("1809");
//     if (!scenario.built()) GTEST_SKIP() << "the game data has not been built";
//     std::string error;
//     ASSERT_TRUE(scenario.Start(kFogEnemy, kFogEnemy, error)) << error;
class HeadlessScenario {
public:
    explicit HeadlessScenario(std::string base = "1809");

    bool built() const { return scenario_.built(); }
    // False, with the reason, when the scenario pair does not load; nothing
    // else is set up then.
    bool Start(int frenchFog, int coalitionFog, std::string& error);

private:
    ShippedScenario scenario_;
    RecordingWindow window_;
    std::optional<WindowGuard> windowGuard_;
};

}  // namespace talvar::test
