// Battles on the fixture campaign: the fixture's divisions are taken off the
// map and a test places only the divisions its battle needs, on one hex.
//
//     test::Campaign c = test::MakeCampaign();
//     test::ClearDivisions(*c.game);
//     test::PlaceDivision(*c.game, 1, kFrance, fx::kFrCorps1, kTroopInfantry, 12);
//     test::PlaceDivision(*c.game, 2, kCoalition, fx::kCoCorps1, kTroopInfantry, 10);
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_log.h"
#include "engine/records/battle_records.h"
#include "engine/records/dice.h"
#include "engine/records/globals.h"
#include "engine/records/window.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/recording_window.h"

namespace talvar::test {

// The battle hex of these tests: a clear hex controlled by nobody, more than
// two hexes from both army headquarters.
inline constexpr int kBattleX = 7, kBattleY = 9;

// Every division record blank (out of play, of no side or corps); the
// battle slots empty.
void ClearDivisions(TGame& g);

// Division d in play on (x, y), in contact with the enemy: of the side's army
// (army 1 French, army 2 Coalition) and the corps given (0 none), regular,
// morale 8, rested, supplied, with the strength as its day's strength and no
// trail (it stood there before the day's moves).
TDivision& PlaceDivision(TGame& g, int d, int side, int corps, Byte arm, int strength,
                         int x = kBattleX, int y = kBattleY);

// Gives division d a trail step that reaches (x, y) at the hour: the step
// leaves the neighbour south of the hex northwards. Entry n of the trail.
void ArriveAt(TDivision& d, int hour, int n = 1, int x = kBattleX, int y = kBattleY);

// Opens slot s of the battle list on (x, y) with the kind given; the rest of
// the slot is left as it is.
TBattleList& OpenBattleSlot(TGame& g, int s, Word kind, int x = kBattleX, int y = kBattleY);

// Opens the battle of the divisions placed on the battle hex in slot 1 and
// sets it up as a pitched battle (commanders, orders of battle, start hour,
// rounds, the field); CurBattle names it. The slot's kind is left as the
// classification found it.
TBattleList& SetUpPitchedBattle(TGame& g);

// The player's part of a play-by-e-mail battle walk: the walk's timer
// ticks, and every "Continue" the battle panel shows is pressed, until the
// walk waits for nothing more. The plan walk has been started before; the
// replay walk is started here with "Battle Playback". Returns the slots the
// player was shown: those planned (the planning dialog opened) or replayed.
std::vector<int> WalkPBEMBattlePlans(RecordingWindow& win);
std::vector<int> ReplayPBEMBattles(RecordingWindow& win);

// Dice that always show the same face: every draw is n - 1 (High) or 0.
// With low dice nobody hits; with high dice every roll hits and every loss
// is a man killed.
class FixedDice final : public DiceSource {
public:
    explicit FixedDice(bool high) : high_(high) {}
    int Draw(int n) override { return high_ ? n - 1 : 0; }

private:
    bool high_;
};

// The memo of a watched battle, kept as lines with their pauses.
class RecordingMemo final : public BattleMemo {
public:
    void AddLine(const std::string& line, int pauseMs) override {
        lines.push_back(line);
        pauses.push_back(pauseMs);
    }
    std::vector<std::string> lines;
    std::vector<int> pauses;
};

// A test fixture on the fixture campaign, installed as the current one with
// the recording window, for battles placed by the test.
class BattleCampaign : public ::testing::Test {
protected:
    TGame& g() { return *camp_.game; }
    // The battle hex made clear ground controlled by nobody.
    void ClearBattleHex() {
        (*camp_.map)(kBattleX, kBattleY).Terrain = kTerrainClear;
        (*camp_.map)(kBattleX, kBattleY).Side = 0;
    }

    Campaign camp_ = MakeCampaign();
    CampaignInstall installed_{camp_};
    RecordingWindow window_;
    WindowGuard window_guard_{window_};
};

}  // namespace talvar::test
