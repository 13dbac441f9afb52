/*
 * Reads the campaign-plan sources, the ".ini" files of the data directory's "history" folder, and
 * writes the plan images the game loads for each scenario. BuildHistoryFiles takes the files in
 * sorted order and fills one fresh TAI per file: ReadPlans fills the French and the Coalition plan
 * tables and rejects unknown keys, out-of-range numbers, unknown towns and threads to plans that
 * are not named. CheckStarts, CheckThreadRounds and ValidateHistory then test the whole set before
 * the same image is written once for each scenario and side the file serves. ReportPlans adds each
 * plan's first-day state to the report, and every scenario must be served by exactly one file.
 */
#include "history.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <vector>

#include "ai/history.h"
#include "engine/records/records_game.h"
#include "scenario.h"

namespace talvar::datatool {
namespace {

// Fields of a plan given by the sources, by their key after "<side>.<n>.".
const std::set<std::string> kPlanKeys = {"start", "satisfaction", "thread_out_below", "days",
                                         "corps", "ratings", "switches"};

// A switch name as written in a plan's "switches" list, with a pointer to the Boolean field of the
// plan type that it sets. This lets one ReadPlans serve both sides' plan types.
template <typename Plan>
struct Switch {
    const char* name;
    Boolean Plan::*field;
};

// The names the French plans accept in "switches".
const Switch<TFrenchPlans> kFrenchSwitches[] = {
    {"AvoidAustrianConc", &TFrenchPlans::AvoidAustrianConc},
    {"LookForCutOff", &TFrenchPlans::LookForCutOff},
    {"AttackWeakCities", &TFrenchPlans::AttackWeakCities},
    {"AttackConc", &TFrenchPlans::AttackConc},
    {"SeizeTalvarCrossings", &TFrenchPlans::SeizeTalvarCrossings},
    {"DriveForVienna", &TFrenchPlans::DriveForVienna},
    {"InBavariaAttack", &TFrenchPlans::InBavariaAttack},
    {"InAustriaAttack", &TFrenchPlans::InAustriaAttack},
    {"NorthOfTalvarAttack", &TFrenchPlans::NorthOfTalvarAttack},
    {"SouthOfTalvarAttack", &TFrenchPlans::SouthOfTalvarAttack},
    {"KeepArmyConc", &TFrenchPlans::KeepArmyConc},
    {"AttackIfOutnumbered", &TFrenchPlans::AttackIfOutnumbered},
    {"AttackIfBattleVictoriesGreater", &TFrenchPlans::AttackIfBattleVictoriesGreater},
    {"HaltWhenOutOfSupply", &TFrenchPlans::HaltWhenOutOfSupply},
    {"AttackIfCutOffCorps", &TFrenchPlans::AttackIfCutOffCorps},
};

// The names the Coalition plans accept in "switches". Several differ from the French ones, and a
// name from the other side's list is refused.
const Switch<TAustrianPlans> kCoalitionSwitches[] = {
    {"AvoidFrenchConc", &TAustrianPlans::AvoidFrenchConc},
    {"LookToCounterOpen", &TAustrianPlans::LookToCounterOpen},
    {"AttackWeakCities", &TAustrianPlans::AttackWeakCities},
    {"AttackEnemyConc", &TAustrianPlans::AttackEnemyConc},
    {"ContestBavaria", &TAustrianPlans::ContestBavaria},
    {"ContestTalvarCrossings", &TAustrianPlans::ContestTalvarCrossings},
    {"DefendAustria", &TAustrianPlans::DefendAustria},
    {"NorthOfTalvarAttack", &TAustrianPlans::NorthOfTalvarAttack},
    {"SouthOfTalvarAttack", &TAustrianPlans::SouthOfTalvarAttack},
    {"KeepArmyConc", &TAustrianPlans::KeepArmyConc},
    {"AttackIfOutnumbered", &TAustrianPlans::AttackIfOutnumbered},
    {"AttackIfCutOffCorps", &TAustrianPlans::AttackIfCutOffCorps},
    {"AttackIfBattleVictoriesGreater", &TAustrianPlans::AttackIfBattleVictoriesGreater},
};

std::vector<int> Numbers(const IniFile& ini, const std::string& key, std::size_t count, int lo,
                         int hi) {
    // Each comma-separated part is trimmed and parsed within [lo, hi]. A count of 0 accepts any
    // length. For example, "3, 5" with count 2 gives {3, 5}, and "3" with count 2 fails.
    std::vector<int> v;
    for (const std::string& part : Split(ini.Get(key), ','))
        v.push_back(ParseInt(Trim(part), ini.Where(key), lo, hi));
    if (count != 0 && v.size() != count)
        Fail(ini.Where(key) + ": expected " + std::to_string(count) + " numbers");
    return v;
}

int Town(const World& w, const std::string& name, const std::string& where) {
    // Returns the town's index as towns.csv gives it; this is the number written into objectives
    // and catalysts.
    const talvar::datatool::Town* t = w.TownByName(Trim(name));
    if (!t) Fail(where + ": \"" + Trim(name) + "\" is no town of towns.csv");
    return t->index;
}

// One side's plans of a source file.
template <typename Plan, std::size_t N>
void ReadPlans(const World& w, const IniFile& ini, const std::string& side,
               const Switch<Plan> (&switches)[N], Table<Plan, 1, kPlansPerSide>& plans,
               std::set<int>& defined) {
    // A plan exists when its bare key "<side>.<n>" is present. This first pass lets threads point
    // at plans defined further down the file.
    for (int n = 1; n <= kPlansPerSide; ++n)
        if (ini.Has(side + "." + std::to_string(n))) defined.insert(n);
    for (const auto& [key, value] : ini.values) {
        if (key.rfind(side + ".", 0) != 0) continue;
        // Accepts keys such as "france.3", "france.3.days" and "france.3.objective.2": a
        // lower-case word, a plan number, an optional field and an optional index after it.
        static const std::regex shape(R"(([a-z]+)\.([0-9]+)(\.([a-z_]+)(\.([0-9]+))?)?)");
        std::smatch m;
        if (!std::regex_match(key, m, shape)) Fail(ini.Where(key) + ": unknown key \"" + key + "\"");
        const int n = std::stoi(m[2]);
        // defined holds only 1..kPlansPerSide, so fields of unnamed plans and plan numbers out of
        // that range are both refused here.
        if (!defined.count(n)) Fail(ini.Where(key) + ": plan " + m[2].str() + " of " + side + " is not named");
        const std::string field = m[4];
        const bool listed = field == "objective" || field == "thread";
        // "objective" and "thread" must carry an index. Every other field must have none and must
        // be one of kPlanKeys. For example, "france.2.days.1" and "france.2.thread" are refused.
        if (field.empty() ? m[6].matched : (listed != m[6].matched || (!listed && !kPlanKeys.count(field))))
            Fail(ini.Where(key) + ": unknown key \"" + key + "\"");
    }
    for (int n : defined) {
        Plan& p = plans[n];
        const std::string at = side + "." + std::to_string(n) + ".";
        if (ini.Has(at + "start"))
            for (int s : Numbers(ini, at + "start", 0, 1, kScenarioNumbers)) p.PossibleStartThread[s] = true;
        p.Satisfaction = ParseInt(ini.GetOr(at + "satisfaction", "0"), ini.Where(at + "satisfaction"), 0, 100);
        const int below = ParseInt(ini.Get(at + "thread_out_below"), ini.Where(at + "thread_out_below"), -3, 3);
        // The threshold is stored as a 16-bit two's-complement value in a Word, so -1 is kept as
        // 65535. CheckThreadRounds reads it back through int16_t.
        p.ConfidenceThreadOut = static_cast<Word>(static_cast<std::int16_t>(below));
        // Exactly two numbers, fewest days first, then most days.
        const std::vector<int> days = Numbers(ini, at + "days", 2, 1, 100);
        if (days[0] > days[1]) Fail(ini.Where(at + "days") + ": fewest days above most days");
        p.MinDaysReqd = static_cast<Word>(days[0]);
        p.MaxDaysReqd = static_cast<Word>(days[1]);
        p.CorpsReqd = static_cast<Word>(ParseInt(ini.Get(at + "corps"), ini.Where(at + "corps"), 1, 22));
        // Exactly four ratings, in the order attack, protect, hold, cut-off.
        const std::vector<int> r = Numbers(ini, at + "ratings", 4, 0, 1000);
        p.AttackTargetRtg = static_cast<Word>(r[0]);
        p.ProtectTargetRtg = static_cast<Word>(r[1]);
        p.HoldTargetRtg = static_cast<Word>(r[2]);
        p.CutOffTargetRtg = static_cast<Word>(r[3]);
        if (ini.Has(at + "switches"))
            for (const std::string& name : Split(ini.Get(at + "switches"), ',')) {
                // Each trimmed name must match an entry of this side's table exactly, and sets
                // that entry's field to true.
                const auto* s = std::find_if(std::begin(switches), std::end(switches),
                                             [&](const Switch<Plan>& x) { return Trim(name) == x.name; });
                if (s == std::end(switches))
                    Fail(ini.Where(at + "switches") + ": no switch \"" + Trim(name) + "\" for " + side);
                p.*(s->field) = true;
            }

        int objectives = 0;
        // Objectives are read from index 1 upward and stop at the first missing index.
        for (int k = 1; ini.Has(at + "objective." + std::to_string(k)); ++k) {
            const std::string key = at + "objective." + std::to_string(k);
            if (k > kPlanObjectives) Fail(ini.Where(key) + ": a plan has at most 10 objectives");
            const std::vector<std::string> f = Split(ini.Get(key), ',');
            if (f.size() != 4) Fail(ini.Where(key) + ": expected take|hold, town, echelon, importance");
            const std::string kind = Trim(f[0]);
            if (kind != "take" && kind != "hold") Fail(ini.Where(key) + ": \"" + kind + "\" is neither take nor hold");
            // Objective k goes into slot k, so the slots are filled in the order they are listed.
            TObjectiveTown& o = p.Objectives[k];
            o.TakeIt = kind == "take";
            o.Town = static_cast<Word>(Town(w, f[1], ini.Where(key)));
            o.Echelon = static_cast<Word>(ParseInt(Trim(f[2]), ini.Where(key), 1, kPlanObjectives));
            o.Importance = static_cast<Word>(ParseInt(Trim(f[3]), ini.Where(key), 0, 1000));
            objectives = k;
        }
        if (objectives == 0) Fail(ini.Where(side + "." + std::to_string(n)) + ": the plan has no objective");
        // A town to take that is already held counts as done, a town to hold
        // keeps its echelon open while it is held: an advancing plan that
        // opened on towns to hold would never get past them.
        bool takes = false, takesFirst = false;
        // Every slot is scanned; a slot with town 0 is empty. For example, a plan whose only town
        // to take is in echelon 2 fails the check below.
        for (const TObjectiveTown& o : p.Objectives) {
            if (o.Town == 0 || !o.TakeIt) continue;
            takes = true;
            takesFirst = takesFirst || o.Echelon == 1;
        }
        if (takes && !takesFirst)
            Fail(ini.Where(side + "." + std::to_string(n)) +
                 ": a plan with towns to take must have one to take in its first echelon");

        for (int k = 1; ini.Has(at + "thread." + std::to_string(k)); ++k) {
            const std::string key = at + "thread." + std::to_string(k);
            if (k > kThreadsUsed) Fail(ini.Where(key) + ": a plan has at most 8 threads");
            const std::vector<std::string> f = Split(ini.Get(key), ',');
            // The fields are the target plan, its chance, then up to kCatalystTowns "town
            // percentage" items.
            if (f.size() < 2 || f.size() > 2 + kCatalystTowns)
                Fail(ini.Where(key) + ": expected plan, chance and up to 10 catalyst towns");
            TThread& t = p.Threads[k];
            const int to = ParseInt(Trim(f[0]), ini.Where(key), 1, kPlansPerSide);
            // The target must be a named plan of the same side; it may be named anywhere in the
            // file.
            if (!defined.count(to)) Fail(ini.Where(key) + ": plan " + std::to_string(to) + " of " + side + " does not exist");
            t.ToPlan = static_cast<Word>(to);
            t.Chance = static_cast<Word>(ParseInt(Trim(f[1]), ini.Where(key), 1, 1000));
            for (std::size_t c = 2; c < f.size(); ++c) {
                const std::string item = Trim(f[c]);
                // The item is split at the last space only, so a town name that contains spaces
                // stays whole.
                const auto space = item.rfind(' ');
                if (space == std::string::npos) Fail(ini.Where(key) + ": expected \"town percentage\", not \"" + item + "\"");
                // The first catalyst, f[2], goes into slot 1.
                TCatalystTown& town = t.CatalystTowns[static_cast<long>(c - 1)];
                town.Town = static_cast<Word>(Town(w, item.substr(0, space), ini.Where(key)));
                town.Percentage = static_cast<Word>(ParseInt(item.substr(space + 1), ini.Where(key), 1, 1000));
            }
        }
    }
}

// Every scenario number the file serves opens with at least one plan of the side.
template <typename Plan>
void CheckStarts(const IniFile& ini, const Table<Plan, 1, kPlansPerSide>& plans, const std::string& side,
                 const std::vector<int>& numbers) {
    for (int s : numbers) {
        bool any = false;
        // Plans that are not named are scanned too. Only the PossibleStartThread flag for scenario
        // s matters.
        for (const Plan& p : plans) any = any || p.PossibleStartThread[s];
        if (!any) Fail(ini.file.string() + ": no plan of " + side + " opens scenario " + std::to_string(s));
    }
}

// A side whose confidence has fallen below a plan's threshold leaves that
// plan every day until it reaches one whose threshold it is not below. So
// threads among plans that can be left for low confidence (threshold above
// -3, the lowest confidence) must not lead round to where they started: at
// confidence -3 the side would be passed round them a plan a day, and its
// learning would reward the round. A way back has to go by a plan that is
// left only when its towns change hands.
template <typename Plan>
void CheckThreadRounds(const IniFile& ini, const Table<Plan, 1, kPlansPerSide>& plans,
                       const std::set<int>& defined, const std::string& side) {
    const auto leavable = [&](int n) {
        // The lowest confidence is -3, so a plan with threshold -3 is never left for low
        // confidence.
        return static_cast<std::int16_t>(plans[n].ConfidenceThreadOut) > -3;
    };
    // Depth-first search; `path` holds the plans on the way down.
    std::array<int, kPlansPerSide + 1> state{};  // 0 unseen, 1 on the path, 2 done
    std::vector<int> path;
    // State 1 marks a plan on the current path, and meeting one again closes a round. For example,
    // the path 2 > 5 > 7 with a thread from 7 to 5 is reported as "france.5 > france.7 >
    // france.5".
    const std::function<void(int)> visit = [&](int n) {
        state[n] = 1;
        path.push_back(n);
        for (int k = 1; k <= kThreadsUsed; ++k) {
            const int to = plans[n].Threads[k].ToPlan;
            // Threads into plans with threshold -3 are not followed, so a round that passes
            // through such a plan is allowed.
            if (to == 0 || !leavable(to)) continue;  // threads to plans not named are refused above
            if (state[to] == 1) {
                std::string round;
                for (auto it = std::find(path.begin(), path.end(), to); it != path.end(); ++it)
                    round += side + "." + std::to_string(*it) + " > ";
                Fail(ini.file.string() + ": " + round + side + "." + std::to_string(to) +
                     ": threads among plans left for low confidence lead round; one of them must go by a "
                     "plan that is not (threshold -3)");
            }
            // Plans marked done (state 2) are not searched again, so each plan is searched at most
            // once.
            if (state[to] == 0) visit(to);
        }
        path.pop_back();
        state[n] = 2;
    };
    // Searches start only from leavable plans, because a round must consist of them alone.
    for (int n : defined)
        if (leavable(n) && state[n] == 0) visit(n);
}

// For each scenario the file serves and each plan of the side: the towns of
// each echelon, "take" or "hold", with their owner on the scenario's first
// day (F or C), and the echelon the plan's walk stands on that day ("runs
// out" when it would thread out at once).
template <typename Plan>
void ReportPlans(const World& w, const IniFile& ini, const Table<Plan, 1, kPlansPerSide>& plans,
                 const std::set<int>& defined, const std::string& side, int sideNumber,
                 const std::string& base, int scenario, const std::array<int, 53>& owner,
                 std::ostream& report) {
    for (int n : defined) {
        const Plan& p = plans[n];
        report << "  " << base << " " << side << "." << n << " " << ini.Get(side + "." + std::to_string(n))
               << (p.PossibleStartThread[scenario] ? " (opens)" : "") << ":";
        // The walk is 0 while undecided, -1 when the first empty echelon is reached first, and
        // otherwise the first open echelon.
        int walk = 0;
        for (int e = 1; e <= kPlanObjectives; ++e) {
            std::string towns;
            bool open = false;
            for (const TObjectiveTown& o : p.Objectives) {
                if (o.Town == 0 || o.Echelon != e) continue;
                // owner is indexed by town number; 1 stands for France and 2 for the Coalition.
                const int who = owner[o.Town];
                towns += std::string(" ") + (o.TakeIt ? "take " : "hold ") + w.towns[o.Town - 1].utf8 + " " +
                         (who == 1 ? "F" : who == 2 ? "C" : "-");
                // An echelon is open while it has a town still to take or a held town still to
                // hold. For France (1), a "take" town owned by C is open, and so is a "hold" town
                // owned by F.
                open = open || (o.TakeIt ? who != sideNumber : who == sideNumber);
            }
            // Echelons end at the first one with no towns, so later echelons are neither reported
            // nor searched.
            if (towns.empty()) {
                if (walk == 0) walk = -1;
                break;
            }
            report << " [" << e << ":" << towns << "]";
            if (open && walk == 0) walk = e;
        }
        // Both -1 and a walk still 0 after every echelon print as "runs out".
        if (walk > 0)
            report << " walk at " << walk << "\n";
        else
            report << " runs out\n";
    }
}

}  // namespace

void BuildHistoryFiles(const World& w, const fs::path& out, const TownOwners& owners, std::ostream& report) {
    // A missing folder yields no files, and the check at the end then fails on the first scenario.
    const fs::path sources = w.dataDir / "history";
    std::vector<fs::path> files;
    if (fs::is_directory(sources))
        for (const auto& e : fs::directory_iterator(sources))
            if (e.path().extension() == ".ini") files.push_back(e.path());
    // Sorting makes the report order the same on every run, and decides which of two files is
    // blamed when both serve one scenario.
    std::sort(files.begin(), files.end());

    const fs::path folder = out / kShippedHistoryFolder;
    fs::create_directories(folder);
    std::set<std::string> served;
    for (const fs::path& file : files) {
        const IniFile ini = ReadIni(file);
        // The TAI is allocated on the heap and value-initialized, so the plans and fields a file
        // never sets keep that initial state.
        auto ai = std::make_unique<TAI>();
        std::set<int> french, coalition;
        ReadPlans(w, ini, "france", kFrenchSwitches, ai->FrenchPlans, french);
        ReadPlans(w, ini, "coalition", kCoalitionSwitches, ai->AustrianPlans, coalition);
        // Any key outside the two sides and "scenarios" is refused. ReadPlans checked only the
        // keys of its own side.
        for (const auto& [key, value] : ini.values)
            if (key != "scenarios" && key.rfind("france.", 0) != 0 && key.rfind("coalition.", 0) != 0)
                Fail(ini.Where(key) + ": unknown key \"" + key + "\"");

        std::vector<std::string> bases;
        std::vector<int> numbers;
        for (const std::string& part : Split(ini.Get("scenarios"), ',')) {
            const std::string base = Trim(part);
            const auto* s = std::find_if(std::begin(kScenarios), std::end(kScenarios),
                                         [&](const ScenarioName& n) { return base == n.base; });
            if (s == std::end(kScenarios)) Fail(ini.Where("scenarios") + ": no scenario \"" + base + "\"");
            // served spans all files, so a scenario listed twice, in one file or in two, fails
            // here.
            if (!served.insert(base).second) Fail(ini.Where("scenarios") + ": " + base + " has plans in two files");
            bases.push_back(base);
            numbers.push_back(s->number);
        }
        // All checks must pass before any image of this file is written.
        CheckStarts(ini, ai->FrenchPlans, "france", numbers);
        CheckStarts(ini, ai->AustrianPlans, "coalition", numbers);
        CheckThreadRounds(ini, ai->FrenchPlans, french, "france");
        CheckThreadRounds(ini, ai->AustrianPlans, coalition, "coalition");
        std::string why;
        if (!ValidateHistory(*ai, why)) Fail(file.string() + ": " + why);

        for (const std::string& base : bases)
            for (int side : {kFrance, kCoalition})
                WriteImage(folder / HistoryFileName(base, side), ai.get(), sizeof(TAI));
        report << file.filename().string() << ": " << french.size() << " French and " << coalition.size()
               << " Coalition plans for";
        for (const std::string& base : bases) report << " " << base;
        report << "\n";
        for (std::size_t i = 0; i < bases.size(); ++i) {
            const auto found = owners.find(bases[i]);
            if (found == owners.end()) continue;  // a scenario not built has no first day
            ReportPlans(w, ini, ai->FrenchPlans, french, "france", kFrance, bases[i], numbers[i],
                        found->second, report);
            ReportPlans(w, ini, ai->AustrianPlans, coalition, "coalition", kCoalition, bases[i],
                        numbers[i], found->second, report);
        }
    }
    // Every scenario of kScenarios must be served by some file.
    for (const ScenarioName& s : kScenarios)
        if (!served.count(s.base)) Fail(sources.string() + ": no campaign plans for scenario " + s.base);
}

}  // namespace talvar::datatool
