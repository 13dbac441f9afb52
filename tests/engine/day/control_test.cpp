#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

#include "engine/day/control.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/day/supply.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/recording_window.h"
#include "tests/support/scripted_dice.h"

namespace talvar {
namespace {

bool HasMessage(const test::RecordingWindow& w, const std::string& text) {
    for (const auto& m : w.messages)
        if (m == text) return true;
    return false;
}

// A bare campaign: the whole map is clear Coalition country, every hex in
// the playable rectangle, no formations.
class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = std::make_unique<TGame>();
        map_ = std::make_unique<TMap>();
        std::memset(static_cast<void*>(game_.get()), 0, sizeof(TGame));
        std::memset(static_cast<void*>(map_.get()), 0, sizeof(TMap));
        savedGame_ = Game;
        savedMap_ = Map;
        savedSide_ = CurSide;
        Game = game_.get();
        Map = map_.get();
        CurSide = 1;
        Game->StartX = 1;
        Game->StartY = 1;
        Game->EndX = kMapColumns;
        Game->EndY = kMapRows;
        Game->Sides[1].Fog = kFogEnemy;
        Game->Sides[2].Fog = kFogEnemy;
        for (int x = 1; x <= kMapColumns; ++x)
            for (int y = 1; y <= kMapRows; ++y) {
                (*Map)(x, y).Terrain = kTerrainClear;
                (*Map)(x, y).Side = 2;
            }
    }
    void TearDown() override {
        Game = savedGame_;
        Map = savedMap_;
        CurSide = savedSide_;
    }
    TDivision& AddDivision(int d, int side, int x, int y, int crp = 0) {
        TDivision& v = Game->Dvn[d];
        v.Active = true;
        v.Side = static_cast<Byte>(side);
        v.LX = static_cast<Word>(x);
        v.LY = static_cast<Word>(y);
        v.Crp = static_cast<Byte>(crp);
        v.Strngth = 10;
        v.TrType = kTroopInfantry;
        return v;
    }
    TCities& AddTown(int t, int side, int x, int y, const char* name) {
        TCities& c = Game->Cities[t];
        c.Active = true;
        c.Side = static_cast<Byte>(side);
        c.LX = static_cast<Word>(x);
        c.LY = static_cast<Word>(y);
        c.Name.set(name);
        (*Map)(x, y).Terrain = kTerrainTown;
        (*Map)(x, y).Side = static_cast<Byte>(side);
        return c;
    }
    std::unique_ptr<TGame> game_;
    std::unique_ptr<TMap> map_;
    TGame* savedGame_ = nullptr;
    TMap* savedMap_ = nullptr;
    Word savedSide_ = 0;
};

TEST_F(ControlTest, LoneDivisionTakesEveryHexWithinTwoButTowns) {
    AddDivision(1, 1, 20, 10);
    AddTown(1, 2, 21, 10, "Landshut");  // within one hex: a town changes only by presence
    test::RecordingWindow win;
    WindowGuard wg(win);
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        for (int x = 1; x <= kMapColumns; ++x)
            for (int y = 1; y <= kMapRows; ++y)
                if ((*Map)(x, y).Terrain != kTerrainTown) (*Map)(x, y).Side = 2;
        if (reversed) DetermineControl(20, 10, 20, 10);
        else DetermineControl(kMapColumns, kMapRows, 1, 1);
        for (int x = 1; x <= kMapColumns; ++x)
            for (int y = 1; y <= kMapRows; ++y) {
                const bool town = x == 21 && y == 10;
                const int want = !town && Distance(20, 10, x, y) <= 2 ? 1 : 2;
                ASSERT_EQ((*Map)(x, y).Side, want) << x << "," << y;
            }
        EXPECT_EQ(Game->Cities[1].Side, 2);
    }
}

TEST_F(ControlTest, ReversedCornersCoverTheSameRectangle) {
    // Presence alone decides a town hex, so a town shows which hexes the
    // presence rule covered.
    AddTown(1, 2, 10, 5, "Abensberg");
    AddTown(2, 2, 12, 8, "Kelheim");
    AddDivision(1, 1, 10, 5);
    AddDivision(2, 1, 12, 8);
    test::RecordingWindow win;
    WindowGuard wg(win);
    DetermineControl(12, 5, 10, 8);  // corners given north-east and south-west
    EXPECT_EQ(Game->Cities[1].Side, 1);
    EXPECT_EQ(Game->Cities[2].Side, 1);
}

TEST_F(ControlTest, PresenceOnATownTakesItAndIsAnnounced) {
    AddTown(5, 2, 30, 12, "Linz");
    AddDivision(1, 1, 30, 12);
    test::RecordingWindow win;
    WindowGuard wg(win);
    DetermineControl(30, 12, 30, 12);
    EXPECT_EQ(Game->Cities[5].Side, 1);
    EXPECT_EQ((*Map)(30, 12).Side, 1);
    EXPECT_TRUE(HasMessage(win, "Linz has fallen to France."));
}

// A move applies the presence rule to the hexes it spans at once: the town
// entered alone changes hands, and so does the town left to the enemy alone.
TEST_F(ControlTest, AMoveInAnyDirectionTakesTheTownsItsHexesDecide) {
    test::RecordingWindow win;
    WindowGuard wg(win);
    for (int dir = kDirNorth; dir <= kDirNorthWest; ++dir) {
        SCOPED_TRACE(dir);
        for (const int col : {30, 31}) {  // odd and even columns
            std::memset(static_cast<void*>(&Game->Cities), 0, sizeof(Game->Cities));
            std::memset(static_cast<void*>(&Game->Dvn), 0, sizeof(Game->Dvn));
            for (int x = 1; x <= kMapColumns; ++x)
                for (int y = 1; y <= kMapRows; ++y) (*Map)(x, y) = TerrainMap{};
            for (int x = 1; x <= kMapColumns; ++x)
                for (int y = 1; y <= kMapRows; ++y) {
                    (*Map)(x, y).Terrain = kTerrainClear;
                    (*Map)(x, y).Side = 2;
                }
            int nx = col, ny = 10;
            NeighbourOf(nx, ny, dir);
            AddTown(1, 1, col, 10, "Abensberg");  // left: a Coalition division stays
            AddTown(2, 2, nx, ny, "Rohr");        // entered by the French alone
            AddDivision(1, 1, nx, ny);
            AddDivision(2, 2, col, 10);
            AddDivision(3, 2, col + 10, 18);  // elsewhere, no effect
            DetermineControl(static_cast<Word>(col), 10, static_cast<Word>(nx),
                             static_cast<Word>(ny));
            EXPECT_EQ(Game->Cities[2].Side, 1) << col;
            EXPECT_EQ(Game->Cities[1].Side, 2) << col;
        }
    }
}

TEST_F(ControlTest, EmptyTownNextToTheEnemyKeepsItsSide) {
    AddTown(5, 2, 30, 12, "Linz");
    AddDivision(1, 1, 31, 12);
    DetermineControl(1, 1, kMapColumns, kMapRows);
    EXPECT_EQ((*Map)(30, 12).Side, 2);
    EXPECT_EQ(Game->Cities[5].Side, 2);
}

TEST_F(ControlTest, BothSidesNearLeaveOpenCountryAsItWas) {
    AddDivision(1, 1, 20, 10);
    AddDivision(2, 2, 22, 10);
    (*Map)(21, 10).Side = 0;
    DetermineControl(1, 1, kMapColumns, kMapRows);
    EXPECT_EQ((*Map)(21, 10).Side, 0);  // both within two: unchanged
    EXPECT_EQ((*Map)(18, 10).Side, 1);  // French alone
    EXPECT_EQ((*Map)(24, 10).Side, 2);  // Coalition alone
}

TEST_F(ControlTest, CapturedCommunicationCentreLosesItsHospitalAndWounded) {
    TCities& town = AddTown(26, 2, 40, 10, "Linz");
    town.Hospital = 2;
    TArmy& army = Game->ArmyHQ[2];
    army.Active = true;
    army.Side = 2;
    army.CommSource = 26;
    army.HospitalLocn = 26;
    AddDivision(1, 1, 40, 10);                      // the French take the town
    AddDivision(2, 2, 42, 10).Wounded = 100;        // within 4
    AddDivision(3, 2, 44, 12).Wounded = 25;         // distance 4
    AddDivision(4, 2, 50, 10).Wounded = 70;         // too far
    Game->Sides[2].Casualties = 1000;
    test::RecordingWindow win;
    WindowGuard wg(win);
    test::ScriptedDice dice({{6, 0}, {6, 0}});  // the capturing division's roll
    test::DiceGuard dg(dice);
    DetermineControl(40, 10, 40, 10);
    EXPECT_TRUE(army.NoLOC);
    EXPECT_EQ(army.HospitalLocn, 0);
    EXPECT_EQ(town.Hospital, 0);
    EXPECT_EQ(Game->Sides[2].Casualties, 1125);
    EXPECT_EQ(Game->VPS.Current, 12);
    EXPECT_EQ(Game->Dvn[2].Wounded, 0);
    EXPECT_EQ(Game->Dvn[3].Wounded, 0);
    EXPECT_EQ(Game->Dvn[4].Wounded, 70);
    EXPECT_TRUE(HasMessage(win, "125 wounded have been captured at Linz"));
}

TEST_F(ControlTest, CapturedCentreHospitalLeavesAnotherHospitalAndEmptySlotsAlone) {
    TCities& town = AddTown(26, 2, 40, 10, "Linz");
    town.Hospital = 2;
    TArmy& army = Game->ArmyHQ[2];
    army.Active = true;
    army.Side = 2;
    army.CommSource = 26;
    army.HospitalLocn = 31;  // the army's hospital is elsewhere
    AddDivision(1, 1, 40, 10);
    AddDivision(2, 2, 41, 10).Wounded = 40;
    TDivision& empty = Game->Dvn[3];  // a slot of no side, with wounded
    empty.LX = 41;
    empty.LY = 11;
    empty.Wounded = 90;
    test::RecordingWindow win;
    WindowGuard wg(win);
    test::ScriptedDice dice({{6, 0}, {6, 0}});
    test::DiceGuard dg(dice);
    DetermineControl(40, 10, 40, 10);
    EXPECT_EQ(town.Hospital, 0);
    EXPECT_EQ(static_cast<int>(army.HospitalLocn), 31);
    EXPECT_EQ(empty.Wounded, 90);
    EXPECT_EQ(Game->Sides[2].Casualties, 40);
    EXPECT_EQ(Game->VPS.Current, 4);
    EXPECT_TRUE(HasMessage(win, "40 wounded have been captured at Linz"));
}

TEST_F(ControlTest, CapturedWoundedHoldCasualtiesAtTheirLargestValue) {
    TCities& town = AddTown(26, 1, 40, 10, "Regensburg");
    town.Hospital = 1;
    TArmy& army = Game->ArmyHQ[1];
    army.Active = true;
    army.Side = 1;
    army.CommSource = 26;
    army.HospitalLocn = 26;
    AddDivision(1, 2, 40, 10);
    AddDivision(2, 1, 42, 10).Wounded = 300;
    Game->Sides[1].Casualties = 65400;
    test::RecordingWindow win;
    WindowGuard wg(win);
    test::ScriptedDice dice({{6, 0}, {6, 0}});
    test::DiceGuard dg(dice);
    DetermineControl(40, 10, 40, 10);
    EXPECT_EQ(Game->Sides[1].Casualties, 65535);
    EXPECT_EQ(Game->VPS.Current, -30);
    EXPECT_EQ(army.HospitalLocn, 0);
}

TEST_F(ControlTest, HospitalOutsideTheCommunicationCentreStays) {
    TCities& town = AddTown(30, 2, 40, 10, "Schärding");
    town.Hospital = 1;
    Game->ArmyHQ[2].Active = true;
    Game->ArmyHQ[2].Side = 2;
    Game->ArmyHQ[2].CommSource = 0;  // none: reads no town
    Game->ArmyHQ[2].HospitalLocn = 30;
    AddDivision(1, 1, 40, 10);
    test::ScriptedDice dice({{6, 1}, {6, 1}});
    test::DiceGuard dg(dice);
    DetermineControl(40, 10, 40, 10);
    EXPECT_EQ(town.Side, 1);
    EXPECT_EQ(town.Hospital, 1);
    EXPECT_EQ(Game->ArmyHQ[2].HospitalLocn, 30);
    EXPECT_FALSE(Game->ArmyHQ[2].NoLOC);
}

TEST_F(ControlTest, FullFogCaptureWritesReportsAndFullTablesBreakNothing) {
    Game->Sides[2].Fog = kFogFull;
    CurSide = 2;
    AddTown(9, 1, 40, 10, "Ingolstadt").Spls = 50;
    TCorps& c = Game->CrpsHQ[3];
    c.Active = true;
    c.Side = 2;
    c.Army = 2;
    c.LX = 41;
    c.LY = 10;
    Game->ArmyHQ[2].Active = true;
    Game->ArmyHQ[2].Side = 2;
    Game->ArmyHQ[2].LX = 60;
    Game->ArmyHQ[2].LY = 11;
    AddDivision(7, 2, 40, 10, 3);
    test::RecordingWindow win;
    WindowGuard wg(win);
    {
        test::ScriptedDice dice({{6, 2}, {6, 3}});
        test::DiceGuard dg(dice);
        DetermineControl(40, 10, 40, 10);
    }
    const TCaptureReports& r = Game->CaptReports[1];
    EXPECT_TRUE(r.Active);
    EXPECT_EQ(r.NewSide, 2);
    EXPECT_EQ(r.FromCrp, 3);
    EXPECT_EQ(r.TargetTown, 9);
    EXPECT_EQ(r.Supplies, 50);
    EXPECT_EQ(r.ToArmy, 2);
    EXPECT_EQ(r.LX, 41);
    EXPECT_EQ(r.OX, 60);
    EXPECT_EQ(Game->GenReports[1].FromCrp, 3);  // the corps status report
    EXPECT_FALSE(HasMessage(win, "Ingolstadt has fallen to Austria."));

    // Again with every report table full: nothing written, nothing breaks.
    Game->Cities[9].Side = 1;
    (*Map)(40, 10).Side = 1;
    for (int i = 1; i <= 40; ++i) Game->CaptReports[i].NewSide = 1;
    for (int i = 1; i <= 300; ++i) Game->GenReports[i].FromCrp = 22;
    const TGame before = *Game;
    test::ScriptedDice dice({{6, 2}, {6, 3}});
    test::DiceGuard dg(dice);
    DetermineControl(40, 10, 40, 10);
    EXPECT_EQ(Game->Cities[9].Side, 2);
    EXPECT_EQ(std::memcmp(&Game->CaptReports, &before.CaptReports, sizeof(Game->CaptReports)), 0);
    EXPECT_EQ(std::memcmp(&Game->GenReports, &before.GenReports, sizeof(Game->GenReports)), 0);
}

// A captured town: every forage die is rolled for the new owner (French
// dice 2..12, Coalition 0..8), then the town loses one die, two when the
// French took it, never going below none; the best roll among the divisions
// on the town names the capturing corps (the first on ties), and a division
// of no corps, or nothing to take, captures nothing. Forage that was taken
// into the depot is used up; forage nobody took stays in the town.
TEST_F(ControlTest, SuppliesCapturedTable) {
    struct Div {
        int crp;
        int roll1, roll2;  // Random(6) each
    };
    struct Case {
        const char* name;
        int side, dice, forage, spls;
        std::vector<test::ScriptedDice::Roll> forageDice;
        std::vector<Div> divs;
        bool result;
        int corps, wantForage, wantDice, wantSpls;
    };
    const std::vector<Case> cases = {
        {"French, three dice, tie to the first", 1, 3, 5, 100,
         {{6, 1}, {6, 2}, {6, 0}, {6, 0}, {6, 5}, {6, 5}}, {{3, 2, 2}, {5, 3, 1}},
         true, 3, 24, 1, 124},
        {"Coalition, two dice", 2, 2, 0, 0, {{5, 4}, {5, 4}, {5, 0}, {5, 1}}, {{5, 0, 0}},
         true, 5, 9, 1, 9},
        {"French, one die left", 1, 1, 0, 7, {{6, 0}, {6, 0}}, {{4, 1, 1}}, true, 4, 2, 0, 9},
        {"nothing to take", 2, 0, 0, 0, {}, {{4, 5, 5}}, false, 4, 0, 0, 0},
        {"best roll has no corps", 1, 0, 0, 100, {}, {{3, 0, 1}, {0, 5, 5}}, false, 0, 0, 0, 100},
        {"no division on the town", 2, 0, 30, 100, {}, {}, false, 0, 30, 0, 100},
        {"depot limit", 2, 0, 20, 64990, {}, {{6, 0, 0}}, true, 6, 20, 0, 65000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int d = 1; d <= 105; ++d) Game->Dvn[d] = TDivision{};
        TCities& town = AddTown(12, c.side, 33, 7, "Eggmühl");
        town.SplyDice = static_cast<Word>(c.dice);
        town.Forage = static_cast<Word>(c.forage);
        town.Spls = static_cast<Word>(c.spls);
        test::ScriptedDice dice(c.forageDice);
        int k = 0;
        for (const Div& v : c.divs) {
            AddDivision(++k, c.side, 33, 7, v.crp);
            dice.Add(6, v.roll1);
            dice.Add(6, v.roll2);
        }
        AddDivision(++k, c.side, 34, 7, 7);  // next to the town: no roll
        test::DiceGuard dg(dice);
        Word corps = 99, oldSpls = 99, forage = 99;
        EXPECT_EQ(SuppliesCaptured(12, corps, oldSpls, forage), c.result);
        EXPECT_TRUE(dice.exhausted());
        EXPECT_EQ(corps, c.corps);
        EXPECT_EQ(forage, c.wantForage);
        EXPECT_EQ(oldSpls, c.spls);
        EXPECT_EQ(town.Forage, c.result ? 0 : c.wantForage);
        EXPECT_EQ(town.SplyDice, c.wantDice);
        EXPECT_EQ(town.Spls, c.wantSpls);
    }
}

TEST_F(ControlTest, CapturedSuppliesAreAnnouncedWithTheDepotAfterTheCapture) {
    TCities& town = AddTown(12, 2, 33, 7, "Eggmühl");
    town.Spls = 100;
    town.SplyDice = 1;
    Game->Ldrs[2].Name.set("Davout");
    Game->CrpsHQ[3].Active = true;
    Game->CrpsHQ[3].Side = 1;
    Game->CrpsHQ[3].Leader = 2;
    AddDivision(1, 1, 33, 7, 3);
    test::RecordingWindow win;
    WindowGuard wg(win);
    test::ScriptedDice dice({{6, 4}, {6, 4}, {6, 0}, {6, 0}});
    test::DiceGuard dg(dice);
    DetermineControl(33, 7, 33, 7);
    EXPECT_TRUE(dice.exhausted());
    EXPECT_EQ(town.Spls, 110);
    EXPECT_EQ(town.SplyDice, 0);
    ASSERT_EQ(win.announcements.size(), 1u);
    EXPECT_EQ(win.announcements[0], "110 supplies captured by Davout");
    EXPECT_TRUE(HasMessage(win, "Eggmühl has fallen to France."));
}

// The capture names the capturing corps' leader: under full fog the other
// side is not told of it, in a solitaire game or by e-mail.
TEST_F(ControlTest, UnderFullFogTheEnemysCaptureOfSuppliesIsNotTold) {
    struct Case {
        bool byEmail;
        Word viewer;  // the side whose texts are read
        Word fog;     // its fog
        bool told;
    };
    const Case cases[] = {
        {false, kFrance, kFogFull, true},      {false, kCoalition, kFogFull, false},
        {false, kCoalition, kFogEnemy, true},  {true, kFrance, kFogFull, true},
        {true, kCoalition, kFogFull, false},   {true, kCoalition, kFogEnemy, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.viewer) + " at fog " + std::to_string(c.fog) +
                     (c.byEmail ? ", by e-mail" : ", solitaire"));
        TearDown();
        SetUp();
        TCities& town = AddTown(12, 2, 33, 7, "Eggmühl");
        town.Spls = 100;
        town.SplyDice = 1;
        Game->Ldrs[2].Name.set("Davout");
        Game->CrpsHQ[3].Active = true;
        Game->CrpsHQ[3].Side = kFrance;
        Game->CrpsHQ[3].Leader = 2;
        AddDivision(1, kFrance, 33, 7, 3);
        Game->PBEM = c.byEmail;
        CurSide = c.byEmail ? kCoalition : c.viewer;
        Game->Sides[kFrance].Fog = Game->Sides[kCoalition].Fog = kFogEnemy;
        Game->Sides[c.viewer].Fog = c.fog;
        for (int m = 1; m <= 100; ++m) Game->MsgList[m].Active = false;
        test::RecordingWindow win;
        WindowGuard wg(win);
        test::ScriptedDice dice({{6, 4}, {6, 4}, {6, 0}, {6, 0}});
        test::DiceGuard dg(dice);
        DetermineControl(33, 7, 33, 7);
        const std::vector<std::string> texts =
            c.byEmail ? test::StoredTexts(*Game, c.viewer) : win.announcements;
        const bool told = std::find(texts.begin(), texts.end(), "110 supplies captured by Davout") !=
                          texts.end();
        EXPECT_EQ(told, c.told);
    }
}

// The game's control computation against the hex-by-hex rule on random
// positions, rectangles and terrain.
TEST_F(ControlTest, FastRuleMatchesTheLiteralRule) {
    std::mt19937 rng(1809);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto mapB = std::make_unique<TMap>();
    for (int round = 0; round < 300; ++round) {
        std::memset(static_cast<void*>(Game), 0, sizeof(TGame));
        Game->StartX = static_cast<Word>(pick(1, 20));
        Game->StartY = static_cast<Word>(pick(1, 8));
        Game->EndX = static_cast<Word>(pick(Game->StartX, kMapColumns));
        Game->EndY = static_cast<Word>(pick(Game->StartY, kMapRows));
        for (int x = 1; x <= kMapColumns; ++x)
            for (int y = 1; y <= kMapRows; ++y) {
                TerrainMap& h = (*Map)(x, y);
                h.Terrain = static_cast<Byte>(pick(0, 7));
                h.Side = static_cast<Byte>(pick(0, 2));
            }
        const int n = pick(0, 105);
        for (int d = 1; d <= n; ++d) {
            TDivision& v = Game->Dvn[d];
            v.Active = pick(0, 5) != 0;
            v.Side = static_cast<Byte>(pick(0, 2));
            v.LX = static_cast<Word>(pick(0, kMapColumns));
            v.LY = static_cast<Word>(pick(0, kMapRows));
        }
        const Word x1 = static_cast<Word>(pick(0, kMapColumns)), y1 = static_cast<Word>(pick(0, kMapRows));
        const Word x2 = static_cast<Word>(pick(0, kMapColumns)), y2 = static_cast<Word>(pick(0, kMapRows));
        *mapB = *Map;
        ControlHexesLiteral(x1, y1, x2, y2);
        TMap* fastMap = mapB.get();
        std::swap(Map, fastMap);
        ControlHexesFast(x1, y1, x2, y2);
        std::swap(Map, fastMap);
        ASSERT_EQ(std::memcmp(Map, mapB.get(), sizeof(TMap)), 0) << "round " << round;
    }
}

}  // namespace
}  // namespace talvar
