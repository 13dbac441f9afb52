// Victory points, the end of a scenario and what the victory screen says.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "battle/losses.h"
#include "engine/command/division_orders.h"
#include "engine/records/gamefiles.h"
#include "engine/records/globals.h"
#include "conduct/sequencer.h"
#include "engine/day/startofday.h"
#include "engine/day/victory.h"
#include "engine/records/window.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/recording_window.h"
#include "tests/support/shipped_scenario.h"

namespace talvar {
namespace {

namespace fx = test::fx;

constexpr int kBudweis = 4, kOlmuetz = 32, kAugsburg = 40, kDonauwoerth = 46, kVienna = 47;

class VictoryTest : public ::testing::Test {
protected:
    VictoryTest() : campaign_(test::MakeCampaign()), installed_(campaign_) {
        // Every town neutral and of no value unless a case says otherwise.
        for (int t = 1; t <= 52; ++t) {
            Game->Cities[t].Side = 0;
            Game->Cities[t].Territorial = 0;
        }
    }
    static void SetDate(TDate& d, int y, int m, int day) {
        d.Year = static_cast<Word>(y);
        d.Month = static_cast<Byte>(m);
        d.Day = static_cast<Byte>(day);
    }
    test::Campaign campaign_;
    test::CampaignInstall installed_;
    test::RecordingWindow window_;
    WindowGuard guard_{window_};
};

TEST_F(VictoryTest, TheDaysPointsFromConfidenceTerritoryAndCasualties) {
    struct Case {
        const char* what;
        int frConf, coConf;
        int frenchTerritory, otherTerritory;  // values of a French town and of a Coalition town
        int c1, c2;
        int before, after;
    };
    const Case cases[] = {
        {"confidence 2 against -1, territory +20", 2, -1, 20, 0, 50, 50, 0, 8},
        {"territory -13 truncates towards 0", 0, 0, 0, 13, 0, 0, 5, 4},
        {"territory +13 truncates towards 0", 0, 0, 13, 0, 0, 0, 5, 6},
        {"C1 = 8 is not above 10: no casualty point", 0, 0, 0, 0, 8, 100, 0, 0},
        {"the Coalition lost half as much again: France +1", 0, 0, 0, 0, 20, 31, 0, 1},
        {"exactly half as much again is not greater", 0, 0, 0, 0, 20, 30, 0, 0},
        {"France lost half as much again: -1", 0, 0, 0, 0, 31, 20, 0, -1},
        {"every term towards the Coalition", -3, 3, 0, 70, 40, 11, 100, 100 - 12 - 10 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game->Sides[kFrance].Confidence = static_cast<SByte>(c.frConf);
        Game->Sides[kCoalition].Confidence = static_cast<SByte>(c.coConf);
        Game->Cities[fx::kStrasbourg].Side = kFrance;
        Game->Cities[fx::kStrasbourg].Territorial = static_cast<Byte>(c.frenchTerritory);
        Game->Cities[fx::kLinz].Side = kCoalition;
        Game->Cities[fx::kLinz].Territorial = static_cast<Byte>(c.otherTerritory);
        Game->Sides[kFrance].Casualties = static_cast<Word>(c.c1);
        Game->Sides[kCoalition].Casualties = static_cast<Word>(c.c2);
        Game->VPS.Current = c.before;
        VictoryCount();
        EXPECT_EQ(Game->VPS.Current, c.after);
    }
}

TEST_F(VictoryTest, TheScoreIsHeldAtItsEndsAndNeverWrapsToTheOtherSide) {
    // Every routine that adds to the score, at the end of the range it
    // pushes towards.
    const auto shatter = [](int corps) {
        return [corps] {
            TCorps& k = Game->CrpsHQ[corps];
            k.CrpStance = 0;
            k.BreakPt = 1;
            k.CommandStress = 5;
            TestForShattered();
        };
    };
    const auto surrender = [](Byte side, Byte nation) {
        return [side, nation] {
            TDivision d{};
            d.Side = side;
            d.Ntn = nation;
            ChargeSurrender(d);
        };
    };
    struct Case {
        const char* what;
        Integer before;
        std::function<void()> add;
        Integer after;
    };
    const Case cases[] = {
        {"a day all the Coalition's", -kScoreLimit + 3,
         [] {
             Game->Sides[kFrance].Confidence = -3;
             Game->Sides[kCoalition].Confidence = 3;
             VictoryCount();
         },
         -kScoreLimit},
        {"a day all France's", kScoreLimit - 3,
         [] {
             Game->Sides[kFrance].Confidence = 3;
             Game->Sides[kCoalition].Confidence = -3;
             VictoryCount();
         },
         kScoreLimit},
        {"a French corps shattered", -kScoreLimit, shatter(fx::kFrCorps1), -kScoreLimit},
        {"a Coalition corps shattered", kScoreLimit, shatter(fx::kCoCorps1), kScoreLimit},
        {"a French division surrenders", -kScoreLimit + 1, surrender(kFrance, kNationFrench), -kScoreLimit},
        {"a Russian division surrenders", kScoreLimit - 1, surrender(kCoalition, kNationRussian), kScoreLimit},
        {"within the range nothing is held", 10, surrender(kCoalition, kNationRussian), 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game->VPS.Current = c.before;
        c.add();
        EXPECT_EQ(Game->VPS.Current, c.after);
    }
}

TEST(VictoryScore, AGameFileWithTheScoreOutsideItsRangeIsRefused) {
    // The lowest value an Integer holds: a day's points for the Coalition
    // would have wrapped it to France's end.
    test::ShippedScenario scenario(test::ShippedGameData(), "1809");
    if (!scenario.built()) GTEST_SKIP() << "the game data has not been built";
    std::string error;
    ASSERT_TRUE(scenario.Load(error)) << error;
    Game->VPS.Current = INT_MIN;
    ASSERT_TRUE(WriteGamePair(WorkFolder() / "lowest", *Game, *Map, error)) << error;
    LoadedCampaign c;
    EXPECT_FALSE(ReadGamePair(WorkFolder() / "lowest.ADX", c, error));
    EXPECT_NE(error.find("VPS.Current = -2147483648 (allowed -1000000000..1000000000)"), std::string::npos)
        << error;
}

TEST_F(VictoryTest, ANeutralTownCountsAgainstFrance) {
    Game->Cities[fx::kIngolstadt].Territorial = 14;  // nobody's
    VictoryCount();
    EXPECT_EQ(Game->VPS.Current, -2);
}

// Each case starts from a campaign that goes on: before its conclusion date,
// a neutral score, every entry hex held by its own army. The victory screen
// of a scenario that is over says why it ended, naming the town at or next
// to a lost entry hex.
TEST_F(VictoryTest, WhenTheScenarioEnds) {
    struct Case {
        const char* what;
        int startYear;
        TDate current, conclude;
        int score;
        int coEntrySide, frEntrySide;  // who holds each army's entry hex
        int frenchTowns[2];            // towns France holds
        bool coalitionHoldsVienna;
        bool over;
        const char* why = "";  // the victory screen's reason once it is over
    };
    const char* const kDate = "The scenario has reached its conclusion date";
    const TDate may31{1809, 5, 31}, jul14{1809, 7, 14}, dec5{1805, 12, 5};
    const Case cases[] = {
        {"the day before the conclusion date", 1809, {1809, 5, 30}, may31, 0, 2, 1, {}, false, false},
        {"the conclusion date with a neutral score", 1809, may31, may31, 0, 2, 1, {}, false, true, kDate},
        {"a day past the conclusion date", 1809, {1809, 6, 1}, may31, 0, 2, 1, {}, false, true, kDate},
        {"a year past, in an earlier month", 1809, {1810, 1, 1}, may31, 0, 2, 1, {}, false, true, kDate},
        {"1809: Coalition entry lost, Budweis and Vienna French", 1809, {1809, 5, 1}, may31, 0, 1, 1,
         {kBudweis, kVienna}, false, true, "Austrian entry point lost at Linz"},
        {"1809: Coalition entry lost, Vienna alone", 1809, {1809, 5, 1}, may31, 0, 1, 1, {kVienna, 0},
         false, false},
        {"1809: Coalition entry lost, Budweis alone", 1809, {1809, 5, 1}, may31, 0, 1, 1, {kBudweis, 0},
         false, false},
        {"1809: Coalition entry neutral, towns French", 1809, {1809, 5, 1}, may31, 0, 0, 1,
         {kBudweis, kVienna}, false, false},
        {"1805: Coalition entry lost, Olmuetz and Vienna French", 1805, {1805, 11, 1}, dec5, 0, 1, 1,
         {kOlmuetz, kVienna}, false, true, "Austrian entry point lost at Linz"},
        {"1805: Coalition entry lost, Budweis and Vienna French", 1805, {1805, 11, 1}, dec5, 0, 1, 1,
         {kBudweis, kVienna}, false, false},
        {"1805: Coalition entry lost, Olmuetz alone", 1805, {1805, 11, 1}, dec5, 0, 1, 1, {kOlmuetz, 0},
         false, false},
        {"1805: Coalition entry lost, Vienna alone", 1805, {1805, 11, 1}, dec5, 0, 1, 1, {kVienna, 0},
         false, false},
        {"1809: French entry lost, Donauwoerth French", 1809, {1809, 5, 1}, may31, 0, 2, 2,
         {kDonauwoerth, 0}, false, true, "French entry point lost at Strasbourg"},
        {"1805: French entry lost, Augsburg French", 1805, {1805, 11, 1}, dec5, 0, 2, 2,
         {kAugsburg, 0}, false, true, "French entry point lost at Strasbourg"},
        {"1805: French entry lost, Donauwoerth French", 1805, {1805, 11, 1}, dec5, 0, 2, 2,
         {kDonauwoerth, 0}, false, false},
        {"French decisive", 1809, {1809, 5, 1}, may31, 60, 2, 1, {}, false, true, "France has reached its decisive score"},
        {"French strategic only", 1809, {1809, 5, 1}, may31, 59, 2, 1, {}, false, false},
        {"Coalition decisive", 1809, {1809, 5, 1}, may31, -60, 2, 1, {}, false, true, "Austria has reached its decisive score"},
        {"14 July: French decisive, Vienna Austrian", 1809, {1809, 5, 1}, jul14, 60, 2, 1, {},
         true, false},
        {"14 July: French decisive past the date, Vienna Austrian", 1809, {1809, 7, 20}, jul14, 60,
         2, 1, {}, true, false},
        {"14 July: French decisive, Vienna French", 1809, {1809, 5, 1}, jul14, 60, 2, 1,
         {kVienna, 0}, false, true, "Vienna has fallen: France's score is decisive"},
        {"5 December: Coalition decisive, Vienna French", 1805, {1805, 11, 1}, dec5, -60, 2, 1,
         {kVienna, 0}, false, false},
        {"5 December: Coalition decisive, Vienna Austrian", 1805, {1805, 11, 1}, dec5, -60, 2, 1, {},
         true, true, "Austria has reached its decisive score"},
        {"14 July: the date passed with a neutral score", 1809, {1809, 7, 15}, jul14, 0, 2, 1, {},
         true, true, kDate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int t = 1; t <= 52; ++t) Game->Cities[t].Side = 0;
        for (int t : c.frenchTowns)
            if (t != 0) Game->Cities[t].Side = kFrance;
        if (c.coalitionHoldsVienna) Game->Cities[kVienna].Side = kCoalition;
        SetDate(Game->Start, c.startYear, 4, 1);
        Game->Current = c.current;
        Game->Conclude = c.conclude;
        Game->VPS.Current = c.score;
        const TArmy& co = Game->ArmyHQ[fx::kCoArmy];
        const TArmy& fr = Game->ArmyHQ[fx::kFrArmy];
        (*Map)(co.EnterPtX, co.EnterPtY).Side = static_cast<Byte>(c.coEntrySide);
        (*Map)(fr.EnterPtX, fr.EnterPtY).Side = static_cast<Byte>(c.frEntrySide);
        Game->Sides[kFrance].Fog = kFogEnemy;
        Game->Sides[kCoalition].Fog = kFogFull;
        EXPECT_EQ(VictoryCheck(), c.over);
        EXPECT_EQ(static_cast<bool>(Game->GameOver), c.over);
        // A game that is over shows everything to both sides.
        EXPECT_EQ(Game->Sides[kFrance].Fog, c.over ? 0 : kFogEnemy);
        EXPECT_EQ(Game->Sides[kCoalition].Fog, c.over ? 0 : kFogFull);
        EXPECT_EQ(VictoryScreenContents().endReason, c.why);
    }
}

TEST_F(VictoryTest, AnEntryHexOffTheMapIsNeverLost) {
    // Army 2's entry point at (0, 0): the hex "held" there is no hex at all.
    Game->ArmyHQ[fx::kCoArmy].EnterPtX = 0;
    Game->ArmyHQ[fx::kCoArmy].EnterPtY = 0;
    Game->Cities[kBudweis].Side = kFrance;
    Game->Cities[kVienna].Side = kFrance;
    EXPECT_FALSE(VictoryCheck());
}

TEST_F(VictoryTest, EveryFogTestSeesAFinishedGameAsEverythingVisible) {
    const struct {
        Word fog;
        Word read;
    } cases[] = {{0, kFogMinimal}, {kFogMinimal, kFogMinimal}, {kFogEnemy, kFogEnemy},
                 {kFogFull, kFogFull}};
    for (const auto& c : cases) {
        Game->Sides[kCoalition].Fog = c.fog;
        EXPECT_EQ(SideFog(kCoalition), c.read) << c.fog;
    }
    EXPECT_EQ(SideFog(0), kFogMinimal);  // no side at all

    // A game played to its conclusion date under fog on both sides.
    test::TempFolder temp;
    test::FoldersGuard folders(temp.path());
    Game->Sides[kFrance].Fog = kFogEnemy;
    Game->Sides[kCoalition].Fog = kFogFull;
    Game->Conclude = Game->Current;
    ++Game->Conclude.Day;  // the day's date advance reaches it
    StartOrders();
    EndOrdersBtnClick();
    RunMovementTicks();
    ASSERT_TRUE(Game->GameOver);
    EXPECT_EQ(Game->Sides[kFrance].Fog, 0);
    EXPECT_EQ(Game->Sides[kCoalition].Fog, 0);
    EXPECT_EQ(SideFog(kFrance), kFogMinimal);
    EXPECT_EQ(SideFog(kCoalition), kFogMinimal);
}

TEST_F(VictoryTest, TheVerdicts) {
    struct Case {
        int score;
        bool over;
        const char* verdict;
    };
    // Thresholds of the fixture: France 20, 40, 60; the Coalition -20, -40, -60.
    const Case cases[] = {
        {0, false, "The campaign continues"},
        {100, false, "The campaign continues"},
        {19, true, "The campaign is still in doubt"},
        {-19, true, "The campaign is still in doubt"},
        {20, true, "France has won a marginal victory."},
        {40, true, "France has won the campaign!"},
        {60, true, "France has won a decisive victory!"},
        {500, true, "France has won a decisive victory!"},
        {-20, true, "Austria has won a marginal victory."},
        {-40, true, "Austria has won the campaign!"},
        {-60, true, "Austria has won a decisive victory!"},
    };
    for (const Case& c : cases) {
        Game->VPS.Current = c.score;
        Game->GameOver = c.over;
        const VictoryScreen s = VictoryScreenContents();
        EXPECT_EQ(s.verdict, c.verdict) << c.score;
        EXPECT_EQ(s.score, c.score);
        EXPECT_EQ(s.franceAhead, c.score > 0);
    }
    // With overlapping thresholds a Coalition verdict replaces the French one.
    Game->VPS.MarginalToWin[2] = 30;
    Game->VPS.Current = 25;
    Game->GameOver = true;
    EXPECT_EQ(VictoryScreenContents().verdict, "Austria has won a marginal victory.");
}

TEST_F(VictoryTest, TheScreensLabels) {
    SetDate(Game->Conclude, 1809, 7, 14);
    DateShow();
    Game->Sides[kFrance].Casualties = 1234;
    Game->Sides[kCoalition].Casualties = 56;
    Game->VPS.Surrendered[1] = 2;
    Game->VPS.Shattered[1] = 3;
    Game->VPS.Surrendered[2] = 4;
    Game->VPS.Shattered[2] = 5;
    Game->Sides[kFrance].Confidence = 2;
    Game->Sides[kCoalition].Confidence = -3;
    Game->Cities[kVienna].Side = kCoalition;
    const VictoryScreen s = VictoryScreenContents();
    EXPECT_EQ(s.scenarioEnds, "Scenario ends         July 14, 1809");
    EXPECT_EQ(s.frenchLosses, "French losses         1234");
    EXPECT_EQ(s.austrianLosses, "Austrian losses       56");
    EXPECT_EQ(s.frenchSurrendered, "French surrendered    2");
    EXPECT_EQ(s.frenchShattered, "French shattered      3");
    EXPECT_EQ(s.austriansSurrendered, "Austrians surrendered 4");
    EXPECT_EQ(s.austriansShattered, "Austrians shattered   5");
    EXPECT_EQ(s.austrianConfidence, "Austrian confidence   -3");
    EXPECT_EQ(s.frenchConfidence, "French confidence     2");
    EXPECT_EQ(s.campaignNote, "Campaign:Vienna must fall or defeat is automatic");
    // Vienna French, or another conclusion date: no note.
    Game->Cities[kVienna].Side = kFrance;
    EXPECT_EQ(VictoryScreenContents().campaignNote, "");
    Game->Cities[kVienna].Side = kCoalition;
    SetDate(Game->Conclude, 1809, 5, 31);
    EXPECT_EQ(VictoryScreenContents().campaignNote, "");
    // Once the campaign is over the rule decides nothing more: no note, and
    // the reason it ended in its place.
    SetDate(Game->Conclude, 1809, 7, 14);
    Game->GameOver = true;
    EXPECT_EQ(VictoryScreenContents().campaignNote, "");
    Game->Current = Game->Conclude;
    EXPECT_EQ(VictoryScreenContents().endReason, "The scenario has reached its conclusion date");
}

TEST_F(VictoryTest, OnTheConclusionDateTheDayEndsWithTheVictoryScreenAndNoOrders) {
    test::TempFolder temp;
    test::FoldersGuard folders(temp.path());
    Game->Conclude = Game->Current;
    ++Game->Conclude.Day;  // the day's date advance reaches it
    Game->VPS.Current = 45;
    StartOrders();
    EndOrdersBtnClick();
    RunMovementTicks();
    ASSERT_EQ(window_.victoryScreens.size(), 1u);
    EXPECT_TRUE(Game->GameOver);
    EXPECT_EQ(window_.victoryScreens[0].verdict, "France has won the campaign!");
    EXPECT_NE(GameMode, kModeOrders);
    EXPECT_FALSE(window_.ToolButtonVisible(ToolButton::EndOrders));
    EXPECT_TRUE(window_.ToolButtonVisible(ToolButton::VictoryReport));
    EXPECT_EQ(Game->Sides[kFrance].Fog, 0);
}

}  // namespace
}  // namespace talvar
