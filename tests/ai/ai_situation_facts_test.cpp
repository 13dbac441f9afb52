// The computer side's daily facts: strengths near towns, the nearest corps
// and towns, safe and threatened towns, retreating armies and the strength
// a corps still needs at its objective.
#include <gtest/gtest.h>

#include "ai/situation_facts.h"
#include "engine/map/town_links.h"
#include "engine/records/globals.h"
#include "tests/support/game_pieces.h"
#include "tests/support/campaign_fixture.h"

namespace talvar {
namespace {

namespace fx = test::fx;

// Each test gets a fresh campaign installed as the live game; tests then edit Game records and run
// the fact passes themselves, so cases within one test share whatever state earlier cases left
// behind.
class Facts : public ::testing::Test {
protected:
    Facts() : campaign_(test::MakeCampaign()), installed_(campaign_) {}

    // Only the listed corps stay in play; every division is taken out.
    void KeepCorps(std::initializer_list<int> corps) {
        // Every corps is switched off before the listed ones are switched back on, so a listed
        // corps ends active whatever its earlier state; divisions stay off until a test places
        // them.
        for (int k = 1; k <= 22; ++k) Game->CrpsHQ[k].Active = false;
        for (int k : corps) Game->CrpsHQ[k].Active = true;
        for (int d = 1; d <= 105; ++d) Game->Dvn[d].Active = false;
    }
    TDivision& Place(int d, int x, int y, Word strength, bool known) {
        return test::PlaceSeenDivision(d, x, y, strength, known);
    }
    // The passes run in a fixed order: old facts are cleared, then the side's base strengths are
    // generated, then each check reads them. Not-safe is decided before threatened, because a town
    // judged safe is never threatened.
    void Think(Word s) {
        DeleteOldFacts();
        BaseFactGenerator(s);
        checkNotSafe();
        checkThreatened();
        checkFriendlyAvailable();
        checkArmyIsRetreating();
    }

    // Declared before installed_, so it is built first; installed_ is constructed from it in the
    // initializer list.
    test::Campaign campaign_;
    test::CampaignInstall installed_;
};

TEST_F(Facts, StrengthsNearATownAndWhoIsGreater) {
    struct Case {
        const char* name;
        Word own, enemy;
        bool enemySeen;
        Word known, friendlyGreater, enemyGreater;
    };
    // Friendly is greater only if it is more than half again the enemy and more than 2 above it.
    // 10 against 6 passes (10 > 9 and 10 − 6 = 4 > 2), so FriendlyGreater is 4. 9 against 6 fails,
    // since 9 is not above 9. An unseen enemy of 6 still shows a known strength of 1.
    const Case cases[] = {
        {"10 against 6: more than half again and more than 2 above", 10, 6, true, 6, 4, 0},
        {"9 against 6 is not half again as many", 9, 6, true, 6, 0, 0},
        {"the enemy 10 against 6", 6, 10, true, 10, 0, 4},
        {"unseen enemy still counts as known", 0, 6, false, 1, 0, 6},
        {"no enemy at all", 5, 0, false, 0, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeepCorps({fx::kFrCorps1, fx::kCoCorps1});
        // The Coalition thinks: its division 2 hexes from Braunau, the French
        // one 3 hexes away, a French one 4 hexes away counts for nothing.
        Place(fx::kCoInfantry1, 10, 8, c.own, false);
        // The enemySeen flag decides whether this division counts at its full strength in
        // KnownEnemyStrength.
        Place(fx::kFrInfantry1, 7, 6, c.enemy, c.enemySeen);
        // Strength 50 would swamp every expected value if it counted, which shows the 4-hex
        // division is outside Braunau's reach.
        Place(fx::kFrInfantry2, 6, 6, 50, true);
        Think(kCoalition);
        const TCities& t = Game->Cities[fx::kBraunau];
        EXPECT_EQ(t.ActualFriendlyStrength, c.own);
        EXPECT_EQ(t.ActualEnemyStrength, c.enemy);
        EXPECT_EQ(t.KnownEnemyStrength, c.known);
        EXPECT_EQ(t.FriendlyGreater, c.friendlyGreater);
        EXPECT_EQ(t.EnemyGreater, c.enemyGreater);
        EXPECT_TRUE(t.isFriendlyCity);
        EXPECT_TRUE(Game->Cities[fx::kUlm].isEnemyCity);
    }
}

TEST_F(Facts, NearestCorpsAndTownsGoToTheHigherIndexOnEqualDistance) {
    KeepCorps({fx::kFrCorps1, fx::kFrCorps2, fx::kCoCorps1});
    // Both French corps 2 hexes from Ingolstadt (6,10).
    Game->CrpsHQ[fx::kFrCorps1].LX = 6;
    Game->CrpsHQ[fx::kFrCorps1].LY = 8;
    Game->CrpsHQ[fx::kFrCorps2].LX = 6;
    Game->CrpsHQ[fx::kFrCorps2].LY = 12;
    // A headquarters at (8,6), 2 hexes from Ulm and from Braunau.
    Game->CrpsHQ[fx::kCoCorps1].LX = 8;
    Game->CrpsHQ[fx::kCoCorps1].LY = 6;
    Think(kFrance);
    // Both corps are 2 hexes from Ingolstadt, and the higher index, FrCorps2, wins the tie.
    EXPECT_EQ(Game->Cities[fx::kIngolstadt].isClosestCorpsTo, fx::kFrCorps2);
    // Ulm and Braunau are both 2 hexes from (8,6), and the tie goes to Braunau.
    EXPECT_EQ(Game->CrpsHQ[fx::kCoCorps1].isLocation, fx::kBraunau);

    // Only available corps count for the second pass: a shattered corps is not.
    Game->CrpsHQ[fx::kFrCorps2].CrpStance = kCrpStanceShattered;
    Think(kFrance);
    NewClosestToCity(kFrance);
    EXPECT_FALSE(Game->CrpsHQ[fx::kFrCorps2].isAvailable);
    EXPECT_EQ(Game->Cities[fx::kIngolstadt].isClosestCorpsTo, fx::kFrCorps1);
}

TEST_F(Facts, SafeAndThreatenedTowns) {
    struct Case {
        const char* name;
        int enemyX, enemyY;      // the enemy corps' headquarters
        Byte enemyMorale;
        int ownX, ownY;          // the own corps' headquarters
        Word braunauAssumed;     // enemy the memory expects at Braunau
        Word braunauPredicted;
        bool linkUlmBraunau;     // a direct road link from Ulm to Braunau
        bool linkViaOne;         // a link through one town instead
        bool enemySeenAtUlm;
        bool notSafe, threatened;
    };
    // In the first case the enemy HQ at (11,6) is 5 hexes from Ulm and the own HQ at (8,12) is 6,
    // so the enemy is nearer and Ulm is unsafe. At (12,6) the enemy is 6 hexes off and Ulm is
    // safe. Morale 0 takes the enemy corps out of the count entirely.
    const Case cases[] = {
        {"enemy corps 5 hexes off, own 6: unsafe", 11, 6, 8, 12, 6, 0, 0, false, false, false, true, false},
        {"enemy corps 6 hexes off: safe", 12, 6, 8, 13, 6, 0, 0, false, false, false, false, false},
        {"a corps without morale is ignored", 11, 6, 0, 12, 6, 0, 0, false, false, false, false, false},
        {"own corps nearer: safe", 11, 6, 8, 6, 6, 0, 0, false, false, false, false, false},
        {"enemy expected next door by road: unsafe and threatened", 13, 11, 8, 6, 6, 20, 0, true, false,
         false, true, true},
        {"predicted enemy next door: unsafe and threatened", 13, 11, 8, 6, 6, 0, 15, true, false,
         false, true, true},
        {"expected enemy one town further: safe, so not threatened", 13, 11, 8, 6, 6, 20, 0, false,
         true, false, false, false},
        {"enemy seen beside the town: unsafe and threatened", 13, 11, 8, 6, 6, 0, 0, false, false,
         true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeepCorps({fx::kFrCorps1, fx::kCoCorps1});
        Game->CrpsHQ[fx::kCoCorps1].LX = static_cast<Word>(c.enemyX);
        Game->CrpsHQ[fx::kCoCorps1].LY = static_cast<Word>(c.enemyY);
        Game->CrpsHQ[fx::kCoCorps1].AvgMorale = c.enemyMorale;
        Game->CrpsHQ[fx::kFrCorps1].LX = static_cast<Word>(c.ownX);
        Game->CrpsHQ[fx::kFrCorps1].LY = static_cast<Word>(c.ownY);
        // The enemy infantry is placed right beside Ulm at (7,6).
        if (c.enemySeenAtUlm) Place(fx::kCoInfantry1, 7, 6, 9, true);
        Connections[3].City1 = fx::kUlm;
        Connections[3].City2 = fx::kBraunau;
        // DX 1 is a direct road link from Ulm to Braunau, 2 is a link through one town, and 0 is
        // no link; RebuildTownLinks must run after this for the new value to take effect.
        Connections[3].DX = c.linkUlmBraunau ? 1 : (c.linkViaOne ? 2 : 0);
        RebuildTownLinks();
        DeleteOldFacts();
        BaseFactGenerator(kFrance);
        // These values are set after BaseFactGenerator so the generator cannot overwrite them
        // before the checks read them; for the same reason Think is not used here.
        Game->Cities[fx::kBraunau].AssumedEnemyStrength = c.braunauAssumed;
        Game->Cities[fx::kBraunau].PredictedEnemyStrength = c.braunauPredicted;
        checkNotSafe();
        checkThreatened();
        EXPECT_EQ(bool(Game->Cities[fx::kUlm].NotSafe), c.notSafe);
        EXPECT_EQ(Game->Cities[fx::kUlm].Threatened, c.threatened ? 1 : 0);
        // An enemy town is always safe and never threatened for this side.
        EXPECT_FALSE(Game->Cities[fx::kBraunau].NotSafe);
        EXPECT_EQ(Game->Cities[fx::kBraunau].Threatened, 0);
    }
}

TEST_F(Facts, AnArmyRetreatsWhenHalfItsCorpsAreShatteredOrItsLineIsCut) {
    struct Case {
        const char* name;
        int shattered;   // of the army's two corps
        bool cutOff, threatened;
        Word oosThreat;
        bool retreating;
    };
    // The Coalition army has two corps, so one shattered corps is half of them. A threat to its
    // line only counts when OOSThreat shows an enemy near the centre.
    const Case cases[] = {
        {"all well", 0, false, false, 0, false},
        {"one of two shattered", 1, false, false, 0, true},
        {"cut off", 0, true, false, 0, true},
        {"threatened with enemy near the centre", 0, false, true, 12, true},
        {"threatened without enemy near the centre", 0, false, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only CoCorps1 is touched, and its stance is reset to hold each time, so one case's
        // shattering does not carry into the next.
        Game->CrpsHQ[fx::kCoCorps1].CrpStance = c.shattered >= 1 ? kCrpStanceShattered : kCrpStanceHold;
        TArmy& army = Game->ArmyHQ[fx::kCoArmy];
        army.CutOffOps = c.cutOff;
        army.ThreatOps = c.threatened;
        army.OOSThreat = c.oosThreat;
        Think(kCoalition);
        EXPECT_EQ(bool(army.Retreating), c.retreating);
        // The other side's army is never marked by this side's thinking.
        EXPECT_FALSE(Game->ArmyHQ[fx::kFrArmy].Retreating);
    }
    // An army without corps in play retreats.
    Game->CrpsHQ[fx::kCoCorps1].Active = Game->CrpsHQ[fx::kCoCorps2].Active = false;
    Game->ArmyHQ[fx::kCoArmy].ThreatOps = false;
    EXPECT_TRUE(IsArmyRetreating(fx::kCoArmy));
}

TEST_F(Facts, StrengthStillNeededAtAnObjective) {
    struct Case {
        const char* name;
        Word known, predicted, assumed;
        Word ownInfantry, otherInfantry;  // the other corps bound for the same town
        Word need;
    };
    // The cases fit this rule: known, predicted and assumed enemy are added, then the infantry of
    // every corps bound for the town is taken away, with a floor of 0. In the first case 20 + 5 +
    // 5 = 30 minus 10 leaves 20. In the second the other corps' 15 brings it to 5.
    const Case cases[] = {
        {"short of the enemy", 20, 5, 5, 10, 0, 20},
        {"a second corps covers the rest", 20, 5, 5, 10, 15, 5},
        {"a lone corps as strong as the enemy needs nothing", 12, 0, 0, 12, 0, 0},
        {"troops beyond the need leave it at 0", 10, 0, 0, 4, 30, 0},
        {"no enemy expected", 0, 0, 0, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Think runs first so that the strengths written below are not reset by the generator.
        Think(kCoalition);
        TCities& ulm = Game->Cities[fx::kUlm];
        ulm.KnownEnemyStrength = c.known;
        ulm.PredictedEnemyStrength = c.predicted;
        ulm.AssumedEnemyStrength = c.assumed;
        TCorps& corps = Game->CrpsHQ[fx::kCoCorps1];
        TCorps& other = Game->CrpsHQ[fx::kCoCorps2];
        corps.Objective = fx::kUlm;
        corps.Infantry = c.ownInfantry;
        // Cavalry and guns are zeroed so that infantry alone counts toward the corps' strength.
        corps.Cavalry = corps.Guns = 0;
        // A corps with no infantry is aimed at Linz instead, which keeps it out of Ulm's sum.
        other.Objective = c.otherInfantry != 0 ? fx::kUlm : fx::kLinz;
        other.Infantry = c.otherInfantry;
        other.Cavalry = other.Guns = 0;
        checkNeedsReinforcements();
        EXPECT_EQ(corps.NeedsReinfs, c.need);
    }
}

}  // namespace
}  // namespace talvar
