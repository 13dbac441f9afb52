// The computer side's campaign plans, kept in its plan table of the memory
// (FrenchPlans for France, AustrianPlans for the Coalition). The running plan
// names objective towns in echelons, the weights and switches of the town
// ratings and up to eight threads into follow-on plans. Each day the side
// refreshes which plan towns it holds, walks the echelons to the first with
// an open objective, and when the plan has run its course or the side's
// confidence has fallen below the plan's threshold it follows a thread
// chosen by weighted dice. A plan that ended with the victory points moving
// the side's way strengthens the threads that led into it.
#pragma once

#include "engine/records/types.h"

namespace talvar {

struct TObjectiveTown;

// Refreshes Hold of every catalyst town and Status of every objective of
// the side's nine plans.
void UpdatePlanTownStatus(Word s);
// Starts, advances and switches the running plan.
void PlanThreadCheck(Word s);

// The running plan's weights, switches and current-echelon objectives as
// the town ratings read them; all zero on a day without a running plan.
struct PlanView {
    bool running = false;
    bool coalition = false;  // the thinking side is the Coalition, plan or none
    Word attackRtg = 0, protectRtg = 0, holdRtg = 0;
    // Coalition switches (AvoidFrenchConc for France's AvoidAustrianConc).
    bool avoidConc = false, lookForCutOff = false, attackWeakCities = false,
         attackEnemyConc = false, contestBavaria = false, keepArmyConc = false,
         attackIfOutnumbered = false;
    Word curEchelon = 0;
    const TObjectiveTown* objectives = nullptr;  // 10 entries, or none

    // The objective k (1..10) when it belongs to the current echelon.
    const TObjectiveTown* CurrentObjective(int k) const;
};
PlanView RunningPlan(Word s);

// The running plan's index 1..9 (the diary slot's Personality), 0 none or
// without a memory.
Word RunningPlanIndex();

}  // namespace talvar
