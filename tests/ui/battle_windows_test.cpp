// The battle's windows offscreen: the battle and cavalry-action panels, the
// planning dialog and the battle window in each build, with every text
// fitting its control and screenshots of each; the planning dialog driven
// by its buttons; the battle window paced by its timer and ending as the
// same battle fought silently.
#include <QApplication>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_setup.h"
#include "conduct/combat_phase.h"
#include "battle/silent_battle.h"
#include "engine/records/build_profile.h"
#include "engine/records/dice.h"
#include "engine/records/globals.h"
#include "conduct/order_entry.h"
#include "conduct/sequencer.h"
#include "conduct/startup.h"
#include "platform/modal.h"
#include "tests/support/battle_fixture.h"
#include "tests/support/campaign_fixture.h"
#include "tests/ui/ui_fixture.h"
#include "ui/panels/battle_field.h"
#include "ui/panels/battle_panels.h"
#include "ui/pictures/fonts.h"
#include "ui/window/marengard.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/dialogs/planning_dialog.h"

namespace talvar {
namespace {

namespace fx = test::fx;
using ui::TBattleField;
using ui::TBattlePlanningForm;
using ui::TMarengard;

using test::BuildName;

// The leader of the side whose name is widest.
Word WidestLeader(int side, const QFont& font) {
    // Zero means no leader found yet; it is also what comes back if every one of the 34 slots has
    // an empty name.
    Word best = 0;
    // Leader slots run from 1 to 34; slot 0 is never looked at.
    for (Word l = 1; l <= 34; ++l) {
        const TLeaders& ld = Game->Ldrs[l];
        // Unnamed slots are skipped, so they can never be returned.
        if (ld.Name.length() == 0) continue;
        (void)side;
        // Widths are measured in pixels of the given font, after reading the stored name as
        // Latin-1; the strict greater-than keeps the earlier slot on a tie, so if slots 3 and 7
        // measure the same, 3 is kept.
        if (best == 0 || QFontMetrics(font).horizontalAdvance(QString::fromLatin1(ld.Name.str().c_str())) >
                             QFontMetrics(font).horizontalAdvance(
                                 QString::fromLatin1(Game->Ldrs[best].Name.str().c_str())))
            best = l;
    }
    return best;
}

// Each test runs once for each build kind given at instantiation, with the shipped main window
// opened in that build by SetUp.
class BattleWindows : public ::testing::TestWithParam<BuildKind> {
protected:
    void SetUp() override {
        // Without the built game data nothing can be opened, so the test is skipped rather than
        // failed.
        if (!test::HaveShippedGameData()) GTEST_SKIP() << "the game data has not been built";
        // The options dialog shown while opening is answered by pressing its next-scenario button
        // and returning the result that leaves; any other modal dialog is answered OK. The hook
        // object is a local, so it lives only until SetUp returns.
        platform::ScopedModalHook options([](QDialog& d) -> int {
            if (auto* o = dynamic_cast<ui::TOptions*>(&d)) {
                o->NextScenBtnClick();
                return o->result();
            }
            return platform::mrOk;
        });
        // An ASSERT failing in SetUp stops the test before its body runs.
        ASSERT_TRUE(main_.Open(GetParam()));
        // The window belongs to main_; w is only a borrowed pointer, used until TearDown closes
        // it.
        w = main_.w.get();
        // Every test starts from the orders phase of the opened campaign.
        ASSERT_EQ(GameMode, kModeOrders);
    }
    void TearDown() override {
        main_.Close();
        // The profile goes back to the standard build so a later test does not inherit the
        // low-resolution or XP one.
        SetProfile(BuildKind::Standard);
    }
    // Picture names join what was shot with the build's name, so each build writes its own file.
    std::string Shot(const char* what) const { return std::string(what) + "_" + BuildName(GetParam()) + ".png"; }

    // A battle in slot 1 of the shipped campaign with the first 21 divisions
    // of each side, a third of them arriving later, at the largest numbers.
    TBattleList& Showcase(Word attacker) {
        // Slot 1 is made the current battle, the one the panels and windows read.
        Game->CurBattle = 1;
        TBattleList& b = Game->BtlList[1];
        // Zeroing the whole entry first means every field not set below starts at zero, whatever
        // an earlier test left there.
        std::memset(static_cast<void*>(&b), 0, sizeof b);
        b.btltype = kBtlPitched;
        b.xx = Game->Cities[1].LX;
        b.yy = Game->Cities[1].LY;
        b.AtkSd = attacker;
        // The attacker is marked as having crossed a river, which the planning test relies on when
        // it finds the frontal assault disabled.
        b.CrossedRiver = attacker;
        // With FinalRound 4 and Round 5 the window reads "Round 5 of 4", while the planning dialog
        // shows "Rounds : 4".
        b.FinalRound = 4;
        b.Round = 5;  // after a full battle
        b.Terrain = 4;
        b.CavSd = 2;
        // Names are measured in the bold 13-point sans font, so the widest one is the one tried in
        // the labels.
        const QFont big = ui::SansFont(13, true);
        for (Word s = 1; s <= 2; ++s) {
            b.CommandPts[s] = 10;
            // WidestLeader does not use the side, so both sides get the same leader here; the
            // window test later gives the enemy another.
            b.BattleLdrs[s] = b.Leaders[s] = WidestLeader(s, big);
            // The attacker escalates and the defender defends in depth; the window test checks
            // both plan names.
            b.BattlePlan[s] = s == attacker ? kPlanEscalatingAssault : kPlanDefendInDepth;
            // 65535 is also what the battle panel's first strength label must show.
            b.InfTotal[s] = b.CavTotal[s] = b.ArtyTotal[s] = 65535;
            b.Casualties[s] = 65535;
            // Round 4's bonus for both sides is -10, shown as "Mod -10" once the window displays
            // round 4.
            b.BonusMod[s][4] = -10;
            // n counts the divisions taken for this side and is also their row in AllDvns and
            // Committed; row 0 stays zeroed.
            int n = 0;
            // Divisions are scanned in slot order, and the scan stops at the 21st one of the side.
            for (Word d = 1; d <= 105 && n < 21; ++d) {
                TDivision& v = Game->Dvn[d];
                if (!v.Active || v.Side != s) continue;
                ++n;
                v.InBattle = true;
                // Fatigue cycles with n: n = 1 gives 5, n = 2 gives 0, n = 3 gives 10, then the
                // cycle repeats from n = 4.
                v.Fatigue = static_cast<Word>(n % 3 == 0 ? 10 : (n % 3 == 1 ? 5 : 0));
                // The second field is 2 for n = 2, 5, 8 and so on, seven of the 21; the planning
                // dialog shows row 1 (n = 2) ending " Arrive +2".
                b.AllDvns[n][s] = TBtlDvn{d, static_cast<Word>(n % 3 == 2 ? 2 : 0), v.Strngth, 0, 0, 0};
                // The committed copy holds the same divisions and strengths, with that field at 0.
                b.Committed[n][s] = TBtlDvn{d, 0, v.Strngth, 0, 0, 0};
            }
        }
        return b;
    }

    // Owns the main window for the test; SetUp opens it and TearDown closes it.
    test::ShippedMainWindow main_;
    TMarengard* w = nullptr;
};

TEST_P(BattleWindows, TheBattleAndCavalryPanelsFitTheirTexts) {
    TBattleList& b = Showcase(kFrance);
    // A drawn result fills the panel's outcome texts.
    b.WinSd = kWinDraw;
    for (Word s = 1; s <= 2; ++s)
        for (int r = 1; r <= 4; ++r) b.InfHits[s][r] = b.CavHits[s][r] = b.ArtyHits[s][r] = 16383;
    BtlSide = kCoalition;  // the longer side name on the left
    BtlOtherSide = kFrance;
    // The panel is switched in before it is filled and its continue button shown.
    w->SetDisplayPanel(kPanelBattle);
    w->SetBattlePanel(BattlePanelFor(b));
    w->ShowBattleContinue(true);
    EXPECT_EQ(w->Battle->StrLbl1[0]->Text(), "65535");
    // 65532 is 4 × 16383, the value given to every hit count of rounds 1 to 4 above.
    EXPECT_EQ(w->Battle->LostLbl2[2]->Text(), "65532");
    // Checks that each control's text fits inside it and that no two controls overlap.
    test::ExpectControlsFitApart(w->BattlePanel, "battle panel");
    // The picture is of the whole main window, not just the panel.
    test::SaveArtifact(w->grab().toImage(), Shot("battle_panel"));

    CavalryPanelTexts c;
    c.side[0] = "Austria";
    c.side[1] = "France";
    // The comma operator makes one statement of the five assignments, so every field of both sides
    // is filled in this loop.
    for (int k = 0; k < 2; ++k) c.strength[k] = c.losses[k] = "65535", c.quality[k] = "4",
                                c.morale[k] = "12", c.fatigue[k] = "100";
    w->SetDisplayPanel(kPanelCavalryAction);
    w->SetCavalryPanel(c);
    // The second side's losses label shows the value given above.
    EXPECT_EQ(w->Battle->CavBtlSd2Lost->Text(), "65535");
    test::ExpectControlsFitApart(w->CavBtlPanel, "cavalry panel");
    test::SaveArtifact(w->grab().toImage(), Shot("cavalry_panel"));
}

// The log of a battle replayed by e-mail lies over the other side's column:
// nothing of the panel beneath shows through it.
TEST_P(BattleWindows, TheBattleLogCoversThePanelBeneathIt) {
    TBattleList& b = Showcase(kFrance);
    b.WinSd = kWinDraw;
    // Here France views, so the log lies over the Coalition's column.
    BtlSide = kFrance;
    BtlOtherSide = kCoalition;
    w->SetDisplayPanel(kPanelBattle);
    w->SetBattlePanel(BattlePanelFor(b));
    // Four lines of a replayed battle go into the playback memo over the panel.
    w->ShowBattleLog({"I Vanguard Str:11 Ftg:3  Mod:90 %", "Hits:3",
                      "I Vanguard has been routed off the field", "Battle ends in a draw"});
    QWidget* panel = w->BattlePanel;
    const platform::Memo* memo = w->BattlePlaybackMemo;
    // The log's rectangle; each control is mapped into the panel's coordinates before it is
    // compared with it.
    const QRect log = memo->geometry();
    int beneath = 0;
    // findChildren searches all descendants, not only direct children.
    for (QWidget* c : panel->findChildren<QWidget*>()) {
        // The memo, anything inside it and any hidden control cannot show through, so they are not
        // tested.
        if (c == memo || memo->isAncestorOf(c) || !c->isVisible()) continue;
        const QRect there(c->mapTo(panel, QPoint(0, 0)), c->size());
        const QRect overlap = there & log;
        if (overlap.isEmpty()) continue;
        ++beneath;
        // childAt gives the topmost widget at the point; it must be the memo or one of its parts
        // for the log to cover what lies beneath.
        QWidget* top = panel->childAt(overlap.center());
        EXPECT_TRUE(top == memo || memo->isAncestorOf(top))
            << c->metaObject()->className() << " shows through the log at "
            << overlap.center().x() << "," << overlap.center().y();
    }
    EXPECT_GT(beneath, 0);  // the log does lie over the panel's texts
    test::SaveArtifact(w->grab().toImage(), Shot("battle_log"));
}

TEST_P(BattleWindows, ThePlanningDialogOffersTheSidesPlansOnce) {
    // One opening of the planning dialog: who attacks, whether miniatures are pending, the plan
    // button pressed and the intensities side slot 1 should get for rounds 1 to 4.
    struct Case {
        Word attacker;
        bool miniaturesPending;
        const char* click;  // the plan button pressed, by object
        Word plan;
        std::vector<int> intensities;
    };
    // France attacks with a hasty attack; then the Coalition attacks and France defends, once
    // plainly and once in depth with miniatures pending.
    const Case cases[] = {
        {kFrance, false, "Hasty", kPlanHastyAttack, {3, 2, 1, 1}},
        {kCoalition, false, "Defend", kPlanDefend, {2, 2, 2, 2}},
        {kCoalition, true, "Depth", kPlanDefendInDepth, {2, 3, 3, 2}},
    };
    // The dialog is opened for France in every case.
    CurSide = kFrance;
    for (const Case& c : cases) {
        TBattleList& b = Showcase(c.attacker);
        // Pending miniatures hide the miniatures tick boxes of both plan panels.
        Game->Miniatures = c.miniaturesPending;
        // Counts the dialog's openings inside the hook; exactly one is expected per phase.
        int shown = 0;
        platform::ScopedModalHook hook([&](QDialog& d) -> int {
            auto* f = dynamic_cast<TBattlePlanningForm*>(&d);
            if (!f) return platform::mrOk;
            ++shown;
            // Shown so the size, position and visibility checks see a laid-out form.
            f->show();
            EXPECT_EQ(f->size(), QSize(612, 492));
            // The dialog sits at a fixed offset from the main window's top left.
            EXPECT_EQ(f->pos(), w->pos() + QPoint(19, 75));
            EXPECT_EQ(f->CmndPtsTxt->Text(), "Command Rating 10");
            // The round count comes from FinalRound, not from the current round.
            EXPECT_EQ(f->NmbrRoundsTxt->Text(), "Rounds : 4");
            // All 21 divisions Showcase gave the side are listed.
            EXPECT_EQ(f->StartForcesLB->Count(), 21);
            // Row 1 is the second division taken by Showcase, whose arrival field is 2.
            EXPECT_TRUE(f->StartForcesLB->item(1)->text().endsWith(" Arrive +2"));
            // Only one plan panel is offered: the attack plans when France attacks, the defence
            // plans otherwise.
            EXPECT_EQ(f->AttackPlanPanel->isVisibleTo(f), c.attacker == kFrance);
            EXPECT_EQ(f->DefendPlanPanel->isVisibleTo(f), c.attacker != kFrance);
            // No frontal assault across a river.
            if (c.attacker == kFrance) {
                EXPECT_FALSE(f->FrontalAssaultCB->isEnabled());
            }
            EXPECT_EQ(f->MiniAtkCB->isVisibleTo(f->AttackPlanPanel), !c.miniaturesPending);
            EXPECT_EQ(f->MiniDfdCB->isVisibleTo(f->DefendPlanPanel), !c.miniaturesPending);
            // "Done" stays hidden until a plan is chosen.
            EXPECT_FALSE(f->DoneDeployBtn->isVisibleTo(f));
            // Escape before a plan is chosen does nothing.
            f->reject();
            EXPECT_EQ(f->result(), 0);
            test::ExpectControlsFitApart(f, "planning dialog");
            // Only the first case saves a picture, so each build writes one planning dialog file.
            if (c.attacker == kFrance) test::SaveArtifact(f->grab().toImage(), Shot("planning_dialog"));
            QRadioButton* button = std::string(c.click) == "Hasty"    ? f->HastyCB
                                   : std::string(c.click) == "Defend" ? f->DefendCB
                                                                      : f->DefendDepthCB;
            // Choosing a plan hides both plan panels and shows "Done".
            button->click();
            EXPECT_FALSE(f->AttackPlanPanel->isVisibleTo(f));
            EXPECT_FALSE(f->DefendPlanPanel->isVisibleTo(f));
            EXPECT_TRUE(f->DoneDeployBtn->isVisibleTo(f));
            test::ExpectControlsFitApart(f, "planning dialog, chosen");
            if (c.plan == kPlanDefend) {
                EXPECT_EQ(f->Text1->Text(), "Overall Plan is Defend");
                // This is still the defender's plan Showcase set, not the one just chosen.
                EXPECT_EQ(b.BattlePlan[kFrance], kPlanDefendInDepth);  // set when it closes
                f->reject();  // Escape does what "Continue" does
            } else {
                f->DoneDeployBtn->click();
            }
            // The dialog's result becomes the modal result the phase receives.
            return f->result();
        });
        // Runs the planning phase, whose modal dialog is answered by the hook above.
        w->BattlePlanningPhase();
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(b.BattlePlan[kFrance], c.plan) << c.click;
        // Side slot 1's intensity for rounds 1 to 4, compared as one vector so a failure prints
        // all four.
        const std::vector<int> got = {b.BtlIntensity[1][1], b.BtlIntensity[1][2], b.BtlIntensity[1][3],
                                      b.BtlIntensity[1][4]};
        EXPECT_EQ(got, c.intensities) << c.click;
    }
}

TEST_P(BattleWindows, TheBattleWindowShowsTheBattle) {
    // The low-resolution build views from the Coalition's side and the others from France's, so
    // both viewpoints get painted.
    CurSide = GetParam() == BuildKind::LowRes ? kCoalition : kFrance;
    TBattleList& b = Showcase(kFrance);
    b.CavSuper = 4;
    // The field is built directly with the window's pictures and profile, not opened as a modal.
    ui::TBattleField f(w->Pictures, w->profile());
    f.show();
    // The test sets the location text itself, from the battle's hex.
    f.BtlLocnTxt->SetText(QString::fromStdString(ui::BattleLocationText(b.xx, b.yy)));
    f.BtlMemoModifiers();
    // FormPaint fills and places the window's texts from the battle entry; the checks below read
    // them.
    f.FormPaint();
    // At the screen's top left, whole on the screen of the build: the
    // low-resolution build's is 800 by 600.
    EXPECT_EQ(f.pos(), QPoint(0, 0));
    EXPECT_EQ(f.size(), GetParam() == BuildKind::LowRes ? QSize(800, 568) : QSize(826, 568));
    // The window must lie wholly inside the build's screen as its profile gives it; the width is
    // printed on failure.
    EXPECT_TRUE(QRect(0, 0, ProfileFor(GetParam()).window.w, ProfileFor(GetParam()).window.h).contains(f.geometry()))
        << f.geometry().width();
    EXPECT_EQ(f.RoundText->Text(), "Round 5 of 4");
    EXPECT_EQ(f.TerrainCavTxt->Text(), "Coalition has Cavalry Superiority");
    EXPECT_EQ(f.BtlFrTactic->Text(), "France : Escalating Assault");
    EXPECT_EQ(f.BtlAusTactic->Text(), "Austria : Defend in depth");
    EXPECT_EQ(f.BtlLocnTxt->Text().toStdString(), "Battle at " + Game->Cities[1].Name.str());
    // Painting leaves the battle as it was: a routed division of the viewing
    // side is no longer drawn, and its entry stays.
    const Word routed = b.Committed[1][CurSide].pdvn;
    ASSERT_NE(routed, 0);
    Game->Dvn[routed].InBattle = false;
    // A byte copy of the whole battle entry, compared after painting to show that painting wrote
    // nothing into it.
    const std::vector<char> before(reinterpret_cast<const char*>(&b), reinterpret_cast<const char*>(&b) + sizeof b);
    f.FormPaint();
    EXPECT_EQ(std::memcmp(before.data(), &b, sizeof b), 0);
    // The routed division's entry stays in the committed list.
    EXPECT_EQ(b.Committed[1][CurSide].pdvn, routed);

    // Each commander stands over his own side's intensity and bonus: the
    // enemy's by the enemy's units above, the viewing side's below, from
    // either side. The widest name of all still fits beside the text.
    const Word v = CurSide, e = static_cast<Word>(OtherSide(CurSide));
    Word other = 0;
    // The first named leader other than the viewer's; needed because Showcase gave both sides the
    // same leader.
    for (Word l = 1; l <= 34 && other == 0; ++l)
        if (l != b.Leaders[v] && Game->Ldrs[l].Name.length() != 0) other = l;
    b.Leaders[e] = other;
    // Round 4 makes the window show each side's round-4 intensity and bonus.
    b.Round = 4;
    // Distinct values tell the sides apart: the viewer gets Int 1 and Mod -10, the enemy Int 4 and
    // Mod 5.
    b.BtlIntensity[v][4] = 1;
    b.BtlIntensity[e][4] = 4;
    b.BonusMod[v][4] = -10;
    b.BonusMod[e][4] = 5;
    f.FormPaint();
    // Both names sit at fixed places in the same column, the enemy's above and the viewer's below.
    EXPECT_EQ(f.ArmyNameTxtEnemy->pos(), QPoint(492, 44));
    EXPECT_EQ(f.ArmyNameTxt->pos(), QPoint(492, 340));
    EXPECT_EQ(f.ArmyNameTxtEnemy->Text().toStdString(), Game->Ldrs[b.Leaders[e]].Name.str());
    EXPECT_EQ(f.ArmyNameTxt->Text().toStdString(), Game->Ldrs[b.Leaders[v]].Name.str());
    for (auto* label : {f.ArmyNameTxt, f.ArmyNameTxtEnemy})
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->Text()), label->width());
    // From top to bottom: enemy name, enemy intensity, enemy bonus above the round text, then the
    // viewer's name above the viewer's intensity.
    EXPECT_LT(f.ArmyNameTxtEnemy->y(), f.EnemyIntTxt->y());
    EXPECT_LT(f.EnemyModTxt->y(), f.RoundText->y());
    EXPECT_LT(f.RoundText->y(), f.ArmyNameTxt->y());
    EXPECT_LT(f.ArmyNameTxt->y(), f.FrIntTxt->y());
    EXPECT_EQ(f.EnemyIntTxt->Text(), "Int 4");
    EXPECT_EQ(f.EnemyModTxt->Text(), "Mod 5");
    EXPECT_EQ(f.FrIntTxt->Text(), "Int 1");
    EXPECT_EQ(f.FrModTxt->Text(), "Mod -10");
    // Superiority works on marsh as on clear ground, and the lines say so.
    EXPECT_EQ(f.CavSuperInfTxt->Text(), "Effect On Infantry +50%");
    EXPECT_EQ(f.CavSuperArtyTxt->Text(), "Effect On Artillery +50%");
    EXPECT_EQ(f.TerrainArtyTxt->Text(), "Marsh (Terrain) Effect On Artillery -25%");

    // The widest values go in before the overlap check, so the layout is tested at its fullest.
    f.Sd1CVLos->SetText("65535");
    f.Sd2CVLostRound->SetText("65535");
    f.EnemyModTxt->SetText("Mod -10");
    test::ExpectControlsFitApart(&f, "battle window");
    test::SaveArtifact(f.grab().toImage(), Shot("battle_window"));
    // The pace timer is stopped before the field is destroyed at the end of the test.
    f.PaceTimer->SetEnabled(false);
}

// Every test of the fixture runs in all three builds.
INSTANTIATE_TEST_SUITE_P(Builds, BattleWindows,
                         ::testing::Values(BuildKind::Standard, BuildKind::LowRes, BuildKind::XP),
                         test::BuildParamName);

// A whole day of the shipped campaign that ends with the French corps and a
// Coalition corps on one hex: the combat phase fights it in the panels and
// windows and the next orders phase follows.
class DayWithABattle : public BattleWindows {};

TEST_P(DayWithABattle, TheBattleIsFoughtAndTheNextOrdersPhaseFollows) {
    // fr and co end as the first active French and the first active Coalition corps among slots 1
    // to 22.
    Word fr = 0, co = 0;
    for (Word c = 1; c <= 22; ++c) {
        const TCorps& k = Game->CrpsHQ[c];
        if (!k.Active) continue;
        if (k.Side == kFrance && fr == 0) fr = c;
        if (k.Side == kCoalition && co == 0) co = c;
    }
    ASSERT_NE(fr, 0);
    ASSERT_NE(co, 0);
    const TCorps& target = Game->CrpsHQ[co];
    // The Coalition corps' hex is where the battle is to be.
    const Word x = target.LX, y = target.LY;
    for (Word d = 1; d <= 105; ++d) {
        TDivision& v = Game->Dvn[d];
        // Only divisions of the two chosen corps are moved; all others stay where they are.
        if (!v.Active || (v.Crp != fr && v.Crp != co)) continue;
        v.LX = x;
        v.LY = y;
        // The start hex is set too, so each of these divisions both stands on the battle hex and
        // starts the day there.
        v.StartX = x;
        v.StartY = y;
        v.MovePulses = 250;  // nobody leaves the hex today
    }
    // The French headquarters joins its divisions; the Coalition one is already on the hex.
    Game->CrpsHQ[fr].LX = x;
    Game->CrpsHQ[fr].LY = y;

    // Time in the battle window advances only when the test moves this clock.
    test::FakeClock clock;
    // Counts planning dialogs, battle windows and battle-type panels so they can be matched at the
    // end.
    int plans = 0, windows = 0, panels = 0;
    platform::ScopedModalHook hook([&](QDialog& d) -> int {
        if (auto* f = dynamic_cast<TBattlePlanningForm*>(&d)) {
            ++plans;
            for (QRadioButton* r : f->findChildren<QRadioButton*>())
                if (r->isVisibleTo(f) && r->isEnabled() && !r->text().startsWith("Miniatures")) {
                    r->click();
                    break;
                }
            // Done's handler is called directly rather than through a click on the button.
            f->DoneDeployBtnClick();
            return f->result();
        }
        if (auto* f = dynamic_cast<TBattleField*>(&d)) {
            ++windows;
            f->show();
            f->BeginBattleBtnClick();
            // The clock moves in 100 ms steps until the battle ends or an hour of clock time has
            // passed.
            for (int ms = 0; ms < 3600000 && !f->BattleFinished(); ms += 100) clock.Advance(100);
            EXPECT_TRUE(f->BattleFinished());
            // Only once the battle has finished is the battle-over button pressed to close the
            // window.
            f->BattleOverBtnClick();
            return f->result();
        }
        return platform::mrOk;
    });
    bool combat = false;
    // The callback runs at each step of the day until the next orders phase.
    test::RunDayToNextOrders(*w, [&] {
        // Records that the combat phase was reached at some step.
        combat = combat || GameMode == kModeCombat;
        // Each time the battle panel asks for the battle type, the button is pressed and one
        // battle counted.
        if (w->Battle->SelectBattleTypeBtn->isVisible()) {
            ++panels;
            w->Battle->SelectBattleTypeBtn->click();
        }
        // A cavalry action panel is dismissed as soon as it shows.
        if (w->CavBtlPanel->isVisible()) w->Battle->CavBtlExitBtn->click();
    });
    EXPECT_TRUE(combat);
    ASSERT_EQ(GameMode, kModeOrders);
    EXPECT_GE(panels, 1);
    // Every battle panel led to exactly one planning dialog and one battle window.
    EXPECT_EQ(plans, panels);
    EXPECT_EQ(windows, panels);
    // The day's stepping must have finished, not just paused in orders mode.
    EXPECT_FALSE(DayStepRunning());
    // No battle is current in the orders phase: the map it repainted shows
    // no swords.
    EXPECT_EQ(Game->CurBattle, 0);
    test::SaveArtifact(w->grab().toImage(), Shot("map_after_battle"));
}

// The whole day is fought only in the standard build.
INSTANTIATE_TEST_SUITE_P(Standard, DayWithABattle, ::testing::Values(BuildKind::Standard),
                         test::BuildParamName);

// The same battle, once watched in the window at its pace and once fought
// silently, with the same seed and a plan pair both plan tables agree on.
class PacedBattle : public ::testing::Test {
protected:
    struct Outcome {
        // The winner and the last round reached.
        Word winner, round;
        // Slot 0 is always 0; slots 1 and 2 hold the sides' casualties.
        Word casualties[3];
        std::vector<int> divisions;  // strength and hex of each
        // The defaulted comparison compares every field, the division vector included.
        bool operator==(const Outcome&) const = default;
    };
    Outcome Fight(bool watched, std::uint64_t seed) {
        // A fresh campaign for each call, so the watched and silent runs start from the same
        // state.
        test::Campaign camp = test::MakeCampaign();
        test::CampaignInstall installed(camp);
        // All divisions are cleared so only the four placed below fight.
        test::ClearDivisions(*camp.game);
        TGame& g = *camp.game;
        // Each corps is given a retreat town.
        g.CrpsHQ[fx::kFrCorps1].RetreatTown = fx::kUlm;
        g.CrpsHQ[fx::kCoCorps1].RetreatTown = fx::kBraunau;
        // Divisions 1 and 2 are French infantry and cavalry, 3 and 4 Coalition infantry and
        // artillery.
        test::PlaceDivision(g, 1, kFrance, fx::kFrCorps1, kTroopInfantry, 14);
        test::PlaceDivision(g, 2, kFrance, fx::kFrCorps1, kTroopCavalry, 6);
        test::PlaceDivision(g, 3, kCoalition, fx::kCoCorps1, kTroopInfantry, 16);
        test::PlaceDivision(g, 4, kCoalition, fx::kCoCorps1, kTroopArtillery, 5);
        TBattleList& b = test::SetUpPitchedBattle(g);
        b.AtkSd = kFrance;
        // France makes a frontal assault and the Coalition defends.
        b.BattlePlan[1] = kPlanFrontalAssault;
        b.BattlePlan[2] = kPlanDefend;
        // Forces are committed and the lists set up before the round is set back to 1.
        CommitForcesAtStart();
        SetUpLists();
        b.Round = 1;
        // Seeding last, just before the fighting, gives both runs the same dice from the battle's
        // start.
        Randomize(seed);
        if (watched) {
            test::FakeClock clock;
            ui::GamePictures pictures;
            // A field built with pictures only; OpenBattle is called on it before the battle
            // begins.
            TBattleField f(pictures);
            f.OpenBattle();
            f.BeginBattleBtnClick();
            // Beginning the battle disables its begin button.
            EXPECT_FALSE(f.BeginBattleBtn->isEnabled());
            // The window waits on its timer after the first firing division.
            EXPECT_FALSE(f.BattleFinished());
            // The battle-over button stays disabled while the battle runs.
            EXPECT_FALSE(f.BattleOverBtn->isEnabled());
            // The clock moves in 50 ms steps, for at most ten minutes of clock time.
            for (int ms = 0; ms < 600000 && !f.BattleFinished(); ms += 50) clock.Advance(50);
            EXPECT_TRUE(f.BattleFinished());
            EXPECT_TRUE(f.BattleOverBtn->isEnabled());
            // More than 750 ms passed on the clock, so the battle was paced by its timer rather
            // than fought at once.
            EXPECT_GT(clock.Now(), 750);
            // The watched battle leaves its log in the memo.
            EXPECT_FALSE(f.BtlMemo->Lines().isEmpty());
        } else {
            // The same battle fought with no window.
            PitchedBattleFog();
        }
        Outcome o{b.WinSd, b.Round, {0, b.Casualties[1], b.Casualties[2]}, {}};
        for (int d = 1; d <= 4; ++d)
            o.divisions.insert(o.divisions.end(), {g.Dvn[d].Strngth, g.Dvn[d].LX, g.Dvn[d].LY});
        return o;
    }
};

TEST_F(PacedBattle, TheWatchedBattleEndsAsTheSilentOne) {
    // Each seed is fought both ways, each fight on its own fresh campaign.
    for (std::uint64_t seed : {1u, 7u, 1805u}) {
        const Outcome watched = Fight(true, seed);
        const Outcome silent = Fight(false, seed);
        // The watched battle must reach a decision.
        EXPECT_NE(watched.winner, kWinUndecided) << seed;
        // On failure, the winners and both sides' losses of both runs are printed.
        EXPECT_TRUE(watched == silent) << "seed " << seed << ": winner " << watched.winner << " / "
                                       << silent.winner << ", losses " << watched.casualties[1] << "-"
                                       << watched.casualties[2] << " / " << silent.casualties[1] << "-"
                                       << silent.casualties[2];
    }
}

}  // namespace
}  // namespace talvar
