// Battle plans: the plan-against-plan tables of the watched battle and of
// the battles fought without a window, the command roll of every corps, and
// the plain plan a side takes when nobody chose one.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "battle/battle_log.h"
#include "battle/battle_setup.h"
#include "battle/plans.h"
#include "engine/records/globals.h"
#include "tests/support/battle_fixture.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/scripted_dice.h"

namespace talvar {
namespace {

namespace fx = test::fx;
using R4 = std::array<int, 4>;

// Each test gets its own installed campaign. SetUp empties the divisions and points CurBattle at
// slot 1, placed on the test battle hex.
class BattlePlans : public ::testing::Test {
protected:
    void SetUp() override {
        test::ClearDivisions(g());
        g().CurBattle = 1;
        slot().xx = test::kBattleX;
        slot().yy = test::kBattleY;
    }
    TGame& g() { return *camp_.game; }
    TBattleList& slot() { return g().BtlList[1]; }

    // Both sides' intensities 4-4-4-4 and bonuses 7: what a cell leaves alone shows.
    void MarkRounds() {
        // Only rounds 1 to 4 of sides 1 and 2 are marked; index 0 of each array is not written
        // here.
        for (int s = 1; s <= 2; ++s)
            for (int r = 1; r <= 4; ++r) {
                slot().BtlIntensity[s][r] = 4;
                slot().BonusMod[s][r] = 7;
            }
    }
    // Rounds 1 to 4 are copied into positions 0 to 3 of R4.
    R4 Intensities(int s) {
        return {slot().BtlIntensity[s][1], slot().BtlIntensity[s][2], slot().BtlIntensity[s][3],
                slot().BtlIntensity[s][4]};
    }
    R4 Bonuses(int s) {
        return {slot().BonusMod[s][1], slot().BonusMod[s][2], slot().BonusMod[s][3], slot().BonusMod[s][4]};
    }

    test::Campaign camp_ = test::MakeCampaign();
    test::CampaignInstall installed_{camp_};
};

// One cell of a plan table: the attack and defence plan numbers, and the intensities and bonuses
// each side must have for rounds 1 to 4.
struct Cell {
    int atk, def;
    R4 atkInt, defInt, atkBonus, defBonus;
};

// Sets the plans, compares them (no corps entries, so no command roll) and
// checks every value the cell writes.
void ExpectCells(TBattleList& b, const std::vector<Cell>& cells, bool unseen, int attacker) {
    // The defender is the attacker's other side, so the same cells can check either side in either
    // role.
    const int defender = OtherSide(attacker);
    for (const Cell& c : cells) {
        SCOPED_TRACE(::testing::Message() << "attack plan " << c.atk << " against defence plan " << c.def);
        b.AtkSd = static_cast<Word>(attacker);
        b.BattlePlan[attacker] = static_cast<Word>(c.atk);
        b.BattlePlan[defender] = static_cast<Word>(c.def);
        // unseen selects the comparison used for battles fought without a window.
        if (unseen)
            PlanComparisonFog();
        else
            PlanComparison();
        auto row = [&](int s, bool bonus) {
            R4 v{};
            for (int r = 1; r <= 4; ++r) v[r - 1] = bonus ? b.BonusMod[s][r] : b.BtlIntensity[s][r];
            return v;
        };
        EXPECT_EQ(row(attacker, false), c.atkInt);
        EXPECT_EQ(row(defender, false), c.defInt);
        EXPECT_EQ(row(attacker, true), c.atkBonus);
        EXPECT_EQ(row(defender, true), c.defBonus);
    }
}

// The table holds attack plans 5 to 9 against defence plans 1 to 4, twenty cells. Attack a against
// defence d sits at index (a - 5) * 4 + (d - 1); for 8 against 3 that is 12 + 2 = 14.
const std::vector<Cell> kSeenTable = {
    {5, 1, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 40, 40}, {0, 0, 0, 0}},
    {5, 2, {1, 1, 1, 1}, {2, 1, 1, 1}, {0, 15, 30, 30}, {0, -5, -10, -10}},
    {5, 3, {1, 1, 1, 1}, {2, 2, 2, 2}, {0, 10, 0, 0}, {0, 0, 0, 10}},
    {5, 4, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 20, 30, 10}, {0, 0, 0, 0}},
    {6, 1, {1, 1, 1, 1}, {1, 1, 1, 1}, {-10, 0, 0, 0}, {-10, 0, 0, 0}},
    {6, 2, {1, 1, 2, 2}, {2, 2, 3, 3}, {0, 0, 0, 0}, {10, 10, 10, 10}},
    {6, 3, {1, 1, 2, 2}, {1, 1, 2, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    {6, 4, {1, 1, 1, 1}, {1, 3, 4, 2}, {0, 5, 10, 10}, {0, 20, 25, 10}},
    {7, 1, {3, 1, 3, 1}, {1, 1, 1, 1}, {10, 20, 0, 0}, {0, 0, 0, 0}},
    {7, 2, {1, 2, 3, 4}, {2, 3, 3, 3}, {0, 0, 0, 0}, {0, 10, 10, 10}},
    {7, 3, {1, 3, 4, 2}, {1, 2, 2, 3}, {0, 5, 5, 0}, {0, 10, 15, 20}},
    {7, 4, {1, 3, 4, 4}, {1, 4, 4, 4}, {10, 10, 10, 10}, {10, 10, 10, 10}},
    {8, 1, {3, 2, 1, 1}, {1, 1, 1, 1}, {25, 20, 0, 0}, {-5, 0, 0, 0}},
    {8, 2, {3, 2, 1, 1}, {3, 3, 2, 2}, {0, 0, 0, 0}, {20, 20, 10, 10}},
    {8, 3, {3, 2, 1, 1}, {2, 2, 3, 3}, {10, 0, 0, 0}, {5, 10, 10, 15}},
    {8, 4, {3, 2, 1, 1}, {1, 2, 4, 3}, {10, -5, -10, -10}, {0, 10, 30, 20}},
    {9, 1, {1, 2, 1, 1}, {1, 1, 1, 1}, {20, 10, 0, 0}, {0, 0, 0, 0}},
    {9, 2, {2, 3, 4, 3}, {2, 3, 4, 3}, {0, 0, 0, 0}, {10, 0, 0, 0}},
    {9, 3, {1, 3, 4, 2}, {1, 2, 3, 4}, {0, 10, 5, 0}, {-5, 0, 10, 15}},
    {9, 4, {1, 3, 4, 2}, {1, 3, 4, 2}, {10, 0, 0, 0}, {-5, 10, 10, 0}},
};

// This table is checked with the Coalition attacking and the other with France attacking, so both
// sides fill both roles.
TEST_F(BattlePlans, EveryCellOfTheWatchedBattlesTable) {
    ExpectCells(slot(), kSeenTable, false, kCoalition);
}

TEST_F(BattlePlans, EveryCellOfTheTableOfBattlesFoughtWithoutAWindow) {
    std::vector<Cell> unseen = kSeenTable;
    // The four cells where this table differs.
    unseen[1] = {5, 2, {2, 1, 1, 1}, {2, 2, 1, 1}, {0, 15, 30, 30}, {0, -5, -10, -10}};
    unseen[2] = {5, 3, {2, 1, 1, 1}, {1, 2, 2, 2}, {0, 10, 0, 0}, {0, 0, 0, 10}};
    unseen[3] = {5, 4, {2, 1, 1, 1}, {1, 2, 4, 3}, {0, 20, 30, 10}, {0, 0, 0, 0}};
    // In index 14, attack 8 against defence 3, only the defender's second-round bonus changes,
    // from 10 to 0.
    unseen[14] = {8, 3, {3, 2, 1, 1}, {2, 2, 3, 3}, {10, 0, 0, 0}, {5, 0, 10, 15}};
    ExpectCells(slot(), unseen, true, kFrance);
}

// These plan pairs have no cell in the table: every mark set by MarkRounds must survive, and
// neither plan may be replaced.
TEST_F(BattlePlans, APairOutsideTheTableLeavesTheChoicesAlone) {
    struct Case {
        const char* name;
        Word atkSd, plan1, plan2;
    };
    const Case cases[] = {
        {"both on defence plans", kFrance, kPlanDefend, kPlanCounterAttack},
        {"both on attack plans", kCoalition, kPlanHastyAttack, kPlanFrontalAssault},
        {"roles the wrong way round", kFrance, kPlanDefendInDepth, kPlanProbingAttack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The marks are set again for each row, so every row starts from the same values.
        MarkRounds();
        slot().AtkSd = c.atkSd;
        slot().BattlePlan[1] = c.plan1;
        slot().BattlePlan[2] = c.plan2;
        PlanComparisonFog();
        for (int s = 1; s <= 2; ++s) {
            EXPECT_EQ(Intensities(s), (R4{4, 4, 4, 4}));
            EXPECT_EQ(Bonuses(s), (R4{7, 7, 7, 7}));
        }
        EXPECT_EQ(slot().BattlePlan[1], c.plan1);
        EXPECT_EQ(slot().BattlePlan[2], c.plan2);
    }
}

// A plan of 0, the miniatures choice or an out-of-range value is replaced: Defend for the defender
// and Probing Attack for the attacker. The comparison then runs on the new pair.
TEST_F(BattlePlans, AnUnchosenPlanFallsBackByRole) {
    struct Case {
        const char* name;
        Word atkSd, plan1, plan2;
        Word after1, after2;
        R4 int1, int2;  // intensities after the comparison
    };
    const Case cases[] = {
        // France defends on nothing against a frontal assault: Defend, and
        // the table's cell 9 against 2.
        {"a defender without plan defends", kCoalition, 0, kPlanFrontalAssault, kPlanDefend, kPlanFrontalAssault,
         {2, 3, 4, 3}, {2, 3, 4, 3}},
        {"an attacker without plan probes", kFrance, 0, kPlanDefend, kPlanProbingAttack, kPlanDefend,
         {1, 1, 2, 2}, {2, 2, 3, 3}},
        {"neither chose: probe against defend", kCoalition, 0, 0, kPlanDefend, kPlanProbingAttack, {2, 2, 3, 3},
         {1, 1, 2, 2}},
        {"a miniatures choice is not fought here", kFrance, kPlanMiniatures, kPlanDefendInDepth,
         kPlanProbingAttack, kPlanDefendInDepth, {1, 1, 2, 2}, {1, 1, 2, 2}},
        {"a value from a damaged file", kFrance, 77, kPlanDefendInDepth, kPlanProbingAttack, kPlanDefendInDepth,
         {1, 1, 2, 2}, {1, 1, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MarkRounds();
        slot().AtkSd = c.atkSd;
        slot().BattlePlan[1] = c.plan1;
        slot().BattlePlan[2] = c.plan2;
        PlanComparisonFog();
        EXPECT_EQ(slot().BattlePlan[1], c.after1);
        EXPECT_EQ(slot().BattlePlan[2], c.after2);
        // After the replacement, probing against defend gives the attacker 1, 1, 2, 2 and the
        // defender 2, 2, 3, 3, the same rows as table cell 6 against 2.
        EXPECT_EQ(Intensities(1), c.int1);
        EXPECT_EQ(Intensities(2), c.int2);
    }
}

// Each corps entry draws one Random(6), and its CommandMod follows from the combat rating, the
// plan and the die. Rolls 0 to 2 give 50 and no line; roll 3 gives 54, roll 4 gives 58 and higher
// rolls 62; rolls -1 to -4 give 47, 44, 41 and 38, and -9 gives 35.
TEST_F(BattlePlans, TheCommandRollOfEachCorps) {
    struct Case {
        const char* name;
        int combat;
        Word plan;
        int die;
        Integer mod;
        const char* text;  // after the leader's name; nullptr: no line
    };
    const Case cases[] = {
        {"combat 10 on plan 8, lowest die: 62", 10, kPlanHastyAttack, 0, 62, ", outstanding execution (+24%)"},
        {"combat 10 on plan 8, highest die: 62", 10, kPlanHastyAttack, 5, 62, ", outstanding execution (+24%)"},
        {"combat 0 on plan 4 rolls -9: 35", 0, kPlanCounterAttack, 0, 35, " total command breakdown (-30%)"},
        {"combat 0 on plan 4 rolls -4: 38", 0, kPlanCounterAttack, 5, 38, " fails to execute plan (-24%)"},
        {"roll -3", 3, kPlanCounterAttack, 3, 41, " implementation failure (-18%)"},
        {"roll -2", 3, kPlanCounterAttack, 4, 44, " slight command failure (-12%)"},
        {"roll -1", 5, kPlanCounterAttack, 3, 47, " communication problems (-6%)"},
        {"roll 0: no line", 5, kPlanCounterAttack, 4, 50, nullptr},
        {"roll 1: no line", 5, kPlanCounterAttack, 5, 50, nullptr},
        {"roll 2: no line", 5, kPlanDefend, 3, 50, nullptr},
        {"roll 3", 5, kPlanDefend, 4, 54, ", good execution (+8%)"},
        {"roll 4 (plan 5 carries difficulty 5)", 7, kPlanAtkWithdraw, 5, 58, ", excellent execution (+16%)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBattleList& b = slot();
        b.AtkSd = kCoalition;
        // Both sides hold the same plan, so the roll depends only on that plan, the combat rating
        // and the die.
        b.BattlePlan[1] = c.plan;
        b.BattlePlan[2] = c.plan;
        // Side 1 has one corps entry and side 2 none, so exactly one die is drawn.
        b.CorpsNmbr[1] = 1;
        b.CorpsNmbr[2] = 0;
        b.BtlCorps[1][1].pcrp = fx::kFrCorps1;
        b.BtlCorps[1][1].CommandMod = 0;
        g().CrpsHQ[fx::kFrCorps1].Combat = static_cast<Byte>(c.combat);
        test::ScriptedDice dice({{6, c.die}});
        test::DiceGuard guard(dice);
        test::RecordingMemo memo;
        // For as long as the guard lives, the comparison's memo lines go to the recorder.
        BattleMemoGuard memoGuard(&memo);
        PlanComparison();
        EXPECT_TRUE(dice.exhausted());
        EXPECT_EQ(b.BtlCorps[1][1].CommandMod, c.mod);
        if (c.text == nullptr) {
            EXPECT_TRUE(memo.lines.empty());
        } else {
            ASSERT_EQ(memo.lines.size(), 1u);
            // The line is the leader's name followed by the case's text, which carries its own
            // leading comma or space.
            EXPECT_EQ(memo.lines[0], g().Ldrs[fx::kDavout].Name.str() + c.text);
        }
    }
}

// Only entries 1 to CorpsNmbr of a side roll, and of those only the ones naming a corps. The
// single scripted die and the untouched 44 and 33 show this.
TEST_F(BattlePlans, OnlyTheCorpsOfThisBattleRoll) {
    TBattleList& b = slot();
    b.AtkSd = kFrance;
    b.BattlePlan[1] = kPlanProbingAttack;
    b.BattlePlan[2] = kPlanDefend;
    b.CorpsNmbr[1] = 2;
    b.CorpsNmbr[2] = 0;
    b.BtlCorps[1][1] = TBTLCrp{fx::kFrCorps1, 0, false, false};
    b.BtlCorps[2][1] = TBTLCrp{0, 44, false, false};  // the independent divisions keep theirs
    b.BtlCorps[11][1] = TBTLCrp{fx::kFrCorps2, 33, false, false};  // beyond this battle's entries
    b.BtlCorps[1][2] = TBTLCrp{fx::kCoCorps1, 33, false, false};   // a side with no entries
    g().CrpsHQ[fx::kFrCorps1].Combat = 5;
    g().CrpsHQ[fx::kFrCorps1].Leader = 0;  // a corps without leader: the text alone
    test::ScriptedDice dice({{6, 5}});
    test::DiceGuard guard(dice);
    test::RecordingMemo memo;
    BattleMemoGuard memoGuard(&memo);
    PlanComparison();
    EXPECT_TRUE(dice.exhausted());
    // Combat 5 on a probing attack with die 5 gives 58, the same as the roll 4 row.
    EXPECT_EQ(b.BtlCorps[1][1].CommandMod, 58);
    EXPECT_EQ(b.BtlCorps[2][1].CommandMod, 44);
    EXPECT_EQ(b.BtlCorps[11][1].CommandMod, 33);
    EXPECT_EQ(b.BtlCorps[1][2].CommandMod, 33);
    EXPECT_EQ(memo.lines, std::vector<std::string>{", excellent execution (+16%)"});
}

// Without a window each corps still rolls, giving 62 for combat 10 on die 0, but no memo line is
// written and NumberOfLines stays 0.
TEST_F(BattlePlans, TheComparisonWithoutAWindowWritesNoText) {
    TBattleList& b = slot();
    b.AtkSd = kFrance;
    b.BattlePlan[1] = kPlanHastyAttack;
    b.BattlePlan[2] = kPlanDefend;
    b.CorpsNmbr[1] = 1;
    b.BtlCorps[1][1] = TBTLCrp{fx::kFrCorps1, 0, false, false};
    g().CrpsHQ[fx::kFrCorps1].Combat = 10;
    test::ScriptedDice dice({{6, 0}});
    test::DiceGuard guard(dice);
    test::RecordingMemo memo;
    BattleMemoGuard memoGuard(&memo);
    PlanComparisonFog();
    EXPECT_EQ(b.BtlCorps[1][1].CommandMod, 62);
    EXPECT_TRUE(memo.lines.empty());
    EXPECT_EQ(b.NumberOfLines, 0);
}

}  // namespace
}  // namespace talvar
