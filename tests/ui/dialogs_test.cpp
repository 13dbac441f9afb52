// The find, order-of-battle, report, supply, town picker and bridge dialogs
// opened from the main window's buttons, offscreen, on the shipped "1809"
// scenario: what each lists, what its buttons do to the campaign, and in
// every build a screenshot of each with every text inside its control and
// no two controls overlapping.
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/records/build_profile.h"
#include "conduct/dialog_lists.h"
#include "engine/records/globals.h"
#include "conduct/order_entry.h"
#include "engine/map/stacks.h"
#include "conduct/startup.h"
#include "engine/records/view_globals.h"
#include "platform/modal.h"
#include "tests/ui/ui_fixture.h"
#include "ui/window/announce.h"
#include "ui/pictures/game_text.h"
#include "ui/panels/info_panels.h"
#include "ui/dialogs/logistics_dialogs.h"
#include "ui/window/marengard.h"
#include "ui/dialogs/oob_dialogs.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/dialogs/password_forms.h"
#include "ui/dialogs/report_dialogs.h"

namespace talvar {
namespace {

using ui::TMarengard;

// Another name for the shared check on the built game data; SetUp skips when it is false.
const auto HaveGameData = test::HaveShippedGameData;

// The campaign's names are stored in the Latin-1 code page.
QString L(const std::string& s) { return ui::GameText(s); }

// Texts of a list's rows, from top to bottom.
std::vector<std::string> Rows(const QListWidget* list) {
    std::vector<std::string> v;
    for (int r = 0; r < list->count(); ++r) v.push_back(list->item(r)->text().toStdString());
    return v;
}

using test::BuildName;

// Presses Escape where the player's keys go: the control `at`; a key the
// control does not use goes on to its form.
void PressEscape(QWidget* at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Only the key press is sent; no release follows.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, modifiers);
    // sendEvent delivers the event at once, so the dialog has reacted by the time this returns.
    QApplication::sendEvent(at, &press);
}

// The fixture is itself the shipped main window, so Open, Close and w are its own members.
class DialogsTest : public ::testing::Test, protected test::ShippedMainWindow {
protected:
    // Virtual so DialogsPerBuild can choose the build; SetUp calls it after construction, so the
    // override is the one used.
    virtual BuildKind Kind() const { return BuildKind::Standard; }
    void SetUp() override {
        if (!HaveGameData()) GTEST_SKIP() << "the game data has not been built";
        // Opening the shipped campaign passes through the options dialog, which startHook answers.
        ASSERT_TRUE(Open(Kind()));
        ASSERT_EQ(GameMode, kModeOrders);
        // The tests work as France, the side the campaign opens on.
        ASSERT_EQ(CurSide, kFrance);
        // The loop does not stop early, so if both army slots are active and French, slot 2 is
        // used.
        for (Word a = 1; a <= 2; ++a)
            if (Game->ArmyHQ[a].Active && Game->ArmyHQ[a].Side == kFrance) army = a;
        ASSERT_NE(army, 0);
        // The first corps of that army with at least two active divisions, so the transfer and
        // view tests have a division to spare.
        for (Word c = 1; c <= 22 && corps == 0; ++c)
            if (Game->CrpsHQ[c].Active && Game->CrpsHQ[c].Army == army && Divisions(c).size() >= 2)
                corps = c;
        ASSERT_NE(corps, 0);
        // The selection globals are what the info panels' buttons act on.
        SelArmy = army;
        SelCorps = corps;
        // The corps' lowest-numbered division is selected.
        SelDvn = Divisions(corps)[0];
    }
    void TearDown() override { Close(); }

    // Active divisions of corps c in slot order; empty if it has none.
    static std::vector<Word> Divisions(Word c) {
        std::vector<Word> v;
        for (Word d = 1; d <= 105; ++d)
            if (Game->Dvn[d].Active && Game->Dvn[d].Crp == c) v.push_back(d);
        return v;
    }
    // The main window's info panels, whose buttons open most of the dialogs here.
    ui::InfoPanels& P() { return *w->Info; }

    // Runs `press` with `answer` working the first dialog of type D it opens
    // (after its picture is saved and its layout checked); answers any other
    // dialog with OK. Returns how many D were opened.
    template <class D>
    int With(const std::string& name, const std::function<void()>& press,
             const std::function<int(D&)>& answer) {
        // Counts how many dialogs of type D the press opened.
        int opened = 0;
        platform::ScopedModalHook hook([&](QDialog& d) -> int {
            // Dialogs of any other type fall through to the branch below.
            auto* dlg = dynamic_cast<D*>(&d);
            if (!dlg) {
                // The text of any message dialog is kept in messages before it is answered.
                if (auto* m = dynamic_cast<ui::TMsgDialog*>(&d)) messages.push_back(m->MsgTxt->Text().toStdString());
                return platform::mrOk;
            }
            ++opened;
            dlg->show();
            // Pending events are processed so the layout is settled before it is checked and shot.
            QApplication::processEvents();
            test::ExpectControlsFitApart(dlg, name);
            // Each opening overwrites the same picture for this name and build.
            test::SaveArtifact(dlg->grab().toImage(),
                               "dialog_" + name + "_" + BuildName(Kind()) + ".png");
            // The answer's return value becomes the dialog's modal result.
            return answer(*dlg);
        });
        // The hook object is a local of this call, so it lives only while press runs.
        press();
        return opened;
    }

    // The options dialog commences the default scenario; messages are OK'd.
    platform::ScopedModalHook startHook{[](QDialog& d) -> int {
        // A member, so it exists from the fixture's construction, before SetUp opens the window,
        // until the fixture is destroyed.
        if (auto* o = dynamic_cast<ui::TOptions*>(&d)) {
            o->NextScenBtnClick();
            return o->result();
        }
        return platform::mrOk;
    }};
    // Filled by SetUp; 0 means none was found, which fails the setup.
    Word army = 0, corps = 0;
    // Message texts seen by With, in the order they were shown.
    std::vector<std::string> messages;
};

TEST_F(DialogsTest, FindButtonsListTheSideAndSelectTheChosenFormation) {
    struct Case {
        const char* name;
        // A pointer to a button member of the main window, so one loop presses each find button.
        platform::PictureButton* TMarengard::*button;
        Word kind;
    } cases[] = {
        {"find_army", &TMarengard::FindArmyBtn, kFindArmy},
        {"find_corps", &TMarengard::FindCorpsBtn, kFindCorps},
        {"find_division", &TMarengard::FindDvnBtn, kFindDivision},
        {"find_town", &TMarengard::FindCityBtn, kFindTown},
    };
    for (const Case& c : cases) {
        // The rows expected for France of this kind; at least one is needed to choose from.
        const std::vector<ListRow> expected = FindRows(kFrance, c.kind);
        ASSERT_GE(expected.size(), 1u) << c.name;
        // Cancel: nothing selected.
        SelX = SelY = 0;
        EXPECT_EQ(With<ui::TFindFormation>(c.name, [&] { (w.get()->*c.button)->click(); },
                                           [&](ui::TFindFormation& f) {
                                               // "OK" waits until a row is chosen.
                                               EXPECT_FALSE(f.OKbtn->isEnabled());
                                               f.CancelBtn->click();
                                               return f.result();
                                           }),
                  1);
        // Cancelling selects nothing, so SelX stays 0.
        EXPECT_EQ(SelX, 0) << c.name;
        // The last row chosen: the map goes to it and its panel opens.
        const int row = static_cast<int>(expected.size()) - 1;
        std::vector<std::string> shown;
        With<ui::TFindFormation>(c.name, [&] { (w.get()->*c.button)->click(); },
                                 [&](ui::TFindFormation& f) {
                                     // The rows are read before the click, for comparison with the
                                     // expected list.
                                     shown = Rows(f.FindLB);
                                     f.FindLB->ClickRow(row);
                                     EXPECT_TRUE(f.OKbtn->isEnabled());
                                     f.OKbtn->click();
                                     return f.result();
                                 });
        ASSERT_EQ(shown.size(), expected.size()) << c.name;
        // Expected texts go through the Latin-1 conversion before comparing.
        EXPECT_EQ(shown[row], L(expected[row].text).toStdString()) << c.name;
        // The chosen formation's slot.
        const Word index = expected[row].index;
        // Armies and corps check only the map's X, divisions and towns both X and Y; choosing a
        // town opens no panel.
        switch (c.kind) {
            case kFindArmy:
                EXPECT_EQ(SelArmy, index);
                EXPECT_EQ(SelX, Game->ArmyHQ[index].LX);
                EXPECT_TRUE(w->AHQPanel->isVisible());
                break;
            case kFindCorps:
                EXPECT_EQ(SelCorps, index);
                EXPECT_EQ(SelX, Game->CrpsHQ[index].LX);
                EXPECT_TRUE(w->CHQPanel->isVisible());
                break;
            case kFindDivision:
                EXPECT_EQ(SelDvn, index);
                EXPECT_EQ(SelX, Game->Dvn[index].LX);
                EXPECT_EQ(SelY, Game->Dvn[index].LY);
                EXPECT_TRUE(w->BrigadePanel->isVisible());
                break;
            default:
                EXPECT_EQ(SelCity, index);
                EXPECT_EQ(SelX, Game->Cities[index].LX);
                EXPECT_EQ(SelY, Game->Cities[index].LY);
        }
    }
}

TEST_F(DialogsTest, AttachToCorpsStoresTheRowChosenAndNoAttachmentDetaches) {
    // The army starts unattached, so the first case really attaches it.
    Game->ArmyHQ[army].AttachHQ = 0;
    int current = -1;
    // Row 0 is "No attachment" and the others are corps; at least two rows are needed.
    const std::vector<ListRow> rows = AttachmentRows(army, current);
    ASSERT_GE(rows.size(), 2u);
    struct Case {
        int row;
        Word expected;
    } cases[] = {{1, rows[1].index}, {0, 0}};
    for (const Case& c : cases) {
        With<ui::THQAttachForm>("attach", [&] { P().AttachToCorpsBtn->click(); },
                                [&](ui::THQAttachForm& f) {
                                    EXPECT_EQ(f.ListView->item(0)->text(), "No attachment");
                                    // The row is chosen before the send button is pressed.
                                    f.ListView->ClickRow(c.row);
                                    f.SendOrdersToCorpsBtn1->click();
                                    return f.result();
                                });
        // The army's attachment after each case; the second case starts from the first one's
        // result.
        EXPECT_EQ(Game->ArmyHQ[army].AttachHQ, c.expected) << c.row;
    }
}

TEST_F(DialogsTest, ViewUnitsHandsReplacementsToTickedDivisionsNearTheCentre) {
    const Word d = Divisions(corps)[0];
    TDivision& v = Game->Dvn[d];
    const TCities& centre = Game->Cities[Game->ArmyHQ[army].CommSource];
    // The division stands on the army's communication centre town.
    v.LX = centre.LX;
    v.LY = centre.LY;
    // Six short of its starting total, counting strength, stragglers and wounded.
    v.StartTotal = static_cast<Word>(v.Strngth + v.Stragglers + v.Wounded + 6);
    v.Quality = kQualityRegular;
    // Ten replacements are there to hand out.
    Game->ArmyHQ[army].Replacements = 10;
    const Word before = v.Strngth;
    With<ui::TViewCorpsForm>("view_units", [&] { P().ViewUnitsBtn->click(); },
                             [&](ui::TViewCorpsForm& f) {
                                 EXPECT_EQ(f.ReplaceTxt->Text(), "10");
                                 // One row per active division of the corps.
                                 EXPECT_EQ(f.UnitsLB->Count(), static_cast<int>(Divisions(corps).size()));
                                 // Only the first row, the corps' lowest-numbered division, is
                                 // ticked.
                                 f.UnitsLB->SetChecked(0, true);
                                 f.DoneBtn->click();
                                 return f.result();
                             });
    // The division takes only the 6 it is short, not all 10.
    EXPECT_EQ(v.Strngth, before + 6);
    // 10 − 6 = 4 replacements are left with the army.
    EXPECT_EQ(Game->ArmyHQ[army].Replacements, 4);
}

TEST_F(DialogsTest, TransferMovesTheDivisionOrCancelLeavesIt) {
    const Word d = Divisions(corps)[0];
    SelDvn = d;
    struct Case {
        bool transfer;
        int row;  // -1: the row of another corps
    } cases[] = {{false, -1}, {true, -1}};
    for (const Case& c : cases) {
        Word target = 0;
        // The division's corps before this case.
        const Word was = Game->Dvn[d].Crp;
        With<ui::TDvnTransferForm>("transfer", [&] { P().DvnTransferBtn->click(); },
                                   [&](ui::TDvnTransferForm& f) {
                                       // The first row whose corps differs from the division's
                                       // current one.
                                       for (std::size_t r = 0; r < f.rows.size(); ++r)
                                           if (f.rows[r].index != was) {
                                               target = f.rows[r].index;
                                               f.ListView->ClickRow(static_cast<int>(r));
                                               break;
                                           }
                                       (c.transfer ? f.TransferBtn : f.CancelBtn)->click();
                                       return f.result();
                                   });
        // There must be another corps to pick.
        ASSERT_NE(target, 0);
        // Transfer moves the division to the picked corps; cancel leaves it where it was.
        EXPECT_EQ(Game->Dvn[d].Crp, c.transfer ? target : was);
    }
}

// Escape in a dialog with a "Cancel" does what "Cancel" does, whatever was
// picked before; in View Units, which has none, it leaves handing out nothing.
TEST_F(DialogsTest, EscapeActsAsCancel) {
    const Word d = Divisions(corps)[0];
    TDivision& v = Game->Dvn[d];
    SelDvn = d;
    // A row is picked (or ticked) first; Escape chooses nothing and the
    // dialog closes as cancelled.
    int result = -1;
    // Cleared so any choice would show up in SelX.
    SelX = SelY = 0;
    EXPECT_EQ(With<ui::TFindFormation>("find_division", [&] { w->FindDvnBtn->click(); },
                                       [&](ui::TFindFormation& f) {
                                           // Row 0 is picked before Escape.
                                           f.FindLB->ClickRow(0);
                                           PressEscape(f.FindLB);
                                           result = f.result();
                                           return result;
                                       }),
              1);
    // Escape closes with the cancel result even with a row picked.
    EXPECT_EQ(result, platform::mrCancel) << "find";
    EXPECT_EQ(SelX, 0);

    const Word was = v.Crp;
    result = -1;
    With<ui::TDvnTransferForm>("transfer", [&] { P().DvnTransferBtn->click(); },
                               [&](ui::TDvnTransferForm& f) {
                                   // Every row of another corps is clicked, so the last such row
                                   // is the one picked.
                                   for (std::size_t r = 0; r < f.rows.size(); ++r)
                                       if (f.rows[r].index != was) f.ListView->ClickRow(static_cast<int>(r));
                                   PressEscape(f.ListView);
                                   result = f.result();
                                   return result;
                               });
    EXPECT_EQ(result, platform::mrCancel) << "transfer";
    // The division's corps is unchanged.
    EXPECT_EQ(v.Crp, was);

    // View Units: a ticked division near the centre gets nothing.
    const TCities& centre = Game->Cities[Game->ArmyHQ[army].CommSource];
    // The same set-up as the View Units test: on the centre, six short, ten replacements.
    v.LX = centre.LX;
    v.LY = centre.LY;
    v.StartTotal = static_cast<Word>(v.Strngth + v.Stragglers + v.Wounded + 6);
    Game->ArmyHQ[army].Replacements = 10;
    const Word strength = v.Strngth;
    result = -1;
    With<ui::TViewCorpsForm>("view_units", [&] { P().ViewUnitsBtn->click(); },
                             [&](ui::TViewCorpsForm& f) {
                                 f.UnitsLB->SetChecked(0, true);
                                 // Escape after the tick hands out nothing.
                                 PressEscape(f.UnitsLB);
                                 result = f.result();
                                 return result;
                             });
    EXPECT_EQ(result, platform::mrCancel) << "view units";
    EXPECT_EQ(v.Strngth, strength);
    // The replacements stay at 10.
    EXPECT_EQ(Game->ArmyHQ[army].Replacements, 10);

    // The bridge dialog: the row picked is not ordered.
    v.TrType = kTroopEngineers;
    Word bridge = 0;
    // The first bridge among slots 1 to 94 with an X for its first end and bridge points.
    for (Word b = 1; b <= 94 && bridge == 0; ++b)
        if (Game->Bridges[b].LX[1] != 0 && Game->Bridges[b].BridgePts != 0) bridge = b;
    ASSERT_NE(bridge, 0);
    // The division's order target is that bridge's first end.
    v.TempOX = Game->Bridges[bridge].LX[1];
    v.TempOY = Game->Bridges[bridge].LY[1];
    // The bridge starts undamaged.
    Game->Bridges[bridge].Damage = 0;
    // Both pending fields are cleared, so any order given would show.
    v.TempStance = 0;
    v.TempBridge = 0;
    result = -1;
    // Item 3 of the stance popup is the blow-bridge one.
    With<ui::TBridgeForm>("bridge_blow", [&] { P().DvnStanceItems[3]->trigger(); },
                          [&](ui::TBridgeForm& f) {
                              EXPECT_GT(f.BridgeHexsidesLB->Count(), 0);
                              // A row is clicked only if the list has one; the expectation above
                              // reports an empty list.
                              if (f.BridgeHexsidesLB->Count() > 0) f.BridgeHexsidesLB->ClickRow(0);
                              PressEscape(f.BridgeHexsidesLB);
                              result = f.result();
                              return result;
                          });
    EXPECT_EQ(result, platform::mrCancel) << "bridge";
    // Neither a stance nor a bridge was ordered.
    EXPECT_EQ(v.TempStance, 0);
    EXPECT_EQ(v.TempBridge, 0);
}

// The password forms' "Cancel" takes Escape too; a modifier or a hidden or
// disabled "Cancel" leaves the form open.
TEST(PasswordFormsEscape, EscapeIsCancelUnlessCancelIsUnavailable) {
    // Runs once for each password form: which 0 sets a password, 1 checks one.
    for (int which = 0; which < 2; ++which) {
        // Held through the base class, so whichever form was made is destroyed at the end of each
        // pass.
        std::unique_ptr<platform::Form> form;
        QLineEdit* entry = nullptr;
        platform::GradientButton* cancel = nullptr;
        if (which == 0) {
            auto* f = new ui::TSetPasswordForm(1);
            entry = f->PasswordTxt;
            cancel = f->CancelBtn;
            form.reset(f);
        } else {
            auto* f = new ui::TCheckPasswordForm(2);
            entry = f->PasswordTxt;
            cancel = f->CancelBtn;
            form.reset(f);
        }
        form->show();
        // A typed password does not keep Escape from cancelling.
        entry->setText("secret");
        // The result is reset so the last check sees the one Escape leaves.
        form->setResult(platform::mrNone);
        // Shift+Escape leaves the form open.
        PressEscape(entry, Qt::ShiftModifier);
        EXPECT_TRUE(form->isVisible()) << which;
        // A disabled Cancel leaves Escape doing nothing.
        cancel->setEnabled(false);
        PressEscape(entry);
        EXPECT_TRUE(form->isVisible()) << which;
        cancel->setEnabled(true);
        // Plain Escape with Cancel enabled closes the form as cancelled.
        PressEscape(entry);
        EXPECT_FALSE(form->isVisible()) << which;
        EXPECT_EQ(form->result(), platform::mrCancel) << which;
    }
}

TEST_F(DialogsTest, ReportsShowTheIntelligenceAndEachScenariosBriefing) {
    // The first active town among slots 1 to 52.
    Word town = 0;
    for (Word t = 1; t <= 52 && town == 0; ++t)
        if (Game->Cities[t].Active) town = t;
    // Reports are cleared everywhere, so only the one town below appears in the report.
    for (Word t = 1; t <= 52; ++t) Game->Cities[t].ReportedEnemy = 0;
    // A report value of 3 appears in the line as 1500.
    Game->Cities[town].ReportedEnemy = 3;
    QStringList lines;
    With<ui::TIntelligenceForm>("intelligence", [&] { P().IntelligenceReportBtn->click(); },
                                [&](ui::TIntelligenceForm& f) {
                                    lines = f.Report->Lines();
                                    f.OKBtn->click();
                                    return f.result();
                                });
    // A title, a blank line and one line for the reported town.
    EXPECT_EQ(lines, (QStringList{"*** Intelligence Report ***", "",
                                  L("Enemy forces reported near " + Game->Cities[town].Name.str() +
                                    " : 1500")}));

    // Each of the seven scenarios' briefings is checked; ScenarioNbr changes what SituationLines
    // returns.
    for (Word s = 1; s <= 7; ++s) {
        Game->ScenarioNbr = s;
        const std::vector<std::string> expected = SituationLines(kFrance);
        // Named per scenario, so each briefing gets its own picture.
        With<ui::TSitReportForm>("situation_" + std::to_string(s),
                                 [&] { P().SituationReportBtn->click(); },
                                 [&](ui::TSitReportForm& f) {
                                     lines = f.Report->Lines();
                                     // Every line fits the memo without scrolling sideways.
                                     const QFontMetrics m(f.Report->font());
                                     for (const QString& l : lines)
                                         EXPECT_LE(m.horizontalAdvance(l), f.Report->viewport()->width() - 8)
                                             << l.toStdString();
                                     f.OKBtn->click();
                                     return f.result();
                                 });
        // The same number of lines, then each line compared after the Latin-1 conversion.
        ASSERT_EQ(lines.size(), static_cast<int>(expected.size())) << s;
        for (int i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], L(expected[i])) << s;
    }
}

TEST_F(DialogsTest, SupplyTrainFromADepotHeldToItsStock) {
    // The army's communication centre, to which the new train is attached.
    const Word centre = Game->ArmyHQ[army].CommSource;
    Word depot = 0;
    // The first active French town of nonzero size that is not the centre.
    for (Word t = 1; t <= 52 && depot == 0; ++t) {
        TCities& c = Game->Cities[t];
        if (c.Active && c.Side == kFrance && c.Size != 0 && t != centre) depot = t;
    }
    ASSERT_NE(depot, 0);
    // 30 supplies and no siege.
    Game->Cities[depot].Spls = 30;
    Game->Cities[depot].DaysUnderSeige = 0;
    Word freeWagon = 0;
    // The loop runs down without stopping, so it ends on the lowest-numbered free slot: with slots
    // 9 and 5 free it sets 9, then 5, leaving 5.
    for (Word i = 100; i >= 1; --i)
        if (!Game->Wgns[i].Active && Game->Wgns[i].Side == 0) freeWagon = i;
    ASSERT_NE(freeWagon, 0);
    With<ui::TSupplyStatus>("supply", [&] { P().AHQCallSplyBtn->click(); },
                            [&](ui::TSupplyStatus& f) {
                                // The amount box stays hidden until a depot row is clicked.
                                EXPECT_FALSE(f.Edit1->isVisible());
                                int row = -1;
                                // The depot's row in the dialog's own depot list.
                                for (std::size_t r = 0; r < f.status.depots.size(); ++r)
                                    if (f.status.depots[r].index == depot) row = static_cast<int>(r);
                                EXPECT_GE(row, 0);
                                f.DepotListBox->ClickRow(row);
                                EXPECT_TRUE(f.Edit1->isVisible());
                                // The amount starts at 1, and one step up makes it 11.
                                EXPECT_EQ(f.Edit1->Position(), 1);
                                f.Edit1->stepUp();
                                EXPECT_EQ(f.Edit1->Position(), 11);
                                f.Edit1->SetPosition(500);  // typed: held to the depot's 30
                                EXPECT_EQ(f.Edit1->Position(), 30);
                                test::ExpectControlsFitApart(&f, "supply with a row chosen");
                                test::SaveArtifact(f.grab().toImage(), std::string("dialog_supply_chosen_") +
                                                                           BuildName(Kind()) + ".png");
                                f.Edit1->SetPosition(0);
                                // An amount of 0 disables sending.
                                EXPECT_FALSE(f.SendSupplyBtn->isEnabled());  // no empty train
                                f.Edit1->SetPosition(30);
                                // The whole stock of 30 goes in one train.
                                f.SendSupplyBtn->click();
                                EXPECT_FALSE(f.Edit1->isVisible());  // a fresh row click per train
                                f.OKBtn->click();
                                return f.result();
                            });
    const TSupplyWagon& g = Game->Wgns[freeWagon];
    // The lowest free wagon slot became the train.
    EXPECT_TRUE(g.Active);
    EXPECT_EQ(g.Supplies, 30);
    EXPECT_EQ(g.Attach, centre);
    // The depot gave up all 30 of its supplies.
    EXPECT_EQ(Game->Cities[depot].Spls, 0);
}

TEST_F(DialogsTest, TownOrdersGoByMessengerAndIndepOpsSetsThePendingDepot) {
    struct Case {
        const char* name;
        // A pointer to a button member of the info panels.
        platform::GradientButton* ui::InfoPanels::*button;
        Word other;
    } cases[] = {
        {"set_loc", &ui::InfoPanels::AHQSetLOCBtn, kTownOrderCommCentre},
        {"hospital", &ui::InfoPanels::AHQHospitalBtn, kTownOrderMoveHospital},
        {"burn_depot", &ui::InfoPanels::AHQBurnDepotBtn, kTownOrderBurnDepot},
    };
    // Every French town holds 20 supplies before the pickers open.
    for (Word t = 1; t <= 52; ++t)
        if (Game->Cities[t].Side == kFrance) Game->Cities[t].Spls = 20;
    // The army is given a line of communication.
    Game->ArmyHQ[army].NoLOC = false;
    // The hospital button is enabled by hand before it is clicked.
    P().AHQHospitalBtn->setEnabled(true);
    for (const Case& c : cases) {
        Word town = 0;
        // Cleared so a messenger sent shows as a nonzero CurMessenger.
        CurMessenger = 0;
        // OK without a row click sends nothing.
        With<ui::THospDepForm>(c.name, [&] { (P().*c.button)->click(); }, [&](ui::THospDepForm& f) {
            // "OK" is pressed with no row chosen.
            f.OKBtn->click();
            return f.result();
        });
        EXPECT_EQ(CurMessenger, 0) << c.name;
        With<ui::THospDepForm>(c.name, [&] { (P().*c.button)->click(); }, [&](ui::THospDepForm& f) {
            EXPECT_GE(f.DepotListBox->Count(), 1) << c.name;
            // The town of the first row, the row clicked next.
            town = f.rows[0].index;
            f.DepotListBox->ClickRow(0);
            f.OKBtn->click();
            return f.result();
        });
        ASSERT_NE(CurMessenger, 0) << c.name;
        // The messenger the dialog sent.
        const TMessenger& m = Game->Messenger[CurMessenger];
        EXPECT_EQ(m.ToCity, town) << c.name;
        // The kind of town order matches the button pressed.
        EXPECT_EQ(m.Other, c.other) << c.name;
        EXPECT_EQ(m.FromArmy, army) << c.name;
    }

    // Independent operations: row 0 ends them, a town row sets it, Cancel
    // leaves the pending order as it was.
    struct Indep {
        // The row clicked; row 0 is the row whose text is checked against IndepRemainRow.
        int row;
        bool cancel;
        bool town;
    } indep[] = {{1, false, true}, {0, false, false}, {1, true, false}};
    // Row 1 with OK sets that town, row 0 with OK ends independent operations, row 1 with Cancel
    // changes nothing.
    for (const Indep& c : indep) {
        // The pending order before the case, which Cancel must keep.
        const Word before = Game->CrpsHQ[corps].TempNewSup;
        Word chosen = 0;
        With<ui::THospDepForm>("indep_ops", [&] { P().SepDepotBtn->click(); }, [&](ui::THospDepForm& f) {
            EXPECT_EQ(f.DepotListBox->item(0)->text(),
                      L(IndepRemainRow(corps)));
            // The row's index is read before the click.
            chosen = f.rows[c.row].index;
            f.DepotListBox->ClickRow(c.row);
            (c.cancel ? f.ElPopupButton1 : f.OKBtn)->click();
            return f.result();
        });
        // Cancel keeps the old order, a town row sets the town, and row 0 sets the end order.
        EXPECT_EQ(Game->CrpsHQ[corps].TempNewSup,
                  c.cancel ? before : c.town ? chosen : kEndIndependentOpsOrder)
            << c.row;
    }
}

TEST_F(DialogsTest, BridgeDialogSetsThePendingBridgeOrder) {
    // The first French engineer division, if there is one.
    Word engineers = 0;
    for (Word d = 1; d <= 105 && engineers == 0; ++d)
        if (Game->Dvn[d].Active && Game->Dvn[d].Side == kFrance && Game->Dvn[d].TrType == kTroopEngineers)
            engineers = d;
    // Otherwise the corps' first division is made engineers.
    if (engineers == 0) {
        engineers = Divisions(corps)[0];
        Game->Dvn[engineers].TrType = kTroopEngineers;
    }
    Word bridge = 0;
    for (Word b = 1; b <= 94 && bridge == 0; ++b)
        if (Game->Bridges[b].LX[1] != 0 && Game->Bridges[b].BridgePts != 0) bridge = b;
    ASSERT_NE(bridge, 0);
    TDivision& v = Game->Dvn[engineers];
    // The target hex is the bridge's first end.
    v.TempOX = Game->Bridges[bridge].LX[1];
    v.TempOY = Game->Bridges[bridge].LY[1];
    // The bridge is undamaged before the cases.
    Game->Bridges[bridge].Damage = 0;
    // The info panel's stance items act on the selected division.
    SelDvn = engineers;
    struct Case {
        int item;  // of the stance popup: 3 blow, 4 build
        bool ok;
        Word stance;
    } cases[] = {{4, true, 0}, {3, false, 0}, {3, true, kStanceDemolishBridge}};
    // Build with OK leaves no stance, as the build type is unavailable; blow with Cancel leaves
    // none; blow with OK orders demolition.
    for (const Case& c : cases) {
        // Each case starts with no pending order.
        v.TempStance = 0;
        v.TempBridge = 0;
        With<ui::TBridgeForm>(c.item == 3 ? "bridge_blow" : "bridge_build",
                              [&] { P().DvnStanceItems[c.item]->trigger(); },
                              [&](ui::TBridgeForm& f) {
                                  if (c.item == 4) {
                                      EXPECT_EQ(f.BrdgeTypeTxt->Text(), "Unavailable");
                                  }
                                  // The first hexside is picked when there is one.
                                  if (f.BridgeHexsidesLB->Count() > 0) f.BridgeHexsidesLB->ClickRow(0);
                                  (c.ok ? f.BridgeOKBtn : f.BridgeCancelBtn)->click();
                                  return f.result();
                              });
        EXPECT_EQ(v.TempStance, c.stance) << c.item << c.ok;
        // A demolition order also names a bridge.
        if (c.stance != 0) {
            EXPECT_NE(v.TempBridge, 0);
        }
    }
}

// The dialogs are laid out alike in every build; what differs is the map
// under them. Each is opened once more in the other two builds.
class DialogsPerBuild : public DialogsTest, public ::testing::WithParamInterface<BuildKind> {
protected:
    // The build comes from the test parameter and is used by SetUp's Open and in the picture
    // names.
    BuildKind Kind() const override { return GetParam(); }
};

TEST_P(DialogsPerBuild, EveryDialogFitsOverTheMapOfTheBuild) {
    // An answer that presses nothing and returns cancel, so no dialog changes the campaign.
    const auto cancel = [](auto&) { return static_cast<int>(platform::mrCancel); };
    EXPECT_EQ(With<ui::TFindFormation>("find_division", [&] { w->FindDvnBtn->click(); },
                                       std::function<int(ui::TFindFormation&)>(cancel)), 1);
    EXPECT_EQ(With<ui::THQAttachForm>("attach", [&] { P().AttachToCorpsBtn->click(); },
                                      std::function<int(ui::THQAttachForm&)>(cancel)), 1);
    EXPECT_EQ(With<ui::TViewCorpsForm>("view_units", [&] { P().ViewUnitsBtn->click(); },
                                       std::function<int(ui::TViewCorpsForm&)>(cancel)), 1);
    EXPECT_EQ(With<ui::TDvnTransferForm>("transfer", [&] { P().DvnTransferBtn->click(); },
                                         std::function<int(ui::TDvnTransferForm&)>(cancel)), 1);
    EXPECT_EQ(With<ui::TIntelligenceForm>("intelligence", [&] { P().IntelligenceReportBtn->click(); },
                                          std::function<int(ui::TIntelligenceForm&)>(cancel)), 1);
    EXPECT_EQ(With<ui::TSitReportForm>("situation", [&] { P().SituationReportBtn->click(); },
                                       std::function<int(ui::TSitReportForm&)>(cancel)), 1);
    // The army is given a line of communication before the supply dialog.
    Game->ArmyHQ[army].NoLOC = false;
    EXPECT_EQ(With<ui::TSupplyStatus>("supply", [&] { P().AHQCallSplyBtn->click(); },
                                      std::function<int(ui::TSupplyStatus&)>(cancel)), 1);
    EXPECT_EQ(With<ui::THospDepForm>("set_loc", [&] { P().AHQSetLOCBtn->click(); },
                                     std::function<int(ui::THospDepForm&)>(cancel)), 1);
    EXPECT_EQ(With<ui::THospDepForm>("indep_ops", [&] { P().SepDepotBtn->click(); },
                                     std::function<int(ui::THospDepForm&)>(cancel)), 1);
    // Made engineers before the bridge item is used.
    Game->Dvn[SelDvn].TrType = kTroopEngineers;
    EXPECT_EQ(With<ui::TBridgeForm>("bridge_blow", [&] { P().DvnStanceItems[3]->trigger(); },
                                    std::function<int(ui::TBridgeForm&)>(cancel)), 1);
}

// Only the low-resolution and XP builds run here; the standard build's pictures come from
// DialogsTest.
INSTANTIATE_TEST_SUITE_P(Builds, DialogsPerBuild,
                         ::testing::Values(BuildKind::LowRes, BuildKind::XP),
                         test::BuildParamName);

// The per-build fixture, reused for the town pickers in all three builds.
class TownPickers : public DialogsPerBuild {};

TEST_P(TownPickers, NothingIsChosenUntilARowIsPickedAndCancelKeepsThePendingOrder) {
    // The same set-up as the town orders test.
    for (Word t = 1; t <= 52; ++t)
        if (Game->Cities[t].Side == kFrance) Game->Cities[t].Spls = 20;
    Game->ArmyHQ[army].NoLOC = false;
    P().AHQHospitalBtn->setEnabled(true);
    // Each picker's picture name and the button that opens it.
    const std::pair<const char*, platform::GradientButton*> pickers[] = {
        {"set_loc", P().AHQSetLOCBtn},
        {"hospital", P().AHQHospitalBtn},
        {"burn_depot", P().AHQBurnDepotBtn},
        {"indep_ops", P().SepDepotBtn},
    };
    for (const auto& [name, button] : pickers) {
        // At the opening, and once the list has the focus, no row looks
        // chosen and "OK" waits; a click, or the keys, choose a row.
        for (bool keys : {false, true}) {
            // Each picker is opened twice, its row chosen once by click and once by key.
            EXPECT_EQ(With<ui::THospDepForm>(name, [&] { button->click(); }, [&](ui::THospDepForm& f) {
                          // Focus goes to the list, with events processed, so the checks see any
                          // row the focus might select; none may be.
                          f.DepotListBox->setFocus();
                          QApplication::processEvents();
                          EXPECT_GE(f.DepotListBox->Count(), 2) << name;
                          // No current row and nothing selected.
                          EXPECT_EQ(f.DepotListBox->currentRow(), -1) << name;
                          EXPECT_TRUE(f.DepotListBox->selectedItems().isEmpty()) << name;
                          EXPECT_FALSE(f.OKBtn->isEnabled()) << name;
                          if (keys) {
                              // Down with no current row selects row 0.
                              QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
                              QApplication::sendEvent(f.DepotListBox, &down);
                          } else {
                              // Row 1 is clicked.
                              f.DepotListBox->ClickRow(1);
                          }
                          EXPECT_TRUE(f.OKBtn->isEnabled()) << name << keys;
                          // The chosen town is the row's index: row 0 by key, row 1 by click.
                          EXPECT_EQ(f.HospDepTown, f.rows[keys ? 0 : 1].index) << name << keys;
                          // Cancelled after each check, so nothing is ordered.
                          f.ElPopupButton1->click();
                          return f.result();
                      }),
                      1);
        }
    }

    // Cancel and Escape keep whatever independent-operations order was
    // pending; "OK" on a row replaces it.
    TCorps& k = Game->CrpsHQ[corps];
    Word town = 0;
    // Two pending orders, none and end-independent-operations, each tried with Cancel and with
    // Escape: four openings.
    for (Word pending : {Word{0}, kEndIndependentOpsOrder}) {
        for (bool escape : {false, true}) {
            k.TempNewSup = pending;
            With<ui::THospDepForm>("indep_ops", [&] { P().SepDepotBtn->click(); },
                                   [&](ui::THospDepForm& f) {
                                       f.DepotListBox->ClickRow(1);
                                       // The picked town, kept for the OK check after the loops.
                                       town = f.rows[1].index;
                                       if (escape) {
                                           PressEscape(f.DepotListBox);
                                       } else {
                                           f.ElPopupButton1->click();
                                       }
                                       return f.result();
                                   });
            // The pending order is as it was set before the opening.
            EXPECT_EQ(k.TempNewSup, pending) << escape;
        }
    }
    // Opened once more: row 1 with OK replaces the pending order with that town.
    With<ui::THospDepForm>("indep_ops", [&] { P().SepDepotBtn->click(); },
                           [&](ui::THospDepForm& f) {
                               f.DepotListBox->ClickRow(1);
                               f.OKBtn->click();
                               return f.result();
                           });
    // town is rows[1] from the last opening in the loop, the same row clicked here.
    EXPECT_EQ(k.TempNewSup, town);
}

// All three builds.
INSTANTIATE_TEST_SUITE_P(Builds, TownPickers,
                         ::testing::Values(BuildKind::Standard, BuildKind::LowRes, BuildKind::XP),
                         test::BuildParamName);

}  // namespace
}  // namespace talvar
