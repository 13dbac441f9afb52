/*
 * Shows one side's battle planning. The form sits over the main window's backdrop and fills itself
 * from PlanningFor(Side): command rating, rounds, starting forces, and either the attack or the
 * defence plan panel. Clicking a plan records it in Chosen, reports it through ChoosePlan, hides
 * both panels and shows the plan's summary and "Continue". Closing is refused until "Continue" is
 * visible. BattlePlanningPhase runs the form modally and then hands Chosen to FinishPlanning.
 */
#include "ui/dialogs/planning_dialog.h"

#include <QPalette>

#include "engine/records/globals.h"
#include "platform/colors.h"
#include "platform/modal.h"
#include "ui/window/announce.h"
#include "ui/pictures/fonts.h"
#include "ui/pictures/game_text.h"

namespace talvar::ui {

namespace colors = platform::colors;

namespace {

constexpr int kWidth = 612, kHeight = 492;
constexpr int kLeft = 19, kTop = 75;  // from the main window

platform::LabelEffect* WhiteLabel(QWidget* parent, int x, int y, int w, const QString& text = {}) {
    auto* l = new platform::LabelEffect(parent, x, y, w, 24, text);
    l->SetFont(TimesFont(19));
    l->SetFontColor(colors::White);
    return l;
}

}  // namespace

TBattlePlanningForm::TBattlePlanningForm(QWidget* mainWindow, const QImage& background, Word side)
    : Form(mainWindow, kWidth, kHeight, platform::FormBorder::None), Side(side) {
    SetCaption("Planning phase");
    SetColor(colors::Green);
    Back = PlaceWithBackdrop(this, mainWindow, background, kLeft, kTop);
    Back->setObjectName("Back");

    CmndPtsTxt = WhiteLabel(this, 246, 10, 250);
    NmbrRoundsTxt = WhiteLabel(this, 186, 42, 250);
    AttackPlanPanel = new platform::Panel(this, 16, 78, 291, 159, colors::Silver, platform::Bevel::Raised);
    DefendPlanPanel = new platform::Panel(this, 316, 76, 289, 163, colors::Silver, platform::Bevel::Raised);
    AttackPlanPanel->setVisible(false);
    DefendPlanPanel->setVisible(false);
    // Row i uses entry i of kAttackButtons (and kDefenceButtons below), so these member lists
    // follow the order of those tables.
    QRadioButton** attack[6] = {&FrontalAssaultCB, &FeintAttackCB, &HastyCB, &EscalatingCB, &ProbeCB, &MiniAtkCB};
    for (int i = 0; i < 6; ++i) *attack[i] = PlanRadio(AttackPlanPanel, i, kAttackButtons[i]);
    QRadioButton** defence[5] = {&DefendCB, &CounterAttackCB, &WithdrawCB, &DefendDepthCB, &MiniDfdCB};
    for (int i = 0; i < 5; ++i) *defence[i] = PlanRadio(DefendPlanPanel, i, kDefenceButtons[i]);
    Text1 = WhiteLabel(this, 298, 244, 300);
    Text2 = WhiteLabel(this, 20, 246, 260, "List of starting forces");
    StartForcesLB = new platform::ListBox(this, 10, 272, 589, 181, 15);
    StartForcesLB->setFont(FixedFont(12));
    StartForcesLB->setVisible(false);
    DoneDeployBtn = TealButton(this, 166, 458, 279, 27, "Continue", 15);
    DoneDeployBtn->setVisible(false);
    DoneDeployBtn->OnClick = [this] { DoneDeployBtnClick(); };

    const PlanningView v = PlanningFor(Side);
    CmndPtsTxt->SetText(GameText(v.commandRating));
    NmbrRoundsTxt->SetText(GameText(v.rounds));
    for (const std::string& line : v.forces) StartForcesLB->AddItem(GameText(line));
    // When continueAtOnce is set, the forces list is hidden and "Continue" is offered before any
    // plan is picked; otherwise it appears only after a plan click.
    StartForcesLB->setVisible(!v.continueAtOnce);
    if (v.continueAtOnce) DoneDeployBtn->setVisible(true);
    if (v.attacking) {
        AttackPlanPanel->setVisible(true);
        // A frontal assault may be refused for this battle; the palette set in PlanRadio greys it
        // out.
        FrontalAssaultCB->setEnabled(v.frontalAllowed);
    } else {
        DefendPlanPanel->setVisible(true);
    }
    MiniAtkCB->setVisible(v.miniaturesOffered);
    MiniDfdCB->setVisible(v.miniaturesOffered);
}

// Rows sit 26 px apart from y = 4, so the sixth attack row is at 134, inside the 159 px panel. The
// lambda captures the button by value, so it keeps its own copy of the PlanButton.
QRadioButton* TBattlePlanningForm::PlanRadio(platform::Panel* panel, int row, const PlanButton& button) {
    auto* r = new QRadioButton(QString::fromLatin1(button.caption), panel);
    r->setGeometry(8, 4 + row * 26, panel->width() - 16, 24);
    r->setFont(TimesFont(16));
    platform::SetTextColor(r, colors::Black);
    // A plan the side may not choose is greyed out.
    QPalette pal = r->palette();
    pal.setColor(QPalette::Disabled, QPalette::WindowText, colors::Gray);
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, colors::Gray);
    r->setPalette(pal);
    QObject::connect(r, &QRadioButton::clicked, [this, button] { PlanClick(button); });
    return r;
}

// Hiding both panels stops the plan from being changed once it has been clicked.
void TBattlePlanningForm::PlanClick(const PlanButton& button) {
    Chosen = button.plan;
    ChoosePlan(Side, button.plan);
    // A plan is chosen once.
    AttackPlanPanel->setVisible(false);
    DefendPlanPanel->setVisible(false);
    Text1->SetText(QString::fromLatin1(button.summary));
    DoneDeployBtn->setVisible(true);
}

void TBattlePlanningForm::DoneDeployBtnClick() { Close(platform::mrOk); }

// A reject (such as Escape) does nothing until "Continue" is visible, and then it acts as
// "Continue", closing with mrOk.
void TBattlePlanningForm::reject() {
    if (DoneDeployBtn->isVisible()) DoneDeployBtnClick();
}

void BattlePlanningPhase(QWidget* mainWindow, const QImage& background) {
    // No form is shown without a game, or when the current side is neither France nor the
    // Coalition.
    if (!Game || (CurSide != kFrance && CurSide != kCoalition)) return;
    TBattlePlanningForm form(mainWindow, background, CurSide);
    platform::ExecModal(form);
    // Runs after the modal loop ends, passing on the plan last clicked.
    FinishPlanning(CurSide, form.Chosen);
}

}  // namespace talvar::ui
