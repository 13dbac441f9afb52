#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/map/town_links.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/map/sighting.h"
#include "tests/support/recording_window.h"
#include "tests/support/scripted_dice.h"

namespace talvar {
namespace {

class SightingTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = std::make_unique<TGame>();
        map_ = std::make_unique<TMap>();
        std::memset(static_cast<void*>(map_.get()), 0, sizeof(TMap));
        savedGame_ = Game;
        savedMap_ = Map;
        savedSide_ = CurSide;
        savedConnections_ = Connections;
        Game = game_.get();
        Map = map_.get();
        Connections = TConnections{};
        RebuildTownLinks();
        Fresh();
    }
    // The empty campaign every test starts from.
    void Fresh() {
        std::memset(static_cast<void*>(game_.get()), 0, sizeof(TGame));
        CurSide = 1;
        Game->StartX = 1;
        Game->StartY = 1;
        Game->EndX = kMapColumns;
        Game->EndY = kMapRows;
        Game->Current = TDate{1809, 4, 10};
        // Level 1 for the viewer: no noise; the rumours still draw dice.
        Game->Sides[1].Fog = kFogMinimal;
        Game->Sides[2].Fog = kFogFull;
        // Every town held by the viewer, so no rumours are drawn unless a
        // test hands a town to the enemy.
        for (int b = 1; b <= 52; ++b) Game->Cities[b].Side = 1;
    }
    void TearDown() override {
        Game = savedGame_;
        Map = savedMap_;
        CurSide = savedSide_;
        Connections = savedConnections_;
        RebuildTownLinks();
    }
    TDivision& AddDivision(int d, int side, int x, int y, int type = kTroopInfantry, int crp = 0) {
        TDivision& v = Game->Dvn[d];
        v.Active = true;
        v.Side = static_cast<Byte>(side);
        v.LX = static_cast<Word>(x);
        v.LY = static_cast<Word>(y);
        v.TrType = static_cast<Byte>(type);
        v.Crp = static_cast<Byte>(crp);
        v.Strngth = 12;
        return v;
    }
    void AddCorps(int c, int side, int army, int x, int y) {
        TCorps& k = Game->CrpsHQ[c];
        k.Active = true;
        k.Side = static_cast<Byte>(side);
        k.Army = static_cast<Byte>(army);
        k.LX = static_cast<Word>(x);
        k.LY = static_cast<Word>(y);
        TArmy& a = Game->ArmyHQ[army];
        a.Active = true;
        a.Side = static_cast<Byte>(side);
        a.LX = 70;
        a.LY = 20;
    }
    int ActiveEnemyReports() const {
        int n = 0;
        for (int i = 1; i <= 100; ++i) n += Game->EnemyReports[i].Active ? 1 : 0;
        return n;
    }
    int ActiveGeneralReports() const {
        int n = 0;
        for (int i = 1; i <= 300; ++i) n += Game->GenReports[i].FromCrp != 0 ? 1 : 0;
        return n;
    }
    std::unique_ptr<TGame> game_;
    std::unique_ptr<TMap> map_;
    TGame* savedGame_ = nullptr;
    TMap* savedMap_ = nullptr;
    Word savedSide_ = 0;
    TConnections savedConnections_{};
};

TEST_F(SightingTest, EnemiesOnOneHexAreInContactAndKnownWithoutReports) {
    AddDivision(1, 1, 10, 10);
    AddDivision(2, 2, 10, 10, kTroopCavalry, 0);
    Sighting();
    EXPECT_TRUE(Game->Dvn[1].InContact);
    EXPECT_TRUE(Game->Dvn[2].InContact);
    EXPECT_TRUE(Game->Dvn[1].Known);
    EXPECT_TRUE(Game->Dvn[2].Known);
    EXPECT_EQ(ActiveEnemyReports(), 0);
}

TEST_F(SightingTest, CavalryReportsANewSightingOnceUnderFullFog) {
    AddCorps(4, 2, 2, 12, 10);
    AddDivision(1, 1, 10, 10);                        // French, not seen before
    AddDivision(2, 2, 11, 10, kTroopCavalry, 4);      // adjacent Coalition cavalry
    {
        test::ScriptedDice dice({{6, 3}});  // strength noise
        test::DiceGuard dg(dice);
        Sighting();
        EXPECT_TRUE(dice.exhausted());
    }
    EXPECT_TRUE(Game->Dvn[1].Known);
    EXPECT_FALSE(Game->Dvn[1].InContact);
    ASSERT_EQ(ActiveEnemyReports(), 1);
    const TEnemyReports& r = Game->EnemyReports[1];
    EXPECT_EQ(r.FromCrp, 4);
    EXPECT_EQ(r.Sympathizer, 0);
    EXPECT_EQ(r.EnemyID, 1);
    EXPECT_EQ(r.Strngth, 15);
    EXPECT_EQ(r.LocX, 10);
    EXPECT_EQ(r.ToArmy, 2);
    EXPECT_EQ(r.Side, 2);
    EXPECT_EQ(r.OX, 70);
    EXPECT_EQ(ActiveGeneralReports(), 1);

    // Next pass: still there and still known, nothing new.
    test::ScriptedDice none;
    test::DiceGuard dg(none);
    Sighting();
    EXPECT_EQ(ActiveEnemyReports(), 1);
    EXPECT_EQ(ActiveGeneralReports(), 1);
}

TEST_F(SightingTest, InfantryInTheSamePlaceSeesNothing) {
    AddCorps(4, 2, 2, 12, 10);
    AddDivision(1, 1, 10, 10);
    AddDivision(2, 2, 11, 10, kTroopInfantry, 4);
    Sighting();
    EXPECT_FALSE(Game->Dvn[1].Known);
    EXPECT_EQ(ActiveEnemyReports(), 0);
}

TEST_F(SightingTest, InformersOfAFortifiedTownReportAnIntruder) {
    TCities& t = Game->Cities[27];
    t.Active = true;
    t.Side = 2;
    t.Fort = 1;
    t.LX = 50;
    t.LY = 12;
    Game->ArmyHQ[1].Side = 1;
    Game->ArmyHQ[2].Side = 2;
    Game->ArmyHQ[2].LX = 60;
    Game->ArmyHQ[2].LY = 13;
    AddDivision(5, 1, 50, 12);
    // The strength noise, then the rumour test of the enemy's town (the
    // intruder stands on it, so the second draw is never made).
    test::ScriptedDice dice({{6, 0}, {6, 5}});
    test::DiceGuard dg(dice);
    Sighting();
    EXPECT_TRUE(Game->Dvn[5].Known);
    ASSERT_EQ(ActiveEnemyReports(), 1);
    const TEnemyReports& r = Game->EnemyReports[1];
    EXPECT_EQ(r.Sympathizer, 27);
    EXPECT_EQ(r.FromCrp, 0);
    EXPECT_EQ(r.EnemyID, 5);
    EXPECT_EQ(r.Strngth, 12);
    EXPECT_EQ(r.ToArmy, 2);
    EXPECT_EQ(r.OX, 60);
}

// Cavalry sightings and informers report only to a side that plays under
// full fog; at the other levels the division is still known.
TEST_F(SightingTest, SightingsAreReportedOnlyUnderFullFog) {
    const struct {
        bool informer;  // else cavalry
        int fog;        // of the side that would be told
        bool report;
    } cases[] = {
        {false, kFogMinimal, false}, {false, kFogEnemy, false}, {false, kFogFull, true},
        {true, kFogMinimal, false},  {true, kFogEnemy, false},  {true, kFogFull, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.informer ? "informer" : "cavalry") + " at fog " +
                     std::to_string(c.fog));
        Fresh();
        Game->Sides[2].Fog = static_cast<Word>(c.fog);
        test::ScriptedDice dice;
        int seen = 0;
        if (c.informer) {
            // A French division enters a Coalition fortress.
            TCities& t = Game->Cities[27];
            t.Active = true;
            t.Side = 2;
            t.Fort = 1;
            t.LX = 50;
            t.LY = 12;
            Game->ArmyHQ[1].Side = 1;
            Game->ArmyHQ[2].Side = 2;
            seen = 5;
            AddDivision(seen, 1, 50, 12);
            if (c.report) dice.Add(6, 0);  // the strength noise
            dice.Add(6, 5);                // the fortress's rumour test fails at once
        } else {
            // Coalition cavalry of corps 4 next to a French division.
            AddCorps(4, 2, 2, 12, 10);
            seen = 1;
            AddDivision(seen, 1, 10, 10);
            AddDivision(2, 2, 11, 10, kTroopCavalry, 4);
            if (c.report) dice.Add(6, 3);
        }
        test::DiceGuard dg(dice);
        Sighting();
        EXPECT_TRUE(Game->Dvn[seen].Known);
        EXPECT_EQ(Game->EnemyReports[1].EnemyID, c.report ? seen : 0);
        EXPECT_EQ(ActiveEnemyReports(), c.report ? 1 : 0);
        EXPECT_EQ(ActiveGeneralReports(), c.report && !c.informer ? 1 : 0);
    }
}

// A town the viewer does not hold gets a rumour of 10 to 59 when a die
// of 0..5 plus 4 stays below the distance c to the viewer's nearest
// division and then a draw of 0..99 is above 75.
TEST_F(SightingTest, RumoursNeedDistanceAndLuck) {
    const struct {
        int c;
        int die;
        int percent;  // -1: not drawn
        int value;    // -1: not drawn
        Word rumour;
    } cases[] = {
        {5, 0, 76, 0, 10},  {5, 0, 75, -1, 0}, {5, 1, -1, -1, 0},
        {10, 5, 99, 49, 59}, {9, 5, -1, -1, 0}, {4, 0, -1, -1, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE("c " + std::to_string(k.c) + " die " + std::to_string(k.die) + " percent " +
                     std::to_string(k.percent));
        Fresh();
        TCities& t = Game->Cities[7];
        t.Active = true;
        t.Side = 2;
        t.LX = 30;
        t.LY = 4;
        AddDivision(1, 1, 30, 4 + k.c);
        ASSERT_EQ(Distance(30, 4, 30, 4 + k.c), k.c);
        test::ScriptedDice dice({{6, k.die}});
        if (k.percent >= 0) dice.Add(100, k.percent);
        if (k.value >= 0) dice.Add(50, k.value);
        test::DiceGuard dg(dice);
        Sighting();
        EXPECT_EQ(t.ReportedEnemy, k.rumour);
    }
}

TEST_F(SightingTest, MinimalFogEstimateIsThePlainSum) {
    TCities& t = Game->Cities[3];
    t.Active = true;
    t.Side = 1;  // held by the viewer: no rumour draw
    t.LX = 20;
    t.LY = 5;
    AddDivision(1, 1, 21, 8);
    AddDivision(7, 2, 20, 6).Strngth = 10;   // within one hex
    AddDivision(8, 2, 21, 5).Strngth = 4;    // within one hex
    AddDivision(9, 2, 25, 5).Strngth = 20;   // too far
    test::ScriptedDice dice;
    dice.Add(10, 7);
    dice.Add(10, 3);  // division 7: (7 + 3) div 2 = 5
    dice.Add(4, 3);
    dice.Add(4, 2);   // division 8: (3 + 2) div 2 = 2
    test::DiceGuard dg(dice);
    Sighting();
    EXPECT_TRUE(dice.exhausted());
    EXPECT_EQ(t.ReportedEnemy, 7);
    EXPECT_EQ(Game->Dvn[7].EnemyReportedStrength, 10);
    EXPECT_EQ(Game->Dvn[7].EnemyReportedX, 20);
    EXPECT_EQ(Game->Dvn[9].EnemyReportedStrength, 0);
}

TEST_F(SightingTest, FullFogGivesOnlyRumoursAtTownsNotHeld) {
    Game->Sides[1].Fog = kFogFull;
    for (int b = 1; b <= 52; ++b) {
        TCities& t = Game->Cities[b];
        t.Active = true;
        t.Side = b == 1 ? 1 : 2;
        t.LX = static_cast<Word>(b);
        t.LY = 1;
    }
    AddDivision(50, 2, 30, 1).Strngth = 25;  // next to towns 29..31
    // No own divisions: c = 1000 everywhere. Each town draws the three noise
    // lines (R is 0, so every Random(0) draws nothing and the two "far"
    // tests pass without links), then the towns not held draw a rumour.
    test::ScriptedDice dice;
    for (int b = 1; b <= 52; ++b) {
        dice.Add(10, 0);
        dice.Add(10, 0);
    }
    for (int b = 2; b <= 52; ++b) {
        dice.Add(6, 0);
        dice.Add(100, b == 2 ? 99 : 0);
        if (b == 2) dice.Add(50, 7);
    }
    test::DiceGuard dg(dice);
    Sighting();
    EXPECT_TRUE(dice.exhausted());
    EXPECT_EQ(Game->Cities[2].ReportedEnemy, 17);
    for (int b = 1; b <= 52; ++b) {
        if (b != 2) {
            EXPECT_EQ(Game->Cities[b].ReportedEnemy, 0) << b;
        }
    }
}

TEST_F(SightingTest, ReportedStrengthStopsAtTheLargestWord) {
    AddCorps(4, 2, 2, 12, 10);
    AddDivision(1, 1, 10, 10).Strngth = 65533;
    AddDivision(2, 2, 11, 10, kTroopCavalry, 4);
    test::ScriptedDice dice({{6, 5}});
    test::DiceGuard dg(dice);
    Sighting();
    EXPECT_TRUE(dice.exhausted());
    ASSERT_EQ(ActiveEnemyReports(), 1);
    EXPECT_EQ(Game->EnemyReports[1].Strngth, 65535);
}

TEST_F(SightingTest, TownEstimateSumStopsAtTheLargestWord) {
    TCities& t = Game->Cities[3];
    t.Active = true;
    t.Side = 1;
    t.LX = 20;
    t.LY = 5;
    AddDivision(7, 2, 20, 6).Strngth = 65535;
    AddDivision(8, 2, 21, 5).Strngth = 65535;
    test::ScriptedDice dice({{65535, 65534}, {65535, 65534}, {65535, 65534}, {65535, 65534}});
    test::DiceGuard dg(dice);
    Sighting();
    EXPECT_TRUE(dice.exhausted());
    EXPECT_EQ(t.ReportedEnemy, 65535);
}

// Each noise line is computed whole, operator by operator, and only then held
// to the largest Word; the next line draws with the held value.
TEST_F(SightingTest, NoiseLinesStopAtTheLargestWord) {
    Game->Sides[1].Fog = kFogEnemy;
    TCities& t = Game->Cities[3];
    t.Active = true;
    t.Side = 1;
    t.LX = 20;
    t.LY = 5;
    AddDivision(7, 2, 20, 6).Strngth = 65535;  // no French division: c is 1000
    test::ScriptedDice dice;
    dice.Add(65535, 65534);
    dice.Add(65535, 65534);  // estimate 65534
    for (int b = 1; b <= 52; ++b) {
        if (b == 3) {
            // Line 1: 65533 + 65533 + 65533 div 3 = 152910, held at 65535.
            for (int i = 0; i < 3; ++i) dice.Add(65534, 65533);
        }
        dice.Add(10, 0);
        if (b == 3) {
            // Line 2: 1 + 2 + 3 div 2 = 4.
            dice.Add(65535, 1);
            dice.Add(65535, 2);
            dice.Add(65535, 3);
        }
        dice.Add(10, 0);
        if (b == 3) {
            // Line 3 from 4: 3 + 3 + 3 div 2 = 7.
            for (int i = 0; i < 3; ++i) dice.Add(4, 3);
        }
    }
    test::DiceGuard dg(dice);
    Sighting();
    EXPECT_TRUE(dice.exhausted());
    EXPECT_EQ(t.ReportedEnemy, 7);
}

// A viewer with no divisions re-draws every estimate at all three noise
// lines; a far estimate may move to a linked town, the first taker gets it
// and later takers get the 0 left behind. Every linked town draws its die,
// the towns joined through one town only on the last line.
TEST_F(SightingTest, FarEstimatesMoveToLinkedTowns) {
    Game->Sides[1].Fog = kFogEnemy;
    Connections[1] = TConnect{4, 10, 0, kConnectDirect};
    Connections[2] = TConnect{10, 6, 0, kConnectDirect};
    Connections[3] = TConnect{8, 10, 0, kConnectThroughOne};
    RebuildTownLinks();
    TCities& t = Game->Cities[10];
    t.Active = true;
    t.LX = 20;
    t.LY = 5;
    AddDivision(7, 2, 20, 6).Strngth = 10;
    test::ScriptedDice dice;
    dice.Add(10, 8);
    dice.Add(10, 6);  // estimate 7
    for (int b = 1; b <= 52; ++b) {
        if (b == 10) {
            for (const int r : {6, 6, 3}) dice.Add(7, r);      // line 1: 13
            dice.Add(10, 0);
            for (const int r : {12, 0, 5}) dice.Add(13, r);    // line 2: 14
            dice.Add(100, 30);                                 // town 4: not below 30
            dice.Add(100, 99);                                 // town 6
            dice.Add(10, 0);
            for (const int r : {13, 13, 1}) dice.Add(14, r);   // line 3: 26
            dice.Add(100, 20);                                 // town 4: not below 20
            dice.Add(100, 19);                                 // town 6 takes 26
            dice.Add(100, 5);                                  // town 8 takes the 0 left
            continue;
        }
        // Towns linked to town 10 draw for it too (their own estimate is 0).
        dice.Add(10, 0);
        if (b == 4 || b == 6) dice.Add(100, 99);
        dice.Add(10, 0);
        if (b == 4 || b == 6 || b == 8) dice.Add(100, 99);
    }
    test::DiceGuard dg(dice);
    Sighting();
    EXPECT_TRUE(dice.exhausted());
    EXPECT_EQ(Game->Cities[10].ReportedEnemy, 0);
    EXPECT_EQ(Game->Cities[6].ReportedEnemy, 26);
    EXPECT_EQ(Game->Cities[4].ReportedEnemy, 0);
    EXPECT_EQ(Game->Cities[8].ReportedEnemy, 0);
}

TEST(TownLinks, TableAndListsAnswerLikeTheScan) {
    const TConnections saved = Connections;
    Connections = TConnections{};
    Connections[1] = TConnect{4, 19, 0, 1};
    Connections[2] = TConnect{19, 9, 0, 2};
    Connections[3] = TConnect{52, 47, 0, 1};
    Connections[7] = TConnect{47, 52, 0, 2};
    RebuildTownLinks();
    for (Word a = 0; a <= 53; ++a)
        for (Word b = 0; b <= 53; ++b) {
            ASSERT_EQ(connectsDirect(a, b), connectsDirectScan(a, b)) << a << "," << b;
            ASSERT_EQ(connectsToTwo(a, b), connectsToTwoScan(a, b)) << a << "," << b;
        }
    // The lists of linked towns hold the same links, in index order.
    for (Word a = 0; a <= 53; ++a)
        for (const bool throughOne : {false, true}) {
            std::vector<int> expected;
            for (Word b = 1; b <= 52; ++b)
                if (connectsDirectScan(a, b) || (throughOne && connectsToTwoScan(a, b))) expected.push_back(b);
            const auto linked = LinkedTowns(a, throughOne);
            EXPECT_EQ(std::vector<int>(linked.begin(), linked.end()), expected) << a << "," << throughOne;
        }
    EXPECT_EQ(LinkedTowns(52, true).size(), 1u);
    EXPECT_TRUE(connectsDirect(19, 4));
    EXPECT_FALSE(connectsToTwo(19, 4));
    EXPECT_TRUE(connectsToTwo(9, 19));
    EXPECT_TRUE(connectsDirect(47, 52) && connectsToTwo(52, 47));
    Connections = saved;
    RebuildTownLinks();
}

}  // namespace
}  // namespace talvar
