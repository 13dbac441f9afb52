#include "battle/battle_ai.h"

#include "ai/history.h"
#include "battle/battle_setup.h"
#include "battle/plans.h"
#include "engine/records/dice.h"
#include "engine/records/globals.h"

namespace talvar {

void GeneralOrders(Word Side) {
    TBattleList* slot = CurrentBattleSlot();
    if (slot == nullptr || (Side != kFrance && Side != kCoalition)) return;
    TBattleList& b = *slot;
    const Word o = static_cast<Word>(OtherSide(Side));
    const TAI* memory = SideMemory(Side);
    const TBattleLibrary* lib = memory != nullptr ? &memory->BattleLibrary : nullptr;
    const long total = lib != nullptr ? lib->TotalBattles : 0;
    long score[10] = {};
    long count[10] = {};
    const long own = b.TotalUnits[Side], enemy = b.TotalUnits[o];
    const bool attacks = b.AtkSd == Side;

    // Counts the library's battles the side learns from by the attacker's plan.
    const auto countLibrary = [&](auto learnsFrom) {
        if (lib == nullptr) return;
        for (int m = 1; m <= kLibraryBattles; ++m) {
            const TBattleStrategy& e = lib->Memory[m];
            if (IsBattlePlan(e.StrategyChosen) && learnsFrom(e)) ++count[e.StrategyChosen];
        }
    };
    // Weighs each of the side's plans k by how it fared against the enemy's
    // plans j, as often as the enemy used them.
    const auto weigh = [&](int j0, int j1, int k0, int k1) {
        if (total == 0) return;
        for (int j = j0; j <= j1; ++j) {
            count[j] = count[j] * 10 / total;
            if (count[j] == 0) continue;
            for (int k = k0; k <= k1; ++k) score[k] += long{lib->VictoryRatio[j][k]} * count[j];
        }
    };

    if (attacks) {
        for (int k = kPlanProbingAttack; k <= kPlanFrontalAssault; ++k) score[k] = Random(6) + Random(6);
        countLibrary([&](const TBattleStrategy& e) { return e.Atkr != o; });
        weigh(kPlanDefWithdraw, kPlanCounterAttack, kPlanProbingAttack, kPlanFrontalAssault);
        // Only a side outnumbered more than three to one breaks off.
        if (own * 3 < enemy) score[kPlanAtkWithdraw] += Random(30) + 20;
    } else {
        for (int k = kPlanDefWithdraw; k <= kPlanCounterAttack; ++k) score[k] = Random(5);
        if (enemy > own * 2) score[kPlanDefWithdraw] += Random(3) + enemy - own;
        countLibrary([&](const TBattleStrategy& e) { return e.Atkr == o; });
        weigh(kPlanProbingAttack, kPlanFrontalAssault, kPlanDefWithdraw, kPlanCounterAttack);
    }

    long best = 0;
    for (int i = 1; i <= 9; ++i)
        if (score[i] > best) {
            best = score[i];
            b.BattlePlan[Side] = static_cast<Word>(i);
        }
    // No roll favoured any plan: the slot's plan stays when it suits the
    // side's role, otherwise the role's plain plan is fought.
    const Word held = b.BattlePlan[Side];
    if (attacks ? !IsAttackPlan(held) : !IsDefencePlan(held))
        b.BattlePlan[Side] = attacks ? kPlanProbingAttack : kPlanDefend;

    ApplyPlanIntensities(b, Side, b.BattlePlan[Side], true);
}

}  // namespace talvar
