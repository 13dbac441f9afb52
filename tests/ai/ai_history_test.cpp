// The computer opponent's memory: the record's layout, its history files
// (naming, loading with the shipped fallback, saving), the choice of the
// diary slot, the diary routines and the battle library.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "ai/history.h"
#include "engine/records/gamefiles.h"
#include "conduct/startup.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/recording_window.h"

namespace talvar {
namespace {

namespace fs = std::filesystem;
using test::Campaign;
using test::CampaignInstall;
using test::FileSizeLimit;
using test::FoldersGuard;
using test::MakeCampaign;
using test::ReadAll;
using test::WriteAll;
using test::RecordingWindow;
using test::TempFolder;

// Exercises the computer opponent's memory record TAI: its byte layout, the history files LoadAI
// reads and SaveAI writes, the diary slot taken by a game, the diary routines that record and
// match days, and the battle library that rates battle plans. Memories are built as whole TAI
// images, written raw and compared byte for byte, so the record's size and offsets are under test.
// The History fixture points the work folder and the data folder at temporary folders. LoadAI sets
// the global AIMemory that later calls read and change, and a RecordingWindow catches the messages
// shown to the player.
std::unique_ptr<TAI> EmptyMemory() { return std::make_unique<TAI>(); }

std::vector<unsigned char> Bytes(const TAI& ai) {
    // Copies all sizeof(TAI) bytes in memory order. The layout test shows that this is also the
    // order of the bytes in the file.
    const auto* p = reinterpret_cast<const unsigned char*>(&ai);
    return {p, p + sizeof(TAI)};
}

Word WordAt(const std::vector<unsigned char>& b, std::size_t offset) {
    // Reads a 16-bit little-endian word, low byte first.
    return static_cast<Word>(b[offset] | (b[offset + 1] << 8));
}

// A memory that tells its file apart: its marker is the first French plan's
// satisfaction.
std::unique_ptr<TAI> MarkedMemory(Integer marker) {
    auto ai = EmptyMemory();
    ai->FrenchPlans[1].Satisfaction = marker;
    // Besides the marker, a thread link and an objective town are set to in-range values, so the
    // image differs from an empty one in more than one place.
    ai->FrenchPlans[1].Threads[1].ToPlan = 2;
    ai->AustrianPlans[1].Objectives[1].Town = 47;
    return ai;
}

// A memory of random bytes whose checked fields are brought into range.
std::unique_ptr<TAI> RandomMemory(unsigned seed) {
    auto ai = EmptyMemory();
    // A fixed seed makes the image reproducible; the round-trip test uses seed 20.
    std::mt19937 gen(seed);
    auto* p = reinterpret_cast<unsigned char*>(ai.get());
    for (std::size_t i = 0; i < sizeof(TAI); ++i) p[i] = static_cast<unsigned char>(gen());
    // Each modulo keeps a field below the first value the history checks refuse. For example,
    // CurGameNbr becomes 0 to 16 and a match day becomes 0 to 100.
    ai->CurGameNbr %= 17;
    for (auto& s : ai->GameSits) {
        s.Personality %= 10;
        s.CurMatch %= 101;
    }
    for (auto& game : ai->CityH)
        for (auto& day : game)
            for (auto& town : day) town.Side %= 3;
    for (auto& game : ai->TurnMatch)
        for (auto& day : game) day %= 53;
    auto fixPlan = [](auto& plan) {
        for (auto& t : plan.Threads) {
            t.ToPlan %= 10;
            // AIchance goes through an unsigned cast first, so the remainder is never negative; 0
            // passes the checks while -1 is refused.
            t.AIchance = static_cast<Integer>(static_cast<std::uint32_t>(t.AIchance) % (kLearnedChanceMax + 1));
            for (auto& c : t.CatalystTowns) c.Town %= 53;
        }
        plan.PlanFrom %= 10;
        plan.CurEchelon %= kEchelonMax + 1;
        // Scores and switch levels keep their sign, because the C++ remainder takes the sign of
        // the dividend. The result therefore stays strictly between minus and plus the limit, and
        // both ends of that range pass the checks.
        plan.StartScore %= kScoreLimit;
        plan.EndScore %= kScoreLimit;
        // The switch levels lie one after the other.
        unsigned char* levels;
        int count;
        // French plans carry 16 switch levels starting at AvoidAustrianConcLevel, Austrian plans
        // 13 starting at AvoidFrenchConcLevel. Each level is a 4-byte Integer copied through
        // memcpy, so no alignment is assumed.
        if constexpr (std::is_same_v<std::decay_t<decltype(plan)>, TFrenchPlans>) {
            levels = reinterpret_cast<unsigned char*>(&plan.AvoidAustrianConcLevel);
            count = 16;
        } else {
            levels = reinterpret_cast<unsigned char*>(&plan.AvoidFrenchConcLevel);
            count = 13;
        }
        for (int k = 0; k < count; ++k) {
            Integer v;
            std::memcpy(&v, levels + 4 * k, 4);
            v %= kSwitchLevelLimit;
            std::memcpy(levels + 4 * k, &v, 4);
        }
        for (auto& o : plan.Objectives) o.Town %= 53;
    };
    for (auto& plan : ai->FrenchPlans) fixPlan(plan);
    for (auto& plan : ai->AustrianPlans) fixPlan(plan);
    for (auto& m : ai->BattleLibrary.Memory) {
        m.StrategyChosen %= 11;
        // A remembered battle with a chosen plan needs attacker 1 or 2. An entry with plan 0 keeps
        // its random attacker, which the validation still accepts.
        if (m.StrategyChosen != 0) m.Atkr = static_cast<Word>(1 + m.Atkr % 2);
    }
    // TotalBattles is kept to 0 to 500, the number of Memory entries that the full-library test
    // fills.
    ai->BattleLibrary.TotalBattles %= 501;
    return ai;
}

// The fixture campaign (France played by hand, the Coalition by the
// computer) with a work folder for the player's files and a data folder
// holding the shipped history files.
class History : public ::testing::Test {
protected:
    // work_ is declared before folders_, so the temporary folder exists when the work folder is
    // redirected to it. The data folder and its shipped subfolder are set up before any test
    // loads.
    History() : campaign_(MakeCampaign()), installed_(campaign_), folders_(work_.path()) {
        SetDataFolder(data_.path());
        fs::create_directories(ShippedFolder());
        ResetHooks();
    }
    ~History() override {
        // Frees the memory held by the global AIMemory, so no test starts with another test's
        // record.
        DestroyHistory();
        ResetHooks();
    }

    fs::path ShippedFolder() const { return data_.path() / kShippedHistoryFolder; }
    // Own is the player's file in the work folder and Shipped is the copy in the data folder. Both
    // take the same name from HistoryFileName, such as FixtureAIC.his for the Coalition.
    fs::path Own(int side) const { return work_.path() / HistoryFileName("Fixture", side); }
    fs::path Shipped(int side) const { return ShippedFolder() / HistoryFileName("Fixture", side); }

    static void Write(const fs::path& file, const TAI& ai) { WriteAll(file, &ai, sizeof(TAI)); }
    // The memory now held, from byte 2 on: the slot number is LoadAI's choice.
    static std::vector<unsigned char> HeldAfterSlot() {
        std::vector<unsigned char> b = Bytes(*AIMemory);
        // Bytes 0 and 1 hold CurGameNbr, as the layout test places it.
        return {b.begin() + 2, b.end()};
    }
    static std::vector<unsigned char> AfterSlot(const TAI& ai) {
        std::vector<unsigned char> b = Bytes(ai);
        return {b.begin() + 2, b.end()};
    }

    Campaign campaign_;
    CampaignInstall installed_;
    TempFolder work_, data_;
    FoldersGuard folders_;
    RecordingWindow window_;
    // window_ is declared before windowGuard_, which takes it at construction.
    WindowGuard windowGuard_{window_};
};

// ---------------------------------------------------------------------------
// Layout.

TEST(HistoryLayout, FieldsSitAtTheirFileOffsets) {
    // Each sentinel has distinct high and low bytes, so a field at the wrong offset, a byte swap
    // or a neighbouring field written over it shows as a mismatch. The fields set are the first or
    // last element of each section.
    auto ai = EmptyMemory();
    ai->CurGameNbr = 0x0A01;
    ai->GameSits[16].CurMatch = 0x0B02;
    ai->TurnMatch[16][100] = 0x0C03;
    ai->CityH[16][100][52].FriendlyStrengthHere = 0x0D04;
    ai->FrenchPlans[1].Threads[1].ToPlan = 0x0E05;
    ai->FrenchPlans[9].Satisfaction = 0x0F06;
    ai->AustrianPlans[1].Threads[1].ToPlan = 0x1007;
    ai->AustrianPlans[9].Satisfaction = 0x1108;
    ai->BattleLibrary.Memory[1].Atkr = 0x1209;
    ai->BattleLibrary.VictoryRatio[10][10] = 0x130A;
    ai->BattleLibrary.TotalBattles = 0x140B;
    const std::vector<unsigned char> b = Bytes(*ai);
    // LoadAI refuses a file of any other size, as the one-byte-short and one-byte-long cases show,
    // so this size is the size of the file itself.
    ASSERT_EQ(b.size(), 517408u);
    const struct {
        std::size_t offset;
        Word value;
    } sentinels[] = {
        {0, 0x0A01},      {112, 0x0B02},    {3312, 0x0C03},   {502512, 0x0D04},
        {502514, 0x0E05}, {509089, 0x0F06}, {509093, 0x1007}, {515002, 0x1108},
        {515006, 0x1209}, {517402, 0x130A}, {517406, 0x140B},
    };
    // The offset is printed with a failure to name the misplaced field.
    for (const auto& s : sentinels) EXPECT_EQ(WordAt(b, s.offset), s.value) << s.offset;
}

TEST_F(History, ARandomMemoryRoundTripsByteForByte) {
    // There is no player's file yet, so LoadAI takes this image from the shipped file.
    const auto image = RandomMemory(20);
    std::string why;
    ASSERT_TRUE(ValidateHistory(*image, why)) << why;
    Write(Shipped(kCoalition), *image);
    LoadAI();
    ASSERT_NE(AIMemory, nullptr);
    EXPECT_EQ(HeldAfterSlot(), AfterSlot(*image));

    // Saved, the file is the memory's exact image; loaded again, the same.
    const std::vector<unsigned char> held = Bytes(*AIMemory);
    // SaveAI writes the player's file, slot bytes included, and it must equal the held memory
    // exactly.
    ASSERT_TRUE(SaveAI());
    EXPECT_EQ(ReadAll(Own(kCoalition)), held);
    DestroyHistory();
    // This load reads the player's file that was just saved, because a sound player's file takes
    // precedence over the shipped one.
    LoadAI();
    ASSERT_NE(AIMemory, nullptr);
    EXPECT_EQ(HeldAfterSlot(), AfterSlot(*image));
    EXPECT_TRUE(window_.messages.empty());
}

// ---------------------------------------------------------------------------
// Files of the computer's sides.

TEST_F(History, EachComputerSideHasItsFileAndBothSidesShareTheOneMemory) {
    struct Case {
        bool frenchByHand, coalitionByHand;
        bool french, coalition;  // files written
        Integer marker;          // memory held after loading
    };
    const Case cases[] = {
        {false, true, true, false, 1},   // the computer plays France: "AIF"
        {true, false, false, true, 2},   // the computer plays the Coalition: "AIC"
        {false, false, true, true, 2},   // both: side 2's file read over side 1's
        {true, true, false, false, 0},   // nobody: no memory at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frenchByHand) + std::to_string(c.coalitionByHand));
        // Each pass starts from an empty work folder holding both sides' files, marked 1 for
        // France and 2 for the Coalition, so the marker shows which file was read.
        fs::remove_all(work_.path());
        fs::create_directories(work_.path());
        Write(Own(kFrance), *MarkedMemory(1));
        Write(Own(kCoalition), *MarkedMemory(2));
        Game->Sides[kFrance].Control = c.frenchByHand;
        Game->Sides[kCoalition].Control = c.coalitionByHand;
        DestroyHistory();
        LoadAI();
        // With both sides played by hand no memory is loaded, yet SaveAI still reports success
        // with nothing to write.
        if (c.marker == 0) {
            EXPECT_EQ(AIMemory, nullptr);
            EXPECT_TRUE(SaveAI());
            continue;
        }
        ASSERT_NE(AIMemory, nullptr);
        EXPECT_EQ(AIMemory->FrenchPlans[1].Satisfaction, c.marker);

        // Both files are removed and TotalBattles is changed, so the checks below see only what
        // this SaveAI wrote.
        fs::remove(Own(kFrance));
        fs::remove(Own(kCoalition));
        AIMemory->BattleLibrary.TotalBattles = 3;
        ASSERT_TRUE(SaveAI());
        EXPECT_EQ(fs::exists(Own(kFrance)), c.french);
        EXPECT_EQ(fs::exists(Own(kCoalition)), c.coalition);
        for (int side : {kFrance, kCoalition}) {
            if (fs::exists(Own(side))) {
                // Each side's file carries the one shared memory, byte for byte.
                EXPECT_EQ(ReadAll(Own(side)), Bytes(*AIMemory)) << side;
            }
        }
    }
    EXPECT_TRUE(window_.messages.empty());
}

TEST_F(History, AFileIsTakenWholeOrRefusedAndKeptAsideForTheShippedOne) {
    // The shipped memory, marked 7, is what LoadAI falls back on when the player's file is refused
    // or missing.
    const auto shipped = MarkedMemory(7);
    Write(Shipped(kCoalition), *shipped);
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> prepare;  // the player's file
        Integer marker;        // memory held after loading
        const char* message;   // part of the message shown, "" none
    };
    // Builds a player's file from a memory marked 5 after applying one change.
    auto withImage = [](std::function<void(TAI&)> change) {
        return [change](const fs::path& file) {
            auto ai = MarkedMemory(5);
            change(*ai);
            Write(file, *ai);
        };
    };
    const Case cases[] = {
        {"sound", withImage([](TAI&) {}), 5, ""},
        {"missing", [](const fs::path&) {}, 7, ""},
        {"one byte short",
         [](const fs::path& file) {
             auto ai = MarkedMemory(5);
             // A file one byte shorter than the record.
             WriteAll(file, ai.get(), sizeof(TAI) - 1);
         },
         7, "wrong size"},
        {"one byte long",
         [](const fs::path& file) {
             std::vector<unsigned char> b(sizeof(TAI) + 1, 0);
             WriteAll(file, b.data(), b.size());
         },
         7, "wrong size"},
        {"plan number out of range",
         withImage([](TAI& ai) { ai.FrenchPlans[3].Threads[2].ToPlan = 10; }), 7,
         "FrenchPlans[3].Threads[2].ToPlan = 10"},
        {"running plan out of range", withImage([](TAI& ai) { ai.GameSits[4].Personality = 10; }),
         7, "GameSits[4].Personality = 10"},
        {"objective town out of range",
         withImage([](TAI& ai) { ai.AustrianPlans[9].Objectives[10].Town = 53; }), 7,
         "AustrianPlans[9].Objectives[10].Town = 53"},
        {"catalyst town out of range",
         withImage([](TAI& ai) { ai.AustrianPlans[2].Threads[8].CatalystTowns[10].Town = 60; }),
         7, "AustrianPlans[2].Threads[8].CatalystTowns[10].Town = 60"},
        {"battle plan out of range",
         withImage([](TAI& ai) { ai.BattleLibrary.Memory[500].StrategyChosen = 11; }), 7,
         "BattleLibrary.Memory[500].StrategyChosen = 11"},
        {"attacker of a remembered battle",
         withImage([](TAI& ai) { ai.BattleLibrary.Memory[3] = {0, 6}; }), 7,
         "BattleLibrary.Memory[3].Atkr = 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(work_.path());
        fs::create_directories(work_.path());
        window_.messages.clear();
        c.prepare(Own(kCoalition));
        // The refused file's bytes are kept so the set-aside copy can be checked against them.
        const std::vector<unsigned char> before = ReadAll(Own(kCoalition));
        DestroyHistory();
        LoadAI();
        ASSERT_NE(AIMemory, nullptr);
        // Never a mixture: the memory is one whole file.
        EXPECT_EQ(HeldAfterSlot(), AfterSlot(c.marker == 7 ? *shipped : *MarkedMemory(5)));
        // A refused file is renamed in the work folder to its own name plus .refused.
        const fs::path kept = work_.path() / (HistoryFileName("Fixture", kCoalition) + ".refused");
        // No message is expected when the file was sound or simply missing, and nothing is set
        // aside.
        if (c.message[0] == '\0') {
            EXPECT_TRUE(window_.messages.empty());
            EXPECT_FALSE(fs::exists(kept));
            continue;
        }
        ASSERT_EQ(window_.messages.size(), 1u);
        // The one message names both the fault, such as the field path and its bad value, and
        // where the file was kept.
        EXPECT_NE(window_.messages[0].find(c.message), std::string::npos) << window_.messages[0];
        EXPECT_NE(window_.messages[0].find(kept.string()), std::string::npos) << window_.messages[0];
        // The player's file is gone from its usual name, so the next save starts a new one.
        EXPECT_FALSE(fs::exists(Own(kCoalition)));
        EXPECT_EQ(ReadAll(kept), before);
    }
}

// Each case sets one field to its last good value and then to its first bad value, on an otherwise
// empty memory.
TEST(HistoryValidation, EveryCheckedCountWeightScoreAndLevelTakesItsLastGoodValueAndRefusesTheFirstBadOne) {
    struct Case {
        const char* name;  // as the refusal names it
        std::function<void(TAI&, long)> set;
        long lastGood, firstBad;
    };
    const Case cases[] = {
        {"TurnMatch[16][100]", [](TAI& ai, long v) { ai.TurnMatch[16][100] = static_cast<Word>(v); },
         kDiaryTowns, kDiaryTowns + 1},
        {"FrenchPlans[9].Threads[9].AIchance",
         [](TAI& ai, long v) { ai.FrenchPlans[9].Threads[9].AIchance = static_cast<Integer>(v); },
         kLearnedChanceMax, kLearnedChanceMax + 1},
        {"AustrianPlans[1].Threads[8].AIchance",
         [](TAI& ai, long v) { ai.AustrianPlans[1].Threads[8].AIchance = static_cast<Integer>(v); }, 0, -1},
        {"AustrianPlans[2].CurEchelon",
         [](TAI& ai, long v) { ai.AustrianPlans[2].CurEchelon = static_cast<Word>(v); }, kEchelonMax,
         kEchelonMax + 1},
        {"FrenchPlans[3].StartScore",
         [](TAI& ai, long v) { ai.FrenchPlans[3].StartScore = static_cast<Integer>(v); }, -kScoreLimit,
         -kScoreLimit - 1},
        {"AustrianPlans[4].EndScore",
         [](TAI& ai, long v) { ai.AustrianPlans[4].EndScore = static_cast<Integer>(v); }, kScoreLimit,
         kScoreLimit + 1},
        {"FrenchPlans[5].AvoidAustrianConcLevel",
         [](TAI& ai, long v) { ai.FrenchPlans[5].AvoidAustrianConcLevel = static_cast<Integer>(v); },
         -kSwitchLevelLimit, -kSwitchLevelLimit - 1},
        {"FrenchPlans[5].HaltWhenShatteredLevel",
         [](TAI& ai, long v) { ai.FrenchPlans[5].HaltWhenShatteredLevel = static_cast<Integer>(v); },
         kSwitchLevelLimit, kSwitchLevelLimit + 1},
        {"AustrianPlans[9].AttackIfCutOffCorpsLevel",
         [](TAI& ai, long v) { ai.AustrianPlans[9].AttackIfCutOffCorpsLevel = static_cast<Integer>(v); },
         kSwitchLevelLimit, kSwitchLevelLimit + 1},
    };
    for (const Case& c : cases) {
        for (const long v : {c.lastGood, c.firstBad}) {
            SCOPED_TRACE(std::string(c.name) + " = " + std::to_string(v));
            auto ai = EmptyMemory();
            c.set(*ai, v);
            std::string error;
            const bool ok = ValidateHistory(*ai, error);
            if (v == c.lastGood) {
                EXPECT_TRUE(ok) << error;
            } else {
                EXPECT_FALSE(ok);
                // rfind at position 0 checks that the error starts with the field name, its value
                // and " (allowed ".
                EXPECT_EQ(error.rfind(std::string(c.name) + " = " + std::to_string(v) + " (allowed ", 0), 0u)
                    << error;
            }
        }
    }
}

TEST_F(History, WithoutAnyFileTheMemoryStartsEmptyAndThePlayerIsTold) {
    // Neither file exists, so the memory starts as an empty record and the one message names the
    // expected file.
    LoadAI();
    ASSERT_NE(AIMemory, nullptr);
    EXPECT_EQ(HeldAfterSlot(), AfterSlot(*EmptyMemory()));
    ASSERT_EQ(window_.messages.size(), 1u);
    EXPECT_NE(window_.messages[0].find("FixtureAIC.his"), std::string::npos);

    // A damaged shipped file is named too, and the memory stays empty.
    window_.messages.clear();
    DestroyHistory();
    // Five bytes fall far short of the record, so the shipped file is refused for its size.
    WriteAll(Shipped(kCoalition), "short", 5);
    LoadAI();
    ASSERT_NE(AIMemory, nullptr);
    EXPECT_EQ(HeldAfterSlot(), AfterSlot(*EmptyMemory()));
    ASSERT_EQ(window_.messages.size(), 1u);
    EXPECT_NE(window_.messages[0].find(Shipped(kCoalition).string()), std::string::npos);
}

TEST_F(History, AFailedSaveKeepsTheOldFileAndIsReported) {
    Write(Shipped(kCoalition), *MarkedMemory(7));
    LoadAI();
    ASSERT_TRUE(SaveAI());
    const std::vector<unsigned char> old = ReadAll(Own(kCoalition));
    AIMemory->BattleLibrary.TotalBattles = 9;  // the memory has moved on

    // A write that fails half-way, as on a full disk.
    {
        // A limit of 100000 bytes is below the 517408-byte record, so the write stops part-way.
        FileSizeLimit limit(100000);
        // If the limit cannot be set, the test stops here instead of passing without a failed
        // write.
        ASSERT_TRUE(limit.active());
        EXPECT_FALSE(SaveAI());
    }
    // The earlier file is unchanged although the held memory has moved on.
    EXPECT_EQ(ReadAll(Own(kCoalition)), old);
    ASSERT_EQ(window_.messages.size(), 1u);
    EXPECT_NE(window_.messages[0].find("could not be saved"), std::string::npos);
    EXPECT_NE(window_.messages[0].find("keeps its earlier content"), std::string::npos);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(work_.path())) ++files;
    EXPECT_EQ(files, 1u);  // no temporary file left over

    // A folder that cannot be written at all.
    window_.messages.clear();
    // A plain file named plain stands where the work folder should be, so nothing can be created
    // inside it.
    WriteAll(work_.path() / "plain", "x", 1);
    SetWorkFolder(work_.path() / "plain");
    EXPECT_FALSE(SaveAI());
    ASSERT_EQ(window_.messages.size(), 1u);
    EXPECT_NE(window_.messages[0].find("plain"), std::string::npos) << window_.messages[0];
    // There was no earlier file there to keep.
    EXPECT_EQ(window_.messages[0].find("earlier content"), std::string::npos) << window_.messages[0];
    EXPECT_NE(window_.messages[0].find("No history file was written."), std::string::npos)
        << window_.messages[0];
}

TEST_F(History, AScenarioNameThatCannotNameAFileIsRefused) {
    // A name with a parent-folder step would lead outside the folders.
    Game->ScenarioName.set("../Fixture");
    LoadAI();
    ASSERT_NE(AIMemory, nullptr);
    // LoadAI still provides a memory and tells the player once.
    EXPECT_EQ(window_.messages.size(), 1u);
    EXPECT_FALSE(SaveAI());
    // The check looks where the step "../" would lead from the data folder.
    EXPECT_FALSE(fs::exists(data_.path().parent_path() / "FixtureAIC.his"));
}

// ---------------------------------------------------------------------------
// The diary slot of the running game.

TEST_F(History, TheDiarySlotOfANewAndOfAResumedGame) {
    struct Case {
        const char* name;
        bool firstDay;
        Word savedSlot;                 // AINmbr of the loaded game
        std::function<void(TAI&)> diary;
        Word slot;                      // slot taken, and carried in AINmbr
    };
    // Sets FinalTurn of the listed slots and gives every other slot from 1 to 16 the value others.
    auto days = [](std::vector<std::pair<int, Word>> set, Word others) {
        return [set, others](TAI& ai) {
            for (int g = 1; g <= 16; ++g) ai.GameSits[g].FinalTurn = others;
            for (auto [g, d] : set) ai.GameSits[g].FinalTurn = d;
        };
    };
    // A new game takes a never-played slot itself, and otherwise the slot after the one with the
    // fewest days, except that slot 16 is taken rather than wrapping. A resumed game keeps its
    // saved slot from 1 to 16; with 0 or 17 it takes the fewest-days slot itself.
    const Case cases[] = {
        {"new game, a slot never played", true, 0, days({{1, 40}, {2, 12}, {3, 0}}, 30), 3},
        {"new game after the slot with the fewest days", true, 0, days({{6, 3}}, 10), 7},
        {"new game, the fewest days in slot 16", true, 0, days({{16, 20}}, 50), 16},
        {"new game, every slot full: after the least used", true, 0,
         days({{9, 100}}, 120), 10},
        {"new game, every slot full, slot 16 least used", true, 0, days({{16, 101}}, 300), 16},
        {"resumed game", false, 9, days({{3, 1}}, 50), 9},
        {"resumed game with slot 0", false, 0, days({{5, 2}}, 50), 5},
        {"resumed game with slot 17", false, 17, days({{12, 0}}, 50), 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto ai = EmptyMemory();
        c.diary(*ai);
        // Written as the shipped file, since no player's file exists to be read first.
        Write(Shipped(kCoalition), *ai);
        DestroyHistory();
        // Current equal to Start marks the first day of a game; one day later marks a resumed
        // game.
        Game->Current = Game->Start;
        if (!c.firstDay) Game->Current.Day = static_cast<Byte>(Game->Start.Day + 1);
        Game->AINmbr = c.savedSlot;
        // The chosen slot is expected both in the memory's CurGameNbr and in the game's AINmbr.
        ResumeLoadedGame();
        ASSERT_NE(AIMemory, nullptr);
        EXPECT_EQ(AIMemory->CurGameNbr, c.slot);
        EXPECT_EQ(Game->AINmbr, c.slot);
    }
}

TEST_F(History, FindWeakestHistoryNeverTakesASlotOfAHundredDays) {
    LoadAI();
    // Slots hold 101 to 116 days, except slot 11 with 99.
    for (int g = 1; g <= 16; ++g) AIMemory->GameSits[g].FinalTurn = static_cast<Word>(100 + g);
    AIMemory->GameSits[11].FinalTurn = 99;
    EXPECT_EQ(FindWeakestHistory(), 11);
    AIMemory->GameSits[11].FinalTurn = 100;
    // At 100 days every slot counts as full, so FindWeakestHistory gives 0, while
    // WeakestHistorySlot still names the slot with the fewest days.
    EXPECT_EQ(FindWeakestHistory(), 0);
    EXPECT_EQ(WeakestHistorySlot(), 11);
}

// ---------------------------------------------------------------------------
// The diary.

TEST_F(History, UpdateGameTurnRecordsTheDayAndAdvancesTheSlot) {
    struct Case {
        Word dayNbr;
        int recordedDay;  // 0: nothing recorded
    };
    // Day 0 is recorded as day 1, days 1 to 100 as themselves, and days past 100 not at all.
    const Case cases[] = {{0, 1}, {1, 1}, {57, 57}, {100, 100}, {101, 0}, {250, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dayNbr);
        DestroyHistory();
        LoadAI();
        window_.messages.clear();
        AIMemory->CurGameNbr = 4;
        AIMemory->GameSits[4].FinalTurn = 130;
        Game->DayNbr = c.dayNbr;
        Game->Cities[2].Side = 2;
        Game->Cities[2].ActualEnemyStrength = 44;
        Game->Cities[2].ActualFriendlyStrength = 33;
        const auto before = Bytes(*AIMemory);
        UpdateGameTurn();
        // FinalTurn advances in every case, even when the day lies past the diary.
        EXPECT_EQ(AIMemory->GameSits[4].FinalTurn, 131);
        for (int t = 1; t <= 100; ++t) {
            const TCityAI& day = AIMemory->CityH[4][t][2];
            const bool recorded = t == c.recordedDay;
            EXPECT_EQ(day.Side, recorded ? 2 : 0) << t;
            EXPECT_EQ(day.EnemyStrengthHere, recorded ? 44 : 0) << t;
            EXPECT_EQ(day.FriendlyStrengthHere, recorded ? 33 : 0) << t;
        }
        if (c.recordedDay == 0) {
            auto after = Bytes(*AIMemory);
            // GameSits start at byte 2 with 7 bytes per slot, so slot 4's FinalTurn, 3 bytes into
            // its entry, is at byte 26. Those two bytes are restored so the comparison shows that
            // nothing else changed.
            const std::size_t finalTurn = 2 + 3 * 7 + 3;
            after[finalTurn] = before[finalTurn];
            after[finalTurn + 1] = before[finalTurn + 1];
            EXPECT_EQ(after, before);
        }
    }
}

// Diary slot g holds on days `from`..`to` the towns' owners of today.
void Diary(TAI& ai, int g, int from, int to) {
    for (int t = from; t <= to; ++t)
        for (int i = 1; i <= 52; ++i) ai.CityH[g][t][i].Side = Game->Cities[i].Side;
}
// On day t of slot g the first `towns` towns had another owner.
void Differ(TAI& ai, int g, int t, int towns) {
    // Adding 1 modulo 3 gives each of those towns a side different from today's.
    for (int i = 1; i <= towns; ++i) ai.CityH[g][t][i].Side = static_cast<Word>((Game->Cities[i].Side + 1) % 3);
}

TEST_F(History, OverallHistoryCheckFindsTheRememberedGameThatBestMatchesToday) {
    LoadAI();
    TAI& ai = *AIMemory;
    // Slot 1 is the running game, so it is never compared with itself.
    ai.CurGameNbr = 1;
    for (int g = 1; g <= 5; ++g) {
        ai.GameSits[g].FinalTurn = 30;
        ai.GameSits[g].CurMatch = 77;  // stale
        // On every day of slots 1 to 5 all 52 towns match today.
        Diary(ai, g, 1, 100);
    }
    ai.GameSits[3].FinalTurn = 0;  // never played: never chosen
    // Slot 2 differs on day 2 in 5 towns, which leaves 47 matching; slots 4 and 5 each differ on
    // day 3 in one town.
    Differ(ai, 2, 2, 5);
    Differ(ai, 4, 3, 1);
    Differ(ai, 5, 3, 1);
    Game->TurnNbr = 1;  // days 1 to 3 are examined

    EXPECT_EQ(OverallHistoryCheck(), 2);
    // Slot 2's best day is the later of the equal days 1 and 3; slots 4 and 5
    // match best on day 2; slot 2's later day wins.
    EXPECT_EQ(ai.GameSits[2].CurMatch, 3);
    EXPECT_EQ(ai.GameSits[4].CurMatch, 2);
    EXPECT_EQ(ai.GameSits[5].CurMatch, 2);
    EXPECT_EQ(ai.TurnMatch[2][2], 47);
    EXPECT_EQ(ai.TurnMatch[2][3], 52);
    EXPECT_EQ(ai.TurnMatch[2][4], 0);  // not examined
    EXPECT_EQ(ai.GameSits[1].CurMatch, 77);  // the running game is skipped
    EXPECT_EQ(ai.GameSits[3].CurMatch, 77);

    // With slot 2 gone, slots 4 and 5 tie on their day: the lower slot wins.
    ai.GameSits[2].FinalTurn = 0;
    EXPECT_EQ(OverallHistoryCheck(), 4);

    // Later in the campaign, days 8 to 12: slot 4 matches best on day 11,
    // slot 5 on day 12, and the later day wins over the lower slot.
    Game->TurnNbr = 10;
    Differ(ai, 4, 12, 30);
    EXPECT_EQ(OverallHistoryCheck(), 5);
    EXPECT_EQ(ai.GameSits[4].CurMatch, 11);
    EXPECT_EQ(ai.GameSits[5].CurMatch, 12);
    // At the end of the diary, days 98 to 100.
    Game->TurnNbr = 100;
    // Slots 4 and 5 both match fully on day 100, so the lower slot wins.
    EXPECT_EQ(OverallHistoryCheck(), 4);
    EXPECT_EQ(ai.GameSits[4].CurMatch, 100);
    Game->TurnNbr = 103;
    EXPECT_EQ(OverallHistoryCheck(), 0);  // no diary day within two days
    // With no day to compare, the stale CurMatch is cleared to 0.
    EXPECT_EQ(ai.GameSits[4].CurMatch, 0);
}

TEST_F(History, ModifyOrdersForPastPredictsTheEnemyFromTheMatchedGame) {
    struct Case {
        Word match;        // CurMatch of slot 6
        Word sameTowns;    // TurnMatch of that day
        Word certainty;
        Word predicted;    // town 3
    };
    // Town 3 had 40 enemy strength points on the matched day and 10 on every
    // later day; 7 on a day counts 7 x certainty div 100.
    const Case cases[] = {
        {50, 52, 100, 9 * 10},         // nine days ahead, all certain
        {50, 26, 50, 9 * 5},           // half the towns: half of each day
        {50, 1, 1, 0},                 // 10 x 1 div 100 is 0 every day
        {95, 52, 100, 5 * 10},         // the diary ends at day 100
        {100, 52, 100, 0},
    };
    // At match 95 the diary ends after 5 more days, giving 5 × 10. At match 100 there is no later
    // day, so the prediction is 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.match);
        DestroyHistory();
        LoadAI();
        TAI& ai = *AIMemory;
        for (int t = 1; t <= 100; ++t) ai.CityH[6][t][3].EnemyStrengthHere = 10;
        ai.CityH[6][c.match][3].EnemyStrengthHere = 40;
        ai.GameSits[6].CurMatch = c.match;
        ai.TurnMatch[6][c.match] = c.sameTowns;
        // Town 3's prediction and town 5's assumed strength start at 999, so the expected values
        // show that both were overwritten.
        Game->Cities[3].PredictedEnemyStrength = 999;
        Game->Cities[5].AssumedEnemyStrength = 999;
        ModifyOrdersForPast(kCoalition, 6);
        EXPECT_EQ(Game->Cities[3].AssumedEnemyStrength, 40);
        EXPECT_EQ(Game->Cities[3].Certainty, c.certainty);
        EXPECT_EQ(Game->Cities[3].PredictedEnemyStrength, c.predicted);
        // Town 5 had no enemy in the empty diary, so both of its values come out 0.
        EXPECT_EQ(Game->Cities[5].AssumedEnemyStrength, 0);
        EXPECT_EQ(Game->Cities[5].PredictedEnemyStrength, 0);
    }

    // Without a matched day only the assumed strengths are cleared.
    AIMemory->GameSits[6].CurMatch = 0;
    Game->Cities[3].PredictedEnemyStrength = 12;
    ModifyOrdersForPast(kCoalition, 6);
    EXPECT_EQ(Game->Cities[3].AssumedEnemyStrength, 0);
    // With CurMatch 0 the earlier prediction of 12 stays in place.
    EXPECT_EQ(Game->Cities[3].PredictedEnemyStrength, 12);
}

// ---------------------------------------------------------------------------
// The battle library.

class BattleLibrary : public History {
protected:
    BattleLibrary() {
        // The memory is empty because no file exists. The message about the missing file is
        // cleared, and battle slot 4 is used as the current battle.
        LoadAI();
        window_.messages.clear();
        Game->CurBattle = 4;
    }
    TBattleList& Slot() { return Game->BtlList[4]; }
};

TEST_F(BattleLibrary, ABattleIsRememberedAndScoredForTheComputer) {
    struct Case {
        const char* name;
        bool computerIsFrance;
        Word atkSd, frenchPlan, coalitionPlan;
        Word frenchLosses, coalitionLosses, frenchBroken, coalitionBroken;
        Word winSd, round, finalRound;
        Integer score;  // VictoryRatio[enemy plan][computer plan]
    };
    // The score is the enemy's losses plus 5 per enemy Broken count, minus own losses and 5 per
    // own Broken count, plus a term for the result. The cases give 70 for a win in round 1 when it
    // is the final round, 40 for round 2 of 4, 20 for the final round 4, minus 50 for a loss in
    // the final round 3, and minus 20 for a draw.
    const Case cases[] = {
        {"undecided, no bonus", false, 1, 7, 3, 30, 20, 2, 1, 0, 3, 4, 30 + 10 - 20 - 5},
        {"computer wins in round 1, its final", false, 1, 7, 3, 10, 10, 0, 0, 2, 1, 1, 70},
        {"computer wins in round 2 of 4", false, 2, 2, 8, 10, 12, 0, 0, 2, 2, 4, -2 + 40},
        {"computer loses its final round 3", false, 2, 4, 9, 0, 5, 0, 1, 1, 3, 3, -10 - 50},
        {"a draw counts against the computer", false, 1, 6, 2, 8, 8, 0, 0, 3, 4, 4, -20},
        {"computer plays France and wins", true, 1, 9, 1, 3, 11, 1, 2, 1, 4, 4, 11 + 10 - 3 - 5 + 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DestroyHistory();
        LoadAI();
        // Control true means played by hand, so the computer's side is the one set false.
        Game->Sides[kFrance].Control = !c.computerIsFrance;
        Game->Sides[kCoalition].Control = c.computerIsFrance;
        // One earlier battle sits in entry 1, so the new battle goes to entry 2 and TotalBattles
        // becomes 2.
        AIMemory->BattleLibrary.Memory[1] = {2, 5};  // an earlier battle
        AIMemory->BattleLibrary.TotalBattles = 1;
        TBattleList& s = Slot();
        s.AtkSd = c.atkSd;
        s.BattlePlan[1] = c.frenchPlan;
        s.BattlePlan[2] = c.coalitionPlan;
        s.Casualties[1] = c.frenchLosses;
        s.Casualties[2] = c.coalitionLosses;
        s.Broken[1] = c.frenchBroken;
        s.Broken[2] = c.coalitionBroken;
        s.WinSd = c.winSd;
        s.FinalRound = c.finalRound;
        SaveBattleLibrary(s, c.round);
        const TBattleLibrary& lib = AIMemory->BattleLibrary;
        EXPECT_EQ(lib.Memory[2].Atkr, c.atkSd);
        // The plan remembered is the attacker's.
        EXPECT_EQ(lib.Memory[2].StrategyChosen, s.BattlePlan[c.atkSd]);
        EXPECT_EQ(lib.TotalBattles, 2);
        const Word own = c.computerIsFrance ? c.frenchPlan : c.coalitionPlan;
        const Word enemy = c.computerIsFrance ? c.coalitionPlan : c.frenchPlan;
        EXPECT_EQ(lib.VictoryRatio[enemy][own], c.score);
    }
}

TEST_F(BattleLibrary, WithAMemoryPerSideEachSideRemembersTheBattleForItself) {
    // The computer plays both sides, each with a memory of its own.
    Game->Sides[kFrance].Control = false;
    Game->Sides[kCoalition].Control = false;
    auto french = EmptyMemory();
    auto coalition = EmptyMemory();
    const auto shared = Bytes(*AIMemory);
    // Each side's calls now use its own record, while the shared record is set aside.
    SetSideMemories(french.get(), coalition.get());
    TBattleList& s = Slot();
    s.AtkSd = 2;
    s.BattlePlan[1] = 7;   // France
    s.BattlePlan[2] = 3;   // the Coalition, attacking
    s.Casualties[1] = 12;
    s.Casualties[2] = 30;
    s.WinSd = 1;           // France won in round 4, its final round
    s.FinalRound = 4;
    // The side argument routes each call to that side's own memory.
    SaveBattleLibrary(s, 4, kFrance);
    SaveBattleLibrary(s, 4, kCoalition);
    for (const TAI* m : {french.get(), coalition.get()}) {
        EXPECT_EQ(m->BattleLibrary.TotalBattles, 1);
        EXPECT_EQ(m->BattleLibrary.Memory[1].Atkr, 2);
        EXPECT_EQ(m->BattleLibrary.Memory[1].StrategyChosen, 3);
    }
    // France won: 30 Coalition losses minus 12 French, plus 20, rated in row 3 (the enemy's plan)
    // and column 7 (its own). The Coalition scores the mirror of this, 12 - 30 - 20.
    EXPECT_EQ(french->BattleLibrary.VictoryRatio[3][7], 30 - 12 + 20);
    EXPECT_EQ(coalition->BattleLibrary.VictoryRatio[7][3], 12 - 30 - 20);
    EXPECT_EQ(Bytes(*SideMemory(kFrance)), Bytes(*french));
    UseSideMemory(kFrance);
    EXPECT_EQ(AIMemory, french.get());
    UseSideMemory(kCoalition);
    EXPECT_EQ(AIMemory, coalition.get());

    // Without them the one record is back, untouched.
    SetSideMemories(nullptr, nullptr);
    ASSERT_NE(AIMemory, nullptr);
    EXPECT_EQ(Bytes(*AIMemory), shared);
    // Without side memories, SideMemory falls back to the shared record.
    EXPECT_EQ(SideMemory(kFrance), AIMemory);
}

TEST_F(BattleLibrary, AFullMemoryStillRatesThePlansButRemembersNoMore) {
    for (auto& m : AIMemory->BattleLibrary.Memory) m = {1, 6};
    AIMemory->BattleLibrary.TotalBattles = 500;
    // A copy of the full Memory array, for the comparison after the call.
    const auto memory = AIMemory->BattleLibrary.Memory;
    AIMemory->BattleLibrary.VictoryRatio[5][3] = 1234;
    Slot().AtkSd = 1;
    Slot().BattlePlan[1] = 5;
    Slot().BattlePlan[2] = 3;
    Slot().Casualties[1] = 9;
    SaveBattleLibrary(Slot(), Slot().Round);
    EXPECT_EQ(std::memcmp(&memory, &AIMemory->BattleLibrary.Memory, sizeof memory), 0);
    EXPECT_EQ(AIMemory->BattleLibrary.TotalBattles, 500);
    // The rating is still written although nothing more is remembered, and the expected 9 replaces
    // 1234 rather than adding to it.
    EXPECT_EQ(AIMemory->BattleLibrary.VictoryRatio[5][3], 9);
}

TEST_F(BattleLibrary, ABattleWithoutValidPlansOrAttackerIsNotRecorded) {
    struct Case {
        const char* name;
        Word atkSd, frenchPlan, coalitionPlan;
    };
    const Case cases[] = {
        {"no attacker", 0, 5, 2},      {"attacker 3", 3, 5, 2},
        {"French plan 0", 1, 0, 2},    {"Coalition plan 11", 1, 5, 11},
    };
    // One snapshot serves every case, because no case may change the memory.
    const auto before = Bytes(*AIMemory);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slot().AtkSd = c.atkSd;
        Slot().BattlePlan[1] = c.frenchPlan;
        Slot().BattlePlan[2] = c.coalitionPlan;
        Slot().Casualties[1] = 40;
        Slot().WinSd = 1;
        SaveBattleLibrary(Slot(), Slot().Round);
        // An attacker outside 1 and 2, or a plan of 0 or 11, leaves the whole record unchanged,
        // counts and ratings included.
        EXPECT_EQ(Bytes(*AIMemory), before);
    }
}

}  // namespace
}  // namespace talvar
