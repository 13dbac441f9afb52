// The two battle panels at the bottom of the main window: the battle panel
// (both sides of a pitched battle with their commanders, strengths and
// losses, and "Continue" to plan and fight it) and the cavalry-action panel
// (both sides' cavalry, its losses and the modifiers of the clash, and
// "Continue" to go on).
#pragma once

#include <QObject>

#include "engine/records/window.h"
#include "platform/buttons.h"
#include "platform/labels.h"
#include "platform/panels.h"

namespace talvar::ui {

class TMarengard;

class BattlePanels : public QObject {
public:
    explicit BattlePanels(TMarengard& w);

    // --- Battle panel (BattlePanel) ----------------------------------------
    platform::LabelEffect *SideLbl1, *SideLbl2;
    // [column: 0 Inf, 1 Cav, 2 Arty]
    platform::LabelEffect *StrLbl1[3], *StrLbl2[3], *LostLbl1[3], *LostLbl2[3];
    platform::GradientButton* SelectBattleTypeBtn;

    // --- Cavalry-action panel (CavBtlPanel) --------------------------------
    platform::LabelEffect *CavBtlTxt1, *CavBtlTxt2;
    platform::LabelEffect *CavBtlSd1Str, *CavBtlSd1Lost, *CavBtlQualLbl1, *CavBtlMrlLbl1,
        *CavBtlFtgLbl1;
    platform::LabelEffect *CavBtlSd2Str, *CavBtlSd2Lost, *CavBtlQualLbl2, *CavBtlMrlLbl2,
        *CavBtlFtgLbl2;
    platform::GradientButton* CavBtlExitBtn;

    void SetBattle(const BattlePanelTexts& t);
    void SetCavalry(const CavalryPanelTexts& t);

private:
    void BuildBattlePanel();
    void BuildCavalryPanel();
    TMarengard& w_;
};

}  // namespace talvar::ui
