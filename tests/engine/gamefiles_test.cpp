#include <gtest/gtest.h>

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
#include <sys/wait.h>
#include <unistd.h>

#include "engine/gamefiles.h"
#include "engine/validate.h"
#include "tests/support/campaign_fixture.h"

namespace talvar {
namespace {

using test::Campaign;
using test::CampaignInstall;
using test::FoldersGuard;
using test::MakeCampaign;
using test::TempFolder;
namespace fx = test::fx;

std::vector<unsigned char> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& p, const std::vector<unsigned char>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::uint64_t LE(const std::vector<unsigned char>& img, std::size_t off, std::size_t width) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < width; ++i) v |= std::uint64_t{img.at(off + i)} << (8 * i);
    return v;
}


// ---------------------------------------------------------------------------
// Byte offsets: values written through the records land at the stated bytes
// of the files.

struct Sentinel {
    const char* name;
    bool inMap;
    std::size_t offset;
    std::size_t width;
    std::uint64_t raw;
    std::function<void(TGame&, TMap&)> write;
};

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
    TempFolder dir;
    for (const Sentinel& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = test::ZeroGame();
        auto m = test::ZeroMap();
        c.write(*g, *m);
        std::string error;
        ASSERT_TRUE(WriteGamePair(dir.path() / "s", *g, *m, error)) << error;
        const auto img = ReadAll(dir.path() / (c.inMap ? "s.AMX" : "s.ADX"));
        ASSERT_EQ(img.size(), c.inMap ? kMapSize : kGameSize);
        EXPECT_EQ(LE(img, c.offset, c.width), c.raw);
        // Nothing else was written.
        std::size_t nonzero = 0;
        for (unsigned char b : img) nonzero += b != 0;
        std::size_t expected = 0;
        for (std::size_t i = 0; i < c.width; ++i) expected += ((c.raw >> (8 * i)) & 0xFF) != 0;
        EXPECT_EQ(nonzero, expected);
    }
}

// ---------------------------------------------------------------------------
// Round trip.

TEST(GameFileRoundTrip, TheFixturePassesValidationAsBuiltAndWhenReadBack) {
    Campaign c = MakeCampaign();
    std::string error;
    EXPECT_TRUE(ValidateGame(*c.game, error)) << error;
    EXPECT_TRUE(ValidateMap(*c.map, error)) << error;
    EXPECT_TRUE(ValidateConnections(c.connections, c.connectionCount, error)) << error;

    TempFolder dir;
    FoldersGuard folders(dir.path());
    ASSERT_TRUE(test::WriteCampaignFiles(c, dir.path(), "fixture", error)) << error;
    LoadedCampaign loaded;
    ASSERT_TRUE(ReadGamePair(dir.path() / "fixture.ADX", loaded, error)) << error;
    EXPECT_EQ(0, std::memcmp(loaded.game.data(), c.game.get(), kGameSize));
    EXPECT_EQ(0, std::memcmp(loaded.map.data(), c.map.get(), kMapSize));
    EXPECT_EQ(loaded.connectionCount, fx::kConnections);
    EXPECT_EQ(0, std::memcmp(&loaded.connections, &c.connections, sizeof(TConnections)));
}

// A small deterministic generator for the randomised image below.
struct Lcg {
    std::uint64_t s;
    std::uint32_t Next() {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::uint32_t>(s >> 33);
    }
};

TEST(GameFileRoundTrip, AnyValidImageIsWrittenBackByteIdentical) {
    Campaign c = MakeCampaign();
    TGame& g = *c.game;
    // The odd bytes the program itself never writes but a file may hold.
    g.GameOver.raw = 0x7F;
    g.Dvn[fx::kFrCavalry].Known.raw = 0xFF;
    g.Sides[2].Control.raw = 2;
    g.Dvn[fx::kFrInfantry1].Name.set("Friant");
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
    auto* gb = reinterpret_cast<unsigned char*>(c.game.get());
    auto* mb = reinterpret_cast<unsigned char*>(c.map.get());
    int keptGame = 0, keptMap = 0;
    for (int i = 0; i < 1500; ++i) {
        const std::size_t off = rng.Next() % kGameSize;
        const unsigned char old = gb[off];
        gb[off] = static_cast<unsigned char>(rng.Next());
        if (ValidateGame(g, why)) ++keptGame; else gb[off] = old;
        const std::size_t moff = rng.Next() % kMapSize;
        const unsigned char mold = mb[moff];
        mb[moff] = static_cast<unsigned char>(rng.Next());
        if (ValidateMap(*c.map, why)) ++keptMap; else mb[moff] = mold;
    }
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
    EXPECT_EQ(0, std::memcmp(adx.data(), gb, kGameSize));
    EXPECT_EQ(adx[121], 255);                          // Ground -1
    EXPECT_EQ(adx[154 + 14], 253);                     // Confidence -3
    EXPECT_EQ(adx[80], 0x7F);                          // GameOver kept raw

    // Loaded and written again under another name: the same bytes.
    Campaign running = MakeCampaign();
    CampaignInstall installed(running);
    ASSERT_TRUE(LoadGamePair(dir.path() / "odd.adx", error)) << error;
    EXPECT_TRUE(Game->GameOver);
    EXPECT_EQ(Game->Weather.Ground, -1);
    EXPECT_EQ(Game->Dvn[fx::kFrInfantry1].Name.str(), "Fri");
    ASSERT_TRUE(WriteGamePair(dir.path() / "again", *Game, *Map, error)) << error;
    EXPECT_EQ(ReadAll(dir.path() / "again.ADX"), adx);
    EXPECT_EQ(ReadAll(dir.path() / "again.AMX"), amx);
}

// ---------------------------------------------------------------------------
// Refused files: one fault at a time; the message names the file and the
// fault, and the running campaign is untouched.

struct BadFile {
    const char* name;
    std::function<void(Campaign&)> corrupt;      // applied before writing, may be empty
    std::function<void(const fs::path&)> damage;  // applied to the folder after writing
    const char* file;                              // the file the message must name
    const char* says;                              // and what it must say
};

void Truncate(const fs::path& p, long delta) {
    auto b = ReadAll(p);
    if (delta < 0) b.resize(b.size() - static_cast<std::size_t>(-delta));
    else b.insert(b.end(), static_cast<std::size_t>(delta), 0);
    WriteAll(p, b);
}

std::vector<BadFile> BadFiles() {
    auto game = [](auto f) { return std::function<void(Campaign&)>(f); };
    using D = std::function<void(const fs::path&)>;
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
             WriteAll(d / kConnectionFileName, std::vector<unsigned char>(8 * 504));
         }),
         kConnectionFileName, "wrong size"},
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
             TMessenger& m = c.game->Messenger[7];
             m.Active = true;
             m.Side = 1;
             m.ToDvn = 1;
             m.ToCorps = 1;
         }), {}, "c.ADX", "Messenger[7] has 2 targets"},
        {"messenger with no target", game([](Campaign& c) {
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
        {"battle round", game([](Campaign& c) { c.game->BtlList[1].Round = 5; }), {}, "c.ADX",
         "BtlList[1].Round = 5 (allowed 0..4)"},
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

bool ContainsNoCase(std::string hay, std::string needle) {
    for (auto& ch : hay) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (auto& ch : needle) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return hay.find(needle) != std::string::npos;
}

TEST(GameFileRefusal, EachBadFileIsRefusedByNameAndTheRunningCampaignIsUntouched) {
    Campaign running = MakeCampaign();
    running.game->ScenarioName.set("Running");
    running.game->Dvn[1].Strngth = 77;
    (*running.map)(3, 3).Terrain = kTerrainWoods;
    running.connections[9].City1 = 9;
    running.connectionCount = 9;
    CampaignInstall installed(running);
    const Campaign before = [&] {
        Campaign b;
        b.game = test::ZeroGame();
        b.map = test::ZeroMap();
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
        Campaign c = MakeCampaign();
        if (bad.corrupt) bad.corrupt(c);
        std::string error;
        ASSERT_TRUE(test::WriteCampaignFiles(c, dir.path(), "c", error)) << error;
        if (bad.damage) bad.damage(dir.path());

        error.clear();
        EXPECT_FALSE(LoadGamePair(dir.path() / "c.adx", error));
        EXPECT_TRUE(ContainsNoCase(error, bad.file)) << error;
        EXPECT_NE(error.find(bad.says), std::string::npos) << error;

        EXPECT_EQ(Game, running.game.get());
        EXPECT_EQ(Map, running.map.get());
        EXPECT_EQ(0, std::memcmp(Game, before.game.get(), kGameSize));
        EXPECT_EQ(0, std::memcmp(Map, before.map.get(), kMapSize));
        EXPECT_EQ(0, std::memcmp(&Connections, &before.connections, sizeof(TConnections)));
        EXPECT_EQ(ConnectionCount, before.connectionCount);
    }
}

TEST(GameFileRefusal, ASoundPairReplacesTheRunningCampaign) {
    Campaign running = MakeCampaign();
    running.game->ScenarioName.set("Running");
    running.connections[9].City1 = 9;
    running.connectionCount = 9;
    CampaignInstall installed(running);

    TempFolder dir;
    FoldersGuard folders(dir.path());
    Campaign c = MakeCampaign();
    c.game->Dvn[fx::kFrCavalry].Strngth = 3;
    std::string error;
    ASSERT_TRUE(test::WriteCampaignFiles(c, dir.path(), "c", error)) << error;
    ASSERT_TRUE(LoadGamePair(dir.path() / "c.adx", error)) << error;
    EXPECT_EQ(Game, running.game.get());  // loaded in place
    EXPECT_EQ(0, std::memcmp(Game, c.game.get(), kGameSize));
    EXPECT_EQ(0, std::memcmp(Map, c.map.get(), kMapSize));
    EXPECT_EQ(ConnectionCount, fx::kConnections);
    EXPECT_EQ(Connections[9].City1, 0);  // the rest of the table is cleared
}

TEST(GameFileRefusal, CountsTheRulesRaiseWithoutLimitLoadUpToTheTopOfTheirWord) {
    // A solitaire campaign adds every day's pitched battles to TotalBattles
    // and never resets it; day counters and the corps' capped sums reach the
    // top of their Word in a long campaign.
    struct Case {
        const char* name;
        std::function<void(TGame&)> set;
        std::function<bool(const TGame&)> held;
    };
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
    Campaign running = MakeCampaign();
    CampaignInstall installed(running);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        FoldersGuard folders(dir.path());
        Campaign saved = MakeCampaign();
        c.set(*saved.game);
        std::string error;
        ASSERT_TRUE(test::WriteCampaignFiles(saved, dir.path(), "long", error)) << error;
        ASSERT_TRUE(LoadGamePair(dir.path() / "long.adx", error)) << error;
        EXPECT_TRUE(c.held(*Game));
        EXPECT_EQ(0, std::memcmp(Game, saved.game.get(), kGameSize));
    }
}

// ---------------------------------------------------------------------------
// The connection file's size.

TEST(ConnectionFile, SizesAreWholeRecordsUpToTheTable) {
    struct Size {
        std::size_t bytes;
        bool accepted;
    };
    const Size cases[] = {{0, true}, {8, true}, {8 * 503, true}, {8 * 504, false},
                          {7, false}, {9, false}, {8 * 503 + 4, false}};
    for (const Size& s : cases) {
        SCOPED_TRACE(s.bytes);
        TempFolder dir;
        std::vector<unsigned char> bytes(s.bytes);
        for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
            bytes[i] = 1;      // City1 = 1
            bytes[i + 2] = 2;  // City2 = 2
            bytes[i + 6] = 1;  // DX = 1
        }
        WriteAll(dir.path() / "1809CNXN.ACX", bytes);
        TConnections table;
        for (auto& k : table) k = TConnect{7, 7, 7, 7};
        int count = -1;
        std::string error;
        const bool ok = ReadConnectionFile(dir.path() / kConnectionFileName, table, count, error);
        EXPECT_EQ(ok, s.accepted) << error;
        if (ok) {
            EXPECT_EQ(count, static_cast<int>(s.bytes / 8));
            for (int i = 1; i <= kConnectionsMax; ++i) {
                const Word want = i <= count ? 1 : 0;
                ASSERT_EQ(table[i].City1, want) << i;
            }
        } else {
            EXPECT_NE(error.find("1809CNXN.ACX"), std::string::npos) << error;
            EXPECT_EQ(count, -1);
            EXPECT_EQ(table[1].City1, 7);  // the caller's table is untouched
        }
    }
}

// ---------------------------------------------------------------------------
// Failed saves.

struct PairBytes {
    std::vector<unsigned char> adx, amx;
};
PairBytes ReadPair(const fs::path& base) {
    return {ReadAll(base.string() + ".ADX"), ReadAll(base.string() + ".AMX")};
}
std::size_t FilesIn(const fs::path& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}

TEST(GameFileSave, AFolderThatDoesNotExistOrIsAFileFailsWithAReportedError) {
    Campaign c = MakeCampaign();
    CampaignInstall installed(c);
    TempFolder dir;
    WriteAll(dir.path() / "plain", {1, 2, 3});
    const fs::path targets[] = {dir.path() / "no such folder" / "game.adx",
                                dir.path() / "plain" / "game.adx"};
    for (const fs::path& target : targets) {
        SCOPED_TRACE(target.string());
        std::string error;
        EXPECT_FALSE(SaveGameAs(target, error));
        EXPECT_FALSE(error.empty());
        EXPECT_NE(error.find(target.parent_path().string()), std::string::npos) << error;
    }
    // Nothing was left behind, and the plain file is as it was.
    EXPECT_EQ(FilesIn(dir.path()), 1u);
    EXPECT_EQ(ReadAll(dir.path() / "plain"), (std::vector<unsigned char>{1, 2, 3}));
}

// Tests run as root, for whom a folder without write permission is still
// writable; a limit on the size of written files makes the write itself fail
// half-way, as a full disk would, in a folder that holds the old pair.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim = old_;
        lim.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &lim) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    bool active() const { return active_; }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
    bool active_ = false;
};

TEST(GameFileSave, AWriteThatFailsHalfWayLeavesTheOldPairIntact) {
    Campaign c = MakeCampaign();
    CampaignInstall installed(c);
    TempFolder dir;
    std::string error;
    ASSERT_TRUE(SaveGameAs(dir.path() / "game.adx", error)) << error;
    const PairBytes old = ReadPair(dir.path() / "game");
    ASSERT_EQ(old.adx.size(), kGameSize);

    Game->Dvn[1].Strngth = 1;  // the campaign has moved on
    (*Map)(3, 3).Terrain = kTerrainMarsh;
    {
        FileSizeLimit limit(200000);  // less than the record image
        ASSERT_TRUE(limit.active());
        error.clear();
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
    const PairBytes oldPbem = ReadPair(dir.path() / "Fixture");
    Game->Dvn[1].Strngth = 2;
    {
        FileSizeLimit limit(200000);
        EXPECT_FALSE(WriteAutoSave(error));
        EXPECT_FALSE(WritePBEMPair(error));
    }
    EXPECT_EQ(ReadPair(dir.path() / "Autosave").adx, oldAuto.adx);
    EXPECT_EQ(ReadPair(dir.path() / "Fixture").adx, oldPbem.adx);
    EXPECT_EQ(FilesIn(dir.path()), 6u);
}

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
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit lim{};
        getrlimit(RLIMIT_FSIZE, &lim);
        lim.rlim_cur = 200000;  // less than the record image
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
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadPair(dir.path() / "game").adx, oldGame.adx);
    EXPECT_EQ(ReadPair(dir.path() / "game").amx, oldGame.amx);
    EXPECT_EQ(ReadPair(dir.path() / "Autosave").adx, oldAuto.adx);
    EXPECT_EQ(FilesIn(dir.path()), 4u);  // no temporary file left over
}

// What a save killed on its way leaves in the folder, and what the next save
// or load finds there afterwards. "old" and "new" stand for the images of
// the pair before and of the save that was killed.
struct KilledSave {
    const char* when;
    std::map<std::string, std::string> before;
    std::map<std::string, std::string> after;
};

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

TEST(GameFileSave, WhatAKilledSaveLeftIsFinishedOrRemovedByTheNextSave) {
    const std::map<std::string, std::string> oldPair = {{"g.ADX", "old record"},
                                                        {"g.AMX", "old map"}};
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
        {"never: the player's own files that only look alike",
         with(oldPair, {{".profile.ab12cd", "x"}, {"notes.part", "y"}, {"g.ADX.bak", "z"},
                        {".g.ADX.part.toolong", "w"}}),
         with(oldPair, {{".profile.ab12cd", "x"}, {"notes.part", "y"}, {"g.ADX.bak", "z"},
                        {".g.ADX.part.toolong", "w"}})},
    };
    Campaign c = MakeCampaign();
    CampaignInstall installed(c);
    for (const KilledSave& k : cases) {
        SCOPED_TRACE(k.when);
        TempFolder dir;
        for (const auto& [name, text] : k.before)
            WriteAll(dir.path() / name, std::vector<unsigned char>(text.begin(), text.end()));
        // The next save, of another game into the same folder.
        std::string error;
        ASSERT_TRUE(SaveGameAs(dir.path() / "other.adx", error)) << error;
        auto now = FolderContents(dir.path());
        EXPECT_EQ(now["other.ADX"].size(), kGameSize);
        now.erase("other.ADX");
        now.erase("other.AMX");
        EXPECT_EQ(now, k.after);
        // Start-up tidies the work folder the same way.
        for (const auto& [name, text] : k.before)
            WriteAll(dir.path() / name, std::vector<unsigned char>(text.begin(), text.end()));
        TidyInterruptedSaves(dir.path());
        now = FolderContents(dir.path());
        now.erase("other.ADX");
        now.erase("other.AMX");
        EXPECT_EQ(now, k.after);
    }
}

TEST(GameFileSave, APairWhoseSaveWasKilledBetweenItsRenamesLoadsAsTheSaveMeantIt) {
    Campaign c = MakeCampaign();
    CampaignInstall installed(c);
    TempFolder dir;
    FoldersGuard folders(dir.path());
    std::string error;
    ASSERT_TRUE(WriteConnectionFile(dir.path() / kConnectionFileName, &c.connections[1],
                                    c.connectionCount, error))
        << error;
    ASSERT_TRUE(SaveGameAs(dir.path() / "g.adx", error)) << error;
    const PairBytes old = ReadPair(dir.path() / "g");
    Game->Dvn[fx::kFrCavalry].Strngth = 3;
    (*Map)(3, 3).Terrain = kTerrainMarsh;
    ASSERT_TRUE(SaveGameAs(dir.path() / "n.adx", error)) << error;
    const PairBytes next = ReadPair(dir.path() / "n");
    // The killed save: the new record is in place, its map still aside.
    WriteAll(dir.path() / "g.ADX.old", old.adx);
    WriteAll(dir.path() / "g.ADX", next.adx);
    WriteAll(dir.path() / "g.AMX.part", next.amx);
    ASSERT_EQ(ReadPair(dir.path() / "g").amx, old.amx);

    LoadedCampaign loaded;
    ASSERT_TRUE(ReadGamePair(dir.path() / "g.adx", loaded, error)) << error;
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

TEST(GameFileNames, SaveNamesThatCannotOrMayNotBeUsedAreRefusedBeforeAnythingIsWritten) {
    Campaign c = MakeCampaign();
    CampaignInstall installed(c);
    TempFolder dir;
    fs::create_directory(dir.path() / "sub");
    struct Name {
        std::string chosen;  // relative to the folder
        const char* says;    // part of the message; empty: the name is taken
    };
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
        const auto before = FolderContents(dir.path());
        std::string error;
        const bool saved = SaveGameAs(dir.path() / n.chosen, error);
        if (*n.says == '\0') {
            EXPECT_TRUE(saved) << error;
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
        EXPECT_EQ(PathText(fs::path("/saves") / c.utf8), "/saves/" + c.latin1) << c.utf8;
    }
}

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
    fs::rename(dir.path() / kConnectionFileName, dir.path() / "1809CNXN.ACX");
    EXPECT_TRUE(LoadGamePair(dir.path() / "Y.ADX", error)) << error;
    EXPECT_TRUE(FindFileAnyCase(dir.path() / "1809cnxn.acx").has_value());
    EXPECT_TRUE(FindFileAnyCase(dir.path() / "1809CnXn.Acx").has_value());
    EXPECT_FALSE(FindFileAnyCase(dir.path() / "1809cnxn.ac").has_value());
    // A scenario pair by its base name.
    fs::rename(dir.path() / "y.adx", dir.path() / "1809E.adx");
    fs::rename(dir.path() / "y.amx", dir.path() / "1809e.AMX");
    EXPECT_TRUE(LoadScenarioPair("1809E", error)) << error;
}

TEST(GameFileNames, SavesWorkInALongFolderPathAndADottedFolder) {
    Campaign c = MakeCampaign();
    CampaignInstall installed(c);
    TempFolder dir;
    const fs::path deep = dir.path() / "a folder name that is long enough" /
                          "and another.with a dot in it" / "and a third one to pass 79";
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
    ASSERT_TRUE(SaveGameAs(deep / "second", error)) << error;
    EXPECT_TRUE(fs::exists(deep / "second.ADX"));
    EXPECT_TRUE(LoadGamePair(deep / "campaign.adx", error)) << error;
    // The dotted folder kept its name: the pair is inside it.
    const fs::path dotted = dir.path() / "old.saves";
    fs::create_directories(dotted);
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
    CurSide = kFrance;
    IsHost = true;
    TempFolder dir;
    FoldersGuard folders(dir.path());
    std::string error;
    ASSERT_TRUE(WriteAutoSave(error)) << error;
    const auto adx = ReadAll(dir.path() / "Autosave.ADX");
    ASSERT_EQ(adx.size(), kGameSize);
    EXPECT_EQ(ReadAll(dir.path() / "Autosave.AMX").size(), kMapSize);
    const TGame& saved = *reinterpret_cast<const TGame*>(adx.data());
    EXPECT_TRUE(saved.PBEM);
    EXPECT_EQ(saved.ToSegment, kSegFrenchOrders);
    EXPECT_EQ(saved.CurSegment, kSegFrenchOrders);
    EXPECT_FALSE(saved.Editable);
    EXPECT_TRUE(saved.Sides[1].IAmHost);
    EXPECT_FALSE(saved.Sides[2].IAmHost);

    // The play-by-e-mail pair goes under the scenario name, and reads back.
    ASSERT_TRUE(WritePBEMPair(error)) << error;
    ASSERT_TRUE(WriteConnectionFile(dir.path() / kConnectionFileName, &c.connections[1],
                                    c.connectionCount, error))
        << error;
    LoadedCampaign loaded;
    ASSERT_TRUE(ReadGamePair(dir.path() / "Duel.ADX", loaded, error)) << error;
    EXPECT_EQ(0, std::memcmp(loaded.game.data(), Game, kGameSize));
}

}  // namespace
}  // namespace talvar
