/*
 * Checks the byte layout of the leader, army, corps, division and messenger records in both
 * directions. WriteCases builds each case through Write, which sets one field on a zeroed record
 * and copies the record into a byte image. The first test then requires the expected bytes at the
 * field's offset and zero everywhere else. FromImage goes the other way: it places file bytes into
 * a zeroed image and copies that into a record, to check signed, Boolean and length-prefixed
 * reads. The last tests check DropFirstStep on division and messenger routes, and that an
 * out-of-range route index ends the program.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/records/records_formations.h"
#include "engine/records/records_towns.h"

namespace talvar {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One field written through its record into an all-zero image: the image must
// hold `expected` at `offset` and zero everywhere else.
struct WriteCase {
    std::string what;
    Bytes image;
    std::size_t offset;
    Bytes expected;
};

// Takes the setter as std::function, so each call names T explicitly; the image is exactly
// sizeof(T) bytes, and the first test uses that size as its bound.
template <typename T>
WriteCase Write(std::string what, const std::function<void(T&)>& set, std::size_t offset,
                Bytes expected) {
    T record{};  // value-initialised: every byte zero
    set(record);
    Bytes image(sizeof(T));
    std::memcpy(image.data(), &record, sizeof(T));
    return {std::move(what), std::move(image), offset, std::move(expected)};
}

// The fields sit at unaligned offsets (a 4-byte AiStance at 55, a 4-byte RetreatU at 65), so no
// alignment padding is inserted. Playback and Route tables are 1-based, and Playback entries are 8
// bytes with hour at +4 and dir at +6. That puts TCorps.Playback[10] at 218 + 9*8, TCorps.Route at
// 114 to 213, and TDivision.Route[1] at 199. The one-byte signed Confidence stores -3 as 253.
std::vector<WriteCase> WriteCases() {
    return {
        Write<TLocation>("TLocation.dir", [](TLocation& l) { l.dir = 6; }, 6, {6, 0}),
        Write<TLeaders>("TLeaders.Name", [](TLeaders& l) { l.Name.set("Ney"); }, 0,
                        {3, 'N', 'e', 'y'}),
        Write<TLeaders>("TLeaders.Ntn", [](TLeaders& l) { l.Ntn = 0x0302; }, 22, {0x02, 0x03}),
        Write<TLeaders>("TLeaders.Admin", [](TLeaders& l) { l.Admin = 9; }, 30, {9}),
        Write<TArmy>("TArmy.HospitalLocn", [](TArmy& a) { a.HospitalLocn = 52; }, 42, {52}),
        Write<TArmy>("TArmy.AiStance", [](TArmy& a) { a.AiStance = -2; }, 55,
                     {0xFE, 0xFF, 0xFF, 0xFF}),
        Write<TArmy>("TArmy.Playback[2].hour", [](TArmy& a) { a.Playback[2].hour = 0x1234; },
                     69 + 8 + 4, {0x34, 0x12}),
        Write<TArmy>("TArmy.OOSThreat", [](TArmy& a) { a.OOSThreat = 0xBEEF; }, 169,
                     {0xEF, 0xBE}),
        Write<TCorps>("TCorps.ID", [](TCorps& c) { c.ID.set("VIII"); }, 0,
                      {4, 'V', 'I', 'I', 'I'}),
        Write<TCorps>("TCorps.Urgency", [](TCorps& c) { c.Urgency = kUrgencyForced; }, 22,
                      {8, 0}),
        Write<TCorps>("TCorps.OX[3]", [](TCorps& c) { c.OX[3] = 0x0102; }, 25 + 4, {0x02, 0x01}),
        Write<TCorps>("TCorps.OY[1]", [](TCorps& c) { c.OY[1] = 0x0A0B; }, 31, {0x0B, 0x0A}),
        Write<TCorps>("TCorps.TempNewSup",
                      [](TCorps& c) { c.TempNewSup = kEndIndependentOps; }, 45, {255, 0}),
        Write<TCorps>("TCorps.EntryTurn", [](TCorps& c) { c.EntryTurn = kEntryRemoved; }, 53,
                      {254}),
        Write<TCorps>("TCorps.Confidence -3", [](TCorps& c) { c.Confidence = -3; }, 62, {253}),
        Write<TCorps>("TCorps.Confidence -1", [](TCorps& c) { c.Confidence = -1; }, 62, {255}),
        Write<TCorps>("TCorps.ReceivedOrders",
                      [](TCorps& c) { c.ReceivedOrders = TDate{1805, 12, 2}; }, 110,
                      {0x0D, 0x07, 12, 2}),
        Write<TCorps>("TCorps.Route[1]", [](TCorps& c) { c.Route[1] = 3; }, 114, {3}),
        Write<TCorps>("TCorps.Route[100]", [](TCorps& c) { c.Route[100] = 6; }, 213, {6}),
        Write<TCorps>("TCorps.Playback[10].dir", [](TCorps& c) { c.Playback[10].dir = 5; },
                      218 + 9 * 8 + 6, {5, 0}),
        Write<TCorps>("TCorps.DelayCorps", [](TCorps& c) { c.DelayCorps = 21; }, 325, {21, 0}),
        Write<TDivision>("TDivision.ID", [](TDivision& d) { d.ID.set("2/I"); }, 16,
                         {3, '2', '/', 'I'}),
        Write<TDivision>("TDivision.Ntn", [](TDivision& d) { d.Ntn = kNationRussian; }, 33,
                         {5, 0}),
        Write<TDivision>("TDivision.Action[1]",
                         [](TDivision& d) { d.Action[1] = kActionEngineerWork; }, 38, {4, 0}),
        Write<TDivision>("TDivision.Action[3]", [](TDivision& d) { d.Action[3] = 0x0203; },
                         42, {0x03, 0x02}),
        Write<TDivision>("TDivision.TacticalMorale",
                         [](TDivision& d) { d.TacticalMorale = kMoraleMax; }, 52, {12}),
        Write<TDivision>("TDivision.RetreatU -3", [](TDivision& d) { d.RetreatU = -3; }, 65,
                         {0xFD, 0xFF, 0xFF, 0xFF}),
        Write<TDivision>("TDivision.RetreatU", [](TDivision& d) { d.RetreatU = 0x01020304; }, 65,
                         {0x04, 0x03, 0x02, 0x01}),
        Write<TDivision>("TDivision.Playback[1].x", [](TDivision& d) { d.Playback[1].x = 300; },
                         119, {0x2C, 0x01}),
        Write<TDivision>("TDivision.Playback[10].hour",
                         [](TDivision& d) { d.Playback[10].hour = 24; }, 119 + 9 * 8 + 4,
                         {24, 0}),
        Write<TDivision>("TDivision.Route[100]", [](TDivision& d) { d.Route[100] = 1; }, 298,
                         {1}),
        Write<TDivision>("TDivision.InBattle", [](TDivision& d) { d.InBattle = true; }, 303, {1}),
        Write<TDivision>("TDivision.CbtMode", [](TDivision& d) { d.CbtMode = kCbtNotEngaged; },
                         304, {3, 0}),
    };
}

TEST(FormationRecords, FieldsLandAtTheirFileOffsets) {
    for (const WriteCase& c : WriteCases()) {
        SCOPED_TRACE(c.what);
        // Ends this case before `expected` is compared past the image's end when a listed field
        // runs off the record.
        ASSERT_LE(c.offset + c.expected.size(), c.image.size());
        for (std::size_t i = 0; i < c.image.size(); ++i) {
            const bool inField = i >= c.offset && i < c.offset + c.expected.size();
            // Bytes inside the field must match `expected` in order and every other byte must be
            // zero. A field at the wrong offset therefore fails both where it should be and where
            // it landed.
            const unsigned want = inField ? c.expected[i - c.offset] : 0u;
            EXPECT_EQ(unsigned{c.image[i]}, want) << "byte " << i;
        }
    }
}

// Reading the other way: a file image is mapped onto the record as it stands.
template <typename T>
T FromImage(std::size_t offset, const Bytes& bytes) {
    // Bytes outside the given run stay zero; offset plus bytes.size() must fit within sizeof(T).
    Bytes image(sizeof(T), 0);
    std::memcpy(image.data() + offset, bytes.data(), bytes.size());
    T record{};
    std::memcpy(&record, image.data(), sizeof(T));
    return record;
}

TEST(FormationRecords, FileBytesReadBackAsFieldValues) {
    // The one-byte Confidence reads 0xFF as -1 and 0xFD as -3; the four bytes FE FF FF FF read as
    // -2 in RetreatU.
    EXPECT_EQ(FromImage<TCorps>(62, {0xFF}).Confidence, -1);
    EXPECT_EQ(FromImage<TCorps>(62, {0xFD}).Confidence, -3);
    EXPECT_EQ(FromImage<TDivision>(65, {0xFE, 0xFF, 0xFF, 0xFF}).RetreatU, -2);
    EXPECT_EQ(FromImage<TDivision>(73, {0x34, 0x12}).TempStance, 0x1234);

    // A Boolean holding any non-zero byte is true and keeps its byte.
    const TDivision d = FromImage<TDivision>(22, {7});
    EXPECT_TRUE(d.InContact);
    EXPECT_EQ(d.InContact.raw, 7);

    // The length byte counts the name; the bytes after it are kept but are no
    // part of it.
    const TLeaders l = FromImage<TLeaders>(0, {4, 'M', 'u', 'r', 'a', 't', 'x'});
    // Length 4 takes four characters. `ch` counts from the byte after the length, so ch[4] is the
    // fifth byte 't', still stored but outside str().
    EXPECT_EQ(l.Name.str(), "Mura");
    EXPECT_EQ(l.Name.ch[4], 't');
}

// A route drops the step just made: the rest moves up one place within the
// table's own bounds, and the last entry becomes the route's end unless the
// caller keeps it (the retreat's route).
TEST(FormationRecords, DroppingARoutesFirstStepKeepsToItsTable) {
    // endLast chooses whether Route[100] is refilled with kRouteEnd or left holding its old value.
    struct Case {
        const char* what;
        bool endLast;
        Byte last;  // the last entry afterwards
    };
    for (const Case& c : {Case{"refilled", true, kRouteEnd}, Case{"kept", false, 5}}) {
        SCOPED_TRACE(c.what);
        TDivision d{};
        // Route[k] = k % 6 + 1 makes neighbouring entries differ. After the drop, entry k must
        // hold the old entry k+1, that is (k+1) % 6 + 1. In the kept case Route[100] retains 100 %
        // 6 + 1 = 5.
        for (int k = 1; k <= 100; ++k) d.Route[k] = static_cast<Byte>(k % 6 + 1);
        DropFirstStep(d.Route, c.endLast);
        for (int k = 1; k < 100; ++k) EXPECT_EQ(d.Route[k], (k + 1) % 6 + 1) << "entry " << k;
        EXPECT_EQ(d.Route[100], c.last);
    }
    // A messenger's five steps: the fifth becomes the end.
    TMessenger m{};
    for (int k = 1; k <= 5; ++k) m.Route[k] = static_cast<Byte>(k);
    // Called without the flag, which here refills the last place: steps 1 to 5 become 2, 3, 4, 5
    // and then kRouteEnd.
    DropFirstStep(m.Route);
    EXPECT_EQ(m.Route[1], 2);
    EXPECT_EQ(m.Route[4], 5);
    EXPECT_EQ(m.Route[5], kRouteEnd);
}

TEST(FormationRecordsDeathTest, RouteIndexPastTheTableStops) {
    TCorps corps{};
    // volatile makes the index a value read when the statement runs, so it is checked at run time
    // against Route's 1 to 100.
    volatile long index = 101;
    EXPECT_DEATH(corps.Route[index] = 1, "index 101 outside");
}

}  // namespace
}  // namespace talvar
