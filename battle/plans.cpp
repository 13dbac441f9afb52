/*
 * Holds the battle-plan tables and applies them to the current battle slot. Each pairing of an
 * attack plan with a defence plan selects a cell of per-round intensities and bonus modifiers for
 * both sides. Compare first gives a plan to any side without one, then copies the cell into
 * BtlIntensity and BonusMod and rolls each listed corps' CommandMod against its side's plan
 * difficulty. The fog variant reads four substitute cells and adds no memo lines. Committed_Dice
 * in fire.cpp later reads BtlIntensity, BonusMod and CommandMod from the slot.
 */
#include "battle/plans.h"

#include <algorithm>

#include "battle/battle_log.h"
#include "battle/battle_setup.h"
#include "engine/records/dice.h"
#include "engine/records/globals.h"

namespace talvar {

namespace {

using I4 = std::array<Word, 4>;
using B4 = std::array<Integer, 4>;

// [attack plan 5..9][defence plan 1..4] of the watched battle.
constexpr PlanTableCell kSeen[5][4] = {
    {  // 5 Withdraw
        {I4{1, 1, 1, 1}, I4{1, 1, 1, 1}, B4{0, 0, 40, 40}, B4{0, 0, 0, 0}},
        {I4{1, 1, 1, 1}, I4{2, 1, 1, 1}, B4{0, 15, 30, 30}, B4{0, -5, -10, -10}},
        {I4{1, 1, 1, 1}, I4{2, 2, 2, 2}, B4{0, 10, 0, 0}, B4{0, 0, 0, 10}},
        {I4{1, 1, 1, 1}, I4{1, 1, 1, 1}, B4{0, 20, 30, 10}, B4{0, 0, 0, 0}},
    },
    {  // 6 Probing attack
        {I4{1, 1, 1, 1}, I4{1, 1, 1, 1}, B4{-10, 0, 0, 0}, B4{-10, 0, 0, 0}},
        {I4{1, 1, 2, 2}, I4{2, 2, 3, 3}, B4{0, 0, 0, 0}, B4{10, 10, 10, 10}},
        {I4{1, 1, 2, 2}, I4{1, 1, 2, 2}, B4{0, 0, 0, 0}, B4{0, 0, 0, 0}},
        {I4{1, 1, 1, 1}, I4{1, 3, 4, 2}, B4{0, 5, 10, 10}, B4{0, 20, 25, 10}},
    },
    {  // 7 Escalating assault
        {I4{3, 1, 3, 1}, I4{1, 1, 1, 1}, B4{10, 20, 0, 0}, B4{0, 0, 0, 0}},
        {I4{1, 2, 3, 4}, I4{2, 3, 3, 3}, B4{0, 0, 0, 0}, B4{0, 10, 10, 10}},
        {I4{1, 3, 4, 2}, I4{1, 2, 2, 3}, B4{0, 5, 5, 0}, B4{0, 10, 15, 20}},
        {I4{1, 3, 4, 4}, I4{1, 4, 4, 4}, B4{10, 10, 10, 10}, B4{10, 10, 10, 10}},
    },
    {  // 8 Hasty attack
        {I4{3, 2, 1, 1}, I4{1, 1, 1, 1}, B4{25, 20, 0, 0}, B4{-5, 0, 0, 0}},
        {I4{3, 2, 1, 1}, I4{3, 3, 2, 2}, B4{0, 0, 0, 0}, B4{20, 20, 10, 10}},
        {I4{3, 2, 1, 1}, I4{2, 2, 3, 3}, B4{10, 0, 0, 0}, B4{5, 10, 10, 15}},
        {I4{3, 2, 1, 1}, I4{1, 2, 4, 3}, B4{10, -5, -10, -10}, B4{0, 10, 30, 20}},
    },
    {  // 9 Frontal assault
        {I4{1, 2, 1, 1}, I4{1, 1, 1, 1}, B4{20, 10, 0, 0}, B4{0, 0, 0, 0}},
        {I4{2, 3, 4, 3}, I4{2, 3, 4, 3}, B4{0, 0, 0, 0}, B4{10, 0, 0, 0}},
        {I4{1, 3, 4, 2}, I4{1, 2, 3, 4}, B4{0, 10, 5, 0}, B4{-5, 0, 10, 15}},
        {I4{1, 3, 4, 2}, I4{1, 3, 4, 2}, B4{10, 0, 0, 0}, B4{-5, 10, 10, 0}},
    },
};

// The battles fought without a window read the same table but for four cells.
constexpr PlanTableCell kUnseenWithdrawDefend{I4{2, 1, 1, 1}, I4{2, 2, 1, 1}, B4{0, 15, 30, 30},
                                              B4{0, -5, -10, -10}};
// PlanCell returns these substitute cells only when Unseen is true and the plan pair matches.
constexpr PlanTableCell kUnseenWithdrawDepth{I4{2, 1, 1, 1}, I4{1, 2, 2, 2}, B4{0, 10, 0, 0}, B4{0, 0, 0, 10}};
constexpr PlanTableCell kUnseenWithdrawCounter{I4{2, 1, 1, 1}, I4{1, 2, 4, 3}, B4{0, 20, 30, 10},
                                               B4{0, 0, 0, 0}};
constexpr PlanTableCell kUnseenHastyDepth{I4{3, 2, 1, 1}, I4{2, 2, 3, 3}, B4{10, 0, 0, 0}, B4{5, 0, 10, 15}};

// Plans 1..9: difficulty, the player's and the computer's intensities.
struct PlanFacts {
    // Compare subtracts this from each corps' command roll, so harder plans give lower command
    // modifiers.
    Word difficulty;
    I4 player;
    I4 computer;
};
// Index 0 is a placeholder so that plans 1..9 index directly. Only plans 5 and 9 give the computer
// intensities different from the player's.
constexpr PlanFacts kPlans[10] = {
    {0, I4{0, 0, 0, 0}, I4{0, 0, 0, 0}},
    {2, I4{1, 1, 1, 1}, I4{1, 1, 1, 1}},  // 1 Withdraw
    {3, I4{2, 2, 2, 2}, I4{2, 2, 2, 2}},  // 2 Defend
    {5, I4{2, 3, 3, 2}, I4{2, 3, 3, 2}},  // 3 Defend in depth
    {6, I4{1, 1, 4, 3}, I4{1, 1, 4, 3}},  // 4 Counter-attack
    {5, I4{1, 2, 4, 3}, I4{1, 1, 1, 1}},  // 5 Withdraw
    {3, I4{2, 2, 2, 2}, I4{2, 2, 2, 2}},  // 6 Probing attack
    {5, I4{1, 2, 3, 4}, I4{1, 2, 3, 4}},  // 7 Escalating assault
    {2, I4{3, 2, 1, 1}, I4{3, 2, 1, 1}},  // 8 Hasty attack
    {4, I4{1, 4, 3, 2}, I4{1, 4, 4, 3}},  // 9 Frontal assault
};

void Compare(bool unseen) {
    TBattleList* slot = CurrentBattleSlot();
    if (slot == nullptr) return;
    TBattleList& b = *slot;
    // Plans are settled first, so that PlanCell and PlanDifficulty see valid plans for both sides.
    SettleUnchosenPlans();

    // Without an attacking side of 1 or 2 no cell is copied.
    if (b.AtkSd == kFrance || b.AtkSd == kCoalition) {
        const int a = b.AtkSd;
        const int d = OtherSide(a);
        if (const PlanTableCell* cell = PlanCell(b.BattlePlan[a], b.BattlePlan[d], unseen)) {
            for (int r = 1; r <= kBtlRounds; ++r) {
                // Round r reads element r - 1 of each four-entry array.
                b.BtlIntensity[a][r] = cell->AtkIntensity[r - 1];
                b.BtlIntensity[d][r] = cell->DefIntensity[r - 1];
                b.BonusMod[a][r] = cell->AtkBonus[r - 1];
                b.BonusMod[d][r] = cell->DefBonus[r - 1];
            }
        }
    }

    // Only the corps entries this battle filled roll.
    for (int s = 1; s <= 2; ++s) {
        const Word difficulty = PlanDifficulty(b.BattlePlan[s]);
        // The count is capped at kBtlCorpsMax, so a larger CorpsNmbr cannot read past the corps
        // entries.
        const int entries = std::min<int>(b.CorpsNmbr[s], kBtlCorpsMax);
        for (int j = 1; j <= entries; ++j) {
            TBTLCrp& entry = b.BtlCorps[j][s];
            if (!ValidCorps(entry.pcrp)) continue;
            const TCorps& corps = Game->CrpsHQ[entry.pcrp];
            // For example, a Combat of 5 under Defend in depth (difficulty 5) with a Random(6) of
            // 4 gives 4 + 5 - 3 - 5 = 1, which maps to a neutral 50.
            const int roll = std::clamp(Random(6) + corps.Combat - 3 - static_cast<int>(difficulty), -5, 5);
            entry.CommandMod = CommandModOfRoll(roll);
            // Rolls of 0..2 are unremarkable, and an unseen battle reports nothing.
            if (unseen || (roll >= 0 && roll <= 2)) continue;
            const std::string leader = ValidLeader(corps.Leader) ? Game->Ldrs[corps.Leader].Name.str() : "";
            AddMemoLine(leader + CommandRollText(roll), 0);
        }
    }
}

}  // namespace

bool IsBattlePlan(Word Plan) { return Plan >= 1 && Plan <= 9; }
bool IsAttackPlan(Word Plan) { return Plan >= kPlanAtkWithdraw && Plan <= kPlanFrontalAssault; }
bool IsDefencePlan(Word Plan) { return Plan >= kPlanDefWithdraw && Plan <= kPlanCounterAttack; }

const PlanTableCell* PlanCell(Word AtkPlan, Word DefPlan, bool Unseen) {
    if (!IsAttackPlan(AtkPlan) || !IsDefencePlan(DefPlan)) return nullptr;
    if (Unseen) {
        if (AtkPlan == kPlanAtkWithdraw && DefPlan == kPlanDefend) return &kUnseenWithdrawDefend;
        if (AtkPlan == kPlanAtkWithdraw && DefPlan == kPlanDefendInDepth) return &kUnseenWithdrawDepth;
        if (AtkPlan == kPlanAtkWithdraw && DefPlan == kPlanCounterAttack) return &kUnseenWithdrawCounter;
        if (AtkPlan == kPlanHastyAttack && DefPlan == kPlanDefendInDepth) return &kUnseenHastyDepth;
    }
    // The offsets turn attack plans into rows and defence plans into columns of kSeen.
    return &kSeen[AtkPlan - kPlanAtkWithdraw][DefPlan - kPlanDefWithdraw];
}

Word PlanDifficulty(Word Plan) { return IsBattlePlan(Plan) ? kPlans[Plan].difficulty : 0; }

const std::array<Word, 4>* PlanIntensities(Word Plan, bool Computer) {
    if (!IsBattlePlan(Plan)) return nullptr;
    return Computer ? &kPlans[Plan].computer : &kPlans[Plan].player;
}

void ApplyPlanIntensities(TBattleList& Slot, Word Side, Word Plan, bool Computer) {
    if (const auto* intensities = PlanIntensities(Plan, Computer))
        for (int r = 1; r <= kBtlRounds; ++r) Slot.BtlIntensity[Side][r] = (*intensities)[r - 1];
}

Integer CommandModOfRoll(int Roll) {
    // Roll -5 maps to 35 and 5 maps to 62, while rolls 0..2 give 50. Committed_Dice multiplies by
    // CommandMod / 50, so 50 leaves fire unchanged.
    static constexpr Integer kMods[11] = {35, 38, 41, 44, 47, 50, 50, 50, 54, 58, 62};
    return kMods[std::clamp(Roll, -5, 5) + 5];
}

std::string CommandRollText(int Roll) {
    switch (std::clamp(Roll, -5, 5)) {
        // The quoted percentages match CommandModOfRoll: 62 / 50 is +24 percent and 35 / 50 is -30
        // percent.
        case 5: return ", outstanding execution (+24%)";
        case 4: return ", excellent execution (+16%)";
        case 3: return ", good execution (+8%)";
        case -1: return " communication problems (-6%)";
        case -2: return " slight command failure (-12%)";
        case -3: return " implementation failure (-18%)";
        case -4: return " fails to execute plan (-24%)";
        case -5: return " total command breakdown (-30%)";
        default: return "";
    }
}

void SettleUnchosenPlans() {
    TBattleList* slot = CurrentBattleSlot();
    if (slot == nullptr) return;
    TBattleList& b = *slot;
    for (int s = 1; s <= 2; ++s) {
        if (IsBattlePlan(b.BattlePlan[s])) continue;
        // A side without a valid plan gets Probing attack if it attacks and Defend otherwise, with
        // the computer's intensities.
        b.BattlePlan[s] = b.AtkSd == s ? kPlanProbingAttack : kPlanDefend;
        ApplyPlanIntensities(b, static_cast<Word>(s), b.BattlePlan[s], true);
    }
}

// Used for a battle shown in a window; the fog variant below serves battles fought without one.
void PlanComparison() { Compare(false); }

void PlanComparisonFog() { Compare(true); }

}  // namespace talvar
