#include "ui/solitaire_day.h"

#include "battle/pbem_battles.h"
#include "engine/control.h"
#include "engine/globals.h"
#include "engine/later_hooks.h"
#include "engine/pbem.h"
#include "engine/sequencer.h"
#include "engine/sighting.h"
#include "engine/stacks.h"
#include "engine/startofday.h"
#include "engine/startup.h"
#include "ui/marengard.h"

namespace talvar::ui {

void ConnectGameRoutines() {
    StartupHooks& h = Hooks();
    h.StartOrders = [] { talvar::StartOrders(); };
    h.DateShow = [] { talvar::DateShow(); };
    h.DetermineControl = [] {
        if (Game) DetermineControl(Game->StartX, Game->StartY, Game->EndX, Game->EndY);
    };
    h.SetStackNmbr = [] { talvar::SetStackNmbr(); };
    h.Sighting = [] { talvar::Sighting(); };
}

void TMarengard::WireSolitaireDay() {
    ConnectGameRoutines();
    // Each handler is one step of the game: a close asked for meanwhile is
    // carried out after it. The rules themselves refuse to start a step
    // while another runs under a message pump.
    EndOrdersBtn->OnClick = [this] {
        RunStep([] {
            if (Game && !DayStepRunning()) EndOrdersBtnClick();
        });
    };
    PlaybackBtn->OnClick = [this] {
        RunStep([] {
            if (Game && !DayStepRunning()) PlaybackBtnClick();
        });
    };
    BattlePlaybackBtn->OnClick = [this] {
        RunStep([] {
            if (Game && !DayStepRunning()) talvar::BattlePlaybackBtnClick();
        });
    };
    PBEMSelectBattleTypeBtn->OnClick = [this] {
        RunStep([] {
            if (Game && !DayStepRunning()) talvar::PBEMSelectBattleTypeBtnClick();
        });
    };
    BattlePlaybackDoneBtn->OnClick = [this] {
        RunStep([] {
            if (Game && !DayStepRunning()) talvar::BattlePlaybackDoneBtnClick();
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
    SpeedBar->OnChange = [](int position) {
        if (Game) SpeedBarChange(position);
    };
    LoadGameBtn->OnClick = [this] {
        // Never under a running step of the day.
        if (!DayStepRunning()) LoadGameBtnClick();
    };
}

}  // namespace talvar::ui
