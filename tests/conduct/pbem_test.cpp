// Play by e-mail: the passwords, the message log and its replay, the day's
// replay as a picture, the received game's name, and two players exchanging
// the game pair stage by stage through a folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/records/build_profile.h"
#include "engine/records/dice.h"
#include "engine/records/gamefiles.h"
#include "engine/map/campaign_install.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/records/messages.h"
#include "conduct/passwords.h"
#include "conduct/pbem.h"
#include "conduct/sequencer.h"
#include "engine/map/stacks.h"
#include "conduct/startup.h"
#include "engine/records/view_globals.h"
#include "engine/records/window.h"
#include "engine/records/battle_records.h"
#include "tests/support/armies_at_each_other.h"
#include "tests/support/battle_fixture.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/corps_orders.h"
#include "tests/support/recording_window.h"
#include "tests/support/shipped_scenario.h"

namespace talvar {
namespace {

namespace fs = std::filesystem;
namespace fx = test::fx;

// --- Passwords ------------------------------------------------------------

// A campaign record of its own, named as a game by e-mail.
std::unique_ptr<TGame> NamedGame(const char* name) {
    auto g = std::make_unique<TGame>();
    std::memset(static_cast<void*>(g.get()), 0, sizeof(TGame));
    g->ScenarioName.set(name);
    return g;
}

// The nine password places of `from` put into `to`, the rest kept.
void CopyPasswordPlaces(const TPlayer& from, TPlayer& to) {
    to.Password1 = from.Password1;
    to.Password2 = from.Password2;
    to.Password3 = from.Password3;
    to.Password4 = from.Password4;
    to.Password5 = from.Password5;
    to.Password6 = from.Password6;
    to.Password7 = from.Password7;
    to.Password8 = from.Password8;
    to.Password9 = from.Password9;
}

// The rules compare the counted part of a password, the nine characters the
// window hands over (which nine count is the entry dialog's test): the whole
// of it must match.
TEST(PBEMPassword, TheWholeCountedPasswordMustMatch) {
    struct Case {
        const char* set;
        const char* typed;
        bool accepted;
    };
    const Case cases[] = {
        {"Austerlit", "Austerlit", true},
        {"Austerlit", "Austerli", false},    // a prefix is refused
        {"Austerlit", "Austerliq", false},
        {"Jena5", "J", false},
        {"Jena5", "Jena", false},
        {"Jena5", "Jena56", false},          // one character too many
        {"Jena5", "jena5", false},           // upper and lower case differ
        {"Jena5", "Jena5", true},
        {"Jena5", "", false},
        {"S\xc3\xa9guri\xc3\xa8r", "S\xc3\xa9guri\xc3\xa8r", true},
        {"S\xc3\xa9guri\xc3\xa8r", "S\xc3\xa9guri\xc3\xa8", false},
        {"S\xc3\xa9guri\xc3\xa8r", "S\xc3\xa9guri\xc3\xa8x", false},
        // A letter and its accent apart are another text than the composed
        // letter: the window composes both before they get here.
        {"S\xc3\xa9gur", "Se\xcc\x81gur", false},
    };
    auto game = NamedGame("Duel");
    for (const Case& c : cases) {
        ASSERT_TRUE(StorePassword(*game, kFrance, c.set));
        EXPECT_EQ(PasswordMatches(*game, kFrance, c.typed), c.accepted) << c.set << " / " << c.typed;
    }
}

// A password stored before characters were counted as the player sees them
// was hashed from the part that counted then; the check tries that part when
// the one counted now does not match, and nothing else.
TEST(PBEMPassword, APasswordStoredUnderTheEarlierCountingStillOpens) {
    struct Case {
        const char* name;
        const char* stored;
        const char* counted;
        const char* earlier;
        bool opens;
    };
    // Ten e-acute typed as letters and accents: the earlier entry kept five.
    const std::string five = "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9";
    const std::string nine = five + "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9";
    const Case cases[] = {
        {"stored earlier, opened by the earlier part", five.c_str(), nine.c_str(), five.c_str(), true},
        {"stored now, opened by the part counted now", nine.c_str(), nine.c_str(), five.c_str(), true},
        {"neither part matches", "Soult", nine.c_str(), five.c_str(), false},
        {"no earlier part", five.c_str(), nine.c_str(), "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Campaign campaign = test::MakeCampaign();
        test::CampaignInstall installed(campaign);
        test::RecordingWindow win;
        WindowGuard guard(win);
        Game->ScenarioName.set("Duel");
        ASSERT_TRUE(StorePassword(*Game, kCoalition, c.stored));
        CurSide = kFrance;
        win.passwords.push_back(c.counted);
        win.earlierPasswords.push_back(c.earlier);
        EXPECT_EQ(CheckPassword(kCoalition), c.opens);
        EXPECT_EQ(CurSide, c.opens ? kCoalition : kFrance);
    }
}

TEST(PBEMPassword, TheSameTextUnderTwoSaltsGivesTwoRecordsThatBothMatch) {
    auto a = NamedGame("Duel");
    auto b = NamedGame("Duel");
    ASSERT_TRUE(StorePassword(*a, kCoalition, "Wagram"));
    ASSERT_TRUE(StorePassword(*b, kCoalition, "Wagram"));
    EXPECT_NE(std::memcmp(&a->Sides[2], &b->Sides[2], sizeof(TPlayer)), 0);
    EXPECT_TRUE(PasswordMatches(*a, kCoalition, "Wagram"));
    EXPECT_TRUE(PasswordMatches(*b, kCoalition, "Wagram"));
    // The other fields of the record keep their places.
    a->Sides[2].Fog = 3;
    a->Sides[2].Casualties = 0xBEEF;
    a->Sides[2].SupplyControl = true;
    EXPECT_TRUE(PasswordMatches(*a, kCoalition, "Wagram"));
    EXPECT_FALSE(PasswordIsSet(a->Sides[1]));
    EXPECT_TRUE(PasswordIsSet(a->Sides[2]));
}

// A side's nine bytes open only that side of that game: copied into the
// other side's place, or into another game's record, they open nothing.
TEST(PBEMPassword, AStoredPasswordOpensOnlyItsOwnSideOfItsOwnGame) {
    struct Case {
        const char* name;
        Word from, to;
        const char* toGame;
        bool opens;
    };
    const Case cases[] = {
        {"left in its place", kCoalition, kCoalition, "Duel", true},
        {"the Coalition's copied to France", kCoalition, kFrance, "Duel", false},
        {"France's copied to the Coalition", kFrance, kCoalition, "Duel", false},
        {"into another game, same side", kCoalition, kCoalition, "Duel 2", false},
        {"into another game, other side", kFrance, kCoalition, "Rematch", false},
    };
    for (const Case& c : cases) {
        auto source = NamedGame("Duel");
        ASSERT_TRUE(StorePassword(*source, c.from, "Kutuzov"));
        auto target = NamedGame(c.toGame);
        ASSERT_TRUE(StorePassword(*target, c.to, "Massena"));
        CopyPasswordPlaces(source->Sides[c.from], target->Sides[c.to]);
        EXPECT_EQ(PasswordMatches(*target, c.to, "Kutuzov"), c.opens) << c.name;
        EXPECT_FALSE(PasswordMatches(*target, c.to, "Massena")) << c.name;
    }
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
        // The Coalition has its password: a file dated to the first day
        // asks it rather than a new one.
        {kSegCoalitionOrders, true, false, "Kutuzo", "AskPassword(2)"},
        {kSegCoalitionOrders, false, false, "Kutuz", "AskPassword(2)"},
        {kSegFrenchReplay, false, false, "Massen", "AskPassword(1)"},
        {kSegCoalitionReplay, false, false, nullptr, "AskPassword(2)"},
        {kSegFrenchBattleReplay, false, false, "", "AskPassword(1)"},
        {kSegCoalitionBattleReplay, false, false, "kutuzov", "AskPassword(2)"},
        {kSegCoalitionReplay, false, true, "Massena", "AskPassword(2)"},
    };
    ASSERT_TRUE(StorePassword(*Game, 1, "Massena"));
    ASSERT_TRUE(StorePassword(*Game, 2, "Kutuzov"));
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
    ASSERT_TRUE(StorePassword(*Game, 1, "Massena"));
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

using Hex = std::pair<int, int>;

// Where the stacks drew a division each time they were rebuilt (repeats of
// the same hex are kept once).
class DrawnPlaces {
public:
    explicit DrawnPlaces(int division) {
        SetDayStepObserver([this, division](const char* step, int) {
            if (std::string(step) == "SetStackNmbr") Look(division);
        });
    }
    ~DrawnPlaces() { SetDayStepObserver(nullptr); }
    // The stacks are read just before they are rebuilt; this reads the last build.
    void Look(int division) {
        for (int x = 1; x <= kMapColumns; ++x)
            for (int y = 1; y <= kMapRows; ++y) {
                const TerrainMap& h = (*Map)(x, y);
                for (int i = 1; i <= h.StackNmbr; ++i)
                    if (h.Stack[kStackKindRow][i] == kStackDivision &&
                        h.Stack[kStackIndexRow][i] == division &&
                        (places.empty() || places.back() != Hex{x, y}))
                        places.emplace_back(x, y);
            }
    }
    std::vector<Hex> places;
};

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
    DrawnPlaces drawn(fx::kFrInfantry1);
    SetStackNmbr();
    drawn.Look(fx::kFrInfantry1);
    // Opening the French replay stage shows the day's beginning.
    ASSERT_TRUE(StorePassword(*Game, 1, "Massena"));
    win.passwords.push_back("Massena");
    Game->ToSegment = kSegFrenchReplay;
    PBEMStageSwitch();
    ASSERT_EQ(CurSide, 1);
    SetStackNmbr();
    Game->Phase = 1;  // the orders phase that the replay opens
    Game->CurBattle = 0;
    std::vector<unsigned char> before(sizeof(TGame));
    std::memcpy(before.data(), Game, sizeof(TGame));
    PlaybackMovement();
    drawn.Look(fx::kFrInfantry1);

    EXPECT_EQ(std::memcmp(before.data(), Game, sizeof(TGame)), 0);
    // Drawn at the day's end, then from the start along its steps, and at its
    // true hex again after the replay.
    EXPECT_EQ(drawn.places, (std::vector<Hex>{{7, 6}, {5, 6}, {6, 6}, {7, 6}}));
    EXPECT_EQ(win.Count("Sleep(500)"), 3);  // two division steps, one corps step
}

// A long march keeps only its last five steps; two steps may fall in one hour.
// Either way the picture ends where the division truly stands.
TEST_F(Replay, LongMarchesAndTwoStepsInAnHourEndOnTheTrueHex) {
    struct Step {
        int fromX, fromY, toX, toY, hour;
    };
    struct Case {
        const char* what;
        Hex start;
        std::vector<Step> kept;  // the trail's entries
        std::vector<Hex> drawn;  // after the day's end and the start
    };
    const Case cases[] = {
        {"seven steps, five kept",
         {3, 6},
         {{5, 6, 6, 6, 5}, {6, 6, 7, 6, 7}, {7, 6, 8, 6, 9}, {8, 6, 9, 6, 11}, {9, 6, 10, 6, 13}},
         {{6, 6}, {7, 6}, {8, 6}, {9, 6}, {10, 6}}},
        {"two steps in hour 5",
         {5, 7},
         {{5, 7, 6, 7, 5}, {6, 7, 7, 7, 5}},
         {{6, 7}, {7, 7}}},
    };
    for (const Case& c : cases) {
        TDivision& dv = Game->Dvn[fx::kFrInfantry1];
        dv.StartX = static_cast<Word>(c.start.first);
        dv.StartY = static_cast<Word>(c.start.second);
        for (TLocation& e : dv.Playback) e = TLocation{};
        int k = 1;
        for (const Step& st : c.kept) {
            const Word dir = DirectionTo(st.fromX, st.fromY, st.toX, st.toY);
            ASSERT_NE(dir, 0) << c.what;
            dv.Playback[k++] = TLocation{static_cast<Word>(st.fromX), static_cast<Word>(st.fromY),
                                         static_cast<Word>(st.hour), dir};
        }
        dv.LX = static_cast<Word>(c.kept.back().toX);
        dv.LY = static_cast<Word>(c.kept.back().toY);
        SetStackNmbr();
        DrawnPlaces drawn(fx::kFrInfantry1);
        CurSide = 1;
        PlaybackMovement();
        std::vector<Hex> want{{dv.LX, dv.LY}, c.start};
        want.insert(want.end(), c.drawn.begin(), c.drawn.end());
        EXPECT_EQ(drawn.places, want) << c.what;
        EXPECT_EQ(dv.LX, c.kept.back().toX) << c.what;
        EXPECT_EQ(dv.LY, c.kept.back().toY) << c.what;
    }
}

// --- The day by e-mail ----------------------------------------------------

TEST_F(PBEMCampaign, TheWholeDayRunsInOneCallAndStoresItsMessagesForBothSides) {
    // Yesterday's log, full: both players have replayed it since.
    for (int i = 1; i <= 100; ++i) {
        Pulse = static_cast<Word>(i % 24);
        SaveMessage(static_cast<Word>(1 + i % 2), "yesterday");
    }
    std::vector<std::string> steps, morning;
    std::vector<int> armyHours;
    SetDayStepObserver([&](const char* step, int) {
        const std::string s = step;
        if (std::find(morning.begin(), morning.end(), "PBEMHour") == morning.end())
            morning.push_back(s);
        if (s == "ArmyMovement") armyHours.push_back(Pulse);
        if (s == "PBEMHour" || s == "MessengerMovement" || s == "CorpsMovement" ||
            s == "PBEMEndOfTurn" || s == "GoodMorningStuff")
            steps.push_back(s);
    });
    Game->CurSegment = kSegCoalitionOrders;
    CurSide = 2;
    GameMode = kModeOrders;
    EndOrdersBtnClick();
    SetDayStepObserver(nullptr);

    // Each hour's messengers and headquarters move after its divisions.
    // The morning hears the guns before the reinforcements arrive, but its
    // corps first think after the date has moved on.
    const auto at = [&](const std::string& step) {
        return std::find(morning.begin(), morning.end(), step) - morning.begin();
    };
    EXPECT_LT(at("SoundOfTheGunsCheck"), at("CheckForReinforcements"));
    EXPECT_LT(at("DateInc"), at("CorpsThinking"));
    EXPECT_EQ(std::count(morning.begin(), morning.end(), "CorpsThinking"), 1);

    std::vector<std::string> want{"GoodMorningStuff"};
    for (int h = 1; h <= 24; ++h)
        want.insert(want.end(), {"PBEMHour", "MessengerMovement", "CorpsMovement"});
    want.push_back("PBEMEndOfTurn");
    EXPECT_EQ(steps, want);
    std::vector<int> hours{1};
    for (int h = 2; h <= 24; h += 2) hours.push_back(h);
    EXPECT_EQ(armyHours, hours);

    EXPECT_EQ(Game->ToSegment, kSegFrenchReplay);
    EXPECT_EQ(Game->TotalBattles, 0);
    EXPECT_TRUE(win.Has("MessageDialog(Send files to other player)"));
    EXPECT_TRUE(win.closeRequested);
    // The weather is kept for each player's replay with the last hour, not shown.
    EXPECT_FALSE(win.Has("MessageDialog(Weather"));
    int weather[3] = {};
    for (int i = 1; i <= 100; ++i) {
        const TMessagePlayback& m = Game->MsgList[i];
        if (!m.Active) continue;
        EXPECT_NE(m.MsgPlayback.str(), "yesterday");
        if (m.MsgPlayback.str().rfind("Weather is ", 0) == 0 && m.Tick == 24 && m.Side <= 2)
            ++weather[m.Side];
    }
    EXPECT_EQ(weather[1], 1);
    EXPECT_EQ(weather[2], 1);
    // The received file has the day in it.
    LoadedCampaign c;
    std::string error;
    ASSERT_TRUE(ReadGamePair(File(".ADX"), c, error)) << error;
    EXPECT_EQ(c.G().ToSegment, kSegFrenchReplay);
    EXPECT_EQ(std::memcmp(c.G().MsgList.begin(), Game->MsgList.begin(), sizeof(TMessagePlayback) * 100), 0);
}

// Each hour of the day looks around before the divisions move, checks the
// divisions left without cover once they have all moved, and ends with the
// control of the map, so a town entered in the morning changes hands in that
// hour, not at evening.
TEST_F(PBEMCampaign, EachHourSightsFirstAndEndsWithOverrunsAndControl) {
    std::vector<std::string> steps;
    SetDayStepObserver([&](const char* step, int) { steps.push_back(step); });
    Game->CurSegment = kSegCoalitionOrders;
    CurSide = 2;
    GameMode = kModeOrders;
    EndOrdersBtnClick();
    SetDayStepObserver(nullptr);
    std::vector<std::vector<std::string>> hours;
    for (const std::string& s : steps) {
        if (s == "PBEMEndOfTurn") break;
        if (s == "PBEMHour") hours.emplace_back();
        if (!hours.empty()) hours.back().push_back(s);
    }
    ASSERT_EQ(hours.size(), 24u);
    // A division's move takes the control of its own hexes and looks
    // around at once; the whole map's control follows the headquarters'
    // moves, last in every hour.
    const std::vector<std::string> tail{"CorpsMovement", "DetermineControl"};
    for (std::size_t h = 0; h < hours.size(); ++h) {
        SCOPED_TRACE("hour " + std::to_string(h + 1));
        const std::vector<std::string>& hour = hours[h];
        ASSERT_GE(hour.size(), 4u);
        EXPECT_EQ(hour[1], "Sighting");
        const auto overrun = std::find(hour.begin(), hour.end(), "OverrunUnitsCheck");
        ASSERT_NE(overrun, hour.end());
        EXPECT_EQ(std::count(hour.begin(), hour.end(), "OverrunUnitsCheck"), 1);
        EXPECT_EQ(std::find(overrun, hour.end(), "MoveTheDivision"), hour.end());
        ASSERT_NE(overrun + 1, hour.end());
        EXPECT_EQ(overrun[1], "MessengerMovement");
        EXPECT_EQ(std::vector<std::string>(hour.end() - 2, hour.end()), tail);
    }
}

// Before the first hour every army is back in communication, the count of
// refused border crossings starts again, and the computer runs the supply
// of a side that has left it the supply.
TEST_F(PBEMCampaign, TheMorningRestoresCommunicationAndSuppliesASideThatAsks) {
    for (int a = 1; a <= 2; ++a) Game->ArmyHQ[a].InComm = false;
    Game->Sides[kFrance].SupplyControl = false;
    Game->Sides[kCoalition].SupplyControl = true;
    BorderCrossings = 5;
    // Wagons bound for a corps of the side.
    const auto wagons = [](int side) {
        int n = 0;
        for (const TSupplyWagon& w : Game->Wgns) n += w.Active && w.Side == side && w.AttType == kAttachCorps ? 1 : 0;
        return n;
    };
    const int wagonsBefore = wagons(kCoalition);
    std::vector<int> supplied;
    bool looked = false, inComm[3] = {};
    int wagonsAfter = 0;
    Word crossings = 0xFFFF;
    SetDayStepObserver([&](const char* step, int arg) {
        const std::string s = step;
        if (s == "AISupplyPhase") supplied.push_back(arg);
        if (looked || s != "PBEMHour") return;
        looked = true;
        for (int a = 1; a <= 2; ++a) inComm[a] = Game->ArmyHQ[a].InComm;
        wagonsAfter = wagons(kCoalition);
        crossings = BorderCrossings;
    });
    Game->CurSegment = kSegCoalitionOrders;
    CurSide = 2;
    GameMode = kModeOrders;
    EndOrdersBtnClick();
    SetDayStepObserver(nullptr);
    ASSERT_TRUE(looked);
    EXPECT_EQ(supplied, std::vector<int>{kCoalition});
    // The computer sends the Coalition's corps their wagons.
    EXPECT_GT(wagonsAfter, wagonsBefore);
    EXPECT_TRUE(inComm[1]);
    EXPECT_TRUE(inComm[2]);
    EXPECT_EQ(crossings, 0);
}

// Guns left alone with enemy foot are overrun in the hour, before any
// messenger or headquarters moves, not left for the evening's battles.
TEST_F(PBEMCampaign, GunsWithoutCoverAreOverrunWithinTheHour) {
    TDivision& guns = Game->Dvn[fx::kFrArtillery];
    TDivision& foot = Game->Dvn[fx::kCoInfantry1];
    for (TDivision* d : {&guns, &foot}) {
        d->LX = 7;
        d->LY = 9;
        d->OX = d->OY = 0;
        for (int k = 1; k <= 100; ++k) d->Route[k] = kRouteEnd;
    }
    const Word strength = guns.Strngth;
    bool looked = false, overrun = false;
    SetDayStepObserver([&](const char* step, int) {
        if (looked || std::string(step) != "MessengerMovement") return;
        looked = true;
        // It fell back (or gave itself up) and left a straggler behind.
        overrun = guns.Active ? (guns.LX != 7 || guns.LY != 9) && guns.Strngth < strength : true;
    });
    Game->CurSegment = kSegCoalitionOrders;
    CurSide = 2;
    GameMode = kModeOrders;
    EndOrdersBtnClick();
    SetDayStepObserver(nullptr);
    EXPECT_TRUE(looked);
    EXPECT_TRUE(overrun);
}

// Every trail of the replay is the day's own: what yesterday left in the
// divisions' and headquarters' trails is gone before the first hour.
TEST_F(PBEMCampaign, TheDaysTrailsBeginEmpty) {
    // Yesterday's steps from (1,1), a hex outside the play area that no step
    // of today can start from.
    const TLocation stale{1, 1, 20, 3};
    for (int d = 1; d <= 105; ++d)
        for (int k = 1; k <= 5; ++k) Game->Dvn[d].Playback[k] = stale;
    for (int c = 1; c <= 22; ++c)
        for (int k = 1; k <= 10; ++k) Game->CrpsHQ[c].Playback[k] = stale;
    for (int a = 1; a <= 2; ++a)
        for (int k = 1; k <= 10; ++k) Game->ArmyHQ[a].Playback[k] = stale;
    Game->CurSegment = kSegCoalitionOrders;
    CurSide = 2;
    GameMode = kModeOrders;
    EndOrdersBtnClick();
    const auto isStale = [](const TLocation& e) { return e.x == 1 && e.y == 1; };
    for (int d = 1; d <= fx::kDivisions; ++d) {
        if (!Game->Dvn[d].Active) continue;
        for (int k = 1; k <= 5; ++k) EXPECT_FALSE(isStale(Game->Dvn[d].Playback[k])) << "division " << d;
    }
    for (int c = 1; c <= fx::kCorps; ++c)
        for (int k = 1; k <= 10; ++k) EXPECT_FALSE(isStale(Game->CrpsHQ[c].Playback[k])) << "corps " << c;
    for (int a = 1; a <= 2; ++a)
        for (int k = 1; k <= 10; ++k) EXPECT_FALSE(isStale(Game->ArmyHQ[a].Playback[k])) << "army " << a;
}

// Opening a battle replay stage: with a battle to replay its button is
// offered (the standard build already sends the file on to the Coalition's
// battle replay); without one the stage's owner gives orders.
TEST_F(PBEMCampaign, BattleReplayStagesByBuildAndByTheBattlesOfTheDay) {
    struct Case {
        BuildKind build;
        Word stage;
        bool battleToReplay;
        Word totalBattles;
        Word curAfter, toAfter;
        bool battleButton, nextPhase;
    };
    const Case cases[] = {
        {BuildKind::Standard, kSegFrenchBattleReplay, true, 1, kSegFrenchBattleReplay,
         kSegCoalitionBattleReplay, true, false},
        {BuildKind::LowRes, kSegFrenchBattleReplay, true, 1, kSegFrenchBattleReplay,
         kSegFrenchBattleReplay, true, false},
        {BuildKind::XP, kSegFrenchBattleReplay, true, 1, kSegFrenchBattleReplay,
         kSegFrenchBattleReplay, true, false},
        {BuildKind::Standard, kSegCoalitionBattleReplay, true, 1, kSegCoalitionBattleReplay,
         kSegCoalitionBattleReplay, true, false},
        {BuildKind::Standard, kSegFrenchBattleReplay, false, 1, kSegFrenchOrders,
         kSegCoalitionBattleReplay, false, true},
        {BuildKind::XP, kSegFrenchBattleReplay, false, 0, kSegFrenchOrders, kSegCoalitionOrders,
         false, true},
        {BuildKind::LowRes, kSegCoalitionBattleReplay, false, 1, kSegCoalitionOrders,
         kSegFrenchReplay, false, true},
        {BuildKind::Standard, kSegCoalitionBattleReplay, false, 0, kSegCoalitionOrders,
         kSegFrenchOrders, false, true},
    };
    ASSERT_TRUE(StorePassword(*Game, 1, "Massena"));
    ASSERT_TRUE(StorePassword(*Game, 2, "Kutuzov"));
    for (const Case& c : cases) {
        SetProfile(c.build);
        Game->ToSegment = c.stage;
        Game->TotalBattles = c.totalBattles;
        Game->BtlList[3].xx = c.battleToReplay ? 7 : 0;
        Game->BtlList[3].yy = c.battleToReplay ? 6 : 0;
        win = test::RecordingWindow{};
        win.passwords.push_back(c.stage == kSegFrenchBattleReplay ? "Massena" : "Kutuzov");
        PBEMStageSwitch();
        const std::string what = std::to_string(c.stage) + " " + std::to_string(c.battleToReplay) +
                                 " " + std::to_string(static_cast<int>(c.build));
        EXPECT_EQ(Game->CurSegment, c.curAfter) << what;
        EXPECT_EQ(Game->ToSegment, c.toAfter) << what;
        EXPECT_EQ(win.ToolButtonVisible(ToolButton::BattlePlayback), c.battleButton) << what;
        EXPECT_EQ(win.ToolButtonVisible(ToolButton::EndOrders), c.nextPhase) << what;
        EXPECT_EQ(GameMode == kModeOrders, c.nextPhase) << what;
        GameMode = kModeIdle;
    }
    SetProfile(BuildKind::Standard);
}

TEST_F(PBEMCampaign, AfterTheMovementReplayBattlePlansComeBeforeAnyOrders) {
    struct Case {
        Word stage;
        Word totalBattles;
        Word curAfter, toAfter;
        bool nextPhase;
        bool lastDay = false;  // the day reached the scenario's end
    };
    const Case cases[] = {
        {kSegFrenchReplay, 0, kSegFrenchOrders, kSegCoalitionReplay, true},
        {kSegFrenchReplay, 2, kSegFrenchBattleReplay, kSegCoalitionReplay, false},
        {kSegCoalitionReplay, 0, kSegCoalitionOrders, kSegCoalitionReplay, true},
        {kSegCoalitionReplay, 1, kSegCoalitionBattleReplay, kSegFrenchBattleReplay, false},
        // The victory screen, and no orders to give past the end.
        {kSegFrenchReplay, 0, kSegFrenchOrders, kSegCoalitionReplay, false, true},
    };
    const TDate conclude = Game->Conclude;
    for (const Case& c : cases) {
        Game->Conclude = c.lastDay ? Game->Current : conclude;
        Game->GameOver = false;
        Game->CurSegment = c.stage;
        Game->ToSegment = kSegCoalitionReplay;
        Game->TotalBattles = c.totalBattles;
        CurSide = StageOwner(c.stage);
        win = test::RecordingWindow{};
        PlaybackBtnClick();
        EXPECT_EQ(Game->CurSegment, c.curAfter) << c.stage << " " << c.totalBattles;
        EXPECT_EQ(Game->ToSegment, c.toAfter) << c.stage << " " << c.totalBattles;
        EXPECT_EQ(win.ToolButtonVisible(ToolButton::EndOrders), c.nextPhase) << c.stage;
        EXPECT_TRUE(win.Has("MessageDialog(Movement)"));
        EXPECT_EQ(win.Has("ShowVictory("), c.lastDay) << c.stage;
    }
}

// --- Two players ----------------------------------------------------------

// Two machines, each with its own folder, exchanging the game pair through a
// mail folder. Every stage is a fresh start of the program on its machine.
class TwoPlayers : public ::testing::Test {
protected:
    TwoPlayers() : scenario_(test::ShippedGameData()) {}
    ~TwoPlayers() override { SetWindow(nullptr); }

    // Starts the program on a machine: a fresh window and fresh globals.
    void Start(const test::TempFolder& machine) {
        win = test::RecordingWindow{};
        SetWindow(&win);
        SetWorkFolder(machine.path());
        CurSide = 0;
        GameMode = kModeIdle;
        Pulse = 0;
    }
    // France sets up a new play-by-e-mail game of the scenario on its machine
    // (password "Soult"); the game waits in the French orders phase.
    void NewGameAsFrance(Word scenario) {
        Start(france_);
        win.newPasswords.push_back("Soult");
        OptionsChoice choice;
        choice.scenario = scenario;
        choice.side = kSidePBEMFrance;
        choice.gameName = kName;
        std::string error;
        ASSERT_TRUE(SetUpScenario(choice, error)) << error;
        ResumeLoadedGame();
    }
    // The Coalition receives the first pair and sets its password
    // ("Kienmayer"); its orders then run the day.
    void CoalitionOpensTheFirstDay() {
        Start(coalition_);
        win.newPasswords.push_back("Kienmayer");
        for (const char* ext : {".ADX", ".AMX"})
            fs::copy_file(mail_.path() / (kName + ext), coalition_.path() / (kName + ext));
        std::string error;
        ASSERT_TRUE(SetUpSavedGame(coalition_.path() / (kName + ".ADX"), error)) << error;
        ResumeLoadedGame();
    }
    // The stage's end left the pair in the machine's folder: it is mailed.
    void Mail(const test::TempFolder& machine) {
        ASSERT_TRUE(win.Has("MessageDialog(Send files to other player)"));
        ASSERT_TRUE(win.closeRequested);
        for (const char* ext : {".ADX", ".AMX"})
            fs::copy_file(machine.path() / (kName + ext), mail_.path() / (kName + ext),
                          fs::copy_options::overwrite_existing);
        NoteMailed();
    }
    // With TALVAR_PBEM_DUMP naming a file, every mailed pair (its passwords
    // left out, their salts being drawn at random) and the window's calls
    // so far are appended to it as hashes, for comparing two builds.
    void NoteMailed() {
        const char* dump = std::getenv("TALVAR_PBEM_DUMP");
        if (dump == nullptr) return;
        const LoadedCampaign c = Received();
        std::vector<unsigned char> bytes(sizeof(TGame));
        std::memcpy(bytes.data(), &c.G(), sizeof(TGame));
        TGame& game = *reinterpret_cast<TGame*>(bytes.data());
        for (int s = 1; s <= 2; ++s) ClearPassword(game.Sides[s]);
        std::string calls;
        for (const std::string& call : win.calls) calls += call + '\n';
        const auto fnv = [](const void* data, std::size_t size) {
            std::uint64_t h = 1469598103934665603ull;
            for (std::size_t i = 0; i < size; ++i) h = (h ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
            return static_cast<unsigned long long>(h);
        };
        if (std::FILE* f = std::fopen(dump, "a")) {
            std::fprintf(f, "%s %d %016llx %016llx %016llx\n",
                         ::testing::UnitTest::GetInstance()->current_test_info()->name(), ++mailed_,
                         fnv(bytes.data(), bytes.size()), fnv(&c.M(), sizeof(TMap)), fnv(calls.data(), calls.size()));
            std::fclose(f);
        }
    }
    int mailed_ = 0;
    // Opens the mailed pair on a machine with the given password.
    void Open(const test::TempFolder& machine, const std::string& password) {
        Start(machine);
        for (const char* ext : {".ADX", ".AMX"})
            fs::copy_file(mail_.path() / (kName + ext), machine.path() / (kName + ext),
                          fs::copy_options::overwrite_existing);
        win.passwords.push_back(password);
        std::string error;
        ASSERT_TRUE(SetUpSavedGame(machine.path() / (kName + ".ADX"), error)) << error;
        ResumeLoadedGame();
        ASSERT_FALSE(win.closeRequested);
    }
    // What the other player receives.
    LoadedCampaign Received() {
        LoadedCampaign c;
        std::string error;
        EXPECT_TRUE(ReadGamePair(mail_.path() / (kName + ".ADX"), c, error)) << error;
        return c;
    }
    // Each side takes the plain plan of its role in every battle it sees.
    void ChoosePlainPlans() {
        win.onPlanning = [] {
            TBattleList& b = Game->BtlList[Game->CurBattle];
            b.BattlePlan[CurSide] = b.AtkSd == CurSide ? kPlanProbingAttack : kPlanDefend;
        };
    }
    // Puts another shipped scenario into the data folder.
    static void InstallScenario(const std::string& name) {
        for (const char* ext : {".ADX", ".AMX"})
            fs::copy_file(test::ShippedGameData() / (name + ext),
                          DataFolder() / (name + ext));
    }
    void Replay() {
        ASSERT_TRUE(win.ToolButtonVisible(ToolButton::Playback));
        ASSERT_FALSE(win.ToolButtonVisible(ToolButton::EndOrders));
        PlaybackBtnClick();
        ASSERT_EQ(GameMode, kModeOrders);
    }
    static int Held(const TGame& g) {
        int n = 0;
        for (int i = 1; i <= 100; ++i) n += g.MsgList[i].Active ? 1 : 0;
        return n;
    }

    const std::string kName = "Talvar duel";
    test::ShippedScenario scenario_;
    test::TempFolder france_, coalition_, mail_;
    test::RecordingWindow win;
};

// The steps each division made in each hour of the day's movement and in
// the whole day, counted from its trail: a step of hour h is recorded with
// that hour, and the trail keeps the last five. The evening after the last
// hour (a shattered corps' night march) belongs to hour 24: its steps are
// counted with that hour's once the evening is over.
class DayMarches {
public:
    DayMarches() {
        SetDayStepObserver([this](const char* step, int) {
            const std::string s = step;
            if (s == "StartPBEMMovementPhase") {
                for (auto& d : perHour) d.fill(0);
                Sum();
                return;
            }
            if (s == "PBEMHour" && Pulse == 1) {
                // Nothing has moved yet: where each division begins the day.
                for (int d = 1; d <= 105; ++d) {
                    const TDivision& v = Game->Dvn[d];
                    const bool onMap = v.Active && v.Side != 0 && v.EntryTurn == kEntryOnMap;
                    start[d] = onMap ? Hex{v.LX, v.LY} : Hex{0, 0};
                }
            }
            if (s == "PBEMEndOfTurn")
                for (int d = 1; d <= 105; ++d) beforeEvening[d] = Game->Dvn[d].Playback;
            if (s == "CheckCombatPhase")
                for (int d = 1; d <= 105; ++d)
                    evening[d] = std::memcmp(&beforeEvening[d], &Game->Dvn[d].Playback,
                                             sizeof beforeEvening[d]) != 0;
            if (s != "PBEMHour" && s != "PBEMEndOfTurn" && s != "CheckCombatPhase") return;
            // The hour that has just ended.
            const int hour = s == "PBEMHour" ? Pulse - 1 : 24;
            if (hour < 1 || hour > 24) return;
            for (int d = 1; d <= 105; ++d) {
                int n = 0;
                for (int k = 1; k <= 5; ++k) {
                    const TLocation& e = Game->Dvn[d].Playback[k];
                    if (e.dir != 0 && e.hour == hour) ++n;
                }
                perHour[d][hour] = n;
            }
            Sum();
        });
    }
    ~DayMarches() { SetDayStepObserver(nullptr); }
    DayMarches(const DayMarches&) = delete;
    DayMarches& operator=(const DayMarches&) = delete;

    int day[106]{};
    int most[106]{};
    Hex start[106]{};     // where each division on the map stood when the first hour began
    bool evening[106]{};  // the division stepped after the last hour

private:
    void Sum() {
        for (int d = 1; d <= 105; ++d) {
            day[d] = most[d] = 0;
            for (int n : perHour[d]) {
                day[d] += n;
                most[d] = std::max(most[d], n);
            }
        }
    }
    std::array<std::array<int, 25>, 106> perHour{};
    decltype(TDivision::Playback) beforeEvening[106]{};
};

// Where the stacks draw each division now; (0, 0) where none is drawn.
std::array<Hex, 106> DrawnDivisions() {
    SetStackNmbr();
    std::array<Hex, 106> at{};
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y) {
            const TerrainMap& h = (*Map)(x, y);
            for (int i = 1; i <= h.StackNmbr; ++i) {
                const int d = h.Stack[kStackIndexRow][i];
                if (h.Stack[kStackKindRow][i] == kStackDivision && d >= 1 && d <= 105)
                    at[d] = Hex{x, y};
            }
        }
    return at;
}

// A replay stage just opened draws every division where it stood when the
// day's movement began (a division removed during the day is not drawn).
// A hex's stack holds at most kStackMax entries, the headquarters first and
// then the divisions in index order: where more stood on one hex, the
// divisions past the last entry are not drawn at all.
void ExpectDrawnAtTheDaysStart(const DayMarches& marches, const std::string& when) {
    const std::array<Hex, 106> drawn = DrawnDivisions();
    for (int d = 1; d <= 105; ++d) {
        const Hex start = marches.start[d];
        if (start == Hex{0, 0} || !Game->Dvn[d].Active || Game->Dvn[d].Side == 0) continue;
        const TerrainMap& h = (*Map)(start.first, start.second);
        // Full before this division's turn came: every entry is a
        // headquarters or a division of a lower index.
        bool full = h.StackNmbr == kStackMax;
        for (int i = 1; full && i <= kStackMax; ++i) {
            const Byte kind = h.Stack[kStackKindRow][i];
            full = kind < kStackDivision ||
                   (kind == kStackDivision && h.Stack[kStackIndexRow][i] < d);
        }
        EXPECT_EQ(drawn[d], full ? Hex() : start) << when << " division " << d;
    }
}

// The campaign as the day left it: where every formation stands, who holds
// each town and what it stores, and the victory points.
void ExpectSameCampaign(const TGame& a, const TGame& b, const std::string& when) {
    for (int d = 1; d <= 105; ++d) {
        EXPECT_EQ(a.Dvn[d].LX, b.Dvn[d].LX) << when << " division " << d;
        EXPECT_EQ(a.Dvn[d].LY, b.Dvn[d].LY) << when << " division " << d;
        EXPECT_EQ(a.Dvn[d].Active, b.Dvn[d].Active) << when << " division " << d;
    }
    for (int c = 1; c <= 22; ++c) {
        EXPECT_EQ(a.CrpsHQ[c].LX, b.CrpsHQ[c].LX) << when << " corps " << c;
        EXPECT_EQ(a.CrpsHQ[c].LY, b.CrpsHQ[c].LY) << when << " corps " << c;
    }
    for (int h = 1; h <= 2; ++h) {
        EXPECT_EQ(a.ArmyHQ[h].LX, b.ArmyHQ[h].LX) << when << " army " << h;
        EXPECT_EQ(a.ArmyHQ[h].LY, b.ArmyHQ[h].LY) << when << " army " << h;
    }
    for (int t = 1; t <= 52; ++t) {
        EXPECT_EQ(a.Cities[t].Side, b.Cities[t].Side) << when << " town " << t;
        EXPECT_EQ(a.Cities[t].Spls, b.Cities[t].Spls) << when << " town " << t;
    }
    EXPECT_EQ(a.VPS.Current, b.VPS.Current) << when;
}

// A corps that arrives on the morning of a day played by e-mail is drawn,
// when a replay of that day opens, with its divisions on the hex where they
// arrived, whatever start hex its record held and wherever the day took it.
TEST_F(PBEMCampaign, TheReplayOpensWithTheMorningsArrivalsWhereTheyArrived) {
    struct Case {
        const char* what;
        bool enemyOnItsHex;  // it enters at its army's entry hex instead
        bool noStartHex;     // its record holds no start hex
        bool marches;        // an order sends it off as soon as it arrives
    };
    const Case cases[] = {
        {"diverted, an old start hex", true, false, false},
        {"no start hex, marching off", false, true, true},
    };
    for (const Case& c : cases) {
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall inst(fresh);
        Game->PBEM = true;
        Game->ScenarioName.set("Duel on the Talvar");
        for (int s = 1; s <= 2; ++s) Game->Sides[s].Fog = kFogMinimal;
        TCorps& lannes = Game->CrpsHQ[fx::kFrCorps2];
        lannes.Active = false;
        lannes.EntryTurn = 1;
        if (c.noStartHex) lannes.StartX = lannes.StartY = 0;
        for (int d : {fx::kFrInfantry3, fx::kFrEngineers}) {
            Game->Dvn[d].Active = false;
            Game->Dvn[d].EntryTurn = 9;
            if (c.noStartHex) Game->Dvn[d].StartX = Game->Dvn[d].StartY = 0;
        }
        (*Map)(6, 7).Side = static_cast<Byte>(c.enemyOnItsHex ? kCoalition : kFrance);
        const TArmy& army = Game->ArmyHQ[fx::kFrArmy];
        const Hex arrival = c.enemyOnItsHex ? Hex(army.EnterPtX, army.EnterPtY) : Hex(6, 7);
        ASSERT_NE(arrival, Hex(lannes.StartX, lannes.StartY)) << c.what;

        Hex corpsAt{}, divisionsAt[106]{};
        SetDayStepObserver([&](const char* step, int) {
            if (std::string(step) != "PBEMHour" || Pulse != 1) return;
            corpsAt = Hex{lannes.LX, lannes.LY};
            for (int d = 1; d <= 105; ++d)
                if (Game->Dvn[d].Active) divisionsAt[d] = Hex{Game->Dvn[d].LX, Game->Dvn[d].LY};
            if (c.marches)
                test::SendCorpsOrder(fx::kFrCorps2, lannes.LX, lannes.LY, 12, 10, kUrgencyQuick,
                                     kCrpStanceEngage);
        });
        ASSERT_TRUE(StorePassword(*Game, 1, "Massena"));
        Game->CurSegment = kSegCoalitionOrders;
        CurSide = 2;
        GameMode = kModeOrders;
        win = test::RecordingWindow{};
        EndOrdersBtnClick();  // the Coalition's orders and the whole day
        SetDayStepObserver(nullptr);
        ASSERT_TRUE(lannes.Active) << c.what;
        ASSERT_EQ(corpsAt, arrival) << c.what;
        if (c.marches) {
            ASSERT_NE(Hex(lannes.LX, lannes.LY), arrival) << c.what << ": the corps stayed";
        }

        win = test::RecordingWindow{};
        win.passwords.push_back("Massena");
        PBEMStageSwitch();
        ASSERT_EQ(Game->CurSegment, kSegFrenchReplay) << c.what;
        const std::array<Hex, 106> drawn = DrawnDivisions();
        for (int d = 1; d <= 105; ++d)
            if (divisionsAt[d] != Hex{}) {
                EXPECT_EQ(drawn[d], divisionsAt[d]) << c.what << ": division " << d;
            }
        EXPECT_EQ(drawn[fx::kFrInfantry3], arrival) << c.what;
        EXPECT_EQ(drawn[fx::kFrEngineers], arrival) << c.what;
        bool corpsDrawn = false;
        const TerrainMap& h = (*Map)(arrival.first, arrival.second);
        for (int i = 1; i <= h.StackNmbr; ++i)
            corpsDrawn |= h.Stack[kStackKindRow][i] == kStackCorpsHQ &&
                          h.Stack[kStackIndexRow][i] == fx::kFrCorps2;
        EXPECT_TRUE(corpsDrawn) << c.what;
    }
}

TEST_F(TwoPlayers, QuietDaysGoThroughTheStagesAndTheReceivedFilesHoldTheTrueCampaign) {
    if (!scenario_.built()) GTEST_SKIP() << "the game data has not been built";
    Randomize(24);
    std::vector<Word> stages;

    // France sets up the game and gives the first orders.
    NewGameAsFrance(1);
    if (HasFatalFailure()) return;
    ASSERT_EQ(GameMode, kModeOrders);
    test::SendEveryCorpsFar(kFrance);
    EndOrdersBtnClick();
    stages.push_back(Game->ToSegment);
    Mail(france_);

    // The Coalition sets its password on the first day; its orders run the day.
    CoalitionOpensTheFirstDay();
    if (HasFatalFailure()) return;
    test::SendEveryCorpsFar(kCoalition);
    EXPECT_EQ(win.Count("AskNewPassword(2)"), 1);
    EXPECT_EQ(win.Count("AskPassword"), 0);
    ASSERT_EQ(GameMode, kModeOrders);
    EXPECT_EQ(CurSide, 2);

    int moved = 0;
    for (int day = 1; day <= 10; ++day) {
        const std::string when = "day " + std::to_string(day);
        EndOrdersBtnClick();  // the Coalition's orders, then the whole day
        stages.push_back(Game->ToSegment);
        EXPECT_EQ(Game->TotalBattles, 0) << when;
        Mail(coalition_);
        for (int d = 1; d <= 105; ++d)
            if (Game->Dvn[d].Active && (Game->Dvn[d].LX != Game->Dvn[d].StartX ||
                                        Game->Dvn[d].LY != Game->Dvn[d].StartY))
                ++moved;
        std::vector<unsigned char> computed(sizeof(TGame));
        std::memcpy(computed.data(), Game, sizeof(TGame));
        const TGame& day_end = *reinterpret_cast<const TGame*>(computed.data());
        ExpectSameCampaign(Received().G(), day_end, when + ", the day's file");

        // France replays the day and gives its next orders.
        Open(france_, "Soult");
        EXPECT_EQ(CurSide, 1);
        Replay();
        EndOrdersBtnClick();
        stages.push_back(Game->ToSegment);
        Mail(france_);
        ExpectSameCampaign(Received().G(), day_end, when + ", after the French replay");
        for (int i = 1; i <= 100; ++i)
            EXPECT_FALSE(Received().G().MsgList[i].Active && Received().G().MsgList[i].Side == 1)
                << when;

        // The Coalition replays and gives its orders, which run the next day.
        Open(coalition_, "Kienmayer");
        EXPECT_EQ(CurSide, 2);
        Replay();
        EXPECT_EQ(Held(*Game), 0) << when << ": no message survives both replays";
        ExpectSameCampaign(*Game, day_end, when + ", after the Coalition replay");
    }
    EXPECT_GT(moved, 0);  // the days were not spent standing still

    std::vector<Word> expected = {kSegCoalitionOrders};
    for (int day = 1; day <= 10; ++day) {
        expected.push_back(kSegFrenchReplay);
        expected.push_back(kSegCoalitionReplay);
    }
    EXPECT_EQ(stages, expected);
}

// The day the armies meet: each player chooses plans after its replay, the
// Coalition's machine fights the battles, and both replay the logs before
// their next orders.
TEST_F(TwoPlayers, ADayWithAPitchedBattleGoesThroughThePlansTheBattlesAndBothReplays) {
    if (!scenario_.built()) GTEST_SKIP() << "the game data has not been built";
    Randomize(1809);
    std::vector<Word> stages;

    // The early-war scenario, whose armies start close.
    InstallScenario("1809E");
    NewGameAsFrance(2);
    if (HasFatalFailure()) return;
    for (int s = 1; s <= 2; ++s) Game->Sides[s].Fog = kFogMinimal;  // both see their battles
    EndOrdersBtnClick();
    Mail(france_);
    CoalitionOpensTheFirstDay();
    if (HasFatalFailure()) return;

    // Quiet days until the armies meet; both sides' corps march at the enemy.
    for (int day = 1; day <= 8; ++day) {
        test::SendEveryCorpsAtTheEnemy();
        EndOrdersBtnClick();
        Mail(coalition_);
        if (Game->TotalBattles != 0) break;
        Open(france_, "Soult");
        Replay();
        EndOrdersBtnClick();
        Mail(france_);
        Open(coalition_, "Kienmayer");
        Replay();
    }
    ASSERT_NE(Game->TotalBattles, 0) << "the armies never met";
    stages.push_back(Game->ToSegment);
    std::vector<int> pitched;
    for (int s = 1; s <= 15; ++s)
        if (Game->BtlList[s].InUse() && Game->BtlList[s].btltype == kBtlPitched) pitched.push_back(s);
    ASSERT_EQ(static_cast<int>(pitched.size()), Game->TotalBattles);

    // France replays the day and chooses its plans; the pair goes back.
    Open(france_, "Soult");
    ChoosePlainPlans();
    Replay();
    EXPECT_EQ(Game->CurSegment, kSegFrenchBattleReplay);
    EXPECT_EQ(test::WalkPBEMBattlePlans(win), pitched);
    EXPECT_FALSE(win.ToolButtonVisible(ToolButton::EndOrders));
    stages.push_back(Game->ToSegment);
    Mail(france_);
    for (int s : pitched) {
        EXPECT_NE(Received().G().BtlList[s].BattlePlan[1], 0) << "slot " << s;
        EXPECT_EQ(Received().G().BtlList[s].NumberOfLines, 0) << "slot " << s;
    }

    // The Coalition replays, chooses its plans, and its machine fights.
    Open(coalition_, "Kienmayer");
    ChoosePlainPlans();
    Replay();
    EXPECT_EQ(test::WalkPBEMBattlePlans(win), pitched);
    stages.push_back(Game->ToSegment);
    Mail(coalition_);
    std::vector<unsigned char> computed(sizeof(TGame));
    std::memcpy(computed.data(), Game, sizeof(TGame));
    const TGame& fought = *reinterpret_cast<const TGame*>(computed.data());
    const LoadedCampaign received = Received();
    ExpectSameCampaign(received.G(), fought, "after the battles");
    for (int s : pitched) {
        const TBattleList& b = received.G().BtlList[s];
        EXPECT_NE(b.WinSd, kWinUndecided) << "slot " << s;
        EXPECT_GT(b.NumberOfLines, 0) << "slot " << s;
        EXPECT_NE(b.BattlePlan[2], 0) << "slot " << s;
    }

    // France reads the logs, then gives its orders.
    Open(france_, "Soult");
    EXPECT_EQ(Game->CurSegment, kSegFrenchBattleReplay);
    EXPECT_TRUE(win.ToolButtonVisible(ToolButton::BattlePlayback));
    EXPECT_EQ(Game->ToSegment, Profile().kind == BuildKind::Standard ? kSegCoalitionBattleReplay
                                                                     : kSegFrenchBattleReplay);
    EXPECT_EQ(test::ReplayPBEMBattles(win), pitched);
    ASSERT_EQ(win.battleLogs.size(), pitched.size());
    ASSERT_EQ(GameMode, kModeOrders);
    EndOrdersBtnClick();
    stages.push_back(Game->ToSegment);
    Mail(france_);

    // The Coalition reads the logs, then its orders run the next day.
    Open(coalition_, "Kienmayer");
    EXPECT_EQ(Game->CurSegment, kSegCoalitionBattleReplay);
    EXPECT_EQ(test::ReplayPBEMBattles(win), pitched);
    EXPECT_EQ(win.messages.front(), "Austrian Battle View");
    ASSERT_EQ(GameMode, kModeOrders);
    ExpectSameCampaign(*Game, fought, "after both battle replays");
    EndOrdersBtnClick();
    stages.push_back(Game->ToSegment);
    Mail(coalition_);

    EXPECT_EQ(stages, (std::vector<Word>{kSegFrenchReplay, kSegCoalitionReplay,
                                         kSegFrenchBattleReplay, kSegCoalitionBattleReplay,
                                         kSegFrenchReplay}));
}

// The dice of a stage come from the pair received: the Coalition's machine
// opening the same files twice, with whatever the dice did before and while
// the player looked around, writes the same day and fights the same battles.
TEST_F(TwoPlayers, TheSameReceivedPairPlaysTheSameDayAndTheSameBattles) {
    if (!scenario_.built()) GTEST_SKIP() << "the game data has not been built";
    InstallScenario("1809E");
    NewGameAsFrance(2);
    if (HasFatalFailure()) return;
    for (int s = 1; s <= 2; ++s) Game->Sides[s].Fog = kFogMinimal;
    EndOrdersBtnClick();
    Mail(france_);
    CoalitionOpensTheFirstDay();
    if (HasFatalFailure()) return;
    test::SendEveryCorpsAtTheEnemy();
    EndOrdersBtnClick();
    Mail(coalition_);

    const auto written = [&] {
        std::vector<unsigned char> bytes = test::ReadAll(coalition_.path() / (kName + ".ADX"));
        const std::vector<unsigned char> map = test::ReadAll(coalition_.path() / (kName + ".AMX"));
        bytes.insert(bytes.end(), map.begin(), map.end());
        return bytes;
    };
    // The Coalition's stage played twice from the mailed pair: the clock's
    // seed at start-up and the draws made meanwhile differ each time.
    const auto twice = [&](const std::string& what, const std::function<void()>& play) {
        std::vector<unsigned char> first;
        for (const std::uint64_t clock : {11u, 977u}) {
            Randomize(clock);
            Open(coalition_, "Kienmayer");
            for (std::uint64_t k = 0; k < clock % 7; ++k) Random(6);
            play();
            ASSERT_TRUE(win.Has("MessageDialog(Send files to other player)")) << what;
            if (first.empty())
                first = written();
            else
                EXPECT_TRUE(written() == first) << what << ": the files differ";
        }
        Mail(coalition_);
    };

    bool fought = false;
    int days = 0;
    for (int day = 2; day <= 8 && !fought; ++day) {
        const std::string when = "day " + std::to_string(day);
        Open(france_, "Soult");
        ChoosePlainPlans();
        Replay();
        if (Game->TotalBattles != 0) {
            test::WalkPBEMBattlePlans(win);
            Mail(france_);
            twice(when + ", the battles", [&] {
                ChoosePlainPlans();
                Replay();
                test::WalkPBEMBattlePlans(win);
            });
            fought = true;
            break;
        }
        test::SendEveryCorpsAtTheEnemy(kFrance);
        EndOrdersBtnClick();
        Mail(france_);
        twice(when + ", the day", [&] {
            Replay();
            test::SendEveryCorpsAtTheEnemy(kCoalition);
            EndOrdersBtnClick();
        });
        ++days;
    }
    EXPECT_GT(days, 0) << "no day was played twice";
    EXPECT_TRUE(fought) << "the armies never met";
}

// A division of guns or engineers steps aside to a hex next to its own
// where no infantry or cavalry of its side stand, owes six hexes of retreat,
// and an enemy cavalry division stands there too: the overrun of the next
// hour adds three and moves it by all nine.
void OweSixAndMeetCavalry() {
    const auto onMap = [](const TDivision& v) { return v.Active && v.EntryTurn == kEntryOnMap && v.LX != 0; };
    const auto troopsAt = [](int side, int x, int y) {
        for (int k = 1; k <= 105; ++k) {
            const TDivision& o = Game->Dvn[k];
            if (o.Active && o.Side == side && o.LX == x && o.LY == y &&
                (o.TrType == kTroopInfantry || o.TrType == kTroopCavalry))
                return true;
        }
        return false;
    };
    int gunner = 0, rider = 0, gx = 0, gy = 0;
    for (int d = 1; d <= 105 && gunner == 0; ++d) {
        const TDivision& v = Game->Dvn[d];
        if (!onMap(v) || (v.TrType != kTroopArtillery && v.TrType != kTroopEngineers)) continue;
        for (int dir = 1; dir <= 6 && gunner == 0; ++dir) {
            int x = v.LX, y = v.LY;
            NeighbourOf(x, y, dir);
            if (x < Game->StartX || x > Game->EndX || y < Game->StartY || y > Game->EndY) continue;
            const Byte t = (*Map)(x, y).Terrain;
            if (t == kTerrainSea || t == kTerrainImpassable || troopsAt(v.Side, x, y)) continue;
            gunner = d, gx = x, gy = y;
        }
    }
    ASSERT_NE(gunner, 0) << "no division of guns or engineers can step aside";
    TDivision& g = Game->Dvn[gunner];
    for (int d = 1; d <= 105 && rider == 0; ++d) {
        const TDivision& v = Game->Dvn[d];
        if (onMap(v) && v.Side == OtherSide(g.Side) && v.TrType == kTroopCavalry) rider = d;
    }
    ASSERT_NE(rider, 0) << "no enemy cavalry division on the map";
    g.LX = static_cast<Word>(gx);
    g.LY = static_cast<Word>(gy);
    g.RetreatU = 6;
    Game->Dvn[rider].LX = g.LX;
    Game->Dvn[rider].LY = g.LY;
}

// Long marches and retreats of several hexes in one hour: whatever the
// day's trails hold, every file a player receives holds the hexes the day
// computed, through quiet days and battle days alike. Each replay opens with
// every division where it began the day, and every step of the day, those of
// the evening (shattered corps falling back) too, falls in an hour the replay
// shows.
TEST_F(TwoPlayers, ReceivedFilesHoldTheHexesOfLongMarchesAndOfSeveralStepsInAnHour) {
    if (!scenario_.built()) GTEST_SKIP() << "the game data has not been built";
    Randomize(7);
    // The 1805 variant with the Russians early; both sides' corps march
    // at the enemy each day.
    InstallScenario("1805R");
    NewGameAsFrance(6);
    if (HasFatalFailure()) return;
    for (int s = 1; s <= 2; ++s) Game->Sides[s].Fog = kFogMinimal;
    test::SendEveryCorpsAtTheEnemy(kFrance);
    EndOrdersBtnClick();
    Mail(france_);
    CoalitionOpensTheFirstDay();
    if (HasFatalFailure()) return;

    int longMarch = 0, quickSteps = 0;  // the first division seen of each
    int battleDays = 0, quietDays = 0;
    int eveningSteps = 0;  // divisions that stepped after the last hour
    // Days are played until each kind of day and of march has come.
    const auto allSeen = [&] {
        return longMarch != 0 && quickSteps != 0 && eveningSteps > 0 && battleDays > 0 && quietDays > 0;
    };
    for (int day = 1; day <= 30 && !allSeen(); ++day) {
        const std::string when = "day " + std::to_string(day);
        std::vector<unsigned char> computed(sizeof(TGame));
        const TGame& truth = *reinterpret_cast<const TGame*>(computed.data());
        std::vector<int> seenToday;
        DayMarches marches;
        test::SendEveryCorpsAtTheEnemy(kCoalition);
        // A march of seven hexes in a day is a retreat of many hexes: until
        // one has come, a division of guns or engineers standing apart owes
        // six hexes from an earlier retreat and finds enemy cavalry on its
        // hex, so that it is overrun in the first hour and falls back by all
        // it owes at once.
        if (longMarch == 0) OweSixAndMeetCavalry();
        EndOrdersBtnClick();  // the Coalition's orders and the whole day
        SetDayStepObserver(nullptr);
        for (int d = 1; d <= 105; ++d) {
            if (!Game->Dvn[d].Active) continue;
            if (marches.day[d] >= 7 && longMarch == 0) seenToday.push_back(longMarch = d);
            if (marches.most[d] >= 2 && quickSteps == 0) seenToday.push_back(quickSteps = d);
            // Every step of the day, the evening's too, has an hour the
            // replay shows.
            eveningSteps += marches.evening[d] ? 1 : 0;
            for (const TLocation& e : Game->Dvn[d].Playback)
                if (e.dir != 0) {
                    EXPECT_GE(e.hour, 1) << when << " division " << d;
                    EXPECT_LE(e.hour, 24) << when << " division " << d;
                }
        }
        Mail(coalition_);
        std::memcpy(computed.data(), Game, sizeof(TGame));
        const bool battles = Game->TotalBattles != 0;
        ++(battles ? battleDays : quietDays);
        const LoadedCampaign received = Received();
        ExpectSameCampaign(received.G(), truth, when + ", the day's file");
        // The received trails are those of the march: a full one that has
        // dropped its first steps, or two steps of one hour.
        for (int d : seenToday) {
            const TDivision& sent = received.G().Dvn[d];
            EXPECT_EQ(sent.LX, truth.Dvn[d].LX) << when << " division " << d;
            EXPECT_EQ(sent.LY, truth.Dvn[d].LY) << when << " division " << d;
            if (d == longMarch) {
                EXPECT_NE(sent.Playback[5].dir, 0) << when << " division " << d;
            }
            int sameHour = 0;
            for (int k = 2; k <= 5; ++k)
                if (sent.Playback[k].dir != 0 && sent.Playback[k].hour == sent.Playback[k - 1].hour)
                    ++sameHour;
            if (d == quickSteps) {
                EXPECT_GT(sameHour, 0) << when << " division " << d;
            }
        }

        // France replays the day (and on a battle day chooses its plans).
        Open(france_, "Soult");
        ExpectDrawnAtTheDaysStart(marches, when + ", the French replay");
        ChoosePlainPlans();
        Replay();
        if (battles) {
            test::WalkPBEMBattlePlans(win);
            Mail(france_);
            ExpectSameCampaign(Received().G(), truth, when + ", the French plans");
            // The Coalition replays, chooses its plans and fights.
            Open(coalition_, "Kienmayer");
            ExpectDrawnAtTheDaysStart(marches, when + ", the Coalition replay");
            ChoosePlainPlans();
            Replay();
            test::WalkPBEMBattlePlans(win);
            Mail(coalition_);
            std::memcpy(computed.data(), Game, sizeof(TGame));
            ExpectSameCampaign(Received().G(), truth, when + ", the battles' file");
            Open(france_, "Soult");
            test::ReplayPBEMBattles(win);
        }
        ASSERT_FALSE(Game->GameOver) << when;
        ASSERT_EQ(GameMode, kModeOrders) << when;
        ExpectSameCampaign(*Game, truth, when + ", France after its replay");
        test::SendEveryCorpsAtTheEnemy(kFrance);
        EndOrdersBtnClick();
        Mail(france_);
        ExpectSameCampaign(Received().G(), truth, when + ", the French orders' file");

        // The Coalition replays and gives the orders that run the next day.
        Open(coalition_, "Kienmayer");
        if (battles) {
            test::ReplayPBEMBattles(win);
        } else {
            ExpectDrawnAtTheDaysStart(marches, when + ", the Coalition replay");
            Replay();
        }
        ASSERT_EQ(GameMode, kModeOrders) << when;
        ExpectSameCampaign(*Game, truth, when + ", the Coalition after its replay");
    }
    EXPECT_GT(eveningSteps, 0) << "no division stepped in an evening";
    EXPECT_NE(longMarch, 0) << "no division made seven steps in a day";
    EXPECT_NE(quickSteps, 0) << "no division made two steps in an hour";
    EXPECT_GT(quietDays, 0);
    EXPECT_GT(battleDays, 0);
}

}  // namespace
}  // namespace talvar
