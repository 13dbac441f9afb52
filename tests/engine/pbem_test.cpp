// Play by e-mail: the passwords, the message log and its replay, the day's
// replay as a picture, the received game's name, and two players exchanging
// the game pair stage by stage through a folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/dice.h"
#include "engine/gamefiles.h"
#include "engine/globals.h"
#include "engine/hexgeo.h"
#include "engine/messages.h"
#include "engine/passwords.h"
#include "engine/pbem.h"
#include "engine/sequencer.h"
#include "engine/stacks.h"
#include "engine/startup.h"
#include "engine/view_globals.h"
#include "engine/window.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/recording_window.h"
#include "tests/support/shipped_scenario.h"

namespace talvar {
namespace {

namespace fs = std::filesystem;
namespace fx = test::fx;

// --- Passwords ------------------------------------------------------------

TEST(PBEMPassword, TheWholePasswordMustMatchAndOnlyNineCharactersCount) {
    struct Case {
        const char* set;
        const char* typed;
        bool accepted;
    };
    const Case cases[] = {
        {"Austerlitz", "Austerlitz", true},  // ten typed, nine count
        {"Austerlitz", "Austerlit", true},
        {"Austerlitz", "Austerlitq", true},  // the tenth character does not count
        {"Jena5", "J", false},               // a prefix is refused
        {"Jena5", "Jena", false},
        {"Jena5", "Jena56", false},          // one character too many
        {"Jena5", "jena5", false},           // upper and lower case differ
        {"Jena5", "Jena5", true},
        {"Jena5", "", false},
    };
    for (const Case& c : cases) {
        TPlayer p{};
        ASSERT_TRUE(StorePassword(p, c.set));
        EXPECT_EQ(PasswordMatches(p, c.typed), c.accepted) << c.set << " / " << c.typed;
    }
}

TEST(PBEMPassword, TheSameTextUnderTwoSaltsGivesTwoRecordsThatBothMatch) {
    TPlayer a{}, b{};
    ASSERT_TRUE(StorePassword(a, "Wagram"));
    ASSERT_TRUE(StorePassword(b, "Wagram"));
    EXPECT_NE(std::memcmp(&a, &b, sizeof a), 0);
    EXPECT_TRUE(PasswordMatches(a, "Wagram"));
    EXPECT_TRUE(PasswordMatches(b, "Wagram"));
    // The other fields of the record keep their places.
    a.Fog = 3;
    a.Casualties = 0xBEEF;
    a.SupplyControl = true;
    EXPECT_TRUE(PasswordMatches(a, "Wagram"));
}

class PBEMCampaign : public ::testing::Test {
protected:
    PBEMCampaign()
        : campaign_(test::MakeCampaign()), installed_(campaign_), folders_(temp_.path()),
          guard_(win) {
        std::string error;
        EXPECT_TRUE(test::WriteCampaignFiles(campaign_, temp_.path(), "start", error)) << error;
        Game->PBEM = true;
        Game->ScenarioName.set("Duel on the Talvar");
        CurSide = 0;
        GameMode = kModeIdle;
    }
    fs::path File(const char* ext) const {
        return temp_.path() / (std::string("Duel on the Talvar") + ext);
    }

    test::Campaign campaign_;
    test::CampaignInstall installed_;
    test::TempFolder temp_;
    test::FoldersGuard folders_;
    test::RecordingWindow win;
    WindowGuard guard_;
};

TEST_F(PBEMCampaign, TheGameFilesHoldNoByteSequenceOfThePassword) {
    win.newPasswords.push_back("Kx7qZ9wPm");
    ASSERT_TRUE(SetPassword(1));
    EXPECT_EQ(CurSide, 1);
    win.newPasswords.push_back("Bagration");
    ASSERT_TRUE(SetPassword(2));
    EXPECT_EQ(CurSide, 2);  // the side that set it views
    std::string error;
    ASSERT_TRUE(WritePBEMPair(error)) << error;
    for (const char* ext : {".ADX", ".AMX"}) {
        const std::vector<unsigned char> bytes = test::ReadAll(File(ext));
        ASSERT_FALSE(bytes.empty()) << ext;
        for (const std::string pw : {"Kx7qZ9wPm", "Bagration"})
            EXPECT_EQ(std::search(bytes.begin(), bytes.end(), pw.begin(), pw.end()), bytes.end())
                << pw << " in " << ext;
    }
}

TEST_F(PBEMCampaign, LeavingTheNewPasswordsDialogStoresNothing) {
    const TPlayer before = Game->Sides[2];
    CurSide = 1;
    EXPECT_FALSE(SetPassword(2));  // no answer: the dialog was left
    EXPECT_EQ(std::memcmp(&before, &Game->Sides[2], sizeof before), 0);
    EXPECT_EQ(CurSide, 1);
}

// Every way of opening a stage asks its owner first; a wrong password, a left
// dialog or a left new-password dialog ends the program and writes nothing.
TEST_F(PBEMCampaign, AWrongPasswordEndsTheProgramWithTheFilesUnchanged) {
    struct Case {
        Word toSegment;
        bool firstDay;
        bool miniatures;
        const char* typed;  // nullptr: the dialog is left
        const char* asked;
    };
    const Case cases[] = {
        {kSegFrenchOrders, false, false, "Wrong", "AskPassword(1)"},
        {kSegCoalitionOrders, true, false, nullptr, "AskNewPassword(2)"},
        {kSegCoalitionOrders, false, false, "Kutuz", "AskPassword(2)"},
        {kSegFrenchReplay, false, false, "Massen", "AskPassword(1)"},
        {kSegCoalitionReplay, false, false, nullptr, "AskPassword(2)"},
        {kSegFrenchBattleReplay, false, false, "", "AskPassword(1)"},
        {kSegCoalitionBattleReplay, false, false, "kutuzov", "AskPassword(2)"},
        {kSegCoalitionReplay, false, true, "Massena", "AskPassword(2)"},
    };
    ASSERT_TRUE(StorePassword(Game->Sides[1], "Massena"));
    ASSERT_TRUE(StorePassword(Game->Sides[2], "Kutuzov"));
    for (const Case& c : cases) {
        Game->ToSegment = c.toSegment;
        Game->CurSegment = kSegFrenchOrders;
        Game->MiniRecover = c.miniatures;
        Game->Current = Game->Start;
        if (!c.firstDay) Game->Current.Day = static_cast<Word>(Game->Start.Day + 1);
        std::string error;
        ASSERT_TRUE(WritePBEMPair(error)) << error;
        const auto adx = test::ReadAll(File(".ADX"));
        const auto amx = test::ReadAll(File(".AMX"));
        const auto stamp = fs::last_write_time(File(".ADX"));
        ASSERT_TRUE(LoadGamePair(File(".ADX"), error)) << error;

        win = test::RecordingWindow{};
        if (c.typed) win.passwords.push_back(c.typed);
        CurSide = 0;
        ResumeLoadedGame();
        const std::string what = std::to_string(c.toSegment) + (c.typed ? c.typed : "(left)");
        EXPECT_TRUE(win.closeRequested) << what;
        EXPECT_EQ(win.Count(c.asked), 1) << what;
        EXPECT_EQ(CurSide, 0) << what;
        EXPECT_NE(GameMode, kModeOrders) << what;
        EXPECT_FALSE(win.Has("MessageDialog(Send files")) << what;
        EXPECT_EQ(test::ReadAll(File(".ADX")), adx) << what;
        EXPECT_EQ(test::ReadAll(File(".AMX")), amx) << what;
        EXPECT_EQ(fs::last_write_time(File(".ADX")), stamp) << what;
        Game->MiniRecover = false;
    }
}

// A received file names the files the next stage writes: its name must pass
// the same test as a typed one before anything is asked or written.
TEST_F(PBEMCampaign, AReceivedGameNameIsCheckedLikeATypedOne) {
    struct Case {
        const char* name;
        bool opens;
    };
    const Case cases[] = {
        {"Duel on the Talvar", true},
        {"../Duel", false},
        {"1809", false},       // a shipped scenario
        {"Autosave", false},   // the automatic save
        {"a/b", false},
        {"", false},
        {"Duel:2", false},
    };
    ASSERT_TRUE(StorePassword(Game->Sides[1], "Massena"));
    for (const Case& c : cases) {
        Game->ScenarioName.set(c.name);
        Game->ToSegment = kSegFrenchOrders;
        Game->CurSegment = kSegFrenchOrders;
        win = test::RecordingWindow{};
        win.passwords.push_back("Massena");
        CurSide = 0;
        PBEMStageSwitch();
        EXPECT_EQ(!win.closeRequested, c.opens) << c.name;
        EXPECT_EQ(win.Has("AskPassword"), c.opens) << c.name;
        EXPECT_EQ(win.messages.empty(), c.opens) << c.name;
    }
}

TEST_F(PBEMCampaign, AFailedWriteKeepsTheProgramOpenAndTheNextPressOnlyWritesAgain) {
    Game->CurSegment = kSegFrenchOrders;
    Game->Current = Game->Start;
    // A folder in the place of the record's file makes the write fail.
    fs::create_directories(File(".ADX"));
    GameMode = kModeOrders;
    EndOrdersBtnClick();
    EXPECT_FALSE(win.closeRequested);
    EXPECT_FALSE(win.Has("MessageDialog(Send files"));
    ASSERT_EQ(win.messages.size(), 1u);
    EXPECT_NE(win.messages[0].find("could not be written"), std::string::npos);
    EXPECT_EQ(Game->ToSegment, kSegCoalitionOrders);

    fs::remove_all(File(".ADX"));
    Game->CurSegment = kSegCoalitionOrders;  // would run a whole day if taken up again
    win.calls.clear();
    EndOrdersBtnClick();
    EXPECT_TRUE(win.closeRequested);
    EXPECT_TRUE(win.Has("MessageDialog(Send files to other player)"));
    EXPECT_FALSE(win.Has("SetPhaseText(Movement Phase)"));
    EXPECT_TRUE(fs::is_regular_file(File(".ADX")));
    EXPECT_EQ(Game->ToSegment, kSegCoalitionOrders);
}

// --- The message log and the replay -------------------------------------

class Replay : public PBEMCampaign {
protected:
    // The direction of the step from (x0, y0) to its neighbour (x1, y1).
    static Word DirectionTo(Word x0, Word y0, Word x1, Word y1) {
        for (Word d = 1; d <= 6; ++d) {
            TrX = x0;
            TrY = y0;
            Mover(d);
            if (TrX == x1 && TrY == y1) return d;
        }
        return 0;
    }
    void Save(Word side, Word hour, const std::string& text) {
        Pulse = hour;
        SaveMessage(side, text);
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> v;
        for (const std::string& m : win.messages) v.push_back(m);
        return v;
    }
    int Held(Word side) const {
        int n = 0;
        for (int i = 1; i <= 100; ++i)
            if (Game->MsgList[i].Active && Game->MsgList[i].Side == side) ++n;
        return n;
    }
};

TEST_F(Replay, EachSideSeesItsOwnMessagesInTheOrderOfTheDay) {
    Save(2, 7, "Hiller at Landshut");
    Save(1, 25, "Weather is Clear.");
    Save(2, 25, "Weather is Rain.");
    Save(1, 3, "Davout marches");
    Save(1, 0, "Lannes has arrived!");
    Save(1, 25, "Ulm captured");
    Save(1, 0, "Corps under Davout is resting");
    Save(1, 40, "stray");

    CurSide = 1;
    PlaybackMovement();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Lannes has arrived!",
                                                 "Corps under Davout is resting",
                                                 "Davout marches", "Weather is Clear.",
                                                 "Ulm captured"}));
    EXPECT_EQ(Held(1), 0);  // shown or passed, every French message is freed
    EXPECT_EQ(Held(2), 2);

    win.messages.clear();
    CurSide = 2;
    PlaybackMovement();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Hiller at Landshut", "Weather is Rain."}));
    EXPECT_EQ(Held(2), 0);
    EXPECT_EQ(GameMode, kModeOrders);  // the replay opens the orders
}

TEST_F(Replay, TheReplayIsAPictureThatChangesNothingInTheCampaign) {
    // Infantry 1 went from (5,6) to (7,6) along row 6 in hours 3 and 5;
    // corps 1 followed one hex in hour 6. Their true hexes are the day's ends.
    const Word east5 = DirectionTo(5, 6, 6, 6), east6 = DirectionTo(6, 6, 7, 6);
    ASSERT_NE(east5, 0);
    ASSERT_NE(east6, 0);
    TDivision& dv = Game->Dvn[fx::kFrInfantry1];
    dv.StartX = 5, dv.StartY = 6;
    dv.LX = 7, dv.LY = 6;
    dv.Playback[1] = TLocation{5, 6, 3, east5};
    dv.Playback[2] = TLocation{6, 6, 5, east6};
    TCorps& cp = Game->CrpsHQ[fx::kFrCorps1];
    cp.StartX = 5, cp.StartY = 6;
    cp.LX = 6, cp.LY = 6;
    cp.Playback[1] = TLocation{5, 6, 6, east5};
    // Where the picture drew the division each time the stacks were built.
    std::vector<std::pair<int, int>> drawn;
    SetDayStepObserver([&](const char* step, int) {
        if (std::string(step) != "SetStackNmbr") return;
        for (int x = 1; x <= kMapColumns; ++x)
            for (int y = 1; y <= kMapRows; ++y) {
                const TerrainMap& h = (*Map)(x, y);
                for (int i = 1; i <= h.StackNmbr; ++i)
                    if (h.Stack[kStackKindRow][i] == kStackDivision &&
                        h.Stack[kStackIndexRow][i] == fx::kFrInfantry1 &&
                        (drawn.empty() || drawn.back() != std::make_pair(x, y)))
                        drawn.emplace_back(x, y);
            }
    });
    SetStackNmbr();
    Game->Phase = 1;  // the orders phase that the replay opens
    Game->CurBattle = 0;
    std::vector<unsigned char> before(sizeof(TGame));
    std::memcpy(before.data(), Game, sizeof(TGame));
    CurSide = 1;
    PlaybackMovement();
    SetStackNmbr();
    SetDayStepObserver(nullptr);

    EXPECT_EQ(std::memcmp(before.data(), Game, sizeof(TGame)), 0);
    // Drawn at the day's end, then from the start along its steps, and at its
    // true hex again after the replay.
    EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>{{7, 6}, {5, 6}, {6, 6}, {7, 6}}));
    EXPECT_EQ(win.Count("Sleep(500)"), 3);  // two division steps, one corps step
}

}  // namespace
}  // namespace talvar
