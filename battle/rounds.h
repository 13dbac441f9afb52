// The rounds of a pitched battle (slot CurBattle). In every round both sides'
// divisions on the field fire, the hits are dealt out as losses, losses
// become stragglers, wounded and dead, destroyed and routed divisions leave
// the field, reserves arrive, and the battle is decided or goes on; after the
// last round the loser falls back, the winner recovers a little and the
// divisions at the site retreat.
//
// PitchedBattleRounds runs a battle as a machine of small steps: the battle
// window calls Next() and paints and waits between steps as it likes, the
// battles fought without a window run it to the end at once. The three kinds
// of battle differ only in their texts and in how they open.
#pragma once

#include <array>
#include <string>

#include "engine/records/battle_records.h"
#include "engine/records/records_formations.h"
#include "engine/records/types.h"

namespace talvar {

// 1 while a pitched battle's rounds are being fought.
extern Word BattleRunning;

// Who follows the battle.
enum class BattleKind {
    Watched,      // in the battle window: the memo shows its course
    Silent,       // seen by nobody; the outcome reaches the players by reports
    PlayByEmail,  // written into the slot's log for both players' replay
};

// The steps of a battle, in the order they come.
enum class BattleStep {
    Opened,         // plans compared; the first round is next
    RoundOpened,    // the round's lines are written
    DivisionFired,  // one division fired (FiredDivision, FiredHits)
    SideFired,      // a side's hits beyond what the enemy has of an arm were moved
    HitsDealt,      // the round's hits are dealt and tallied
    RoundClosed,    // losses taken, the field rebuilt, the decision tested
    AfterBattle,    // the loser fell back, the site retreated, the battle remembered
    Finished,       // nothing more to do
};

// The retreat hexes every division owed, by division index (entry 0 unused):
// taken when a battle opens, so that its aftermath can tell the hexes owed
// from earlier fights from those this battle added.
using RetreatDebts = std::array<Integer, 106>;
RetreatDebts RetreatOwed();

class PitchedBattleRounds {
public:
    // The battle of slot CurBattle; the caller has set Round to 1.
    explicit PitchedBattleRounds(BattleKind Kind);

    // Runs the next step and tells which it was; Finished once the battle is
    // over (or when CurBattle names no slot).
    BattleStep Next();
    // Runs every remaining step.
    void RunToEnd();
    bool Finished() const { return next_ == BattleStep::Finished; }

    // The division of the last DivisionFired step, and the hits it rolled.
    Word FiredDivision() const { return firedDvn_; }
    Word FiredHits() const { return firedHits_; }
    // The round whose end decided the battle (a draw too); 0 before.
    Word DecidedRound() const { return decidedRound_; }
    // The pause the watched battle leaves after the step just run.
    int PauseAfterStep() const { return pauseMs_; }

private:
    void Open();
    void OpenRound();
    // Fires the next division of the side whose turn it is; false when the
    // side has none left.
    bool FireNext();
    void CloseRound();
    void End();

    BattleKind kind_;
    BattleStep next_ = BattleStep::Opened;
    int firingSide_ = 1;
    int entry_ = 1;  // next Committed entry of the firing side
    Word firedDvn_ = 0;
    Word firedHits_ = 0;
    Word decidedRound_ = 0;
    int pauseMs_ = 0;
    RetreatDebts owedAtStart_{};
};

// The intensity of the side in the slot's current round; 0 outside rounds 1..4.
Word RoundIntensity(const TBattleList& Slot, int Side);
// The three lines that open a round.
std::string RoundLine(const TBattleList& Slot);
std::string FrenchIntensityLine(const TBattleList& Slot);
std::string CoalitionIntensityLine(const TBattleList& Slot);
// The text of a firing division: strength and fatigue before the round's
// losses, its fire as a percentage and its hits.
std::string FireText(const TDivision& D, Integer Pct, Word Hits);

// One division fires in the watched battle; its line goes to the memo.
// Returns its hits.
Word FireTheUnit(Word Dvn);
// One division fires in a battle seen by nobody. Returns its hits.
Word FireTheUnitSilently(Word Dvn);
// One division fires in a play-by-e-mail battle; its line goes to the log
// while the log has room for firing lines. Returns its hits.
Word RecordFireTheUnit(Word Dvn);

// The round's tally: every division at the site adds its Losses to its
// side's counter of its arm (engineers to the infantry's), and each side's
// Casualties grow by its counters.
void TallyRoundLosses();
// Destroyed and routed divisions leave the field for good.
void CheckUnitsDestroyed();
// Reserves count down their rounds and join the field.
void CheckArrivals();
// True when the battle is decided (WinSd is then 1, 2 or 3).
bool CheckBattleDecision();
// The loser falls back, the winner recovers and holds the field, the site
// retreats. A division of the winning side retreats only for the hexes this
// battle added to what it owed when the battle opened (OwedAtStart); the
// victory settles what it owed before.
void BattleAftermath(const RetreatDebts& OwedAtStart);

}  // namespace talvar
