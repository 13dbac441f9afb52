/*
 * Runs the battle phase slot by slot. BattleTickerTimer moves CurBattle to the next used slot,
 * sets BtlSide and BtlOtherSide, and passes the slot to HandleSlot, which sends it on by kind.
 * Pitched battles go to CallBtlOrderUnitDisplay, which shows the battle panel or, when the viewer
 * cannot see the battle, plans both sides, fights at once and writes reports. Each tick switches
 * the ticker off, and whoever finishes the slot switches it back on; once no used slot is left,
 * EndCombatPhase ends the phase. Button handlers return early while a day step runs or outside
 * combat mode.
 */
#include "conduct/combat_phase.h"

#include <string>

#include "battle/battle_ai.h"
#include "battle/battle_log.h"
#include "battle/battle_setup.h"
#include "conduct/cavalry.h"
#include "battle/fire.h"
#include "battle/silent_battle.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/records/messages.h"
#include "engine/command/reports.h"
#include "conduct/sequencer.h"
#include "engine/records/window.h"

namespace talvar {

// These are the defaults until SetBattleSides first runs.
Word BtlSide = kFrance;
Word BtlOtherSide = kCoalition;

namespace {

TalvarWindow& W() { return *Window(); }

void Repaint() { RepaintDay(); }

bool IsSide(long s) { return s == kFrance || s == kCoalition; }

// The viewing side, France when none is set.
Word Viewer() { return IsSide(CurSide) ? CurSide : Word{kFrance}; }

// This must run before any panel is filled, since BattlePanelFor and CavalryBattle read these
// columns.
void SetBattleSides() {
    BtlSide = Viewer();
    BtlOtherSide = static_cast<Word>(OtherSide(BtlSide));
}

// The slot is done: the panel closes and the next tick may come.
void NextSlot() {
    W().SetDisplayPanel(kPanelNone);
    Repaint();
    W().SetTickerEnabled(Ticker::Battle, true);
}

// Only rounds 1..kBtlRounds are summed; index 0 is not counted.
long SumOfRounds(const TBtlSideRounds<Word>& hits, int side) {
    long sum = 0;
    for (int r = 1; r <= kBtlRounds; ++r) sum += hits[side][r];
    return sum;
}

ReportedLosses PitchedLosses(const TBattleList& b, int side) {
    ReportedLosses l;
    const int o = OtherSide(side);
    // Index 0 is infantry, 1 cavalry and 2 artillery. Sums too large for a Word are clamped by
    // WordCapped.
    l.own[0] = WordCapped(SumOfRounds(b.InfHits, side));
    l.own[1] = WordCapped(SumOfRounds(b.CavHits, side));
    l.own[2] = WordCapped(SumOfRounds(b.ArtyHits, side));
    l.enemy[0] = WordCapped(SumOfRounds(b.InfHits, o));
    l.enemy[1] = WordCapped(SumOfRounds(b.CavHits, o));
    l.enemy[2] = WordCapped(SumOfRounds(b.ArtyHits, o));
    return l;
}

// Reports of the battle for every side that plays under full fog, one for
// each of its corps in the battle.
void ReportPitchedBattle(const TBattleList& b) {
    for (int j = 1; j <= 2; ++j) {
        if (SideFog(j) != kFogFull) continue;
        // At most kBtlCorpsMax corps entries are read, even if CorpsNmbr says more.
        const int entries = b.CorpsNmbr[j] < kBtlCorpsMax ? b.CorpsNmbr[j] : kBtlCorpsMax;
        for (int k = 1; k <= entries; ++k) {
            const Word c = b.BtlCorps[k][j].pcrp;
            // A corps that is invalid, inactive or now of another side gets no report. Each
            // remaining corps reports its side's total losses.
            if (!ValidCorps(c) || !Game->CrpsHQ[c].Active || Game->CrpsHQ[c].Side != j) continue;
            WriteBattleReport(b, c, static_cast<Word>(j), false, PitchedLosses(b, j));
        }
    }
}

// Brings the battle hex into view for a viewing side that sees the map.
void ViewHexUnlessFullFog(const TBattleList& b) {
    if (SideFog(Viewer()) != kFogFull) W().ScrollToHex(b.xx, b.yy);
}

// Handles the used slot CurBattle by its kind.
void HandleSlot(TBattleList& b) {
    switch (b.btltype) {
        case kBtlPitched:
            // Pitched battles scroll to the hex even under full fog; the other kinds scroll only
            // when the map is seen.
            W().ScrollToHex(b.xx, b.yy);
            Repaint();
            W().SetDisplayPanel(kPanelDivision);
            CallBtlOrderUnitDisplay();
            break;
        case kBtlCavalryEven:
        case kBtlCavalrySide1Plus2:
        case kBtlCavalrySide2Plus2: {
            ViewHexUnlessFullFog(b);
            // In this mapping the even action passes A = 2 with no bonus, while the +2 kinds pass
            // A = 1 and the favoured side as B.
            const Word a = b.btltype == kBtlCavalryEven ? 2 : 1;
            const Word bonus = b.btltype == kBtlCavalryEven ? 0 : (b.btltype == kBtlCavalrySide1Plus2 ? 1 : 2);
            CavalryBattle(a, bonus, Game->CurBattle);
            break;
        }
        case kBtlSide2Withdraws:
        case kBtlSide1Withdraws:
            ViewHexUnlessFullFog(b);
            // Withdrawal does not touch the ticker, so the slot is finished here.
            Withdrawal(Game->CurBattle);
            W().SetTickerEnabled(Ticker::Battle, true);
            break;
        default:
            // A kind no rule fights: nothing happens there, and the phase
            // goes on.
            W().SetTickerEnabled(Ticker::Battle, true);
            break;
    }
}

}  // namespace

// The first active army headquarters of the side found within one hex, its own hex included, gives
// minimal fog.
Word BattleFog(Word Side, const TBattleList& Slot) {
    for (int a = 1; a <= 2; ++a) {
        const TArmy& army = Game->ArmyHQ[a];
        if (army.Active && army.Side == Side && Distance(army.LX, army.LY, Slot.xx, Slot.yy) <= 1)
            return kFogMinimal;
    }
    return SideFog(Side);
}

BattlePanelTexts BattlePanelFor(const TBattleList& Slot) {
    BattlePanelTexts t;
    const Word sides[2] = {BtlSide, BtlOtherSide};
    for (int col = 0; col < 2; ++col) {
        const Word s = sides[col];
        // A column whose side is not valid stays empty.
        if (!IsSide(s)) continue;
        const Word leader = Slot.BattleLdrs[s];
        // Without a valid leader the column shows only the side's name and its trailing spaces.
        t.side[col] = std::string(s == kFrance ? "France  " : "Austria  ") +
                      (ValidLeader(leader) ? Game->Ldrs[leader].Name.str() : std::string());
        t.strength[col][0] = NumToStr(Slot.InfTotal[s]);
        t.strength[col][1] = NumToStr(Slot.CavTotal[s]);
        t.strength[col][2] = NumToStr(Slot.ArtyTotal[s]);
        // Losses read "0" until WinSd leaves kWinUndecided.
        const bool decided = Slot.WinSd != kWinUndecided;
        t.losses[col][0] = decided ? NumToStr(SumOfRounds(Slot.InfHits, s)) : "0";
        t.losses[col][1] = decided ? NumToStr(SumOfRounds(Slot.CavHits, s)) : "0";
        t.losses[col][2] = decided ? NumToStr(SumOfRounds(Slot.ArtyHits, s)) : "0";
    }
    return t;
}

// Returns 0 without writing anything when the corps or side is invalid or when no report slot is
// free.
Word WriteBattleReport(const TBattleList& Slot, Word Corps, Word Side, bool Cavalry,
                       const ReportedLosses& Losses) {
    if (!ValidCorps(Corps) || !IsSide(Side)) return 0;
    const Word i = GetAvailableBattleReport();
    if (i == 0) return 0;
    const TCorps& c = Game->CrpsHQ[Corps];
    const int o = OtherSide(Side);
    TBattleReports& r = Game->BtlReports[i];
    StartReport(r);
    r.CavalryBattle = Cavalry;
    r.Skirmish = false;
    r.FromCrp = Corps;
    r.LocX = Slot.xx;
    r.LocY = Slot.yy;
    r.FinalBattleRound = Slot.Round;
    r.BattlePlans[1] = Slot.BattlePlan[1];
    r.BattlePlans[2] = Slot.BattlePlan[2];
    // After a draw both sides fell back.
    r.WeFellBack = Slot.WinSd != Side;
    // TheyFellBack is set only when this side won, so after a draw both reports have only
    // WeFellBack.
    r.TheyFellBack = Slot.WinSd == Side;
    // WithOtherFriendly means the side had more than one corps in the battle.
    r.WithOtherFriendly = Slot.CorpsNmbr[Side] > 1;
    r.InfStartOfDay = Slot.InfTotal[Side];
    r.CavStartOfDay = Slot.CavTotal[Side];
    r.ArtyStartOfDay = Slot.ArtyTotal[Side];
    r.InfLosses = Losses.own[0];
    r.CavLosses = Losses.own[1];
    r.ArtyLosses = Losses.own[2];
    r.EnemyInf = Slot.InfTotal[o];
    r.EnemyCav = Slot.CavTotal[o];
    r.EnemyArty = Slot.ArtyTotal[o];
    r.EnemyInfLost = Losses.enemy[0];
    r.EnemyCavLost = Losses.enemy[1];
    r.EnemyArtyLost = Losses.enemy[2];
    AddressToCorpsArmy(r, c);
    // The report's side is taken from the corps record, not from the Side argument.
    r.Side = static_cast<Byte>(c.Side);
    r.Active = true;
    return i;
}

void BattleTickerTimer() {
    // This guard stops a tick from re-entering a running day step.
    if (!Game || DayStepRunning()) return;  // the ticker fired inside a step: the next tick comes later
    {
        DayStepScope scope;
        W().SetTickerEnabled(Ticker::Battle, false);
        Repaint();
        // CurBattle still holds the slot handled last, so it is stepped past that slot first.
        Game->CurBattle = AddCapped(Game->CurBattle, 1);
        // Outside combat mode the tick ends with the ticker left off.
        if (GameMode != kModeCombat) return;
        W().SetMessageText("");
        W().SetPhaseText("Battle Phase");
        // Slots that are unused or below kBtlSlotFirst are skipped. The first used slot ends the
        // tick, and its handler is left to re-enable the ticker.
        while (Game->CurBattle <= kBtlSlotLast) {
            const Word s = Game->CurBattle;
            if (s >= kBtlSlotFirst && Game->BtlList[s].InUse()) {
                SetBattleSides();
                HandleSlot(Game->BtlList[s]);
                Repaint();
                return;
            }
            Game->CurBattle = static_cast<Word>(s + 1);
        }
    }
    // Reached only when no used slot is left, and after the day-step scope has closed.
    EndCombatPhase();
}

void CallBtlOrderUnitDisplay() {
    TBattleList* slot = CurrentBattleSlot();
    if (slot == nullptr) return;
    TBattleList& b = *slot;
    SetBattleSides();
    W().ShowBattleContinue(false);
    // Modifiers and force counts are set before the fog check, so both the panel and the silent
    // battle see the totals.
    FigureMods();
    CountForcesInBattle(Game->CurBattle);

    // BattleFog is used here, so an army headquarters next to the hex lets a full-fog viewer watch
    // the battle.
    if (BattleFog(BtlSide, b) != kFogFull) {
        W().SetDisplayPanel(kPanelBattle);
        BattleView();
        W().ShowBattleContinue(true);
        return;
    }
    // Nobody of the viewing side watches: the computer plans both sides and
    // the battle is fought at once.
    CommitForcesAtStart();
    // Each side gets its general orders and then its lists, in that order.
    for (Word s = 1; s <= 2; ++s) {
        GeneralOrders(s);
        SetUpLists();
    }
    b.Round = 1;
    PitchedBattleFog();
    // Reports are written after the fight, so the summed round hits are final.
    ReportPitchedBattle(b);
    NextSlot();
}

void BattleView() {
    TBattleList* slot = CurrentBattleSlot();
    if (slot == nullptr) return;
    TBattleList& b = *slot;
    // Leaders are assigned when either side lacks one.
    if (b.BattleLdrs[1] == 0 || b.BattleLdrs[2] == 0) AssignBattleLeaders();
    W().SetBattlePanel(BattlePanelFor(b));
    if (b.WinSd != kWinUndecided) MessageDialog(OutcomeText(b.WinSd));
}

void SelectBattleTypeBtnClick() {
    if (!Game || DayStepRunning() || GameMode != kModeCombat) return;
    DayStepScope scope;
    if (TBattleList* slot = CurrentBattleSlot(); slot != nullptr) {
        TBattleList& b = *slot;
        W().ShowBattleContinue(false);
        CommitForcesAtStart();
        W().BattlePlanningPhase();
        for (Word s = 1; s <= 2; ++s) {
            // Sides under player control keep their own orders; only the others are planned here.
            if (Game->Sides[s].Control) continue;
            GeneralOrders(s);
            SetUpLists();
        }
        // When the viewer's plan is kPlanMiniatures, no battle window opens and the slot simply
        // ends.
        if (b.BattlePlan[Viewer()] != kPlanMiniatures) {
            b.Round = 1;
            W().PitchedBattle();
            W().SetDisplayPanel(kPanelBattle);
            W().SetBattlePanel(BattlePanelFor(b));
            if (b.WinSd != kWinUndecided) MessageDialog(OutcomeText(b.WinSd));
            Repaint();
        }
    }
    // The slot ends even when CurrentBattleSlot found none.
    NextSlot();
}

// Closes the cavalry panel and lets the ticker take the next slot.
void CavBtlExitBtnClick() {
    if (!Game || DayStepRunning() || GameMode != kModeCombat) return;
    DayStepScope scope;
    NextSlot();
}

}  // namespace talvar
