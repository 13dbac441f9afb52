// The victory screen and the report viewer on the shipped "1809" scenario,
// offscreen, in each of the three builds: what they show, that every text
// fits its control, and screenshots of both.
#include <QApplication>
#include <QFontMetrics>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/records/build_profile.h"
#include "engine/records/globals.h"
#include "conduct/order_entry.h"
#include "conduct/report_viewer.h"
#include "conduct/sequencer.h"
#include "engine/day/startofday.h"
#include "conduct/startup.h"
#include "engine/day/victory.h"
#include "engine/records/view_globals.h"
#include "platform/modal.h"
#include "tests/ui/ui_fixture.h"
#include "ui/window/marengard.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/dialogs/report_viewer.h"
#include "ui/dialogs/victory_screen.h"

namespace talvar {
namespace {

using ui::TReadReportsForm;
using ui::TVictoryScreenForm;

using test::BuildName;

// Answers the options dialog with "Commence" and hands the victory screen
// and the report viewer to the test.
struct Script {
    std::function<void(TVictoryScreenForm&)> victory;
    std::function<void(TReadReportsForm&)> reports;
    int victories = 0, viewers = 0;
    platform::ScopedModalHook hook{[this](QDialog& d) -> int {
        if (auto* o = dynamic_cast<ui::TOptions*>(&d)) {
            o->NextScenBtnClick();
            return o->result();
        }
        if (auto* v = dynamic_cast<TVictoryScreenForm*>(&d)) {
            ++victories;
            v->show();
            if (victory) victory(*v);
            v->OKBtnClick();
            return v->result();
        }
        if (auto* r = dynamic_cast<TReadReportsForm*>(&d)) {
            ++viewers;
            r->show();
            if (reports) reports(*r);
            r->ExitReportsBtnClick();
            return r->result();
        }
        return platform::mrOk;
    }};
};

class EndScreens : public ::testing::TestWithParam<BuildKind>, protected test::ShippedMainWindow {
protected:
    void SetUp() override {
        if (!test::HaveShippedGameData()) GTEST_SKIP() << "the game data has not been built";
        ASSERT_TRUE(Open(GetParam()));
        ASSERT_EQ(GameMode, kModeOrders);
    }
    void TearDown() override {
        Close();
        SetProfile(BuildKind::Standard);
    }
    std::string Shot(const char* what) const {
        return std::string(what) + "_" + BuildName(GetParam()) + ".png";
    }

    Script script;
};

TEST_P(EndScreens, TheVictoryScreenAtTheEndOfTheCampaign) {
    // The widest values the labels can hold.
    Game->Sides[kFrance].Casualties = 65535;
    Game->Sides[kCoalition].Casualties = 65535;
    Game->VPS.Surrendered[1] = Game->VPS.Surrendered[2] = 105;
    Game->VPS.Shattered[1] = Game->VPS.Shattered[2] = 105;
    Game->Sides[kFrance].Confidence = -3;
    Game->Sides[kCoalition].Confidence = -3;
    Game->Conclude = TDate{1809, 9, 30};  // the longest month name
    Game->Current = Game->Conclude;
    Game->Cities[47].Side = kCoalition;
    Game->VPS.Current = Game->VPS.StrategicToWin[1];
    ASSERT_TRUE(VictoryCheck());
    Game->Conclude = TDate{1809, 7, 14};  // a campaign with a note, which an ended game hides
    DateShow();
    script.victory = [&](TVictoryScreenForm& v) {
        EXPECT_EQ(v.size(), QSize(564, 390));
        EXPECT_TRUE(v.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(v.pos(), w->pos() + QPoint(19, 75));
        EXPECT_EQ(v.VictoryText1->Text().toStdString(), "Scenario ends         July 14, 1809");
        EXPECT_EQ(v.FrenchCasLbl->Text().toStdString(), "French losses         65535");
        EXPECT_EQ(v.VictoryText13->Text().toStdString(), "Austrians shattered   105");
        EXPECT_EQ(v.VictoryText18->Text().toStdString(),
                  "The scenario has reached its conclusion date");
        // Past the conclusion of a Vienna campaign with Vienna held, France's
        // score wins nothing: the Coalition's marginal victory.
        EXPECT_EQ(v.VictoryText19->Text().toStdString(), "Austria has won a marginal victory.");
        const TVictory& vps = Game->VPS;
        EXPECT_EQ(v.FrenchLevelsLbl->Text().toStdString(),
                  std::to_string(vps.MarginalToWin[1]) + " / " + std::to_string(vps.StrategicToWin[1]) +
                      " / " + std::to_string(vps.DecisiveToWin[1]));
        EXPECT_EQ(v.AustrianLevelsLbl->Text().toStdString(),
                  std::to_string(vps.MarginalToWin[2]) + " / " + std::to_string(vps.StrategicToWin[2]) +
                      " / " + std::to_string(vps.DecisiveToWin[2]));
        EXPECT_EQ(v.VPstext->Text().toStdString(), std::to_string(Game->VPS.Current));
        EXPECT_EQ(v.AustriaLbl->Text().toStdString(), "Austria");
        EXPECT_EQ(v.FranceLbl->Text().toStdString(), "France");
        EXPECT_EQ(v.OKBtn->Caption().toStdString(), "Continue");
        EXPECT_EQ(v.VictoryBar->size(), QSize(321, 30));
        // The column runs down from the top in the screen's order.
        int y = -1;
        for (platform::LabelEffect* l :
             {v.VictoryText1, v.FrenchCasLbl, v.AustrianCasLbl, v.VictoryText4, v.VictoryText5,
              v.VictoryText12, v.VictoryText13, v.VictoryText2, v.VictoryText3, v.VictoryText18,
              v.VictoryText19}) {
            EXPECT_GT(l->y(), y);
            y = l->y();
        }
        test::ExpectControlsFitApart(&v, Shot("victory"));
        test::SaveArtifact(v.grab().toImage(), Shot("victory"));
    };
    w->VictoryBtnClick();
    EXPECT_EQ(script.victories, 1);
}

// The bar runs from the Coalition's decisive level to France's with a mark
// at each level; its fill and colours for scores within and beyond it; the
// levels beside the score and, while the campaign goes on, where it stands.
TEST_P(EndScreens, TheVictoryBarHoldsAnyScoreAndTheLabelTheExactOne) {
    TVictory& vps = Game->VPS;
    vps.MarginalToWin[1] = 60, vps.StrategicToWin[1] = 150, vps.DecisiveToWin[1] = 300;
    vps.MarginalToWin[2] = -20, vps.StrategicToWin[2] = -50, vps.DecisiveToWin[2] = -100;
    const struct {
        Integer score;
        double fill;  // share of the bar filled from the left
        QRgb bar, back;
        const char* standing;
    } cases[] = {
        {0, 0.25, qRgb(255, 255, 255), qRgb(0, 0, 255), "in doubt"},
        {100, 0.5, qRgb(0, 0, 255), qRgb(255, 255, 255), "France: marginal"},
        {-50, 0.125, qRgb(255, 255, 255), qRgb(0, 0, 255), "Austria: strategic"},
        {999, 1.0, qRgb(0, 0, 255), qRgb(255, 255, 255), "France: decisive"},
        {-5000, 0.0, qRgb(255, 255, 255), qRgb(0, 0, 255), "Austria: decisive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        Game->VPS.Current = c.score;
        script.victory = [&](TVictoryScreenForm& v) {
            EXPECT_EQ(v.VPstext->Text().toStdString(), std::to_string(c.score));
            EXPECT_EQ(v.VictoryText19->Text().toStdString(),
                      std::string("The campaign continues  (") + c.standing + ")");
            EXPECT_EQ(v.FrenchLevelsLbl->Text().toStdString(), "60 / 150 / 300");
            EXPECT_EQ(v.AustrianLevelsLbl->Text().toStdString(), "-20 / -50 / -100");
            EXPECT_EQ(v.VictoryBar->Min(), -100);
            EXPECT_EQ(v.VictoryBar->Max(), 300);
            // Each mark stands over its level: the Coalition's three, then France's.
            const Integer levels[] = {-20, -50, -100, 60, 150, 300};
            ASSERT_EQ(v.LevelMarks.size(), 6u);
            for (std::size_t k = 0; k < 6; ++k) {
                const int centre = v.LevelMarks[k]->geometry().center().x();
                const int expected = v.VictoryBar->x() +
                                     static_cast<int>((levels[k] + 100) / 400.0 * v.VictoryBar->width());
                EXPECT_NEAR(centre, expected, 3) << levels[k];
                EXPECT_LT(v.LevelMarks[k]->geometry().bottom(), v.VictoryBar->y());
                EXPECT_GT(v.LevelMarks[k]->y(), v.VictoryText19->geometry().bottom());
            }
            const QImage bar = v.VictoryBar->grab().toImage();
            const int mid = bar.height() / 2;
            const int filled = static_cast<int>(c.fill * bar.width());
            if (filled > 3) {
                EXPECT_EQ(bar.pixel(filled - 3, mid) & 0xFFFFFF, c.bar & 0xFFFFFF);
            }
            if (filled < bar.width() - 3) {
                EXPECT_EQ(bar.pixel(filled + 3, mid) & 0xFFFFFF, c.back & 0xFFFFFF);
            }
            if (c.score == 999) {
                // The campaign goes on: its note shows in the row of the reason.
                EXPECT_EQ(v.VictoryText18->Text().toStdString(),
                          "Campaign:Vienna must fall or defeat is automatic");
                test::ExpectControlsFitApart(&v, Shot("victory_beyond"));
                test::SaveArtifact(v.grab().toImage(), Shot("victory_beyond"));
            }
        };
        w->VictoryBtnClick();
    }
}

// After the victory screen's "Continue" the status line says the campaign
// is over and how to leave or begin another, in the room of every build.
TEST_P(EndScreens, AfterTheVictoryScreenTheStatusLineSaysTheCampaignIsOver) {
    w->SetPhaseText("Supply Phase");
    Game->Conclude = Game->Current;
    ASSERT_TRUE(ScenarioOver());
    EXPECT_EQ(script.victories, 1);
    EXPECT_TRUE(w->PhaseText->isVisible());
    EXPECT_EQ(w->PhaseText->Text().toStdString(), kCampaignOverPhase);
    EXPECT_EQ(w->MessageText->Text().toStdString(), kCampaignOverPrompt);
    test::ExpectControlsFitApart(w->BackPanel, Shot("status_line_campaign_over"));
    test::SaveArtifact(w->grab().toImage(), Shot("campaign_over"));
}

TEST_P(EndScreens, TheReportViewerPagesThroughTheReportsThatHaveArrived) {
    // The French side under full fog; two battle reports and a capture wait
    // at the army headquarters, and one more battle is still on its way.
    Game->Sides[kFrance].Fog = kFogFull;
    Word army = 0;
    for (Word a = 1; a <= 2; ++a)
        if (Game->ArmyHQ[a].Side == kFrance) army = a;
    std::vector<Word> french;
    for (Word c = 1; c <= 22; ++c)
        if (Game->CrpsHQ[c].Active && Game->CrpsHQ[c].Side == kFrance) french.push_back(c);
    ASSERT_NE(army, 0);
    ASSERT_GE(french.size(), 2u);
    const Word corps = french[0], corps2 = french[1];
    // The longest town name of the campaign in the capture.
    Word town = 0;
    for (Word t = 1; t <= 52; ++t)
        if (town == 0 || Game->Cities[t].Name.str().size() > Game->Cities[town].Name.str().size())
            town = t;
    const auto battle = [&](int i, Word from, bool delivered) -> TBattleReports& {
        TBattleReports& r = Game->BtlReports[i];
        r = TBattleReports{};
        r.Active = true;
        r.Delivered = r.Unread = delivered;
        r.FromCrp = from;
        r.ToArmy = army;
        r.Side = kFrance;
        r.Written = Game->Current;
        r.LocX = 23, r.LocY = 11;
        r.FinalBattleRound = 4;
        r.BattlePlans[1] = 7;
        r.BattlePlans[2] = 3;
        r.InfStartOfDay = 65535, r.EnemyInf = 65535, r.EnemyArtyLost = 65535;
        return r;
    };
    battle(12, corps2, true).WithOtherFriendly = true;
    battle(3, corps, true).TheyFellBack = true;
    battle(20, corps, false);
    TCaptureReports& cap = Game->CaptReports[5];
    cap = TCaptureReports{};
    cap.Active = cap.Delivered = cap.Unread = true;
    cap.ToArmy = army;
    cap.NewSide = kFrance;
    cap.FromCrp = corps;
    cap.TargetTown = town;
    cap.Supplies = 65535;
    cap.Foraged = 65535;
    cap.Written = Game->Current;
    Game->Cities[town].ReportedSide = kCoalition;
    Game->Cities[town].ReportedSpls = 50;

    std::vector<std::vector<std::string>> pages;
    script.reports = [&](TReadReportsForm& r) {
        EXPECT_EQ(r.size(), QSize(412, 482));
        EXPECT_TRUE(r.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(r.NmbrRptsLbl->Text().toStdString(), "Number of Reports 3");
        EXPECT_EQ(r.ReportMemo->Lines(), QStringList{kReportsHeading});
        EXPECT_EQ(r.NextReportBtn->Caption().toStdString(), "Next Report");
        EXPECT_EQ(r.ExitReportsBtn->Caption().toStdString(), "Exit Reports");
        for (int press = 1; press <= 4; ++press) {
            r.NextReportBtnClick();
            std::vector<std::string> page;
            for (const QString& l : r.ReportMemo->Lines()) page.push_back(l.toLatin1().toStdString());
            pages.push_back(page);
            // Every line of the report fits the memo without wrapping.
            const QFontMetrics m(r.ReportMemo->font());
            for (const QString& l : r.ReportMemo->Lines())
                EXPECT_LE(m.horizontalAdvance(l), r.ReportMemo->viewport()->width() - 8)
                    << l.toStdString();
            if (press == 1) test::SaveArtifact(r.grab().toImage(), Shot("reports"));
            if (press == 3) test::SaveArtifact(r.grab().toImage(), Shot("reports_capture"));
        }
        EXPECT_EQ(r.CurRpt, 3);
        test::ExpectControlsFitApart(&r, Shot("reports"));
    };
    StartOrders();
    ASSERT_EQ(script.viewers, 1);
    ASSERT_EQ(pages.size(), 4u);
    const std::string from1 = "From : " + Game->Ldrs[Game->CrpsHQ[corps].Leader].Name.str();
    const std::string from2 = "From : " + Game->Ldrs[Game->CrpsHQ[corps2].Leader].Name.str();
    // Battle 3, battle 12, then the capture; a fourth press leaves it shown.
    ASSERT_GE(pages[0].size(), 8u);
    EXPECT_EQ(pages[0][0], "Previously unread");
    EXPECT_EQ(pages[0][2], from1);
    EXPECT_EQ(pages[0][4], "Sir, I have engaged the enemy at 23,11");
    EXPECT_EQ(pages[0][5], "The battle lasted 4 rounds");
    EXPECT_EQ(pages[0][6], "Our plan was a escalating assault");
    EXPECT_EQ(pages[0][7], "Their plan was a defence in depth");
    EXPECT_EQ(pages[0].back(), "My men forced the enemy to withdraw");
    ASSERT_GE(pages[1].size(), 6u);
    EXPECT_EQ(pages[1][2], from2);
    EXPECT_EQ(pages[1][5], "I was supported by other units");
    ASSERT_GE(pages[2].size(), 4u);
    EXPECT_EQ(pages[2][3], "Troops under my command have captured " + Game->Cities[town].Name.str());
    EXPECT_EQ(pages[3], pages[2]);
    EXPECT_EQ(Game->Cities[town].ReportedSide, kFrance);
    EXPECT_EQ(Game->Cities[town].ReportedSpls, 0);
    // Read reports are gone; the one on its way waits for a later day.
    EXPECT_EQ(Game->BtlReports[3].FromCrp, 0);
    EXPECT_EQ(Game->BtlReports[12].FromCrp, 0);
    EXPECT_EQ(Game->CaptReports[5].NewSide, 0);
    EXPECT_EQ(Game->BtlReports[20].FromCrp, corps);
}

TEST_P(EndScreens, TheViewerWithNothingToRead) {
    Game->Sides[kFrance].Fog = kFogFull;
    script.reports = [&](TReadReportsForm& r) {
        EXPECT_EQ(r.NmbrRptsLbl->Text().toStdString(), "Number of Reports 0");
        EXPECT_EQ(r.ReportMemo->Lines(), (QStringList{kReportsHeading, kNoReports}));
        r.NextReportBtnClick();  // does nothing
        EXPECT_EQ(r.ReportMemo->Lines(), (QStringList{kReportsHeading, kNoReports}));
        EXPECT_EQ(r.CurRpt, 0);
        if (GetParam() == BuildKind::Standard) test::SaveArtifact(r.grab().toImage(), "reports_none.png");
    };
    SelArmy = 1;
    Game->ArmyHQ[1].UnreadReports = 0;
    w->ViewReports();
    EXPECT_EQ(script.viewers, 1);
}

INSTANTIATE_TEST_SUITE_P(Builds, EndScreens,
                         ::testing::Values(BuildKind::Standard, BuildKind::LowRes, BuildKind::XP),
                         test::BuildParamName);

}  // namespace
}  // namespace talvar
