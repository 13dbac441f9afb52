// Overrun: wagons captured and headquarters chased by a division that comes
// to a hex without enemy divisions, and divisions without own infantry or
// cavalry forced back or taken by enemy infantry or cavalry on their hex.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/records/globals.h"
#include "battle/overrun.h"
#include "engine/records/window.h"
#include "tests/support/battle_fixture.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/recording_window.h"
#include "tests/support/scripted_dice.h"

namespace talvar {
namespace {

namespace fx = test::fx;

// An empty hex of the playing area, away from every formation of the fixture.
constexpr Word kX = 8, kY = 3;

class OverrunTest : public ::testing::Test {
protected:
    OverrunTest() : campaign_(test::MakeCampaign()), installed_(campaign_) {
        CurSide = kFrance;
        Game->Sides[kFrance].Fog = kFogEnemy;
        Game->Sides[kCoalition].Fog = kFogEnemy;
    }
    static void Put(TDivision& d, Word x, Word y) {
        d.LX = x;
        d.LY = y;
    }
    static TSupplyWagon& Wagon(int w, Byte side, Word supplies, Word x = kX, Word y = kY) {
        TSupplyWagon& v = Game->Wgns[w];
        v.Active = true;
        v.Side = side;
        v.ArmyBelong = side;
        v.Supplies = supplies;
        v.LX = x;
        v.LY = y;
        return v;
    }
    std::vector<std::string> PlaybackTexts(Word side) const {
        std::vector<std::string> t;
        for (int i = 1; i <= 100; ++i) {
            const TMessagePlayback& m = Game->MsgList[i];
            if (m.Active && m.Side == side) t.push_back(m.MsgPlayback.str());
        }
        return t;
    }

    test::Campaign campaign_;
    test::CampaignInstall installed_;
    test::RecordingWindow window_;
    WindowGuard guard_{window_};
};

TEST_F(OverrunTest, EnemyWagonsOnTheHexAreCapturedEachWithItsAnnouncement) {
    using Texts = std::vector<std::string>;
    const Texts both = {"Montbrun under Davout has captured 40 supplies.",
                        "Montbrun under Davout has captured 25 supplies."};
    struct Case {
        const char* what;
        Word fog;       // the French side's
        bool pbem;
        bool enemyOnHex;
        Texts announced;
        Texts stored;   // for France, in a play-by-e-mail game
    };
    const Case cases[] = {
        {"fog 2: both wagons, each its own amount", kFogEnemy, false, false, both, {}},
        {"fog 1", kFogMinimal, false, false, both, {}},
        {"a finished game (fog 0)", 0, false, false, both, {}},
        {"full fog: captured without a word", kFogFull, false, false, {}, {}},
        {"play by e-mail: stored for France", kFogEnemy, true, false, {}, both},
        {"an enemy division on the hex: nothing is captured", kFogEnemy, false, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall install(fresh);
        window_.calls.clear();
        window_.announcements.clear();
        Game->Sides[kFrance].Fog = c.fog;
        Game->PBEM = c.pbem;
        Wagon(1, kCoalition, 40);
        Wagon(2, kFrance, 70);             // own: not captured
        Wagon(3, kCoalition, 25);
        Wagon(4, kCoalition, 99).Active = false;
        Wagon(5, kCoalition, 33, kX, kY + 1);  // next hex
        Put(Game->Dvn[fx::kFrCavalry], kX, kY);
        if (c.enemyOnHex) Put(Game->Dvn[fx::kCoInfantry1], kX, kY);
        OverrunCheck(fx::kFrCavalry);
        EXPECT_EQ(window_.announcements, c.announced);
        EXPECT_EQ(PlaybackTexts(kFrance), c.stored);
        EXPECT_EQ(window_.Has("DisplayTextOff"), !c.announced.empty() || !c.stored.empty());
    }
}

TEST_F(OverrunTest, AWagonCapturedByTheOtherSideOrByADivisionWithoutCorps) {
    // The Coalition's independent division takes a French wagon: the French
    // player at this machine hears nothing; the Coalition player would hear
    // the division named alone.
    Wagon(1, kFrance, 12);
    Put(Game->Dvn[fx::kCoIndependent], kX, kY);
    OverrunCheck(fx::kCoIndependent);
    EXPECT_TRUE(window_.announcements.empty());
    CurSide = kCoalition;
    Wagon(1, kFrance, 12);  // French again, whatever the capture made of it
    OverrunCheck(fx::kCoIndependent);
    EXPECT_EQ(window_.announcements, std::vector<std::string>{"Jellacic has captured 12 supplies."});
}

TEST_F(OverrunTest, HeadquartersOnTheHexAreChasedToTheirNearestDivisionOrHome) {
    struct Case {
        const char* what;
        void (*setUp)();
        Word corpsX, corpsY;  // where the Coalition's corps 1 ends
        Word armyX, armyY;    // where the Coalition's army ends
    };
    const Case cases[] = {
        {"nearest division; the first of equals wins",
         [] {
             Game->Dvn[fx::kCoInfantry1].LX = 8, Game->Dvn[fx::kCoInfantry1].LY = 5;  // 2 away
             Game->Dvn[fx::kCoCavalry].LX = 6, Game->Dvn[fx::kCoCavalry].LY = 3;      // 2 away
             Game->Dvn[fx::kCoArtillery].LX = 11, Game->Dvn[fx::kCoArtillery].LY = 9;
             Game->Dvn[fx::kCoInfantry2].LX = 8, Game->Dvn[fx::kCoInfantry2].LY = 2;  // 1 away
         },
         8, 5, 8, 2},
        {"corps destroyed: its army's entry point; army without divisions: its centre",
         [] {
             for (int d = fx::kCoInfantry1; d <= fx::kCoIndependent; ++d)
                 Game->Dvn[d].Active = false;
         },
         fx::kEndX, 6, 12, 6},
        {"an army with neither divisions nor centre stays",
         [] {
             for (int d = fx::kCoInfantry1; d <= fx::kCoIndependent; ++d)
                 Game->Dvn[d].Active = false;
             Game->ArmyHQ[fx::kCoArmy].CommSource = 0;
             Game->ArmyHQ[fx::kCoArmy].EnterPtX = 0;
             Game->ArmyHQ[fx::kCoArmy].EnterPtY = 0;
         },
         kX, kY, kX, kY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall install(fresh);
        c.setUp();
        TCorps& corps = Game->CrpsHQ[fx::kCoCorps1];
        TArmy& army = Game->ArmyHQ[fx::kCoArmy];
        TCorps& own = Game->CrpsHQ[fx::kFrCorps1];
        corps.LX = army.LX = own.LX = kX;
        corps.LY = army.LY = own.LY = kY;
        Put(Game->Dvn[fx::kFrInfantry1], kX, kY);
        OverrunCheck(fx::kFrInfantry1);
        EXPECT_EQ(corps.LX, c.corpsX);
        EXPECT_EQ(corps.LY, c.corpsY);
        EXPECT_EQ(army.LX, c.armyX);
        EXPECT_EQ(army.LY, c.armyY);
        EXPECT_EQ(own.LX, kX);  // its own side's headquarters stays
    }
}

// The overrun of divisions without own infantry or cavalry. No division has
// a town to retreat to here (every town is nobody's, and no corps or army
// names one), so every division that is overrun is taken. Caught without a
// route, it first takes a last round of losses, a pair of dice a point
// (retreat 3 + 4 - quality 2 = 5 points); dice of 0 and 0 make every point a
// wounded man, so something is left of it for the overrun to take.
class UnsupportedTest : public OverrunTest {
protected:
    UnsupportedTest() { BoxIn(); }
    static void BoxIn() {
        for (int t = 1; t <= fx::kTowns; ++t) Game->Cities[t].Side = 0;
        for (int c = 1; c <= fx::kCorps; ++c) Game->CrpsHQ[c].RetreatTown = 0;
        for (int a = 1; a <= 2; ++a) Game->ArmyHQ[a].HospitalLocn = Game->ArmyHQ[a].CommSource = 0;
        // No strength counted at the start of the day: the surrender's
        // morale test has nothing to measure.
        for (int d = 1; d <= fx::kDivisions; ++d) Game->Dvn[d].StartTotal = 0;
    }
    static void AddCaughtLosses(test::ScriptedDice& dice) {
        for (int point = 0; point < 5; ++point) dice.Add(6, 0), dice.Add(6, 0);
    }
};

TEST_F(UnsupportedTest, WhoIsOverrunByWhom) {
    struct Case {
        const char* what;
        int victim;
        std::vector<int> friends;  // own divisions on the hex
        std::vector<int> enemies;  // enemy divisions on the hex
        Word enemyStrength;        // 0 keeps the fixture's
        bool overrun;
    };
    const Case cases[] = {
        {"artillery alone, enemy cavalry", fx::kFrArtillery, {}, {fx::kCoCavalry}, 0, true},
        {"artillery alone, enemy infantry", fx::kFrArtillery, {}, {fx::kCoInfantry1}, 0, true},
        {"artillery alone, enemy artillery", fx::kFrArtillery, {}, {fx::kCoArtillery}, 0, false},
        {"artillery alone, enemy engineers", fx::kFrArtillery, {}, {fx::kCoEngineers}, 0, false},
        {"engineers with own infantry", fx::kFrEngineers, {fx::kFrInfantry3}, {fx::kCoInfantry1}, 0,
         false},
        {"artillery with own cavalry", fx::kFrArtillery, {fx::kFrCavalry}, {fx::kCoInfantry1}, 0,
         false},
        {"artillery with own artillery", fx::kFrArtillery, {}, {fx::kCoInfantry1}, 0, true},
        {"enemy infantry with no strength left", fx::kFrArtillery, {}, {fx::kCoInfantry1}, 0xFFFF,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall install(fresh);
        BoxIn();
        Game->CrpsHQ[fx::kFrCorps1].CommandStress = 28;  // at BreakPt - 2: no stress, no dice
        Game->CrpsHQ[fx::kFrCorps2].CommandStress = 28;
        for (int f : c.friends) Put(Game->Dvn[f], kX, kY);
        for (int e : c.enemies) {
            Put(Game->Dvn[e], kX, kY);
            if (c.enemyStrength == 0xFFFF) Game->Dvn[e].Strngth = 0;
        }
        Put(Game->Dvn[c.victim], kX, kY);
        test::ScriptedDice dice;
        if (c.overrun) AddCaughtLosses(dice);
        test::DiceGuard guard(dice);
        OverrunUnitsCheck();
        EXPECT_TRUE(dice.exhausted());
        EXPECT_EQ(Game->VPS.Surrendered[1], c.overrun ? 1 : 0);
        EXPECT_EQ(Game->VPS.Surrendered[2], 0);
        for (int f : c.friends) EXPECT_TRUE(Game->Dvn[f].Active);
        for (int e : c.enemies) EXPECT_TRUE(Game->Dvn[e].Active);
    }
}

TEST_F(UnsupportedTest, AnOverrunDivisionStragglesStrainsItsCorpsAndIsTaken) {
    struct Case {
        const char* what;
        int a, b;       // the two dice of the straggler's stress test
        Word stress;    // the corps' before
        Word stressAfter;
    };
    // Admin 4 + quality 2 = 6: two dice + 1 must exceed it.
    const Case cases[] = {
        {"dice 3 + 3 + 1 = 7: two points of stress", 3, 3, 10, 12},
        {"dice 2 + 3 + 1 = 6: one point", 2, 3, 10, 11},
        {"stress one below BreakPt - 2: the dice, then no more", 5, 5, 27, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall install(fresh);
        BoxIn();
        window_.calls.clear();
        window_.announcements.clear();
        TCorps& corps = Game->CrpsHQ[fx::kFrCorps1];
        corps.Admin = 4;
        corps.BreakPt = 30;
        corps.CommandStress = c.stress;
        TDivision& art = Game->Dvn[fx::kFrArtillery];
        art.Quality = 2;
        art.Strngth = 4;
        art.Stragglers = 1;
        Put(art, kX, kY);
        Put(Game->Dvn[fx::kCoCavalry], kX, kY);
        const Integer score = Game->VPS.Current;
        test::ScriptedDice dice({{6, c.a}, {6, c.b}});
        AddCaughtLosses(dice);
        test::DiceGuard guard(dice);
        OverrunUnitsCheck();
        EXPECT_TRUE(dice.exhausted());
        EXPECT_EQ(corps.CommandStress, c.stressAfter);
        // Scrolled to, on top of its hex, repainted; then taken.
        const int scroll = window_.Find("ScrollToHex(8,3)");
        ASSERT_GE(scroll, 0);
        EXPECT_GT(window_.Find("FormPaint", scroll), scroll);
        EXPECT_EQ(window_.announcements,
                  std::vector<std::string>{"Artillery III forced to surrender"});
        EXPECT_FALSE(art.Active);
        EXPECT_EQ(Game->VPS.Surrendered[1], 1);
        EXPECT_EQ(Game->VPS.Current, score - 3);  // French nation -2, side 1 -1
    }
}

TEST_F(UnsupportedTest, TheSurrenderIsAnnouncedToThoseWhoSeeAndCountedForEveryone) {
    struct Case {
        const char* what;
        Word fog;  // the viewing side's
        bool pbem;
        int victim;
        Integer scoreChange;
        std::vector<std::string> announced;
        std::vector<std::string> stored;  // for the victim's side
    };
    const Case cases[] = {
        {"French division, fog 2", kFogEnemy, false, fx::kFrArtillery, -3,
         {"Artillery III forced to surrender"}, {}},
        {"Austrian division, seen by France", kFogMinimal, false, fx::kCoArtillery, +3,
         {"Reserve Arty forced to surrender"}, {}},
        {"full fog: silent", kFogFull, false, fx::kFrArtillery, -3, {}, {}},
        {"a finished game: announced", 0, false, fx::kFrArtillery, -3,
         {"Artillery III forced to surrender"}, {}},
        {"play by e-mail: stored for the division's side", kFogEnemy, true, fx::kCoArtillery, +3,
         {}, {"Reserve Arty forced to surrender"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall install(fresh);
        BoxIn();
        window_.announcements.clear();
        for (int k = 1; k <= fx::kCorps; ++k) Game->CrpsHQ[k].CommandStress = 28;
        Game->Sides[kFrance].Fog = c.fog;
        Game->PBEM = c.pbem;
        TDivision& victim = Game->Dvn[c.victim];
        const Word side = victim.Side;
        Put(victim, kX, kY);
        Put(Game->Dvn[side == kFrance ? fx::kCoCavalry : fx::kFrCavalry], kX, kY);
        const Integer score = Game->VPS.Current;
        test::FixedDice wounds(false);
        test::DiceGuard guard(wounds);
        OverrunUnitsCheck();
        EXPECT_EQ(window_.announcements, c.announced);
        EXPECT_EQ(PlaybackTexts(side), c.stored);
        EXPECT_EQ(Game->VPS.Surrendered[side], 1);
        EXPECT_EQ(Game->VPS.Current, score + c.scoreChange);
        EXPECT_FALSE(victim.Active);
    }
}

TEST_F(UnsupportedTest, EngineersAreTakenButGoBackToTheirArmy) {
    TDivision& eng = Game->Dvn[fx::kCoEngineers];
    Game->CrpsHQ[fx::kCoCorps2].CommandStress = 28;
    eng.Strngth = 2;
    Put(eng, kX, kY);
    Put(Game->Dvn[fx::kFrInfantry1], kX, kY);
    // Caught without a route: the first roll of 2 wounds the one point
    // left, and no morale test is taken.
    test::ScriptedDice dice;
    AddCaughtLosses(dice);
    test::DiceGuard guard(dice);
    OverrunUnitsCheck();
    EXPECT_TRUE(dice.exhausted());
    const TArmy& army = Game->ArmyHQ[fx::kCoArmy];
    EXPECT_TRUE(eng.Active);
    EXPECT_EQ(eng.LX, army.EnterPtX);
    EXPECT_EQ(eng.LY, army.EnterPtY);
    EXPECT_EQ(eng.Strngth, 0);
    EXPECT_EQ(eng.Stragglers, 1);
    EXPECT_EQ(Game->VPS.Surrendered[2], 1);
}

}  // namespace
}  // namespace talvar
