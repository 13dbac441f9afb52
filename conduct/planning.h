// The battle planning of the player: what the planning dialog shows for the
// viewing side of the battle CurBattle (its command rating, the rounds, its
// starting forces, the attack or the defence plans), what choosing a plan
// sets, and what closing the dialog leaves in the slot.
#pragma once

#include <string>
#include <vector>

#include "engine/records/types.h"

namespace talvar {

// The plan buttons of the dialog, top to bottom on their panels.
struct PlanButton {
    Word plan;            // 1..10
    const char* caption;  // the button's text
    const char* summary;  // the line shown once it is chosen
};
extern const PlanButton kAttackButtons[6];   // frontal, withdrawal, hasty, escalating, probe, miniatures
extern const PlanButton kDefenceButtons[5];  // defend, counter-attack, withdraw, depth, miniatures

struct PlanningView {
    std::string commandRating;  // "Command Rating " and the commander's rating
    std::string rounds;         // "Rounds : " and the battle's rounds
    bool attacking = false;     // the attack plans, else the defence plans
    bool frontalAllowed = true;  // no frontal assault across a river
    bool miniaturesOffered = true;
    std::vector<std::string> forces;  // one line per division of the side
    bool continueAtOnce = false;      // an empty list: "Continue" without a plan
};

// The dialog's contents for side Side of the battle CurBattle.
PlanningView PlanningFor(Word Side);
// One line of the list of starting forces.
std::string ForceLine(Word Dvn, Word Arrival);

// A plan button clicked: the side's intensities for the plan (none for the
// miniatures), and its plan (but "Defend" waits for the close).
void ChoosePlan(Word Side, Word Plan);
// The dialog closed with Plan chosen (0 none): the side's plan, the
// miniatures flag, and the field rebuilt outside a play-by-e-mail game.
void FinishPlanning(Word Side, Word Plan);

}  // namespace talvar
