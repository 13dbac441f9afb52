/*
 * Exercises the layer that writes and reads a campaign as a record image (.ADX), a map image
 * (.AMX) and a connection file: where fields land in the bytes, round trips, the range checks and
 * their exact refusal messages, refusal of damaged files, crash-safe saving, and save names. Most
 * tests build the fixture with MakeCampaign, install it as the running campaign with
 * CampaignInstall (reached afterwards through Game, Map, Connections and ConnectionCount), and
 * point the game's folders at a TempFolder with FoldersGuard before calling the writers and
 * readers. Failures are provoked three ways: a file-size limit, a replaced fsync that fails on a
 * chosen call, and files planted or damaged by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <map>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "engine/records/gamefiles.h"
#include "engine/map/campaign_install.h"
#include "engine/records/validate.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/file_size_limit.h"

// A failing disk: while a test sets an error here, fsync fails with it,
// after the first g_fsyncPasses calls have passed. The game's writers call
// this in place of the system's own.
namespace {
// Errno value the replaced fsync fails with; 0 means every call reaches the real sync.
std::atomic<int> g_fsyncFails{0};
// How many calls still pass before the failures start; each passing call takes one off, so 1 lets
// exactly one sync through.
std::atomic<int> g_fsyncPasses{0};
}  // namespace
// A C-linkage definition in the test program takes the place of the C library's fsync for every
// caller linked into it. Example: passes 1 and fails EIO gives a real sync on the first call, then
// -1 with errno EIO on every later call until the test resets fails to 0.
extern "C" int fsync(int fd) {
    // Passes are spent only while a failure is armed, so a leftover pass count does nothing once
    // fails is back to 0.
    if (g_fsyncFails.load() != 0 && g_fsyncPasses.load() > 0) {
        --g_fsyncPasses;
    } else if (const int e = g_fsyncFails.load()) {
        // Errno is set only on the failing path, so a caller that reports strerror(errno) reports
        // exactly this value.
        errno = e;
        return -1;
    }
    // Goes through the raw system call rather than fsync by name, which would resolve to this
    // function again and never return.
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace talvar {
namespace {

using test::Campaign;
using test::CampaignInstall;
using test::FileSizeLimit;
using test::FoldersGuard;
using test::MakeCampaign;
using test::ReadAll;
using test::WriteAll;
using test::TempFolder;
namespace fx = test::fx;

// Reads `width` bytes from `off` as a little-endian unsigned number, low byte first; at() throws
// if the range leaves the image. Example: bytes 04 03 02 01 with width 4 give 0x01020304.
std::uint64_t LE(const std::vector<unsigned char>& img, std::size_t off, std::size_t width) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < width; ++i) v |= std::uint64_t{img.at(off + i)} << (8 * i);
    return v;
}


// ---------------------------------------------------------------------------
// Byte offsets: values written through the records land at the stated bytes
// of the files.

struct Sentinel {
    // Label shown by SCOPED_TRACE when a case fails.
    const char* name;
    // Selects the map file instead of the record file.
    bool inMap;
    // Byte position and width the value must occupy in that file.
    std::size_t offset;
    std::size_t width;
    // Expected little-endian value; negative fields appear in two's complement, so -3 in one byte
    // is 253 and -2 in four bytes is 0xFFFFFFFE.
    std::uint64_t raw;
    // Sets exactly one field of an all-zero game or map.
    std::function<void(TGame&, TMap&)> write;
};

// Each case writes one value into zero images and checks that it lands at its stated offset and
// that no other byte turned non-zero. Two cases pin the ends: the last character of the last
// message is the record's last byte, and the last stack word of hex (76,22) ends the map. The Dvn
// cases fix the division stride at 306 bytes from the start at 13,288.
TEST(GameFileLayout, SentinelsLandAtTheStatedOffsetsOfTheFiles) {
    const std::vector<Sentinel> cases = {
        {"Dvn[1].Name length at 13,288", false, 13288, 1, 15,
         [](TGame& g, TMap&) { g.Dvn[1].Name.len = 15; }},
        {"BtlList[0].btltype at 186,294", false, 186294, 2, 0xBEEF,
         [](TGame& g, TMap&) { g.BtlList[0].btltype = 0xBEEF; }},
        {"Sides[1].Fog at 134 + 11", false, 134 + 11, 2, 0x0302,
         [](TGame& g, TMap&) { g.Sides[1].Fog = 0x0302; }},
        {"Sides[1].Password9 at 134 + 18", false, 134 + 18, 1, 'Z',
         [](TGame& g, TMap&) { g.Sides[1].Password9 = 'Z'; }},
        {"Sides[2].Confidence -3 is 253", false, 154 + 14, 1, 253,
         [](TGame& g, TMap&) { g.Sides[2].Confidence = -3; }},
        {"Weather.Ground -1 is 255", false, 121, 1, 255,
         [](TGame& g, TMap&) { g.Weather.Ground = -1; }},
        {"Dvn[1].RetreatU -2 at 13,288 + 65", false, 13288 + 65, 4, 0xFFFFFFFEu,
         [](TGame& g, TMap&) { g.Dvn[1].RetreatU = -2; }},
        {"Dvn[2].RetreatU at 13,288 + 306 + 65", false, 13288 + 306 + 65, 4, 0x01020304u,
         [](TGame& g, TMap&) { g.Dvn[2].RetreatU = 0x01020304; }},
        {"MsgList[100] last character is the last byte", false, kGameSize - 1, 1, 'q',
         [](TGame& g, TMap&) { g.MsgList[100].MsgPlayback.ch[47] = 'q'; }},
        {"hex (2,1) at 1,760 of the map", true, 1760, 1, 7,
         [](TGame&, TMap& m) { m(2, 1).Active.raw = 7; }},
        {"hex (76,22) LastStrngth[2] ends the map", true, kMapSize - 2, 2, 0xA55A,
         [](TGame&, TMap& m) { m(76, 22).LastStrngth[2] = 0xA55A; }},
    };
    // One folder serves all cases; each write of the "s" pair replaces the previous case's files.
    TempFolder dir;
    for (const Sentinel& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh zero images per case, so any non-zero byte in the file can only come from this
        // case's write.
        auto g = test::ZeroGame();
        auto m = test::ZeroMap();
        c.write(*g, *m);
        std::string error;
        // Writes s.ADX and s.AMX together; the case then inspects only the one its field belongs
        // to.
        ASSERT_TRUE(WriteGamePair(dir.path() / "s", *g, *m, error)) << error;
        const auto img = ReadAll(dir.path() / (c.inMap ? "s.AMX" : "s.ADX"));
        // The size check comes first so the offset read below stays inside a complete image.
        ASSERT_EQ(img.size(), c.inMap ? kMapSize : kGameSize);
        EXPECT_EQ(LE(img, c.offset, c.width), c.raw);
        // Nothing else was written.
        std::size_t nonzero = 0;
        // Counts every non-zero byte of the written file.
        for (unsigned char b : img) nonzero += b != 0;
        std::size_t expected = 0;
        // The expected count is the number of non-zero bytes in raw itself. Example: 0x0302 in two
        // bytes gives 2, 0xA55A gives 2, and 15 in one byte gives 1; any extra byte means the
        // write spilled into another field.
        for (std::size_t i = 0; i < c.width; ++i) expected += ((c.raw >> (8 * i)) & 0xFF) != 0;
        EXPECT_EQ(nonzero, expected);
    }
}

// ---------------------------------------------------------------------------
// Round trip.

TEST(GameFileRoundTrip, TheFixturePassesValidationAsBuiltAndWhenReadBack) {
    // The fixture must pass all three validators before anything is written, so a later failure
    // points at the writer or reader.
    Campaign c = MakeCampaign();
    std::string error;
    EXPECT_TRUE(ValidateGame(*c.game, error)) << error;
    EXPECT_TRUE(ValidateMap(*c.map, error)) << error;
    // The connection table is judged together with its count, since only the first ConnectionCount
    // entries are in use.
    EXPECT_TRUE(ValidateConnections(c.connections, c.connectionCount, error)) << error;

    TempFolder dir;
    // The readers look for the connection file through the game's folders, so they must point at
    // the folder the pair is written to.
    FoldersGuard folders(dir.path());
    ASSERT_TRUE(test::WriteCampaignFiles(c, dir.path(), "fixture", error)) << error;
    LoadedCampaign loaded;
    // ReadGamePair fills a separate LoadedCampaign and leaves the running campaign alone; it takes
    // the record's path and finds the map and connection file from it.
    ASSERT_TRUE(ReadGamePair(dir.path() / "fixture.ADX", loaded, error)) << error;
    EXPECT_EQ(0, std::memcmp(loaded.game.data(), c.game.get(), kGameSize));
    EXPECT_EQ(0, std::memcmp(loaded.map.data(), c.map.get(), kMapSize));
    EXPECT_EQ(loaded.connectionCount, fx::kConnections);
    // The whole table is compared, unused entries past the count included.
    EXPECT_EQ(0, std::memcmp(&loaded.connections, &c.connections, sizeof(TConnections)));
}

// A small deterministic generator for the randomised image below.
struct Lcg {
    // Whole generator state; the seed fixes the entire sequence, so every run pokes the same
    // bytes.
    std::uint64_t s;
    // One linear congruential step with the multiply and add wrapping modulo 2^64, returning the
    // state's top 31 bits, which vary more than its low bits.
    std::uint32_t Next() {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::uint32_t>(s >> 33);
    }
};

// Builds a valid image full of values the game's own rules never produce, writes it, and requires
// the file to equal the memory image byte for byte. It then loads that file into a running
// campaign and writes it again under another name, requiring the same bytes again, so neither
// reading nor writing may normalise a field.
TEST(GameFileRoundTrip, AnyValidImageIsWrittenBackByteIdentical) {
    Campaign c = MakeCampaign();
    TGame& g = *c.game;
    // The odd bytes the program itself never writes but a file may hold.
    g.GameOver.raw = 0x7F;
    g.Dvn[fx::kFrCavalry].Known.raw = 0xFF;
    g.Sides[2].Control.raw = 2;
    g.Dvn[fx::kFrInfantry1].Name.set("Friant");
    // The buffer keeps "ant" past the declared length; str() must stop at three characters while
    // the file keeps the tail.
    g.Dvn[fx::kFrInfantry1].Name.len = 3;  // "Fri" + an unused tail "ant..."
    g.Cities[fx::kUlm].Name.ch[16] = '#';
    g.Weather.Ground = -1;
    g.Sides[2].Confidence = -3;
    g.CrpsHQ[fx::kCoCorps2].Confidence = -3;
    g.Sides[1].Password1 = '\xE9';

    // Random bytes at random places, each kept only while the image still
    // validates: the result is an image full of values no rule wrote.
    Lcg rng{12345};
    std::string why;
    // Byte views of the two images, used to poke random values in place.
    auto* gb = reinterpret_cast<unsigned char*>(c.game.get());
    auto* mb = reinterpret_cast<unsigned char*>(c.map.get());
    int keptGame = 0, keptMap = 0;
    // 1500 rounds, each trying one random byte in the record and one in the map.
    for (int i = 0; i < 1500; ++i) {
        const std::size_t off = rng.Next() % kGameSize;
        const unsigned char old = gb[off];
        gb[off] = static_cast<unsigned char>(rng.Next());
        // A byte is kept only while the whole record still validates, otherwise the old byte is
        // put back, so the image is valid after every round.
        if (ValidateGame(g, why)) ++keptGame; else gb[off] = old;
        const std::size_t moff = rng.Next() % kMapSize;
        const unsigned char mold = mb[moff];
        mb[moff] = static_cast<unsigned char>(rng.Next());
        // The same for the map, judged by ValidateMap.
        if (ValidateMap(*c.map, why)) ++keptMap; else mb[moff] = mold;
    }
    // Floors on the kept bytes show the loop really filled the images with odd values rather than
    // having nearly every change refused.
    EXPECT_GT(keptGame, 1000);
    EXPECT_GT(keptMap, 500);

    std::string error;
    ASSERT_TRUE(ValidateGame(g, error)) << error;
    TempFolder dir;
    FoldersGuard folders(dir.path());
    ASSERT_TRUE(test::WriteCampaignFiles(c, dir.path(), "odd", error)) << error;
    const auto adx = ReadAll(dir.path() / "odd.ADX");
    const auto amx = ReadAll(dir.path() / "odd.AMX");
    ASSERT_EQ(adx.size(), kGameSize);
    // The file equals the poked memory exactly, so the writer copies the image as it is rather
    // than re-encoding fields.
    EXPECT_EQ(0, std::memcmp(adx.data(), gb, kGameSize));
    EXPECT_EQ(adx[121], 255);                          // Ground -1
    EXPECT_EQ(adx[154 + 14], 253);                     // Confidence -3
    EXPECT_EQ(adx[80], 0x7F);                          // GameOver kept raw

    // Loaded and written again under another name: the same bytes.
    Campaign running = MakeCampaign();
    CampaignInstall installed(running);
    // Asked for as "odd.adx" although the file is odd.ADX, so loading must match names regardless
    // of case.
    ASSERT_TRUE(LoadGamePair(dir.path() / "odd.adx", error)) << error;
    EXPECT_TRUE(Game->GameOver);
    EXPECT_EQ(Game->Weather.Ground, -1);
    // The declared length of 3 governs the text even though the buffer still holds the tail.
    EXPECT_EQ(Game->Dvn[fx::kFrInfantry1].Name.str(), "Fri");
    ASSERT_TRUE(WriteGamePair(dir.path() / "again", *Game, *Map, error)) << error;
    // Writing the loaded campaign again reproduces both files, proving the load kept the raw odd
    // bytes and unused tails.
    EXPECT_EQ(ReadAll(dir.path() / "again.ADX"), adx);
    EXPECT_EQ(ReadAll(dir.path() / "again.AMX"), amx);
}

// ---------------------------------------------------------------------------
// Ranges: each checked field holds its last good value and refuses the first
// bad one beyond it, by name, value and range.

template <typename T>
void Assign(T& field, long v) {
    // The value is converted to the field's own type, so one table of long values can drive fields
    // of any integer width and signedness.
    field = static_cast<T>(v);
}

// Which validator judges a row: the record, the map or the connection table.
enum class Checked { Game, Map, Links };

struct RangeCase {
    // The refusal message must begin with this name followed by " = value".
    const char* name;  // as the refusal names it
    // Writes a value into a fresh fixture, preparing any neighbouring field the check depends on
    // first.
    std::function<void(Campaign&, long)> set;
    // The boundary pair: lastGood must pass, firstBad, one step beyond it, must be refused.
    long lastGood, firstBad;
    Checked by = Checked::Game;
};

// The field of the campaign `c` that a row sets to `v`.
#define FIELD(expr) [](Campaign& c, long v) { Assign(expr, v); }
// The same for a part of a date that is first set to 10 April 1809 (a date
// left all 0 names none and is not checked).
#define DATE_PART(date, part) \
    [](Campaign& c, long v) {  \
        (date) = TDate{1809, 4, 10}; \
        Assign((date).part, v); \
    }

// One row per range check. Most rows just set the field; some prepare others first: Start.Month 12
// moves the conclusion into 1810 so the campaign does not end before it starts, a wagon's Attach
// range follows its AttType, and stack rows count an entry and give it a kind so only the field
// under test can be wrong. Rows for the same name may test both ends, as EndX against 76 above and
// the fixture's StartX below.
std::vector<RangeCase> Ranges() {
    // Short names for the two non-default validators used in the trailing column of the rows.
    const Checked kMap = Checked::Map, kLinks = Checked::Links;
    return {
        // Header.
        {"ScenarioName length", FIELD(c.game->ScenarioName.len), 79, 80},
        {"StartX", FIELD(c.game->StartX), 1, 0},
        {"StartY", FIELD(c.game->StartY), 1, 0},
        {"EndX", FIELD(c.game->EndX), 76, 77},
        {"EndX", FIELD(c.game->EndX), fx::kStartX, fx::kStartX - 1},
        {"EndY", FIELD(c.game->EndY), 22, 23},
        {"EndY", FIELD(c.game->EndY), fx::kStartY, fx::kStartY - 1},
        {"ToSegment", FIELD(c.game->ToSegment), 6, 7},
        {"CurSegment", FIELD(c.game->CurSegment), 6, 7},
        {"ScenarioNbr", FIELD(c.game->ScenarioNbr), 7, 8},
        {"AINmbr", FIELD(c.game->AINmbr), 16, 17},
        {"CurBattle", FIELD(c.game->CurBattle), 15, 16},
        {"Weather.Conditions", FIELD(c.game->Weather.Conditions), 3, 4},
        {"Weather.Ground", FIELD(c.game->Weather.Ground), 10, 11},
        {"Weather.Ground", FIELD(c.game->Weather.Ground), -10, -11},
        // Dates are days of the calendar: the fixture's run from 10 April
        // to 31 May 1809.
        // (A start in December comes with a conclusion in the next year.)
        {"Start.Month", [](Campaign& c, long v) { c.game->Conclude.Year = 1810; Assign(c.game->Start.Month, v); },
         12, 13},
        {"Start.Month", FIELD(c.game->Start.Month), 1, 0},
        {"Start.Year", FIELD(c.game->Start.Year), 1, 0},
        // The calendar goes on from the last day of the last year a date
        // may hold; from 31 December of the year 65535 it could not.
        {"Start.Year", [](Campaign& c, long v) { c.game->Conclude.Year = 65534; Assign(c.game->Start.Year, v); },
         65534, 65535},
        {"Current.Year", FIELD(c.game->Current.Year), 65534, 65535},
        {"Conclude.Year", FIELD(c.game->Conclude.Year), 65534, 65535},
        {"Current.Day", FIELD(c.game->Current.Day), 30, 31},
        {"Current.Day", FIELD(c.game->Current.Day), 1, 0},
        {"Conclude.Day", FIELD(c.game->Conclude.Day), 31, 32},
        {"Conclude.Month", FIELD(c.game->Conclude.Month), 12, 13},
        {"VPS.Current", FIELD(c.game->VPS.Current), kScoreLimit, kScoreLimit + 1},
        {"VPS.Current", FIELD(c.game->VPS.Current), -kScoreLimit, -kScoreLimit - 1},
        {"Sides[2].Fog", FIELD(c.game->Sides[2].Fog), 3, 4},
        {"Sides[2].Confidence", FIELD(c.game->Sides[2].Confidence), 3, 4},
        {"Sides[2].Confidence", FIELD(c.game->Sides[2].Confidence), -3, -4},
        // Towns and leaders.
        {"Cities[52].Name length", FIELD(c.game->Cities[52].Name.len), 17, 18},
        {"Cities[52].LX", FIELD(c.game->Cities[52].LX), 76, 77},
        {"Cities[52].LY", FIELD(c.game->Cities[52].LY), 22, 23},
        {"Cities[52].Side", FIELD(c.game->Cities[52].Side), 2, 3},
        {"Cities[52].Size", FIELD(c.game->Cities[52].Size), 5, 6},
        {"Cities[52].ReportedSide", FIELD(c.game->Cities[52].ReportedSide), 2, 3},
        {"Cities[52].isClosestCorpsTo", FIELD(c.game->Cities[52].isClosestCorpsTo), 22, 23},
        {"Ldrs[34].Name length", FIELD(c.game->Ldrs[34].Name.len), 19, 20},
        {"Ldrs[34].Side", FIELD(c.game->Ldrs[34].Side), 2, 3},
        {"Ldrs[34].Inspire", FIELD(c.game->Ldrs[34].Inspire), 10, 11},
        {"Ldrs[34].Combat", FIELD(c.game->Ldrs[34].Combat), 10, 11},
        {"Ldrs[34].Admin", FIELD(c.game->Ldrs[34].Admin), 10, 11},
        // Armies.
        {"ArmyHQ[2].Name length", FIELD(c.game->ArmyHQ[2].Name.len), 17, 18},
        {"ArmyHQ[2].EntryTurn", FIELD(c.game->ArmyHQ[2].EntryTurn), 254, 255},
        {"ArmyHQ[2].Admin", FIELD(c.game->ArmyHQ[2].Admin), 10, 11},
        {"ArmyHQ[2].EnterPtX", FIELD(c.game->ArmyHQ[2].EnterPtX), 76, 77},
        {"ArmyHQ[2].Leader", FIELD(c.game->ArmyHQ[2].Leader), 34, 35},
        {"ArmyHQ[2].Side", FIELD(c.game->ArmyHQ[2].Side), 2, 3},
        {"ArmyHQ[2].Ntn", FIELD(c.game->ArmyHQ[2].Ntn), 7, 8},
        {"ArmyHQ[2].CommSource", FIELD(c.game->ArmyHQ[2].CommSource), 52, 53},
        {"ArmyHQ[2].HospitalLocn", FIELD(c.game->ArmyHQ[2].HospitalLocn), 52, 53},
        {"ArmyHQ[2].AttachHQ", FIELD(c.game->ArmyHQ[2].AttachHQ), 22, 23},
        {"ArmyHQ[2].Playback[10].x", FIELD(c.game->ArmyHQ[2].Playback[10].x), 76, 77},
        {"ArmyHQ[2].ConcentrateAt", FIELD(c.game->ArmyHQ[2].ConcentrateAt), 52, 53},
        {"ArmyHQ[2].ThreatY", FIELD(c.game->ArmyHQ[2].ThreatY), 22, 23},
        {"ArmyHQ[2].LY", FIELD(c.game->ArmyHQ[2].LY), 22, 23},
        {"ArmyHQ[2].OX", FIELD(c.game->ArmyHQ[2].OX), 76, 77},
        {"ArmyHQ[2].StartY", FIELD(c.game->ArmyHQ[2].StartY), 22, 23},
        {"ArmyHQ[2].isLocation", FIELD(c.game->ArmyHQ[2].isLocation), 52, 53},
        {"ArmyHQ[2].RetreatTo", FIELD(c.game->ArmyHQ[2].RetreatTo), 52, 53},
        // Corps.
        {"CrpsHQ[22].ID length", FIELD(c.game->CrpsHQ[22].ID.len), 4, 5},
        {"CrpsHQ[22].Army", FIELD(c.game->CrpsHQ[22].Army), 2, 3},
        {"CrpsHQ[22].Combat", FIELD(c.game->CrpsHQ[22].Combat), 10, 11},
        {"CrpsHQ[22].CrpStance", FIELD(c.game->CrpsHQ[22].CrpStance), 3, 4},
        {"CrpsHQ[22].OX[3]", FIELD(c.game->CrpsHQ[22].OX[3]), 76, 77},
        {"CrpsHQ[22].OY[3]", FIELD(c.game->CrpsHQ[22].OY[3]), 22, 23},
        {"CrpsHQ[22].TempNewSup", FIELD(c.game->CrpsHQ[22].TempNewSup), 52, 53},
        {"CrpsHQ[22].TempNewSup", FIELD(c.game->CrpsHQ[22].TempNewSup), kEndIndependentOps,
         kEndIndependentOps - 1},
        {"CrpsHQ[22].EntryTurn", FIELD(c.game->CrpsHQ[22].EntryTurn), 254, 255},
        {"CrpsHQ[22].Confidence", FIELD(c.game->CrpsHQ[22].Confidence), 3, 4},
        {"CrpsHQ[22].Confidence", FIELD(c.game->CrpsHQ[22].Confidence), -3, -4},
        {"CrpsHQ[22].AvgMorale", FIELD(c.game->CrpsHQ[22].AvgMorale), 12, 13},
        {"CrpsHQ[22].RetreatTown", FIELD(c.game->CrpsHQ[22].RetreatTown), 52, 53},
        {"CrpsHQ[22].ReceivedOrders.Day", DATE_PART(c.game->CrpsHQ[22].ReceivedOrders, Day), 30, 31},
        {"CrpsHQ[22].ReceivedOrders.Month", DATE_PART(c.game->CrpsHQ[22].ReceivedOrders, Month), 12, 13},
        {"CrpsHQ[22].ReceivedOrders.Year", DATE_PART(c.game->CrpsHQ[22].ReceivedOrders, Year), 1, 0},
        {"CrpsHQ[22].Route[100]", FIELD(c.game->CrpsHQ[22].Route[100]), 6, 7},
        {"CrpsHQ[22].Supporting", FIELD(c.game->CrpsHQ[22].Supporting), 22, 23},
        {"CrpsHQ[22].DelayCorps", FIELD(c.game->CrpsHQ[22].DelayCorps), 22, 23},
        {"CrpsHQ[22].LX", FIELD(c.game->CrpsHQ[22].LX), 76, 77},
        {"CrpsHQ[22].Leader", FIELD(c.game->CrpsHQ[22].Leader), 34, 35},
        {"CrpsHQ[22].Side", FIELD(c.game->CrpsHQ[22].Side), 2, 3},
        {"CrpsHQ[22].Urgency", FIELD(c.game->CrpsHQ[22].Urgency), 20, 21},
        {"CrpsHQ[22].TempOY", FIELD(c.game->CrpsHQ[22].TempOY), 22, 23},
        {"CrpsHQ[22].CurDepot", FIELD(c.game->CrpsHQ[22].CurDepot), 52, 53},
        {"CrpsHQ[22].SepDepot", FIELD(c.game->CrpsHQ[22].SepDepot), 52, 53},
        {"CrpsHQ[22].TempRetreat", FIELD(c.game->CrpsHQ[22].TempRetreat), 52, 53},
        {"CrpsHQ[22].ReportedX", FIELD(c.game->CrpsHQ[22].ReportedX), 76, 77},
        {"CrpsHQ[22].ReportedDepot", FIELD(c.game->CrpsHQ[22].ReportedDepot), 52, 53},
        {"CrpsHQ[22].StartX", FIELD(c.game->CrpsHQ[22].StartX), 76, 77},
        {"CrpsHQ[22].Playback[10].dir", FIELD(c.game->CrpsHQ[22].Playback[10].dir), 6, 7},
        {"CrpsHQ[22].isLocation", FIELD(c.game->CrpsHQ[22].isLocation), 52, 53},
        {"CrpsHQ[22].Objective", FIELD(c.game->CrpsHQ[22].Objective), 52, 53},
        {"CrpsHQ[22].CutOffY", FIELD(c.game->CrpsHQ[22].CutOffY), 22, 23},
        // Divisions.
        {"Dvn[105].Name length", FIELD(c.game->Dvn[105].Name.len), 15, 16},
        {"Dvn[105].ID length", FIELD(c.game->Dvn[105].ID.len), 4, 5},
        {"Dvn[105].LX", FIELD(c.game->Dvn[105].LX), 76, 77},
        {"Dvn[105].LY", FIELD(c.game->Dvn[105].LY), 22, 23},
        {"Dvn[105].Side", FIELD(c.game->Dvn[105].Side), 2, 3},
        {"Dvn[105].Army", FIELD(c.game->Dvn[105].Army), 2, 3},
        {"Dvn[105].Crp", FIELD(c.game->Dvn[105].Crp), 22, 23},
        {"Dvn[105].OrigCrp", FIELD(c.game->Dvn[105].OrigCrp), 22, 23},
        {"Dvn[105].TrType", FIELD(c.game->Dvn[105].TrType), 4, 5},
        {"Dvn[105].Urgency", FIELD(c.game->Dvn[105].Urgency), 25, 26},
        {"Dvn[105].TacticalMorale", FIELD(c.game->Dvn[105].TacticalMorale), 12, 13},
        {"Dvn[105].MovePulses", FIELD(c.game->Dvn[105].MovePulses), 20, 21},
        {"Dvn[105].EntryTurn", FIELD(c.game->Dvn[105].EntryTurn), 254, 255},
        {"Dvn[105].Quality", FIELD(c.game->Dvn[105].Quality), 4, 5},
        {"Dvn[105].CurStance", FIELD(c.game->Dvn[105].CurStance), 6, 7},
        {"Dvn[105].TempBridge", FIELD(c.game->Dvn[105].TempBridge), 94, 95},
        {"Dvn[105].BridgeNmbr", FIELD(c.game->Dvn[105].BridgeNmbr), 94, 95},
        {"Dvn[105].Playback[10].dir", FIELD(c.game->Dvn[105].Playback[10].dir), 6, 7},
        {"Dvn[105].Playback[10].y", FIELD(c.game->Dvn[105].Playback[10].y), 22, 23},
        {"Dvn[105].Route[100]", FIELD(c.game->Dvn[105].Route[100]), 6, 7},
        {"Dvn[105].OX", FIELD(c.game->Dvn[105].OX), 76, 77},
        {"Dvn[105].TempOY", FIELD(c.game->Dvn[105].TempOY), 22, 23},
        {"Dvn[105].ReportedX", FIELD(c.game->Dvn[105].ReportedX), 76, 77},
        {"Dvn[105].EnemyReportedY", FIELD(c.game->Dvn[105].EnemyReportedY), 22, 23},
        {"Dvn[105].MarchedX", FIELD(c.game->Dvn[105].MarchedX), 76, 77},
        {"Dvn[105].StartY", FIELD(c.game->Dvn[105].StartY), 22, 23},
        // Wagons and messengers.
        {"Wgns[100].ArmyBelong", FIELD(c.game->Wgns[100].ArmyBelong), 2, 3},
        {"Wgns[100].AttType", FIELD(c.game->Wgns[100].AttType), 2, 3},
        {"Wgns[100].LX", FIELD(c.game->Wgns[100].LX), 76, 77},
        {"Wgns[100].Side", FIELD(c.game->Wgns[100].Side), 2, 3},
        {"Wgns[100].OY", FIELD(c.game->Wgns[100].OY), 22, 23},
        {"Wgns[100].Route[100]", FIELD(c.game->Wgns[100].Route[100]), 6, 7},
        {"Wgns[100].Attach",
         [](Campaign& c, long v) {
             // A wagon attached to a town indexes the towns, so Attach runs up to 52.
             c.game->Wgns[100].AttType = kAttachTown;
             Assign(c.game->Wgns[100].Attach, v);
         },
         52, 53},
        {"Wgns[100].Attach",
         [](Campaign& c, long v) {
             // The same field attached to a corps indexes the corps, so the limit falls to 22.
             c.game->Wgns[100].AttType = kAttachCorps;
             Assign(c.game->Wgns[100].Attach, v);
         },
         22, 23},
        {"Messenger[500].Side", FIELD(c.game->Messenger[500].Side), 2, 3},
        {"Messenger[500].FromArmy", FIELD(c.game->Messenger[500].FromArmy), 2, 3},
        {"Messenger[500].FromCorps", FIELD(c.game->Messenger[500].FromCorps), 22, 23},
        {"Messenger[500].ToDvn", FIELD(c.game->Messenger[500].ToDvn), 105, 106},
        {"Messenger[500].ToCity", FIELD(c.game->Messenger[500].ToCity), 52, 53},
        {"Messenger[500].Urgency", FIELD(c.game->Messenger[500].Urgency), 20, 21},
        {"Messenger[500].BridgeNumber", FIELD(c.game->Messenger[500].BridgeNumber), 94, 95},
        {"Messenger[500].NewDepot", FIELD(c.game->Messenger[500].NewDepot), 52, 53},
        {"Messenger[500].NewDepot", FIELD(c.game->Messenger[500].NewDepot), kEndIndependentOps,
         kEndIndependentOps - 1},
        {"Messenger[500].Dvns[12]", FIELD(c.game->Messenger[500].Dvns[12]), 105, 106},
        {"Messenger[500].Route[5]", FIELD(c.game->Messenger[500].Route[5]), 6, 7},
        {"Messenger[500].LY", FIELD(c.game->Messenger[500].LY), 22, 23},
        {"Messenger[500].OX", FIELD(c.game->Messenger[500].OX), 76, 77},
        {"Messenger[500].ToCorps", FIELD(c.game->Messenger[500].ToCorps), 22, 23},
        {"Messenger[500].RetreatTown", FIELD(c.game->Messenger[500].RetreatTown), 52, 53},
        // Reports.
        {"GenReports[300].Written.Month", DATE_PART(c.game->GenReports[300].Written, Month), 12, 13},
        {"GenReports[300].Written.Day", DATE_PART(c.game->GenReports[300].Written, Day), 30, 31},
        {"GenReports[300].Written.Year", DATE_PART(c.game->GenReports[300].Written, Year), 1, 0},
        {"GenReports[300].ToArmy", FIELD(c.game->GenReports[300].ToArmy), 2, 3},
        {"GenReports[300].SuppliedFrom", FIELD(c.game->GenReports[300].SuppliedFrom), 52, 53},
        {"GenReports[300].CurDvnY[12]", FIELD(c.game->GenReports[300].CurDvnY[12]), 22, 23},
        {"BtlReports[50].BattlePlans[2]", FIELD(c.game->BtlReports[50].BattlePlans[2]), 10, 11},
        {"EnemyReports[100].CrpID", FIELD(c.game->EnemyReports[100].CrpID), 22, 23},
        {"CaptReports[40].NewSide", FIELD(c.game->CaptReports[40].NewSide), 2, 3},
        {"GenReports[300].LX", FIELD(c.game->GenReports[300].LX), 76, 77},
        {"GenReports[300].OY", FIELD(c.game->GenReports[300].OY), 22, 23},
        {"GenReports[300].FromCrp", FIELD(c.game->GenReports[300].FromCrp), 22, 23},
        {"GenReports[300].Route[5]", FIELD(c.game->GenReports[300].Route[5]), 6, 7},
        {"GenReports[300].Side", FIELD(c.game->GenReports[300].Side), 2, 3},
        {"GenReports[300].CurLocX", FIELD(c.game->GenReports[300].CurLocX), 76, 77},
        {"GenReports[300].LastRecvdOrders.Day",
         DATE_PART(c.game->GenReports[300].LastRecvdOrders, Day), 1, 0},
        {"GenReports[300].Division[12]", FIELD(c.game->GenReports[300].Division[12]), 105, 106},
        {"GenReports[300].CurDvnX[12]", FIELD(c.game->GenReports[300].CurDvnX[12]), 76, 77},
        {"BtlReports[50].Side", FIELD(c.game->BtlReports[50].Side), 2, 3},
        {"BtlReports[50].LocY", FIELD(c.game->BtlReports[50].LocY), 22, 23},
        {"EnemyReports[100].Side", FIELD(c.game->EnemyReports[100].Side), 2, 3},
        {"EnemyReports[100].Sympathizer", FIELD(c.game->EnemyReports[100].Sympathizer), 52, 53},
        {"EnemyReports[100].EnemyID", FIELD(c.game->EnemyReports[100].EnemyID), 105, 106},
        {"EnemyReports[100].LocX", FIELD(c.game->EnemyReports[100].LocX), 76, 77},
        {"CaptReports[40].TargetTown", FIELD(c.game->CaptReports[40].TargetTown), 52, 53},
        // Bridges.
        {"Bridges[94].LX[2]", FIELD(c.game->Bridges[94].LX[2]), 76, 77},
        {"Bridges[94].Side[2]", FIELD(c.game->Bridges[94].Side[2]), 2, 3},
        {"Bridges[94].LY[2]", FIELD(c.game->Bridges[94].LY[2]), 22, 23},
        {"Bridges[94].Dir", FIELD(c.game->Bridges[94].Dir), 6, 7},
        {"Bridges[94].BridgeType", FIELD(c.game->Bridges[94].BridgeType), kBridgeStone,
         kBridgeStone + 1},
        // Battle slots (slot 0 included) and the message log.
        {"BtlList[0].btltype", FIELD(c.game->BtlList[0].btltype), 8, 9},
        {"BtlList[15].yy", FIELD(c.game->BtlList[15].yy), 22, 23},
        {"BtlList[15].CorpsNmbr[2]", FIELD(c.game->BtlList[15].CorpsNmbr[2]), 20, 21},
        {"BtlList[15].BattleLdrs[2]", FIELD(c.game->BtlList[15].BattleLdrs[2]), 34, 35},
        {"BtlList[15].TotalUnits[2]", FIELD(c.game->BtlList[15].TotalUnits[2]), 50, 51},
        {"BtlList[15].BattlePlan[2]", FIELD(c.game->BtlList[15].BattlePlan[2]), 10, 11},
        {"BtlList[15].BtlIntensity[2][4]", FIELD(c.game->BtlList[15].BtlIntensity[2][4]), 4, 5},
        {"BtlList[15].CavSuper", FIELD(c.game->BtlList[15].CavSuper), 4, 5},
        {"BtlList[15].Terrain", FIELD(c.game->BtlList[15].Terrain), 7, 8},
        {"BtlList[15].WinSd", FIELD(c.game->BtlList[15].WinSd), 3, 4},
        {"BtlList[15].CrossedRiver", FIELD(c.game->BtlList[15].CrossedRiver), 2, 3},
        {"BtlList[15].FinalRound", FIELD(c.game->BtlList[15].FinalRound), 4, 5},
        {"BtlList[15].ActvSide", FIELD(c.game->BtlList[15].ActvSide), 2, 3},
        {"BtlList[15].Leaders[2]", FIELD(c.game->BtlList[15].Leaders[2]), 34, 35},
        {"BtlList[15].CavSd", FIELD(c.game->BtlList[15].CavSd), 2, 3},
        {"BtlList[15].AtkSd", FIELD(c.game->BtlList[15].AtkSd), 2, 3},
        {"BtlList[15].Round", FIELD(c.game->BtlList[15].Round), 5, 6},
        {"BtlList[15].Committed[50][2].pdvn", FIELD(c.game->BtlList[15].Committed[50][2].pdvn),
         105, 106},
        {"BtlList[15].AllDvns[50][2].pdvn", FIELD(c.game->BtlList[15].AllDvns[50][2].pdvn), 105,
         106},
        {"BtlList[15].BtlCorps[20][2].pcrp", FIELD(c.game->BtlList[15].BtlCorps[20][2].pcrp), 22,
         23},
        {"BtlList[15].NumberOfLines", FIELD(c.game->BtlList[15].NumberOfLines), 201, 202},
        {"BtlList[15].BtlPlayback[200] length", FIELD(c.game->BtlList[15].BtlPlayback[200].len),
         48, 49},
        {"MsgList[100].Side", FIELD(c.game->MsgList[100].Side), 2, 3},
        {"MsgList[100].MsgPlayback length", FIELD(c.game->MsgList[100].MsgPlayback.len), 48, 49},
        // The map.
        {"Hex[76][22].Terrain", FIELD((*c.map)(76, 22).Terrain), 7, 8, kMap},
        {"Hex[76][22].Side", FIELD((*c.map)(76, 22).Side), 2, 3, kMap},
        {"Hex[76][22].River[3]", FIELD((*c.map)(76, 22).River[3]), 2, 3, kMap},
        {"Hex[76][22].BridgeNmbr[6]", FIELD((*c.map)(76, 22).BridgeNmbr[6]), 94, 95, kMap},
        {"Hex[76][22].Road[0]", FIELD((*c.map)(76, 22).Road[0]), 2, 3, kMap},
        {"Hex[76][22].Stack[1][24]", FIELD((*c.map)(76, 22).Stack[1][24]), 7, 8, kMap},
        {"Hex[5][6].Stack[1][1]",
         [](Campaign& c, long v) {
             // Counting one entry makes its kind required; its index is set to 1 so that a refused
             // value can only be the kind, whose 0 names nothing.
             TerrainMap& h = (*c.map)(5, 6);
             h.StackNmbr = 1;
             Assign(h.Stack[kStackKindRow][1], v);
             h.Stack[kStackIndexRow][1] = 1;
         },
         1, 0, kMap},
        {"Hex[1][1].StackNmbr",
         [](Campaign& c, long v) {
             // Fills every counted entry with a valid army HQ, so only the count itself can be
             // refused. std::min caps the fill at kStackMax: for 25 it fills 24 entries and leaves
             // the count 25 to be refused.
             TerrainMap& h = (*c.map)(1, 1);
             Assign(h.StackNmbr, v);
             for (int e = 1; e <= std::min<long>(v, kStackMax); ++e) {
                 h.Stack[kStackKindRow][e] = kStackArmyHQ;
                 h.Stack[kStackIndexRow][e] = 1;
             }
         },
         24, 25, kMap},
        {"Hex[5][6].Stack[2][1]",
         [](Campaign& c, long v) {
             // With the kind a corps HQ, the index is checked against the corps, so 22 passes and
             // 23 is refused.
             TerrainMap& h = (*c.map)(5, 6);
             h.StackNmbr = 1;
             h.Stack[kStackKindRow][1] = kStackCorpsHQ;
             Assign(h.Stack[kStackIndexRow][1], v);
         },
         22, 23, kMap},
        {"Hex[5][6].Stack[2][1]",
         [](Campaign& c, long v) {
             // The lower end of the same range: a counted corps entry with index 0 names no corps
             // and is refused.
             TerrainMap& h = (*c.map)(5, 6);
             h.StackNmbr = 1;
             h.Stack[kStackKindRow][1] = kStackCorpsHQ;
             Assign(h.Stack[kStackIndexRow][1], v);
         },
         1, 0, kMap},
        // The connection table.
        {"connection count", FIELD(c.connectionCount), 503, 504, kLinks},
        {"Connections[4].City1", FIELD(c.connections[4].City1), 52, 53, kLinks},
        {"Connections[4].City2", FIELD(c.connections[4].City2), 52, 53, kLinks},
        {"Connections[4].DX", FIELD(c.connections[4].DX), 2, 3, kLinks},
    };
}

#undef FIELD

// Runs every row twice on a fresh fixture: the last good value must validate and the first bad one
// must be refused with a message that starts with the row's name, the value and "(allowed ".
TEST(GameValidation, EveryRangeTakesItsLastGoodValueAndRefusesTheFirstBadOne) {
    for (const RangeCase& r : Ranges()) {
        // Both values of a row go through the same setter, so the only difference between the
        // passing and the failing run is the value.
        for (const long v : {r.lastGood, r.firstBad}) {
            SCOPED_TRACE(std::string(r.name) + " = " + std::to_string(v));
            // A fresh campaign per value, so no row or value leaves anything behind for the next.
            Campaign c = MakeCampaign();
            r.set(c, v);
            std::string error;
            bool ok = false;
            // The row's Checked value picks which validator judges it; the other validators are
            // not run.
            switch (r.by) {
                case Checked::Game: ok = ValidateGame(*c.game, error); break;
                case Checked::Map: ok = ValidateMap(*c.map, error); break;
                case Checked::Links:
                    ok = ValidateConnections(c.connections, c.connectionCount, error);
                    break;
            }
            if (v == r.lastGood) {
                EXPECT_TRUE(ok) << error;
            } else {
                EXPECT_FALSE(ok);
                const std::string says = std::string(r.name) + " = " + std::to_string(v);
                // rfind from position 0 can only match at the very start, so this is a prefix
                // test. Example: a refused EndX of 77 must give a message beginning "EndX = 77
                // (allowed ", as in "EndX = 77 (allowed 2..76)".
                EXPECT_EQ(error.rfind(says + " (allowed ", 0), 0u) << error;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Refused files: one fault at a time; the message names the file and the
// fault, and the running campaign is untouched.

struct BadFile {
    const char* name;
    // Empty when the row damages the files instead.
    std::function<void(Campaign&)> corrupt;      // applied before writing, may be empty
    // Empty when the row corrupts the campaign instead.
    std::function<void(const fs::path&)> damage;  // applied to the folder after writing
    const char* file;                              // the file the message must name
    const char* says;                              // and what it must say
};

// Cuts -delta bytes off the end of the file when delta is negative, otherwise appends delta zero
// bytes. Example: -1 on the record leaves kGameSize - 1 bytes, which the loader calls the wrong
// size; +1 is called too long.
void Truncate(const fs::path& p, long delta) {
    auto b = ReadAll(p);
    if (delta < 0) b.resize(b.size() - static_cast<std::size_t>(-delta));
    else b.insert(b.end(), static_cast<std::size_t>(delta), 0);
    WriteAll(p, b);
}

// One fault per row. Rows with `corrupt` write a campaign that breaks one rule and expect the
// validator's message; rows with `damage` remove, empty or resize a written file and expect
// "Cannot find", "wrong size" or "too long". Each row names the file the message must mention,
// matched without regard to case.
std::vector<BadFile> BadFiles() {
    // Wraps a lambda as a campaign corrupter; rows use it for map and connection faults too, not
    // only the record.
    auto game = [](auto f) { return std::function<void(Campaign&)>(f); };
    using D = std::function<void(const fs::path&)>;
    // The missing record is expected as "c.adx", the name as typed, while the missing map is
    // "c.AMX"; a short file is the wrong size and a long record or map is too long. For the
    // connection file both 7 bytes, not a whole record, and 504 records, one beyond the table, are
    // the wrong size. Date rows need the fixture's 10 April 1809 start: a conclusion even one day
    // earlier is refused and names both dates.
    return {
        // Missing, short and long files.
        {"missing game file", {}, D([](const fs::path& d) { fs::remove(d / "c.ADX"); }), "c.adx",
         "Cannot find"},
        {"missing map file", {}, D([](const fs::path& d) { fs::remove(d / "c.AMX"); }), "c.AMX",
         "Cannot find"},
        {"missing connection file", {},
         D([](const fs::path& d) { fs::remove(d / kConnectionFileName); }), kConnectionFileName,
         "Cannot find"},
        {"empty game file", {}, D([](const fs::path& d) { WriteAll(d / "c.ADX", {}); }), "c.ADX",
         "wrong size"},
        {"game file one byte short", {}, D([](const fs::path& d) { Truncate(d / "c.ADX", -1); }),
         "c.ADX", "wrong size"},
        {"game file one byte long", {}, D([](const fs::path& d) { Truncate(d / "c.ADX", 1); }),
         "c.ADX", "too long"},
        {"map file one byte short", {}, D([](const fs::path& d) { Truncate(d / "c.AMX", -1); }),
         "c.AMX", "wrong size"},
        {"map file one byte long", {}, D([](const fs::path& d) { Truncate(d / "c.AMX", 1); }),
         "c.AMX", "too long"},
        {"connection file of 7 bytes", {},
         D([](const fs::path& d) { WriteAll(d / kConnectionFileName, std::vector<unsigned char>(7)); }),
         kConnectionFileName, "wrong size"},
        {"connection file of 504 records", {},
         D([](const fs::path& d) {
             // 504 records of 8 bytes each: whole records, but one more than the table holds.
             WriteAll(d / kConnectionFileName, std::vector<unsigned char>(8 * 504));
         }),
         kConnectionFileName, "wrong size"},
        // Dates the calendar cannot carry on from, and a campaign that ends
        // before it begins (the fixture runs from 10 April to 31 May 1809).
        {"the last day of the year 65535",
         game([](Campaign& c) { c.game->Current = TDate{65535, 12, 31}; }), {}, "c.ADX",
         "Current.Year = 65535 (allowed 1..65534)"},
        {"conclusion the day before the start",
         game([](Campaign& c) { c.game->Conclude = TDate{1809, 4, 9}; }), {}, "c.ADX",
         "Conclude = April 9, 1809 lies before Start = April 10, 1809"},
        {"conclusion a year before the start",
         game([](Campaign& c) { c.game->Conclude = TDate{1808, 5, 31}; }), {}, "c.ADX",
         "Conclude = May 31, 1808 lies before Start = April 10, 1809"},
        // One bad field of the game file.
        {"division's corps", game([](Campaign& c) { c.game->Dvn[12].Crp = 40; }), {}, "c.ADX",
         "Dvn[12].Crp = 40 (allowed 0..22)"},
        // Passed on to the messengers the corps sends, which may hold at most 20.
        {"corps urgency", game([](Campaign& c) { c.game->CrpsHQ[2].Urgency = 21; }), {}, "c.ADX",
         "CrpsHQ[2].Urgency = 21 (allowed 0..20)"},
        {"division's army", game([](Campaign& c) { c.game->Dvn[3].Army = 3; }), {}, "c.ADX",
         "Dvn[3].Army = 3 (allowed 0..2)"},
        {"division off the map", game([](Campaign& c) { c.game->Dvn[1].LX = 77; }), {}, "c.ADX",
         "Dvn[1].LX = 77 (allowed 0..76)"},
        {"division row", game([](Campaign& c) { c.game->Dvn[1].LY = 23; }), {}, "c.ADX",
         "Dvn[1].LY = 23 (allowed 0..22)"},
        {"troop type", game([](Campaign& c) { c.game->Dvn[2].TrType = 5; }), {}, "c.ADX",
         "Dvn[2].TrType = 5 (allowed 0..4)"},
        {"morale", game([](Campaign& c) { c.game->Dvn[2].TacticalMorale = 13; }), {}, "c.ADX",
         "Dvn[2].TacticalMorale = 13 (allowed 0..12)"},
        {"division route step", game([](Campaign& c) { c.game->Dvn[4].Route[100] = 7; }), {},
         "c.ADX", "Dvn[4].Route[100] = 7 (allowed 0..6)"},
        {"trail direction", game([](Campaign& c) { c.game->Dvn[4].Playback[10].dir = 9; }), {},
         "c.ADX", "Dvn[4].Playback[10].dir = 9 (allowed 0..6)"},
        {"division bridge", game([](Campaign& c) { c.game->Dvn[6].BridgeNmbr = 95; }), {}, "c.ADX",
         "Dvn[6].BridgeNmbr = 95 (allowed 0..94)"},
        {"division name length", game([](Campaign& c) { c.game->Dvn[105].Name.len = 16; }), {},
         "c.ADX", "Dvn[105].Name length = 16 (allowed 0..15)"},
        {"army's communication centre",
         game([](Campaign& c) { c.game->ArmyHQ[1].CommSource = 53; }), {}, "c.ADX",
         "ArmyHQ[1].CommSource = 53 (allowed 0..52)"},
        {"army's leader", game([](Campaign& c) { c.game->ArmyHQ[2].Leader = 35; }), {}, "c.ADX",
         "ArmyHQ[2].Leader = 35 (allowed 0..34)"},
        {"army's entry point", game([](Campaign& c) { c.game->ArmyHQ[2].EnterPtY = 23; }), {},
         "c.ADX", "ArmyHQ[2].EnterPtY = 23 (allowed 0..22)"},
        {"army's attached corps", game([](Campaign& c) { c.game->ArmyHQ[1].AttachHQ = 23; }), {},
         "c.ADX", "ArmyHQ[1].AttachHQ = 23 (allowed 0..22)"},
        {"corps' army", game([](Campaign& c) { c.game->CrpsHQ[3].Army = 3; }), {}, "c.ADX",
         "CrpsHQ[3].Army = 3 (allowed 0..2)"},
        {"corps confidence", game([](Campaign& c) { c.game->CrpsHQ[1].Confidence = -4; }), {},
         "c.ADX", "CrpsHQ[1].Confidence = -4 (allowed -3..3)"},
        {"corps depot order", game([](Campaign& c) { c.game->CrpsHQ[2].TempNewSup = 254; }), {},
         "c.ADX", "CrpsHQ[2].TempNewSup = 254 (allowed 0..52)"},
        {"corps route", game([](Campaign& c) { c.game->CrpsHQ[22].Route[1] = 200; }), {}, "c.ADX",
         "CrpsHQ[22].Route[1] = 200 (allowed 0..6)"},
        {"corps waypoint", game([](Campaign& c) { c.game->CrpsHQ[1].OX[3] = 80; }), {}, "c.ADX",
         "CrpsHQ[1].OX[3] = 80 (allowed 0..76)"},
        {"leader's side", game([](Campaign& c) { c.game->Ldrs[34].Side = 3; }), {}, "c.ADX",
         "Ldrs[34].Side = 3 (allowed 0..2)"},
        {"town's side", game([](Campaign& c) { c.game->Cities[5].Side = 3; }), {}, "c.ADX",
         "Cities[5].Side = 3 (allowed 0..2)"},
        {"town's column", game([](Campaign& c) { c.game->Cities[52].LX = 1000; }), {}, "c.ADX",
         "Cities[52].LX = 1000 (allowed 0..76)"},
        {"fog level", game([](Campaign& c) { c.game->Sides[2].Fog = 4; }), {}, "c.ADX",
         "Sides[2].Fog = 4 (allowed 0..3)"},
        {"side confidence", game([](Campaign& c) { c.game->Sides[1].Confidence = 4; }), {},
         "c.ADX", "Sides[1].Confidence = 4 (allowed -3..3)"},
        {"weather", game([](Campaign& c) { c.game->Weather.Conditions = 4; }), {}, "c.ADX",
         "Weather.Conditions = 4 (allowed 0..3)"},
        {"state of the ground", game([](Campaign& c) { c.game->Weather.Ground = -11; }), {},
         "c.ADX", "Weather.Ground = -11 (allowed -10..10)"},
        {"rectangle start", game([](Campaign& c) { c.game->StartX = 0; }), {}, "c.ADX",
         "StartX = 0 (allowed 1..76)"},
        {"rectangle end before start", game([](Campaign& c) { c.game->EndY = 1; }), {}, "c.ADX",
         "EndY = 1 (allowed 2..22)"},
        {"rectangle end off the map", game([](Campaign& c) { c.game->EndX = 77; }), {}, "c.ADX",
         "EndX = 77 (allowed 2..76)"},
        {"scenario name length", game([](Campaign& c) { c.game->ScenarioName.len = 80; }), {},
         "c.ADX", "ScenarioName length = 80 (allowed 0..79)"},
        {"scenario number", game([](Campaign& c) { c.game->ScenarioNbr = 8; }), {}, "c.ADX",
         "ScenarioNbr = 8 (allowed 0..7)"},
        {"battle being handled", game([](Campaign& c) { c.game->CurBattle = 16; }), {}, "c.ADX",
         "CurBattle = 16 (allowed 0..15)"},
        {"wagon's corps", game([](Campaign& c) {
             // Attached to a corps, so 23 is checked against the corps range 0..22.
             c.game->Wgns[100].AttType = kAttachCorps;
             c.game->Wgns[100].Attach = 23;
         }), {}, "c.ADX", "Wgns[100].Attach = 23 (allowed 0..22)"},
        {"wagon's kind of destination", game([](Campaign& c) { c.game->Wgns[1].AttType = 3; }), {},
         "c.ADX", "Wgns[1].AttType = 3 (allowed 0..2)"},
        {"messenger's division", game([](Campaign& c) { c.game->Messenger[500].ToDvn = 106; }), {},
         "c.ADX", "Messenger[500].ToDvn = 106 (allowed 0..105)"},
        {"messenger re-attaching", game([](Campaign& c) { c.game->Messenger[2].Dvns[12] = 106; }),
         {}, "c.ADX", "Messenger[2].Dvns[12] = 106 (allowed 0..105)"},
        {"messenger with two targets", game([](Campaign& c) {
             // An active messenger given both a division and a corps; the message counts its
             // targets.
             TMessenger& m = c.game->Messenger[7];
             m.Active = true;
             m.Side = 1;
             m.ToDvn = 1;
             m.ToCorps = 1;
         }), {}, "c.ADX", "Messenger[7] has 2 targets"},
        {"messenger with no target", game([](Campaign& c) {
             // Active but with every target field left at 0, so it counts none.
             c.game->Messenger[8].Active = true;
             c.game->Messenger[8].Side = 2;
         }), {}, "c.ADX", "Messenger[8] has 0 targets"},
        {"general report's division",
         game([](Campaign& c) { c.game->GenReports[300].Division[12] = 106; }), {}, "c.ADX",
         "GenReports[300].Division[12] = 106 (allowed 0..105)"},
        {"general report's corps", game([](Campaign& c) { c.game->GenReports[1].FromCrp = 23; }),
         {}, "c.ADX", "GenReports[1].FromCrp = 23 (allowed 0..22)"},
        {"battle report's plan", game([](Campaign& c) { c.game->BtlReports[50].BattlePlans[2] = 11; }),
         {}, "c.ADX", "BtlReports[50].BattlePlans[2] = 11 (allowed 0..10)"},
        {"enemy report's division", game([](Campaign& c) { c.game->EnemyReports[1].EnemyID = 106; }),
         {}, "c.ADX", "EnemyReports[1].EnemyID = 106 (allowed 0..105)"},
        {"enemy report's informer town",
         game([](Campaign& c) { c.game->EnemyReports[100].Sympathizer = 53; }), {}, "c.ADX",
         "EnemyReports[100].Sympathizer = 53 (allowed 0..52)"},
        {"capture report's town", game([](Campaign& c) { c.game->CaptReports[40].TargetTown = 53; }),
         {}, "c.ADX", "CaptReports[40].TargetTown = 53 (allowed 0..52)"},
        {"capture report's route", game([](Campaign& c) { c.game->CaptReports[1].Route[5] = 7; }),
         {}, "c.ADX", "CaptReports[1].Route[5] = 7 (allowed 0..6)"},
        {"bridge's direction", game([](Campaign& c) { c.game->Bridges[94].Dir = 7; }), {}, "c.ADX",
         "Bridges[94].Dir = 7 (allowed 0..6)"},
        {"bridge's bank", game([](Campaign& c) { c.game->Bridges[1].LY[2] = 23; }), {}, "c.ADX",
         "Bridges[1].LY[2] = 23 (allowed 0..22)"},
        {"battle log count", game([](Campaign& c) { c.game->BtlList[3].NumberOfLines = 202; }), {},
         "c.ADX", "BtlList[3].NumberOfLines = 202 (allowed 0..201)"},
        {"battle log line", game([](Campaign& c) { c.game->BtlList[15].BtlPlayback[200].len = 49; }),
         {}, "c.ADX", "BtlList[15].BtlPlayback[200] length = 49 (allowed 0..48)"},
        {"battle corps count", game([](Campaign& c) { c.game->BtlList[1].CorpsNmbr[2] = 21; }), {},
         "c.ADX", "BtlList[1].CorpsNmbr[2] = 21 (allowed 0..20)"},
        {"battle division", game([](Campaign& c) { c.game->BtlList[1].Committed[50][2].pdvn = 106; }),
         {}, "c.ADX", "BtlList[1].Committed[50][2].pdvn = 106 (allowed 0..105)"},
        {"battle corps", game([](Campaign& c) { c.game->BtlList[2].BtlCorps[20][1].pcrp = 23; }), {},
         "c.ADX", "BtlList[2].BtlCorps[20][1].pcrp = 23 (allowed 0..22)"},
        {"battle round", game([](Campaign& c) { c.game->BtlList[1].Round = 6; }), {}, "c.ADX",
         "BtlList[1].Round = 6 (allowed 0..5)"},
        {"battle intensity", game([](Campaign& c) { c.game->BtlList[1].BtlIntensity[2][4] = 5; }),
         {}, "c.ADX", "BtlList[1].BtlIntensity[2][4] = 5 (allowed 0..4)"},
        {"battle commander", game([](Campaign& c) { c.game->BtlList[0].BattleLdrs[1] = 35; }), {},
         "c.ADX", "BtlList[0].BattleLdrs[1] = 35 (allowed 0..34)"},
        {"message log side", game([](Campaign& c) { c.game->MsgList[1].Side = 3; }), {}, "c.ADX",
         "MsgList[1].Side = 3 (allowed 0..2)"},
        // One bad field of the map.
        {"terrain", game([](Campaign& c) { (*c.map)(3, 4).Terrain = 8; }), {}, "c.AMX",
         "Hex[3][4].Terrain = 8 (allowed 0..7)"},
        {"stack count", game([](Campaign& c) { (*c.map)(1, 1).StackNmbr = 25; }), {}, "c.AMX",
         "Hex[1][1].StackNmbr = 25 (allowed 0..24)"},
        {"stack kind", game([](Campaign& c) { (*c.map)(76, 22).Stack[1][24] = 8; }), {}, "c.AMX",
         "Hex[76][22].Stack[1][24] = 8 (allowed 0..7)"},
        {"stack index for its kind", game([](Campaign& c) {
             // The kind says corps HQ, so index 23 is checked against the corps range, 1..22.
             TerrainMap& h = (*c.map)(5, 6);
             h.StackNmbr = 1;
             h.Stack[1][1] = kStackCorpsHQ;
             h.Stack[2][1] = 23;
         }), {}, "c.AMX", "Hex[5][6].Stack[2][1] = 23 (allowed 1..22)"},
        {"counted stack entry naming nothing", game([](Campaign& c) { (*c.map)(5, 6).StackNmbr = 1; }),
         {}, "c.AMX", "Hex[5][6].Stack[1][1] = 0 (allowed 1..7)"},
        {"map bridge", game([](Campaign& c) { (*c.map)(8, 6).BridgeNmbr[6] = 95; }), {}, "c.AMX",
         "Hex[8][6].BridgeNmbr[6] = 95 (allowed 0..94)"},
        {"river kind", game([](Campaign& c) { (*c.map)(8, 6).River[3] = 3; }), {}, "c.AMX",
         "Hex[8][6].River[3] = 3 (allowed 0..2)"},
        {"road kind", game([](Campaign& c) { (*c.map)(4, 6).Road[0] = 3; }), {}, "c.AMX",
         "Hex[4][6].Road[0] = 3 (allowed 0..2)"},
        {"hex side", game([](Campaign& c) { (*c.map)(4, 6).Side = 3; }), {}, "c.AMX",
         "Hex[4][6].Side = 3 (allowed 0..2)"},
        // One bad field of the connection file.
        {"connected town", game([](Campaign& c) { c.connections[4].City2 = 53; }), {},
         kConnectionFileName, "Connections[4].City2 = 53 (allowed 0..52)"},
        {"link kind", game([](Campaign& c) { c.connections[1].DX = 3; }), {}, kConnectionFileName,
         "Connections[1].DX = 3 (allowed 0..2)"},
    };
}

// Both strings arrive as copies and are lowered byte by byte, cast through unsigned char so bytes
// above 127 are valid tolower arguments. It lets a message that names c.adx match a row that says
// c.ADX.
bool ContainsNoCase(std::string hay, std::string needle) {
    for (auto& ch : hay) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (auto& ch : needle) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return hay.find(needle) != std::string::npos;
}

// Installs a campaign marked with distinctive values, snapshots it, then tries to load each bad
// pair. Every load must fail with a message naming the file and the fault, and afterwards the
// globals must still point at the running buffers and hold exactly the snapshot, so a refused load
// never changes the running campaign, not even partly.
TEST(GameFileRefusal, EachBadFileIsRefusedByNameAndTheRunningCampaignIsUntouched) {
    Campaign running = MakeCampaign();
    running.game->ScenarioName.set("Running");
    running.game->Dvn[1].Strngth = 77;
    (*running.map)(3, 3).Terrain = kTerrainWoods;
    running.connections[9].City1 = 9;
    running.connectionCount = 9;
    CampaignInstall installed(running);
    // The snapshot is a separate copy: Game and Map are the running buffers the load would
    // overwrite, so comparing against running itself would prove nothing.
    const Campaign before = [&] {
        Campaign b;
        b.game = test::ZeroGame();
        b.map = test::ZeroMap();
        // Copies the whole installed images, so any byte the load might touch is covered.
        std::memcpy(static_cast<void*>(b.game.get()), Game, kGameSize);
        std::memcpy(static_cast<void*>(b.map.get()), Map, kMapSize);
        b.connections = Connections;
        b.connectionCount = ConnectionCount;
        return b;
    }();

    for (const BadFile& bad : BadFiles()) {
        SCOPED_TRACE(bad.name);
        TempFolder dir;
        FoldersGuard folders(dir.path());
        // Each row starts from a fresh fixture written under the base name "c", then is damaged.
        Campaign c = MakeCampaign();
        if (bad.corrupt) bad.corrupt(c);
        std::string error;
        // Writing must succeed even for corrupted campaigns, since the check under test is the one
        // at load time.
        ASSERT_TRUE(test::WriteCampaignFiles(c, dir.path(), "c", error)) << error;
        if (bad.damage) bad.damage(dir.path());

        // Cleared so the checks below see only what the load reported.
        error.clear();
        // The loader is given "c.adx" and finds the files written as c.ADX and c.AMX.
        EXPECT_FALSE(LoadGamePair(dir.path() / "c.adx", error));
        EXPECT_TRUE(ContainsNoCase(error, bad.file)) << error;
        EXPECT_NE(error.find(bad.says), std::string::npos) << error;

        // The pointers stay the same: a refused load does not swap in other buffers.
        EXPECT_EQ(Game, running.game.get());
        EXPECT_EQ(Map, running.map.get());
        EXPECT_EQ(0, std::memcmp(Game, before.game.get(), kGameSize));
        EXPECT_EQ(0, std::memcmp(Map, before.map.get(), kMapSize));
        EXPECT_EQ(0, std::memcmp(&Connections, &before.connections, sizeof(TConnections)));
        EXPECT_EQ(ConnectionCount, before.connectionCount);
    }
}

// A valid pair is loaded into the running campaign's own buffers and replaces all of it, the
// connection table included.
TEST(GameFileRefusal, ASoundPairReplacesTheRunningCampaign) {
    Campaign running = MakeCampaign();
    running.game->ScenarioName.set("Running");
    // Entry 9 and a count of 9 plant values a load would leave behind if it copied only the new
    // entries.
    running.connections[9].City1 = 9;
    running.connectionCount = 9;
    CampaignInstall installed(running);

    TempFolder dir;
    FoldersGuard folders(dir.path());
    Campaign c = MakeCampaign();
    // The saved campaign differs from the running one in this field, so the comparison below
    // proves the file's content arrived.
    c.game->Dvn[fx::kFrCavalry].Strngth = 3;
    std::string error;
    ASSERT_TRUE(test::WriteCampaignFiles(c, dir.path(), "c", error)) << error;
    ASSERT_TRUE(LoadGamePair(dir.path() / "c.adx", error)) << error;
    // The same buffer as before the load, now holding the file's bytes.
    EXPECT_EQ(Game, running.game.get());  // loaded in place
    EXPECT_EQ(0, std::memcmp(Game, c.game.get(), kGameSize));
    EXPECT_EQ(0, std::memcmp(Map, c.map.get(), kMapSize));
    EXPECT_EQ(ConnectionCount, fx::kConnections);
    EXPECT_EQ(Connections[9].City1, 0);  // the rest of the table is cleared
}

// The loader must accept counters at any value up to the top of their Word, including 65535, and
// deliver them unchanged.
TEST(GameFileRefusal, CountsTheRulesRaiseWithoutLimitLoadUpToTheTopOfTheirWord) {
    // A solitaire campaign adds every day's pitched battles to TotalBattles
    // and never resets it; day counters and the corps' capped sums reach the
    // top of their Word in a long campaign.
    struct Case {
        const char* name;
        // Sets the counter or sums in a fresh fixture before it is saved.
        std::function<void(TGame&)> set;
        // Checks after loading that the values arrived as set.
        std::function<bool(const TGame&)> held;
    };
    // A small TotalBattles value and the top value, the day and turn counters at the top, and a
    // corps' sums at the top.
    const Case cases[] = {
        {"TotalBattles 16", [](TGame& g) { g.TotalBattles = 16; },
         [](const TGame& g) { return g.TotalBattles == 16; }},
        {"TotalBattles 65,535", [](TGame& g) { g.TotalBattles = 65535; },
         [](const TGame& g) { return g.TotalBattles == 65535; }},
        {"DayNbr and TurnNbr 65,535", [](TGame& g) { g.DayNbr = g.TurnNbr = 65535; },
         [](const TGame& g) { return g.DayNbr == 65535 && g.TurnNbr == 65535; }},
        {"corps sums 65,535",
         [](TGame& g) {
             TCorps& k = g.CrpsHQ[fx::kFrCorps1];
             k.Infantry = k.Cavalry = k.Guns = k.Stragglers = k.Wounded = 65535;
             k.CommandStress = k.CrySupplies = 65535;
         },
         [](const TGame& g) {
             const TCorps& k = g.CrpsHQ[fx::kFrCorps1];
             return k.Infantry == 65535 && k.Stragglers == 65535 && k.CommandStress == 65535;
         }},
    };
    // One installed campaign serves all cases; each load overwrites it.
    Campaign running = MakeCampaign();
    CampaignInstall installed(running);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        FoldersGuard folders(dir.path());
        // A fresh fixture per case, so each case tests only its own values.
        Campaign saved = MakeCampaign();
        c.set(*saved.game);
        std::string error;
        ASSERT_TRUE(test::WriteCampaignFiles(saved, dir.path(), "long", error)) << error;
        // Must succeed: none of these values may be refused as out of range.
        ASSERT_TRUE(LoadGamePair(dir.path() / "long.adx", error)) << error;
        EXPECT_TRUE(c.held(*Game));
        // Besides the spot checks, the whole loaded record must equal what was saved.
        EXPECT_EQ(0, std::memcmp(Game, saved.game.get(), kGameSize));
    }
}

// ---------------------------------------------------------------------------
// The connection file's size.

TEST(ConnectionFile, SizesAreWholeRecordsUpToTheTable) {
    // The file's length in bytes and whether the reader must accept it.
    struct Size {
        std::size_t bytes;
        bool accepted;
    };
    // Accepted are 0 bytes (no connections), one record and the full table of 503 records; refused
    // are one record too many and any length not a multiple of 8, whether 7, 9 or a half record
    // after 503.
    const Size cases[] = {{0, true}, {8, true}, {8 * 503, true}, {8 * 504, false},
                          {7, false}, {9, false}, {8 * 503 + 4, false}};
    for (const Size& s : cases) {
        SCOPED_TRACE(s.bytes);
        TempFolder dir;
        std::vector<unsigned char> bytes(s.bytes);
        // Fills each whole 8-byte record; the condition stops before a trailing partial record, so
        // 9 bytes fill only the first.
        for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
            bytes[i] = 1;      // City1 = 1
            bytes[i + 2] = 2;  // City2 = 2
            bytes[i + 6] = 1;  // DX = 1
        }
        // Written under this spelling, which the error below is expected to name.
        WriteAll(dir.path() / "1809CNXN.ACX", bytes);
        TConnections table;
        // Sevens everywhere beforehand, so an entry the reader did not touch is easy to tell
        // apart.
        for (auto& k : table) k = TConnect{7, 7, 7, 7};
        // -1 marks a count the reader never set.
        int count = -1;
        std::string error;
        const bool ok = ReadConnectionFile(dir.path() / kConnectionFileName, table, count, error);
        EXPECT_EQ(ok, s.accepted) << error;
        if (ok) {
            // The count is the number of 8-byte records, e.g. 8 * 503 bytes give 503.
            EXPECT_EQ(count, static_cast<int>(s.bytes / 8));
            // The table is indexed from 1: entries up to the count hold the file's records, every
            // entry beyond is cleared to 0.
            for (int i = 1; i <= kConnectionsMax; ++i) {
                const Word want = i <= count ? 1 : 0;
                ASSERT_EQ(table[i].City1, want) << i;
            }
        } else {
            // On refusal the message names the file and neither the count nor the caller's table
            // is changed.
            EXPECT_NE(error.find("1809CNXN.ACX"), std::string::npos) << error;
            EXPECT_EQ(count, -1);
            EXPECT_EQ(table[1].City1, 7);  // the caller's table is untouched
        }
    }
}

// ---------------------------------------------------------------------------
// Failed saves.

struct PairBytes {
    // The raw bytes of a saved pair.
    std::vector<unsigned char> adx, amx;
};
// Appends ".ADX" and ".AMX" to a base path that has no extension, e.g. dir/game becomes
// dir/game.ADX and dir/game.AMX.
PairBytes ReadPair(const fs::path& base) {
    return {ReadAll(base.string() + ".ADX"), ReadAll(base.string() + ".AMX")};
}
// Counts every entry of the folder, files and subfolders alike; used to prove no temporary file
// was left.
std::size_t FilesIn(const fs::path& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}

// A save into a folder that does not exist, or into a "folder" that is really a plain file, must
// fail with a message naming that folder and must leave nothing behind.
TEST(GameFileSave, AFolderThatDoesNotExistOrIsAFileFailsWithAReportedError) {
    Campaign c = MakeCampaign();
    CampaignInstall installed(c);
    TempFolder dir;
    // A plain file whose path is then used as if it were a folder.
    WriteAll(dir.path() / "plain", {1, 2, 3});
    const fs::path targets[] = {dir.path() / "no such folder" / "game.adx",
                                dir.path() / "plain" / "game.adx"};
    for (const fs::path& target : targets) {
        SCOPED_TRACE(target.string());
        std::string error;
        EXPECT_FALSE(SaveGameAs(target, error));
        EXPECT_FALSE(error.empty());
        // The message must name the parent folder, the part of the path that is wrong.
        EXPECT_NE(error.find(target.parent_path().string()), std::string::npos) << error;
    }
    // Nothing was left behind, and the plain file is as it was.
    EXPECT_EQ(FilesIn(dir.path()), 1u);
    EXPECT_EQ(ReadAll(dir.path() / "plain"), (std::vector<unsigned char>{1, 2, 3}));
}

// Saves a pair, changes the campaign, then saves again under a file-size limit the record image
// exceeds. The failed save must report "not saved" and leave the old pair byte for byte with no
// temporary file; the automatic save and the play-by-e-mail pair must fail the same way.
TEST(GameFileSave, AWriteThatFailsHalfWayLeavesTheOldPairIntact) {
    Campaign c = MakeCampaign();
    CampaignInstall installed(c);
    TempFolder dir;
    std::string error;
    ASSERT_TRUE(SaveGameAs(dir.path() / "game.adx", error)) << error;
    // Bytes of the good save, to compare against after the failed one.
    const PairBytes old = ReadPair(dir.path() / "game");
    ASSERT_EQ(old.adx.size(), kGameSize);

    // Changes in both record and map, so a pair partly replaced would differ from the old bytes.
    Game->Dvn[1].Strngth = 1;  // the campaign has moved on
    (*Map)(3, 3).Terrain = kTerrainMarsh;
    {
        FileSizeLimit limit(200000);  // less than the record image
        // The test needs the limit in force; without it the save below would succeed and prove
        // nothing.
        ASSERT_TRUE(limit.active());
        error.clear();
        // Overwrites the same pair, so the old files are at stake.
        EXPECT_FALSE(SaveGameAs(dir.path() / "game.adx", error));
    }
    EXPECT_NE(error.find("not saved"), std::string::npos) << error;
    const PairBytes now = ReadPair(dir.path() / "game");
    EXPECT_EQ(now.adx, old.adx);
    EXPECT_EQ(now.amx, old.amx);
    EXPECT_EQ(FilesIn(dir.path()), 2u);  // no temporary file left over

    // The same for the automatic save and the play-by-e-mail pair.
    FoldersGuard folders(dir.path());
    ASSERT_TRUE(WriteAutoSave(error)) << error;
    ASSERT_TRUE(WritePBEMPair(error)) << error;
    const PairBytes oldAuto = ReadPair(dir.path() / "Autosave");
    // The play-by-e-mail pair is named after the campaign's scenario name, here the fixture's.
    const PairBytes oldPbem = ReadPair(dir.path() / "Fixture");
    Game->Dvn[1].Strngth = 2;
    {
        FileSizeLimit limit(200000);
        EXPECT_FALSE(WriteAutoSave(error));
        EXPECT_FALSE(WritePBEMPair(error));
    }
    EXPECT_EQ(ReadPair(dir.path() / "Autosave").adx, oldAuto.adx);
    EXPECT_EQ(ReadPair(dir.path() / "Fixture").adx, oldPbem.adx);
    // Six files: the game, Autosave and Fixture pairs, and nothing else.
    EXPECT_EQ(FilesIn(dir.path()), 6u);
}

// The player saved "game"; a failed save names game.ADX or game.AMX, never
// the ".part" files it writes first.
TEST(GameFileSave, AFailedSaveNamesThePlayersFileNotItsPart) {
    // The error must name the file the player meant, game.ADX or game.AMX, never the temporary
    // name it was being written under, and nothing may be in place afterwards.
    Campaign c = MakeCampaign();
    CampaignInstall installed(c);
    // The record is written first, then the map; the disk fails on the
    // record's write or on the map's.
    const struct {
        const char* file;
        int passes;
    } cases[] = {{"game.ADX", 0}, {"game.AMX", 1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.file);
        TempFolder dir;
        std::string error;
        g_fsyncPasses = k.passes;
        g_fsyncFails = EIO;
        // The saved name is lower case; the file names checked below use upper-case extensions.
        const bool saved = SaveGameAs(dir.path() / "game.adx", error);
        // Reset at once, so no later write in this process meets the failing disk.
        g_fsyncFails = 0;
        g_fsyncPasses = 0;
        EXPECT_FALSE(saved);
        // The system's text for the error must appear, followed through from the failing call.
        EXPECT_NE(error.find(std::strerror(EIO)), std::string::npos) << error;
        EXPECT_NE(error.find("not saved"), std::string::npos) << error;
        EXPECT_NE(error.find((dir.path() / k.file).string()), std::string::npos) << error;
        EXPECT_EQ(error.find(".part"), std::string::npos) << error;
        // Even when only the map failed, no record is in place, since both images are written
        // aside before either is moved into place.
        EXPECT_FALSE(fs::exists(dir.path() / "game.ADX"));
    }
}

// A conclusion equal to the start is accepted; only a conclusion strictly earlier is refused.
TEST(GameValidation, ACampaignMayEndOnTheDayItBegins) {
    Campaign c = MakeCampaign();
    c.game->Conclude = c.game->Start;
    std::string error;
    EXPECT_TRUE(ValidateGame(*c.game, error)) << error;
}

// A sync failure must be reported with its own errno, not one left by an earlier call, and the
// failed save must leave the old pair and no temporary file.
TEST(GameFileSave, AFailedSyncIsReportedWithItsOwnErrorAndLeavesNoTemporaryFile) {
    Campaign c = MakeCampaign();
    CampaignInstall installed(c);
    TempFolder dir;
    std::string error;
    ASSERT_TRUE(SaveGameAs(dir.path() / "game.adx", error)) << error;
    const PairBytes old = ReadPair(dir.path() / "game");
    Game->Dvn[1].Strngth = 1;
    // A stale errno is planted, so a writer reading errno at the wrong moment would report ENOENT
    // instead of EIO.
    errno = ENOENT;  // what an earlier call left
    // No passes are set, so the first sync of the save fails.
    g_fsyncFails = EIO;
    const bool saved = SaveGameAs(dir.path() / "game.adx", error);
    g_fsyncFails = 0;
    EXPECT_FALSE(saved);
    EXPECT_NE(error.find(std::strerror(EIO)), std::string::npos) << error;
    EXPECT_EQ(error.find(std::strerror(ENOENT)), std::string::npos) << error;
    EXPECT_EQ(ReadPair(dir.path() / "game").adx, old.adx);
    // Only the two files of the old pair remain.
    EXPECT_EQ(FilesIn(dir.path()), 2u);
}

// Under a file-size limit a write beyond it raises SIGXFSZ, which by default ends the process. The
// test runs the saves in a child with that default in force and requires the child to exit
// normally with both saves refused and reported, and the parent's earlier files to be unchanged.
TEST(GameFileSave, AFileSizeLimitMakesEverySaveFailWithAReportedErrorInsteadOfEndingTheProgram) {
    Campaign c = MakeCampaign();
    CampaignInstall installed(c);
    TempFolder dir;
    FoldersGuard folders(dir.path());
    std::string error;
    ASSERT_TRUE(SaveGameAs(dir.path() / "game.adx", error)) << error;
    ASSERT_TRUE(WriteAutoSave(error)) << error;
    const PairBytes oldGame = ReadPair(dir.path() / "game");
    const PairBytes oldAuto = ReadPair(dir.path() / "Autosave");

    // A fresh process under `ulimit -f`, with the signal such a write raises
    // at its default, which ends the process.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Restores the default action in case the test runner changed it, so the test sees what an
        // ordinary process would get.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit lim{};
        // Read first so the hard limit is kept and only the soft limit is lowered.
        getrlimit(RLIMIT_FSIZE, &lim);
        lim.rlim_cur = 200000;  // less than the record image
        // Exit code 3 marks a child that could not set the limit, told apart from 1, a failed
        // expectation.
        if (setrlimit(RLIMIT_FSIZE, &lim) != 0) ::_exit(3);
        Game->Dvn[1].Strngth = 1;
        std::string e1, e2;
        const bool saved = SaveGameAs(dir.path() / "game.adx", e1);
        const bool autosaved = WriteAutoSave(e2);
        const bool reported = e1.find("not saved") != std::string::npos &&
                              e2.find("not saved") != std::string::npos;
        ::_exit(!saved && !autosaved && reported ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Ended by a signal means the writer let SIGXFSZ kill the process.
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadPair(dir.path() / "game").adx, oldGame.adx);
    EXPECT_EQ(ReadPair(dir.path() / "game").amx, oldGame.amx);
    EXPECT_EQ(ReadPair(dir.path() / "Autosave").adx, oldAuto.adx);
    // Game and Autosave pairs only: the child's failed saves left nothing behind.
    EXPECT_EQ(FilesIn(dir.path()), 4u);  // no temporary file left over
}

// What a save killed on its way leaves in the folder, and what the next save
// or load finds there afterwards. "old" and "new" stand for the images of
// the pair before and of the save that was killed.
struct KilledSave {
    // Describes at which step the save was killed.
    const char* when;
    // Files planted in the folder, name to content.
    std::map<std::string, std::string> before;
    // What must remain besides the next save's own pair.
    std::map<std::string, std::string> after;
};

// Maps each entry's file name to its whole content, so folder states compare with one equality;
// subfolders show as "<folder>".
std::map<std::string, std::string> FolderContents(const fs::path& dir) {
    std::map<std::string, std::string> m;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.is_directory()) {
            m[e.path().filename().string()] = "<folder>";
            continue;
        }
        const auto bytes = ReadAll(e.path());
        m[e.path().filename().string()] = std::string(bytes.begin(), bytes.end());
    }
    return m;
}

// Plants what a killed save leaves at each step and checks that the next save into the same
// folder, and separately the start-up tidying, restore a consistent state. Hidden leftovers named
// ".base.part." plus six characters are removed. Before the first rename the old pair stays and
// the ".part" and ".old" files go; once the new record is in place, the map's ".part" is moved in
// and ".old" removed, finishing the save. The last case holds names that differ in one detail,
// such as suffix length, a missing base or another extension, and all must survive.
TEST(GameFileSave, WhatAKilledSaveLeftIsFinishedOrRemovedByTheNextSave) {
    const std::map<std::string, std::string> oldPair = {{"g.ADX", "old record"},
                                                        {"g.AMX", "old map"}};
    // Returns the first map with the second's entries added, later keys replacing earlier ones.
    auto with = [](std::map<std::string, std::string> m,
                   std::map<std::string, std::string> more) {
        for (auto& [k, v] : more) m[k] = v;
        return m;
    };
    const std::vector<KilledSave> cases = {
        {"while writing the record's temporary file",
         with(oldPair, {{".g.ADX.part.a1B2c3", "half a record"}}), oldPair},
        {"while writing the map's temporary file",
         with(oldPair, {{"g.ADX.part", "new record"}, {".g.AMX.part.Zz9yX8", "half a map"}}),
         oldPair},
        {"with both images written, before the first rename",
         with(oldPair, {{"g.ADX.part", "new record"}, {"g.AMX.part", "new map"},
                        {"g.ADX.old", "old record"}}),
         oldPair},
        {"between the two renames",
         {{"g.ADX", "new record"}, {"g.AMX", "old map"}, {"g.AMX.part", "new map"},
          {"g.ADX.old", "old record"}},
         {{"g.ADX", "new record"}, {"g.AMX", "new map"}}},
        {"between the two renames of a first save",
         {{"g.ADX", "new record"}, {"g.AMX.part", "new map"}},
         {{"g.ADX", "new record"}, {"g.AMX", "new map"}}},
        {"after the second rename",
         {{"g.ADX", "new record"}, {"g.AMX", "new map"}, {"g.ADX.old", "old record"}},
         {{"g.ADX", "new record"}, {"g.AMX", "new map"}}},
        {"while writing the computer's memory",
         with(oldPair, {{"1809AIC.his", "old memory"}, {".1809AIC.his.Qw3rT5", "half a memory"},
                        {".1809AIF.HIS.x0X0x0", "half another"}}),
         with(oldPair, {{"1809AIC.his", "old memory"}})},
        {"never: the player's own files that only look alike",
         with(oldPair, {{".profile.ab12cd", "x"}, {"notes.part", "y"}, {"g.ADX.bak", "z"},
                        {".g.ADX.part.toolong", "w"}, {".his.ab12cd", "v"},
                        {".1809AIC.his.toolong", "u"}, {"1809AIC.his.ab12cd", "t"}}),
         with(oldPair, {{".profile.ab12cd", "x"}, {"notes.part", "y"}, {"g.ADX.bak", "z"},
                        {".g.ADX.part.toolong", "w"}, {".his.ab12cd", "v"},
                        {".1809AIC.his.toolong", "u"}, {"1809AIC.his.ab12cd", "t"}})},
    };
    // One installed campaign for every case; only the folder changes.
    Campaign c = MakeCampaign();
    CampaignInstall installed(c);
    for (const KilledSave& k : cases) {
        SCOPED_TRACE(k.when);
        TempFolder dir;
        for (const auto& [name, text] : k.before)
            WriteAll(dir.path() / name, std::vector<unsigned char>(text.begin(), text.end()));
        // The next save, of another game into the same folder.
        std::string error;
        // A different base name, so tidying the g files is a side effect of saving, not of
        // overwriting them.
        ASSERT_TRUE(SaveGameAs(dir.path() / "other.adx", error)) << error;
        auto now = FolderContents(dir.path());
        // The new pair is whole before it is set aside from the comparison.
        EXPECT_EQ(now["other.ADX"].size(), kGameSize);
        now.erase("other.ADX");
        now.erase("other.AMX");
        EXPECT_EQ(now, k.after);
        // Start-up tidies the work folder the same way.
        for (const auto& [name, text] : k.before)
            WriteAll(dir.path() / name, std::vector<unsigned char>(text.begin(), text.end()));
        // Start-up tidying must reach the same result without any save.
        TidyInterruptedSaves(dir.path());
        now = FolderContents(dir.path());
        now.erase("other.ADX");
        now.erase("other.AMX");
        EXPECT_EQ(now, k.after);
    }
}

// A save killed after the new record was put in place but before its map was: loading that pair
// must deliver the new record with the new map, finishing the save on the way and leaving neither
// the map's ".part" nor the old record's ".old".
TEST(GameFileSave, APairWhoseSaveWasKilledBetweenItsRenamesLoadsAsTheSaveMeantIt) {
    Campaign c = MakeCampaign();
    CampaignInstall installed(c);
    TempFolder dir;
    FoldersGuard folders(dir.path());
    std::string error;
    // ReadGamePair also reads the connection file, so one must be present.
    ASSERT_TRUE(WriteConnectionFile(dir.path() / kConnectionFileName, &c.connections[1],
                                    c.connectionCount, error))
        << error;
    ASSERT_TRUE(SaveGameAs(dir.path() / "g.adx", error)) << error;
    const PairBytes old = ReadPair(dir.path() / "g");
    Game->Dvn[fx::kFrCavalry].Strngth = 3;
    (*Map)(3, 3).Terrain = kTerrainMarsh;
    // A second save under another name supplies the images the killed save was writing.
    ASSERT_TRUE(SaveGameAs(dir.path() / "n.adx", error)) << error;
    const PairBytes next = ReadPair(dir.path() / "n");
    // The killed save: the new record is in place, its map still aside.
    WriteAll(dir.path() / "g.ADX.old", old.adx);
    WriteAll(dir.path() / "g.ADX", next.adx);
    WriteAll(dir.path() / "g.AMX.part", next.amx);
    // Before the load, g.AMX still holds the old map, so the pair on disk is mixed.
    ASSERT_EQ(ReadPair(dir.path() / "g").amx, old.amx);

    LoadedCampaign loaded;
    ASSERT_TRUE(ReadGamePair(dir.path() / "g.adx", loaded, error)) << error;
    // Both images are the new ones: the waiting map was taken in place of the old one.
    EXPECT_EQ(loaded.game, next.adx);
    EXPECT_EQ(loaded.map, next.amx);
    EXPECT_FALSE(fs::exists(dir.path() / "g.AMX.part"));
    EXPECT_FALSE(fs::exists(dir.path() / "g.ADX.old"));
}

// ---------------------------------------------------------------------------
// Names.

TEST(GameFileNames, SaveNamesLoseTheirExtensionButNeverAFolderName) {
    struct Name {
        const char* chosen;
        const char* base;
    };
    const Name cases[] = {
        {"game.sav", "game"},
        {"game.adx", "game"},
        {"game.ADX", "game"},
        {"my.game", "my"},
        {"game", "game"},
        {"a.b.c", "a.b"},
        {"saves.v2/game", "saves.v2/game"},
        {"saves.v2/game.adx", "saves.v2/game"},
        {"/tmp/old.saves/campaign.extension", "/tmp/old.saves/campaign"},
        {".hidden", ".hidden"},
    };
    for (const Name& n : cases)
        EXPECT_EQ(SaveBaseName(n.chosen).string(), n.base) << n.chosen;
}

// Each refused name must fail with its own reason and leave the folder exactly as before; each
// accepted name must save a full record, whose pair is then removed so the folder comparison holds
// for the next case. Scenario names are refused only as whole base names, so "1809 campaign" may
// be used, and "autosave" is refused in any case but "Autosave of Tuesday" is allowed.
TEST(GameFileNames, SaveNamesThatCannotOrMayNotBeUsedAreRefusedBeforeAnythingIsWritten) {
    Campaign c = MakeCampaign();
    CampaignInstall installed(c);
    TempFolder dir;
    fs::create_directory(dir.path() / "sub");
    struct Name {
        std::string chosen;  // relative to the folder
        const char* says;    // part of the message; empty: the name is taken
    };
    // A base name exactly at the limit: with ".adx" it is accepted, one byte more is refused with
    // a message stating the limit.
    const std::string longest(kMaxSaveBaseBytes, 'x');
    const std::vector<Name> cases = {
        {"1809.adx", "belongs to a scenario"},
        {"1809e", "belongs to a scenario"},
        {"1805C.sav", "belongs to a scenario"},
        {"1809A.ADX", "belongs to a scenario"},
        {"autosave.ADX", "automatic save"},
        {"AUTOSAVE", "automatic save"},
        {std::string("game\x01.adx"), "control characters"},
        {"game\t2.adx", "control characters"},
        {"a*b.adx", "* ? < > | : \" \\"},
        {"a?b", "* ? < > | : \" \\"},
        {"a<b", "* ? < > | : \" \\"},
        {"a>b", "* ? < > | : \" \\"},
        {"a|b", "* ? < > | : \" \\"},
        {"c:game", "* ? < > | : \" \\"},
        {"say \"hi\".adx", "* ? < > | : \" \\"},
        {"back\\slash.adx", "* ? < > | : \" \\"},
        {"sub/", "is a folder"},
        {"sub", "is a folder"},
        {".", "is a folder"},
        {"sub/..", "is a folder"},
        {longest + "x.adx", "at most 238 bytes"},
        {longest + ".adx", ""},
        {"1809 campaign.adx", ""},
        {"Autosave of Tuesday", ""},
        {"Mass\xc3\xa9na.adx", ""},
    };
    for (const Name& n : cases) {
        SCOPED_TRACE(n.chosen);
        // Snapshot taken before each attempt, so a refused name is shown to write nothing at all.
        const auto before = FolderContents(dir.path());
        std::string error;
        const bool saved = SaveGameAs(dir.path() / n.chosen, error);
        // An empty message marks a name that must be accepted.
        if (*n.says == '\0') {
            EXPECT_TRUE(saved) << error;
            // The pair's base is derived as the save does it, so the files are found whatever
            // extension the name had.
            const fs::path base = SaveBaseName(dir.path() / n.chosen);
            EXPECT_EQ(fs::file_size(base.string() + ".ADX"), kGameSize);
            fs::remove(base.string() + ".ADX");
            fs::remove(base.string() + ".AMX");
        } else {
            EXPECT_FALSE(saved);
            EXPECT_NE(error.find(n.says), std::string::npos) << error;
        }
        EXPECT_EQ(FolderContents(dir.path()), before);
    }
}

// Latin1FromUtf8 turns each well-formed UTF-8 character up to U+00FF into its single Latin-1 byte
// and each character beyond into one '?', whatever its byte count. Bytes that do not form valid
// UTF-8 pass through unchanged, so a name already in Latin-1 or one cut short stays as it is.
// PathText gives the same result for a whole path.
TEST(GameFileNames, FileNamesEnterMessagesInTheGamesLatin1CodePage) {
    struct Case {
        std::string utf8;
        std::string latin1;
    };
    const Case cases[] = {
        {"campaign.adx", "campaign.adx"},
        {"Br\xc3\xbcnn.adx", "Br\xfcnn.adx"},            // two-byte UTF-8 inside Latin-1
        {"Mass\xe9na.adx", "Mass\xe9na.adx"},             // a name written in Latin-1 already
        {"\xe2\x82\xac" "100", "?100"},                    // the euro sign lies beyond Latin-1
        {"\xe6\x97\xa5\xe6\x9c\xac", "??"},             // three-byte characters
        {"\xf0\x9f\x8e\xb2 dice", "? dice"},            // four-byte characters
        {"end\xc3", "end\xc3"},                          // a character cut short
        {"\xc3(", "\xc3("},                              // a lead byte without its follower
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Latin1FromUtf8(c.utf8), c.latin1) << c.utf8;
        // The folder part passes through and only the name's text is converted.
        EXPECT_EQ(PathText(fs::path("/saves") / c.utf8), "/saves/" + c.latin1) << c.utf8;
    }
}

// The readers must find the pair and the connection file whatever the case of the names on disk or
// of the name asked for.
TEST(GameFileNames, ReadingFindsFilesWhateverTheCaseOfTheirNames) {
    Campaign c = MakeCampaign();
    CampaignInstall installed(c);
    TempFolder dir;
    FoldersGuard folders(dir.path());
    std::string error;
    ASSERT_TRUE(test::WriteCampaignFiles(c, dir.path(), "x", error)) << error;
    // The player types "x.adx"; the files are x.ADX and x.AMX.
    EXPECT_TRUE(LoadGamePair(dir.path() / "x.adx", error)) << error;
    // Lower-case files asked for in capitals, and the connection file in capitals.
    fs::rename(dir.path() / "x.ADX", dir.path() / "y.adx");
    fs::rename(dir.path() / "x.AMX", dir.path() / "y.amx");
    // The connection file is renamed into capitals, so the next load must find it despite the
    // change.
    fs::rename(dir.path() / kConnectionFileName, dir.path() / "1809CNXN.ACX");
    EXPECT_TRUE(LoadGamePair(dir.path() / "Y.ADX", error)) << error;
    EXPECT_TRUE(FindFileAnyCase(dir.path() / "1809cnxn.acx").has_value());
    EXPECT_TRUE(FindFileAnyCase(dir.path() / "1809CnXn.Acx").has_value());
    // A name one character short must not match, so the search compares whole names, not prefixes.
    EXPECT_FALSE(FindFileAnyCase(dir.path() / "1809cnxn.ac").has_value());
    // A scenario pair by its base name.
    fs::rename(dir.path() / "y.adx", dir.path() / "1809E.adx");
    fs::rename(dir.path() / "y.amx", dir.path() / "1809e.AMX");
    // A scenario pair is asked for by its base name alone, with extensions in different cases on
    // disk.
    EXPECT_TRUE(LoadScenarioPair("1809E", error)) << error;
}

// Saves and loads must work in a folder path over 79 bytes long and in a folder whose name
// contains a dot, which must not be taken for an extension.
TEST(GameFileNames, SavesWorkInALongFolderPathAndADottedFolder) {
    Campaign c = MakeCampaign();
    CampaignInstall installed(c);
    TempFolder dir;
    const fs::path deep = dir.path() / "a folder name that is long enough" /
                          "and another.with a dot in it" / "and a third one to pass 79";
    // Guards the precondition: the path really exceeds 79 bytes.
    ASSERT_GT(deep.string().size(), 79u);
    fs::create_directories(deep);
    FoldersGuard folders(deep);
    std::string error;
    ASSERT_TRUE(WriteConnectionFile(deep / kConnectionFileName, &c.connections[1],
                                    c.connectionCount, error))
        << error;
    ASSERT_TRUE(SaveGameAs(deep / "campaign.adx", error)) << error;
    EXPECT_EQ(fs::file_size(deep / "campaign.ADX"), kGameSize);
    EXPECT_EQ(fs::file_size(deep / "campaign.AMX"), kMapSize);
    // A name given without extension still produces second.ADX.
    ASSERT_TRUE(SaveGameAs(deep / "second", error)) << error;
    EXPECT_TRUE(fs::exists(deep / "second.ADX"));
    EXPECT_TRUE(LoadGamePair(deep / "campaign.adx", error)) << error;
    // The dotted folder kept its name: the pair is inside it.
    const fs::path dotted = dir.path() / "old.saves";
    fs::create_directories(dotted);
    // The pair lands inside "old.saves" as game.ADX and game.AMX; the folder's dot is not treated
    // as an extension.
    ASSERT_TRUE(SaveGameAs(dotted / "game", error)) << error;
    EXPECT_TRUE(fs::exists(dotted / "game.ADX"));
    EXPECT_TRUE(fs::exists(dotted / "game.AMX"));
}

// ---------------------------------------------------------------------------
// Saves of a play-by-e-mail game.

TEST(GameFileSave, TheAutomaticSaveOfAPlayByEmailGameHoldsTheStageOfTheOrders) {
    Campaign c = MakeCampaign();
    c.game->PBEM = true;
    c.game->ToSegment = kSegFrenchOrders;
    c.game->CurSegment = kSegFrenchOrders;
    c.game->Editable = true;
    c.game->Sides[2].IAmHost = true;
    c.game->ScenarioName.set("Duel");
    CampaignInstall installed(c);
    // With these settings, the saved record below differs from the installed one: Editable is
    // cleared and the host flag is on side 1 instead of side 2.
    CurSide = kFrance;
    IsHost = true;
    TempFolder dir;
    FoldersGuard folders(dir.path());
    std::string error;
    ASSERT_TRUE(WriteAutoSave(error)) << error;
    const auto adx = ReadAll(dir.path() / "Autosave.ADX");
    ASSERT_EQ(adx.size(), kGameSize);
    EXPECT_EQ(ReadAll(dir.path() / "Autosave.AMX").size(), kMapSize);
    // The file's bytes are read as the record itself, since the file is the record's memory image.
    const TGame& saved = *reinterpret_cast<const TGame*>(adx.data());
    EXPECT_TRUE(saved.PBEM);
    EXPECT_EQ(saved.ToSegment, kSegFrenchOrders);
    EXPECT_EQ(saved.CurSegment, kSegFrenchOrders);
    EXPECT_FALSE(saved.Editable);
    EXPECT_TRUE(saved.Sides[1].IAmHost);
    EXPECT_FALSE(saved.Sides[2].IAmHost);

    // The play-by-e-mail pair goes under the scenario name, and reads back.
    ASSERT_TRUE(WritePBEMPair(error)) << error;
    // Reading the pair back needs a connection file in the folder.
    ASSERT_TRUE(WriteConnectionFile(dir.path() / kConnectionFileName, &c.connections[1],
                                    c.connectionCount, error))
        << error;
    LoadedCampaign loaded;
    // Found under the scenario name "Duel" set above.
    ASSERT_TRUE(ReadGamePair(dir.path() / "Duel.ADX", loaded, error)) << error;
    // Compared with the running record itself: unlike the automatic save, the play-by-e-mail pair
    // changes nothing.
    EXPECT_EQ(0, std::memcmp(loaded.game.data(), Game, kGameSize));
}

}  // namespace
}  // namespace talvar
