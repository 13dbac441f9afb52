// Supply wagons: their hourly step and spoilage, where they are bound, what
// they unload, the free slots they leave, captured wagons, and each side's
// delayed picture of its depots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/records/globals.h"
#include "engine/day/supply.h"
#include "tests/support/game_pieces.h"
#include "tests/support/map_fixture.h"
#include "tests/support/scripted_dice.h"

namespace talvar {
namespace {

using test::DiceGuard;
using test::ScriptedDice;
using Rolls = std::vector<ScriptedDice::Roll>;

constexpr int kFrArmy = 1, kCoArmy = 2;
constexpr int kCentre = 1, kTown = 2, kEnemyTown = 3;
constexpr int kCorps = 4;

// A French army with its communication centre at (5,12), a French town at
// (5,8) and a Coalition town at (12,3); wagons start at (5,3).
class Wagons : public ::testing::Test {
protected:
    Wagons() {
        Pulse = 5;
        Town(kCentre, 5, 12, kFrance);
        Town(kTown, 5, 8, kFrance);
        Town(kEnemyTown, 12, 3, kCoalition);
        test::PlaceArmy(kFrArmy, kFrance, 5, 14, kCentre);
        test::PlaceArmy(kCoArmy, kCoalition, 15, 3, kEnemyTown);
    }

    TCities& Town(int t, int x, int y, int side) {
        TCities& c = test::PlaceTown(t, x, y, side);
        c.ReportedSide = static_cast<Word>(side);
        return c;
    }

    TSupplyWagon& Wagon(int slot, int side, int x, int y, Word attType, Word attach, Word load) {
        return test::PlaceWagon(slot, side, side == kFrance ? kFrArmy : kCoArmy, x, y, attType, attach,
                                load);
    }

    // Corps kCorps of the side at (x, y) with divisions of the given
    // strength points.
    TCorps& Corps(int side, int x, int y, Word carried, std::vector<int> strengths) {
        TCorps& k = test::PlaceCorps(kCorps, side, side == kFrance ? kFrArmy : kCoArmy, x, y);
        k.CrySupplies = carried;
        int d = 0;
        for (int s : strengths) {
            TDivision& v = fx_.PlaceDivision(++d, static_cast<Byte>(side), x, y);
            v.Crp = kCorps;
            v.Strngth = static_cast<Word>(s);
        }
        return k;
    }

    test::MapFixture fx_{20, 15};
};

// One wagon hour on the road and on the river. A road column steps towards
// its town and then loses a point on each one-in-three roll for every mark
// (120, 90, 60, 30, 0) its load is above, and waits 6 to 9 hours; a river
// column does not spoil and waits 2 to 4 hours, and off the river it goes on
// by road. A wagon still waiting only counts down, and after hour 16 no
// wagon moves. A stored route is followed and moves up one step, for river
// columns too.
TEST_F(Wagons, HourlyStepSpoilageAndWait) {
    struct Case {
        const char* name;
        Word pulse, mode, pulses, load;
        bool riverHere;
        std::vector<Byte> route;  // stored route
        Rolls dice;
        Word wantY, wantMode, wantPulses, wantLoad;
        std::vector<Byte> wantRoute;
    };
    const std::vector<Case> cases = {
        {"full road column loses three of five", 5, kWagonModeRoad, 0, 150, false, {},
         {{6, 0}, {6, 3}, {6, 1}, {6, 1}, {6, 5}, {4, 2}}, 4, kWagonModeRoad, 8, 147, {}},
        {"load of 31 is tested twice", 5, kWagonModeRoad, 0, 31, false, {},
         {{6, 1}, {6, 1}, {4, 0}}, 4, kWagonModeRoad, 6, 29, {}},
        {"load of 30 is tested once", 5, kWagonModeRoad, 0, 30, false, {},
         {{6, 4}, {4, 3}}, 4, kWagonModeRoad, 9, 30, {}},
        {"waiting wagon counts down", 5, kWagonModeRoad, 3, 150, false, {}, {}, 3,
         kWagonModeRoad, 2, 150, {}},
        {"last hour of waiting moves", 5, kWagonModeRoad, 1, 1, false, {}, {{6, 2}, {4, 1}}, 4,
         kWagonModeRoad, 7, 1, {}},
        {"river column does not spoil", 5, kWagonModeRiver, 0, 150, true, {}, {{3, 2}}, 4,
         kWagonModeRiver, 4, 150, {}},
        {"river column off the river goes by road", 5, kWagonModeRiver, 0, 10, false, {},
         {{6, 0}, {4, 0}}, 4, kWagonModeRoad, 6, 9, {}},
        {"hour 16 still moves", 16, kWagonModeRoad, 0, 10, false, {}, {{6, 5}, {4, 0}}, 4,
         kWagonModeRoad, 6, 10, {}},
        {"hour 17 nothing moves", 17, kWagonModeRoad, 0, 10, false, {}, {}, 3, kWagonModeRoad,
         0, 10, {}},
        {"stored road route moves up", 5, kWagonModeRoad, 0, 10, false, {4, 3, 2},
         {{6, 5}, {4, 0}}, 4, kWagonModeRoad, 6, 10, {3, 2, 0}},
        {"stored river route moves up from its first step", 5, kWagonModeRiver, 0, 10, true,
         {4, 3, 2}, {{3, 0}}, 4, kWagonModeRiver, 2, 10, {3, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fx_.hex(5, 3).River[2] = c.riverHere ? kRiverMinor : kRiverNone;
        fx_.Changed();
        Pulse = c.pulse;
        TSupplyWagon& w = Wagon(1, kFrance, 5, 3, kAttachTown, kTown, c.load);
        w.Mode = c.mode;
        w.Pulses = c.pulses;
        for (int k = 1; k <= 100; ++k) w.Route[k] = 0;
        for (std::size_t k = 0; k < c.route.size(); ++k) w.Route[k + 1] = c.route[k];
        ScriptedDice dice(c.dice);
        {
            DiceGuard guard(dice);
            SupplyMovement();
        }
        EXPECT_TRUE(dice.exhausted());
        EXPECT_TRUE(w.Active);
        EXPECT_EQ(w.LX, 5);
        EXPECT_EQ(w.LY, c.wantY);
        EXPECT_EQ(w.Mode, c.wantMode);
        EXPECT_EQ(w.Pulses, c.wantPulses);
        EXPECT_EQ(w.Supplies, c.wantLoad);
        for (std::size_t k = 0; k < c.wantRoute.size(); ++k)
            EXPECT_EQ(w.Route[k + 1], c.wantRoute[k]) << "route step " << k + 1;
    }
}

// Where a wagon is bound: a town or corps its side has lost sends it back to
// the army's communication centre, even one the enemy holds; a wagon left
// with no destination at all (attachment 0) is freed, its slot free again,
// and unloads nowhere; a wagon spoiled empty on the way is freed.
TEST_F(Wagons, LostDestinationsAndFreedSlots) {
    struct Case {
        const char* name;
        Word attType, attach, load;
        bool townLost, corpsLost, centreLost;
        Rolls dice;
        bool freed;
        Word wantAttType, wantAttach, wantOX, wantOY;
    };
    const std::vector<Case> cases = {
        {"town held: bound for it",
         kAttachTown,
         kTown,
         10,
         false,
         false,
         false,
         {{6, 5}, {4, 0}},
         false,
         kAttachTown,
         kTown,
         5,
         8},
        {"town lost: turns to the centre",
         kAttachTown,
         kTown,
         10,
         true,
         false,
         false,
         {{6, 5}, {4, 0}},
         false,
         kAttachCommCentre,
         kCentre,
         5,
         12},
        {"corps lost: turns to the centre",
         kAttachCorps,
         kCorps,
         10,
         false,
         true,
         false,
         {{6, 5}, {4, 0}},
         false,
         kAttachCommCentre,
         kCentre,
         5,
         12},
        {"with the army: its centre",
         kAttachCommCentre,
         kCentre,
         10,
         false,
         false,
         false,
         {{6, 5}, {4, 0}},
         false,
         kAttachCommCentre,
         kCentre,
         5,
         12},
        {"attachment 0: freed",
         kAttachCommCentre,
         0,
         10,
         false,
         false,
         false,
         {},
         true,
         0,
         0,
         0,
         0},
        {"town and centre lost: turns to the lost centre",
         kAttachTown,
         kTown,
         10,
         true,
         false,
         true,
         {{6, 5}, {4, 0}},
         false,
         kAttachCommCentre,
         kCentre,
         5,
         12},
        {"last point spoiled: freed",
         kAttachTown,
         kTown,
         1,
         false,
         false,
         false,
         {{6, 0}, {4, 0}},
         true,
         0,
         0,
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game->Cities[kTown].Side = c.townLost ? kCoalition : kFrance;
        Game->Cities[kCentre].Side = c.centreLost ? kCoalition : kFrance;
        TCorps& k = Corps(c.corpsLost ? kCoalition : kFrance, 5, 6, 0, {});
        k.Side = c.corpsLost ? kCoalition : kFrance;
        const Word spls = Game->Cities[kCentre].Spls;
        TSupplyWagon& w = Wagon(1, kFrance, 5, 3, c.attType, c.attach, c.load);
        w.Pulses = 0;
        ScriptedDice dice(c.dice);
        {
            DiceGuard guard(dice);
            SupplyMovement();
        }
        EXPECT_TRUE(dice.exhausted());
        EXPECT_EQ(IsFreeWagon(w), c.freed);
        EXPECT_EQ(Game->Cities[kCentre].Spls, spls);
        if (c.freed) {
            EXPECT_EQ(GetAvailableWagon(), 1);
            continue;
        }
        EXPECT_EQ(w.AttType, c.wantAttType);
        EXPECT_EQ(w.Attach, c.wantAttach);
        EXPECT_EQ(w.OX, c.wantOX);
        EXPECT_EQ(w.OY, c.wantOY);
        EXPECT_EQ(w.LY, 4);  // one step south, whichever way it is bound
    }
}

// Arrival. At a town the load goes into the depot, which holds at most
// 65,000, the wagon is freed, and a delivery to the army's centre restores
// its line of communication. At a corps the wagon hands over what the corps
// needs: each division of 4..8, 9..15 or 16..25 points (stragglers counted)
// needs 1, 2 or 3; short of four days' worth (two for the Coalition) the
// corps takes what fills it, otherwise the need itself; the wagon keeps the
// rest and stays with the corps.
TEST_F(Wagons, Unloading) {
    struct Case {
        const char* name;
        int side;
        Word attType, attach;
        Word load, townSpls, carried;
        std::vector<int> strengths;
        Word wantTownSpls, wantCarried, wantLoad;
        bool freed, wantNoLOC;
        std::vector<int> stragglers = {};
    };
    const std::vector<Case> cases = {
        {"depot filled", kFrance, kAttachTown, kTown, 50, 100, 0, {}, 150, 0, 0, true, true},
        {"depot held at 65,000", kFrance, kAttachTown, kTown, 50, 64990, 0, {}, 65000, 0, 0, true,
         true},
        {"centre restores the line", kFrance, kAttachCommCentre, kCentre, 50, 100, 0, {}, 150, 0,
         0, true, false},
        {"French corps short of four days", kFrance, kAttachCorps, kCorps, 20, 0, 10,
         {10, 10, 12}, 0, 24, 6, false, true},
        {"Coalition corps short of two days", kCoalition, kAttachCorps, kCorps, 20, 0, 10,
         {10, 10, 12}, 0, 12, 18, false, true},
        {"French corps well stocked takes its need", kFrance, kAttachCorps, kCorps, 20, 0, 30,
         {10, 10, 12}, 0, 36, 14, false, true},
        {"small wagon is emptied and freed", kFrance, kAttachCorps, kCorps, 5, 0, 10,
         {10, 10, 12}, 0, 15, 0, true, true},
        {"stragglers count, tiny divisions do not", kFrance, kAttachCorps, kCorps, 50, 0, 0,
         {3, 26, 6}, 0, 12, 38, false, true, {2, 0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int d = 1; d <= 105; ++d) Game->Dvn[d] = TDivision{};
        const int army = c.side == kFrance ? kFrArmy : kCoArmy;
        Game->ArmyHQ[army].NoLOC = true;
        Game->Cities[kCentre].Side = Game->Cities[kTown].Side = static_cast<Byte>(c.side);
        const Word target = c.attType == kAttachTown ? kTown : kCentre;
        Game->Cities[target].Spls = c.townSpls;
        TCorps& k = Corps(c.side, 5, 3, c.carried, c.strengths);
        for (std::size_t d = 0; d < c.stragglers.size(); ++d)
            Game->Dvn[static_cast<int>(d) + 1].Stragglers = static_cast<Word>(c.stragglers[d]);
        const int x = c.attType == kAttachCorps ? 5 : Game->Cities[target].LX;
        const int y = c.attType == kAttachCorps ? 3 : Game->Cities[target].LY;
        TSupplyWagon& w = Wagon(2, c.side, x, y, c.attType, c.attach, c.load);
        w.Pulses = 0;
        ScriptedDice none;
        {
            DiceGuard guard(none);
            SupplyMovement();
        }
        EXPECT_EQ(none.used(), 0u);
        if (c.attType != kAttachCorps) {
            EXPECT_EQ(Game->Cities[target].Spls, c.wantTownSpls);
        }
        EXPECT_EQ(k.CrySupplies, c.wantCarried);
        EXPECT_EQ(IsFreeWagon(w), c.freed);
        if (!c.freed) {
            EXPECT_EQ(w.Supplies, c.wantLoad);
        }
        EXPECT_EQ(static_cast<bool>(Game->ArmyHQ[army].NoLOC), c.wantNoLOC);
    }
}

// The daily wagon of an army without a communication centre has nowhere to
// go: it is freed at its first hour, unloads nowhere and restores no line of
// communication.
TEST_F(Wagons, WagonOfAnArmyWithoutACentreIsFreed) {
    TArmy& a = Game->ArmyHQ[kFrArmy];
    a.CommSource = 0;
    a.NoLOC = true;
    a.EnterPtX = 5;
    a.EnterPtY = 3;
    Game->Cities[kCentre].Spls = 10;
    TSupplyWagon& w = Wagon(1, kFrance, 5, 3, kAttachCommCentre, a.CommSource, 40);
    ScriptedDice none;
    {
        DiceGuard guard(none);
        SupplyMovement();
    }
    EXPECT_EQ(none.used(), 0u);
    EXPECT_TRUE(IsFreeWagon(w));
    EXPECT_TRUE(a.NoLOC);
    EXPECT_EQ(Game->Cities[kCentre].Spls, 10);
}

// A wagon bound for its army's centre keeps its load while the enemy holds
// the town: it heads there, and at the town it waits, unloading nothing and
// restoring no line of communication, until the town is retaken (then it
// unloads) or the army names another centre (then it heads there).
TEST_F(Wagons, AWagonWaitsAtACentreTheEnemyHolds) {
    TArmy& a = Game->ArmyHQ[kFrArmy];
    a.NoLOC = true;
    TCities& centre = Game->Cities[kCentre];
    centre.Side = kCoalition;
    centre.Spls = 10;
    TSupplyWagon& w = Wagon(1, kFrance, 5, 3, kAttachCommCentre, kCentre, 40);
    {
        ScriptedDice dice({{6, 5}, {6, 5}, {4, 0}});  // one step, no spoilage, 6 hours' wait
        DiceGuard guard(dice);
        SupplyMovement();
        EXPECT_TRUE(dice.exhausted());
    }
    EXPECT_EQ(w.LY, 4);  // south, towards the centre at (5,12)
    EXPECT_EQ(w.OY, 12);

    w.LY = 12;  // arrived
    w.Pulses = 0;
    {
        ScriptedDice none;
        DiceGuard guard(none);
        SupplyMovement();
        EXPECT_EQ(none.used(), 0u);
    }
    EXPECT_TRUE(w.Active);
    EXPECT_EQ(w.Supplies, 40);
    EXPECT_EQ(centre.Spls, 10);
    EXPECT_TRUE(a.NoLOC);

    // The army names its French town (5,8) as its new centre.
    a.CommSource = kTown;
    {
        ScriptedDice dice({{6, 5}, {6, 5}, {4, 0}});
        DiceGuard guard(dice);
        SupplyMovement();
        EXPECT_TRUE(dice.exhausted());
    }
    EXPECT_EQ(w.Attach, kTown);
    EXPECT_EQ(w.LY, 11);  // north, towards (5,8)

    // The old centre retaken, and named again: the wagon, back there, unloads.
    a.CommSource = kCentre;
    centre.Side = kFrance;
    w.LY = 12;
    w.Pulses = 0;
    {
        ScriptedDice none;
        DiceGuard guard(none);
        SupplyMovement();
        EXPECT_EQ(none.used(), 0u);
    }
    EXPECT_TRUE(IsFreeWagon(w));
    EXPECT_EQ(centre.Spls, 50);
    EXPECT_FALSE(a.NoLOC);
}

// A wagon whose army has dropped its communication centre, with no town to
// take its place, keeps its load and what it is bound for: bound for the
// centre, for a town or for a corps its side has lost, it heads for the
// army's entry hex (or waits where it is when the army has none on the map).
TEST_F(Wagons, AWagonOfAnArmyWithoutACentreKeepsItsLoad) {
    struct Case {
        const char* name;
        Word attType, attach;
        Word entryX, entryY;
        Rolls dice;
        Word wantY;
    };
    const std::vector<Case> cases = {
        {"bound for the dropped centre", kAttachCommCentre, kCentre, 5, 1, {{6, 5}, {4, 0}}, 2},
        {"bound for a lost town", kAttachTown, kTown, 5, 1, {{6, 5}, {4, 0}}, 2},
        {"bound for a lost corps", kAttachCorps, kCorps, 5, 1, {{6, 5}, {4, 0}}, 2},
        {"no entry hex: waits", kAttachCommCentre, kCentre, 0, 0, {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TArmy& a = Game->ArmyHQ[kFrArmy];
        a.CommSource = 0;
        a.EnterPtX = c.entryX;
        a.EnterPtY = c.entryY;
        Game->Cities[kTown].Side = kCoalition;
        Corps(kFrance, 5, 6, 0, {}).Active = false;
        TSupplyWagon& w = Wagon(1, kFrance, 5, 3, c.attType, c.attach, 10);
        w.Pulses = 0;
        ScriptedDice dice(c.dice);
        {
            DiceGuard guard(dice);
            SupplyMovement();
        }
        EXPECT_TRUE(dice.exhausted());
        EXPECT_TRUE(w.Active);
        EXPECT_EQ(w.Supplies, 10);
        EXPECT_EQ(w.AttType, c.attType);
        EXPECT_EQ(w.Attach, c.attach);
        EXPECT_EQ(w.LY, c.wantY);
        EXPECT_EQ(w.OX, c.entryX == 0 ? 5 : c.entryX);
        EXPECT_EQ(w.OY, c.entryY == 0 ? 3 : c.entryY);
    }
}

// At the entry hex the wagon waits, unloading nothing even into a town of
// its side standing there; once the army names a centre again it heads there
// and delivers.
TEST_F(Wagons, AWagonWaitingAtTheEntryHexDeliversOnceTheArmyHasACentre) {
    TArmy& a = Game->ArmyHQ[kFrArmy];
    a.CommSource = 0;
    a.NoLOC = true;
    a.EnterPtX = 5;  // on the French town (5,8)
    a.EnterPtY = 8;
    TCities& town = Game->Cities[kTown];
    town.Spls = 7;
    TSupplyWagon& w = Wagon(1, kFrance, 5, 8, kAttachCommCentre, kCentre, 40);
    w.Pulses = 0;
    for (int hour = 0; hour < 3; ++hour) {
        ScriptedDice none;
        DiceGuard guard(none);
        SupplyMovement();
        EXPECT_EQ(none.used(), 0u);
    }
    EXPECT_TRUE(w.Active);
    EXPECT_EQ(w.Supplies, 40);
    EXPECT_EQ(town.Spls, 7);

    a.CommSource = kCentre;  // (5,12)
    {
        ScriptedDice dice({{6, 5}, {6, 5}, {4, 0}});
        DiceGuard guard(dice);
        SupplyMovement();
        EXPECT_TRUE(dice.exhausted());
    }
    EXPECT_EQ(w.LY, 9);
    EXPECT_EQ(w.OY, 12);
    w.LY = 12;
    w.Pulses = 0;
    const Word before = Game->Cities[kCentre].Spls;
    {
        ScriptedDice none;
        DiceGuard guard(none);
        SupplyMovement();
    }
    EXPECT_TRUE(IsFreeWagon(w));
    EXPECT_EQ(Game->Cities[kCentre].Spls, before + 40);
    EXPECT_FALSE(a.NoLOC);
    EXPECT_EQ(town.Spls, 7);
}

// A freed slot is taken again by the next new wagon, and a new wagon never
// inherits the route its slot's last wagon left behind.
TEST_F(Wagons, NewWagonTakesTheFirstFreeSlotWithAnEmptyRoute) {
    Wagon(1, kFrance, 5, 3, kAttachTown, kTown, 10);
    TSupplyWagon& old = Wagon(2, kFrance, 5, 3, kAttachTown, 0, 10);
    for (int k = 1; k <= 100; ++k) old.Route[k] = 1;  // north, away from everything
    {
        ScriptedDice dice({{6, 5}, {4, 0}});  // wagon 1 steps; slot 2 is freed
        DiceGuard guard(dice);
        SupplyMovement();
        EXPECT_TRUE(dice.exhausted());
    }
    ASSERT_TRUE(IsFreeWagon(old));

    const Word slot = StartWagon(kFrArmy, kFrance, 5, 3, kAttachTown, kTown, 40);
    ASSERT_EQ(slot, 2);
    const TSupplyWagon& w = Game->Wgns[slot];
    EXPECT_TRUE(w.Active);
    EXPECT_EQ(w.Side, kFrance);
    EXPECT_EQ(w.ArmyBelong, kFrArmy);
    EXPECT_EQ(w.Mode, kWagonModeRoad);
    EXPECT_EQ(w.Supplies, 40);
    for (int k = 1; k <= 100; ++k) ASSERT_EQ(w.Route[k], 0) << k;

    ScriptedDice dice({{6, 5}, {6, 5}, {4, 0}});  // wagon 1 waits, the new one steps
    DiceGuard guard(dice);
    SupplyMovement();
    EXPECT_TRUE(dice.exhausted());
    EXPECT_EQ(w.LY, 4);  // towards its town, south
}

// With every slot in use no wagon is made, and what it would carry stays.
TEST_F(Wagons, FullTableMakesNoWagon) {
    for (int i = 1; i <= kWagonSlots; ++i) Wagon(i, kFrance, 5, 3, kAttachTown, kTown, 10);
    EXPECT_EQ(GetAvailableWagon(), 0);
    EXPECT_EQ(StartWagon(kFrArmy, kFrance, 5, 3, kAttachTown, kTown, 40), 0);
}

// An overrun wagon changes sides and heads for its captor's nearest town
// (the first on ties) with a fresh route; with no town of that side it stays
// as it was.
TEST_F(Wagons, CapturedWagonHeadsForTheCaptorsNearestTown) {
    struct Case {
        const char* name;
        bool coalitionTowns;
        Word wantSide, wantArmy, wantAttType, wantAttach, wantOX, wantOY;
    };
    const std::vector<Case> cases = {
        {"nearest Coalition town", true, kCoalition, kCoArmy, kAttachTown, 4, 8, 3},
        {"no Coalition town", false, kFrance, kFrArmy, kAttachTown, kTown, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int t = 1; t <= 52; ++t) Game->Cities[t] = TCities{};
        Town(kTown, 5, 8, kFrance);
        if (c.coalitionTowns) {
            Town(kEnemyTown, 9, 9, kCoalition);  // 6 hexes away
            Town(4, 8, 3, kCoalition);           // 3 hexes away
            Town(5, 2, 3, kCoalition);           // 3 hexes away, later in the table
        }
        TDivision& v = fx_.PlaceDivision(7, kCoalition, 5, 3);
        v.Army = kCoArmy;
        TSupplyWagon& w = Wagon(1, kFrance, 5, 3, kAttachTown, kTown, 30);
        w.OX = w.OY = 0;
        for (int k = 1; k <= 100; ++k) w.Route[k] = 4;
        WagonSupplyCaptured(7, 1);
        EXPECT_EQ(w.Side, c.wantSide);
        EXPECT_EQ(w.ArmyBelong, c.wantArmy);
        EXPECT_EQ(w.AttType, c.wantAttType);
        EXPECT_EQ(w.Attach, c.wantAttach);
        EXPECT_EQ(w.OX, c.wantOX);
        EXPECT_EQ(w.OY, c.wantOY);
        EXPECT_EQ(w.Supplies, 30);
        EXPECT_EQ(w.Route[1], c.coalitionTowns ? 0 : 4);
    }
}

// The depot a side sees: refreshed when its countdown runs out, then again
// after road length div 16 + 1 days, every day for a town with no road to
// the army headquarters; towns the side believes the enemy's are left alone.
TEST(DepotPicture, RefreshesWithTheRoadDistanceFromTheArmy) {
    test::MapFixture fx(20, 15);
    // A road along row 2 from the army at (1,2) to (18,2): 17 hexes.
    for (int x = 1; x < 18; ++x) fx.AddRoad(x, 2, x % 2 ? 3 : 2);
    TArmy& a = Game->ArmyHQ[1];
    a.Active = true;
    a.Side = kFrance;
    a.LX = 1;
    a.LY = 2;
    struct Case {
        const char* name;
        int x, y;
        Word reportedSide, rng;
        Word wantReported, wantRng;
    };
    const std::vector<Case> cases = {
        {"far on the road, due", 18, 2, kFrance, 0, 500, 2},
        {"far on the road, counting down", 18, 2, kFrance, 2, 7, 1},
        {"far on the road, last day", 18, 2, kFrance, 1, 500, 2},
        {"near on the road", 6, 2, kFrance, 0, 500, 1},
        {"no road", 6, 9, kFrance, 3, 7, 2},
        {"no road, due", 6, 9, kFrance, 0, 500, 0},
        {"seen as the enemy's", 18, 2, kCoalition, 0, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCities& t = Game->Cities[1];
        t.LX = static_cast<Word>(c.x);
        t.LY = static_cast<Word>(c.y);
        t.Side = kFrance;
        t.ReportedSide = c.reportedSide;
        t.SplyRng = c.rng;
        t.Spls = 500;
        t.ReportedSpls = 7;
        InitializeSupply();
        EXPECT_EQ(t.ReportedSpls, c.wantReported);
        EXPECT_EQ(t.SplyRng, c.wantRng);
    }
}

}  // namespace
}  // namespace talvar
