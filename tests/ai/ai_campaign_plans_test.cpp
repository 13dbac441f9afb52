// Campaign plans: a plan starts by dice among those allowed for the
// scenario, walks its echelons as objectives are met, threads out when its
// course is run or confidence falls, switches by weighted dice, and the
// thread that led into a plan that paid off gains weight.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ai/campaign_plans.h"
#include "ai/history.h"
#include "engine/records/globals.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/scripted_dice.h"

namespace talvar {
namespace {

namespace fx = test::fx;

class Plans : public ::testing::Test {
protected:
    Plans() : campaign_(test::MakeCampaign()), installed_(campaign_), memory_(new TAI{}) {
        AIMemory = memory_.get();
        AIMemory->CurGameNbr = 1;
    }
    ~Plans() override { AIMemory = nullptr; }

    TFrenchPlans& Plan(int i) { return AIMemory->FrenchPlans[i]; }
    Word& Running() { return AIMemory->GameSits[1].Personality; }
    void Objective(int plan, int k, int town, bool take, int echelon) {
        TObjectiveTown& o = Plan(plan).Objectives[k];
        o.Town = static_cast<Word>(town);
        o.TakeIt = take;
        o.Echelon = static_cast<Word>(echelon);
    }
    void Think() {
        UpdatePlanTownStatus(kFrance);
        PlanThreadCheck(kFrance);
    }

    test::Campaign campaign_;
    test::CampaignInstall installed_;
    std::unique_ptr<TAI> memory_;
};

TEST_F(Plans, APlanStartsByDiceAmongThoseAllowedForTheScenario) {
    struct Case {
        const char* name;
        bool allowTwo, allowFive;
        std::vector<test::ScriptedDice::Roll> dice;
        Word plan;
    };
    // Plan 2 has a satisfaction of 3, plan 5 none.
    const Case cases[] = {
        {"the higher score", true, true, {{20, 10}, {20, 15}}, 5},
        {"a tie to the lower plan", true, true, {{20, 12}, {20, 15}}, 2},
        {"only one allowed", false, true, {{20, 0}}, 5},
        {"none allowed: none starts, no dice", false, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *memory_ = TAI{};
        AIMemory->CurGameNbr = 1;
        Game->VPS.Current = 7;
        for (int p : {2, 5}) Objective(p, 1, fx::kBraunau, true, 1);  // open: still to take
        Plan(2).Satisfaction = 3;
        Plan(2).PossibleStartThread[Game->ScenarioNbr] = c.allowTwo;
        Plan(5).PossibleStartThread[Game->ScenarioNbr] = c.allowFive;
        Plan(5).PossibleStartThread[Game->ScenarioNbr + 1] = true;  // another scenario's
        test::ScriptedDice dice(c.dice);
        test::DiceGuard guard(dice);
        Think();
        EXPECT_EQ(Running(), c.plan);
        if (c.plan != 0) {
            EXPECT_EQ(Plan(c.plan).CurDays, 1);
            EXPECT_EQ(Plan(c.plan).CurEchelon, 1);
            EXPECT_EQ(Plan(c.plan).StartScore, 7);
            EXPECT_FALSE(Plan(c.plan).ThreadOutNow);
        }
    }
}

TEST_F(Plans, TheEchelonWalkStopsAtTheFirstOpenObjective) {
    struct Obj {
        int town;
        bool take;
        int echelon;
    };
    struct Case {
        const char* name;
        std::vector<Obj> objectives;
        Word echelon;
        bool threadOut;
    };
    // Strasbourg and Ulm are French; Braunau and Linz the Coalition's.
    const Case cases[] = {
        {"first echelon taken, second still to take",
         {{fx::kUlm, true, 1}, {fx::kBraunau, true, 2}}, 2, false},
        {"a town to hold that is held is open", {{fx::kUlm, false, 1}}, 1, false},
        {"a town to hold that is lost is done",
         {{fx::kBraunau, false, 1}, {fx::kLinz, true, 2}}, 2, false},
        {"all taken: one past the empty echelon, threads out", {{fx::kUlm, true, 1}}, 3, true},
        {"no objectives: threads out on the first day", {}, 2, true},
        {"one town of two still to take keeps the echelon",
         {{fx::kUlm, true, 1}, {fx::kLinz, true, 1}}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plan(1) = TFrenchPlans{};
        Running() = 1;
        int k = 1;
        for (const Obj& o : c.objectives) Objective(1, k++, o.town, o.take, o.echelon);
        Think();  // no threads: no switch, no dice
        EXPECT_EQ(Plan(1).CurEchelon, c.echelon);
        EXPECT_EQ(bool(Plan(1).ThreadOutNow), c.threadOut);
        EXPECT_EQ(Running(), 1);
    }
}

TEST_F(Plans, LowConfidenceThreadsOutAgainstASignedThreshold) {
    struct Case {
        Word threshold;  // as stored
        SByte confidence;
        bool threadOut;
    };
    const Case cases[] = {
        {0xFFFF, -2, true}, {0xFFFF, -1, false}, {0xFFFF, 0, false}, {2, 1, true}, {2, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.threshold) + " " + std::to_string(c.confidence));
        Plan(1) = TFrenchPlans{};
        Running() = 1;
        Objective(1, 1, fx::kBraunau, true, 1);
        Plan(1).ConfidenceThreadOut = c.threshold;
        Game->Sides[kFrance].Confidence = c.confidence;
        Think();
        EXPECT_EQ(bool(Plan(1).ThreadOutNow), c.threadOut);
    }
}

TEST_F(Plans, ASwitchFollowsTheWeightedDiceAndTheLeadingThreadLearns) {
    struct Case {
        const char* name;
        std::vector<test::ScriptedDice::Roll> dice;
        Integer vpNow;
        Word next;
        Integer learned;  // AIchance of the thread from plan 6 into plan 1
    };
    // Thread 1 into plan 3: weight 4. Thread 2 into plan 4: weight 2 and 3
    // for holding Ulm. Plan 1 started at 5 victory points; it came from plan 6.
    const Case cases[] = {
        {"thread 1 wins; France gained 7 points", {{4, 3}, {4, 3}, {5, 0}, {5, 0}, {7, 4}}, 12, 3, 14},
        {"thread 2 wins; the points went the other way", {{4, 0}, {4, 0}, {5, 4}, {5, 4}}, 3, 4, 10},
        {"a tie to the lower thread", {{4, 3}, {4, 3}, {5, 2}, {5, 3}}, 5, 3, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *memory_ = TAI{};
        AIMemory->CurGameNbr = 1;
        Running() = 1;
        TFrenchPlans& p = Plan(1);
        p.Threads[1].ToPlan = 3;
        p.Threads[1].Chance = 4;
        p.Threads[2].ToPlan = 4;
        p.Threads[2].Chance = 2;
        p.Threads[2].CatalystTowns[1].Town = fx::kUlm;
        p.Threads[2].CatalystTowns[1].Percentage = 3;
        p.Threads[2].CatalystTowns[2].Town = fx::kLinz;  // not held: adds nothing
        p.Threads[2].CatalystTowns[2].Percentage = 50;
        p.Threads[9].ToPlan = 7;  // never consulted
        p.Threads[9].Chance = 1000;
        p.StartScore = 5;
        p.PlanFrom = 6;
        p.CurDays = 7;
        p.TimesRun = 3;
        p.AvgDaysReqd = 4;
        Plan(6).Threads[2].ToPlan = 1;
        Plan(6).Threads[2].AIchance = 10;
        Plan(c.next).CurDays = 9;
        Plan(c.next).CurEchelon = 4;
        Game->VPS.Current = c.vpNow;
        test::ScriptedDice dice(c.dice);
        test::DiceGuard guard(dice);
        Think();
        EXPECT_EQ(Running(), c.next);
        EXPECT_EQ(p.EndScore, c.vpNow);
        EXPECT_EQ(p.TimesRun, 4);
        EXPECT_EQ(p.AvgDaysReqd, (3 * 4 + 8) / 4);
        EXPECT_EQ(Plan(6).Threads[2].AIchance, c.learned);
        EXPECT_EQ(Plan(c.next).CurDays, 0);
        EXPECT_EQ(Plan(c.next).CurEchelon, 1);
        EXPECT_EQ(Plan(c.next).StartScore, c.vpNow);
        EXPECT_EQ(Plan(c.next).PlanFrom, 1);
    }
}

TEST_F(Plans, CountsAndWeightsAtTheTopOfTheirRangeAreHeldThereNeverWrapped) {
    // A plan run 65,534 times for 65,535 days on average, on its 65,535th
    // day, that threads out with the whole range of the score gained: its
    // day count stays at the top of its Word, the mean is taken wide, and
    // the leading thread's learned weight stops at its top.
    Running() = 1;
    TFrenchPlans& p = Plan(1);
    p.Threads[1].ToPlan = 3;
    p.Threads[1].Chance = 1;
    p.StartScore = -kScoreLimit;
    p.PlanFrom = 6;
    p.CurDays = 0xFFFF;
    p.TimesRun = 0xFFFE;
    p.AvgDaysReqd = 0xFFFF;
    Plan(6).Threads[2].ToPlan = 1;
    Plan(6).Threads[2].AIchance = kLearnedChanceMax - 5;
    Game->VPS.Current = kScoreLimit;
    // No objectives: the plan threads out; thread 1 scores 0 + 1 + 0.
    test::ScriptedDice dice({{1, 0}, {1, 0}, {2 * kScoreLimit, 1000}});
    test::DiceGuard guard(dice);
    Think();
    EXPECT_EQ(Running(), 3);
    EXPECT_EQ(p.CurDays, 0xFFFF);
    EXPECT_EQ(p.TimesRun, 0xFFFF);
    EXPECT_EQ(p.AvgDaysReqd, 0xFFFF);
    EXPECT_EQ(Plan(6).Threads[2].AIchance, kLearnedChanceMax);
}

TEST_F(Plans, TownsOfEveryPlanAreRefreshedFromTheirOwners) {
    Plan(4).Threads[1].ToPlan = 2;
    Plan(4).Threads[1].CatalystTowns[3].Town = fx::kUlm;
    Plan(4).Threads[2].CatalystTowns[1].Town = fx::kUlm;  // a thread without a plan
    Objective(9, 10, fx::kStrasbourg, false, 2);
    Objective(9, 1, fx::kLinz, true, 1);
    UpdatePlanTownStatus(kFrance);
    EXPECT_TRUE(Plan(4).Threads[1].CatalystTowns[3].Hold);
    EXPECT_FALSE(Plan(4).Threads[2].CatalystTowns[1].Hold);
    EXPECT_TRUE(Plan(9).Objectives[10].Status);
    EXPECT_FALSE(Plan(9).Objectives[1].Status);
    // Without a memory nothing is read or written.
    AIMemory = nullptr;
    UpdatePlanTownStatus(kFrance);
    PlanThreadCheck(kFrance);
    EXPECT_EQ(RunningPlanIndex(), 0);
}

}  // namespace
}  // namespace talvar
