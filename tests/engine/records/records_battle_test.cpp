/*
 * Checks that the battle slot record TBattleList and its entry types place each field at a fixed
 * byte of a little-endian image. SlotCases pairs each field with its byte offset, width and
 * expected raw value. The first test zeroes one heap-allocated slot, applies each case's writer,
 * reads the bytes back with ReadLE and counts any nonzero byte outside the field. The other tests
 * check the 8-byte corps and 12-byte division entries byte by byte, the length-prefixed playback
 * lines and the InUse rule. The last test checks that an out-of-range array index ends the program
 * with a message naming that index.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/records/battle_records.h"

namespace talvar {
namespace {

// Builds the value from `width` bytes at `offset`, least significant first, so bytes {0x34, 0x12}
// with width 2 give 0x1234; a width above 8 would shift past the 64-bit result.
std::uint64_t ReadLE(const unsigned char* image, std::size_t offset, std::size_t width) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < width; ++i) v |= std::uint64_t{image[offset + i]} << (8 * i);
    return v;
}

// One field under test: `write` sets it on a zeroed slot, and the test expects `raw` in the
// `width` bytes at `offset` with every other byte still zero.
struct SlotCase {
    const char* name;
    std::size_t offset;  // byte in the slot
    std::size_t width;
    std::uint64_t raw;   // the bytes expected there, little-endian
    std::function<void(TBattleList&)> write;
};

// Several offsets follow from entry sizes. BonusMod holds four 4-byte rounds per side (56 to 87).
// Committed and AllDvns each hold 50 entries of two 12-byte sides, with side varying fastest, so
// 106 + 100*12 = 1306 and 1306 + 1200 = 2506. BtlCorps holds 20 entries of two 8-byte sides, so
// 2506 + 320 = 2826. The 201 playback lines of 49 bytes run from 2904 to 2904 + 9849 = 12753,
// which is why end offsets are written as a subtraction.
std::vector<SlotCase> SlotCases() {
    return {
        {"btltype", 0, 2, kBtlSide1Withdraws, [](TBattleList& b) { b.btltype = kBtlSide1Withdraws; }},
        {"xx", 2, 2, 76, [](TBattleList& b) { b.xx = 76; }},
        {"yy", 4, 2, 22, [](TBattleList& b) { b.yy = 22; }},
        {"CorpsNmbr[2]", 8, 2, 20, [](TBattleList& b) { b.CorpsNmbr[2] = 20; }},
        {"ResolVal[1]", 10, 2, 0xA1B2, [](TBattleList& b) { b.ResolVal[1] = 0xA1B2; }},
        {"BattleLdrshp[2]", 16, 2, 10, [](TBattleList& b) { b.BattleLdrshp[2] = 10; }},
        {"BattleLdrs[2]", 20, 2, 34, [](TBattleList& b) { b.BattleLdrs[2] = 34; }},
        {"ArtyTotal[2]", 24, 2, 0x1234, [](TBattleList& b) { b.ArtyTotal[2] = 0x1234; }},
        {"CavTotal[1]", 26, 2, 0x2345, [](TBattleList& b) { b.CavTotal[1] = 0x2345; }},
        {"InfTotal[2]", 32, 2, 0x3456, [](TBattleList& b) { b.InfTotal[2] = 0x3456; }},
        {"CavSd", 34, 2, 2, [](TBattleList& b) { b.CavSd = 2; }},
        {"CavSuper", 36, 2, 4, [](TBattleList& b) { b.CavSuper = 4; }},
        {"Terrain", 38, 2, 5, [](TBattleList& b) { b.Terrain = 5; }},
        {"FortMod", 40, 2, 3, [](TBattleList& b) { b.FortMod = 3; }},
        {"AtkSd", 42, 2, 2, [](TBattleList& b) { b.AtkSd = 2; }},
        {"WinSd", 44, 2, kWinDraw, [](TBattleList& b) { b.WinSd = kWinDraw; }},
        {"CrossedRiver", 46, 2, 1, [](TBattleList& b) { b.CrossedRiver = 1; }},
        {"StartTime", 48, 2, 9, [](TBattleList& b) { b.StartTime = 9; }},
        {"FinalRound", 50, 2, 4, [](TBattleList& b) { b.FinalRound = 4; }},
        {"Round", 52, 2, 3, [](TBattleList& b) { b.Round = 3; }},
        {"ActvSide", 54, 2, 2, [](TBattleList& b) { b.ActvSide = 2; }},
        // BonusMod[side][round]: Integer, negative stored in two's complement.
        {"BonusMod[1][1]", 56, 4, 0xFFFFFFECu, [](TBattleList& b) { b.BonusMod[1][1] = -20; }},
        {"BonusMod[1][4]", 68, 4, 0x01020304u, [](TBattleList& b) { b.BonusMod[1][4] = 0x01020304; }},
        {"BonusMod[2][1]", 72, 4, 25, [](TBattleList& b) { b.BonusMod[2][1] = 25; }},
        {"BonusMod[2][4]", 84, 4, 0xFFFFFFFFu, [](TBattleList& b) { b.BonusMod[2][4] = -1; }},
        {"BtlIntensity[1][1]", 88, 2, 4, [](TBattleList& b) { b.BtlIntensity[1][1] = 4; }},
        {"BtlIntensity[2][4]", 102, 2, 3, [](TBattleList& b) { b.BtlIntensity[2][4] = 3; }},
        {"PursuitStn", 104, 2, 0xBEEF, [](TBattleList& b) { b.PursuitStn = 0xBEEF; }},
        // Committed[entry][side] of 12-byte TBtlDvn.
        {"Committed[1][1].pdvn", 106, 2, 105, [](TBattleList& b) { b.Committed[1][1].pdvn = 105; }},
        {"Committed[1][2].arrival", 106 + 12 + 2, 2, 2,
         [](TBattleList& b) { b.Committed[1][2].arrival = 2; }},
        {"Committed[2][1].CV", 106 + 24 + 4, 2, 0x0A0B,
         [](TBattleList& b) { b.Committed[2][1].CV = 0x0A0B; }},
        {"Committed[50][2].Losses", 1306 - 2, 2, 0x7788,
         [](TBattleList& b) { b.Committed[50][2].Losses = 0x7788; }},
        {"AllDvns[1][1].Fatigue", 1306 + 6, 2, 0x0102,
         [](TBattleList& b) { b.AllDvns[1][1].Fatigue = 0x0102; }},
        {"AllDvns[50][2].Morale", 2506 - 4, 2, 0x99AA,
         [](TBattleList& b) { b.AllDvns[50][2].Morale = 0x99AA; }},
        // BtlCorps[entry][side] of 8-byte TBTLCrp.
        {"BtlCorps[1][1].pcrp", 2506, 2, 22, [](TBattleList& b) { b.BtlCorps[1][1].pcrp = 22; }},
        {"BtlCorps[1][2].CommandMod", 2506 + 8 + 2, 4, 62,
         [](TBattleList& b) { b.BtlCorps[1][2].CommandMod = 62; }},
        {"BtlCorps[2][1].flank", 2506 + 16 + 6, 1, 1,
         [](TBattleList& b) { b.BtlCorps[2][1].flank = true; }},
        {"BtlCorps[20][2].committed", 2826 - 1, 1, 1,
         [](TBattleList& b) { b.BtlCorps[20][2].committed = true; }},
        {"Leaders[1]", 2826, 2, 3, [](TBattleList& b) { b.Leaders[1] = 3; }},
        {"CommandPts[2]", 2832, 2, 7, [](TBattleList& b) { b.CommandPts[2] = 7; }},
        {"TotalUnits[1]", 2834, 2, 50, [](TBattleList& b) { b.TotalUnits[1] = 50; }},
        {"BattlePlan[2]", 2840, 2, kPlanMiniatures,
         [](TBattleList& b) { b.BattlePlan[2] = kPlanMiniatures; }},
        {"RedoubtBonus[1]", 2842, 2, 0x4321, [](TBattleList& b) { b.RedoubtBonus[1] = 0x4321; }},
        {"ArtyHits[1][1]", 2846, 2, 0x1111, [](TBattleList& b) { b.ArtyHits[1][1] = 0x1111; }},
        {"ArtyHits[2][4]", 2860, 2, 0x2222, [](TBattleList& b) { b.ArtyHits[2][4] = 0x2222; }},
        {"CavHits[1][2]", 2864, 2, 0x3333, [](TBattleList& b) { b.CavHits[1][2] = 0x3333; }},
        {"CavHits[2][4]", 2876, 2, 0x4444, [](TBattleList& b) { b.CavHits[2][4] = 0x4444; }},
        {"InfHits[2][1]", 2886, 2, 0x5555, [](TBattleList& b) { b.InfHits[2][1] = 0x5555; }},
        {"InfHits[2][4]", 2892, 2, 0x6666, [](TBattleList& b) { b.InfHits[2][4] = 0x6666; }},
        {"Casualties[2]", 2896, 2, 0xFEDC, [](TBattleList& b) { b.Casualties[2] = 0xFEDC; }},
        {"Broken[1]", 2898, 2, 12, [](TBattleList& b) { b.Broken[1] = 12; }},
        {"NumberOfLines", 2902, 2, 201, [](TBattleList& b) { b.NumberOfLines = 201; }},
        // BtlPlayback[0..200] of 49-byte lines: length byte, then characters.
        {"BtlPlayback[0] length", 2904, 1, 48,
         [](TBattleList& b) { b.BtlPlayback[0].len = 48; }},
        {"BtlPlayback[0] first char", 2905, 1, 'A',
         [](TBattleList& b) { b.BtlPlayback[0].ch[0] = 'A'; }},
        {"BtlPlayback[1] length", 2904 + 49, 1, 5,
         [](TBattleList& b) { b.BtlPlayback[1].len = 5; }},
        {"BtlPlayback[200] length", 12753 - 49, 1, 7,
         [](TBattleList& b) { b.BtlPlayback[kBtlPlaybackLast].len = 7; }},
        {"BtlPlayback[200] last char", 12753 - 1, 1, 'z',
         [](TBattleList& b) { b.BtlPlayback[200].ch[47] = 'z'; }},
    };
}

TEST(RecordsBattle, SlotFieldWrittenThroughRecordLandsAtItsByteAndNowhereElse) {
    // Kept on the heap because the slot is more than 12 KB.
    auto slot = std::make_unique<TBattleList>();
    // Aliases the slot's own storage, so every write shows up in `image` with no copy.
    const auto* image = reinterpret_cast<const unsigned char*>(slot.get());
    for (const SlotCase& c : SlotCases()) {
        // Cleared before every case so bytes left by the previous case's write are not counted as
        // stray.
        std::memset(static_cast<void*>(slot.get()), 0, sizeof(TBattleList));
        c.write(*slot);
        // For a negative field, the expected raw is its two's complement at that width;
        // BonusMod[1][1] = -20 must read as 0xFFFFFFEC across 4 bytes.
        EXPECT_EQ(ReadLE(image, c.offset, c.width), c.raw) << c.name;
        // Counts nonzero bytes outside [offset, offset + width). This fails a field placed at the
        // wrong offset, one wider than listed, or one that overlaps a neighbour.
        std::size_t stray = 0;
        for (std::size_t i = 0; i < sizeof(TBattleList); ++i)
            if (image[i] != 0 && (i < c.offset || i >= c.offset + c.width)) ++stray;
        EXPECT_EQ(stray, 0u) << c.name;
    }
}

// The corps entry holds pcrp in bytes 0 to 1 and CommandMod as a signed 4-byte value in bytes 2 to
// 5, where -35 is DD FF FF FF. flank sits in byte 6 and committed in byte 7, for 8 bytes in all.
TEST(RecordsBattle, CorpsEntryFieldsAtTheirBytes) {
    TBTLCrp c{};
    c.pcrp = 0x0102;
    c.CommandMod = -35;
    c.flank = true;
    c.committed = false;
    unsigned char bytes[8];
    std::memcpy(bytes, &c, sizeof c);
    const unsigned char expected[8] = {0x02, 0x01, 0xDD, 0xFF, 0xFF, 0xFF, 0x01, 0x00};
    EXPECT_EQ(std::memcmp(bytes, expected, 8), 0);
}

TEST(RecordsBattle, DivisionEntryFieldsAtTheirBytes) {
    // Six 2-byte fields in order; the last pair {6, 1} reads as 0x0106, which confirms the high
    // byte comes second.
    const unsigned char bytes[12] = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 1};
    TBtlDvn d;
    std::memcpy(&d, bytes, sizeof d);
    EXPECT_EQ(d.pdvn, 1);
    EXPECT_EQ(d.arrival, 2);
    EXPECT_EQ(d.CV, 3);
    EXPECT_EQ(d.Fatigue, 4);
    EXPECT_EQ(d.Morale, 5);
    EXPECT_EQ(d.Losses, 0x0106);
}

TEST(RecordsBattle, BattleLogLineKeepsItsTextAndCapacity) {
    auto slot = std::make_unique<TBattleList>();
    const auto* image = reinterpret_cast<const unsigned char*>(slot.get());
    slot->BtlPlayback[200].set("Lannes attacks");
    EXPECT_EQ(slot->BtlPlayback[200].str(), "Lannes attacks");
    EXPECT_EQ(image[12753 - 49], 14);
    EXPECT_EQ(std::memcmp(image + 12753 - 48, "Lannes attacks", 14), 0);
    slot->BtlPlayback[0].set(std::string(60, 'x'));
    EXPECT_EQ(slot->BtlPlayback[0].length(), 48);
    EXPECT_EQ(image[2904 + 49], 0) << "a long line must not spill into the next one";
}

// InUse needs both xx and yy nonzero: btltype alone or a single coordinate gives false, and
// clearing xx afterwards frees the slot again.
TEST(RecordsBattle, SlotInUseOnlyWithBothCoordinates) {
    TBattleList b{};
    b.btltype = kBtlPitched;
    EXPECT_FALSE(b.InUse());
    b.xx = 10;
    EXPECT_FALSE(b.InUse());
    b.yy = 4;
    EXPECT_TRUE(b.InUse());
    b.xx = 0;
    EXPECT_FALSE(b.InUse());
}

// Each access is cast to void so only the indexing runs. The valid ranges shown are playback 0 to
// 200, entries 1 to 50, sides 1 to 2 and rounds 1 to 4, so BonusMod[1][0] fails on its second
// index.
TEST(RecordsBattleDeathTest, OutOfRangeEntriesStopTheProgram) {
    auto slot = std::make_unique<TBattleList>();
    EXPECT_DEATH((void)slot->BtlPlayback[201].len, "index 201 outside");
    EXPECT_DEATH((void)slot->Committed[51][1].pdvn, "index 51 outside");
    EXPECT_DEATH((void)slot->BtlCorps[1][3].pcrp, "index 3 outside");
    EXPECT_DEATH((void)slot->BonusMod[1][0], "index 0 outside");
}

}  // namespace
}  // namespace talvar
