// The solitaire day in the main window: "Next Phase", the campaign ticker and
// the speed bar call the turn sequencer, and start-up's resume reaches the
// real orders phase, date texts, control, display stacks and sighting.

#include "conduct/combat_phase.h"
#include "conduct/pbem_battles.h"
#include "engine/records/globals.h"
#include "conduct/pbem.h"
#include "conduct/sequencer.h"
#include "ui/panels/battle_field.h"
#include "ui/panels/battle_panels.h"
#include "ui/window/marengard.h"
#include "ui/dialogs/planning_dialog.h"

namespace talvar::ui {

void TMarengard::WireSolitaireDay() {
    // Each handler is one step of the game: a close asked for meanwhile is
    // carried out after it. The rules themselves refuse to start a step
    // while another runs under a message pump.
    EndOrdersBtn->OnClick = [this] {
        RunStep([] {
            if (Game) EndOrdersBtnClick();
        });
    };
    PlaybackBtn->OnClick = [this] {
        RunStep([] {
            if (Game) PlaybackBtnClick();
        });
    };
    BattlePlaybackBtn->OnClick = [this] {
        RunStep([] {
            if (Game) talvar::BattlePlaybackBtnClick();
        });
    };
    PBEMSelectBattleTypeBtn->OnClick = [this] {
        RunStep([] {
            if (Game) talvar::PBEMSelectBattleTypeBtnClick();
        });
    };
    BattlePlaybackDoneBtn->OnClick = [this] {
        RunStep([] {
            if (Game) talvar::BattlePlaybackDoneBtnClick();
        });
    };
    PBEMBattleTicker->OnTimer = [this] {
        RunStep([] {
            if (Game) talvar::PBEMBattleTickerTimer();
        });
    };
    PBEMBattlePlaybackTicker->OnTimer = [this] {
        RunStep([] {
            if (Game) talvar::PBEMBattlePlaybackTickerTimer();
        });
    };
    CampaignTicker->OnTimer = [this] {
        RunStep([] {
            if (Game) CampaignTickerTimer();
        });
    };
    BattleTicker->OnTimer = [this] {
        RunStep([] {
            if (Game) talvar::BattleTickerTimer();
        });
    };
    Battle = new BattlePanels(*this);
    Battle->SelectBattleTypeBtn->OnClick = [this] {
        RunStep([] {
            if (Game) SelectBattleTypeBtnClick();
        });
    };
    Battle->CavBtlExitBtn->OnClick = [this] {
        RunStep([] {
            if (Game) CavBtlExitBtnClick();
        });
    };
    SpeedBar->OnChange = [](int position) {
        if (Game) SpeedBarChange(position);
    };
    LoadGameBtn->OnClick = [this] {
        // Never under a running step of the day.
        if (!DayStepRunning()) LoadGameBtnClick();
    };
}

void TMarengard::SetBattlePanel(const BattlePanelTexts& texts) {
    if (Battle) Battle->SetBattle(texts);
}

void TMarengard::ShowBattleContinue(bool shown) {
    if (!Battle) return;
    Battle->SelectBattleTypeBtn->setVisible(shown);
    Battle->SelectBattleTypeBtn->setEnabled(shown);
}

void TMarengard::SetCavalryPanel(const CavalryPanelTexts& texts) {
    if (Battle) Battle->SetCavalry(texts);
}

void TMarengard::BattlePlanningPhase() { ui::BattlePlanningPhase(this, Background); }

void TMarengard::PitchedBattle() { ui::PitchedBattle(Pictures, profile_); }

}  // namespace talvar::ui
