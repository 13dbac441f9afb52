// Messengers: slots, the hourly ride, delivery and acceptance, lapse, town
// orders and the travel-time estimate.
#include <gtest/gtest.h>

#include "engine/command/corps_command.h"
#include "engine/records/globals.h"
#include "engine/command/messengers.h"
#include "engine/records/messages.h"
#include "engine/map/trace.h"
#include "tests/support/map_fixture.h"
#include "tests/support/recording_window.h"
#include "tests/support/scripted_dice.h"

namespace talvar {
namespace {

using test::DiceGuard;
using test::MapFixture;
using test::RecordingWindow;
using test::ScriptedDice;

// A clear 20 x 15 map, day 2, France played here at fog 1; corps 1 French
// at (5,8), corps 2 Coalition at (12,8), both easy to convince.
class MessengerTest : public ::testing::Test {
protected:
    // Day 2 is set because on day 1 an order is delivered at once, without the ride.
    MessengerTest() : guard_(window_) {
        g().DayNbr = 2;
        g().Sides[1].Fog = kFogMinimal;
        g().Sides[2].Fog = kFogMinimal;
        g().Sides[1].Control = true;
        CurSide = 1;
        Pulse = 1;
        AddCorps(1, kFrance, 5, 8);
        AddCorps(2, kCoalition, 12, 8);
        g().Ldrs[1].Name.set("Davout");
        g().CrpsHQ[1].Leader = 1;
    }

    TGame& g() { return fx_.game(); }

    // Admin 10 lets an acceptance roll of two dice at 0 pass in the tests below. A test lowers
    // Admin to make an order be refused.
    void AddCorps(int c, int side, int x, int y) {
        TCorps& k = g().CrpsHQ[c];
        k.Active = true;
        k.Side = static_cast<Byte>(side);
        k.LX = static_cast<Word>(x);
        k.LY = static_cast<Word>(y);
        k.Admin = 10;
        k.CrpStance = kCrpStanceHold;
        k.BreakPt = 20;
    }

    // A messenger of `side` at (x, y) carrying an order to corps `c`.
    TMessenger& SendToCorps(int slot, int side, int c, int x, int y) {
        // The objective's x of 9 is what shows up in the corps' OX[1] once the order is accepted.
        TMessenger& m = g().Messenger[slot];
        m.Active = true;
        m.Side = static_cast<Byte>(side);
        m.LX = static_cast<Word>(x);
        m.LY = static_cast<Word>(y);
        m.ToCorps = static_cast<Byte>(c);
        // The sending army number equals the side number: army 1 for France, army 2 for the
        // Coalition.
        m.FromArmy = static_cast<Byte>(side);
        m.OX = 9;
        m.OY = 9;
        m.Urgency = 4;
        return m;
    }

    MapFixture fx_{20, 15};
    // Declared before guard_, so the recording window exists when guard_ is built from it and the
    // texts of the town orders land in messages.
    RecordingWindow window_;
    WindowGuard guard_;
};

// Slot 1 belongs to the other side, and slot 2 is inactive but still has a side, so slot 3 is the
// lowest free slot. Its age is reset while slot 4's is untouched, and it stays inactive.
TEST_F(MessengerTest, GetAvailableMessengerTakesLowestFreeSlotWhateverTheSide) {
    g().Messenger[1].Active = true;
    g().Messenger[1].Side = 2;
    g().Messenger[2].Side = 1;  // inactive but still owned: not free
    g().Messenger[3].TurnsInOp = 44;
    g().Messenger[4].TurnsInOp = 55;
    EXPECT_EQ(GetAvailableMessenger(1), 3);
    EXPECT_EQ(g().Messenger[3].TurnsInOp, 0);
    EXPECT_EQ(g().Messenger[4].TurnsInOp, 55);
    EXPECT_FALSE(g().Messenger[3].Active);  // the caller fills it
}

// With every slot active and sides alternating, neither side gets a slot (0 is returned) and no
// age is reset.
TEST_F(MessengerTest, FullTableGivesNoSlotAndChangesNothing) {
    for (int i = 1; i <= kMessengerSlots; ++i) {
        g().Messenger[i].Active = true;
        g().Messenger[i].Side = static_cast<Byte>(1 + i % 2);
        g().Messenger[i].TurnsInOp = 7;
    }
    EXPECT_EQ(GetAvailableMessenger(1), 0);
    EXPECT_EQ(GetAvailableMessenger(2), 0);
    for (int i = 1; i <= kMessengerSlots; ++i) ASSERT_EQ(g().Messenger[i].TurnsInOp, 7);
}

// Location, addressees, age and the division list are cleared, while MarchToGuns, BridgeNumber,
// NewDepot and the route survive. Slot 0 is taken as no messenger.
TEST_F(MessengerTest, WipeOutKeepsWhatEverySenderSetsItself) {
    TMessenger& m = SendToCorps(5, 1, 1, 3, 3);
    m.MarchToGuns = true;
    m.BridgeNumber = 4;
    m.NewDepot = 7;
    m.Route[1] = 3;
    m.Dvns[12] = 9;
    m.TurnsInOp = 30;
    WipeOutMessenger(5);
    EXPECT_FALSE(m.Active);
    EXPECT_EQ(m.Side, 0);
    EXPECT_EQ(m.ToCorps, 0);
    EXPECT_EQ(m.LX, 0);
    EXPECT_EQ(m.TurnsInOp, 0);
    EXPECT_EQ(m.Dvns[12], 0);
    EXPECT_TRUE(m.MarchToGuns);
    EXPECT_EQ(m.BridgeNumber, 4);
    EXPECT_EQ(m.NewDepot, 7);
    EXPECT_EQ(m.Route[1], 3);
    WipeOutMessenger(0);  // none: nothing happens
}

// A messenger set out in a slot freed before starts from its own hex with no
// bridge of the last one's; what only some senders set stays for them.
TEST_F(MessengerTest, StartMessengerSetsOutFromItsHexWithoutTheLastOnesBridge) {
    // The old messenger's bridge and depot survive WipeOutMessenger. StartMessenger then clears
    // the bridge but not the depot.
    TMessenger& old = SendToCorps(1, 1, 1, 3, 3);
    old.BridgeNumber = 4;
    old.NewDepot = 7;
    WipeOutMessenger(1);
    ASSERT_EQ(StartMessenger(kCoalition, 6, 2), 1);
    const TMessenger& m = g().Messenger[1];
    EXPECT_TRUE(m.Active);
    EXPECT_EQ(m.Side, kCoalition);
    EXPECT_EQ(m.LX, 6);
    EXPECT_EQ(m.LY, 2);
    EXPECT_EQ(m.FromArmy + m.FromCorps + m.ToDvn + m.ToCorps + m.ToCity, 0);
    EXPECT_EQ(m.Other, 0);
    EXPECT_EQ(m.BridgeNumber, 0);
    EXPECT_EQ(m.NewDepot, 7);

    // Once slot 1 is taken again and slots 2 onward are active, StartMessenger returns 0.
    for (int i = 2; i <= kMessengerSlots; ++i) g().Messenger[i].Active = true;
    EXPECT_EQ(StartMessenger(kFrance, 6, 2), 0);
}

// As with a messenger, the route stays behind in the freed wagon record.
TEST_F(MessengerTest, WipeSuppliesFreesTheWagonAndKeepsItsRoute) {
    TSupplyWagon& w = g().Wgns[3];
    w.Active = true;
    w.Side = 2;
    w.Supplies = 100;
    w.Attach = 4;
    w.Route[1] = 2;
    WipeSupplies(3);
    EXPECT_FALSE(w.Active);
    EXPECT_EQ(w.Side, 0);
    EXPECT_EQ(w.Supplies, 0);
    EXPECT_EQ(w.Attach, 0);
    EXPECT_EQ(w.Route[1], 2);
}

// The chance of a step: a draw of 0..99 at most 67, then a die of at least 1
// (France) or 2 (Coalition).
struct MoveCase {
    int side;
    // The percentile draw, 0 to 99.
    int percent;
    int die;  // -1: no die is drawn
    // Whether the messenger ends the hour one row further south.
    bool moves;
};

class MessengerMoveChance : public MessengerTest,
                            public ::testing::WithParamInterface<MoveCase> {};

// The messenger starts six rows north of its corps in the same column, so a step puts it on row 3.
// Its age counts the hour whether or not it moved. Each case's route runs straight south in
// direction 4, so Route[1] is 4 either way.
TEST_P(MessengerMoveChance, StepsOnlyOnBothRolls) {
    const MoveCase c = GetParam();
    const int corps = c.side == kFrance ? 1 : 2;
    const int cx = g().CrpsHQ[corps].LX;
    TMessenger& m = SendToCorps(1, c.side, corps, cx, 2);
    ScriptedDice dice;
    dice.Add(100, c.percent);
    if (c.die >= 0) dice.Add(6, c.die);
    DiceGuard dg(dice);
    MessengerMovement();
    EXPECT_TRUE(dice.exhausted());
    EXPECT_EQ(m.LY, c.moves ? 3 : 2);
    EXPECT_EQ(m.LX, cx);
    EXPECT_EQ(m.TurnsInOp, 1);
    // The route planned this hour, advanced by the step taken.
    EXPECT_EQ(m.Route[1], 4);
}

// France steps on a die of 1 but not on 0, while the Coalition needs 2. A draw of 68 or 99 fails
// the first roll, and no die is drawn at all.
INSTANTIATE_TEST_SUITE_P(Rolls, MessengerMoveChance,
                         ::testing::Values(MoveCase{kFrance, 67, 1, true},
                                           MoveCase{kCoalition, 67, 1, false},
                                           MoveCase{kCoalition, 67, 2, true},
                                           MoveCase{kFrance, 67, 0, false},
                                           MoveCase{kFrance, 68, -1, false},
                                           MoveCase{kCoalition, 99, -1, false}));

// Each hour scripts a draw of 0 and a die of 5, so every roll steps, and after two hours the
// messenger is on row 7, one short. The third step lands on the corps, which accepts at once with
// 0 + 0 against Admin 10. The slot is then freed, the x of 9 is in OX[1] and the corps is marked
// active.
TEST_F(MessengerTest, DeliveredThreeRoadHexesAwayAtTheThirdHour) {
    int x = 5, y = 5;
    fx_.RoadPath(x, y, 4, 3);  // (5,5) to (5,8), the corps' hex
    ASSERT_EQ(y, 8);
    TMessenger& m = SendToCorps(1, kFrance, 1, 5, 5);
    ScriptedDice dice;
    for (int h = 0; h < 3; ++h) {
        dice.Add(100, 0);
        dice.Add(6, 5);
    }
    dice.Add(6, 0);  // acceptance: 0 + 0 against Admin 10
    dice.Add(6, 0);
    DiceGuard dg(dice);
    for (Pulse = 1; Pulse <= 2; ++Pulse) MessengerMovement();
    EXPECT_TRUE(m.Active);
    EXPECT_EQ(m.LY, 7);
    EXPECT_EQ(m.TurnsInOp, 2);
    MessengerMovement();
    EXPECT_TRUE(dice.exhausted());
    EXPECT_FALSE(m.Active);  // accepted and freed
    EXPECT_EQ(g().CrpsHQ[1].OX[1], 9);
    EXPECT_TRUE(g().CrpsHQ[1].Actv);
}

// On day 1 the messenger at (15,2) is not moved at all. Only the two acceptance dice are drawn, 1
// + 2 against Admin 10.
TEST_F(MessengerTest, OnTheFirstDayAnOrderArrivesAndIsTriedAtOnce) {
    g().DayNbr = 1;
    TMessenger& m = SendToCorps(1, kFrance, 1, 15, 2);
    ScriptedDice dice({{6, 1}, {6, 2}});  // acceptance only: no movement rolls
    DiceGuard dg(dice);
    MessengerMovement();
    EXPECT_TRUE(dice.exhausted());
    EXPECT_FALSE(m.Active);
    EXPECT_EQ(g().CrpsHQ[1].OX[1], 9);
}

// A refused messenger keeps its slot and ages one hour. In the next hour the corps is a row
// further south; the messenger draws 10 and a die of 3, steps onto it, and the second try, 0 + 0,
// is accepted.
TEST_F(MessengerTest, RefusedOrderWaitsAndFollowsItsCorps) {
    TCorps& k = g().CrpsHQ[1];
    k.Admin = 0;
    TMessenger& m = SendToCorps(1, kFrance, 1, 5, 8);
    ScriptedDice dice({{6, 3}, {6, 3}});  // 6 > Admin 0: refused
    {
        DiceGuard dg(dice);
        MessengerMovement();
    }
    EXPECT_TRUE(dice.exhausted());
    EXPECT_TRUE(m.Active);
    EXPECT_EQ(m.TurnsInOp, 1);
    EXPECT_FALSE(k.Actv);

    k.LY = 9;  // the corps marches on
    k.Admin = 10;
    ScriptedDice again({{100, 10}, {6, 3}, {6, 0}, {6, 0}});
    DiceGuard dg(again);
    MessengerMovement();
    EXPECT_TRUE(again.exhausted());
    EXPECT_FALSE(m.Active);
    EXPECT_TRUE(k.Actv);
}

// Lapse: a messenger to a division is freed when its age passes 96 hours,
// one to a corps or a town when it passes 120.
struct LapseCase {
    int target;  // 1 division, 2 corps, 3 town
    // The age before this hour's MessengerMovement.
    Word ageBefore;
    bool freed;
};

class MessengerLapse : public MessengerTest, public ::testing::WithParamInterface<LapseCase> {};

// The messenger at (2,2) draws 99, so it does not step, and then the lapse test runs. A division's
// messenger aged 95 survives and counts to 96, and one aged 96 is freed. For a corps or a town the
// same happens at 119 and 120.
TEST_P(MessengerLapse, AgeDecides) {
    const LapseCase c = GetParam();
    // Every addressee within a messenger's reach: each case plans a route and
    // rolls its move chance before the lapse test.
    fx_.PlaceDivision(7, kFrance, 6, 9);
    g().Cities[3].Active = true;
    g().Cities[3].LX = 6;
    g().Cities[3].LY = 9;
    g().Cities[3].Side = kFrance;
    TMessenger& m = SendToCorps(1, kFrance, 1, 2, 2);
    m.ToCorps = 0;
    if (c.target == 1) m.ToDvn = 7;
    if (c.target == 2) m.ToCorps = 1;
    if (c.target == 3) m.ToCity = 3;
    m.TurnsInOp = c.ageBefore;
    ScriptedDice dice({{100, 99}});  // no step this hour
    DiceGuard dg(dice);
    MessengerMovement();
    EXPECT_EQ(m.Active, !c.freed);
    if (!c.freed) {
        EXPECT_EQ(m.TurnsInOp, c.ageBefore + 1);
    }
}

// 65535 is the largest Word value, and a messenger of that age is freed rather than counted back
// to 0.
INSTANTIATE_TEST_SUITE_P(Ages, MessengerLapse,
                         ::testing::Values(LapseCase{1, 95, false}, LapseCase{1, 96, true},
                                           LapseCase{2, 119, false}, LapseCase{2, 120, true},
                                           LapseCase{3, 119, false}, LapseCase{3, 120, true},
                                           // the age does not wrap back to 0
                                           LapseCase{1, 65535, true}, LapseCase{2, 65535, true}));

// Both messengers are freed before any roll: one has no addressee, and the other's corps is at
// (0,0).
TEST_F(MessengerTest, MessengerWithoutAddresseeOrWithAnAddresseeOffTheMapIsFreed) {
    TMessenger& none = SendToCorps(1, kFrance, 1, 3, 3);
    none.ToCorps = 0;
    TMessenger& gone = SendToCorps(2, kFrance, 1, 3, 3);
    g().CrpsHQ[1].LX = 0;
    g().CrpsHQ[1].LY = 0;
    ScriptedDice dice;
    DiceGuard dg(dice);
    MessengerMovement();
    EXPECT_FALSE(none.Active);
    EXPECT_FALSE(gone.Active);
    EXPECT_EQ(dice.used(), 0u);
}

// Only an addressee whose hex is (0, 0) has left the map. A hex with one
// coordinate 0 cannot be reached: the messenger finds no route, rolls no
// dice, is not put on it on the first day, and waits until it lapses.
TEST_F(MessengerTest, AddresseeWithOneCoordinateZeroIsWaitedFor) {
    g().DayNbr = 1;
    g().CrpsHQ[1].LY = 0;
    TMessenger& m = SendToCorps(1, kFrance, 1, 3, 3);
    ScriptedDice dice;
    DiceGuard dg(dice);
    MessengerMovement();
    EXPECT_EQ(dice.used(), 0u);
    EXPECT_TRUE(m.Active);
    EXPECT_EQ(m.LX, 3);
    EXPECT_EQ(m.LY, 3);
    EXPECT_EQ(m.Route[1], 0);
    // Aged to the corps-or-town lifetime, the waiting messenger lapses on the next call.
    m.TurnsInOp = kMessengerLifeCorpsOrTown;
    MessengerMovement();
    EXPECT_FALSE(m.Active);
}

// MessengerMovement also clears the side, addressee and age of an inactive slot.
TEST_F(MessengerTest, InactiveSlotLosesItsStrayFields) {
    TMessenger& m = g().Messenger[9];
    m.Side = 2;
    m.ToCorps = 3;
    m.TurnsInOp = 12;
    MessengerMovement();
    EXPECT_EQ(m.Side, 0);
    EXPECT_EQ(m.ToCorps, 0);
    EXPECT_EQ(m.TurnsInOp, 0);
}

// --- Town orders -----------------------------------------------------------

class TownOrderTest : public MessengerTest {
protected:
    // Towns 1 to 4 stand on row 4 at x 5, 8, 11 and 14, and the first three are French. The army
    // draws its communications from town 1 and has its hospital there at level 3. Town 3 carries a
    // second French hospital.
    TownOrderTest() {
        for (int t = 1; t <= 4; ++t) {
            TCities& c = g().Cities[t];
            c.Active = true;
            c.LX = static_cast<Word>(2 + 3 * t);
            c.LY = 4;
            c.Side = t <= 3 ? kFrance : kCoalition;
        }
        g().Cities[1].Name.set("Ulm");
        g().Cities[2].Name.set("Augsburg");
        g().Cities[3].Name.set("Munich");
        g().Cities[4].Name.set("Linz");
        g().Cities[4].Hospital = 2;  // the enemy's hospital is not ours to move
        TArmy& a = g().ArmyHQ[1];
        a.Active = true;
        a.Side = kFrance;
        a.CommSource = 1;
        a.HospitalLocn = 1;
        a.NoLOC = true;
        g().Cities[1].Hospital = 3;
        g().Cities[3].Hospital = 1;  // a stray hospital of the same side
    }

    // Slot 1 is reused for the order, with the corps addressee removed and the town and order kind
    // set. A fromArmy of 0 leaves the order without an army.
    TMessenger& Order(int town, Word other, int fromArmy = 1) {
        TMessenger& m = SendToCorps(1, kFrance, 1, 2, 2);
        m.ToCorps = 0;
        m.ToCity = static_cast<Byte>(town);
        m.Other = other;
        m.FromArmy = static_cast<Byte>(fromArmy);
        return m;
    }
};

// The communication centre moves to Augsburg, NoLOC is cleared and one text is shown.
TEST_F(TownOrderTest, NewCommunicationCentre) {
    Order(2, kTownOrderCommCentre);
    CityOrderAcceptance(2, 1);
    EXPECT_EQ(g().ArmyHQ[1].CommSource, 2);
    EXPECT_FALSE(g().ArmyHQ[1].NoLOC);
    ASSERT_EQ(window_.messages.size(), 1u);
    EXPECT_EQ(window_.messages[0], "New communication centre setting up at Augsburg");
}

// Both French hospitals (towns 1 and 3) close, the Coalition one in town 4 stays at 2, and
// Augsburg opens at level 1.
TEST_F(TownOrderTest, HospitalMovesAndEveryOtherOwnHospitalCloses) {
    Order(2, kTownOrderMoveHospital);
    CityOrderAcceptance(2, 1);
    EXPECT_EQ(g().Cities[1].Hospital, 0);
    EXPECT_EQ(g().Cities[3].Hospital, 0);
    EXPECT_EQ(g().Cities[4].Hospital, 2);
    EXPECT_EQ(g().Cities[2].Hospital, 1);
    EXPECT_EQ(g().ArmyHQ[1].HospitalLocn, 2);
    ASSERT_EQ(window_.messages.size(), 1u);
    EXPECT_EQ(window_.messages[0], "New hospital setting up at Augsburg");
}

// Town 1 drops from level 3 back to 1.
TEST_F(TownOrderTest, HospitalOrderedWhereItAlreadyIsStartsAgainAtLevelOne) {
    Order(1, kTownOrderMoveHospital);
    CityOrderAcceptance(1, 1);
    EXPECT_EQ(g().Cities[1].Hospital, 1);
    EXPECT_EQ(g().ArmyHQ[1].HospitalLocn, 1);
}

TEST_F(TownOrderTest, ArmyWithoutHospitalTownClosesNoneOfItsOwn) {
    g().ArmyHQ[1].HospitalLocn = 0;
    Order(2, kTownOrderMoveHospital);
    CityOrderAcceptance(2, 1);  // would stop the program if it read town 0
    EXPECT_EQ(g().Cities[2].Hospital, 1);
    EXPECT_EQ(g().ArmyHQ[1].HospitalLocn, 2);
}

// The burnt depot loses all of its 4000 supplies.
TEST_F(TownOrderTest, DepotBurnt) {
    g().Cities[3].Spls = 4000;
    Order(3, kTownOrderBurnDepot);
    CityOrderAcceptance(3, 1);
    EXPECT_EQ(g().Cities[3].Spls, 0);
    ASSERT_EQ(window_.messages.size(), 1u);
    EXPECT_EQ(window_.messages[0], "Munich (depot) burnt.");
}

// The town is placed on the messenger's own hex (2,2) and is Coalition-held. The messenger is
// freed on arrival, with no burning and no text.
TEST_F(TownOrderTest, OrderToATownTheEnemyHasTakenIsDroppedSilently) {
    g().Cities[3].Spls = 4000;
    g().Cities[3].Side = kCoalition;
    TMessenger& m = Order(3, kTownOrderBurnDepot);
    g().Cities[3].LX = 2;
    g().Cities[3].LY = 2;  // the messenger stands on it
    MessengerMovement();
    EXPECT_EQ(g().Cities[3].Spls, 4000);
    EXPECT_FALSE(m.Active);
    EXPECT_TRUE(window_.messages.empty());
}

// Under full fog nothing is shown. In play-by-email with side 2 at the screen nothing is shown
// either, but the text is stored in the first message list slot for side 1, the army's side.
TEST_F(TownOrderTest, TextsFollowFogAndPlayByEmail) {
    g().Sides[1].Fog = kFogFull;
    Order(2, kTownOrderCommCentre);
    CityOrderAcceptance(2, 1);
    EXPECT_TRUE(window_.messages.empty());

    g().PBEM = true;
    CurSide = 2;  // stored for the army's side whoever plays here
    CityOrderAcceptance(2, 1);
    EXPECT_TRUE(window_.messages.empty());
    ASSERT_TRUE(g().MsgList[1].Active);
    EXPECT_EQ(g().MsgList[1].Side, 1);
    EXPECT_EQ(g().MsgList[1].MsgPlayback.str(), "New communication centre setting up at Augsburg");
}

// The army comes from the messenger's FromArmy, and with 0 the communication source stays town 1
// and nothing is said.
TEST_F(TownOrderTest, CommunicationCentreOrderWithoutArmyDoesNothing) {
    Order(2, kTownOrderCommCentre, 0);
    CityOrderAcceptance(2, 1);
    EXPECT_EQ(g().ArmyHQ[1].CommSource, 1);
    EXPECT_TRUE(window_.messages.empty());
}

// --- Travel time -----------------------------------------------------------

TEST(MessengerTravelTime, HoursUpToADayThenDaysAndHours) {
    MapFixture fx(40, 10);
    struct Case {
        int steps;
        Word days, hours;
    } cases[] = {{24, 0, 24}, {30, 1, 6}, {25, 1, 1}, {3, 0, 3}};
    // The road zigzags east from (2,5) in alternating directions 3 and 2, one hex per step. The
    // cases show an hour per road hex: 24 stays 0 days and 24 hours, 25 becomes 1 day and 1 hour,
    // 30 becomes 1 day and 6 hours.
    for (const Case& c : cases) {
        int x = 2, y = 5;
        for (int s = 0; s < c.steps; ++s) fx.AddRoad(x, y, 3 - (s % 2)), test::StepHex(x, y, 3 - (s % 2));
        Word d = 99, h = 99;
        EXPECT_TRUE(ComputeTravelTime(kFrance, 2, 5, static_cast<Word>(x), static_cast<Word>(y), d, h));
        EXPECT_EQ(TrLen, c.steps);
        EXPECT_EQ(d, c.days) << c.steps;
        EXPECT_EQ(h, c.hours) << c.steps;
    }
}

// A sea target has no route, so the function returns false and sets both outputs from 9 to 0.
TEST(MessengerTravelTime, NoRouteIsSaid) {
    MapFixture fx(20, 10);
    fx.SetTerrain(10, 5, kTerrainSea);
    Word d = 9, h = 9;
    EXPECT_FALSE(ComputeTravelTime(kFrance, 2, 5, 10, 5, d, h));
    EXPECT_EQ(d, 0);
    EXPECT_EQ(h, 0);
}

}  // namespace
}  // namespace talvar
