// Armies that march at each other meet: the shipped scenarios are played
// without a window while every morning each corps of both sides is sent to a
// hex next to the enemy division nearest to it, and its divisions are given
// that hex too. After a week of this most divisions must stand within two
// hexes of an enemy division, close enough to fight.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "conduct/sequencer.h"
#include "tests/support/armies_at_each_other.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/shipped_scenario.h"

namespace talvar {
namespace {

struct Closing {
    int onMap = 0;
    int withinTwo = 0;
    int threeOrFour = 0;  // nearest enemy 3 or 4 hexes away
};

Closing CountClosing() {
    Closing r;
    for (int i = 1; i <= 105; ++i) {
        const TDivision& d = Game->Dvn[i];
        if (!test::DivisionOnMap(d)) continue;
        ++r.onMap;
        int nearest = 1 << 20;
        for (int j = 1; j <= 105; ++j) {
            const TDivision& e = Game->Dvn[j];
            if (!test::DivisionOnMap(e) || e.Side == 0 || e.Side == d.Side) continue;
            const int dist = Distance(d.LX, d.LY, e.LX, e.LY);
            if (dist < nearest) nearest = dist;
        }
        if (nearest <= 2) ++r.withinTwo;
        if (nearest == 3 || nearest == 4) ++r.threeOrFour;
    }
    return r;
}

struct MeetCase {
    const char* scenario;
    int days;
};

void PrintTo(const MeetCase& k, std::ostream* os) { *os << k.scenario << ", " << k.days << " days"; }

class ArmiesMeet : public ::testing::TestWithParam<MeetCase> {};

TEST_P(ArmiesMeet, HalfTheDivisionsEndWithinTwoHexesOfTheEnemy) {
    const MeetCase& k = GetParam();
    test::HeadlessScenario scenario(k.scenario);
    if (!scenario.built()) GTEST_SKIP() << "the game data has not been built";
    std::string error;
    // Full fog on both sides: no announcements to wait for.
    ASSERT_TRUE(scenario.Start(kFogFull, kFogFull, error)) << error;

    for (int day = 1; day <= k.days; ++day) {
        StartOrders();
        test::SendEveryCorpsAtTheEnemy();
        EndOrdersBtnClick();
        ASSERT_GT(RunMovementTicks(), 0);
    }
    const Closing r = CountClosing();
    std::printf("%s after %d days: of %d divisions, %d within 2 hexes of an enemy, %d at 3 or 4\n",
                k.scenario, k.days, r.onMap, r.withinTwo, r.threeOrFour);
    ASSERT_GT(r.onMap, 0);
    EXPECT_GE(2 * r.withinTwo, r.onMap) << k.scenario;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ArmiesMeet,
                         ::testing::Values(MeetCase{"1809E", 8}, MeetCase{"1805U", 8}),
                         [](const ::testing::TestParamInfo<MeetCase>& i) {
                             return std::string("Scenario") + i.param.scenario;
                         });

}  // namespace
}  // namespace talvar
