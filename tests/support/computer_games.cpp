/*
 * Plays whole games with nobody at the window. A ComputerGameSession installs zeroed globals, a
 * temporary work folder and the game-data folders, and Start sets up the scenario as the options
 * dialog does, giving each computer side its own copy of its memory. PlayComputerGame then runs
 * each day's orders, movement and combat phases back to back. A thinking-step observer and
 * CorpsMarchWatch gather per-side figures while the computer thinks, and towns, supplies and
 * divisions are counted at each day's end. The memories are written back after the last day, and
 * the verdict and totals are filled in.
 */
#include "tests/support/computer_games.h"

#include "engine/day/victory.h"

#include <chrono>
#include <ctime>
#include <utility>
#include <vector>

#include "ai/army_thinking.h"
#include "ai/campaign_plans.h"
#include "ai/history.h"
#include "battle/battle_ai.h"
#include "conduct/combat_phase.h"
#include "battle/rounds.h"
#include "engine/records/dice.h"
#include "engine/records/gamefiles.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "conduct/sequencer.h"
#include "conduct/startup.h"
#include "engine/records/validate.h"
#include "engine/records/window.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/recording_window.h"

namespace talvar::test {
namespace {

namespace fs = std::filesystem;

// Turns a record date into a count of days, so that two dates subtract to whole days; for example,
// a start on the 1st and an end on the 3rd of the same month differ by 2.
std::chrono::sys_days DayOf(const TDate& d) {
    return std::chrono::sys_days(std::chrono::year_month_day(
        std::chrono::year(d.Year), std::chrono::month(d.Month), std::chrono::day(d.Day)));
}

// Processor time of this thread, in milliseconds.
double ThreadMs() {
    // Reads the calling thread's processor clock, so waiting and other threads are not counted;
    // for example, 2 s and 500000000 ns give 2500 ms.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Counts the side's active messengers that are addressed to a corps, over slots 1..500. It is
// taken before and after SendOrders, and the difference is the day's orders.
int ActiveMessengers(int side) {
    int n = 0;
    for (int i = 1; i <= 500; ++i) {
        const TMessenger& m = Game->Messenger[i];
        if (m.Active && m.Side == side && m.ToCorps != 0) ++n;
    }
    return n;
}

// Adds the supplies the active corps of each side carry, and their count.
void CountCorpsSupplies(double (&supplies)[3], int (&corps)[3]) {
    // The arrays are added to, not reset, so calling this once a day accumulates sums over the
    // whole game for the averages taken at the end.
    for (int k = 1; k <= 22; ++k) {
        const TCorps& c = Game->CrpsHQ[k];
        if (!c.Active || c.Side < 1 || c.Side > 2) continue;
        supplies[c.Side] += c.CrySupplies;
        ++corps[c.Side];
    }
}

// The towns each side holds and their territorial value.
void CountTowns(int (&towns)[3], int (&territory)[3]) {
    // Like CountCorpsSupplies, this adds to the caller's arrays, which must start at zero.
    for (int t = 1; t <= 52; ++t) {
        const TCities& c = Game->Cities[t];
        if (!c.Active || c.Side < 1 || c.Side > 2) continue;
        ++towns[c.Side];
        territory[c.Side] += c.Territorial;
    }
}

// The towns whose first French day the games report.
constexpr int kTownUlm = 1;
// Vienna's town slot, also read directly when the result records who holds it.
constexpr int kTownVienna = 47;

// Watches the computer's corps orders and the corps' marches of each day
// for the figures of ComputerGameResult::CorpsMarching.
class CorpsMarchWatch {
public:
    using CorpsMarching = ComputerGameResult::CorpsMarching;

    // Called at each step of the daily thinking: the orders of the day are
    // the messengers to corps that SendOrders filled.
    void Observe(const std::string& step, int side) {
        // Steps of any side other than France or the Coalition are ignored.
        if (side != kFrance && side != kCoalition) return;
        // The snapshot at SendOrders lets SetDelayCorps see only the messengers that became active
        // in between. It depends on the observer reporting SendOrders before SetDelayCorps.
        if (step == "SendOrders") {
            for (int i = 1; i <= 500; ++i) before_[i] = Game->Messenger[i].Active;
        } else if (step == "SetDelayCorps") {
            for (int i = 1; i <= 500; ++i) {
                const TMessenger& m = Game->Messenger[i];
                // Skips messengers that were already active, belong to the other side, are not
                // addressed to a corps, or were not sent by an army.
                if (before_[i] || !m.Active || m.Side != side || m.ToCorps == 0 || m.FromArmy == 0)
                    continue;
                // A zero coordinate names no hex, and a corps above 22 has no history_ entry.
                if (m.OX == 0 || m.OY == 0 || m.ToCorps > 22) continue;
                Ordered(m.ToCorps, m.OX, m.OY, side);
            }
        }
    }

    // After the day's movement and end of day, before its battles.
    void MovementEnded() {
        // Every active corps counts one corps-day. Only a corps whose headquarters is still on its
        // start hex goes on to the standing checks.
        for (int k = 1; k <= 22; ++k) {
            const TCorps& c = Game->CrpsHQ[k];
            if (!c.Active || (c.Side != kFrance && c.Side != kCoalition)) continue;
            CorpsMarching& f = figures_[c.Side];
            ++f.corpsDays;
            if (c.LX != c.StartX || c.LY != c.StartY) continue;
            bool contact = false;
            // Division slots 1..105 are searched for any division of this corps that is in
            // contact. A single one is enough to exclude the day.
            for (int d = 1; d <= 105 && !contact; ++d) {
                const TDivision& dv = Game->Dvn[d];
                contact = dv.Active && dv.Crp == k && dv.InContact;
            }
            if (contact) continue;
            const auto& h = history_[k];
            // Measured against the last hex the computer ordered. For example, a corps that was
            // ordered 6 hexes away and did not move counts as standing.
            if (!h.empty() && Distance(c.LX, c.LY, h.back().first, h.back().second) >= 4) {
                ++f.standing;
                if (c.CrpStance == kCrpStanceShattered || c.RestDay) ++f.standingShatteredOrResting;
            }
            // The objective in force is checked separately from the order history, so it counts
            // even for a corps that was never sent an order.
            if (c.OX[1] != 0 && c.OY[1] != 0 && Distance(c.LX, c.LY, c.OX[1], c.OY[1]) >= 4)
                ++f.standingInForce;
        }
    }

    // Only sides 1 and 2 carry figures; index 0 stays zero.
    const CorpsMarching& Figures(int side) const { return figures_[side]; }

private:
    using Hex = std::pair<Word, Word>;

    // An order naming the same hex as the previous one is a repeat and changes nothing. For
    // example, with orders A, B, A, at the third order the history is [A, B], so it counts as a
    // change and a return; a jump of 10 hexes or more also counts as far.
    void Ordered(int k, Word x, Word y, int side) {
        auto& h = history_[k];
        const Hex hex{x, y};
        if (!h.empty() && h.back() == hex) return;
        if (!h.empty()) {
            CorpsMarching& f = figures_[side];
            ++f.changes;
            if (Distance(h.back().first, h.back().second, x, y) >= 10) ++f.farChanges;
            if (h.size() >= 2 && h[h.size() - 2] == hex) ++f.returns;
        }
        h.push_back(hex);
    }

    // Indexed from 1 like the records: messengers 1..500, corps 1..22, sides 1..2.
    bool before_[501] = {};
    std::vector<Hex> history_[23];
    CorpsMarching figures_[3];
};

}  // namespace

// Fights the day's battles as the combat phase does, with nobody at the
// window: the computer chooses the viewing side's plans too, a watched battle
// is fought to its end and every panel's "Continue" is pressed. False when
// the phase did not end.
bool FightTheCombatPhase(RecordingWindow& window) {
    // Each pass takes one action: a battle-ticker tick, the battle panel's continue, or the
    // cavalry action's exit. Any other state would wait for a player, so the function gives up.
    // The 200 passes bound the loop, and the result is whether combat mode was left.
    for (int step = 0; step < 200 && GameMode == kModeCombat; ++step) {
        if (window.TickerEnabled(Ticker::Battle)) {
            BattleTickerTimer();
        } else if (window.displayPanel == kPanelBattle && window.battleContinue) {
            SelectBattleTypeBtnClick();
        } else if (window.displayPanel == kPanelCavalryAction) {
            CavBtlExitBtnClick();
        } else {
            return false;
        }
    }
    return GameMode != kModeCombat;
}

// The zeroed campaign is installed before the folders are set. The work folder becomes the
// session's temporary folder, so by default history files go there and vanish with it.
ComputerGameSession::ComputerGameSession(const fs::path& gameData) {
    holder_.game = ZeroGame();
    holder_.map = ZeroMap();
    installed_ = std::make_unique<CampaignInstall>(holder_);
    folders_ = std::make_unique<FoldersGuard>(gameData);
    SetWorkFolder(work_.path());
    SetWindow(nullptr);
    ResetHooks();
}

// Observers and side memories are cleared before the members are destroyed. memory_ goes first,
// and the installed campaign then puts the earlier globals back.
ComputerGameSession::~ComputerGameSession() {
    SetThinkingStepObserver(nullptr);
    SetSideMemories(nullptr, nullptr);
    DestroyHistory();
    ResetHooks();
}

namespace {

// Leaves only `side` to the computer while it runs `f`, as in a solitaire
// game against a player, then puts both sides' control back.
template <typename F>
void AsTheOnlyComputerSide(int side, F f) {
    // In Control, true means the side is played by hand, so this leaves every side but `side` to a
    // player. Both flags are put back once `f` returns.
    const Boolean french = Game->Sides[kFrance].Control;
    const Boolean coalition = Game->Sides[kCoalition].Control;
    Game->Sides[kFrance].Control = side != kFrance;
    Game->Sides[kCoalition].Control = side != kCoalition;
    f();
    Game->Sides[kFrance].Control = french;
    Game->Sides[kCoalition].Control = coalition;
}

}  // namespace

// Adds AIchance over plans 1..kPlansPerSide and threads 1..kThreadsUsed. France reads FrenchPlans;
// any other side reads AustrianPlans.
long LearnedWeights(const TAI& memory, int side) {
    long sum = 0;
    for (int p = 1; p <= kPlansPerSide; ++p)
        for (int t = 1; t <= kThreadsUsed; ++t)
            sum += side == kFrance ? memory.FrenchPlans[p].Threads[t].AIchance
                                   : memory.AustrianPlans[p].Threads[t].AIchance;
    return sum;
}

// Each side's own memory is made the global AIMemory, and only that side is left to the computer
// while SaveAI runs. AIMemory is then put back. A failure does not stop the other side's save, and
// `error` keeps the last failure.
bool ComputerGameSession::SaveMemories(std::string& error) {
    bool ok = true;
    for (int side = kFrance; side <= kCoalition; ++side) {
        if (!memory_[side]) continue;
        TAI* const current = AIMemory;
        AIMemory = memory_[side].get();
        AsTheOnlyComputerSide(side, [&] {
            if (!SaveAI()) {
                ok = false;
                error = "the memory of side " + std::to_string(side) + " could not be saved";
            }
        });
        AIMemory = current;
    }
    return ok;
}

bool ComputerGameSession::Start(const ComputerGameSetup& setup, std::string& error) {
    // A given memory folder becomes the work folder, so history files outlive the session;
    // otherwise the temporary folder from the constructor stays in use.
    if (!setup.memoryFolder.empty()) {
        std::error_code ec;
        fs::create_directories(setup.memoryFolder, ec);
        if (ec) {
            error = "the memory folder " + setup.memoryFolder.string() + " cannot be made";
            return false;
        }
        SetWorkFolder(setup.memoryFolder);
    }
    OptionsChoice choice;
    choice.scenario = static_cast<Word>(setup.scenario);
    // The solitaire choice only shapes the set-up; both sides' control is then set from the setup
    // flags.
    choice.side = setup.coalitionByComputer ? kSideSolitaireFrance : kSideSolitaireCoalition;
    if (!SetUpScenario(choice, error)) return false;
    Game->Sides[kFrance].Control = !setup.frenchByComputer;
    Game->Sides[kCoalition].Control = !setup.coalitionByComputer;
    SetViewingSideFromControl();
    Randomize(setup.seed);
    // Each computer side loads its own memory and takes its diary slot as a
    // new solitaire game does: the next slot when the weakest one was used.
    for (int side = kFrance; side <= kCoalition; ++side) {
        // Sides played by hand get no memory, and Memory(side) stays nullptr.
        if (Game->Sides[side].Control) continue;
        AsTheOnlyComputerSide(side, [&] {
            // The history is destroyed before each load, so the second side does not inherit the
            // first side's memory.
            DestroyHistory();
            LoadAI();
        });
        if (AIMemory == nullptr) continue;
        // A slot whose game has a final turn has been used, so the next slot is taken. Past
        // kDiarySlots, the weakest slot is reused instead.
        Word slot = AIMemory->CurGameNbr;
        if (slot >= 1 && slot <= kDiarySlots && AIMemory->GameSits[slot].FinalTurn != 0) {
            ++slot;
            if (slot > kDiarySlots) slot = WeakestHistorySlot();
        }
        SetHistoryGameNumber(slot);
        // The session keeps its own copy, which SetSideMemories below points the game at.
        memory_[side] = std::make_unique<TAI>(*AIMemory);
    }
    DestroyHistory();
    SetSideMemories(memory_[kFrance].get(), memory_[kCoalition].get());
    UseSideMemory(kFrance);
    // The Coalition is put in use last, so when both sides are the computer's, AIMemory ends as
    // the Coalition's, and its slot goes into AINmbr.
    UseSideMemory(kCoalition);
    // As for a new game at start-up, the record carries the diary slot (the
    // Coalition's when both sides are the computer's).
    if (AIMemory) Game->AINmbr = AIMemory->CurGameNbr;
    return true;
}

// The folder guard restores the folders on return. An unreadable scenario gives 0; otherwise the
// count includes both end dates.
int ScenarioDays(int scenario, const fs::path& gameData) {
    LoadedCampaign c;
    std::string error;
    FoldersGuard folders(gameData);
    if (!ReadScenarioPair(ScenarioBaseName(scenario), c, error)) return 0;
    return static_cast<int>((DayOf(c.G().Conclude) - DayOf(c.G().Current)).count()) + 1;
}

// Plans are recorded only when they differ from the last one, so each step is a switch. For
// example, [3, 5, 3, 7] gives 3 switches and 1 return (the second 3).
void CountPlanSwitches(const std::vector<int>& plans, int& switches, int& returns) {
    switches = plans.empty() ? 0 : static_cast<int>(plans.size()) - 1;
    returns = 0;
    for (std::size_t i = 2; i < plans.size(); ++i)
        if (plans[i] == plans[i - 2]) ++returns;
}

ComputerGameResult PlayComputerGame(const fs::path& gameData, const ComputerGameSetup& setup) {
    ComputerGameResult r;
    const auto started = std::chrono::steady_clock::now();
    ComputerGameSession session(gameData);
    // If set-up fails, the result carries only the error and the zero defaults.
    if (!session.Start(setup, r.error)) return r;
    CountTowns(r.startTowns, r.startTerritory);
    for (int s = 1; s <= 2; ++s) {
        if (const TAI* memory = session.Memory(s)) {
            r.diarySlot[s] = memory->CurGameNbr;
            r.learnedAtStart[s] = LearnedWeights(*memory, s);
        }
    }
    // With no day count given, the game runs the scenario's inclusive number of days, the same
    // figure ScenarioDays computes.
    const int days = setup.days > 0
                         ? setup.days
                         : static_cast<int>((DayOf(Game->Conclude) - DayOf(Game->Current)).count()) + 1;
    int sentToday[3] = {};
    int before = 0;
    double supplies[3] = {};
    int corpsDays[3] = {};
    CorpsMarchWatch marchWatch;
    // The observer runs inside the computer's thinking. It captures locals of this function, so it
    // must be cleared before they go; the session's destructor does that.
    SetThinkingStepObserver([&](const char* step, int side) {
        const std::string name = step;
        marchWatch.Observe(name, side);
        if (name == "SendOrders") before = ActiveMessengers(side);
        if (name == "SetDelayCorps") sentToday[side] += ActiveMessengers(side) - before;
        // The plan of the day is settled before the towns are rated.
        if (name == "checkHoldTarget" && (side == kFrance || side == kCoalition)) {
            // Only a non-zero plan that differs from the last recorded one is appended.
            const int plan = RunningPlanIndex();
            if (plan != 0 && (r.plans[side].empty() || r.plans[side].back() != plan))
                r.plans[side].push_back(plan);
        }
    });
    RecordingWindow window;
    // Planning and pitched battles that would wait on a player are handed to the computer's own
    // routines.
    window.onPlanning = [] { GeneralOrders(CurSide); };
    window.onPitchedBattle = [] { PitchedBattleRounds(BattleKind::Watched).RunToEnd(); };
    WindowGuard windowGuard(window);
    for (int day = 1; day <= days && !Game->GameOver; ++day) {
        // The window's records are cleared each morning so they hold only this day's calls.
        window.calls.clear();
        window.messages.clear();
        window.announcements.clear();
        sentToday[1] = sentToday[2] = 0;
        // The time covers the orders phase through the combat phase; validation and the callbacks
        // after it fall outside.
        const double dayStarted = ThreadMs();
        StartOrders();
        if (setup.eachDay) setup.eachDay(day);
        EndOrders();
        RunMovementTicks();
        marchWatch.MovementEnded();
        // Combat mode after movement means battles are due, and they must be fought before the day
        // can end.
        if (GameMode == kModeCombat) {
            ++r.battleDays;
            if (!FightTheCombatPhase(window)) {
                r.error = "day " + std::to_string(day) + ": the combat phase did not end";
                break;
            }
        }
        r.dayMs.push_back(ThreadMs() - dayStarted);
        if (setup.dayEnded) setup.dayEnded(day);
        // Records the first day that ends with France holding the town, and keeps it afterwards.
        if (r.viennaDay == 0 && Game->Cities[kTownVienna].Side == kFrance) r.viennaDay = day;
        if (r.ulmDay == 0 && Game->Cities[kTownUlm].Side == kFrance) r.ulmDay = day;
        r.daysPlayed = day;
        CountCorpsSupplies(supplies, corpsDays);
        for (int d = 1; d <= 105; ++d) {
            if (!Game->Dvn[d].Active) continue;
            ++r.divisionDays;
            // A division owing 5 or more hexes of retreat counts as owing.
            if (Game->Dvn[d].RetreatU >= 5) ++r.divisionDaysOwing5;
        }
        for (int s = 1; s <= 2; ++s) {
            r.orders[s] += sentToday[s];
            const bool computer = s == kFrance ? setup.frenchByComputer : setup.coalitionByComputer;
            // Days without orders are counted only for sides played by the computer.
            if (computer && sentToday[s] == 0) ++r.daysWithoutOrders[s];
        }
        std::string error;
        // The first failed validation ends the run. Its message is kept with the day it happened.
        if (!ValidateGame(*Game, error)) {
            r.error = "day " + std::to_string(day) + ": " + error;
            break;
        }
        if (setup.afterEachDay) setup.afterEachDay(day);
    }
    for (int s = 1; s <= 2; ++s) {
        if (const TAI* memory = session.Memory(s)) r.learnedAtEnd[s] = LearnedWeights(*memory, s);
        // An average over corps-days; for example, 400 supply points summed over 2 corps for 10
        // days gives 20.
        if (corpsDays[s] != 0) r.corpsSupplies[s] = supplies[s] / corpsDays[s];
        r.marching[s] = marchWatch.Figures(s);
    }
    // A save failure is reported only when no earlier error was recorded.
    if (std::string error; !session.SaveMemories(error) && r.error.empty()) r.error = error;
    r.gameOver = Game->GameOver;
    r.victoryPoints = Game->VPS.Current;
    r.level = VictoryLevel(*Game);
    for (int s = 1; s <= 2; ++s) r.losses[s] = Game->Sides[s].Casualties;
    r.viennaSide = Game->Cities[47].Side;
    // The end date wins over the level, and level ±3 wins over an entry loss. Otherwise "F" or "C"
    // is appended for the first army, in army order, whose entry hex is held by the other side; if
    // neither is, the ending stays "entry".
    if (r.gameOver) {
        if (DayOf(Game->Current) >= DayOf(Game->Conclude))
            r.ending = "date";
        else if (r.level == 3 || r.level == -3)
            r.ending = "decisive";
        else
            r.ending = "entry";
        // Whose entry hex was lost: France's ("entryF"), the Coalition's ("entryC").
        for (int a = 1; a <= 2 && r.ending == "entry"; ++a) {
            const TArmy& army = Game->ArmyHQ[a];
            // Inactive armies and entry hexes off the map are skipped.
            if (!army.Active || !TMap::OnMap(army.EnterPtX, army.EnterPtY)) continue;
            if ((*Map)(army.EnterPtX, army.EnterPtY).Side == OtherSide(army.Side))
                r.ending += army.Side == kFrance ? "F" : "C";
        }
    }
    CountTowns(r.towns, r.territory);
    for (int s = 1; s <= 2; ++s) CountPlanSwitches(r.plans[s], r.planSwitches[s], r.planReturns[s]);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return r;
}

}  // namespace talvar::test
