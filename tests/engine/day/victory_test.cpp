// Victory points, the end of a scenario and what the victory screen says.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>

#include "battle/losses.h"
#include "engine/command/division_orders.h"
#include "engine/map/campaign_install.h"
#include "engine/records/gamefiles.h"
#include "engine/records/globals.h"
#include "conduct/sequencer.h"
#include "conduct/startup.h"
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
        // Every town neutral and of no value unless a case says otherwise,
        // and the opening so kept: a town given value or a side later counts
        // against an opening balance of 0.
        for (int t = 1; t <= 52; ++t) {
            Game->Cities[t].Side = 0;
            Game->Cities[t].Territorial = 0;
        }
        KeepOpeningTownBalance(*Game);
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
         2, 1, {}, true, true, kDate},
        {"14 July: French decisive on the date, Vienna Austrian", 1809, jul14, jul14, 60, 2, 1, {},
         true, true, kDate},
        {"5 December: Coalition strategic on the date, Vienna French", 1805, dec5, dec5, -40, 2, 1,
         {kVienna, 0}, false, true, kDate},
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
        {0, false, "The campaign continues  (in doubt)"},
        {100, false, "The campaign continues  (France: decisive)"},
        {45, false, "The campaign continues  (France: strategic)"},
        {-25, false, "The campaign continues  (Austria: marginal)"},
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

// The towns count against the opening: a town adds its value for its holder
// from the end of the day it changes hands, and nothing while nobody moves.
TEST_F(VictoryTest, ATownTakenOnDayKCountsFromDayKForItsTaker) {
    struct Case {
        const char* what;
        int town, value, openingSide, taker;
        int perDayAfter;  // points a day from the day of the capture
    };
    const Case cases[] = {
        {"France takes a Coalition town of 7", fx::kLinz, 7, kCoalition, kFrance, 2},
        {"the Coalition takes a French town of 14", fx::kStrasbourg, 14, kFrance, kCoalition, -4},
        {"France takes a neutral town of 7, which counted against it", fx::kIngolstadt, 7, 0, kFrance, 2},
        {"a town of 3 taken: the balance truncates to 0", fx::kLinz, 3, kCoalition, kFrance, 0},
    };
    constexpr int kDays = 6, kCaptureDay = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int t = 1; t <= 52; ++t) Game->Cities[t].Territorial = 0, Game->Cities[t].Side = 0;
        // The opening holds this town and a French one of 20 besides.
        Game->Cities[fx::kIngolstadt == c.town ? fx::kLinz : fx::kIngolstadt].Side = kFrance;
        Game->Cities[fx::kIngolstadt == c.town ? fx::kLinz : fx::kIngolstadt].Territorial = 20;
        Game->Cities[c.town].Side = static_cast<Byte>(c.openingSide);
        Game->Cities[c.town].Territorial = static_cast<Byte>(c.value);
        Game->VPS.AllowCampaignLength = 0;
        KeepOpeningTownBalance(*Game);
        Game->VPS.Current = 0;
        Game->Sides[kFrance].Confidence = Game->Sides[kCoalition].Confidence = 1;
        for (int day = 1; day <= kDays; ++day) {
            if (day == kCaptureDay) Game->Cities[c.town].Side = static_cast<Byte>(c.taker);
            const Integer before = Game->VPS.Current;
            VictoryCount();
            EXPECT_EQ(Game->VPS.Current - before, day < kCaptureDay ? 0 : c.perDayAfter) << "day " << day;
        }
        // Given back, it counts nothing again.
        Game->Cities[c.town].Side = static_cast<Byte>(c.openingSide);
        const Integer before = Game->VPS.Current;
        VictoryCount();
        EXPECT_EQ(Game->VPS.Current, before);
    }
}

// The opening's balance rides in the victory record's spare word with its
// flag, and a saved game reads back as written. A record saved without it (an
// older game) keeps its towns as they stand at the first end of day it plays:
// that day adds no town points, later captures count from there, and the
// score carries on from where it was saved.
TEST_F(VictoryTest, AnOldSaveCountsItsTownsFromItsFirstDayPlayed) {
    test::TempFolder temp;
    test::FoldersGuard folders(temp.path());
    Game->Cities[fx::kStrasbourg].Side = kFrance;
    Game->Cities[fx::kStrasbourg].Territorial = 30;
    Game->Cities[fx::kLinz].Side = kCoalition;
    Game->Cities[fx::kLinz].Territorial = 7;
    Game->Sides[kFrance].Confidence = Game->Sides[kCoalition].Confidence = 0;
    Game->Sides[kFrance].Casualties = Game->Sides[kCoalition].Casualties = 0;
    struct Case {
        const char* what;
        bool kept;
        Word stored;
        long opening;  // after the first end of day
        int firstDay;  // points of the first day
    };
    const Case cases[] = {
        {"an old save: no balance kept", false, 0, 23, 0},
        {"an old save with a stray word", false, 999, 23, 0},
        {"a save that keeps its opening of -40", true, static_cast<Word>(-40), -40, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game->VPS.AllowCampaignLength = c.kept;
        Game->VPS.TurnOfRussianIntervention = c.stored;
        Game->VPS.Current = -77;
        std::string error;
        ASSERT_TRUE(test::WriteCampaignFiles(campaign_, temp.path(), "OLD", error)) << error;
        Game->VPS.AllowCampaignLength = !c.kept;
        ASSERT_TRUE(LoadGamePair(temp.path() / "OLD.ADX", error)) << error;
        EXPECT_EQ(OpeningTownBalanceKept(*Game), c.kept);
        EXPECT_EQ(Game->VPS.TurnOfRussianIntervention, c.stored);
        EXPECT_EQ(Game->VPS.Current, -77);
        VictoryCount();
        EXPECT_TRUE(OpeningTownBalanceKept(*Game));
        EXPECT_EQ(OpeningTownBalance(*Game), c.opening);
        EXPECT_EQ(Game->VPS.Current, -77 + c.firstDay);
        // France takes Linz: from then on 2 a day more.
        Game->Cities[fx::kLinz].Side = kFrance;
        VictoryCount();
        EXPECT_EQ(Game->VPS.Current, -77 + 2 * c.firstDay + 2);
        Game->Cities[fx::kLinz].Side = kCoalition;
    }
}

// The conclusion date ends a Vienna campaign whatever the score; while the
// Coalition holds Vienna France has no level, and the verdict is the
// Coalition's level by the score, at least its marginal victory.
TEST_F(VictoryTest, TheConclusionEndsAViennaCampaignWithViennaHeld) {
    struct Case {
        const char* what;
        TDate conclude;
        bool viennaCoalition;
        int score;
        const char* verdict;
        const char* why = "The scenario has reached its conclusion date";
    };
    // Thresholds of the fixture: France 20, 40, 60; the Coalition -20, -40, -60.
    const TDate jul14{1809, 7, 14}, dec5{1805, 12, 5}, may31{1809, 5, 31};
    const Case cases[] = {
        {"14 July, Vienna held, France decisive", jul14, true, 80, "Austria has won a marginal victory."},
        {"14 July, Vienna held, in doubt", jul14, true, 0, "Austria has won a marginal victory."},
        {"5 December, Vienna held, France marginal", dec5, true, 25, "Austria has won a marginal victory."},
        {"5 December, Vienna held, Coalition strategic", dec5, true, -45, "Austria has won the campaign!"},
        {"14 July, Vienna held, Coalition decisive", jul14, true, -60, "Austria has won a decisive victory!",
         "Austria has reached its decisive score"},
        {"14 July, Vienna French, France strategic", jul14, false, 45, "France has won the campaign!"},
        {"14 July, Vienna French, in doubt", jul14, false, 5, "The campaign is still in doubt"},
        {"another campaign, Vienna held, France decisive", may31, true, 80, "France has won a decisive victory!",
         "France has reached its decisive score"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game->Conclude = c.conclude;
        Game->Start = c.conclude;
        Game->Start.Month = 4;
        Game->Current = c.conclude;
        Game->Cities[kVienna].Side = static_cast<Byte>(c.viennaCoalition ? kCoalition : kFrance);
        Game->VPS.Current = c.score;
        EXPECT_TRUE(VictoryCheck());
        EXPECT_EQ(VictoryScreenContents().verdict, c.verdict);
        EXPECT_EQ(VictoryScreenContents().endReason, c.why);
    }
}

// An early end gives the verdict of the score play made: France's entry hex
// lost while France still holds the towns of the opening is a campaign in
// doubt, not a verdict carried by the opening's towns.
TEST_F(VictoryTest, AnEarlyEndGivesTheVerdictOfTheScorePlayMade) {
    // France opens with Donauwoerth and a town of 50; the Coalition with one of 50.
    Game->Cities[kDonauwoerth].Side = kFrance;
    Game->Cities[kDonauwoerth].Territorial = 4;
    Game->Cities[fx::kStrasbourg].Side = kFrance;
    Game->Cities[fx::kStrasbourg].Territorial = 50;
    Game->Cities[fx::kLinz].Side = kCoalition;
    Game->Cities[fx::kLinz].Territorial = 50;
    Game->VPS.AllowCampaignLength = 0;
    KeepOpeningTownBalance(*Game);
    Game->Sides[kFrance].Confidence = Game->Sides[kCoalition].Confidence = 0;
    Game->Sides[kFrance].Casualties = Game->Sides[kCoalition].Casualties = 0;
    SetDate(Game->Start, 1809, 4, 1);
    SetDate(Game->Current, 1809, 4, 12);
    SetDate(Game->Conclude, 1809, 7, 14);
    const struct {
        const char* what;
        int linzSide;        // who holds the Coalition's town of 50 on the last days
        const char* verdict;
    } cases[] = {
        {"nothing taken", kCoalition, "The campaign is still in doubt"},
        {"France took the town of 50", kFrance, "France has won a marginal victory."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Game->VPS.Current = 0;
        Game->GameOver = false;
        Game->Cities[fx::kLinz].Side = static_cast<Byte>(c.linzSide);
        for (int day = 0; day < 2; ++day) VictoryCount();  // two days held
        const TArmy& fr = Game->ArmyHQ[fx::kFrArmy];
        (*Map)(fr.EnterPtX, fr.EnterPtY).Side = kCoalition;
        ASSERT_TRUE(VictoryCheck());
        EXPECT_EQ(VictoryScreenContents().verdict, c.verdict);
        (*Map)(fr.EnterPtX, fr.EnterPtY).Side = kFrance;
    }
}

// The levels stand beside the score on the screen, France's and the
// Coalition's marginal, strategic and decisive in that order.
TEST_F(VictoryTest, TheScreenGivesEachSidesLevels) {
    Game->VPS.MarginalToWin[1] = 300, Game->VPS.StrategicToWin[1] = 450, Game->VPS.DecisiveToWin[1] = 650;
    Game->VPS.MarginalToWin[2] = -20, Game->VPS.StrategicToWin[2] = -100, Game->VPS.DecisiveToWin[2] = -250;
    const VictoryScreen s = VictoryScreenContents();
    EXPECT_EQ(s.frenchLevels, "300 / 450 / 650");
    EXPECT_EQ(s.coalitionLevels, "-20 / -100 / -250");
    const VictoryBarRange r = BarRange(s);
    EXPECT_EQ(r.min, -250);
    EXPECT_EQ(r.max, 650);
    // Levels all on one side of 0 still leave 0 on the bar.
    Game->VPS.DecisiveToWin[2] = 10;
    Game->VPS.StrategicToWin[2] = 20, Game->VPS.MarginalToWin[2] = 30;
    EXPECT_EQ(BarRange(VictoryScreenContents()).min, 0);
}

// Standing still in each shipped scenario, as shipped and as the extended
// campaign: the towns add nothing on any day, and the score stays between
// the two marginal levels from the first day to the last.
TEST(VictoryStandingStill, AddsNoTownPointsAndStaysInDoubtInEveryScenario) {
    if (!std::filesystem::exists(test::ShippedGameData() / "1809.ADX"))
        GTEST_SKIP() << "the game data has not been built";
    for (int choice = 1; choice <= 7; ++choice) {
        for (bool extended : {false, true}) {
            const std::string base = ScenarioBaseName(choice);
            SCOPED_TRACE(base + (extended ? " extended" : ""));
            test::ShippedScenario scenario(test::ShippedGameData(), base);
            std::string error;
            ASSERT_TRUE(scenario.Load(error)) << error;
            if (extended) ApplyExtendedCampaign(*Game, choice);
            ASSERT_EQ(Game->VPS.Current, 0);
            const long confidence = 2 * (static_cast<long>(Game->Sides[kFrance].Confidence) -
                                         Game->Sides[kCoalition].Confidence);
            int days = 0;
            for (; !OnOrAfter(Game->Current, Game->Conclude); ++days) {
                EXPECT_EQ(DailyVictoryDrift(*Game), confidence) << "day " << days + 1;
                VictoryCount();
                EXPECT_LT(Game->VPS.MarginalToWin[2], Game->VPS.Current) << "day " << days + 1;
                EXPECT_LT(Game->VPS.Current, Game->VPS.MarginalToWin[1]) << "day " << days + 1;
                Game->Current = NextDate(Game->Current);
                if (!OnOrAfter(Game->Current, Game->Conclude)) {
                    EXPECT_FALSE(VictoryCheck()) << "day " << days + 1;
                }
            }
            EXPECT_GT(days, 0);
            // The last day ends it.
            EXPECT_TRUE(VictoryCheck());
        }
    }
}

}  // namespace
}  // namespace talvar
