// Helpers for the window tests: a hand-stepped clock for the dialogs'
// timers, a data folder with scenario files and pictures, and the artifacts
// folder for screenshots.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/records/build_profile.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/shipped_scenario.h"
#include "tests/support/startup_fixture.h"
#include "ui/window/game_timer.h"
#include "ui/window/marengard.h"

namespace talvar::test {

// Timers that tick only when the test advances the clock.
class FakeClock final : public ui::TimerSource {
public:
    FakeClock();
    ~FakeClock() override;
    std::unique_ptr<ui::PlainTimer> Make() override;
    // Moves the clock on by `ms`, one millisecond at a time, firing due timers.
    void Advance(int ms);
    int Now() const { return now_; }

    struct Entry;

private:
    ui::TimerSource* previous_;
    int now_ = 0;
    std::vector<Entry*> timers_;
    friend struct Entry;
};

// A folder with the seven scenarios, the connection file, the history files
// and every picture.
class UiDataFolder : public StartupFolder {
public:
    UiDataFolder();
    void WritePictures() const;
};

// Points the data folder at a folder and the work folder, where the game
// writes its saves, at a scratch folder of its own, for its lifetime; the
// scratch folder is removed at the end.
class FoldersGuardForUi {
public:
    explicit FoldersGuardForUi(const std::filesystem::path& folder);
    ~FoldersGuardForUi();
    FoldersGuardForUi(const FoldersGuardForUi&) = delete;
    FoldersGuardForUi& operator=(const FoldersGuardForUi&) = delete;

private:
    std::filesystem::path data_, work_;
    TempFolder scratch_;
};

// A build's short name in test and screenshot names: "standard", "lo" or
// "xp"; and the name of a test instantiated over builds.
const char* BuildName(BuildKind kind);
std::string BuildParamName(const ::testing::TestParamInfo<BuildKind>& info);

// The visible controls of `panel` (and of the panels inside it) lie inside it
// and apart from each other, and every text fits its control: a label's
// line, in width and height (or, wrapped, its lines), a button's caption
// with room for its edges and every row of a list.
// A picture or panel that covers the whole of its parent is its ground, not
// a control beside the others.
void ExpectControlsFitApart(QWidget* panel, const std::string& name);

// Whether the built game data (ShippedGameData) holds the "1809" scenario
// and the map picture.
bool HaveShippedGameData();

// The main window of a build on the built game data, opened as the program
// opens it (the test's modal hook answers the start-up's dialogs).
struct ShippedMainWindow {
    // Points the folders at the game data and opens the window; false when
    // the window could not be made.
    bool Open(BuildKind kind);
    // Stops the window's tickers and closes it, puts the folders back and
    // resets the start-up's and the order entry's hooks. Closing twice does
    // no harm.
    void Close();

    std::unique_ptr<FoldersGuardForUi> folders;
    std::unique_ptr<ui::TMarengard> w;
};

// Presses "Next Phase" at the fastest speed and lets the day run until the
// next orders phase, calling `eachSpin` after every turn of the event loop
// (to answer the panels the day waits on). Fails when the day has stopped
// moving: when the hour, the phase, the day, the battle being fought and the
// window's tickers all stay as they are over many turns.
void RunDayToNextOrders(ui::TMarengard& w, const std::function<void()>& eachSpin = {});

// Where the tests leave their screenshots.
std::filesystem::path ArtifactsFolder();
void SaveArtifact(const QImage& image, const std::string& name);

}  // namespace talvar::test
