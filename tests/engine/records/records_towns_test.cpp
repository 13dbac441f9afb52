/*
 * Checks the byte layout of the town, supply wagon, messenger, report and bridge records against
 * hand-built images. ImageOf zeroes a record, lets a lambda set fields and copies out the bytes;
 * FromImage goes the other way, from a raw image into a record. Each LayoutCase names the offset
 * where a sentinel must land, and the test compares the whole image, so a byte written anywhere
 * else also fails. Further tests read fields back from raw bytes, decide which slots count as
 * free, and stop the program on an index outside a 1-based table.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/records/records_towns.h"

namespace talvar {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Image of a zeroed record after `write` has set some of its fields.
template <typename T, typename F>
Bytes ImageOf(F write) {
    T rec;
    // Zeroing first makes every byte the write leaves untouched, padding included, equal to the
    // zeros of the expected image.
    std::memset(static_cast<void*>(&rec), 0, sizeof rec);
    write(rec);
    Bytes out(sizeof rec);
    std::memcpy(out.data(), &rec, sizeof rec);
    return out;
}

// Record loaded from a raw file image.
template <typename T>
T FromImage(const Bytes& image) {
    T rec;
    // Callers build images of exactly sizeof(T) bytes, and the copy always reads sizeof rec bytes
    // from the image.
    EXPECT_EQ(image.size(), sizeof rec);
    std::memcpy(static_cast<void*>(&rec), image.data(), sizeof rec);
    return rec;
}

struct LayoutCase {
    const char* what;
    Bytes image;         // record image after the write
    std::size_t offset;  // where the sentinel must land
    Bytes bytes;         // the sentinel as stored
};

// The year is a little-endian Word followed by the month and day bytes, so 1805 = 0x070D is stored
// as 0x0D, 0x07.
TDate Date(Word year, Byte month, Byte day) {
    TDate d;
    d.Year = year;
    d.Month = month;
    d.Day = day;
    return d;
}

// A town's Name is a length byte and up to 17 characters, so a longer name is cut and Active at 18
// stays zero. Side, Size and Territorial are bytes at 24 to 26, and the Word ReportedSide follows
// at 27 with no alignment gap. A wagon's Route holds 100 one-byte steps from 22, and a messenger's
// FromArmy through ToCity are bytes from 13 to 17.
std::vector<LayoutCase> LayoutCases() {
    return {
        // Towns.
        {"town name: length byte then characters",
         ImageOf<TCities>([](TCities& c) { c.Name.set("Ulm"); }), 0, {3, 'U', 'l', 'm'}},
        {"town name cut to 17 does not spill into Active",
         ImageOf<TCities>([](TCities& c) { c.Name.set("Neuburg an der Donau"); }), 0,
         {17, 'N', 'e', 'u', 'b', 'u', 'r', 'g', ' ', 'a', 'n', ' ', 'd', 'e', 'r', ' ', 'D', 'o'}},
        {"town Side and Size are single bytes",
         ImageOf<TCities>([](TCities& c) { c.Side = 2; c.Size = 5; c.Territorial = 200; }), 24,
         {2, 5, 200}},
        {"town Word right after a byte field is unaligned",
         ImageOf<TCities>([](TCities& c) { c.ReportedSide = 0x0201; }), 27, {0x01, 0x02}},
        {"largest depot stock, little-endian",
         ImageOf<TCities>([](TCities& c) { c.Spls = kMaxDepotSupplies; }), 33, {0xE8, 0xFD}},
        {"town flags of the computer opponent",
         ImageOf<TCities>([](TCities& c) { c.isEnemyCity = true; c.CityUnknown = true; }), 70,
         {1, 0, 1}},
        {"town last field",
         ImageOf<TCities>([](TCities& c) { c.NmbrSplsAssign = 0xBEEF; }), 85, {0xEF, 0xBE}},

        // Wagons.
        {"wagon Side byte between two Words",
         ImageOf<TSupplyWagon>([](TSupplyWagon& w) { w.LY = 0x0102; w.Side = 2; w.OX = 0x0304; }),
         5, {0x02, 0x01, 2, 0x04, 0x03}},
        {"wagon Attach",
         ImageOf<TSupplyWagon>([](TSupplyWagon& w) { w.AttType = kAttachCorps; w.Attach = 0xABCD; }),
         18, {2, 0, 0xCD, 0xAB}},
        {"wagon route first and last step",
         ImageOf<TSupplyWagon>([](TSupplyWagon& w) { w.Route[1] = 6; w.Route[100] = 3; }), 22,
         [] { Bytes b(100, 0); b[0] = 6; b[99] = 3; return b; }()},

        // Messengers.
        {"messenger order flags and Side",
         ImageOf<TMessenger>([](TMessenger& m) { m.Addition = true; m.MarchToGuns = true; m.Side = 1; }),
         0, {0, 1, 0, 1, 1}},
        {"messenger targets are single bytes",
         ImageOf<TMessenger>([](TMessenger& m) { m.FromArmy = 2; m.FromCorps = 22; m.ToDvn = 105; m.ToCity = 52; }),
         13, {2, 22, 105, 0, 52}},
        {"messenger Urgency is one byte, RetreatTown follows at once",
         ImageOf<TMessenger>([](TMessenger& m) { m.Other = kTownOrderBurnDepot; m.Urgency = 20; m.RetreatTown = 0x1234; }),
         18, {4, 0, 20, 0x34, 0x12}},
        {"messenger ends independent operations",
         ImageOf<TMessenger>([](TMessenger& m) { m.NewDepot = kEndIndependentOps; }), 29, {0xFF, 0}},
        {"messenger division list in index order, then route",
         ImageOf<TMessenger>([](TMessenger& m) {
             // Dvns are Words from 31, so Dvns[12] sits at 31 + 11*2 = 53 and the one-byte Route
             // starts right after the 12 entries, at 55.
             m.Dvns[1] = 0x0A0B;
             m.Dvns[12] = 0x0102;
             m.Route[1] = 1;
             m.Route[5] = 4;
         }),
         31,
         [] {
             // The 29 bytes cover the 24 of Dvns and the 5 of Route.
             Bytes b(29, 0);
             b[0] = 0x0B; b[1] = 0x0A;    // Dvns[1]
             b[22] = 0x02; b[23] = 0x01;  // Dvns[12]
             b[24] = 1; b[28] = 4;        // Route[1], Route[5]
             return b;
         }()},

        // General reports.
        {"general report date: Word year, month byte, day byte",
         ImageOf<TGeneralReports>([](TGeneralReports& r) { r.Written = Date(1805, 10, 20); }), 3,
         {0x0D, 0x07, 10, 20}},
        {"general report Side byte then travelling hex",
         ImageOf<TGeneralReports>([](TGeneralReports& r) { r.ToArmy = 2; r.Side = 1; r.LX = 300; }),
         7, {2, 0, 1, 0x2C, 0x01}},
        {"general report last order date and flags",
         ImageOf<TGeneralReports>([](TGeneralReports& r) {
             // 1809 = 0x0711. The date fills 40 to 43, byte 44 stays zero, and OrderToGuns lands
             // at 45.
             r.LastRecvdOrders = Date(1809, 4, 22);
             r.OrderToGuns = true;
         }),
         40, {0x11, 0x07, 4, 22, 0, 1}},
        {"general report: division lists follow one another",
         ImageOf<TGeneralReports>([](TGeneralReports& r) {
             // Division holds 12 Words, so with Division[12] at 68, Division[1] is at 46 and
             // CurDvnX[1] follows at 70.
             r.Division[12] = 105;
             r.CurDvnX[1] = 0x0201;
         }),
         68, {105, 0, 0x01, 0x02}},
        {"general report last division list and route",
         ImageOf<TGeneralReports>([](TGeneralReports& r) {
             // CurDvnDaysWOSPls[12] at 284 ends the last 12-Word list, and Route[1] follows at 286
             // with Route[5] at 290.
             r.CurDvnDaysWOSPls[12] = 9;
             r.Route[1] = 2;
             r.Route[5] = 6;
         }),
         284, {9, 0, 2, 0, 0, 0, 6}},

        // Battle reports.
        {"battle report outcome flags come before the date",
         ImageOf<TBattleReports>([](TBattleReports& r) {
             // WeFellBack at 3 and WithOtherFriendly at 7 take one byte each, and Written fills 8
             // to 11. The date therefore sits five bytes later than in a general report, where it
             // starts at 3.
             r.WeFellBack = true;
             r.WithOtherFriendly = true;
             r.Written = Date(1805, 12, 2);
         }),
         3, {1, 0, 0, 0, 1, 0x0D, 0x07, 12, 2}},
        {"battle report head sits five bytes later than the others",
         ImageOf<TBattleReports>([](TBattleReports& r) { r.Side = 2; r.FromCrp = 0x0C0B; }), 14,
         {2, 0, 0, 0, 0, 0, 0, 0, 0, 0x0B, 0x0C}},
        {"battle plans by side, then route",
         ImageOf<TBattleReports>([](TBattleReports& r) {
             // FinalBattleRound is a Word at 53, and BattlePlans[1] and [2] are Words at 55 and
             // 57. Route[5] at 63 puts Route[1] at 59.
             r.FinalBattleRound = 7;
             r.BattlePlans[1] = 0x0101;
             r.BattlePlans[2] = 3;
             r.Route[5] = 5;
         }),
         53, {7, 0, 0x01, 0x01, 3, 0, 0, 0, 0, 0, 5}},

        // Enemy reports.
        {"enemy report informer town after the corps",
         ImageOf<TEnemyReports>([](TEnemyReports& r) { r.FromCrp = 0; r.Sympathizer = 51; r.EnemyID = 104; }),
         18, {0, 0, 51, 0, 104, 0}},
        {"enemy report corps of the sighted division and route",
         ImageOf<TEnemyReports>([](TEnemyReports& r) { r.CrpID = 0x1516; r.Route[1] = 3; r.Route[5] = 1; }),
         30, {0x16, 0x15, 3, 0, 0, 0, 1}},

        // Capture reports.
        {"capture report NewSide in place of Side",
         ImageOf<TCaptureReports>([](TCaptureReports& r) { r.ToArmy = 1; r.NewSide = 2; r.LX = 0x0403; }),
         7, {1, 0, 2, 0x03, 0x04}},
        {"capture report spoils and route",
         ImageOf<TCaptureReports>([](TCaptureReports& r) {
             // TargetTown, Supplies and Foraged are Words at 20, 22 and 24, and Route[5] at 30
             // puts Route[1] at 26.
             r.TargetTown = 52;
             r.Supplies = 0xF00D;
             r.Foraged = 1;
             r.Route[5] = 6;
         }),
         20, {52, 0, 0x0D, 0xF0, 1, 0, 0, 0, 0, 0, 6}},

        // Bridges.
        {"bridge banks: LX[1], LX[2], then LY",
         ImageOf<TBridge>([](TBridge& b) { b.LX[1] = 0x0111; b.LX[2] = 0x0222; b.LY[1] = 0x0333; }), 0,
         {0x11, 0x01, 0x22, 0x02, 0x33, 0x03}},
        {"bridge sides, direction and type",
         ImageOf<TBridge>([](TBridge& b) { b.Side[2] = 1; b.Dir = 6; b.BridgeType = kBridgeStone; }), 8,
         {0, 0, 1, 0, 6, 0, 3, 0}},
        {"bridge last field",
         ImageOf<TBridge>([](TBridge& b) { b.DxFromEnemyNearFriendly = 0x7F80; }), 32, {0x80, 0x7F}},
    };
}

// SCOPED_TRACE labels each failure with the case name. The ASSERT stops a case whose sentinel
// would run past the record before the copy writes it into the expected image.
TEST(RecordsTowns, SentinelsLandAtTheirOffsetsAndNowhereElse) {
    for (const LayoutCase& c : LayoutCases()) {
        SCOPED_TRACE(c.what);
        ASSERT_LE(c.offset + c.bytes.size(), c.image.size());
        // The expected image is all zeros except the sentinel; the offset is cast to a signed type
        // to move the iterator.
        Bytes expected(c.image.size(), 0);
        std::copy(c.bytes.begin(), c.bytes.end(), expected.begin() + static_cast<long>(c.offset));
        EXPECT_EQ(c.image, expected);
    }
}

// The name is read through its length byte, so "Vienna" takes bytes 1 to 6 after the 6. LX is the
// Word at 20 to 21, where 0x34, 0x12 give 0x1234, and Fort is the byte at 45.
TEST(RecordsTowns, FieldsReadBackFromARawImage) {
    Bytes town(sizeof(TCities), 0);
    const char name[] = "Vienna";
    town[0] = 6;
    std::memcpy(&town[1], name, 6);
    town[18] = 0x7F;  // any non-zero byte is true
    town[20] = 0x34;
    town[21] = 0x12;
    town[45] = 0x02;  // Fort
    const TCities c = FromImage<TCities>(town);
    EXPECT_EQ(c.Name.str(), "Vienna");
    EXPECT_TRUE(c.Active);
    EXPECT_EQ(c.Active.raw, 0x7F);  // kept for writing back
    EXPECT_FALSE(c.InBavaria);
    EXPECT_EQ(c.LX, 0x1234);
    EXPECT_EQ(c.Fort, 2);

    // Written sits at 3 here, as in a general report. Strngth is at 28, and the bytes 0xFF, 0xFF
    // read as 65535, so it is unsigned.
    Bytes report(sizeof(TEnemyReports), 0);
    report[3] = 0x0D;  // Written 1805
    report[4] = 0x07;
    report[5] = 11;
    report[6] = 13;
    report[28] = 0xFF;  // Strngth
    report[29] = 0xFF;
    const TEnemyReports r = FromImage<TEnemyReports>(report);
    EXPECT_EQ(r.Written.Year, 1805);
    EXPECT_EQ(r.Written.Month, 11);
    EXPECT_EQ(r.Written.Day, 13);
    EXPECT_EQ(r.Strngth, 65535);

    // The LX and LY pairs are 1-based Words: LX[1] at 0, LX[2] at 2, LY[1] at 4 and LY[2] at 6.
    // LX[1] staying 0 shows the index is not shifted.
    Bytes bridge(sizeof(TBridge), 0);
    bridge[2] = 9;  // LX[2]
    bridge[6] = 4;  // LY[2]
    const TBridge b = FromImage<TBridge>(bridge);
    EXPECT_EQ(b.LX[1], 0);
    EXPECT_EQ(b.LX[2], 9);
    EXPECT_EQ(b.LY[2], 4);
}

// A wagon or messenger slot is free only when Active is false and Side is 0; either one set marks
// it in use, in both record types.
TEST(RecordsTowns, WagonAndMessengerSlotsAreFreeOnlyWithoutSideAndNotActive) {
    struct Case {
        bool active;
        Byte side;
        bool free;
    };
    for (const Case& k : {Case{false, 0, true}, Case{false, 1, false}, Case{true, 0, false},
                          Case{true, 2, false}}) {
        SCOPED_TRACE(testing::Message() << "active " << k.active << " side " << int(k.side));
        TSupplyWagon w;
        // Zeroing leaves Active and Side as the only fields that differ between the cases.
        std::memset(static_cast<void*>(&w), 0, sizeof w);
        w.Active = k.active;
        w.Side = k.side;
        EXPECT_EQ(IsFreeWagon(w), k.free);
        TMessenger m;
        std::memset(static_cast<void*>(&m), 0, sizeof m);
        m.Active = k.active;
        m.Side = k.side;
        EXPECT_EQ(IsFreeMessenger(m), k.free);
    }
}

// Every kind reads as free when zeroed, and each has its own marker. A general report is in use
// once FromCrp is non-zero, and Active has no effect on it.
TEST(RecordsTowns, ReportSlotsAreFreeByTheirOwnMarkers) {
    TGeneralReports g;
    std::memset(static_cast<void*>(&g), 0, sizeof g);
    EXPECT_TRUE(IsFreeGeneralReport(g));
    g.Active = true;  // the marker is the sending corps, not Active
    EXPECT_TRUE(IsFreeGeneralReport(g));
    g.Active = false;
    g.FromCrp = 5;
    EXPECT_FALSE(IsFreeGeneralReport(g));

    TBattleReports bt;
    std::memset(static_cast<void*>(&bt), 0, sizeof bt);
    EXPECT_TRUE(IsFreeBattleReport(bt));
    // A battle report is taken by FromCrp alone.
    bt.FromCrp = 1;
    EXPECT_FALSE(IsFreeBattleReport(bt));

    // A sighting from an informer town has no corps but is still in use.
    TEnemyReports e;
    std::memset(static_cast<void*>(&e), 0, sizeof e);
    EXPECT_TRUE(IsFreeEnemyReport(e));
    e.Sympathizer = 3;
    // An enemy report is in use with either Sympathizer or FromCrp set.
    EXPECT_FALSE(IsFreeEnemyReport(e));
    e.Sympathizer = 0;
    e.FromCrp = 3;
    EXPECT_FALSE(IsFreeEnemyReport(e));

    // A capture report is held by the side that took the town, whatever its corps.
    TCaptureReports cr;
    std::memset(static_cast<void*>(&cr), 0, sizeof cr);
    cr.FromCrp = 4;
    // A capture report ignores FromCrp and is in use only once NewSide is set.
    EXPECT_TRUE(IsFreeCaptureReport(cr));
    cr.NewSide = 2;
    EXPECT_FALSE(IsFreeCaptureReport(cr));
}

// The Route and Division indexers accept 1..5 and 1..12 and end the program on any other index,
// naming the index and the range. Route[6] and Division[0] are one past each end.
TEST(RecordsTownsDeathTest, RouteIndexOutsideItsTableStopsTheProgram) {
    TMessenger m;
    std::memset(static_cast<void*>(&m), 0, sizeof m);
    EXPECT_DEATH(m.Route[6] = 1, "index 6 outside .* 1..5");
    TGeneralReports g;
    std::memset(static_cast<void*>(&g), 0, sizeof g);
    EXPECT_DEATH(g.Division[0] = 1, "index 0 outside .* 1..12");
}

}  // namespace
}  // namespace talvar
