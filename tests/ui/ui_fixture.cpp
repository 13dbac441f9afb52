/*
 * Support code for the window tests. FakeClock installs itself as the UI's timer source for its
 * lifetime and hands out timers that fire only when Advance moves its millisecond count.
 * UiDataFolder writes scenario, connection, history and generated BMP picture files into a folder,
 * and FoldersGuardForUi points the game's data and work folders elsewhere until it is destroyed.
 * ExpectControlsFitApart checks a panel's layout recursively. ShippedMainWindow and
 * RunDayToNextOrders open the main window on the built data and spin the real event loop until the
 * next orders phase, or fail when nothing changes.
 */
#include "tests/ui/ui_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QListWidget>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>

#include "engine/records/gamefiles.h"
#include "engine/records/globals.h"
#include "conduct/order_entry.h"
#include "conduct/startup.h"
#include "platform/controls.h"
#include "platform/labels.h"
#include "platform/panels.h"
#include "ui/pictures/game_pictures.h"

namespace talvar::test {

// A timer that adds itself to its clock's list on construction and removes itself on destruction;
// `due` is the clock time of its next firing. The destructor tests `clock` because a FakeClock
// that dies first nulls it.
struct FakeClock::Entry final : ui::PlainTimer {
    FakeClock* clock;
    int interval = 1000;
    bool enabled = false;
    int due = 0;
    explicit Entry(FakeClock* c) : clock(c) { clock->timers_.push_back(this); }
    ~Entry() override {
        if (clock) std::erase(clock->timers_, this);
    }
    // Restarts the countdown from the current time even while disabled, so 250 set at time 100
    // makes the timer due at 350.
    void SetInterval(int ms) override {
        interval = ms;
        due = clock->now_ + ms;
    }
    int Interval() const override { return interval; }
    void SetEnabled(bool e) override {
        // Only a false-to-true change restarts the countdown, so enabling a running timer again
        // does not postpone it.
        if (e && !enabled) due = clock->now_ + interval;
        enabled = e;
    }
    bool Enabled() const override { return enabled; }
};

FakeClock::FakeClock() : previous_(ui::SetTimerSource(this)) {}

FakeClock::~FakeClock() {
    ui::SetTimerSource(previous_);
    // Timers may outlive the clock; clearing their pointer keeps their destructors away from the
    // destroyed list.
    for (Entry* e : timers_) e->clock = nullptr;
}

std::unique_ptr<ui::PlainTimer> FakeClock::Make() { return std::make_unique<Entry>(this); }

// Steps one millisecond at a time, so a timer fires at each multiple of its interval: enabled at 0
// with interval 300, advancing 1000 fires it at 300, 600 and 900. A timer whose interval is zero
// or less never fires.
void FakeClock::Advance(int ms) {
    for (int i = 0; i < ms; ++i) {
        ++now_;
        // A copy, because a callback may create or destroy timers and so change `timers_` during
        // the walk.
        const std::vector<Entry*> due = timers_;
        for (Entry* e : due) {
            // Skips a timer destroyed by an earlier callback within the same millisecond.
            if (std::find(timers_.begin(), timers_.end(), e) == timers_.end()) continue;
            if (e->enabled && e->interval > 0 && now_ >= e->due) {
                // The next due time is set before the callback, so any SetInterval or SetEnabled
                // the callback makes takes precedence.
                e->due = now_ + e->interval;
                if (e->OnTimer) e->OnTimer();
            }
        }
    }
}

UiDataFolder::UiDataFolder() {
    for (const char* b : {"1809", "1809E", "1809A", "1809B", "1805U", "1805R", "1805C"})
        WritePair(b);
    WriteConnections();
    WriteHistories();
    WritePictures();
}

namespace {

void SaveBmp(const QImage& img, const std::filesystem::path& p) {
    img.save(QString::fromStdString(p.string()), "BMP");
}

// Checkerboard of `cell`-sized squares: `b` where the sum of the cell's column and row is even,
// `a` where it is odd. Cells at the right and bottom edges are clipped: a width of 4232 with cell
// 54 gives 78 whole columns and a last one 20 pixels wide.
QImage Pattern(int w, int h, QColor a, QColor b, int cell) {
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    for (int y = 0; y < h; y += cell)
        for (int x = 0; x < w; x += cell)
            p.fillRect(x, y, cell, cell, ((x / cell + y / cell) % 2) ? a : b);
    return img;
}

}  // namespace

void UiDataFolder::WritePictures() const {
    // A green country with a blue river across it, so the view shows something.
    QImage map = Pattern(4232, 1460, QColor(120, 160, 90), QColor(110, 150, 80), 54);
    {
        // The painter is scoped so that it finishes drawing before the image is saved.
        QPainter p(&map);
        p.setPen(QPen(QColor(40, 80, 200), 12));
        p.drawLine(0, 1200, 4232, 700);
    }
    SaveBmp(map, path() / ui::kMapPictureFile);
    SaveBmp(Pattern(304, 94, QColor(100, 140, 80), QColor(90, 130, 70), 4),
            path() / "JumpMap2.bmp");
    SaveBmp(Pattern(232, 82, QColor(100, 140, 80), QColor(90, 130, 70), 3),
            path() / "JumpMapLo.bmp");
    // `n` is how many names are read from the array, so each count passed below must not exceed
    // that array's length.
    auto icons = [&](const char* const* names, int n, QColor c) {
        for (int i = 0; i < n; ++i) SaveBmp(Pattern(64, 64, c, c.darker(), 8), path() / names[i]);
    };
    icons(ui::kAustrianIconFiles, 13, QColor(230, 230, 230));
    icons(ui::kFrenchIconFiles, 14, QColor(40, 60, 200));
    icons(ui::kRussianIconFiles, 7, QColor(40, 140, 40));
}

// The current folders are captured in the initialiser list, before anything is changed, so the
// destructor can restore them.
FoldersGuardForUi::FoldersGuardForUi(const std::filesystem::path& folder)
    : data_(DataFolder()), work_(WorkFolder()) {
    SetDataFolder(folder);
    // Anything the game writes goes to the scratch folder, never beside the
    // data nor loose into the system's temporary folder.
    SetWorkFolder(scratch_.path());
}

FoldersGuardForUi::~FoldersGuardForUi() {
    SetDataFolder(data_);
    SetWorkFolder(work_);
}

// Any kind other than LowRes and XP maps to "standard".
const char* BuildName(BuildKind kind) {
    switch (kind) {
        case BuildKind::LowRes: return "lo";
        case BuildKind::XP: return "xp";
        default: return "standard";
    }
}

// Used as a gtest name generator, so parameterised tests are named after the build.
std::string BuildParamName(const ::testing::TestParamInfo<BuildKind>& info) {
    return BuildName(info.param);
}

void ExpectControlsFitApart(QWidget* panel, const std::string& name) {
    std::vector<QWidget*> shown;
    // Only direct children are collected; panels inside are checked by the recursive call further
    // down.
    for (QWidget* c : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisibleTo(panel)) shown.push_back(c);
    ASSERT_FALSE(shown.empty()) << name;
    auto what = [&](QWidget* c) {
        QString text;
        // A widget that is both a label and a button shows its button text.
        if (auto* l = dynamic_cast<platform::LabelEffect*>(c)) text = l->Text();
        if (auto* b = dynamic_cast<QAbstractButton*>(c)) text = b->text();
        const QRect g = c->geometry();
        return name + " '" + text.toStdString() + "' at " + std::to_string(g.x()) + "," +
               std::to_string(g.y()) + " " + std::to_string(g.width()) + "x" +
               std::to_string(g.height());
    };
    std::vector<QWidget*> controls;
    for (QWidget* c : shown) {
        EXPECT_TRUE(panel->rect().contains(c->geometry())) << what(c);
        // A picture or panel exactly covering the panel counts as its ground. It is left out of
        // the overlap check but still has its text checked, and a panel ground is still searched
        // recursively.
        const bool ground = c->geometry() == panel->rect() &&
                            (dynamic_cast<platform::ImageBox*>(c) || dynamic_cast<platform::Panel*>(c));
        if (!ground) controls.push_back(c);
        if (auto* l = dynamic_cast<platform::LabelEffect*>(c)) {
            // A label draws its text two pixels inside its edges.
            const QFontMetrics m(l->font());
            // Wrapped text is measured in the label's width less 4 (two pixels on each side) and
            // in a very tall box, so only the height it needs limits it.
            if (l->WordWrap())
                EXPECT_LE(m.boundingRect(QRect(0, 0, l->width() - 4, 10000), Qt::TextWordWrap, l->Text())
                              .height(),
                          l->height())
                    << what(c);
            else {
                EXPECT_LE(m.horizontalAdvance(l->Text()), l->width() - 4) << what(c);
                EXPECT_LE(m.height(), l->height()) << what(c);
            }
        } else if (auto* box = dynamic_cast<QCheckBox*>(c)) {
            // A check box's size hint already includes its indicator, so the whole hint must fit.
            EXPECT_LE(box->sizeHint().width(), box->width()) << what(c);
        } else if (auto* b = dynamic_cast<QAbstractButton*>(c)) {
            // A caption needs 8 pixels beyond its text width, four on each side.
            EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()), b->width() - 8) << what(c);
        } else if (auto* list = dynamic_cast<QListWidget*>(c)) {
            // Check boxes take about a row's height before the text.
            const int room = list->viewport()->width() -
                             (dynamic_cast<platform::CheckListBox*>(c) ? 24 : 4);
            // In a 200-pixel check list viewport, every row's text may be at most 176 pixels wide.
            for (int r = 0; r < list->count(); ++r)
                EXPECT_LE(QFontMetrics(list->font()).horizontalAdvance(list->item(r)->text()), room)
                    << what(c) << " row '" << list->item(r)->text().toStdString() << "'";
        } else if (dynamic_cast<platform::Panel*>(c)) {
            ExpectControlsFitApart(c, name + " > panel");
        }
    }
    // Each unordered pair is checked once; rectangles that only share an edge do not intersect.
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                << what(controls[i]) << " overlaps " << what(controls[j]);
}

// True only when both files are present in the built game data.
bool HaveShippedGameData() {
    return std::filesystem::exists(ShippedGameData() / "1809.ADX") &&
           std::filesystem::exists(ShippedGameData() / "1809map.bmp");
}

// Created on every call; an existing folder is left as it is.
std::filesystem::path ArtifactsFolder() {
    const std::filesystem::path p = std::filesystem::path(TALVAR_BINARY_DIR) / "artifacts";
    std::filesystem::create_directories(p);
    return p;
}

void SaveArtifact(const QImage& image, const std::string& name) {
    image.save(QString::fromStdString((ArtifactsFolder() / name).string()), "PNG");
}

// The folders are switched before the window is built, so the window reads the built data. On
// failure, `folders` and `w` stay set and Close clears them.
bool ShippedMainWindow::Open(BuildKind kind) {
    folders = std::make_unique<FoldersGuardForUi>(ShippedGameData());
    w = std::make_unique<ui::TMarengard>(ProfileFor(kind));
    if (!w->FormCreate()) return false;
    w->show();
    return true;
}

void ShippedMainWindow::Close() {
    if (w) {
        // Tickers are stopped before closing, so none fires during teardown. A second Close skips
        // this block and only resets the folders and hooks.
        for (int t = 0; t < kTickerCount; ++t) w->SetTickerEnabled(static_cast<Ticker>(t), false);
        w->close();
        w.reset();
    }
    folders.reset();
    ResetHooks();
    ResetOrderHooks();
}

namespace {

// What a running day changes as it goes on.
struct DayProgress {
    // The defaulted equality compares every field, including each ticker's enabled flag and
    // interval.
    Word pulse, mode, day, battle;
    std::array<std::pair<bool, int>, kTickerCount> tickers;
    bool operator==(const DayProgress&) const = default;
};

DayProgress ProgressOf(const ui::TMarengard& w) {
    // Read from the game's globals and the window's tickers; any difference between two calls
    // counts as progress.
    DayProgress p{Pulse, GameMode, Game->DayNbr, Game->CurBattle, {}};
    for (int t = 0; t < kTickerCount; ++t)
        p.tickers[t] = {w.TickerEnabled(static_cast<Ticker>(t)),
                        w.TickerInterval(static_cast<Ticker>(t))};
    return p;
}

}  // namespace

void RunDayToNextOrders(ui::TMarengard& w, const std::function<void()>& eachSpin) {
    w.SpeedBar->SetPosition(8);
    // Speed position 8 must give the campaign ticker a 1 ms interval, or the loop below would run
    // slowly.
    EXPECT_EQ(w.CampaignTicker->Interval(), 1);
    w.EndOrdersBtn->click();
    EXPECT_EQ(GameMode, kModeMovement);
    EXPECT_TRUE(w.CampaignTicker->Enabled());
    // A day that moves changes something within a few turns of the loop.
    // While a ticker runs, each turn waits for the next event; with none
    // running the day waits on the test, and the turns do not wait.
    constexpr int kStillTurns = 10000;
    DayProgress last = ProgressOf(w);
    int still = 0;
    while (GameMode != kModeOrders && still < kStillTurns) {
        const bool ticking = std::any_of(last.tickers.begin(), last.tickers.end(),
                                         [](const auto& t) { return t.first && t.second > 0; });
        // With a positive-interval ticker enabled, a timer event is coming, so waiting is bounded.
        // Without one, AllEvents returns at once, letting the still counter reach its limit
        // instead of blocking forever.
        QApplication::processEvents(ticking ? QEventLoop::WaitForMoreEvents
                                            : QEventLoop::AllEvents);
        if (eachSpin) eachSpin();
        const DayProgress now = ProgressOf(w);
        // Any change resets the count, so only 10000 unchanged turns in a row stop the loop.
        still = now == last ? still + 1 : 0;
        last = now;
    }
    ASSERT_EQ(GameMode, kModeOrders) << "the day stopped: nothing changed over " << kStillTurns
                                     << " turns of the event loop";
}

}  // namespace talvar::test
