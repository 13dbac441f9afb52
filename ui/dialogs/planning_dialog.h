// The battle planning dialog: the viewing side's command rating, the rounds
// of the battle, its list of starting forces and either the attack or the
// defence plans. A plan is chosen once; "Continue" then closes the dialog.
#pragma once

#include <QImage>
#include <QRadioButton>

#include <vector>

#include "conduct/planning.h"
#include "platform/buttons.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/labels.h"
#include "platform/panels.h"

namespace talvar::ui {

class TBattlePlanningForm : public platform::Form {
public:
    // `mainWindow` places the dialog; `background` is darkened under it.
    TBattlePlanningForm(QWidget* mainWindow, const QImage& background, Word side);

    platform::ImageBox* Back;
    platform::LabelEffect *CmndPtsTxt, *NmbrRoundsTxt, *Text1, *Text2;
    platform::Panel *AttackPlanPanel, *DefendPlanPanel;
    QRadioButton *FrontalAssaultCB, *FeintAttackCB, *HastyCB, *EscalatingCB, *ProbeCB, *MiniAtkCB;
    QRadioButton *DefendCB, *CounterAttackCB, *WithdrawCB, *DefendDepthCB, *MiniDfdCB;
    platform::ListBox* StartForcesLB;
    platform::GradientButton* DoneDeployBtn;

    Word Side;
    Word Chosen = 0;  // the plan clicked, 0 none

    // A plan button's click.
    void PlanClick(const PlanButton& button);
    // "Continue": the only way out.
    void DoneDeployBtnClick();
    // Escape and the close box do what "Continue" does, once it is offered.
    void reject() override;

private:
    QRadioButton* PlanRadio(platform::Panel* panel, int row, const PlanButton& button);
};

// Shows the dialog for the viewing side of the battle CurBattle and leaves
// its choice in the slot.
void BattlePlanningPhase(QWidget* mainWindow, const QImage& background);

}  // namespace talvar::ui
