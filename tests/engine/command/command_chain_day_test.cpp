// Two days of the real 1809 scenario with orders to three corps, run
// without a window: on the first day the orders reach their corps at once,
// on the second they ride; corps pass orders to their divisions, which close
// on the objective, and no messenger is ever left without an addressee.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/records/gamefiles.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/command/messengers.h"
#include "conduct/sequencer.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/corps_orders.h"
#include "tests/support/shipped_scenario.h"

namespace talvar {
namespace {

int ActiveMessengers() {
    int n = 0;
    for (int i = 1; i <= kMessengerSlots; ++i) n += Game->Messenger[i].Active ? 1 : 0;
    return n;
}

// Every messenger in use has exactly one addressee, and it exists.
void ExpectMessengersAddressed() {
    for (int i = 1; i <= kMessengerSlots; ++i) {
        const TMessenger& m = Game->Messenger[i];
        if (!m.Active) continue;
        const int targets = (m.ToDvn != 0) + (m.ToCorps != 0) + (m.ToCity != 0);
        EXPECT_EQ(targets, 1) << "messenger " << i;
        EXPECT_LE(m.ToDvn, 105);
        EXPECT_LE(m.ToCorps, 22);
        EXPECT_LE(m.ToCity, 52);
        EXPECT_NE(m.LX, 0) << "messenger " << i;
        EXPECT_NE(m.LY, 0) << "messenger " << i;
    }
}

// An order from the army headquarters to corps c, riding from the army's hex.
Word SendFromArmy(int army, int c, Word ox, Word oy) {
    const TArmy& a = Game->ArmyHQ[army];
    return test::SendCorpsOrder(c, a.LX, a.LY, ox, oy, kUrgencyQuick, kCrpStanceEngage);
}

TEST(CommandChainDay, OrdersToThreeCorpsOfThe1809Scenario) {
    test::HeadlessScenario scenario("1809");
    if (!scenario.built()) GTEST_SKIP() << "the game data has not been built";
    std::string error;
    ASSERT_TRUE(scenario.Start(kFogEnemy, kFogFull, error)) << error;

    // The French army orders three of its corps towards the first Coalition town.
    int army = 0;
    for (int a = 1; a <= 2; ++a)
        if (Game->ArmyHQ[a].Side == kFrance && Game->ArmyHQ[a].LX != 0) army = a;
    ASSERT_NE(army, 0);
    Word tx = 0, ty = 0;
    ASSERT_TRUE(test::FirstTownOf(kCoalition, tx, ty));
    struct Ordered {
        int corps;
        Word slot;
        long startDistance;  // of its divisions to the objective
    };
    std::vector<Ordered> ordered;
    for (int c = 1; c <= 22 && ordered.size() < 3; ++c) {
        const TCorps& k = Game->CrpsHQ[c];
        if (!k.Active || k.Side != kFrance || k.LX == 0 || k.EntryTurn != 0) continue;
        const TArmy& a = Game->ArmyHQ[army];
        if (Distance(k.LX, k.LY, a.LX, a.LY) < 2 || test::DivisionsDistance(c, tx, ty) == 0) continue;
        const Word slot = SendFromArmy(army, c, tx, ty);
        ASSERT_NE(slot, 0);
        ordered.push_back({c, slot, test::DivisionsDistance(c, tx, ty)});
    }
    ASSERT_EQ(ordered.size(), 3u);

    // Right after the first hour's messenger movement of a day: where each
    // watched messenger stands (0, 0 once it has been accepted).
    std::vector<Word> watched;
    std::vector<std::pair<Word, Word>> firstHour;
    SetDayStepObserver([&](const char* step, int) {
        if (std::string(step) != "MoveReports" || Pulse != 1) return;
        firstHour.clear();
        for (Word slot : watched) {
            const TMessenger& m = Game->Messenger[slot];
            firstHour.emplace_back(m.Active ? m.LX : Word{0}, m.Active ? m.LY : Word{0});
        }
    });

    // Day 1: every order reaches its corps within the first hour.
    for (const Ordered& o : ordered) watched.push_back(o.slot);
    StartOrders();
    EndOrdersBtnClick();
    EXPECT_GT(RunMovementTicks(), 0);
    ExpectMessengersAddressed();
    ASSERT_EQ(firstHour.size(), ordered.size());
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        const Word x = firstHour[i].first, y = firstHour[i].second;
        const TCorps& k = Game->CrpsHQ[ordered[i].corps];
        EXPECT_TRUE(x == 0 || Distance(x, y, k.StartX, k.StartY) == 0)
            << "the order to corps " << ordered[i].corps << " was at " << x << "," << y;
        EXPECT_TRUE(k.Actv) << "corps " << ordered[i].corps;
        EXPECT_EQ(k.OX[1], tx);
        EXPECT_EQ(k.OY[1], ty);
    }
    const int day1 = ActiveMessengers();

    // Day 2: an order to a corps two or more hexes from the army rides;
    // after the first hour it has moved one hex at most.
    const TArmy& a = Game->ArmyHQ[army];
    int farCorps = 0;
    for (int c = 1; c <= 22 && farCorps == 0; ++c) {
        const TCorps& k = Game->CrpsHQ[c];
        if (k.Active && k.Side == kFrance && k.LX != 0 && k.EntryTurn == 0 &&
            Distance(k.LX, k.LY, a.LX, a.LY) >= 3)
            farCorps = c;
    }
    ASSERT_NE(farCorps, 0);
    StartOrders();
    const Word ax = a.LX, ay = a.LY;
    const Word slot = SendFromArmy(army, farCorps, Game->CrpsHQ[farCorps].LX,
                                   Game->CrpsHQ[farCorps].LY);
    ASSERT_NE(slot, 0);
    watched.assign(1, slot);
    EndOrdersBtnClick();
    EXPECT_GT(RunMovementTicks(), 0);
    SetDayStepObserver(nullptr);
    ExpectMessengersAddressed();
    ASSERT_EQ(firstHour.size(), 1u);
    ASSERT_NE(firstHour[0].first, 0) << "the order of day 2 was accepted in the first hour";
    EXPECT_LE(Distance(firstHour[0].first, firstHour[0].second, ax, ay), 1);

    // By the end of day 2 the ordered corps' divisions have closed on the
    // objective.
    for (const Ordered& o : ordered) {
        EXPECT_LT(test::DivisionsDistance(o.corps, tx, ty), o.startDistance) << "corps " << o.corps;
    }
    std::printf("active messengers at the end of day 1: %d, of day 2: %d\n", day1,
                ActiveMessengers());
}

}  // namespace
}  // namespace talvar
