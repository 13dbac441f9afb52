/*
 * Tests the daily totals pass, which sums each active corps' active divisions into troop totals, a
 * brigade count and truncated morale and fatigue averages, counts corps per army, sets each side's
 * confidence from its corps, and clears the unsent parts of corps orders. Each test edits a fresh
 * campaign from MakeCampaign, installs it with CampaignInstall, runs TroopAndMoraleTotals once,
 * and reads the results through the global Game. Edits must go to camp.game before the install,
 * because afterwards the code under test works on Game.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/day/totals.h"
#include "tests/support/campaign_fixture.h"

namespace talvar {
namespace {

using test::Campaign;
using test::CampaignInstall;
using test::MakeCampaign;
namespace fx = test::fx;

// The French side's corps are replaced by corps 1.. n of army 1 with the
// given confidences and no divisions.
void FrenchCorpsWithConfidences(TGame& g, const std::vector<int>& confidences) {
    // Every French corps in slots 1..22 and every French division in 1..105 is switched off, so
    // only the corps added below count, and they have no troops.
    for (int c = 1; c <= 22; ++c)
        if (g.CrpsHQ[c].Side == kFrance) g.CrpsHQ[c].Active = false;
    for (int d = 1; d <= 105; ++d)
        if (g.Dvn[d].Side == kFrance) g.Dvn[d].Active = false;
    // The new corps take slots 11 upward; the largest case has four corps, slots 11..14. An empty
    // list leaves France with no active corps, which gives the "no corps: 0" case.
    int c = 10;
    for (int conf : confidences) {
        TCorps& k = g.CrpsHQ[++c];
        k.Active = true;
        k.Side = kFrance;
        k.Army = fx::kFrArmy;
        // The SByte cast keeps the negative confidences the cases need.
        k.Confidence = static_cast<SByte>(conf);
    }
}

TEST(TroopAndMoraleTotals, SideConfidenceIsTheRoundedMeanOfItsCorps) {
    struct Case {
        std::vector<int> corps;
        int side;
    };
    // Positive means round half up, for example {1, 2}: 3 / 2 is 1 with remainder 1, and twice the
    // remainder reaches the count 2, so the result is 2. Negative means drop the fraction, for
    // example {-3, -3, -2}: -8 / 3 gives -2.
    const Case cases[] = {
        {{1, 1, 2}, 1},    // 4 / 3: remainder 1, 2 < 3
        {{1, 2}, 2},       // 1.5 rounds half up
        {{2, 3}, 3},
        {{1, 1, 1, 2}, 1}, // 1.25
        {{2, 2, 3}, 2},    // 2.33
        {{2, 3, 3}, 3},    // 2.67
        {{-1, -2}, -1},    // negative means are truncated towards zero
        {{-2, -3}, -2},
        {{-3, -3, -2}, -2},
        {{-3}, -3},
        {{3}, 3},
        {{1, -2}, 0},      // -0.5
        {{0, 0}, 0},
        {{}, 0},           // no corps: 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.corps));
        Campaign camp = MakeCampaign();
        // A start of 2 differs from the 0 expected with no corps, so each case shows the side
        // value is overwritten rather than left alone.
        camp.game->Sides[kFrance].Confidence = 2;
        FrenchCorpsWithConfidences(*camp.game, c.corps);
        CampaignInstall installed(camp);
        TroopAndMoraleTotals();
        EXPECT_EQ(Game->Sides[kFrance].Confidence, c.side);
        // Corps with no divisions still count in NbrCrp.
        EXPECT_EQ(Game->ArmyHQ[fx::kFrArmy].NbrCrp, static_cast<int>(c.corps.size()));
    }
}

// Corps figures: each case changes the fixture, then checks a corps.
struct CorpsCase {
    const char* name;
    // Applied to the campaign copy before it is installed.
    std::function<void(TGame&)> setup;
    int corps;
    int infantry, cavalry, guns, stragglers, wounded, nbrBrgd, avgMorale, avgFatigue;
};

TEST(TroopAndMoraleTotals, CorpsTotalsAndAverages) {
    const std::vector<CorpsCase> cases = {
        {"fixture corps 1: infantry 12 + 11, cavalry 6, artillery 4",
         [](TGame&) {}, fx::kFrCorps1, 23, 6, 4, 0, 0, 4, 8, 0},
        {"morale 12, 8 and 7 averages 9; fatigue 1, 2 and 4 averages 2",
         [](TGame& g) {
             // Morale 12 + 8 + 7 = 27 over three divisions gives 9. Fatigue 1 + 2 + 4 = 7 over
             // three gives 2, because the fraction is dropped.
             g.Dvn[fx::kCoInfantry1].TacticalMorale = 12;
             g.Dvn[fx::kCoCavalry].TacticalMorale = 8;
             g.Dvn[fx::kCoArtillery].TacticalMorale = 7;
             g.Dvn[fx::kCoInfantry1].Fatigue = 1;
             g.Dvn[fx::kCoCavalry].Fatigue = 2;
             g.Dvn[fx::kCoArtillery].Fatigue = 4;
         },
         fx::kCoCorps1, 11, 5, 4, 0, 0, 3, 9, 2},
        {"engineers count in NbrBrgd and the averages but in no troop total",
         [](TGame& g) {
             // Morale (10 + 5) / 2 gives 7 and fatigue (0 + 6) / 2 gives 3, so the engineers count
             // in the averages. Their 2 stragglers and the 3 + 1 wounded show up in the totals,
             // but their strength does not.
             g.Dvn[fx::kFrInfantry3].TacticalMorale = 10;
             g.Dvn[fx::kFrEngineers].TacticalMorale = 5;  // mean 7.5 -> 7
             g.Dvn[fx::kFrEngineers].Fatigue = 6;        // mean 3
             g.Dvn[fx::kFrEngineers].Stragglers = 2;
             g.Dvn[fx::kFrEngineers].Wounded = 3;
             g.Dvn[fx::kFrInfantry3].Wounded = 1;
         },
         fx::kFrCorps2, 10, 0, 0, 2, 4, 2, 7, 3},
        {"only engineers: every troop total 0",
         [](TGame& g) { g.Dvn[fx::kCoInfantry2].Active = false; },
         fx::kCoCorps2, 0, 0, 0, 0, 0, 1, 8, 0},
        {"inactive divisions and divisions of another corps, army or side do not count",
         [](TGame& g) {
             // Corps 1 keeps infantry 1 (12) and gains infantry 3 (10), giving 22 infantry in two
             // brigades. Its cavalry and artillery leave for another army and another side.
             g.Dvn[fx::kFrInfantry2].Active = false;
             g.Dvn[fx::kFrCavalry].Army = fx::kCoArmy;     // wrong army
             g.Dvn[fx::kFrArtillery].Side = kCoalition;    // wrong side
             g.Dvn[fx::kFrInfantry3].Crp = fx::kFrCorps1;  // joins corps 1
         },
         fx::kFrCorps1, 22, 0, 0, 0, 0, 2, 8, 0},
        {"only inactive divisions: totals 0, average morale kept",
         [](TGame& g) {
             // With no active division, the morale average is kept at 11, while fatigue and
             // infantry are reset to 0.
             g.CrpsHQ[fx::kFrCorps2].AvgMorale = 11;
             g.CrpsHQ[fx::kFrCorps2].AvgFatigue = 9;
             g.CrpsHQ[fx::kFrCorps2].Infantry = 50;
             g.Dvn[fx::kFrInfantry3].Active = false;
             g.Dvn[fx::kFrEngineers].Active = false;
         },
         fx::kFrCorps2, 0, 0, 0, 0, 0, 0, 11, 0},
    };
    for (const CorpsCase& c : cases) {
        SCOPED_TRACE(c.name);
        Campaign camp = MakeCampaign();
        c.setup(*camp.game);
        CampaignInstall installed(camp);
        TroopAndMoraleTotals();
        const TCorps& k = Game->CrpsHQ[c.corps];
        EXPECT_EQ(k.Infantry, c.infantry);
        EXPECT_EQ(k.Cavalry, c.cavalry);
        EXPECT_EQ(k.Guns, c.guns);
        EXPECT_EQ(k.Stragglers, c.stragglers);
        EXPECT_EQ(k.Wounded, c.wounded);
        EXPECT_EQ(k.NbrBrgd, c.nbrBrgd);
        EXPECT_EQ(k.AvgMorale, c.avgMorale);
        EXPECT_EQ(k.AvgFatigue, c.avgFatigue);
    }
}

TEST(TroopAndMoraleTotals, SumsStopAtTheLargestWordInsteadOfWrapping) {
    Campaign camp = MakeCampaign();
    TGame& g = *camp.game;
    for (int d : {fx::kFrInfantry1, fx::kFrInfantry2}) {
        // Each sum is 80,000, which is above 65,535, so all three totals are held at the largest
        // Word value. Cavalry, at 6, is not affected.
        g.Dvn[d].Strngth = 40000;
        g.Dvn[d].Stragglers = 40000;
        g.Dvn[d].Wounded = 40000;
    }
    CampaignInstall installed(camp);
    TroopAndMoraleTotals();
    const TCorps& k = Game->CrpsHQ[fx::kFrCorps1];
    EXPECT_EQ(k.Infantry, 65535);
    EXPECT_EQ(k.Stragglers, 65535);
    EXPECT_EQ(k.Wounded, 65535);
    EXPECT_EQ(k.Cavalry, 6);
}

TEST(TroopAndMoraleTotals, ArmyCountsIncludeDivisionsWithoutACorps) {
    Campaign camp = MakeCampaign();
    // The 99 shows NbrBrgd is recomputed. Coalition confidences 1 and 2 have a mean of 1.5, which
    // rounds up to 2.
    camp.game->ArmyHQ[fx::kCoArmy].NbrBrgd = 99;
    camp.game->CrpsHQ[fx::kCoCorps1].Confidence = 1;
    camp.game->CrpsHQ[fx::kCoCorps2].Confidence = 2;
    CampaignInstall installed(camp);
    TroopAndMoraleTotals();
    EXPECT_EQ(Game->ArmyHQ[fx::kFrArmy].NbrCrp, 2);
    EXPECT_EQ(Game->ArmyHQ[fx::kFrArmy].NbrBrgd, 6);
    EXPECT_EQ(Game->ArmyHQ[fx::kCoArmy].NbrCrp, 2);
    EXPECT_EQ(Game->ArmyHQ[fx::kCoArmy].NbrBrgd, 6);  // 3 + 2 + the independent one
    EXPECT_EQ(Game->Sides[kCoalition].Confidence, 2);
}

TEST(TroopAndMoraleTotals, ACorpsWithOnlyInactiveDivisionsStillCountsInTheConfidenceMean) {
    Campaign camp = MakeCampaign();
    TGame& g = *camp.game;
    // (3 + -1) / 2 gives 1. Corps 2 has no active division and still counts in the mean.
    g.CrpsHQ[fx::kFrCorps1].Confidence = 3;
    g.CrpsHQ[fx::kFrCorps2].Confidence = -1;  // mean 1
    g.Dvn[fx::kFrInfantry3].Active = false;
    g.Dvn[fx::kFrEngineers].Active = false;
    CampaignInstall installed(camp);
    TroopAndMoraleTotals();
    EXPECT_EQ(Game->ArmyHQ[fx::kFrArmy].NbrCrp, 2);
    EXPECT_EQ(Game->CrpsHQ[fx::kFrCorps2].NbrBrgd, 0);
    EXPECT_EQ(Game->Sides[kFrance].Confidence, 1);
}

TEST(TroopAndMoraleTotals, UnsentOrderPartsAreClearedWhileStanceRestAndRetreatStay) {
    Campaign camp = MakeCampaign();
    TCorps& k = camp.game->CrpsHQ[fx::kFrCorps1];
    k.TempOX = 7;
    k.TempOY = 8;
    // The destination, urgency, march-guns and new-supply parts of the unsent order are cleared.
    // Stance, rest and retreat are kept.
    k.TempUrgency = kUrgencyForced;
    k.TempMarchGuns = true;
    k.TempNewSup = fx::kUlm;
    k.TempStance = kCrpStanceEngage;
    k.TempRest = true;
    k.TempRetreat = fx::kStrasbourg;
    // An inactive corps is not touched.
    TCorps& idle = camp.game->CrpsHQ[fx::kCoCorps2];
    // The inactive corps keeps its order parts, so the clearing applies only to active corps.
    idle.Active = false;
    idle.TempOX = 9;
    idle.TempUrgency = kUrgencySlow;
    CampaignInstall installed(camp);
    TroopAndMoraleTotals();
    const TCorps& after = Game->CrpsHQ[fx::kFrCorps1];
    EXPECT_EQ(after.TempOX, 0);
    EXPECT_EQ(after.TempOY, 0);
    EXPECT_EQ(after.TempUrgency, 0);
    EXPECT_FALSE(after.TempMarchGuns);
    EXPECT_EQ(after.TempNewSup, 0);
    EXPECT_EQ(after.TempStance, kCrpStanceEngage);
    EXPECT_TRUE(after.TempRest);
    EXPECT_EQ(after.TempRetreat, fx::kStrasbourg);
    EXPECT_EQ(Game->CrpsHQ[fx::kCoCorps2].TempOX, 9);
    EXPECT_EQ(Game->CrpsHQ[fx::kCoCorps2].TempUrgency, kUrgencySlow);
}

TEST(TroopAndMoraleTotals, AnArmyWithSideZeroIsSkipped) {
    Campaign camp = MakeCampaign();
    TGame& g = *camp.game;
    // With side 0 the army is skipped as a whole. Its counts, its corps' totals and orders, and
    // the Coalition confidence all keep their preset values.
    g.ArmyHQ[fx::kCoArmy].Side = 0;
    g.ArmyHQ[fx::kCoArmy].NbrBrgd = 41;
    g.ArmyHQ[fx::kCoArmy].NbrCrp = 17;
    g.Sides[kCoalition].Confidence = -2;
    g.CrpsHQ[fx::kCoCorps1].Infantry = 333;
    g.CrpsHQ[fx::kCoCorps1].TempOX = 5;
    CampaignInstall installed(camp);
    TroopAndMoraleTotals();
    EXPECT_EQ(Game->ArmyHQ[fx::kCoArmy].NbrBrgd, 41);
    EXPECT_EQ(Game->ArmyHQ[fx::kCoArmy].NbrCrp, 17);
    EXPECT_EQ(Game->Sides[kCoalition].Confidence, -2);
    EXPECT_EQ(Game->CrpsHQ[fx::kCoCorps1].Infantry, 333);
    EXPECT_EQ(Game->CrpsHQ[fx::kCoCorps1].TempOX, 5);
    // The other army is still totalled.
    EXPECT_EQ(Game->ArmyHQ[fx::kFrArmy].NbrBrgd, 6);
}

TEST(TroopAndMoraleTotals, WhenTwoArmiesShareASideTheSecondOnesResultStands) {
    Campaign camp = MakeCampaign();
    TGame& g = *camp.game;
    // Both armies are now French. The French army's corps have a mean of 3 and the Coalition
    // army's corps a mean of -3, so the French side ending at -3 shows each army writes the side
    // value in turn rather than pooling the corps.
    g.ArmyHQ[fx::kCoArmy].Side = kFrance;
    for (int c : {fx::kCoCorps1, fx::kCoCorps2}) {
        g.CrpsHQ[c].Side = kFrance;
        g.CrpsHQ[c].Confidence = -3;
    }
    g.CrpsHQ[fx::kFrCorps1].Confidence = 3;
    g.CrpsHQ[fx::kFrCorps2].Confidence = 3;
    CampaignInstall installed(camp);
    TroopAndMoraleTotals();
    EXPECT_EQ(Game->Sides[kFrance].Confidence, -3);
}

}  // namespace
}  // namespace talvar
