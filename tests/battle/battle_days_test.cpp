// Battles on the shipped scenarios: days are played without a window while
// every morning each corps of both sides is sent at the nearest enemy. From
// the day the armies touch, every hex where both sides still stand with
// infantry or cavalry at the end of the day holds a battle, and every pitched
// battle is set up with its commanders, start hour, rounds and field.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "battle/battle_setup.h"
#include "engine/records/globals.h"
#include "conduct/sequencer.h"
#include "tests/support/armies_at_each_other.h"
#include "tests/support/shipped_scenario.h"

namespace talvar {
namespace {

const char* KindName(Word kind) {
    switch (kind) {
        case kBtlPitched: return "pitched";
        case kBtlCavalryEven:
        case kBtlCavalrySide1Plus2:
        case kBtlCavalrySide2Plus2: return "cavalry";
        case kBtlSide2Withdraws: return "side 2 withdraws";
        case kBtlSide1Withdraws: return "side 1 withdraws";
        default: return "?";
    }
}

// Hexes where both sides stand with infantry or cavalry.
std::map<std::pair<int, int>, int> FightingHexes() {
    std::map<std::pair<int, int>, int> sides;  // bit 1 France, bit 2 the Coalition
    for (int d = 1; d <= 105; ++d) {
        const TDivision& dv = Game->Dvn[d];
        if (!test::DivisionOnMap(dv) || (dv.TrType != kTroopInfantry && dv.TrType != kTroopCavalry)) continue;
        if (dv.Side == kFrance || dv.Side == kCoalition) sides[{dv.LX, dv.LY}] |= dv.Side;
    }
    std::map<std::pair<int, int>, int> both;
    for (const auto& [hex, mask] : sides)
        if (mask == 3) both[hex] = 0;
    return both;
}

void ExpectPitchedSetUp(const TBattleList& b, int slot) {
    SCOPED_TRACE(::testing::Message() << "slot " << slot);
    EXPECT_GE(b.StartTime, 1);
    EXPECT_LE(b.StartTime, 24);
    const int rounds = b.StartTime <= 10 ? 4 : (b.StartTime <= 15 ? 3 : (b.StartTime <= 20 ? 2 : 1));
    EXPECT_EQ(b.FinalRound, rounds);
    for (int s = 1; s <= 2; ++s) {
        int listed = 0, committed = 0;
        for (int k = 1; k <= kBtlDvnsMax; ++k) {
            const TBtlDvn& e = b.AllDvns[k][s];
            if (e.pdvn == 0) continue;
            ++listed;
            const TDivision& dv = Game->Dvn[e.pdvn];
            EXPECT_TRUE(dv.InBattle);
            EXPECT_EQ(dv.Side, s);
            EXPECT_EQ(dv.LX, b.xx);
            EXPECT_EQ(dv.LY, b.yy);
            EXPECT_LE(e.arrival, 4);  // a round now
            if (b.Committed[k][s].pdvn != 0) ++committed;
        }
        EXPECT_EQ(b.TotalUnits[s], listed);
        // More than half of each side is on the field when the battle starts.
        EXPECT_LT(listed, 2 * committed);
        EXPECT_EQ(b.Leaders[s], b.BattleLdrs[s]);
    }
}

class BattleDays : public ::testing::TestWithParam<const char*> {};

// Five days by default (the armies of both scenarios touch by the fourth);
// TALVAR_BATTLE_DAYS asks for more.
int Days() {
    const char* days = std::getenv("TALVAR_BATTLE_DAYS");
    return days && std::atoi(days) > 0 ? std::atoi(days) : 5;
}

TEST_P(BattleDays, BattlesAreFoundAndSetUpFromTheDayTheArmiesTouch) {
    test::HeadlessScenario scenario(GetParam());
    if (!scenario.built()) GTEST_SKIP() << "the game data has not been built";
    std::string error;
    // Full fog on both sides: no announcements to wait for.
    ASSERT_TRUE(scenario.Start(kFogFull, kFogFull, error)) << error;

    int battles = 0;
    for (int day = 1; day <= Days(); ++day) {
        StartOrders();
        test::SendEveryCorpsAtTheEnemy();
        EndOrders();
        ASSERT_GT(RunMovementTicks(), 0);

        std::map<std::pair<int, int>, int> fighting = FightingHexes();
        std::map<std::string, int> kinds;
        int hexes = 0;
        std::string detail;
        for (int s = 1; s <= 15; ++s) {
            const TBattleList& b = Game->BtlList[s];
            if (!b.InUse()) continue;
            ++hexes;
            ++kinds[KindName(b.btltype)];
            EXPECT_NE(b.CorpsNmbr[1], 0);
            EXPECT_NE(b.CorpsNmbr[2], 0);
            if (b.btltype == kBtlPitched) {
                ExpectPitchedSetUp(b, s);
                detail += "; " + std::to_string(b.xx) + "," + std::to_string(b.yy) + " from hour " +
                          std::to_string(b.StartTime) + ", " + std::to_string(b.FinalRound) + " rounds, " +
                          std::to_string(b.TotalUnits[1]) + " against " + std::to_string(b.TotalUnits[2]) +
                          " divisions";
            }
            fighting.erase({b.xx, b.yy});
        }
        // Every hex where both sides can still fight holds a battle.
        if (hexes < 15) {
            EXPECT_TRUE(fighting.empty()) << GetParam() << " day " << day;
        }
        EXPECT_EQ(GameMode, hexes > 0 ? kModeCombat : kModeOrders);
        battles += hexes;

        std::string text;
        for (const auto& [kind, n] : kinds) text += ", " + std::to_string(n) + " " + kind;
        std::printf("%s day %d: %d battle hexes%s%s\n", GetParam(), day, hexes, text.c_str(), detail.c_str());
        // The combat phase is not fought here: the next orders phase follows.
        if (Game->GameOver) break;
    }
    EXPECT_GT(battles, 0) << "the armies never touched";
}

INSTANTIATE_TEST_SUITE_P(Shipped, BattleDays, ::testing::Values("1809E", "1805U"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string("Scenario") + i.param;
                         });

}  // namespace
}  // namespace talvar
