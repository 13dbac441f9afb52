// The computer's supply decisions: keeping or replacing the communication
// centre, wagons to corps, depots stocked and gathered, and the hospital.
#include <gtest/gtest.h>

#include <vector>

#include "engine/day/computer_supply.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/command/messengers.h"
#include "engine/day/supply.h"
#include "tests/support/game_pieces.h"
#include "tests/support/map_fixture.h"

namespace talvar {
namespace {

constexpr int kArmy = 1, kEnemyArmy = 2;
constexpr int kOld = 1, kOther = 2, kThird = 3;

// A road runs along row 2 from the army's entry point at (1,2) to (18,2);
// the French towns 1 and 2 lie on it at (4,2) and (12,2).
class ComputerSupply : public ::testing::Test {
protected:
    ComputerSupply() {
        for (int x = 1; x < 18; ++x) fx_.AddRoad(x, 2, x % 2 ? 3 : 2);
        TArmy& a = test::PlaceArmy(kArmy, kFrance, 4, 14, kOld);
        a.EnterPtX = 1;
        a.EnterPtY = 2;
        Town(kOld, 4, 2, kFrance, 0);
        Town(kOther, 12, 2, kFrance, 0);
        Game->Sides[kFrance].Control = false;  // the computer plays France
        Game->Sides[kCoalition].Control = true;
    }

    TCities& Town(int t, int x, int y, int side, Word spls) {
        TCities& c = test::PlaceTown(t, x, y, side);
        c.Size = 2;
        c.Spls = spls;
        return c;
    }

    TCorps& Corps(int c, int side, int x, int y) {
        return test::PlaceCorps(c, side, side == kFrance ? kArmy : kEnemyArmy, x, y);
    }

    // The centre orders riding: their towns.
    std::vector<int> CentreOrders() const {
        std::vector<int> towns;
        for (int i = 1; i <= kMessengerSlots; ++i) {
            const TMessenger& m = Game->Messenger[i];
            if (m.Active && m.ToCity != 0 && m.Other == kTownOrderCommCentre)
                towns.push_back(m.ToCity);
        }
        return towns;
    }

    void ClearMessengers() {
        for (int i = 1; i <= kMessengerSlots; ++i) Game->Messenger[i] = TMessenger{};
    }

    test::MapFixture fx_{20, 15};
};

// The centre is kept while the side holds it and, with the headquarters on
// a road, a wagon route joins them (then the army is in communication); a
// computer army also drops one more than 12 hexes off or while its line is
// threatened. Without a centre the army looks for one and sends a
// messenger with the order, keeping the old centre out of communication
// until it arrives; no second messenger goes while one rides; finding the
// old centre again restores it at once; finding none leaves the army out of
// communication.
TEST_F(ComputerSupply, CommunicationCentreKeptOrReplaced) {
    struct Case {
        const char* name;
        bool computer;
        int hqX, hqY;
        bool stub;  // the headquarters on a lone road hex in a marsh
        int oldSide;
        bool threat, riding;
        Word otherSpls;
        Byte otherSize;
        Word wantCentre;
        bool wantInComm;
        std::vector<int> wantOrders;
    };
    const std::vector<Case> cases = {
        {"computer, 13 hexes off: looks for another", true, 4, 15, false, kFrance, false, false,
         1000, 2, kOld, false, {kOther}},
        {"computer, 13 hexes off, nothing better: the old one again", true, 4, 15, false, kFrance,
         false, false, 0, 2, kOld, true, {}},
        {"player, 13 hexes off: kept", false, 4, 15, false, kFrance, false, false, 1000, 2, kOld,
         false, {}},
        {"computer, 12 hexes off the road: kept untested", true, 4, 14, false, kFrance, false,
         false, 1000, 2, kOld, false, {}},
        {"on the road with a route: in communication", true, 10, 2, false, kFrance, false, false,
         1000, 2, kOld, true, {}},
        {"on a road with no route: looks for another", true, 10, 8, true, kFrance, false, false,
         1000, 2, kOld, false, {kOther}},
        {"centre lost: looks for another", true, 4, 14, false, kCoalition, false, false, 0, 2, kOld,
         false, {kOther}},
        {"line threatened: looks for another", true, 4, 14, false, kFrance, true, false, 1000, 2,
         kOld, false, {kOther}},
        {"order already riding: no second messenger", true, 4, 15, false, kFrance, false, true,
         1000, 2, kOld, false, {kOther}},
        {"nowhere to go: out of communication", true, 4, 14, false, kCoalition, false, false, 1000,
         1, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fx_.FillTerrain(kTerrainClear);
        fx_.hex(10, 8).Road[0] = kRoadNone;
        if (c.stub) {
            fx_.hex(10, 8).Road[0] = kRoadHex;
            for (int dir = 1; dir <= 6; ++dir) {
                int nx = 10, ny = 8;
                test::StepHex(nx, ny, dir);
                fx_.SetTerrain(nx, ny, kTerrainMarsh);
            }
        }
        fx_.Changed();
        ClearMessengers();
        Game->Sides[kFrance].Control = !c.computer;
        TArmy& a = Game->ArmyHQ[kArmy];
        a.LX = static_cast<Word>(c.hqX);
        a.LY = static_cast<Word>(c.hqY);
        a.CommSource = kOld;
        a.InComm = false;
        a.ThreatOps = c.threat;
        Game->Cities[kOld].Side = static_cast<Byte>(c.oldSide);
        Game->Cities[kOther].Spls = c.otherSpls;
        Game->Cities[kOther].Size = c.otherSize;
        if (c.riding) {
            TMessenger& m = Game->Messenger[7];
            m.Active = true;
            m.Side = kFrance;
            m.FromArmy = kArmy;
            m.ToCity = kOther;
            m.Other = kTownOrderCommCentre;
        }
        ArmySupplyCheck(kFrance);
        EXPECT_EQ(a.CommSource, c.wantCentre);
        EXPECT_EQ(static_cast<bool>(a.InComm), c.wantInComm);
        EXPECT_EQ(CentreOrders(), c.wantOrders);
        if (!c.wantOrders.empty() && !c.riding) {
            const TMessenger& m = Game->Messenger[1];
            EXPECT_EQ(m.Side, kFrance);
            EXPECT_EQ(m.FromArmy, kArmy);
            EXPECT_EQ(m.LX, c.hqX);
            EXPECT_EQ(m.LY, c.hqY);
            EXPECT_EQ(m.ToCorps, 0);
            EXPECT_EQ(m.ToDvn, 0);
        }
    }
}

// Which town becomes the new centre: towns of the side larger than 1, not
// another army's centre, reached by road from the entry point without
// crossing enemy influence, with no enemy corps within 6 hexes. Each scores
// 100 less its stock in hundreds (but 100 for 10,000 and more) plus its
// distance to every corps of the side not on independent operations;
// scanning in town order, a town scoring below the mark is taken and the
// mark becomes its score plus its stock in hundreds.
TEST_F(ComputerSupply, NewCentreChoice) {
    struct Case {
        const char* name;
        Word splsA, splsB;
        int corpsX, corpsY;  // a French corps
        bool corpsIndependent;
        Byte sizeB;
        int enemyCorpsDistB;  // hexes south of B, 0 none
        bool bOffRoad, bEnemyCentre;
        int want;
    };
    const std::vector<Case> cases = {
        {"stock outweighs distance", 0, 3000, 4, 4, false, 2, 0, false, false, kOther},
        {"distance outweighs a small stock", 0, 300, 4, 4, false, 2, 0, false, false, kOld},
        {"a corps on its own does not count", 0, 300, 4, 4, true, 2, 0, false, false, kOther},
        {"10,000 and more scores 100", 0, 20000, 4, 4, false, 2, 0, false, false, kOld},
        {"size 1 is too small", 0, 3000, 4, 4, false, 1, 0, false, false, kOld},
        {"enemy corps 6 hexes off", 0, 3000, 4, 4, false, 2, 6, false, false, kOld},
        {"enemy corps 7 hexes off", 0, 3000, 4, 4, false, 2, 7, false, false, kOther},
        {"no road from the entry", 0, 3000, 4, 4, false, 2, 0, true, false, kOld},
        {"the enemy army's centre", 0, 3000, 4, 4, false, 2, 0, false, true, kOld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearMessengers();
        for (int k = 1; k <= 22; ++k) Game->CrpsHQ[k] = TCorps{};
        Game->ArmyHQ[kEnemyArmy] = TArmy{};
        TArmy& a = Game->ArmyHQ[kArmy];
        a.CommSource = 0;
        Town(kOld, 4, 2, kFrance, c.splsA);
        TCities& b = Town(kOther, 12, c.bOffRoad ? 6 : 2, kFrance, c.splsB);
        b.Size = c.sizeB;
        Corps(1, kFrance, c.corpsX, c.corpsY).SepDepot = c.corpsIndependent ? kThird : 0;
        if (c.enemyCorpsDistB != 0) Corps(2, kCoalition, b.LX, b.LY + c.enemyCorpsDistB);
        if (c.bEnemyCentre) {
            TArmy& e = Game->ArmyHQ[kEnemyArmy];
            e.Active = true;
            e.Side = kCoalition;
            e.CommSource = kOther;
        }
        ArmySupplyCheck(kFrance);
        EXPECT_EQ(CentreOrders(), std::vector<int>{c.want});
        EXPECT_EQ(a.CommSource, 0);
        EXPECT_FALSE(a.InComm);
    }
}

// Wagons to corps: a corps wants eight days for each size point of its
// divisions less what it carries (its size when it carries that much), at
// least 100, and gets a wagon when that is more than it has, counting the
// wagons already bound for it. The wagon starts at the nearest town of the
// side that can give it all and is not kept as a depot, else at the centre
// with what it has.
TEST_F(ComputerSupply, WagonsToCorpsShortOfSupplies) {
    struct Case {
        const char* name;
        std::vector<int> strengths;
        Word carried, onTheWay, centreSpls, nearSpls, nearAssigned;
        bool tableFull;
        Word wantLoad;
        int wantFrom;  // town the wagon starts at
        Word wantCentre, wantNear;
    };
    const std::vector<Case> cases = {
        {"22 raised to 100", {10, 10}, 10, 0, 1000, 0, 0, false, 100, kOld, 900, 0},
        {"eight days of a large corps", {20, 20, 20, 20, 20, 20, 20}, 8, 0, 1000, 0, 0, false, 160,
         kOld, 840, 0},
        {"wagons on the way count", {10, 10}, 10, 90, 1000, 0, 0, false, 0, 0, 1000, 0},
        {"one short of it", {10, 10}, 10, 89, 1000, 0, 0, false, 100, kOld, 900, 0},
        {"well stocked: its size, then 100", {10, 10}, 200, 0, 1000, 0, 0, false, 0, 0, 1000, 0},
        {"the nearer town", {10, 10}, 10, 0, 1000, 100, 0, false, 100, kOther, 1000, 0},
        {"the nearer town cannot give it all", {10, 10}, 10, 0, 1000, 99, 0, false, 100, kOld, 900,
         99},
        {"empty centre: a kept depot is passed", {10, 10}, 10, 0, 0, 500, 50, false, 0, 0, 0, 500},
        {"the centre gives what it has", {10, 10}, 10, 0, 60, 0, 0, false, 60, kOld, 0, 0},
        {"wagon table full", {10, 10}, 10, 0, 1000, 0, 0, true, 0, 0, 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game->Sides[kFrance].Control = true;  // a player who handed supply over: no gathering
        for (int i = 1; i <= kWagonSlots; ++i) Game->Wgns[i] = TSupplyWagon{};
        for (int d = 1; d <= 105; ++d) Game->Dvn[d] = TDivision{};
        Game->ArmyHQ[kArmy].CommSource = kOld;
        Town(kOld, 4, 2, kFrance, c.centreSpls);
        TCities& near = Town(kOther, 12, 2, kFrance, c.nearSpls);
        near.NmbrSplsAssign = c.nearAssigned;
        TCorps& k = Corps(1, kFrance, 12, 4);
        k.CrySupplies = c.carried;
        int d = 0;
        for (int s : c.strengths) {
            TDivision& v = fx_.PlaceDivision(++d, kFrance, 12, 4);
            v.Crp = 1;
            v.Strngth = static_cast<Word>(s);
        }
        if (c.onTheWay != 0) {
            TSupplyWagon& w = Game->Wgns[1];
            w.Active = true;
            w.Side = kFrance;
            w.AttType = kAttachCorps;
            w.Attach = 1;
            w.Supplies = c.onTheWay;
        }
        if (c.tableFull)
            for (int i = 1; i <= kWagonSlots; ++i) {
                Game->Wgns[i].Active = true;
                Game->Wgns[i].Side = kCoalition;
            }
        AISupplyPhase(kFrance);
        EXPECT_EQ(Game->Cities[kOld].Spls, c.wantCentre);
        EXPECT_EQ(near.Spls, c.wantNear);
        const int slot = c.onTheWay != 0 ? 2 : 1;
        const TSupplyWagon& w = Game->Wgns[slot];
        if (c.tableFull) continue;
        ASSERT_EQ(static_cast<bool>(w.Active), c.wantLoad != 0);
        if (c.wantLoad == 0) continue;
        EXPECT_EQ(w.Supplies, c.wantLoad);
        EXPECT_EQ(w.LX, Game->Cities[c.wantFrom].LX);
        EXPECT_EQ(w.LY, Game->Cities[c.wantFrom].LY);
        EXPECT_EQ(w.AttType, kAttachCorps);
        EXPECT_EQ(w.Attach, 1);
        EXPECT_EQ(w.Side, kFrance);
        EXPECT_EQ(w.ArmyBelong, kArmy);
        EXPECT_EQ(w.Mode, kWagonModeRoad);
    }
}

// Depots of corps on independent operations: a town is assigned twice 8
// supplies per division of each such corps of the army that has it as its
// depot and is bound for it or within 6 hexes; nothing with an enemy
// division within 4 hexes. Short of that, a wagon brings the difference from
// the centre. For a side the computer plays every other depot holding
// supplies is gathered into the centre, the centre's own included.
TEST_F(ComputerSupply, DepotsStockedAndGathered) {
    struct Case {
        const char* name;
        bool computer;
        int corpsY;        // the independent corps' row (column 12)
        bool bound;        // its objective is the depot
        int enemyDist;     // an enemy division's distance south of the depot, 0 none
        Word depotSpls, thirdSpls;
        Word wantAssigned;
        Word wantToDepot;  // wagon from the centre to the depot
        Word wantGathered; // wagons bound for the centre, summed
        Word wantCentre;
    };
    // Corps 1 of 3 divisions on independent operations from town 2 at
    // (12,2); town 3 at (16,2) is an idle depot; the centre holds 1000.
    const std::vector<Case> cases = {
        {"corps near its depot", false, 7, false, 0, 10, 0, 48, 38, 0, 962},
        {"corps 6 hexes off, bound there", false, 8, true, 0, 10, 0, 48, 38, 0, 962},
        {"corps 6 hexes off, elsewhere", false, 8, false, 0, 10, 0, 0, 0, 0, 1000},
        {"depot full enough", false, 7, false, 0, 48, 0, 48, 0, 0, 1000},
        {"enemy 4 hexes off", false, 7, false, 4, 10, 0, 0, 0, 0, 1000},
        {"enemy 5 hexes off", false, 7, false, 5, 10, 0, 48, 38, 0, 962},
        {"player: idle depots stay", false, 7, false, 0, 10, 70, 48, 38, 0, 962},
        {"computer: idle depots and the centre go home", true, 7, false, 0, 10, 70, 48, 38, 1032,
         0},
        {"computer: threatened depot is emptied", true, 7, false, 4, 10, 0, 0, 0, 1010, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game->Sides[kFrance].Control = !c.computer;
        for (int i = 1; i <= kWagonSlots; ++i) Game->Wgns[i] = TSupplyWagon{};
        for (int d = 1; d <= 105; ++d) Game->Dvn[d] = TDivision{};
        Town(kOld, 4, 2, kFrance, 1000);
        Town(kOther, 12, 2, kFrance, c.depotSpls);
        Town(kThird, 16, 2, kFrance, c.thirdSpls);
        TCorps& k = Corps(1, kFrance, 12, c.corpsY);
        k.SepDepot = kOther;
        k.NbrBrgd = 3;
        k.CrySupplies = 1000;  // wants no wagon of its own
        k.Objective = c.bound ? kOther : 0;
        if (c.enemyDist != 0) fx_.PlaceDivision(50, kCoalition, 12, 2 + c.enemyDist);
        ASSERT_EQ(Distance(12, static_cast<Word>(c.corpsY), 12, 2), c.corpsY - 2);
        AISupplyPhase(kFrance);
        EXPECT_EQ(Game->Cities[kOther].NmbrSplsAssign, c.wantAssigned);
        Word toDepot = 0, gathered = 0;
        for (int i = 1; i <= kWagonSlots; ++i) {
            const TSupplyWagon& w = Game->Wgns[i];
            if (!w.Active) continue;
            if (w.AttType == kAttachTown && w.Attach == kOther) toDepot += w.Supplies;
            if (w.AttType == kAttachCommCentre && w.Attach == kOld) gathered += w.Supplies;
        }
        EXPECT_EQ(toDepot, c.wantToDepot);
        EXPECT_EQ(gathered, c.wantGathered);
        EXPECT_EQ(Game->Cities[kOld].Spls, c.wantCentre);
    }
}

// A hospital opens at the centre when it has none; a side without a centre,
// or whose centre the enemy holds, opens none.
TEST_F(ComputerSupply, HospitalAtTheCentre) {
    struct Case {
        const char* name;
        Word centre;
        int centreSide;
        Word hospital;
        Word wantHospital, wantLocn;
    };
    const std::vector<Case> cases = {
        {"opens one", kOld, kFrance, 0, 1, kOld},
        {"keeps a grown one", kOld, kFrance, 3, 3, kThird},
        {"no centre", 0, kFrance, 0, 0, kThird},
        {"centre lost", kOld, kCoalition, 0, 0, kThird},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TArmy& a = Game->ArmyHQ[kArmy];
        a.CommSource = static_cast<Byte>(c.centre);
        a.HospitalLocn = kThird;
        Game->Cities[kOld].Side = static_cast<Byte>(c.centreSide);
        Game->Cities[kOld].Hospital = c.hospital;
        AIHospitalPhase(kFrance);
        EXPECT_EQ(Game->Cities[kOld].Hospital, c.wantHospital);
        EXPECT_EQ(a.HospitalLocn, c.wantLocn);
    }
}

}  // namespace
}  // namespace talvar
