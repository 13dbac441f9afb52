// The road of one order, without a window, on the shipped 1809 scenario: a
// French corps is selected on the map in the orders phase of day 1, given an
// objective, urgency and stance through its panel's routines and sent by the
// dispatch dialog; during the day the messenger is carried, the corps
// accepts the order and its divisions march toward the objective.
#include <gtest/gtest.h>

#include <string>

#include "engine/records/gamefiles.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/command/messengers.h"
#include "conduct/order_entry.h"
#include "conduct/sequencer.h"
#include "engine/map/stacks.h"
#include "engine/records/view_globals.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/corps_orders.h"
#include "tests/support/shipped_scenario.h"

namespace talvar {
namespace {

// A pixel inside hex (x, y) for the current view.
void PixelOf(int x, int y, int& px, int& py) {
    px = (x - ViewX) * HexW + HexW / 2;
    py = x % 2 != 0 ? (y - ViewY) * HexH + HexH / 2 : (y - ViewY) * HexH + HexH - 8;
}

TEST(OrdersDay, OrderToAFrenchCorpsIsCarriedAcceptedAndItsDivisionsMove) {
    test::HeadlessScenario scenario("1809");
    if (!scenario.built()) GTEST_SKIP() << "the game data has not been built";
    std::string error;
    ASSERT_TRUE(scenario.Start(kFogEnemy, kFogEnemy, error)) << error;
    HexW = 54;
    HexH = 62;
    ViewCols = 16;
    ViewRows = 8;
    ArmySelected = CorpsSelected = DvnSelected = false;
    PickMode = kPickSelect;
    ResetOrderHooks();
    int dialogs = 0;
    OrderHooks().DispatchDialog = [&](const DispatchView& v) {
        ++dialogs;
        return DispatchOutcome{kOrderReplace, std::vector<bool>(v.rows.size(), true)};
    };

    StartOrders();
    ASSERT_EQ(GameMode, kModeOrders);
    ASSERT_LE(Game->DayNbr, 1);  // the first day of the campaign
    SetStackNmbr();

    // A French corps in play with divisions, and a French town 3 to 8 hexes
    // away on French ground as its objective.
    Word corps = 0, town = 0;
    for (Word c = 1; c <= 22 && town == 0; ++c) {
        const TCorps& k = Game->CrpsHQ[c];
        if (!k.Active || k.Side != kFrance || k.EntryTurn != 0 || k.LX == 0) continue;
        if (test::DivisionsDistance(c, k.LX, k.LY) == 0 && k.NbrBrgd == 0) continue;
        for (Word t = 1; t <= 52; ++t) {
            const TCities& city = Game->Cities[t];
            const Word dist = Distance(k.LX, k.LY, city.LX, city.LY);
            if (city.Active && city.Side == kFrance && !(*Map)(city.LX, city.LY).Austrian &&
                dist >= 3 && dist <= 8) {
                corps = c;
                town = t;
                break;
            }
        }
    }
    ASSERT_NE(corps, 0);
    const TCorps& k = Game->CrpsHQ[corps];
    const Word ox = Game->Cities[town].LX, oy = Game->Cities[town].LY;

    // Through the map and the corps panel: select, pick, urgency, stance, send.
    ViewX = k.LX > 8 ? static_cast<Word>((k.LX - 8) | 1) : 1;
    ViewY = k.LY > 4 ? static_cast<Word>(k.LY - 4) : 1;
    PutUnitOnTopOfStack(k.LX, k.LY, corps, kStackCorpsHQ);
    int px = 0, py = 0;
    PixelOf(k.LX, k.LY, px, py);
    CampaignMapMouseDown(false, px, py);
    ASSERT_TRUE(CorpsSelected);
    ASSERT_EQ(SelCorps, corps);
    CHQSetObjBtnClick();
    ViewX = ox > 8 ? static_cast<Word>((ox - 8) | 1) : 1;
    ViewY = oy > 4 ? static_cast<Word>(oy - 4) : 1;
    PixelOf(ox, oy, px, py);
    CampaignMapMouseDown(false, px, py);
    ASSERT_EQ(k.TempOX, ox);
    ASSERT_EQ(k.TempOY, oy);
    CorpsUrgencyItemClick(kUrgencyQuick);
    CorpsStanceItemClick(kCrpStanceHold);
    CHQSendOrdersBtnClick();
    ASSERT_EQ(dialogs, 1);
    ASSERT_EQ(OrderResult, kOrderReplace);
    const Word messenger = CurMessenger;
    ASSERT_TRUE(Game->Messenger[messenger].Active);
    ASSERT_EQ(Game->Messenger[messenger].ToCorps, corps);

    const long before = test::DivisionsDistance(corps, ox, oy);
    EndOrdersBtnClick();
    EXPECT_GT(RunMovementTicks(), 0);

    // Carried and accepted: the messenger is gone and the corps has the order.
    EXPECT_FALSE(Game->Messenger[messenger].Active && Game->Messenger[messenger].ToCorps == corps);
    EXPECT_EQ(k.OX[1], ox);
    EXPECT_EQ(k.OY[1], oy);
    EXPECT_EQ(k.Urgency, kUrgencyQuick);
    // Its divisions marched toward the objective.
    const long after = test::DivisionsDistance(corps, ox, oy);
    EXPECT_LT(after, before);
    std::printf("corps %d to %s (%d,%d): divisions' distance %ld before, %ld after day 1\n",
                corps, Game->Cities[town].Name.str().c_str(), ox, oy, before, after);
    ResetOrderHooks();
}

}  // namespace
}  // namespace talvar
