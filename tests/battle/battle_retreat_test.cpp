// Retreat and surrender: where a division falls back to, how each step is
// paid for, and what becomes of a division caught without a route.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_setup.h"
#include "battle/retreat.h"
#include "engine/command/division_move.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/map/route_services.h"
#include "engine/records/window.h"
#include "tests/support/battle_fixture.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/recording_window.h"
#include "tests/support/scripted_dice.h"

namespace talvar {
namespace {

using test::kBattleX;
using test::kBattleY;
using test::PlaceDivision;
namespace fx = test::fx;

// Fixture for the retreat tests. SetUp clears every division, so each test places division 1
// afresh and then reads its fields and the global records after RetreatTheUnit or CheckRetreats.
class Retreat : public test::BattleCampaign {
protected:
    void SetUp() override { test::ClearDivisions(g()); }
    // The French army HQ holds the hospital and communication centre that the destination cases
    // vary.
    TArmy& frArmy() { return g().ArmyHQ[fx::kFrArmy]; }

    // No town can take side's divisions in: no hospital, no communication
    // centre, every town the enemy's.
    void NowhereToGo(int side) {
        // Both armies lose their hospital and communication centre. Zero stands for "none", as the
        // destination table uses it.
        for (int a = 1; a <= 2; ++a) g().ArmyHQ[a].HospitalLocn = g().ArmyHQ[a].CommSource = 0;
        // Every corps loses its retreat town, so a division of any corps has nothing named to fall
        // back on.
        for (int c = 1; c <= 22; ++c) g().CrpsHQ[c].RetreatTown = 0;
        // Every town goes to the enemy, so the last-resort search for an own town finds nothing
        // unless a test gives a town back.
        for (int t = 1; t <= fx::kTowns; ++t) g().Cities[t].Side = static_cast<Byte>(OtherSide(side));
    }
};

// The cases follow the order of preference: corps retreat town, hospital, communication centre,
// then an own town nearby. A division already standing on its retreat town at (6,10) skips to the
// next choice in line.
TEST_F(Retreat, WhereADivisionFallsBackTo) {
    struct Case {
        const char* name;
        int x, y;
        int corps, retreatTown, hospital, commSource;
        int toX, toY;
        Byte stanceAfter;
    };
    const Case cases[] = {
        {"its corps' retreat town", kBattleX, kBattleY, fx::kFrCorps1, fx::kIngolstadt, fx::kUlm, fx::kStrasbourg, 6,
         10, kStanceFallBack},
        {"standing in that town: the communication centre", 6, 10, fx::kFrCorps1, fx::kIngolstadt, fx::kUlm,
         fx::kStrasbourg, 3, 6, kStanceFallBack},
        {"no retreat town: the hospital", kBattleX, kBattleY, fx::kFrCorps1, 0, fx::kUlm, fx::kStrasbourg, 6, 6,
         kStanceFallBack},
        {"no corps: the hospital", kBattleX, kBattleY, 0, 0, fx::kUlm, fx::kStrasbourg, 6, 6, kStanceFallBack},
        {"no hospital: the communication centre", kBattleX, kBattleY, fx::kFrCorps1, 0, 0, fx::kStrasbourg, 3, 6,
         kStanceFallBack},
        {"none of them: the first own town within 9 hexes, stance kept", kBattleX, kBattleY, fx::kFrCorps1, 0, 0, 0,
         3, 6, kStanceDefend},
    };
    // Each case rewrites the corps retreat town and both army HQ fields, so no value carries over
    // from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDivision& d = PlaceDivision(g(), 1, kFrance, c.corps, kTroopInfantry, 10, c.x, c.y);
        // One hex owed means exactly one step must be walked and paid for.
        d.RetreatU = 1;
        g().CrpsHQ[fx::kFrCorps1].RetreatTown = static_cast<Word>(c.retreatTown);
        frArmy().HospitalLocn = static_cast<Byte>(c.hospital);
        frArmy().CommSource = static_cast<Byte>(c.commSource);
        // The start is saved because RetreatTheUnit moves LX/LY and sets OX/OY as the objective.
        const int fromX = c.x, fromY = c.y;
        RetreatTheUnit(1);
        EXPECT_EQ(d.OX, c.toX);
        EXPECT_EQ(d.OY, c.toY);
        EXPECT_EQ(d.CurStance, c.stanceAfter);
        EXPECT_EQ(d.RetreatU, 0);
        // The division ends one hex from where it began, not at its objective: it walks only as
        // many hexes as it owed.
        EXPECT_EQ(Distance(d.LX, d.LY, fromX, fromY), 1);  // one hex on its way
        // Fatigue 2 is the cost of one step off clear ground, as "leaving clear ground" shows in
        // the step-cost cases.
        EXPECT_EQ(d.Fatigue, 2);
    }
}

// Boundary of the fallback search. Strasbourg is the only own town left, placed at 9 and then 10
// hexes away.
TEST_F(Retreat, WithNowhereNamedAnOwnTownNineHexesOffTakesItInButNotTenOff) {
    struct Case {
        const char* name;
        int x, y;  // on the far side of the river from Strasbourg (3,6)
        bool retreats;
    };
    const Case cases[] = {
        {"9 hexes off: falls back on it", 12, 7, true},
        {"10 hexes off: caught where it stands", 13, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared again because the previous case moved division 1 and changed the town owners.
        test::ClearDivisions(g());
        NowhereToGo(kFrance);
        g().Cities[fx::kStrasbourg].Side = kFrance;
        // Nobody controls the ground between, so the way back is open.
        for (int x = fx::kStartX; x <= fx::kEndX; ++x)
            for (int y = fx::kStartY; y <= fx::kEndY; ++y) (*camp_.map)(x, y).Side = 0;
        TDivision& d = PlaceDivision(g(), 1, kFrance, fx::kFrCorps1, kTroopInfantry, 10, c.x, c.y);
        // Guards the geometry. If the map's distances stopped straddling the 9/10 limit, the
        // expectations below would prove nothing.
        ASSERT_EQ(Distance(d.LX, d.LY, 3, 6), c.retreats ? 9 : 10);
        d.RetreatU = 1;
        d.StartTotal = 1000;  // no morale tests if caught
        // Every roll comes out the same way, so the caught case does not depend on chance. The
        // guard installs the dice only for this iteration.
        test::FixedDice dice(false);
        test::DiceGuard guard(dice);
        RetreatTheUnit(1);
        // An objective of (0,0) means none was set: the division was caught where it stands.
        EXPECT_EQ(d.OX, c.retreats ? 3 : 0);
        EXPECT_EQ(d.OY, c.retreats ? 6 : 0);
        EXPECT_EQ(Distance(d.LX, d.LY, c.x, c.y), c.retreats ? 1 : 0);
    }
}

// What a retreat costs in MovePulses and Fatigue. Along a road, three hexes cost 0 pulses and 6
// fatigue, i.e. 2 per hex. Leaving woods costs 2 pulses on foot and 4 on horse. Fatigue is capped:
// 9+6 and 11+2 both end at 12.
TEST_F(Retreat, WhatEachStepCosts) {
    struct Case {
        const char* name;
        int x, y;
        Byte arm;
        Byte road;  // value of the roads along the way, 0 none
        int retreat;
        int pulses, fatigue;
        int fatigueBefore = 0;
    };
    const Case cases[] = {
        // (6,9) to Ulm (6,6) runs north along the road.
        {"three hexes along a fast road", 6, 9, kTroopInfantry, 2, 3, 0, 6},
        {"three hexes along a plain road", 6, 9, kTroopInfantry, 1, 3, 0, 6},
        // Out of the woods at (4,3) towards Ulm.
        {"leaving woods on foot", fx::kWoodsX, fx::kWoodsY, kTroopInfantry, 0, 1, 2, 2},
        {"leaving woods on horse", fx::kWoodsX, fx::kWoodsY, kTroopCavalry, 0, 1, 4, 2},
        {"leaving clear ground", kBattleX, kBattleY, kTroopInfantry, 0, 1, 1, 2},
        // Fatigue stops at 12 however far the retreat goes.
        {"three hexes from fatigue 9", 6, 9, kTroopInfantry, 2, 3, 0, 12, 9},
        {"one hex from fatigue 11", kBattleX, kBattleY, kTroopInfantry, 0, 1, 1, 12, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each link between (6,y) and (6,y-1) is marked from both of its hexes. Every case
        // rewrites the marks, so road-free cases set them to 0 again.
        for (int y = 7; y <= 9; ++y) {
            (*Map)(6, y).Road[1] = c.road;
            (*Map)(6, y - 1).Road[4] = c.road;
        }
        // Placing the division resets it each case; the fatigue it starts with is then set
        // explicitly.
        TDivision& d = PlaceDivision(g(), 1, kFrance, fx::kFrCorps1, c.arm, 10, c.x, c.y);
        d.RetreatU = c.retreat;
        d.Fatigue = static_cast<Word>(c.fatigueBefore);
        g().CrpsHQ[fx::kFrCorps1].RetreatTown = fx::kUlm;
        RetreatTheUnit(1);
        EXPECT_EQ(d.RetreatU, 0);
        EXPECT_EQ(d.MovePulses, c.pulses);
        EXPECT_EQ(d.Fatigue, c.fatigue);
        // A positive StepDir shows that at least one step was taken in some direction.
        EXPECT_GE(StepDir, 1);
    }
}

// A step refused by the map must not cost the division its planned route.
TEST_F(Retreat, ARefusedStepKeepsTheRoute) {
    TDivision& d = PlaceDivision(g(), 1, kFrance, fx::kFrCorps1, kTroopInfantry, 10);
    g().CrpsHQ[fx::kFrCorps1].RetreatTown = fx::kIngolstadt;
    // The route's first hex is closed to the French before the war.
    UnitRetreating(1, d.LX, d.LY, 6, 10, kFrance);
    const Byte first = d.Route[1];
    const Byte second = d.Route[2];
    ASSERT_NE(first, kRouteEnd);
    int nx = d.LX, ny = d.LY;
    // NeighbourOf moves nx,ny one hex in the route's first direction, which gives the hex to
    // close.
    NeighbourOf(nx, ny, first);
    (*Map)(nx, ny).Austrian = true;
    g().AtWar = false;
    StepDir = 3;  // an earlier step of another division
    // Two hexes are owed, yet the refused step clears the debt and leaves the division on the
    // battle hex.
    d.RetreatU = 2;
    RetreatTheUnit(1);
    EXPECT_EQ(d.LX, kBattleX);
    EXPECT_EQ(d.LY, kBattleY);
    EXPECT_EQ(d.RetreatU, 0);
    // The route's first two entries are unchanged, so the stored route survives the refusal.
    EXPECT_EQ(d.Route[1], first);
    EXPECT_EQ(d.Route[2], second);
}

// A division with no destination pays its debt in loss points instead.
TEST_F(Retreat, ADivisionWithoutARouteIsCaught) {
    struct Case {
        const char* name;
        int side;
        Word ntn;
        Byte arm, quality;
        int strength, wounded, retreat;
        std::vector<int> dice;  // Random(6) pairs of the loss points
        int strengthAfter, woundedAfter, stragglersAfter;
        bool surrenders;
        int points;  // change of VPS.Current
        int casualties;  // added to the army's side
        const char* text;
        int shattered;
    };
    // A debt of 2 draws three dice pairs and a debt of 0 draws one, so each case scripts one pair
    // per loss point. Strength 5 drops to 2 across three points, which come out as a straggler, a
    // wounded man and a killed man. Artillery doubles the side's casualties from 3 to 6.
    const Case cases[] = {
        {"a veteran owing 2 takes 3 points: straggler, wounded, killed", kFrance, kNationFrench, kTroopInfantry,
         kQualityVeteran, 5, 0, 2, {1, 2, 0, 1, 4, 5}, 2, 1, 1, false, 0, 3, nullptr, 0},
        {"artillery costs its side double", kFrance, kNationFrench, kTroopArtillery, kQualityVeteran, 5, 0, 2,
         {1, 2, 0, 1, 4, 5}, 2, 1, 1, false, 0, 6, nullptr, 0},
        {"a French division with nothing left surrenders", kFrance, kNationFrench, kTroopInfantry, kQualityVeteran, 1,
         0, 0, {5, 5}, 0, 0, 0, true, -3, 1, "(French) Lost at 7,9 has surrendered!", 0},
        {"an Austrian one", kCoalition, kNationAustrian, kTroopInfantry, kQualityVeteran, 1, 0, 0, {5, 5}, 0, 0, 0,
         true, 3, 1, "(Austrian) Lost at 7,9 has surrendered!", 0},
        {"a Russian one", kCoalition, kNationRussian, kTroopInfantry, kQualityVeteran, 1, 0, 0, {5, 5}, 0, 0, 0, true,
         4, 1, "(Russian) Lost at 7,9 has surrendered!", 0},
        {"wounded left: no surrender, shattered once", kFrance, kNationFrench, kTroopInfantry, kQualityVeteran, 1, 2, 0,
         {5, 5}, 0, 2, 0, false, 0, 1, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ClearDivisions(g());
        // Only the division's own side is stripped of every destination.
        NowhereToGo(c.side);
        g().VPS = TVictory{};
        g().Sides[c.side].Casualties = 0;
        // Corps 0, so no corps retreat town applies.
        TDivision& d = PlaceDivision(g(), 1, c.side, 0, c.arm, c.strength);
        d.Name.set("Lost");
        d.Ntn = c.ntn;
        d.Quality = c.quality;
        d.Wounded = static_cast<Word>(c.wounded);
        d.RetreatU = c.retreat;
        d.StartTotal = 1000;  // no morale tests
        test::ScriptedDice dice;
        // Queues v as the result of one Random(6) call. The check that the dice are exhausted then
        // shows every scripted roll was drawn.
        for (int v : c.dice) dice.Add(6, v);
        test::DiceGuard guard(dice);
        window_.messages.clear();
        RetreatTheUnit(1);
        EXPECT_TRUE(dice.exhausted());
        EXPECT_EQ(d.Active, !c.surrenders);
        EXPECT_EQ(g().VPS.Surrendered[c.side], c.surrenders ? 1 : 0);
        EXPECT_EQ(g().VPS.Current, c.points);
        EXPECT_EQ(g().VPS.Shattered[c.side], c.shattered);
        EXPECT_EQ(g().Sides[c.side].Casualties, c.casualties);
        // A surrender ends the case after its message. The strength fields of a removed division
        // are not checked.
        if (c.text != nullptr) {
            EXPECT_EQ(window_.messages, std::vector<std::string>{c.text});
            continue;
        }
        EXPECT_TRUE(window_.messages.empty());
        EXPECT_EQ(d.Strngth, c.strengthAfter);
        EXPECT_EQ(d.Wounded, c.woundedAfter);
        EXPECT_EQ(d.Stragglers, c.stragglersAfter);
        // Losses is zero because every loss point went straight into strength, wounded or
        // stragglers.
        EXPECT_EQ(d.Losses, 0);
        // A caught division is left with morale 8, or 0 once no strength remains.
        EXPECT_EQ(d.TacticalMorale, c.strengthAfter == 0 ? 0 : 8);
        EXPECT_EQ(d.LX, kBattleX);  // it stays where it is
    }
}

// In play by email the surrender text goes to MsgList, tagged with its side, instead of the
// window.
TEST_F(Retreat, ASurrenderByEmailIsKeptForItsSide) {
    NowhereToGo(kCoalition);
    g().PBEM = true;
    TDivision& d = PlaceDivision(g(), 1, kCoalition, 0, kTroopInfantry, 1);
    d.Name.set("Lost");
    d.Quality = kQualityVeteran;
    d.StartTotal = 1000;
    // One pair of 5s, as in the surrender cases above: strength 1 with nothing wounded surrenders.
    test::ScriptedDice dice({{6, 5}, {6, 5}});
    test::DiceGuard guard(dice);
    RetreatTheUnit(1);
    EXPECT_TRUE(window_.messages.empty());
    EXPECT_EQ(g().MsgList[1].Side, kCoalition);
    EXPECT_EQ(g().MsgList[1].MsgPlayback.str(), "(Austrian) Lost at 7,9 has surrendered!");
}

// CheckRetreats settles each division's debt at the site of the current battle.
TEST_F(Retreat, AfterABattleTheSiteSettlesItsRetreats) {
    struct Case {
        const char* name;
        int strength, wounded, stragglers, owed;
        int owedAfter;  // 0: retreated away or nothing owed
        bool stays, active;
    };
    // Five owed become two steps. With no strength, 2 wounded plus 3 stragglers would be 5, capped
    // at three steps. With nothing at all left, the division is removed.
    const Case cases[] = {
        {"five owed are cut to two", 10, 0, 0, 5, 0, false, true},
        {"nothing owed: it stays", 10, 0, 0, 0, 0, true, true},
        {"no strength: wounded and stragglers are owed, three at most", 0, 2, 3, 0, 0, false, true},
        {"nothing at all left: removed", 0, 0, 0, 4, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ClearDivisions(g());
        TDivision& d = PlaceDivision(g(), 1, kFrance, fx::kFrCorps1, kTroopInfantry, c.strength);
        d.Wounded = static_cast<Word>(c.wounded);
        d.Stragglers = static_cast<Word>(c.stragglers);
        d.RetreatU = c.owed;
        // An enemy division shares the hex, so the site holds both sides.
        PlaceDivision(g(), 2, kCoalition, fx::kCoCorps1, kTroopInfantry, 10);
        // CurBattle and the site's coordinates tell CheckRetreats which hex to settle.
        g().CurBattle = 1;
        g().BtlList[1].xx = kBattleX;
        g().BtlList[1].yy = kBattleY;
        // Strasbourg as the retreat town gives the French division a way out.
        g().CrpsHQ[fx::kFrCorps1].RetreatTown = fx::kStrasbourg;
        CheckRetreats();
        EXPECT_EQ(d.Active, c.active);
        if (!c.active) continue;
        EXPECT_EQ(d.RetreatU, c.owedAfter);
        // Playback slots 1 to 5 record one direction per step taken, so counting the non-zero
        // slots counts the steps walked.
        int walked = 0;  // steps on the division's trail
        for (int k = 1; k <= 5; ++k)
            if (d.Playback[k].dir != 0) ++walked;
        if (c.stays) {
            EXPECT_EQ(walked, 0);
        }
        if (c.strength > 0 && c.owed > 0) {
            EXPECT_EQ(walked, 2);
        }
        // A division with no strength walks the three-step cap and ends with morale 0.
        if (c.strength == 0) {
            EXPECT_EQ(walked, 3);
            EXPECT_EQ(d.TacticalMorale, 0);
        }
    }
}

}  // namespace
}  // namespace talvar
