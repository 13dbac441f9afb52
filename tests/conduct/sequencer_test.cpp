// The solitaire day: the order of its steps, the ticker's intervals, the
// declaration of war, the orders phase and the guard against re-entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "conduct/dialog_lists.h"
#include "engine/records/gamefiles.h"
#include "engine/records/globals.h"
#include "conduct/combat_phase.h"
#include "conduct/sequencer.h"
#include "engine/day/startofday.h"
#include "engine/records/window.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/recording_window.h"
#include "tests/support/scripted_dice.h"

namespace talvar {
namespace {

namespace fx = test::fx;

std::string Campaign(const char* call) {
    return std::string(call) + "(" + TickerName(Ticker::Campaign) + ",";
}

class Day : public ::testing::Test {
protected:
    Day() : campaign_(test::MakeCampaign()), installed_(campaign_), folders_(temp_.path()) {
        // Routine steps go into the window's record, marked with '@'.
        SetDayStepObserver([this](const char* step, int arg) {
            window_.calls.push_back("@" + std::string(step) + "(" + std::to_string(arg) + ")");
            if (onStep_) onStep_(step);
        });
    }
    ~Day() override { SetDayStepObserver(nullptr); }

    // The record cut down to the steps, the phase texts, the messages and the
    // campaign ticker's switching, from entry `from` to entry `to`.
    std::vector<std::string> Trace(int from = 0, int to = -1) const {
        std::vector<std::string> t;
        const int end = to < 0 ? static_cast<int>(window_.calls.size()) : to;
        for (int i = from; i < end; ++i) {
            const std::string& c = window_.calls[static_cast<std::size_t>(i)];
            if (c[0] == '@' || c.rfind("SetPhaseText", 0) == 0 || c.rfind("MessageDialog", 0) == 0 ||
                c.rfind(Campaign("SetTickerEnabled"), 0) == 0)
                t.push_back(c);
        }
        return t;
    }

    // Plays `script` for the day's weather alone: the source is in place
    // from the announcement of the weather step to that of the next step.
    void ScriptTheWeather(test::ScriptedDice& script) {
        onStep_ = [this, &script](const char* step) {
            weatherDice_.reset();
            if (std::string(step) == "DoWeather")
                weatherDice_ = std::make_unique<test::DiceGuard>(script);
        };
    }

    void RunOneDay() {
        StartOrders();
        EndOrdersBtnClick();
        ticks_ = RunMovementTicks();
    }

    test::Campaign campaign_;
    test::CampaignInstall installed_;
    test::TempFolder temp_;
    test::FoldersGuard folders_;
    test::RecordingWindow window_;
    WindowGuard windowGuard_{window_};
    std::function<void(const char*)> onStep_;
    std::unique_ptr<test::DiceGuard> weatherDice_;
    int ticks_ = 0;
};

// The division steps of one hour, by the arms and stances of the fixture.
std::vector<std::string> DivisionPass(int pulse) {
    std::vector<std::string> t;
    auto add = [&t](const char* s, int d) { t.push_back("@" + std::string(s) + "(" + std::to_string(d) + ")"); };
    for (int d = 1; d <= 105; ++d) {
        const TDivision& dv = Game->Dvn[d];
        if (!dv.Active || dv.Side == 0) continue;
        const bool cavalry = dv.TrType == kTroopCavalry;
        if (pulse % 2 == 1 && !cavalry) {
            add("MoveTheDivision", d);
            add("DetermineControl", d);
            add("OverrunCheck", d);
            add("Sighting", 0);
        } else if (pulse % 2 == 1 && dv.CurStance == kStanceScreen) {
            add("MoveTheDivision", d);
            add("OverrunCheck", d);
            add("Sighting", 0);
        } else if (pulse % 2 == 0 && cavalry) {
            add("OverrunCheck", d);
            add("MoveTheDivision", d);
            add("OverrunCheck", d);
            add("Sighting", 0);
        }
    }
    return t;
}

TEST_F(Day, OneSolitaireDayRunsInTheOrderOfTheRules) {
    Game->Dvn[fx::kFrCavalry].CurStance = kStanceScreen;  // screens: moves at every hour
    // A clear April day on middling ground. Tomorrow: clear 10 + 15 against
    // rain 25, and a draw of 49 rains; the ground softens by one and, on a
    // draw below 60, by one more.
    TWeather& w = Game->Weather;
    w.Conditions = kClear;
    w.PrevRain[2] = false;
    w.PrevSnow[2] = false;
    w.Ground = 5;
    test::ScriptedDice weather({{50, 49}, {100, 59}});
    ScriptTheWeather(weather);
    RunOneDay();
    onStep_ = nullptr;
    weatherDice_.reset();
    EXPECT_EQ(ticks_, 25);
    EXPECT_EQ(w.Conditions, kRain);
    EXPECT_EQ(w.Ground, 3);
    EXPECT_TRUE(w.PrevRain[2]);

    // Start of movement.
    const int start = window_.Find("@StartMovementPhase");
    const int firstTick = window_.Find("@CampaignTickerTimer");
    ASSERT_GE(start, 0);
    ASSERT_GT(firstTick, start);
    const std::vector<std::string> expectedStart = {
        "@StartMovementPhase(0)", "@GoodMorningStuff(0)", "SetPhaseText(Movement Phase)",
        "@SoundOfTheGunsCheck(0)", "@CorpsThinking(0)", "@CheckForReinforcements(0)",
        "SetPhaseText(Housekeeping/AI Phase)", "@ArmyThinking(0)", "@DateInc(0)", "@DateShow(0)",
        "@TroopAndMoraleTotals(0)", "@SetStackNmbr(0)", "@DetermineControl(0)", "@Sighting(0)",
        "SetPhaseText(Supply Phase)", "@SoundOfTheGunsCheck(0)", "@CorpsThinking(0)",
        "@SetStackNmbr(0)", Campaign("SetTickerEnabled") + "1)"};
    EXPECT_EQ(Trace(start, firstTick - 1), expectedStart);

    // 25 ticks, hours 0 to 24.
    std::vector<int> tickAt;
    for (int p = 0; p <= 24; ++p) {
        const int at = window_.Find("@CampaignTickerTimer(" + std::to_string(p) + ")");
        ASSERT_GE(at, 0) << "hour " << p;
        tickAt.push_back(at);
    }
    EXPECT_EQ(window_.Count("@CampaignTickerTimer"), 25);
    const int endOfTurn = window_.Find("@EndOfTurn");
    ASSERT_GT(endOfTurn, tickAt[24]);

    for (int p = 0; p <= 24; ++p) {
        std::vector<std::string> expected = {Campaign("SetTickerEnabled") + "0)",
                                             "@CampaignTickerTimer(" + std::to_string(p) + ")",
                                             "@Sighting(0)"};
        for (const std::string& s : DivisionPass(p)) expected.push_back(s);
        expected.push_back("@OverrunUnitsCheck(0)");
        expected.push_back("@SetStackNmbr(0)");
        const int hour = p + 1;  // the hourly steps run for the new hour
        if (hour <= 24) {
            for (const char* s : {"@MessengerMovement(0)", "@MoveReports(0)", "@SupplyMovement(0)",
                                  "@SoundOfTheGunsCheck(0)", "@CorpsThinking(0)"})
                expected.push_back(s);
            if (hour == 1 || hour % 2 == 0) expected.push_back("@ArmyMovement(0)");
            expected.push_back("@CorpsMovement(0)");
            expected.push_back("@SetStackNmbr(0)");
            expected.push_back(Campaign("SetTickerEnabled") + "1)");
            expected.push_back("@DetermineControl(0)");
            const int next = p < 24 ? tickAt[static_cast<std::size_t>(p + 1)] : endOfTurn;
            // The tick ends where the next begins (its first entry disables the ticker).
            std::vector<std::string> got = Trace(tickAt[static_cast<std::size_t>(p)] - 1, next);
            got.pop_back();  // the next tick's "disable"
            EXPECT_EQ(got, expected) << "hour " << p;
        } else {
            expected.push_back("SetPhaseText(Housekeeping/AI Phase)");
            EXPECT_EQ(Trace(tickAt[24] - 1, endOfTurn), expected) << "hour 24";
        }
    }

    // End of day.
    const std::vector<std::string> expectedEnd = {
        "@EndOfTurn(0)", "SetPhaseText(Housekeeping/AI Phase)", "@DateShow(0)", "@DoWeather(0)",
        "MessageDialog(Weather is Raining.)",
        "@TestForShattered(0)", "@TroopAndMoraleTotals(0)", "@DetermineControl(0)",
        "@VictoryCount(0)", "@Sighting(0)", "SetPhaseText(Supply Phase)",
        "@BrigadeSupplyPhase(0)", "@CorpsSupplyPhase(0)", "@CheckCombatPhase(0)",
        "@CheckForIllegalBattle(0)", "@SetStackNmbr(0)", "@VictoryCheck(0)", "@StartOrders(0)",
        "SetPhaseText(Orders Phase)", "@DetermineControl(0)"};
    EXPECT_EQ(Trace(endOfTurn), expectedEnd);

    // The next orders phase of the next day.
    EXPECT_EQ(GameMode, kModeOrders);
    EXPECT_EQ(Pulse, 25);
    EXPECT_EQ(Game->Current.Day, 11);
    EXPECT_EQ(Game->DayNbr, 2);
    EXPECT_EQ(CurrentDateText, "April 11, 1809");
    EXPECT_FALSE(window_.TickerEnabled(Ticker::Campaign));
    EXPECT_TRUE(window_.ToolButtonVisible(ToolButton::EndOrders));
    EXPECT_TRUE(window_.ToolButtonVisible(ToolButton::SpeedBar));
    EXPECT_FALSE(std::filesystem::is_empty(temp_.path()));  // the automatic save
}

TEST_F(Day, EndOfOrdersSavesHidesTheOrderButtonsAndStartsTheTicker) {
    StartOrders();
    EXPECT_EQ(GameMode, kModeOrders);
    EXPECT_EQ(Game->Phase, 1);
    EXPECT_EQ(window_.phaseText, "Orders Phase");
    EndOrdersBtnClick();
    EXPECT_FALSE(std::filesystem::is_empty(temp_.path()));  // the automatic save
    EXPECT_LT(window_.Find("@WriteAutoSave"), window_.Find("@SaveAI"));
    EXPECT_LT(window_.Find("@SaveAI"), window_.Find("@EndOrders(0)"));
    for (ToolButton b : {ToolButton::EndOrders, ToolButton::FindArmy, ToolButton::FindCorps,
                         ToolButton::FindDvn, ToolButton::FindCity, ToolButton::SpeedBar,
                         ToolButton::LoadGame, ToolButton::SaveGame, ToolButton::VictoryReport})
        EXPECT_FALSE(window_.ToolButtonVisible(b)) << ToolButtonName(b);
    EXPECT_TRUE(window_.ToolButtonVisible(ToolButton::ShowMapNames));
    EXPECT_EQ(GameMode, kModeMovement);
    EXPECT_EQ(Pulse, 0);
    EXPECT_TRUE(window_.TickerEnabled(Ticker::Campaign));
    // Each division's start hex is where the day began; its trail is empty.
    EXPECT_EQ(Game->Dvn[fx::kFrInfantry1].StartX, 5);
    EXPECT_EQ(Game->Dvn[fx::kFrInfantry1].Playback[1].hour, 0);
}

TEST_F(Day, GameOverHidesNextPhase) {
    Game->GameOver = true;
    StartOrders();
    EXPECT_FALSE(window_.ToolButtonVisible(ToolButton::EndOrders));
    EXPECT_TRUE(window_.ToolButtonVisible(ToolButton::FindCity));
}

// The day that reaches the scenario's end closes it, whichever phase comes
// last: the victory screen, and no "Next Phase" to play on past the end.
TEST_F(Day, TheScenariosEndOffersNoFurtherDay) {
    struct Case {
        const char* last;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"a day without battles", [] {
             EndOrdersBtnClick();
             RunMovementTicks();
         }},
        {"the combat phase", [] {
             GameMode = kModeCombat;
             EndCombatPhase();
         }},
    };
    for (const Case& c : cases) {
        Game->GameOver = false;
        StartOrders();
        Game->Conclude = Game->Current;
        window_.calls.clear();
        c.close();
        EXPECT_TRUE(Game->GameOver) << c.last;
        EXPECT_EQ(window_.Count("ShowVictory("), 1) << c.last;
        EXPECT_FALSE(window_.ToolButtonVisible(ToolButton::EndOrders)) << c.last;
        EXPECT_TRUE(window_.ToolButtonVisible(ToolButton::FindCity)) << c.last;
        // The status line no longer names a phase of the day: it says the
        // campaign is over and how to leave or begin another.
        EXPECT_TRUE(window_.phaseVisible) << c.last;
        EXPECT_EQ(window_.phaseText, kCampaignOverPhase) << c.last;
        EXPECT_EQ(window_.messageText, kCampaignOverPrompt) << c.last;
    }
}

TEST_F(Day, TrailsStartAfreshEachMorningAndHeadquartersTakeTheirStartHex) {
    TDivision& d = Game->Dvn[fx::kFrInfantry2];
    d.Playback[3] = TLocation{4, 6, 7, 2};
    d.Playback[6] = TLocation{4, 6, 7, 2};
    d.MarchedX = 4;
    d.MarchedY = 6;
    // Headquarters with yesterday's trails and start hexes; corps 5 is not
    // in play.
    TArmy& army = Game->ArmyHQ[fx::kFrArmy];
    TCorps& corps = Game->CrpsHQ[fx::kCoCorps1];
    TCorps& idle = Game->CrpsHQ[5];
    for (TLocation* trail : {&army.Playback[1], &army.Playback[10], &corps.Playback[4],
                             &idle.Playback[2]})
        *trail = TLocation{7, 6, 12, 3};
    army.StartX = corps.StartX = idle.StartX = 9;
    army.StartY = corps.StartY = idle.StartY = 9;
    StartOrders();
    EndOrdersBtnClick();
    EXPECT_EQ(d.Playback[3].dir, 0);
    EXPECT_EQ(d.Playback[3].x, 0);
    EXPECT_EQ(d.Playback[6].dir, 2);  // entries 6 to 10 are not the day's trail
    // The reference hex is left where the trail put it.
    EXPECT_EQ(d.MarchedX, 4);
    EXPECT_EQ(d.MarchedY, 6);
    for (const TLocation& step : army.Playback) EXPECT_EQ(step.dir, 0);
    for (const TLocation& step : corps.Playback) EXPECT_EQ(step.x, 0);
    EXPECT_EQ(army.StartX, army.LX);
    EXPECT_EQ(army.StartY, army.LY);
    EXPECT_EQ(corps.StartX, 10);
    EXPECT_EQ(corps.StartY, 7);
    EXPECT_EQ(idle.Playback[2].dir, 3);
    EXPECT_EQ(idle.StartX, 9);
}

TEST_F(Day, SpeedBarIntervals) {
    const int expected[] = {0, 300, 150, 80, 40, 20, 10, 5, 1};
    for (int pos = 0; pos <= 8; ++pos) {
        window_.SetTickerInterval(Ticker::Campaign, 777);
        SpeedBarChange(pos);
        EXPECT_EQ(Game->Speed, pos);
        EXPECT_EQ(window_.TickerInterval(Ticker::Campaign), pos == 0 ? 777 : expected[pos]);
        EXPECT_EQ(SpeedBarInterval(pos), expected[pos]);
    }
}

TEST_F(Day, BarAtEightThenZeroKeepsOneMillisecondIntoTheNextMovementPhase) {
    StartOrders();
    SpeedBarChange(8);
    SpeedBarChange(0);
    EXPECT_EQ(window_.TickerInterval(Ticker::Campaign), 1);
    EndOrdersBtnClick();
    EXPECT_EQ(Game->Speed, 0);
    EXPECT_EQ(window_.TickerInterval(Ticker::Campaign), 1);
    RunMovementTicks();
    EXPECT_EQ(window_.TickerInterval(Ticker::Campaign), 1);
}

TEST_F(Day, NewSpeedGovernsTheNextMovementPhase) {
    StartOrders();
    SpeedBarChange(3);  // the bar sets 80 ms now...
    EXPECT_EQ(window_.TickerInterval(Ticker::Campaign), 80);
    EndOrdersBtnClick();  // ...and the movement phase 200 ms from Speed 3
    EXPECT_EQ(window_.TickerInterval(Ticker::Campaign), 200);
}

struct WarCase {
    bool control1, control2, atWar;
    int crossings;
    bool war;
};

TEST_F(Day, ComputerSideDeclaresWarAfterARefusedBorderMove) {
    const WarCase cases[] = {
        {true, false, false, 1, true},   // the computer's Coalition
        {false, true, false, 3, true},   // the computer's France
        {true, true, false, 2, false},   // two players: never
        {true, false, false, 0, false},  // nothing refused
        {true, false, true, 0, true},    // already at war
    };
    for (const WarCase& c : cases) {
        Game->Sides[1].Control = c.control1;
        Game->Sides[2].Control = c.control2;
        Game->AtWar = c.atWar;
        GameMode = kModeMovement;
        Pulse = 25;
        BorderCrossings = static_cast<Word>(c.crossings);
        EndOfTurn();
        EXPECT_EQ(static_cast<bool>(Game->AtWar), c.war)
            << c.control1 << c.control2 << c.atWar << " " << c.crossings;
        // The situation report of scenario 1 reads the state the day left.
        Game->ScenarioNbr = 1;
        EXPECT_EQ(SituationLines(kFrance)[1],
                  c.war ? "  In this scenario the two sides began the"
                        : "  In this scenario the two sides are not yet at");
    }
}

// The end of the day draws tomorrow's weather from today's and the month,
// moves the ground with it and announces it.
TEST_F(Day, TheEndOfTheDayDrawsAndAnnouncesTomorrowsWeather) {
    const struct {
        int month, today, ground;
        std::vector<test::ScriptedDice::Roll> draws;
        int tomorrow, groundAfter;
        const char* message;
    } cases[] = {
        // June after clear: clear 10 + 25, rain 15; 35 is still clear, and a
        // draw below 50 dries the ground.
        {6, kClear, 9, {{50, 35}, {100, 49}}, kClear, 10, "Weather is Clear."},
        {6, kClear, 9, {{50, 36}, {100, 99}}, kRain, 8, "Weather is Raining."},
        // December after snow: clear 10, rain 15, snow 10 + 16; a draw below
        // 25 raises the ground.
        {12, kSnow, 4, {{51, 50}, {100, 24}}, kSnow, 5, "Weather is Snowing."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        window_.calls.clear();
        Game->Current.Month = static_cast<Byte>(c.month);
        TWeather& w = Game->Weather;
        w.Conditions = static_cast<Byte>(c.today);
        w.PrevRain[2] = false;
        w.PrevSnow[2] = false;
        w.Ground = static_cast<SByte>(c.ground);
        GameMode = kModeMovement;
        Pulse = 25;
        {
            test::ScriptedDice weather(c.draws);
            ScriptTheWeather(weather);
            EndOfTurn();
            onStep_ = nullptr;
            weatherDice_.reset();
        }
        EXPECT_EQ(w.Conditions, c.tomorrow);
        EXPECT_EQ(w.Ground, c.groundAfter);
        EXPECT_EQ(window_.Count("MessageDialog(Weather is"), 1);
        EXPECT_TRUE(window_.Has(std::string("MessageDialog(") + c.message + ")"));
    }
}

// TotalBattles counts the pitched battles set up at the end of the day, and
// only those whose set-up keeps them: a slot that loses a side before its
// set-up is dropped and not counted.
TEST_F(Day, TheEndOfTheDayCountsOnlyThePitchedBattlesThatStay) {
    for (const bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "the Coalition is gone before the set-up" : "both sides stay");
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall in(fresh);
        for (int d : {fx::kFrInfantry1, fx::kCoInfantry1}) {
            Game->Dvn[d].LX = 8;
            Game->Dvn[d].LY = 8;
            Game->Dvn[d].Strngth = 20;  // big enough for a pitched battle
        }
        Game->TotalBattles = 0;
        onStep_ = [gone](const char* step) {
            if (gone && std::string(step) == "AssignPitchedData") Game->Dvn[fx::kCoInfantry1].Active = false;
        };
        GameMode = kModeMovement;
        Pulse = 25;
        EndOfTurn();
        onStep_ = nullptr;
        EXPECT_EQ(Game->TotalBattles, gone ? 0 : 1);
        EXPECT_EQ(Game->BtlList[1].InUse(), !gone);
    }
}

// The end of the combat phase leaves no battle current, and the orders phase
// that follows repaints the map, so the last battle's swords do not stay.
TEST_F(Day, TheOrdersPhaseAfterTheBattlesRepaintsTheMap) {
    GameMode = kModeCombat;
    Game->CurBattle = 16;
    window_.calls.clear();
    EndCombatPhase();
    EXPECT_EQ(GameMode, kModeOrders);
    EXPECT_EQ(Game->CurBattle, 0);
    const int orders = window_.Find("SetPhaseText(Orders Phase)");
    ASSERT_GE(orders, 0);
    EXPECT_GT(window_.Find("FormPaint", orders), orders);
}

TEST_F(Day, FullFogOpensTheReportViewerOnlyWithUnreadReports) {
    struct Case {
        int fog;
        bool report;
        bool viewer;
    };
    const Case cases[] = {{kFogFull, true, true}, {kFogFull, false, false}, {kFogEnemy, true, false}};
    for (const Case& c : cases) {
        window_.calls.clear();
        Game->Sides[kFrance].Fog = static_cast<Word>(c.fog);
        TBattleReports& r = Game->BtlReports[1];
        r.Delivered = c.report;
        r.Unread = c.report;
        r.FromCrp = c.report ? fx::kFrCorps1 : 0;
        Game->ArmyHQ[fx::kFrArmy].UnreadReports = c.report ? 1 : 0;
        StartOrders();
        EXPECT_EQ(window_.Has("ViewReports"), c.viewer) << c.fog << " " << c.report;
    }
}

TEST_F(Day, ViewingSideWithoutArmyOpensNoViewer) {
    Game->Sides[kFrance].Fog = kFogFull;
    Game->ArmyHQ[1].Side = kCoalition;  // neither army is French
    StartOrders();
    EXPECT_FALSE(window_.Has("@CountReports"));
    EXPECT_FALSE(window_.Has("ViewReports"));
}

TEST_F(Day, NothingStartedInsideAStepRunsUnderIt) {
    int nested = 0;
    onStep_ = [&nested](const char* step) {
        if (std::string(step) != "Sighting") return;
        ++nested;
        const Word pulse = Pulse, speed = Game->Speed, mode = GameMode;
        EXPECT_TRUE(DayStepRunning());
        CampaignTickerTimer();  // a tick due meanwhile
        EndOrdersBtnClick();    // a click
        SpeedBarChange(1);
        EXPECT_EQ(Pulse, pulse);
        EXPECT_EQ(Game->Speed, speed);
        EXPECT_EQ(GameMode, mode);
    };
    RunOneDay();
    onStep_ = nullptr;
    EXPECT_GT(nested, 25);
    EXPECT_EQ(ticks_, 25);
    EXPECT_EQ(window_.Count("@CampaignTickerTimer"), 25);
    EXPECT_EQ(window_.Count("@EndOrdersBtnClick"), 1);
    EXPECT_FALSE(DayStepRunning());
}

TEST_F(Day, TheBattleTickerEndsTheCombatPhaseInTheOrdersPhase) {
    // A day that ended with battles: the battle ticker's tick closes the
    // phase, so the game goes on with the next orders phase.
    GameMode = kModeCombat;
    window_.SetTickerEnabled(Ticker::Battle, true);
    BattleTickerTimer();
    EXPECT_EQ(GameMode, kModeOrders);
    EXPECT_FALSE(window_.TickerEnabled(Ticker::Battle));
    EXPECT_TRUE(window_.Has("SetPhaseText(Combat Phase Over)"));
    EXPECT_TRUE(window_.Has("@VictoryCheck"));

    // A stray tick outside the combat phase changes nothing.
    window_.calls.clear();
    BattleTickerTimer();
    EXPECT_EQ(GameMode, kModeOrders);
    EXPECT_FALSE(window_.Has("SetPhaseText(Orders Phase)"));
}

TEST_F(Day, StrayTickOutsideMovementDoesNothing) {
    StartOrders();
    window_.SetTickerEnabled(Ticker::Campaign, true);
    CampaignTickerTimer();
    EXPECT_EQ(GameMode, kModeOrders);
    EXPECT_FALSE(window_.TickerEnabled(Ticker::Campaign));
    EXPECT_FALSE(window_.Has("@CampaignTickerTimer"));
}

TEST_F(Day, ADivisionThatSurrendersInItsMoveIsNotHandledFurther) {
    // A routed division without corps, at morale 0, sharing its hex with
    // the enemy, whose army has no communication centre: it must fall back,
    // finds no retreat town and surrenders in its first move, whatever the
    // dice. Infantry is gone; engineers go back to their army and stay in
    // play, but get nothing more that hour either.
    const struct {
        int division;
        bool staysActive;
    } cases[] = {{fx::kFrInfantry3, false}, {fx::kFrEngineers, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.division);
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall install(fresh);
        window_.calls.clear();
        TDivision& d = Game->Dvn[c.division];
        d.Crp = 0;
        d.CurStance = kStanceRout;
        d.TacticalMorale = 0;
        d.MovePulses = 0;
        Game->ArmyHQ[d.Army].CommSource = 0;
        const TDivision& enemy = Game->Dvn[fx::kCoInfantry1];
        d.LX = enemy.LX;
        d.LY = enemy.LY;
        if (c.division == fx::kFrEngineers) {
            // Engineers alone with enemy infantry would be overrun before
            // their first move: an infantry escort that never acts stays.
            TDivision& escort = Game->Dvn[fx::kFrInfantry3];
            escort.LX = enemy.LX;
            escort.LY = enemy.LY;
            escort.MovePulses = 255;
        }
        StartOrders();
        EndOrdersBtnClick();
        RunMovementTicks();
        EXPECT_EQ(static_cast<bool>(Game->Dvn[c.division].Active), c.staysActive);
        EXPECT_GE(Game->VPS.Surrendered[1], 1);
        const std::string id = "(" + std::to_string(c.division) + ")";
        const int move = window_.Find("@MoveTheDivision" + id);
        ASSERT_GE(move, 0);
        // The step right after its move is not its own control update.
        EXPECT_NE(window_.Find("@", move + 1), window_.Find("@DetermineControl" + id, move + 1));
        if (!c.staysActive) {
            EXPECT_EQ(window_.Count("@MoveTheDivision" + id), 1);
            EXPECT_EQ(window_.Count("@DetermineControl" + id), 0);
            EXPECT_EQ(window_.Count("@OverrunCheck" + id), 0);
        }
    }
}

TEST_F(Day, SeveralDaysWithoutAWindow) {
    SetWindow(nullptr);  // the quiet window
    for (int day = 1; day <= 3; ++day) {
        StartOrders();
        EndOrdersBtnClick();
        EXPECT_EQ(RunMovementTicks(), 25);
        EXPECT_EQ(GameMode, kModeOrders);
    }
    EXPECT_EQ(Game->Current.Day, 13);
    EXPECT_EQ(Game->DayNbr, 4);
    EXPECT_EQ(CurrentDateText, "April 13, 1809");
    SetWindow(&window_);
}

}  // namespace
}  // namespace talvar
