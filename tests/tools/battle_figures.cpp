// Plays the computer against itself on the shipped scenarios, headless, with
// the viewing side at a chosen fog level, and counts what the battles did:
// who left the field after a pitched battle, the cavalry actions announced
// and fought, each side's losses as a share of the strength it engaged,
// fatigue past its cap, and the texts the viewing side was shown that name
// an enemy formation or a hex.
//
//     talvar_battle_figures [fog [first-seed [seeds [days [scenario...]]]]]
//
// Defaults: fog 2, seed 1, six seeds, 30 days, all seven scenarios. The
// viewing side is France; TALVAR_VIEWING_SIDE=2 makes it the Coalition.
// TALVAR_GAMEDATA names the game data folder. With TALVAR_SHOW_LEAKS set,
// every text counted as naming the enemy is printed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "battle/battle_ai.h"
#include "conduct/combat_phase.h"
#include "battle/rounds.h"
#include "engine/records/globals.h"
#include "conduct/sequencer.h"
#include "engine/records/validate.h"
#include "tests/support/computer_games.h"
#include "tests/support/recording_window.h"
#include "tests/support/shipped_scenario.h"

namespace {

using namespace talvar;

// Counters summed over every game, day and battle slot that Play handles; main prints them as
// totals, shares and medians.
struct Tally {
    int games = 0, faults = 0, days = 0;
    int slots = 0, pitched = 0, cavalrySlots = 0, withdrawals = 0;
    int cavalryFought = 0, skirmishesAnnounced = 0, announcedFought = 0, overrunsAnnounced = 0;
    int pitchedCounted = 0;  // rise of TotalBattles
    // Divisions of pitched battles: those of the winner, of the loser and of
    // a draw; how many left the hex; winners that owed retreat at the start.
    int winners = 0, winnersLeft = 0, winnersOwing = 0, winnersOwingLeft = 0;
    // Of the winners that left: those put out of the fight during the battle
    // (destroyed, or routed off the field by their losses).
    int winnersOutOfFight = 0, winnersOutBrokenBefore = 0;  // the latter with morale 0 at the start
    int losers = 0, losersLeft = 0, drawn = 0, drawnLeft = 0;
    // Each entry is one side of one pitched battle: its hits over the strength it engaged at the
    // start, as a fraction.
    std::vector<double> winnerLoss, loserLoss, drawLoss;
    int tiredOutside = 0, tiredMax = 0;  // division-days past fatigue 12 outside battle
    int texts = 0, enemyNamed = 0, hexGiven = 0, ownSurrenders = 0, bridgeTexts = 0;
};

// v is taken by value, so sorting leaves the tally's vector alone. An empty vector gives 0, and an
// even count averages the middle pair: {0.4, 0.1, 0.3, 0.2} sorts, and the median is (0.2 + 0.3) /
// 2 = 0.25.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Relies on the cavalry battle kinds forming one contiguous range, from kBtlCavalryEven to
// kBtlCavalrySide2Plus2.
bool CavalryKind(int kind) { return kind >= kBtlCavalryEven && kind <= kBtlCavalrySide2Plus2; }
// Only a win for France or for the Coalition counts as decided; a draw does not.
bool Decided(const TBattleList& b) { return b.WinSd == kWinFrance || b.WinSd == kWinCoalition; }

// A percentage, 0 when the whole is 0: 3 of 12 gives 25.0.
double Share(int part, int whole) { return whole == 0 ? 0 : 100.0 * part / whole; }

// A snapshot taken before the combat phase runs, so that CountSlot can compare each division's
// place and state afterwards with its strength, retreat owed and morale at the start.
struct SlotAtStart {
    int slot = 0, kind = 0, x = 0, y = 0;
    struct Dvn {
        int index, side;
        long strength;
        long owed;
        int morale;
    };
    std::vector<Dvn> divisions;
};

// Scans battle slots 1..15 that are in use. For each slot it collects the active side-1 or side-2
// divisions standing on the slot's hex.
std::vector<SlotAtStart> SlotsNow() {
    std::vector<SlotAtStart> slots;
    for (int s = 1; s <= 15; ++s) {
        const TBattleList& b = Game->BtlList[s];
        if (!b.InUse()) continue;
        SlotAtStart a;
        a.slot = s;
        a.kind = b.btltype;
        a.x = b.xx;
        a.y = b.yy;
        for (int d = 1; d <= 105; ++d) {
            const TDivision& v = Game->Dvn[d];
            if (!v.Active || v.LX != b.xx || v.LY != b.yy || (v.Side != 1 && v.Side != 2)) continue;
            a.divisions.push_back(
                {d, v.Side, static_cast<long>(v.Strngth), static_cast<long>(v.RetreatU), v.TacticalMorale});
        }
        slots.push_back(a);
    }
    return slots;
}

// A side's total hits over rounds 1..4, summing infantry, cavalry and artillery.
long HitsOf(const TBattleList& b, int side) {
    long sum = 0;
    for (int r = 1; r <= 4; ++r) sum += b.InfHits[side][r] + b.CavHits[side][r] + b.ArtyHits[side][r];
    return sum;
}

// Run after the combat phase, against the start snapshot. A cavalry slot counts as fought when the
// battle was decided. For a pitched battle, each division is filed as winner, loser or drawn, and
// "left" means it is inactive or off the slot's hex.
void CountSlot(const SlotAtStart& a, Tally& t) {
    const TBattleList& b = Game->BtlList[a.slot];
    ++t.slots;
    if (CavalryKind(a.kind)) {
        ++t.cavalrySlots;
        if (Decided(b)) ++t.cavalryFought;
    }
    if (a.kind == kBtlSide2Withdraws || a.kind == kBtlSide1Withdraws) ++t.withdrawals;
    if (a.kind != kBtlPitched) return;
    ++t.pitched;
    // Indexed by side, 1 or 2; element 0 is unused.
    long engaged[3] = {};
    for (const auto& d : a.divisions) {
        engaged[d.side] += d.strength;
        const TDivision& v = Game->Dvn[d.index];
        const bool left = !v.Active || v.LX != a.x || v.LY != a.y;
        if (b.WinSd == kWinDraw) {
            ++t.drawn;
            t.drawnLeft += left;
        } else if (b.WinSd == d.side) {
            ++t.winners;
            t.winnersLeft += left;
            // A winner that left and is now either inactive or no longer in battle was put out of
            // the fight, not merely moved.
            const bool outOfFight = left && (!v.Active || !v.InBattle);
            t.winnersOutOfFight += outOfFight;
            t.winnersOutBrokenBefore += outOfFight && d.morale == 0;
            if (d.owed > 0) {
                ++t.winnersOwing;
                t.winnersOwingLeft += left;
            }
        } else if (Decided(b)) {
            ++t.losers;
            t.losersLeft += left;
        }
    }
    for (int s = 1; s <= 2; ++s) {
        if (engaged[s] == 0) continue;
        // For example, 150 hits against 1000 engaged strength gives 0.15, which main prints as
        // 15.0%.
        const double share = static_cast<double>(HitsOf(b, s)) / engaged[s];
        if (b.WinSd == kWinDraw)
            t.drawLoss.push_back(share);
        else if (b.WinSd == s)
            t.winnerLoss.push_back(share);
        else if (Decided(b))
            t.loserLoss.push_back(share);
    }
}

// The hex named by a text "... at X,Y", or false.
bool HexIn(const std::string& text, const std::string& head, int& x, int& y) {
    // The text must begin with head; the two integers separated by a comma follow it. "Cavalry
    // skirmish at 12,7" with that head yields x 12 and y 7.
    if (text.rfind(head, 0) != 0) return false;
    return std::sscanf(text.c_str() + head.size(), "%d,%d", &x, &y) == 2;
}

// Indexed by side 1 or 2; of[0] stays empty.
struct Names {
    std::vector<std::string> of[3];  // division names and leader names by side
};

Names NamesNow() {
    Names n;
    for (int d = 1; d <= 105; ++d) {
        const TDivision& v = Game->Dvn[d];
        // Names shorter than three characters are left out of the substring matching done by
        // CountTexts.
        if ((v.Side == 1 || v.Side == 2) && v.Name.str().size() >= 3) n.of[v.Side].push_back(v.Name.str());
    }
    for (int c = 1; c <= 22; ++c) {
        const TCorps& k = Game->CrpsHQ[c];
        // A corps leader's name is used only when ValidLeader accepts the corps' leader index.
        if ((k.Side == 1 || k.Side == 2) && ValidLeader(k.Leader) && Game->Ldrs[k.Leader].Name.str().size() >= 3)
            n.of[k.Side].push_back(Game->Ldrs[k.Leader].Name.str());
    }
    return n;
}

// Checks the messages and announcements of one day. A text names the enemy when it contains any
// name of side 3 - viewer (side 2 when France views), and names its own side likewise.
void CountTexts(const test::RecordingWindow& w, const Names& names, int viewer, Tally& t) {
    static const std::regex hex("[0-9]+,[0-9]+");
    const bool show = std::getenv("TALVAR_SHOW_LEAKS") != nullptr;
    std::vector<std::string> all = w.messages;
    all.insert(all.end(), w.announcements.begin(), w.announcements.end());
    for (const std::string& text : all) {
        ++t.texts;
        bool enemy = false, own = false;
        for (const std::string& n : names.of[3 - viewer]) enemy = enemy || text.find(n) != std::string::npos;
        for (const std::string& n : names.of[viewer]) own = own || text.find(n) != std::string::npos;
        const bool hexed = std::regex_search(text, hex);
        // A surrender that names only the viewer's own formations is counted apart, not as a leak.
        const bool ownSurrender = own && !enemy && text.find("has surrendered!") != std::string::npos;
        // Bridge texts name no formation; the tally shows them apart.
        const bool bridge = text.rfind("Bridge ", 0) == 0;
        t.ownSurrenders += ownSurrender;
        t.bridgeTexts += hexed && bridge;
        t.enemyNamed += enemy;
        // A hex given outside the viewer's own surrenders and the bridge texts.
        const bool hexGiven = hexed && !ownSurrender && !bridge;
        t.hexGiven += hexGiven;
        if (show && (enemy || hexGiven)) std::printf("  text: %s\n", text.c_str());
    }
}

// Plays one game of at most `days` days. A failed start counts as a fault, not a game. The
// viewer's side and fog are set after the scenario loads, so they override its own settings.
void Play(const std::filesystem::path& data, int scenario, unsigned long seed, int days, int fog, int viewer,
          Tally& t) {
    test::ComputerGameSession session(data);
    test::ComputerGameSetup setup;
    setup.scenario = scenario;
    setup.seed = seed;
    std::string error;
    if (!session.Start(setup, error)) {
        ++t.faults;
        return;
    }
    CurSide = static_cast<Word>(viewer);
    Game->Sides[viewer].Fog = static_cast<Byte>(fog);
    ++t.games;
    const Names names = NamesNow();
    test::RecordingWindow window;
    // Planning gives general orders for CurSide, and every pitched battle is run to its end as a
    // watched battle.
    window.onPlanning = [] { GeneralOrders(CurSide); };
    window.onPitchedBattle = [] { PitchedBattleRounds(BattleKind::Watched).RunToEnd(); };
    WindowGuard guard(window);
    for (int day = 1; day <= days && !Game->GameOver; ++day) {
        // The recordings are cleared each morning, so the texts counted belong to this day only.
        window.calls.clear();
        window.messages.clear();
        window.announcements.clear();
        StartOrders();
        EndOrders();
        const Word countedBefore = Game->TotalBattles;
        RunMovementTicks();
        // The rise of TotalBattles during movement is compared in the output with the pitched
        // slots counted from the snapshot.
        t.pitchedCounted += Game->TotalBattles - countedBefore;
        for (int d = 1; d <= 105; ++d) {
            const TDivision& v = Game->Dvn[d];
            // Only active divisions out of contact with fatigue above 12 are counted.
            if (!v.Active || v.InContact || v.Fatigue <= 12) continue;
            ++t.tiredOutside;
            t.tiredMax = std::max<int>(t.tiredMax, v.Fatigue);
        }
        if (GameMode == kModeCombat) {
            // The snapshot must be taken before FightTheCombatPhase, which changes the slots and
            // the divisions being compared.
            const std::vector<SlotAtStart> slots = SlotsNow();
            for (const std::string& text : window.announcements) {
                int x = 0, y = 0;
                // Overrun announcements are counted before the combat phase, from what movement
                // announced.
                if (HexIn(text, "Cavalry overrun at ", x, y)) ++t.overrunsAnnounced;
            }
            // A failed combat phase counts as a fault and ends this game.
            if (!test::FightTheCombatPhase(window)) {
                ++t.faults;
                break;
            }
            for (const SlotAtStart& a : slots) CountSlot(a, t);
            for (const std::string& text : window.announcements) {
                int x = 0, y = 0;
                // Counted after the combat phase, so the day's skirmish announcements from both
                // movement and combat are seen.
                if (!HexIn(text, "Cavalry skirmish at ", x, y)) continue;
                ++t.skirmishesAnnounced;
                for (const SlotAtStart& a : slots) {
                    const TBattleList& b = Game->BtlList[a.slot];
                    // Every decided cavalry slot on the announced hex counts, so two such slots on
                    // one hex add 2.
                    if (a.x == x && a.y == y && CavalryKind(a.kind) && Decided(b))
                        ++t.announcedFought;
                }
            }
        }
        CountTexts(window, names, viewer, t);
        ++t.days;
        std::string why;
        // A campaign record that fails validation counts as a fault and stops the game.
        if (!ValidateGame(*Game, why)) {
            ++t.faults;
            break;
        }
    }
}

}  // namespace

// Arguments are positional, and atoi turns a non-numeric argument into 0. Trailing arguments list
// the scenario numbers to play.
int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const char* env = std::getenv("TALVAR_GAMEDATA");
    const fs::path data = env != nullptr ? fs::path(env) : talvar::test::ShippedGameData();
    const int fog = argc > 1 ? std::atoi(argv[1]) : 2;
    const unsigned long first = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1;
    const int seeds = argc > 3 ? std::atoi(argv[3]) : 6;
    const int days = argc > 4 ? std::atoi(argv[4]) : 30;
    std::vector<int> scenarios;
    for (int i = 5; i < argc; ++i) scenarios.push_back(std::atoi(argv[i]));
    if (scenarios.empty()) scenarios = {1, 2, 3, 4, 5, 6, 7};
    const char* sideText = std::getenv("TALVAR_VIEWING_SIDE");
    // Only a value that reads as 2 makes the Coalition the viewer; any other value, or none,
    // leaves France.
    const int viewer = sideText != nullptr && std::atoi(sideText) == 2 ? 2 : 1;

    Tally t;
    // Each scenario is played with seeds first, first+1, ..., first+seeds-1.
    for (int scenario : scenarios)
        for (int k = 0; k < seeds; ++k)
            Play(data, scenario, first + static_cast<unsigned long>(k), days, fog, viewer, t);

    std::printf("games %d (faults %d), days %d, viewing side %d at fog %d\n", t.games, t.faults, t.days, viewer, fog);
    std::printf("battle slots %d: pitched %d (TotalBattles rose by %d), cavalry %d, withdrawals %d\n", t.slots,
                t.pitched, t.pitchedCounted, t.cavalrySlots, t.withdrawals);
    // Winners off the field afterwards that were not destroyed or routed, and so withdrew on their
    // own.
    const int leftAfter = t.winnersLeft - t.winnersOutOfFight;
    std::printf("winning divisions %d, not on the field afterwards %d (%.1f%%), of them destroyed or routed off "
                "the field in the battle %d (%d with morale 0 at the start), left after winning %d (%.1f%%); owing "
                "retreat at the start %d, of them left %d\n",
                t.winners, t.winnersLeft, Share(t.winnersLeft, t.winners), t.winnersOutOfFight,
                t.winnersOutBrokenBefore, leftAfter, Share(leftAfter, t.winners), t.winnersOwing, t.winnersOwingLeft);
    std::printf("losing divisions %d, left the field %d (%.1f%%); drawn %d, left %d (%.1f%%)\n", t.losers,
                t.losersLeft, Share(t.losersLeft, t.losers), t.drawn, t.drawnLeft, Share(t.drawnLeft, t.drawn));
    // The medians are fractions scaled to percent, each followed by the number of battle sides it
    // covers.
    std::printf("losses per pitched battle, median share of the strength engaged: winner %.1f%% (%zu), "
                "loser %.1f%% (%zu), draw %.1f%% (%zu)\n",
                100 * Median(t.winnerLoss), t.winnerLoss.size(), 100 * Median(t.loserLoss), t.loserLoss.size(),
                100 * Median(t.drawLoss), t.drawLoss.size());
    std::printf("cavalry actions fought %d of %d cavalry slots; skirmishes announced %d, of them fought %d; "
                "overruns announced %d\n",
                t.cavalryFought, t.cavalrySlots, t.skirmishesAnnounced, t.announcedFought, t.overrunsAnnounced);
    std::printf("division-days past fatigue 12 outside battle %d (highest %d)\n", t.tiredOutside, t.tiredMax);
    std::printf("texts shown %d: naming an enemy formation %d, giving a hex %d (besides %d own surrenders and %d "
                "bridge texts)\n",
                t.texts, t.enemyNamed, t.hexGiven, t.ownSurrenders, t.bridgeTexts);
    // The exit status is 1 when any game faulted.
    return t.faults == 0 ? 0 : 1;
}
