// Thirty days of the real 1809 scenario, run without a window, with the
// computer running the supply of both sides (the Coalition's as its own, the
// French player's handed over): wagons come and go, freed slots are taken
// again, and the wagon table never fills.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/day/computer_supply.h"
#include "engine/records/globals.h"
#include "conduct/sequencer.h"
#include "engine/day/supply.h"
#include "tests/support/shipped_scenario.h"

namespace talvar {
namespace {

// Watches the wagon table between the day's steps.
struct WagonWatch {
    bool inUse[kWagonSlots + 1] = {};
    bool usedBefore[kWagonSlots + 1] = {};
    int mostInUse = 0;
    int made = 0;    // slots seen taking a new wagon
    int reused = 0;  // of those, slots that had held a wagon before

    void Sample() {
        int n = 0;
        for (int i = 1; i <= kWagonSlots; ++i) {
            const TSupplyWagon& w = Game->Wgns[i];
            const bool now = !IsFreeWagon(w);
            if (now && !inUse[i]) {
                ++made;
                if (usedBefore[i]) ++reused;
                usedBefore[i] = true;
            }
            inUse[i] = now;
            n += now ? 1 : 0;
            if (w.Active) {
                EXPECT_NE(w.Attach, 0) << "wagon " << i;
                EXPECT_TRUE(w.Side == kFrance || w.Side == kCoalition) << "wagon " << i;
            }
        }
        mostInUse = std::max(mostInUse, n);
    }
};

TEST(SupplyCampaign, ThirtyDaysOf1809KeepTheWagonTableFromFilling) {
    test::HeadlessScenario scenario("1809");
    if (!scenario.built()) GTEST_SKIP() << "the game data has not been built";
    std::string error;
    ASSERT_TRUE(scenario.Start(kFogEnemy, kFogEnemy, error)) << error;
    Game->Sides[kFrance].SupplyControl = true;

    WagonWatch watch;
    // Wagons are made and freed by the start of day, the wagon hours and the
    // end of day: the table is looked at before each of these steps and
    // before each hour.
    SetDayStepObserver([&watch](const char* step, int) {
        const std::string s = step;
        if (s == "GoodMorningStuff" || s == "SupplyMovement" || s == "BrigadeSupplyPhase" ||
            s == "CorpsSupplyPhase" || s == "CampaignTickerTimer" || s == "EndOfTurn")
            watch.Sample();
    });
    constexpr int kDays = 30;
    int days = 0;
    for (int day = 1; day <= kDays && !Game->GameOver; ++day, ++days) {
        // The computer's supply decisions of the day's thinking.
        ArmySupplyCheck(kCoalition);
        AISupplyPhase(kCoalition);
        AIHospitalPhase(kCoalition);
        AISupplyPhase(kFrance);
        watch.Sample();
        StartOrders();
        EndOrders();  // the orders phase's end without its automatic save
        ASSERT_GT(RunMovementTicks(), 0) << "day " << day;
    }
    SetDayStepObserver(nullptr);
    watch.Sample();

    EXPECT_EQ(days, kDays);
    EXPECT_LT(watch.mostInUse, kWagonSlots);
    EXPECT_GT(watch.reused, 0);
    RecordProperty("MostWagonsInUse", watch.mostInUse);
    RecordProperty("WagonsMade", watch.made);
    RecordProperty("SlotsReused", watch.reused);
    std::printf("%d days of 1809: at most %d of %d wagon slots in use, %d wagons made, %d in "
                "slots freed before\n",
                days, watch.mostInUse, kWagonSlots, watch.made, watch.reused);
}

}  // namespace
}  // namespace talvar
