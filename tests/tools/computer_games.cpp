// Plays the computer against itself on the shipped scenarios, headless, and
// prints one line per game: the days played, the victory points, the towns
// and their territorial value each side holds at the end, the territorial
// value each held at the start, the orders each side sent and the days it
// sent none, the days that ended with a battle due, the time taken, the
// level reached (F1..F3 France's marginal, strategic and decisive victory,
// C1..C3 the Coalition's, "-" in doubt) and why the game ended (date,
// decisive, entryF or entryC: France's or the Coalition's entry hex lost;
// "open" when cut short), each
// side's diary slot and the campaign plans it ran in turn, the sum of the
// learned thread weights of each side's plans at the start and the end, and
// the supplies each side's corps carried on average over the game; then, in
// a block of its own, each side's losses (strength points) and who holds
// Vienna at the end. Under it a second line, led by the seed, gives the
// campaign's course: the first day whose end found France holding Vienna and
// Ulm ("-" never), and each side's plan switches and, of them, returns to the
// plan it had just left. A last line gives the share of division-days (active
// divisions at the end of each day) that owed 5 or more hexes of retreat.
// A third line ("march") gives the figures of corps that keep marching.
//
// Each side plays with its own memory, read from its own history file and
// written back at the end as a solitaire game would.
//
//     talvar_computer_games [first-seed [seeds [scenario... ]]]
//
// Defaults: seed 1, ten seeds, all seven scenarios (1 to 7, as numbered by
// the options dialog). TALVAR_GAMEDATA names the game data folder (default:
// the build's gamedata); TALVAR_GAME_DAYS cuts every game to that many days.
// TALVAR_MEMORY names a folder that keeps the sides' history files from one
// game to the next (a chain of games that learns); without it every game
// starts from the shipped memory.
//
// For comparing two builds: TALVAR_DAY_HASH set prints, after every day, a
// line with hashes of the campaign record, the map and the computer's
// memory; TALVAR_RELOAD_EACH_MORNING set saves the game and loads it again
// through "Load Game" before the orders of every day.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ai/history.h"
#include "engine/records/gamefiles.h"
#include "engine/records/globals.h"
#include "conduct/startup.h"
#include "tests/support/computer_games.h"
#include "tests/support/shipped_scenario.h"

namespace {

std::uint64_t Fnv(const void* data, std::size_t size) {
    std::uint64_t h = 1469598103934665603ull;
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const char* env = std::getenv("TALVAR_GAMEDATA");
    const fs::path data = env != nullptr ? fs::path(env) : talvar::test::ShippedGameData();
    const unsigned long first = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1;
    const int seeds = argc > 2 ? std::atoi(argv[2]) : 10;
    std::vector<int> scenarios;
    for (int i = 3; i < argc; ++i) scenarios.push_back(std::atoi(argv[i]));
    if (scenarios.empty()) scenarios = {1, 2, 3, 4, 5, 6, 7};
    const char* daysText = std::getenv("TALVAR_GAME_DAYS");
    const int days = daysText != nullptr ? std::atoi(daysText) : 0;
    const char* memoryText = std::getenv("TALVAR_MEMORY");
    const bool dayHash = std::getenv("TALVAR_DAY_HASH") != nullptr;
    const bool reload = std::getenv("TALVAR_RELOAD_EACH_MORNING") != nullptr;
    int failures = 0;
    long divisionDays = 0, owing5 = 0;
    std::printf("%-6s %5s %4s %5s %9s %9s %9s %11s %11s %7s %6s %5s %-8s %s\n", "game", "seed",
                "days", "VP", "towns F/C", "terr F/C", "from F/C", "orders F/C", "idle F/C",
                "battles", "sec", "level", "end",
                "slot F/C, plans F | C, learned F/C, supplies F/C | losses F/C, Vienna");
    // The campaign's course: the first day France held Vienna and Ulm ("-"
    // never), and each side's plan switches and returns to the plan it had
    // just left.
    std::printf("%-6s %5s %4s %4s %10s\n", "", "", "Vien", "Ulm", "sw/ret F C");
    const auto planText = [](const std::vector<int>& plans) {
        std::string text;
        for (int p : plans) text += (text.empty() ? "" : ">") + std::to_string(p);
        return text.empty() ? std::string("-") : text;
    };
    const auto levelText = [](int level) {
        if (level == 0) return std::string("-");
        return std::string(level > 0 ? "F" : "C") + std::to_string(level > 0 ? level : -level);
    };
    for (int scenario : scenarios) {
        for (int k = 0; k < seeds; ++k) {
            talvar::test::ComputerGameSetup setup;
            setup.scenario = scenario;
            setup.seed = first + static_cast<unsigned long>(k);
            setup.days = days;
            if (memoryText != nullptr) setup.memoryFolder = memoryText;
            if (reload) {
                setup.eachDay = [&](int day) {
                    const std::string file = (talvar::WorkFolder() / "morning.adx").string();
                    std::string error;
                    if (!talvar::SaveGameToFile(file, error) || !talvar::LoadGameFromFile(file, error))
                        std::printf("reload day %d: %s\n", day, error.c_str());
                };
            }
            if (dayHash) {
                setup.afterEachDay = [&](int day) {
                    std::printf("day %s %lu %d %016llx %016llx %016llx\n", talvar::ScenarioBaseName(scenario),
                                static_cast<unsigned long>(setup.seed), day,
                                static_cast<unsigned long long>(Fnv(talvar::Game, talvar::kGameSize)),
                                static_cast<unsigned long long>(Fnv(talvar::Map, talvar::kMapSize)),
                                static_cast<unsigned long long>(
                                    talvar::AIMemory ? Fnv(talvar::AIMemory, talvar::kHistorySize) : 0));
                };
            }
            const talvar::test::ComputerGameResult r = talvar::test::PlayComputerGame(data, setup);
            if (!r.error.empty()) {
                ++failures;
                std::printf("%-6s %5lu FAULT %s\n", talvar::ScenarioBaseName(scenario),
                            static_cast<unsigned long>(setup.seed), r.error.c_str());
                continue;
            }
            std::printf("%-6s %5lu %4d %5d %4d/%-4d %4d/%-4d %4d/%-4d %5d/%-5d %5d/%-5d %7d %6.2f "
                        "%5s %-8s %d/%d %s | %s %ld>%ld/%ld>%ld %.0f/%.0f",
                        talvar::ScenarioBaseName(scenario), static_cast<unsigned long>(setup.seed),
                        r.daysPlayed, r.victoryPoints, r.towns[1], r.towns[2], r.territory[1],
                        r.territory[2], r.startTerritory[1], r.startTerritory[2], r.orders[1],
                        r.orders[2], r.daysWithoutOrders[1],
                        r.daysWithoutOrders[2], r.battleDays, r.seconds, levelText(r.level).c_str(),
                        r.ending.empty() ? "open" : r.ending.c_str(), r.diarySlot[1], r.diarySlot[2],
                        planText(r.plans[1]).c_str(), planText(r.plans[2]).c_str(),
                        r.learnedAtStart[1], r.learnedAtEnd[1], r.learnedAtStart[2],
                        r.learnedAtEnd[2], r.corpsSupplies[1], r.corpsSupplies[2]);
            std::printf(" | losses %ld/%ld vienna %s", r.losses[1], r.losses[2],
                        r.viennaSide == 1 ? "F" : r.viennaSide == 2 ? "C" : "-");
            std::printf("\n");
            {
                const auto dayText = [](int day) { return day == 0 ? std::string("-") : std::to_string(day); };
                std::printf("%-6s %5lu %4s %4s %d/%d %d/%d\n", "", static_cast<unsigned long>(setup.seed),
                            dayText(r.viennaDay).c_str(), dayText(r.ulmDay).c_str(), r.planSwitches[1],
                            r.planReturns[1], r.planSwitches[2], r.planReturns[2]);
            }
            // Corps that keep marching, per side: objective changes per
            // corps-day, the share of them that jump 10 hexes or more, the
            // returns (A, B, A), and the corps-days standing still, without
            // contact, 4 or more hexes from the ordered objective (and from
            // the objective in force), and of the standing corps-days those of
            // a shattered corps or a rest day; all in percent but the returns.
            std::printf("%-6s %5lu march", talvar::ScenarioBaseName(scenario),
                        static_cast<unsigned long>(setup.seed));
            for (int s = 1; s <= 2; ++s) {
                const auto& m = r.marching[s];
                const auto pct = [](long a, long b) { return b != 0 ? 100.0 * a / b : 0.0; };
                std::printf(" %s cd %ld chg %.1f far %.1f ABA %ld still %.1f inforce %.1f rest %.1f",
                            s == 1 ? "F" : "C", m.corpsDays, pct(m.changes, m.corpsDays),
                            pct(m.farChanges, m.changes), m.returns, pct(m.standing, m.corpsDays),
                            pct(m.standingInForce, m.corpsDays),
                            pct(m.standingShatteredOrResting, m.corpsDays));
            }
            std::printf("\n");
            std::fflush(stdout);
            divisionDays += r.divisionDays;
            owing5 += r.divisionDaysOwing5;
        }
    }
    std::printf("# division-days owing 5 or more hexes of retreat: %ld of %ld (%.1f%%)\n", owing5, divisionDays,
                divisionDays == 0 ? 0.0 : 100.0 * static_cast<double>(owing5) / static_cast<double>(divisionDays));
    return failures == 0 ? 0 : 1;
}
