// The combat phase of a solitaire day: the battle ticker walks the battle
// slots 1..15, one used slot per tick. A pitched battle goes to the battle
// panel, the planning dialog and the battle window, or, when the viewing
// side sees it only under full fog, is fought at once without a window and
// reported to the army headquarters. Cavalry actions and withdrawals are
// fought on the spot. After the last slot the next orders phase begins.
//
// Whoever finishes a slot enables the ticker again: the silent battle and
// the withdrawal at once, the panels' "Continue" buttons after the player
// has seen the result.
#pragma once

#include "engine/records/battle_records.h"
#include "engine/records/types.h"
#include "engine/records/window.h"

namespace talvar {

// The sides of the battle panels' left and right columns: the viewing side
// and the other side, set before every battle.
extern Word BtlSide;
extern Word BtlOtherSide;

// The fog under which Side sees the battle of the slot: its fog level, but 1
// when an active army headquarters of the side stands within one hex.
Word BattleFog(Word Side, const TBattleList& Slot);

// One tick of the battle ticker: the next used slot, or the phase's end.
void BattleTickerTimer();
// Prepares the pitched battle CurBattle: the battle panel, or the battle
// fought at once and reported when the viewing side cannot see it.
void CallBtlOrderUnitDisplay();
// "Continue" of the battle panel: plans, the battle window, the outcome,
// then the next slot.
void SelectBattleTypeBtnClick();
// Fills the battle panel for CurBattle.
void BattleView();
// "Continue" of the cavalry-action panel: the next slot.
void CavBtlExitBtnClick();

// What the battle panel shows for the slot: the sides, their strengths and,
// once the battle is decided, their losses ("0" before).
BattlePanelTexts BattlePanelFor(const TBattleList& Slot);

// Losses per arm (infantry, cavalry, artillery) of a side and of its enemy.
struct ReportedLosses {
    Word own[3] = {};
    Word enemy[3] = {};
};
// A battle report of corps Corps of side Side on the slot's battle, from a
// free slot of the table (none when it is full); returns the report, 0 none.
Word WriteBattleReport(const TBattleList& Slot, Word Corps, Word Side, bool Cavalry,
                       const ReportedLosses& Losses);

}  // namespace talvar
