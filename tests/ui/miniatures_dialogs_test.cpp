// The miniatures dialogs in the offscreen window on the shipped "1809"
// scenario: the hand-off at the end of the combat phase with its briefing,
// and the result entry worked through its buttons, list and edits; in every
// build a screenshot of each with every text inside its control and no two
// controls overlapping.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "conduct/miniatures.h"
#include "engine/records/build_profile.h"
#include "engine/records/gamefiles.h"
#include "engine/records/globals.h"
#include "conduct/order_entry.h"
#include "conduct/sequencer.h"
#include "platform/modal.h"
#include "tests/ui/ui_fixture.h"
#include "ui/window/announce.h"
#include "ui/pictures/game_text.h"
#include "ui/window/marengard.h"
#include "ui/dialogs/miniatures_dialogs.h"
#include "ui/dialogs/options_dialog.h"

namespace talvar {
namespace {

using test::BuildName;

// Collects each row's text from top to bottom, so a whole list can be compared with an expected
// vector in one check; an empty list gives an empty vector.
std::vector<std::string> Rows(const QListWidget* list) {
    std::vector<std::string> v;
    for (int r = 0; r < list->count(); ++r) v.push_back(list->item(r)->text().toStdString());
    return v;
}

// Pixels of the control's picture inside `area` that stand out from its
// ground: the ink of its text.
int InkPixels(QWidget* w, const QRect& area) {
    // The widget is drawn into an image as it would show, and each pixel is compared with the
    // palette's Base colour for its state. A disabled control is therefore measured against its
    // disabled ground, so greyed text still counts when it differs enough.
    const QImage img = w->grab().toImage();
    const QColor ground = w->palette().color(w->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                             QPalette::Base);
    // Both loops stop at the image's edge, so any part of `area` beyond the picture is ignored
    // rather than read out of bounds.
    int n = 0;
    for (int x = area.left(); x <= area.right() && x < img.width(); ++x)
        for (int y = area.top(); y <= area.bottom() && y < img.height(); ++y) {
            const QColor c = img.pixelColor(x, y);
            // A pixel counts as ink when its red, green and blue differences add up to more than
            // 90. Black on white gives 255 × 3 = 765 and counts; a pixel off by 30 in each channel
            // sums to exactly 90 and does not, which leaves out faint edge shading close to the
            // ground.
            if (std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
                    std::abs(c.blue() - ground.blue()) > 90)
                ++n;
        }
    return n;
}

// Each test runs once per build kind and opens the shipped main window for that build. In SetUp it
// also picks the divisions and fills battle slot 3.
class MiniaturesDialogs : public ::testing::TestWithParam<BuildKind> {
protected:
    void SetUp() override {
        // Without the built game data there is nothing to open, so the test is skipped rather than
        // failed.
        if (!test::HaveShippedGameData()) GTEST_SKIP() << "the game data has not been built";
        // `startHook` is declared before `main`, so it is already in place when Open brings up the
        // options dialog.
        ASSERT_TRUE(main.Open(GetParam()));
        // A pitched battle of the first two French divisions and the first
        // Austrian one, at the first French division's hex, in slot 3.
        for (Word d = 1; d <= 105; ++d) {
            const TDivision& v = Game->Dvn[d];
            if (!v.Active) continue;
            if (v.Side == kFrance && french.size() < 2) french.push_back(d);
            if (v.Side == kCoalition && coalition.empty()) coalition.push_back(d);
        }
        ASSERT_EQ(french.size(), 2u);
        ASSERT_EQ(coalition.size(), 1u);
        // Slot 3 is filled only after both lists are known, because the slot refers to divisions
        // by their indices.
        FillSlot();
        // This name is kept for checking the saved game's name in the hand-off test.
        game = Game->ScenarioName.str();
    }
    // Writes only the fields the dialogs read. The Coalition is the attacker, the start time is
    // 14, the first French division stands alone in its group and the second arrives in group 4
    // with arrival 1, and France's plan is the miniatures one. Calling it again restores these
    // fields after a case has changed them.
    void FillSlot() {
        TBattleList& b = Game->BtlList[3];
        b.btltype = kBtlPitched;
        b.xx = Game->Dvn[french[0]].LX;
        b.yy = Game->Dvn[french[0]].LY;
        b.AtkSd = kCoalition;
        b.StartTime = 14;
        b.AllDvns[1][1].pdvn = french[0];
        b.AllDvns[4][1].pdvn = french[1];
        b.AllDvns[4][1].arrival = 1;
        b.AllDvns[2][2].pdvn = coalition[0];
        b.BattlePlan[kFrance] = kPlanMiniatures;
        b.BattlePlan[kCoalition] = kPlanDefend;
    }
    // Closing the window ends each test, including when SetUp skipped.
    void TearDown() override { main.Close(); }

    // Runs `press` with `answer` working the first form of type D it opens
    // (after its layout is checked and its picture saved); any message box
    // is read and answered with OK. Returns how many D were opened.
    template <class D>
    int With(const std::string& name, const std::function<void()>& press,
             const std::function<void(D&)>& answer) {
        // Only dialogs of type D are counted, so a return of 1 means the form opened exactly once
        // during `press`.
        int opened = 0;
        // While `hook` lives, each modal dialog goes to this lambda, and the lambda's return
        // becomes the dialog's answer.
        platform::ScopedModalHook hook([&](QDialog& d) -> int {
            // Message texts are recorded in the order they appear, so a test can check for example
            // the name a save reports.
            if (auto* m = dynamic_cast<ui::TMsgDialog*>(&d)) {
                messages.push_back(m->MsgTxt->Text().toStdString());
                return platform::mrOk;
            }
            auto* dlg = dynamic_cast<D*>(&d);
            // Any dialog that is neither a message nor a D is cancelled and not counted.
            if (!dlg) return platform::mrCancel;
            ++opened;
            // The form is shown and events are processed so that its layout has real sizes before
            // the fit check and the screenshot.
            dlg->show();
            QApplication::processEvents();
            test::ExpectControlsFitApart(dlg, name);
            Shot(*dlg, name);
            // `answer` works the form while it is on screen; whatever result its clicks left is
            // handed back as the dialog's answer.
            answer(*dlg);
            return dlg->result();
        });
        press();
        return opened;
    }
    // Saves the widget's picture as "dialog_<name>_<build>.png", so each build kind keeps its own
    // file.
    void Shot(QWidget& w, const std::string& name) {
        test::SaveArtifact(w.grab().toImage(),
                           "dialog_" + name + "_" + BuildName(GetParam()) + ".png");
    }

    // The options dialog commences the default scenario; messages are OK'd.
    platform::ScopedModalHook startHook{[](QDialog& d) -> int {
        // Answers the options dialog with its next-scenario handler, which commences the default
        // scenario.
        if (auto* o = dynamic_cast<ui::TOptions*>(&d)) {
            o->NextScenBtnClick();
            return o->result();
        }
        // Every other dialog shown while the window opens is answered with OK.
        return platform::mrOk;
    }};
    test::ShippedMainWindow main;
    // Division indices filled in SetUp: two French and one Coalition.
    std::vector<Word> french, coalition;
    std::vector<std::string> messages;
    std::string game;  // the scenario's game name
};

// Ending the combat phase with slot 3 planned for miniatures should open the briefing form once.
// Leaving it through the battle-over button should then produce a single message that names the
// saved game.
TEST_P(MiniaturesDialogs, HandOffShowsTheBriefingSavesAndCloses) {
    const int opened = With<ui::TMiniaturesForm>(
        "miniatures_briefing", [&] { main.w->RunStep([] { EndCombatPhase(); }); },
        [&](ui::TMiniaturesForm& f) {
            // The texts follow FillSlot: the Coalition is the attacker and StartTime 14 reads
            // "Start : 2pm".
            EXPECT_EQ(f.Aggressortext->Text().toStdString(), "Austria attacking");
            EXPECT_EQ(f.Hourstext->Text().toStdString(), "Start : 2pm");
            // A return of 0 from rfind at position 0 means the text begins with the prefix; the
            // terrain name that follows depends on the hex.
            EXPECT_EQ(f.TerrainText->Text().toStdString().rfind("Terrain : ", 0), 0u);
            const QStringList fr = f.MiniFrenchMemo->Lines();
            // There is one French row per French division in the slot, and the second one carries
            // the arrival note of the division placed with arrival 1.
            ASSERT_EQ(fr.size(), 2);
            EXPECT_TRUE(fr[1].endsWith(" Arrive 3 hrs")) << fr[1].toStdString();
            ASSERT_EQ(f.MiniCoalitionMemo->Lines().size(), 1);
            EXPECT_TRUE(f.MiniCoalitionMemo->Lines()[0].startsWith(
                ui::GameText(Game->Dvn[coalition[0]].Name.str())));
            // The Coalition's columns show whole.
            const platform::Memo* m = f.MiniCoalitionMemo;
            // Each Coalition line must fit the memo's viewport width in the memo's font, so that
            // no column is clipped.
            for (const QString& l : m->Lines())
                EXPECT_LE(QFontMetrics(m->font()).horizontalAdvance(l), m->viewport()->width())
                    << l.toStdString();
            // The recovery flag is still false while the briefing is open.
            EXPECT_FALSE(Game->MiniRecover);  // saved only after "Exit game"
            f.BattleOverBtn->click();
        });
    // The form must have opened exactly once.
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(messages.size(), 1u);
    // The message should begin with the fixed text followed by the scenario's name.
    const std::string prefix = "Game Saved under name " + game;
    ASSERT_EQ(messages[0].rfind(prefix, 0), 0u) << messages[0];
    const std::string name = messages[0].substr(std::string("Game Saved under name ").size());
    // The saved name is the game name, one character, then "_mini", which is six characters more.
    // For "1809" that makes ten characters, with "_mini" from position 5 on.
    EXPECT_EQ(name.size(), game.size() + 6);
    EXPECT_EQ(name.substr(game.size() + 1), "_mini");
    // Both files of the save must exist in the work folder under that name.
    EXPECT_TRUE(std::filesystem::exists(WorkFolder() / (name + ".ADX")));
    EXPECT_TRUE(std::filesystem::exists(WorkFolder() / (name + ".AMX")));
}

// The result entry is worked through twice: once with divisions on both sides, and once with the
// Coalition division removed so that only French rows are entered.
TEST_P(MiniaturesDialogs, ResultEntryWorkedThroughItsControls) {
    struct Case {
        const char* name;
        bool coalitionDivisions;
    } cases[] = {{"both sides", true}, {"no Coalition division", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The slot is refilled for each case so that the second case starts from the same state;
        // it then clears only the Coalition division.
        FillSlot();
        if (!c.coalitionDivisions) Game->BtlList[3].AllDvns[2][2].pdvn = 0;
        // A copy of the division taken before the dialog, so that its losses can be checked
        // afterwards.
        const TDivision before = Game->Dvn[french[0]];
        // MiniaturesRecover works on the current battle, so it is pointed at slot 3.
        Game->CurBattle = 3;
        const std::string shot = c.coalitionDivisions ? "miniatures_result" : "miniatures_result_empty";
        const int opened = With<ui::TMiniRecoverForm>(shot, [] { MiniaturesRecover(); },
                                                      [&](ui::TMiniRecoverForm& f) {
            // The names the list should show, converted with GameText the same way the form shows
            // them.
            const std::vector<std::string> frenchNames{
                ui::GameText(Game->Dvn[french[0]].Name.str()).toStdString(),
                ui::GameText(Game->Dvn[french[1]].Name.str()).toStdString()};
            // Until the length is set the list is disabled, its names greyed
            // but shown.
            EXPECT_FALSE(f.MiniUnitLB->isEnabled());
            EXPECT_EQ(Rows(f.MiniUnitLB), frenchNames);
            // At least 20 ink pixels in the viewport's top-left corner show that the greyed names
            // are actually drawn.
            EXPECT_GT(InkPixels(f.MiniUnitLB->viewport(), QRect(0, 0, 200, 30)), 20);
            EXPECT_FALSE(f.ExitMiniRecoverBtn->isEnabled());
            // Rejecting before the exit button is enabled leaves the form on screen.
            f.reject();  // the close box does nothing before "Continue" is offered
            EXPECT_TRUE(f.isVisible());
            // Choosing a winner disables that button, hides the other two outcomes and brings up
            // the battle-length box.
            f.AustriaWonBtn->click();
            EXPECT_FALSE(f.AustriaWonBtn->isEnabled());
            EXPECT_FALSE(f.FranceWonBtn->isVisibleTo(&f));
            EXPECT_FALSE(f.NoDecisionBtn->isVisibleTo(&f));
            EXPECT_TRUE(f.BattleTimeSpinEdit->isVisibleTo(&f));
            EXPECT_FALSE(f.SetBattleTimeBtn->isVisibleTo(&f));
            // The box holds its value to kMiniHoursMax, and the Set button appears only after a
            // value it accepts.
            f.BattleTimeSpinEdit->SetPosition(30);  // held to 12
            EXPECT_EQ(f.BattleTimeSpinEdit->Position(), kMiniHoursMax);
            f.BattleTimeSpinEdit->SetPosition(2);
            EXPECT_TRUE(f.SetBattleTimeBtn->isVisibleTo(&f));
            f.SetBattleTimeBtn->click();
            // The length stays shown, greyed, in the disabled box.
            EXPECT_FALSE(f.BattleTimeSpinEdit->isEnabled());
            // Only the left half of the box, inset by 2 pixels, is measured, so its arrows are not
            // counted as text.
            EXPECT_GT(InkPixels(f.BattleTimeSpinEdit,
                                QRect(2, 2, f.BattleTimeSpinEdit->width() / 2,
                                      f.BattleTimeSpinEdit->height() - 4)),
                      5);
            EXPECT_TRUE(f.MiniUnitLB->isEnabled());
            EXPECT_EQ(Rows(f.MiniUnitLB), frenchNames);
            // Picking a row loads that division into the edits, with its current strength as both
            // the maximum and the value, and empties the list while it is edited.
            f.MiniUnitLB->ClickRow(0);
            EXPECT_TRUE(f.UpdateButton->isEnabled());
            EXPECT_EQ(f.StrengthSpin->maximum(), before.Strngth);
            EXPECT_EQ(f.StrengthSpin->Position(), before.Strngth);
            // The morale is offered in the briefing's word for it.
            EXPECT_EQ(f.MoraleCB->currentText().toStdString(), MoraleWord(before.TacticalMorale));
            EXPECT_EQ(f.MiniUnitLB->count(), 0);
            QApplication::processEvents();
            test::ExpectControlsFitApart(&f, shot + "_editing");
            Shot(f, shot + "_editing");
            // Lowering strength by 3 should move those 3 men to the wounded, and a fatigue of 99
            // is held to kMiniFatigueMax.
            f.StrengthSpin->SetPosition(before.Strngth - 3);
            f.FatigueSpin->SetPosition(99);  // held to 12
            // After Update the edit button is hidden and the list holds the one French division
            // still to enter.
            f.UpdateButton->click();  // the morale left as offered
            EXPECT_FALSE(f.UpdateButton->isVisibleTo(&f));
            EXPECT_EQ(f.MiniUnitLB->count(), 1);
            // The second French division is entered unchanged.
            f.MiniUnitLB->ClickRow(0);
            f.UpdateButton->click();
            // With a Coalition division in the slot, the form goes on to the Coalition's rows, and
            // exit stays disabled until that division is entered too.
            if (c.coalitionDivisions) {
                EXPECT_EQ(f.Label3D1->Text().toStdString(), "Coalition forces");
                EXPECT_FALSE(f.ExitMiniRecoverBtn->isEnabled());
                f.MiniUnitLB->ClickRow(0);
                f.UpdateButton->click();
            }
            // Exit is enabled only once every division has been entered.
            EXPECT_TRUE(f.ExitMiniRecoverBtn->isEnabled());
            f.ExitMiniRecoverBtn->click();
        });
        EXPECT_EQ(opened, 1);
        // Winning as Austria records the Coalition as the battle's winner.
        EXPECT_EQ(Game->BtlList[3].WinSd, kWinCoalition);
        const TDivision& after = Game->Dvn[french[0]];
        // With strength S, the result is S − 3 strength and 3 more wounded, fatigue at its
        // maximum, and morale unchanged because it was left as offered.
        EXPECT_EQ(after.Strngth, before.Strngth - 3);
        EXPECT_EQ(after.Wounded, before.Wounded + 3);
        EXPECT_EQ(after.Fatigue, kMiniFatigueMax);
        EXPECT_EQ(after.TacticalMorale, before.TacticalMorale);
    }
}

// The unit box places strength and losses at coordinates that depend on the division's arm; each
// case sets the arm and checks all three texts.
TEST_P(MiniaturesDialogs, UnitBoxShowsStrengthAndLossesWhereTheArmPutsThem) {
    struct Case {
        Byte arm;
        int x, y1, y2;
    } cases[] = {{kTroopCavalry, 50, 20, 36}, {kTroopInfantry, 47, 21, 37}};
    for (const Case& c : cases) {
        TDivision& v = Game->Dvn[french[0]];
        v.TrType = c.arm;
        // Strength 11 is shown as "11", and wounded 2 plus stragglers 3 is shown as the losses
        // figure "5".
        v.Strngth = 11;
        v.Wounded = 2;
        v.Stragglers = 3;
        const ui::IconDrawing d = ui::MiniUnitBox(french[0]);
        EXPECT_EQ(d.list, ui::IconList::French);
        EXPECT_EQ(d.pic, v.Pic);
        ASSERT_EQ(d.texts.size(), 3u);
        // The name is cut to 13 characters and drawn at (2, 51) for either arm.
        EXPECT_EQ(d.texts[0].text, ui::Cut(v.Name.str(), 13));
        EXPECT_EQ(d.texts[0].x, 2);
        EXPECT_EQ(d.texts[0].y, 51);
        EXPECT_EQ(d.texts[1], (ui::IconText{"11", c.x, c.y1, ui::kDivisionTextSize, false}));
        EXPECT_EQ(d.texts[2], (ui::IconText{"5", c.x, c.y2, ui::kDivisionTextSize, false}));
    }
    // A Coalition division of nation 5 takes the Russian icon list; any other takes the Austrian
    // one.
    EXPECT_EQ(ui::MiniUnitBox(coalition[0]).list,
              Game->Dvn[coalition[0]].Ntn == 5 ? ui::IconList::Russian : ui::IconList::Austrian);
}

// Every test above runs once for each of the three build kinds.
INSTANTIATE_TEST_SUITE_P(Builds, MiniaturesDialogs,
                         ::testing::Values(BuildKind::Standard, BuildKind::LowRes, BuildKind::XP),
                         test::BuildParamName);

}  // namespace
}  // namespace talvar
