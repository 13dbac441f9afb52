/*
 * Computes each division's fire in a battle round and turns the round's hits into Losses, working
 * on the battle slot that CurrentBattleSlot returns and on the global Game records. FigureMods
 * fills the slot's FortMod, CrossedRiver, CavSd and CavSuper, and Committed_Dice later reads these
 * when it scales a division's fire percentage into dice. Committed_ToHit books each firing
 * division's hits into the enemy's per-arm counters for the current round. FirePhase then shifts
 * hits that an arm cannot absorb, and Allocate_Casualties drains the counters into division
 * Losses. Every step that works by round does nothing while CurrentRound gives 0.
 */
#include "battle/fire.h"

#include <algorithm>

#include "battle/battle_setup.h"
#include "engine/records/dice.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"

namespace talvar {

namespace {

// The round whose counters and modifiers apply; 0 before the battle starts
// (or for a round the slot cannot hold).
int CurrentRound(const TBattleList& b) {
    // Any round outside 1..kBtlRounds becomes 0, so the per-round arrays indexed [side][round] are
    // never read out of range. Callers test for 0 and skip their round-based work.
    return b.Round >= 1 && b.Round <= kBtlRounds ? b.Round : 0;
}

// Integer division truncates, so Percent(33, 90) is 2970 / 100 = 29.
Integer Percent(Integer p, int pct) { return p * pct / 100; }

Integer TerrainPercent(Integer p, Word terrain, const int (&pct)[8]) {
    // Terrain codes of 8 or more leave p unchanged rather than reading past the eight-entry table.
    return terrain < 8 ? Percent(p, pct[terrain]) : p;
}

// Percent by quality 0..4 and by intensity 0..4.
constexpr int kQualityPct[5] = {100, 90, 100, 115, 130};
// An intensity of 3 leaves fire unchanged, 1 cuts it to 65 percent and 4 raises it to 120 percent.
constexpr int kIntensityPct[5] = {50, 65, 85, 100, 120};

// p + p/4, p + p/3 or p + p/2 (the same as p × 3/2) by level 2, 3 or 4.
Integer CavalrySuperiority(Integer p, Word level) {
    // Levels 0 and 1 have divisor 0 and add nothing, and a level of 5 or more is ignored. For
    // example, level 3 with p = 100 gives 100 + 33 = 133.
    return level < 5 && kSuperiorityDivisor[level] != 0 ? p + p / kSuperiorityDivisor[level] : p;
}

Integer Supply(Integer p, const TDivision& d) {
    // Only a side with Control set loses fire for supply, and only after more than one day without
    // supplies. Each such day costs 5 points, so 4 days turn 100 into 80. A cost that reaches p
    // sets the result to 5 instead of letting it fall to 0 or below.
    if (!Game->Sides[d.Side].Control || d.DaysWOSpls <= 1) return p;
    const Integer cost = 5 * static_cast<Integer>(d.DaysWOSpls);
    return cost >= p ? 5 : p - cost;
}

// Only sides 1 and 2 are checked; BattlePlan[0] is not consulted.
bool EitherPlan(const TBattleList& b, Word plan) {
    return b.BattlePlan[1] == plan || b.BattlePlan[2] == plan;
}

// Returns a reference so that the caller adds to the counter in place. Any arm other than cavalry
// or artillery maps to the infantry counter.
Word& HitCounter(TBattleList& b, Byte arm, int side, int round) {
    switch (arm) {
        case kTroopCavalry: return b.CavHits[side][round];
        case kTroopArtillery: return b.ArtyHits[side][round];
        default: return b.InfHits[side][round];
    }
}

// Hits beyond the arm's total strength move to the other counter, and AddCapped bounds the
// receiving counter. For example, from 12, total 8 and to 3 become from 8 and to 7.
void MoveExcess(Word& from, Word total, Word& to) {
    if (from <= total) return;
    to = AddCapped(to, from - total);
    from = total;
}

// The rule that Losses must stay below Strngth before each hit means a division never receives
// more Losses than its strength.
bool Eligible(const TBattleList& b, int d, int side) {
    const TDivision& dv = Game->Dvn[d];
    return DivisionAtSlot(static_cast<Word>(d), b) && dv.Side == side && dv.Strngth > 0 &&
           dv.Losses < dv.Strngth && dv.CbtMode == kCbtEngaged;
}

// Limits a pass to one troop type; Any accepts every eligible division.
enum class Arm { Any, Cavalry, Infantry };

// One pass: deals `counter` to the side's eligible divisions of the arm in
// sweeps, a hit to each division whose roll Random(die) <= (Strngth +
// Fatigue) x factor (x eliteFactor for elite divisions), until the counter
// is empty or eleven sweeps in a row deal nothing.
void DealPass(TBattleList& b, int side, Word& counter, Arm arm, int die, int factor, int eliteFactor) {
    int idle = 0;
    while (counter != 0 && idle < 11) {
        // Divisions are visited in index order within a sweep, so lower-numbered divisions get the
        // first chance at each remaining hit.
        for (int d = 1; d <= 105 && counter != 0; ++d) {
            if (!Eligible(b, d, side)) continue;
            TDivision& dv = Game->Dvn[d];
            if (arm == Arm::Cavalry && dv.TrType != kTroopCavalry) continue;
            if (arm == Arm::Infantry && dv.TrType != kTroopInfantry) continue;
            const int f = dv.Quality == kQualityElite ? eliteFactor : factor;
            // Bigger and more tired divisions are likelier to be hit. With factor 2 and die 25, a
            // division of strength 8 and fatigue 2 sets a threshold of 20 against the roll.
            if (Random(die) <= (dv.Strngth + dv.Fatigue) * f) {
                dv.Losses = static_cast<Word>(dv.Losses + 1);
                counter = static_cast<Word>(counter - 1);
                idle = 0;
            }
        }
        ++idle;
    }
}

}  // namespace

void FigureMods() {
    TBattleList* slot = CurrentBattleSlot();
    if (slot == nullptr) return;
    TBattleList& b = *slot;
    TGame& g = *Game;

    if (b.Terrain == kTerrainTown) {
        // Only the first city whose coordinates match the battle hex adds its Fort; cities are
        // indexed 1..52.
        for (int t = 1; t <= 52; ++t) {
            const TCities& town = g.Cities[t];
            if (town.LX != b.xx || town.LY != b.yy) continue;
            b.FortMod = AddCapped(b.FortMod, town.Fort);
            break;
        }
    }

    // CrossedRiver is cleared first, so it names a side only when strictly more of that side's
    // divisions at this battle crossed a river; a tie leaves 0.
    b.CrossedRiver = 0;
    int crossed[3] = {0, 0, 0};
    for (int d = 1; d <= 105; ++d) {
        const TDivision& dv = g.Dvn[d];
        if (dv.CrossRiver && (dv.Side == kFrance || dv.Side == kCoalition) &&
            DivisionAtSlot(static_cast<Word>(d), b))
            ++crossed[dv.Side];
    }
    if (crossed[2] < crossed[1]) b.CrossedRiver = kFrance;
    if (crossed[1] < crossed[2]) b.CrossedRiver = kCoalition;

    // Both sides are tried, but only one can hold twice the other's cavalry, so CavSd names that
    // side or stays 0.
    b.CavSd = 0;
    b.CavSuper = 0;
    for (int c = 1; c <= 2; ++c) {
        const int o = OtherSide(c);
        const long mine = b.CavTotal[c], theirs = b.CavTotal[o];
        // Superiority needs at least twice the enemy's cavalry.
        if (mine <= theirs || mine < 2 * theirs) continue;
        b.CavSd = static_cast<Word>(c);
        b.CavSuper = 2;
        // The level rises with the ratio: 90 against 30 gives 3, and 120 against 30 gives 4. With
        // no enemy cavalry the level stays at 2.
        if (theirs != 0 && mine >= 3 * theirs) b.CavSuper = 3;
        if (theirs != 0 && mine >= 4 * theirs) b.CavSuper = 4;
    }
}

Word Committed_Dice(Word Dvn, Integer& Pct) {
    // Pct is zeroed first, so every early return leaves it at 0 while still giving one die.
    Pct = 0;
    TBattleList* slot = CurrentBattleSlot();
    if (slot == nullptr || !ValidDivision(Dvn)) return 1;
    const TBattleList& b = *slot;
    const TGame& g = *Game;
    const TDivision& d = g.Dvn[Dvn];
    const int s = d.Side;
    if (s != kFrance && s != kCoalition) return 1;
    const int r = CurrentRound(b);
    Integer p = 100;

    // Arm and terrain.
    switch (d.TrType) {
        case kTroopInfantry:
            if (b.CavSd == s) p = CavalrySuperiority(p, b.CavSuper);
            p = Supply(p, d);
            // A Defend-withdraw plan by either side halves the fire of infantry and artillery, but
            // not of cavalry.
            if (EitherPlan(b, kPlanDefWithdraw)) p /= 2;
            break;
        case kTroopCavalry: p = TerrainPercent(p, b.Terrain, kCavalryTerrainPct); break;
        case kTroopArtillery:
            p = TerrainPercent(p, b.Terrain, kArtilleryTerrainPct);
            if (b.CavSd == s) p = CavalrySuperiority(p, b.CavSuper);
            p = Supply(p, d);
            if (EitherPlan(b, kPlanDefWithdraw)) p /= 2;
            break;
        default: break;
    }
    // Quality and the round's intensity.
    if (d.Quality <= kQualityElite) p = Percent(p, kQualityPct[d.Quality]);
    // Before round 1 no intensity applies.
    if (r != 0 && b.BtlIntensity[s][r] <= 4) p = Percent(p, kIntensityPct[b.BtlIntensity[s][r]]);
    // The corps' command and plan bonus.
    for (int k = 1; k <= kBtlCorpsMax; ++k) {
        const TBTLCrp& crp = b.BtlCorps[k][s];
        if (crp.pcrp != d.Crp) continue;
        // A CommandMod of 50 is neutral, and a CommandMod of 41 makes 100 into 82. The bonus works
        // the same way around 50: a BonusMod of 10 raises 82 to 98, and a flank entry then
        // multiplies by 2.5. Only the first corps entry that matches the division's corps applies.
        p = std::max<Integer>(0, crp.CommandMod * p / 50);
        const Integer bonus = r != 0 ? b.BonusMod[s][r] : kBonusModNeutral;
        p = std::max<Integer>(0, (bonus + 50) * p / 50);
        if (crp.flank) p = p * 5 / 2;
        break;
    }
    // Fatigue.
    const Integer f = d.Fatigue;
    // Each point of fatigue subtracts 4, but once 6 × fatigue reaches p the fire drops to a flat
    // 10. With p = 100, fatigue 10 gives 60 and fatigue 17 gives 10.
    p = 6 * f < p ? p - 4 * f : 10;
    // River crossing.
    if (b.CrossedRiver == s && d.CrossRiver) p /= 2;
    // The French army commander at hand.
    if (s == kFrance && ValidArmy(d.Army)) {
        const TArmy& army = g.ArmyHQ[d.Army];
        if (army.Active && Distance(army.LX, army.LY, b.xx, b.yy) <= 2) p = p * 4 / 3;
    }
    // Every elite division of the side at the battle.
    for (int e = 1; e <= 105; ++e) {
        // The bonus compounds for each elite division, so three elites multiply p by 5/4 three
        // times, about 1.95 before the clamp.
        const TDivision& other = g.Dvn[e];
        if (other.Side == s && other.Quality == kQualityElite && DivisionAtSlot(static_cast<Word>(e), b))
            p = p * 5 / 4;
    }
    // Fortification: the attacker assaults works the defender holds.
    if (b.FortMod != 0) p = b.AtkSd == s ? p / 3 : p * 2;
    // The clamp bounds fire at 33..200 percent. The morale, attack-withdraw and no-infantry rules
    // after it can still lower it, down to 0.
    p = std::clamp<Integer>(p, 33, 200);
    // A corps without morale.
    if (ValidCorps(d.Crp) && g.CrpsHQ[d.Crp].AvgMorale == 0) p /= 2;
    // An attacker's withdrawal quiets the whole field.
    if (EitherPlan(b, kPlanAtkWithdraw)) p = std::min<Integer>(p / 2, 30);
    // A side withdrawing without infantry: only cavalry fires on.
    for (int j = 1; j <= 2; ++j)
        if (b.BattlePlan[j] == kPlanDefWithdraw && b.InfTotal[j] == 0 && d.TrType != kTroopCavalry) p = 0;

    Pct = p;
    // Dice are strength times percent, so strength 12 at 150 percent gives 18. A result under 1,
    // including a p of 0, still gives one die, and WordCapped bounds large results.
    const long dice = static_cast<long>(d.Strngth) * p / 100;
    return dice < 1 ? Word{1} : WordCapped(dice);
}

// A lower number hits more often: two dice reach 10 in 6 of 36 rolls, 9 in 10 and 8 in 15.
Word Figure_ToHit(Word Dvn) {
    if (!ValidDivision(Dvn)) return 0;
    switch (Game->Dvn[Dvn].TrType) {
        case kTroopInfantry: return 10;
        case kTroopCavalry: return 9;
        case kTroopArtillery: return 8;
        default: return 0;
    }
}

Word RollTheDice(Word, Word Dice, Word ToHit, Word) {
    Word hits = 0;
    // Each die is rolled on its own, and a Dice of 0 yields 0 hits.
    for (int i = 0; i < Dice; ++i) {
        if (TwoDiceOneToSix() >= ToHit) ++hits;
    }
    return hits;
}

// Hits go to the enemy's counter for the firer's arm. The enemy's cavalry counter therefore
// gathers hits fired by cavalry, which FirePhase and Allocate_Casualties then spread across the
// enemy's divisions.
void Committed_ToHit(Word FiringSide, Word Hits, Word Dvn) {
    TBattleList* slot = CurrentBattleSlot();
    if (slot == nullptr || Hits == 0 || !ValidDivision(Dvn)) return;
    if (FiringSide != kFrance && FiringSide != kCoalition) return;
    const int r = CurrentRound(*slot);
    if (r == 0) return;
    const Byte arm = Game->Dvn[Dvn].TrType;
    if (arm != kTroopInfantry && arm != kTroopCavalry && arm != kTroopArtillery) return;
    Word& counter = HitCounter(*slot, arm, OtherSide(FiringSide), r);
    counter = AddCapped(counter, Hits);
}

void SetFatigue(Word Dvn, Word Intensity) {
    if (!ValidDivision(Dvn)) return;
    TDivision& d = Game->Dvn[Dvn];
    const Word before = d.Fatigue;
    // Fatigue grows by the intensity plus half a random amount. Starting at 5 with intensity 4 and
    // a roll of 3 gives 5 + 4 + 1 = 10, and cavalry below the maximum gains one more; the total is
    // capped at kFatigueMax.
    long f = static_cast<long>(before) + Intensity + Random(Intensity) / 2;
    if (d.TrType == kTroopCavalry && before < kFatigueMax) ++f;
    d.Fatigue = static_cast<Word>(std::min<long>(f, kFatigueMax));
}

void FirePhase(Word FiringSide) {
    TBattleList* slot = CurrentBattleSlot();
    if (slot == nullptr || (FiringSide != kFrance && FiringSide != kCoalition)) return;
    TBattleList& b = *slot;
    const int r = CurrentRound(b);
    if (r == 0) return;
    const int e = OtherSide(FiringSide);
    // The order matters. Excess cavalry and artillery hits land on infantry first, and then
    // infantry's excess, which can now include them, moves to cavalry. For example, an enemy with
    // 10 infantry and no cavalry facing 4 cavalry hits and 8 infantry hits ends with 10 infantry
    // hits and 2 cavalry hits.
    MoveExcess(b.CavHits[e][r], b.CavTotal[e], b.InfHits[e][r]);
    MoveExcess(b.ArtyHits[e][r], b.ArtyTotal[e], b.InfHits[e][r]);
    MoveExcess(b.InfHits[e][r], b.InfTotal[e], b.CavHits[e][r]);
}

void Allocate_Casualties() {
    TBattleList* slot = CurrentBattleSlot();
    if (slot == nullptr) return;
    TBattleList& b = *slot;
    const int r = CurrentRound(b);
    if (r == 0) return;
    for (int s = 1; s <= 2; ++s) {
        // The first pass deals each counter to its own arm, with elite cavalry and infantry facing
        // double thresholds; artillery hits go to any arm against die 100. The second pass deals
        // whatever is left to any arm with low factors, in the order infantry, cavalry, artillery.
        DealPass(b, s, b.ArtyHits[s][r], Arm::Any, 100, 10, 10);
        DealPass(b, s, b.CavHits[s][r], Arm::Cavalry, 25, 10, 20);
        DealPass(b, s, b.InfHits[s][r], Arm::Infantry, 25, 2, 4);
    }
    for (int s = 1; s <= 2; ++s) {
        DealPass(b, s, b.InfHits[s][r], Arm::Any, 25, 2, 2);
        DealPass(b, s, b.CavHits[s][r], Arm::Any, 25, 2, 2);
        DealPass(b, s, b.ArtyHits[s][r], Arm::Any, 25, 2, 2);
    }
}

}  // namespace talvar
