// Divisions on the real 1809 scenario, run without a window: a French corps
// ordered to a town ten road hexes away gets there, and five whole days
// leave every division on a hex of the map.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/records/dice.h"
#include "engine/records/gamefiles.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/map/route_services.h"
#include "conduct/sequencer.h"
#include "engine/records/window.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/corps_orders.h"
#include "tests/support/recording_window.h"
#include "tests/support/shipped_scenario.h"

namespace talvar {
namespace {

namespace fs = std::filesystem;

class Scenario1809 : public ::testing::Test {
protected:
    void SetUp() override {
        if (!scenario_.built()) GTEST_SKIP() << "the game data has not been built";
        std::string error;
        ASSERT_TRUE(scenario_.Load(error)) << error;
        Randomize(1809);
        CurSide = 1;
        Game->Sides[1].Control = true;
        Game->Sides[2].Control = false;
        Game->Sides[1].Fog = kFogFull;  // no announcements to wait for
        Game->Sides[2].Fog = kFogFull;
    }

    void RunDay() {
        StartOrders();
        EndOrdersBtnClick();
        EXPECT_GT(RunMovementTicks(), 0);
    }

    test::ShippedScenario scenario_{test::ShippedGameData()};
    test::RecordingWindow window_;
    WindowGuard window_guard_{window_};
};

// A French corps on the map, and a town whose road route from the corps'
// hex is ten hexes long (the nearest length to ten when none is exactly).
bool PickCorpsAndTown(int& corps, int& town) {
    int best = 1000;
    corps = town = 0;
    for (int c = 1; c <= 22; ++c) {
        const TCorps& k = Game->CrpsHQ[c];
        if (!k.Active || k.Side != kFrance || k.EntryTurn != 0 || k.LX == 0) continue;
        for (int t = 1; t <= 52; ++t) {
            const TCities& city = Game->Cities[t];
            if (!city.Active || city.LX == 0) continue;
            const int len = TraceCheckRoad(k.LX, k.LY, city.LX, city.LY, kFrance);
            if (!TrFound || len == 0) continue;
            const int off = len > 10 ? len - 10 : 10 - len;
            if (off < best) best = off, corps = c, town = t;
        }
    }
    return corps != 0;
}

TEST_F(Scenario1809, CorpsReachesATownTenRoadHexesAway) {
    int corps = 0, town = 0;
    ASSERT_TRUE(PickCorpsAndTown(corps, town));
    const TCities& city = Game->Cities[town];
    TCorps& k = Game->CrpsHQ[corps];
    const int roadLength = TraceCheckRoad(k.LX, k.LY, city.LX, city.LY, kFrance);

    // The army's order reaches the corps headquarters at once.
    ASSERT_NE(test::SendCorpsOrder(corps, k.LX, k.LY, city.LX, city.LY, kUrgencyQuick,
                                   kCrpStanceHold),
              0);

    // The corps needs most of the first day to pass the order on to its
    // divisions by messenger. After that a division marching on the road
    // waits two to four hours after each step and acts on every other hour,
    // its wait counting down one hour at a time on the dice: about three road
    // hexes a day, so ten hexes take some five days. A division that has
    // strayed out of reach of the corps' train on the first evening goes
    // hungry, and the headquarters turns back to it before the corps marches
    // on: up to three days more. Ten leave room for that and the dice.
    constexpr int kDaysAllowed = 10;
    int arrivedOnDay = 0;
    for (int day = 1; day <= kDaysAllowed && arrivedOnDay == 0; ++day) {
        RunDay();
        for (int i = 1; i <= 105; ++i) {
            const TDivision& d = Game->Dvn[i];
            if (d.Active && d.Crp == corps && d.LX == city.LX && d.LY == city.LY)
                arrivedOnDay = day;
        }
    }
    std::printf("corps %d to %s (%d road hexes): first division there on day %d\n", corps,
                city.Name.str().c_str(), roadLength, arrivedOnDay);
    EXPECT_NE(arrivedOnDay, 0) << "no division of corps " << corps << " reached "
                               << city.Name.str() << " within " << kDaysAllowed << " days";
}

TEST_F(Scenario1809, FiveDaysLeaveEveryDivisionOnTheMap) {
    // Every French corps is sent towards the first Coalition town.
    Word tx = 0, ty = 0;
    ASSERT_TRUE(test::FirstTownOf(kCoalition, tx, ty));
    for (int c = 1; c <= 22; ++c) {
        const TCorps& k = Game->CrpsHQ[c];
        if (!k.Active || k.Side != kFrance || k.LX == 0 || k.EntryTurn != 0) continue;
        ASSERT_NE(test::SendCorpsOrder(c, k.LX, k.LY, tx, ty, kUrgencyRegular, kCrpStanceEngage), 0);
    }

    double total = 0;
    for (int day = 1; day <= 5; ++day) {
        const auto start = std::chrono::steady_clock::now();
        RunDay();
        const double ms = std::chrono::duration<double, std::milli>(
                              std::chrono::steady_clock::now() - start)
                              .count();
        total += ms;
        for (int i = 1; i <= 105; ++i) {
            const TDivision& d = Game->Dvn[i];
            if (!d.Active) continue;
            EXPECT_TRUE(d.LX >= 1 && d.LX <= Game->EndX && d.LY >= 1 && d.LY <= Game->EndY)
                << "day " << day << ": division " << i << " at " << d.LX << "," << d.LY;
        }
    }
    std::printf("five days of 1809: %.1f ms a day\n", total / 5);
}

}  // namespace
}  // namespace talvar
