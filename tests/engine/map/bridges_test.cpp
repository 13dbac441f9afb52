// Bridge work: when engineers may work, repair points, the finished repair,
// demolition preparation and the blow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/map/bridges.h"
#include "engine/records/globals.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/recording_window.h"
#include "tests/support/scripted_dice.h"

namespace talvar {
namespace {

namespace fx = test::fx;
using test::DiceGuard;
using test::RecordingWindow;
using test::ScriptedDice;

// The fixture's bridge 1 crosses the Talvar from (8,6), a French-held hex,
// to (9,6). The engineers stand at (8,6) with it as their objective.
class BridgeTest : public ::testing::Test {
protected:
    // The body puts the engineers on (8,6) with (8,6) as their objective, orders them to build,
    // and leaves bridge 1 at damage 5; every test starts from this state.
    BridgeTest() : c_(test::MakeCampaign()), install_(c_), window_guard_(window_) {
        TDivision& e = eng();
        e.LX = e.OX = 8;
        e.LY = e.OY = 6;
        e.CurStance = kStanceBuildBridge;
        e.BridgeNmbr = fx::kBridge;
        bridge().Damage = 5;
    }

    TGame& g() { return *c_.game; }
    TDivision& eng() { return g().Dvn[fx::kFrEngineers]; }
    TBridge& bridge() { return g().Bridges[fx::kBridge]; }

    // Declaration order matters: members are built in this order, install_ is built from c_ and
    // window_guard_ from window_, so reordering these fields would hand them unbuilt objects.
    test::Campaign c_;
    test::CampaignInstall install_;
    RecordingWindow window_;
    WindowGuard window_guard_;
};

// One row of the work table: damage 0 marks an intact bridge, and works says whether two repair
// points come off.
struct WorkCase {
    const char* what;
    Word type;
    bool enemy_hex;    // the hex is held by the other side
    bool on_objective;
    Word damage;
    int die;           // the die of wooden and stone bridges, -1 none drawn
    bool works;
};

// The cases pin down the work rule. On an enemy-held hex a wooden bridge needs a d6 of 3 or less
// and a stone one 4 or less, while on an own hex a wooden bridge works even at 5. A pontoon draws
// no d6 and works only on an own, damaged hex that is the objective. Neither stone nor pontoon
// works on an intact bridge on an own hex.
TEST_F(BridgeTest, WorkConditionByBridgeTypeDieAndControl) {
    const WorkCase cases[] = {
        {"wooden, enemy hex, die 3", kBridgeWooden, true, true, 5, 3, true},
        {"wooden, enemy hex, die 4", kBridgeWooden, true, true, 5, 4, false},
        {"stone, enemy hex, die 4", kBridgeStone, true, true, 5, 4, true},
        {"stone, enemy hex, die 5", kBridgeStone, true, true, 5, 5, false},
        {"wooden, away from the objective, die 0", kBridgeWooden, false, false, 5, 0, true},
        {"wooden, own hex, die 5", kBridgeWooden, false, true, 5, 5, true},
        {"stone, own hex, intact, die 5", kBridgeStone, false, true, 0, 5, false},
        {"pontoon, enemy hex", kBridgePontoon, true, true, 5, -1, false},
        {"pontoon, own hex", kBridgePontoon, false, true, 5, -1, true},
        {"pontoon, own hex, intact", kBridgePontoon, false, true, 0, -1, false},
        {"pontoon, own hex, away from the objective", kBridgePontoon, false, false, 5, -1,
         false},
    };
    for (const WorkCase& k : cases) {
        // Every case builds and installs its own campaign, so the previous case's damage, control
        // and stance cannot leak in; the case reaches it through Game and Map rather than the
        // fixture accessors.
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall in(fresh);
        TDivision& e = Game->Dvn[fx::kFrEngineers];
        e.LX = 8;
        e.LY = 6;
        e.OX = 8;
        // Row 5 puts the objective one hex off the engineers' own hex at (8,6).
        e.OY = k.on_objective ? 6 : 5;
        e.CurStance = kStanceBuildBridge;
        e.BridgeNmbr = fx::kBridge;
        TBridge& b = Game->Bridges[fx::kBridge];
        b.BridgeType = k.type;
        b.Damage = k.damage;
        (*Map)(8, 6).Side = k.enemy_hex ? kCoalition : kFrance;
        ScriptedDice dice;
        // The d6 is scripted only for wooden and stone bridges, and the repair draws only when
        // work happens, so the exhausted check below fails if an expected draw is skipped.
        if (k.die >= 0) dice.Add(6, k.die);
        if (k.works) {
            dice.Add(20, 0);  // 1 + 1 repair points
            dice.Add(2, 1);
        }
        DiceGuard guard(dice);
        BridgeConstruction(fx::kFrEngineers);
        EXPECT_TRUE(dice.exhausted()) << k.what;
        // Work takes two points off, floored at zero: damage 5 gives 3. A case that does not work
        // keeps its damage.
        const int expected = k.works ? (k.damage > 2 ? k.damage - 2 : 0) : k.damage;
        EXPECT_EQ(b.Damage, expected) << k.what;
    }
}

// The same order and position given to an infantry division draws no dice and leaves bridge 1 at
// 5, so only the engineers work.
TEST_F(BridgeTest, OnlyEngineersWork) {
    TDivision& d = g().Dvn[fx::kFrInfantry1];
    d.LX = d.OX = 8;
    d.LY = d.OY = 6;
    d.CurStance = kStanceBuildBridge;
    d.BridgeNmbr = fx::kBridge;
    ScriptedDice dice;
    DiceGuard guard(dice);
    BridgeConstruction(fx::kFrInfantry1);
    EXPECT_EQ(dice.used(), 0u);
    EXPECT_EQ(bridge().Damage, 5);
}

// The d20 decides the repair. Draws 19 and 10 repair nothing and never reach the d2. Draw 9 with
// d2 0 takes one point off (5 to 4), and draw 0 with d2 1 takes two (5 to 3). While damage stays
// above zero the order stands and nothing is announced.
TEST_F(BridgeTest, RepairPoints) {
    struct Case {
        int draw20;
        int draw2;  // -1: not drawn
        Word damage_after;
    };
    const Case cases[] = {{19, -1, 5}, {10, -1, 5}, {9, 0, 4}, {0, 1, 3}};
    for (const Case& k : cases) {
        // Damage is reset for each case, since the previous case may have lowered it.
        bridge().Damage = 5;
        ScriptedDice dice({{6, 0}, {20, k.draw20}});  // stone: the die lets them work
        if (k.draw2 >= 0) dice.Add(2, k.draw2);
        DiceGuard guard(dice);
        BridgeConstruction(fx::kFrEngineers);
        EXPECT_TRUE(dice.exhausted()) << k.draw20;
        EXPECT_EQ(bridge().Damage, k.damage_after) << k.draw20;
        EXPECT_EQ(eng().CurStance, kStanceBuildBridge);
    }
    EXPECT_TRUE(window_.messages.empty());
}

// With damage 1 a two-point repair stops at 0, which ends the work: the engineers switch to
// falling back and one message names the hex.
TEST_F(BridgeTest, RepairThatReachesZeroIsFinished) {
    bridge().Damage = 1;
    ScriptedDice dice({{6, 0}, {20, 0}, {2, 1}});  // 2 points, not below 0
    DiceGuard guard(dice);
    BridgeConstruction(fx::kFrEngineers);
    EXPECT_EQ(bridge().Damage, 0);
    EXPECT_EQ(eng().CurStance, kStanceFallBack);
    ASSERT_EQ(window_.messages.size(), 1u);
    EXPECT_EQ(window_.messages[0], "Bridge repair at 8,6 is finished");
}

// A viewer under full fog hears of its own engineers' work, not the enemy's;
// by e-mail the same for each side, whichever machine runs the day.
TEST_F(BridgeTest, UnderFullFogTheEnemysBridgeWorkIsNotTold) {
    // viewer is the side whose fog is set; told says whether that side hears of the French
    // engineers' finished repair.
    struct Case {
        Word viewer;
        Word fog;
        bool told;
    };
    // In solitaire CurSide is the viewer and the window's messages are counted. By e-mail CurSide
    // stays the Coalition whatever the viewer, and the texts stored for the viewer are counted, so
    // the result must not depend on which side runs the day.
    for (const bool byEmail : {false, true}) {
        for (const Case& c : {Case{kFrance, kFogFull, true}, Case{kCoalition, kFogFull, false},
                              Case{kCoalition, kFogEnemy, !byEmail}}) {
            SCOPED_TRACE(std::to_string(c.viewer) + " at fog " + std::to_string(c.fog) +
                         (byEmail ? ", by e-mail" : ", solitaire"));
            window_.messages.clear();
            // Slots 1 to 100 are cleared so texts stored by the previous case are not counted
            // again.
            for (int m = 1; m <= 100; ++m) g().MsgList[m].Active = false;
            g().PBEM = byEmail;
            CurSide = byEmail ? kCoalition : c.viewer;
            // Both sides go back to enemy fog before the viewer's own setting, so no case inherits
            // a fog level from the one before.
            g().Sides[kFrance].Fog = g().Sides[kCoalition].Fog = kFogEnemy;
            g().Sides[c.viewer].Fog = c.fog;
            // The previous case finished the repair and changed the stance, so damage and order
            // are set up again.
            bridge().Damage = 1;
            eng().CurStance = kStanceBuildBridge;
            ScriptedDice dice({{6, 0}, {20, 0}, {2, 1}});
            DiceGuard guard(dice);
            BridgeConstruction(fx::kFrEngineers);
            EXPECT_EQ(bridge().Damage, 0);
            const std::size_t told =
                byEmail ? test::StoredTexts(g(), c.viewer).size() : window_.messages.size();
            EXPECT_EQ(told, c.told ? 1u : 0u);
        }
    }
}

// By e-mail the finished repair shows nothing on the window and is stored in message slot 1 for
// France, the engineers' side. The d2 of 0 still gives one point, enough to take damage 1 to 0.
TEST_F(BridgeTest, FinishedRepairInPlayByEmailIsKeptForTheSide) {
    g().PBEM = true;
    bridge().Damage = 1;
    ScriptedDice dice({{6, 0}, {20, 0}, {2, 0}});
    DiceGuard guard(dice);
    BridgeConstruction(fx::kFrEngineers);
    EXPECT_TRUE(window_.messages.empty());
    EXPECT_EQ(g().MsgList[1].Side, kFrance);
    EXPECT_EQ(g().MsgList[1].MsgPlayback.str(), "Bridge repair at 8,6 is finished");
}

// Without a bridge number no d6 is drawn, but the repair roll still is while the hex is held. No
// bridge record changes, so the order never finishes and nothing is told.
TEST_F(BridgeTest, WithoutBridgeOnlyTheControlConditionAppliesAndNothingIsRepaired) {
    eng().BridgeNmbr = 0;
    // Every bridge record is made unreadable for the work: none is touched.
    for (auto& b : g().Bridges) b.Damage = 7;
    ScriptedDice dice({{20, 0}, {2, 1}});
    DiceGuard guard(dice);
    BridgeConstruction(fx::kFrEngineers);
    EXPECT_TRUE(dice.exhausted());
    for (const auto& b : g().Bridges) EXPECT_EQ(b.Damage, 7);
    EXPECT_EQ(eng().CurStance, kStanceBuildBridge);
    EXPECT_TRUE(window_.messages.empty());

    (*Map)(8, 6).Side = kCoalition;  // no control, no bridge: no work at all
    // On an enemy hex without a bridge not even the repair roll is drawn.
    ScriptedDice none;
    DiceGuard guard2(none);
    BridgeConstruction(fx::kFrEngineers);
    EXPECT_EQ(none.used(), 0u);
}

// Four calls prepare the bridge. Each draws a d3, counts DemolishTime up to the pulse number, sets
// MovePulses to 1 plus the draw, leaves the bridge whole and announces. Draws 1, 2, 0, 1 give
// MovePulses 2, 3, 1, 2. The fifth call blows.
TEST_F(BridgeTest, DemolitionPreparesFourPulsesThenBlows) {
    TDivision& d = g().Dvn[fx::kFrInfantry1];
    d.LX = d.OX = 8;
    d.LY = d.OY = 6;
    d.CurStance = kStanceDemolishBridge;
    d.BridgeNmbr = fx::kBridge;
    bridge().Damage = 0;
    for (int pulse = 1; pulse <= 4; ++pulse) {
        // MovePulses is cleared each pulse so the check reads only what this call sets.
        d.MovePulses = 0;
        ScriptedDice dice({{3, pulse % 3}});
        DiceGuard guard(dice);
        BridgeDemolition(fx::kFrInfantry1);
        EXPECT_TRUE(dice.exhausted());
        EXPECT_EQ(d.DemolishTime, pulse);
        EXPECT_EQ(d.MovePulses, 1 + pulse % 3);
        EXPECT_EQ(bridge().Damage, 0);
        EXPECT_EQ(d.CurStance, kStanceDemolishBridge);
    }
    EXPECT_EQ(window_.Count("AnnounceBridgeDemolition(Friant is preparing to destroy bridge)"),
              4);
    ScriptedDice blow({{6, 3}, {6, 0}});  // 9: damaged
    DiceGuard guard(blow);
    BridgeDemolition(fx::kFrInfantry1);
    EXPECT_TRUE(blow.exhausted());
    EXPECT_EQ(bridge().Damage, 9);
    // After the blow the division falls back, and the message reports the amount just added.
    EXPECT_EQ(d.CurStance, kStanceFallBack);
    EXPECT_EQ(d.DemolishTime, 4);  // kept: a later order blows at once
    ASSERT_EQ(window_.messages.size(), 1u);
    EXPECT_EQ(window_.messages[0], "Bridge at 8,6 is damaged (9)");
}

// The blow adds 3 + 2 x die + draw, the draw being out of 3 for a die of 0 to 2 and out of 6 for a
// die of 3 to 5: die 5 with draw 5 adds 18. Once damage reaches 10 the bridge is reported
// destroyed, so 7 + 3 destroys it while 6 + 3 only damages it.
TEST_F(BridgeTest, BlowTableAndDestruction) {
    struct Case {
        int die;
        int n;       // range of the second draw
        int draw;
        Word damage_before;
        int amount;
        bool destroyed;  // BridgePts 10
    };
    const Case cases[] = {
        {0, 3, 0, 0, 3, false}, {0, 3, 2, 0, 5, false},  {1, 3, 2, 0, 7, false},
        {2, 3, 2, 0, 9, false}, {3, 6, 0, 0, 9, false},  {3, 6, 1, 0, 10, true},
        {4, 6, 0, 0, 11, true}, {5, 6, 5, 0, 18, true},  {0, 3, 0, 7, 3, true},
        {0, 3, 0, 6, 3, false},
    };
    for (const Case& k : cases) {
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall in(fresh);
        // Each fresh campaign gets its own recording window so its message count starts at zero.
        RecordingWindow w;
        WindowGuard wg(w);
        TDivision& d = Game->Dvn[fx::kFrEngineers];
        d.LX = d.OX = 8;
        d.LY = d.OY = 6;
        d.CurStance = kStanceDemolishBridge;
        d.BridgeNmbr = fx::kBridge;
        // Preparation is already complete, so this single call blows.
        d.DemolishTime = 4;
        TBridge& b = Game->Bridges[fx::kBridge];
        b.Damage = k.damage_before;
        ScriptedDice dice({{6, k.die}, {k.n, k.draw}});
        DiceGuard guard(dice);
        BridgeDemolition(fx::kFrEngineers);
        EXPECT_TRUE(dice.exhausted());
        // The amount adds to earlier damage, but the damaged message shows the amount rather than
        // the total: the 6 + 3 case reports (3).
        EXPECT_EQ(b.Damage, k.damage_before + k.amount) << k.die << " " << k.draw;
        ASSERT_EQ(w.messages.size(), 1u);
        EXPECT_EQ(w.messages[0], k.destroyed ? std::string("Bridge at 8,6 is destroyed")
                                             : "Bridge at 8,6 is damaged (" +
                                                   std::to_string(k.amount) + ")")
            << k.die << " " << k.draw;
    }
}

// Each case removes one condition: the objective is one row off, there is no bridge, or the order
// is to build. Even with preparation complete, no die is drawn and bridge 1 keeps damage 5. Every
// case sets all three fields, so none carries over.
TEST_F(BridgeTest, NoDemolitionAwayFromTheObjectiveWithoutBridgeOrOrder) {
    struct Case {
        const char* what;
        Word oy;
        Word bridge;
        Byte stance;
    };
    const Case cases[] = {{"away", 5, fx::kBridge, kStanceDemolishBridge},
                          {"no bridge", 6, 0, kStanceDemolishBridge},
                          {"not ordered", 6, fx::kBridge, kStanceBuildBridge}};
    for (const Case& k : cases) {
        TDivision& d = eng();
        d.OY = k.oy;
        d.BridgeNmbr = k.bridge;
        d.CurStance = k.stance;
        d.DemolishTime = 4;
        ScriptedDice dice;
        DiceGuard guard(dice);
        BridgeDemolition(fx::kFrEngineers);
        EXPECT_EQ(dice.used(), 0u) << k.what;
        EXPECT_EQ(bridge().Damage, 5) << k.what;
    }
}

}  // namespace
}  // namespace talvar
