// Reinforcements, removal of divisions and corps, and the small helpers.
#include <gtest/gtest.h>

#include "engine/records/globals.h"
#include "engine/command/reinforce.h"
#include "engine/records/window.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/recording_window.h"

namespace talvar {
namespace {

namespace fx = test::fx;

// Each test gets a fresh campaign and a window that records messages. `campaign_` is declared
// before `installed_`, and `window_` before `windowGuard_`. This order matters because members are
// built in declaration order, and each of these is built from the one before it.
class Reinforce : public ::testing::Test {
protected:
    // Town 27 on (7, 9) is the hex whose holder decides whether the long countdowns run.
    Reinforce() : campaign_(test::MakeCampaign()), installed_(campaign_) {
        // Town 27 stands on (7, 9), French ground, nobody on it.
        TCities& t = Game->Cities[27];
        t.Active = true;
        t.LX = 7;
        t.LY = 9;
        t.Side = kFrance;
    }

    // Lannes' corps (divisions St Hilaire and the engineers) off the map,
    // waiting `entry` days.
    void HoldBackLannes(int entry) {
        // The corps gets the countdown `entry`. Its two divisions get their own count of 9, which
        // lets the tests tell arrival with the corps apart from arrival by their own count.
        TCorps& c = Game->CrpsHQ[fx::kFrCorps2];
        c.Active = false;
        c.EntryTurn = static_cast<Byte>(entry);
        for (int d : {fx::kFrInfantry3, fx::kFrEngineers}) {
            Game->Dvn[d].Active = false;
            Game->Dvn[d].EntryTurn = 9;
        }
    }
    // This puts the first French corps on town 27 with the given stance. That is enough to hold
    // the trigger in the tests below.
    void DavoutOnTown27(int stance) {
        TCorps& c = Game->CrpsHQ[fx::kFrCorps1];
        c.LX = 7;
        c.LY = 9;
        c.CrpStance = static_cast<Byte>(stance);
    }

    test::Campaign campaign_;
    test::CampaignInstall installed_;
    test::RecordingWindow window_;
    WindowGuard windowGuard_{window_};
};

struct CountCase {
    int entry;
    bool davoutOnTown;  // an active, unshattered French corps on town 27
    int after;
    bool arrives;
};

// From the table: counts below 150 always tick down, and 1 arrives even with the town held. Counts
// 150 to 200 and 254 are frozen. Counts 201 to 253 tick down only while the trigger is clear, and
// 201 then arrives at once, going to 0. St Hilaire's own count is 9, yet it arrives with its
// corps.
TEST_F(Reinforce, CorpsCountdownByRange) {
    const CountCase cases[] = {
        {1, false, 0, true},      {2, false, 1, false},     {149, false, 148, false},
        {150, false, 150, false}, {200, false, 200, false}, {205, false, 204, false},
        {205, true, 205, false},  {202, false, 201, false}, {201, false, 0, true},
        {201, true, 201, false},  {210, false, 209, false}, {254, false, 254, false},
        {1, true, 0, true},
    };
    for (const CountCase& c : cases) {
        // Each case installs a fresh campaign, so town 27 has to be placed on (7, 9) again.
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall inst(fresh);
        TCities& t = Game->Cities[27];
        t.LX = 7;
        t.LY = 9;
        HoldBackLannes(c.entry);
        if (c.davoutOnTown) DavoutOnTown27(kCrpStanceHold);
        CheckForReinforcements();
        const TCorps& lannes = Game->CrpsHQ[fx::kFrCorps2];
        EXPECT_EQ(lannes.EntryTurn, c.after) << "from " << c.entry;
        EXPECT_EQ(static_cast<bool>(lannes.Active), c.arrives) << "from " << c.entry;
        EXPECT_EQ(static_cast<bool>(Game->Dvn[fx::kFrInfantry3].Active), c.arrives);
    }
}

// The trigger is held only when all four conditions meet. The corps must be French, active and not
// shattered, and it must stand on (7, 9). A fall-back stance still holds it.
TEST_F(Reinforce, TriggerHeldOnlyByAnActiveUnshatteredFrenchCorpsOnTown27) {
    struct Case {
        int side, stance;
        bool active, onTown, clear;
    };
    const Case cases[] = {
        {kFrance, kCrpStanceHold, true, true, false},
        {kFrance, kCrpStanceFallBack, true, true, false},
        {kFrance, kCrpStanceShattered, true, true, true},
        {kFrance, kCrpStanceHold, false, true, true},
        {kFrance, kCrpStanceHold, true, false, true},
        {kCoalition, kCrpStanceHold, true, true, true},
    };
    for (const Case& c : cases) {
        TCorps& corps = Game->CrpsHQ[fx::kFrCorps1];
        corps.Side = static_cast<Byte>(c.side);
        corps.Active = c.active;
        corps.CrpStance = static_cast<Byte>(c.stance);
        // (5, 6) is a hex off the town.
        corps.LX = c.onTown ? 7 : 5;
        corps.LY = c.onTown ? 9 : 6;
        EXPECT_EQ(ReinforcementTriggerClear(), c.clear)
            << c.side << " " << c.stance << " " << c.active << " " << c.onTown;
    }
}

TEST_F(Reinforce, ArrivalOnEnemyHexGoesToTheEntryHexWithAllDivisions) {
    HoldBackLannes(1);
    (*Map)(6, 7).Side = kCoalition;
    CheckForReinforcements();
    const TCorps& lannes = Game->CrpsHQ[fx::kFrCorps2];
    const TArmy& army = Game->ArmyHQ[fx::kFrArmy];
    EXPECT_TRUE(lannes.Active);
    EXPECT_EQ(lannes.LX, army.EnterPtX);
    EXPECT_EQ(lannes.LY, army.EnterPtY);
    for (int d : {fx::kFrInfantry3, fx::kFrEngineers}) {
        EXPECT_TRUE(Game->Dvn[d].Active);
        EXPECT_EQ(Game->Dvn[d].EntryTurn, 0);
        EXPECT_EQ(Game->Dvn[d].LX, army.EnterPtX);
        EXPECT_EQ(Game->Dvn[d].LY, army.EnterPtY);
    }
    ASSERT_EQ(window_.messages.size(), 1u);
    EXPECT_EQ(window_.messages[0], "Lannes has arrived!");
}

TEST_F(Reinforce, ArrivalOnOwnOrUncontrolledHexStaysThere) {
    // An own hex (`kFrance`) or a hex with no holder (0) keeps the arrival where the corps stands.
    for (int held : {kFrance, 0}) {
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall inst(fresh);
        HoldBackLannes(1);
        (*Map)(6, 7).Side = static_cast<Byte>(held);
        CheckForReinforcements();
        EXPECT_EQ(Game->CrpsHQ[fx::kFrCorps2].LX, 6);
        EXPECT_EQ(Game->CrpsHQ[fx::kFrCorps2].LY, 7);
        EXPECT_EQ(Game->Dvn[fx::kFrEngineers].LX, 6);
    }
}

// The Coalition arrival shows nothing in this window. In a play-by-email game the text is stored
// instead as message 1, addressed to the Coalition.
TEST_F(Reinforce, EnemyCorpsArrivesSilentlyAndPlayByEmailStoresTheText) {
    TCorps& hiller = Game->CrpsHQ[fx::kCoCorps1];
    hiller.Active = false;
    hiller.EntryTurn = 1;
    CheckForReinforcements();
    EXPECT_TRUE(hiller.Active);
    EXPECT_TRUE(window_.messages.empty());

    hiller.Active = false;
    hiller.EntryTurn = 1;
    Game->PBEM = true;
    CheckForReinforcements();
    EXPECT_TRUE(window_.messages.empty());
    EXPECT_TRUE(Game->MsgList[1].Active);
    EXPECT_EQ(Game->MsgList[1].Side, kCoalition);
    EXPECT_EQ(Game->MsgList[1].MsgPlayback.str(), "Hiller has arrived!");
}

// With no army and an enemy-held hex there is nowhere to arrive, so the corps stays off the map.
// It arrives once the army is back, but at column 0 none of its divisions is placed.
TEST_F(Reinforce, ArrivalWithoutArmyOnEnemyHexOrWithoutPosition) {
    HoldBackLannes(1);
    TCorps& lannes = Game->CrpsHQ[fx::kFrCorps2];
    lannes.Army = 0;
    (*Map)(6, 7).Side = kCoalition;
    CheckForReinforcements();
    EXPECT_FALSE(lannes.Active);
    EXPECT_FALSE(Game->Dvn[fx::kFrInfantry3].Active);
    EXPECT_TRUE(window_.messages.empty());

    // Off the area: active, but nothing is placed and nothing said.
    lannes.Army = fx::kFrArmy;
    lannes.LX = 0;
    lannes.LY = 0;
    CheckForReinforcements();
    EXPECT_TRUE(lannes.Active);
    EXPECT_FALSE(Game->Dvn[fx::kFrInfantry3].Active);
    EXPECT_TRUE(window_.messages.empty());
}

TEST_F(Reinforce, AnArmyWithoutAnEntryHexOnTheMapCountsAsNoArmy) {
    // The corps cannot stand on its own hex and has nowhere else to go.
    HoldBackLannes(1);
    TArmy& army = Game->ArmyHQ[fx::kFrArmy];
    // An entry hex of (0, 0) counts as no army at all: the corps stays off the map with its
    // position unchanged.
    army.EnterPtX = 0;
    army.EnterPtY = 0;
    (*Map)(6, 7).Side = kCoalition;
    CheckForReinforcements();
    const TCorps& lannes = Game->CrpsHQ[fx::kFrCorps2];
    EXPECT_FALSE(lannes.Active);
    EXPECT_EQ(lannes.LX, 6);
    EXPECT_FALSE(Game->Dvn[fx::kFrInfantry3].Active);
    EXPECT_TRUE(window_.messages.empty());

    // An independent division without a hex of its own stays off the map.
    TDivision& d = Game->Dvn[fx::kCoIndependent];
    // The division has no hex of its own and its army has no entry column. Its count is still used
    // up to 0, but it does not appear.
    Game->ArmyHQ[d.Army].EnterPtX = 0;
    d.Active = false;
    d.EntryTurn = 1;
    d.LX = 0;
    CheckForReinforcements();
    EXPECT_FALSE(d.Active);
    EXPECT_EQ(d.EntryTurn, 0);
    EXPECT_EQ(d.LX, 0);

    // A column without a row is no hex either: it enters at the entry hex.
    Game->ArmyHQ[d.Army].EnterPtX = 11;
    Game->ArmyHQ[d.Army].EnterPtY = 8;
    d.EntryTurn = 1;
    d.LX = 12;
    d.LY = 0;
    CheckForReinforcements();
    EXPECT_TRUE(d.Active);
    EXPECT_EQ(d.LX, 11);
    EXPECT_EQ(d.LY, 8);
}

TEST_F(Reinforce, UnusedSlotsNeverArrive) {
    // These slots were never set up. Neither the corps nor the division appears, even though the
    // division has some strength.
    TCorps& spare = Game->CrpsHQ[20];  // all zero: EntryTurn 0, Side 0
    TDivision& spareDvn = Game->Dvn[100];
    spareDvn.Strngth = 5;  // even with some strength
    CheckForReinforcements();
    EXPECT_FALSE(spare.Active);
    EXPECT_FALSE(spareDvn.Active);
    EXPECT_TRUE(window_.messages.empty());
}

TEST_F(Reinforce, ASideLessCorpsCountsButNeverArrives) {
    // Only the arrival needs a side: the taking off and the count do not.
    TCorps& odd = Game->CrpsHQ[21];
    odd.Active = true;
    odd.EntryTurn = 5;
    odd.LX = 6;
    odd.LY = 7;
    TCorps& due = Game->CrpsHQ[22];
    due.EntryTurn = 1;
    due.LX = 6;
    due.LY = 7;
    CheckForReinforcements();
    EXPECT_FALSE(odd.Active);
    EXPECT_EQ(odd.EntryTurn, 4);
    EXPECT_FALSE(due.Active);
    EXPECT_EQ(due.EntryTurn, 0);
    CheckForReinforcements();
    EXPECT_FALSE(due.Active);
    EXPECT_TRUE(window_.messages.empty());
}

// A count on an active corps takes it off the map and ticks down the same day, 3 to 2.
TEST_F(Reinforce, ActiveCorpsWithACountIsTakenOffAndCounts) {
    TCorps& lannes = Game->CrpsHQ[fx::kFrCorps2];
    lannes.EntryTurn = 3;
    CheckForReinforcements();
    EXPECT_FALSE(lannes.Active);
    EXPECT_EQ(lannes.EntryTurn, 2);
}

// An independent division with count 1 arrives on its own column 12 if it has one, and otherwise
// at the army's entry column. With neither, it stays off. Counts 150 and 254 are frozen, and 3
// becomes 2.
TEST_F(Reinforce, IndependentDivisionArrivals) {
    struct Case {
        int entry, lx, army;
        bool active;
        int after, x;
    };
    const TArmy& co = Game->ArmyHQ[fx::kCoArmy];
    const Case cases[] = {
        {1, 12, fx::kCoArmy, true, 0, 12},
        {1, 0, fx::kCoArmy, true, 0, co.EnterPtX},
        {1, 0, 0, false, 0, 0},
        {3, 12, fx::kCoArmy, false, 2, 12},
        {150, 12, fx::kCoArmy, false, 150, 12},
        {254, 12, fx::kCoArmy, false, 254, 12},
    };
    for (const Case& c : cases) {
        TDivision& d = Game->Dvn[fx::kCoIndependent];
        d.Active = false;
        d.EntryTurn = static_cast<Byte>(c.entry);
        d.LX = static_cast<Word>(c.lx);
        d.Army = static_cast<Byte>(c.army);
        CheckForReinforcements();
        EXPECT_EQ(static_cast<bool>(d.Active), c.active) << c.entry << " " << c.lx << " " << c.army;
        EXPECT_EQ(d.EntryTurn, c.after);
        EXPECT_EQ(d.LX, c.x);
        // A second day must not bring in the division that had no place to go.
        CheckForReinforcements();  // an unplaced division stays off the map next day too
        if (c.lx == 0 && c.army == 0) {
            EXPECT_FALSE(d.Active);
        }
    }
}

// An inactive division with count 0 and some strength comes back on its own hex, even while its
// corps is still counting down. Strength 0, or column 0, keeps it off.
TEST_F(Reinforce, InactiveDivisionOnTheMapReturnsWhateverItsCorpsDoes) {
    TDivision& friant = Game->Dvn[fx::kFrInfantry1];
    friant.Active = false;
    CheckForReinforcements();
    EXPECT_TRUE(friant.Active);

    friant.Active = false;
    friant.Strngth = 0;
    CheckForReinforcements();
    EXPECT_FALSE(friant.Active);

    // The rule asks only for EntryTurn 0 and some strength: a division of a
    // corps still on its way that has no count of its own is back at once.
    HoldBackLannes(4);
    TDivision& stHilaire = Game->Dvn[fx::kFrInfantry3];
    stHilaire.EntryTurn = 0;
    CheckForReinforcements();
    EXPECT_TRUE(stHilaire.Active);
    EXPECT_EQ(stHilaire.LX, 6);
    EXPECT_EQ(stHilaire.LY, 7);
    EXPECT_FALSE(Game->CrpsHQ[fx::kFrCorps2].Active);
    EXPECT_EQ(Game->CrpsHQ[fx::kFrCorps2].EntryTurn, 3);
    EXPECT_FALSE(Game->Dvn[fx::kFrEngineers].Active);  // its own count still runs

    // Nowhere to stand: it stays off the map.
    stHilaire.Active = false;
    stHilaire.LX = 0;
    CheckForReinforcements();
    EXPECT_FALSE(stHilaire.Active);
}

// `storedFor` is 0 when the text is shown in the window. Otherwise it is the side for which the
// text is stored in a play-by-email game.
struct RemovalCase {
    int curSide, year;
    bool pbem;
    int corps;
    const char* text;
    int storedFor;
};

// A corps whose divisions are all inactive or without a side is removed. The word is "Column" only
// when the Coalition is the current side in 1805. A stored text keeps only the first 48
// characters.
TEST_F(Reinforce, EmptyCorpsRemovedWithTheirTexts) {
    const RemovalCase cases[] = {
        {1, 1809, false, fx::kFrCorps2, "Corps under Lannes has been removed.", 0},
        {1, 1809, false, fx::kCoCorps2, "Corps under Bellegarde has been removed.", 0},
        {2, 1805, false, fx::kFrCorps2, "Column under Lannes has been removed.", 0},
        {2, 1809, false, fx::kFrCorps2, "Corps under Lannes has been removed.", 0},
        {1, 1805, false, fx::kCoCorps2, "Corps under Bellegarde has been removed.", 0},
        // By e-mail: stored for each side told (the test below).
        {2, 1805, true, fx::kFrCorps2, "Column under Lannes has been removed.", kCoalition},
        {1, 1809, true, fx::kCoCorps2, "Corps under Bellegarde has been removed.", kCoalition},
    };
    for (const RemovalCase& c : cases) {
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall inst(fresh);
        window_.announcements.clear();
        CurSide = static_cast<Word>(c.curSide);
        Game->Current.Year = static_cast<Word>(c.year);
        Game->PBEM = c.pbem;
        const int leader = Game->CrpsHQ[c.corps].Leader;
        // Its divisions: one gone, one left without a side.
        for (int d = 1; d <= 105; ++d) {
            if (Game->Dvn[d].Crp != c.corps) continue;
            if (d % 2) Game->Dvn[d].Active = false;
            else Game->Dvn[d].Side = 0;
        }
        // Messenger 7 is addressed to the corps. The removal must cancel it and clear its target.
        Game->Messenger[7].Active = true;
        Game->Messenger[7].ToCorps = static_cast<Byte>(c.corps);
        Game->Messenger[7].Side = Game->CrpsHQ[c.corps].Side;
        DailyUnitCleanup();
        const TCorps& corps = Game->CrpsHQ[c.corps];
        EXPECT_FALSE(corps.Active) << c.text;
        EXPECT_EQ(corps.EntryTurn, kEntryRemoved);
        EXPECT_EQ(corps.Leader, 0);
        EXPECT_EQ(corps.Side, 0);
        // After removal the slot is left blank: no leader, no side, computer control, off the map.
        // Its leader is freed again.
        EXPECT_TRUE(corps.AIControl);
        EXPECT_EQ(corps.LX, 0);
        EXPECT_EQ(Game->Ldrs[leader].Assigned, 0);
        EXPECT_FALSE(Game->Messenger[7].Active);
        EXPECT_EQ(Game->Messenger[7].ToCorps, 0);
        if (c.storedFor == 0) {
            ASSERT_EQ(window_.announcements.size(), 1u) << c.text;
            EXPECT_EQ(window_.announcements[0], c.text);
        } else {
            EXPECT_TRUE(window_.announcements.empty());
            const std::vector<std::string> stored = test::StoredTexts(*Game, c.storedFor);
            ASSERT_EQ(stored.size(), 1u) << c.text;
            EXPECT_EQ(stored[0], std::string(c.text).substr(0, 48));
        }
        // The other corps stay.
        EXPECT_TRUE(Game->CrpsHQ[fx::kFrCorps1].Active);
        EXPECT_TRUE(Game->CrpsHQ[fx::kCoCorps1].Active);
    }
}

// By e-mail each side is told of a removal as the viewing side of a
// solitaire game is: of its own corps always, of the enemy's only below full
// fog; the Coalition of 1805 speaks of columns.
TEST_F(Reinforce, ARemovalByEmailIsToldToEachSideAsInASolitaireGame) {
    struct Case {
        int year, corps;
        Word fog1, fog2;
        std::vector<std::string> france, coalition;
    };
    const std::string lannes = " under Lannes has been removed.";
    const std::string bellegarde = " under Bellegarde has been removed.";
    const Case cases[] = {
        {1809, fx::kCoCorps2, kFogFull, kFogEnemy, {}, {"Corps" + bellegarde}},
        {1809, fx::kCoCorps2, kFogEnemy, kFogFull, {"Corps" + bellegarde}, {"Corps" + bellegarde}},
        {1809, fx::kFrCorps2, kFogFull, kFogFull, {"Corps" + lannes}, {}},
        {1805, fx::kFrCorps2, kFogEnemy, kFogFull, {"Corps" + lannes}, {}},
        {1805, fx::kFrCorps2, kFogMinimal, kFogEnemy, {"Corps" + lannes}, {"Column" + lannes}},
        {1805, fx::kCoCorps2, kFogFull, kFogFull, {}, {"Column" + bellegarde}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + " corps " + std::to_string(c.corps) + " fogs " +
                     std::to_string(c.fog1) + "/" + std::to_string(c.fog2));
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall inst(fresh);
        Game->PBEM = true;
        Game->Current.Year = static_cast<Word>(c.year);
        Game->Sides[kFrance].Fog = c.fog1;
        Game->Sides[kCoalition].Fog = c.fog2;
        // The same day is run once on each side's machine. Both runs must store the same texts, so
        // the message list is emptied before each run.
        for (const Word viewer : {kFrance, kCoalition}) {  // the machine that runs the day
            CurSide = viewer;
            for (int m = 1; m <= 100; ++m) Game->MsgList[m].Active = false;
            Game->CrpsHQ[c.corps].Active = true;
            for (int d = 1; d <= 105; ++d)
                if (Game->Dvn[d].Crp == c.corps) Game->Dvn[d].Active = false;
            const TCorps saved = Game->CrpsHQ[c.corps];
            const auto leader = Game->Ldrs[saved.Leader];
            DailyUnitCleanup();
            EXPECT_FALSE(Game->CrpsHQ[c.corps].Active);
            EXPECT_EQ(test::StoredTexts(*Game, kFrance), c.france);
            EXPECT_EQ(test::StoredTexts(*Game, kCoalition), c.coalition);
            EXPECT_TRUE(window_.announcements.empty());
            // The removal blanks the corps and frees its leader. Both are put back so that the
            // second viewer starts from the same state.
            Game->CrpsHQ[c.corps] = saved;
            Game->Ldrs[saved.Leader] = leader;
        }
    }
}

// `kEntryRemoved` is never counted down, so a removed corps stays off for good.
TEST_F(Reinforce, RemovedCorpsNeverReturns) {
    RemoveCorps(fx::kFrCorps2);
    for (int day = 0; day < 3; ++day) CheckForReinforcements();
    EXPECT_FALSE(Game->CrpsHQ[fx::kFrCorps2].Active);
    EXPECT_EQ(Game->CrpsHQ[fx::kFrCorps2].EntryTurn, kEntryRemoved);
}

// The division is blanked down to its name and marked `kEntryRemoved`, so the reinforcement check
// never brings it back.
TEST_F(Reinforce, ClearDivisionEliminatesAndNeverCountsAgain) {
    ClearDivision(fx::kFrInfantry1);
    const TDivision& d = Game->Dvn[fx::kFrInfantry1];
    EXPECT_FALSE(d.Active);
    EXPECT_EQ(d.EntryTurn, kEntryRemoved);
    EXPECT_EQ(d.Strngth, 0);
    EXPECT_EQ(d.Side, 0);
    EXPECT_EQ(d.Crp, 0);
    EXPECT_EQ(d.LX, 0);
    EXPECT_EQ(d.Name.length(), 0);
    for (int day = 0; day < 3; ++day) CheckForReinforcements();
    EXPECT_FALSE(d.Active);
    EXPECT_EQ(d.EntryTurn, kEntryRemoved);
}

// Engineers are not blanked; they are sent back. They go to the entry hex while it is French, and
// to the army headquarters once it is enemy-held. With the headquarters off the map, or with no
// army, they stay where they are and remain active.
TEST_F(Reinforce, ClearDivisionSendsEngineersBack) {
    TDivision& e = Game->Dvn[fx::kFrEngineers];
    const TArmy& army = Game->ArmyHQ[fx::kFrArmy];
    ClearDivision(fx::kFrEngineers);  // entry hex (2,6) is French
    EXPECT_TRUE(e.Active);
    EXPECT_EQ(e.LX, army.EnterPtX);
    EXPECT_EQ(e.LY, army.EnterPtY);

    (*Map)(army.EnterPtX, army.EnterPtY).Side = kCoalition;
    ClearDivision(fx::kFrEngineers);
    EXPECT_EQ(e.LX, army.LX);
    EXPECT_EQ(e.LY, army.LY);

    // An army headquarters off the map is nowhere to go.
    Game->ArmyHQ[fx::kFrArmy].LX = 0;
    e.LX = 7;
    ClearDivision(fx::kFrEngineers);
    EXPECT_TRUE(e.Active);
    EXPECT_EQ(e.LX, 7);

    e.Army = 0;
    e.LX = 9;
    ClearDivision(fx::kFrEngineers);
    EXPECT_TRUE(e.Active);
    EXPECT_EQ(e.LX, 9);
    EXPECT_EQ(e.Strngth, 2);
}

// A unit goes back to its start hex unless its `StartX` is 0.
TEST_F(Reinforce, StartPositionsAndSkirmishStrengths) {
    Game->Dvn[fx::kFrInfantry1].LX = 7;
    Game->CrpsHQ[fx::kFrCorps1].LX = 7;
    Game->ArmyHQ[fx::kFrArmy].LX = 7;
    Game->Dvn[fx::kFrInfantry2].StartX = 0;  // no start hex: left where it is
    Game->Dvn[fx::kFrInfantry2].LX = 8;
    SetAllForcesToStartPositions();
    EXPECT_EQ(Game->Dvn[fx::kFrInfantry1].LX, 5);
    EXPECT_EQ(Game->CrpsHQ[fx::kFrCorps1].LX, 5);
    EXPECT_EQ(Game->ArmyHQ[fx::kFrArmy].LX, 4);
    EXPECT_EQ(Game->Dvn[fx::kFrInfantry2].LX, 8);

    (*Map)(3, 3).LastStrngth[1] = 99;
    Game->Dvn[fx::kCoInfantry1].LX = 5;  // Vincent (11) joins Friant (12) and Montbrun (6)
    Game->Dvn[fx::kCoInfantry1].LY = 6;
    SkirmishReset();
    EXPECT_EQ((*Map)(3, 3).LastStrngth[1], 0);
    EXPECT_EQ((*Map)(5, 6).LastStrngth[1], 12 + 6);
    EXPECT_EQ((*Map)(5, 6).LastStrngth[2], 11);
    EXPECT_EQ((*Map)(10, 7).LastStrngth[2], 5 + 4);

    // A sum beyond the largest Word stops there instead of wrapping.
    Game->Dvn[fx::kFrInfantry1].Strngth = 65530;  // and Montbrun's 6
    SkirmishReset();
    EXPECT_EQ((*Map)(5, 6).LastStrngth[1], 65535);
}

}  // namespace
}  // namespace talvar
