// Reading the battle and capture reports delivered to the viewing side's army.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/records/globals.h"
#include "conduct/report_viewer.h"
#include "engine/records/view_globals.h"
#include "tests/support/campaign_fixture.h"

namespace talvar {
namespace {

namespace fx = test::fx;
using Lines = std::vector<std::string>;

// Each test gets a fresh campaign installed as the game, with France as the viewing side and the
// French army selected. The destructor restores only SelArmy; CurSide is left as the test set it.
class ReportViewerTest : public ::testing::Test {
protected:
    // campaign_ is built before installed_ because members initialise in declaration order, and
    // installed_ takes it. selArmy_ is declared earlier still, so it captures SelArmy before the
    // body changes it.
    ReportViewerTest() : campaign_(test::MakeCampaign()), installed_(campaign_) {
        CurSide = kFrance;
        SelArmy = fx::kFrArmy;
    }
    ~ReportViewerTest() override { SelArmy = selArmy_; }

    // Fills battle slot i as if corps had written it. A delivered report also starts unread, so
    // delivered=false models a report still on its way. The reference is returned so a test can
    // set further fields, such as Skirmish or Unread.
    static TBattleReports& Battle(int i, int corps, bool delivered = true) {
        TBattleReports& r = Game->BtlReports[i];
        r.Active = true;
        r.Delivered = delivered;
        r.Unread = delivered;
        r.FromCrp = static_cast<Word>(corps);
        // Side and ToArmy come from the corps' headquarters, so a Coalition corps gives a report
        // addressed to a Coalition army.
        r.Side = Game->CrpsHQ[corps].Side;
        r.ToArmy = Game->CrpsHQ[corps].Army;
        // These fixed date and location values appear in the expected texts as "April 12, 1809"
        // and "at 7,6".
        r.Written = TDate{1809, 4, 12};
        r.LocX = 7;
        r.LocY = 6;
        return r;
    }
    // Unlike Battle, this sets no sender: FromCrp is left to the caller, and its value decides the
    // "From :" line.
    static TCaptureReports& Capture(int j, int army, int town, int newSide, bool delivered = true) {
        TCaptureReports& r = Game->CaptReports[j];
        r.Active = true;
        r.Delivered = delivered;
        r.Unread = delivered;
        r.ToArmy = static_cast<Word>(army);
        r.TargetTown = static_cast<Word>(town);
        r.NewSide = static_cast<Byte>(newSide);
        r.Written = TDate{1809, 4, 13};
        return r;
    }

    // This is declared before campaign_, so it is initialised first and holds SelArmy as it was
    // before the constructor body overwrote it.
    Word selArmy_ = SelArmy;
    test::Campaign campaign_;
    test::CampaignInstall installed_;
};

TEST_F(ReportViewerTest, TwoBattleReportsAndACaptureAreReadInThatOrder) {
    // The slots are filled out of order: capture 2, then battle 9, then battle 4. The expected
    // order shows battles come before captures, and battles go by slot index.
    Capture(2, fx::kFrArmy, fx::kBraunau, kFrance).FromCrp = fx::kFrCorps2;
    Battle(9, fx::kFrCorps2).Skirmish = true;
    Battle(4, fx::kFrCorps1).CavalryBattle = true;
    // Not the viewer's: the other side's, and one still on its way.
    Battle(1, fx::kCoCorps1);
    Capture(1, fx::kCoArmy, fx::kUlm, kCoalition);
    Battle(2, fx::kFrCorps1, false);
    Capture(3, fx::kFrArmy, fx::kLinz, kFrance, false).FromCrp = fx::kFrCorps1;

    // Only the French army's delivered and unread reports count. That gives 3 here, leaving out
    // both Coalition reports and the two undelivered ones.
    CountReports();
    EXPECT_EQ(Game->ArmyHQ[fx::kFrArmy].UnreadReports, 3);
    EXPECT_EQ(ReportCountText(Game->ArmyHQ[fx::kFrArmy].UnreadReports), "Number of Reports 3");

    const struct {
        Word kind, index;
        Lines lines;
    } expected[] = {
        {kReportBattle, 4,
         {"Previously unread", "April 12, 1809", "From : Davout", "",
          "Sir, There has been a cavalry action at 7,6"}},
        {kReportBattle, 9,
         {"Previously unread", "April 12, 1809", "From : Lannes", "",
          "Sir, There has been a skirmish at 7,6"}},
        {kReportCapture, 2,
         {"Previously unread", "April 13, 1809", "From : Lannes",
          "Troops under my command have captured Braunau", "Captured supply stocks : 0",
          "Requisitioned supplies : 0"}},
    };
    // Each NextReport call must yield the next kind and index. Because these reports are unread,
    // ShowReport prefixes "Previously unread".
    for (const auto& e : expected) {
        Word kind = 0, index = 0;
        ASSERT_TRUE(NextReport(kind, index));
        EXPECT_EQ(kind, e.kind);
        EXPECT_EQ(index, e.index);
        EXPECT_EQ(ShowReport(kind, index), e.lines);
    }
    Word kind = 0, index = 0;
    EXPECT_FALSE(NextReport(kind, index));  // a fourth press finds nothing

    // What was shown is withdrawn; the rest is untouched, also after the
    // viewer has closed.
    WithdrawReadReports();
    // A withdrawn report has its fields cleared: FromCrp for a battle, NewSide and TargetTown for
    // a capture.
    EXPECT_EQ(Game->BtlReports[4].FromCrp, 0);
    EXPECT_EQ(Game->BtlReports[9].FromCrp, 0);
    EXPECT_EQ(Game->CaptReports[2].NewSide, 0);
    EXPECT_EQ(Game->CaptReports[2].TargetTown, 0);
    EXPECT_TRUE(Game->BtlReports[1].Delivered);
    EXPECT_EQ(Game->BtlReports[1].FromCrp, fx::kCoCorps1);
    EXPECT_TRUE(Game->CaptReports[1].Delivered);
    EXPECT_EQ(Game->CaptReports[1].NewSide, kCoalition);
    EXPECT_EQ(Game->BtlReports[2].FromCrp, fx::kFrCorps1);
    EXPECT_EQ(Game->CaptReports[3].TargetTown, fx::kLinz);
    // After withdrawal, none of the French army's delivered reports remain, so the count drops to
    // 0.
    CountReports();
    EXPECT_EQ(Game->ArmyHQ[fx::kFrArmy].UnreadReports, 0);
    EXPECT_EQ(ReportCountText(0), "Number of Reports 0");
}

TEST_F(ReportViewerTest, APitchedBattleReportWithItsPlansAndFigures) {
    struct Case {
        const char* what;
        int corps;
        Word plan1, plan2;
        Lines plans;
    };
    const Case cases[] = {
        {"French corps: entry 1 is ours", fx::kFrCorps1, 8, 3,
         {"Our plan was a hasty attack", "Their plan was a defence in depth"}},
        {"Coalition corps: entry 2 is ours", fx::kCoCorps1, 8, 3,
         {"Our plan was a defence in depth", "Their plan was a hasty attack"}},
        {"withdrawals of both roles", fx::kFrCorps1, 1, 5,
         {"Our plan was a withdrawal", "Their plan was a withdrawal"}},
        {"defend and counter-attack", fx::kFrCorps1, 2, 4,
         {"Our plan was a standard defence", "Their plan was a counter-attack"}},
        {"probe and escalate", fx::kFrCorps1, 6, 7,
         {"Our plan was a probing attack", "Their plan was a escalating assault"}},
        {"frontal assault against no plan", fx::kFrCorps1, 9, 0, {"Our plan was a frontal assault"}},
        {"miniatures: no plan lines", fx::kFrCorps1, 10, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The viewer is switched to the corps' side. The expected texts show that "Our plan" comes
        // from BattlePlans[1] for a French corps and from BattlePlans[2] for a Coalition corps.
        CurSide = Game->CrpsHQ[c.corps].Side;
        TBattleReports& r = Battle(5, c.corps);
        // Marked read, so no "Previously unread" line leads the expected text.
        r.Unread = false;
        // Each of these three fields adds one line: support by other units, the round count, and
        // the final fall-back line.
        r.WithOtherFriendly = true;
        r.WeFellBack = true;
        r.FinalBattleRound = 3;
        r.BattlePlans[1] = c.plan1;
        r.BattlePlans[2] = c.plan2;
        r.InfStartOfDay = 20, r.InfLosses = 3, r.CavStartOfDay = 6, r.CavLosses = 1;
        r.ArtyStartOfDay = 4, r.ArtyLosses = 0, r.EnemyInf = 25, r.EnemyInfLost = 5;
        r.EnemyCav = 8, r.EnemyCavLost = 2, r.EnemyArty = 5, r.EnemyArtyLost = 1;
        // The sender line is built from the corps' own leader, so one expectation fits both sides'
        // corps.
        const std::string leader = Game->Ldrs[Game->CrpsHQ[c.corps].Leader].Name.str();
        Lines want = {"April 12, 1809", "From : " + leader, "", "Sir, I have engaged the enemy at 7,6",
                      "I was supported by other units", "The battle lasted 3 rounds"};
        // A plan of 0 contributes no line, as in the frontal-assault case. Plans of 10 on both
        // sides contribute none at all.
        want.insert(want.end(), c.plans.begin(), c.plans.end());
        const Lines figures = {"Infantry  Strength : 20", "Infantry  Losses   : 3",
                               "Cavalry   Strength : 6",  "Cavalry   Losses   : 1",
                               "Artillery Strength : 4",  "Artillery Losses   : 0",
                               "Enemy Infantry  Strength : 25", "Enemy Infantry  Losses   : 5",
                               "Enemy Cavalry   Strength : 8",  "Enemy Cavalry   Losses   : 2",
                               "Enemy Artillery Strength : 5",  "Enemy Artillery Losses   : 1",
                               "My men were forced to fall back"};
        want.insert(want.end(), figures.begin(), figures.end());
        EXPECT_EQ(ShowReport(kReportBattle, 5), want);
        // Showing a read report withdraws it at once. Battle refills slot 5 on the next pass.
        EXPECT_EQ(r.FromCrp, 0);  // withdrawn
    }
}

TEST_F(ReportViewerTest, ACaptureUpdatesWhatTheArmyKnowsOfTheTown) {
    struct Case {
        const char* what;
        int fromCorps;
        int town, newSide;
        Lines lines;
    };
    const Case cases[] = {
        {"a town lost to the enemy", 0, fx::kUlm, kCoalition,
         {"April 13, 1809", "Ulm has been captured by the enemy.", "Captured supply stocks : 30",
          "Requisitioned supplies : 7"}},
        {"a town taken by our corps", fx::kFrCorps1, fx::kBraunau, kFrance,
         {"April 13, 1809", "From : Davout", "Troops under my command have captured Braunau",
          "Captured supply stocks : 30", "Requisitioned supplies : 7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TCities& town = Game->Cities[c.town];
        // 3 minus the new side always differs from the new side, so the later check proves the
        // report rewrote the town's reported side.
        town.ReportedSide = static_cast<Word>(3 - c.newSide);
        // After the report is shown, the town's reported supplies read 0, not the report's 30 or
        // 7.
        town.ReportedSpls = 80;
        TCaptureReports& r = Capture(7, fx::kFrArmy, c.town, c.newSide);
        r.Unread = false;
        // With a sender of 0 the report has no "From :" line. In the Ulm case it reads as a
        // capture by the enemy.
        r.FromCrp = static_cast<Word>(c.fromCorps);
        r.Supplies = 30;
        r.Foraged = 7;
        EXPECT_EQ(ShowReport(kReportCapture, 7), c.lines);
        EXPECT_EQ(town.ReportedSide, c.newSide);
        EXPECT_EQ(town.ReportedSpls, 0);
        // Showing a capture frees its slot: NewSide is cleared and it is no longer delivered.
        EXPECT_EQ(Game->CaptReports[7].NewSide, 0);  // the slot is free again
        EXPECT_FALSE(Game->CaptReports[7].Delivered);
    }
}

TEST_F(ReportViewerTest, ReportsLeftUnreadAreOfferedAgainAndReadOnesWithdrawnOnClosing) {
    Battle(3, fx::kFrCorps1);                   // delivered, unread: waits
    Battle(6, fx::kFrCorps2).Unread = false;    // delivered and read: withdrawn
    Battle(8, fx::kCoCorps2).Unread = false;    // the other side's: left alone
    WithdrawReadReports();
    EXPECT_EQ(Game->BtlReports[3].FromCrp, fx::kFrCorps1);
    EXPECT_EQ(Game->BtlReports[6].FromCrp, 0);
    EXPECT_EQ(Game->BtlReports[8].FromCrp, fx::kCoCorps2);
    // Only slot 3 is still delivered, unread and French, so the count is 1.
    CountReports();
    EXPECT_EQ(Game->ArmyHQ[fx::kFrArmy].UnreadReports, 1);
}

}  // namespace
}  // namespace talvar
