#include "ui/window/map_input.h"

#include <QMenu>
#include <QPainter>
#include <QPixmap>

#include "engine/records/globals.h"
#include "conduct/order_entry.h"
#include "engine/records/view_globals.h"
#include "ui/dialogs/dispatch_dialog.h"
#include "ui/dialogs/logistics_dialogs.h"
#include "ui/dialogs/miniatures_dialogs.h"
#include "ui/dialogs/oob_dialogs.h"
#include "ui/dialogs/report_dialogs.h"
#include "ui/pictures/game_text.h"
#include "ui/panels/info_panels.h"
#include "ui/window/marengard.h"

namespace talvar::ui {

QCursor MapCursor(int number) {
    QColor colour;
    switch (number) {
        case kCursorArmyObjective: colour = QColor(255, 255, 0); break;
        case kCursorCorpsPick: colour = QColor(0, 255, 255); break;
        case kCursorDivisionObjective: colour = QColor(255, 128, 0); break;
        default: return QCursor(Qt::ArrowCursor);
    }
    // A ring with cross hairs in the colour of the pick.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 4));
    p.drawEllipse(QPointF(16, 16), 9, 9);
    p.setPen(QPen(colour, 2));
    p.drawEllipse(QPointF(16, 16), 9, 9);
    p.drawLine(16, 2, 16, 11);
    p.drawLine(16, 21, 16, 30);
    p.drawLine(2, 16, 11, 16);
    p.drawLine(21, 16, 30, 16);
    return QCursor(pm, 16, 16);
}

namespace {

void PopupUnder(QMenu* menu, QWidget* button) {
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

}  // namespace

void TMarengard::CampaignMapMouseDown(Qt::MouseButton button, int x, int y) {
    RunStep([&] { talvar::CampaignMapMouseDown(button == Qt::RightButton, x, y); });
}

void TMarengard::CampaignMapMouseMove(int x, int y) {
    RunStep([&] { talvar::CampaignMapMouseMove(x, y); });
}

void TMarengard::FindInHex() {
    RunStep([] { talvar::FindInHex(); });
}

void TMarengard::VictoryBtnClick() {
    RunStep([] { talvar::VictoryBtnClick(); });
}

void TMarengard::DeclareWarBtnClick() {
    RunStep([this] {
        talvar::DeclareWarBtnClick();
        if (Game && Game->AtWar) {
            Info->AtWarTxt->SetText("At war");
            Info->DeclareWarBtn->setVisible(false);
        }
    });
}

void TMarengard::SupplyControlBtnClick() {
    RunStep([this] { Info->SupplyControlText->SetText(GameText(talvar::SupplyControlBtnClick())); });
}

void TMarengard::WireDialogs() {
    OrderEntryHooks& h = OrderHooks();
    h.CallFindFormation = [this](Word side, Word kind) {
        StepScope step(*this);
        return ui::CallFindFormation(this, Background, side, kind);
    };
    h.ViewCorps = [this] {
        StepScope step(*this);
        ui::ViewCorps(this, SelCorps);
    };
    h.DvnTransferDialogue = [this](Word dvn) {
        StepScope step(*this);
        ui::DvnTransferDialogue(this, Background, dvn);
    };
    h.SelectHQAttachment = [this] {
        StepScope step(*this);
        return ui::SelectHQAttachment(this, SelArmy);
    };
    h.IntelligenceReport = [this] {
        StepScope step(*this);
        ui::IntelligenceReport(this, Background);
    };
    h.SituationReport = [this] {
        StepScope step(*this);
        ui::SituationReport(this, Background, CurSide);
    };
    h.CallViewSupply = [this](Word side) {
        StepScope step(*this);
        ui::CallViewSupply(this, Background, side, SelArmy);
    };
    auto townOrder = [this](Word mode) {
        return [this, mode] {
            StepScope step(*this);
            ui::CallTownOrder(this, Background, mode, SelArmy);
        };
    };
    h.CallSetUpLOC = townOrder(kPickCommCentre);
    h.CallSetUpHospital = townOrder(kPickHospital);
    h.CallBurnDepot = townOrder(kPickBurnDepot);
    h.ListOfDepots = [this] {
        StepScope step(*this);
        return ui::ListOfDepots(this, Background, SelCorps);
    };
    h.BridgeDialog = [this](bool build) {
        StepScope step(*this);
        ui::BridgeDialog(this, SelDvn, build);
    };
    ConnectMiniatures(this, ListsOf(Pictures));
}

void TMarengard::WireOrderEntry() {
    Info = new InfoPanels(*this);
    InfoPanels& p = *Info;

    CampaignMap->setMouseTracking(true);
    CampaignMap->OnMouseDown = [this](Qt::MouseButton b, int x, int y) {
        CampaignMapMouseDown(b, x, y);
    };
    CampaignMap->OnMouseMove = [this](int x, int y) { CampaignMapMouseMove(x, y); };

    OrderEntryHooks& h = OrderHooks();
    h.ArmyOrdersDialog = [this] { ArmyOrdersDialog(); };
    h.CorpsOrdersDialog = [this] { CorpsOrdersDialog(); };
    h.BrigadeOrdersDialog = [this] { BrigadeOrdersDialog(); };
    h.CityDisplay = [this] { CityDisplay(); };
    h.SupplyDisplay = [this](Word wagon) { SupplyDisplay(wagon); };
    h.ShowLocation = [this](const std::string& s) { Location->SetText(GameText(s)); };
    h.ShowTerrain = [this](const std::string& s) { TerraTxt->SetText(GameText(s)); };
    h.SetMapCursor = [this](int n) { CampaignMap->setCursor(MapCursor(n)); };
    h.DispatchDialog = [this](const DispatchView& v) {
        StepScope step(*this);
        return ShowCorpsHQDlg(this, Background, v);
    };
    WireDialogs();

    // Every button runs as one step of the game, so a close asked for while
    // one of its dialogs is open waits until it has returned.
    auto step = [this](void (*f)()) { return [this, f] { RunStep(f); }; };

    FindArmyBtn->OnClick = [this] { RunStep([] { FindFormationBtnClick(kFindArmy); }); };
    FindCorpsBtn->OnClick = [this] { RunStep([] { FindFormationBtnClick(kFindCorps); }); };
    FindDvnBtn->OnClick = [this] { RunStep([] { FindFormationBtnClick(kFindDivision); }); };
    FindCityBtn->OnClick = [this] { RunStep([] { FindFormationBtnClick(kFindTown); }); };
    VictoryReportBtn->OnClick = [this] { VictoryBtnClick(); };

    // Corps panel.
    p.CHQSetObjBtn->OnClick = step(CHQSetObjBtnClick);
    p.CHQSetRetreatBtn->OnClick = step(CHQSetRetreatBtnClick);
    p.CHQRestBtn->OnClick = [this] {
        RunStep([this] { Info->CHQRestBtn->SetCaption(GameText(CHQRestBtnClick())); });
    };
    p.ViewUnitsBtn->OnClick = step(ViewUnitsBtnClick);
    p.SepDepotBtn->OnClick = step(SepDepotBtnClick);
    p.CorpsStanceBtn->OnClick = [this] { PopupUnder(CorpsStancePopup, Info->CorpsStanceBtn); };
    p.CorpsUrgencyBtn->OnClick = [this] { PopupUnder(MarchPopup, Info->CorpsUrgencyBtn); };
    QObject::connect(p.CHQToTheGunsBox, &QCheckBox::clicked, this,
                     [this] { RunStep(CHQToTheGunsBoxClick); });
    p.CHQSendOrdersBtn->OnClick = step(CHQSendOrdersBtnClick);

    // Division panel.
    p.DvnObjBtn->OnClick = step(DvnObjBtnClick);
    p.DvnStanceBtn->OnClick = [this] {
        if (SelDvn != 0) {
            const bool engineers = DvnBridgeItemsEnabled();
            Info->DvnStanceItems[3]->setEnabled(engineers);
            Info->DvnStanceItems[4]->setEnabled(engineers);
        }
        PopupUnder(DvnStancePopup, Info->DvnStanceBtn);
    };
    p.MarchUrgencyBtn->OnClick = [this] { PopupUnder(DvnMarchPopup, Info->MarchUrgencyBtn); };
    p.DvnSendOrdersBtn->OnClick = [this] {
        RunStep([this] {
            if (DvnSelected && SelDvn != 0) DvnOrdersPanel->setVisible(false);
            DvnSendOrdersBtnClick();
        });
    };
    p.DvnDetachBtn->OnClick = [this] {
        RunStep([this] { Info->DvnDetachBtn->SetCaption(GameText(DvnDetachBtnClick())); });
    };
    p.DvnTransferBtn->OnClick = step(DvnTransferBtnClick);

    // Army panel.
    p.AHQSetObjBtn->OnClick = [this] {
        RunStep(AHQSetObjBtnClick);
    };
    p.AHQCallSplyBtn->OnClick = step(AHQCallSplyBtnClick);
    p.AHQHospitalBtn->OnClick = step(AHQHospitalBtnClick);
    p.AHQBurnDepotBtn->OnClick = step(AHQBurnDepotBtnClick);
    p.AHQSetLOCBtn->OnClick = step(AHQSetLOCBtnClick);
    p.AttachToCorpsBtn->OnClick = step(AttachToCorpsBtnClick);
    p.SupplyControlBtn->OnClick = [this] { SupplyControlBtnClick(); };
    p.IntelligenceReportBtn->OnClick = [this] { RunStep([] { OrderHooks().IntelligenceReport(); }); };
    p.SituationReportBtn->OnClick = [this] { RunStep([] { OrderHooks().SituationReport(); }); };
    p.DeclareWarBtn->OnClick = [this] { DeclareWarBtnClick(); };

    // Popup items.
    const Word urgency[] = {kUrgencyCautious, kUrgencySlow, kUrgencyRegular, kUrgencyQuick,
                            kUrgencyForced};
    for (int i = 0; i < 5; ++i) {
        const Word u = urgency[i];
        QObject::connect(p.CorpsUrgencyItems[i], &QAction::triggered, this,
                         [this, u] { RunStep([u] { CorpsUrgencyItemClick(u); }); });
        QObject::connect(p.DvnUrgencyItems[i], &QAction::triggered, this,
                         [this, u] { RunStep([u] { DvnUrgencyItemClick(u); }); });
    }
    for (int i = 0; i < 3; ++i) {
        const Word s = static_cast<Word>(i + 1);
        QObject::connect(p.CorpsStanceItems[i], &QAction::triggered, this,
                         [this, s] { RunStep([s] { CorpsStanceItemClick(s); }); });
        QObject::connect(p.DvnStanceItems[i], &QAction::triggered, this,
                         [this, s] { RunStep([s] { DvnStanceItemClick(s); }); });
    }
    QObject::connect(p.DvnStanceItems[3], &QAction::triggered, this,
                     [this] { RunStep([] { DvnBridgeItemClick(false); }); });
    QObject::connect(p.DvnStanceItems[4], &QAction::triggered, this,
                     [this] { RunStep([] { DvnBridgeItemClick(true); }); });
}

}  // namespace talvar::ui
