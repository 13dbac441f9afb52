// Division movement: march steps and their waits, refused steps, straggling,
// rest recovery, the engage probe and the night retreat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/command/division_move.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/map/trace.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/recording_window.h"
#include "tests/support/scripted_dice.h"

namespace talvar {
namespace {

namespace fx = test::fx;
using test::DiceGuard;
using test::RecordingWindow;
using test::ScriptedDice;

// Each test gets its own campaign from test::MakeCampaign, installed through install_, and a
// RecordingWindow made current through window_guard_. The members are built in declaration order,
// so the campaign exists before it is installed and the window before its guard; they are torn
// down in the reverse order.
class DivisionMoveTest : public ::testing::Test {
protected:
    DivisionMoveTest() : c_(test::MakeCampaign()), install_(c_), window_guard_(window_) {
        // Pulse is a global, so each test sets it to 11 afresh rather than inheriting the value
        // the previous test left.
        Pulse = 11;
    }

    TGame& g() { return *c_.game; }
    TMap& map() { return *c_.map; }
    // Division numbers index Dvn directly, and the loops in this file run from 1 to fx::kDivisions
    // inclusive.
    TDivision& dv(int i) { return g().Dvn[i]; }

    // Takes every division of `side` off the map.
    void Remove(int side) {
        // Divisions are only marked inactive, not taken out of Dvn, so their indices and other
        // fields stay as the campaign built them.
        for (int i = 1; i <= fx::kDivisions; ++i)
            if (dv(i).Side == side) dv(i).Active = false;
    }

    // The decision draws of a division far from the enemy that has one
    // straggler out and marches to gather it (March 9 against Rest 0).
    static void ScriptMarchDecision(ScriptedDice& s) {
        // Draws are given as (n, result) with results counted from 0. These three are consumed
        // first and in this order, so a test that calls this must add its later draws after it.
        s.Add(5, 0);   // morale: Rest + 0
        s.Add(10, 0);  // below the urgency: March gains
        s.Add(10, 9);  // March 9
    }

    test::Campaign c_;
    test::CampaignInstall install_;
    RecordingWindow window_;
    WindowGuard window_guard_;
};

// ---------------------------------------------------------------------------
// Terrain waits.

struct ExtraCase {
    Byte terrain;
    bool cavalry;
    // The draws MarchTerrainExtra is expected to take, in order; an empty script means the march
    // extra must draw nothing.
    std::vector<ScriptedDice::Roll> script;
    int march;  // expected march extra with that script
    int night;  // expected night extra
};

TEST_F(DivisionMoveTest, TerrainExtrasByTerrainAndArm) {
    // Clear and town cost nothing and draw nothing. Woods costs infantry a fixed 1 without a draw,
    // while cavalry draws once and pays 2 or 3. Marsh cavalry draws twice, so results 0,0 give 3
    // and 1,1 give 5. The night extras are fixed for each terrain and arm; woods cavalry, for
    // example, pays 3 at night whatever its march draw was.
    const ExtraCase cases[] = {
        {kTerrainClear, false, {}, 0, 0},
        {kTerrainClear, true, {}, 0, 0},
        {kTerrainBroken, false, {{2, 0}}, 1, 2},
        {kTerrainBroken, true, {{2, 1}}, 2, 2},
        {kTerrainWoods, false, {}, 1, 1},
        {kTerrainWoods, true, {{2, 0}}, 2, 3},
        {kTerrainWoods, true, {{2, 1}}, 3, 3},
        {kTerrainMarsh, false, {{2, 1}}, 3, 2},
        {kTerrainMarsh, true, {{2, 0}, {2, 0}}, 3, 3},
        {kTerrainMarsh, true, {{2, 1}, {2, 1}}, 5, 3},
        {kTerrainRough, false, {{2, 0}}, 2, 2},
        {kTerrainRough, true, {{2, 1}}, 3, 2},
        {kTerrainTown, false, {}, 0, 0},
    };
    for (const ExtraCase& k : cases) {
        // Each case gets a new script and guard, and the guard's scope ends with the iteration, so
        // a draw left over from one case cannot feed the next.
        ScriptedDice dice(k.script);
        DiceGuard guard(dice);
        EXPECT_EQ(MarchTerrainExtra(k.terrain, k.cavalry), k.march)
            << "terrain " << int(k.terrain) << " cavalry " << k.cavalry;
        // Checking for exhaustion between the two calls pins every scripted draw on the march
        // extra, so the later check proves the night extra takes none.
        EXPECT_TRUE(dice.exhausted());
        EXPECT_EQ(NightTerrainExtra(k.terrain, k.cavalry), k.night)
            << "terrain " << int(k.terrain) << " cavalry " << k.cavalry;
        EXPECT_TRUE(dice.exhausted());  // the night extras draw nothing
    }
}

// Montbrun's cavalry at (5,6) marches one step; returns its wait.
struct StepCase {
    const char* what;
    int dir;            // 4: south to (5,7) off the road; 3: along the road to (6,6)
    // These are the draws for the step's wait, taken after the decision draws of
    // ScriptMarchDecision.
    std::vector<ScriptedDice::Roll> wait_draws;
    // The expected MovePulses.
    int wait;
};

// Both destination hexes are turned to marsh, so the cases differ only by the road. By the figures
// here, the wait is 2 plus the three-sided draw, plus the marsh cavalry march extra when off the
// road. That gives 2 + 3 = 5 at least and 4 + 5 = 9 at most. Along the road no terrain draw is
// taken, giving 2 or 4.
TEST_F(DivisionMoveTest, CavalryWaitAfterAStepIntoMarsh) {
    const StepCase cases[] = {
        {"off road, least", kDirSouth, {{3, 0}, {2, 0}, {2, 0}}, 5},
        {"off road, most", kDirSouth, {{3, 2}, {2, 1}, {2, 1}}, 9},
        {"along the road, least", kDirSouthEast, {{3, 0}}, 2},
        {"along the road, most", kDirSouthEast, {{3, 2}}, 4},
    };
    for (const StepCase& k : cases) {
        // Each case builds and installs its own campaign and then works through Game and Map, so
        // moves and route changes from one case do not carry into the next.
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall in(fresh);
        // With every Coalition division inactive, the French cavalry is far from any enemy, which
        // the draws of ScriptMarchDecision assume.
        for (int i = fx::kCoInfantry1; i <= fx::kCoIndependent; ++i) Game->Dvn[i].Active = false;
        (*Map)(5, 7).Terrain = kTerrainMarsh;
        (*Map)(6, 6).Terrain = kTerrainMarsh;
        TDivision& d = Game->Dvn[fx::kFrCavalry];
        // One straggler out gives the division its reason to march. The two-entry route lets the
        // test see the shift: after the step, Route[1] holds the old Route[2] and Route[2] reads
        // kRouteEnd.
        d.Stragglers = 1;
        d.Route[1] = static_cast<Byte>(k.dir);
        d.Route[2] = kDirSouth;
        ScriptedDice dice;
        ScriptMarchDecision(dice);
        for (const auto& r : k.wait_draws) dice.Add(r.n, r.result);
        dice.Add(6, 5);  // straggling: S is 0 (fatigue 1, cavalry, confidence 1)
        dice.Add(6, 5);
        DiceGuard guard(dice);
        MoveTheDivision(fx::kFrCavalry);
        EXPECT_TRUE(dice.exhausted()) << k.what;
        EXPECT_EQ(d.MovePulses, k.wait) << k.what;
        // StepDir is a global left holding the direction of the step just taken.
        EXPECT_EQ(StepDir, k.dir) << k.what;
        // Fatigue ends at 1, the figure the straggling comment above relies on.
        EXPECT_EQ(d.Fatigue, 1) << k.what;
        EXPECT_EQ(d.Route[1], kDirSouth) << k.what;  // the route advanced
        EXPECT_EQ(d.Route[2], kRouteEnd) << k.what;
        EXPECT_EQ(d.Action[1], kActionMarch) << k.what;
        EXPECT_EQ(d.Strngth, 6) << k.what;
        if (k.dir == kDirSouth) {
            EXPECT_EQ(d.LX, 5);
            EXPECT_EQ(d.LY, 7);
        } else {
            EXPECT_EQ(d.LX, 6);
            EXPECT_EQ(d.LY, 6);
        }
    }
}

// With guns heard, the step is taken but no wait is drawn, so MovePulses stays 0 even off the
// road. The straggling pair is the only draw after the decision.
TEST_F(DivisionMoveTest, MarchingToTheGunsDoesNotWait) {
    Remove(kCoalition);
    TDivision& d = dv(fx::kFrInfantry1);
    d.Stragglers = 1;
    d.HearGuns = true;
    d.Route[1] = kDirSouth;  // off the road into clear
    ScriptedDice dice;
    ScriptMarchDecision(dice);
    dice.Add(6, 5);  // straggling only; no wait is drawn
    dice.Add(6, 5);
    DiceGuard guard(dice);
    MoveTheDivision(fx::kFrInfantry1);
    EXPECT_TRUE(dice.exhausted());
    EXPECT_EQ(d.LY, 7);
    EXPECT_EQ(d.MovePulses, 0);
}

// The route's first step crosses the damaged bridge, so the division stays at (8,6) and its hour
// is recorded as Rest. None of the rest's recovery is applied: no recovery dice are drawn,
// fatigue, stragglers and morale keep their values, the route is not advanced and StepDir is
// cleared.
TEST_F(DivisionMoveTest, RefusedStepIsRestWithoutRecovery) {
    Remove(kCoalition);
    g().Bridges[fx::kBridge].Damage = 3;  // the bridge at (8,6) towards (9,6) is down
    TDivision& d = dv(fx::kFrInfantry1);
    d.LX = 8;
    d.LY = 6;
    d.Route[1] = kDirNorthEast;
    // The division is made tired, given a straggler and set to morale 5, so any recovery would
    // show in the checks below.
    d.Fatigue = 1;
    d.Stragglers = 1;
    d.TacticalMorale = 5;
    ScriptedDice dice({{5, 0}, {10, 0}, {10, 9}});  // March 9 against Rest 2 + 2
    DiceGuard guard(dice);
    MoveTheDivision(fx::kFrInfantry1);
    EXPECT_TRUE(dice.exhausted());  // no recovery rolls
    EXPECT_EQ(d.LX, 8);
    EXPECT_EQ(d.Action[1], kActionRest);
    EXPECT_EQ(d.MovePulses, 0);
    EXPECT_EQ(d.Fatigue, 1);
    EXPECT_EQ(d.Stragglers, 1);
    EXPECT_EQ(d.TacticalMorale, 5);
    EXPECT_EQ(d.Route[1], kDirNorthEast);
    EXPECT_EQ(StepDir, 0);
}

// The 100-sided draw is taken because the division has a day without supplies. A result of 9
// raises the corps' CommandStress by one, while 10 leaves it at 0, so the boundary lies between
// them.
TEST_F(DivisionMoveTest, MarchOutOfSuppliesMayStressTheCorps) {
    for (int roll : {9, 10}) {
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall in(fresh);
        for (int i = fx::kCoInfantry1; i <= fx::kCoIndependent; ++i) Game->Dvn[i].Active = false;
        TDivision& d = Game->Dvn[fx::kFrInfantry1];
        d.Stragglers = 1;
        d.DaysWOSpls = 1;
        d.Route[1] = kDirSouthEast;
        ScriptedDice dice;
        ScriptMarchDecision(dice);
        dice.Add(100, roll);
        // This is the wait of a step along the road: one three-sided draw and no terrain extra.
        dice.Add(3, 0);
        dice.Add(6, 5);  // S = 2 + 2 - 1 = 3 against 12: no straggler
        dice.Add(6, 5);
        DiceGuard guard(dice);
        MoveTheDivision(fx::kFrInfantry1);
        EXPECT_TRUE(dice.exhausted());
        EXPECT_EQ(Game->CrpsHQ[fx::kFrCorps1].CommandStress, roll < 10 ? 1 : 0);
    }
}

// Column 1 lies outside the playing area, so the division is left untouched without a single draw.
// StepDir is preset to 5 to show that it is still reset to 0.
TEST_F(DivisionMoveTest, DivisionOutsideThePlayingAreaDoesNothing) {
    TDivision& d = dv(fx::kFrInfantry1);
    d.LX = 1;
    d.Route[1] = kDirSouthEast;
    StepDir = 5;
    ScriptedDice dice;  // no draw at all
    DiceGuard guard(dice);
    MoveTheDivision(fx::kFrInfantry1);
    EXPECT_EQ(dice.used(), 0u);
    EXPECT_EQ(StepDir, 0);
    EXPECT_EQ(d.LX, 1);
}

// A routed division in contact, whose army has no CommSource and no retreat town set, has nowhere
// to go. It stays at (5,6), remains active and takes no step, yet its hour is still recorded as
// March.
TEST_F(DivisionMoveTest, RoutedDivisionWithoutRetreatTownOrCommunicationCentreStays) {
    g().ArmyHQ[fx::kFrArmy].CommSource = 0;
    TDivision& d = dv(fx::kFrInfantry1);
    d.CurStance = kStanceRout;
    d.InContact = true;
    d.TacticalMorale = 5;
    d.Route[1] = kDirSouthEast;
    // Engage, then the retreat's March, then the routed March of the threat step.
    ScriptedDice dice({{10, 0}, {10, 0}, {12, 0}, {12, 0}});
    DiceGuard guard(dice);
    MoveTheDivision(fx::kFrInfantry1);
    EXPECT_TRUE(dice.exhausted());
    EXPECT_TRUE(d.Active);
    EXPECT_EQ(d.LX, 5);
    EXPECT_EQ(d.LY, 6);
    EXPECT_EQ(d.Action[1], kActionMarch);
    EXPECT_EQ(StepDir, 0);
}

// With a retreat town set, the same routed division does step: it moves one hex nearer (3,6),
// leaves contact and gains one fatigue point. The last three draws are the step's wait and its
// straggling pair.
TEST_F(DivisionMoveTest, RoutedDivisionRetreatsTowardsItsRetreatTown) {
    g().CrpsHQ[fx::kFrCorps1].RetreatTown = fx::kStrasbourg;
    TDivision& d = dv(fx::kFrInfantry1);
    d.CurStance = kStanceRout;
    d.InContact = true;
    d.TacticalMorale = 5;
    ScriptedDice dice({{10, 0}, {10, 0}, {12, 0}, {12, 0}, {3, 0}, {6, 5}, {6, 5}});
    DiceGuard guard(dice);
    MoveTheDivision(fx::kFrInfantry1);
    EXPECT_TRUE(dice.exhausted());
    EXPECT_EQ(Distance(d.LX, d.LY, 3, 6), 1);  // one hex nearer Strasbourg at (3,6)
    EXPECT_FALSE(d.InContact);
    EXPECT_EQ(d.Fatigue, 1);
}

// Falling back in contact with morale 2 and no CommSource ends in surrender. The division is made
// inactive, no step is taken and exactly one message reaches the recording window.
TEST_F(DivisionMoveTest, SurrenderedDivisionIsNotMoved) {
    g().ArmyHQ[fx::kFrArmy].CommSource = 0;
    TDivision& d = dv(fx::kFrInfantry1);
    d.InContact = true;
    d.CurStance = kStanceFallBack;
    d.TacticalMorale = 2;
    d.Route[1] = kDirSouthEast;
    ScriptedDice dice({{10, 0}, {10, 0}});
    DiceGuard guard(dice);
    MoveTheDivision(fx::kFrInfantry1);
    EXPECT_TRUE(dice.exhausted());
    EXPECT_FALSE(d.Active);
    EXPECT_EQ(StepDir, 0);
    EXPECT_EQ(window_.messages.size(), 1u);
}

// Fatigue and Stragglers are Words set to 0xFFFF, the top of that type, so an unguarded increment
// would wrap to 0. The step must leave both there, and Strngth unchanged, even though straggling
// succeeds and draws the corps' stress roll.
TEST_F(DivisionMoveTest, FatigueAndStragglersDoNotWrapPastTheirLimit) {
    // A routed Friant in contact retreats one hex towards Strasbourg with
    // fatigue and stragglers at the top of their range.
    g().CrpsHQ[fx::kFrCorps1].RetreatTown = fx::kStrasbourg;
    TDivision& d = dv(fx::kFrInfantry1);
    d.CurStance = kStanceRout;
    d.InContact = true;
    d.TacticalMorale = 5;
    d.Fatigue = 0xFFFF;
    d.Stragglers = 0xFFFF;
    const Word strength = d.Strngth;
    // Engage, retreat March, routed March; the urgency test (no gain in
    // contact); wait; straggling (S is huge); the corps' stress roll fails.
    ScriptedDice dice({{10, 0}, {10, 0}, {12, 0}, {12, 0}, {10, 0}, {3, 0}, {6, 5}, {6, 5},
                       {6, 0}, {6, 0}});
    DiceGuard guard(dice);
    MoveTheDivision(fx::kFrInfantry1);
    EXPECT_TRUE(dice.exhausted());
    // ASSERT ends the test here if no step was taken, since the checks below would then prove
    // nothing.
    ASSERT_NE(StepDir, 0);
    EXPECT_EQ(d.Fatigue, 0xFFFF);
    EXPECT_EQ(d.Stragglers, 0xFFFF);
    EXPECT_EQ(d.Strngth, strength);

    // The night step adds 2 to a fatigue one short of its cap: it stops at 12.
    d.Fatigue = 11;
    // Straggling: S = 12 - 1 is below the roll of 12, so no straggler.
    ScriptedDice night({{6, 5}, {6, 5}});
    for (int i = 0; i < 3; ++i) {  // the other divisions of the corps: S = 2 - 1
        night.Add(6, 0);
        night.Add(6, 0);
    }
    DiceGuard guard2(night);
    NightMovement(fx::kFrCorps1);
    EXPECT_TRUE(night.exhausted());
    EXPECT_EQ(d.Fatigue, kFatigueMax);
}

// ---------------------------------------------------------------------------
// Straggling.

struct StraggleCase {
    // The label printed with each failed check.
    const char* what;
    int division;
    Byte quality;
    Word fatigue;
    Word days;
    Byte morale;
    int confidence;  // of the corps, or of the side without a corps
    // This is passed to Straggling as its night flag.
    bool night;
    int die1, die2;  // 1..6
    // When true, one point is expected to move from Strngth to Stragglers.
    bool straggles;
};

// The cases set the straggling number S against the sum of two dice, and a straggler leaves when
// the sum is at most S. A regular division with fatigue 3 has S 6, so 3+3 straggles and 3+4 does
// not. Veteran quality halves that to 3; cavalry also gives 3, and corps confidence 3 takes 6 to
// 3. At night fatigue counts once and quality is not applied, so even an elite division straggles
// on 1+2. By day an elite division never straggles, even tired, unsupplied and at morale 0.
TEST_F(DivisionMoveTest, StragglingTable) {
    const int I = fx::kFrInfantry1, C = fx::kFrCavalry, N = fx::kCoIndependent;
    const StraggleCase cases[] = {
        {"elite never", I, kQualityElite, 10, 3, 0, -3, false, 1, 1, false},
        {"veteran: 6 div 2 = 3, sum 2", I, kQualityVeteran, 3, 0, 8, 0, false, 1, 1, true},
        {"veteran: sum 3", I, kQualityVeteran, 3, 0, 8, 0, false, 1, 2, true},
        {"veteran: sum 4", I, kQualityVeteran, 3, 0, 8, 0, false, 2, 2, false},
        {"regular: 6", I, kQualityRegular, 3, 0, 8, 0, false, 3, 3, true},
        {"regular: 6 against 7", I, kQualityRegular, 3, 0, 8, 0, false, 3, 4, false},
        {"days count twice: 2 + 4", I, kQualityRegular, 1, 2, 8, 0, false, 3, 3, true},
        {"morale 0 triples: 12", I, kQualityRegular, 2, 1, 0, 0, false, 6, 6, true},
        {"wavering: 4 * 3 div 2 = 6", I, kQualityRegular, 2, 0, 2, 0, false, 3, 3, true},
        {"wavering: 6 against 7", I, kQualityRegular, 2, 0, 3, 0, false, 3, 4, false},
        {"cavalry halves: 3", C, kQualityRegular, 3, 0, 8, 0, false, 1, 2, true},
        {"cavalry halves: 3 against 4", C, kQualityRegular, 3, 0, 8, 0, false, 2, 2, false},
        {"low confidence adds", I, kQualityRegular, 1, 0, 8, -2, false, 2, 2, true},
        {"high confidence takes off", I, kQualityRegular, 3, 0, 8, 3, false, 1, 2, true},
        {"high confidence: 3 against 4", I, kQualityRegular, 3, 0, 8, 3, false, 2, 2, false},
        {"side confidence without corps", N, kQualityRegular, 2, 0, 8, 2, false, 1, 1, true},
        {"side confidence: 2 against 3", N, kQualityRegular, 2, 0, 8, 2, false, 1, 2, false},
        {"night: fatigue once", I, kQualityRegular, 3, 0, 8, 0, true, 1, 2, true},
        {"night: 3 against 4", I, kQualityRegular, 3, 0, 8, 0, true, 2, 2, false},
        {"night: no quality step", I, kQualityElite, 3, 0, 8, 0, true, 1, 2, true},
        {"night: confidence 3, fatigue 1", I, kQualityRegular, 1, 0, 8, 3, true, 1, 1, false},
    };
    for (const StraggleCase& k : cases) {
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall in(fresh);
        TDivision& d = Game->Dvn[k.division];
        d.Quality = k.quality;
        d.Fatigue = k.fatigue;
        d.DaysWOSpls = k.days;
        d.TacticalMorale = k.morale;
        // Confidence comes from the corps when the division has one (Crp not zero) and otherwise
        // from its side, so the case sets whichever applies.
        if (d.Crp != 0)
            Game->CrpsHQ[d.Crp].Confidence = static_cast<SByte>(k.confidence);
        else
            Game->Sides[d.Side].Confidence = static_cast<SByte>(k.confidence);
        const Word strength = d.Strngth;
        // Die faces 1..6 are scripted as results 0..5.
        ScriptedDice dice({{6, k.die1 - 1}, {6, k.die2 - 1}});
        // Only a straggler from a division with a corps draws the stress roll. Results 0,0 keep it
        // from raising CommandStress, which the last check confirms.
        if (k.straggles && d.Crp != 0) {  // the corps' stress roll: fails here
            dice.Add(6, 0);
            dice.Add(6, 0);
        }
        DiceGuard guard(dice);
        Straggling(static_cast<Word>(k.division), k.night);
        EXPECT_TRUE(dice.exhausted()) << k.what;
        EXPECT_EQ(d.Strngth, k.straggles ? strength - 1 : strength) << k.what;
        EXPECT_EQ(d.Stragglers, k.straggles ? 1 : 0) << k.what;
        if (d.Crp != 0) {
            EXPECT_EQ(Game->CrpsHQ[d.Crp].CommandStress, 0) << k.what;
        }
    }
}

// Stress rises when the two results (0..5 each) plus 1 exceed 10. Results 5 and 5 give 11, so
// stress 0 becomes 1; 5 and 4 give 10, so it stays 0. At 27 the roll still runs and can reach 28.
// At 28 no stress dice are drawn at all, and -1 marks that case, which has no second pair.
TEST_F(DivisionMoveTest, StragglerStressesACorpsFarFromBreaking) {
    struct Case {
        int stress;
        int die1, die2;  // 0..5
        int expected;
    };
    // Davout's admin 8 + quality 2: two dice + 1 must exceed 10. Break point 30.
    const Case cases[] = {{0, 5, 5, 1}, {0, 5, 4, 0}, {27, 5, 5, 28}, {28, -1, -1, 28}};
    for (const Case& k : cases) {
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall in(fresh);
        TDivision& d = Game->Dvn[fx::kFrInfantry1];
        d.Fatigue = 10;
        Game->CrpsHQ[fx::kFrCorps1].CommandStress = static_cast<Word>(k.stress);
        // Fatigue 10 and a straggling pair of results 0,0 make the straggler certain, so every
        // case reaches the stress roll.
        ScriptedDice dice({{6, 0}, {6, 0}});
        if (k.die1 >= 0) {
            dice.Add(6, k.die1);
            dice.Add(6, k.die2);
        }
        DiceGuard guard(dice);
        Straggling(fx::kFrInfantry1, false);
        EXPECT_TRUE(dice.exhausted());
        EXPECT_EQ(d.Stragglers, 1);
        EXPECT_EQ(Game->CrpsHQ[fx::kFrCorps1].CommandStress, k.expected) << k.stress;
    }
}

// ---------------------------------------------------------------------------
// Rest.

TEST_F(DivisionMoveTest, RestingTwoPulsesRunningTakesTwoFatigueOff) {
    struct Case {
        // This is written into Action[1], so the rest sees what the previous hour was.
        Word before;     // Action entry 1 before the decision
        Word fatigue;
        Word expected;
    };
    // The second hour takes two points only from a fatigue above 1; a single
    // point left stays until an hour of rest follows something else.
    const Case cases[] = {{kActionMarch, 4, 3}, {kActionRest, 4, 2}, {kActionRest, 2, 0},
                          {kActionRest, 1, 1}, {kActionMarch, 1, 0}, {kActionMarch, 0, 0}};
    for (const Case& k : cases) {
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall in(fresh);
        for (int i = fx::kCoInfantry1; i <= fx::kCoIndependent; ++i) Game->Dvn[i].Active = false;
        TDivision& d = Game->Dvn[fx::kFrInfantry1];
        d.Action[1] = k.before;
        d.Fatigue = k.fatigue;
        // Result 4 on the five-sided draw chooses Rest and the morale pair 5,5 fails to recover.
        // The two-sided wait result 1 gives the MovePulses of 2 checked below.
        ScriptedDice dice({{5, 4}, {6, 5}, {6, 5}, {2, 1}});  // decide; morale fails; wait 2
        DiceGuard guard(dice);
        MoveTheDivision(fx::kFrInfantry1);
        EXPECT_TRUE(dice.exhausted());
        EXPECT_EQ(d.Action[1], kActionRest);
        EXPECT_EQ(d.Fatigue, k.expected) << k.before << " " << k.fatigue;
        EXPECT_EQ(d.MovePulses, 2);
    }
}

struct ReturnCase {
    const char* what;
    int division;
    bool rest2, rest3;  // Action entries 2 and 3 at the rest
    Word days;
    Word stragglers;
    std::vector<int> sums;  // two dice 2..12 of each attempt made
    // How many stragglers come back; each one returns a point to Strngth.
    int returned;
};

// A straggler returns when the two-dice sum reaches a threshold: 9 by default, 8 when entry 2 was
// Rest and 7 when entry 3 was. With both rested, sums 7 and 7 still both return. A day without
// supplies adds 2, turning 7 into 9, so of the sums 8 and 9 only the second returns. The French
// get two attempts and the Coalition three. Attempts stop once every straggler is back, so with 2
// out the Coalition uses only two sums.
TEST_F(DivisionMoveTest, StragglersReturnAgainstTheThreshold) {
    const int F = fx::kFrInfantry1, A = fx::kCoInfantry1;
    const ReturnCase cases[] = {
        {"threshold 9", F, false, false, 0, 5, {9, 8}, 1},
        {"entry 2 rested: 8", F, true, false, 0, 5, {8, 7}, 1},
        {"entry 3 rested: 7", F, false, true, 0, 5, {7, 6}, 1},
        {"entry 3 is tested last", F, true, true, 0, 5, {7, 7}, 2},
        {"days without supplies count twice", F, false, true, 1, 5, {8, 9}, 1},
        {"Coalition tries three times", A, false, false, 0, 5, {9, 12, 8}, 2},
        {"no tries once all are back", A, false, false, 0, 2, {9, 9}, 2},
    };
    for (const ReturnCase& k : cases) {
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall in(fresh);
        TDivision& d = Game->Dvn[k.division];
        // Only the division's own side stays active, so no enemy is near.
        for (int i = 1; i <= fx::kDivisions; ++i)
            if (Game->Dvn[i].Side != d.Side) Game->Dvn[i].Active = false;
        // These pre-set entries are the entries 2 and 3 the rest reads once this hour's action is
        // recorded.
        d.Action[1] = k.rest2 ? kActionRest : kActionMarch;
        d.Action[2] = k.rest3 ? kActionRest : kActionMarch;
        d.DaysWOSpls = k.days;
        d.Stragglers = k.stragglers;
        const Word strength = d.Strngth;
        ScriptedDice dice({{5, 4}, {10, 9}});  // Rest 4; the stragglers are waited for
        for (int s : k.sums) {
            // A sum is split into two faces with the first at most 6; for example, 12 gives 6 and
            // 6, 8 gives 6 and 2, and 2 gives 1 and 1. Each face is scripted minus 1.
            const int a = s - 1 > 6 ? 6 : s - 1;
            dice.Add(6, a - 1);
            dice.Add(6, s - a - 1);
        }
        dice.Add(6, 5);  // morale fails
        dice.Add(6, 5);
        dice.Add(2, 0);
        DiceGuard guard(dice);
        MoveTheDivision(static_cast<Word>(k.division));
        EXPECT_TRUE(dice.exhausted()) << k.what;
        EXPECT_EQ(d.Stragglers, k.stragglers - k.returned) << k.what;
        EXPECT_EQ(d.Strngth, strength + k.returned) << k.what;
    }
}

// The recovery number M, 8 for this corps, is compared with the dice sum plus 2. Sum 6 gives 8,
// not above M, so morale rises from 5 to 6; sum 7 gives 9 and it stays. Resting the hour before
// raises M to 9 and days without supplies lower it. A shattered corps gets no recovery even on a
// 0, and morale already at 12 does not climb.
TEST_F(DivisionMoveTest, RestRecoversMorale) {
    struct Case {
        const char* what;
        bool rest2;
        Word days;
        bool shattered;
        Byte morale;
        int sum;  // two dice 0..10
        Byte expected;
    };
    // Davout's corps: (inspire 7 + admin 8 + 1) div 2 = 8.
    const Case cases[] = {
        {"M 8 against 6 + 2", false, 0, false, 5, 6, 6},
        {"M 8 against 7 + 2", false, 0, false, 5, 7, 5},
        {"rested before: 9", true, 0, false, 5, 7, 6},
        {"days without supplies", false, 2, false, 5, 5, 5},
        {"shattered corps", false, 0, true, 5, 0, 5},
        {"at most 12", false, 0, false, 12, 0, 12},
    };
    for (const Case& k : cases) {
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall in(fresh);
        for (int i = fx::kCoInfantry1; i <= fx::kCoIndependent; ++i) Game->Dvn[i].Active = false;
        TDivision& d = Game->Dvn[fx::kFrInfantry1];
        d.Action[1] = k.rest2 ? kActionRest : kActionMarch;
        d.DaysWOSpls = k.days;
        d.TacticalMorale = k.morale;
        Game->CrpsHQ[fx::kFrCorps1].CrpStance =
            k.shattered ? kCrpStanceShattered : kCrpStanceHold;
        ScriptedDice dice;
        // Decision: morale rest by band.
        if (k.morale <= 3)
            dice.Add(10, 9);
        else if (k.morale <= 6)
            dice.Add(5, 4);
        else
            dice.Add(5, 4);
        // The sum is split into two results of 0..5; for example, 7 gives 5 and 2, and 0 gives 0
        // and 0.
        const int a = k.sum > 5 ? 5 : k.sum;
        dice.Add(6, a);
        dice.Add(6, k.sum - a);
        // The two-sided draw is the rest's wait.
        dice.Add(2, 0);
        DiceGuard guard(dice);
        MoveTheDivision(fx::kFrInfantry1);
        EXPECT_TRUE(dice.exhausted()) << k.what;
        EXPECT_EQ(d.TacticalMorale, k.expected) << k.what;
    }
}

// ---------------------------------------------------------------------------
// Engage.

// The probe goes across country whatever mode the last route search of any
// unit left behind, so a division's choice never depends on who searched
// last.
TEST_F(DivisionMoveTest, EngageProbesTheStrongestAdjacentEnemyHex) {
    // In both modes the division ends on (5,7), holding 11 + 5 strength, not on the artillery's 4
    // at (6,6). It ends with fatigue 2 and a wait of 3, from the three-sided result 1 with no
    // terrain extra in clear.
    for (bool leftInRoadMode : {false, true}) {
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall in(fresh);
        for (int i = fx::kCoInfantry1; i <= fx::kCoIndependent; ++i) Game->Dvn[i].Active = false;
        // Artillery (4) across the road at (6,6); Vincent and Schustekh
        // (11 + 5) to the south at (5,7), across a hexside without road.
        TDivision& art = Game->Dvn[fx::kCoArtillery];
        art.Active = true;
        art.LX = 6;
        art.LY = 6;
        for (int i : {fx::kCoInfantry1, fx::kCoCavalry}) {
            Game->Dvn[i].Active = true;
            Game->Dvn[i].LX = 5;
            Game->Dvn[i].LY = 7;
        }
        TDivision& d = Game->Dvn[fx::kFrInfantry1];
        d.CurStance = kStanceEngage;
        RoadTrace = leftInRoadMode;
        // Decision: Engage 30 + dice; Rest 0; March 0. Then the wait.
        ScriptedDice dice({{10, 0}, {6, 0}, {6, 0}, {5, 0}, {3, 1}});
        DiceGuard guard(dice);
        MoveTheDivision(fx::kFrInfantry1);
        EXPECT_TRUE(dice.exhausted()) << leftInRoadMode;
        EXPECT_EQ(d.Action[1], kActionEngage) << leftInRoadMode;
        EXPECT_EQ(d.LX, 5) << leftInRoadMode;
        EXPECT_EQ(d.LY, 7) << leftInRoadMode;
        EXPECT_EQ(d.Fatigue, 2) << leftInRoadMode;
        EXPECT_EQ(d.MovePulses, 3) << leftInRoadMode;
        EXPECT_EQ(StepDir, kDirSouth) << leftInRoadMode;
        // RoadTrace is a global, so it is reset here; otherwise it would reach later cases and
        // tests.
        RoadTrace = false;
    }
}

// A Coalition division draws a four-sided wait and a French one a three-sided wait. Coalition
// infantry waits 4 plus the result (0 gives 4, 3 gives 7) and Coalition cavalry one less. French
// infantry waits 2 plus the result (2 gives 4), and French cavalry waits 1 on a result of 0.
TEST_F(DivisionMoveTest, EngageWaitsByNationAndArm) {
    struct Case {
        int division;
        int enemy;   // placed on the hex south of the division
        int n;       // wait draw
        int result;
        int wait;
    };
    // Hiller's Austrians probe French divisions; Montbrun's cavalry the Austrians.
    const Case cases[] = {
        {fx::kCoInfantry1, fx::kFrInfantry1, 4, 0, 4},
        {fx::kCoInfantry1, fx::kFrInfantry1, 4, 3, 7},
        {fx::kCoCavalry, fx::kFrInfantry1, 4, 0, 3},
        {fx::kFrCavalry, fx::kCoInfantry1, 3, 0, 1},
        {fx::kFrInfantry1, fx::kCoInfantry1, 3, 2, 4},
    };
    for (const Case& k : cases) {
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall in(fresh);
        TDivision& d = Game->Dvn[k.division];
        // Only the prober and its one enemy stay active.
        for (int i = 1; i <= fx::kDivisions; ++i)
            if (i != k.division && i != k.enemy) Game->Dvn[i].Active = false;
        d.LX = 5;
        d.LY = 3;
        d.Detached = true;  // far from its corps on purpose
        d.CurStance = kStanceEngage;
        TDivision& e = Game->Dvn[k.enemy];
        e.LX = 5;
        e.LY = 4;
        // In contact by sighting; the enemy is next door, not on the hex.
        d.InContact = true;
        // The script holds only the decision draw and the probe's wait.
        ScriptedDice dice({{10, 0}, {k.n, k.result}});
        DiceGuard guard(dice);
        MoveTheDivision(static_cast<Word>(k.division));
        EXPECT_TRUE(dice.exhausted()) << k.division;
        // The division ends on the enemy's hex (5,4), one step south.
        EXPECT_EQ(d.LY, 4) << k.division;
        EXPECT_EQ(d.MovePulses, k.wait) << k.division;
    }
}

// In the first case the enemy shares the division's hex (5,6). In the second it is adjacent at
// (5,7), but the stance is Defend. Either way the hour is recorded as Engage after a single draw,
// with no move and no fatigue.
TEST_F(DivisionMoveTest, NoProbeWithTheEnemyOnTheHexOrOutsideEngageStance) {
    for (bool enemy_here : {true, false}) {
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall in(fresh);
        // Only kCoInfantry1 is left active, to serve as the enemy.
        for (int i = fx::kCoCavalry; i <= fx::kCoIndependent; ++i) Game->Dvn[i].Active = false;
        TDivision& d = Game->Dvn[fx::kFrInfantry1];
        TDivision& e = Game->Dvn[fx::kCoInfantry1];
        e.LX = 5;
        e.LY = enemy_here ? 6 : 7;
        d.InContact = true;
        d.CurStance = enemy_here ? kStanceEngage : kStanceDefend;
        ScriptedDice dice({{10, 0}});
        DiceGuard guard(dice);
        MoveTheDivision(fx::kFrInfantry1);
        EXPECT_TRUE(dice.exhausted());
        EXPECT_EQ(d.Action[1], kActionEngage);
        EXPECT_EQ(d.LY, 6);
        EXPECT_EQ(d.Fatigue, 0);
    }
}

// ---------------------------------------------------------------------------
// Night retreat.

TEST_F(DivisionMoveTest, NightRetreatStepsEveryDivisionOfTheCorpsOnce) {
    // NightMovement steps each active division of the corps once towards the retreat town, whether
    // it was in contact, heard guns or neither.
    g().CrpsHQ[fx::kFrCorps1].RetreatTown = fx::kStrasbourg;  // (3,6)
    dv(fx::kFrInfantry2).InContact = true;
    dv(fx::kFrCavalry).HearGuns = true;
    ScriptedDice dice;
    for (int i = 0; i < 4; ++i) {  // straggling of each: S = 2 - 1, never
        dice.Add(6, 0);
        dice.Add(6, 0);
    }
    DiceGuard guard(dice);
    NightMovement(fx::kFrCorps1);
    EXPECT_TRUE(dice.exhausted());
    for (int i : {fx::kFrInfantry1, fx::kFrInfantry2, fx::kFrCavalry}) {
        const TDivision& d = dv(i);
        EXPECT_EQ(d.LX, 4) << i;  // one hex along the road towards Strasbourg
        EXPECT_EQ(d.LY, 6) << i;
        // The night step costs two fatigue points.
        EXPECT_EQ(d.Fatigue, 2) << i;
        EXPECT_FALSE(d.InContact) << i;
        // Hearing guns removes the wait, as by day; the others wait 3 on the road.
        EXPECT_EQ(d.MovePulses, i == fx::kFrCavalry ? 0 : 3) << i;
        // Strength still equals StartTotal, so no straggler left.
        EXPECT_EQ(d.Strngth, c_.game->Dvn[i].StartTotal) << i;
    }
    EXPECT_EQ(dv(fx::kFrArtillery).LX, 3);
    // Other corps stay.
    EXPECT_EQ(dv(fx::kFrInfantry3).LX, 6);
}

// With no retreat town, the corps falls back on the army's CommSource and is again led to column
// 4. The eight draws are the four straggling pairs.
TEST_F(DivisionMoveTest, NightRetreatFallsBackOnTheArmysCommunicationCentre) {
    g().CrpsHQ[fx::kFrCorps1].RetreatTown = 0;  // Strasbourg is the army's centre
    ScriptedDice dice;
    for (int i = 0; i < 8; ++i) dice.Add(6, 0);
    DiceGuard guard(dice);
    NightMovement(fx::kFrCorps1);
    EXPECT_EQ(dv(fx::kFrInfantry1).LX, 4);
}

// With neither a retreat town nor a CommSource, nothing moves, nothing is drawn and StepDir ends
// at 0.
TEST_F(DivisionMoveTest, NightRetreatWithNowhereToGoStays) {
    g().CrpsHQ[fx::kFrCorps1].RetreatTown = 0;
    g().ArmyHQ[fx::kFrArmy].CommSource = 0;
    ScriptedDice dice;
    DiceGuard guard(dice);
    NightMovement(fx::kFrCorps1);
    EXPECT_EQ(dice.used(), 0u);
    EXPECT_EQ(dv(fx::kFrInfantry1).LX, 5);
    EXPECT_EQ(dv(fx::kFrInfantry1).Fatigue, 0);
    EXPECT_EQ(StepDir, 0);
}

// The wait of 5 is the 3 of a night step, as on the road above, plus the night extra of 2 for
// infantry in rough from the terrain table.
TEST_F(DivisionMoveTest, NightRetreatOffRoadWaitsByTerrain) {
    // Friant alone at (3,9), retreat town Strasbourg; all the ground around
    // it is made rough, so whichever way the retreat leads the step ends there.
    g().CrpsHQ[fx::kFrCorps1].RetreatTown = fx::kStrasbourg;
    for (int i : {fx::kFrInfantry2, fx::kFrCavalry, fx::kFrArtillery}) dv(i).Active = false;
    TDivision& d = dv(fx::kFrInfantry1);
    d.LX = 3;
    d.LY = 9;
    // Only hexes in columns 2..5 and rows 7..11 whose Road[0] is kRoadNone become rough. A rough
    // destination therefore shows that the step left the road.
    for (int x = 2; x <= 5; ++x)
        for (int y = 7; y <= 11; ++y)
            if (map()(x, y).Road[0] == kRoadNone) map()(x, y).Terrain = kTerrainRough;
    // The single straggling pair belongs to the only active division of the corps.
    ScriptedDice dice({{6, 0}, {6, 0}});
    DiceGuard guard(dice);
    NightMovement(fx::kFrCorps1);
    EXPECT_TRUE(dice.exhausted());
    ASSERT_NE(StepDir, 0);
    EXPECT_EQ(map()(d.LX, d.LY).Terrain, kTerrainRough);
    EXPECT_EQ(d.MovePulses, 5);
}

}  // namespace
}  // namespace talvar
