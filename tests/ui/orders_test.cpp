// Orders through the widgets, offscreen, on the shipped "1809" scenario:
// selecting formations on the map, the panels and their buttons and popup
// items, the dispatch dialog, and a whole solitaire day run from "Next Phase".
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/records/build_profile.h"
#include "engine/records/gamefiles.h"
#include "engine/records/globals.h"
#include "conduct/order_entry.h"
#include "conduct/sequencer.h"
#include "engine/map/stacks.h"
#include "conduct/startup.h"
#include "engine/records/view_globals.h"
#include "platform/modal.h"
#include "tests/ui/ui_fixture.h"
#include "ui/window/announce.h"
#include "ui/dialogs/dispatch_dialog.h"
#include "ui/pictures/fonts.h"
#include "ui/pictures/game_text.h"
#include "ui/panels/info_panels.h"
#include "ui/dialogs/logistics_dialogs.h"
#include "ui/window/marengard.h"
#include "ui/dialogs/options_dialog.h"

namespace talvar {
namespace {

namespace fs = std::filesystem;
using ui::TCorpsHQDlg;
using ui::TMarengard;

// The campaign's names are stored in the Latin-1 code page.
QString L(const std::string& s) { return ui::GameText(s); }

// Answers the options dialog with "Commence", the messages with OK, and the
// dispatch dialog through `dispatch`.
struct Script {
    // Message texts, in the order they were shown.
    std::vector<std::string> messages;
    // By default the dispatch dialog's first send handler is called directly and its result is
    // returned; a test replaces this to read the dialog first.
    std::function<int(TCorpsHQDlg&)> dispatch = [](TCorpsHQDlg& d) {
        d.SendOrdersToCorpsBtn1Click();
        return d.result();
    };
    // Counts the dispatch dialogs opened, so a test can check that one button press opened exactly
    // one.
    int dispatches = 0;
    // Any other dialog; unset, it is closed with OK.
    std::function<int(QDialog&)> other;
    // The type checks run in order and the first match answers, so the options dialog, messages
    // and dispatch dialogs are never handed to `other`.
    platform::ScopedModalHook hook{[this](QDialog& d) -> int {
        if (auto* o = dynamic_cast<ui::TOptions*>(&d)) {
            o->NextScenBtnClick();
            return o->result();
        }
        if (auto* m = dynamic_cast<ui::TMsgDialog*>(&d)) {
            messages.push_back(m->MsgTxt->Text().toStdString());
            return platform::mrOk;
        }
        if (auto* c = dynamic_cast<TCorpsHQDlg*>(&d)) {
            ++dispatches;
            return dispatch(*c);
        }
        if (other) return other(d);
        return platform::mrOk;
    }};
};

// Deriving from the shipped main window makes `w`, Open and Close members of the test itself.
class OrdersTest : public ::testing::Test, protected test::ShippedMainWindow {
protected:
    // The tests assume the 1809 scenario opens in the orders phase with France to move, and they
    // fail fast if it does not.
    void SetUp() override {
        if (!test::HaveShippedGameData()) GTEST_SKIP() << "the game data has not been built";
        ASSERT_TRUE(Open(Kind()));
        ASSERT_EQ(Game->ScenarioName.str(), "1809");
        ASSERT_EQ(GameMode, kModeOrders);
        ASSERT_EQ(CurSide, kFrance);
    }
    void TearDown() override { Close(); }

    // Virtual, so the per-build fixture can open the window for its parameter.
    virtual BuildKind Kind() const { return BuildKind::Standard; }
    ui::InfoPanels& P() { return *w->Info; }

    // Brings hex (x, y) into view and presses a mouse button on it.
    void ClickHex(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        // The hex is scrolled into view first, and the last visible row counts as out of view, so
        // the pixel worked out below always lands on the map.
        if (x < ViewX || x >= ViewX + ViewCols || y < ViewY || y + 1 >= ViewY + ViewRows) {
            w->ScrollToHex(x, y);
            QApplication::processEvents();
        }
        // The column's centre is taken. For x = ViewX + 2, px = 2·HexW + HexW/2.
        const int px = (x - ViewX) * HexW + HexW / 2;
        // Odd columns are clicked at the middle of the row; even columns are clicked 8 pixels
        // above the row's lower edge.
        const int py = x % 2 != 0 ? (y - ViewY) * HexH + HexH / 2 : (y - ViewY) * HexH + HexH - 8;
        ClickPixel(px, py, button);
    }
    // Only a press is sent, without a release, straight to the map widget with the matching global
    // position.
    void ClickPixel(int px, int py, Qt::MouseButton button = Qt::LeftButton) {
        const QPointF local(px, py);
        QMouseEvent e(QEvent::MouseButtonPress, local, w->CampaignMap->mapToGlobal(local), button,
                      button, Qt::NoModifier);
        QApplication::sendEvent(w->CampaignMap, &e);
    }

    // A French formation on the map with divisions: its corps' index.
    Word FrenchCorps() const {
        // The first French corps, in index order 1 to 22, that is on the map from the start and
        // has an active division on the map. It returns 0 if there is none, and callers assert on
        // that.
        for (Word c = 1; c <= 22; ++c) {
            const TCorps& k = Game->CrpsHQ[c];
            if (!k.Active || k.Side != kFrance || k.EntryTurn != 0 || k.LX == 0) continue;
            for (int d = 1; d <= 105; ++d)
                if (Game->Dvn[d].Active && Game->Dvn[d].Crp == c && Game->Dvn[d].LX != 0) return c;
        }
        return 0;
    }
    // The corps' first active division that is on the map from the start, or 0 if there is none.
    Word DivisionOf(Word c) const {
        for (Word d = 1; d <= 105; ++d)
            if (Game->Dvn[d].Active && Game->Dvn[d].Crp == c && Game->Dvn[d].LX != 0 &&
                Game->Dvn[d].EntryTurn == 0)
                return d;
        return 0;
    }
    // The first French army HQ of the two that is on the map, or 0.
    Word FrenchArmy() const {
        for (Word a = 1; a <= 2; ++a)
            if (Game->ArmyHQ[a].Side == kFrance && Game->ArmyHQ[a].LX != 0) return a;
        return 0;
    }
    // A hex near (x, y) inside the playing area with no town on it.
    void PlainHexNear(int x, int y, int& px, int& py) const {
        // Columns 2 to 6 to the right are tried, each for rows 0 to 3 below. Hexes past EndX or
        // EndY, on any of the 52 towns, or holding a stack are skipped; if nothing is free, both
        // outputs are 0.
        for (int dx = 2; dx <= 6; ++dx)
            for (int dy = 0; dy <= 3; ++dy) {
                const int cx = x + dx, cy = y + dy;
                if (cx > Game->EndX || cy > Game->EndY) continue;
                bool town = false;
                for (int t = 1; t <= 52; ++t)
                    town = town || (Game->Cities[t].LX == cx && Game->Cities[t].LY == cy);
                if (!town && (*Map)(cx, cy).StackNmbr == 0) {
                    px = cx;
                    py = cy;
                    return;
                }
            }
        px = py = 0;
    }
    // The corps is moved to the top of its hex's stack before the click, so the click selects it
    // rather than another unit there.
    void SelectCorps(Word c) {
        PutUnitOnTopOfStack(Game->CrpsHQ[c].LX, Game->CrpsHQ[c].LY, c, kStackCorpsHQ);
        ClickHex(Game->CrpsHQ[c].LX, Game->CrpsHQ[c].LY);
    }
    void SelectDivision(Word d) {
        PutUnitOnTopOfStack(Game->Dvn[d].LX, Game->Dvn[d].LY, d, kStackDivision);
        ClickHex(Game->Dvn[d].LX, Game->Dvn[d].LY);
    }

    // Its hook is made with the fixture, before SetUp opens the window, so the options dialog and
    // messages that come up on opening are already answered.
    Script script;
};

// Clicking an own division selects it, shows its panel and orders buttons, and then lets an
// objective be picked on a plain hex.
TEST_F(OrdersTest, ClickOnOwnDivisionOpensItsPanelAndObjectivePick) {
    const Word c = FrenchCorps();
    ASSERT_NE(c, 0);
    const Word d = DivisionOf(c);
    ASSERT_NE(d, 0);
    SelectDivision(d);
    EXPECT_EQ(SelDvn, d);
    EXPECT_TRUE(DvnSelected);
    EXPECT_TRUE(w->BrigadePanel->isVisible());
    EXPECT_FALSE(w->CHQPanel->isVisible());
    EXPECT_TRUE(w->DvnOrdersPanel->isVisible());
    EXPECT_TRUE(w->BrgdBtnPanel->isVisible());
    EXPECT_TRUE(ShowRoute);
    // The location reads "x,y" in the division's map coordinates.
    EXPECT_EQ(w->Location->Text().toStdString(),
              std::to_string(Game->Dvn[d].LX) + "," + std::to_string(Game->Dvn[d].LY));
    const std::string leader = Game->Ldrs[Game->CrpsHQ[c].Leader].Name.str();
    // The panel's title is the division's name followed by its corps leader in parentheses.
    EXPECT_EQ(P().BrgdText15->Text(), L(Game->Dvn[d].Name.str() + "(" + leader + ")"));
    test::SaveArtifact(w->grab().toImage(), "orders_division_panel.png");

    // The objective button starts objective picking; the next map click stores the hex in the
    // temporary objective fields and returns to select mode.
    P().DvnObjBtn->click();
    EXPECT_EQ(w->MessageText->Text().toStdString(), "Set objective");
    EXPECT_EQ(PickMode, kPickObjective);
    int tx = 0, ty = 0;
    PlainHexNear(Game->Dvn[d].LX, Game->Dvn[d].LY, tx, ty);
    ASSERT_NE(tx, 0);
    ClickHex(tx, ty);
    EXPECT_EQ(Game->Dvn[d].TempOX, tx);
    EXPECT_EQ(Game->Dvn[d].TempOY, ty);
    EXPECT_EQ(w->MessageText->Text().toStdString(), "Objective set");
    EXPECT_EQ(PickMode, kPickSelect);

    // Popup items: urgency and stance values.
    const Word urgency[] = {1, 2, 4, 6, 8};
    // The five urgency items map to 1, 2, 4, 6 and 8; the fourth item, for example, sets 6.
    for (int i = 0; i < 5; ++i) {
        P().DvnUrgencyItems[i]->trigger();
        EXPECT_EQ(Game->Dvn[d].TempUrgency, urgency[i]);
    }
    // The first three stance items set stances 1 to 3.
    for (int i = 0; i < 3; ++i) {
        P().DvnStanceItems[i]->trigger();
        EXPECT_EQ(Game->Dvn[d].TempStance, i + 1);
    }
    SelectDivision(d);
    // The fourth stance item is enabled only for engineer divisions.
    P().DvnStanceBtn->click();
    EXPECT_EQ(P().DvnStanceItems[3]->isEnabled(), Game->Dvn[d].TrType == kTroopEngineers);
    w->DvnStancePopup->close();
    // Detach toggles the flag and the caption, which reads "Reattach" while the division is
    // detached.
    P().DvnDetachBtn->click();
    EXPECT_TRUE(Game->Dvn[d].Detached);
    EXPECT_EQ(P().DvnDetachBtn->Caption(), "Reattach");
    P().DvnDetachBtn->click();
    EXPECT_EQ(P().DvnDetachBtn->Caption(), "Detach");
}

// A corps selection shows the corps panel. The test then covers retreat picking, the popup items,
// rest and march-to-guns, stack rotation, and clicks that should change nothing.
TEST_F(OrdersTest, CorpsPanelRetreatPickPopupsAndRotation) {
    const Word c = FrenchCorps();
    ASSERT_NE(c, 0);
    SelectCorps(c);
    EXPECT_EQ(SelCorps, c);
    EXPECT_TRUE(w->CHQPanel->isVisible());
    EXPECT_TRUE(w->CorpsBtnPanel->isVisible());
    EXPECT_EQ(P().CHQRestBtn->Caption(), "Rest day");
    EXPECT_EQ(P().CorpsText0->Text(), L(Game->Ldrs[Game->CrpsHQ[c].Leader].Name.str()));
    EXPECT_EQ(P().CorpsText7->Text().toStdString(), MoraleWord(Game->CrpsHQ[c].AvgMorale));
    test::SaveArtifact(w->grab().toImage(), "orders_corps_panel.png");

    // A plain hex is refused and picking goes on; the first active French town is then accepted
    // and its index is stored in TempRetreat.
    P().CHQSetRetreatBtn->click();
    EXPECT_EQ(w->MessageText->Text().toStdString(), "Select town to retreat on if defeated.");
    int px = 0, py = 0;
    PlainHexNear(Game->CrpsHQ[c].LX, Game->CrpsHQ[c].LY, px, py);
    ClickHex(px, py);
    EXPECT_EQ(w->MessageText->Text().toStdString(), "Not a valid Retreat hex");
    EXPECT_EQ(PickMode, kPickRetreatTown);
    Word town = 0;
    for (Word t = 1; t <= 52 && town == 0; ++t)
        if (Game->Cities[t].Active && Game->Cities[t].Side == kFrance) town = t;
    ASSERT_NE(town, 0);
    ClickHex(Game->Cities[town].LX, Game->Cities[town].LY);
    EXPECT_EQ(w->MessageText->Text().toStdString(), "Retreat point set");
    EXPECT_EQ(Game->CrpsHQ[c].TempRetreat, town);
    EXPECT_EQ(PickMode, kPickSelect);

    SelectCorps(c);
    // The corps popups use the same urgency values, 1, 2, 4, 6 and 8, as the division's.
    const Word urgency[] = {1, 2, 4, 6, 8};
    for (int i = 0; i < 5; ++i) {
        P().CorpsUrgencyItems[i]->trigger();
        EXPECT_EQ(Game->CrpsHQ[c].TempUrgency, urgency[i]);
    }
    for (int i = 0; i < 3; ++i) {
        P().CorpsStanceItems[i]->trigger();
        EXPECT_EQ(Game->CrpsHQ[c].TempStance, i + 1);
    }
    // Rest flips the caption to "Cancel Rest" and sets TempRest.
    P().CHQRestBtn->click();
    EXPECT_EQ(P().CHQRestBtn->Caption(), "Cancel Rest");
    EXPECT_TRUE(Game->CrpsHQ[c].TempRest);
    P().CHQToTheGunsBox->click();
    EXPECT_TRUE(Game->CrpsHQ[c].TempMarchGuns);
    SelectCorps(c);  // re-selecting cancels the rest day, the box shows unchecked
    EXPECT_FALSE(Game->CrpsHQ[c].TempRest);
    EXPECT_FALSE(P().CHQToTheGunsBox->isChecked());
    EXPECT_TRUE(Game->CrpsHQ[c].TempMarchGuns);

    // A right click rotates the selected hex's stack, wherever it lands.
    const TerrainMap& h = (*Map)(Game->CrpsHQ[c].LX, Game->CrpsHQ[c].LY);
    ASSERT_GE(h.StackNmbr, 2);
    // Index 1 of Stack holds kinds and index 2 holds unit numbers; column 2 is the second unit,
    // which should become the first after the rotation.
    const Byte secondKind = h.Stack[1][2], second = h.Stack[2][2];
    ClickPixel(5, 5, Qt::RightButton);
    EXPECT_EQ(h.Stack[1][1], secondKind);
    EXPECT_EQ(h.Stack[2][1], second);

    // Clicks outside the map or during a battle change nothing.
    const Word sx = SelX, sy = SelY;
    // The view is moved by hand so that the pixel below falls in view column 1, which is map
    // column 2, on row 0 outside the map.
    ViewY = 1;
    ViewX = 1;
    ClickPixel(HexW + 5, 3);  // row 0 of an even column
    EXPECT_EQ(SelX, sx);
    EXPECT_EQ(SelY, sy);
    // While a battle is current, map clicks are ignored; the field is reset so later steps are
    // unaffected.
    Game->CurBattle = 2;
    ClickHex(px, py);
    EXPECT_EQ(SelX, sx);
    Game->CurBattle = 0;
}

// An army's objective is written straight to OX and OY, not to temporary fields.
TEST_F(OrdersTest, ArmyObjectiveTakesEffectAtOnce) {
    const Word a = FrenchArmy();
    ASSERT_NE(a, 0);
    PutUnitOnTopOfStack(Game->ArmyHQ[a].LX, Game->ArmyHQ[a].LY, a, kStackArmyHQ);
    ClickHex(Game->ArmyHQ[a].LX, Game->ArmyHQ[a].LY);
    EXPECT_TRUE(ArmySelected);
    EXPECT_TRUE(w->AHQPanel->isVisible());
    EXPECT_TRUE(w->ArmyBtnPanel->isVisible());
    EXPECT_EQ(P().SupplyControlText->Text(), "Supply: Player");
    test::SaveArtifact(w->grab().toImage(), "orders_army_panel.png");
    P().AHQSetObjBtn->click();
    int tx = 0, ty = 0;
    PlainHexNear(Game->ArmyHQ[a].LX, Game->ArmyHQ[a].LY, tx, ty);
    ClickHex(tx, ty);
    EXPECT_EQ(Game->ArmyHQ[a].OX, tx);
    EXPECT_EQ(Game->ArmyHQ[a].OY, ty);
    EXPECT_EQ(w->MessageText->Text().toStdString(), "Objective set");

    // Pressing Supply Control hands supply to the computer and sets the side's flag.
    P().SupplyControlBtn->click();
    EXPECT_EQ(P().SupplyControlText->Text(), "Supply: Computer");
    EXPECT_TRUE(Game->Sides[kFrance].SupplyControl);
    // Declaring war is tested only when the scenario is not already at war.
    if (!Game->AtWar) {
        P().DeclareWarBtn->click();
        EXPECT_TRUE(Game->AtWar);
        EXPECT_EQ(P().AtWarTxt->Text(), "At war");
        EXPECT_TRUE(P().DeclareWarBtn->isHidden());
    }
}

// Under full fog the corps panel shows the reported values. The true morale is 11 but the reported
// 5 gives "Brittle" and a bar at 5 out of 12, a reported depot of 0 reads "Foraging", and no route
// is shown.
TEST_F(OrdersTest, PanelsUnderFullFogAndOutsideTheOrdersPhase) {
    const Word c = FrenchCorps();
    ASSERT_NE(c, 0);
    TCorps& k = Game->CrpsHQ[c];
    Game->Sides[kFrance].Fog = kFogFull;
    k.ReportedMorale = 5;
    k.AvgMorale = 11;
    k.ReportedDepot = 0;
    SelectCorps(c);
    EXPECT_EQ(P().CorpsText7->Text(), "Brittle");
    EXPECT_EQ(P().CrpMoraleBar->Value(), 5);
    EXPECT_EQ(P().CrpMoraleBar->Scale(), 12);
    EXPECT_EQ(P().CorpsText1->Text(), "Foraging");
    EXPECT_FALSE(ShowRoute);

    // A corps with no divisions opens without error.
    Game->Sides[kFrance].Fog = kFogEnemy;
    // The brigade count is restored after the check so the rest of the test sees the corps
    // unchanged.
    const Word saved = k.NbrBrgd;
    k.NbrBrgd = 0;
    SelectCorps(c);
    EXPECT_TRUE(w->CHQPanel->isVisible());
    EXPECT_EQ(P().CrpSupplyBar->Scale(), 0);
    k.NbrBrgd = saved;

    // Outside the orders phase: values, no buttons.
    GameMode = kModeMovement;
    SelectCorps(c);
    EXPECT_TRUE(w->CHQPanel->isVisible());
    EXPECT_FALSE(w->CorpsBtnPanel->isVisible());
    SelectDivision(DivisionOf(c));
    EXPECT_TRUE(w->BrigadePanel->isVisible());
    EXPECT_FALSE(w->BrgdBtnPanel->isVisible());
    EXPECT_FALSE(w->DvnOrdersPanel->isVisible());
    GameMode = kModeOrders;
}

// Sets up a corps order with a detached division, then covers send, additional send, Escape and
// the close box, checking the messenger each time.
TEST_F(OrdersTest, DispatchDialogSendReplaceAdditionalAndEscape) {
    const Word c = FrenchCorps();
    ASSERT_NE(c, 0);
    SelectCorps(c);
    TCorps& k = Game->CrpsHQ[c];
    // Detach one division: its row starts unchecked.
    const Word d = DivisionOf(c);
    Game->Dvn[d].Detached = true;
    Word town = 0;
    for (Word t = 1; t <= 52 && town == 0; ++t)
        if (Game->Cities[t].Active) town = t;
    // The objective is the first active town, with urgency 6 and stance 3, which the dialog shows
    // as "Urgency 6" and "Attack".
    k.TempOX = Game->Cities[town].LX;
    k.TempOY = Game->Cities[town].LY;
    k.TempUrgency = 6;
    k.TempStance = 3;

    std::vector<QString> texts;
    int rows = 0;
    bool firstUnchecked = false;
    // The dialog's texts and list state are read before sending, because the dialog is gone once
    // the button press returns.
    script.dispatch = [&](TCorpsHQDlg& dlg) {
        texts = {dlg.Text1->Text(), dlg.Text3->Text(), dlg.Text4->Text(), dlg.Text5->Text(),
                 dlg.Text7->Text()};
        rows = dlg.BrgdsCLB->Count();
        firstUnchecked = !dlg.BrgdsCLB->Checked(0);
        EXPECT_TRUE(dlg.BrgdsCLB->isVisibleTo(&dlg));
        dlg.show();
        QApplication::processEvents();
        test::SaveArtifact(dlg.grab().toImage(), "orders_dispatch_dialog.png");
        dlg.SendOrdersToCorpsBtn1->click();
        return dlg.result();
    };
    P().CHQSendOrdersBtn->click();
    // One press of Send Orders must open the dialog exactly once.
    ASSERT_EQ(script.dispatches, 1);
    EXPECT_EQ(texts[0], L(Game->Ldrs[k.Leader].Name.str()));
    EXPECT_EQ(texts[1], L("To : " + Game->Cities[town].Name.str()));
    EXPECT_EQ(texts[2], "Urgency 6");
    EXPECT_TRUE(texts[3].startsWith("Travel time :  "));
    EXPECT_EQ(texts[4], "Attack");
    int inCorps = 0;
    // The list has one row per active division of the corps, including the detached one.
    for (int v = 1; v <= 105; ++v) inCorps += Game->Dvn[v].Active && Game->Dvn[v].Crp == c;
    EXPECT_EQ(rows, inCorps);
    EXPECT_TRUE(firstUnchecked);
    // CurMessenger indexes the messenger just dispatched; it carries the corps, objective and
    // urgency, and it is not an addition.
    const TMessenger& m = Game->Messenger[CurMessenger];
    EXPECT_TRUE(m.Active);
    EXPECT_FALSE(m.Addition);
    EXPECT_EQ(m.ToCorps, c);
    EXPECT_EQ(m.OX, k.TempOX);
    EXPECT_EQ(m.Urgency, 6);
    EXPECT_EQ(m.Dvns[1] != d, true);  // the detached division was left unchecked
    EXPECT_FALSE(w->CHQPanel->isVisible());  // panels off after sending
    const Word sent = CurMessenger;

    // Send/Additional.
    SelectCorps(c);
    // The second send button sends an additional order on a different messenger.
    script.dispatch = [](TCorpsHQDlg& dlg) {
        dlg.SendOrdersToCorpsBtn2->click();
        return dlg.result();
    };
    P().CHQSendOrdersBtn->click();
    EXPECT_NE(CurMessenger, sent);
    EXPECT_TRUE(Game->Messenger[CurMessenger].Addition);
    EXPECT_EQ(OrderResult, kOrderAdditional);

    // Escape aborts: the messenger is free again.
    SelectCorps(c);
    script.dispatch = [](TCorpsHQDlg& dlg) {
        dlg.show();
        QApplication::processEvents();
        // Escape is sent to the list, which has the focus; the dialog closes and the messenger is
        // freed with no corps.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(dlg.BrgdsCLB, &esc);
        EXPECT_FALSE(dlg.isVisible());
        return dlg.result();
    };
    P().CHQSendOrdersBtn->click();
    EXPECT_EQ(OrderResult, kOrderAborted);
    EXPECT_FALSE(Game->Messenger[CurMessenger].Active);
    EXPECT_EQ(Game->Messenger[CurMessenger].ToCorps, 0);

    // So does the close box.
    SelectCorps(c);
    script.dispatch = [](TCorpsHQDlg& dlg) {
        // Rejecting the dialog aborts in the same way Escape does.
        dlg.reject();
        return dlg.result();
    };
    P().CHQSendOrdersBtn->click();
    EXPECT_EQ(OrderResult, kOrderAborted);
    EXPECT_FALSE(Game->Messenger[CurMessenger].Active);
}

// A division order uses the same dialog with the division list hidden, titles it with the
// division's name, and addresses the messenger to the division.
TEST_F(OrdersTest, DivisionOrderHidesTheList) {
    const Word d = DivisionOf(FrenchCorps());
    ASSERT_NE(d, 0);
    SelectDivision(d);
    bool listHidden = false;
    QString name;
    script.dispatch = [&](TCorpsHQDlg& dlg) {
        listHidden = !dlg.BrgdsCLB->isVisibleTo(&dlg);
        name = dlg.Text1->Text();
        dlg.SendOrdersToCorpsBtn1->click();
        return dlg.result();
    };
    P().DvnSendOrdersBtn->click();
    EXPECT_TRUE(listHidden);
    EXPECT_EQ(name, L(Game->Dvn[d].Name.str()));
    EXPECT_EQ(Game->Messenger[CurMessenger].ToDvn, d);
    EXPECT_FALSE(CorpsSelected);
}

TEST_F(OrdersTest, SetDisplayPanelKindsAndTheRowLabels) {
    // The three value labels and their three row labels of the display panel.
    platform::LabelEffect* values[] = {w->DisplayText1, w->DisplayText2, w->DisplayText3};
    platform::LabelEffect* rows[] = {w->DisplayText11, w->DisplayText12, w->DisplayText13};
    // Reports, in order, whether the display, army, corps, division, battle and cavalry panels are
    // hidden. It uses each widget's own hidden flag, whatever its parents show.
    auto shown = [&] {
        std::vector<bool> v;
        for (QWidget* p : {static_cast<QWidget*>(w->DisplayPanel), static_cast<QWidget*>(w->AHQPanel),
                           static_cast<QWidget*>(w->CHQPanel), static_cast<QWidget*>(w->BrigadePanel),
                           static_cast<QWidget*>(w->BattlePanel), static_cast<QWidget*>(w->CavBtlPanel)})
            v.push_back(!p->isHidden());
        return v;
    };
    // A value is set first so the test can see that switching to no panel clears it.
    w->DisplayText1->SetText("x");
    w->SetDisplayPanel(kPanelNone);
    EXPECT_EQ(shown(), std::vector<bool>({false, false, false, false, false, false}));
    for (auto* l : values) EXPECT_FALSE(l->isHidden());
    EXPECT_EQ(w->DisplayText1->Text(), "");

    // The army panel hides the row labels.
    w->SetDisplayPanel(kPanelArmy);
    EXPECT_EQ(shown(), std::vector<bool>({false, true, false, false, false, false}));
    EXPECT_FALSE(w->ArmyBtnPanel->isHidden());
    for (auto* l : rows) EXPECT_TRUE(l->isHidden());

    // The corps panel resets the rest caption to "Rest day" and hides the army buttons, but leaves
    // the corps button panel as it was.
    w->CorpsBtnPanel->setVisible(true);
    P().CHQRestBtn->SetCaption("Cancel Rest");
    w->SetDisplayPanel(kPanelCorps);
    EXPECT_EQ(shown(), std::vector<bool>({false, false, true, false, false, false}));
    EXPECT_EQ(P().CHQRestBtn->Caption(), "Rest day");
    EXPECT_TRUE(w->ArmyBtnPanel->isHidden());
    EXPECT_FALSE(w->CorpsBtnPanel->isHidden());  // left to the corps panel

    // The division panel hides the orders panel and the corps buttons and leaves the division's
    // button panel alone.
    w->BrgdBtnPanel->setVisible(true);
    w->DvnOrdersPanel->setVisible(true);
    w->SetDisplayPanel(kPanelDivision);
    EXPECT_TRUE(w->DvnOrdersPanel->isHidden());
    EXPECT_TRUE(w->CorpsBtnPanel->isHidden());
    EXPECT_FALSE(w->BrgdBtnPanel->isHidden());

    // The town rows use the display panel with its row labels shown, and hide the division's
    // buttons.
    w->SetDisplayPanel(kPanelTownRows);
    EXPECT_EQ(shown(), std::vector<bool>({true, false, false, false, false, false}));
    for (auto* l : rows) EXPECT_FALSE(l->isHidden());
    EXPECT_TRUE(w->BrgdBtnPanel->isHidden());

    // Off writes "-" in the values and clears the row labels; invisible and visible then hide and
    // show the values, and showing them again leaves them empty.
    w->DisplayTextOff();
    for (auto* l : values) EXPECT_EQ(l->Text(), "-");
    for (auto* l : rows) EXPECT_EQ(l->Text(), "");
    w->DisplayTextInvisible();
    for (auto* l : values) EXPECT_TRUE(l->isHidden());
    w->DisplayTextVisible();
    for (auto* l : values) {
        EXPECT_FALSE(l->isHidden());
        EXPECT_EQ(l->Text(), "");
    }

    // The battle panel clears the values it takes over.
    w->DisplayText2->SetText("y");
    w->SetDisplayPanel(kPanelBattle);
    EXPECT_EQ(shown(), std::vector<bool>({false, false, false, false, true, false}));
    EXPECT_EQ(w->DisplayText2->Text(), "");
    w->SetDisplayPanel(kPanelCavalryAction);
    EXPECT_EQ(shown(), std::vector<bool>({false, false, false, false, false, true}));
    // An unknown kind leaves every panel as it was.
    w->SetDisplayPanel(9);  // no such kind: nothing changes
    EXPECT_EQ(shown(), std::vector<bool>({false, false, false, false, false, true}));
}

// The first active French town with supplies is clicked as a depot. The display panel shows its
// name and supplies, and no formation stays selected.
TEST_F(OrdersTest, TownRowsOfAnOwnDepot) {
    Word town = 0;
    for (Word t = 1; t <= 52 && town == 0; ++t)
        if (Game->Cities[t].Active && Game->Cities[t].Side == kFrance && Game->Cities[t].Spls > 0)
            town = t;
    ASSERT_NE(town, 0);
    const TCities& t = Game->Cities[town];
    PutUnitOnTopOfStack(t.LX, t.LY, town, kStackDepot);
    ClickHex(t.LX, t.LY);
    EXPECT_TRUE(w->DisplayPanel->isVisible());
    EXPECT_EQ(SelCity, town);
    EXPECT_EQ(w->DisplayText11->Text(), "Name");
    EXPECT_EQ(w->DisplayText1->Text(), L(t.Name.str()));
    EXPECT_EQ(w->DisplayText3->Text().toInt(), t.Spls);
    EXPECT_FALSE(ArmySelected || CorpsSelected || DvnSelected);
}

TEST_F(OrdersTest, ButtonCaptionsAndPopupItems) {
    ui::InfoPanels& p = P();
    const std::pair<platform::GradientButton*, const char*> buttons[] = {
        {p.CHQSetObjBtn, "Objective"},         {p.CHQSetRetreatBtn, "Retreat Point"},
        {p.CHQRestBtn, "Rest Day"},            {p.ViewUnitsBtn, "View Units"},
        {p.SepDepotBtn, "Indep Ops"},          {p.CorpsStanceBtn, "Stance"},
        {p.CorpsUrgencyBtn, "Urgency"},        {p.CHQSendOrdersBtn, "Send Orders"},
        {p.DvnObjBtn, "Set Objective"},        {p.DvnStanceBtn, "Set Stance"},
        {p.MarchUrgencyBtn, "Set Urgency"},    {p.DvnSendOrdersBtn, "Send Orders"},
        {p.DvnDetachBtn, "Detach"},            {p.DvnTransferBtn, "Transfer to Other HQ"},
        {p.AHQSetObjBtn, "Set Objective"},     {p.AHQCallSplyBtn, "Supply Train"},
        {p.AHQHospitalBtn, "Setup Hospital"},  {p.AHQBurnDepotBtn, "Burn Depot"},
        {p.AHQSetLOCBtn, "Set Line of Comm Head"}, {p.AttachToCorpsBtn, "Attach to Corps"},
        {p.SupplyControlBtn, "Supply Control"}, {p.IntelligenceReportBtn, "Intelligence Report"},
        {p.SituationReportBtn, "Situation Report"}, {p.DeclareWarBtn, "Declare War"},
    };
    // The captions are checked one by one against the table.
    for (const auto& [b, caption] : buttons) EXPECT_EQ(b->Caption().toStdString(), caption);
    EXPECT_EQ(p.CHQToTheGunsBox->text().toStdString(), "Guns");
    // Lists a popup's item texts in order.
    auto items = [](QMenu* m) {
        std::vector<std::string> v;
        for (QAction* a : m->actions()) v.push_back(a->text().toStdString());
        return v;
    };
    const std::vector<std::string> urgency = {"Cautious", "Slow", "Regular", "Quick", "Forced"};
    EXPECT_EQ(items(w->MarchPopup), urgency);
    EXPECT_EQ(items(w->DvnMarchPopup), urgency);
    EXPECT_EQ(items(w->CorpsStancePopup), (std::vector<std::string>{"Fallback", "Hold", "Engage"}));
    EXPECT_EQ(items(w->DvnStancePopup),
              (std::vector<std::string>{"Fallback", "Defend", "Engage/Screen", "Blow Bridge",
                                        "Build Bridge"}));
}

// --- Each build's panels --------------------------------------------------

// Relative luminance and contrast ratio of two colours, as the web's
// accessibility guidelines measure them.
double Luminance(const QColor& c) {
    // The sRGB channel is made linear, so 255 gives 1.0 and 0 gives 0. White's luminance is
    // therefore 1.0 and black's 0.
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}
double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    // Contrast is (lighter + 0.05) / (darker + 0.05), which is never below 1 and does not depend
    // on argument order. White on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most pixels of `r` have in `img`: the ground a text is drawn on.
QColor GroundOf(const QImage& img, const QRect& r) {
    // The pixels are counted by colour with alpha masked off, within `r` clipped to the image.
    std::map<QRgb, int> count;
    const QRect in = r.intersected(img.rect());
    for (int y = in.top(); y <= in.bottom(); ++y)
        for (int x = in.left(); x <= in.right(); ++x) ++count[img.pixel(x, y) & 0xffffff];
    QRgb best = 0;
    int most = -1;
    // Only a strictly larger count replaces the best, so on a tie the lower RGB value wins, and an
    // empty area gives black.
    for (const auto& [rgb, n] : count)
        if (n > most) most = n, best = rgb;
    return QColor(best);
}

// Every text shown on `panel` (its labels, check boxes and enabled buttons)
// reads on the ground it is drawn on, as the window shows it: a contrast of
// at least 4.5, or `least` for the labels named in `allowed`. Returns how
// many texts were measured.
int ExpectTextsRead(QWidget* window, QWidget* panel, const std::string& name,
                    const std::map<const QWidget*, double>& allowed = {}) {
    // The whole window is grabbed, so parent grounds and gradients are part of what each text is
    // measured on.
    const QImage shot = window->grab().toImage();
    int measured = 0;
    auto expect = [&](const QWidget* w, const QColor& ink, const QColor& ground,
                      const QString& text) {
        const auto it = allowed.find(w);
        // The least contrast is 4.5 unless `allowed` names the widget.
        const double least = it != allowed.end() ? it->second : 4.5;
        EXPECT_GE(Contrast(ink, ground), least)
            << name << ": \"" << text.toStdString() << "\" in " << ink.name().toStdString()
            << " on " << ground.name().toStdString();
        ++measured;
    };
    auto onWindow = [&](const QWidget* w) {
        return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
    };
    // The platform's widgets carry no meta-object of their own: told apart
    // by their C++ types.
    for (QWidget* child : panel->findChildren<QWidget*>()) {
        // Controls hidden within the window are skipped, and so are empty labels.
        if (!child->isVisibleTo(window)) continue;
        if (auto* l = dynamic_cast<platform::LabelEffect*>(child)) {
            if (l->Text().trimmed().isEmpty()) continue;
            expect(l, l->FontColor(), GroundOf(shot, onWindow(l)), l->Text());
        } else if (auto* c = dynamic_cast<QCheckBox*>(child)) {
            // A check box's ink is taken from its palette's WindowText colour.
            expect(c, c->palette().color(QPalette::WindowText), GroundOf(shot, onWindow(c)),
                   c->text());
        } else if (auto* b = dynamic_cast<platform::GradientButton*>(child)) {
            // Disabled buttons are not measured; for the others one pixel, 3 in from the left edge
            // at the vertical centre, stands for the caption's ground.
            if (!b->isEnabled()) continue;
            // The ground behind the caption's line, beside its border.
            const QRect r = onWindow(b);
            expect(b, b->FontColor(), QColor(shot.pixel(r.left() + 3, r.center().y())), b->text());
        }
    }
    return measured;
}

// The parameter overrides Kind, so SetUp opens the window for each build kind in turn.
class OrdersPerBuild : public OrdersTest, public ::testing::WithParamInterface<BuildKind> {
protected:
    BuildKind Kind() const override { return GetParam(); }
    const char* BuildName() const { return test::BuildName(GetParam()); }
};

using test::ExpectControlsFitApart;

TEST_P(OrdersPerBuild, PanelControlsFitTheirPanelsApartFromEachOther) {
    // The widest words and the longest town name of the campaign in every
    // value that can show them.
    const QFontMetrics bold(ui::SansFont(11, true));
    Word longest = 0;
    // On equal widths the earlier town is kept.
    for (Word t = 1; t <= 52; ++t)
        if (Game->Cities[t].Active &&
            (longest == 0 || bold.horizontalAdvance(L(Game->Cities[t].Name.str())) >
                                 bold.horizontalAdvance(L(Game->Cities[longest].Name.str()))))
            longest = t;
    ASSERT_NE(longest, 0);

    const Word a = FrenchArmy();
    ASSERT_NE(a, 0);
    TArmy& army = Game->ArmyHQ[a];
    army.HospitalLocn = longest;
    army.CommSource = longest;
    // Large values are used so the widest numbers are shown, and Replacements takes five digits.
    army.Admin = 255;
    army.Replacements = 65535;
    Game->Sides[kFrance].SupplyControl = true;  // "Supply: Computer"
    Game->AtWar = false;
    PutUnitOnTopOfStack(army.LX, army.LY, a, kStackArmyHQ);
    ClickHex(army.LX, army.LY);
    ASSERT_TRUE(w->AHQPanel->isVisible());
    ASSERT_TRUE(w->ArmyBtnPanel->isVisible());
    EXPECT_EQ(P().ArmyText3->Text(), L(Game->Cities[longest].Name.str()));
    ExpectControlsFitApart(w->AHQPanel, "army panel");
    test::SaveArtifact(w->grab().toImage(), std::string("orders_army_panel_") + BuildName() + ".png");

    const Word c = FrenchCorps();
    ASSERT_NE(c, 0);
    TCorps& k = Game->CrpsHQ[c];
    k.SepDepot = longest;
    k.RetreatTown = longest;
    k.AvgMorale = 10;  // "Confident"
    k.CrpStance = 0;   // "Shattered"
    // Each count is set to 65535 so every number takes five digits.
    k.CrySupplies = k.Infantry = k.Cavalry = k.Guns = 65535;
    k.Stragglers = k.Wounded = k.CommandStress = 65535;
    // The objective is placed at the far corner, the largest coordinates the map has.
    k.OX[1] = Game->EndX;
    k.OY[1] = Game->EndY;
    k.OrderToGuns = true;
    SelectCorps(c);
    ASSERT_TRUE(w->CorpsBtnPanel->isVisible());
    EXPECT_EQ(P().CorpsText1->Text(), L(Game->Cities[longest].Name.str()));
    ExpectControlsFitApart(w->CHQPanel, "corps panel");
    test::SaveArtifact(w->grab().toImage(), std::string("orders_corps_panel_") + BuildName() + ".png");

    const Word d = DivisionOf(c);
    ASSERT_NE(d, 0);
    TDivision& v = Game->Dvn[d];
    v.Quality = 3;         // "Veteran"
    v.Fatigue = 50;        // "Exhausted"
    v.TacticalMorale = 10; // "Confident"
    v.CurStance = 6;       // "Demolish bridge"
    v.OX = Game->EndX;
    v.OY = Game->EndY;
    SelectDivision(d);
    ASSERT_TRUE(w->DvnOrdersPanel->isVisible());
    ASSERT_TRUE(P().ObjctvTxt1->isVisible());
    EXPECT_EQ(P().BrgdText5->Text(), "Demolish bridge");
    ExpectControlsFitApart(w->BrigadePanel, "division panel");
    test::SaveArtifact(w->grab().toImage(),
                       std::string("orders_division_panel_") + BuildName() + ".png");

    // The status line: every phase name and every prompt, beside the
    // longest date, terrain and hex the line can show.
    const std::vector<std::string> phases = {
        "Orders Phase",     "Movement Phase", "Housekeeping/AI Phase",  "Housekeeping Phase",
        "Supply Phase",     "Combat Phase",   "Combat Phase Over",      "Battle Phase",
        "Battle Plan Phase Over", "Battle Phase Completed"};
    const std::vector<std::string> prompts = {
        "Select objective.", "Set objective",           "Objective set",
        "Select town to retreat on if defeated.",       "Retreat point set",
        "Not a valid Retreat hex"};
    const std::vector<std::string> dates = {"September 30, 1809", "November 30, 1805",
                                            "December 31, 1809", "February 28, 1809"};
    w->SetPhaseVisible(true);
    w->Location->SetText("76,22");
    w->TerraTxt->SetText("Impassable");
    // The loop runs 10 times, the longest list's size, and the shorter lists cycle by modulo. At i
    // = 9, for example, it shows phase 9, prompt 3 and date 1.
    for (std::size_t i = 0; i < std::max({phases.size(), prompts.size(), dates.size()}); ++i) {
        w->SetPhaseText(phases[i % phases.size()]);
        w->SetMessageText(prompts[i % prompts.size()]);
        w->SetDateText(dates[i % dates.size()]);
        ExpectControlsFitApart(w->BackPanel, "status line");
    }
    w->SetPhaseText("Housekeeping/AI Phase");
    w->SetMessageText("Select town to retreat on if defeated.");
    test::SaveArtifact(w->grab().toImage(), std::string("orders_status_line_") + BuildName() + ".png");

    // Every corps leader's name and every division's title fits its panel.
    for (Word kc = 1; kc <= 22; ++kc) {
        if (!Game->CrpsHQ[kc].Active) continue;
        // The panel data is built for each corps without selecting it, and its leader name is
        // measured against the label's width less 4 pixels.
        const QString leader = L(CorpsPanelFor(kc).leader);
        EXPECT_LE(QFontMetrics(P().CorpsText0->font()).horizontalAdvance(leader),
                  P().CorpsText0->width() - 4)
            << leader.toStdString();
    }
    for (Word dv = 1; dv <= 105; ++dv) {
        if (!Game->Dvn[dv].Active) continue;
        const QString title = L(DivisionPanelFor(dv).title);
        EXPECT_LE(QFontMetrics(P().BrgdText15->font()).horizontalAdvance(title),
                  P().BrgdText15->width() - 4)
            << title.toStdString();
    }
}

TEST_P(OrdersPerBuild, CancelledIndepOpsOrdersNothingAndSendingClearsTheObjectivePrompt) {
    const Word c = FrenchCorps();
    ASSERT_NE(c, 0);
    const Word d = DivisionOf(c);
    ASSERT_NE(d, 0);
    // It starts as "unread" so that a dialog which never opened cannot pass as an empty text.
    std::string independent = "unread";
    script.dispatch = [&](TCorpsHQDlg& dlg) {
        independent = dlg.Text9->Text().toStdString();
        dlg.SendOrdersToCorpsBtn1Click();
        return dlg.result();
    };
    // "Indep Ops" cancelled: the dispatch dialog then reads no independent
    // operations.
    script.other = [](QDialog& dlg) {
        // The hospital and depot form is answered with row 1 and popup button 1, which the test
        // treats as cancelling.
        if (auto* f = dynamic_cast<ui::THospDepForm*>(&dlg)) {
            f->DepotListBox->ClickRow(1);
            f->ElPopupButton1->click();
            return f->result();
        }
        return static_cast<int>(platform::mrOk);
    };
    SelectCorps(c);
    ASSERT_TRUE(w->CorpsBtnPanel->isVisible());
    P().SepDepotBtn->click();
    // After the cancel the corps has no new supply source.
    EXPECT_EQ(Game->CrpsHQ[c].TempNewSup, 0);

    // An objective for the corps, then for one of its divisions: each prompt
    // is gone once its order is sent.
    for (bool division : {false, true}) {
        // The corps is handled first with its panel still selected; then the division is selected
        // for its own pass.
        if (division) {
            SelectDivision(d);
            P().DvnObjBtn->click();
        } else {
            P().CHQSetObjBtn->click();
        }
        int tx = 0, ty = 0;
        PlainHexNear(division ? Game->Dvn[d].LX : Game->CrpsHQ[c].LX,
                     division ? Game->Dvn[d].LY : Game->CrpsHQ[c].LY, tx, ty);
        ASSERT_NE(tx, 0);
        ClickHex(tx, ty);
        EXPECT_EQ(w->MessageText->Text().toStdString(), "Objective set") << division;
        if (!division)
            test::SaveArtifact(w->grab().toImage(),
                               std::string("orders_objective_set_") + BuildName() + ".png");
        // The count is taken before the send so the check sees exactly one new dispatch.
        const int before = script.dispatches;
        (division ? P().DvnSendOrdersBtn : P().CHQSendOrdersBtn)->click();
        EXPECT_EQ(script.dispatches, before + 1);
        if (!division) {
            EXPECT_EQ(independent, "");
        }
        // Sending clears the "Objective set" prompt from the status line.
        EXPECT_EQ(w->MessageText->Text().toStdString(), "") << division;
    }
    test::SaveArtifact(w->grab().toImage(), std::string("orders_sent_") + BuildName() + ".png");
}

TEST_P(OrdersPerBuild, EveryPanelTextReadsOnItsGroundForBothSides) {
    // The operations centre keeps the colours it is given (navy for France,
    // grey for the Coalition, red out of communication); grey cannot reach
    // 4.5 on any ground, so it is held to 3, the least for bold text.
    const std::map<const QWidget*, double> opsCentre{{P().ArmyText8, 3.0}};
    // The test is run as each side in turn.
    for (Word side : {kFrance, kCoalition}) {
        CurSide = side;
        const std::string who = side == kFrance ? "France" : "Coalition";
        Word a = 0, c = 0, d = 0, town = 0;
        // `a` takes the last matching army of the two, while the corps, division and town loops
        // stop at their first match.
        for (Word i = 1; i <= 2; ++i)
            if (Game->ArmyHQ[i].Active && Game->ArmyHQ[i].Side == side) a = i;
        for (Word i = 1; i <= 22 && c == 0; ++i)
            if (Game->CrpsHQ[i].Active && Game->CrpsHQ[i].Side == side) c = i;
        for (Word i = 1; i <= 105 && d == 0; ++i)
            if (Game->Dvn[i].Active && Game->Dvn[i].Side == side) d = i;
        for (Word i = 1; i <= 52 && town == 0; ++i)
            if (Game->Cities[i].Active && Game->Cities[i].Side == side) town = i;
        ASSERT_TRUE(a != 0 && c != 0 && d != 0 && town != 0) << who;

        TArmy& army = Game->ArmyHQ[a];
        army.CommSource = town;
        // The operations centre's colour changes with communication, red when out of it, so both
        // states are measured.
        for (bool inComm : {true, false}) {
            army.InComm = inComm;
            SelArmy = a;
            w->SetDisplayPanel(kPanelArmy);
            w->ArmyOrdersDialog();
            QApplication::processEvents();
            ASSERT_EQ(P().ArmyText8->FontColor(),
                      !inComm ? QColor(255, 0, 0)
                              : side == kFrance ? QColor(0, 0, 128) : QColor(128, 128, 128));
            // At least 15 texts must have been measured on the army panel, so a panel that drew
            // nothing cannot pass.
            EXPECT_GE(ExpectTextsRead(w.get(), w->AHQPanel, who + " army panel", opsCentre), 15);
        }
        test::SaveArtifact(w->grab().toImage(),
                           "readable_army_panel_" + who + "_" + BuildName() + ".png");

        // The independent depot and march-to-guns are set so that the corps panel shows those
        // texts too.
        Game->CrpsHQ[c].SepDepot = town;  // "Indep." checked
        Game->CrpsHQ[c].OrderToGuns = true;
        SelCorps = c;
        CorpsSelected = true;
        w->SetDisplayPanel(kPanelCorps);
        w->CorpsOrdersDialog();
        QApplication::processEvents();
        EXPECT_GE(ExpectTextsRead(w.get(), w->CHQPanel, who + " corps panel"), 25);

        SelDvn = d;
        DvnSelected = true;
        w->SetDisplayPanel(kPanelDivision);
        w->BrigadeOrdersDialog();
        QApplication::processEvents();
        EXPECT_GE(ExpectTextsRead(w.get(), w->BrigadePanel, who + " division panel"), 10);

        SelCity = town;
        w->SetDisplayPanel(kPanelTownRows);
        w->CityDisplay();
        QApplication::processEvents();
        // The town rows show exactly six texts: three labels and three values.
        EXPECT_EQ(ExpectTextsRead(w.get(), w->DisplayPanel, who + " town rows"), 6);

        // The status line is filled with sample texts so there is something to measure.
        w->SetPhaseVisible(true);
        w->SetMessageText("Objective set");
        w->Location->SetText("12,11");
        w->TerraTxt->SetText("Woods");
        EXPECT_GE(ExpectTextsRead(w.get(), w->BackPanel, who + " status line"), 5);
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, OrdersPerBuild,
                         ::testing::Values(BuildKind::Standard, BuildKind::LowRes, BuildKind::XP),
                         test::BuildParamName);

using test::RunDayToNextOrders;

TEST_F(OrdersTest, NextPhaseRunsAWholeDayToTheNextOrdersPhase) {
    const TDate start = Game->Current;
    const Word day = Game->DayNbr;
    // "Next Phase" is driven through a whole day; afterwards the day number is one more, the date
    // has moved, no day step is running, and the end-orders button is shown again.
    RunDayToNextOrders(*w);
    EXPECT_EQ(Game->DayNbr, day + 1);
    EXPECT_FALSE(Game->Current.Day == start.Day && Game->Current.Month == start.Month);
    EXPECT_FALSE(DayStepRunning());
    EXPECT_TRUE(w->EndOrdersBtn->isVisible());
}

// The system's temporary folder is moved, for the whole test, to a folder
// that nothing else on the machine writes into.
class OrdersWithOwnTemporaryFolder : public OrdersTest {
protected:
    void SetUp() override {
        // The previous TMPDIR is kept, if it was set, so TearDown can restore it or unset it.
        if (const char* t = std::getenv("TMPDIR")) oldTmpdir_ = t;
        ::setenv("TMPDIR", temp_.path().c_str(), 1);
        // TMPDIR is changed before the window opens, so the window's scratch folder is made inside
        // the test's own folder.
        OrdersTest::SetUp();
    }
    void TearDown() override {
        // The window is closed first, and only then is the environment put back.
        OrdersTest::TearDown();
        if (oldTmpdir_) ::setenv("TMPDIR", oldTmpdir_->c_str(), 1);
        else ::unsetenv("TMPDIR");
    }
    // The names of the entries directly inside the test's temporary folder.
    std::vector<std::string> TemporaryFolderHolds() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(temp_.path()))
            names.push_back(e.path().filename().string());
        return names;
    }
    test::TempFolder temp_;
    std::optional<std::string> oldTmpdir_;
};

TEST_F(OrdersWithOwnTemporaryFolder, ADayEndedInTheWindowLeavesNothingInTheTemporaryFolder) {
    // std::filesystem reads TMPDIR on POSIX systems, so this confirms the move took effect.
    ASSERT_EQ(fs::temp_directory_path(), temp_.path());
    const fs::path scratch = WorkFolder();
    ASSERT_EQ(scratch.parent_path(), temp_.path());  // the window's scratch folder
    // The snapshot taken before the run already includes the scratch folder.
    const std::vector<std::string> before = TemporaryFolderHolds();
    RunDayToNextOrders(*w);
    // The day's automatic save went into the scratch folder.
    EXPECT_TRUE(fs::exists(scratch / "Autosave.ADX"));
    EXPECT_TRUE(fs::exists(scratch / "Autosave.AMX"));
    // The folder holds the same entries afterwards, so everything the day wrote stayed inside the
    // scratch folder.
    EXPECT_EQ(TemporaryFolderHolds(), before);
    // Once the window and its folders are gone, nothing is left behind.
    TearDown();
    EXPECT_EQ(TemporaryFolderHolds(), std::vector<std::string>{});
}

}  // namespace
}  // namespace talvar
