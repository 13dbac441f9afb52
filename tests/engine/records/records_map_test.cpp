/*
 * Checks the byte layout of the map image TMap and of the connection table TConnections against
 * fixed offsets. Each MapCase pairs one field with its byte offset, its width and the
 * little-endian value expected there, plus one lambda that writes the field through the record and
 * one that reads it back. The first two tests run that table in both directions over a zeroed
 * image. The remaining tests pin the column-major hex offset, the raw byte a boolean keeps, the
 * grid bounds and the abort on a hex off the grid, and then the 8-byte records of the 1-based
 * connection table.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/records/records_map.h"

namespace talvar {
namespace {

// Reads a little-endian value of `width` bytes at `offset` of an image.
std::uint64_t ReadLE(const unsigned char* image, std::size_t offset, std::size_t width) {
    std::uint64_t v = 0;
    // Byte i is shifted left by 8*i, so the bytes 0xEF, 0xBE read at width 2 give 0xBEEF.
    for (std::size_t i = 0; i < width; ++i) v |= std::uint64_t{image[offset + i]} << (8 * i);
    return v;
}

// Offset in the map image of a field of hex (x, y).
constexpr std::size_t At(int x, int y, std::size_t field) {
    // Hexes run down a column of 22 before the next column starts, at 80 bytes each. At(2, 1, 0) =
    // (1*22 + 0)*80 = 1760, and At(3, 5, 3) = (2*22 + 4)*80 + 3 = 3843.
    return static_cast<std::size_t>(((x - 1) * 22 + (y - 1)) * 80) + field;
}

struct MapCase {
    const char* name;
    std::size_t offset;  // byte in the whole map image
    std::size_t width;
    std::uint64_t raw;   // the bytes expected there, little-endian
    // write sets one field in a zeroed map, and read returns that field widened to 64 bits so it
    // can be compared with raw.
    std::function<void(TMap&)> write;
    std::function<std::uint64_t(const TMap&)> read;
};

// The cases trace one 80-byte hex record: Active at 0, Austrian 1, Terrain 2, Side 3, StackNmbr 4,
// River from 5, the two-byte BridgeNmbr from 9 (index 1 at 9, index 6 at 19), Road from 21, the
// Stack rows 1 and 2 from 28 and 52, and the two-byte LastStrngth from 76 to the end of the
// record. Where a write uses a named index and the read uses a number, the case also holds that
// constant to that number.
std::vector<MapCase> MapCases() {
    return {
        {"hex(1,1).Active", At(1, 1, 0), 1, 1,
         [](TMap& m) { m(1, 1).Active = true; },
         [](const TMap& m) { return std::uint64_t{m(1, 1).Active.raw}; }},
        {"hex(2,1).Active at 1760", 1760, 1, 1,
         [](TMap& m) { m(2, 1).Active = true; },
         [](const TMap& m) { return std::uint64_t{m(2, 1).Active.raw}; }},
        {"hex(1,2).Austrian", At(1, 2, 1), 1, 1,
         [](TMap& m) { m(1, 2).Austrian = true; },
         [](const TMap& m) { return std::uint64_t{m(1, 2).Austrian.raw}; }},
        {"hex(2,1).Terrain", 1762, 1, kTerrainImpassable,
         [](TMap& m) { m(2, 1).Terrain = kTerrainImpassable; },
         [](const TMap& m) { return std::uint64_t{m(2, 1).Terrain}; }},
        {"hex(3,5).Side", At(3, 5, 3), 1, 2,
         [](TMap& m) { m(3, 5).Side = 2; },
         [](const TMap& m) { return std::uint64_t{m(3, 5).Side}; }},
        {"hex(3,5).StackNmbr", At(3, 5, 4), 1, 24,
         [](TMap& m) { m(3, 5).StackNmbr = 24; },
         [](const TMap& m) { return std::uint64_t{m(3, 5).StackNmbr}; }},
        {"River[0]", At(10, 7, 5), 1, 0xA1,
         [](TMap& m) { m(10, 7).River[0] = 0xA1; },
         [](const TMap& m) { return std::uint64_t{m(10, 7).River[0]}; }},
        {"River[3]", At(10, 7, 8), 1, kRiverMajor,
         [](TMap& m) { m(10, 7).River[kDirSouthEast] = kRiverMajor; },
         [](const TMap& m) { return std::uint64_t{m(10, 7).River[3]}; }},
        {"BridgeNmbr[1]", At(40, 11, 9), 2, 0xBEEF,
         [](TMap& m) { m(40, 11).BridgeNmbr[1] = 0xBEEF; },
         [](const TMap& m) { return std::uint64_t{m(40, 11).BridgeNmbr[1]}; }},
        {"BridgeNmbr[6]", At(40, 11, 19), 2, 0x1234,
         [](TMap& m) { m(40, 11).BridgeNmbr[kDirNorthWest] = 0x1234; },
         [](const TMap& m) { return std::uint64_t{m(40, 11).BridgeNmbr[6]}; }},
        {"Road[0]", At(40, 11, 21), 1, kRoadFast,
         [](TMap& m) { m(40, 11).Road[0] = kRoadFast; },
         [](const TMap& m) { return std::uint64_t{m(40, 11).Road[0]}; }},
        {"Road[6]", At(40, 11, 27), 1, 0x5A,
         [](TMap& m) { m(40, 11).Road[6] = 0x5A; },
         [](const TMap& m) { return std::uint64_t{m(40, 11).Road[6]}; }},
        {"Stack[1][1]", At(5, 9, 28), 1, kStackArmyHQ,
         [](TMap& m) { m(5, 9).Stack[kStackKindRow][1] = kStackArmyHQ; },
         [](const TMap& m) { return std::uint64_t{m(5, 9).Stack[1][1]}; }},
        {"Stack[1][24]", At(5, 9, 51), 1, kStackHospital,
         [](TMap& m) { m(5, 9).Stack[1][24] = kStackHospital; },
         [](const TMap& m) { return std::uint64_t{m(5, 9).Stack[1][24]}; }},
        {"Stack[2][1]", At(5, 9, 52), 1, 105,
         [](TMap& m) { m(5, 9).Stack[kStackIndexRow][1] = 105; },
         [](const TMap& m) { return std::uint64_t{m(5, 9).Stack[2][1]}; }},
        {"Stack[2][24]", At(5, 9, 75), 1, 52,
         [](TMap& m) { m(5, 9).Stack[2][24] = 52; },
         [](const TMap& m) { return std::uint64_t{m(5, 9).Stack[2][24]}; }},
        {"LastStrngth[1]", At(76, 22, 76), 2, 0xCAFE,
         [](TMap& m) { m(76, 22).LastStrngth[1] = 0xCAFE; },
         [](const TMap& m) { return std::uint64_t{m(76, 22).LastStrngth[1]}; }},
        {"hex(76,22).LastStrngth[2] ends the image", 133760 - 2, 2, 0x0F1E,
         [](TMap& m) { m(76, 22).LastStrngth[2] = 0x0F1E; },
         [](const TMap& m) { return std::uint64_t{m(76, 22).LastStrngth[2]}; }},
        {"hex(76,22) by Hex[x][y]", 133760 - 80 + 2, 1, kTerrainTown,
         [](TMap& m) { m.Hex[76][22].Terrain = kTerrainTown; },
         [](const TMap& m) { return std::uint64_t{m(76, 22).Terrain}; }},
    };
}

// The one map is reused, so each case zeroes all of it first. The stray count then catches a write
// that reaches any byte outside [offset, offset + width).
TEST(RecordsMap, FieldWrittenThroughRecordLandsAtItsByteAndNowhereElse) {
    auto map = std::make_unique<TMap>();
    const auto* image = reinterpret_cast<const unsigned char*>(map.get());
    for (const MapCase& c : MapCases()) {
        std::memset(static_cast<void*>(map.get()), 0, sizeof(TMap));
        c.write(*map);
        EXPECT_EQ(ReadLE(image, c.offset, c.width), c.raw) << c.name;
        std::size_t stray = 0;
        for (std::size_t i = 0; i < sizeof(TMap); ++i)
            if (image[i] != 0 && (i < c.offset || i >= c.offset + c.width)) ++stray;
        EXPECT_EQ(stray, 0u) << c.name;
    }
}

// This is the reverse direction: the raw value is spread little-endian over its bytes in a zeroed
// image, and the record must read it back unchanged.
TEST(RecordsMap, ImageBytesReadBackThroughRecord) {
    auto map = std::make_unique<TMap>();
    auto* image = reinterpret_cast<unsigned char*>(map.get());
    for (const MapCase& c : MapCases()) {
        std::memset(image, 0, sizeof(TMap));
        for (std::size_t i = 0; i < c.width; ++i)
            image[c.offset + i] = static_cast<unsigned char>(c.raw >> (8 * i));
        EXPECT_EQ(c.read(*map), c.raw) << c.name;
    }
}

// Coordinates are 1-based. (1, 22) is the last hex of the first column, at 21*80 = 1680, and (2,
// 1) follows it at 1760. (76, 22) is the last record, 80 bytes before the end of the 133760-byte
// image. The loop compares the address that operator() returns with HexOffset at the corners and
// in the middle of the grid.
TEST(RecordsMap, HexOffsetIsColumnMajor) {
    EXPECT_EQ(TMap::HexOffset(1, 1), 0u);
    EXPECT_EQ(TMap::HexOffset(1, 22), 21u * 80);
    EXPECT_EQ(TMap::HexOffset(2, 1), 1760u);
    EXPECT_EQ(TMap::HexOffset(76, 22), 133760u - 80);
    auto map = std::make_unique<TMap>();
    const auto* base = reinterpret_cast<const unsigned char*>(map.get());
    for (int x : {1, 2, 37, 76})
        for (int y : {1, 2, 11, 22})
            EXPECT_EQ(reinterpret_cast<const unsigned char*>(&(*map)(x, y)) - base,
                      static_cast<std::ptrdiff_t>(TMap::HexOffset(x, y)))
                << x << "," << y;
}

// Active is held as a raw byte: 0x7F reads as true and its raw member still holds 0x7F, so loading
// and saving keep the byte as it was.
TEST(RecordsMap, BooleanReadsAnyNonZeroByteAndKeepsIt) {
    auto map = std::make_unique<TMap>();
    auto* image = reinterpret_cast<unsigned char*>(map.get());
    std::memset(image, 0, sizeof(TMap));
    image[1760] = 0x7F;      // hex (2, 1) Active
    image[1760 + 1] = 0x00;  // hex (2, 1) Austrian
    EXPECT_TRUE((*map)(2, 1).Active);
    EXPECT_FALSE((*map)(2, 1).Austrian);
    EXPECT_EQ((*map)(2, 1).Active.raw, 0x7F);
}

// Columns run 1..76 and rows 1..22; zero, and one past either end, are off the map.
TEST(RecordsMap, OnMapCoversExactlyTheGrid) {
    EXPECT_TRUE(TMap::OnMap(1, 1));
    EXPECT_TRUE(TMap::OnMap(76, 22));
    EXPECT_FALSE(TMap::OnMap(0, 1));
    EXPECT_FALSE(TMap::OnMap(1, 0));
    EXPECT_FALSE(TMap::OnMap(77, 1));
    EXPECT_FALSE(TMap::OnMap(1, 23));
}

// operator() ends the program on a coordinate off the grid, whether x or y, and names the bad
// index in its message.
TEST(RecordsMapDeathTest, HexOutsideTheGridStopsTheProgram) {
    auto map = std::make_unique<TMap>();
    EXPECT_DEATH((void)(*map)(0, 1).Terrain, "index 0 outside");
    EXPECT_DEATH((void)(*map)(1, 23).Terrain, "index 23 outside");
    EXPECT_DEATH((void)(*map)(77, 22).Terrain, "index 77 outside");
}

struct ConnectCase {
    const char* name;
    std::size_t offset;  // byte in the whole Connections table
    std::function<void(TConnections&)> write;
};

// The table is 1-based with 8-byte records holding City1, City2, DXHex and DX at 0, 2, 4 and 6, so
// entry n starts at (n - 1)*8 and entry 503 starts at 4016. The [503].City1 case writes through
// kConnectionsMax, which holds that constant at 503. Both bytes of 0xA1B2 are non-zero, so exactly
// two non-zero bytes must remain in the table.
TEST(RecordsMap, ConnectionFieldsLandAtTheirBytes) {
    const std::vector<ConnectCase> cases = {
        {"[1].City1", 0, [](TConnections& t) { t[1].City1 = 0xA1B2; }},
        {"[1].City2", 2, [](TConnections& t) { t[1].City2 = 0xA1B2; }},
        {"[1].DXHex", 4, [](TConnections& t) { t[1].DXHex = 0xA1B2; }},
        {"[2].DX", 8 + 6, [](TConnections& t) { t[2].DX = 0xA1B2; }},
        {"[503].City1", 502 * 8, [](TConnections& t) { t[kConnectionsMax].City1 = 0xA1B2; }},
        {"[503].DX", 502 * 8 + 6, [](TConnections& t) { t[503].DX = 0xA1B2; }},
    };
    auto table = std::make_unique<TConnections>();
    const auto* image = reinterpret_cast<const unsigned char*>(table.get());
    for (const ConnectCase& c : cases) {
        std::memset(static_cast<void*>(table.get()), 0, sizeof(TConnections));
        c.write(*table);
        EXPECT_EQ(ReadLE(image, c.offset, 2), 0xA1B2u) << c.name;
        std::size_t nonzero = 0;
        for (std::size_t i = 0; i < sizeof(TConnections); ++i) nonzero += image[i] != 0;
        EXPECT_EQ(nonzero, 2u) << c.name;
    }
}

// The record is filled by a plain copy of eight file bytes with no conversion, so each Word reads
// little-endian and sizeof c must be the 8 bytes of a file record.
TEST(RecordsMap, ConnectionRecordReadsFromFileBytes) {
    // City1 12, City2 40, DXHex 0, DX 2 as the connection file stores them.
    const unsigned char bytes[8] = {12, 0, 40, 0, 0, 0, 2, 0};
    TConnect c;
    std::memcpy(&c, bytes, sizeof c);
    EXPECT_EQ(c.City1, 12);
    EXPECT_EQ(c.City2, 40);
    EXPECT_EQ(c.DXHex, 0);
    EXPECT_EQ(c.DX, kConnectThroughOne);
}

}  // namespace
}  // namespace talvar
