// Battle plans: the attacker fights one of the attack plans 5..9, the
// defender one of the defence plans 1..4. Before the first round the plan
// comparison lets the plan table set both sides' intensities and bonuses for
// every round, and every corps of the battle rolls for how well its commander
// carries the plan out.
#pragma once

#include <array>
#include <string>

#include "engine/records/battle_records.h"
#include "engine/records/types.h"

namespace talvar {

// One cell of the plan table: per round 1..4 (index 0..3) the attacker's and
// the defender's intensity and bonus.
struct PlanTableCell {
    std::array<Word, 4> AtkIntensity;
    std::array<Word, 4> DefIntensity;
    std::array<Integer, 4> AtkBonus;
    std::array<Integer, 4> DefBonus;
};

// The cell for attack plan 5..9 against defence plan 1..4, from the table of
// the watched battle or from that of the battles fought without a window;
// nullptr for any other pair.
const PlanTableCell* PlanCell(Word AtkPlan, Word DefPlan, bool Unseen);

// A plan 1..9 of either role; an attack plan 5..9; a defence plan 1..4.
bool IsBattlePlan(Word Plan);
bool IsAttackPlan(Word Plan);
bool IsDefencePlan(Word Plan);

// The difficulty the command roll charges for plan 1..9; 0 for other values.
Word PlanDifficulty(Word Plan);
// The intensities of rounds 1..4 a plan 1..9 sets when the player chooses it
// (Computer false) or the computer does; nullptr for other values.
const std::array<Word, 4>* PlanIntensities(Word Plan, bool Computer);
// Gives side Side of the slot the intensities of rounds 1..4 of plan Plan as
// PlanIntensities has them; nothing for a value that is no plan 1..9.
void ApplyPlanIntensities(TBattleList& Slot, Word Side, Word Plan, bool Computer);

// The command modifier of a clamped roll -5..5, and the text after the
// leader's name that the watched battle shows for it (empty for 0, 1, 2).
Integer CommandModOfRoll(int Roll);
std::string CommandRollText(int Roll);

// A side of slot CurBattle whose plan was never chosen (a value that is no
// plan 1..9) takes its role's plain plan: "Defend" for the defender, "Probe"
// for the attacker, with the intensities the computer gives them.
void SettleUnchosenPlans();

// The plan comparison of the watched battle: the plan table, then the
// command roll, whose notable results go to the battle's memo.
void PlanComparison();
// The same for a battle fought without a window, with its own table and no
// text.
void PlanComparisonFog();

}  // namespace talvar
