// The fast route planning of messengers and reports gives the game exactly
// what planning every route afresh gives: twenty busy days of the shipped
// 1809 scenario (every corps of both sides sent far, both sides under full
// fog) are played
// both ways from the same start and the same dice, and the campaign records
// and maps they end with must be the same byte for byte, and so must the
// next draw of the dice.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/records/dice.h"
#include "engine/records/globals.h"
#include "engine/command/reports.h"
#include "engine/map/route_services.h"
#include "conduct/sequencer.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/corps_orders.h"
#include "tests/support/shipped_scenario.h"

namespace talvar {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    std::vector<unsigned char> game, map;
    int nextDraw = 0;
    int reportsRiding = 0;  // general reports in their slots at the end
};

bool Play(MessengerRoutePlanning planning, Outcome& out, std::string& error) {
    test::HeadlessScenario scenario("1809");
    if (!scenario.Start(kFogFull, kFogFull, error)) return false;
    SetMessengerRoutePlanning(planning);
    for (int day = 1; day <= 20; ++day) {
        StartOrders();
        if (day == 1) test::SendEveryCorpsFar();
        EndOrdersBtnClick();
        RunMovementTicks();
    }
    SetMessengerRoutePlanning(MessengerRoutePlanning::Fast);
    const auto* g = reinterpret_cast<const unsigned char*>(Game);
    const auto* m = reinterpret_cast<const unsigned char*>(Map);
    out.game.assign(g, g + sizeof(TGame));
    out.map.assign(m, m + sizeof(TMap));
    out.nextDraw = Random(1 << 30);
    for (int i = 1; i <= kGeneralReportSlots; ++i) out.reportsRiding += Game->GenReports[i].FromCrp != 0;
    return true;
}

std::size_t FirstDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return i;
}

TEST(MessengerRoutePlanning, FastPlanningPlaysTwentyBusyDaysExactlyAsPlainPlanning) {
    if (!test::ShippedScenario(test::ShippedGameData()).built())
        GTEST_SKIP() << "the game data has not been built";
    Outcome plain, fast;
    std::string error;
    ASSERT_TRUE(Play(MessengerRoutePlanning::Plain, plain, error)) << error;
    ASSERT_TRUE(Play(MessengerRoutePlanning::Fast, fast, error)) << error;
    EXPECT_GT(plain.reportsRiding, 0);  // the days were busy with reports
    EXPECT_TRUE(plain.game == fast.game)
        << "campaign records differ from byte " << FirstDifference(plain.game, fast.game);
    EXPECT_TRUE(plain.map == fast.map)
        << "maps differ from byte " << FirstDifference(plain.map, fast.map);
    EXPECT_EQ(plain.nextDraw, fast.nextDraw);
}

}  // namespace
}  // namespace talvar
