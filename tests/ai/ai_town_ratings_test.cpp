// Town target ratings and the cut-off test: each rating from the running
// plan's weights and switches, the town's value, the day's facts and dice.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ai/history.h"
#include "ai/local_map.h"
#include "ai/situation_facts.h"
#include "engine/command/messengers.h"
#include "engine/map/town_links.h"
#include "ai/town_ratings.h"
#include "engine/records/globals.h"
#include "tests/support/game_pieces.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/scripted_dice.h"

namespace talvar {
namespace {

namespace fx = test::fx;
using Rolls = std::vector<test::ScriptedDice::Roll>;

// Fixture shared by the rating and cut-off tests. Each test gets a freshly made campaign installed
// as the game, and its own zeroed AI memory published through the global AIMemory, which the
// rating functions read.
class Ratings : public ::testing::Test {
protected:
    // Members are built in declaration order, so the campaign exists before it is installed. Game
    // 1 with Personality 1 is the running-plan setup here; the no-plan test sets Personality back
    // to 0.
    Ratings() : campaign_(test::MakeCampaign()), installed_(campaign_), memory_(new TAI{}) {
        AIMemory = memory_.get();
        AIMemory->CurGameNbr = 1;
        AIMemory->GameSits[1].Personality = 1;
        // Only division 1 of each side stays in play, far from every town.
        for (int d = 1; d <= 105; ++d) Game->Dvn[d].Active = false;
    }
    // The destructor body runs before memory_ frees the TAI, so the global is cleared before the
    // memory it points at goes away.
    ~Ratings() override { AIMemory = nullptr; }

    // Puts division d at (x, y) with the given strength. known decides whether the other side sees
    // it, and the returned division can be adjusted further.
    TDivision& Place(int d, int x, int y, Word strength, bool known) {
        return test::PlaceSeenDivision(d, x, y, strength, known);
    }
    // Old facts go first, so a case never inherits facts built from an earlier case's map. s is
    // the side whose view is generated.
    void Facts(Word s) {
        DeleteOldFacts();
        BaseFactGenerator(s);
    }
    // Both accessors give plan slot 1, the slot the tests configure. Assigning a
    // default-constructed plan through them clears objectives left by an earlier case.
    TFrenchPlans& French() { return AIMemory->FrenchPlans[1]; }
    TAustrianPlans& Coalition() { return AIMemory->AustrianPlans[1]; }

    // campaign_ must stay declared before installed_, which is built from it.
    test::Campaign campaign_;
    test::CampaignInstall installed_;
    std::unique_ptr<TAI> memory_;
};

// Expected ratings are Strasbourg's value 4 plus a bonus that depends on the enemy's distance: 9
// at 5 or 10 hexes, 8 at 14 and 1 at 91. At 94 hexes, or with no enemy, the whole rating is 0.
TEST_F(Ratings, ARetreatTargetIsASafeOwnTownFarFromTheEnemy) {
    struct Case {
        const char* name;
        int enemyX;  // the enemy division on row 6; 0 none
        Word rating;
    };
    // Strasbourg (3,6) has a territorial value of 4.
    const Case cases[] = {
        {"enemy 14 hexes off", 17, 4 + 8}, {"enemy 5 hexes off", 8, 4 + 9},
        {"enemy 10 hexes off", 13, 4 + 9}, {"enemy 91 hexes off", 94, 4 + 1},
        {"enemy 94 hexes off", 97, 0},
        {"no enemy on the map", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The enemy is switched off first, so a case without one really has an empty map, whatever
        // the previous case placed.
        Game->Dvn[fx::kCoInfantry1].Active = false;
        if (c.enemyX != 0) Place(fx::kCoInfantry1, c.enemyX, 6, 10, true);
        Facts(kFrance);
        // Reset to 9 before each call. Expecting 4 (9 / 2 truncated) every time shows the halving
        // happens once per call rather than piling up across cases.
        Game->Cities[fx::kUlm].HoldTargetRating = 9;
        CheckRetreatTarget(kFrance);
        EXPECT_EQ(Game->Cities[fx::kStrasbourg].RetreatTargetRating, c.rating);
        // France halves its hold ratings once.
        EXPECT_EQ(Game->Cities[fx::kUlm].HoldTargetRating, 4);
        // An enemy town is no retreat target.
        EXPECT_EQ(Game->Cities[fx::kLinz].RetreatTargetRating, 0);
    }
    // An unsafe town is none either.
    Facts(kFrance);
    // Set after the facts are generated and right before the rating call, so the rating reads this
    // flag.
    Game->Cities[fx::kStrasbourg].NotSafe = true;
    CheckRetreatTarget(kFrance);
    EXPECT_EQ(Game->Cities[fx::kStrasbourg].RetreatTargetRating, 0);
}

// Ratings trace from weight 8 plus Linz's value: value 4 gives 12, value 3 gives 11, and value 2
// gives nothing when supplies are few. With 100 supplies a die replaces the sum: the roll {12, 5}
// is a die of 8 + 4 yielding 5, and {10, 7} a die of 8 + 2 yielding 7. A held objective adds a die
// of 8, so 12 + 3 = 15.
TEST_F(Ratings, HoldRatingsOfUnsafeValuableTowns) {
    struct Case {
        const char* name;
        bool notSafe;
        Byte territorial;
        Word spls;
        bool contestBavaria, avoidConc;
        Word known;
        bool holdObjective;
        Rolls dice;
        Word rating;
    };
    // Coalition plan: hold weight 8. Linz, without a hospital.
    const Case cases[] = {
        {"unsafe, few supplies: weight, value and hospital", true, 4, 10, true, false, 0, false, {}, 12},
        {"a territorial value of 3 is worth holding", true, 3, 10, true, false, 0, false, {}, 11},
        {"a territorial value of 2 is not", true, 2, 10, true, false, 0, false, {}, 0},
        {"unsafe with supplies: a die of weight and value", true, 4, 100, true, false, 0, false, {{12, 5}}, 5},
        {"supplies make even a town of little value worth a die", true, 2, 100, true, false, 0, false,
         {{10, 7}}, 7},
        {"safe: nothing", false, 4, 100, true, false, 0, false, {}, 0},
        {"outside Bavaria without contesting it", true, 4, 10, false, false, 0, false, {}, 0},
        {"avoiding a strong enemy", true, 4, 10, true, true, 25, false, {}, 0},
        {"a held objective to hold adds a die", true, 4, 10, true, false, 0, true, {{8, 3}}, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh plan per case, so an objective set by the previous case does not count here.
        Coalition() = TAustrianPlans{};
        Coalition().HoldTargetRtg = 8;
        Coalition().ContestBavaria = c.contestBavaria;
        Coalition().AvoidFrenchConc = c.avoidConc;
        // The objective set below matches only because its echelon equals this current echelon.
        Coalition().CurEchelon = 1;
        if (c.holdObjective) {
            Coalition().Objectives[1].Town = fx::kLinz;
            Coalition().Objectives[1].Echelon = 1;
            Coalition().Objectives[1].Status = true;
        }
        Facts(kCoalition);
        // Linz's fields are written after Facts and immediately before the rating call, so the
        // rating reads the case's values. A zero hospital keeps each expected sum to weight plus
        // value.
        TCities& linz = Game->Cities[fx::kLinz];
        linz.NotSafe = c.notSafe;
        linz.Territorial = c.territorial;
        linz.Spls = c.spls;
        linz.Hospital = 0;
        linz.KnownEnemyStrength = c.known;
        // The guard hands the scripted rolls to the rating for this scope only. Cases with no
        // rolls expect a rating that draws no die.
        test::ScriptedDice dice(c.dice);
        test::DiceGuard guard(dice);
        checkHoldTarget(kCoalition);
        EXPECT_EQ(linz.HoldTargetRating, c.rating);
    }
}

// Weight 10 plus Ulm's value 3 gives 13 for a linked town. 40 known enemy strength beside Ulm
// drops it to 0 unless AttackIfOutnumbered is set. An unlinked Ulm still gets 13 + 6 = 19 from a
// current objective of importance 6.
TEST_F(Ratings, AttackRatingsOfEnemyTownsNextToOwnTowns) {
    struct Case {
        const char* name;
        bool linked;         // Ulm linked by road to Braunau
        Word enemyNearUlm;   // known French strength beside Ulm
        bool outnumberedOk;  // AttackIfOutnumbered
        Word importance;     // a current objective to take Ulm
        Word rating;
    };
    // Coalition plan: attack weight 10, attacking concentrations. Ulm: value 3.
    const Case cases[] = {
        {"next to an own town", true, 0, false, 0, 13},
        {"known enemy there quarters it below 5", true, 40, false, 0, 0},
        {"unless the plan attacks when outnumbered", true, 40, true, 0, 17},
        {"not next to an own town", false, 0, false, 0, 0},
        {"an objective counts even far away", false, 0, false, 6, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Coalition() = TAustrianPlans{};
        Coalition().AttackTargetRtg = 10;
        Coalition().AttackEnemyConc = true;
        Coalition().AttackIfOutnumbered = c.outnumberedOk;
        Coalition().CurEchelon = 2;
        Coalition().Objectives[3].Town = fx::kUlm;
        Coalition().Objectives[3].TakeIt = true;
        // The objective's echelon equals CurEchelon 2 only in the case with an importance. In
        // every other case it is off the current echelon and adds nothing.
        Coalition().Objectives[3].Echelon = c.importance != 0 ? 2 : 1;
        Coalition().Objectives[3].Importance = c.importance;
        Connections[4].City1 = fx::kUlm;
        Connections[4].City2 = fx::kBraunau;
        // A zero DX stands for no link here. RebuildTownLinks must follow any change to
        // Connections for checkAttackTarget to see it.
        Connections[4].DX = c.linked ? 1 : 0;
        RebuildTownLinks();
        Game->Dvn[fx::kFrInfantry1].Active = false;
        // (6,5) lies beside Ulm, so the known strength counts against it.
        if (c.enemyNearUlm != 0) Place(fx::kFrInfantry1, 6, 5, c.enemyNearUlm, true);
        Facts(kCoalition);
        checkAttackTarget(kCoalition);
        EXPECT_EQ(Game->Cities[fx::kUlm].AttackTargetRating, c.rating);
        // An own town is never an attack target.
        EXPECT_EQ(Game->Cities[fx::kLinz].AttackTargetRating, 0);
    }
}

// The unsafe, valuable case takes the whole sum, 48. With shattered counts of 1 French and 3
// Coalition corps, that is scaled to 48 * 3 / 5 = 28 after truncation. An unsafe town of value 3
// that is not threatened gets 0. The extra rolls of a held objective give 11 in place of the sum.
TEST_F(Ratings, ProtectRatingsOfOwnTownsInDanger) {
    struct Case {
        const char* name;
        bool threatened, notSafe;
        Byte territorial;
        Word shatteredFrench, shatteredCoalition;
        bool holdObjective;
        Rolls dice;
        Word rating;
    };
    // French plan: protect weight 6. Ulm: 30 known enemy one hex off (r = 50).
    const Case cases[] = {
        {"threatened: a tenth of the sum", true, true, 3, 0, 0, false, {{50, 20}, {50, 14}}, 4},
        {"unsafe and valuable: the whole sum", false, true, 5, 0, 0, false, {{50, 20}, {50, 14}}, 48},
        {"unsafe but of little value", false, true, 3, 0, 0, false, {}, 0},
        {"fewer own corps shattered scale it by 3/5", false, true, 5, 1, 3, false,
         {{50, 20}, {50, 14}}, 28},
        {"a held objective near the enemy replaces it", false, true, 5, 0, 0, true,
         {{50, 20}, {50, 14}, {6, 2}, {9, 8}, {9, 1}}, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        French() = TFrenchPlans{};
        French().ProtectTargetRtg = 6;
        French().CurEchelon = 1;
        if (c.holdObjective) {
            French().Objectives[2].Town = fx::kUlm;
            French().Objectives[2].Echelon = 1;
            French().Objectives[2].Status = true;
        }
        // Index 1 is France and 2 the Coalition, matching the case fields.
        Game->VPS.Shattered[1] = c.shatteredFrench;
        Game->VPS.Shattered[2] = c.shatteredCoalition;
        // Placed anew each case at (7,6), one hex from Ulm, before the facts are built, so Ulm's
        // known enemy strength reflects it.
        Place(fx::kCoInfantry1, 7, 6, 30, true);
        Facts(kFrance);
        TCities& ulm = Game->Cities[fx::kUlm];
        // Written after Facts, so the rating reads the case's flags.
        ulm.Threatened = c.threatened ? 1 : 0;
        ulm.NotSafe = c.notSafe;
        ulm.Territorial = c.territorial;
        ulm.Hospital = 0;
        test::ScriptedDice dice(c.dice);
        test::DiceGuard guard(dice);
        checkProtectTarget(kFrance);
        EXPECT_EQ(ulm.ProtectTargetRating, c.rating);
    }
}

// Braunau's rating stays 0 here. The French plan holds a current-echelon objective of importance
// 50 to take it, but Personality is 0, and Braunau is linked to no French town.
TEST_F(Ratings, WithoutARunningPlanNoWeightAndNoObjectiveCounts) {
    AIMemory->GameSits[1].Personality = 0;
    AIMemory->FrenchPlans[1].Objectives[1].Town = fx::kBraunau;
    AIMemory->FrenchPlans[1].Objectives[1].TakeIt = true;
    AIMemory->FrenchPlans[1].Objectives[1].Echelon = 1;
    AIMemory->FrenchPlans[1].Objectives[1].Importance = 50;
    AIMemory->FrenchPlans[1].CurEchelon = 1;
    Facts(kFrance);
    checkAttackTarget(kFrance);
    // Braunau is linked to no French town: no rating at all.
    EXPECT_EQ(Game->Cities[fx::kBraunau].AttackTargetRating, 0);
}

// The cases cover three rules. An army is judged from its headquarters when that stands on the
// road, and from its entry point otherwise. A centre order under way to a town the side holds
// replaces the current centre as the end of the road home. An enemy on the road sets only the
// threat, with ThreatX at the enemy's column.
TEST_F(Ratings, AnArmyIsCutOffOrThreatenedAlongItsRoadHome) {
    struct Case {
        const char* name;
        Word centre;
        bool enemyOnRoad;  // a French division at (11,6) on the road home
        int hqX, hqY;      // the army headquarters
        Word settingUp;    // the town of a centre order under way, 0 none
        bool cutOff, threatened;
        Word threatX;
    };
    // The Coalition's entry point is at (12,6), the east end of the road of
    // row 6; Braunau is at (10,6), (10,7) has no road.
    const Case cases[] = {
        {"a clear road home", fx::kBraunau, false, 12, 6, 0, false, false, 0},
        {"enemy astride the road", fx::kBraunau, true, 12, 6, 0, false, true, 11},
        {"no road route over own ground", fx::kIngolstadt, false, 12, 6, 0, true, false, 0},
        {"a headquarters off the road is judged from the entry", fx::kBraunau, false, 10, 7, 0,
         false, false, 0},
        {"an off-road headquarters and no road from the entry", fx::kIngolstadt, false, 10, 7, 0,
         true, false, 0},
        {"a given-up centre: the road to the new one counts", fx::kIngolstadt, false, 12, 6,
         fx::kBraunau, false, false, 0},
        {"a new centre with no road to it", fx::kBraunau, false, 12, 6, fx::kIngolstadt, true,
         false, 0},
        {"an order for a town the enemy holds is no new centre", fx::kBraunau, false, 12, 6,
         fx::kUlm, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TArmy& army = Game->ArmyHQ[fx::kCoArmy];
        army.LX = static_cast<Word>(c.hqX);
        army.LY = static_cast<Word>(c.hqY);
        army.EnterPtX = 12;
        army.EnterPtY = 6;
        army.CommSource = static_cast<Byte>(c.centre);
        // Yesterday's flags go whatever today finds.
        army.CutOffOps = army.ThreatOps = true;
        army.ThreatX = 1;
        TMessenger& m = Game->Messenger[3];
        m = TMessenger{};
        // A centre is only set up in a town the side holds.
        TCities& ingolstadt = Game->Cities[fx::kIngolstadt];
        // Ingolstadt's owner is saved here and restored at the end of the case. One case hands the
        // town to the Coalition, and the cases after it need the original owner.
        const Byte ingolstadtSide = ingolstadt.Side;
        if (c.settingUp == fx::kIngolstadt) ingolstadt.Side = kCoalition;
        // Messenger slot 3, cleared above, carries an order only when a case sets one up.
        // kTownOrderCommCentre marks it as a centre order from the Coalition army.
        if (c.settingUp != 0) {
            m.Active = true;
            m.Side = kCoalition;
            m.FromArmy = static_cast<Byte>(fx::kCoArmy);
            m.ToCity = static_cast<Byte>(c.settingUp);
            m.Other = kTownOrderCommCentre;
        }
        Game->Dvn[fx::kFrInfantry1].Active = false;
        if (c.enemyOnRoad) Place(fx::kFrInfantry1, 11, 6, 10, true);
        Facts(kCoalition);
        // Influence is worked out before the cut-off check, the same order the daily thinking
        // follows.
        CheckOverallInfluence(kCoalition);
        checkAreWeBeingCutOff(kCoalition);
        EXPECT_EQ(bool(army.CutOffOps), c.cutOff);
        EXPECT_EQ(bool(army.ThreatOps), c.threatened);
        EXPECT_EQ(army.ThreatX, c.threatX);
        // The messenger is cleared again so no order outlives its case.
        m = TMessenger{};
        ingolstadt.Side = ingolstadtSide;
    }
}

// A corps' way home runs to the Coalition's centre, Braunau. A depot its own side holds serves as
// its way home instead and is kept. A depot now held by the enemy is set to 0, and with a clear
// road the corps is still not cut off.
TEST_F(Ratings, ACorpsIsCutOffWhenEnemyInfluenceOrNoRoadLiesOnItsWayHome) {
    struct Case {
        const char* name;
        int corpsX, corpsY;
        bool enemyOnRoad;   // a French division at (11,6)
        Word sepDepot;      // the corps' depot of independent operations
        bool cutOff;
        Word sepDepotAfter;
    };
    // The Coalition's centre is Braunau (10,6); its army stands at (12,6).
    const Case cases[] = {
        {"a clear road home", 12, 6, false, 0, false, 0},
        {"enemy influence astride the road", 12, 6, true, 0, true, 0},
        {"a headquarters off the road", 10, 7, false, 0, true, 0},
        {"a depot of its own side is its way home", 12, 6, false, fx::kLinz, false, fx::kLinz},
        {"a depot lost to the enemy is dropped", 12, 6, false, fx::kUlm, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TArmy& army = Game->ArmyHQ[fx::kCoArmy];
        // The army headquarters sits on its entry point at the road's east end, so only the corps'
        // position and the enemy vary between cases.
        army.LX = army.EnterPtX = 12;
        army.LY = army.EnterPtY = 6;
        army.CommSource = fx::kBraunau;
        TCorps& corps = Game->CrpsHQ[fx::kCoCorps1];
        corps.LX = static_cast<Word>(c.corpsX);
        corps.LY = static_cast<Word>(c.corpsY);
        corps.SepDepot = c.sepDepot;
        // CutOff starts as the opposite of the expected value, so the check must overwrite it
        // either way.
        corps.CutOff = !c.cutOff;  // yesterday's
        Game->Dvn[fx::kFrInfantry1].Active = false;
        if (c.enemyOnRoad) Place(fx::kFrInfantry1, 11, 6, 10, true);
        Facts(kCoalition);
        CheckOverallInfluence(kCoalition);
        checkAreWeBeingCutOff(kCoalition);
        EXPECT_EQ(bool(corps.CutOff), c.cutOff);
        EXPECT_EQ(corps.SepDepot, c.sepDepotAfter);
    }
}

}  // namespace
}  // namespace talvar
