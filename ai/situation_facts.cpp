/*
 * Derives the thinking side's daily facts about towns (1 to 52), corps (1 to 22) and armies (1 to
 * 2) from the division table (1 to 105) and from each other. DeleteOldFacts clears the fields and
 * BaseFactGenerator fills the basic ones; the check functions then build on those. checkNotSafe
 * reads isFriendlyCity and KnownEnemyStrength, checkThreatened reads the NotSafe it leaves, and
 * checkArmyIsRetreating reads the CutOffOps, ThreatOps and OOSThreat kept on each army. Several
 * setters only set true or skip inactive entries, so they rely on DeleteOldFacts having run first.
 */
#include "ai/situation_facts.h"

#include "engine/map/town_links.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"

namespace talvar {
namespace {

// When no corps of a side is found, its distance stays 100 and fails the within-5 test in
// IsCitySafe.
constexpr int kNoCorps = 100;  // distance standing for "no corps found"

Word DivisionDistance(const TDivision& d, Word x, Word y) { return Distance(d.LX, d.LY, x, y); }

// Inactive towns and headquarters are skipped and keep whatever DeleteOldFacts gave them.
void FriendOrFoeFacts(Word s) {
    for (int t = 1; t <= 52; ++t) {
        TCities& c = Game->Cities[t];
        if (!c.Active) continue;
        c.isFriendlyCity = c.Side == s;
        c.isEnemyCity = c.Side != s;
    }
    for (int k = 1; k <= 22; ++k) {
        TCorps& c = Game->CrpsHQ[k];
        if (!c.Active) continue;
        c.isFriendlyHQ = c.Side == s;
        c.isEnemyHQ = c.Side != s;
    }
    for (int a = 1; a <= 2; ++a) {
        TArmy& army = Game->ArmyHQ[a];
        if (!army.Active) continue;
        army.isFriendlyHQ = army.Side == s;
        army.isEnemyHQ = army.Side != s;
    }
}

// Strength more than half as large again and more than 2 above the other's.
Word Greater(long mine, long theirs) {
    // Example: mine 10, theirs 6 gives 9 < 10 and 8 < 10, so 4. Mine 8, theirs 6 fails 9 < 8 and
    // gives 0. The half uses integer division, so theirs 5 needs mine of at least 8.
    return (theirs * 3 / 2 < mine && theirs + 2 < mine) ? WordCapped(mine - theirs) : Word{0};
}

void CityStrengthFacts(int radius, Word s) {
    for (int t = 1; t <= 52; ++t) {
        TCities& c = Game->Cities[t];
        if (!c.Active) continue;
        // Every active division within the radius counts, whatever its state. Only enemy divisions
        // marked Known enter the known total.
        long friendly = 0, enemy = 0, known = 0;
        for (int d = 1; d <= 105; ++d) {
            const TDivision& v = Game->Dvn[d];
            if (!v.Active || DivisionDistance(v, c.LX, c.LY) > radius) continue;
            if (v.Side == s) {
                friendly += v.Strngth;
            } else {
                enemy += v.Strngth;
                if (v.Known) known += v.Strngth;
            }
        }
        c.ActualFriendlyStrength = WordCapped(friendly);
        c.ActualEnemyStrength = WordCapped(enemy);
        // Enemy present but none of it seen still counts as known enemy.
        c.KnownEnemyStrength = known == 0 && enemy != 0 ? Word{1} : WordCapped(known);
        // Example: 12 friendly against 7 enemy gives FriendlyGreater 5 and EnemyGreater 0.
        c.FriendlyGreater = Greater(friendly, enemy);
        c.EnemyGreater = Greater(enemy, friendly);
    }
}

void AvailableFacts() {
    // Availability starts as simply being active; checkFriendlyAvailable clears it for shattered
    // corps.
    for (int k = 1; k <= 22; ++k) Game->CrpsHQ[k].isAvailable = bool(Game->CrpsHQ[k].Active);
    for (int a = 1; a <= 2; ++a) Game->ArmyHQ[a].isAvailable = bool(Game->ArmyHQ[a].Active);
}

void InBattleFacts() {
    for (int d = 1; d <= 105; ++d) {
        const TDivision& v = Game->Dvn[d];
        if (!v.Active || !v.InContact) continue;
        // This only ever sets inBattle, so a headquarters is out of battle unless a contact
        // division names it. The index checks skip divisions without a valid corps or army.
        if (ValidCorps(v.Crp) && Game->CrpsHQ[v.Crp].Active) Game->CrpsHQ[v.Crp].inBattle = true;
        if (ValidArmy(v.Army) && Game->ArmyHQ[v.Army].Active) Game->ArmyHQ[v.Army].inBattle = true;
    }
}

// The nearest corps of s to each active town; the higher index wins a tie.
void ClosestCorps(Word s, bool availableOnly) {
    for (int t = 1; t <= 52; ++t) {
        TCities& town = Game->Cities[t];
        if (!town.Active) continue;
        Word best = 0;
        int bestDist = 0;
        for (int k = 1; k <= 22; ++k) {
            const TCorps& c = Game->CrpsHQ[k];
            // With availableOnly, the isAvailable in effect at the call decides. A town with no
            // qualifying corps gets 0.
            if (!c.Active || c.Side != s || (availableOnly && !c.isAvailable)) continue;
            const int d = Distance(c.LX, c.LY, town.LX, town.LY);
            if (best == 0 || d <= bestDist) {
                best = static_cast<Word>(k);
                bestDist = d;
            }
        }
        town.isClosestCorpsTo = best;
    }
}

// The active town nearest (x, y); the higher index wins a tie; 0 none.
Word NearestTown(Word x, Word y) {
    Word best = 0;
    int bestDist = 0;
    for (int t = 1; t <= 52; ++t) {
        const TCities& town = Game->Cities[t];
        if (!town.Active) continue;
        const int d = Distance(x, y, town.LX, town.LY);
        if (best == 0 || d <= bestDist) {
            best = static_cast<Word>(t);
            bestDist = d;
        }
    }
    return best;
}

void LocationFacts(Word s) {
    // Counts every corps of s, available or not; NewClosestToCity repeats this with available
    // corps only.
    ClosestCorps(s, false);
    for (int k = 1; k <= 22; ++k) {
        TCorps& c = Game->CrpsHQ[k];
        if (c.Active) c.isLocation = NearestTown(c.LX, c.LY);
    }
    for (int a = 1; a <= 2; ++a) {
        TArmy& army = Game->ArmyHQ[a];
        if (army.Active) army.isLocation = NearestTown(army.LX, army.LY);
    }
}

// Some enemy town linked to `town` (directly, or through one town too when
// `viaOne`) is expected to hold enemy.
bool EnemyExpectedNextTo(Word town, bool viaOne, bool countKnown) {
    for (int e = 1; e <= 52; ++e) {
        const TCities& c = Game->Cities[e];
        if (!c.isEnemyCity) continue;
        // A town's known enemy counts only with countKnown: IsCitySafe passes true,
        // IsCityThreatened false.
        const bool expected = c.AssumedEnemyStrength != 0 || c.PredictedEnemyStrength != 0 ||
                              (countKnown && c.KnownEnemyStrength != 0);
        if (!expected) continue;
        if (connectsDirect(town, static_cast<Word>(e)) ||
            (viaOne && connectsToTwo(town, static_cast<Word>(e))))
            return true;
    }
    return false;
}

}  // namespace

void DeleteOldFacts() {
    for (int t = 1; t <= 52; ++t) {
        TCities& c = Game->Cities[t];
        c.KnownEnemyStrength = c.ActualEnemyStrength = c.AssumedEnemyStrength = 0;
        c.Certainty = c.EnemyGreater = c.KnownFriendlyStrength = 0;
        c.ActualFriendlyStrength = c.FriendlyGreater = c.isClosestCorpsTo = 0;
        c.isFriendlyCity = c.isEnemyCity = c.NotSafe = c.CityUnknown = false;
        c.Threatened = 0;
        c.RecceTargetRating = c.RetreatTargetRating = c.HoldTargetRating = 0;
        c.ProtectTargetRating = c.AttackTargetRating = 0;
    }
    for (int k = 1; k <= 22; ++k) {
        TCorps& c = Game->CrpsHQ[k];
        c.isFriendlyHQ = c.isEnemyHQ = c.isAvailable = c.inBattle = false;
        c.WithArmy = c.isSupplyRouteExists = false;
        c.NeedsReinfs = c.hasCavalry = c.isLocation = 0;
    }
    for (int a = 1; a <= 2; ++a) {
        TArmy& army = Game->ArmyHQ[a];
        army.isFriendlyHQ = army.isEnemyHQ = army.isAvailable = false;
        army.isSupplyRouteExists = army.inBattle = false;
        army.hasCavalry = army.isLocation = army.ConcentrateAt = 0;
    }
}

void BaseFactGenerator(Word s) {
    FriendOrFoeFacts(s);
    CityStrengthFacts(3, s);
    AvailableFacts();
    InBattleFacts();
    LocationFacts(s);
}

void NewClosestToCity(Word s) { ClosestCorps(s, true); }

bool IsCitySafe(Word town) {
    // An invalid town, or one not held by the thinking side, counts as safe, so only own towns can
    // become NotSafe.
    if (!ValidTown(town)) return true;
    const TCities& c = Game->Cities[town];
    if (!c.isFriendlyCity) return true;
    if (EnemyExpectedNextTo(town, false, true)) return false;
    if (c.KnownEnemyStrength != 0) return false;
    // Only corps with nonzero morale count, and own means the town's side. Example: own 7 hexes
    // away and enemy 4 is unsafe. Enemy 4 and own 4 is safe, as is enemy 6 with no own corps
    // (100).
    int own = kNoCorps, enemy = kNoCorps;
    for (int k = 1; k <= 22; ++k) {
        const TCorps& corps = Game->CrpsHQ[k];
        if (!corps.Active || corps.AvgMorale == 0) continue;
        const int d = Distance(corps.LX, corps.LY, c.LX, c.LY);
        int& nearest = corps.Side == c.Side ? own : enemy;
        if (d < nearest) nearest = d;
    }
    return !(enemy < own && enemy <= 5);
}

bool IsCityThreatened(Word town) {
    if (!ValidTown(town)) return false;
    const TCities& c = Game->Cities[town];
    if (!c.isFriendlyCity) return false;
    // Known enemy within three hexes is enough. Otherwise only an unsafe town can be threatened,
    // by expected enemy one or two links away, with known strengths left out.
    if (c.KnownEnemyStrength != 0) return true;
    if (!c.NotSafe) return false;
    return EnemyExpectedNextTo(town, true, false);
}

void checkNotSafe() {
    for (Word t = 1; t <= 52; ++t) Game->Cities[t].NotSafe = !IsCitySafe(t);
}

void checkThreatened() {
    // Stores 1 or 0; checkProtectTarget multiplies its rating by this and divides by 10.
    for (Word t = 1; t <= 52; ++t) Game->Cities[t].Threatened = IsCityThreatened(t) ? 1 : 0;
}

void checkFriendlyAvailable() {
    for (int k = 1; k <= 22; ++k) {
        TCorps& c = Game->CrpsHQ[k];
        // Applies to active corps of both sides.
        if (c.Active && c.CrpStance == kCrpStanceShattered) c.isAvailable = false;
    }
}

bool IsArmyRetreating(Word army) {
    if (!ValidArmy(army)) return false;
    int corps = 0, shattered = 0;
    for (int k = 1; k <= 22; ++k) {
        const TCorps& c = Game->CrpsHQ[k];
        if (!c.Active || c.Army != army) continue;
        ++corps;
        if (c.CrpStance == kCrpStanceShattered) ++shattered;
    }
    const TArmy& a = Game->ArmyHQ[army];
    // Half or more shattered counts: 2 of 3 gives 4 >= 3, while 1 of 3 gives 2 >= 3, false. An
    // army with no active corps gives 0 >= 0 and counts as retreating. CutOffOps, or ThreatOps
    // with some OOSThreat, also mark it.
    return 2 * shattered >= corps || a.CutOffOps || (a.ThreatOps && a.OOSThreat != 0);
}

long CorpsDivisionStrength(int k) {
    long sum = 0;
    for (int d = 1; d <= 105; ++d) {
        const TDivision& v = Game->Dvn[d];
        if (v.Active && v.Crp == k) sum += v.Strngth;
    }
    return sum;
}

void checkArmyIsRetreating() {
    for (Word a = 1; a <= 2; ++a) {
        TArmy& army = Game->ArmyHQ[a];
        // Inactive and enemy armies are set to false.
        army.Retreating = army.Active && army.isFriendlyHQ && IsArmyRetreating(a);
    }
}

void checkNeedsReinforcements() {
    for (int k = 1; k <= 22; ++k) {
        TCorps& c = Game->CrpsHQ[k];
        if (!c.Active || !c.isFriendlyHQ) continue;
        c.NeedsReinfs = 0;
        // Corps without a valid objective, or with no enemy expected there, keep 0.
        if (!ValidTown(c.Objective)) continue;
        const TCities& town = Game->Cities[c.Objective];
        // Example: known 10, predicted 15 and assumed 5 give 30. This corps with 12 and another on
        // the same objective with 10 leave 8. The corps itself is among those subtracted, and the
        // need never drops below 0.
        long need = long{town.KnownEnemyStrength} + town.PredictedEnemyStrength +
                    town.AssumedEnemyStrength;
        if (need == 0) continue;
        for (int j = 1; j <= 22; ++j) {
            const TCorps& other = Game->CrpsHQ[j];
            if (!other.Active || !other.isFriendlyHQ || other.Objective != c.Objective) continue;
            need -= long{other.Infantry} + other.Cavalry + other.Guns;
            if (need < 0) need = 0;
        }
        c.NeedsReinfs = WordCapped(need);
    }
}

}  // namespace talvar
