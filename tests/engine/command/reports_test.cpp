// Reports: the corps status report, slots, and the ride to the army
// headquarters with delivery.
#include <gtest/gtest.h>

#include "engine/records/globals.h"
#include "engine/command/reports.h"
#include "tests/support/game_pieces.h"
#include "tests/support/map_fixture.h"
#include "tests/support/scripted_dice.h"

namespace talvar {
namespace {

using test::DiceGuard;
using test::MapFixture;
using test::ScriptedDice;

// France plays under full fog; its army headquarters stands at (5,2) and
// corps 1 at (5,8), six hexes south.
class ReportTest : public ::testing::Test {
protected:
    ReportTest() {
        g().Current = TDate{1809, 5, 3};
        g().Sides[1].Fog = kFogFull;
        g().Sides[2].Fog = kFogMinimal;
        test::PlaceArmy(1, kFrance, 5, 2, 0);
        TCorps& c = test::PlaceCorps(1, kFrance, 1, 5, 8);
        c.OX[1] = 9;
        c.OY[1] = 9;
        c.Infantry = 40;
        c.Cavalry = 8;
        c.Guns = 6;
        c.AvgMorale = 7;
        c.CrpStance = kCrpStanceEngage;
        c.CommandStress = 3;
        c.CurDepot = 4;
        c.CrySupplies = 120;
        c.OrderToGuns = true;
        c.ReceivedOrders = TDate{1809, 5, 1};
    }

    TGame& g() { return fx_.game(); }
    TCorps& corps() { return g().CrpsHQ[1]; }

    TDivision& Division(int i, int crp = 1) {
        TDivision& d = fx_.PlaceDivision(i, kFrance, 5, 8);
        d.Crp = static_cast<Byte>(crp);
        d.TacticalMorale = 9;
        d.Fatigue = 2;
        d.CurStance = kStanceEngage;
        d.Strngth = static_cast<Word>(10 + i);
        d.Stragglers = 1;
        d.Wounded = 2;
        d.DaysWOSpls = 1;
        return d;
    }

    MapFixture fx_{20, 15};
};

TEST_F(ReportTest, StatusReportCarriesTheCorpsAndItsDivisions) {
    Division(3);
    Division(5);
    Division(6, 2);  // another corps
    const Word slot = SendCorpsStatusReport(1);
    ASSERT_EQ(slot, 1);
    const TGeneralReports& r = g().GenReports[1];
    EXPECT_TRUE(r.Active);
    EXPECT_FALSE(r.Delivered);
    EXPECT_EQ(r.Written.Day, 3);
    EXPECT_EQ(r.FromCrp, 1);
    EXPECT_EQ(r.ToArmy, 1);
    EXPECT_EQ(r.Side, kFrance);
    EXPECT_EQ(r.LY, 8);
    EXPECT_EQ(r.OY, 2);
    EXPECT_EQ(r.CurInfStr, 40);
    EXPECT_EQ(r.CurArtyStr, 6);
    EXPECT_EQ(r.CurMorale, 7);
    EXPECT_EQ(r.CurStance, kCrpStanceEngage);
    EXPECT_EQ(r.SuppliedFrom, 4);
    EXPECT_EQ(r.SupplySitn, 120);
    EXPECT_EQ(r.LastRecvdOrders.Day, 1);
    EXPECT_TRUE(r.OrderToGuns);
    EXPECT_FALSE(r.WeHaveNoOrders);
    EXPECT_EQ(r.Division[1], 3);
    EXPECT_EQ(r.Division[2], 5);
    EXPECT_EQ(r.Division[3], 0);
    EXPECT_EQ(r.CurDvnStrngth[2], 15);
    EXPECT_EQ(r.CurDvnMorale[1], 9);
}

TEST_F(ReportTest, StatusReportListsTwelveDivisionsAndClearsTheRest) {
    for (int i = 1; i <= 11; ++i) Division(i);
    TGeneralReports& stale = g().GenReports[1];
    stale.Division[12] = 77;  // left over from an earlier use of the slot
    stale.CurDvnX[12] = 9;
    SendCorpsStatusReport(1);
    EXPECT_EQ(stale.Division[11], 11);
    EXPECT_EQ(stale.Division[12], 0);
    EXPECT_EQ(stale.CurDvnX[12], 0);

    for (int i = 12; i <= 13; ++i) Division(i);
    const Word slot = SendCorpsStatusReport(1);
    ASSERT_EQ(slot, 2);
    EXPECT_EQ(g().GenReports[2].Division[12], 12);
}

TEST_F(ReportTest, OnlyASideUnderFullFogReportsAndAFullTableLosesTheReport) {
    g().Sides[1].Fog = kFogEnemy;
    EXPECT_EQ(SendCorpsStatusReport(1), 0);
    g().Sides[1].Fog = kFogFull;
    corps().Army = 0;
    EXPECT_EQ(SendCorpsStatusReport(1), 0);  // no headquarters to report to
    corps().Army = 1;
    for (int i = 1; i <= kGeneralReportSlots; ++i) g().GenReports[i].FromCrp = 2;
    EXPECT_EQ(SendCorpsStatusReport(1), 0);
    g().GenReports[kGeneralReportSlots].FromCrp = 0;
    EXPECT_EQ(SendCorpsStatusReport(1), kGeneralReportSlots);
}

TEST_F(ReportTest, FreeSlotTests) {
    g().BtlReports[1].FromCrp = 1;
    g().EnemyReports[1].Sympathizer = 3;  // an informer's report is in use
    g().CaptReports[1].NewSide = 2;
    EXPECT_EQ(GetAvailableGeneralReport(), 1);
    EXPECT_EQ(GetAvailableBattleReport(), 2);
    EXPECT_EQ(GetAvailableEnemyReport(), 2);
    EXPECT_EQ(GetAvailableCaptureReport(), 2);
    for (int i = 1; i <= kCaptureReportSlots; ++i) g().CaptReports[i].NewSide = 1;
    EXPECT_EQ(GetAvailableCaptureReport(), 0);
}

TEST_F(ReportTest, GeneralReportRidesToTheArmyAndUpdatesWhatItKnows) {
    Division(3);
    SendCorpsStatusReport(1);
    const TGeneralReports& r = g().GenReports[1];
    // The picture changes after the report was written: the army learns
    // what the report says, not what is true now.
    corps().Infantry = 1;
    g().Dvn[3].Strngth = 1;
    ScriptedDice dice;
    for (int h = 0; h < 6; ++h) dice.Add(100, 67);
    DiceGuard dg(dice);
    for (int h = 1; h <= 5; ++h) MoveReports();
    EXPECT_EQ(r.LY, 3);
    EXPECT_EQ(r.FromCrp, 1);
    EXPECT_EQ(corps().ReportedInfantry, 0);
    MoveReports();
    EXPECT_TRUE(dice.exhausted());
    EXPECT_EQ(r.FromCrp, 0);  // applied and freed
    const TCorps& c = corps();
    EXPECT_EQ(c.ReportedInfantry, 40);
    EXPECT_EQ(c.ReportedCavalry, 8);
    EXPECT_EQ(c.ReportedGuns, 6);
    EXPECT_EQ(c.ReportedX, 5);
    EXPECT_EQ(c.ReportedY, 8);
    EXPECT_EQ(c.ReportedSpls, 120);
    EXPECT_EQ(c.ReportedDepot, 4);
    EXPECT_EQ(c.ReportedCrpStance, kCrpStanceEngage);
    EXPECT_EQ(c.ReportedCommandStress, 3);
    EXPECT_TRUE(c.ReportedOrderToGuns);
    const TDivision& d = g().Dvn[3];
    EXPECT_EQ(d.ReportedStrngth, 13);
    EXPECT_EQ(d.ReportedX, 5);
    EXPECT_EQ(d.ReportedY, 8);
    EXPECT_EQ(d.ReportedMorale, 9);
    EXPECT_EQ(d.ReportedFatigue, 2);
    EXPECT_EQ(d.ReportedStance, kStanceEngage);
    EXPECT_EQ(d.ReportedStragglers, 1);
    EXPECT_EQ(d.ReportedWounded, 2);
    EXPECT_EQ(d.ReportedDaysWOSPls, 1);
}

TEST_F(ReportTest, AReportMovesOnlyOnTheDraw) {
    SendCorpsStatusReport(1);
    ScriptedDice dice({{100, 68}});
    DiceGuard dg(dice);
    MoveReports();
    EXPECT_TRUE(dice.exhausted());
    EXPECT_EQ(g().GenReports[1].LY, 8);
    EXPECT_EQ(g().GenReports[1].Route[1], 1);  // planned all the same
}

// A freed report may still be marked Active: it rides on and rolls its dice
// like any other, but delivers nothing when it arrives.
TEST_F(ReportTest, FreedReportsStillMarkedActiveRideOnAndDeliverNothing) {
    SendCorpsStatusReport(1);
    TGeneralReports& gen = g().GenReports[1];
    gen.LY = 3;  // one hex short of the headquarters at (5,2)
    WipeGeneralReport(1);
    TEnemyReports& en = g().EnemyReports[1];
    en.Active = true;
    en.Side = kFrance;
    en.ToArmy = 1;
    en.LX = 5;
    en.LY = 3;
    ScriptedDice dice({{100, 0}, {100, 0}});
    DiceGuard dg(dice);
    MoveReports();
    EXPECT_TRUE(dice.exhausted());
    EXPECT_EQ(gen.LY, 2);
    EXPECT_EQ(en.LY, 2);
    EXPECT_EQ(corps().ReportedInfantry, 0);
    EXPECT_EQ(GetAvailableGeneralReport(), 1);
    EXPECT_EQ(GetAvailableEnemyReport(), 1);
}

TEST_F(ReportTest, ReportWrittenAtTheHeadquartersIsDeliveredAtOnceAndTheLaterSlotWins) {
    corps().LY = 2;
    SendCorpsStatusReport(1);
    corps().Infantry = 55;
    SendCorpsStatusReport(1);
    ScriptedDice dice;  // no travel, no draws
    DiceGuard dg(dice);
    MoveReports();
    EXPECT_EQ(corps().ReportedInfantry, 55);
    EXPECT_EQ(g().GenReports[1].FromCrp, 0);
    EXPECT_EQ(g().GenReports[2].FromCrp, 0);
}

// A major river without a bridge between rows 4 and 5, across the whole
// playable rectangle of 20 columns.
void RiverAcrossTheMap(MapFixture& fx) {
    for (int x = 1; x <= 20; ++x) {
        fx.AddRiver(x, 5, kDirNorth, kRiverMajor);
        if (x % 2 == 0) continue;  // odd columns sit half a row higher
        if (x < 20) fx.AddRiver(x, 5, kDirNorthEast, kRiverMajor);
        if (x > 1) fx.AddRiver(x, 5, kDirNorthWest, kRiverMajor);
    }
}

// A report that cannot reach its army headquarters from where it stands
// does not move or draw. A general or enemy report gives its slot back at
// once; battle and capture news waits for a route to open, and gives its
// slot back only when its army has no headquarters to go to.
TEST_F(ReportTest, StrandedReportsStayAndGiveTheirSlotBackUnlessTheyAreNews) {
    enum Kind { kGeneral, kEnemy, kBattle, kCapture };
    enum Why { kNoArmy, kArmyWithoutHex, kNoRoute };
    struct Case {
        const char* what;
        Kind kind;
        Why why;
        bool freed;
    };
    const Case cases[] = {
        {"general report, no army", kGeneral, kNoArmy, true},
        {"general report, army without a hex", kGeneral, kArmyWithoutHex, true},
        {"general report, no route", kGeneral, kNoRoute, true},
        {"enemy report, army without a hex", kEnemy, kArmyWithoutHex, true},
        {"enemy report, no route", kEnemy, kNoRoute, true},
        {"battle report, no army", kBattle, kNoArmy, true},
        {"battle report, army without a hex", kBattle, kArmyWithoutHex, true},
        {"battle report, no route", kBattle, kNoRoute, false},
        {"capture report, army without a hex", kCapture, kArmyWithoutHex, true},
        {"capture report, no route", kCapture, kNoRoute, false},
    };
    for (const Case& k : cases) {
        MapFixture fx(20, 15);
        TGame& game = fx.game();
        game.Sides[1].Fog = kFogFull;
        const bool offMap = k.why == kArmyWithoutHex;
        test::PlaceArmy(1, kFrance, offMap ? 0 : 5, offMap ? 0 : 2, 0);
        if (k.why == kNoRoute) RiverAcrossTheMap(fx);
        const Byte toArmy = k.why == kNoArmy ? 0 : 1;
        TGeneralReports& gen = game.GenReports[1];
        TEnemyReports& en = game.EnemyReports[1];
        TBattleReports& btl = game.BtlReports[1];
        TCaptureReports& capt = game.CaptReports[1];
        const auto place = [&](auto& r) {
            r.Active = true;
            r.ToArmy = toArmy;
            r.LX = 5;
            r.LY = 8;
        };
        switch (k.kind) {
            case kGeneral: place(gen); gen.FromCrp = 1; gen.Side = kFrance; break;
            case kEnemy: place(en); en.FromCrp = 1; en.EnemyID = 40; en.Side = kFrance; break;
            case kBattle: place(btl); btl.FromCrp = 1; btl.Side = kFrance; break;
            case kCapture: place(capt); capt.NewSide = kFrance; break;
        }
        ScriptedDice dice;  // no draw
        DiceGuard dg(dice);
        MoveReports();
        MoveReports();
        EXPECT_EQ(dice.used(), 0u) << k.what;
        const bool active = gen.Active || en.Active || btl.Active || capt.Active;
        EXPECT_EQ(active, !k.freed) << k.what;
        const Word free = k.kind == kGeneral  ? GetAvailableGeneralReport()
                          : k.kind == kEnemy  ? GetAvailableEnemyReport()
                          : k.kind == kBattle ? GetAvailableBattleReport()
                                              : GetAvailableCaptureReport();
        EXPECT_EQ(free, k.freed ? 1 : 2) << k.what;
        EXPECT_EQ(gen.LY + en.LY + btl.LY + capt.LY, 8) << k.what;  // it has not moved
        EXPECT_FALSE(btl.Delivered || capt.Delivered) << k.what;
    }
}

// The river test above shuts the way only where it should: with a bridge the
// same report rides on. A route remembered by the fast planning is not used
// once the way has changed: the bridge damaged, or the map changed under it.
TEST_F(ReportTest, AReportRidesOverABridgeUntilTheWayChanges) {
    enum Change { kNone, kDamaged, kMapChanged };
    for (Change change : {kNone, kDamaged, kMapChanged}) {
        MapFixture fx(20, 15);
        TGame& game = fx.game();
        game.Sides[1].Fog = kFogFull;
        test::PlaceArmy(1, kFrance, 5, 2, 0);
        RiverAcrossTheMap(fx);
        fx.AddBridge(5, 5, kDirNorth, 1);
        fx.AddRoad(5, 5, kDirNorth);
        TGeneralReports& first = game.GenReports[1];
        TGeneralReports& second = game.GenReports[2];
        for (TGeneralReports* r : {&first, &second}) {
            r->Active = true;
            r->FromCrp = 1;
            r->Side = kFrance;
            r->ToArmy = 1;
            r->LX = 5;
            r->LY = 8;
        }
        second.Active = false;  // it sets out an hour later from the same hex
        {
            ScriptedDice dice({{100, 0}});
            DiceGuard dg(dice);
            MoveReports();
            EXPECT_TRUE(dice.exhausted()) << change;
        }
        EXPECT_EQ(first.LY, 7) << change;
        second.Active = true;
        if (change == kDamaged) game.Bridges[1].Damage = 2;
        if (change == kMapChanged) {
            fx.hex(5, 5).BridgeNmbr[kDirNorth] = 0;
            fx.hex(5, 4).BridgeNmbr[kDirSouth] = 0;
            fx.Changed();
        }
        ScriptedDice dice;
        if (change == kNone) {
            dice.Add(100, 0);
            dice.Add(100, 0);
        }
        DiceGuard dg(dice);
        MoveReports();
        EXPECT_TRUE(dice.exhausted()) << change;
        const bool rides = change == kNone;
        EXPECT_EQ(first.LY, rides ? 6 : 7) << change;
        EXPECT_EQ(second.LY, rides ? 7 : 8) << change;
        EXPECT_EQ(first.FromCrp != 0 && second.FromCrp != 0, rides) << change;
    }
}

TEST_F(ReportTest, BattleAndCaptureReportsWaitDeliveredAndUnread) {
    TBattleReports& b = g().BtlReports[2];
    b.Active = true;
    b.FromCrp = 1;
    b.Side = kFrance;
    b.ToArmy = 1;
    b.LX = 5;
    b.LY = 2;
    TCaptureReports& c = g().CaptReports[1];
    c.Active = true;
    c.NewSide = kFrance;
    c.ToArmy = 1;
    c.LX = 5;
    c.LY = 3;
    ScriptedDice dice({{100, 0}});
    DiceGuard dg(dice);
    MoveReports();
    EXPECT_TRUE(b.Delivered);
    EXPECT_TRUE(b.Unread);
    EXPECT_EQ(b.FromCrp, 1);  // kept until read
    EXPECT_TRUE(c.Delivered);
    EXPECT_TRUE(c.Unread);
    EXPECT_EQ(c.LY, 2);
    MoveReports();  // delivered reports no longer move or draw
    EXPECT_TRUE(dice.exhausted());
}

TEST_F(ReportTest, EnemyReportUpdatesTheEnemyPictureAndIsFreed) {
    TDivision& enemy = fx_.PlaceDivision(40, kCoalition, 12, 12);
    TEnemyReports& e = g().EnemyReports[3];
    e.Active = true;
    e.Sympathizer = 2;
    e.Side = kFrance;
    e.ToArmy = 1;
    e.LX = 5;
    e.LY = 2;
    e.EnemyID = 40;
    e.LocX = 12;
    e.LocY = 12;
    e.Strngth = 17;
    e.CrpID = 3;
    MoveReports();
    EXPECT_EQ(enemy.EnemyReportedX, 12);
    EXPECT_EQ(enemy.EnemyReportedY, 12);
    EXPECT_EQ(enemy.EnemyReportedStrength, 17);
    EXPECT_EQ(e.Sympathizer, 0);
    EXPECT_EQ(e.EnemyID, 0);
    EXPECT_EQ(e.Strngth, 0);
    EXPECT_EQ(GetAvailableEnemyReport(), 1);
}

}  // namespace
}  // namespace talvar
