// The daily thinking of both sides: the order of its steps for a side the
// computer plays and for a side played by hand, what it does itself (armies
// in communication, the enemy under full fog) and the diary it keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/army_thinking.h"
#include "ai/history.h"
#include "engine/records/gamefiles.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/recording_window.h"

namespace talvar {
namespace {

namespace fs = std::filesystem;
namespace fx = test::fx;

// The steps of a computer side s, with the past-game steps given apart.
std::vector<std::string> ComputerSteps(int s, const std::vector<std::string>& memory) {
    const std::string side = "(" + std::to_string(s) + ")";
    std::vector<std::string> t = {"DeleteOldFacts(0)", "BaseFactGenerator" + side,
                                  "OverallHistoryCheck(0)"};
    t.insert(t.end(), memory.begin(), memory.end());
    const std::vector<std::string> rest = {
        "checkNotSafe(0)", "checkThreatened(0)", "CheckOverallInfluence" + side,
        "checkAreWeBeingCutOff" + side, "checkFriendlyAvailable(0)", "checkArmyIsRetreating(0)",
        "UpdatePlanTownStatus" + side, "PlanThreadCheck" + side, "checkHoldTarget" + side,
        "CheckRetreatTarget" + side, "checkAttackTarget" + side, "checkProtectTarget" + side,
        "checkCutOffTarget" + side, "LookForBeingCutOff" + side, "checkConcentrateArmy" + side,
        "orderRetreatArmy" + side, "orderConcentrateTheArmy" + side, "NewClosestToCity" + side,
        "orderObjective" + side, "checkNeedsReinforcements(0)", "orderOfReinforce" + side,
        "SendOrders" + side, "SetDelayCorps" + side, "ArmySupplyCheck" + side,
        "AISupplyPhase" + side, "AIHospitalPhase" + side, "AIAttachDivisions" + side,
        "AIReplacementPhase" + side, "AIBridgeOrders" + side, "UpdateGameTurn(0)"};
    t.insert(t.end(), rest.begin(), rest.end());
    return t;
}

class Thinking : public ::testing::Test {
protected:
    Thinking() : campaign_(test::MakeCampaign()), installed_(campaign_), folders_(temp_.path()) {
        SetThinkingStepObserver([this](const char* step, int arg) {
            trace_.push_back(std::string(step) + "(" + std::to_string(arg) + ")");
        });
    }
    ~Thinking() override {
        SetThinkingStepObserver(nullptr);
        DestroyHistory();
    }

    test::Campaign campaign_;
    test::CampaignInstall installed_;
    test::TempFolder temp_;
    test::FoldersGuard folders_;
    test::RecordingWindow window_;
    WindowGuard windowGuard_{window_};
    std::vector<std::string> trace_;
};

TEST_F(Thinking, EachSideThinksInTheOrderOfItsKind) {
    struct Case {
        const char* name;
        bool frenchByHand, frenchSupplyHandedOver, coalitionByHand;
        std::vector<std::string> trace;
    };
    auto plus = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<std::string> totals = {"TroopAndMoraleTotals(0)"};
    const Case cases[] = {
        {"France by hand, the computer plays the Coalition", true, false, false,
         plus(totals, ComputerSteps(2, {}))},
        {"France by hand with supply handed over", true, true, false,
         plus(plus(totals, {"AISupplyPhase(1)"}), ComputerSteps(2, {}))},
        {"the computer plays France", false, false, true, plus(totals, ComputerSteps(1, {}))},
        {"the computer plays both sides", false, false, false,
         plus(plus(totals, ComputerSteps(1, {})), ComputerSteps(2, {}))},
        {"both sides by hand", true, false, true, totals},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace_.clear();
        Game->Sides[kFrance].Control = c.frenchByHand;
        Game->Sides[kFrance].SupplyControl = c.frenchSupplyHandedOver;
        Game->Sides[kCoalition].Control = c.coalitionByHand;
        ArmyThinking();
        EXPECT_EQ(trace_, c.trace);
    }
}

TEST_F(Thinking, APlayersArmiesAreInCommunicationEveryDayTheComputersFollowTheirSupplyLine) {
    // Every town is French: the player's army is marked in communication all
    // the same, while the computer's army finds no centre to lean on.
    for (int t = 1; t <= 52; ++t)
        if (Game->Cities[t].Active) Game->Cities[t].Side = kFrance;
    Game->ArmyHQ[fx::kCoArmy].CommSource = 0;
    Game->ArmyHQ[fx::kFrArmy].InComm = false;
    Game->ArmyHQ[fx::kCoArmy].InComm = true;
    ArmyThinking();
    EXPECT_TRUE(Game->ArmyHQ[fx::kFrArmy].InComm);
    EXPECT_FALSE(Game->ArmyHQ[fx::kCoArmy].InComm);
}

TEST_F(Thinking, UnderFullFogTheComputerSeesOnlyTheEnemyItsMemoryExpects) {
    struct Case {
        Word fog;
        Word known;  // KnownEnemyStrength of the town after thinking
    };
    const Case cases[] = {{kFogMinimal, 25}, {kFogEnemy, 25}, {kFogFull, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fog);
        Game->Sides[kCoalition].Fog = c.fog;
        // A French division stands in plain view beside Braunau; no past game
        // remembers any enemy there.
        TDivision& seen = Game->Dvn[fx::kFrInfantry3];
        seen.LX = 9;
        seen.LY = 6;
        seen.Known = true;
        seen.Strngth = 25;
        Game->Cities[fx::kBraunau].KnownEnemyStrength = 25;
        Game->Cities[fx::kBraunau].AssumedEnemyStrength = 0;
        ArmyThinking();
        EXPECT_EQ(Game->Cities[fx::kBraunau].KnownEnemyStrength, c.known);
    }
}

TEST_F(Thinking, TheComputerRecordsItsDayAndConsultsTheGameThatMatchesIt) {
    LoadAI();
    ASSERT_NE(AIMemory, nullptr);
    TAI& ai = *AIMemory;
    ai.CurGameNbr = 2;
    // Slot 5 remembers a game whose day 3 had today's owners and 30 enemy
    // strength points at Ulm, and 20 on each of the next days.
    ai.GameSits[5].FinalTurn = 40;
    for (int t = 1; t <= 100; ++t)
        for (int i = 1; i <= 52; ++i) {
            ai.CityH[5][t][i].Side = Game->Cities[i].Side;
            ai.CityH[5][t][i].EnemyStrengthHere = i == fx::kUlm ? 20 : 0;
        }
    ai.CityH[5][3][fx::kUlm].EnemyStrengthHere = 30;
    for (int i = 1; i <= 52; ++i) ai.CityH[5][4][i].Side = 3;  // day 4 matches nothing
    ai.CityH[5][4][fx::kUlm].Side = 0;
    for (int i = 1; i <= 52; ++i) ai.CityH[5][5][i].Side = 3;
    Game->TurnNbr = 2;
    Game->DayNbr = 2;
    // The day's facts find 17 French and 8 Coalition strength points within
    // three hexes of Ulm.
    for (int d = 1; d <= fx::kDivisions; ++d) Game->Dvn[d].Strngth = 0;
    Game->Dvn[fx::kFrInfantry1].Strngth = 10;
    Game->Dvn[fx::kFrInfantry3].Strngth = 7;
    Game->Dvn[fx::kCoInfantry1].Strngth = 8;
    Game->Dvn[fx::kCoInfantry1].LX = 7;
    Game->Dvn[fx::kCoInfantry1].LY = 6;

    ArmyThinking();
    std::vector<std::string> want = {"TroopAndMoraleTotals(0)"};
    for (const std::string& step : ComputerSteps(2, {"ModifyOrdersForPast(5)"})) want.push_back(step);
    EXPECT_EQ(trace_, want);
    EXPECT_EQ(ai.GameSits[5].CurMatch, 3);
    EXPECT_EQ(Game->Cities[fx::kUlm].AssumedEnemyStrength, 30);
    EXPECT_EQ(Game->Cities[fx::kUlm].Certainty, 100);
    EXPECT_EQ(Game->Cities[fx::kUlm].PredictedEnemyStrength, 9 * 20);
    // Today is recorded in the running game's slot.
    EXPECT_EQ(ai.GameSits[2].FinalTurn, 1);
    EXPECT_EQ(ai.CityH[2][2][fx::kUlm].Side, Game->Cities[fx::kUlm].Side);
    EXPECT_EQ(ai.CityH[2][2][fx::kUlm].EnemyStrengthHere, 17);
    EXPECT_EQ(ai.CityH[2][2][fx::kUlm].FriendlyStrengthHere, 8);

    // With both sides the computer's, the day is recorded twice.
    Game->Sides[kFrance].Control = false;
    ArmyThinking();
    EXPECT_EQ(ai.GameSits[2].FinalTurn, 3);
}

}  // namespace
}  // namespace talvar
