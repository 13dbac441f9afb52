/*
 * Drives the main window, the options dialog and the message boxes through scripted modal and
 * file-dialog hooks, so that startup, layout, announcements, closing, loading and saving run with
 * no one at the screen. DialogScript answers each showing of the options dialog from a list of
 * functions and records the text of every message box. When the list runs out, the dialog is
 * cancelled, which is how several tests make FormCreate return false. MainWindowTest gives each
 * test its own data folder, and its teardown resets the hooks and restores the standard build
 * profile. PerBuild repeats the layout and startup checks for each build kind, and tests that need
 * the built game data skip when it is absent.
 */
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "data/pictures/pictures.h"
#include "engine/records/build_profile.h"
#include "engine/day/control.h"
#include "engine/records/gamefiles.h"
#include "engine/records/globals.h"
#include "conduct/startup.h"
#include "engine/records/view_globals.h"
#include "platform/file_dialogs.h"
#include "platform/modal.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/scripted_dice.h"
#include "tests/ui/ui_fixture.h"
#include "ui/window/announce.h"
#include "ui/pictures/fonts.h"
#include "ui/window/marengard.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/window/scrolling.h"

namespace talvar {
namespace {

namespace fs = std::filesystem;
using platform::ScopedFileDialogHook;
using platform::ScopedModalHook;
using test::FakeClock;
using test::UiDataFolder;
using ui::TMarengard;
using ui::TMessLost;
using ui::TMsgDialog;
using ui::TOptions;

// Answers the options dialog the way a script says; any other dialog is
// recorded and closed with OK.
struct DialogScript {
    // Each entry answers one showing, in order: the first showing calls options[0], the second
    // options[1], and so on. The function's return value becomes the dialog's result.
    std::vector<std::function<int(TOptions&)>> options;  // one per showing
    // Counts every showing of the options dialog, including those past the end of options, so a
    // test can tell how many times startup came back to the dialog.
    int optionsShown = 0;
    // Holds the text of each message box in the order shown; tests check the count and search the
    // text for a file name or a reason.
    std::vector<std::string> messages;
    // Declared after the fields it uses, so they are built before the hook can run, since members
    // are initialised in declaration order. As a member, the hook is installed exactly as long as
    // the script lives.
    ScopedModalHook hook{[this](QDialog& d) -> int {
        if (auto* o = dynamic_cast<TOptions*>(&d)) {
            // Post-increment: the first showing reads index 0 and leaves the count at 1.
            const int i = optionsShown++;
            if (i < static_cast<int>(options.size())) return options[i](*o);
            // Past the end of the script, for example at a second showing with only one entry, the
            // answer is cancel; MissingPicture and BadPBEMName rely on this to end startup.
            return platform::mrCancel;  // leave the game
        }
        if (auto* m = dynamic_cast<TMsgDialog*>(&d)) {
            // Only the message dialog's text is kept, and its answer is always OK.
            messages.push_back(m->MsgTxt->Text().toStdString());
            return platform::mrOk;
        }
        // Any other dialog is closed with OK and is not recorded.
        return platform::mrOk;
    }};
};

// The usual answer: press Commence with whatever is selected and pass on the result that the click
// set, which OptionHandlersSetTheChoices shows is OK.
int Commence(TOptions& o) {
    o.NextScenBtnClick();
    return o.result();
}

// Base fixture for the window tests.
class MainWindowTest : public ::testing::Test {
protected:
    // Undoes the hooks and profile a test changed, so the next test starts from the standard
    // build.
    void TearDown() override {
        ResetHooks();
        SetProfile(BuildKind::Standard);
    }
    // A data folder for each test; tests delete files from it or write files into it, to make
    // startup fail or to give it saved games to find.
    UiDataFolder data;
};

using test::BuildName;

// Parameterised by BuildKind and instantiated below for Standard, LowRes and XP.
class PerBuild : public MainWindowTest, public ::testing::WithParamInterface<BuildKind> {};

TEST_P(PerBuild, WindowSizesTitleAndComponentsFollowTheBuild) {
    const BuildKind kind = GetParam();
    const BuildProfile& p = ProfileFor(kind);
    DialogScript script;
    script.options.push_back(Commence);
    // The script must exist before FormCreate, since FormCreate shows the options dialog; here the
    // single Commence accepts the defaults.
    TMarengard w(p);
    ASSERT_TRUE(w.FormCreate());
    w.show();

    // Expected values, in order: window size, map view and background size, view size in hexes,
    // jump map size, bottom panel size, overview scale, profile title and overview picture file.
    struct Want {
        int ww, wh, mw, mh, cols, rows, jw, jh, bw, bh, scale;
        const char* title;
        const char* overview;
    };
    // LowRes has its own numbers and an empty title; Standard and XP share their sizes and differ
    // only in title.
    const Want want = kind == BuildKind::LowRes
                          ? Want{800, 600, 727, 415, 13, 6, 232, 82, 553, 94, 3, "",
                                 "JumpMapLo.bmp"}
                          : Want{1023, 767, 936, 570, 16, 8, 304, 94, 717, 94, 4,
                                 kind == BuildKind::XP ? "TalvarXP" : "Talvar", "JumpMap2.bmp"};
    EXPECT_EQ(w.size(), QSize(want.ww, want.wh));
    EXPECT_EQ(w.CampaignMap->size(), QSize(want.mw, want.mh));
    EXPECT_EQ(w.Background.size(), QSize(want.mw, want.mh));
    // ViewCols and ViewRows are globals that the window sets for the chosen build.
    EXPECT_EQ(ViewCols, want.cols);
    EXPECT_EQ(ViewRows, want.rows);
    EXPECT_EQ(w.JumpMap->size(), QSize(want.jw, want.jh));
    EXPECT_EQ(w.BottomPanel->size(), QSize(want.bw, want.bh));
    EXPECT_EQ(p.overviewScale, want.scale);
    EXPECT_STREQ(p.title, want.title);
    EXPECT_STREQ(p.overviewFile, want.overview);
    EXPECT_EQ(w.Pictures.JumpBitmap.size(), QSize(want.jw, want.jh));
    // The caption comes from ui::kMainCaption in every build, not from the profile's title.
    EXPECT_EQ(w.windowTitle().toStdString(), ui::kMainCaption);
    // The work bitmap and the hex size are the same in every build.
    EXPECT_EQ(w.WorkBitmap.size(), QSize(794, 555));
    EXPECT_EQ(HexW, 54);
    EXPECT_EQ(HexH, 62);
    EXPECT_EQ(w.Pictures.AustrianImages.Count(), 13);
    EXPECT_EQ(w.Pictures.FrenchImages.Count(), 14);
    EXPECT_EQ(w.Pictures.RussianImages.Count(), 7);
    // The status panel is 4 pixels shorter in LowRes.
    EXPECT_EQ(w.BackPanel->size().height(), kind == BuildKind::LowRes ? 32 : 36);

    // Every control lies inside the window, and the visible controls of the
    // top level and of the tool column do not overlap.
    const QRect inside(QPoint(0, 0), w.size());
    // These top-level controls are checked for containment and for pairwise overlap.
    std::vector<QWidget*> top = {w.CampaignMap, w.ScrollNorthPanel, w.ScrollEastPanelPanel,
                                 w.ScrollSouthPanel, w.ScrollWestPanel, w.Panel2, w.BackPanel,
                                 w.BottomPanel, w.ElPanel1};
    // On failure, streams the control's x position to show which control spills out.
    for (QWidget* c : top) EXPECT_TRUE(inside.contains(c->geometry())) << c->geometry().x();
    // Each unordered pair is checked once because j starts at i + 1, so the 9 controls give 36
    // pairs.
    for (std::size_t i = 0; i < top.size(); ++i)
        for (std::size_t j = i + 1; j < top.size(); ++j)
            EXPECT_FALSE(top[i]->geometry().intersects(top[j]->geometry())) << i << " " << j;
    std::vector<QWidget*> tools;
    // Collects every ToolButton from value 0 up to BattlePlayback by casting ints, so only the
    // enumerators in that range are checked.
    for (int b = 0; b <= static_cast<int>(ToolButton::BattlePlayback); ++b)
        tools.push_back(w.ButtonOf(static_cast<ToolButton>(b)));
    tools.push_back(w.SpeedBar);
    // The tool geometries are in Panel2's coordinates, so the column rectangle starts at the
    // origin.
    const QRect column(QPoint(0, 0), w.Panel2->size());
    for (std::size_t i = 0; i < tools.size(); ++i) {
        EXPECT_TRUE(column.contains(tools[i]->geometry())) << i;
        // Each tool must also be at least 20 pixels wide, so no button is squeezed to nothing.
        EXPECT_GE(tools[i]->width(), 20) << i;
        for (std::size_t j = i + 1; j < tools.size(); ++j)
            EXPECT_FALSE(tools[i]->geometry().intersects(tools[j]->geometry())) << i << " " << j;
    }
    // The battle panel's own buttons and log of a game played by e-mail.
    const QRect battle(QPoint(0, 0), w.BattlePanel->size());
    // These three controls must be children of BattlePanel, must fit inside it, and must start
    // hidden.
    for (QWidget* c : std::initializer_list<QWidget*>{w.ButtonOf(ToolButton::PBEMSelectBattleType),
                                                      w.ButtonOf(ToolButton::BattlePlaybackDone),
                                                      w.BattlePlaybackMemo}) {
        EXPECT_EQ(c->parentWidget(), w.BattlePanel);
        EXPECT_TRUE(battle.contains(c->geometry()));
        EXPECT_TRUE(c->isHidden());
    }
    // The status texts must fit inside BackPanel, in its own coordinates.
    const QRect status(QPoint(0, 0), w.BackPanel->size());
    for (QWidget* c : std::initializer_list<QWidget*>{w.PhaseText, w.DateCap, w.TerraTxt,
                                                      w.LocationLabel, w.Location,
                                                      w.MessageText, w.ProgressBar})
        EXPECT_TRUE(status.contains(c->geometry()));
    // The jump map must sit inside ElPanel1.
    EXPECT_TRUE(QRect(QPoint(0, 0), w.ElPanel1->size()).contains(w.JumpMap->geometry()));

    // The untouched dialog started scenario 1, solitaire France, fog 2 for both.
    EXPECT_EQ(Game->ScenarioName.str(), "1809");
    // CurSide 1 is the side being played; fog is kept per side, indexed 1 and 2.
    EXPECT_EQ(CurSide, 1);
    EXPECT_EQ(Game->Sides[1].Fog, 2);
    EXPECT_EQ(Game->Sides[2].Fog, 2);
    // The game begins in the orders phase, and the phase label and the date show it.
    EXPECT_EQ(GameMode, kModeOrders);
    EXPECT_EQ(w.PhaseText->Text().toStdString(), "Orders Phase");
    EXPECT_TRUE(w.PhaseText->isVisible());
    EXPECT_EQ(w.DateCap->Text().toStdString(), "April 1, 1809");
    EXPECT_TRUE(w.LoadGameBtn->isVisible());
    EXPECT_TRUE(w.SaveGameBtn->isVisible());
    // The playback buttons are hidden at the start, while load and save are shown.
    EXPECT_FALSE(w.PlaybackBtn->isVisible());
    EXPECT_FALSE(w.BattlePlaybackBtn->isVisible());
    // The campaign ticker is off at the start.
    EXPECT_FALSE(w.CampaignTicker->Enabled());
    EXPECT_EQ(w.CampaignTicker->Interval(), 100);  // Speed 4 of the scenario
    EXPECT_EQ(w.BattleTicker->Interval(), 1000);
    // Intervals are in milliseconds; the scroll ticker runs at normal priority and the campaign
    // ticker at idle priority.
    EXPECT_EQ(w.ScrollTicker->Interval(), 200);
    EXPECT_EQ(w.PBEMBattleTicker->Interval(), 100);
    EXPECT_EQ(w.PBEMBattlePlaybackTicker->Interval(), 100);
    EXPECT_EQ(w.CampaignTicker->Priority(), platform::TimerPriority::Idle);
    EXPECT_EQ(w.ScrollTicker->Priority(), platform::TimerPriority::Normal);
    // Neither the AHQ panel nor the display panel is visible at the start.
    EXPECT_FALSE(w.AHQPanel->isVisible());
    EXPECT_FALSE(w.DisplayPanel->isVisible());

    // The map picture is in the view.
    EXPECT_NE(w.Background.pixel(10, 10), qRgb(0, 0, 0));
    // Saves a picture of the window for each build, named by BuildName.
    test::SaveArtifact(w.grab().toImage(), std::string("main_window_") + BuildName(kind) + ".png");
}

// Checks the overview drawn in ElPanel1, using the shipped pictures.
TEST_P(PerBuild, OverviewShowsTheMapCentredWithNoBandOfThePicturesMargin) {
    // On the built pictures, whose margin has a colour of its own.
    if (!test::HaveShippedGameData()) GTEST_SKIP() << "the game data has not been built";
    const BuildKind kind = GetParam();
    DialogScript script;
    script.options.push_back(Commence);
    test::ShippedMainWindow shipped;
    ASSERT_TRUE(shipped.Open(kind));
    QApplication::processEvents();
    // The panel is grabbed while the window is still open, before Close.
    const QImage panel = shipped.w->ElPanel1->grab().toImage();
    shipped.Close();
    test::SaveArtifact(panel, std::string("overview_") + BuildName(kind) + ".png");

    // The picture's margin round the map's squares is nowhere to be seen.
    const QRgb margin = MarginColour().darker(125).rgb() & 0xffffff;
    // The bounds start inverted, with top at the height and bottom at -1, so the first non-black
    // pixel sets them all. If every pixel were black, bottom - top + 1 would come out at -height
    // and the row check would fail.
    int marginPixels = 0, top = panel.height(), bottom = -1, left = panel.width(), right = -1;
    for (int y = 0; y < panel.height(); ++y)
        for (int x = 0; x < panel.width(); ++x) {
            const QRgb c = panel.pixel(x, y) & 0xffffff;
            if (c == margin) ++marginPixels;
            // Black is the edge round the map, so only non-black pixels widen the bounding box.
            if (c == 0) continue;
            top = std::min(top, y), bottom = std::max(bottom, y);
            left = std::min(left, x), right = std::max(right, x);
        }
    EXPECT_EQ(marginPixels, 0);
    // The map fills the panel's height but for even black edges.
    const int scale = ProfileFor(kind).overviewScale;
    // The drawn map must be exactly kMapRows times scale pixels tall, so no row is cut off or
    // stretched.
    EXPECT_EQ(bottom - top + 1, kMapRows * scale);
    // The black band above and the one below may differ by at most 2 pixels, and left against
    // right by at most 4. For example, top 3 with a gap of 4 below bottom passes, since
    // panel.height() - 1 - bottom is the gap below.
    EXPECT_LE(std::abs(top - (panel.height() - 1 - bottom)), 2) << top << " " << bottom;
    EXPECT_LE(std::abs(left - (panel.width() - 1 - right)), 4) << left << " " << right;
}

// Seven scenarios times two sides gives fourteen startups for each build.
TEST_P(PerBuild, EveryScenarioOpensWithTheViewingSidesArmyHeadquartersInView) {
    if (!test::HaveShippedGameData()) GTEST_SKIP() << "the game data has not been built";
    const BuildKind kind = GetParam();
    for (int scenario = 1; scenario <= 7; ++scenario)
        for (Word side : {kFrance, kCoalition}) {
            DialogScript script;
            // Captures by reference; the lambda runs inside shipped.Open, while scenario and side
            // still hold this iteration's values.
            script.options.push_back([&](TOptions& o) {
                o.ScenBtnClick(scenario);
                // SetSideBtn4 chooses solitaire France and SetSideBtn3 solitaire Coalition,
                // matching their captions.
                if (side == kFrance)
                    o.SetSideBtn4Click();
                else
                    o.SetSideBtn3Click();
                return Commence(o);
            });
            test::ShippedMainWindow shipped;
            ASSERT_TRUE(shipped.Open(kind)) << scenario;
            QApplication::processEvents();
            // ASSERT ends the whole test at the first startup whose side is not the one chosen.
            ASSERT_EQ(CurSide, side);
            // Searches army HQ slots 1 and 2; the last active one of this side wins, and 0 means
            // none was found.
            Word army = 0;
            for (Word a = 1; a <= 2; ++a)
                if (Game->ArmyHQ[a].Active && Game->ArmyHQ[a].Side == side) army = a;
            ASSERT_NE(army, 0) << scenario;
            const TArmy& hq = Game->ArmyHQ[army];
            // The headquarters hex must lie strictly inside the view; on failure, the message
            // gives the view origin ViewX, ViewY for comparison.
            EXPECT_TRUE(ui::HexStrictlyInside(hq.LX, hq.LY))
                << Game->ScenarioName.str() << " side " << side << ": headquarters at " << hq.LX
                << "," << hq.LY << ", view from " << ViewX << "," << ViewY;
            // Only one picture is kept: scenario 7 played as France.
            if (scenario == 7 && side == kFrance)
                test::SaveArtifact(shipped.w->grab().toImage(),
                                   std::string("opening_1805C_france_") + BuildName(kind) + ".png");
            shipped.Close();
        }
}

// BuildParamName names each instance, so failures show which build they came from.
INSTANTIATE_TEST_SUITE_P(Builds, PerBuild,
                         ::testing::Values(BuildKind::Standard, BuildKind::LowRes, BuildKind::XP),
                         test::BuildParamName);

// Hints and ranges are set at construction, so FormCreate is not needed here.
TEST_F(MainWindowTest, ToolButtonsHaveTheirHints) {
    TMarengard w(Profile());
    const std::pair<QWidget*, const char*> hints[] = {
        {w.EndOrdersBtn, "Next Phase"},     {w.FindArmyBtn, "Find Army"},
        {w.FindCorpsBtn, "Find Corps"},     {w.FindDvnBtn, "Find Division"},
        {w.FindCityBtn, "Find City"},       {w.LoadGameBtn, "Load Game"},
        {w.SaveGameBtn, "Save Game"},       {w.VictoryReportBtn, "Victory Status"},
        {w.ShowMapNamesBtn, "Show City Names"}, {w.ShowForcesBtn, "Show Forces"},
        {w.ShowHexGridBtn, "Show Grid"},    {w.ShowSupplyBtn, "Show Supply"},
        {w.PlaybackBtn, "Turn Playback"},   {w.BattlePlaybackBtn, "Battle Playback"},
    };
    // Each control's tooltip must match its hint exactly.
    for (const auto& [b, hint] : hints) EXPECT_EQ(b->toolTip().toStdString(), hint);
    EXPECT_EQ(w.SpeedBar->Min(), 0);
    // The speed bar runs from 0 to 8 and the progress bar from 0 to 24.
    EXPECT_EQ(w.SpeedBar->Max(), 8);
    EXPECT_EQ(w.ProgressBar->Min(), 0);
    EXPECT_EQ(w.ProgressBar->Max(), 24);
    EXPECT_EQ(w.LocationLabel->Text().toStdString(), "Location");
    EXPECT_EQ(w.DisplayPanel->size(), QSize(715, 92));
    EXPECT_EQ(w.BuildImage->size(), QSize(90, 90));
    // w is never shown, so isVisibleTo(&w) tests whether the image would be hidden once the window
    // shows.
    EXPECT_FALSE(w.BuildImage->isVisibleTo(&w));
    EXPECT_FALSE(w.BuildImage->isEnabled());
    // A second window in the LowRes profile has a narrower display panel.
    TMarengard lo(ProfileFor(BuildKind::LowRes));
    EXPECT_EQ(lo.DisplayPanel->size(), QSize(551, 92));
}

// The battle panel of a game played by e-mail: the log shows its lines and
// goes with the panel; "Continue" after a log hands on to the replay walk.
TEST_F(MainWindowTest, TheBattleLogAndItsContinueLiveOnTheBattlePanel) {
    DialogScript script;
    script.options.push_back(Commence);
    TMarengard w(Profile());
    ASSERT_TRUE(w.FormCreate());
    w.show();

    // Switches to the battle panel so that the log can become visible.
    w.SetDisplayPanel(kPanelBattle);
    w.ShowBattleLog({"France : Probe", "Battle ends in a draw"});
    EXPECT_TRUE(w.BattlePlaybackMemo->isVisible());
    EXPECT_EQ(w.BattlePlaybackMemo->Lines(),
              (QStringList{"France : Probe", "Battle ends in a draw"}));
    // A second log replaces the first rather than adding to it.
    w.ShowBattleLog({"Battle ends in a French victory"});
    EXPECT_EQ(w.BattlePlaybackMemo->Lines(), QStringList{"Battle ends in a French victory"});

    // Makes Continue visible, as the panel shows it after a log.
    w.ShowToolButton(ToolButton::BattlePlaybackDone, true);
    EXPECT_TRUE(w.BattlePlaybackDoneBtn->isVisible());
    // Clicking Continue must hide the button, the panel and the log, and must enable the PBEM
    // playback ticker.
    w.BattlePlaybackDoneBtn->click();
    EXPECT_FALSE(w.BattlePlaybackDoneBtn->isVisibleTo(&w));
    EXPECT_FALSE(w.BattlePanel->isVisible());
    EXPECT_FALSE(w.BattlePlaybackMemo->isVisibleTo(&w));
    EXPECT_TRUE(w.TickerEnabled(Ticker::PBEMBattlePlayback));
    // Turned off again so that no timer is left running after the test.
    w.SetTickerEnabled(Ticker::PBEMBattlePlayback, false);
}

// ---------------------------------------------------------------------------
// The options dialog.

TEST_F(MainWindowTest, OptionsDialogOpensWithNothingCheckedAndTheCaptions) {
    // The same size, frame and captions hold in every build; only the background picture differs,
    // and XP has none.
    for (BuildKind k : {BuildKind::Standard, BuildKind::LowRes, BuildKind::XP}) {
        TOptions o(ProfileFor(k));
        EXPECT_EQ(o.size(), QSize(637, 433));
        EXPECT_TRUE(o.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(o.HasBackgroundPicture(), k != BuildKind::XP);
        // No radio button starts checked; the count of 17 covers the groups listed in the comment.
        for (QRadioButton* b : o.findChildren<QRadioButton*>()) EXPECT_FALSE(b->isChecked());
        EXPECT_EQ(o.findChildren<QRadioButton*>().size(), 17);  // 8 games, 3 sides, 2 x 3 fog levels
        EXPECT_FALSE(o.CampaignBox->isEnabled());
        EXPECT_FALSE(o.CampaignBox->isChecked());
        // The PBEM name field starts hidden, holding the text PBEM_name.
        EXPECT_FALSE(o.SavedGameTxt->isVisibleTo(&o));
        EXPECT_EQ(o.SavedGameTxt->text().toStdString(), "PBEM_name");
        EXPECT_EQ(o.TitleLabel->Text().toStdString(),
                  "The Campaigns of La Marengard : 1805 and 1809");
        EXPECT_EQ(o.ScenCap2->Text().toStdString(),
                  "1809 : The Invasion of Bavaria  April 9th to 30th");
        EXPECT_EQ(o.ScenCap3->Text().toStdString(),
                  "1809 : Crisis on the Talvar  May 20th to July 6th");
        EXPECT_EQ(o.ScenCap5->Text().toStdString(), "1805 : Ulm and the Talvar Campaign");
        EXPECT_EQ(o.ScenCap6->Text().toStdString(), "1805 : (Variant) Early Russian Arrival");
        EXPECT_EQ(o.ScenCap9->Text().toStdString(), "Continue a saved game");
        // Only part of scenario 1's caption is checked.
        EXPECT_NE(o.ScenCap1->Text().indexOf("April 1st"), -1);
        EXPECT_EQ(o.CampaignCap->Text().toStdString(), "Campaign    (extended)");
        EXPECT_EQ(o.FogHeading->Text().toStdString(), "Fog of War");
        EXPECT_EQ(o.SideCap3->Text().toStdString(), "Solitaire Game : Coalition");
        EXPECT_EQ(o.SideCap4->Text().toStdString(), "Solitaire Game : France");
        EXPECT_EQ(o.SideCap2->Text().toStdString(), "PBEM Game : France");
        EXPECT_EQ(o.FrenchCap->Text().toStdString(), "French");
        EXPECT_EQ(o.CoalitionCap->Text().toStdString(), "Coalition");
        EXPECT_EQ(o.FrFogCap3->Text().toStdString(), "Full");
        EXPECT_EQ(o.CoFogCap2->Text().toStdString(), "Enemy");
        EXPECT_EQ(o.CoFogCap1->Text().toStdString(), "Minimal");
        EXPECT_EQ(o.NextScenBtn->Caption().toStdString(), "Commence");
        if (k == BuildKind::Standard) test::SaveArtifact(o.grab().toImage(), "options.png");
        if (k == BuildKind::XP) test::SaveArtifact(o.grab().toImage(), "options_xp.png");
    }
}

TEST_F(MainWindowTest, OptionsDialogShowsWhichRadioButtonIsChecked) {
    // On the dark picture a chosen button must be seen to be chosen, and an
    // unchosen one must be seen at all.
    for (BuildKind k : {BuildKind::Standard, BuildKind::XP}) {
        TOptions o(ProfileFor(k));
        o.show();
        // Grabs the dialog's own pixels under a button; mapTo gives the button's top-left corner
        // in the dialog's coordinates.
        const auto look = [&](QRadioButton* b) {
            return o.grab(QRect(b->mapTo(&o, QPoint(0, 0)), b->size())).toImage();
        };
        // Returns the highest grey level in the picture, from 0 to 255.
        const auto brightest = [](const QImage& img) {
            int best = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    best = std::max(best, qGray(img.pixel(x, y)));
            return best;
        };
        const QImage before = look(o.SetFrenchFogBtn3);
        // An unchecked button must have some pixel of grey 100 or more, or it cannot be seen on
        // the dark background.
        EXPECT_GE(brightest(before), 100) << "an unchecked button is hard to see";
        // Checking button 3 must change at least 10 pixels of its picture.
        o.SetFrenchFogBtnClick(3);
        const QImage after = look(o.SetFrenchFogBtn3);
        int differing = 0;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                if (before.pixel(x, y) != after.pixel(x, y)) ++differing;
        EXPECT_GE(differing, 10);
        // Choosing scenario 2 enables the campaign box, which must then be visible and must change
        // visibly when ticked.
        o.ScenBtnClick(2);
        const auto lookBox = [&] {
            return o.grab(QRect(o.CampaignBox->mapTo(&o, QPoint(0, 0)), o.CampaignBox->size()))
                .toImage();
        };
        const QImage boxBefore = lookBox();
        EXPECT_GE(brightest(boxBefore), 100) << "the enabled box is hard to see";
        o.CampaignBox->setChecked(true);
        EXPECT_NE(lookBox(), boxBefore);
        // The play-by-e-mail game's name can be read where it is typed.
        o.SetSideBtn2Click();
        const QImage name = o.grab(o.SavedGameTxt->geometry()).toImage();
        int light = 0, dark = 0;
        for (int y = 0; y < name.height(); ++y)
            for (int x = 0; x < name.width(); ++x) (qGray(name.pixel(x, y)) > 128 ? light : dark)++;
        EXPECT_GT(light, 20);
        EXPECT_GT(dark, 20);
        if (k == BuildKind::Standard) test::SaveArtifact(o.grab().toImage(), "options_chosen.png");
    }
}

TEST_F(MainWindowTest, OptionHandlersSetTheChoices) {
    // Starts from cleared globals, since the handlers write straight into them.
    ResetOptionChoices();
    TOptions o(Profile());
    o.ScenBtnClick(5);
    EXPECT_EQ(ScenarioChoice, 5);
    EXPECT_TRUE(o.ScenBtn5->isChecked());
    EXPECT_TRUE(o.CampaignBox->isEnabled());
    o.CampaignBox->setChecked(true);
    // Scenario 9 is the one captioned "Continue a saved game".
    o.ScenBtn9Click();
    EXPECT_EQ(ScenarioChoice, 9);
    EXPECT_TRUE(o.ScenBtn9->isChecked());
    EXPECT_FALSE(o.ScenBtn5->isChecked());
    EXPECT_TRUE(o.CampaignBox->isChecked());  // keeps its state
    o.SetSideBtn2Click();
    // The PBEM button gives SideChoice 4, Coalition solitaire gives 1 and French solitaire gives
    // 2; only PBEM shows the name field.
    EXPECT_EQ(SideChoice, 4);
    EXPECT_TRUE(o.SavedGameTxt->isVisibleTo(&o));
    o.SetSideBtn3Click();
    EXPECT_EQ(SideChoice, 1);
    EXPECT_FALSE(o.SavedGameTxt->isVisibleTo(&o));
    o.SetSideBtn4Click();
    EXPECT_EQ(SideChoice, 2);
    o.SetFrenchFogBtnClick(3);
    o.SetCoalitionFogBtnClick(1);
    EXPECT_EQ(FrenchFogChoice, 3);
    EXPECT_EQ(CoalitionFogChoice, 1);
    EXPECT_TRUE(o.SetFrenchFogBtn3->isChecked());
    EXPECT_TRUE(o.SetCoalitionFogBtn1->isChecked());
    EXPECT_TRUE(o.SetSideBtn4->isChecked());  // groups are separate
    o.NextScenBtnClick();
    // Commence closes the dialog with OK.
    EXPECT_EQ(o.result(), platform::mrOk);
}

TEST_F(MainWindowTest, EscapeAtTheOptionsEndsTheProgramCleanly) {
    DialogScript script;
    script.options.push_back([](TOptions& o) {
        // Escape is sent to the Commence button, and the dialog is expected to cancel rather than
        // press the button.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        o.show();
        QApplication::sendEvent(o.NextScenBtn, &esc);
        return o.result();
    });
    TMarengard w(Profile());
    // Cancelling at the options ends startup before Game or Map is created.
    EXPECT_FALSE(w.FormCreate());
    EXPECT_EQ(Game, nullptr);
    EXPECT_EQ(Map, nullptr);
}

TEST_F(MainWindowTest, CancelledFileDialogShowsTheOptionsAgainWithTheDefaults) {
    DialogScript script;
    script.options.push_back([](TOptions& o) {
        // Scenario 9 with French fog 3 leads to a file dialog, which the hook below cancels by
        // returning an empty name.
        o.ScenBtn9Click();
        o.SetFrenchFogBtnClick(3);
        return Commence(o);
    });
    // Records the choices present at the second showing; they are expected to be back at scenario
    // 1 and French fog 2, not the earlier picks.
    Word scenarioAtSecondShowing = 0, fogAtSecondShowing = 0;
    script.options.push_back([&](TOptions& o) {
        scenarioAtSecondShowing = ScenarioChoice;
        fogAtSecondShowing = FrenchFogChoice;
        return Commence(o);
    });
    int fileDialogs = 0;
    ScopedFileDialogHook files([&](platform::FileDialogKind, QWidget*) {
        ++fileDialogs;
        return QString();
    });
    TMarengard w(Profile());
    ASSERT_TRUE(w.FormCreate());
    EXPECT_EQ(script.optionsShown, 2);
    // One file dialog and two showings; the second showing's Commence starts the default scenario.
    EXPECT_EQ(fileDialogs, 1);
    EXPECT_EQ(scenarioAtSecondShowing, 1);
    EXPECT_EQ(fogAtSecondShowing, 2);
    EXPECT_EQ(Game->ScenarioName.str(), "1809");
}

TEST_F(MainWindowTest, MissingPictureIsNamedAndTheOptionsComeBack) {
    // Removing one picture makes loading fail during FormCreate.
    fs::remove(data.path() / "FrGdCav.bmp");
    DialogScript script;
    script.options.push_back(Commence);
    TMarengard w(Profile());
    EXPECT_FALSE(w.FormCreate());  // second showing: the player leaves
    EXPECT_EQ(script.optionsShown, 2);
    // Exactly one message is shown, and it names the missing file.
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_NE(script.messages[0].find("FrGdCav.bmp"), std::string::npos) << script.messages[0];
    EXPECT_EQ(Game, nullptr);
}

TEST_F(MainWindowTest, MissingScenarioIsNamedAndTheOptionsComeBack) {
    // With this scenario file removed, choosing scenario 4 gives one message naming 1809B. The
    // dialog then comes back, and its defaults start scenario 1.
    fs::remove(data.path() / "1809B.ADX");
    DialogScript script;
    script.options.push_back([](TOptions& o) {
        o.ScenBtnClick(4);
        return Commence(o);
    });
    script.options.push_back(Commence);
    TMarengard w(Profile());
    ASSERT_TRUE(w.FormCreate());
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_NE(script.messages[0].find("1809B"), std::string::npos) << script.messages[0];
    EXPECT_EQ(Game->ScenarioName.str(), "1809");
}

TEST_F(MainWindowTest, BadPBEMNameIsRefusedAndTheOptionsComeBack) {
    DialogScript script;
    script.options.push_back([](TOptions& o) {
        o.SetSideBtn2Click();
        // Autosave is refused as a PBEM name. After the message, the second showing has no script
        // and cancels, so FormCreate returns false.
        o.SavedGameTxt->setText("Autosave");
        return Commence(o);
    });
    TMarengard w(Profile());
    EXPECT_FALSE(w.FormCreate());
    EXPECT_EQ(script.optionsShown, 2);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_NE(script.messages[0].find("automatic save"), std::string::npos);
}

TEST_F(MainWindowTest, ExtendedCampaignFromTheDialog) {
    DialogScript script;
    script.options.push_back([](TOptions& o) {
        // Scenario 5 with the campaign box ticked and Coalition solitaire starts 1805U, which ends
        // in month 12 on day 5, with side 2 playing.
        o.ScenBtnClick(5);
        o.CampaignBox->setChecked(true);
        o.SetSideBtn3Click();
        return Commence(o);
    });
    TMarengard w(Profile());
    ASSERT_TRUE(w.FormCreate());
    EXPECT_EQ(Game->ScenarioName.str(), "1805U");
    EXPECT_EQ(Game->Conclude.Month, 12);
    EXPECT_EQ(Game->Conclude.Day, 5);
    EXPECT_EQ(CurSide, 2);
}

// ---------------------------------------------------------------------------
// Announcements.

TEST_F(MainWindowTest, AnnouncementCloseTimesBySpeed) {
    // FakeClock lets the hook move time on one unit at a time instead of waiting.
    FakeClock clock;
    DialogScript script;
    script.options.push_back(Commence);
    TMarengard w(Profile());
    ASSERT_TRUE(w.FormCreate());
    // Expected close times for Speeds 0 to 10: Speeds 2 to 5 give 1200, 800, 400 and 200, and
    // every other Speed gives 2000.
    const int want[] = {2000, 2000, 1200, 800, 400, 200, 2000, 2000, 2000, 2000, 2000};
    for (int speed = 0; speed <= 10; ++speed) {
        Game->Speed = static_cast<Word>(speed);
        int closedAt = -1;
        // A new hook for each Speed advances the clock one unit at a time until the announcement
        // sets a result, giving up at 5000.
        ScopedModalHook hook([&](QDialog& d) {
            const int start = clock.Now();
            while (d.result() == 0 && clock.Now() - start < 5000) clock.Advance(1);
            closedAt = clock.Now() - start;
            return d.result();
        });
        w.Announce(Announcement::OrdersArrived, "Davout has received his orders");
        // closedAt is the fake time from showing to closing.
        EXPECT_EQ(closedAt, want[speed]) << "Speed " << speed;
    }
}

TEST_F(MainWindowTest, AnnouncementsUseTheInstalledBlackletterFace) {
    // Debian's openly licensed blackletter face stands in for Old English Text MT.
    const QStringList families = QFontDatabase::families();
    if (families.contains("Old English Text MT"))
        GTEST_SKIP() << "the original face is installed";
    // test.sh installs it with everything else the tests use.
    ASSERT_TRUE(families.contains("Blankenburg_UNZ1A")) << "fonts-blankenburg is not installed";
    TMarengard w(Profile());
    TMessLost lost(&w, w.Background, 1);
    EXPECT_EQ(QFontInfo(lost.LabelEffect1->font()).family(), "Blankenburg_UNZ1A");
    EXPECT_EQ(QFontInfo(lost.LabelEffect1->font()).pixelSize(), 27);
    TMsgDialog box(&w, w.Background);
    EXPECT_EQ(QFontInfo(box.MsgTxt->font()).family(), "Blankenburg_UNZ1A");
}

TEST(GameFaces, EveryFaceResolvesToTheOriginalOrItsInstalledOpenStandIn) {
    // The window tests measure texts against their controls in these faces;
    // measured in another face the same texts would fit or not by chance.
    struct Face {
        const char* what;
        // The font as the game builds it, for example blackletter at 27.
        QFont font;
        const char* original;
        const char* standIn;  // the Debian package test.sh installs it from
    };
    const Face faces[] = {
        {"blackletter (fonts-blankenburg)", ui::BlackletterFont(27), "Old English Text MT",
         "Blankenburg_UNZ1A"},
        {"serif (fonts-liberation2)", ui::TimesFont(13), "Times New Roman", "Liberation Serif"},
        {"sans-serif (fonts-liberation2)", ui::SansFont(13, true), "MS Sans Serif",
         "Liberation Sans"},
    };
    const QStringList families = QFontDatabase::families();
    for (const Face& f : faces) {
        SCOPED_TRACE(f.what);
        const QString want = families.contains(f.original) ? f.original : f.standIn;
        EXPECT_EQ(QFontInfo(f.font).family(), want);
    }
}

TEST_F(MainWindowTest, SupplyAnnouncementsHoldTheScrolling) {
    FakeClock clock;
    TMarengard w(Profile());
    bool scrollingDuring = true;
    ScopedModalHook hook([&](QDialog& d) {
        // Records ScrollEnabled while the dialog shows. A supply capture turns scrolling off and
        // restores it afterwards, while a bridge demolition leaves it on.
        scrollingDuring = ScrollEnabled;
        while (d.result() == 0) clock.Advance(1);
        return d.result();
    });
    ScrollEnabled = true;
    w.Announce(Announcement::SupplyCapture, "Supplies captured at Ulm");
    EXPECT_FALSE(scrollingDuring);
    EXPECT_TRUE(ScrollEnabled);
    w.Announce(Announcement::BridgeDemolition, "Bridge prepared");
    EXPECT_TRUE(scrollingDuring);
}

TEST_F(MainWindowTest, DialogBackdropBlackensEveryPixelWhoseColumnPlusRowIsOdd) {
    TMarengard w(Profile());
    w.move(40, 30);
    // A gradient in each channel makes any moved pixel show: red is x mod 256, green y mod 256,
    // and blue 77.
    w.Background = QImage(936, 570, QImage::Format_RGB32);
    for (int y = 0; y < 570; ++y)
        for (int x = 0; x < 936; ++x) w.Background.setPixel(x, y, qRgb(x % 256, y % 256, 77));
    TMsgDialog box(&w, w.Background);
    // The box sits at (20, 74) from the window's position, and its backdrop is the background's
    // top-left 313 by 170 pixels.
    EXPECT_EQ(box.pos(), w.pos() + QPoint(20, 74));
    EXPECT_EQ(box.size(), QSize(313, 170));
    EXPECT_TRUE(box.windowFlags() & Qt::FramelessWindowHint);
    const QImage& back = box.Back->Picture();
    ASSERT_EQ(back.size(), QSize(313, 170));
    int wrong = 0;
    for (int y = 0; y < 170; ++y)
        for (int x = 0; x < 313; ++x) {
            // A checkerboard: pixels (1,0) and (0,1) must be black, while (0,0) and (1,1) must
            // copy the background.
            const QRgb want = (x + y) % 2 ? qRgb(0, 0, 0) : w.Background.pixel(x, y);
            if (back.pixel(x, y) != want) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(box.MsgTxt->geometry(), QRect(6, 6, 297, 127));
    EXPECT_EQ(box.OKBtn->geometry(), QRect(156, 139, 151, 24));
    EXPECT_EQ(box.OKBtn->Caption().toStdString(), "OK");
    box.MsgTxt->SetText("Weather is Clear");
    test::SaveArtifact(box.grab().toImage(), "message_dialog.png");

    FakeClock clock;
    // The lost-message box built with 3 has the same offset, a taller label and a running 400 ms
    // timer.
    TMessLost lost(&w, w.Background, 3);
    EXPECT_EQ(lost.pos(), w.pos() + QPoint(20, 74));
    EXPECT_EQ(lost.LabelEffect1->geometry(), QRect(6, 6, 297, 153));
    EXPECT_EQ(lost.Timer1->Interval(), 400);
    EXPECT_TRUE(lost.Timer1->Enabled());
}

TEST_F(MainWindowTest, MessageDialogWaitsForOK) {
    TMarengard w(Profile());
    std::string shown;
    ScopedModalHook hook([&](QDialog& d) {
        // dynamic_cast to a reference throws std::bad_cast if the dialog is of another type.
        auto& box = dynamic_cast<TMsgDialog&>(d);
        shown = box.MsgTxt->Text().toStdString();
        // The result is still 0 before OK, so the box waits for the button.
        EXPECT_EQ(box.result(), 0);
        box.OKBtnClick();
        return box.result();
    });
    MessageDialog("Weather is Rain");  // through the window interface
    EXPECT_EQ(shown, "");              // no window installed yet: nothing shown
    // Once the window is installed through SetWindow, the same call shows the box;
    // SetWindow(nullptr) uninstalls it before w goes out of scope.
    SetWindow(&w);
    MessageDialog("Weather is Rain");
    SetWindow(nullptr);
    EXPECT_EQ(shown, "Weather is Rain");
}

// ---------------------------------------------------------------------------
// Closing, loading and saving.

TEST_F(MainWindowTest, CloseDuringATickIsCarriedOutAfterTheTick) {
    DialogScript script;
    script.options.push_back(Commence);
    // Held by unique_ptr so the test can destroy the window at a chosen point and then check which
    // window is installed.
    auto w = std::make_unique<TMarengard>(Profile());
    ASSERT_TRUE(w->FormCreate());
    w->show();
    bool campaignAliveThroughStep = true;
    // The handler is replaced with a step that closes the window, pumps events and shows a
    // message, checking after each action that the campaign still exists.
    w->CampaignTicker->OnTimer = [&] {
        w->RunStep([&] {
            w->close();  // the player closes the window mid-step
            campaignAliveThroughStep &= Game != nullptr;
            w->ProcessMessages();  // the pump inside the step
            campaignAliveThroughStep &= Game != nullptr;
            Game->TurnNbr = 3;
            MessageDialog("Weather is Clear");
            campaignAliveThroughStep &= Game != nullptr;
        });
    };
    // Called directly rather than waiting for the timer to fire.
    w->CampaignTicker->OnTimer();
    EXPECT_TRUE(campaignAliveThroughStep);
    // After the step, the close is only pending; it is carried out once the events are processed.
    EXPECT_TRUE(w->ClosePending());
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->Closed());
    EXPECT_EQ(Game, nullptr);
    EXPECT_EQ(Map, nullptr);
    EXPECT_FALSE(w->CampaignTicker->Enabled());
    // Destroying the window leaves a quiet window installed, so Window() is not null.
    w.reset();
    EXPECT_EQ(Window() == nullptr, false);  // the quiet window is back
}

TEST_F(MainWindowTest, CloseOutsideAStepFreesTheCampaign) {
    DialogScript script;
    script.options.push_back(Commence);
    TMarengard w(Profile());
    ASSERT_TRUE(w.FormCreate());
    w.show();
    // The ticker is on when the window closes outside a step; the close must stop it and free Game
    // at once.
    w.CampaignTicker->SetEnabled(true);
    w.close();
    EXPECT_TRUE(w.Closed());
    EXPECT_EQ(Game, nullptr);
    EXPECT_FALSE(w.CampaignTicker->Enabled());
}

TEST_F(MainWindowTest, CloseFreesTheOpponentsMemoryAfterThePicturesAndBeforeTheCampaign) {
    DialogScript script;
    script.options.push_back(Commence);
    TMarengard w(Profile());
    ASSERT_TRUE(w.FormCreate());
    w.show();
    w.CampaignTicker->SetEnabled(true);
    int calls = 0;
    bool inOrder = false;
    // Records the state at the moment history is destroyed: the game and map still exist and the
    // game is over, the ticker is off, and the pictures are already freed.
    Hooks().DestroyHistory = [&] {
        ++calls;
        inOrder = Game != nullptr && Map != nullptr && Game->GameOver &&
                  !w.CampaignTicker->Enabled() && w.Background.isNull() &&
                  w.Pictures.MapBitmap.isNull();
    };
    w.close();
    // Called exactly once, in that order, with the campaign freed afterwards.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(Game, nullptr);
}

TEST_F(MainWindowTest, SaveAndLoadGameButtons) {
    DialogScript script;
    script.options.push_back(Commence);
    TMarengard w(Profile());
    ASSERT_TRUE(w.FormCreate());
    w.show();
    // The speed bar shows the scenario's Speed from the start.
    EXPECT_EQ(Game->Speed, 4);
    EXPECT_EQ(w.SpeedBar->Position(), 4);
    // Saved under a lower-case extension; the files then appear with the upper-case extensions
    // .ADX and .AMX.
    const std::string saved = (data.path() / "my campaign.adx").string();
    {
        ScopedFileDialogHook files(
            [&](platform::FileDialogKind k, QWidget*) {
                EXPECT_EQ(k, platform::FileDialogKind::Save);
                return QString::fromStdString(saved);
            });
        w.SaveGameBtnClick();
    }
    EXPECT_TRUE(fs::exists(data.path() / "my campaign.ADX"));
    EXPECT_TRUE(fs::exists(data.path() / "my campaign.AMX"));

    // Moving the bar writes Game->Speed straight away.
    w.SpeedBar->SetPosition(7);  // changed after the save
    EXPECT_EQ(Game->Speed, 7);
    {
        ScopedFileDialogHook files([&](platform::FileDialogKind k, QWidget*) {
            EXPECT_EQ(k, platform::FileDialogKind::Open);
            return QString::fromStdString(saved);
        });
        w.LoadGameBtnClick();
    }
    // Loading brings back the saved Speed of 4.
    EXPECT_EQ(Game->Speed, 4);
    EXPECT_TRUE(script.messages.empty());
    // The bar shows the loaded Speed; the ticker runs by the Speed table.
    EXPECT_EQ(w.SpeedBar->Position(), 4);
    EXPECT_EQ(w.CampaignTicker->Interval(), 100);

    // A cancelled dialog does nothing.
    Game->Speed = 9;
    {
        // An empty name from the open dialog leaves the game untouched, so Speed is still 9.
        ScopedFileDialogHook files([](platform::FileDialogKind, QWidget*) { return QString(); });
        w.LoadGameBtnClick();
    }
    EXPECT_EQ(Game->Speed, 9);

    // A play-by-e-mail game is refused with a message.
    data.WritePair("duel", [](TGame& g, TMap&) { g.PBEM = true; });
    {
        // A PBEM game written by WritePair is refused by the load button, with a message pointing
        // to "Continue a saved game".
        ScopedFileDialogHook files([&](platform::FileDialogKind, QWidget*) {
            return QString::fromStdString((data.path() / "duel.ADX").string());
        });
        w.LoadGameBtnClick();
    }
    EXPECT_EQ(Game->Speed, 9);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_NE(script.messages[0].find("Continue a saved game"), std::string::npos);

    // A save under a scenario's name is refused with a message, and the
    // scenario's files stay as they were.
    const auto scenario = fs::file_size(data.path() / "1809.ADX");
    const auto scenarioTime = fs::last_write_time(data.path() / "1809.ADX");
    {
        ScopedFileDialogHook files([&](platform::FileDialogKind, QWidget*) {
            // A lower-case name that matches a scenario is refused as well.
            return QString::fromStdString((data.path() / "1809.adx").string());
        });
        w.SaveGameBtnClick();
    }
    ASSERT_EQ(script.messages.size(), 2u);
    EXPECT_NE(script.messages[1].find("belongs to a scenario"), std::string::npos);
    EXPECT_EQ(fs::file_size(data.path() / "1809.ADX"), scenario);
    EXPECT_EQ(fs::last_write_time(data.path() / "1809.ADX"), scenarioTime);
}

TEST_F(MainWindowTest, StartUpFinishesWhatASaveKilledBetweenItsRenamesLeft) {
    // The killed save: its record is in place, its map still aside, the old
    // record kept; and a temporary file of another killed save.
    data.WritePair("mine");
    // A second pair with Speed 6 stands for the newer save.
    data.WritePair("newer", [](TGame& g, TMap&) { g.Speed = 6; });
    // Builds what a killed save leaves behind: the old record renamed to .old, the new record in
    // place, and the new map still named .part.
    fs::rename(data.path() / "mine.ADX", data.path() / "mine.ADX.old");
    fs::rename(data.path() / "newer.ADX", data.path() / "mine.ADX");
    fs::rename(data.path() / "newer.AMX", data.path() / "mine.AMX.part");
    { std::ofstream(data.path() / ".mine.ADX.part.Qw3rTy") << "half"; }
    DialogScript script;
    script.options.push_back(Commence);
    TMarengard w(Profile());
    ASSERT_TRUE(w.FormCreate());
    // After startup, the map has been moved into place as mine.AMX and every leftover is gone.
    EXPECT_FALSE(fs::exists(data.path() / "mine.AMX.part"));
    EXPECT_FALSE(fs::exists(data.path() / "mine.ADX.old"));
    EXPECT_FALSE(fs::exists(data.path() / ".mine.ADX.part.Qw3rTy"));
    EXPECT_TRUE(fs::exists(data.path() / "mine.AMX"));
}

// Names are stored in the Latin-1 code page; whatever window shows a text
// made from them shows the accented letters as they are written.
TEST_F(MainWindowTest, AccentedNamesReachTheAnnouncementAndTheMessageBoxAsWritten) {
    test::Campaign c;
    c.game = test::ZeroGame();
    c.map = test::ZeroMap();
    TGame& g = *c.game;
    // The whole map is clear terrain owned by side 2, with one town at (33, 7) whose name is
    // written in Latin-1.
    g.StartX = g.StartY = 1;
    g.EndX = kMapColumns;
    g.EndY = kMapRows;
    g.Sides[1].Fog = g.Sides[2].Fog = kFogEnemy;
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y) {
            (*c.map)(x, y).Terrain = kTerrainClear;
            (*c.map)(x, y).Side = 2;
        }
    TCities& town = g.Cities[12];
    town.Active = true;
    town.Side = 2;
    town.LX = 33;
    town.LY = 7;
    town.Name.set("Eggm\xfchl");  // Latin-1
    town.Spls = 100;
    town.SplyDice = 1;
    (*c.map)(33, 7).Terrain = kTerrainTown;
    // A leader whose name holds a Latin-1 accented letter; he leads corps 3 of side 1.
    g.Ldrs[2].Name.set("Mass\xe9na");
    g.CrpsHQ[3].Active = true;
    g.CrpsHQ[3].Side = 1;
    g.CrpsHQ[3].Leader = 2;
    // One side-1 division stands in the town hex, so control of the hex can change.
    TDivision& d = g.Dvn[1];
    d.Active = true;
    d.Side = 1;
    d.Crp = 3;
    d.LX = 33;
    d.LY = 7;
    d.Strngth = 10;
    d.TrType = kTroopInfantry;
    // Installs the campaign as the current one for the rest of the test.
    test::CampaignInstall installed(c);

    TMarengard w(Profile());
    WindowGuard shown(w);
    std::vector<QString> texts;
    ScopedModalHook hook([&](QDialog& dlg) {
        if (auto* m = dynamic_cast<TMsgDialog*>(&dlg)) texts.push_back(m->MsgTxt->Text());
        if (auto* a = dynamic_cast<TMessLost*>(&dlg)) texts.push_back(a->LabelEffect1->Text());
        return platform::mrOk;
    });
    test::ScriptedDice dice({{6, 4}, {6, 4}, {6, 0}, {6, 0}});
    test::DiceGuard dg(dice);
    // Resolves control at hex (33, 7). The two texts must come in this order, a supply capture and
    // then the fall of the town, with the Latin-1 letters shown as written.
    DetermineControl(33, 7, 33, 7);
    EXPECT_EQ(texts, (std::vector<QString>{QString::fromUtf8(u8"110 supplies captured by Masséna"),
                                           QString::fromUtf8(u8"Eggmühl has fallen to France.")}));

    // A file name reaches a message box the same way.
    texts.clear();
    {
        ScopedFileDialogHook files([&](platform::FileDialogKind, QWidget*) {
            // A file name with an accented letter that was never written to the folder; the one
            // message shown must contain it intact.
            return QString::fromStdString((data.path() / u8"Brünn.adx").string());
        });
        w.LoadGameBtnClick();
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].contains(QString::fromUtf8(u8"Brünn"))) << texts[0].toStdString();
}

TEST_F(MainWindowTest, ContinueASavedGameKeepsItsSides) {
    // A saved game with side 2 in control, French fog 3 and the date 1809-04-12.
    data.WritePair("later", [](TGame& g, TMap&) {
        g.Sides[2].Control = true;
        g.Sides[1].Fog = 3;
        g.Current = TDate{1809, 4, 12};
    });
    DialogScript script;
    script.options.push_back([](TOptions& o) {
        o.ScenBtn9Click();
        o.SetSideBtn2Click();  // ignored for a saved game
        return Commence(o);
    });
    ScopedFileDialogHook files([&](platform::FileDialogKind, QWidget*) {
        return QString::fromStdString((data.path() / "later.adx").string());
    });
    TMarengard w(Profile());
    ASSERT_TRUE(w.FormCreate());
    // The saved sides win over the dialog: CurSide 2, not PBEM, with fog and date as saved.
    EXPECT_EQ(CurSide, 2);
    EXPECT_FALSE(Game->PBEM);
    EXPECT_EQ(Game->Sides[1].Fog, 3);
    EXPECT_EQ(Game->Current.Day, 12);
}

}  // namespace
}  // namespace talvar

namespace talvar {
namespace {

// With the shipped data built, the untouched options dialog starts scenario 1.
TEST(ShippedData, UntouchedOptionsStartTheFirstScenarioInEveryBuild) {
    const std::filesystem::path gamedata = test::ShippedGameData();
    if (!std::filesystem::exists(gamedata / "1809.ADX") ||
        !std::filesystem::exists(gamedata / "1809map.bmp"))
        GTEST_SKIP() << "the game data has not been built into " << gamedata;
    // Points the game's folders at the shipped data for this test.
    test::FoldersGuardForUi folders(gamedata);
    for (BuildKind kind : {BuildKind::Standard, BuildKind::LowRes, BuildKind::XP}) {
        DialogScript script;
        script.options.push_back(Commence);
        TMarengard w(ProfileFor(kind));
        // On failure, shows the first message, if there is one, as the reason.
        ASSERT_TRUE(w.FormCreate()) << (script.messages.empty() ? "" : script.messages[0]);
        w.show();
        EXPECT_EQ(Game->ScenarioName.str(), "1809");
        EXPECT_EQ(CurSide, 1);
        EXPECT_TRUE(Game->Sides[1].Control);
        EXPECT_FALSE(Game->Sides[2].Control);
        EXPECT_EQ(Game->Sides[1].Fog, 2);
        EXPECT_EQ(Game->Sides[2].Fog, 2);
        EXPECT_FALSE(Game->PBEM);
        test::SaveArtifact(w.grab().toImage(),
                           std::string("main_window_data_") + BuildName(kind) + ".png");
        // This test has no fixture, so the window is closed and the hooks are reset by hand each
        // round, letting every build start afresh.
        w.close();
        ResetHooks();
    }
}

}  // namespace
}  // namespace talvar
