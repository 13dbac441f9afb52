// A month of the shipped 1809 scenario with France under full fog, run
// without a window: every French corps is sent on the first, eighth and
// fifteenth day towards the first Coalition town, far from the army
// headquarters that stays behind. The general report table is shared and
// may fill while reports ride, but on the thirtieth day every French corps
// on the map must still get its status report through to the army.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/records/globals.h"
#include "engine/command/reports.h"
#include "conduct/sequencer.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/corps_orders.h"
#include "tests/support/shipped_scenario.h"

namespace talvar {
namespace {

bool FrenchCorpsOnMap(const TCorps& k) {
    return k.Active && k.Side == kFrance && k.EntryTurn == 0 && k.LX != 0 && k.LY != 0;
}

void SendEveryFrenchCorps(Word tx, Word ty) {
    for (int c = 1; c <= 22; ++c) {
        const TCorps& k = Game->CrpsHQ[c];
        if (!FrenchCorpsOnMap(k)) continue;
        const TArmy& a = Game->ArmyHQ[k.Army];
        ASSERT_NE(test::SendCorpsOrder(c, a.LX, a.LY, tx, ty, kUrgencyRegular, kCrpStanceEngage), 0);
    }
}

int GeneralReportsInUse() {
    int n = 0;
    for (int i = 1; i <= kGeneralReportSlots; ++i) n += Game->GenReports[i].FromCrp != 0 ? 1 : 0;
    return n;
}

TEST(FullFogReports, CorpsStatusReportsStillReachTheArmyAfterAMonth) {
    test::HeadlessScenario scenario("1809");
    if (!scenario.built()) GTEST_SKIP() << "the game data has not been built";
    std::string error;
    ASSERT_TRUE(scenario.Start(kFogFull, kFogEnemy, error)) << error;

    Word tx = 0, ty = 0;
    ASSERT_TRUE(test::FirstTownOf(kCoalition, tx, ty));

    // Around every hour's MoveReports: the table's use before it, and which
    // of the French reports riding then stood on their army's hex after it
    // and were freed, that is, were delivered.
    int peak = 0;
    int delivered[23] = {};
    Word riding[kGeneralReportSlots + 1] = {};
    SetDayStepObserver([&](const char* step, int) {
        const std::string s = step;
        if (s == "MoveReports") {
            const int used = GeneralReportsInUse();
            if (used > peak) peak = used;
            for (int i = 1; i <= kGeneralReportSlots; ++i) {
                const TGeneralReports& r = Game->GenReports[i];
                riding[i] = r.Side == kFrance ? r.FromCrp : Word{0};
            }
        } else if (s == "SupplyMovement") {
            for (int i = 1; i <= kGeneralReportSlots; ++i) {
                const TGeneralReports& r = Game->GenReports[i];
                if (riding[i] == 0 || r.FromCrp != 0 || (r.ToArmy != 1 && r.ToArmy != 2)) continue;
                const TArmy& a = Game->ArmyHQ[r.ToArmy];
                if (r.LX == a.LX && r.LY == a.LY && riding[i] <= 22) ++delivered[riding[i]];
            }
        }
    });

    constexpr int kDays = 30;
    for (int day = 1; day <= kDays; ++day) {
        StartOrders();
        if (day == 1 || day == 8 || day == 15) SendEveryFrenchCorps(tx, ty);
        for (int& d : delivered) d = 0;
        EndOrdersBtnClick();
        ASSERT_GT(RunMovementTicks(), 0);
    }
    SetDayStepObserver(nullptr);

    std::printf("1809 at full fog, %d days: general report table peak use %d of %d\n", kDays, peak,
                kGeneralReportSlots);
    int corps = 0;
    for (int c = 1; c <= 22; ++c) {
        if (!FrenchCorpsOnMap(Game->CrpsHQ[c])) continue;
        ++corps;
        std::printf("  corps %d: %d status reports delivered on day %d\n", c, delivered[c], kDays);
        EXPECT_GT(delivered[c], 0) << "corps " << c << " was not heard of on day " << kDays;
    }
    EXPECT_GT(corps, 0);
}

}  // namespace
}  // namespace talvar
