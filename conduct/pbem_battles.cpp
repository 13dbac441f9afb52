#include "conduct/pbem_battles.h"

#include "battle/battle_setup.h"
#include "battle/fire.h"
#include "battle/silent_battle.h"
#include "engine/records/globals.h"
#include "battle/battle_ai.h"
#include "conduct/cavalry.h"
#include "conduct/combat_phase.h"
#include "conduct/miniatures.h"
#include "conduct/pbem.h"
#include "conduct/sequencer.h"
#include "engine/day/victory.h"
#include "engine/records/view_globals.h"
#include "engine/records/window.h"

namespace talvar {

namespace {

TalvarWindow& W() { return *Window(); }

bool FoughtOnTheComputer(const TBattleList& slot) {
    return slot.BattlePlan[1] != kPlanMiniatures && slot.BattlePlan[2] != kPlanMiniatures;
}

void FaceTheBattle() {
    BtlSide = CurSide;
    BtlOtherSide = static_cast<Word>(OtherSide(CurSide));
}

}  // namespace

std::vector<std::string> BattleLogLines(const TBattleList& Slot) {
    std::vector<std::string> lines;
    const int count = Slot.NumberOfLines < kBtlPlaybackLast + 1 ? Slot.NumberOfLines
                                                                : kBtlPlaybackLast + 1;
    for (int i = 0; i < count; ++i) {
        std::string line = Slot.BtlPlayback[i].str();
        if (!line.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

// --- The plan walk ------------------------------------------------------------

void SelectPBEMBattlePlans() {
    Game->CurBattle = 0;
    RepaintDay();
    W().SetTickerEnabled(Ticker::PBEMBattle, true);
}

void PBEMBattleTickerTimer() {
    if (DayStepRunning()) return;  // fired inside a step: the next tick comes later
    const DayStepScope step;  // the window waits while the slot is handled
    W().SetTickerEnabled(Ticker::PBEMBattle, false);
    ++Game->CurBattle;
    if (Game->CurBattle <= kBtlSlotLast) {
        W().SetMessageText("");
        W().SetPhaseText("Battle Phase");
        const TBattleList& slot = Game->BtlList[Game->CurBattle];
        if (slot.InUse() && slot.btltype == kBtlPitched) {
            FaceTheBattle();
            W().ScrollToHex(slot.xx, slot.yy);
            W().SetDisplayPanel(kPanelDivision);
            ShowPBEMCallBtlOrderUnitDisplay();
            return;
        }
        W().SetTickerEnabled(Ticker::PBEMBattle, true);
        return;
    }
    // Past the last slot: the stage ends. The pair names no battle in hand,
    // so the other machine can open it.
    if (CurSide == kCoalition) {
        ReseedStageDice();  // the battles of the pair received, however often it is opened
        ResolvePBEMBattles();
        W().SetPhaseText("Battle Phase Completed");
    } else {
        W().SetPhaseText("Battle Plan Phase Over");
    }
    Game->CurBattle = 0;
    FinishPBEMStage();
}

void ShowPBEMCallBtlOrderUnitDisplay() {
    TBattleList* slot = CurrentBattleSlot();
    if (slot == nullptr) return;
    FaceTheBattle();
    FigureMods();
    CountForcesInBattle(Game->CurBattle);
    if (BattleFog(CurSide, *slot) == kFogFull) {
        // Nothing of this battle reaches the player: its plan is the one
        // the computer would choose.
        GeneralOrders(CurSide);
        W().SetDisplayPanel(kPanelNone);
        W().SetTickerEnabled(Ticker::PBEMBattle, true);
        return;
    }
    W().SetDisplayPanel(kPanelBattle);
    W().ShowBattleContinue(false);  // the stage's own "Continue" serves here
    BattleView();
    RepaintDay();
    W().ShowToolButton(ToolButton::BattlePlaybackDone, false);
    W().ShowToolButton(ToolButton::PBEMSelectBattleType, true);
}

void PBEMSelectBattleTypeBtnClick() {
    if (DayStepRunning()) return;
    const DayStepScope step;  // the window waits while the slot is handled
    W().ShowToolButton(ToolButton::PBEMSelectBattleType, false);
    if (Game->CurBattle == 0 || Game->CurBattle > kBtlSlotLast) {
        W().SetDisplayPanel(kPanelNone);
        RepaintDay();
        return;
    }
    FaceTheBattle();
    W().BattlePlanningPhase();
    W().SetTickerEnabled(Ticker::PBEMBattle, true);
}

void ResolvePBEMBattles() {
    for (Word s = kBtlSlotFirst; s <= kBtlSlotLast; ++s) {
        Game->CurBattle = s;
        TBattleList& slot = Game->BtlList[s];
        if (!slot.InUse()) continue;
        switch (slot.btltype) {
            case kBtlPitched:
                slot.Round = 1;
                if (!PBEMMiniaturesBattle(s)) PBEMPitchedBattle();
                RepaintDay();
                break;
            case kBtlCavalryEven: CavalryBattle(2, 0, s); break;
            case kBtlCavalrySide1Plus2: CavalryBattle(1, 1, s); break;
            case kBtlCavalrySide2Plus2: CavalryBattle(1, 2, s); break;
            case kBtlSide2Withdraws:
            case kBtlSide1Withdraws: Withdrawal(s); break;
            default: break;
        }
        // The cavalry actions hand their "Continue" to the solitaire
        // combat phase; here the stage ends with the pair instead.
        W().SetTickerEnabled(Ticker::Battle, false);
    }
    W().SetDisplayPanel(kPanelNone);
}

// --- The replay walk ----------------------------------------------------------

void BattlePlaybackBtnClick() {
    if (DayStepRunning()) return;
    W().ShowToolButton(ToolButton::BattlePlayback, false);
    if (Game->CurSegment == kSegFrenchBattleReplay)
        MessageDialog("French Battle View");
    else if (Game->CurSegment == kSegCoalitionBattleReplay)
        MessageDialog("Austrian Battle View");
    else
        return;
    // The walk starts even when the day counted no pitched battle: it then
    // finds nothing to show and opens the orders, where a button that did
    // nothing would leave the player with no way on.
    Game->CurBattle = 0;
    W().SetTickerEnabled(Ticker::PBEMBattlePlayback, true);
}

void PBEMBattlePlaybackTickerTimer() {
    if (DayStepRunning()) return;  // fired inside a step: the next tick comes later
    const DayStepScope step;  // the window waits while the slot is handled
    W().SetTickerEnabled(Ticker::PBEMBattlePlayback, false);
    if (Game->CurBattle > kBtlSlotLast) return;  // the replay has ended
    ++Game->CurBattle;
    W().SetMessageText("");
    W().SetPhaseText("Battle Phase");
    if (Game->CurBattle <= kBtlSlotLast) {
        const TBattleList& slot = Game->BtlList[Game->CurBattle];
        if (slot.InUse() && FoughtOnTheComputer(slot) && slot.btltype == kBtlPitched) {
            FaceTheBattle();
            W().ScrollToHex(slot.xx, slot.yy);
            W().SetDisplayPanel(kPanelBattle);
            BattlePlayback();
            return;
        }
        W().SetTickerEnabled(Ticker::PBEMBattlePlayback, true);
        return;
    }
    OpenOrdersAfterBattleReplay(CurSide == kFrance ? kFrance : kCoalition);
    ScenarioOver();
}

void BattlePlayback() {
    const TBattleList* slot = CurrentBattleSlot();
    if (slot == nullptr) return;
    W().ShowBattleLog(BattleLogLines(*slot));
    W().ShowToolButton(ToolButton::PBEMSelectBattleType, false);
    W().ShowToolButton(ToolButton::BattlePlaybackDone, true);
    W().ShowBattleContinue(false);
    BattleView();
}

void BattlePlaybackDoneBtnClick() {
    if (DayStepRunning()) return;
    W().ShowToolButton(ToolButton::BattlePlaybackDone, false);
    W().SetDisplayPanel(kPanelNone);
    W().SetTickerEnabled(Ticker::PBEMBattlePlayback, true);
}

}  // namespace talvar
