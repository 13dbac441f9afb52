// Scrolling: the key table, ScrollToHex's passes and jump, the overview click,
// edge scrolling, the overview marks, and the window's handlers with the
// quit question.
#include <QApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

#include "engine/records/globals.h"
#include "conduct/startup.h"
#include "engine/records/view_globals.h"
#include "platform/modal.h"
#include "tests/ui/ui_fixture.h"
#include "tests/ui/view_fixture.h"
#include "ui/window/map_view.h"
#include "ui/window/marengard.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/window/scrolling.h"

namespace talvar {
namespace {

namespace fx = test::fx;
using test::ViewTest;

class ScrollTest : public ViewTest {
protected:
    ScrollTest() {
        // Fixing the map's far ends makes the clamping limits known. For example, the rightmost
        // view column is 61, which is 76 + 1 - 16, and Down stops at row 14, which is 22 - 8.
        G().EndX = 76;
        G().EndY = 22;
    }
};

struct KeyCase {
    // The key, the starting view column and row, and the view expected after the key.
    int key, x, y, wantX, wantY;
};

class KeyTable : public ScrollTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTable, KeyMovesTheViewThenKeepsItInsideAndOdd) {
    const KeyCase& c = GetParam();
    ViewX = static_cast<Word>(c.x);
    ViewY = static_cast<Word>(c.y);
    // KeyScroll both moves and clamps, so one call must land exactly on the wanted view.
    ui::KeyScroll(c.key);
    EXPECT_EQ(ViewX, c.wantX);
    EXPECT_EQ(ViewY, c.wantY);
}

// The table shows Down moving 4 rows and Up 2, Left and Right 2 columns, Page keys 8 rows, and
// Home and End 16 columns. An even column ends one lower, as with key A at 20 giving 19.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTable,
    ::testing::Values(KeyCase{Qt::Key_Down, 21, 5, 21, 9},    // four rows down
                      KeyCase{Qt::Key_Up, 21, 9, 21, 7},      // two rows up
                      KeyCase{Qt::Key_Up, 21, 4, 21, 1},      // from row 4 straight to 1
                      KeyCase{Qt::Key_Up, 21, 3, 21, 1},
                      KeyCase{Qt::Key_Down, 21, 13, 21, 14},  // then pulled back to EndY - 8
                      KeyCase{Qt::Key_Left, 21, 5, 19, 5},
                      KeyCase{Qt::Key_Left, 4, 5, 1, 5},      // from column 4 to 1
                      KeyCase{Qt::Key_Left, 3, 5, 1, 5},
                      KeyCase{Qt::Key_Right, 21, 5, 23, 5},
                      KeyCase{Qt::Key_Right, 59, 5, 61, 5},   // 61 = EndX + 1 - 16
                      KeyCase{Qt::Key_Right, 61, 5, 61, 5},
                      KeyCase{Qt::Key_PageUp, 21, 13, 21, 5},
                      KeyCase{Qt::Key_PageUp, 21, 8, 21, 1},
                      KeyCase{Qt::Key_PageDown, 21, 5, 21, 13},
                      KeyCase{Qt::Key_PageDown, 21, 14, 21, 14},
                      KeyCase{Qt::Key_Home, 33, 5, 17, 5},
                      KeyCase{Qt::Key_Home, 15, 5, 1, 5},
                      KeyCase{Qt::Key_End, 21, 5, 37, 5},
                      KeyCase{Qt::Key_End, 61, 5, 59, 5},     // 60, made odd downwards
                      KeyCase{Qt::Key_A, 20, 5, 19, 5}));     // any key: even goes down one

TEST_F(ScrollTest, ScrollToHexStepsTwoHexesAPassUntilTheHexIsInside) {
    ViewX = 1;
    ViewY = 1;
    // The run carries the target hex, (40, 15), and counts its passes in steps.
    ui::ScrollToHexRun run{40, 15};
    std::vector<QPoint> views;
    while (!ui::ScrollToHexPass(run)) {
        // ClampView follows each pass that has not yet found the hex, as the window's repaint
        // does. The first such pass moves the view from (1, 1) to (3, 3).
        ui::ClampView();  // each pass is followed by a repaint
        views.push_back(QPoint(ViewX, ViewY));
    }
    ASSERT_FALSE(views.empty());
    EXPECT_EQ(views.front(), QPoint(3, 3));
    EXPECT_TRUE(ui::HexStrictlyInside(40, 15));
    // steps counts every pass, including the last one, which finds the hex strictly inside and
    // records no view.
    EXPECT_EQ(run.steps, static_cast<int>(views.size()) + 1);  // the last pass finds it inside
    EXPECT_EQ(QPoint(ViewX, ViewY), QPoint(25, 9));
}

// Column 1 is never strictly inside the view. After 36 passes the run jumps, placing the view at
// the target (1, 10), and a later ClampView leaves it there.
TEST_F(ScrollTest, HexInTheFirstColumnIsReachedByAJumpAfter36Passes) {
    ViewX = 21;
    ViewY = 5;
    ui::ScrollToHexRun run{1, 10};
    int passes = 0;
    while (!ui::ScrollToHexPass(run)) {
        ui::ClampView();
        ++passes;
        ASSERT_LT(passes, 100);
    }
    EXPECT_EQ(run.steps, 36);
    EXPECT_EQ(QPoint(ViewX, ViewY), QPoint(1, 10));
    ui::ClampView();
    EXPECT_EQ(QPoint(ViewX, ViewY), QPoint(1, 10));
}

TEST_F(ScrollTest, TargetsOffTheMapAreIgnored) {
    // Targets count only from 1 to EndX and from 1 to EndY inclusive. Column 0, column 77, row 0
    // and row 23 are each rejected.
    EXPECT_FALSE(ui::ScrollTargetValid(0, 5));
    EXPECT_FALSE(ui::ScrollTargetValid(77, 5));
    EXPECT_FALSE(ui::ScrollTargetValid(5, 0));
    EXPECT_FALSE(ui::ScrollTargetValid(5, 23));
    EXPECT_TRUE(ui::ScrollTargetValid(76, 22));
    EXPECT_TRUE(ui::ScrollTargetValid(1, 1));
}

TEST_F(ScrollTest, OverviewClickCentresTheView) {
    ViewX = 21;
    ViewY = 9;
    // Pixel coordinates divided by the scale give the hex, and the view is placed about it. For
    // example, (200, 60) at scale 4 is hex (50, 15), giving view (42, 11), which is 50 - 8 and 15
    // - 4.
    ui::JumpToOverviewPoint(0, 0, 4);
    EXPECT_EQ(QPoint(ViewX, ViewY), QPoint(1, 1));
    ui::JumpToOverviewPoint(200, 60, 4);  // hex (50, 15)
    EXPECT_EQ(QPoint(ViewX, ViewY), QPoint(42, 11));
    ui::JumpToOverviewPoint(303, 93, 4);  // hex (75, 23): pulled back to the last view
    EXPECT_EQ(QPoint(ViewX, ViewY), QPoint(61, 15));
    ViewCols = 13;
    ViewRows = 6;
    // With a 13x6 view, (150, 45) at scale 3 is hex (50, 15), giving (44, 12), which is 50 - 6 and
    // 15 - 3.
    ui::JumpToOverviewPoint(150, 45, 3);  // low-resolution scale: hex (50, 15)
    EXPECT_EQ(QPoint(ViewX, ViewY), QPoint(44, 12));
}

TEST_F(ScrollTest, EdgeScrollStepByDirection) {
    struct Case {
        int dir, x, y, wantX, wantY;
    };
    // Direction 1 goes up 2 rows, 2 goes right 2 columns, 3 goes down 2 rows, 4 goes left 2
    // columns, and 0 stays put. Near the edges, row 2 going up ends at 1, columns 58 east and 2
    // west stay still, and row 20 going south is pulled to 15.
    const Case cases[] = {
        {1, 21, 9, 21, 7},  {1, 21, 2, 21, 1},  {2, 21, 9, 23, 9},  {2, 57, 9, 59, 9},
        {2, 58, 9, 58, 9},  {3, 21, 9, 21, 11}, {3, 21, 20, 21, 15}, {4, 21, 9, 19, 9},
        {4, 2, 9, 2, 9},    {0, 21, 9, 21, 9},
    };
    for (const Case& c : cases) {
        ScrollDir = static_cast<Word>(c.dir);
        ViewX = static_cast<Word>(c.x);
        ViewY = static_cast<Word>(c.y);
        ui::EdgeScrollStep();
        EXPECT_EQ(QPoint(ViewX, ViewY), QPoint(c.wantX, c.wantY)) << c.dir << " " << c.x;
    }
}

TEST_F(ScrollTest, OverviewMarksTheViewingSidesCorpsAndTheView) {
    ViewX = 5;
    ViewY = 3;
    // At scale 4, each French corps gets a blue 4x4 square at its hex times 4.
    auto marks = ui::OverviewCorpsMarks(4);
    ASSERT_EQ(marks.size(), 2u);  // the two French corps
    const TCorps& c1 = G().CrpsHQ[fx::kFrCorps1];
    EXPECT_EQ(marks[0].square, QRect(c1.LX * 4, c1.LY * 4, 4, 4));
    EXPECT_EQ(marks[0].color, QColor(0, 0, 255));
    // Under fog 3, the reported position is used instead: corps 1 at (30, 7) becomes (90, 21) at
    // scale 3. Corps 2, with ReportedX 0, gets no mark.
    SetFog(3);
    G().CrpsHQ[fx::kFrCorps1].ReportedX = 30;
    G().CrpsHQ[fx::kFrCorps1].ReportedY = 7;
    G().CrpsHQ[fx::kFrCorps2].ReportedX = 0;  // nothing reported yet
    marks = ui::OverviewCorpsMarks(3);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].square, QRect(90, 21, 3, 3));
    CurSide = kCoalition;
    SetFog(1);
    marks = ui::OverviewCorpsMarks(4);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].color, QColor(255, 255, 255));
    // The view at (5, 3) gives corners at 4 times (5, 3) and at 4 times (21, 11). That makes the
    // frame 64 wide and 32 high at scale 4.
    EXPECT_EQ(ui::OverviewFrame(4),
              (std::vector<QPoint>{{20, 12}, {84, 12}, {84, 44}, {20, 44}}));
    CurSide = 0;
    // With CurSide 0, no corps is marked.
    EXPECT_TRUE(ui::OverviewCorpsMarks(4).empty());
}

// --- The window's handlers -----------------------------------------------

int Commence(ui::TOptions& o) {
    // Presses the options dialog's next-scenario button and returns the dialog's result, so
    // opening the window needs no person.
    o.NextScenBtnClick();
    return o.result();
}

class ScrollWindowTest : public ::testing::Test {
protected:
    ScrollWindowTest() {
        // The pace wait is replaced by a recorder, so each pause is logged in waits_ instead of
        // slept. The destructor puts back the previous wait and resets the hooks.
        oldWait_ = ui::SetPaceWait([this](int ms) { waits_.push_back(ms); });
    }
    ~ScrollWindowTest() override {
        ui::SetPaceWait(oldWait_);
        ResetHooks();
    }
    std::unique_ptr<ui::TMarengard> Open() {
        // While FormCreate runs, this hook answers the options dialog through Commence and any
        // other dialog with mrOk. It ends when Open returns, so each test installs its own hook.
        platform::ScopedModalHook hook([](QDialog& d) -> int {
            if (auto* o = dynamic_cast<ui::TOptions*>(&d)) return Commence(*o);
            return platform::mrOk;
        });
        auto w = std::make_unique<ui::TMarengard>(Profile());
        EXPECT_TRUE(w->FormCreate());
        w->show();
        return w;
    }
    test::UiDataFolder data_;
    test::ViewGlobalsGuard views_;
    ui::PaceWait oldWait_;
    std::vector<int> waits_;
};

TEST_F(ScrollWindowTest, ScrollToHexIsPacedAndIgnoresTargetsOffTheMap) {
    auto w = Open();
    ViewX = 21;
    ViewY = 9;
    // Off-map targets are rejected before any pass, so there are no waits and the view stays at
    // (21, 9).
    w->ScrollToHex(0, 10);
    w->ScrollToHex(77, 10);
    w->ScrollToHex(10, 23);
    EXPECT_TRUE(waits_.empty());
    EXPECT_EQ(QPoint(ViewX, ViewY), QPoint(21, 9));
    // The target is already inside the view, so there is one pass and one 50 ms pause.
    w->ScrollToHex(25, 12);  // already inside: one pass, one pause, one repaint
    EXPECT_EQ(waits_, std::vector<int>{50});
    waits_.clear();
    w->ScrollToHex(1, 12);  // never strictly inside: 36 passes, then the jump
    EXPECT_EQ(waits_.size(), 36u);
    EXPECT_EQ(QPoint(ViewX, ViewY), QPoint(1, 12));  // the jump; the view may start before StartX
    w->close();
}

TEST_F(ScrollWindowTest, EdgePanelsScrollOnlyWhileAllowed) {
    auto w = Open();
    // While scrolling is not allowed, entering a panel sets no direction and leaves the ticker
    // stopped.
    ScrollEnabled = false;
    w->ScrollPanelEnter(ui::kScrollEast);
    EXPECT_EQ(ScrollDir, 0);
    EXPECT_FALSE(w->ScrollTicker->Enabled());
    ScrollEnabled = true;
    w->ScrollPanelEnter(ui::kScrollEast);
    EXPECT_EQ(ScrollDir, ui::kScrollEast);
    EXPECT_TRUE(w->ScrollTicker->Enabled());
    ViewX = 21;
    // One tick moves the view east 2 columns, from 21 to 23.
    w->ScrollTickerTimer();
    EXPECT_EQ(ViewX, 23);
    w->ScrollPanelLeave();
    EXPECT_EQ(ScrollDir, 0);
    EXPECT_FALSE(w->ScrollTicker->Enabled());
    // The north panel's own mouse handlers must route to the same enter and leave behaviour.
    ASSERT_TRUE(w->ScrollNorthPanel->OnMouseEnter);
    w->ScrollNorthPanel->OnMouseEnter();
    EXPECT_EQ(ScrollDir, ui::kScrollNorth);
    w->ScrollNorthPanel->OnMouseLeave();
    EXPECT_FALSE(w->ScrollTicker->Enabled());
    w->close();
}

TEST_F(ScrollWindowTest, OverviewClickAndKeysMoveTheView) {
    auto w = Open();
    // Clicking overview pixel (0, 0) lands on column 1 and row 1.
    w->JumpMapMouseDown(Qt::LeftButton, 0, 0);
    EXPECT_EQ(QPoint(ViewX, ViewY), QPoint(1, 1));  // the map drawing keeps column 1
    ViewX = 21;
    ViewY = 5;
    // Down is handled, moving row 5 to 9, and it starts the key pause.
    EXPECT_TRUE(w->FormKeyDown(Qt::Key_Down, Qt::NoModifier));
    EXPECT_EQ(ViewY, 9);
    EXPECT_TRUE(w->KeyPauseActive());
    // A key in the pause is held, and carried out when the pause ends.
    w->FormKeyDown(Qt::Key_Up, Qt::NoModifier);
    EXPECT_EQ(ViewY, 9);
    // The first EndKeyPause applies the held Up, from 9 to 7. The second ends that key's own
    // pause.
    w->EndKeyPause();
    EXPECT_EQ(ViewY, 7);
    w->EndKeyPause();
    // Any other key repaints and pauses too.
    EXPECT_FALSE(w->FormKeyDown(Qt::Key_A, Qt::NoModifier));
    EXPECT_TRUE(w->KeyPauseActive());
    w->close();
}

TEST_F(ScrollWindowTest, KeysPressedDuringThePauseAreAllCarriedOutInTurn) {
    auto w = Open();
    ViewX = 21;
    ViewY = 5;
    w->FormKeyDown(Qt::Key_Down, Qt::NoModifier);   // 9, then the pause
    w->FormKeyDown(Qt::Key_Right, Qt::NoModifier);  // held
    w->FormKeyDown(Qt::Key_Right, Qt::NoModifier);  // held
    w->FormKeyDown(Qt::Key_Up, Qt::NoModifier);     // held
    EXPECT_EQ(QPoint(ViewX, ViewY), QPoint(21, 9));
    // Held keys are applied first in, first out, one per EndKeyPause, each starting a new pause.
    // After the last held key's pause ends, no pause remains.
    w->EndKeyPause();  // one held key per pause, each with a pause of its own
    EXPECT_EQ(QPoint(ViewX, ViewY), QPoint(23, 9));
    EXPECT_TRUE(w->KeyPauseActive());
    w->EndKeyPause();
    EXPECT_EQ(QPoint(ViewX, ViewY), QPoint(25, 9));
    w->EndKeyPause();
    EXPECT_EQ(QPoint(ViewX, ViewY), QPoint(25, 7));
    w->EndKeyPause();
    EXPECT_FALSE(w->KeyPauseActive());
    EXPECT_EQ(QPoint(ViewX, ViewY), QPoint(25, 7));
    w->close();
}

TEST_F(ScrollWindowTest, EscapeDuringThePauseAsksOnlyAfterTheKeysBeforeIt) {
    auto w = Open();
    std::vector<QString> boxes;
    platform::ScopedModalHook hook([&](QDialog& d) -> int {
        if (auto* box = dynamic_cast<QMessageBox*>(&d)) {
            boxes.push_back(box->text());
            return QMessageBox::No;
        }
        return platform::mrOk;
    });
    ViewX = 21;
    ViewY = 5;
    w->FormKeyDown(Qt::Key_Down, Qt::NoModifier);
    w->FormKeyDown(Qt::Key_Escape, Qt::NoModifier);
    w->FormKeyDown(Qt::Key_Right, Qt::NoModifier);
    EXPECT_TRUE(boxes.empty());
    // Escape waited behind the Down key's pause. Answering No runs the held Right at once, from 21
    // to 23, and leaves a pause running and the window open.
    w->EndKeyPause();  // the question, answered No; the key after it follows at once
    EXPECT_EQ(boxes, std::vector<QString>{"Are you sure you want to quit?"});
    EXPECT_EQ(QPoint(ViewX, ViewY), QPoint(23, 9));
    EXPECT_TRUE(w->KeyPauseActive());
    EXPECT_FALSE(w->Closed());
    w->close();
}

TEST_F(ScrollWindowTest, EscapeAndNoLeavesEverythingAsItWas) {
    auto w = Open();
    std::vector<QString> boxes;
    int answer = QMessageBox::No;
    platform::ScopedModalHook hook([&](QDialog& d) -> int {
        if (auto* box = dynamic_cast<QMessageBox*>(&d)) {
            boxes.push_back(box->text());
            // Only the quit question gets the changeable answer. Every other box is answered Ok.
            return box->text() == "Are you sure you want to quit?" ? answer : QMessageBox::Ok;
        }
        return platform::mrOk;
    });
    ViewX = 21;
    ViewY = 5;
    w->CampaignTicker->SetEnabled(true);
    const QImage before = w->Background;
    // Answering No must leave the view, the campaign ticker, the pause state and the background
    // just as they were.
    w->FormKeyDown(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(boxes, std::vector<QString>{"Are you sure you want to quit?"});
    EXPECT_EQ(QPoint(ViewX, ViewY), QPoint(21, 5));
    EXPECT_TRUE(w->CampaignTicker->Enabled());
    EXPECT_FALSE(w->Closed());
    EXPECT_FALSE(w->KeyPauseActive());
    EXPECT_EQ(w->Background, before);
    answer = QMessageBox::Yes;
    w->FormKeyDown(Qt::Key_Escape, Qt::NoModifier);
    // The three boxes are the first question, the second question, and the farewell message shown
    // after Yes.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[2], "Leaving La Marengard.");
    EXPECT_FALSE(w->CampaignTicker->Enabled());
    // After Yes, the window is closed only once events run after the key's handling, so Closed is
    // checked after processEvents.
    QApplication::processEvents();  // the close is carried out once the key's step is over
    EXPECT_TRUE(w->Closed());
}

}  // namespace
}  // namespace talvar
