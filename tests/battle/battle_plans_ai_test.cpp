// The computer's battle plans: rolls per plan weighted by the two sides'
// numbers and by the battle library, the intensities of the plan chosen,
// and the plain plan of a side no roll favours.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ai/history.h"
#include "battle/battle_ai.h"
#include "battle/battle_setup.h"
#include "engine/records/globals.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/scripted_dice.h"

namespace talvar {
namespace {

class ComputerPlans : public ::testing::Test {
protected:
    void SetUp() override {
        Game->CurBattle = 1;
        TBattleList& b = slot();
        b.xx = 7;
        b.yy = 9;
        b.btltype = kBtlPitched;
        b.AtkSd = kFrance;
    }
    void TearDown() override {
        AIMemory = saved_;
    }
    TBattleList& slot() { return Game->BtlList[1]; }
    // A library whose every entry is an attack of side 2 with the plan, and
    // whose ratios of every defence against it are `ratio`.
    void Library(Word plan, Integer ratio, int entries) {
        memory_ = std::make_unique<TAI>();
        TBattleLibrary& lib = memory_->BattleLibrary;
        for (int m = 1; m <= entries; ++m) lib.Memory[m] = TBattleStrategy{kCoalition, plan};
        lib.TotalBattles = static_cast<Word>(entries);
        for (int k = 1; k <= 4; ++k) lib.VictoryRatio[plan][k] = ratio;
        AIMemory = memory_.get();
    }

    test::Campaign camp_ = test::MakeCampaign();
    test::CampaignInstall installed_{camp_};
    TAI* saved_ = AIMemory;
    std::unique_ptr<TAI> memory_;
};

std::vector<int> Intensities(const TBattleList& b, int side) {
    return {b.BtlIntensity[side][1], b.BtlIntensity[side][2], b.BtlIntensity[side][3],
            b.BtlIntensity[side][4]};
}

TEST_F(ComputerPlans, TheAttackerBreaksOffOnlyWhenOutnumberedMoreThanThreeToOne) {
    struct Case {
        int own, enemy;
        int withdrawRoll;  // Random(30), -1 when not drawn
        Word plan;
        std::vector<int> intensities;
    };
    const Case cases[] = {
        {5, 20, 0, kPlanAtkWithdraw, {1, 1, 1, 1}},       // 20 against at most 10
        {5, 20, 29, kPlanAtkWithdraw, {1, 1, 1, 1}},
        {4, 12, -1, kPlanFrontalAssault, {1, 4, 4, 3}},   // exactly three to one
        {12, 4, -1, kPlanFrontalAssault, {1, 4, 4, 3}},
    };
    AIMemory = nullptr;  // a play-by-e-mail game: no library
    for (const Case& c : cases) {
        TBattleList& b = slot();
        b.TotalUnits[kFrance] = static_cast<Word>(c.own);
        b.TotalUnits[kCoalition] = static_cast<Word>(c.enemy);
        b.BattlePlan[kFrance] = 0;
        test::ScriptedDice dice;
        // Plans 6, 7, 8, 9 roll 2, 3, 4 and 10: the frontal assault leads.
        for (int r : {1, 1, 1, 2, 2, 2, 5, 5}) dice.Add(6, r);
        if (c.withdrawRoll >= 0) dice.Add(30, c.withdrawRoll);
        test::DiceGuard guard(dice);
        GeneralOrders(kFrance);
        EXPECT_EQ(b.BattlePlan[kFrance], c.plan) << c.own << " against " << c.enemy;
        EXPECT_EQ(Intensities(b, kFrance), c.intensities) << c.own << " against " << c.enemy;
    }
}

TEST_F(ComputerPlans, AnOutnumberedDefenderAddsTheDifferenceToItsWithdrawal) {
    struct Case {
        int own, enemy;
        std::vector<int> rolls;  // Random(5) for plans 1..4
        int extra;               // Random(3), -1 when not drawn
        Word plan;
    };
    const Case cases[] = {
        {3, 10, {0, 4, 4, 4}, 0, kPlanDefWithdraw},    // 0 + 0 + 7 beats 4
        {3, 10, {0, 4, 4, 4}, 2, kPlanDefWithdraw},
        {5, 10, {0, 4, 3, 4}, -1, kPlanDefend},        // exactly two to one: no extra
        {3, 6, {1, 3, 4, 2}, -1, kPlanDefendInDepth},
    };
    AIMemory = nullptr;
    for (const Case& c : cases) {
        TBattleList& b = slot();
        b.TotalUnits[kCoalition] = static_cast<Word>(c.own);
        b.TotalUnits[kFrance] = static_cast<Word>(c.enemy);
        test::ScriptedDice dice;
        for (int r : c.rolls) dice.Add(5, r);
        if (c.extra >= 0) dice.Add(3, c.extra);
        test::DiceGuard guard(dice);
        GeneralOrders(kCoalition);
        EXPECT_EQ(b.BattlePlan[kCoalition], c.plan) << c.own << " against " << c.enemy;
    }
}

TEST_F(ComputerPlans, TheDefenderLearnsFromTheLibraryAndFallsBackToAValidPlan) {
    TBattleList& b = slot();
    b.AtkSd = kCoalition;  // France defends against the Coalition's attacks
    b.TotalUnits[kFrance] = 6;
    b.TotalUnits[kCoalition] = 6;
    struct Case {
        Integer ratio;  // of every defence against the Coalition's hasty attack
        Word held;      // the slot's plan before
        Word plan;
    };
    const Case cases[] = {
        {-50, 0, kPlanDefend},                 // every score below 1: the plain plan
        {-50, kPlanFrontalAssault, kPlanDefend},  // an attack plan does not suit a defender
        {-50, kPlanCounterAttack, kPlanCounterAttack},  // a defence plan held stays
        {5, 0, kPlanDefWithdraw},              // all raised alike: the first wins the tie
    };
    for (const Case& c : cases) {
        Library(kPlanHastyAttack, c.ratio, 4);
        // Entries naming no plan are not counted.
        memory_->BattleLibrary.Memory[5] = TBattleStrategy{kCoalition, 12};
        b.BattlePlan[kFrance] = c.held;
        test::ScriptedDice dice({{5, 4}, {5, 4}, {5, 4}, {5, 4}});
        test::DiceGuard guard(dice);
        GeneralOrders(kFrance);
        EXPECT_EQ(b.BattlePlan[kFrance], c.plan) << c.ratio << " " << c.held;
        for (int r = 1; r <= 4; ++r) EXPECT_GE(b.BtlIntensity[kFrance][r], 1);
    }
}

}  // namespace
}  // namespace talvar
