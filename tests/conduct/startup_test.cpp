/*
 * Tests the startup code of the campaign game: setting up a new scenario from the options dialog,
 * opening a saved game, resuming a loaded game and the in-game Load Game and Save Game commands.
 * StartupTest gives each test a temporary folder holding every base scenario pair and a connection
 * file, plus a RecordingWindow that logs dialogs, repaints and panel changes so tests can check
 * both order and count. Tests install Hooks() lambdas in place of the AI, orders, sighting and
 * battle code, and the fixture resets them around every test. Most checks read the shared globals
 * afterwards (Game, Map, CurSide, GameMode and the selection variables).
 */
#include "conduct/startup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/records/battle_records.h"
#include "engine/records/gamefiles.h"
#include "conduct/passwords.h"
#include "engine/day/startofday.h"
#include "engine/records/view_globals.h"
#include "engine/records/window.h"
#include "tests/support/recording_window.h"
#include "tests/support/startup_fixture.h"

namespace talvar {
namespace {

namespace fs = std::filesystem;
using test::RecordingWindow;
using test::StartupFolder;
using test::FillScenario;

// Base scenario names, indexed by scenario number minus one, so scenario 6 is "1805R"; the last
// three begin with "1805", which is why the options test takes scenario >= 5 as an 1805 game.
const char* const kBases[] = {"1809", "1809E", "1809A", "1809B", "1805U", "1805R", "1805C"};

// Every test starts from the same folder: one pair per base name plus the connection file, written
// after the hooks are reset.
class StartupTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so win exists before guard_ is initialized from it;
    // moving guard_ above win would hand it an unconstructed window.
    StartupTest() : guard_(win) {
        ResetHooks();
        for (const char* b : kBases) folder.WritePair(b);
        folder.WriteConnections();
    }
    // Resetting again on teardown keeps hooks that capture a fixture, as ResumeTest's do, from
    // outliving it.
    ~StartupTest() override { ResetHooks(); }

    StartupFolder folder;
    RecordingWindow win;

private:
    WindowGuard guard_;
};

// ---------------------------------------------------------------------------
// The options table: every scenario with and without the extended box, every
// side choice and a spread of fog levels.

struct OptionCase {
    // Scenario number 1 to 7, used both as OptionsChoice::scenario and, minus one, as an index
    // into kBases.
    int scenario;
    bool extended;
    // Side choice as tested below: 1 gives the Coalition to the player, 2 gives France, 4 is a
    // play-by-e-mail game hosted by France.
    Word side;
    Word frFog, coFog;
};

// Builds 7 scenarios times 2 campaign flags times 3 sides, 42 cases in all.
std::vector<OptionCase> AllOptionCases() {
    std::vector<OptionCase> v;
    // Fog pairs as {French, Coalition}.
    const Word fogs[][2] = {{1, 3}, {2, 2}, {3, 1}};
    // The side loop has three values, so f % 3 equals the side's position: side 1 always gets fogs
    // 1/3, side 2 gets 2/2 and side 4 gets 3/1.
    int f = 0;
    for (int s = 1; s <= 7; ++s)
        for (bool ext : {false, true})
            for (Word side : {Word{1}, Word{2}, Word{4}}) {
                v.push_back({s, ext, side, fogs[f % 3][0], fogs[f % 3][1]});
                ++f;
            }
    return v;
}

class OptionsTable : public StartupTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(OptionsTable, ChoicesSetTheFieldsOfTheScenario) {
    const OptionCase c = GetParam();
    // Only the play-by-e-mail case asks for a new password; the queued answer is what
    // PasswordMatches checks later.
    win.newPasswords.push_back("secret");
    OptionsChoice choice;
    choice.scenario = static_cast<Word>(c.scenario);
    choice.campaign = c.extended;
    choice.side = c.side;
    choice.frenchFog = c.frFog;
    choice.coalitionFog = c.coFog;
    choice.gameName = "Wagram duel";
    std::string error;
    ASSERT_TRUE(SetUpScenario(choice, error)) << error;

    const bool is1805 = c.scenario >= 5;
    // A play-by-e-mail game takes the typed game name; the solitaire choices keep the base
    // scenario's name.
    EXPECT_EQ(Game->ScenarioName.str(), c.side == 4 ? "Wagram duel" : kBases[c.scenario - 1]);

    // Extended campaign: new end date, year kept, thresholds doubled; never for 3.
    const bool extends = c.extended && c.scenario != 3;
    // The fixture's scenarios store 10/11, 20/21 and 30/31 as the marginal, strategic and decisive
    // thresholds, so an extended campaign must show exactly twice those.
    const int factor = extends ? 2 : 1;
    EXPECT_EQ(Game->Conclude.Year, is1805 ? 1805 : 1809);
    if (extends) {
        EXPECT_EQ(Game->Conclude.Month, is1805 ? 12 : 7);
        EXPECT_EQ(Game->Conclude.Day, is1805 ? 5 : 14);
    } else {
        EXPECT_EQ(Game->Conclude.Month, is1805 ? 11 : 5);
        EXPECT_EQ(Game->Conclude.Day, is1805 ? 30 : 31);
    }
    EXPECT_EQ(Game->VPS.MarginalToWin[1], 10 * factor);
    EXPECT_EQ(Game->VPS.MarginalToWin[2], 11 * factor);
    EXPECT_EQ(Game->VPS.StrategicToWin[1], 20 * factor);
    EXPECT_EQ(Game->VPS.StrategicToWin[2], 21 * factor);
    EXPECT_EQ(Game->VPS.DecisiveToWin[1], 30 * factor);
    EXPECT_EQ(Game->VPS.DecisiveToWin[2], 31 * factor);
    // The extended end never lies before the start.
    const auto key = [](const TDate& d) { return d.Year * 10000 + d.Month * 100 + d.Day; };
    // The key packs a date as YYYYMMDD, for example 1809-07-14 becomes 18090714, so plain integer
    // order is date order.
    EXPECT_GT(key(Game->Conclude), key(Game->Start));

    // Sides.
    const TPlayer& fr = Game->Sides[1];
    const TPlayer& co = Game->Sides[2];
    // Each side choice fixes which sides are played, which side is viewed and whether this run
    // hosts a play-by-e-mail game.
    switch (c.side) {
        case 1:
            EXPECT_FALSE(fr.Control);
            EXPECT_TRUE(co.Control);
            EXPECT_EQ(CurSide, 2);
            EXPECT_FALSE(IsHost);
            EXPECT_FALSE(Game->PBEM);
            break;
        case 2:
            EXPECT_TRUE(fr.Control);
            EXPECT_FALSE(co.Control);
            EXPECT_EQ(CurSide, 1);
            EXPECT_FALSE(IsHost);
            EXPECT_FALSE(Game->PBEM);
            break;
        case 4:
            EXPECT_TRUE(fr.Control);
            EXPECT_TRUE(co.Control);
            EXPECT_TRUE(fr.Server);
            EXPECT_EQ(CurSide, 1);
            EXPECT_EQ(OtherPlayerSide, 2);
            EXPECT_TRUE(IsHost);
            EXPECT_TRUE(Game->PBEM);
            // A new play-by-e-mail game sits at segment 0 and waits for segment 1.
            EXPECT_EQ(Game->CurSegment, 0);
            EXPECT_EQ(Game->ToSegment, 1);
            // The French player set the password before anything was shown;
            // the record holds it only as a hash.
            EXPECT_EQ(win.Count("AskNewPassword(1)"), 1);
            EXPECT_TRUE(PasswordMatches(*Game, 1, "secret"));
            break;
    }
    if (c.side != 4) {
        EXPECT_FALSE(fr.Server);
        EXPECT_EQ(win.Count("AskNewPassword"), 0);
    }
    // The Coalition never hosts, whatever the choice.
    EXPECT_FALSE(co.Server);
    EXPECT_EQ(fr.Fog, c.frFog);
    EXPECT_EQ(co.Fog, c.coFog);

    // The playable rectangle is active, the rest of the map is not.
    EXPECT_TRUE((*Map)(3, 2).Active);
    // The playable rectangle runs from column 3 to 70 and row 2 to 20; the checks below step one
    // hex past each edge.
    EXPECT_TRUE((*Map)(70, 20).Active);
    EXPECT_FALSE((*Map)(2, 2).Active);
    EXPECT_FALSE((*Map)(71, 20).Active);
    EXPECT_FALSE((*Map)(3, 21).Active);
    EXPECT_FALSE((*Map)(3, 1).Active);
    // Three connections, as written by WriteConnections in the fixture.
    EXPECT_EQ(ConnectionCount, 3);
}

// Each case gets a readable name, for example scenario 3 extended with side 4 becomes
// "Scen3ExtSide4Fog31".
INSTANTIATE_TEST_SUITE_P(AllChoices, OptionsTable, ::testing::ValuesIn(AllOptionCases()),
                         [](const auto& info) {
                             const OptionCase& c = info.param;
                             return "Scen" + std::to_string(c.scenario) +
                                    (c.extended ? "Ext" : "") + "Side" +
                                    std::to_string(c.side) + "Fog" + std::to_string(c.frFog) +
                                    std::to_string(c.coFog);
                         });

TEST_F(StartupTest, UntouchedDialogStartsScenario1SolitaireFranceAtFogTwo) {
    // The dialog's defaults are scenario 1, side choice 2 (France in solitaire) and fog 2 for both
    // sides; a default OptionsChoice must give the same game.
    ResetOptionChoices();
    EXPECT_EQ(ScenarioChoice, 1);
    EXPECT_EQ(SideChoice, 2);
    EXPECT_EQ(FrenchFogChoice, 2);
    EXPECT_EQ(CoalitionFogChoice, 2);
    std::string error;
    ASSERT_TRUE(SetUpScenario(OptionsChoice{}, error)) << error;
    EXPECT_EQ(Game->ScenarioName.str(), "1809");
    EXPECT_EQ(CurSide, 1);
    EXPECT_TRUE(Game->Sides[1].Control);
    EXPECT_FALSE(Game->Sides[2].Control);
    EXPECT_EQ(Game->Sides[1].Fog, 2);
    EXPECT_EQ(Game->Sides[2].Fog, 2);
    EXPECT_FALSE(Game->PBEM);
}

// Doubling must saturate: 1,500,000,000 doubles to 3,000,000,000, which does not fit a 32-bit int
// and so stops at 2,147,483,647.
TEST_F(StartupTest, ExtendedThresholdsStopAtTheIntegerLimitsInsteadOfOverflowing) {
    FillScenario(*Game, *Map, "1809");
    Game->VPS.MarginalToWin[1] = 1'500'000'000;
    Game->VPS.StrategicToWin[2] = -1'500'000'000;
    Game->VPS.DecisiveToWin[1] = 1'073'741'823;  // the largest that doubles exactly
    ApplyExtendedCampaign(*Game, 1);
    EXPECT_EQ(Game->VPS.MarginalToWin[1], 2'147'483'647);
    // The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit an
    // int.
    EXPECT_EQ(Game->VPS.StrategicToWin[2], -2'147'483'647 - 1);
    // 1,073,741,823 times 2 is 2,147,483,646, exact and below the limit.
    EXPECT_EQ(Game->VPS.DecisiveToWin[1], 2'147'483'646);
    // A value left at the scenario's 11 doubles normally to 22.
    EXPECT_EQ(Game->VPS.MarginalToWin[2], 22);
}

TEST_F(StartupTest, NewPBEMGameSetsThePasswordBeforeTheFogLevels) {
    // The side choice, with the password, comes first; the fog levels after.
    FillScenario(*Game, *Map, "1809");
    // The hook copies the state it sees at the moment the password is set; pbemAtPassword starts
    // false, so its later check also proves the hook ran.
    Word fogAtPassword = 99;
    bool pbemAtPassword = false;
    Hooks().SetPassword = [&](Word side) {
        EXPECT_EQ(side, 1);
        fogAtPassword = Game->Sides[1].Fog;
        pbemAtPassword = Game->PBEM;
    };
    OptionsChoice choice;
    choice.side = kSidePBEMFrance;
    choice.frenchFog = 3;
    std::string error;
    ASSERT_TRUE(SetUpScenario(choice, error)) << error;
    EXPECT_TRUE(pbemAtPassword);
    EXPECT_NE(fogAtPassword, 3);  // still the scenario's own level
    EXPECT_EQ(Game->Sides[1].Fog, 3);
}

TEST_F(StartupTest, SavedGameKeepsEverythingAsStored) {
    // The lambda changes the record and map before they are written, so every checked field
    // differs from a fresh scenario.
    folder.WritePair("campaign", [](TGame& g, TMap& m) {
        g.Sides[1].Control = false;
        g.Sides[2].Control = true;
        g.Sides[1].Fog = 3;
        g.Sides[2].Fog = 1;
        g.PBEM = true;
        g.ToSegment = 4;
        g.CurSegment = 3;
        g.Current = TDate{1809, 5, 2};
        g.Conclude = TDate{1809, 5, 31};
        g.VPS.DecisiveToWin[1] = 77;
        m(10, 10).Active = true;  // only this hex is in play
    });
    std::string error;
    // The loader is given a lower-case extension while the fixture's own reads use upper case.
    ASSERT_TRUE(SetUpSavedGame((folder.path() / "campaign.adx").string(), error)) << error;
    EXPECT_FALSE(Game->Sides[1].Control);
    EXPECT_TRUE(Game->Sides[2].Control);
    EXPECT_EQ(Game->Sides[1].Fog, 3);
    EXPECT_EQ(Game->Sides[2].Fog, 1);
    EXPECT_TRUE(Game->PBEM);
    EXPECT_EQ(Game->ToSegment, 4);
    EXPECT_EQ(Game->CurSegment, 3);
    EXPECT_EQ(Game->Current.Day, 2);
    EXPECT_EQ(Game->Conclude.Month, 5);
    EXPECT_EQ(Game->VPS.DecisiveToWin[1], 77);
    EXPECT_TRUE((*Map)(10, 10).Active);
    EXPECT_FALSE((*Map)(11, 10).Active);
}

TEST_F(StartupTest, MissingScenarioFileNamesItAndLeavesTheCampaignAlone) {
    // Scenario 6 is "1805R"; removing its map file makes setup fail.
    fs::remove(folder.path() / "1805R.AMX");
    Game->Speed = 123;
    OptionsChoice choice;
    choice.scenario = 6;
    std::string error;
    EXPECT_FALSE(SetUpScenario(choice, error));
    // The error must name the missing file, and the running game's Speed and CurSide must be left
    // as they were.
    EXPECT_NE(error.find("1805R"), std::string::npos) << error;
    EXPECT_EQ(Game->Speed, 123);
    EXPECT_EQ(CurSide, 0);
}

TEST_F(StartupTest, MissingConnectionFileIsRefused) {
    // Setup must also refuse when the connection file is gone, naming it and choosing no side.
    fs::remove(folder.path() / kConnectionFileName);
    std::string error;
    EXPECT_FALSE(SetUpScenario(OptionsChoice{}, error));
    EXPECT_NE(error.find("1809cnxn"), std::string::npos) << error;
    EXPECT_EQ(CurSide, 0);
}

TEST_F(StartupTest, RefusedPBEMNameChangesNothingAndAsksNoPassword) {
    OptionsChoice choice;
    choice.side = kSidePBEMFrance;
    // A name that climbs out of the folder must be refused before any password dialog opens.
    choice.gameName = "../1809";
    std::string error;
    EXPECT_FALSE(SetUpScenario(choice, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(win.Count("AskNewPassword"), 0);
    EXPECT_EQ(CurSide, 0);
}

struct NameCase {
    const char* name;
    bool ok;
};

// As the table shows, a name must not be empty or all spaces, must not equal a shipped base name
// or AUTOSAVE in any case, and may hold no slash, backslash, dot, tab or byte above ASCII; a base
// name inside a longer name is allowed.
TEST(PBEMName, OnlySafeNamesThatOverwriteNothingShipped) {
    const NameCase cases[] = {
        {"PBEM_name", true},
        {"Wagram 1809-b", true},
        {"a", true},
        {"", false},
        {"   ", false},
        {"1809", false},
        {"1805c", false},
        {"AUTOSAVE", false},
        {"autosave", false},
        {"1809 again", true},
        {"x/y", false},
        {"..", false},
        {"a.b", false},
        {"name\\x", false},
        {"tab\tname", false},
        {"caf\xc3\xa9", false},
    };
    for (const auto& c : cases) {
        std::string why;
        // The name is printed in quotes so empty and blank names stay visible in a failure.
        EXPECT_EQ(ValidPBEMName(c.name, why), c.ok) << '"' << c.name << '"';
        if (!c.ok) {
            EXPECT_FALSE(why.empty()) << c.name;
        }
    }
    std::string why;
    // Length limit: 79 characters pass, 80 are refused.
    EXPECT_TRUE(ValidPBEMName(std::string(79, 'x'), why));
    EXPECT_FALSE(ValidPBEMName(std::string(80, 'x'), why));
}

TEST(Speed, CampaignTickerTable) {
    // Speeds 1 to 10 give shrinking intervals; speed 0 and speed 11 both give 0.
    const int want[] = {0, 500, 350, 200, 100, 80, 40, 20, 10, 5, 2, 0};
    for (int s = 0; s <= 11; ++s) EXPECT_EQ(CampaignIntervalForSpeed(s), want[s]) << s;
}

// ---------------------------------------------------------------------------
// Resuming the loaded game.

class ResumeTest : public StartupTest {
protected:
    // Each resume test starts from a filled 1809 scenario with every engine hook replaced by a
    // recorder.
    ResumeTest() {
        FillScenario(*Game, *Map, "1809");
        // rec(name) makes a hook that only appends its name to log, so tests compare the exact
        // order of calls.
        auto rec = [this](const char* name) { return [this, name] { log.push_back(name); }; };
        Hooks().LoadAI = rec("LoadAI");
        Hooks().StartOrders = rec("StartOrders");
        Hooks().Sighting = rec("Sighting");
        Hooks().PBEMStageSwitch = rec("PBEMStageSwitch");
        Hooks().OpenPBEMStage = rec("OpenPBEMStage");
        // Records which battle was current when recovery ran, since the resume code clears
        // CurBattle afterwards.
        Hooks().MiniaturesRecover = [this] {
            log.push_back("MiniaturesRecover(" + std::to_string(Game->CurBattle) + ")");
        };
        // The get and set hooks share aiGame, so a test can see which game number the resume
        // chose.
        Hooks().AIGameNumber = [this] { return aiGame; };
        Hooks().SetAIGameNumber = [this](Word n) { aiGame = n; };
        // finalTurn is indexed by game number; a nonzero entry marks a game played to its end.
        Hooks().AIGameFinalTurn = [this](Word n) { return finalTurn[n]; };
        Hooks().FindWeakestHistory = [] { return Word{7}; };
    }
    std::vector<std::string> log;
    Word aiGame = 3;
    // 18 entries cover game numbers 0 to 17, enough for the step past 16.
    Word finalTurn[18] = {};
};

TEST_F(ResumeTest, SolitaireFirstDayStartsANewRememberedGame) {
    Game->Sides[2].Control = true;
    // Game 3 ended, so the first day starts game 4, and side 2 is viewed because only the
    // Coalition is played.
    finalTurn[3] = 12;  // game 3 was played to its end
    ResumeLoadedGame();
    EXPECT_EQ(aiGame, 4);
    EXPECT_EQ(Game->AINmbr, 4);
    EXPECT_EQ(CurSide, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"LoadAI", "StartOrders", "Sighting"}));
}

// Game 16 ended and 17 would pass the limit, so the slot from FindWeakestHistory (7) is used.
TEST_F(ResumeTest, SolitaireFirstDayPastSixteenTakesTheWeakestSlot) {
    Game->Sides[1].Control = true;
    aiGame = 16;
    finalTurn[16] = 1;
    ResumeLoadedGame();
    EXPECT_EQ(Game->AINmbr, 7);
}

// finalTurn[3] is still 0, so game 3 is unfinished and keeps its number.
TEST_F(ResumeTest, SolitaireFirstDayUnfinishedGameKeepsItsNumber) {
    Game->Sides[1].Control = true;
    ResumeLoadedGame();
    EXPECT_EQ(Game->AINmbr, 3);
}

// After the first day the stored AINmbr is pushed to the AI as it stands, whatever finalTurn says,
// and no sighting is run.
TEST_F(ResumeTest, SolitaireLaterDayTakesTheStoredNumberAndDoesNotSight) {
    Game->Sides[1].Control = true;
    Game->Current.Day = 5;
    Game->AINmbr = 9;
    finalTurn[3] = 12;
    ResumeLoadedGame();
    EXPECT_EQ(aiGame, 9);
    EXPECT_EQ(Game->AINmbr, 9);
    EXPECT_EQ(CurSide, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"LoadAI", "StartOrders"}));
}

// A pending miniatures result in solitaire recovers battle 4, then clears CurBattle and
// MiniRecover and enters combat.
TEST_F(ResumeTest, MiniaturesResultInSolitaire) {
    Game->MiniRecover = true;
    Game->Sides[2].Control = true;
    Game->AINmbr = 5;
    Game->CurBattle = 4;
    ResumeLoadedGame();
    EXPECT_EQ(aiGame, 5);
    EXPECT_EQ(CurSide, 2);
    EXPECT_FALSE(Game->MiniRecover);
    EXPECT_EQ(Game->CurBattle, 0);
    EXPECT_EQ(GameMode, kModeCombat);
    EXPECT_EQ(win.phaseText, "Combat Phase");
    // Nothing else of the creation handler runs: no sighting on day one.
    EXPECT_EQ(log, (std::vector<std::string>{"LoadAI", "MiniaturesRecover(4)", "StartOrders"}));
}

// Slots 2, 4, 9, 15 and 11 hold battles at hex 7,9; only 2, 9 and 15 have a plan of 10 in a
// pitched battle.
TEST_F(ResumeTest, MiniaturesResultsByEMailForEverySlotWithAMiniaturesPlan) {
    Game->MiniRecover = true;
    Game->PBEM = true;
    Game->Sides[1].Control = true;
    Game->Sides[2].Control = true;
    for (Word b : {2, 4, 9, 15, 11}) {
        Game->BtlList[b].xx = 7;
        Game->BtlList[b].yy = 9;
        Game->BtlList[b].btltype = kBtlPitched;
    }
    Game->BtlList[2].BattlePlan[1] = 10;
    Game->BtlList[9].BattlePlan[2] = 10;
    Game->BtlList[15].BattlePlan[1] = 10;
    // Slot 4 is pitched but its plan is 3, so it is not recovered.
    Game->BtlList[4].BattlePlan[1] = 3;
    Game->BtlList[11].btltype = kBtlCavalryEven;  // no pitched battle: nothing to enter
    Game->BtlList[11].BattlePlan[1] = 10;
    // Slot 12 has a plan but no position or battle type, so it is skipped.
    Game->BtlList[12].BattlePlan[2] = 10;  // an unused slot's stale plan
    // The stage being resumed belongs to the Coalition, so side 2 is viewed and asked for its
    // password first.
    Game->ToSegment = kSegCoalitionReplay;
    ASSERT_TRUE(StorePassword(*Game, 2, "Kutuzov"));
    win.passwords.push_back("Kutuzov");
    ResumeLoadedGame();
    // Recovery runs in slot order, then the stage opens directly instead of going through the
    // stage switch.
    EXPECT_EQ(log, (std::vector<std::string>{"MiniaturesRecover(2)", "MiniaturesRecover(9)",
                                             "MiniaturesRecover(15)", "OpenPBEMStage"}));
    EXPECT_EQ(win.Count("AskPassword(2)"), 1);  // the stage owner's password first
    EXPECT_EQ(CurSide, 2);
    EXPECT_EQ(win.phaseText, "Battle Phase");
    EXPECT_EQ(GameMode, kModeCombat);
    EXPECT_EQ(Game->CurBattle, 0);
    EXPECT_FALSE(Game->MiniRecover);
}

// Only the Coalition played gives side 2 and only France gives side 1; both played gives side 2;
// neither leaves CurSide as it was.
TEST_F(ResumeTest, ViewingSideFromTheControlFlagsGoesToSideTwoWhenBothArePlayed) {
    struct Case {
        bool control1, control2;
        Word before, after;
    };
    const Case cases[] = {
        {true, false, 2, 1}, {false, true, 1, 2}, {true, true, 1, 2}, {false, false, 1, 1},
        {false, false, 2, 2},
    };
    for (const Case& k : cases) {
        Game->Sides[1].Control = k.control1;
        Game->Sides[2].Control = k.control2;
        CurSide = k.before;
        SetViewingSideFromControl();
        EXPECT_EQ(CurSide, k.after) << k.control1 << k.control2 << " from " << k.before;
    }
}

// A play-by-e-mail game without a miniatures result goes only through the stage switch and then
// sights on day one; LoadAI and StartOrders are not called.
TEST_F(ResumeTest, PlayByEMailGoesToTheStageSwitchThenSightsOnDayOne) {
    Game->PBEM = true;
    ResumeLoadedGame();
    EXPECT_EQ(log, (std::vector<std::string>{"PBEMStageSwitch", "Sighting"}));
}

// France's first orders open without a password only right after the game
// was set up in this run; a received file that says it was "just set up"
// (waiting for stage 1 with no stage played) asks France's password, and a
// file dated to the first day asks the Coalition for the password it has,
// not for a new one.
TEST_F(StartupTest, OnlyTheRunThatSetTheGameUpSkipsAPassword) {
    // Each case sets up a fresh play-by-e-mail game; the received cases then write and reload it
    // so the resume sees a file rather than this run's setup.
    struct Case {
        const char* name;
        bool setUpHere;      // a new game set up by this run, else a received file
        Word toSegment;
        bool coalitionHasOne;  // the file holds a Coalition password
        const char* typed;   // the password given when asked
        const char* asked;   // the dialog shown (nullptr: none)
        bool opens;
    };
    const Case cases[] = {
        {"set up here", true, kSegFrenchOrders, false, nullptr, nullptr, true},
        {"received, just set up", false, kSegFrenchOrders, false, "Soult", "AskPassword(1)", true},
        {"received, just set up, wrong", false, kSegFrenchOrders, false, "Ney", "AskPassword(1)", false},
        {"received, just set up, left", false, kSegFrenchOrders, false, nullptr, "AskPassword(1)", false},
        {"first day, no Coalition password", false, kSegCoalitionOrders, false, nullptr,
         "AskNewPassword(2)", false},
        {"first day, a Coalition password", false, kSegCoalitionOrders, true, "Kutuzov",
         "AskPassword(2)", true},
        {"first day, a Coalition password, wrong", false, kSegCoalitionOrders, true, "Bagration",
         "AskPassword(2)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window is cleared so the setup's own new-password dialog is not counted as part of
        // the resume.
        win = RecordingWindow{};
        // Setup asks France for a new password, answered "Soult", which the received cases must
        // type again.
        win.newPasswords.push_back("Soult");
        OptionsChoice choice;
        choice.side = kSidePBEMFrance;
        choice.gameName = "duel";
        std::string error;
        ASSERT_TRUE(SetUpScenario(choice, error)) << error;
        ASSERT_EQ(Game->CurSegment, kSegNewGame);
        ASSERT_TRUE(IsFirstDay(*Game));
        if (!c.setUpHere) {
            // The same game, as its file arrives from elsewhere.
            Game->ToSegment = c.toSegment;
            if (c.coalitionHasOne) {
                // The Coalition password is stored before writing, so the reloaded file holds it.
                ASSERT_TRUE(StorePassword(*Game, kCoalition, "Kutuzov"));
            }
            std::string werror;
            ASSERT_TRUE(WritePBEMPair(werror)) << werror;
            // The written pair is read back through the saved-game path, and the segment must
            // still be the new-game one.
            ASSERT_TRUE(SetUpSavedGame((folder.path() / "duel.ADX").string(), error)) << error;
            ASSERT_EQ(Game->CurSegment, kSegNewGame);
        }
        win = RecordingWindow{};
        if (c.typed) win.passwords.push_back(c.typed);
        // CurSide and GameMode are cleared so everything checked below is what the resume itself
        // set.
        CurSide = 0;
        GameMode = kModeIdle;
        ResumeLoadedGame();
        // An empty passwords queue means the player leaves the dialog, which must close the game.
        EXPECT_EQ(win.Has("AskPassword") || win.Has("AskNewPassword"), c.asked != nullptr);
        if (c.asked) {
            EXPECT_EQ(win.Count(c.asked), 1);
        }
        // A game that opens does not request close and enters the orders phase at the segment it
        // was waiting for.
        EXPECT_EQ(!win.closeRequested, c.opens);
        EXPECT_EQ(GameMode == kModeOrders, c.opens);
        if (c.opens) {
            EXPECT_EQ(Game->CurSegment, c.toSegment);
        }
    }
}

// A solitaire resume enters orders phase 1 and shows the load, save, end-orders and speed
// controls.
TEST_F(StartupTest, ResumingASolitaireGameOpensTheOrdersPhase) {
    FillScenario(*Game, *Map, "1809");
    Game->Sides[1].Control = true;
    ResumeLoadedGame();
    EXPECT_EQ(GameMode, kModeOrders);
    EXPECT_EQ(Game->Phase, 1);
    EXPECT_EQ(win.phaseText, "Orders Phase");
    EXPECT_TRUE(win.ToolButtonVisible(ToolButton::LoadGame));
    EXPECT_TRUE(win.ToolButtonVisible(ToolButton::SaveGame));
    EXPECT_TRUE(win.ToolButtonVisible(ToolButton::EndOrders));
    EXPECT_TRUE(win.ToolButtonVisible(ToolButton::SpeedBar));
}

// ---------------------------------------------------------------------------
// "Load Game" and "Save Game".

TEST_F(StartupTest, LoadGameSetsTheViewingSideAndGameNumberFromTheFile) {
    // A solitaire France game is running in the orders phase when a Coalition save is loaded over
    // it.
    FillScenario(*Game, *Map, "1809");
    Game->Sides[1].Control = true;
    CurSide = 1;
    GameMode = kModeOrders;
    folder.WritePair("coalition", [](TGame& g, TMap&) {
        g.Sides[1].Control = false;
        g.Sides[2].Control = true;
        g.AINmbr = 6;
        g.Speed = 2;
        g.Current = TDate{1809, 4, 20};
    });
    Word number = 0;
    // Only the number pushed to the AI is checked here; the fixture's default hooks handle the
    // rest.
    Hooks().SetAIGameNumber = [&](Word n) { number = n; };
    std::string error;
    ASSERT_TRUE(LoadGameFromFile((folder.path() / "coalition.adx").string(), error)) << error;
    EXPECT_EQ(CurSide, 2);
    EXPECT_EQ(number, 6);
    EXPECT_EQ(GameMode, kModeOrders);  // the phase goes on
    EXPECT_EQ(CurrentDateText, "April 20, 1809");
    EXPECT_EQ(win.dateText, "April 20, 1809");
    // The file's speed 2 gives 350, the interval from the speed table.
    EXPECT_EQ(win.TickerInterval(Ticker::Campaign), 350);
    // The repaint must come before messages are processed: Find's second argument starts the
    // search after the repaint's position.
    const int paint = win.Find("FormPaint");
    ASSERT_GE(paint, 0);
    EXPECT_GT(win.Find("ProcessMessages", paint), paint);
}

TEST_F(StartupTest, LoadGameTakesTheRecordAndTheMapAsTheyWereSaved) {
    // The file's totals and control are not what a recount would give: a
    // corps of the first army counted twice and a town held by the side
    // whose troops are nowhere near. The loaded game keeps them, as the game
    // that was saved would have gone on with them.
    FillScenario(*Game, *Map, "1809");
    // The file's army 1 claims 9 corps and city 1 at hex 10,5 belongs to side 2 while the map
    // marks that hex for side 1, values a recount would change.
    Game->Sides[1].Control = true;
    CurSide = 1;
    GameMode = kModeOrders;
    folder.WritePair("stale", [](TGame& g, TMap& m) {
        g.Sides[1].Control = true;
        g.AINmbr = 3;
        g.ArmyHQ[1].NbrCrp = 9;
        g.CrpsHQ[1].Infantry = 4321;
        g.Cities[1].Active = true;
        g.Cities[1].LX = 10;
        g.Cities[1].LY = 5;
        g.Cities[1].Side = 2;
        m(10, 5).Side = 1;
    });
    LoadedCampaign file;
    std::string error;
    // The file is first read raw, so the loaded state can be compared byte for byte with what was
    // stored.
    ASSERT_TRUE(ReadGamePair(folder.path() / "stale.ADX", file, error)) << error;
    Hooks().AIGameNumber = [] { return Word{3}; };
    ASSERT_TRUE(LoadGameFromFile((folder.path() / "stale.adx").string(), error)) << error;
    // The whole game record, kGameSize bytes, must match the file unchanged.
    EXPECT_EQ(std::memcmp(Game, file.game.data(), kGameSize), 0);
    // Map columns and rows are numbered from 1.
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y) {
            // Only the display stacks are rebuilt, for the viewing side.
            TerrainMap was = file.M()(x, y), now = (*Map)(x, y);
            // Stack count and contents are zeroed in both copies before comparing, since those are
            // rebuilt for the viewing side.
            was.StackNmbr = now.StackNmbr = 0;
            was.Stack = now.Stack = {};
            ASSERT_EQ(std::memcmp(&now, &was, sizeof(TerrainMap)), 0) << x << "," << y;
        }
    EXPECT_EQ(Game->ArmyHQ[1].NbrCrp, 9);
    EXPECT_EQ(Game->Cities[1].Side, 2);
    EXPECT_TRUE(win.Has("FormPaint"));
}

TEST_F(StartupTest, AGameLoadedAfterACampaignEndedOnADayWithoutBattlesTakesUpItsOrdersPhase) {
    // The finished campaign's last day had no battle: it ended in the
    // movement phase, and Load Game is offered there.
    FillScenario(*Game, *Map, "1809");
    // The running game is over and left in the movement phase; the file holds a game still in
    // progress.
    Game->Sides[1].Control = true;
    CurSide = 1;
    // Loading must restart the orders phase even though the campaign being replaced had ended in
    // movement.
    Game->GameOver = true;
    GameMode = kModeMovement;
    folder.WritePair("going", [](TGame& g, TMap&) {
        g.Sides[1].Control = true;
        g.GameOver = false;
    });
    std::string error;
    ASSERT_TRUE(LoadGameFromFile((folder.path() / "going.adx").string(), error)) << error;
    EXPECT_EQ(GameMode, kModeOrders);
    EXPECT_TRUE(win.ToolButtonVisible(ToolButton::EndOrders));
    EXPECT_EQ(win.phaseText, "Orders Phase");
}

TEST_F(StartupTest, LoadGameDropsTheSelectionAndThePanelOfTheReplacedGame) {
    // The selection named formations of the game that was running; in the
    // loaded game the same numbers may be other formations, even the enemy's.
    FillScenario(*Game, *Map, "1809");
    // A full selection, a pick mode and a shown route are set on the running game, then a
    // Coalition save is loaded over it.
    Game->Sides[1].Control = true;
    CurSide = 1;
    GameMode = kModeOrders;
    folder.WritePair("coalition", [](TGame& g, TMap&) {
        g.Sides[1].Control = false;
        g.Sides[2].Control = true;
    });
    SelX = 10;
    SelY = 5;
    SelArmy = 1;
    SelCorps = 2;
    SelDvn = 50;
    SelCity = 3;
    SelWagon = 4;
    ArmySelected = CorpsSelected = DvnSelected = true;
    PickMode = kPickObjective;
    ShowRoute = true;
    std::string error;
    ASSERT_TRUE(LoadGameFromFile((folder.path() / "coalition.adx").string(), error)) << error;
    EXPECT_EQ(SelX, 0);
    EXPECT_EQ(SelY, 0);
    EXPECT_EQ(SelArmy, 0);
    EXPECT_EQ(SelCorps, 0);
    EXPECT_EQ(SelDvn, 0);
    EXPECT_EQ(SelCity, 0);
    EXPECT_EQ(SelWagon, 0);
    EXPECT_FALSE(ArmySelected);
    EXPECT_FALSE(CorpsSelected);
    EXPECT_FALSE(DvnSelected);
    EXPECT_EQ(PickMode, kPickSelect);
    EXPECT_FALSE(ShowRoute);
    // The panel is cleared to none, and that call is logged before the repaint, so the repaint
    // never draws the old panel.
    EXPECT_EQ(win.displayPanel, kPanelNone);
    const int panel = win.Find("SetDisplayPanel(0)");
    ASSERT_GE(panel, 0);
    EXPECT_LT(panel, win.Find("FormPaint"));
}

// A play-by-e-mail file is refused and the error points to the menu command for such games.
TEST_F(StartupTest, LoadGameRefusesAPlayByEMailGameAndKeepsTheRunningOne) {
    FillScenario(*Game, *Map, "1809");
    Game->Speed = 9;
    CurSide = 1;
    folder.WritePair("duel", [](TGame& g, TMap&) { g.PBEM = true; });
    std::string error;
    EXPECT_FALSE(LoadGameFromFile((folder.path() / "duel.adx").string(), error));
    // Speed 9, PBEM still false and no repaint show the running game was left untouched.
    EXPECT_NE(error.find("Continue a saved game"), std::string::npos) << error;
    EXPECT_EQ(Game->Speed, 9);
    EXPECT_FALSE(Game->PBEM);
    EXPECT_FALSE(win.Has("FormPaint"));
}

TEST_F(StartupTest, LoadGameOfAShortFileKeepsTheRunningGame) {
    FillScenario(*Game, *Map, "1809");
    Game->Speed = 9;
    // Only the 4-byte record file is short; its map file is a full copy, so the record file alone
    // decides the refusal.
    std::ofstream(folder.path() / "short.ADX", std::ios::binary) << "tiny";
    folder.WritePair("other");
    fs::copy_file(folder.path() / "other.AMX", folder.path() / "short.AMX");
    std::string error;
    EXPECT_FALSE(LoadGameFromFile((folder.path() / "short.ADX").string(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Game->Speed, 9);
}

// Saving a solitaire game writes both files and the AI's memory once.
TEST_F(StartupTest, SaveGameWritesThePairAndTheMemoryOnlyInSolitaire) {
    FillScenario(*Game, *Map, "1809");
    Game->Sides[1].Control = true;
    CurSide = 1;
    int saves = 0;
    Hooks().SaveAI = [&] { ++saves; };
    std::string error;
    // The extension is given in lower case, yet the files checked below carry upper-case
    // extensions.
    ASSERT_TRUE(SaveGameToFile((folder.path() / "mine.adx").string(), error)) << error;
    EXPECT_TRUE(fs::exists(folder.path() / "mine.ADX"));
    EXPECT_TRUE(fs::exists(folder.path() / "mine.AMX"));
    EXPECT_EQ(saves, 1);
    Game->PBEM = true;
    // Once PBEM is set the AI save hook is not called, so the count stays 1; the name is given
    // without an extension.
    ASSERT_TRUE(SaveGameToFile((folder.path() / "mine2").string(), error)) << error;
    EXPECT_EQ(saves, 1);
    // What was saved loads back.
    LoadedCampaign c;
    // The first save is read back to show the written pair loads and keeps the scenario name.
    ASSERT_TRUE(ReadGamePair(folder.path() / "mine.ADX", c, error)) << error;
    EXPECT_EQ(c.G().ScenarioName.str(), "1809");
}

}  // namespace
}  // namespace talvar
