// The options dialog shown at every start: scenario or saved game, the side,
// each side's fog of war and the extended campaign. The choices go into the
// four choice globals; the box, the game name and the file chosen for
// "Continue a saved game" are read from the dialog after it closes.
#pragma once

#include <QLineEdit>
#include <QRadioButton>
#include <QCheckBox>

#include "engine/records/build_profile.h"
#include "platform/buttons.h"
#include "platform/form.h"
#include "platform/labels.h"
#include "platform/panels.h"

namespace talvar::ui {

class TOptions : public platform::Form {
public:
    explicit TOptions(const BuildProfile& profile);

    platform::Panel* BackPanel;
    platform::LabelEffect* TitleLabel;
    QRadioButton *ScenBtn1, *ScenBtn2, *ScenBtn3, *ScenBtn4, *ScenBtn5, *ScenBtn6, *ScenBtn7,
        *ScenBtn9;
    platform::LabelEffect *ScenCap1, *ScenCap2, *ScenCap3, *ScenCap4, *ScenCap5, *ScenCap6,
        *ScenCap7, *ScenCap9;
    QCheckBox* CampaignBox;
    platform::LabelEffect* CampaignCap;
    QLineEdit* SavedGameTxt;
    platform::LabelEffect* FogHeading;
    QRadioButton *SetSideBtn3, *SetSideBtn4, *SetSideBtn2;
    platform::LabelEffect *SideCap3, *SideCap4, *SideCap2;
    platform::LabelEffect *FrenchCap, *CoalitionCap;
    QRadioButton *SetFrenchFogBtn3, *SetFrenchFogBtn2, *SetFrenchFogBtn1;
    QRadioButton *SetCoalitionFogBtn3, *SetCoalitionFogBtn2, *SetCoalitionFogBtn1;
    platform::LabelEffect *FrFogCap3, *FrFogCap2, *FrFogCap1, *CoFogCap3, *CoFogCap2, *CoFogCap1;
    platform::GradientButton* NextScenBtn;

    bool HasBackgroundPicture() const { return hasPicture_; }

    void ScenBtnClick(int n);  // ScenBtn1Click .. ScenBtn7Click
    void ScenBtn9Click();
    void SetSideBtn3Click();
    void SetSideBtn4Click();
    void SetSideBtn2Click();
    void SetFrenchFogBtnClick(int level);     // SetFrenchFogBtn1Click .. 3
    void SetCoalitionFogBtnClick(int level);  // SetPrussianFogBtn1Click .. 3
    void NextScenBtnClick();

private:
    bool hasPicture_;
};

// The options form's background picture.
QImage OptionsBackgroundPicture(int width, int height);

}  // namespace talvar::ui
