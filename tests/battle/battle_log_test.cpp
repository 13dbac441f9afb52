// The battle log and the memo of a watched battle: 201 lines of at most 48
// characters, the circumstances first, three lines opening every round, the
// firing lines stopping one line short of the end, the outcome last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_log.h"
#include "battle/battle_setup.h"
#include "battle/fire.h"
#include "battle/rounds.h"
#include "battle/silent_battle.h"
#include "engine/records/globals.h"
#include "engine/records/view_globals.h"
#include "engine/records/window.h"
#include "tests/support/battle_fixture.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/recording_window.h"
#include "tests/support/scripted_dice.h"

namespace talvar {
namespace {

using test::PlaceDivision;
namespace fx = test::fx;

// Builds one pitched battle per test with the divisions the test places, then reads the log back
// as strings.
class BattleLog : public test::BattleCampaign {
protected:
    // Divisions are cleared only here; each test places its own, and TheWatchedBattlesMemo clears
    // again per case.
    void SetUp() override { test::ClearDivisions(g()); }

    // FigureMods runs before the plans and rounds are set, so the modifiers come from the placed
    // divisions. FinalRound decides how many rounds are fought: 4 gives the four round headers
    // checked below.
    TBattleList& Prepare(Word atkSd, Word plan1, Word plan2, int rounds) {
        TBattleList& b = test::SetUpPitchedBattle(g());
        FigureMods();
        b.AtkSd = atkSd;
        b.BattlePlan[1] = plan1;
        b.BattlePlan[2] = plan2;
        b.FinalRound = static_cast<Word>(rounds);
        b.Round = 1;
        return b;
    }
    static std::vector<std::string> Lines(const TBattleList& b) {
        std::vector<std::string> v;
        // The copy stops at NumberOfLines or at index kBtlPlaybackLast, whichever comes first.
        for (int i = 0; i < b.NumberOfLines && i <= kBtlPlaybackLast; ++i) v.push_back(b.BtlPlayback[i].str());
        return v;
    }
};

TEST_F(BattleLog, EveryLineGoesThroughOneGate) {
    struct Case {
        const char* name;
        Word linesBefore;
        bool written, firingWritten;
    };
    // The log holds indices 0 to 200. A firing line fits only while fewer than 200 lines are
    // written; any other line fits while fewer than 201 are.
    const Case cases[] = {
        {"an empty log", 0, true, true},
        {"the last line for firing", 199, true, true},
        {"the last line is kept for the rest", 200, true, false},
        {"a full log drops the line", 201, false, false},
        {"a count no log can hold", 0xFFFF, false, false},
    };
    // 60 characters go in, and only the first 48 are stored, as the check below expects.
    const std::string longText(60, 'x');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A zero-initialised log per case, with only the line count set.
        TBattleList b{};
        b.NumberOfLines = c.linesBefore;
        EXPECT_EQ(FiringLineFits(b), c.firingWritten);
        AddBattleLogLine(b, longText);
        EXPECT_EQ(b.NumberOfLines, c.written ? c.linesBefore + 1 : c.linesBefore);
        if (c.written) {
            EXPECT_EQ(b.BtlPlayback[c.linesBefore].str(), std::string(48, 'x'));
        }
    }
}

TEST_F(BattleLog, APlayByEmailBattleLogsItsCircumstancesRoundsAndOutcome) {
    PlaceDivision(g(), 1, kFrance, fx::kFrCorps1, kTroopInfantry, 20).Name.set("Friant");
    PlaceDivision(g(), 2, kFrance, fx::kFrCorps1, kTroopCavalry, 10).Name.set("Nansouty");
    PlaceDivision(g(), 3, kCoalition, fx::kCoCorps1, kTroopInfantry, 20).Name.set("Vincent");
    g().PBEM = true;
    TBattleList& b = Prepare(kFrance, kPlanFrontalAssault, kPlanDefend, 4);
    test::FixedDice dice(false);  // nobody hits: four rounds and a draw
    test::DiceGuard guard(dice);
    PBEMPitchedBattle();

    // Seven circumstance lines come first: terrain effects, cavalry superiority with its two
    // effects, then each side's plan.
    std::vector<std::string> expected = {
        "Clear (Terrain) Effect On Artillery +20%",
        "Clear (Terrain) Effect On Cavalry 0%",
        "French have Cavalry Superiority",
        "Effect On Artillery +25%",
        "Effect On Infantry +25%",
        "France : Frontal Assault",
        "Austria : Defend",
    };
    // Frontal assault against defend: 2, 3, 4, 3 for both sides.
    const char* intensities[4] = {"2", "3", "4", "3"};
    // Each round opens with its header and both intensities, then one firing line per division in
    // placement order.
    for (int r = 1; r <= 4; ++r) {
        expected.push_back("*** ROUND " + std::to_string(r));
        expected.push_back(std::string(" French Intensity ") + intensities[r - 1]);
        expected.push_back(std::string(" Coalition Intensity ") + intensities[r - 1]);
        for (const char* name : {"Friant", "Nansouty", "Vincent"}) {
            // The firing line is read at the index the expected list has reached. Only its name
            // prefix and zero hits are checked before the line itself is adopted as expected.
            const std::string line = b.BtlPlayback[expected.size()].str();
            EXPECT_EQ(line.rfind(std::string(name) + " Str:", 0), 0u) << line;
            EXPECT_NE(line.find("  Hits:0"), std::string::npos) << line;
            expected.push_back(line);
        }
    }
    // The outcome line closes the log.
    expected.push_back("Battle ends in a draw");
    EXPECT_EQ(Lines(b), expected);
    EXPECT_EQ(b.WinSd, kWinDraw);
    // The expected Round after the played-out battle is 0.
    EXPECT_EQ(b.Round, 0);
    EXPECT_TRUE(ScrollEnabled);
    for (const std::string& line : Lines(b)) EXPECT_LE(line.size(), 48u);
}

// The effect lines state what the fire rules apply: the percentage each
// text gives is the one a division of that arm fires at, everything else
// neutral; cavalry superiority on woods as on clear ground.
TEST_F(BattleLog, TheEffectLinesStateWhatTheFireRulesApply) {
    // One division of each French arm fires against one Coalition infantry division, so fire(1),
    // fire(2) and fire(3) give the infantry, cavalry and artillery percentages.
    PlaceDivision(g(), 1, kFrance, fx::kFrCorps1, kTroopInfantry, 20);
    PlaceDivision(g(), 2, kFrance, fx::kFrCorps1, kTroopCavalry, 10);
    PlaceDivision(g(), 3, kFrance, fx::kFrCorps1, kTroopArtillery, 6);
    PlaceDivision(g(), 4, kCoalition, fx::kCoCorps1, kTroopInfantry, 20);
    TBattleList& b = Prepare(kFrance, kPlanDefend, kPlanProbingAttack, 4);
    // Neutral command, intensity 3 and no bonus leave terrain and superiority as the only
    // modifiers on fire.
    for (int s = 1; s <= 2; ++s) {
        for (int k = 1; k <= b.CorpsNmbr[s]; ++k) b.BtlCorps[k][s].CommandMod = kCommandModNeutral;
        for (int r = 1; r <= 4; ++r) b.BtlIntensity[s][r] = 3, b.BonusMod[s][r] = 0;
    }
    // CavSd 0 keeps superiority out of the terrain loop.
    b.CavSd = 0;
    // The signed percentage at the end of an effect line.
    const auto effect = [](const std::string& line) {
        // The last word, minus its trailing '%', is parsed: "-30%" gives -30 and "+20%" gives 20.
        const size_t at = line.rfind(' ');
        return std::stoi(line.substr(at + 1, line.size() - at - 2));
    };
    const auto fire = [](Word dvn) {
        Integer p = 0;
        Committed_Dice(dvn, p);
        return p;
    };
    const char* names[7] = {"", "Clear", "Broken", "Woods", "Marsh", "Rough", "Town"};
    // Terrain values 1 to 6 index names[], so names[0] is unused.
    for (Word t = 1; t <= 6; ++t) {
        SCOPED_TRACE(names[t]);
        b.Terrain = t;
        const std::string cav = TerrainCavalryText(t), arty = TerrainArtilleryText(t);
        EXPECT_EQ(cav, std::string(names[t]) + " (Terrain) Effect On Cavalry " + cav.substr(cav.rfind(' ') + 1));
        EXPECT_EQ(arty.rfind(std::string(names[t]) + " (Terrain) Effect On Artillery ", 0), 0u) << arty;
        // The text must match the rule: woods' "-30%" on cavalry pairs with fire at 70.
        EXPECT_EQ(100 + effect(cav), fire(2));
        EXPECT_EQ(100 + effect(arty), fire(3));
    }
    EXPECT_EQ(TerrainArtilleryText(2), "Broken (Terrain) Effect On Artillery -10%");
    EXPECT_EQ(TerrainArtilleryText(6), "Town (Terrain) Effect On Artillery +10%");
    EXPECT_EQ(TerrainCavalryText(1), "Clear (Terrain) Effect On Cavalry 0%");

    b.Terrain = kTerrainWoods;
    b.CavSd = kFrance;
    // On woods, each level's infantry line must equal the infantry fire. Level 3 says +33, and
    // infantry fires at 133.
    for (Word level = 2; level <= 4; ++level) {
        SCOPED_TRACE(level);
        b.CavSuper = level;
        const std::string inf = SuperiorityInfantryText(level), arty = SuperiorityArtilleryText(level);
        EXPECT_EQ(inf.rfind("Effect On Infantry +", 0), 0u) << inf;
        // The artillery line carries the same number as the infantry line.
        EXPECT_EQ(arty, "Effect On Artillery " + inf.substr(inf.rfind(' ') + 1));
        EXPECT_EQ(100 + effect(inf), fire(1));
    }
    // Superiority is logged on any terrain.
    g().PBEM = true;
    // The line count is reset so RecordBattleModifiers writes from index 0.
    b.NumberOfLines = 0;
    b.CavSuper = 3;
    RecordBattleModifiers();
    // The superiority lines appear even on woods, after the two terrain lines.
    EXPECT_EQ(Lines(b), (std::vector<std::string>{
                            "Woods (Terrain) Effect On Artillery -20%", "Woods (Terrain) Effect On Cavalry -30%",
                            "French have Cavalry Superiority", "Effect On Artillery +33%", "Effect On Infantry +33%",
                            "France : Defend", "Austria : Probe"}));
}

TEST_F(BattleLog, ALongBattleFillsTheLogAndStops) {
    // 40 divisions a side fire 80 lines a round: the log is full in round 3.
    for (int d = 1; d <= 40; ++d) PlaceDivision(g(), d, kFrance, fx::kFrCorps1, kTroopInfantry, 5);
    // Strength 5 each, so 80 divisions fire every round.
    for (int d = 41; d <= 80; ++d) PlaceDivision(g(), d, kCoalition, fx::kCoCorps1, kTroopInfantry, 5);
    g().PBEM = true;
    // The defaults of FixedDice(false) hit nobody, so all rounds are fought and the battle is
    // drawn.
    TBattleList& b = Prepare(kCoalition, kPlanDefend, kPlanProbingAttack, 4);
    test::FixedDice dice(false);
    test::DiceGuard guard(dice);
    PBEMPitchedBattle();
    // The log ends at its full 201 lines.
    EXPECT_EQ(b.NumberOfLines, 201);
    int firing = 0;
    for (int i = 0; i <= kBtlPlaybackLast; ++i) {
        const std::string line = b.BtlPlayback[i].str();
        EXPECT_LE(line.size(), 48u);
        if (line.find(" Str:") != std::string::npos) {
            ++firing;
            // No firing line takes the final index; FiringLineFits keeps it for the other lines.
            EXPECT_LT(i, kBtlPlaybackLast);
        }
    }
    // Three rounds of headers and up to 80 firing lines each fill the log; more than 150 firing
    // lines must be kept.
    EXPECT_GT(firing, 150);
    // The round that opens after the firing lines stopped takes the last line.
    EXPECT_EQ(b.BtlPlayback[kBtlPlaybackLast].str(), "*** ROUND 4");
    EXPECT_EQ(b.WinSd, kWinDraw);
}

// Drives a watched battle step by step and checks what reaches the memo and the log for a side
// with and without fog.
TEST_F(BattleLog, TheWatchedBattlesMemo) {
    struct Case {
        const char* name;
        Word fog;
        bool events;  // destroyed, routed and arrival lines shown
    };
    const Case cases[] = {
        {"a side that sees the enemy", kFogEnemy, true},
        {"a side under full fog sees no events", kFogFull, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ClearDivisions(g());
        PlaceDivision(g(), 1, kFrance, fx::kFrCorps1, kTroopInfantry, 20).Name.set("Friant");
        PlaceDivision(g(), 2, kCoalition, fx::kCoCorps1, kTroopInfantry, 20).Name.set("Vincent");
        // The fog tested is that of CurSide, France.
        CurSide = kFrance;
        g().Sides[kFrance].Fog = c.fog;
        TBattleList& b = Prepare(kFrance, kPlanHastyAttack, kPlanDefend, 1);
        // Prepare calls neither of these, so this test calls them before the rounds begin.
        CommitForcesAtStart();
        SetUpLists();
        test::RecordingMemo memo;
        BattleMemoGuard memoGuard(&memo);
        test::FixedDice dice(true);  // both destroyed in the round (morale 0 too)
        test::DiceGuard guard(dice);
        // Next advances one step until Finished. Only the pause after each DivisionFired step is
        // kept.
        PitchedBattleRounds battle(BattleKind::Watched);
        std::vector<int> pauses;
        while (!battle.Finished()) {
            const BattleStep step = battle.Next();
            if (step == BattleStep::DivisionFired) pauses.push_back(battle.PauseAfterStep());
        }
        // Two divisions fire once each, so exactly two fire pauses.
        EXPECT_EQ(pauses, (std::vector<int>{kFirePauseMs, kFirePauseMs}));
        ASSERT_GE(memo.lines.size(), 5u);
        // The round's lines go to the memo and to the log.
        EXPECT_EQ(memo.lines[memo.lines.size() - (c.events ? 7 : 5)], "*** ROUND 1");
        EXPECT_EQ(b.BtlPlayback[0].str(), "*** ROUND 1");
        // The log holds just three lines, the first of them the round header.
        EXPECT_EQ(b.NumberOfLines, 3);
        EXPECT_EQ(memo.lines[memo.lines.size() - (c.events ? 4 : 2)].rfind("Friant Str:20 Ftg:0", 0), 0u);
        if (c.events) {
            EXPECT_EQ(memo.lines[memo.lines.size() - 2], "Friant has been destroyed");
            EXPECT_EQ(memo.lines.back(), "Vincent has been destroyed");
            EXPECT_EQ(memo.pauses.back(), kEventPauseMs);
        }
        // Both divisions are destroyed, yet France is expected to win.
        EXPECT_EQ(b.WinSd, kWinFrance);
    }
}

}  // namespace
}  // namespace talvar
