/*
 * Rebuilds each army's corps and brigade totals and its side's confidence from the division table.
 * For each army with a side, every active corps of that army and side is reset and then summed
 * over its active divisions: strength by troop type, stragglers, wounded, and the average morale
 * and fatigue. The army's brigade count gathers the divisions of its corps plus its divisions
 * without a corps. The side's Confidence becomes the rounded mean of its corps' Confidence.
 */
#include "engine/day/totals.h"

#include "engine/records/globals.h"

namespace talvar {

namespace {

// Word sums stop at the largest Word instead of wrapping round to small values.
}  // namespace

void TroopAndMoraleTotals() {
    TGame& g = *Game;
    for (int a = 1; a <= 2; ++a) {
        TArmy& army = g.ArmyHQ[a];
        const int s = army.Side;
        // An army with no side keeps its old totals and sets no confidence.
        if (s == 0) continue;
        army.NbrBrgd = 0;
        army.NbrCrp = 0;
        int sum = 0;
        for (int c = 1; c <= 22; ++c) {
            TCorps& crp = g.CrpsHQ[c];
            if (!crp.Active || crp.Army != a || crp.Side != s) continue;
            crp.Infantry = 0;
            crp.Cavalry = 0;
            crp.Guns = 0;
            crp.Stragglers = 0;
            crp.Wounded = 0;
            crp.AvgFatigue = 0;
            crp.NbrBrgd = 0;
            // The Temp fields of every counted corps are cleared each time the totals run.
            crp.TempOX = 0;
            crp.TempOY = 0;
            crp.TempUrgency = 0;
            crp.TempMarchGuns = false;
            crp.TempNewSup = 0;
            long moraleSum = 0;
            long fatigueSum = 0;
            for (int d = 1; d <= 105; ++d) {
                const TDivision& dvn = g.Dvn[d];
                if (!dvn.Active || dvn.Army != a || dvn.Side != s || dvn.Crp != c) continue;
                switch (dvn.TrType) {
                    case kTroopInfantry: crp.Infantry = AddCapped(crp.Infantry, dvn.Strngth); break;
                    case kTroopCavalry: crp.Cavalry = AddCapped(crp.Cavalry, dvn.Strngth); break;
                    case kTroopArtillery: crp.Guns = AddCapped(crp.Guns, dvn.Strngth); break;
                    default: break;  // engineers count in no troop total
                }
                crp.NbrBrgd = static_cast<Word>(crp.NbrBrgd + 1);
                crp.Stragglers = AddCapped(crp.Stragglers, dvn.Stragglers);
                crp.Wounded = AddCapped(crp.Wounded, dvn.Wounded);
                fatigueSum += dvn.Fatigue;
                moraleSum += dvn.TacticalMorale;
            }
            // A corps with no divisions keeps its previous AvgMorale, while its AvgFatigue stays
            // at 0.
            if (crp.NbrBrgd != 0) {
                crp.AvgMorale = static_cast<Byte>(moraleSum / crp.NbrBrgd);
                crp.AvgFatigue = static_cast<Word>(fatigueSum / crp.NbrBrgd);
            }
            army.NbrBrgd = AddCapped(army.NbrBrgd, crp.NbrBrgd);
            army.NbrCrp = static_cast<Word>(army.NbrCrp + 1);
            sum += crp.Confidence;
        }
        for (int d = 1; d <= 105; ++d) {
            const TDivision& dvn = g.Dvn[d];
            if (dvn.Active && dvn.Army == a && dvn.Side == s && dvn.Crp == 0)
                army.NbrBrgd = static_cast<Word>(army.NbrBrgd + 1);
        }
        // Positive means round half up; negative means are truncated towards
        // zero, as signed integer division does.
        const int n = army.NbrCrp;
        int conf = 0;
        if (n != 0) {
            // For example, a sum of 7 over 2 corps gives q 3 and r 1, and since 2 ≥ 2 the result
            // is 4. A sum of -7 gives q -3 and r -1, so it stays -3.
            const int q = sum / n;
            const int r = sum % n;
            conf = q + (2 * r >= n ? 1 : 0);
        }
        // Confidence is 0 when the army counted no corps.
        if (s == 1 || s == 2) g.Sides[s].Confidence = static_cast<SByte>(conf);
    }
}

}  // namespace talvar
