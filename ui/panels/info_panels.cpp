/*
 * Builds the army, corps and division panels of the main window, with their button panels and
 * order menus. It also holds TMarengard's methods that switch between the bottom panels and fill
 * them. The InfoPanels constructor lays everything out once and picks narrower layouts for the
 * low-resolution build. Each dialog or display method then fetches a data record for the selected
 * army, corps, division, town or wagon and copies its texts into the stored labels, bars and check
 * boxes. SetDisplayPanel shows one panel and hides the rest; the button panels appear only in
 * orders mode.
 */
#include "ui/panels/info_panels.h"

#include <QMenu>

#include "engine/records/build_profile.h"
#include "engine/records/globals.h"
#include "conduct/order_entry.h"
#include "engine/records/view_globals.h"
#include "platform/colors.h"
#include "ui/pictures/fonts.h"
#include "ui/pictures/game_text.h"
#include "ui/window/marengard.h"
#include "ui/panels/panel_parts.h"

namespace talvar::ui {

namespace colors = platform::colors;
using platform::GradientButton;
using platform::LabelEffect;
using platform::Panel;
using platform::TwoWayBar;

namespace {

// Rows of the army and corps panels, and of the standard division panel,
// on the parchment ground.
constexpr PanelLayout kPanel{3, 17, 16, false, PanelGround::Parchment};

// A bar beside the value of the row whose labels start at y.
TwoWayBar* Bar(QWidget* parent, int x, int y, int width, int scale) {
    // The bar sits 3 pixels below the row's top and is 10 pixels high, drawn lime on dark grey.
    // The caller's scale is passed through unchanged.
    auto* b = new TwoWayBar(parent, x, y + 3, width, 10, 0, scale);
    b->SetForeColor(colors::Lime);
    b->SetBackColor(QColor(60, 60, 60));
    return b;
}

// A column of caption, value and bar: where the caption starts, how wide it
// is, and the value's and the bar's offsets and widths from the column's left.
struct Column {
    // The valueX and barX fields are offsets from x, not absolute positions, so one set of offsets
    // can serve columns at different places.
    int x, captionWidth, valueX, valueWidth, barX, barWidth;
};

// Buttons in two columns of five rows inside a button panel.
GradientButton* Button(Panel* panel, int slot, const QString& caption, int columns = 2) {
    // Two columns give five rows and any other count gives four. For example, a panel 220 wide
    // with two columns gives buttons (220-2-2)/2 = 108 wide, and slot 7 lands in column 7/5 = 1,
    // row 7%5 = 2.
    const int rows = columns == 2 ? 5 : 4;
    const int w = (panel->width() - 2 - (columns - 1) * 2) / columns;
    const int h = (panel->height() - 2) / rows - 1;
    const int col = slot / rows, row = slot % rows;
    // The longest captions get a smaller face so they fit their button.
    return PanelButton(panel, 1 + col * (w + 2), 1 + row * (h + 1), w, h, caption, 10);
}

// A check box in the ink of its ground: black on the parchment, white on a
// button panel. Its box is white with a black tick either way.
QCheckBox* Check(QWidget* parent, int x, int y, int w, const QString& text, PanelGround ground) {
    auto* c = new QCheckBox(text, parent);
    c->setGeometry(x, y, w, 16);
    c->setFont(SansFont(11));
    platform::SetTextColor(c, ground == PanelGround::Parchment ? colors::Black : colors::White);
    // The box's palette is set after the ink colour, so the box stays white with a black tick on
    // both grounds.
    QPalette box = c->palette();
    box.setColor(QPalette::Base, colors::White);
    box.setColor(QPalette::Text, colors::Black);
    c->setPalette(box);
    return c;
}

void SetWord(LabelEffect* l, const char* word) {
    // A null word leaves the label's previous text in place instead of clearing it.
    if (word) l->SetText(GameText(word));
}

}  // namespace

// The menus are filled after the panels, from popups that the window already owns.
InfoPanels::InfoPanels(TMarengard& w) : QObject(&w), w_(w) {
    BuildArmyPanel();
    BuildCorpsPanel();
    BuildDivisionPanel();
    BuildMenus();
}

InfoPanels::~InfoPanels() { ResetOrderHooks(); }

// The low-resolution layouts are chosen from the window's build profile.
bool InfoPanels::LowRes() const { return w_.profile().kind == BuildKind::LowRes; }

void InfoPanels::BuildArmyPanel() {
    QWidget* p = w_.AHQPanel;
    // Left the leader and the army's numbers, right its hospital and
    // operations centre. The low-resolution build narrows both columns so
    // they end before the button panel.
    const bool lo = LowRes();
    // On the low-resolution build the left column ends at 4+128 = 132, just before the right
    // column starts at 134.
    const Column left = lo ? Column{4, 78, 78, 50, 0, 0} : Column{6, 90, 94, 140, 0, 0};
    const Column right = lo ? Column{134, 124, 124, 104, 0, 0} : Column{250, 130, 134, 125, 0, 0};
    const int leftWidth = lo ? 128 : 240, rightWidth = lo ? 120 : 200;
    ArmyText0 = kPanel.Value(p, left.x, kPanel.Row(0), leftWidth, true);
    kPanel.Caption(p, left.x, kPanel.Row(1), left.captionWidth, "Admin");
    ArmyText1 = kPanel.Value(p, left.x + left.valueX, kPanel.Row(1), left.valueWidth);
    kPanel.Caption(p, left.x, kPanel.Row(2), left.captionWidth, "LOC Operating");
    ArmyText2 = kPanel.Value(p, left.x + left.valueX, kPanel.Row(2), left.valueWidth);
    kPanel.Caption(p, left.x, kPanel.Row(3), left.captionWidth, "Replacements");
    ArmyText7 = kPanel.Value(p, left.x + left.valueX, kPanel.Row(3), left.valueWidth);
    // The supply-control line spans the column from its left edge and has no caption.
    SupplyControlText = kPanel.Value(p, left.x, kPanel.Row(4), lo ? leftWidth : 200);
    kPanel.Caption(p, right.x, kPanel.Row(0), right.captionWidth, "Hospital");
    ArmyText3 = kPanel.Value(p, right.x + right.valueX, kPanel.Row(0), right.valueWidth);
    kPanel.Caption(p, right.x, kPanel.Row(1), right.captionWidth, "Opns Centre");
    ArmyText8 = kPanel.Value(p, right.x + right.valueX, kPanel.Row(1), right.valueWidth);
    kPanel.Caption(p, right.x, kPanel.Row(2), right.captionWidth, "Supplies at Opns Centre");
    ArmyText5 = kPanel.Value(p, right.x + right.valueX, kPanel.Row(2), right.valueWidth);
    AtWarTxt = kPanel.Value(p, right.x, kPanel.Row(4), rightWidth);
    AtWarTxt->SetFontColor(QColor(0, 96, 96));  // a dark teal

    // Ten slots in two columns of five rows: slots 0 to 4 fill the left column and 5 to 9 fill the
    // right.
    Panel* b = w_.ArmyBtnPanel;
    AHQSetObjBtn = Button(b, 0, "Set Objective");
    AHQCallSplyBtn = Button(b, 1, "Supply Train");
    AHQHospitalBtn = Button(b, 2, "Setup Hospital");
    AHQBurnDepotBtn = Button(b, 3, "Burn Depot");
    AHQSetLOCBtn = Button(b, 4, "Set Line of Comm Head");
    AttachToCorpsBtn = Button(b, 5, "Attach to Corps");
    SupplyControlBtn = Button(b, 6, "Supply Control");
    IntelligenceReportBtn = Button(b, 7, "Intelligence Report");
    SituationReportBtn = Button(b, 8, "Situation Report");
    DeclareWarBtn = Button(b, 9, "Declare War");
}

void InfoPanels::BuildCorpsPanel() {
    QWidget* p = w_.CHQPanel;
    // Three columns of five rows. The standard build groups depot, supplies
    // and strengths, then fatigue, morale and stress, then the orders; the
    // low-resolution build, narrower, groups the barred rows, the numbers,
    // and the names and orders, so the wide values share a column.
    const bool lo = LowRes();
    // Each item gives a row's column (an index into cols) and its row within that column.
    struct Item {
        int column, row;
    };
    Column cols[3];
    Item leader, depot, supplies, inf, cav, arty, fatigue, morale, stress, stragglers, wounded,
        objective, retreat, stance, checks;
    int leaderWidth, depotWidth;
    if (lo) {
        // Only the first low-resolution column has room for bars. A barWidth of 0 marks a column
        // without them.
        cols[0] = {2, 46, 46, 56, 103, 22};
        cols[1] = {128, 54, 54, 36, 0, 0};
        cols[2] = {219, 50, 50, 94, 0, 0};
        leader = {0, 0}, supplies = {0, 1}, fatigue = {0, 2}, morale = {0, 3}, stress = {0, 4};
        inf = {1, 0}, cav = {1, 1}, arty = {1, 2}, stragglers = {1, 3}, wounded = {1, 4};
        depot = {2, 0}, objective = {2, 1}, retreat = {2, 2}, stance = {2, 3}, checks = {2, 4};
        leaderWidth = 126;
        // On the low-resolution build the depot value takes the third column's full value width,
        // 94.
        depotWidth = cols[2].valueWidth;
    } else {
        cols[0] = {4, 56, 58, 64, 124, 44};
        cols[1] = {174, 56, 58, 64, 124, 44};
        cols[2] = {344, 56, 58, 100, 0, 0};
        leader = {0, 0}, depot = {0, 1}, supplies = {0, 2}, inf = {0, 3}, cav = {0, 4};
        arty = {1, 0}, fatigue = {1, 1}, morale = {1, 2}, stress = {1, 3}, stragglers = {1, 4};
        wounded = {2, 0}, objective = {2, 1}, retreat = {2, 2}, stance = {2, 3}, checks = {2, 4};
        leaderWidth = 168;
        depotWidth = 110;
    }
    // A width of 0 means the value uses its column's default width.
    auto value = [&](Item at, const QString& caption, int width = 0) {
        const Column& c = cols[at.column];
        kPanel.Caption(p, c.x, kPanel.Row(at.row), c.captionWidth, caption);
        return kPanel.Value(p, c.x + c.valueX, kPanel.Row(at.row), width > 0 ? width : c.valueWidth);
    };
    auto bar = [&](Item at, int scale) {
        const Column& c = cols[at.column];
        return Bar(p, c.x + c.barX, kPanel.Row(at.row), c.barWidth, scale);
    };
    // The leader's name has no caption and starts at the column's own left edge.
    CorpsText0 = kPanel.Value(p, cols[leader.column].x, kPanel.Row(leader.row), leaderWidth, true);
    CorpsText1 = value(depot, "Depot", depotWidth);
    CorpsText2 = value(supplies, "Supplies");
    // The supply and stress bars are built with scale 0. CorpsOrdersDialog sets their scale from
    // the data each time.
    CrpSupplyBar = bar(supplies, 0);
    CorpsText3 = value(inf, "Inf");
    CorpsText5 = value(cav, "Cav");
    CorpsText6 = value(arty, "Arty");
    CorpsText4 = value(fatigue, "Fatigue");
    CrpFatigueBar = bar(fatigue, 12);
    CorpsText7 = value(morale, "Morale");
    CrpMoraleBar = bar(morale, 12);
    CorpsText11 = value(stress, "Stress");
    CrpStressBar = bar(stress, 0);
    CorpsText8 = value(stragglers, "Stragglers");
    CorpsText10 = value(wounded, "Wounded");
    CorpsText9 = value(objective, "Objective");
    CorpsText12 = value(retreat, "Retreat");
    CorpsText13 = value(stance, "Stance");
    // Both check boxes share the checks slot; the second is offset to the right of the first.
    const int cx = cols[checks.column].x, cy = kPanel.Row(checks.row);
    CorpsToTheGunsBox = Check(p, cx, cy, lo ? 85 : 90, "To the Guns", PanelGround::Parchment);
    IndepCB = Check(p, cx + (lo ? 86 : 92), cy, lo ? 57 : 70, "Indep.", PanelGround::Parchment);
    // Display only: they show the corps' state and take no clicks.
    CorpsToTheGunsBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    IndepCB->setAttribute(Qt::WA_TransparentForMouseEvents);
    CorpsToTheGunsBox->setFocusPolicy(Qt::NoFocus);
    IndepCB->setFocusPolicy(Qt::NoFocus);

    Panel* b = w_.CorpsBtnPanel;
    CHQSetObjBtn = Button(b, 0, "Objective");
    CHQSetRetreatBtn = Button(b, 1, "Retreat Point");
    CHQRestBtn = Button(b, 2, "Rest Day");
    ViewUnitsBtn = Button(b, 3, "View Units");
    SepDepotBtn = Button(b, 4, "Indep Ops");
    CorpsStanceBtn = Button(b, 5, "Stance");
    CorpsUrgencyBtn = Button(b, 6, "Urgency");
    CHQSendOrdersBtn = Button(b, 7, "Send Orders");
    // The Guns box takes the slot just below Send Orders. It moves down by the button height plus
    // 1, the same row pitch Button uses, so it fills the ninth slot's place.
    const QRect slot = CHQSendOrdersBtn->geometry().translated(0, CHQSendOrdersBtn->height() + 1);
    CHQToTheGunsBox = Check(b, slot.x() + 4, slot.y(), slot.width() - 4, "Guns", PanelGround::Dark);
}

void InfoPanels::BuildDivisionPanel() {
    QWidget* p = w_.BrigadePanel;
    // The name row, then quality, fatigue and morale, each with its bar.
    const auto barredRows = [&](int c0, int nameW, int cw, int vx, int vw, int bx, int bw) {
        BrgdText15 = kPanel.Value(p, c0, kPanel.Row(0), nameW, true);
        kPanel.Caption(p, c0, kPanel.Row(1), cw, "Quality");
        BrgdText2 = kPanel.Value(p, c0 + vx, kPanel.Row(1), vw);
        DvnQualityBar = Bar(p, c0 + bx, kPanel.Row(1), bw, 5);
        kPanel.Caption(p, c0, kPanel.Row(2), cw, "Fatigue");
        BrgdText4 = kPanel.Value(p, c0 + vx, kPanel.Row(2), vw);
        DvnFatigueBar = Bar(p, c0 + bx, kPanel.Row(2), bw, 12);
        kPanel.Caption(p, c0, kPanel.Row(3), cw, "Morale");
        Brgdtext7 = kPanel.Value(p, c0 + vx, kPanel.Row(3), vw);
        DvnMoraleBar = Bar(p, c0 + bx, kPanel.Row(3), bw, 12);
    };
    if (LowRes()) {
        // Only the room left of the orders panel: the barred rows with
        // supplies and objective beside them, the stance below.
        const int c0 = 3, cw = 46, vx = 46, vw = 60, bx = 108, bw = 40, c1 = 154, cw1 = 52;
        barredRows(c0, 236, cw, vx, vw, bx, bw);
        kPanel.Caption(p, c0, kPanel.Row(4), cw, "Stance");
        BrgdText5 = kPanel.Value(p, c0 + vx, kPanel.Row(4), 100);
        // The second low-resolution column holds supplies and objective beside the first two
        // barred rows.
        kPanel.Caption(p, c1, kPanel.Row(1), cw1, "Supplies");
        BrgdText6 = kPanel.Value(p, c1 + cw1, kPanel.Row(1), 36);
        kPanel.Caption(p, c1, kPanel.Row(2), cw1, "Objective");
        ObjctvTxt1 = kPanel.Value(p, c1 + cw1, kPanel.Row(2), 36);
    } else {
        const int c0 = 4, c1 = 164, cw = 50, vx = 52, vw = 64, bx = 116, bw = 42;
        barredRows(c0, 300, cw, vx, vw, bx, bw);
        // The second column ends before the orders panel.
        kPanel.Caption(p, c1, kPanel.Row(1), cw, "Supplies");
        BrgdText6 = kPanel.Value(p, c1 + vx, kPanel.Row(1), 90);
        kPanel.Caption(p, c1, kPanel.Row(2), cw, "Stance");
        BrgdText5 = kPanel.Value(p, c1 + vx, kPanel.Row(2), 94);
        kPanel.Caption(p, c1, kPanel.Row(3), cw, "Objective");
        ObjctvTxt1 = kPanel.Value(p, c1 + vx, kPanel.Row(3), 90);
    }

    Panel* o = w_.DvnOrdersPanel;
    // With one column, Button makes four rows, so these four orders fill the orders panel.
    DvnObjBtn = Button(o, 0, "Set Objective", 1);
    DvnStanceBtn = Button(o, 1, "Set Stance", 1);
    MarchUrgencyBtn = Button(o, 2, "Set Urgency", 1);
    DvnSendOrdersBtn = Button(o, 3, "Send Orders", 1);
    Panel* b = w_.BrgdBtnPanel;
    // Only two of this panel's four single-column rows are used.
    DvnDetachBtn = Button(b, 0, "Detach", 1);
    DvnTransferBtn = Button(b, 1, "Transfer to Other HQ", 1);
}

void InfoPanels::BuildMenus() {
    // Each menu action's index matches its caption's place in these arrays. Code that reads
    // CorpsUrgencyItems[i] or DvnStanceItems[i] relies on that order.
    const char* urgency[] = {"Cautious", "Slow", "Regular", "Quick", "Forced"};
    for (int i = 0; i < 5; ++i) {
        CorpsUrgencyItems[i] = w_.MarchPopup->addAction(urgency[i]);
        DvnUrgencyItems[i] = w_.DvnMarchPopup->addAction(urgency[i]);
    }
    const char* corpsStance[] = {"Fallback", "Hold", "Engage"};
    for (int i = 0; i < 3; ++i) CorpsStanceItems[i] = w_.CorpsStancePopup->addAction(corpsStance[i]);
    const char* dvnStance[] = {"Fallback", "Defend", "Engage/Screen", "Blow Bridge",
                               "Build Bridge"};
    for (int i = 0; i < 5; ++i) DvnStanceItems[i] = w_.DvnStancePopup->addAction(dvnStance[i]);
}

// --- Panel switching ------------------------------------------------------

void TMarengard::SetDisplayPanel(int kind) {
    // A kind outside the known range returns at once and leaves every panel as it was.
    if (kind < kPanelNone || kind > kPanelCavalryAction) return;
    Panel* panels[] = {DisplayPanel, AHQPanel, CHQPanel, BrigadePanel, BattlePanel, CavBtlPanel};
    Panel* show = nullptr;
    switch (kind) {
        case kPanelArmy: show = AHQPanel; break;
        case kPanelCorps: show = CHQPanel; break;
        case kPanelDivision: show = BrigadePanel; break;
        case kPanelTownRows:
        case kPanelWagonRows: show = DisplayPanel; break;
        case kPanelBattle: show = BattlePanel; break;
        case kPanelCavalryAction: show = CavBtlPanel; break;
        default: break;
    }
    // At most one of these panels is shown. For kPanelNone, show stays null and all of them are
    // hidden.
    for (Panel* p : panels) p->setVisible(p == show);
    // The playback memo is only hidden here. For the battle panel its visibility is left
    // unchanged.
    if (kind != kPanelBattle) BattlePlaybackMemo->setVisible(false);
    // The army buttons are set both ways here. The corps and division button panels are only
    // hidden here; their dialogs show them in orders mode.
    ArmyBtnPanel->setVisible(kind == kPanelArmy);
    if (kind != kPanelCorps) CorpsBtnPanel->setVisible(false);
    if (kind != kPanelDivision) BrgdBtnPanel->setVisible(false);
    // The orders panel is always hidden on a switch. BrigadeOrdersDialog shows it again for a
    // selected division in orders mode.
    DvnOrdersPanel->setVisible(false);
    // For none, town rows and wagon rows, the rows are shown and cleared. For the battle panels
    // they are cleared but keep their visibility. For army, corps and division they are hidden.
    switch (kind) {
        case kPanelNone:
        case kPanelTownRows:
        case kPanelWagonRows: DisplayTextVisible(); break;
        case kPanelBattle:
        case kPanelCavalryAction:
            for (LabelEffect* l : {DisplayText11, DisplayText12, DisplayText13, DisplayText1,
                                   DisplayText2, DisplayText3})
                l->SetText({});
            break;
        default: DisplayTextInvisible(); break;
    }
    // Each time the corps panel is shown, the rest button gets this caption back, which differs in
    // case from the one it was built with.
    if (kind == kPanelCorps && Info) Info->CHQRestBtn->SetCaption("Rest day");
}

void TMarengard::DisplayTextOff() {
    // Each value shows a dash and each caption is blank.
    for (LabelEffect* l : {DisplayText1, DisplayText2, DisplayText3}) l->SetText("-");
    for (LabelEffect* l : {DisplayText11, DisplayText12, DisplayText13}) l->SetText({});
}

void TMarengard::DisplayTextInvisible() {
    for (LabelEffect* l :
         {DisplayText11, DisplayText12, DisplayText13, DisplayText1, DisplayText2, DisplayText3})
        l->setVisible(false);
}

void TMarengard::DisplayTextVisible() {
    for (LabelEffect* l :
         {DisplayText11, DisplayText12, DisplayText13, DisplayText1, DisplayText2, DisplayText3}) {
        l->setVisible(true);
        l->SetText({});
    }
}

// --- The panels -------------------------------------------------------------

void TMarengard::ArmyOrdersDialog() {
    // Without a game or built panels there is nothing to fill, and the selection flag is left
    // unset.
    if (!Game || !Info) return;
    ArmySelected = true;
    const ArmyPanelData d = ArmyPanelFor(SelArmy);
    InfoPanels& p = *Info;
    p.SupplyControlText->SetText(GameText(d.supplyControl));
    p.AtWarTxt->SetText(GameText(d.atWar));
    p.DeclareWarBtn->setVisible(d.declareWarVisible);
    p.AtWarTxt->setVisible(true);
    p.ArmyText0->SetText(GameText(d.leader));
    p.ArmyText1->SetText(GameText(d.admin));
    p.ArmyText2->SetText(GameText(d.loc));
    p.ArmyText7->SetText(GameText(d.replacements));
    p.ArmyText3->SetText(GameText(d.hospital));
    p.ArmyText8->SetText(GameText(d.opsCentre));
    // Without a communication centre there is no stock to show.
    p.ArmyText5->SetText(d.opsSuppliesShown ? GameText(d.opsSupplies) : QString());
    // d.opsColour indexes this array: 0 is red, 1 navy, 2 grey. It must be one of those three.
    const QColor colour[] = {colors::Red, colors::Navy, colors::Gray};
    p.ArmyText8->SetFontColor(colour[d.opsColour]);
    p.AHQCallSplyBtn->setEnabled(d.supplyButtonsEnabled);
    p.AHQHospitalBtn->setEnabled(d.supplyButtonsEnabled);
    PickMode = 0;
    // The army buttons appear only while orders are being given.
    ArmyBtnPanel->setVisible(GameMode == kModeOrders);
}

void TMarengard::CorpsOrdersDialog() {
    if (!Game || !Info) return;
    InfoPanels& p = *Info;
    // The Guns box, the stance items and the objective button are put back to their defaults
    // before the selected corps is read, so no state from an earlier corps remains.
    p.CHQToTheGunsBox->setChecked(false);
    for (QAction* a : p.CorpsStanceItems) a->setEnabled(true);
    p.CHQSetObjBtn->setEnabled(true);
    const CorpsPanelData d = CorpsPanelFor(SelCorps);
    p.CorpsText0->SetText(GameText(d.leader));
    p.CorpsToTheGunsBox->setChecked(d.toTheGuns);
    p.IndepCB->setChecked(d.indep);
    p.CorpsText1->SetText(GameText(d.depot));
    p.CorpsText2->SetText(GameText(d.supplies));
    // The scale is set before the value, so the value is drawn against this corps' scale.
    p.CrpSupplyBar->SetScale(d.supplyBar.scale);
    p.CrpSupplyBar->SetValue(d.supplyBar.value);
    p.CorpsText4->SetText(GameText(d.fatigue));
    p.CrpFatigueBar->SetValue(d.fatigueBar.value);
    // A null morale or stance word keeps the label's previous text.
    SetWord(p.CorpsText7, d.morale);
    p.CrpMoraleBar->SetValue(d.moraleBar.value);
    p.CorpsText3->SetText(GameText(d.infantry));
    p.CorpsText5->SetText(GameText(d.cavalry));
    p.CorpsText6->SetText(GameText(d.guns));
    p.CorpsText8->SetText(GameText(d.stragglers));
    p.CorpsText10->SetText(GameText(d.wounded));
    p.CorpsText11->SetText(GameText(d.stress));
    p.CrpStressBar->SetScale(d.stressBar.scale);
    p.CrpStressBar->SetValue(d.stressBar.value);
    p.CorpsText9->SetText(GameText(d.objective));
    p.CorpsText12->SetText(GameText(d.retreat));
    SetWord(p.CorpsText13, d.stance);
    // Items 0 and 2, Fallback and Engage, are made visible again each time the panel is filled.
    p.CorpsStanceItems[0]->setVisible(true);
    p.CorpsStanceItems[2]->setVisible(true);
    PickMode = 0;
    CorpsBtnPanel->setVisible(GameMode == kModeOrders);
}

void TMarengard::BrigadeOrdersDialog() {
    if (!Game || !Info) return;
    InfoPanels& p = *Info;
    const DivisionPanelData d = DivisionPanelFor(SelDvn);
    p.BrgdText15->SetText(GameText(d.title));
    SetWord(p.BrgdText2, d.quality);
    p.DvnQualityBar->SetValue(d.qualityBar.value);
    SetWord(p.BrgdText4, d.fatigue);
    p.DvnFatigueBar->SetValue(d.fatigueBar.value);
    p.BrgdText6->SetText(GameText(d.supplies));
    SetWord(p.Brgdtext7, d.morale);
    p.DvnMoraleBar->SetValue(d.moraleBar.value);
    SetWord(p.BrgdText5, d.stance);
    p.ObjctvTxt1->SetText(GameText(d.objective));
    p.ObjctvTxt1->setVisible(d.objectiveShown);
    // The transfer and detach buttons and the orders panel appear only in orders mode with a
    // division selected.
    if (GameMode == kModeOrders && DvnSelected) {
        p.DvnTransferBtn->setVisible(true);
        DvnOrdersPanel->setVisible(true);
        // SelDvn is checked to lie in 1..105 before Game->Dvn is indexed. Outside that range the
        // caption reads "Detach".
        const bool detached = SelDvn >= 1 && SelDvn <= 105 && Game->Dvn[SelDvn].Detached;
        p.DvnDetachBtn->SetCaption(detached ? "Reattach" : "Detach");
        p.DvnDetachBtn->setVisible(true);
    }
    PickMode = 0;
    BrgdBtnPanel->setVisible(GameMode == kModeOrders);
}

void TMarengard::CityDisplay() {
    if (!Game) return;
    // Three rows of caption and value, filled in order from the selected town's texts.
    const RowTexts r = TownRowsFor(SelCity);
    LabelEffect* labels[] = {DisplayText11, DisplayText12, DisplayText13};
    LabelEffect* values[] = {DisplayText1, DisplayText2, DisplayText3};
    for (int i = 0; i < 3; ++i) {
        labels[i]->SetText(GameText(r.label[i]));
        values[i]->SetText(GameText(r.value[i]));
    }
}

void TMarengard::SupplyDisplay(int wagon) {
    if (!Game) return;
    // The wagon number is stored as the current selection before its rows are fetched. The int is
    // narrowed to Word.
    SelWagon = static_cast<Word>(wagon);
    const RowTexts r = WagonRowsFor(SelWagon);
    LabelEffect* labels[] = {DisplayText11, DisplayText12, DisplayText13};
    LabelEffect* values[] = {DisplayText1, DisplayText2, DisplayText3};
    for (int i = 0; i < 3; ++i) {
        labels[i]->SetText(GameText(r.label[i]));
        values[i]->SetText(GameText(r.value[i]));
    }
}

}  // namespace talvar::ui
