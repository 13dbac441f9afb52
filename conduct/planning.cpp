/*
 * Builds what the battle planning dialog shows for one side of the current battle slot and records
 * that side's choice in the slot. PlanningFor reads the slot through CurrentBattleSlot and turns
 * each valid division of the side into a padded text line with ForceLine. ChoosePlan runs on every
 * plan click and FinishPlanning on the close, so a plan can be written twice and the close has the
 * last word. Outside a play-by-e-mail game the close also rebuilds the field through SetUpLists.
 */
#include "conduct/planning.h"

#include "battle/battle_setup.h"
#include "battle/plans.h"
#include "engine/records/globals.h"
#include "engine/records/messages.h"
#include "conduct/order_entry.h"

namespace talvar {

// Each entry pairs a plan code with its button caption and the summary shown once chosen; the last
// entry of both tables is the miniatures plan.
const PlanButton kAttackButtons[6] = {
    {kPlanFrontalAssault, "Frontal Assault       (4)  1-4-3-2", "Overall Plan is Frontal Assault"},
    {kPlanAtkWithdraw, "Withdraw              (4)  1-2-4-3", "Overall Plan is a withdrawal"},
    {kPlanHastyAttack, "Hasty Attack         (2)   3-2-1-1", "Overall Plan is Hasty Assault"},
    {kPlanEscalatingAssault, "Escalating Assault  (5)   1-2-3-4", "Overall Plan is Escalating Assault"},
    {kPlanProbingAttack, "Probing Attack       (3)   2-2-2-2", "Overall Plan is a Probing Attack"},
    {kPlanMiniatures, "Miniatures (off-game resolution)", "Off-game resolution"},
};

const PlanButton kDefenceButtons[5] = {
    {kPlanDefend, "Defend                 (3)  2-2-2-2", "Overall Plan is Defend"},
    {kPlanCounterAttack, "Counter-attack      (6)  1-1-4-3", "Overall Plan is Counter-Attack"},
    {kPlanDefWithdraw, "Withdraw              (2)  1-1-1-1", "Overall Plan is Withdraw"},
    {kPlanDefendInDepth, "Defend in depth     (5)  2-3-3-2", "Overall Plan is Defence in Depth"},
    {kPlanMiniatures, "Miniatures (off-game resolution)", "Off-game resolution"},
};

namespace {

// Pads the text with spaces up to the column, at least one.
void PadTo(std::string& s, std::size_t column) {
    // The first space is added before the loop, so a text already past the column still gets one
    // space before the next field; a 17-character name padded to 15 becomes 18 characters.
    s += ' ';
    while (s.size() < column) s += ' ';
}

// Turns a null word from the quality, fatigue or morale lookups into an empty string before it is
// appended.
std::string Word_(const char* w) { return w != nullptr ? w : ""; }

}  // namespace

std::string ForceLine(Word Dvn, Word Arrival) {
    if (!ValidDivision(Dvn)) return {};
    const TDivision& d = Game->Dvn[Dvn];
    std::string line = d.Name.str();
    PadTo(line, 15);
    line += "Strength " + NumToStr(d.Strngth);
    PadTo(line, 27);
    line += Word_(QualityWord(d.Quality));
    PadTo(line, 35);
    line += Word_(FatigueWord(d.Fatigue));
    PadTo(line, 45);
    line += Word_(MoraleWord(d.TacticalMorale));
    // Zero arrival adds nothing; any other value is appended as a delay, so Arrival 2 gives "
    // Arrive +2".
    if (Arrival != 0) line += " Arrive +" + NumToStr(Arrival);
    return line;
}

PlanningView PlanningFor(Word Side) {
    PlanningView v;
    const TBattleList* slot = CurrentBattleSlot();
    // With no current slot or a side other than France or the Coalition, the default view comes
    // back: defence plans, no forces, and continueAtOnce still false.
    if (slot == nullptr || (Side != kFrance && Side != kCoalition)) return v;
    const TBattleList& b = *slot;
    v.commandRating = "Command Rating " + NumToStr(b.CommandPts[Side]);
    v.rounds = "Rounds : " + NumToStr(b.FinalRound);
    v.attacking = b.AtkSd == Side;
    // Frontal assault is barred only for the attacker, and only when the slot's CrossedRiver names
    // the attacking side; a defender always gets true.
    v.frontalAllowed = !(v.attacking && b.CrossedRiver == b.AtkSd);
    // A solitaire game hands one battle to the tabletop; by e-mail each
    // battle is the players' own choice. The program does not show one
    // player what the other chose, but the files carry it: France's plans,
    // a choice of miniatures included, travel in the files the Coalition
    // receives.
    v.miniaturesOffered = Game->PBEM || !Game->Miniatures;
    for (int i = 1; i <= kBtlDvnsMax; ++i) {
        const TBtlDvn& e = b.AllDvns[i][Side];
        if (ValidDivision(e.pdvn)) v.forces.push_back(ForceLine(e.pdvn, e.arrival));
    }
    v.continueAtOnce = v.forces.empty();
    return v;
}

void ChoosePlan(Word Side, Word Plan) {
    TBattleList* slot = CurrentBattleSlot();
    if (slot == nullptr || (Side != kFrance && Side != kCoalition)) return;
    ApplyPlanIntensities(*slot, Side, Plan, false);
    // A Defend click leaves any earlier plan in BattlePlan until FinishPlanning stores it.
    if (Plan != kPlanDefend) slot->BattlePlan[Side] = Plan;
}

void FinishPlanning(Word Side, Word Plan) {
    TBattleList* slot = CurrentBattleSlot();
    if (slot == nullptr || (Side != kFrance && Side != kCoalition)) return;
    // Plan 0 or any code above kPlanMiniatures leaves the stored plan as it was, so a plan set by
    // ChoosePlan survives the close.
    if (Plan >= 1 && Plan <= kPlanMiniatures) slot->BattlePlan[Side] = Plan;
    // By e-mail the miniatures choice stays only in the slot's BattlePlan, where
    // FoughtOnTheComputer reads it when the battles are replayed.
    if (Plan == kPlanMiniatures && !Game->PBEM) Game->Miniatures = true;
    if (!Game->PBEM) SetUpLists();
}

}  // namespace talvar
