/*
 * Runs the rounds of the pitched battle in the current slot as a machine of steps. Next()
 * dispatches on next_: Open compares plans, each round writes its opening lines, fires side 1's
 * committed divisions one at a time and then side 2's, deals and tallies the hits, and CloseRound
 * takes losses, removes broken divisions, brings in arrivals and tests for a decision. End then
 * runs the aftermath and stores the battle in the library. The three kinds differ only in where
 * fire lines go (memo, nowhere, log) and how Open prepares. The global BattleRunning, the current
 * slot and Game->Dvn are shared with the other battle modules, and owedAtStart_ carries the
 * retreat debts from Open to End.
 */
#include "battle/rounds.h"

#include <algorithm>

#include "ai/history.h"
#include "battle/battle_log.h"
#include "battle/battle_setup.h"
#include "battle/fire.h"
#include "battle/losses.h"
#include "battle/plans.h"
#include "battle/retreat.h"
#include "battle/silent_battle.h"
#include "engine/records/dice.h"
#include "engine/records/globals.h"
#include "engine/records/messages.h"
#include "engine/records/view_globals.h"

namespace talvar {

// Set to 1 by Open and back to 0 by End.
Word BattleRunning = 0;

namespace {

// Only these two values count as a side: every other Side value is left out of fire, tallies and
// decision counts.
bool IsSide(int s) { return s == kFrance || s == kCoalition; }

// The rounds a slot is fought for: its FinalRound, never more than a slot
// has rounds.
int LastRound(const TBattleList& b) { return std::min<int>(b.FinalRound, kBtlRounds); }

// FireNext relies on this test to step over Committed entries that cannot fire, so a division out
// of strength, out of morale or inactive never fires.
bool CanFire(Word dvn) {
    if (!ValidDivision(dvn)) return false;
    const TDivision& d = Game->Dvn[dvn];
    return d.Active && d.Strngth > 0 && d.TacticalMorale > 0 && IsSide(d.Side);
}

// The fire of one division common to the three kinds of battle; Pct and the
// strength and fatigue before it are left for its line.
Word Fire(Word dvn, Integer& pct, std::string& text) {
    TDivision& d = Game->Dvn[dvn];
    const Word side = d.Side;
    const Word dice = Committed_Dice(dvn, pct);
    const Word toHit = Figure_ToHit(dvn);
    const Word hits = RollTheDice(dvn, dice, toHit, side);
    text = FireText(d, pct, hits);
    Committed_ToHit(side, hits, dvn);
    const TBattleList* b = CurrentBattleSlot();
    // Fatigue follows the side's intensity in the current round, so it must come after the text,
    // which shows the fatigue before firing; without a slot the intensity is 0.
    SetFatigue(dvn, b != nullptr ? RoundIntensity(*b, side) : 0);
    return hits;
}

// The finished battle goes into the computer opponent's battle library, once
// for every side the computer plays, with the round that decided it (the
// slot keeps the round after the last).
void RememberBattle(Word decidedRound) {
    const TBattleList* b = CurrentBattleSlot();
    if (b == nullptr) return;
    for (int s = 1; s <= 2; ++s) {
        // Sides with Control set are skipped; each other side gets its own library entry.
        if (Game->Sides[s].Control) continue;
        SaveBattleLibrary(*b, decidedRound, static_cast<Word>(s));
    }
}

}  // namespace

Word RoundIntensity(const TBattleList& Slot, int Side) {
    // Round is 0 after a play-by-e-mail battle ends and FinalRound+1 after any decided battle, so
    // both give 0 here instead of reading past the round entries.
    if (!IsSide(Side) || Slot.Round < 1 || Slot.Round > kBtlRounds) return 0;
    return Slot.BtlIntensity[Side][Slot.Round];
}

std::string RoundLine(const TBattleList& Slot) { return "*** ROUND " + NumToStr(Slot.Round); }
std::string FrenchIntensityLine(const TBattleList& Slot) {
    return " French Intensity " + NumToStr(RoundIntensity(Slot, kFrance));
}
std::string CoalitionIntensityLine(const TBattleList& Slot) {
    return " Coalition Intensity " + NumToStr(RoundIntensity(Slot, kCoalition));
}

// For example strength 12, fatigue 3, 75 percent and 4 hits give "Str:12 Ftg:3  Mod:75 %  Hits:4".
std::string FireText(const TDivision& D, Integer Pct, Word Hits) {
    return "Str:" + NumToStr(D.Strngth) + " Ftg:" + NumToStr(D.Fatigue) + "  Mod:" + NumToStr(Pct) + " %" +
           "  Hits:" + NumToStr(Hits);
}

Word FireTheUnit(Word Dvn) {
    if (!CanFire(Dvn)) return 0;
    Integer pct = 0;
    std::string text;
    const Word hits = Fire(Dvn, pct, text);
    AddMemoLine(Game->Dvn[Dvn].Name.str() + " " + text, kFirePauseMs);
    return hits;
}

Word FireTheUnitSilently(Word Dvn) {
    if (!CanFire(Dvn)) return 0;
    Integer pct = 0;
    std::string text;
    return Fire(Dvn, pct, text);
}

Word RecordFireTheUnit(Word Dvn) {
    if (!CanFire(Dvn)) return 0;
    Integer pct = 0;
    std::string text;
    const Word hits = Fire(Dvn, pct, text);
    // The hits count whether or not the line fits in the log; only the text is dropped once
    // FiringLineFits says no.
    if (TBattleList* b = CurrentBattleSlot(); b != nullptr && FiringLineFits(*b))
        AddBattleLogLine(*b, Game->Dvn[Dvn].Name.str() + " " + text);
    return hits;
}

// Called once per round from the HitsDealt step; a second call in the same round would add that
// round's counters to Casualties again.
void TallyRoundLosses() {
    TBattleList* slot = CurrentBattleSlot();
    if (slot == nullptr || slot->Round < 1 || slot->Round > kBtlRounds) return;
    TBattleList& b = *slot;
    const int r = b.Round;
    for (int i = 1; i <= 105; ++i) {
        const TDivision& d = Game->Dvn[i];
        if (!IsSide(d.Side) || d.Losses == 0 || !DivisionAtSlot(static_cast<Word>(i), b)) continue;
        switch (d.TrType) {
            case kTroopCavalry: b.CavHits[d.Side][r] = AddCapped(b.CavHits[d.Side][r], d.Losses); break;
            case kTroopArtillery: b.ArtyHits[d.Side][r] = AddCapped(b.ArtyHits[d.Side][r], d.Losses); break;
            // Engineers fight on foot: their losses count with the infantry's,
            // so no hit dealt drops out of the battle's casualties.
            default: b.InfHits[d.Side][r] = AddCapped(b.InfHits[d.Side][r], d.Losses); break;
        }
    }
    // The three counters are summed as long before AddCapped, so for example 5 infantry, 2 cavalry
    // and 1 artillery hits add 8 to the side's Casualties without wrapping first.
    for (int s = 1; s <= 2; ++s)
        b.Casualties[s] =
            AddCapped(b.Casualties[s], static_cast<long>(b.InfHits[s][r]) + b.CavHits[s][r] + b.ArtyHits[s][r]);
}

void CheckUnitsDestroyed() {
    TBattleList* slot = CurrentBattleSlot();
    if (slot == nullptr) return;
    TBattleList& b = *slot;
    for (int i = 1; i <= 105; ++i) {
        TDivision& d = Game->Dvn[i];
        // Only divisions still InBattle are tested, which is what keeps a division from being
        // counted twice once it is cleared below.
        if (!d.InBattle || !DivisionAtSlot(static_cast<Word>(i), b)) continue;
        std::string what;
        // Destroyed means nothing at all is left, not even wounded or stragglers; a division with
        // any of those but morale 0 is routed instead.
        if (d.Strngth == 0 && d.Wounded == 0 && d.Stragglers == 0)
            what = " has been destroyed";
        else if (d.TacticalMorale == 0)
            what = " has been routed off the field";
        else
            continue;
        // Out of the fight for good: the field is rebuilt from the engaged
        // divisions, so a destroyed division is counted and told once.
        d.InBattle = false;
        d.CbtMode = kCbtNotEngaged;
        if (IsSide(d.Side)) b.Broken[d.Side] = AddCapped(b.Broken[d.Side], 1);
        AddBattleEventLine(b, d.Name.str() + what);
    }
}

void CheckArrivals() {
    TBattleList* slot = CurrentBattleSlot();
    if (slot == nullptr) return;
    TBattleList& b = *slot;
    for (int s = 1; s <= 2; ++s) {
        for (int j = 1; j <= kBtlDvnsMax; ++j) {
            TBtlDvn& e = b.AllDvns[j][s];
            // An entry at 0 has nothing to count down. One at 2 drops to 1 at the close of round 1
            // and joins at the close of round 2, so it first fires in round 3.
            if (e.arrival == 0) continue;
            --e.arrival;
            if (e.arrival != 0 || !ValidDivision(e.pdvn)) continue;
            int free = 0;
            for (int n = 1; n <= kBtlDvnsMax && free == 0; ++n)
                if (b.Committed[n][s].pdvn == 0) free = n;
            if (free == 0) continue;  // no room on the field
            // The arriving entry's combat values are copied as they stand into the first free
            // Committed entry of its side.
            TBtlDvn& c = b.Committed[free][s];
            c.pdvn = e.pdvn;
            c.CV = e.CV;
            c.Fatigue = e.Fatigue;
            c.Morale = e.Morale;
            c.Losses = e.Losses;
            TDivision& d = Game->Dvn[e.pdvn];
            d.CbtMode = kCbtEngaged;
            AddBattleEventLine(b, d.Name.str() + " has arrived");

            // Only the first BtlCorps entry of the division's corps is looked at; a flank corps is
            // announced once, since committed is set before the line is written.
            for (int k = 1; k <= kBtlCorpsMax; ++k) {
                TBTLCrp& crp = b.BtlCorps[k][s];
                if (crp.pcrp != d.Crp) continue;
                if (crp.flank && !crp.committed && ValidCorps(crp.pcrp)) {
                    crp.committed = true;
                    // The Coalition's flank force is called a column in 1805, a corps otherwise.
                    const std::string who = s == kCoalition && Game->Current.Year == 1805 ? "The column under "
                                                                                           : "The corps under ";
                    AddBattleEventLine(b, who + Game->CrpsHQ[crp.pcrp].ID.str() + " has arrived on the flank!");
                }
                break;
            }
        }
    }
}

bool CheckBattleDecision() {
    TBattleList* slot = CurrentBattleSlot();
    if (slot == nullptr) return true;
    TBattleList& b = *slot;
    int holding[3] = {0, 0, 0};
    for (int s = 1; s <= 2; ++s)
        for (int j = 1; j <= kBtlDvnsMax; ++j) {
            const Word dvn = b.Committed[j][s].pdvn;
            if (!ValidDivision(dvn)) continue;
            const TDivision& d = Game->Dvn[dvn];
            // Artillery does not hold the field.
            if (IsSide(d.Side) && d.Strngth > 0 && d.TacticalMorale > 0 && d.TrType != kTroopArtillery)
                ++holding[d.Side];
        }
    if (holding[kFrance] == 0) b.WinSd = kWinCoalition;
    if (holding[kCoalition] == 0) b.WinSd = kWinFrance;
    if (b.WinSd == kWinUndecided) {
        // BattlePlan is indexed by side: a withdraw plan of either role on side 1 gives the win to
        // the Coalition, on side 2 to France. It is consulted only when neither side has lost
        // every holding division.
        if (b.BattlePlan[1] == kPlanAtkWithdraw) b.WinSd = kWinCoalition;
        if (b.BattlePlan[2] == kPlanAtkWithdraw) b.WinSd = kWinFrance;
        if (b.BattlePlan[1] == kPlanDefWithdraw) b.WinSd = kWinCoalition;
        if (b.BattlePlan[2] == kPlanDefWithdraw) b.WinSd = kWinFrance;
    }
    // A slot that claims more rounds than it holds is drawn after its fourth.
    if (b.WinSd == kWinUndecided && b.Round >= LastRound(b)) b.WinSd = kWinDraw;
    return b.WinSd != kWinUndecided;
}

RetreatDebts RetreatOwed() {
    RetreatDebts owed{};
    // Entry 0 stays 0; debts are copied as they stand, negative ones too.
    for (int i = 1; i <= 105; ++i) owed[i] = Game->Dvn[i].RetreatU;
    return owed;
}

void BattleAftermath(const RetreatDebts& OwedAtStart) {
    TBattleList* slot = CurrentBattleSlot();
    if (slot == nullptr) return;
    TBattleList& b = *slot;
    TGame& g = *Game;
    if (b.WinSd != kWinDraw) {
        for (int s = 1; s <= 2; ++s) {
            // On a decided battle every side but the winner is the loser; a draw skips this whole
            // part.
            const bool lost = b.WinSd != s;
            // CorpsNmbr is capped at the number of BtlCorps entries so a larger count cannot read
            // past them.
            const int entries = std::min<int>(b.CorpsNmbr[s], kBtlCorpsMax);
            for (int k = 1; k <= entries; ++k) {
                const Word c = b.BtlCorps[k][s].pcrp;
                if (!ValidCorps(c)) continue;
                TCorps& crp = g.CrpsHQ[c];
                if (lost) {
                    // A shattered corps stays shattered.
                    if (crp.CrpStance != kCrpStanceShattered) crp.CrpStance = kCrpStanceFallBack;
                } else {
                    // The winner's corps lose a quarter of their command stress, rounded down: 10
                    // becomes 7.
                    crp.CommandStress = static_cast<Word>(crp.CommandStress * 3 / 4);
                }
            }
            for (int i = 1; i <= 105; ++i) {
                TDivision& d = g.Dvn[i];
                // Routed divisions are skipped on both sides: they neither fall back again nor
                // recover.
                if (d.Side != s || d.CurStance == kStanceRout || !DivisionAtSlot(static_cast<Word>(i), b)) continue;
                if (lost) {
                    d.CurStance = kStanceFallBack;
                    ++d.RetreatU;
                    continue;
                }
                // Recovery needs a winning side of at least 6 units, morale below 9 and
                // Random(6)+1 above 3; the gain is one point.
                if (b.TotalUnits[s] >= 6 && d.TacticalMorale < 9 && Random(6) + 1 > 3) ++d.TacticalMorale;
                // Fatigue drops by one but never below 1.
                if (d.Fatigue > 1) --d.Fatigue;
            }
        }
    }
    // The winner holds the field it won, and the victory settles what its
    // divisions owed from earlier fights: only what this battle cost a
    // division (its morale broken, its strength gone) moves it, and the
    // earlier hexes are not owed again afterwards.
    const bool won = b.WinSd == kWinFrance || b.WinSd == kWinCoalition;
    for (int i = 1; i <= 105 && won; ++i) {
        TDivision& d = g.Dvn[i];
        if (d.Side != b.WinSd || !DivisionAtSlot(static_cast<Word>(i), b)) continue;
        // A division that owed 2 at the start and now owes 3 keeps 1; one that owed 2 and now owes
        // 1 keeps 0; a negative debt is left alone because the clamp's top is then 0.
        d.RetreatU -= std::clamp<Integer>(OwedAtStart[i], 0, std::max<Integer>(d.RetreatU, 0));
    }
    CheckRetreats();
    for (int i = 1; i <= 105; ++i) {
        TDivision& d = g.Dvn[i];
        if (!DivisionAtSlot(static_cast<Word>(i), b)) continue;
        // Every division still at the site leaves the battle owing at least one retreat hex and
        // disengaged.
        if (d.RetreatU < 1) d.RetreatU = 1;
        d.CbtMode = kCbtNotEngaged;
    }
}

// --- The machine ----------------------------------------------------------

PitchedBattleRounds::PitchedBattleRounds(BattleKind Kind) : kind_(Kind) {}

void PitchedBattleRounds::RunToEnd() {
    while (!Finished()) Next();
}

BattleStep PitchedBattleRounds::Next() {
    // Reset each step, so only a division firing in the watched battle leaves a pause.
    pauseMs_ = 0;
    // A slot that disappears mid-battle ends the machine without running End.
    if (next_ != BattleStep::Finished && CurrentBattleSlot() == nullptr) next_ = BattleStep::Finished;
    const BattleStep step = next_;
    switch (step) {
        case BattleStep::Opened:
            Open();
            next_ = BattleStep::RoundOpened;
            break;
        case BattleStep::RoundOpened:
            OpenRound();
            firingSide_ = 1;
            entry_ = 1;
            next_ = BattleStep::DivisionFired;
            break;
        case BattleStep::DivisionFired:
            // next_ stays DivisionFired, so the following call resumes at entry_ of the same side.
            if (FireNext()) {
                if (kind_ == BattleKind::Watched) pauseMs_ = kFirePauseMs;
                break;
            }
            // The side has fired: its excess hits move on.
            FirePhase(static_cast<Word>(firingSide_));
            if (firingSide_ == 1) {
                firingSide_ = 2;
                entry_ = 1;
            } else {
                next_ = BattleStep::HitsDealt;
            }
            // SideFired is returned directly, so callers see it between the sides and after side 2
            // without a step being stored for it.
            return BattleStep::SideFired;
        case BattleStep::SideFired:  // never stored as the next step
            next_ = BattleStep::DivisionFired;
            break;
        case BattleStep::HitsDealt:
            Allocate_Casualties();
            TallyRoundLosses();
            next_ = BattleStep::RoundClosed;
            break;
        case BattleStep::RoundClosed:
            CloseRound();
            break;
        case BattleStep::AfterBattle:
            End();
            next_ = BattleStep::Finished;
            break;
        case BattleStep::Finished: break;
    }
    return step;
}

void PitchedBattleRounds::Open() {
    // Next has checked that the slot exists before any of the step methods runs.
    TBattleList& b = *CurrentBattleSlot();
    // Scrolling stays off for the whole play-by-e-mail battle; End turns it back on.
    if (kind_ == BattleKind::PlayByEmail) ScrollEnabled = false;
    b.WinSd = kWinUndecided;
    b.ActvSide = b.AtkSd;
    BattleRunning = 1;
    // The debts are taken before the plan comparison and before any round can add retreat hexes.
    owedAtStart_ = RetreatOwed();
    switch (kind_) {
        case BattleKind::Watched: PlanComparison(); break;
        case BattleKind::Silent:
            b.NumberOfLines = 0;  // the log starts empty
            PlanComparisonFog();
            break;
        case BattleKind::PlayByEmail:
            CommitForcesAtStart();
            PlanComparisonFog();
            RecordBattleModifiers();
            b.WinSd = kWinUndecided;
            break;
    }
}

void PitchedBattleRounds::OpenRound() {
    TBattleList& b = *CurrentBattleSlot();
    if (kind_ == BattleKind::Silent) return;
    // The watched battle writes these lines to both memo and log, the play-by-e-mail battle to the
    // log only, and the silent battle writes none.
    for (const std::string& line : {RoundLine(b), FrenchIntensityLine(b), CoalitionIntensityLine(b)}) {
        if (kind_ == BattleKind::Watched) AddMemoLine(line, 0);
        AddBattleLogLine(b, line);
    }
}

bool PitchedBattleRounds::FireNext() {
    const TBattleList& b = *CurrentBattleSlot();
    while (entry_ <= kBtlDvnsMax) {
        // entry_ is advanced before the fire test, so a skipped or fired entry is never visited
        // again in this side's turn.
        const Word dvn = b.Committed[entry_++][firingSide_].pdvn;
        if (!CanFire(dvn)) continue;
        firedDvn_ = dvn;
        switch (kind_) {
            case BattleKind::Watched: firedHits_ = FireTheUnit(dvn); break;
            case BattleKind::Silent: firedHits_ = FireTheUnitSilently(dvn); break;
            case BattleKind::PlayByEmail: firedHits_ = RecordFireTheUnit(dvn); break;
        }
        return true;
    }
    return false;
}

void PitchedBattleRounds::CloseRound() {
    TBattleList& b = *CurrentBattleSlot();
    // Losses are removed first so the destroyed test sees the new strength; arrivals join before
    // the decision, which counts Committed entries, so a side whose reserves just came in is not
    // found empty.
    RemoveCasualties();
    CheckUnitsDestroyed();
    CheckArrivals();
    SetUpLists();
    const bool decided = CheckBattleDecision();
    if (decided) decidedRound_ = b.Round;
    // A battle decided in round 2 of a four-round slot leaves decidedRound_ at 2 and Round at 5,
    // one past FinalRound.
    b.Round = static_cast<Word>(decided ? b.FinalRound + 1 : b.Round + 1);
    next_ = decided ? BattleStep::AfterBattle : BattleStep::RoundOpened;
}

void PitchedBattleRounds::End() {
    TBattleList& b = *CurrentBattleSlot();
    BattleRunning = 0;
    BattleAftermath(owedAtStart_);
    RememberBattle(decidedRound_);
    if (kind_ != BattleKind::PlayByEmail) return;
    // Round 0 makes the outcome line follow the last round in the log with no round number of its
    // own.
    b.Round = 0;
    AddBattleLogLine(b, OutcomeText(b.WinSd));
    ScrollEnabled = true;
}

}  // namespace talvar
