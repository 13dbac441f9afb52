// The miniatures dialogs: the briefing of a battle handed to a tabletop
// ("Exit game" closes it) and the entry of its result when the game is
// continued (the winner, the battle's length, then each division of both
// sides; "Continue" closes it).
#pragma once

#include <QImage>

#include "conduct/miniatures.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/pictures/unit_icons.h"

namespace talvar::ui {

class TMiniaturesForm : public platform::Form {
public:
    TMiniaturesForm(QWidget* mainWindow, const MiniaturesBriefing& briefing);

    platform::Panel *ElPanel1, *FrenchPanel, *CoalitionPanel;
    platform::LabelEffect *Aggressortext, *Hourstext, *TerrainText, *RiverText, *FrenchLabel,
        *CoalitionLabel;
    platform::Memo *MiniFrenchMemo, *MiniCoalitionMemo;
    platform::GradientButton* BattleOverBtn;

    void BattleOverBtnClick() { Close(platform::mrOk); }
    void reject() override { BattleOverBtnClick(); }  // closing is "Exit game"
};
void MiniaturesBattleDialog(QWidget* mainWindow, const MiniaturesBriefing& briefing);

// The unit box of a division: its icon, its name and, in black, its
// strength and its wounded and stragglers.
IconDrawing MiniUnitBox(Word dvn);

class TMiniRecoverForm : public platform::Form {
public:
    TMiniRecoverForm(QWidget* mainWindow, MiniaturesResult& result, const UnitImageLists& lists);

    platform::LabelEffect *WhoWonLabel, *LengthLabel, *HoursLabel, *Label3D1, *DvnLabel,
        *StrengthLabel, *FatigueLabel, *MoraleLabel;
    platform::GradientButton *FranceWonBtn, *AustriaWonBtn, *NoDecisionBtn, *SetBattleTimeBtn,
        *UpdateButton, *ExitMiniRecoverBtn;
    platform::UpDownEdit *BattleTimeSpinEdit, *StrengthSpin, *FatigueSpin;
    platform::ComboBox* MoraleCB;
    platform::ListBox* MiniUnitLB;
    platform::ImageBox* MiniDisplayImage;

    void FranceWonBtnClick() { Winner(kWinFrance, FranceWonBtn); }
    void AustriaWonBtnClick() { Winner(kWinCoalition, AustriaWonBtn); }
    void NoDecisionBtnClick() { Winner(kWinUndecided, NoDecisionBtn); }
    void BattleTimeSpinEditChange();
    void SetBattleTimeBtnClick();
    void MiniUnitLBClick(int row);
    void UpdateButtonClick();
    void ExitMiniRecoverBtnClick();
    void SetBattleUnitDrawing();
    // The window's close box: "Continue" once it is offered, else nothing.
    void reject() override;

private:
    void Winner(Word winSd, platform::GradientButton* pressed);
    void ShowEditing(bool shown);
    void ListSide();

    MiniaturesResult& result_;
    UnitImageLists lists_;
};
void MiniaturesRecoverDialog(QWidget* mainWindow, MiniaturesResult& result,
                             const UnitImageLists& lists);

// Points the rules' miniatures dialogs at these forms over the main window.
void ConnectMiniatures(QWidget* mainWindow, const UnitImageLists& lists);

}  // namespace talvar::ui
