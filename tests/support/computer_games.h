// Headless games of the computer against itself (or against a player who
// gives no orders) on a shipped scenario, for tuning the computer opponent
// and for the tests that watch it play. The scenario is set up as the
// options dialog does, each computer side reads its own memory as a
// solitaire game would (its history file in the memory folder, else the
// shipped one) and writes it back there at the end of the game, and each
// day runs the orders phase, the movement phase and the end of
// day back to back without a window. After every day the campaign must
// validate; the first fault ends the run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/history.h"
#include "engine/records/types.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/recording_window.h"

namespace talvar::test {

struct ComputerGameSetup {
    int scenario = 1;             // the options dialog's choice 1..7
    std::uint64_t seed = 1;
    int days = 0;                 // 0: the scenario's whole length
    bool frenchByComputer = true;
    bool coalitionByComputer = true;
    // Folder of the sides' history files, kept between games so that the
    // computer learns from one game to the next; empty: a fresh folder that
    // goes with the game, so every game starts from the shipped memory.
    std::filesystem::path memoryFolder;
    // Runs in each orders phase after the day has begun (day 1, 2, ...).
    std::function<void(int day)> eachDay;
    // Runs when each day has been played to its end (its combat phase
    // fought), before the campaign is checked.
    std::function<void(int day)> dayEnded;
    // Runs after each day has ended and the campaign was validated.
    std::function<void(int day)> afterEachDay;
};

struct ComputerGameResult {
    std::string error;            // set-up failure or the first broken invariant
    int daysPlayed = 0;
    bool gameOver = false;        // the end of the scenario was declared
    Integer victoryPoints = 0;    // VPS.Current at the end
    // The verdict at the end: 1 marginal, 2 strategic, 3 decisive for
    // France, the same negative for the Coalition, 0 in doubt (at the end of
    // a Vienna campaign with Vienna held, the Coalition's at least marginal).
    int level = 0;
    // Each side's losses (strength points) at the end, and who holds Vienna.
    long losses[3] = {};
    int viennaSide = 0;
    // Why the game ended: "date" (its last day), "decisive" (a decisive
    // victory before it), "entryF" or "entryC" (France's or the Coalition's
    // entry hex lost), "" not ended.
    std::string ending;
    // Per side: days on which the side sent no corps order, the orders it
    // sent, and the towns and their territorial value it holds at the end.
    int daysWithoutOrders[3] = {};
    int orders[3] = {};
    int towns[3] = {};
    int territory[3] = {};
    int startTowns[3] = {};       // the same on the first morning
    int startTerritory[3] = {};
    int battleDays = 0;           // days whose end found a battle due
    // Per side: the supplies its active corps carry, on average over the
    // corps and the days played (counted at the end of each day).
    double corpsSupplies[3] = {};
    // Division-days (active divisions counted at the end of each day) and
    // those of them that owed 5 or more hexes of retreat.
    long divisionDays = 0;
    long divisionDaysOwing5 = 0;
    // Per computer side: its diary slot, the campaign plans it ran in turn
    // (the opening plan first), and the sum of the learned weights of its
    // plans' threads at the start and at the end of the game.
    int diarySlot[3] = {};
    std::vector<int> plans[3];
    long learnedAtStart[3] = {};
    long learnedAtEnd[3] = {};
    // The campaign's course and the plans that led it: the first day whose
    // end found France holding Vienna and Ulm (0: never), and per computer
    // side the plan switches of the game and, among them, the returns (a
    // switch back to the plan the side had just left).
    int viennaDay = 0;
    int ulmDay = 0;
    int planSwitches[3] = {};
    int planReturns[3] = {};
    // Corps that keep marching, per computer side. A corps' ordered
    // objective is the hex named by the last order the computer sent it.
    struct CorpsMarching {
        long corpsDays = 0;   // days an active corps of the side was in play
        long changes = 0;     // orders naming another hex than the corps' last order
        long farChanges = 0;  // of these, a jump of 10 hexes or more
        long returns = 0;     // back to the hex before the last one (A, B, A)
        // Days whose movement left the headquarters on its hex, with the
        // ordered objective 4 or more hexes away and none of the corps'
        // divisions in contact at the day's end; and the same measured
        // against the objective in force (entry 1) at the day's end.
        long standing = 0;
        long standingInForce = 0;
        // Of `standing`, the days of a shattered corps or of a rest day.
        long standingShatteredOrResting = 0;
    };
    CorpsMarching marching[3];
    double seconds = 0;
    // Processor time of this thread for each day played, in milliseconds:
    // its orders phase, movement and combat phase (the checks of the game
    // after each day are not counted).
    std::vector<double> dayMs;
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
    // Writes each computer side's memory to its history file; false and
    // `error` when one could not be written.
    bool SaveMemories(std::string& error);
    // The side's own memory, nullptr when the side is not the computer's.
    TAI* Memory(int side) const { return memory_[side].get(); }

private:
    Campaign holder_;
    std::unique_ptr<CampaignInstall> installed_;
    TempFolder work_;
    std::unique_ptr<FoldersGuard> folders_;
    std::unique_ptr<TAI> memory_[3];
};

// The sum of the learned weights of the threads of the side's plans.
long LearnedWeights(const TAI& memory, int side);

// Fights the day's battles as the combat phase does, with nobody at the
// window: the computer chooses the viewing side's plans too, a watched battle
// is fought to its end and every panel's "Continue" is pressed. False when
// the phase did not end.
bool FightTheCombatPhase(RecordingWindow& window);

// The scenario's length in days, from its start date to its end date.
int ScenarioDays(int scenario, const std::filesystem::path& gameData);

// The switches of a side's plans run in turn (the opening plan first) and,
// among them, the returns to the plan it had just left (A, B, A).
void CountPlanSwitches(const std::vector<int>& plans, int& switches, int& returns);

ComputerGameResult PlayComputerGame(const std::filesystem::path& gameData,
                                    const ComputerGameSetup& setup);

}  // namespace talvar::test
