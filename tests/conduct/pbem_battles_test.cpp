// The battles of a day played by e-mail: each player's walk choosing plans
// for the pitched battles it can see, the Coalition's machine fighting the
// day's battles after its choice, and each player's replay of the logs.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_setup.h"
#include "conduct/pbem_battles.h"
#include "conduct/planning.h"
#include "engine/records/dice.h"
#include "conduct/combat_phase.h"
#include "engine/records/globals.h"
#include "conduct/sequencer.h"
#include "engine/records/view_globals.h"
#include "engine/records/window.h"
#include "tests/support/battle_fixture.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/recording_window.h"

namespace talvar {
namespace {

namespace fs = std::filesystem;
namespace fx = test::fx;

// The game's name. PairWritten looks for this name plus ".ADX" and ".AMX" in the temporary folder,
// so it also sets the names of the files every test checks.
const char* const kGame = "Duel on the Talvar";

// Each test gets a freshly installed test campaign, a temporary folder the game writes into, and a
// recording window that takes the program's window calls. Members are built in declaration order:
// temp_ exists before folders_ reads its path, and win exists before guard_ is given it.
class PBEMBattles : public ::testing::Test {
protected:
    PBEMBattles()
        : campaign_(test::MakeCampaign()), installed_(campaign_), folders_(temp_.path()),
          guard_(win) {
        // Every test starts as an e-mail game in the orders mode, with minimal fog for sides 1 and
        // 2. A test or case that needs otherwise changes these values itself.
        Game->PBEM = true;
        Game->ScenarioName.set(kGame);
        GameMode = kModeOrders;
        for (int s = 1; s <= 2; ++s) Game->Sides[s].Fog = kFogMinimal;
    }
    // Both halves of the pair must be present. A test that wants to know whether its own run wrote
    // them removes the .ADX file first.
    bool PairWritten() const {
        return fs::exists(temp_.path() / (std::string(kGame) + ".ADX")) &&
               fs::exists(temp_.path() / (std::string(kGame) + ".AMX"));
    }
    test::Campaign campaign_;
    test::CampaignInstall installed_;
    test::TempFolder temp_;
    test::FoldersGuard folders_;
    test::RecordingWindow win;
    // Declared after win, so it is destroyed before the window it was given.
    WindowGuard guard_;
};

// The tabletop is chosen battle by battle. By e-mail France's choice of the
// miniatures for one battle leaves the Coalition free to choose them for any
// battle, and leaves nothing in the campaign record that tells of it; the
// solitaire game still hands over one battle a day.
TEST_F(PBEMBattles, TheMiniaturesAreChosenPerBattleAndFranceChoiceStaysUnseen) {
    struct Case {
        const char* name;
        bool pbem;
        bool offeredAfter;  // the next dialog, of either battle, offers the tabletop
        bool flagged;       // the campaign record's Miniatures flag
    };
    // By e-mail, France's choice leaves the Miniatures flag clear and keeps the tabletop on offer
    // to the Coalition. In solitaire play, the flag is set and nothing more is offered.
    const Case cases[] = {
        {"by e-mail", true, true, false},
        {"solitaire", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game->PBEM = c.pbem;
        // Cleared in each case because the solitaire case sets it and the cases share one Game.
        Game->Miniatures = false;
        test::OpenBattleSlot(*Game, 1, kBtlPitched);
        test::OpenBattleSlot(*Game, 2, kBtlPitched);
        Game->CurBattle = 1;
        // An ASSERT, so a case where France is not offered the tabletop stops before the checks
        // that depend on its choice.
        ASSERT_TRUE(PlanningFor(kFrance).miniaturesOffered);
        FinishPlanning(kFrance, kPlanMiniatures);
        EXPECT_EQ(Game->BtlList[1].BattlePlan[kFrance], kPlanMiniatures);
        EXPECT_EQ(Game->Miniatures != 0, c.flagged);
        // Both slots are checked, so the offer to the Coalition is shown not to be tied to the
        // battle France chose for.
        for (const Word slot : {1, 2}) {
            Game->CurBattle = slot;
            EXPECT_EQ(PlanningFor(kCoalition).miniaturesOffered, c.offeredAfter) << "slot " << slot;
        }
    }
    // A file from before, with the flag set, hides nothing by e-mail.
    Game->PBEM = true;
    // An old record with the flag already set must still leave the choice open by e-mail.
    Game->Miniatures = true;
    Game->CurBattle = 2;
    EXPECT_TRUE(PlanningFor(kCoalition).miniaturesOffered);
}

// A tick or a press that arrives while another step of the day runs (under
// a message pump) is refused: nothing of the walks moves on.
TEST_F(PBEMBattles, NoWalkMovesOnInsideARunningStep) {
    // Each handler takes no arguments and is called directly, as a tick or a button press would
    // call it.
    const struct {
        const char* what;
        void (*handler)();
    } cases[] = {
        {"plan tick", PBEMBattleTickerTimer},
        {"plan Continue", PBEMSelectBattleTypeBtnClick},
        {"Battle Playback", BattlePlaybackBtnClick},
        {"replay tick", PBEMBattlePlaybackTickerTimer},
        {"replay Continue", BattlePlaybackDoneBtnClick},
    };
    // Gives the handlers an open battle and a battle replay stage, so a handler that was not
    // refused would have something to act on.
    test::OpenBattleSlot(*Game, 1, kBtlPitched);
    Game->CurSegment = kSegFrenchBattleReplay;
    for (const auto& c : cases) {
        Game->CurBattle = 1;
        // A fresh window for each case, so calls left by one handler cannot be counted against the
        // next.
        win = test::RecordingWindow{};
        {
            // A step of the day counts as running only while this scope lives. The inner braces
            // end it right after the handler returns.
            const DayStepScope running;
            c.handler();
        }
        // CurBattle unchanged and no window call recorded: the handler returned without moving any
        // walk on.
        EXPECT_EQ(Game->CurBattle, 1) << c.what;
        EXPECT_TRUE(win.calls.empty()) << c.what;
    }
}

TEST_F(PBEMBattles, ThePlanWalkVisitsThePitchedBattlesTheViewingSideSees) {
    struct Case {
        const char* what;
        Word side;
        Word fog;
        std::vector<int> planned;  // slots whose planning dialog opened
    };
    const Case cases[] = {
        {"France sees its battles", kFrance, kFogMinimal, {2, 15}},
        {"France under full fog, far from its army", kFrance, kFogFull, {}},
        {"the Coalition sees its battles", kCoalition, kFogEnemy, {2, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All 15 slots are emptied because the cases share Game and each case reopens its own
        // slots.
        for (int s = 1; s <= 15; ++s) Game->BtlList[s] = TBattleList{};
        test::OpenBattleSlot(*Game, 2, kBtlPitched);
        // Slots 5 and 9 hold battles of other types, which the plan walk must skip.
        test::OpenBattleSlot(*Game, 5, kBtlCavalryEven);
        test::OpenBattleSlot(*Game, 9, kBtlSide1Withdraws);
        test::OpenBattleSlot(*Game, 15, kBtlPitched);
        // Slot 7 has a pitched type but was never opened with a hex, so the walk must not treat it
        // as a battle.
        Game->BtlList[7].btltype = kBtlPitched;  // no hex: no battle
        // Two, matching the two pitched slots 2 and 15.
        Game->TotalBattles = 2;
        Game->CurSegment = c.side == kFrance ? kSegFrenchBattleReplay : kSegCoalitionBattleReplay;
        // ToSegment is set to the value each stage already leaves it at. The check further down
        // shows the walk does not change it.
        Game->ToSegment = c.side == kFrance ? kSegCoalitionReplay : kSegFrenchBattleReplay;
        // Full fog for France hides both battles, which gives the empty list in that case.
        Game->Sides[c.side].Fog = c.fog;
        CurSide = c.side;
        // Only .ADX is removed, so PairWritten below proves this case wrote it again.
        fs::remove_all(temp_.path() / (std::string(kGame) + ".ADX"));
        win = test::RecordingWindow{};
        std::vector<int> planned;
        // Stands in for the planning dialog. It records the slot and checks that BtlOtherSide is
        // the other side (3 - side turns 1 into 2 and 2 into 1). It checks End Orders is hidden,
        // then picks Defend.
        win.onPlanning = [&] {
            planned.push_back(Game->CurBattle);
            EXPECT_EQ(BtlSide, c.side);
            EXPECT_EQ(BtlOtherSide, 3 - c.side);
            EXPECT_FALSE(win.ToolButtonVisible(ToolButton::EndOrders));
            Game->BtlList[Game->CurBattle].BattlePlan[c.side] = kPlanDefend;
        };

        // SelectPBEMBattlePlans starts the walk. WalkPBEMBattlePlans drives it to its end and
        // returns the slots whose dialog opened.
        SelectPBEMBattlePlans();
        EXPECT_EQ(test::WalkPBEMBattlePlans(win), c.planned);
        EXPECT_EQ(planned, c.planned);
        for (int s : c.planned) EXPECT_EQ(Game->BtlList[s].BattlePlan[c.side], kPlanDefend);
        // The display panel is switched only when at least one planning dialog opened.
        EXPECT_EQ(win.Has("SetDisplayPanel(6)"), !c.planned.empty());
        EXPECT_TRUE(PairWritten());
        EXPECT_TRUE(win.closeRequested);
        EXPECT_TRUE(win.Has("MessageDialog(Send files to other player)"));
        EXPECT_EQ(Game->ToSegment,
                  c.side == kFrance ? kSegCoalitionReplay : kSegFrenchBattleReplay);
        // The texts differ because France's stage ends with its plans, while the Coalition's stage
        // ends after the battles are fought.
        EXPECT_EQ(win.phaseText,
                  c.side == kFrance ? "Battle Plan Phase Over" : "Battle Phase Completed");
    }
}

TEST_F(PBEMBattles, TheCoalitionFightsTheDaysBattlesAfterItsChoiceAndSendsTheirLogs) {
    struct Case {
        const char* what;
        Word frenchPlan;     // received from the French stage
        Word coalitionPlan;  // chosen in the planning dialog
        bool fought;
    };
    const Case cases[] = {
        {"both plans for the computer", kPlanFrontalAssault, kPlanDefend, true},
        {"France hands it to the tabletop", kPlanMiniatures, kPlanDefend, false},
        {"the Coalition hands it to the tabletop", kPlanHastyAttack, kPlanMiniatures, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh campaign for each case, since a fought battle changes the record that the next
        // case would read.
        test::Campaign campaign = test::MakeCampaign();
        test::CampaignInstall installed(campaign);
        Game->PBEM = true;
        Game->ScenarioName.set(kGame);
        for (int s = 1; s <= 2; ++s) Game->Sides[s].Fog = kFogMinimal;
        test::ClearDivisions(*Game);
        test::PlaceDivision(*Game, 1, kFrance, fx::kFrCorps1, kTroopInfantry, 60);
        test::PlaceDivision(*Game, 2, kFrance, fx::kFrCorps1, kTroopInfantry, 50);
        test::PlaceDivision(*Game, 7, kCoalition, fx::kCoCorps1, kTroopInfantry, 40);
        test::PlaceDivision(*Game, 8, kCoalition, fx::kCoCorps1, kTroopCavalry, 20);
        // A reference to the battle slot set up between the placed divisions. The ASSERT makes
        // sure it is pitched before its fields are filled in.
        TBattleList& b = test::SetUpPitchedBattle(*Game);
        ASSERT_EQ(b.btltype, kBtlPitched);
        // France attacks, and index 1 holds France's plan as received from the French stage.
        b.AtkSd = kFrance;
        b.BattlePlan[1] = c.frenchPlan;
        Game->TotalBattles = 1;
        Game->CurSegment = kSegCoalitionBattleReplay;
        Game->ToSegment = kSegFrenchBattleReplay;
        // Cleared so that its value afterwards shows this case alone: true when the battle went to
        // the tabletop.
        Game->MiniRecover = false;
        CurSide = kCoalition;
        win = test::RecordingWindow{};
        win.onPlanning = [&] { Game->BtlList[Game->CurBattle].BattlePlan[2] = c.coalitionPlan; };
        // Fixed dice, so the fought battle and its log come out the same on every run.
        Randomize(24);

        SelectPBEMBattlePlans();
        test::WalkPBEMBattlePlans(win);
        ASSERT_TRUE(win.closeRequested);
        EXPECT_EQ(Game->MiniRecover, !c.fought);
        // The record the French player receives.
        const std::vector<unsigned char> bytes =
            test::ReadAll(temp_.path() / (std::string(kGame) + ".ADX"));
        // The .ADX file is a raw TGame image, so its size must equal sizeof(TGame) before the
        // memcpy into a zeroed record.
        ASSERT_EQ(bytes.size(), sizeof(TGame));
        std::unique_ptr<TGame> sent = test::ZeroGame();
        std::memcpy(sent.get(), bytes.data(), sizeof(TGame));
        const TBattleList& log = sent->BtlList[1];
        EXPECT_EQ(sent->ToSegment, kSegFrenchBattleReplay);
        EXPECT_EQ(sent->CurBattle, 0);
        EXPECT_EQ(sent->MiniRecover, !c.fought);
        if (c.fought) {
            EXPECT_NE(log.WinSd, kWinUndecided);
            // A fought battle is decided, its round count is back to 0, and its log ends with the
            // result line.
            EXPECT_EQ(log.Round, 0);
            const std::vector<std::string> lines = BattleLogLines(log);
            ASSERT_FALSE(lines.empty());
            EXPECT_NE(lines.back().find("Battle ends in"), std::string::npos) << lines.back();
        } else {
            // A battle sent to the tabletop has no log lines and no winner.
            EXPECT_EQ(log.NumberOfLines, 0);
            EXPECT_EQ(log.WinSd, kWinUndecided);
        }
        EXPECT_FALSE(win.TickerEnabled(Ticker::Battle));
    }
}

TEST_F(PBEMBattles, TheReplayShowsEveryLogFoughtOnTheComputerThenOpensTheOrders) {
    struct Case {
        Word stage;
        Word totalBattles;
        const char* view;
        Word curAfter, toAfter;
    };
    const Case cases[] = {
        {kSegFrenchBattleReplay, 2, "French Battle View", kSegFrenchOrders,
         kSegCoalitionBattleReplay},
        {kSegCoalitionBattleReplay, 2, "Austrian Battle View", kSegCoalitionOrders,
         kSegFrenchReplay},
        // A file whose day counted no pitched battle still reaches the orders.
        {kSegFrenchBattleReplay, 0, "French Battle View", kSegFrenchOrders, kSegCoalitionOrders},
        {kSegCoalitionBattleReplay, 0, "Austrian Battle View", kSegCoalitionOrders,
         kSegFrenchOrders},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        // All slots are cleared because the cases share Game.
        for (int s = 1; s <= 15; ++s) Game->BtlList[s] = TBattleList{};
        // Slot 1: a full log of 201 lines, every third one empty.
        test::OpenBattleSlot(*Game, 1, kBtlPitched);
        std::vector<std::string> full;
        // i runs from 0 to kBtlPlaybackLast inclusive. Every i with i % 3 == 1 is left empty (1,
        // 4, 7 and so on). full keeps only the non-empty lines, which is what the replay must
        // show.
        for (int i = 0; i <= kBtlPlaybackLast; ++i) {
            const std::string line = i % 3 == 1 ? "" : "line " + std::to_string(i);
            Game->BtlList[1].BtlPlayback[i].set(line);
            if (!line.empty()) full.push_back(line);
        }
        Game->BtlList[1].NumberOfLines = kBtlPlaybackLast + 1;
        // Slot 3 went to the tabletop, slot 6 was a cavalry action.
        test::OpenBattleSlot(*Game, 3, kBtlPitched);
        // The Coalition chose the tabletop for slot 3, so its stored line must never reach the
        // window.
        Game->BtlList[3].BattlePlan[2] = kPlanMiniatures;
        Game->BtlList[3].BtlPlayback[0].set("never shown");
        Game->BtlList[3].NumberOfLines = 1;
        test::OpenBattleSlot(*Game, 6, kBtlCavalryEven);
        // Slot 15: the last slot.
        test::OpenBattleSlot(*Game, 15, kBtlPitched);
        Game->BtlList[15].BtlPlayback[0].set("French : Probe");
        Game->BtlList[15].BtlPlayback[1].set("Battle ends in a draw");
        Game->BtlList[15].NumberOfLines = 2;

        // The count of battles does not decide which logs are shown; the same two slots appear
        // with 0 or 2. It only changes the stage after: from the French stage, 2 leads to the
        // Coalition battle replay and 0 leads to the Coalition orders.
        Game->TotalBattles = c.totalBattles;
        Game->CurSegment = c.stage;
        CurSide = c.stage == kSegFrenchBattleReplay ? kFrance : kCoalition;
        GameMode = kModeCombat;
        win = test::RecordingWindow{};
        // No orders until the last log has been read.
        win.onBattleLog = [&] {
            EXPECT_EQ(win.displayPanel, kPanelBattle);
            EXPECT_FALSE(win.ToolButtonVisible(ToolButton::EndOrders));
            EXPECT_NE(GameMode, kModeOrders);
        };
        const std::vector<int> shown = test::ReplayPBEMBattles(win);
        EXPECT_EQ(win.messages, std::vector<std::string>{c.view});
        EXPECT_EQ(shown, (std::vector<int>{1, 15}));
        ASSERT_EQ(win.battleLogs.size(), 2u);
        EXPECT_EQ(win.battleLogs[0], full);
        EXPECT_EQ(win.battleLogs[1],
                  (std::vector<std::string>{"French : Probe", "Battle ends in a draw"}));
        EXPECT_EQ(Game->CurSegment, c.curAfter);
        EXPECT_EQ(Game->ToSegment, c.toAfter);
        EXPECT_EQ(GameMode, kModeOrders);
        // After the replay, CurBattle is back to 0, the orders mode is open, and End Orders is
        // shown.
        EXPECT_EQ(Game->CurBattle, 0);
        EXPECT_EQ(win.phaseText, "Orders Phase");
        EXPECT_TRUE(win.ToolButtonVisible(ToolButton::EndOrders));
    }
}

}  // namespace
}  // namespace talvar
