/*
 * Tests the one-hex step that `CarryOutMovement` performs and the `VirtualMover` probe, each on a
 * fresh `MapFixture` grid. Every step goes through `Step`, which first writes the direction and
 * the start hex into the globals the move reads. The tests then check the return value, the
 * division's position, the cursor `TrX`/`TrY`, the `BorderCrossings` counter and the `Playback`
 * trail. Several tests change shared globals (`AtWar`, `Pulse`, `RoadTrace`, `BorderCrossings`),
 * so each one sets what it relies on itself.
 */
#include <gtest/gtest.h>

#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/command/movement_step.h"
#include "engine/map/trace.h"
#include "tests/support/map_fixture.h"

namespace talvar {
namespace {

using test::MapFixture;

// The move reads its direction from `RouteSteps[1]` and its start hex from the cursor, so both are
// set before the call. On success the cursor is left on the destination, which is why tests read
// `TrX`/`TrY` afterwards, for example (10, 5) in direction 3 gives (11, 6).
bool Step(Word side, Word index, Word kind, bool march, Word x, Word y, Word dir) {
    RouteSteps[1].Dir = dir;
    TrX = x;
    TrY = y;
    return CarryOutMovement(side, index, kind, march);
}

// Before the war: columns 11 and beyond are Coalition territory.
class BorderStep : public ::testing::Test {
protected:
    // The 20 by 15 grid with columns 11 to 20 marked makes a step from column 10 in direction 3,
    // which lands on (11, 6), a border crossing.
    MapFixture f{20, 15};
    void SetUp() override {
        f.game().AtWar = false;
        for (int x = 11; x <= 20; ++x)
            for (int y = 1; y <= 15; ++y) f.hex(x, y).Austrian = true;
    }
};

// Kinds 1 to 4 are all refused at the border. Only `kMoveDivision` needs a real division, placed
// at index 1; the other kinds use index 0. The counter is reset on each pass, so a refusal must
// add exactly one.
TEST_F(BorderStep, EveryKindIsRefusedAndCounted) {
    for (Word kind = 1; kind <= 4; ++kind) {
        SCOPED_TRACE(kind);
        const Word index = kind == kMoveDivision ? 1 : 0;
        if (kind == kMoveDivision) f.PlaceDivision(1, kFrance, 10, 5);
        BorderCrossings = 0;
        EXPECT_FALSE(Step(kFrance, index, kind, false, 10, 5, 3));  // into (11, 6)
        EXPECT_EQ(BorderCrossings, 1);
        if (kind == kMoveDivision) {
            // A refused division stays on its start column.
            EXPECT_EQ(f.game().Dvn[1].LX, 10);
            // The division is taken out so that it does not stand on (10, 5) during the later
            // kinds.
            f.game().Dvn[1].Active = false;
        }
    }
}

// The border test comes before any lookup of the division: index 0 and index 200 are both still
// counted.
TEST_F(BorderStep, DivisionStepWithoutADivisionIsStillCountedAtTheBorder) {
    BorderCrossings = 0;
    EXPECT_FALSE(Step(kFrance, 0, kMoveDivision, true, 10, 5, 3));
    EXPECT_EQ(BorderCrossings, 1);
    EXPECT_FALSE(Step(kFrance, 200, kMoveDivision, true, 10, 5, 3));
    EXPECT_EQ(BorderCrossings, 2);
    // Inside its own territory the step is allowed, but there is nothing to move.
    EXPECT_FALSE(Step(kFrance, 0, kMoveDivision, true, 9, 5, 3));
    EXPECT_EQ(BorderCrossings, 2);
}

// The Coalition is held to the marked columns. Direction 5 from (9, 5) leaves them and is counted.
// Moving from (10, 5) into (11, 6) enters them and is allowed.
TEST_F(BorderStep, CoalitionKeepsToItsTerritoryButMayStepBack) {
    // A Coalition wagon standing outside its territory.
    EXPECT_FALSE(Step(kCoalition, 0, kMoveWagon, false, 9, 5, 5));
    EXPECT_EQ(BorderCrossings, 1);
    EXPECT_TRUE(Step(kCoalition, 0, kMoveWagon, false, 10, 5, 3));
    EXPECT_EQ(TrX, 11);
    EXPECT_EQ(TrY, 6);
    EXPECT_EQ(BorderCrossings, 1);
}

// With `AtWar` set, the same crossing passes and nothing is counted.
TEST_F(BorderStep, AtWarTheSameStepIsAllowed) {
    f.game().AtWar = true;
    EXPECT_TRUE(Step(kFrance, 0, kMoveMessenger, false, 10, 5, 3));
    EXPECT_EQ(BorderCrossings, 0);
    EXPECT_EQ(TrX, 11);
}

// Directions must lie in 1 to 6. The start column must lie in 1 to 10 on this 10-wide grid.
// Direction 4 keeps the column and adds one row, so from row 8 it leaves the grid. An unknown kind
// is refused, and `kMoveHeadquarters` needs no division, so index 0 works.
TEST(OneHexStep, RefusesBadDirectionsStartsAndDestinations) {
    MapFixture f(10, 8);
    EXPECT_FALSE(Step(kFrance, 0, kMoveMessenger, false, 5, 5, 0));
    EXPECT_FALSE(Step(kFrance, 0, kMoveMessenger, false, 5, 5, 7));
    EXPECT_FALSE(Step(kFrance, 0, kMoveMessenger, false, 0, 5, 4));
    EXPECT_FALSE(Step(kFrance, 0, kMoveMessenger, false, 11, 5, 4));
    EXPECT_FALSE(Step(kFrance, 0, kMoveMessenger, false, 5, 8, 4));  // off the bottom row
    EXPECT_FALSE(Step(kFrance, 0, kMoveDivision, false, 5, 5, 4));   // kind 3 needs a division
    EXPECT_FALSE(Step(kFrance, 0, 9, false, 5, 5, 4));                // no such kind
    EXPECT_TRUE(Step(kFrance, 0, kMoveHeadquarters, false, 5, 5, 4));
    EXPECT_EQ(TrX, 5);
    EXPECT_EQ(TrY, 6);
}

// Direction 2 from (6, 6) and direction 5 from (7, 6) cross the same hexside. A bridge with damage
// 3 refuses both the division and a messenger from either bank.
TEST(OneHexStep, MajorRiverWithDamagedBridgeRefusedIntactSetsCrossRiver) {
    MapFixture f(20, 15);
    // Major river on the north-east side of (6, 6); bridge 4 entered on both banks.
    f.AddRiver(6, 6, 2, kRiverMajor);
    f.AddBridge(6, 6, 2, 4, MapFixture::Bank::Both, 3);
    TDivision& d = f.PlaceDivision(1, kFrance, 6, 6);
    EXPECT_FALSE(Step(kFrance, 1, kMoveDivision, true, 6, 6, 2));
    EXPECT_EQ(d.LX, 6);
    // From the other bank the side is read from the neighbour: also refused.
    d.LX = 7;
    d.LY = 6;
    EXPECT_FALSE(Step(kFrance, 1, kMoveDivision, true, 7, 6, 5));
    EXPECT_FALSE(Step(kFrance, 0, kMoveMessenger, false, 7, 6, 5));

    // Once the damage is set to 0 the crossing succeeds and flags `CrossRiver` on the division.
    f.game().Bridges[4].Damage = 0;
    EXPECT_TRUE(Step(kFrance, 1, kMoveDivision, true, 7, 6, 5));
    EXPECT_EQ(d.LX, 6);
    EXPECT_EQ(d.LY, 6);
    EXPECT_TRUE(d.CrossRiver);

    // A minor river clears it; so does dry ground.
    f.AddRiver(6, 6, 4, kRiverMinor);
    EXPECT_TRUE(Step(kFrance, 1, kMoveDivision, true, 6, 6, 4));
    EXPECT_FALSE(d.CrossRiver);
}

// Only a damaged bridge makes the step refuse: a major river with no bridge is crossed and still
// flags `CrossRiver`.
TEST(OneHexStep, MajorRiverWithoutBridgeIsNotRefusedByTheStep) {
    MapFixture f(20, 15);
    f.AddRiver(6, 6, 3, kRiverMajor);
    TDivision& d = f.PlaceDivision(1, kFrance, 6, 6);
    EXPECT_TRUE(Step(kFrance, 1, kMoveDivision, true, 6, 6, 3));
    EXPECT_TRUE(d.CrossRiver);
}

// Describes one stacking case. The destination (8, 9) gets a terrain and `own` French divisions.
// The mover at index 1 then steps from (8, 8) in direction 4.
struct StackCase {
    const char* name;
    Byte terrain;
    int own;             // own divisions on the destination (indexes 10...)
    bool ownResting;
    // These three values are copied into every own division placed.
    Word ownStrength;
    Byte ownCorps;
    Byte ownUrgency;
    bool enemyAfterOwn;  // an enemy division of higher index than the own ones
    bool enemyBeforeOwn; // an enemy division of lower index
    // `moverType` is stored in `TrType`, and `moverStance` in `CurStance`.
    Byte moverType;
    Byte moverCorps;
    Byte moverUrgency;
    Byte moverStance;
    bool march;
    bool allowed;
};

// The case names carry the counts. Marching, each own division counts 2, so 24 in rough make 48
// and pass while 25 make 50 and are refused. Otherwise a division of the same corps counts 1 +
// strength div 2, so strength 200 gives 101 and passes in clear while 240 gives 121 and is
// refused. A town takes 90 divisions (180) but not 91 (182).
TEST(OneHexStep, StackingCount) {
    const StackCase cases[] = {
        // name, terrain, own, rest, str, crp, urg, enemyAfter, enemyBefore, type, crp, urg, stance, march, allowed
        {"march 24 in rough = 48", kTerrainRough, 24, false, 10, 1, 4, false, false, 1, 1, 4, 2, true, true},
        {"march 25 in rough = 50", kTerrainRough, 25, false, 10, 1, 4, false, false, 1, 1, 4, 2, true, false},
        {"resting count 2 each", kTerrainRough, 25, true, 10, 1, 4, false, false, 1, 1, 4, 2, false, false},
        {"resting 24", kTerrainRough, 24, true, 200, 1, 4, false, false, 1, 1, 4, 2, false, true},
        {"same corps 200: 101", kTerrainClear, 1, false, 200, 5, 4, false, false, 1, 5, 4, 2, false, true},
        {"same corps 240: 121", kTerrainClear, 1, false, 240, 5, 4, false, false, 1, 5, 4, 2, false, false},
        {"no corps counts as same", kTerrainClear, 1, false, 240, 0, 4, false, false, 1, 0, 4, 2, false, false},
        {"cavalry halves any corps", kTerrainClear, 1, false, 200, 3, 4, false, false, 2, 5, 4, 2, false, true},
        {"other corps, mover not more urgent", kTerrainClear, 1, false, 150, 3, 4, false, false, 1, 5, 4, 2, false, false},
        {"other corps, mover more urgent", kTerrainClear, 1, false, 150, 3, 4, false, false, 1, 5, 6, 2, false, true},
        {"enemy resets to 1 when marching", kTerrainRough, 30, false, 10, 1, 4, true, false, 1, 1, 4, 2, true, true},
        {"enemy resets to 2 otherwise", kTerrainRough, 30, true, 10, 1, 4, true, false, 1, 1, 4, 2, false, true},
        {"own of higher index add again", kTerrainRough, 30, false, 10, 1, 4, false, true, 1, 1, 4, 2, true, false},
        {"screen never stopped", kTerrainRough, 30, false, 10, 1, 4, false, false, 2, 1, 4, 4, true, true},
        {"building never stopped", kTerrainRough, 30, false, 10, 1, 4, false, false, 4, 1, 4, 5, true, true},
        {"town holds 180", kTerrainTown, 90, false, 10, 1, 4, false, false, 1, 1, 4, 2, true, true},
        {"town refuses 182", kTerrainTown, 91, false, 10, 1, 4, false, false, 1, 1, 4, 2, true, false},
        {"sea is never entered", kTerrainSea, 0, false, 10, 1, 4, false, false, 1, 1, 4, 2, true, false},
        {"impassable is never entered", kTerrainImpassable, 0, false, 10, 1, 4, false, false, 1, 1, 4, 4, true, false},
    };
    // Each case builds its own fixture, so no division or terrain carries over between cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MapFixture f(20, 15);
        f.SetTerrain(8, 9, c.terrain);
        // The enemy at index 5 comes before the own divisions at 10 and up, so they are counted
        // after it again. The enemy at index 90 comes after them and resets the count.
        if (c.enemyBeforeOwn) f.PlaceDivision(5, kCoalition, 8, 9);
        for (int i = 0; i < c.own; ++i) {
            TDivision& o = f.PlaceDivision(10 + i, kFrance, 8, 9);
            o.Strngth = c.ownStrength;
            o.Crp = c.ownCorps;
            o.Urgency = c.ownUrgency;
            if (c.ownResting) o.Action[1] = kActionRest;
        }
        if (c.enemyAfterOwn) f.PlaceDivision(90, kCoalition, 8, 9);
        TDivision& m = f.PlaceDivision(1, kFrance, 8, 8);
        m.TrType = c.moverType;
        m.Crp = c.moverCorps;
        m.Urgency = c.moverUrgency;
        m.CurStance = c.moverStance;
        EXPECT_EQ(Step(kFrance, 1, kMoveDivision, c.march, 8, 8, 4), c.allowed);
        // A refused step leaves the mover on row 8. An allowed one puts it on row 9.
        EXPECT_EQ(m.LY, c.allowed ? 9 : 8);
    }
}

// Variant 0 marches and passes at 48. Each other variant changes one field: zero tactical morale,
// the fall-back stance or a `RetreatU` of 2. In each of these the step is refused, so the 24
// divisions are counted as not marching: 24 × 6 = 144.
TEST(OneHexStep, MarchEndsWithShatteredMoraleFallBackOrRetreat) {
    for (int variant = 0; variant < 4; ++variant) {
        SCOPED_TRACE(variant);
        MapFixture f(20, 15);
        f.SetTerrain(8, 9, kTerrainRough);
        for (int i = 0; i < 24; ++i) f.PlaceDivision(10 + i, kFrance, 8, 9).Strngth = 10;
        TDivision& m = f.PlaceDivision(1, kFrance, 8, 8);
        if (variant == 1) m.TacticalMorale = 0;
        if (variant == 2) m.CurStance = kStanceFallBack;
        if (variant == 3) m.RetreatU = 2;
        // Marching, 24 own divisions count 48; otherwise each counts 1 + 10 div 2.
        EXPECT_EQ(Step(kFrance, 1, kMoveDivision, true, 8, 8, 4), variant == 0);
    }
}

// Each of the six steps is stamped with `Pulse` as its hour (3 to 8). `sx`/`sy` record each start
// hex, and `NeighbourOf` advances the expected position to compare with the division's own.
TEST(OneHexStep, TrailKeepsTheLastFiveSteps) {
    MapFixture f(20, 15);
    TDivision& d = f.PlaceDivision(1, kFrance, 2, 2);
    const Word dirs[6] = {4, 3, 3, 4, 2, 4};
    int x = 2, y = 2;
    int sx[6], sy[6];
    for (int i = 0; i < 6; ++i) {
        Pulse = static_cast<Word>(i + 3);
        sx[i] = x;
        sy[i] = y;
        ASSERT_TRUE(Step(kFrance, 1, kMoveDivision, true, static_cast<Word>(x), static_cast<Word>(y), dirs[i]));
        NeighbourOf(x, y, dirs[i]);
        EXPECT_EQ(d.LX, x);
        EXPECT_EQ(d.LY, y);
        if (i == 0) {
            // On the first step of an empty trail, the reference hex `MarchedX`/`MarchedY` is set
            // to the start (2, 2).
            EXPECT_EQ(d.MarchedX, 2);
            EXPECT_EQ(d.MarchedY, 2);
        }
    }
    // Playback[1..4] hold the second to fifth steps, [5] the sixth.
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(d.Playback[k].x, sx[k]);
        EXPECT_EQ(d.Playback[k].y, sy[k]);
        EXPECT_EQ(d.Playback[k].hour, k + 3);
        EXPECT_EQ(d.Playback[k].dir, dirs[k]);
    }
    // The reference hex advanced along the dropped step: the second step's start.
    EXPECT_EQ(d.MarchedX, sx[1]);
    EXPECT_EQ(d.MarchedY, sy[1]);
    EXPECT_EQ(TrX, sx[1]);  // the cursor is left at the reference hex
    EXPECT_EQ(TrY, sy[1]);
    // The sixth entry is never written: the trail has five places, and the step that no longer
    // fits is dropped from the front.
    EXPECT_EQ(d.Playback[6].dir, 0);
}

// When the reference hex is already set, the first step fills `Playback[1]` and leaves the
// reference alone. The cursor then stays on the destination (5, 6) rather than being moved to the
// reference.
TEST(OneHexStep, TrailFillsFreeEntriesAfterTheDailyClear) {
    MapFixture f(20, 15);
    TDivision& d = f.PlaceDivision(1, kFrance, 5, 5);
    d.MarchedX = 4;
    d.MarchedY = 4;
    Pulse = 7;
    ASSERT_TRUE(Step(kFrance, 1, kMoveDivision, false, 5, 5, 4));
    EXPECT_EQ(d.Playback[1].x, 5);
    EXPECT_EQ(d.Playback[1].dir, 4);
    EXPECT_EQ(d.Playback[1].hour, 7);
    EXPECT_EQ(d.MarchedX, 4);  // kept
    EXPECT_EQ(TrX, 5);
    EXPECT_EQ(TrY, 6);
}

// The reference advances along each dropped step. A reference on row 22 of a 22-row grid would
// move off the map in direction 4. It is then reset to the start of the oldest kept step, which is
// (5, 6).
TEST(OneHexStep, AStaleTrailReferenceNeverLeavesTheMap) {
    struct Case {
        const char* name;
        Word refX, refY;    // left over from earlier days
        Word wantX, wantY;  // after the sixth step of today
    };
    // Today's six steps run south from (5,5); the oldest kept is the second.
    const Case cases[] = {
        {"a reference on the bottom row steps off: restarts at the oldest kept step", 3, 22, 5, 6},
        {"a reference inside the map advances as before", 3, 10, 3, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapFixture f(20, 22);
        TDivision& d = f.PlaceDivision(1, kFrance, 5, 5);
        d.MarchedX = c.refX;
        d.MarchedY = c.refY;
        // Six steps south from (5, 5) to (5, 11) drop exactly one step. An inner reference
        // therefore moves one row, from (3, 10) to (3, 11).
        for (Word y = 5; y < 11; ++y) {
            Pulse = y;
            ASSERT_TRUE(Step(kFrance, 1, kMoveDivision, true, 5, y, 4));
        }
        EXPECT_EQ(d.MarchedX, c.wantX);
        EXPECT_EQ(d.MarchedY, c.wantY);
    }
}

// `VirtualMover` moves `x`, `y` in place only when the step is allowed, and otherwise leaves them
// unchanged. Direction 1 subtracts one row, so it passes from (1, 5) and fails from row 1.
TEST(VirtualMoverTest, EdgesOfTheRectangle) {
    MapFixture f(20, 15);
    Integer x = 1, y = 5;
    EXPECT_TRUE(VirtualMover(x, y, 1));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 4);
    x = 4;
    y = 1;
    EXPECT_FALSE(VirtualMover(x, y, 1));
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 1);
    f.SetRectangle(3, 3, 20, 15);
    x = 2;
    y = 5;
    EXPECT_FALSE(VirtualMover(x, y, 3));  // from before StartX
    x = 3;
    y = 5;
    // Only the origin is checked against `StartX`: stepping from column 3 back to column 2 passes.
    EXPECT_TRUE(VirtualMover(x, y, 5));   // to before StartX: the step test allows it
    x = 20;
    y = 5;
    EXPECT_FALSE(VirtualMover(x, y, 3));
    // An origin beyond EndX or EndY is not refused for itself: a step back
    // into the rectangle passes.
    f.SetRectangle(3, 3, 12, 10);
    // Within the narrower rectangle 3..12 by 3..10, an origin on column 13 may step back to column
    // 12 but not on to column 14. An origin on row 11 may step up to row 10.
    x = 13;
    y = 5;
    EXPECT_TRUE(VirtualMover(x, y, 5));
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 5);
    x = 13;
    y = 5;
    EXPECT_FALSE(VirtualMover(x, y, 3));  // onward, out of the rectangle
    x = 8;
    y = 11;
    EXPECT_TRUE(VirtualMover(x, y, 1));
    EXPECT_EQ(y, 10);
    x = 77;
    y = 5;
    EXPECT_FALSE(VirtualMover(x, y, 5));  // off the map: nothing is read
    x = 5;
    y = 5;
    EXPECT_FALSE(VirtualMover(x, y, 0));
    EXPECT_FALSE(VirtualMover(x, y, 7));
}

// Read from the table: a minor river needs an intact bridge, and a road alone does not help. A
// major river needs both an intact bridge and a road. With `RoadTrace` set, any step needs a road.
TEST(VirtualMoverTest, RiversAndRoads) {
    MapFixture f(20, 15);
    struct Case {
        const char* name;
        Byte river;
        bool bridge;
        Word damage;
        bool road;
        bool roadMode;
        bool pass;
    };
    const Case cases[] = {
        {"dry ground", 0, false, 0, false, false, true},
        {"minor river, no bridge", 1, false, 0, true, false, false},
        {"minor river, intact bridge", 1, true, 0, false, false, true},
        {"minor river, damaged bridge", 1, true, 1, true, false, false},
        {"major river, bridge, no road", 2, true, 0, false, false, false},
        {"major river, bridge and road", 2, true, 0, true, false, true},
        {"major river, road, no bridge", 2, false, 0, true, false, false},
        {"road mode without road", 0, false, 0, false, true, false},
        {"road mode with road", 0, false, 0, true, true, true},
        {"road mode, road over intact bridge", 2, true, 0, true, true, true},
    };
    for (Integer dir : {2, 5}) {  // the hexside owned by the origin, and by the neighbour
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(dir);
            // Each case gets a fresh fixture, so rivers, bridges and roads from earlier cases are
            // gone.
            MapFixture g(20, 15);
            const int ox = 6, oy = 6;
            if (c.river) g.AddRiver(ox, oy, dir, c.river);
            if (c.bridge) g.AddBridge(ox, oy, dir, 7, MapFixture::Bank::Both, c.damage);
            if (c.road) g.AddRoad(ox, oy, dir);
            // `RoadTrace` is a global, so it is reset after each probe to keep road mode out of
            // later cases and tests.
            RoadTrace = c.roadMode;
            Integer x = ox, y = oy;
            EXPECT_EQ(VirtualMover(x, y, dir), c.pass);
            RoadTrace = false;
        }
    }
}

// In road mode only the origin's own road entries count. Roads marked on the neighbour (6, 7) do
// not open the step from (6, 6).
TEST(VirtualMoverTest, RoadModeReadsTheOriginsSideOnly) {
    MapFixture f(20, 15);
    f.hex(6, 7).Road[1] = 1;  // the neighbour below has a road back up...
    f.hex(6, 7).Road[0] = 1;
    RoadTrace = true;
    Integer x = 6, y = 6;
    EXPECT_FALSE(VirtualMover(x, y, 4));  // ...but (6, 6) has none across side 4
    RoadTrace = false;
}

}  // namespace
}  // namespace talvar
