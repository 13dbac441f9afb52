// The bottom information panels of the main window: the army, corps and
// division panels with their words, bars and order buttons, the popup menu
// items of the order menus, and the three-row panel of a town or a wagon.
// The panels read the campaign; their buttons call the order routines.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QObject>

#include "platform/buttons.h"
#include "platform/controls.h"
#include "platform/labels.h"
#include "platform/panels.h"

namespace talvar::ui {

class TMarengard;

class InfoPanels : public QObject {
public:
    explicit InfoPanels(TMarengard& w);
    // The order routines stop reaching the window's panels and dialogs.
    ~InfoPanels() override;

    // --- Army panel (AHQPanel, ArmyBtnPanel) ------------------------------
    platform::LabelEffect *ArmyText0, *ArmyText1, *ArmyText2, *ArmyText3, *ArmyText5,
        *ArmyText7, *ArmyText8, *SupplyControlText, *AtWarTxt;
    platform::GradientButton *AHQSetObjBtn, *AHQCallSplyBtn, *AHQHospitalBtn, *AHQBurnDepotBtn,
        *AHQSetLOCBtn, *AttachToCorpsBtn, *SupplyControlBtn, *IntelligenceReportBtn,
        *SituationReportBtn, *DeclareWarBtn;

    // --- Corps panel (CHQPanel, CorpsBtnPanel) ----------------------------
    platform::LabelEffect *CorpsText0, *CorpsText1, *CorpsText2, *CorpsText3, *CorpsText4,
        *CorpsText5, *CorpsText6, *CorpsText7, *CorpsText8, *CorpsText9, *CorpsText10,
        *CorpsText11, *CorpsText12, *CorpsText13;
    platform::TwoWayBar *CrpSupplyBar, *CrpFatigueBar, *CrpMoraleBar, *CrpStressBar;
    QCheckBox *CorpsToTheGunsBox, *IndepCB;
    platform::GradientButton *CHQSetObjBtn, *CHQSetRetreatBtn, *CHQRestBtn, *ViewUnitsBtn,
        *SepDepotBtn, *CorpsStanceBtn, *CorpsUrgencyBtn, *CHQSendOrdersBtn;
    QCheckBox* CHQToTheGunsBox;

    // --- Division panel (BrigadePanel, DvnOrdersPanel, BrgdBtnPanel) -------
    platform::LabelEffect *BrgdText15, *BrgdText2, *BrgdText4, *BrgdText5, *BrgdText6,
        *Brgdtext7, *ObjctvTxt1;
    platform::TwoWayBar *DvnQualityBar, *DvnFatigueBar, *DvnMoraleBar;
    platform::GradientButton *DvnObjBtn, *DvnStanceBtn, *MarchUrgencyBtn, *DvnSendOrdersBtn,
        *DvnDetachBtn, *DvnTransferBtn;

    // --- Popup menu items -------------------------------------------------
    // MarchPopup and DvnMarchPopup: Cautious, Slow, Regular, Quick, Forced.
    QAction *CorpsUrgencyItems[5], *DvnUrgencyItems[5];
    // CorpsStancePopup: Fallback, Hold, Engage.
    QAction* CorpsStanceItems[3];
    // DvnStancePopup: Fallback, Defend, Engage/Screen, Blow Bridge, Build Bridge.
    QAction* DvnStanceItems[5];

private:
    // The low-resolution build, whose narrower panels place the labels apart.
    bool LowRes() const;
    void BuildArmyPanel();
    void BuildCorpsPanel();
    void BuildDivisionPanel();
    void BuildMenus();

    TMarengard& w_;
};

}  // namespace talvar::ui
