/*
 * Runs the daily thinking: ArmyThinking totals troops and morale once, then takes each side from
 * kFrance to kCoalition down the player path or the computer path by its Control flag. Every step
 * passes through Step, which reports its name and argument to the observer before running it, so
 * an observer sees the steps in their run order. The computer path is a fixed sequence in which
 * later steps read what earlier ones left, such as the corps' goals that SendOrders turns into
 * messengers.
 */
#include "ai/army_thinking.h"

#include "ai/army_chores.h"
#include "ai/campaign_plans.h"
#include "ai/corps_goals.h"
#include "ai/history.h"
#include "ai/local_map.h"
#include "ai/situation_facts.h"
#include "ai/town_ratings.h"
#include "engine/day/computer_supply.h"
#include "engine/records/globals.h"
#include "engine/day/totals.h"

namespace talvar {
namespace {

// Empty until SetThinkingStepObserver is called; Note checks it before each call.
ThinkingStepObserver g_observer;

void Note(const char* step, int arg = 0) {
    if (g_observer) g_observer(step, arg);
}

// Runs one step of side s that takes the side.
void Step(const char* name, void (*step)(Word), Word s) {
    Note(name, s);
    step(s);
}

// Runs one step that takes no argument.
void Step(const char* name, void (*step)()) {
    Note(name);
    step();
}

// A person's side has every army of that side marked in communication, and runs the computer's
// supply only when SupplyControl is set.
void PlayerSide(Word s) {
    for (int a = 1; a <= 2; ++a)
        if (Game->ArmyHQ[a].Side == s) Game->ArmyHQ[a].InComm = true;
    if (Game->Sides[s].SupplyControl) Step("AISupplyPhase", AISupplyPhase, s);
}

void ComputerSide(Word s) {
    // Runs before every other step of the computer side.
    UseSideMemory(s);

    // The situation.
    Step("DeleteOldFacts", DeleteOldFacts);
    Step("BaseFactGenerator", BaseFactGenerator, s);

    // The memory of past games.
    Note("OverallHistoryCheck");
    const Word g = OverallHistoryCheck();
    // Only a nonzero g leads to ModifyOrdersForPast, and the observer gets g as that step's
    // argument.
    if (g != 0) {
        Note("ModifyOrdersForPast", g);
        ModifyOrdersForPast(s, g);
    }
    // Under full fog the computer reckons only with the enemy its memory expects.
    if (Game->Sides[s].Fog == kFogFull)
        for (int i = 1; i <= 52; ++i)
            Game->Cities[i].KnownEnemyStrength = Game->Cities[i].AssumedEnemyStrength;

    Step("checkNotSafe", checkNotSafe);
    Step("checkThreatened", checkThreatened);
    Step("CheckOverallInfluence", CheckOverallInfluence, s);
    Step("checkAreWeBeingCutOff", checkAreWeBeingCutOff, s);
    Step("checkFriendlyAvailable", checkFriendlyAvailable);
    Step("checkArmyIsRetreating", checkArmyIsRetreating);

    // The campaign plan.
    Step("UpdatePlanTownStatus", UpdatePlanTownStatus, s);
    Step("PlanThreadCheck", PlanThreadCheck, s);

    // The town ratings.
    Step("checkHoldTarget", checkHoldTarget, s);
    Step("CheckRetreatTarget", CheckRetreatTarget, s);
    Step("checkAttackTarget", checkAttackTarget, s);
    Step("checkProtectTarget", checkProtectTarget, s);
    Step("checkCutOffTarget", checkCutOffTarget, s);

    // The corps' goals and their orders.
    Step("LookForBeingCutOff", LookForBeingCutOff, s);
    // LookForBeingCutOff, just before, clears the goals of the side's friendly corps, so the goal
    // steps from here on build on a fresh start.
    Step("checkConcentrateArmy", checkConcentrateArmy, s);
    Step("orderRetreatArmy", orderRetreatArmy, s);
    Step("orderConcentrateTheArmy", orderConcentrateTheArmy, s);
    Step("NewClosestToCity", NewClosestToCity, s);
    Step("orderObjective", orderObjective, s);
    Step("checkNeedsReinforcements", checkNeedsReinforcements);
    Step("orderOfReinforce", orderOfReinforce, s);
    Step("SendOrders", SendOrders, s);
    Step("SetDelayCorps", SetDelayCorps, s);

    // Supply, hospitals and the army's chores.
    Step("ArmySupplyCheck", ArmySupplyCheck, s);
    Step("AISupplyPhase", AISupplyPhase, s);
    Step("AIHospitalPhase", AIHospitalPhase, s);
    Step("AIAttachDivisions", AIAttachDivisions, s);
    Step("AIReplacementPhase", AIReplacementPhase, s);
    Step("AIBridgeOrders", AIBridgeOrders, s);

    // Runs last, after every order and chore of the side.
    Step("UpdateGameTurn", UpdateGameTurn);
}

}  // namespace

// Passing an empty function turns the reporting off again.
void SetThinkingStepObserver(ThinkingStepObserver observer) { g_observer = std::move(observer); }

void ArmyThinking() {
    Step("TroopAndMoraleTotals", TroopAndMoraleTotals);
    for (Word s = kFrance; s <= kCoalition; ++s) {
        if (Game->Sides[s].Control)
            PlayerSide(s);
        else
            ComputerSide(s);
    }
}

}  // namespace talvar
