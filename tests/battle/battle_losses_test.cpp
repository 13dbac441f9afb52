// Losses, morale and command stress: the morale tests of a round's losses,
// the turning of Losses into stragglers, wounded and killed, and the end of
// day's shattering of corps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_setup.h"
#include "battle/losses.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "tests/support/battle_fixture.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/scripted_dice.h"

namespace talvar {
namespace {

using test::kBattleX;
using test::kBattleY;
using test::PlaceDivision;
namespace fx = test::fx;

// Fixture on the battle campaign; SetUp clears every division so each test sees only the divisions
// it places itself.
class Losses : public test::BattleCampaign {
protected:
    void SetUp() override { test::ClearDivisions(g()); }
};

// One row for TestCasualtyMorale: the division's losses against its day's starting total, its
// quality, the confidence that applies to it, the scripted dice, and the morale, retreat value and
// corps stress the row expects afterwards.
struct MoraleCase {
    const char* name;
    int losses, startTotal;
    Byte quality;
    int confidence;  // of the corps, or of the side for a division without corps
    bool corps;
    int morale;
    std::vector<int> draws;  // Random(3), then Random(100) per test
    int moraleAfter, retreatAfter, stressAfter;
};

TEST_F(Losses, CasualtyMoraleTests) {
    // Rows trace the share of losses, where 1 of 10 is 10% and 9 of 100 is 9%. The number of
    // Random(100) draws after the first Random(3) is the number of tests the row expects. So {2,
    // 0, 0, 0, 0} means four tests that take morale 8 to 4 and charge 2 stress, while {1, 0, 0, 0}
    // means three tests that leave morale at 5 with 1 stress.
    const MoraleCase cases[] = {
        {"10%: three tests, a fourth on a draw of 2", 1, 10, kQualityRegular, 0, true, 8, {2, 0, 0, 0, 0}, 4, 0, 2},
        {"10%: three tests on a draw of 1", 1, 10, kQualityRegular, 0, true, 8, {1, 0, 0, 0}, 5, 0, 1},
        {"9%: exactly three on a draw of 0", 9, 100, kQualityRegular, 0, true, 8, {0, 0, 0, 0}, 5, 0, 1},
        {"9%: four otherwise", 9, 100, kQualityRegular, 0, true, 8, {1, 0, 0, 0, 0}, 4, 0, 2},
        // Confidence 2 (-5) and regular (+10): the draws land on each band's edge.
        {"the bands of one test", 2, 10, kQualityRegular, 2, true, 10, {0, 5, 6, 64, 65, 85, 86}, 1, 0, 4},
        {"green with confidence -1 adds 55: at least a point", 1, 20, kQualityGreen, -1, true, 8, {0, 0}, 7, 0, 0},
        {"elite with confidence 3: held at 0", 1, 20, kQualityElite, 3, true, 8, {0, 5}, 8, 0, 0},
        {"held at 99", 1, 20, kQualityGreen, -3, true, 8, {0, 99}, 5, 0, 1},
        {"a total equal to morale breaks it", 1, 10, kQualityRegular, 0, true, 3, {1, 0, 0, 0}, 0, 2, 1},
        {"without corps the side's confidence counts", 1, 20, kQualityRegular, -2, false, 8, {0, 30}, 6, 0, 0},
        {"no day's strength: no tests", 3, 0, kQualityRegular, 0, true, 8, {}, 8, 0, 0},
    };
    // Every row reuses division 1 and French corps 1, so each field the checks read is set again
    // for every row.
    for (const MoraleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The stress is zeroed because all rows share corps 1 and the check below reads only what
        // one row added.
        g().CrpsHQ[fx::kFrCorps1].CommandStress = 0;
        // A row with corps false places the division with corps 0, so only the side's confidence
        // can reach it.
        TDivision& d = PlaceDivision(g(), 1, kFrance, c.corps ? fx::kFrCorps1 : 0, kTroopInfantry, 20);
        d.Losses = static_cast<Word>(c.losses);
        d.StartTotal = static_cast<Word>(c.startTotal);
        d.Quality = c.quality;
        d.TacticalMorale = static_cast<Byte>(c.morale);
        // Corps and side get the same confidence, so the row's value applies whichever one is
        // read. The row without corps expects morale 8 to fall to 6 on the draws 0 and 30 at
        // confidence -2.
        g().CrpsHQ[fx::kFrCorps1].Confidence = static_cast<SByte>(c.confidence);
        g().Sides[kFrance].Confidence = static_cast<SByte>(c.confidence);
        test::ScriptedDice dice;
        // The first draw is scripted for Random(3) and all later ones for Random(100). An empty
        // list, as in the row with a start total of 0, scripts no dice at all.
        for (std::size_t i = 0; i < c.draws.size(); ++i) dice.Add(i == 0 ? 3 : 100, c.draws[i]);
        test::DiceGuard guard(dice);
        TestCasualtyMorale(1);
        // Every scripted draw must have been used, which pins the number of morale tests the row
        // expects.
        EXPECT_TRUE(dice.exhausted());
        EXPECT_EQ(d.TacticalMorale, c.moraleAfter);
        // Only the row whose total reaches its morale of 3 expects RetreatU to change, to 2, with
        // morale 0.
        EXPECT_EQ(d.RetreatU, c.retreatAfter);
        EXPECT_EQ(g().CrpsHQ[fx::kFrCorps1].CommandStress, c.stressAfter);
        EXPECT_EQ(d.Losses, c.losses);  // the losses stay for their removal
    }
}

// The corps starts at 1 stress, so the expected value is 1 plus what was added. Two thirds round
// down: 8 gives 5 and 2 gives 1.
TEST_F(Losses, CommandStressOfTheWinnersIsLighter) {
    struct Case {
        const char* name;
        Word curBattle, winner, supplies;
        Word stress, added;
    };
    // Only a battle in progress, a French win and at least one day's supplies lighten the load.
    // CurBattle 0, a Coalition win, a draw or supplies of 0 each add the full 8.
    const Case cases[] = {
        {"no battle", 0, kWinFrance, 20, 8, 8},
        {"a supplied winner carries two thirds: 8 gives 5", 1, kWinFrance, 20, 8, 5},
        {"two thirds of 2 is 1", 1, kWinFrance, 20, 2, 1},
        {"a day's supplies are enough", 1, kWinFrance, 1, 8, 5},
        {"a winner without supplies carries all", 1, kWinFrance, 0, 8, 8},
        {"the loser carries all", 1, kWinCoalition, 20, 8, 8},
        {"a draw", 1, kWinDraw, 20, 8, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCorps& k = g().CrpsHQ[fx::kFrCorps1];
        k.CommandStress = 1;
        k.CrySupplies = c.supplies;
        // The winner is stored in battle slot 1; CurBattle 1 selects that slot and 0 selects no
        // battle.
        g().BtlList[1].WinSd = c.winner;
        g().CurBattle = c.curBattle;
        AddCommandStress(fx::kFrCorps1, c.stress);
        EXPECT_EQ(k.CommandStress, 1 + c.added);
    }
}

// TestMoraleLoss draws only Random(100), one draw per test. The rows set 4 of 20 (20%) for four
// tests, 2 of 20 for two tests and 1 of 25 (4%) for none.
TEST_F(Losses, MoraleLossOfAnOverrunOrSurrender) {
    struct Case {
        const char* name;
        int losses, startTotal, morale;
        std::vector<int> draws;  // Random(100) per test
        int moraleAfter, retreatAfter, stress;
    };
    // In the first row the draws 19, 20, 61 and 91 take morale 8 to 2 and stress to 6. In the
    // third row, morale 3 breaks to 0 with retreat 2 and stress 8.
    const Case cases[] = {
        {"20%: four tests over the bands", 4, 20, 8, {19, 20, 61, 91}, 2, 0, 6},
        {"the band edges above", 4, 20, 12, {60, 90, 99, 0}, 6, 0, 6},
        {"breaking charges the points plus 2", 2, 20, 3, {91, 91}, 0, 2, 8},
        {"under 5%: no tests", 1, 25, 8, {}, 8, 0, 0},
        {"no day's strength: no tests", 5, 0, 8, {}, 8, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share corps 1, so its stress is reset to read one row's charge alone.
        g().CrpsHQ[fx::kFrCorps1].CommandStress = 0;
        TDivision& d = PlaceDivision(g(), 1, kFrance, fx::kFrCorps1, kTroopInfantry, 20);
        d.Losses = static_cast<Word>(c.losses);
        d.StartTotal = static_cast<Word>(c.startTotal);
        d.TacticalMorale = static_cast<Byte>(c.morale);
        test::ScriptedDice dice;
        for (int v : c.draws) dice.Add(100, v);
        test::DiceGuard guard(dice);
        // The row with a start total of 0 expects no draw, as in the casualty morale test.
        TestMoraleLoss(1);
        EXPECT_TRUE(dice.exhausted());
        EXPECT_EQ(d.TacticalMorale, c.moraleAfter);
        EXPECT_EQ(d.RetreatU, c.retreatAfter);
        EXPECT_EQ(g().CrpsHQ[fx::kFrCorps1].CommandStress, c.stress);
    }
}

// One row for RemoveCasualties: the division's side, kind, quality, strength and losses, its army,
// its corps' stress and break point, the Random(6) draws, and the expected split of the losses
// with its effect on corps and side.
struct RemoveCase {
    const char* name;
    bool cavalry;       // a Coalition cavalry division, else French infantry
    Byte quality;
    int strength, losses;
    int army;
    int stress, breakPt;
    std::vector<int> draws;  // Random(6) after the morale test's Random(3) of 0
    int strengthAfter, stragglers, wounded;
    int stressAfter;
    int casualties;  // of the division's side
    int shattered;   // VPS.Shattered of the division's side
};

// The first row traces three points. Dice 4 and 4 kill the first. Dice 0 and 0 spare the second,
// whose straggling die 4 makes him a straggler and whose stress dice 5 and 5 add 1 to the corps.
// Dice 0 and 0 spare the third, whose die 3 leaves him wounded, so strength falls from 12 to 9.
TEST_F(Losses, LossesBecomeStragglersWoundedAndKilled) {
    // Davout's corps: Admin 8. Draws per point: two dice (10 and more
    // kill), then the straggling die, then for a straggler the corps' two
    // stress dice.
    const RemoveCase cases[] = {
        {"killed, a straggler who stresses his corps, wounded", false, kQualityRegular, 12, 3, fx::kFrArmy, 0, 30,
         {4, 4, 0, 0, 4, 5, 5, 0, 0, 3}, 9, 1, 1, 1, 3, 0},
        {"an elite division never straggles", false, kQualityElite, 12, 1, fx::kFrArmy, 0, 30, {0, 0, 5}, 11, 0,
         1, 0, 1, 0},
        {"an irregular one straggles on a 2; admin holds the stress", false, kQualityIrregular, 12, 1, fx::kFrArmy,
         0, 30, {0, 0, 2, 0, 0}, 11, 1, 0, 0, 1, 0},
        {"no stress roll just below the break point", false, kQualityRegular, 12, 1, fx::kFrArmy, 4, 5,
         {0, 0, 5}, 11, 1, 0, 4, 1, 0},
        {"cavalry losses count double", true, kQualityRegular, 6, 2, fx::kCoArmy, 0, 30, {5, 5, 5, 5}, 4, 0, 0, 0,
         4, 0},
        {"the last point lost: shattered", false, kQualityRegular, 2, 2, fx::kFrArmy, 0, 30, {5, 5, 4, 4}, 0, 0, 0,
         0, 2, 1},
        {"no army: nobody's casualties", false, kQualityRegular, 12, 1, 0, 0, 30, {5, 5}, 11, 0, 0, 0, 0, 0},
    };
    for (const RemoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Divisions, the victory record and both sides' casualties are reset, because earlier rows
        // changed them.
        test::ClearDivisions(g());
        g().VPS = TVictory{};
        g().Sides[1].Casualties = g().Sides[2].Casualties = 0;
        // The cavalry row swaps sides: a Coalition cavalry division in Coalition corps 1 faces
        // French infantry, and its two killed points count 4 casualties.
        const int side = c.cavalry ? kCoalition : kFrance;
        const int corps = c.cavalry ? fx::kCoCorps1 : fx::kFrCorps1;
        // An opposing division at index 2 gives the battle its other side, so the combat phase
        // check can be asserted to succeed before CurBattle points at slot 1.
        PlaceDivision(g(), 2, OtherSide(side), c.cavalry ? fx::kFrCorps1 : fx::kCoCorps1, kTroopInfantry, 10);
        TDivision& d = PlaceDivision(g(), 1, side, corps, c.cavalry ? kTroopCavalry : kTroopInfantry, c.strength);
        d.StartTotal = 1000;  // a small share: the morale test draws only its Random(3)
        d.Quality = c.quality;
        // With army 0 the killed are counted for nobody: the last row expects no casualties on
        // either side.
        d.Army = static_cast<Byte>(c.army);
        TCorps& k = g().CrpsHQ[corps];
        k.CommandStress = static_cast<Word>(c.stress);
        k.BreakPt = static_cast<Word>(c.breakPt);
        // The irregular row relies on Admin 8: its stress dice 0 and 0 add nothing to the corps.
        k.Admin = 8;
        ASSERT_TRUE(CheckCombatPhase());
        g().CurBattle = 1;
        // Losses are set only after the phase check, as the two-sides test below also does for
        // divisions 1 and 2.
        d.Losses = static_cast<Word>(c.losses);

        test::ScriptedDice dice;
        // The morale test's Random(3) comes first and is 0. With a start total of 1000 the losses
        // are too small a share to draw more.
        dice.Add(3, 0);
        for (int v : c.draws) dice.Add(6, v);
        test::DiceGuard guard(dice);
        RemoveCasualties();
        EXPECT_TRUE(dice.exhausted());
        EXPECT_EQ(d.Strngth, c.strengthAfter);
        EXPECT_EQ(d.Stragglers, c.stragglers);
        EXPECT_EQ(d.Wounded, c.wounded);
        EXPECT_EQ(k.CommandStress, c.stressAfter);
        EXPECT_EQ(g().Sides[side].Casualties, c.casualties);
        EXPECT_EQ(g().Sides[OtherSide(side)].Casualties, 0);
        // Only the row that kills both points of strength 2 expects the side's shattered count to
        // reach 1.
        EXPECT_EQ(g().VPS.Shattered[side], c.shattered);
        EXPECT_EQ(d.Losses, 0);
        // A division left with no strength must also be left with no morale.
        if (d.Strngth == 0) {
            EXPECT_EQ(d.TacticalMorale, 0);
        }
        // Every point lost is a straggler, a wounded man or a dead one.
        const int killed = c.strength - c.strengthAfter - c.stragglers - c.wounded;
        EXPECT_GE(killed, 0);
        EXPECT_LE(killed, c.losses);
    }
}

// France's division 2 is dealt before the Coalition's division 1, though its index is higher. Its
// draws (Random(3), then 5 and 5) kill its point. The Coalition's draws (Random(3), then 0, 0 and
// a straggling die of 0) leave one man wounded.
TEST_F(Losses, ASideIsDealtAfterTheOtherInIndexOrder) {
    PlaceDivision(g(), 1, kCoalition, fx::kCoCorps1, kTroopInfantry, 10).StartTotal = 100;
    PlaceDivision(g(), 2, kFrance, fx::kFrCorps1, kTroopInfantry, 10).StartTotal = 100;
    // Division 3 stands one hex off the battle and gets its loss before the phase check; the test
    // expects that loss untouched.
    PlaceDivision(g(), 3, kFrance, fx::kFrCorps1, kTroopInfantry, 10, kBattleX + 1, kBattleY).Losses = 1;
    ASSERT_TRUE(CheckCombatPhase());
    g().CurBattle = 1;
    g().Dvn[1].Losses = 1;
    g().Dvn[2].Losses = 1;
    // France's division 2 first: killed; then the Coalition's division 1:
    // wounded. Division 3 stands elsewhere and keeps its loss.
    test::ScriptedDice dice({{3, 0}, {6, 5}, {6, 5}, {3, 0}, {6, 0}, {6, 0}, {6, 0}});
    test::DiceGuard guard(dice);
    RemoveCasualties();
    EXPECT_TRUE(dice.exhausted());
    EXPECT_EQ(g().Dvn[2].Wounded, 0);
    EXPECT_EQ(g().Dvn[1].Wounded, 1);
    EXPECT_EQ(g().Dvn[3].Losses, 1);
}

// One row for TestForShattered: the corps' side, stress, break point, stance, confidence and two
// ratings, the morales of its divisions, France's fog, the play-by-e-mail flag, and the results
// the row expects.
struct ShatterCase {
    const char* name;
    int side;
    int stress, breakPt, stance, confidence;
    int inspire, admin;
    std::vector<int> morales;   // its divisions in play
    int inactiveMorale;         // a division of the corps out of play, -1 none
    Word fog;
    bool pbem;
    bool shattered;
    int confidenceAfter, breakPtAfter, victoryPoints;
    std::vector<int> moralesAfter;
};

// In the first row, confidence goes from 1 to -1, the break point falls from 10 to 4, each morale
// drops by one and France's victory points reach -2. A Coalition corps gives +2 instead. Stress
// below the break point, or a corps already shattered, changes nothing.
TEST_F(Losses, CorpsShatterAtTheirBreakPoint) {
    const ShatterCase cases[] = {
        {"stress at the break point: 2 + 2 + 2 - 2", kFrance, 10, 10, kCrpStanceHold, 1, 3, 3, {5, 5, 4}, -1, 1,
         false, true, -1, 4, -2, {4, 4, 3}},
        {"confidence -1 falls to -3", kFrance, 10, 10, kCrpStanceHold, -1, 3, 3, {5}, -1, 1, false, true, -3, 1, -2,
         {4}},
        {"confidence -2 stays", kFrance, 10, 10, kCrpStanceEngage, -2, 3, 3, {5}, -1, 1, false, true, -2, 1, -2,
         {4}},
        {"below the break point nothing happens", kFrance, 9, 10, kCrpStanceHold, 1, 3, 3, {5}, -1, 1, false, false,
         1, 10, 0, {5}},
        {"a shattered corps is passed by", kFrance, 12, 10, kCrpStanceShattered, 1, 3, 3, {5}, -1, 1, false, false,
         1, 10, 0, {5}},
        {"ratings 7..10: one less; morale falls by 3 above 9", kFrance, 10, 10, kCrpStanceHold, 0, 4, 5,
         {10, 9, 2}, -1, 1, false, true, -2, 9, -2, {7, 8, 2}},
        {"ratings 11..14 keep the sum; a division out of play counts", kFrance, 10, 10, kCrpStanceHold, 0, 6, 6, {4},
         6, 1, false, true, -2, 5, -2, {3}},
        {"ratings of 15 or more: one more", kFrance, 10, 10, kCrpStanceHold, 0, 8, 8, {1, 1}, -1, 1, false, true, -2,
         1, -2, {1, 1}},
        {"a low rating never goes below 1", kFrance, 10, 10, kCrpStanceHold, 0, 2, 2, {2, 2}, -1, 1, false, true, -2,
         1, -2, {2, 2}},
        {"ratings 7..10 with a sum below 2", kFrance, 10, 10, kCrpStanceHold, 0, 4, 4, {3}, -1, 1, false, true, -2, 1,
         -2, {2}},
        {"a Coalition corps gives France 2 points", kCoalition, 10, 10, kCrpStanceHold, 0, 6, 6, {4}, -1, 1, false,
         true, -2, 2, 2, {3}},
        {"silent at fog 3", kFrance, 10, 10, kCrpStanceHold, 0, 6, 6, {4}, -1, kFogFull, false, true, -2, 2, -2, {3}},
        {"kept for the corps' side in a play-by-e-mail game", kCoalition, 10, 10, kCrpStanceHold, 0, 6, 6, {4}, -1,
         2, true, true, -2, 2, 2, {3}},
    };
    for (const ShatterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row builds and installs its own campaign, so corps, messages and victory points
        // never carry from one row to the next.
        test::Campaign camp = test::MakeCampaign();
        test::CampaignInstall installed(camp);
        TGame& game = *camp.game;
        test::ClearDivisions(game);
        // The window recorder belongs to the fixture and outlives the rows, so it is emptied here.
        window_.messages.clear();
        game.PBEM = c.pbem;
        // Only France's fog is set; the expected visibility below reads it for a Coalition corps
        // as well.
        game.Sides[kFrance].Fog = c.fog;
        const int corps = c.side == kFrance ? fx::kFrCorps1 : fx::kCoCorps1;
        const std::string leader = c.side == kFrance ? "Davout" : "Hiller";
        TCorps& k = game.CrpsHQ[corps];
        k.CommandStress = static_cast<Word>(c.stress);
        k.BreakPt = static_cast<Word>(c.breakPt);
        k.CrpStance = static_cast<Byte>(c.stance);
        k.Confidence = static_cast<SByte>(c.confidence);
        k.Inspire = static_cast<Byte>(c.inspire);
        k.Admin = static_cast<Byte>(c.admin);
        // Divisions are numbered from 1 in the order of the morales, so moralesAfter[i] can be
        // checked against Dvn[i + 1].
        int d = 0;
        for (int m : c.morales)
            PlaceDivision(game, ++d, c.side, corps, kTroopInfantry, 8).TacticalMorale = static_cast<Byte>(m);
        // The out-of-play division comes last. Its morale is not checked directly; it shows in the
        // break point, which is 5 with it, where the same ratings give 2 without it.
        if (c.inactiveMorale >= 0) {
            TDivision& out = PlaceDivision(game, ++d, c.side, corps, kTroopInfantry, 8);
            out.TacticalMorale = static_cast<Byte>(c.inactiveMorale);
            out.Active = false;
        }

        TestForShattered();

        // A corps that was already shattered must stay shattered, even though its row expects no
        // new shattering.
        EXPECT_EQ(k.CrpStance == kCrpStanceShattered, c.shattered || c.stance == kCrpStanceShattered);
        EXPECT_EQ(k.Confidence, c.confidenceAfter);
        EXPECT_EQ(k.BreakPt, c.breakPtAfter);
        // Shattering leaves the stress as it was.
        EXPECT_EQ(k.CommandStress, c.stress);
        EXPECT_EQ(game.VPS.Current, c.victoryPoints);
        for (std::size_t i = 0; i < c.moralesAfter.size(); ++i) {
            const TDivision& dv = game.Dvn[static_cast<long>(i) + 1];
            EXPECT_EQ(dv.TacticalMorale, c.moralesAfter[i]) << i;
            // Each division in play gets RetreatU 4 from a shattering and keeps 0 otherwise.
            EXPECT_EQ(dv.RetreatU, c.shattered ? 4 : 0) << i;
        }
        const std::string text = leader + " has been shattered.";
        // The message exists only for a shattering seen at kFogEnemy or below. Outside play by
        // e-mail it goes to the window; in play by e-mail it is stored for the corps' side.
        const bool shown = c.shattered && c.fog <= kFogEnemy;
        if (shown && !c.pbem) {
            EXPECT_EQ(window_.messages, std::vector<std::string>{text});
        } else {
            EXPECT_TRUE(window_.messages.empty());
        }
        bool kept = false;
        // Message slots 1 to 100 are scanned, and a later matching slot overrides the verdict of
        // an earlier one.
        for (int m = 1; m <= 100; ++m)
            if (game.MsgList[m].Active && game.MsgList[m].MsgPlayback == text)
                kept = game.MsgList[m].Side == c.side;
        EXPECT_EQ(kept, shown && c.pbem);
    }
}

// Stress at the break point shatters the corps. Both its divisions, infantry and cavalry on one
// hex, must end strictly nearer Strasbourg than they began.
TEST_F(Losses, AShatteredCorpsFallsBackAtOnce) {
    TCorps& k = g().CrpsHQ[fx::kFrCorps1];
    k.CommandStress = k.BreakPt = 10;
    const int x = 9, y = 6;  // towards Strasbourg, its army's communication centre
    PlaceDivision(g(), 1, kFrance, fx::kFrCorps1, kTroopInfantry, 8, x, y);
    PlaceDivision(g(), 2, kFrance, fx::kFrCorps1, kTroopCavalry, 4, x, y);
    const TCities& home = g().Cities[fx::kStrasbourg];
    const Word before = Distance(x, y, home.LX, home.LY);
    TestForShattered();
    for (int d = 1; d <= 2; ++d) {
        const TDivision& dv = g().Dvn[d];
        EXPECT_LT(Distance(dv.LX, dv.LY, home.LX, home.LY), before) << d;
    }
}

}  // namespace
}  // namespace talvar
