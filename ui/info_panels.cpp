/*
 * Builds and fills the main window's army, corps and division information panels. InfoPanels has
 * the window as its QObject parent. It creates captions, values, two-way bars, checkboxes and
 * button grids on panels the window already owns, along with the urgency and stance menu actions.
 * The window's own methods then choose which panel is visible and copy the conduct layer's panel
 * data into those widgets. The three unit panels return early without a game or InfoPanels, reset
 * PickMode to 0, and show their button panel only in orders mode.
 */
#include "ui/info_panels.h"

#include <QFontMetrics>
#include <QMenu>

#include "engine/globals.h"
#include "engine/order_entry.h"
#include "engine/view_globals.h"
#include "platform/colors.h"
#include "ui/fonts.h"
#include "ui/marengard.h"

namespace talvar::ui {

namespace colors = platform::colors;
using platform::GradientButton;
using platform::LabelEffect;
using platform::Panel;
using platform::TwoWayBar;

namespace {

// Each row starts 17 pixels below the last. Captions and values start 3 pixels into their row and
// bars start 6, so a 10-pixel bar sits centred on a 16-pixel label.
constexpr int kRowPitch = 17;

LabelEffect* Caption(QWidget* parent, int x, int row, int width, const QString& text) {
    auto* l = new LabelEffect(parent, x, 3 + row * kRowPitch, width, 16, text);
    l->SetFont(SansFont(11));
    l->SetFontColor(colors::Silver);
    l->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

LabelEffect* Value(QWidget* parent, int x, int row, int width, bool big = false) {
    auto* l = new LabelEffect(parent, x, 3 + row * kRowPitch, width, 16);
    l->SetFont(SansFont(big ? 13 : 11, true));
    l->SetFontColor(big ? colors::Yellow : colors::White);
    l->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

TwoWayBar* Bar(QWidget* parent, int x, int row, int width, int scale) {
    // The bar runs from 0 to scale. A scale of 0 is replaced later from the panel data, as with
    // the corps supply and stress bars.
    auto* b = new TwoWayBar(parent, x, 6 + row * kRowPitch, width, 10, 0, scale);
    b->SetForeColor(colors::Lime);
    b->SetBackColor(QColor(60, 60, 60));
    return b;
}

// Buttons in two columns of five rows inside a button panel.
GradientButton* Button(Panel* panel, int slot, const QString& caption, int columns = 2) {
    // With one column there are four rows instead, because the row count follows the column count,
    // not the number of buttons.
    const int rows = columns == 2 ? 5 : 4;
    // Widths share the panel less a 1-pixel border on each side and a 2-pixel gap between columns;
    // heights share it less the border, with a 1-pixel gap. A 200 by 100 panel with two columns
    // gives buttons 98 wide and 18 high.
    const int w = (panel->width() - 2 - (columns - 1) * 2) / columns;
    const int h = (panel->height() - 2) / rows - 1;
    // Slots fill down each column first: with five rows, slot 7 lands in column 1, row 2.
    const int col = slot / rows, row = slot % rows;
    auto* b = new GradientButton(panel, 1 + col * (w + 2), 1 + row * (h + 1), w, h, caption);
    // The longest captions get a smaller face so they fit their button.
    int size = 10;
    // The loop stops at 7 even if the caption still does not fit.
    while (size > 7 && QFontMetrics(SansFont(size, true)).horizontalAdvance(caption) > w - 4)
        --size;
    b->setFont(SansFont(size, true));
    b->SetColors(QColor(200, 170, 100), QColor(110, 75, 30));
    b->SetFontColor(colors::Black);
    return b;
}

QCheckBox* Check(QWidget* parent, int x, int y, int w, const QString& text) {
    auto* c = new QCheckBox(text, parent);
    c->setGeometry(x, y, w, 16);
    c->setFont(SansFont(11));
    platform::SetTextColor(c, colors::White);
    return c;
}

// A null word leaves the label's previous text in place rather than clearing it.
void SetWord(LabelEffect* l, const char* word) {
    if (word) l->SetText(QString::fromUtf8(word));
}

// The campaign's names are stored in the Latin-1 code page.
QString Q(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<int>(s.size())); }

}  // namespace

// Every build step reads panels or popups from the window, so the window must have created
// AHQPanel, the button panels and the popup menus before it constructs this object.
InfoPanels::InfoPanels(TMarengard& w) : QObject(&w), w_(w) {
    BuildArmyPanel();
    BuildCorpsPanel();
    BuildDivisionPanel();
    BuildMenus();
}

InfoPanels::~InfoPanels() { ResetOrderHooks(); }

void InfoPanels::BuildArmyPanel() {
    QWidget* p = w_.AHQPanel;
    // The leader's name, in the big yellow face, heads the panel; the other values stand at x 100
    // and 384, after their captions.
    ArmyText0 = Value(p, 6, 0, 240, true);
    Caption(p, 6, 1, 90, "Admin");
    ArmyText1 = Value(p, 100, 1, 140);
    Caption(p, 6, 2, 90, "LOC Operating");
    ArmyText2 = Value(p, 100, 2, 140);
    Caption(p, 6, 3, 90, "Replacements");
    ArmyText7 = Value(p, 100, 3, 140);
    SupplyControlText = Value(p, 6, 4, 200);
    Caption(p, 250, 0, 130, "Hospital");
    ArmyText3 = Value(p, 384, 0, 125);
    Caption(p, 250, 1, 130, "Opns Centre");
    ArmyText8 = Value(p, 384, 1, 125);
    Caption(p, 250, 2, 130, "Supplies at Opns Centre");
    ArmyText5 = Value(p, 384, 2, 125);
    AtWarTxt = Value(p, 250, 4, 200);
    // Aqua sets the war state apart from the white values.
    AtWarTxt->SetFontColor(colors::Aqua);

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
    // Ten slots fill the two five-row columns exactly.
    DeclareWarBtn = Button(b, 9, "Declare War");
}

void InfoPanels::BuildCorpsPanel() {
    QWidget* p = w_.CHQPanel;
    // c0, c1 and c2 are the left edges of the three columns. Within a column, the caption starts
    // at the edge, the value vx further in and the bar bx further in.
    const int c0 = 4, c1 = 174, c2 = 344, cw = 56, vx = 58, vw = 64, bx = 124, bw = 44;
    CorpsText0 = Value(p, c0, 0, 168, true);
    Caption(p, c0, 1, cw, "Depot");
    CorpsText1 = Value(p, c0 + vx, 1, 110);
    Caption(p, c0, 2, cw, "Supplies");
    CorpsText2 = Value(p, c0 + vx, 2, vw);
    CrpSupplyBar = Bar(p, c0 + bx, 2, bw, 0);
    Caption(p, c0, 3, cw, "Inf");
    CorpsText3 = Value(p, c0 + vx, 3, vw);
    Caption(p, c0, 4, cw, "Cav");
    CorpsText5 = Value(p, c0 + vx, 4, vw);

    Caption(p, c1, 0, cw, "Arty");
    CorpsText6 = Value(p, c1 + vx, 0, vw);
    Caption(p, c1, 1, cw, "Fatigue");
    CorpsText4 = Value(p, c1 + vx, 1, vw);
    // Fatigue and morale bars run to 12; the supply and stress bars take their scales from the
    // data each time the panel fills.
    CrpFatigueBar = Bar(p, c1 + bx, 1, bw, 12);
    Caption(p, c1, 2, cw, "Morale");
    CorpsText7 = Value(p, c1 + vx, 2, vw);
    CrpMoraleBar = Bar(p, c1 + bx, 2, bw, 12);
    Caption(p, c1, 3, cw, "Stress");
    CorpsText11 = Value(p, c1 + vx, 3, vw);
    CrpStressBar = Bar(p, c1 + bx, 3, bw, 0);
    Caption(p, c1, 4, cw, "Stragglers");
    CorpsText8 = Value(p, c1 + vx, 4, vw);

    Caption(p, c2, 0, cw, "Wounded");
    CorpsText10 = Value(p, c2 + vx, 0, 100);
    Caption(p, c2, 1, cw, "Objective");
    CorpsText9 = Value(p, c2 + vx, 1, 100);
    Caption(p, c2, 2, cw, "Retreat");
    CorpsText12 = Value(p, c2 + vx, 2, 100);
    Caption(p, c2, 3, cw, "Stance");
    CorpsText13 = Value(p, c2 + vx, 3, 100);
    // Both checkboxes sit at the y a fifth row (row 4) would use, under the column's captions.
    CorpsToTheGunsBox = Check(p, c2, 3 + 4 * kRowPitch, 90, "To the Guns");
    IndepCB = Check(p, c2 + 92, 3 + 4 * kRowPitch, 70, "Indep.");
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
    // The Guns checkbox takes the place the next button would have: Send Orders' rectangle moved
    // down one button height plus the 1-pixel gap.
    const QRect slot = CHQSendOrdersBtn->geometry().translated(0, CHQSendOrdersBtn->height() + 1);
    CHQToTheGunsBox = Check(b, slot.x() + 4, slot.y(), slot.width() - 4, "Guns");
}

void InfoPanels::BuildDivisionPanel() {
    QWidget* p = w_.BrigadePanel;
    // The division panel has two columns; row 0 holds only the title, 300 pixels wide across both.
    const int c0 = 4, c1 = 164, cw = 50, vx = 52, vw = 64, bx = 116, bw = 42;
    BrgdText15 = Value(p, c0, 0, 300, true);
    Caption(p, c0, 1, cw, "Quality");
    BrgdText2 = Value(p, c0 + vx, 1, vw);
    DvnQualityBar = Bar(p, c0 + bx, 1, bw, 5);
    Caption(p, c0, 2, cw, "Fatigue");
    BrgdText4 = Value(p, c0 + vx, 2, vw);
    DvnFatigueBar = Bar(p, c0 + bx, 2, bw, 12);
    Caption(p, c0, 3, cw, "Morale");
    Brgdtext7 = Value(p, c0 + vx, 3, vw);
    DvnMoraleBar = Bar(p, c0 + bx, 3, bw, 12);
    Caption(p, c1, 1, cw, "Supplies");
    BrgdText6 = Value(p, c1 + vx, 1, 90);
    Caption(p, c1, 2, cw, "Stance");
    BrgdText5 = Value(p, c1 + vx, 2, 96);
    Caption(p, c1, 3, cw, "Objective");
    ObjctvTxt1 = Value(p, c1 + vx, 3, 90);

    Panel* o = w_.DvnOrdersPanel;
    // The order buttons use one column, so four rows fill the orders panel.
    DvnObjBtn = Button(o, 0, "Set Objective", 1);
    DvnStanceBtn = Button(o, 1, "Set Stance", 1);
    MarchUrgencyBtn = Button(o, 2, "Set Urgency", 1);
    DvnSendOrdersBtn = Button(o, 3, "Send Orders", 1);
    Panel* b = w_.BrgdBtnPanel;
    DvnDetachBtn = Button(b, 0, "Detach", 1);
    DvnTransferBtn = Button(b, 1, "Transfer to Other HQ", 1);
}

void InfoPanels::BuildMenus() {
    // Each name's position in its array is also the index at which its action is kept in the
    // matching Items array.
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
    // A value outside the known range leaves every panel as it was.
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
    // Exactly one of the six main panels stays visible, or none for kPanelNone.
    for (Panel* p : panels) p->setVisible(p == show);
    ArmyBtnPanel->setVisible(kind == kPanelArmy);
    // The corps and division button panels are only hidden here; the orders dialogs below are what
    // show them.
    if (kind != kPanelCorps) CorpsBtnPanel->setVisible(false);
    if (kind != kPanelDivision) BrgdBtnPanel->setVisible(false);
    // The division orders panel is hidden on every switch; BrigadeOrdersDialog shows it again for
    // a selected division in orders mode.
    DvnOrdersPanel->setVisible(false);
    switch (kind) {
        case kPanelNone:
        case kPanelTownRows:
        case kPanelWagonRows: DisplayTextVisible(); break;
        case kPanelBattle:
        case kPanelCavalryAction:
            // In a battle the six text rows keep their visibility but are emptied.
            for (LabelEffect* l : {DisplayText11, DisplayText12, DisplayText13, DisplayText1,
                                   DisplayText2, DisplayText3})
                l->SetText({});
            break;
        default: DisplayTextInvisible(); break;
    }
    // The caption is reset on each switch to the corps panel, as long as the panels exist.
    if (kind == kPanelCorps && Info) Info->CHQRestBtn->SetCaption("Rest day");
}

void TMarengard::DisplayTextOff() {
    // Values show a dash and captions go blank, unlike DisplayTextVisible, which blanks both.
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
    if (!Game || !Info) return;
    ArmySelected = true;
    const ArmyPanelData d = ArmyPanelFor(SelArmy);
    InfoPanels& p = *Info;
    p.SupplyControlText->SetText(Q(d.supplyControl));
    p.AtWarTxt->SetText(Q(d.atWar));
    p.DeclareWarBtn->setVisible(d.declareWarVisible);
    p.AtWarTxt->setVisible(true);
    p.ArmyText0->SetText(Q(d.leader));
    p.ArmyText1->SetText(Q(d.admin));
    p.ArmyText2->SetText(Q(d.loc));
    p.ArmyText7->SetText(Q(d.replacements));
    p.ArmyText3->SetText(Q(d.hospital));
    p.ArmyText8->SetText(Q(d.opsCentre));
    // Without a communication centre there is no stock to show.
    p.ArmyText5->SetText(d.opsSuppliesShown ? Q(d.opsSupplies) : QString());
    // opsColour indexes this array, so it must be 0, 1 or 2, for red, navy or gray.
    const QColor colour[] = {colors::Red, colors::Navy, colors::Gray};
    p.ArmyText8->SetFontColor(colour[d.opsColour]);
    // The supply train and hospital buttons share one enable flag.
    p.AHQCallSplyBtn->setEnabled(d.supplyButtonsEnabled);
    p.AHQHospitalBtn->setEnabled(d.supplyButtonsEnabled);
    PickMode = 0;
    ArmyBtnPanel->setVisible(GameMode == kModeOrders);
}

void TMarengard::CorpsOrdersDialog() {
    if (!Game || !Info) return;
    InfoPanels& p = *Info;
    // The Guns checkbox, the stance items and the objective button are reset before the data is
    // read, so what an earlier corps set does not carry over.
    p.CHQToTheGunsBox->setChecked(false);
    for (QAction* a : p.CorpsStanceItems) a->setEnabled(true);
    p.CHQSetObjBtn->setEnabled(true);
    const CorpsPanelData d = CorpsPanelFor(SelCorps);
    p.CorpsText0->SetText(Q(d.leader));
    p.CorpsToTheGunsBox->setChecked(d.toTheGuns);
    p.IndepCB->setChecked(d.indep);
    p.CorpsText1->SetText(Q(d.depot));
    p.CorpsText2->SetText(Q(d.supplies));
    p.CrpSupplyBar->SetScale(d.supplyBar.scale);
    p.CrpSupplyBar->SetValue(d.supplyBar.value);
    p.CorpsText4->SetText(Q(d.fatigue));
    p.CrpFatigueBar->SetValue(d.fatigueBar.value);
    // Morale and stance go through SetWord, so a null word keeps the label's old text.
    SetWord(p.CorpsText7, d.morale);
    p.CrpMoraleBar->SetValue(d.moraleBar.value);
    p.CorpsText3->SetText(Q(d.infantry));
    p.CorpsText5->SetText(Q(d.cavalry));
    p.CorpsText6->SetText(Q(d.guns));
    p.CorpsText8->SetText(Q(d.stragglers));
    p.CorpsText10->SetText(Q(d.wounded));
    p.CorpsText11->SetText(Q(d.stress));
    p.CrpStressBar->SetScale(d.stressBar.scale);
    p.CrpStressBar->SetValue(d.stressBar.value);
    p.CorpsText9->SetText(Q(d.objective));
    p.CorpsText12->SetText(Q(d.retreat));
    SetWord(p.CorpsText13, d.stance);
    // Items 0 and 2 are made visible again on every fill; item 1 is not touched here.
    p.CorpsStanceItems[0]->setVisible(true);
    p.CorpsStanceItems[2]->setVisible(true);
    PickMode = 0;
    CorpsBtnPanel->setVisible(GameMode == kModeOrders);
}

void TMarengard::BrigadeOrdersDialog() {
    if (!Game || !Info) return;
    InfoPanels& p = *Info;
    const DivisionPanelData d = DivisionPanelFor(SelDvn);
    p.BrgdText15->SetText(Q(d.title));
    SetWord(p.BrgdText2, d.quality);
    p.DvnQualityBar->SetValue(d.qualityBar.value);
    SetWord(p.BrgdText4, d.fatigue);
    p.DvnFatigueBar->SetValue(d.fatigueBar.value);
    p.BrgdText6->SetText(Q(d.supplies));
    SetWord(p.Brgdtext7, d.morale);
    p.DvnMoraleBar->SetValue(d.moraleBar.value);
    SetWord(p.BrgdText5, d.stance);
    p.ObjctvTxt1->SetText(Q(d.objective));
    p.ObjctvTxt1->setVisible(d.objectiveShown);
    // The transfer, orders and detach controls appear only in orders mode with a division
    // selected; otherwise they keep whatever visibility they had.
    if (GameMode == kModeOrders && DvnSelected) {
        p.DvnTransferBtn->setVisible(true);
        DvnOrdersPanel->setVisible(true);
        // Detached is read only for division numbers 1 to 105; any other SelDvn shows "Detach".
        const bool detached = SelDvn >= 1 && SelDvn <= 105 && Game->Dvn[SelDvn].Detached;
        p.DvnDetachBtn->SetCaption(detached ? "Reattach" : "Detach");
        p.DvnDetachBtn->setVisible(true);
    }
    PickMode = 0;
    BrgdBtnPanel->setVisible(GameMode == kModeOrders);
}

void TMarengard::CityDisplay() {
    if (!Game) return;
    // TownRowsFor supplies the three caption and value rows, and the loop copies them in row
    // order.
    const RowTexts r = TownRowsFor(SelCity);
    LabelEffect* labels[] = {DisplayText11, DisplayText12, DisplayText13};
    LabelEffect* values[] = {DisplayText1, DisplayText2, DisplayText3};
    for (int i = 0; i < 3; ++i) {
        labels[i]->SetText(Q(r.label[i]));
        values[i]->SetText(Q(r.value[i]));
    }
}

void TMarengard::SupplyDisplay(int wagon) {
    if (!Game) return;
    // The wagon is stored as the selection and then passed to WagonRowsFor; the int is narrowed to
    // Word on the way.
    SelWagon = static_cast<Word>(wagon);
    const RowTexts r = WagonRowsFor(SelWagon);
    LabelEffect* labels[] = {DisplayText11, DisplayText12, DisplayText13};
    LabelEffect* values[] = {DisplayText1, DisplayText2, DisplayText3};
    for (int i = 0; i < 3; ++i) {
        labels[i]->SetText(Q(r.label[i]));
        values[i]->SetText(Q(r.value[i]));
    }
}

}  // namespace talvar::ui
