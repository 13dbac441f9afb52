#include "ui/solitaire_day.h"

#include "battle/pbem_battles.h"
#include "engine/globals.h"
#include "engine/later_hooks.h"
#include "engine/pbem.h"
#include "engine/sequencer.h"
#include "ui/marengard.h"

namespace talvar::ui {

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
