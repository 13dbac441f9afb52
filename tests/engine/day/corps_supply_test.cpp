// The end-of-day supply: divisions eat from their corps' train, a nearby
// depot or wagon, or go hungry and straggle; corps refill their trains for
// as many days as the communication centre can bear, and those that find
// nothing are announced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/records/globals.h"
#include "engine/day/supply.h"
#include "engine/records/window.h"
#include "tests/support/game_pieces.h"
#include "tests/support/map_fixture.h"
#include "tests/support/recording_window.h"
#include "tests/support/scripted_dice.h"

namespace talvar {
namespace {

using test::DiceGuard;
using test::ScriptedDice;
using Rolls = std::vector<ScriptedDice::Roll>;

constexpr int kArmy = 1;
constexpr int kCentre = 1, kDepot = 2, kDepot2 = 3;
constexpr int kDvn = 5;

class EndOfDaySupply : public ::testing::Test {
protected:
    EndOfDaySupply() {
        CurSide = kFrance;
        Game->Sides[kFrance].Fog = kFogEnemy;
        Game->Sides[kCoalition].Fog = kFogEnemy;
        Game->Sides[kFrance].Control = true;
        Game->Current = TDate{1809, 4, 20};
        test::PlaceArmy(kArmy, kFrance, 18, 14, kCentre);
        Town(kCentre, 18, 13, kFrance, 0, "Donauwörth");
    }

    TCities& Town(int t, int x, int y, int side, Word spls, const char* name = "Ulm") {
        TCities& c = test::PlaceTown(t, x, y, side);
        c.Name.set(name);
        c.ReportedSide = static_cast<Word>(side);
        c.Spls = spls;
        return c;
    }

    // Corps c of the side at (x, y), led by leader c, with one division per
    // strength given (divisions numbered from `firstDvn`), standing with it.
    TCorps& Corps(int c, int side, int x, int y, Word carried, std::vector<int> strengths,
                  int firstDvn, const char* leader = "Davout") {
        TCorps& k = test::PlaceCorps(c, side, side == kFrance ? kArmy : 2, x, y);
        k.CrySupplies = carried;
        k.Leader = static_cast<Byte>(c);
        k.Admin = 5;
        Game->Ldrs[c].Name.set(leader);
        int d = firstDvn;
        for (int s : strengths) {
            TDivision& v = fx_.PlaceDivision(d++, static_cast<Byte>(side), x, y);
            v.Crp = static_cast<Byte>(c);
            v.Strngth = static_cast<Word>(s);
            v.Action[1] = kActionMarch;
        }
        return k;
    }

    TSupplyWagon& Wagon(int slot, int side, int x, int y, Word attType, Word attach, Word load) {
        return test::PlaceWagon(slot, side, kArmy, x, y, attType, attach, load);
    }

    // Marsh all round (x, y): no wagon route leaves the hex.
    void CutOff(int x, int y) {
        for (int dir = 1; dir <= 6; ++dir) {
            int nx = x, ny = y;
            test::StepHex(nx, ny, dir);
            fx_.SetTerrain(nx, ny, kTerrainMarsh);
        }
    }

    test::MapFixture fx_{20, 15};
    test::RecordingWindow window_;
    WindowGuard windowGuard_{window_};
};

// What a division eats: (strength + stragglers div 2) div 5 + 1, twice that
// when it did not march today. It eats from its corps' train when the
// headquarters is less than 4 hexes away by a wagon route shorter than 4 and
// the train holds enough; else from a depot or a wagon of its side next to
// it; a division of no corps from a depot less than 4 hexes away by such a
// route. A division that eats has no days without supplies; one that does
// not counts another day and, from its second such day, loses a straggler:
// always without a corps, and on Random(20) above twice the corps'
// administration less its days without a corps.
TEST_F(EndOfDaySupply, DivisionsEatOrGoHungry) {
    struct Case {
        const char* name;
        int crp;
        int strength, stragglers;
        bool marched;
        Word carried;
        int hqDist;     // hexes north of the division
        int townDist;   // hexes south, 0 none
        Word townSpls;
        int wagonDist;  // hexes west, 0 none
        Word wagonLoad;
        bool cutOff;
        Word days, admin;
        Rolls dice;
        Word wantCarried, wantTownSpls, wantWagonLoad, wantDays, wantStragglers;
    };
    const std::vector<Case> cases = {
        {"marched: needs 5", 1, 20, 4, true, 100, 1, 0, 0, 0, 0, false, 2, 5, {}, 95, 0, 0, 0, 4},
        {"rested: needs 10", 1, 20, 4, false, 100, 1, 0, 0, 0, 0, false, 2, 5, {}, 90, 0, 0, 0, 4},
        {"headquarters 3 hexes off", 1, 20, 4, true, 100, 3, 1, 50, 0, 0, false, 0, 5, {}, 95, 50,
         0, 0, 4},
        {"headquarters 4 hexes off: the depot next door", 1, 20, 4, true, 100, 4, 1, 50, 0, 0,
         false, 0, 5, {}, 100, 45, 0, 0, 4},
        {"headquarters 4 hexes off: the wagon next door", 1, 20, 4, true, 100, 4, 2, 50, 1, 30,
         false, 0, 5, {}, 100, 50, 25, 0, 4},
        {"headquarters 4 hexes off: nothing near", 1, 20, 4, true, 100, 4, 2, 50, 2, 30, false, 0,
         5, {}, 100, 50, 30, 1, 4},
        {"cut off 2 hexes from the headquarters", 1, 20, 4, true, 100, 2, 0, 0, 0, 0, true, 0, 5,
         {}, 100, 0, 0, 1, 4},
        {"train too light: the depot", 1, 20, 4, true, 4, 1, 1, 5, 0, 0, false, 0, 5, {}, 4, 0, 0,
         0, 4},
        {"depot and wagon too light", 1, 20, 4, true, 0, 1, 1, 4, 1, 4, false, 0, 5, {}, 0, 4, 4,
         1, 4},
        {"no corps: depot 3 hexes off", 0, 20, 4, true, 0, 0, 3, 50, 0, 0, false, 0, 5, {}, 0, 45,
         0, 0, 4},
        {"no corps: depot 4 hexes off", 0, 20, 4, true, 0, 0, 4, 50, 0, 0, false, 2, 5, {}, 0, 50,
         0, 3, 3},
        {"no corps: depot cut off", 0, 20, 4, true, 0, 0, 1, 50, 0, 0, true, 0, 5, {}, 0, 50, 0, 1,
         4},
        {"second hungry day, admin 5: 8 loses", 1, 20, 4, true, 0, 4, 0, 0, 0, 0, false, 2, 5,
         {{20, 8}}, 0, 0, 0, 3, 3},
        {"second hungry day, admin 5: 7 keeps", 1, 20, 4, true, 0, 4, 0, 0, 0, 0, false, 2, 5,
         {{20, 7}}, 0, 0, 0, 3, 4},
        {"poor admin: anything above 0 loses", 1, 20, 4, true, 0, 4, 0, 0, 0, 0, false, 5, 1,
         {{20, 1}}, 0, 0, 0, 6, 3},
        {"poor admin: 0 keeps", 1, 20, 4, true, 0, 4, 0, 0, 0, 0, false, 5, 1, {{20, 0}}, 0, 0, 0,
         6, 4},
        {"first hungry day: no straggling", 1, 20, 4, true, 0, 4, 0, 0, 0, 0, false, 0, 1, {}, 0,
         0, 0, 1, 4},
    };
    constexpr int kX = 10, kY = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fx_.FillTerrain(kTerrainClear);
        for (int t = kDepot; t <= 52; ++t) Game->Cities[t] = TCities{};
        Game->Wgns[1] = TSupplyWagon{};
        for (int d = 1; d <= 105; ++d) Game->Dvn[d] = TDivision{};
        TCorps& k = Corps(1, kFrance, kX, kY - c.hqDist, c.carried, {}, 1);
        k.Admin = static_cast<Byte>(c.admin);
        TDivision& v = fx_.PlaceDivision(kDvn, kFrance, kX, kY);
        v.Crp = static_cast<Byte>(c.crp);
        v.Strngth = static_cast<Word>(c.strength);
        v.Stragglers = static_cast<Word>(c.stragglers);
        v.Action[2] = c.marched ? kActionMarch : kActionRest;
        v.DaysWOSpls = c.days;
        if (c.townDist != 0) Town(kDepot, kX, kY + c.townDist, kFrance, c.townSpls);
        if (c.wagonDist != 0)
            Wagon(1, kFrance, kX - c.wagonDist, kY, kAttachTown, kDepot, c.wagonLoad);
        if (c.cutOff) CutOff(kX, kY);
        ScriptedDice dice(c.dice);
        {
            DiceGuard guard(dice);
            BrigadeSupplyPhase();
        }
        EXPECT_TRUE(dice.exhausted());
        EXPECT_EQ(k.CrySupplies, c.wantCarried);
        EXPECT_EQ(Game->Cities[kDepot].Spls, c.wantTownSpls);
        EXPECT_EQ(Game->Wgns[1].Supplies, c.wantWagonLoad);
        EXPECT_EQ(v.DaysWOSpls, c.wantDays);
        EXPECT_EQ(v.Stragglers, c.wantStragglers);
    }
}

// How many days' supplies the corps take in: the side's shortfall E (what
// its corps lack beyond their trains and the wagons bound for them, each
// division counting 1, 2 or 3 by size with its wounded and stragglers) set
// against the communication centre's stock: the smallest k with k x E at
// least the stock, 1 when nothing is short, at most 15. A side with no
// centre, a centre in enemy hands or no army in play stocks one day.
TEST_F(EndOfDaySupply, DaysStockedFollowTheCentre) {
    struct Case {
        const char* name;
        Word centreSpls;
        bool noCentre, centreLost, noArmy;
        Word onTheWay;  // wagon bound for the corps, far off
        Word wantCarried;
    };
    const std::vector<Case> cases = {
        {"empty centre: one day", 0, false, false, false, 0, 4},
        {"centre of 13: four days", 13, false, false, false, 0, 16},
        {"centre of 15 x shortfall: fifteen days", 60, false, false, false, 0, 60},
        {"centre of 1000: still fifteen", 1000, false, false, false, 0, 60},
        {"nothing short: one day", 1000, false, false, false, 4, 4},
        {"no centre: one day", 1000, true, false, false, 0, 4},
        {"centre lost: one day", 1000, false, true, false, 0, 4},
        {"no army: one day", 1000, false, false, true, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game->Wgns[1] = TSupplyWagon{};
        Game->Cities[kCentre].Spls = c.centreSpls;
        Game->Cities[kCentre].Side = c.centreLost ? kCoalition : kFrance;
        Game->ArmyHQ[kArmy].CommSource = c.noCentre ? 0 : kCentre;
        Game->ArmyHQ[kArmy].Active = !c.noArmy;
        Town(kDepot, 5, 5, kFrance, 1000);
        // Two divisions of 6 strength points, 2 wounded and 2 stragglers: 2 each.
        TCorps& k = Corps(1, kFrance, 5, 3, 0, {6, 6}, 1);
        for (int d = 1; d <= 2; ++d) {
            Game->Dvn[d].Wounded = 2;
            Game->Dvn[d].Stragglers = 2;
        }
        if (c.onTheWay != 0) Wagon(1, kFrance, 15, 3, kAttachCorps, 1, c.onTheWay);
        CorpsSupplyPhase();
        EXPECT_EQ(k.CrySupplies, c.wantCarried);
        EXPECT_EQ(k.CurDepot, kDepot);
        EXPECT_EQ(Game->Cities[kDepot].Spls, 1000 - c.wantCarried);
    }
}

// Filling the train: the wagons bound for the corps less than 2 hexes off
// hand over what it wants first, then the side's depots less than 4 hexes
// from the headquarters with a wagon route to them, in town order; the last
// depot drawn on becomes the corps' depot. A corps with an empty train
// announces the first depot it draws from, when it is the viewing side's and
// that side sees its own formations.
TEST_F(EndOfDaySupply, WagonsThenDepotsFillTheTrain) {
    struct Case {
        const char* name;
        Word carried;
        int wagonDist;
        Word wagonLoad;
        int depotX, depotY, depotSide;
        bool depotCutOff;
        Word depot2Spls;
        int fog;
        Word wantCarried, wantWagon, wantDepot, wantDepot2, wantCurDepot;
        std::vector<std::string> wantSaid;
        bool pbem = false;
        int viewing = kFrance;
        std::string wantStored = "";  // kept for the French player's replay
    };
    // The corps at (5,3) of two divisions of 10 points wants 4 for a day.
    const std::vector<Case> cases = {
        {"wagon at hand fills it", 0, 1, 10, 5, 5, kFrance, false, 0, kFogEnemy, 4, 6, 100, 0, 0,
         {}},
        {"wagon 2 hexes off does not", 0, 2, 10, 5, 5, kFrance, false, 0, kFogEnemy, 4, 10, 96, 0,
         kDepot, {"Davout being supplied from Ulm"}},
        {"wagon short, depot makes up", 0, 1, 3, 5, 5, kFrance, false, 0, kFogEnemy, 4, 0, 99, 0,
         kDepot, {}},
        {"two depots in town order", 1, 0, 0, 5, 5, kFrance, false, 100, kFogEnemy, 4, 0, 0, 99,
         kDepot2, {}},
        {"depot 4 hexes off", 0, 0, 0, 5, 7, kFrance, false, 0, kFogEnemy, 0, 0, 100, 0, 0, {}},
        {"enemy depot", 0, 0, 0, 5, 5, kCoalition, false, 0, kFogEnemy, 0, 0, 100, 0, 0, {}},
        {"depot cut off", 0, 0, 0, 5, 5, kFrance, true, 0, kFogEnemy, 0, 0, 100, 0, 0, {}},
        {"under full fog nothing is said", 0, 0, 0, 5, 5, kFrance, false, 0, kFogFull, 4, 0, 96, 0,
         kDepot, {}},
        {"the other side's corps: nothing said", 0, 0, 0, 5, 5, kFrance, false, 0, kFogEnemy, 4, 0,
         96, 0, kDepot, {}, false, kCoalition},
        {"play by e-mail: kept for the corps' side", 0, 0, 0, 5, 5, kFrance, false, 0, kFogEnemy, 4,
         0, 96, 0, kDepot, {}, true, kCoalition, "Davout being supplied from Ulm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fx_.FillTerrain(kTerrainClear);
        window_.announcements.clear();
        for (int i = 1; i <= 100; ++i) Game->MsgList[i] = TMessagePlayback{};
        Game->PBEM = c.pbem;
        CurSide = static_cast<Word>(c.viewing);
        Game->Sides[kFrance].Fog = static_cast<Word>(c.fog);
        Game->Wgns[1] = TSupplyWagon{};
        Game->CrpsHQ[1].CurDepot = 0;
        Game->Cities[kDepot2] = TCities{};
        TCorps& k = Corps(1, kFrance, 5, 3, c.carried, {10, 10}, 1);
        Town(kDepot, c.depotX, c.depotY, c.depotSide, c.depot2Spls != 0 ? 2 : 100);
        if (c.depot2Spls != 0) Town(kDepot2, 6, 3, kFrance, c.depot2Spls);
        if (c.depotCutOff) CutOff(c.depotX, c.depotY);
        if (c.wagonDist != 0) Wagon(1, kFrance, 5 + c.wagonDist, 3, kAttachCorps, 1, c.wagonLoad);
        CorpsSupplyPhase();
        EXPECT_EQ(k.CrySupplies, c.wantCarried);
        EXPECT_EQ(Game->Wgns[1].Supplies, c.wantWagon);
        EXPECT_EQ(Game->Cities[kDepot].Spls, c.depot2Spls != 0 ? Word{0} : c.wantDepot);
        EXPECT_EQ(Game->Cities[kDepot2].Spls, c.wantDepot2);
        EXPECT_EQ(k.CurDepot, c.wantCurDepot);
        if (c.wantSaid.empty()) {
            for (const std::string& a : window_.announcements)
                EXPECT_EQ(a.find("being supplied"), std::string::npos) << a;
        } else {
            EXPECT_EQ(window_.announcements.front(), c.wantSaid.front());
        }
        const TMessagePlayback& m = Game->MsgList[1];
        EXPECT_EQ(m.MsgPlayback.str(), c.wantStored);
        if (!c.wantStored.empty()) {
            EXPECT_EQ(m.Side, kFrance);
        }
    }
}

// Corps left with an empty train are out of supply. The viewing side's are
// counted and announced once ("corps", or "column" for the Coalition in
// 1805); a side under full fog gets a general report of each instead; in a
// play-by-e-mail game nothing is announced; the enemy's are not counted.
TEST_F(EndOfDaySupply, OutOfSupplyIsCountedAndAnnounced) {
    struct Case {
        const char* name;
        int viewing, fog, year, french, coalition;
        bool pbem;
        std::vector<std::string> want;
        int wantReports;
    };
    const std::vector<Case> cases = {
        {"one French corps",
         kFrance,
         kFogEnemy,
         1809,
         1,
         2,
         false,
         {"1 corps is out of supply"},
         0},
        {"two French corps",
         kFrance,
         kFogEnemy,
         1809,
         2,
         1,
         false,
         {"2 corps are out of supply"},
         0},
        {"two Coalition columns in 1805",
         kCoalition,
         kFogMinimal,
         1805,
         1,
         2,
         false,
         {"2 columns are out of supply"},
         0},
        {"one Coalition column in 1805",
         kCoalition,
         kFogMinimal,
         1805,
         2,
         1,
         false,
         {"1 column is out of supply"},
         0},
        {"Coalition corps in 1809",
         kCoalition,
         kFogMinimal,
         1809,
         2,
         1,
         false,
         {"1 corps is out of supply"},
         0},
        {"full fog: reports", kFrance, kFogFull, 1809, 2, 0, false, {}, 2},
        {"play by e-mail: nothing said", kFrance, kFogEnemy, 1809, 2, 1, true, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window_.announcements.clear();
        for (int i = 1; i <= 300; ++i) Game->GenReports[i] = TGeneralReports{};
        for (int i = 1; i <= 22; ++i) Game->CrpsHQ[i] = TCorps{};
        CurSide = static_cast<Word>(c.viewing);
        Game->PBEM = c.pbem;
        Game->Current.Year = static_cast<Word>(c.year);
        Game->Sides[c.viewing].Fog = static_cast<Word>(c.fog);
        test::PlaceArmy(2, kCoalition, 2, 14, 0);
        int corps = 0, dvn = 1;
        for (int i = 0; i < c.french + c.coalition; ++i, dvn += 2) {
            ++corps;
            const int side = i < c.french ? kFrance : kCoalition;
            Corps(corps, side, 3 + 3 * corps, side == kFrance ? 3 : 8, 0, {10, 10}, dvn);
        }
        CorpsSupplyPhase();
        EXPECT_EQ(window_.announcements, c.want);
        int reports = 0;
        for (int i = 1; i <= 300; ++i) reports += Game->GenReports[i].FromCrp != 0 ? 1 : 0;
        EXPECT_EQ(reports, c.wantReports);
    }
}

// A corps on independent operations draws from its own depot only, by a new
// wagon of ten times what it wants, at most 100 and at most the depot's
// stock. The depot must be its side's and, under full fog, one the side
// believes its own; with no free slot nothing leaves; under full fog the
// side's picture of the depot drops with the load. What the player at this
// machine sees plays no part.
TEST_F(EndOfDaySupply, IndependentCorpsSendsAWagonFromItsDepot) {
    struct Case {
        const char* name;
        Word carried, depotSpls;
        int depotSide, fog;
        bool tableFull;
        Word wantLoad, wantSpls, wantReported;
        std::vector<int> strengths = {10, 10};  // wants 4 for a day
        int side = kFrance;
        int reportedSide = 0;  // the side's picture of the depot; 0: its own
    };
    const std::vector<Case> cases = {
        {"ten times the want", 0, 500, kFrance, kFogEnemy, false, 40, 460, 300},
        {"at most 100", 0, 500, kFrance, kFogEnemy, false, 100, 400, 300, {25, 25, 25, 25, 25}},
        {"at most the stock", 0, 25, kFrance, kFogEnemy, false, 25, 0, 300},
        {"full fog: the picture drops", 0, 500, kFrance, kFogFull, false, 40, 460, 260},
        {"depot lost to the enemy", 0, 500, kCoalition, kFogEnemy, false, 0, 500, 300},
        {"wagon table full", 0, 500, kFrance, kFogEnemy, true, 0, 500, 300},
        {"nothing wanted", 10, 500, kFrance, kFogEnemy, false, 0, 500, 300},
        {"Coalition corps while France plays under full fog", 0, 500, kCoalition, kFogFull, false,
         40, 460, 300, {10, 10}, kCoalition},
        {"full fog: a depot held but believed lost", 0, 500, kFrance, kFogFull, false, 0, 500, 300,
         {10, 10}, kFrance, kCoalition},
        {"full fog: a depot believed held but lost", 0, 500, kCoalition, kFogFull, false, 0, 500,
         300},
        {"fog 2: the picture plays no part", 0, 500, kFrance, kFogEnemy, false, 40, 460, 300,
         {10, 10}, kFrance, kCoalition},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 1; i <= kWagonSlots; ++i) Game->Wgns[i] = TSupplyWagon{};
        for (int d = 1; d <= 105; ++d) Game->Dvn[d] = TDivision{};
        Game->Sides[kFrance].Fog = static_cast<Word>(c.fog);
        test::PlaceArmy(2, kCoalition, 18, 2, 0);
        TCorps& k = Corps(1, c.side, 5, 3, c.carried, c.strengths, 1);
        k.SepDepot = kDepot;
        TCities& t = Town(kDepot, 15, 10, c.depotSide, c.depotSpls);
        t.ReportedSide = static_cast<Word>(c.reportedSide != 0 ? c.reportedSide : c.side);
        t.ReportedSpls = 300;
        if (c.tableFull)
            for (int i = 1; i <= kWagonSlots; ++i)
                Wagon(i, kFrance, 18, 2, kAttachTown, kCentre, 1);
        Town(kDepot2, 5, 4, c.side, 1000);  // within reach, but not this corps' depot
        CorpsSupplyPhase();
        EXPECT_EQ(Game->Cities[kDepot2].Spls, 1000);
        EXPECT_EQ(t.Spls, c.wantSpls);
        EXPECT_EQ(t.ReportedSpls, c.wantReported);
        if (c.tableFull) continue;
        const TSupplyWagon& w = Game->Wgns[1];
        EXPECT_EQ(static_cast<bool>(w.Active), c.wantLoad != 0);
        if (c.wantLoad == 0) continue;
        EXPECT_EQ(w.Supplies, c.wantLoad);
        EXPECT_EQ(w.LX, 15);
        EXPECT_EQ(w.LY, 10);
        EXPECT_EQ(w.AttType, kAttachCorps);
        EXPECT_EQ(w.Attach, 1);
        EXPECT_EQ(w.Side, c.side);
        EXPECT_EQ(w.ArmyBelong, c.side == kFrance ? kArmy : 2);
        EXPECT_EQ(w.Pulses, 0);
    }
}

// The size class a division counts for in its corps' needs, by its points:
// a remnant of 1 to 3 counts as the smallest class, like 4 to 8.
TEST(DivisionSizeClass, RemnantsCountAsTheSmallestClass) {
    const struct {
        long points;
        Word want;
    } cases[] = {{0, 0}, {1, 1}, {3, 1}, {4, 1}, {8, 1}, {9, 2},
                 {15, 2}, {16, 3}, {25, 3}, {26, 0}};
    for (const auto& c : cases) EXPECT_EQ(DivisionSizeClass(c.points), c.want) << c.points;
}

// A corps of remnants (divisions under 4 points) is restocked like one of
// small divisions, and its divisions eat from the train: the hungry days stop
// there; a wagon at its headquarters hands over four days' worth.
TEST_F(EndOfDaySupply, ARemnantCorpsIsRestockedAndItsDivisionsEat) {
    Town(kDepot, 5, 5, kFrance, 1000);
    TCorps& k = Corps(1, kFrance, 5, 3, 0, {2, 3}, 1);
    Game->Dvn[1].DaysWOSpls = 40;
    Game->Dvn[2].DaysWOSpls = 40;
    CorpsSupplyPhase();
    EXPECT_EQ(k.CrySupplies, 2);  // one a day for each, one day's worth
    EXPECT_EQ(Game->Cities[kDepot].Spls, 998);
    BrigadeSupplyPhase();  // each needs (points div 5) + 1 = 1 after a march
    EXPECT_EQ(Game->Dvn[1].DaysWOSpls, 0);
    EXPECT_EQ(Game->Dvn[2].DaysWOSpls, 0);
    EXPECT_EQ(k.CrySupplies, 0);

    TSupplyWagon& w = Wagon(1, kFrance, 5, 3, kAttachCorps, 1, 20);
    Pulse = 5;
    SupplyMovement();
    EXPECT_EQ(k.CrySupplies, 8);  // 4 x 2
    EXPECT_EQ(w.Supplies, 12);
}

}  // namespace
}  // namespace talvar
