/*
 * Keeps the running campaign plan of the current diary slot, whose Personality holds the plan
 * index, 0 for none. UpdatePlanTownStatus refreshes which plan towns the side holds.
 * PlanThreadCheck starts a plan by dice when none runs, counts its days, walks its echelons and,
 * on thread-out, follows a dice-chosen thread into the next plan, crediting the threads that led
 * into a plan that gained victory points. RunningPlan copies the running plan's settings into a
 * PlanView for the town ratings; the templates serve both plan tables, which share these field
 * names.
 */
#include "ai/campaign_plans.h"

#include <algorithm>
#include <cstdint>

#include "ai/history.h"
#include "engine/records/dice.h"
#include "engine/records/globals.h"

namespace talvar {
namespace {

bool HeldBy(Word town, Word s) { return ValidTown(town) && Game->Cities[town].Side == s; }

// Null without a memory or when CurGameNbr lies outside 1..kDiarySlots; callers then treat the day
// as having no plan.
TGameSituation* CurrentSlot() {
    if (AIMemory == nullptr) return nullptr;
    const Word g = AIMemory->CurGameNbr;
    if (g < 1 || g > kDiarySlots) return nullptr;
    return &AIMemory->GameSits[g];
}

template <typename Plan>
void RefreshTowns(Plan& plan, Word s) {
    // Threads with ToPlan 0 are unused, and towns numbered 0 are empty entries.
    for (int t = 1; t <= kThreadsUsed; ++t) {
        TThread& th = plan.Threads[t];
        if (th.ToPlan == 0) continue;
        for (int k = 1; k <= kCatalystTowns; ++k)
            if (th.CatalystTowns[k].Town != 0) th.CatalystTowns[k].Hold = HeldBy(th.CatalystTowns[k].Town, s);
    }
    for (int k = 1; k <= kPlanObjectives; ++k)
        if (plan.Objectives[k].Town != 0) plan.Objectives[k].Status = HeldBy(plan.Objectives[k].Town, s);
}

// The threshold is kept in a Word but compared as a signed value, so that
// an authored -1 means "below -1".
int SignedThreshold(Word w) { return static_cast<std::int16_t>(w); }

// The echelon walk: stops at the first echelon with an open objective, or
// one past the first echelon without objectives (then returns false).
template <typename Plan>
bool WalkEchelons(Plan& plan) {
    // Example: with echelon 1 all met and one echelon 2 objective open, CurEchelon ends at 2 and
    // the walk returns true; with both met and nothing in echelon 3, it ends at 4 and returns
    // false.
    plan.CurEchelon = 1;
    for (;;) {
        int counted = 0;
        bool open = false;
        for (int k = 1; k <= kPlanObjectives; ++k) {
            const TObjectiveTown& o = plan.Objectives[k];
            if (o.Town == 0 || o.Echelon != plan.CurEchelon) continue;
            ++counted;
            // A TakeIt objective is open while not held; any other objective is open while held.
            if (o.TakeIt ? !o.Status : bool(o.Status)) open = true;
        }
        if (open) return true;
        plan.CurEchelon = static_cast<Word>(plan.CurEchelon + 1);
        if (counted == 0) return false;
    }
}

template <typename Plan>
void Begin(Plan& plan) {
    plan.CurDays = 0;
    plan.CurEchelon = 1;
    // The starting victory points are kept so the gain can be measured when the plan is left.
    plan.StartScore = Game->VPS.Current;
}

template <typename Plan>
void Check(Table<Plan, 1, kPlansPerSide>& table, Word s, TGameSituation& slot) {
    Word p = slot.Personality;
    // A Personality above kPlansPerSide makes the day's check do nothing.
    if (p > kPlansPerSide) return;
    if (p == 0) {
        const Word scenario = Game->ScenarioNbr;
        long best = 0;
        for (int i = 1; i <= kPlansPerSide; ++i) {
            const Plan& plan = table[i];
            long score = 0;
            // Plans not allowed to start in this scenario keep score 0 and cannot win, and a
            // scenario number out of range leaves no plan to start.
            if (scenario >= 1 && scenario <= kScenarioNumbers && plan.PossibleStartThread[scenario])
                score = Random(20) + long{plan.Satisfaction} + 1;
            if (score > best) {
                best = score;
                p = static_cast<Word>(i);
            }
        }
        if (p == 0) return;
        slot.Personality = p;
        Begin(table[p]);
    }
    Plan& plan = table[p];
    plan.CurDays = AddCapped(plan.CurDays, 1);
    // Example: a stored threshold of 0xFFFF reads as -1, so only a confidence of -2 or lower
    // forces a thread-out.
    plan.ThreadOutNow = Game->Sides[s].Confidence < SignedThreshold(plan.ConfidenceThreadOut);
    if (!WalkEchelons(plan)) plan.ThreadOutNow = true;
    if (!plan.ThreadOutNow) return;

    int winner = 0;
    long best = 0;
    for (int t = 1; t <= kThreadsUsed; ++t) {
        const TThread& th = plan.Threads[t];
        if (th.ToPlan == 0) continue;
        // The weight is the authored Chance plus the learned AIchance, raised by each catalyst
        // town that is flagged Hold and is still held now.
        long b = long{th.Chance} + th.AIchance;
        for (int k = 1; k <= kCatalystTowns; ++k) {
            const TCatalystTown& ct = th.CatalystTowns[k];
            if (ct.Town != 0 && ct.Hold && HeldBy(ct.Town, s)) b += ct.Percentage;
        }
        const int bi = static_cast<int>(b);
        // Two dice sized by b keep heavier threads ahead more often without fixing the outcome.
        const long score = Random(bi) + b + Random(bi);
        if (score > best) {
            best = score;
            winner = t;
        }
    }
    if (winner == 0) return;
    const Word q = plan.Threads[winner].ToPlan;
    plan.EndScore = Game->VPS.Current;
    // France gains as the victory points rise, the Coalition as they fall.
    const long gain = s == kFrance ? long{plan.EndScore} - plan.StartScore
                                   : long{plan.StartScore} - plan.EndScore;
    // The credit goes to every thread of the plan that led here which points to this plan.
    if (gain > 0 && plan.PlanFrom >= 1 && plan.PlanFrom <= kPlansPerSide) {
        Plan& from = table[plan.PlanFrom];
        for (int t = 1; t <= kThreadsUsed; ++t)
            if (from.Threads[t].ToPlan == p) {
                // The weight learned stops at its top instead of wrapping.
                const std::int64_t w = std::int64_t{from.Threads[t].AIchance} + Random(static_cast<int>(gain));
                from.Threads[t].AIchance = static_cast<Integer>(std::min<std::int64_t>(w, kLearnedChanceMax));
            }
    }
    // Running mean of the plan's length, summed in 64 bits: a mean of Words
    // is a Word. A count at its limit keeps the mean as it stands.
    if (plan.TimesRun != 0xFFFF) {
        const std::int64_t next = std::int64_t{plan.TimesRun} + 1;
        // Example: TimesRun 3, AvgDaysReqd 10 and CurDays 14 give sum 44 and next 4, so the new
        // mean is 11.
        const std::int64_t sum = std::int64_t{plan.TimesRun} * plan.AvgDaysReqd + plan.CurDays;
        plan.AvgDaysReqd = static_cast<Word>(sum / next);
        plan.TimesRun = static_cast<Word>(next);
    }
    slot.Personality = q;
    Begin(table[q]);
    // PlanFrom lets a later gain be credited back to this plan's threads.
    table[q].PlanFrom = p;
}

template <typename Plan>
void Fill(PlanView& v, const Plan& plan) {
    v.running = true;
    v.attackRtg = plan.AttackTargetRtg;
    v.protectRtg = plan.ProtectTargetRtg;
    v.holdRtg = plan.HoldTargetRtg;
    v.keepArmyConc = plan.KeepArmyConc;
    v.curEchelon = plan.CurEchelon;
    // The view points into the plan table itself, at objective 1.
    v.objectives = &plan.Objectives[1];
}

}  // namespace

Word RunningPlanIndex() {
    const TGameSituation* slot = CurrentSlot();
    // A Personality outside 1..kPlansPerSide reads as no plan.
    if (slot == nullptr || slot->Personality > kPlansPerSide) return 0;
    return slot->Personality;
}

void UpdatePlanTownStatus(Word s) {
    if (AIMemory == nullptr) return;
    for (int i = 1; i <= kPlansPerSide; ++i) {
        if (s == kFrance)
            RefreshTowns(AIMemory->FrenchPlans[i], s);
        else
            RefreshTowns(AIMemory->AustrianPlans[i], s);
    }
}

void PlanThreadCheck(Word s) {
    TGameSituation* slot = CurrentSlot();
    if (slot == nullptr) return;
    if (s == kFrance)
        Check(AIMemory->FrenchPlans, s, *slot);
    else
        Check(AIMemory->AustrianPlans, s, *slot);
}

const TObjectiveTown* PlanView::CurrentObjective(int k) const {
    if (objectives == nullptr || k < 1 || k > kPlanObjectives) return nullptr;
    // objectives points at entry 1, so entry k lies k - 1 further on.
    const TObjectiveTown* o = objectives + (k - 1);
    return o->Town != 0 && o->Echelon == curEchelon ? o : nullptr;
}

PlanView RunningPlan(Word s) {
    PlanView v;
    // Set even on a day without a plan.
    v.coalition = s == kCoalition;
    const Word p = RunningPlanIndex();
    if (p == 0) return v;
    if (s == kFrance) {
        const TFrenchPlans& plan = AIMemory->FrenchPlans[p];
        Fill(v, plan);
        v.avoidConc = plan.AvoidAustrianConc;
        v.lookForCutOff = plan.LookForCutOff;
    } else {
        const TAustrianPlans& plan = AIMemory->AustrianPlans[p];
        Fill(v, plan);
        v.avoidConc = plan.AvoidFrenchConc;
        v.lookForCutOff = plan.LookToCounterOpen;
        v.attackWeakCities = plan.AttackWeakCities;
        v.attackEnemyConc = plan.AttackEnemyConc;
        v.contestBavaria = plan.ContestBavaria;
        v.attackIfOutnumbered = plan.AttackIfOutnumbered;
    }
    return v;
}

}  // namespace talvar
