// A whole day of the real 1809 scenario with orders to three corps, run
// without a window: the messengers ride, are accepted or wait, corps pass
// orders to their divisions, and no messenger is ever left without an
// addressee.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/dice.h"
#include "engine/gamefiles.h"
#include "engine/globals.h"
#include "engine/messengers.h"
#include "engine/sequencer.h"
#include "engine/window.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/recording_window.h"
#include "tests/support/shipped_scenario.h"

namespace talvar {
namespace {

namespace fs = std::filesystem;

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

TEST(CommandChainDay, OrdersToThreeCorpsOfThe1809Scenario) {
    test::ShippedScenario scenario(fs::path(TALVAR_BINARY_DIR) / "gamedata");
    if (!scenario.built()) GTEST_SKIP() << "the game data has not been built";
    std::string error;
    ASSERT_TRUE(scenario.Load(error)) << error;

    test::RecordingWindow window;
    WindowGuard windowGuard(window);
    Randomize(1809);
    CurSide = 1;
    Game->Sides[1].Control = true;
    Game->Sides[2].Control = false;
    Game->Sides[1].Fog = kFogEnemy;
    Game->Sides[2].Fog = kFogFull;

    // The French army orders three of its corps towards the first Coalition town.
    int army = 0;
    for (int a = 1; a <= 2; ++a)
        if (Game->ArmyHQ[a].Side == kFrance && Game->ArmyHQ[a].LX != 0) army = a;
    ASSERT_NE(army, 0);
    Word tx = 0, ty = 0;
    for (int t = 1; t <= 52 && tx == 0; ++t)
        if (Game->Cities[t].Active && Game->Cities[t].Side == kCoalition) {
            tx = Game->Cities[t].LX;
            ty = Game->Cities[t].LY;
        }
    ASSERT_NE(tx, 0);
    int sent = 0;
    for (int c = 1; c <= 22 && sent < 3; ++c) {
        const TCorps& k = Game->CrpsHQ[c];
        if (!k.Active || k.Side != kFrance || k.LX == 0 || k.EntryTurn != 0) continue;
        const Word slot = GetAvailableMessenger(kFrance);
        ASSERT_NE(slot, 0);
        TMessenger& m = Game->Messenger[slot];
        m.Active = true;
        m.Side = kFrance;
        m.LX = Game->ArmyHQ[army].LX;
        m.LY = Game->ArmyHQ[army].LY;
        m.FromArmy = static_cast<Byte>(army);
        m.ToCorps = static_cast<Byte>(c);
        m.OX = tx;
        m.OY = ty;
        m.Urgency = 6;
        m.NewStance = kCrpStanceEngage;
        ++sent;
    }
    ASSERT_EQ(sent, 3);

    StartOrders();
    EndOrdersBtnClick();
    const int ticks = RunMovementTicks();
    EXPECT_GT(ticks, 0);
    ExpectMessengersAddressed();
    int ordered = 0;
    for (int c = 1; c <= 22; ++c) ordered += Game->CrpsHQ[c].Actv ? 1 : 0;
    EXPECT_GE(ordered, 1);
    RecordProperty("ActiveMessengersDay1", ActiveMessengers());
    const int day1 = ActiveMessengers();

    // The second day: orders no longer arrive at once; the corps keep
    // passing theirs on to their divisions.
    StartOrders();
    EndOrdersBtnClick();
    EXPECT_GT(RunMovementTicks(), 0);
    ExpectMessengersAddressed();
    RecordProperty("ActiveMessengersDay2", ActiveMessengers());
    std::printf("active messengers at the end of day 1: %d, of day 2: %d; corps with orders: %d\n",
                day1, ActiveMessengers(), ordered);
}

}  // namespace
}  // namespace talvar
