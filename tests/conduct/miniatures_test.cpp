// A pitched battle handed to a tabletop: the briefing's texts, the result
// entry with its ranges and its sides without divisions, and the round trip
// of a solitaire game (saved and closed, then continued with the result
// entered) and of a game played by e-mail.
#include "conduct/miniatures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ai/history.h"
#include "engine/records/gamefiles.h"
#include "engine/records/globals.h"
#include "conduct/order_entry.h"
#include "conduct/passwords.h"
#include "conduct/pbem.h"
#include "conduct/sequencer.h"
#include "conduct/startup.h"
#include "tests/support/battle_fixture.h"
#include "tests/support/scripted_dice.h"

namespace talvar {
namespace {

namespace fs = std::filesystem;
namespace fx = test::fx;

// Each test starts from a campaign whose battle hex holds three divisions, all listed in the
// pitched-battle slot that `slot` points at: French infantry 1 (strength 12, morale 12), French
// cavalry 2 (strength 6, fatigue 10) and Coalition infantry 7 (strength 10). Tests that loop over
// cases call SetUp again at the end of each case, because entering results, planning a hand-off or
// changing the slot alters what the next case would see.
class MiniaturesTest : public test::BattleCampaign {
protected:
    void SetUp() override {
        // The hex and the division table are cleared before placing, so a repeated SetUp leaves
        // only these three divisions and nothing from the case before.
        ClearBattleHex();
        test::ClearDivisions(g());
        // These start values carry the expectations below: morale 12 is the briefing's "Confident"
        // and MoraleStart 5, and strength 12 is the StrengthMax that an entry of 99 is held to.
        test::PlaceDivision(g(), 1, kFrance, fx::kFrCorps1, kTroopInfantry, 12).TacticalMorale = 12;
        // Fatigue 10 lets FatigueStart show its cap: a four-hour battle would make 14, which is
        // held to 12.
        test::PlaceDivision(g(), 2, kFrance, fx::kFrCorps1, kTroopCavalry, 6).Fatigue = 10;
        // Strength 10 is what the round trips cut: by 2 to 8 in the solitaire game and by 1 to 9
        // by e-mail.
        test::PlaceDivision(g(), 7, kCoalition, fx::kCoCorps1, kTroopInfantry, 10);
        slot = &test::SetUpPitchedBattle(g());
        // MiniaturesHandOff acts only on a pitched battle, so the type is forced here instead of
        // being left to the odds.
        slot->btltype = kBtlPitched;  // whatever the odds would have made of it
        std::string error;
        // The connection file goes into the temporary folder that FoldersGuard points the game at,
        // taken from the campaign's connections starting at index 1; a failed write stops SetUp
        // with its error text.
        ASSERT_TRUE(WriteConnectionFile(folder.path() / kConnectionFileName, &camp_.connections[1],
                                        camp_.connectionCount, error))
            << error;
        // The AI load and save hooks become empty lambdas, so nothing the code under test calls
        // reaches them; the memory test calls LoadAI directly instead.
        Hooks().LoadAI = [] {};
        Hooks().SaveAI = [] {};
    }
    // Both hook tables are reset because several tests install lambdas that capture their own
    // locals by reference, and these must not run after the test returns.
    void TearDown() override {
        ResetMiniaturesHooks();
        ResetHooks();
    }

    // Enters every division listed with the given change of strength and
    // the starting fatigue and morale.
    static void EnterAll(MiniaturesResult& r, int strengthChange) {
        // Row 0 is always the first division still waiting: selecting a division takes it off
        // Listed and Update ends its edit, so each pass enters one division, and the loop ends
        // once the stage moves past Divisions. Fatigue and morale stay at their starting values,
        // so only strength changes; with -2, division 7 goes from 10 to 8.
        while (r.stage() == MiniaturesResult::Stage::Divisions) {
            ASSERT_TRUE(r.SelectRow(0));
            r.Update(r.StrengthStart() + strengthChange, r.FatigueStart(), r.MoraleStart());
        }
    }

    // Only names whose extension is exactly ".ADX" are listed, so the companion .AMX files are not
    // counted and are checked separately where needed.
    std::vector<std::string> Saves() const {
        std::vector<std::string> v;
        for (const auto& e : fs::directory_iterator(folder.path()))
            if (e.path().extension() == ".ADX") v.push_back(e.path().filename().string());
        return v;
    }

    // Set again by each SetUp from SetUpPitchedBattle's result.
    TBattleList* slot = nullptr;
    test::TempFolder folder;
    // Built from `folder`'s path, so it must stay declared after `folder`.
    test::FoldersGuard folders{folder.path()};
};

// ---- Briefing ---------------------------------------------------------------------

TEST_F(MiniaturesTest, BriefingTexts) {
    // Each case gives the side code in AtkSd, the start hour and the hex terrain, with the texts
    // the briefing must give; a start of 0 gives empty hours text.
    struct Case {
        Word atk, start;
        Byte terrain;
        const char *aggressor, *hours, *terrainText;
    } cases[] = {
        {0, 14, kTerrainClear, "Meeting engagement", "Start : 2pm",
         "Terrain : Open, moderate anount of woods"},
        {1, 20, kTerrainWoods, "France attacking", "Start : 5pm", "Terrain : Lots of woods"},
        {2, 3, kTerrainTown, "Austria attacking", "Start : 6am", "Terrain : Open with large town"},
        {2, 12, kTerrainImpassable, "Austria attacking", "Start : 12am", "Terrain : Impassable"},
        {1, 9, kTerrainMarsh, "France attacking", "Start : 9am", "Terrain : Lots of woods and marsh"},
        {1, 0, kTerrainRough, "France attacking", "", "Terrain : Lots of hills and woods"},
    };
    // The same slot and hex are rewritten for each case, and the start hour is streamed with any
    // failure to tell the cases apart.
    for (const Case& c : cases) {
        slot->AtkSd = c.atk;
        slot->StartTime = c.start;
        (*Map)(test::kBattleX, test::kBattleY).Terrain = c.terrain;
        const MiniaturesBriefing b = BriefingFor(*slot);
        EXPECT_EQ(b.aggressor, c.aggressor) << c.start;
        EXPECT_EQ(b.hours, c.hours) << c.start;
        EXPECT_EQ(b.terrain, c.terrainText) << c.start;
    }
}

// Hexsides are named by direction number, and a side with a bridge is reported as "Bridge" instead
// of "River"; each river added appends to the text after the ones already there.
TEST_F(MiniaturesTest, BriefingRiversAndBridgesByHexside) {
    const int x = test::kBattleX, y = test::kBattleY;
    EXPECT_EQ(BriefingFor(*slot).river, "No river");
    // North-east a river crossed by a bridge, south a river without one.
    test::AddRiver(*Map, x, y, 2, kRiverMajor);
    test::AddRiver(*Map, x, y, 4, kRiverMinor);
    (*Map)(x, y).BridgeNmbr[2] = 1;
    EXPECT_EQ(BriefingFor(*slot).river, " Bridge Dir-2 River Dir-4");
    // A river on the north-west side is read from the north-western neighbour.
    test::AddRiver(*Map, x, y, 6, kRiverMinor);
    EXPECT_EQ(BriefingFor(*slot).river, " Bridge Dir-2 River Dir-4 River Dir-6");
}

// Each division gets a name, a quality and a fatigue or morale whose words its row must show; the
// padding and spacing of each row are part of the expectation.
TEST_F(MiniaturesTest, BriefingOrdersOfBattle) {
    g().Dvn[1].Name.set("Friant");
    g().Dvn[1].Quality = 3;
    g().Dvn[1].Fatigue = 4;
    g().Dvn[2].Name.set("Montbrun");
    g().Dvn[2].Quality = 4;
    g().Dvn[2].TacticalMorale = 0;
    g().Dvn[7].Name.set("Vincent");
    g().Dvn[7].Quality = 1;
    g().Dvn[7].Fatigue = 5;
    g().Dvn[7].TacticalMorale = 3;
    // Division 2's row in the French column is found by scanning every row, so only that division
    // gets the arrival text, whichever row holds it.
    for (int j = 1; j <= kBtlDvnsMax; ++j)
        if (slot->AllDvns[j][1].pdvn == 2) slot->AllDvns[j][1].arrival = 2;
    const MiniaturesBriefing b = BriefingFor(*slot);
    EXPECT_EQ(b.french, (std::vector<std::string>{
                            "Friant    Strength 12  Veteran Fresh Confident ",
                            "Montbrun    Strength 6  Elite Exhausted Shattered  Arrive 6 hrs"}));
    EXPECT_EQ(b.coalition,
              (std::vector<std::string>{"Vincent        Strength 10 Green   Tired     Wavering"}));
}

// ---- Result entry -----------------------------------------------------------------

TEST_F(MiniaturesTest, ResultEntryAppliesTheValuesHeldToTheirRanges) {
    // Each case enters hours, strength, fatigue and a morale index, then names what the division
    // must hold. Indices map 0 to morale 0 with two retreat points, 1 to 0 with one, 2 to 3, 3 to
    // 6, 4 to 9 and 5 to 12. Entries out of range are held: hours 40 become 12 and -3 become 1,
    // strength 99 becomes the starting 12, and strength -5 becomes 0 with 12 wounded.
    struct Case {
        const char* name;
        int hours, strength, fatigue, morale;  // entered
        Word wantHours, wantStrength, wantWounded, wantFatigue;
        Byte wantMorale;
        Integer wantRetreat;
    } cases[] = {
        // Division 1: strength 12, morale 12, fatigue 0, wounded 0.
        {"steady", 4, 12, 4, 4, 4, 12, 0, 4, 9, 0},
        {"unchanged: confident", 1, 12, 1, 5, 1, 12, 0, 1, 12, 0},
        {"three lost", 2, 9, 2, 3, 2, 9, 3, 2, 6, 0},
        {"shattered retreats one", 3, 12, 3, 1, 3, 12, 0, 3, 0, 1},
        {"routed retreats two", 3, 12, 3, 0, 3, 12, 0, 3, 0, 2},
        {"held: strength, fatigue, morale, hours", 40, 99, 50, 9, 12, 12, 0, 12, 12, 0},
        {"held below", -3, -5, -1, -2, 1, 0, 12, 0, 0, 2},
    };
    // Division 1 is reset for each case because Update writes straight into it, and SetUp at the
    // end rebuilds the slot's list, which the entry empties.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDivision& v = g().Dvn[1];
        v.Strngth = 12;
        v.TacticalMorale = 12;
        v.Fatigue = 0;
        v.Wounded = 0;
        v.RetreatU = 0;
        MiniaturesResult r(*slot);
        r.ChooseWinner(kWinCoalition);
        r.SetBattleHours(c.hours);
        EXPECT_EQ(r.BattleHours, c.wantHours);
        ASSERT_EQ(r.RecoverSide, 1);
        ASSERT_EQ(r.Listed().front(), 1);
        ASSERT_TRUE(r.SelectRow(0));
        EXPECT_EQ(r.StrengthMax(), 12);
        EXPECT_EQ(r.MoraleStart(), 5);  // "Confident", as the briefing says of 12
        r.Update(c.strength, c.fatigue, c.morale);
        EXPECT_EQ(slot->WinSd, kWinCoalition);
        EXPECT_EQ(v.Strngth, c.wantStrength);
        EXPECT_EQ(v.Wounded, c.wantWounded);
        EXPECT_EQ(v.Fatigue, c.wantFatigue);
        EXPECT_EQ(v.TacticalMorale, c.wantMorale);
        EXPECT_EQ(v.RetreatU, c.wantRetreat);
        SetUp();  // the slot's list of divisions again
    }
}

// The morale list starts at the word the briefing gave the division, and a
// result entered without changing it keeps the division's morale (and adds
// no retreat point); another word gives that word's morale.
TEST_F(MiniaturesTest, TheMoraleListSpeaksAsTheBriefingAndKeepsAnUnchangedMorale) {
    // Every morale from 0 to 12 is entered unchanged: whichever word the list starts at, keeping
    // it must leave the exact morale rather than the word's value, and must add no retreat.
    for (int morale = 0; morale <= 12; ++morale) {
        SCOPED_TRACE("morale " + std::to_string(morale));
        SetUp();  // the slot's list of divisions again
        TDivision& v = g().Dvn[1];
        v.TacticalMorale = static_cast<Byte>(morale);
        v.RetreatU = 0;
        MiniaturesResult r(*slot);
        r.ChooseWinner(kWinFrance);
        r.SetBattleHours(2);
        ASSERT_TRUE(r.SelectRow(0));
        ASSERT_EQ(r.RecoverDvn, 1);
        EXPECT_STREQ(kMiniMoraleNames[r.MoraleStart()], MoraleWord(morale));
        r.Update(r.StrengthStart(), r.FatigueStart(), r.MoraleStart());
        EXPECT_EQ(v.TacticalMorale, morale);
        EXPECT_EQ(v.RetreatU, 0);
    }
    // A word chosen gives its morale.
    const std::pair<int, int> chosen[] = {{1, 0}, {2, 3}, {3, 6}, {4, 9}, {5, 12}};
    for (const auto& [index, want] : chosen) {
        SetUp();
        TDivision& v = g().Dvn[1];
        v.TacticalMorale = 7;
        MiniaturesResult r(*slot);
        r.ChooseWinner(kWinFrance);
        r.SetBattleHours(2);
        ASSERT_TRUE(r.SelectRow(0));
        if (index == r.MoraleStart()) continue;  // "Steady": kept, as above
        r.Update(r.StrengthStart(), r.FatigueStart(), index);
        EXPECT_EQ(v.TacticalMorale, want) << kMiniMoraleNames[index];
    }
}

TEST_F(MiniaturesTest, FatigueStartsAtTheBattlesLengthAddedAndAtMostTwelve) {
    MiniaturesResult r(*slot);
    r.ChooseWinner(kWinFrance);
    r.SetBattleHours(4);
    // Listed holds division numbers, so row 1 is division 2 while the French side is entered.
    ASSERT_EQ(r.Listed(), (std::vector<Word>{1, 2}));
    ASSERT_TRUE(r.SelectRow(1));  // division 2, fatigue 10
    EXPECT_EQ(r.RecoverDvn, 2);
    EXPECT_EQ(r.FatigueStart(), 12);
    EXPECT_EQ(r.Listed(), (std::vector<Word>{1}));  // entered once
    EXPECT_FALSE(r.SelectRow(0));                   // not while another is edited
}

TEST_F(MiniaturesTest, ResultEntryStepsInTurnAndPassesSidesWithoutDivisions) {
    using Stage = MiniaturesResult::Stage;
    // Clears every row of one side's column, leaving that side with nothing to enter.
    auto empty = [&](int side) {
        for (int j = 1; j <= kBtlDvnsMax; ++j) slot->AllDvns[j][side].pdvn = 0;
    };
    struct Case {
        const char* name;
        bool french, coalition;  // the side has divisions to enter
        std::vector<Word> sides;  // RecoverSide at each division entered
    } cases[] = {
        {"both sides", true, true, {1, 1, 2}},
        {"no French division", false, true, {2}},
        {"no Coalition division", true, false, {1, 1}},
        {"nobody", false, false, {}},
    };
    // All cases run in one test object, so the emptied columns are restored by SetUp at the end of
    // each.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.french) empty(1);
        if (!c.coalition) empty(2);
        MiniaturesResult r(*slot);
        // Until a valid winner is chosen, a row cannot be selected and the stage stays Winner even
        // with hours set; 7 is rejected as a winner code. Hours are set again after the winner,
        // before division entry starts.
        EXPECT_FALSE(r.SelectRow(0));  // nothing before the winner and the length
        r.SetBattleHours(5);
        EXPECT_EQ(r.stage(), Stage::Winner);
        r.ChooseWinner(7);  // no such winner
        EXPECT_EQ(r.stage(), Stage::Winner);
        r.ChooseWinner(kWinUndecided);
        EXPECT_EQ(slot->WinSd, kWinUndecided);
        r.SetBattleHours(5);
        std::vector<Word> sides;
        // The side is read before each selection, so with both sides present the list is French,
        // French, Coalition; an empty side is passed over, and with neither side the loop never
        // runs and the entry can continue at once.
        while (r.stage() == Stage::Divisions) {
            sides.push_back(r.RecoverSide);
            EXPECT_FALSE(r.SelectRow(9));  // a row that names no division
            ASSERT_TRUE(r.SelectRow(0));
            // Continuing is refused while a division is open for editing.
            EXPECT_FALSE(r.CanContinue());
            r.Update(r.StrengthStart(), r.FatigueStart(), r.MoraleStart());
        }
        EXPECT_EQ(sides, c.sides);
        EXPECT_TRUE(r.CanContinue());
        SetUp();
    }
}

// ---- Solitaire hand-off and round trip --------------------------------------------

TEST_F(MiniaturesTest, SolitaireHandOffSavesClosesAndTheResultIsEnteredOnContinuing) {
    // Miniatures is switched on and France picks the tabletop plan; the briefing hook records the
    // aggressor text it was shown.
    g().Miniatures = true;
    slot->BattlePlan[kFrance] = kPlanMiniatures;
    std::vector<std::string> shown;
    MiniaturesHooks().Briefing = [&](const MiniaturesBriefing& b) {
        shown.push_back(b.aggressor);
        // Saved after the briefing: nothing is on disk yet.
        EXPECT_TRUE(Saves().empty());
    };
    test::ScriptedDice dice({{26, 3}});
    test::DiceGuard guard(dice);
    GameMode = kModeCombat;
    // Ending the combat phase with a miniatures plan shows one briefing, saves the game under a
    // name built from the scenario name and "_mini", announces it and asks the window to close,
    // leaving the mode at combat.
    EndCombatPhase();
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(Saves(), (std::vector<std::string>{"Fixtured_mini.ADX"}));
    EXPECT_TRUE(fs::exists(folder.path() / "Fixtured_mini.AMX"));
    EXPECT_EQ(window_.messages.back(), "Game Saved under name Fixtured_mini");
    EXPECT_TRUE(window_.closeRequested);
    EXPECT_EQ(GameMode, kModeCombat);  // no orders phase
    // A copy of division 1 as saved, so the entered changes can be checked as differences.
    const TDivision before = g().Dvn[1];

    // Continued: the result is entered first, then the orders phase.
    std::string error;
    // Loading the save brings back the pending result: MiniRecover is set and CurBattle points at
    // slot 1.
    ASSERT_TRUE(SetUpSavedGame((folder.path() / "Fixtured_mini.ADX").string(), error)) << error;
    ASSERT_TRUE(Game->MiniRecover);
    ASSERT_EQ(Game->CurBattle, 1);
    std::vector<std::string> order;
    // The entry hook plays the player: France wins after three hours and every division loses two
    // strength points.
    MiniaturesHooks().ResultEntry = [&](MiniaturesResult& r) {
        order.push_back("entry");
        r.ChooseWinner(kWinFrance);
        r.SetBattleHours(3);
        EnterAll(r, -2);
        EXPECT_TRUE(r.CanContinue());
    };
    Hooks().StartOrders = [&] { order.push_back("orders"); };
    // ResumeLoadedGame runs the result entry before the orders phase starts and clears MiniRecover
    // once it is done.
    ResumeLoadedGame();
    EXPECT_EQ(order, (std::vector<std::string>{"entry", "orders"}));
    EXPECT_FALSE(Game->MiniRecover);
    EXPECT_EQ(Game->BtlList[1].WinSd, kWinFrance);
    // The strength lost goes to wounded, the three hours are added to fatigue, and the morale left
    // at its starting word stays 12.
    EXPECT_EQ(Game->Dvn[1].Strngth, before.Strngth - 2);
    EXPECT_EQ(Game->Dvn[1].Wounded, before.Wounded + 2);
    EXPECT_EQ(Game->Dvn[1].Fatigue, before.Fatigue + 3);
    EXPECT_EQ(Game->Dvn[1].TacticalMorale, 12);  // left at its word: kept
    EXPECT_EQ(Game->Dvn[7].Strngth, 8);
}

// Each case breaks one condition of the hand-off: the plan on the Coalition side, a cavalry action
// instead of a pitched battle, or a slot whose xx is 0. None may show a briefing, save or set
// MiniRecover.
TEST_F(MiniaturesTest, HandOffOnlyForAPitchedBattleInAUsedSlotOfTheViewingSide) {
    struct Case {
        const char* name;
        Word side, kind, xx;
    } cases[] = {
        {"the other side's plan", kCoalition, kBtlPitched, test::kBattleX},
        {"a cavalry action", kFrance, kBtlCavalryEven, test::kBattleX},
        {"an unused slot", kFrance, kBtlPitched, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slot->BattlePlan[c.side] = kPlanMiniatures;
        slot->btltype = c.kind;
        slot->xx = c.xx;
        int briefings = 0;
        MiniaturesHooks().Briefing = [&](const MiniaturesBriefing&) { ++briefings; };
        EXPECT_FALSE(MiniaturesHandOff());
        EXPECT_EQ(briefings, 0);
        EXPECT_TRUE(Saves().empty());
        EXPECT_FALSE(g().MiniRecover);
        SetUp();
    }
}

// Files under other "_mini" names, of either extension and in either case, are already there; the
// hand-off must still save under its own name and leave their three bytes as they were.
TEST_F(MiniaturesTest, HandOffNeverOverwritesAnotherSave) {
    slot->BattlePlan[kFrance] = kPlanMiniatures;
    const std::vector<unsigned char> mine{1, 2, 3};
    test::WriteAll(folder.path() / "Fixtureb_mini.ADX", mine);
    test::WriteAll(folder.path() / "fixturec_mini.amx", mine);  // either file, any case
    test::ScriptedDice dice({{26, 1}});
    test::DiceGuard guard(dice);
    ASSERT_TRUE(MiniaturesHandOff());
    EXPECT_EQ(window_.messages.back(), "Game Saved under name Fixtured_mini");
    EXPECT_EQ(test::ReadAll(folder.path() / "Fixtureb_mini.ADX"), mine);
    EXPECT_EQ(test::ReadAll(folder.path() / "fixturec_mini.amx"), mine);
}

// Two ways the save fails: the work folder names a folder that does not exist, or the scenario
// name holds "../". Either way the window stays open, no result is pending, the game goes on to
// orders and the first message starts with the failure text.
TEST_F(MiniaturesTest, AFailedSaveKeepsTheGameRunning) {
    struct Case {
        const char* name;
        std::string gameName;
        bool folderGone;
    } cases[] = {
        {"no work folder", "Fixture", true},
        {"a name naming another folder", "../Fixture", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slot->BattlePlan[kFrance] = kPlanMiniatures;
        g().ScenarioName.set(c.gameName);
        if (c.folderGone) SetWorkFolder(folder.path() / "gone");
        window_.messages.clear();
        GameMode = kModeCombat;
        EndCombatPhase();
        EXPECT_FALSE(window_.closeRequested);
        EXPECT_FALSE(g().MiniRecover);
        EXPECT_EQ(GameMode, kModeOrders);  // the next orders phase
        ASSERT_FALSE(window_.messages.empty());
        // rfind from position 0 can match only at the start, so this checks a prefix.
        EXPECT_EQ(window_.messages.front().rfind("The game could not be saved", 0), 0u)
            << window_.messages.front();
        EXPECT_TRUE(Saves().empty());
        // The work folder is set back before SetUp, so the next case saves into the temporary
        // folder again.
        SetWorkFolder(folder.path());
        SetUp();
    }
}

TEST_F(MiniaturesTest, TheHandOffSavesTheComputersMemoryAsTheDayLeftIt) {
    // The Coalition is the computer's: its memory, as the day's thinking and
    // battles left it, goes to its history file with the save, for the game
    // continued from it. A memory that cannot be written leaves no save.
    g().Sides[kFrance].Control = true;
    g().Sides[kCoalition].Control = false;
    // The history file the save writes for the Coalition, named from the scenario name.
    const fs::path history = folder.path() / HistoryFileName("Fixture", kCoalition);
    for (const bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "written" : "not written");
        slot->BattlePlan[kFrance] = kPlanMiniatures;
        // The memory is destroyed and loaded with no file there, giving an empty memory; two
        // fields are then set so a written file can be told from a fresh one.
        DestroyHistory();
        LoadAI();  // no file: an empty memory
        ASSERT_NE(AIMemory, nullptr);
        AIMemory->GameSits[3].FinalTurn = 12;  // the day's diary
        AIMemory->BattleLibrary.TotalBattles = 4;
        fs::remove_all(history);
        // A directory holding a child at the history file's path stops the file from being
        // written; remove_all above clears whatever an earlier pass left there.
        if (!writable) fs::create_directories(history / "in the way");
        window_.messages.clear();
        window_.closeRequested = false;
        test::ScriptedDice dice({{26, 3}});
        test::DiceGuard guard(dice);
        // The hand-off reports success only when the memory file was written as well.
        EXPECT_EQ(MiniaturesHandOff(), writable);
        if (writable) {
            const std::vector<unsigned char> saved = test::ReadAll(history);
            ASSERT_EQ(saved.size(), kHistorySize);
            EXPECT_EQ(std::memcmp(saved.data(), AIMemory, kHistorySize), 0);
            EXPECT_TRUE(window_.closeRequested);
            EXPECT_EQ(Saves(), (std::vector<std::string>{"Fixtured_mini.ADX"}));
        } else {
            EXPECT_FALSE(window_.closeRequested);
            EXPECT_FALSE(g().MiniRecover);
            EXPECT_TRUE(Saves().empty());
            EXPECT_FALSE(fs::exists(folder.path() / "Fixtured_mini.AMX"));
            ASSERT_FALSE(window_.messages.empty());
            EXPECT_NE(window_.messages.back().find("memory could not be saved"), std::string::npos)
                << window_.messages.back();
        }
        // The save pair is removed after each pass so the next pass's Saves() starts empty.
        for (const char* ext : {".ADX", ".AMX"}) fs::remove(folder.path() / (std::string("Fixtured_mini") + ext));
        SetUp();
    }
    // The memory loaded in the loop is destroyed so it does not outlast the test.
    DestroyHistory();
}

// ---- Play by e-mail round trip ----------------------------------------------------

TEST_F(MiniaturesTest, ByEMailTheResolvingMachineBriefsAndTheNextOpeningEntersTheResult) {
    // Both sides are held by players in an e-mail game, and the French side's password "Ney" is
    // what the later opening must ask for.
    g().PBEM = true;
    g().Sides[1].Control = true;
    g().Sides[2].Control = true;
    g().ScenarioName.set("Duel");
    ASSERT_TRUE(StorePassword(g(), 1, "Ney"));
    slot->BattlePlan[kFrance] = kPlanDefend;
    slot->BattlePlan[kCoalition] = kPlanMiniatures;
    // The Coalition's machine resolves the battles, so its miniatures plan is the one handed off.
    CurSide = kCoalition;  // the Coalition's machine resolves the day's battles
    int briefings = 0;
    MiniaturesHooks().Briefing = [&](const MiniaturesBriefing&) { ++briefings; };
    // Slot 2 holds no battle, so nothing is briefed for it.
    EXPECT_FALSE(PBEMMiniaturesBattle(2));  // an empty slot is no battle
    ASSERT_TRUE(PBEMMiniaturesBattle(1));
    EXPECT_EQ(briefings, 1);
    EXPECT_TRUE(g().MiniRecover);
    // The record is set as it stands when the Coalition's machine sends the pair: one battle, at
    // the Coalition replay segment, heading for the French battle replay.
    g().TotalBattles = 1;
    g().CurSegment = kSegCoalitionReplay;
    g().ToSegment = kSegFrenchBattleReplay;
    std::string error;
    ASSERT_TRUE(WritePBEMPair(error)) << error;
    EXPECT_TRUE(window_.messages.empty());  // no save of its own, no announcement

    // The French player opens the pair: password, result, then the stage.
    ASSERT_TRUE(SetUpSavedGame((folder.path() / "Duel.ADX").string(), error)) << error;
    // The queued answer is given to the one password prompt the opening makes.
    window_.passwords.push_back("Ney");
    int entries = 0;
    // The French player enters a Coalition win of six hours, each division one strength point
    // down.
    MiniaturesHooks().ResultEntry = [&](MiniaturesResult& r) {
        ++entries;
        EXPECT_EQ(Game->CurBattle, 1);
        r.ChooseWinner(kWinCoalition);
        r.SetBattleHours(6);
        EnterAll(r, -1);
    };
    ResumeLoadedGame();
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(window_.Count("AskPassword"), 1);
    EXPECT_FALSE(Game->MiniRecover);
    EXPECT_EQ(Game->BtlList[1].WinSd, kWinCoalition);
    // Division 7's strength 10 minus 1 gives 9, with the lost point counted as wounded.
    EXPECT_EQ(Game->Dvn[7].Strngth, 9);
    EXPECT_EQ(Game->Dvn[7].Wounded, 1);
    // The tabletop battle is not replayed: the French orders follow.
    EXPECT_EQ(Game->CurSegment, kSegFrenchOrders);
    EXPECT_EQ(GameMode, kModeOrders);
    EXPECT_FALSE(window_.closeRequested);
}

}  // namespace
}  // namespace talvar
