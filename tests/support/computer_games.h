// Headless games of the computer against itself (or against a player who
// gives no orders) on a shipped scenario, for tuning the computer opponent
// and for the tests that watch it play. The scenario is set up as the
// options dialog does, the memory is read from the shipped history files,
// and each day runs the orders phase, the movement phase and the end of
// day back to back without a window. After every day the campaign must
// validate; the first fault ends the run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/types.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/recording_window.h"

namespace talvar::test {

struct ComputerGameSetup {
    int scenario = 1;             // the options dialog's choice 1..7
    std::uint64_t seed = 1;
    int days = 0;                 // 0: the scenario's whole length
    bool frenchByComputer = true;
    bool coalitionByComputer = true;
    // Runs in each orders phase after the day has begun (day 1, 2, ...).
    std::function<void(int day)> eachDay;
    // Runs after each day has ended and the campaign was validated.
    std::function<void(int day)> afterEachDay;
};

struct ComputerGameResult {
    std::string error;            // set-up failure or the first broken invariant
    int daysPlayed = 0;
    bool gameOver = false;        // the end of the scenario was declared
    Integer victoryPoints = 0;    // VPS.Current at the end
    // Per side: days on which the side sent no corps order, the orders it
    // sent, and the towns and their territorial value it holds at the end.
    int daysWithoutOrders[3] = {};
    int orders[3] = {};
    int towns[3] = {};
    int territory[3] = {};
    int startTowns[3] = {};       // the same on the first morning
    int startTerritory[3] = {};
    int battleDays = 0;           // days whose end found a battle due
    double seconds = 0;
};

// The globals, folders and quiet window of such games, put back when it
// goes; Start sets up a game in them (false and `error` on failure).
class ComputerGameSession {
public:
    explicit ComputerGameSession(const std::filesystem::path& gameData);
    ~ComputerGameSession();
    ComputerGameSession(const ComputerGameSession&) = delete;
    ComputerGameSession& operator=(const ComputerGameSession&) = delete;
    bool Start(const ComputerGameSetup& setup, std::string& error);

private:
    Campaign holder_;
    std::unique_ptr<CampaignInstall> installed_;
    TempFolder work_;
    std::unique_ptr<FoldersGuard> folders_;
};

// Fights the day's battles as the combat phase does, with nobody at the
// window: the computer chooses the viewing side's plans too, a watched battle
// is fought to its end and every panel's "Continue" is pressed. False when
// the phase did not end.
bool FightTheCombatPhase(RecordingWindow& window);

// The scenario's length in days, from its start date to its end date.
int ScenarioDays(int scenario, const std::filesystem::path& gameData);

ComputerGameResult PlayComputerGame(const std::filesystem::path& gameData,
                                    const ComputerGameSetup& setup);

}  // namespace talvar::test
