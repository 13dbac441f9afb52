// The victory screen: the scenario's end date, both sides' losses,
// surrenders, shattered corps and confidence, the score on a bar from the
// Coalition's decisive level (Austria) to France's with a mark at each level,
// its exact number between the two sides' levels, and the verdict (while the
// campaign goes on, where the score stands). It opens when a scenario ends
// and at any time from "Victory Status".
#pragma once

#include <QImage>

#include <vector>

#include "engine/day/victory.h"
#include "platform/buttons.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/labels.h"
#include "platform/panels.h"

namespace talvar::ui {

class TVictoryScreenForm : public platform::Form {
public:
    // `mainWindow` places the screen; `background` is the map view's back
    // buffer, darkened under it.
    TVictoryScreenForm(QWidget* mainWindow, const QImage& background);

    // Fills the labels and the bar.
    void Show(const VictoryScreen& screen);

    platform::ImageBox* Back;
    platform::LabelEffect *VictoryText1, *FrenchCasLbl, *AustrianCasLbl, *VictoryText4,
        *VictoryText5, *VictoryText12, *VictoryText13, *VictoryText2, *VictoryText3,
        *VictoryText18, *VictoryText19;
    platform::LabelEffect *AustriaLbl, *FranceLbl, *VPstext;
    // Each side's marginal, strategic and decisive levels under its end of
    // the bar.
    platform::LabelEffect *AustrianLevelsLbl, *FrenchLevelsLbl;
    platform::Gauge* VictoryBar;
    // A mark over the bar at each level: the Coalition's three, then France's.
    std::vector<QWidget*> LevelMarks;
    platform::GradientButton* OKBtn;

    // Every label, the column first.
    std::vector<platform::LabelEffect*> Labels() const;

    void OKBtnClick() { Close(platform::mrOk); }
};

}  // namespace talvar::ui
