// Start of day, calendar and weather.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/day/startofday.h"
#include "engine/records/window.h"
#include "tests/support/game_pieces.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/recording_window.h"
#include "tests/support/scripted_dice.h"

namespace talvar {
namespace {

using test::DiceGuard;
using test::RecordingWindow;
using test::ScriptedDice;

// An empty campaign: every table zero, so only what a test sets takes part.
class EmptyDay : public ::testing::Test {
protected:
    // Each test starts from the zeroed campaign with a 20 by 20 map edge, April 10, 1809 as both
    // the current and the start date, enemy fog for both sides and France as the viewing side, so
    // any other value a test reads is one it set itself.
    EmptyDay() : installed_(MakeEmpty()) {
        Game->EndX = 20;
        Game->EndY = 20;
        Game->StartX = Game->StartY = 1;
        Game->Current = TDate{1809, 4, 10};
        Game->Start = Game->Current;
        Game->Sides[1].Fog = kFogEnemy;
        Game->Sides[2].Fog = kFogEnemy;
        CurSide = kFrance;
    }
    // The campaign object is shared by all tests, but its game and map are replaced by fresh
    // zeroed copies on every call, so nothing a previous test wrote survives into the next
    // fixture.
    static test::Campaign& MakeEmpty() {
        static test::Campaign c;
        c.game = test::ZeroGame();
        c.map = test::ZeroMap();
        return c;
    }

    TCities& Town(int t, int x, int y, int side) { return test::PlaceTown(t, x, y, side); }
    // Only Active and Side are set; every other army field keeps whatever the zeroed tables or the
    // calling test put there.
    TArmy& Army(int a, int side) {
        TArmy& army = Game->ArmyHQ[a];
        army.Active = true;
        army.Side = static_cast<Byte>(side);
        return army;
    }
    // A division at strength 10 named "1st Division", the name the wounded announcements quote and
    // the strength they expect to rise to 11.
    TDivision& Division(int d, int side, int army, int x, int y) {
        TDivision& dv = Game->Dvn[d];
        dv.Active = true;
        dv.Side = static_cast<Byte>(side);
        dv.Army = static_cast<Byte>(army);
        dv.LX = static_cast<Word>(x);
        dv.LY = static_cast<Word>(y);
        dv.Strngth = 10;
        dv.Name.set("1st Division");
        return dv;
    }

    // Declared before windowGuard_ so the guard is handed a fully built window, and destroyed
    // after it.
    RecordingWindow window_;
    WindowGuard windowGuard_{window_};
    test::CampaignInstall installed_;
};

// --- Calendar ---------------------------------------------------------------

struct DateCase {
    TDate before;
    TDate after;
    // The expected DateText result, also printed as the label when a case fails.
    const char* text;
};

// Each call adds one day, rolls the month after its last day and the year after December 31, and
// gives February 28 days even in 1808. Month 0 keeps counting days up to 31 and then holds at 32.
TEST_F(EmptyDay, DateIncTurnsMonthsAndYearsWithoutLeapYears) {
    const DateCase cases[] = {
        {{1805, 2, 28}, {1805, 3, 1}, "March 1, 1805"},
        {{1809, 4, 30}, {1809, 5, 1}, "May 1, 1809"},
        {{1805, 12, 31}, {1806, 1, 1}, "January 1, 1806"},
        {{1809, 4, 9}, {1809, 4, 10}, "April 10, 1809"},
        {{1808, 2, 28}, {1808, 3, 1}, "March 1, 1808"},
        {{1809, 7, 31}, {1809, 8, 1}, "August 1, 1809"},
        {{1809, 6, 30}, {1809, 7, 1}, "July 1, 1809"},
        // No month: no month end and no name, but the day stays within the
        // range a game file holds, so the automatic save stays loadable.
        {{1809, 0, 30}, {1809, 0, 31}, "31, 1809"},
        {{1809, 0, 32}, {1809, 0, 32}, "32, 1809"},
    };
    for (const DateCase& c : cases) {
        // DayNbr and TurnNbr are reset on each pass, so every case checks an increment of exactly
        // one.
        Game->Current = c.before;
        Game->DayNbr = 3;
        Game->TurnNbr = 7;
        DateInc();
        EXPECT_EQ(Game->Current.Year, c.after.Year) << c.text;
        EXPECT_EQ(Game->Current.Month, c.after.Month) << c.text;
        EXPECT_EQ(Game->Current.Day, c.after.Day) << c.text;
        EXPECT_EQ(Game->DayNbr, 4);
        EXPECT_EQ(Game->TurnNbr, 8);
        // With month 0 the text has no month name, only the day and year ("31, 1809").
        EXPECT_EQ(DateText(Game->Current), c.text);
    }
}

// Speeds 1 to 10 each set their own campaign ticker interval, from 500 at speed 1 down to 2 at
// speed 10. Speed 0 leaves the interval as it was.
TEST_F(EmptyDay, DateShowSetsTickerBySpeedAndBuildsBothDateTexts) {
    // Index 0 is never compared: speed 0 is expected to keep the preset 777.
    const int expected[] = {0, 500, 350, 200, 100, 80, 40, 20, 10, 5, 2};
    Game->Current = TDate{1809, 4, 10};
    Game->Conclude = TDate{1809, 7, 14};
    for (int speed = 0; speed <= 10; ++speed) {
        // The interval is preset before each call, so a speed that sets nothing shows up as 777.
        window_.SetTickerInterval(Ticker::Campaign, 777);
        Game->Speed = static_cast<Word>(speed);
        DateShow();
        EXPECT_EQ(window_.TickerInterval(Ticker::Campaign),
                  speed == 0 ? 777 : expected[speed])
            << "Speed " << speed;
    }
    EXPECT_EQ(CurrentDateText, "April 10, 1809");
    EXPECT_EQ(ConcludeDateText, "July 14, 1809");
}

TEST_F(EmptyDay, DayAndTurnCountsStopAtTheLargestWord) {
    Game->DayNbr = 65535;
    Game->TurnNbr = 65535;
    DateInc();
    // Both counters saturate at 65535 instead of wrapping to 0.
    EXPECT_EQ(Game->DayNbr, 65535);  // never back to 0 and then to "the first day"
    EXPECT_EQ(Game->TurnNbr, 65535);
}

TEST_F(EmptyDay, DateIncRemovesSideLessDivisionsFirst) {
    // A division with side 0 is switched off by the day's advance.
    Division(5, 0, 0, 3, 3);
    DateInc();
    EXPECT_FALSE(Game->Dvn[5].Active);
}

// --- Weather ------------------------------------------------------------------

struct WeatherCase {
    const char* name;
    int month;
    int conditions;  // yesterday's
    bool rainBefore, snowBefore;  // PrevRain[2], PrevSnow[2]
    // The n the first draw must ask for, which shows how the weights were summed.
    int total;       // expected n of the draw
    int roll;
    int expected;
};

// Yesterday's condition and the remembered day before each add weight to their own kind, on top of
// the month's weights. The draw then picks clear while the roll is at most the clear weight, rain
// while it is at most clear plus rain, and snow above that. January after snow: clear 10, rain 15
// and snow 10 + 10 + 20 give Random(65); 25 is still rain and 26 is snow.
TEST_F(EmptyDay, WeatherDrawsFromYesterdayMemoryAndMonth) {
    const WeatherCase cases[] = {
        // July after rain: clear 30, rain 10 + 10 + 10.
        {"July after rain, 0", 7, kRain, true, false, 60, 0, kClear},
        {"July after rain, 30", 7, kRain, true, false, 60, 30, kClear},
        {"July after rain, 31", 7, kRain, true, false, 60, 31, kRain},
        {"July after rain, 59", 7, kRain, true, false, 60, 59, kRain},
        // January after snow: clear 10, rain 15, snow 10 + 10 + 20.
        {"January after snow, 10", 1, kSnow, false, true, 65, 10, kClear},
        {"January after snow, 25", 1, kSnow, false, true, 65, 25, kRain},
        {"January after snow, 26", 1, kSnow, false, true, 65, 26, kSnow},
        {"January after snow, 64", 1, kSnow, false, true, 65, 64, kSnow},
        // From April to September yesterday's snow counts for nothing.
        {"April after snow", 4, kSnow, false, true, 40, 39, kRain},
        {"September after snow", 9, kSnow, false, true, 37, 36, kRain},
        // October keeps yesterday's snow weight (its own adds nothing).
        {"October after snow", 10, kSnow, false, true, 54, 53, kSnow},
    };
    for (const WeatherCase& c : cases) {
        Game->Current.Month = static_cast<Byte>(c.month);
        TWeather& w = Game->Weather;
        w.Conditions = static_cast<Byte>(c.conditions);
        w.PrevRain[2] = c.rainBefore;
        w.PrevSnow[2] = c.snowBefore;
        // Ground 5 makes the ground step draw its Random(100), which the second scripted pair
        // answers; the ground itself is not checked here.
        w.Ground = 5;
        // Each pair is the n the code is expected to ask for and the result to return, in the
        // order the calls are made.
        ScriptedDice dice({{c.total, c.roll}, {100, 99}});
        DiceGuard guard(dice);
        DoWeather();
        EXPECT_EQ(w.Conditions, c.expected) << c.name;
        // The memory shifts: the old day-before value moves to slot 1, and today's result goes
        // into slot 2.
        EXPECT_EQ(static_cast<bool>(w.PrevRain[1]), c.rainBefore) << c.name;
        EXPECT_EQ(static_cast<bool>(w.PrevSnow[1]), c.snowBefore) << c.name;
        EXPECT_EQ(static_cast<bool>(w.PrevRain[2]), c.expected == kRain) << c.name;
        EXPECT_EQ(static_cast<bool>(w.PrevSnow[2]), c.expected == kSnow) << c.name;
        ASSERT_FALSE(dice.drawn().empty());
        EXPECT_EQ(dice.drawn()[0], c.total) << c.name;
    }
}

// Every month's weights, each month seen after a snowy day that followed
// another: yesterday's snow (10) and the remembered snow (10) are kept under
// the month's own snow weight, or thrown away where the month sets it to 0.
TEST_F(EmptyDay, EveryMonthAddsItsOwnWeatherWeights) {
    // Marks the months whose snow weight wipes out the carried snow, unlike October's 0, which
    // adds nothing but keeps the 20.
    constexpr int kSetsZero = -1;
    const struct {
        int month, clear, rain, snow;
    } months[] = {
        {1, 10, 15, 20}, {2, 12, 18, 16}, {3, 15, 22, 10},        {4, 15, 25, kSetsZero},
        {5, 20, 20, kSetsZero}, {6, 25, 15, kSetsZero}, {7, 30, 10, kSetsZero},
        {8, 30, 10, kSetsZero}, {9, 25, 12, kSetsZero}, {10, 20, 14, 0},
        {11, 15, 15, 8},  {12, 10, 15, 16},
    };
    for (const auto& m : months) {
        // The carried 10 + 10 plus the month's own weight. March: 20 + 10 = 30, so the total is 15
        // + 22 + 30 = 67.
        const int snow = m.snow == kSetsZero ? 0 : 10 + 10 + m.snow;
        const int total = m.clear + m.rain + snow;
        // The draw decides by the running sums: clear up to its weight,
        // rain up to clear + rain, snow above; without snow the last draw
        // is clear + rain - 1.
        std::vector<std::pair<int, int>> rolls = {{m.clear, kClear}, {m.clear + 1, kRain}};
        if (snow > 0) {
            rolls.push_back({m.clear + m.rain, kRain});
            rolls.push_back({m.clear + m.rain + 1, kSnow});
        }
        rolls.push_back({total - 1, snow > 0 ? kSnow : kRain});
        for (const auto& [roll, expected] : rolls) {
            SCOPED_TRACE("month " + std::to_string(m.month) + " roll " + std::to_string(roll));
            Game->Current.Month = static_cast<Byte>(m.month);
            TWeather& w = Game->Weather;
            w.Conditions = kSnow;
            w.PrevRain[2] = false;
            w.PrevSnow[2] = true;
            w.Ground = 5;
            ScriptedDice dice({{total, roll}, {100, 99}});
            DiceGuard guard(dice);
            DoWeather();
            EXPECT_EQ(w.Conditions, expected);
        }
    }
}

struct GroundCase {
    // The condition the first draw is scripted to give: result 0 of Random(50) is clear, 49 is
    // rain.
    int conditionsDrawn;
    int ground;
    std::vector<ScriptedDice::Roll> groundRolls;
    int expected;
};

// The cases show the rule. Under a clear sky a ground below 10 rises by one on a Random(100) below
// 50. Rain always lowers the ground by one, and while the ground is still above 1 a Random(100)
// below 60 lowers it once more, so 5 becomes 3 or 4. A ground of 1 under rain stays at 1 with no
// draw.
TEST_F(EmptyDay, GroundDriesInSunAndSoftensInRain) {
    // In May with yesterday clear: clear 30, rain 20 -> Random(50).
    const GroundCase cases[] = {
        {kClear, 9, {{100, 49}}, 10},
        {kClear, 9, {{100, 50}}, 9},
        {kClear, 10, {}, 10},                  // no draw at 10
        {kRain, 5, {{100, 59}}, 3},
        {kRain, 5, {{100, 60}}, 4},
        {kRain, 2, {}, 1},                     // down to 1, no second chance
        {kRain, 1, {}, 1},
    };
    for (const GroundCase& c : cases) {
        Game->Current.Month = 5;
        Game->Weather.Conditions = kClear;
        Game->Weather.PrevRain[2] = false;
        Game->Weather.PrevSnow[2] = false;
        Game->Weather.Ground = static_cast<SByte>(c.ground);
        ScriptedDice dice({{50, c.conditionsDrawn == kClear ? 0 : 49}});
        // Ground draws are appended after the condition draw, matching the order of the calls.
        for (const auto& r : c.groundRolls) dice.Add(r.n, r.result);
        DiceGuard guard(dice);
        DoWeather();
        EXPECT_EQ(Game->Weather.Conditions, c.conditionsDrawn);
        EXPECT_EQ(Game->Weather.Ground, c.expected) << "from " << c.ground;
        // The dice must be used up exactly, so a case with no ground roll proves that no ground
        // draw was made.
        EXPECT_TRUE(dice.exhausted());
    }
}

TEST_F(EmptyDay, SnowNeverRaisesTheGroundPastTen) {
    // January after snow: Random(65) of 64 snows again. The ground rises on
    // a Random(100) below 25, but not past the top of its range, so a long
    // winter never leaves a value that a saved game could not hold.
    const struct { int ground, roll, expected; } cases[] = {
        {9, 0, 10}, {9, 25, 9}, {10, 0, 10}, {1, 0, 1},
    };
    for (const auto& c : cases) {
        Game->Current.Month = 1;
        TWeather& w = Game->Weather;
        w.Conditions = kSnow;
        w.PrevRain[2] = false;
        w.PrevSnow[2] = true;
        w.Ground = static_cast<SByte>(c.ground);
        ScriptedDice dice({{65, 64}});
        // The Random(100) is scripted only above ground 1. Ground 10 still draws but stays capped,
        // while ground 1 draws nothing.
        if (c.ground > 1) dice.Add(100, c.roll);
        DiceGuard guard(dice);
        DoWeather();
        EXPECT_EQ(w.Conditions, kSnow);
        EXPECT_EQ(w.Ground, c.expected) << "from " << c.ground;
        EXPECT_TRUE(dice.exhausted());
    }
}

TEST_F(EmptyDay, WeatherTexts) {
    const std::pair<int, const char*> cases[] = {
        {kClear, "Clear."}, {kRain, "Raining."}, {kSnow, "Snowing."}, {0, ""}, {4, ""}};
    for (const auto& [conditions, text] : cases) {
        Game->Weather.Conditions = static_cast<Byte>(conditions);
        EXPECT_EQ(GetWeather(), text);
    }
}

// --- Start-of-day chores -----------------------------------------------------

TEST_F(EmptyDay, FatigueRecoveryBySuppliesAndContact) {
    // The cases show how much fatigue is recovered. With 0 days without supplies a division
    // recovers 4 (12 becomes 8), or 2 in contact. With 1 or 2 days it recovers 2, and with 3 days
    // in contact it recovers 1. At 4 or 9 days it recovers nothing. Fatigue never goes below 0.
    struct Case {
        int days;
        bool contact;
        int fatigue;
        int expected;
    };
    const Case cases[] = {
        {0, false, 5, 1}, {0, false, 4, 0}, {0, false, 12, 8}, {0, true, 3, 1}, {0, true, 2, 0},
        {1, false, 3, 1}, {2, false, 2, 0}, {3, true, 2, 1},   {3, true, 1, 0}, {4, false, 5, 5},
        {9, true, 7, 7},
    };
    // Each case gets its own division slot, 1 to 11, so all of them recover in a single call.
    int d = 1;
    for (const Case& c : cases) {
        TDivision& dv = Game->Dvn[d++];  // inactive divisions recover too
        dv.DaysWOSpls = static_cast<Word>(c.days);
        dv.InContact = c.contact;
        dv.Fatigue = static_cast<Word>(c.fatigue);
    }
    GoodMorningStuff();
    d = 1;
    for (const Case& c : cases) {
        EXPECT_EQ(Game->Dvn[d++].Fatigue, c.expected)
            << "days " << c.days << " contact " << c.contact << " fatigue " << c.fatigue;
    }
}

// Each army in communication draws Random(ReplaceLevel + 1) and adds the result to its pool:
// France at level 3 draws Random(4), and the 3 makes 4 into 7; the Coalition at level 1 draws
// Random(2), and the 1 makes 4 into 5.
TEST_F(EmptyDay, ReplacementsByLevelOnlyForArmiesInCommunication) {
    TArmy& fr = Army(1, kFrance);
    TArmy& co = Army(2, kCoalition);
    fr.InComm = co.InComm = true;
    fr.ReplaceLevel = 3;
    co.ReplaceLevel = 1;
    fr.Replacements = 4;
    co.Replacements = 4;
    fr.EnterPtX = co.EnterPtX = 0;  // no wagons are drawn for these tests...
    {
        // ...but the wagons still draw: French 1809 Random(20) twice, Coalition Random(30) twice.
        ScriptedDice dice({{4, 3}, {2, 1}, {20, 0}, {20, 0}, {30, 0}, {30, 0}});
        DiceGuard guard(dice);
        GoodMorningStuff();
        EXPECT_TRUE(dice.exhausted());
    }
    EXPECT_EQ(fr.Replacements, 7);
    EXPECT_EQ(co.Replacements, 5);

    // A full pool stays full instead of wrapping round to nothing.
    fr.Replacements = 65534;
    {
        // The Coalition now draws 0 and stays at 5, while France adds 3 to 65534.
        ScriptedDice dice({{4, 3}, {2, 0}, {20, 0}, {20, 0}, {30, 0}, {30, 0}});
        DiceGuard guard(dice);
        GoodMorningStuff();
        EXPECT_TRUE(dice.exhausted());
    }
    // 65534 + 3 stops at 65535.
    EXPECT_EQ(fr.Replacements, 65535);
    fr.Replacements = 7;
    for (int w = 1; w <= 100; ++w) Game->Wgns[w] = TSupplyWagon{};

    // Level 0, out of communication or without a line of communication: nothing drawn.
    fr.ReplaceLevel = 0;
    co.NoLOC = true;
    for (int w = 1; w <= 100; ++w) Game->Wgns[w].Active = true;  // and no wagon either
    // No scripted rolls at all: any draw, whether for replacements or a wagon, would show up in
    // used().
    ScriptedDice none;
    DiceGuard guard(none);
    GoodMorningStuff();
    EXPECT_EQ(none.used(), 0u);
    EXPECT_EQ(fr.Replacements, 7);
    EXPECT_EQ(co.Replacements, 5);
}

// A Coalition division with 5 pulses gains one and is set to not engaged. One with 20 keeps both
// its pulses and its mode. The French division's pulses are left alone.
TEST_F(EmptyDay, CoalitionMarchDelay) {
    TDivision& a = Division(1, kCoalition, 0, 5, 5);
    TDivision& b = Division(2, kCoalition, 0, 5, 5);
    TDivision& f = Division(3, kFrance, 0, 5, 5);
    a.MovePulses = 5;
    b.MovePulses = 20;
    f.MovePulses = 5;
    a.CbtMode = b.CbtMode = f.CbtMode = kCbtEngaged;
    GoodMorningStuff();
    EXPECT_EQ(a.MovePulses, 6);
    EXPECT_EQ(a.CbtMode, kCbtNotEngaged);
    EXPECT_EQ(b.MovePulses, 20);
    EXPECT_EQ(b.CbtMode, kCbtEngaged);
    EXPECT_EQ(f.MovePulses, 5);
}

// When the French hold the Coalition entry hex, the entry point moves to town 4 at (14, 9) in a
// campaign started in 1809, or to town 32 at (16, 3) in one started in 1805. A hex held by the
// Coalition or by nobody keeps (7, 7).
TEST_F(EmptyDay, CoalitionEntryPointFallsBackWhenTakenByTheFrench) {
    Town(4, 14, 9, kCoalition);
    Town(32, 16, 3, kCoalition);
    // With every slot in use no wagon can be made, so no wagon draws are needed.
    for (int w = 1; w <= 100; ++w) Game->Wgns[w].Active = true;  // no wagons
    struct Case {
        int startYear;
        int heldBy;
        int ex, ey;
    };
    const Case cases[] = {{1809, kFrance, 14, 9}, {1805, kFrance, 16, 3},
                          {1809, kCoalition, 7, 7}, {1809, 0, 7, 7}};
    for (const Case& c : cases) {
        // Re-activated and moved back to (7, 7) on each pass, because the previous pass may have
        // moved its entry point.
        TArmy& co = Army(2, kCoalition);
        co.EnterPtX = co.EnterPtY = 7;
        (*Map)(7, 7).Side = static_cast<Byte>(c.heldBy);
        Game->Start.Year = static_cast<Word>(c.startYear);
        GoodMorningStuff();
        EXPECT_EQ(co.EnterPtX, c.ex) << c.startYear << " held by " << c.heldBy;
        EXPECT_EQ(co.EnterPtY, c.ey);
    }
}

struct WagonCase {
    const char* name;
    int side;
    int year;
    // The town index of the army's communication centre.
    int commSource;
    // False hands town 9, which every river row except 46's contains, to the Coalition.
    bool lineFrench;
    bool riverHex;
    // The n of both supply draws; base plus the two results gives the load.
    int spread;
    int base;
    int mode;
};

// Slot 1 is inactive but still has a side, and slot 2 is active, so the day's wagon goes into slot
// 3. Its load is base + (spread - 1) + 3, for example French 1809: 30 + 19 + 3 = 52. It is
// attached to the communication centre with no pulses, at the entry hex (6, 8).
TEST_F(EmptyDay, DailyWagonAndItsRiverColumn) {
    const WagonCase cases[] = {
        {"French 1805 by river", kFrance, 1805, 19, true, true, 30, 40, kWagonModeRiver},
        {"French 1809 by river from 47", kFrance, 1809, 47, true, true, 20, 30, kWagonModeRiver},
        {"French 1809 from 46 alone", kFrance, 1809, 46, true, true, 20, 30, kWagonModeRiver},
        {"French, a town of the line lost", kFrance, 1809, 19, false, true, 20, 30, kWagonModeRoad},
        {"French, entry hex off the river", kFrance, 1809, 19, true, false, 20, 30, kWagonModeRoad},
        {"French, centre not on a line", kFrance, 1809, 5, true, true, 20, 30, kWagonModeRoad},
        {"Coalition 1805", kCoalition, 1805, 19, true, true, 20, 20, kWagonModeRoad},
        {"Coalition 1809", kCoalition, 1809, 19, true, true, 30, 40, kWagonModeRoad},
    };
    for (const WagonCase& c : cases) {
        // Every town of the longest river row starts French, so only the case's own change can
        // break the line.
        for (int t : {46, 9, 19, 39, 34, 26, 22, 47, 5}) Town(t, 1, 1, kFrance);
        if (!c.lineFrench) Game->Cities[9].Side = kCoalition;
        for (int w = 1; w <= 100; ++w) Game->Wgns[w] = TSupplyWagon{};
        Game->Wgns[1].Side = kFrance;  // inactive but not free
        Game->Wgns[2].Active = true;   // in use
        // Both headquarters are cleared, and the case's army is then rebuilt at the index equal to
        // its side, so exactly one army makes a wagon.
        Game->ArmyHQ[1] = TArmy{};
        Game->ArmyHQ[2] = TArmy{};
        TArmy& army = Army(c.side, c.side);
        army.EnterPtX = 6;
        army.EnterPtY = 8;
        army.CommSource = static_cast<Byte>(c.commSource);
        (*Map)(6, 8).River[0] = c.riverHex ? 1 : 0;
        Game->Current.Year = static_cast<Word>(c.year);
        // The first draw returns its maximum, spread - 1, and the second returns 3.
        ScriptedDice dice({{c.spread, c.spread - 1}, {c.spread, 3}});
        DiceGuard guard(dice);
        GoodMorningStuff();
        EXPECT_TRUE(dice.exhausted()) << c.name;
        const TSupplyWagon& w = Game->Wgns[3];
        EXPECT_TRUE(w.Active) << c.name;
        EXPECT_EQ(w.Side, c.side) << c.name;
        EXPECT_EQ(w.ArmyBelong, c.side) << c.name;
        EXPECT_EQ(w.Mode, c.mode) << c.name;
        EXPECT_EQ(w.Supplies, c.base + c.spread - 1 + 3) << c.name;
        EXPECT_EQ(w.LX, 6);
        EXPECT_EQ(w.LY, 8);
        EXPECT_EQ(w.AttType, kAttachCommCentre);
        EXPECT_EQ(w.Attach, c.commSource) << c.name;
        EXPECT_EQ(w.Pulses, 0);
        // Only one wagon is made per army per day.
        EXPECT_FALSE(Game->Wgns[4].Active) << c.name;
    }
}

// A French army's daily wagon goes by river when its communication centre
// is one of the river towns below and every town of the centre's row is
// French; the towns outside the row do not matter. Any other centre sends
// it by road however French the country is.
TEST_F(EmptyDay, EveryRiverLineNeedsEachOfItsTownsAndNoOther) {
    // Each communication centre on a river line, mapped to the towns that must all be French for
    // it.
    const std::map<int, std::vector<int>> lines = {
        {9, {46, 9}},
        {19, {46, 9, 19}},
        {22, {46, 9, 19, 39, 34, 26, 22}},
        {26, {46, 9, 19, 39, 34, 26}},
        {34, {46, 9, 19, 39, 34}},
        {39, {46, 9, 19, 39}},
        {46, {46}},
        {47, {46, 9, 19, 39, 34, 26, 22, 47}},
    };
    TArmy& army = Army(1, kFrance);
    army.EnterPtX = 6;
    army.EnterPtY = 8;
    (*Map)(6, 8).River[0] = 1;
    // The day's wagon, drawn by the 1809 French dice; `lost` is the one town
    // of the row in Coalition hands (0 none), and `others` holds every town
    // outside the row.
    const auto wagonMode = [&](int centre, const std::vector<int>& row, int lost, int others) {
        for (int t = 1; t <= 52; ++t) {
            const bool inRow = std::find(row.begin(), row.end(), t) != row.end();
            Town(t, 1, 1, inRow ? (t == lost ? kCoalition : kFrance) : others);
        }
        for (int w = 1; w <= 100; ++w) Game->Wgns[w] = TSupplyWagon{};
        army.CommSource = static_cast<Byte>(centre);
        // French in 1809, since the fixture's year is 1809: two Random(20) draws.
        ScriptedDice dice({{20, 0}, {20, 0}});
        DiceGuard guard(dice);
        GoodMorningStuff();
        EXPECT_TRUE(Game->Wgns[1].Active);
        return static_cast<int>(Game->Wgns[1].Mode);
    };
    // Off-line centres go by road even with every town French. Each on-line centre goes by river
    // with only its own row French, and by road when any single town of the row is lost.
    for (int centre = 1; centre <= 52; ++centre) {
        SCOPED_TRACE("centre " + std::to_string(centre));
        const auto line = lines.find(centre);
        if (line == lines.end()) {
            EXPECT_EQ(wagonMode(centre, {}, 0, kFrance), kWagonModeRoad);
            continue;
        }
        EXPECT_EQ(wagonMode(centre, line->second, 0, kCoalition), kWagonModeRiver);
        for (int lost : line->second) {
            EXPECT_EQ(wagonMode(centre, line->second, lost, kFrance), kWagonModeRoad)
                << "town " << lost << " lost";
        }
    }
}

TEST_F(EmptyDay, NoFreeWagonSlotMeansNoWagonAndNoDraw) {
    // A nonzero entry point, so only the lack of a slot can stop the wagon.
    Army(1, kFrance).EnterPtX = 3;
    // Slots that are inactive but still have a side do not count as free.
    for (int w = 1; w <= 100; ++w) Game->Wgns[w].Side = kCoalition;  // inactive, not free
    ScriptedDice none;
    DiceGuard guard(none);
    GoodMorningStuff();
    EXPECT_EQ(none.used(), 0u);
    for (int w = 1; w <= 100; ++w) EXPECT_FALSE(Game->Wgns[w].Active);
    EXPECT_TRUE(window_.announcements.empty());
}

// An active town's hospital grows by one a day up to the town's Size. A hospital of 0 does not
// start, and an inactive town is left as it is.
TEST_F(EmptyDay, HospitalsGrowUpToTheTownSize) {
    struct Case {
        bool active;
        int hospital, size, expected;
    };
    const Case cases[] = {{true, 1, 3, 2}, {true, 2, 3, 3}, {true, 3, 3, 3},
                          {true, 0, 3, 0}, {false, 1, 3, 1}};
    int t = 10;
    for (const Case& c : cases) {
        TCities& town = Town(t++, 2, 2, kFrance);
        town.Active = c.active;
        town.Hospital = static_cast<Word>(c.hospital);
        town.Size = static_cast<Byte>(c.size);
    }
    GoodMorningStuff();
    t = 10;
    for (const Case& c : cases) EXPECT_EQ(Game->Cities[t++].Hospital, c.expected);
}

// Return of wounded. The division stands at (5, 5); the hospital town 2
// north of it at (5, 3), the communication centre 3 south at (5, 8).
class Wounded : public EmptyDay {
protected:
    // Every wagon slot is taken so that no wagon draws get mixed into the wounded throws. The
    // division is 2 hexes from the hospital town and 3 from the centre. Both towns hold supplies,
    // so a return shows up as one supply taken from the town used.
    Wounded() {
        for (int w = 1; w <= 100; ++w) Game->Wgns[w].Active = true;  // no wagons
        TArmy& fr = Army(1, kFrance);
        fr.HospitalLocn = 20;
        fr.CommSource = 21;
        TCities& h = Town(20, 5, 3, kFrance);
        h.Name.set("Ulm");
        h.Hospital = 1;
        h.Size = 1;
        h.Spls = 10;
        TCities& c = Town(21, 5, 8, kFrance);
        c.Name.set("Augsburg");
        c.Spls = 10;
        TDivision& dv = Division(1, kFrance, 1, 5, 5);
        dv.Crp = 1;
        dv.Wounded = 1;
    }
};

// The first throw adds the two scripted results as drawn (2 + 3 = 5) and must reach the distance +
// 3. The second counts each die one higher (5 + 5 = 10) and must exceed 8. A return moves one
// wounded point back to strength, takes a supply from Ulm, and is announced to the viewing side.
TEST_F(Wounded, HospitalTwoHexesAwayNeedsFiveThenMoreThanEight) {
    // 2 + 3 = 5 reaches d + 3; then 5 + 5 = 10 is above 8.
    ScriptedDice dice({{6, 2}, {6, 3}, {6, 4}, {6, 4}});
    DiceGuard guard(dice);
    GoodMorningStuff();
    EXPECT_TRUE(dice.exhausted());
    EXPECT_EQ(Game->Dvn[1].Wounded, 0);
    EXPECT_EQ(Game->Dvn[1].Strngth, 11);
    EXPECT_EQ(Game->Cities[20].Spls, 9);
    EXPECT_EQ(Game->Cities[21].Spls, 10);
    ASSERT_EQ(window_.announcements.size(), 1u);
    EXPECT_EQ(window_.announcements[0], "1st Division at Ulm recovering wounded.");
}

// The wounded point is still used up even though the strength is already at its cap.
TEST_F(Wounded, AReturningPointNeverWrapsTheStrength) {
    Game->Dvn[1].Strngth = 65535;
    ScriptedDice dice({{6, 2}, {6, 3}, {6, 4}, {6, 4}});
    DiceGuard guard(dice);
    GoodMorningStuff();
    EXPECT_EQ(Game->Dvn[1].Wounded, 0);
    EXPECT_EQ(Game->Dvn[1].Strngth, 65535);
}

// The centre throw counts each die one higher: 6 + 4 - 3 = 7 is above 5. Augsburg pays the supply
// and Ulm keeps its 10.
TEST_F(Wounded, LowFirstThrowTriesTheCommunicationCentre) {
    // 2 + 2 = 4 < 5: the centre at distance 3 needs two dice 1..6 minus 3 above 5.
    ScriptedDice dice({{6, 2}, {6, 2}, {6, 5}, {6, 3}});
    DiceGuard guard(dice);
    GoodMorningStuff();
    EXPECT_TRUE(dice.exhausted());
    EXPECT_EQ(Game->Dvn[1].Wounded, 0);
    EXPECT_EQ(Game->Cities[21].Spls, 9);
    ASSERT_EQ(window_.announcements.size(), 1u);
    EXPECT_EQ(window_.announcements[0], "1st Division at Augsburg recovering wounded.");
}

// Five wounded points, but after four failed attempts no more dice are drawn.
TEST_F(Wounded, EightOrLessEndsTheAttemptAndFourAttemptsAtMost) {
    Game->Dvn[1].Wounded = 5;
    ScriptedDice dice;
    for (int attempt = 0; attempt < 4; ++attempt) {
        dice.Add(6, 5);  // 5 + 5 reaches 5
        dice.Add(6, 5);
        dice.Add(6, 3);  // 4 + 4 = 8: no return, and no try at the centre
        dice.Add(6, 3);
    }
    DiceGuard guard(dice);
    GoodMorningStuff();
    EXPECT_TRUE(dice.exhausted());
    EXPECT_EQ(Game->Dvn[1].Wounded, 5);
    EXPECT_TRUE(window_.announcements.empty());
}

// The hospital town is now French and is skipped without a throw, so the only two dice are the
// centre's, at Linz 2 hexes away.
TEST_F(Wounded, CoalitionDivisionWhoseHospitalWasLostUsesItsCentre) {
    Game->ArmyHQ[1] = TArmy{};
    TArmy& co = Army(2, kCoalition);
    co.HospitalLocn = 20;  // now French
    co.CommSource = 22;
    TCities& c = Town(22, 5, 7, kCoalition);
    c.Name.set("Linz");
    c.Spls = 4;
    TDivision& dv = Game->Dvn[1];
    dv.Side = kCoalition;
    dv.Army = 2;
    // Distance 2: 6 + 2 - 2 = 6 is above 5.
    ScriptedDice dice({{6, 5}, {6, 1}});
    DiceGuard guard(dice);
    GoodMorningStuff();
    EXPECT_TRUE(dice.exhausted());
    EXPECT_EQ(dv.Wounded, 0);
    EXPECT_EQ(c.Spls, 3);
    EXPECT_TRUE(window_.announcements.empty());  // not the viewing side's division
}

// Without a line of communication no dice are drawn. At (5, 12) the hospital is 9 hexes away and
// the centre 4, both beyond reach, so nothing is drawn either.
TEST_F(Wounded, NothingWithoutLineOfCommunicationOrOutOfReach) {
    Game->ArmyHQ[1].NoLOC = true;
    {
        ScriptedDice none;
        DiceGuard guard(none);
        GoodMorningStuff();
        EXPECT_EQ(none.used(), 0u);
    }
    Game->ArmyHQ[1].NoLOC = false;
    Game->Dvn[1].LY = 12;  // 9 from the hospital, 4 from the centre
    ScriptedDice none;
    DiceGuard guard(none);
    GoodMorningStuff();
    EXPECT_EQ(none.used(), 0u);
    EXPECT_EQ(Game->Dvn[1].Wounded, 1);
}

// How far each way reaches: the hospital up to 4 hexes, where the first
// throw must reach the distance + 3 and the second exceed 8; the
// communication centre up to 3 hexes, where two dice minus the distance
// must exceed 5. One wounded point; an attempt that returns none is made
// four times.
TEST_F(Wounded, EachWayReachesItsLastHexAndNoFurther) {
    enum From { kNone, kHospital, kCentre };
    const struct {
        int hospital, centre;  // distances from the division
        std::vector<ScriptedDice::Roll> attempt;
        From from;
    } cases[] = {
        {4, 9, {{6, 3}, {6, 4}, {6, 5}, {6, 2}}, kHospital},        // 7, then 9
        {4, 9, {{6, 3}, {6, 4}, {6, 4}, {6, 2}}, kNone},            // 7, then 8
        {4, 3, {{6, 3}, {6, 3}, {6, 5}, {6, 2}}, kCentre},          // 6, then 9 - 3
        {5, 3, {{6, 5}, {6, 2}}, kCentre},                          // no throw at 5
        {5, 3, {{6, 4}, {6, 2}}, kNone},                            // 8 - 3
        {5, 4, {}, kNone},                                          // neither in reach
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("hospital " + std::to_string(c.hospital) + ", centre " +
                     std::to_string(c.centre));
        TDivision& dv = Game->Dvn[1];
        dv.Wounded = 1;
        dv.Strngth = 10;
        TCities& hospital = Game->Cities[20];
        TCities& centre = Game->Cities[21];
        hospital.Spls = centre.Spls = 10;
        dv.LX = 5;
        dv.LY = 10;
        hospital.LX = centre.LX = 5;
        // Both towns sit in column 5, north and south of the division. The asserts check that the
        // hex distance equals the row offset here.
        hospital.LY = static_cast<Word>(dv.LY - c.hospital);
        centre.LY = static_cast<Word>(dv.LY + c.centre);
        ASSERT_EQ(Distance(hospital.LX, hospital.LY, dv.LX, dv.LY), c.hospital);
        ASSERT_EQ(Distance(centre.LX, centre.LY, dv.LX, dv.LY), c.centre);
        ScriptedDice dice;
        for (int a = 0; a < (c.from == kNone ? 4 : 1); ++a)
            for (const ScriptedDice::Roll& r : c.attempt) dice.Add(r.n, r.result);
        DiceGuard guard(dice);
        GoodMorningStuff();
        EXPECT_EQ(dv.Wounded, c.from == kNone ? 1 : 0);
        EXPECT_EQ(dv.Strngth, c.from == kNone ? 10 : 11);
        EXPECT_EQ(hospital.Spls, c.from == kHospital ? 9 : 10);
        EXPECT_EQ(centre.Spls, c.from == kCentre ? 9 : 10);
    }
}

// In play by email the text is not announced; it is stored in the first message slot, marked with
// the division's side.
TEST_F(Wounded, PlayByEmailStoresTheTextForTheDivisionsSide) {
    Game->PBEM = true;
    ScriptedDice dice({{6, 2}, {6, 3}, {6, 4}, {6, 4}});
    DiceGuard guard(dice);
    GoodMorningStuff();
    EXPECT_TRUE(window_.announcements.empty());
    EXPECT_TRUE(Game->MsgList[1].Active);
    EXPECT_EQ(Game->MsgList[1].Side, kFrance);
    EXPECT_EQ(Game->MsgList[1].MsgPlayback.str(), "1st Division at Ulm recovering wounded.");
}

// A rest order becomes the rest day and the order is cleared. The text is shown only for a corps
// of the viewing side whose fog is not full. Side 2 calls it a column in 1805, while side 1 calls
// it a corps in both years.
TEST_F(EmptyDay, RestDaysAndTheirTexts) {
    struct Case {
        int curSide, year, corpsSide, fog;
        bool orderRest;
        const char* text;  // nullptr: nothing shown
    };
    const Case cases[] = {
        {1, 1809, 1, kFogEnemy, true, "Corps under Davout is resting"},
        {2, 1805, 2, kFogMinimal, true, "Column under Davout is resting"},
        {2, 1809, 2, kFogMinimal, true, "Corps under Davout is resting"},
        {1, 1805, 1, kFogEnemy, true, "Corps under Davout is resting"},
        {1, 1809, 1, kFogFull, true, nullptr},
        {1, 1809, 2, kFogEnemy, true, nullptr},
        {1, 1809, 1, kFogEnemy, false, nullptr},
    };
    Game->Ldrs[2].Name.set("Davout");
    for (const Case& c : cases) {
        window_.announcements.clear();
        CurSide = static_cast<Word>(c.curSide);
        Game->Current.Year = static_cast<Word>(c.year);
        Game->Sides[c.corpsSide].Fog = static_cast<Word>(c.fog);
        TCorps& corps = Game->CrpsHQ[1];
        corps.Active = true;
        corps.Side = static_cast<Byte>(c.corpsSide);
        corps.Leader = 2;
        corps.OrderRest = c.orderRest;
        // Preset to the opposite value, so each case shows that the flag is overwritten from the
        // order.
        corps.RestDay = !c.orderRest;
        GoodMorningStuff();
        EXPECT_EQ(static_cast<bool>(corps.RestDay), c.orderRest);
        EXPECT_FALSE(corps.OrderRest);
        if (c.text) {
            ASSERT_EQ(window_.announcements.size(), 1u);
            EXPECT_EQ(window_.announcements[0], c.text);
        } else {
            EXPECT_TRUE(window_.announcements.empty());
        }
    }
}

}  // namespace
}  // namespace talvar
