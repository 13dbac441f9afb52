/*
 * Runs three chores of one side's armies each day: divisions without a corps are attached to the
 * corps with the best dice-weighted score, depleted divisions near an army's communication centre
 * draw on its replacement pool, and idle engineers are sent to a bridge. The bridge chore clears
 * two per-bridge weights, ShouldWeBuild and ShouldWeBlow, and sums corps' pulls into them. It then
 * hands the heaviest bridge to EngineerPass, which starts one messenger per engineer from its army
 * headquarters. Attachments and replacements change the records at once; only engineer orders
 * travel by messenger.
 */
#include "ai/army_chores.h"

#include <algorithm>

#include "engine/records/dice.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/command/messengers.h"

namespace talvar {
namespace {

// The weight of a corps' pull on a bridge `b` hexes away.
int DistanceWeight(int b) {
    // Nearer corps pull harder: 3 hexes gives 5, 10 gives 3 and 50 gives 1, and beyond 100 a corps
    // adds nothing.
    if (b < 4) return 5;
    if (b <= 7) return 4;
    if (b <= 12) return 3;
    if (b <= 20) return 2;
    if (b <= 100) return 1;
    return 0;
}

// Both banks lie on the map.
bool BridgeInPlay(const TBridge& b) {
    return TMap::OnMap(b.LX[1], b.LY[1]) && TMap::OnMap(b.LX[2], b.LY[2]);
}

// The score is a dice roll whose base falls as the distance grows, plus dice for a shared nation
// and dice that grow as the corps has fewer brigades; at 4 hexes the roll is Random(5) + 6.
int AttachScore(const TDivision& v, const TCorps& k) {
    const int r = Distance(v.LX, v.LY, k.LX, k.LY);
    int score;
    if (r <= 2) score = Random(6) + 7;
    else if (r <= 5) score = Random(5) + 6;
    else if (r <= 9) score = Random(4) + 5;
    else if (r <= 15) score = Random(3) + 3;
    else if (r <= 20) score = Random(2) + 2;
    else score = Random(2) + 1;
    if (v.Ntn == k.Ntn) score += Random(5) + 3;
    // Thin corps roll larger dice, so they tend to get the loose divisions; five or more brigades
    // add nothing.
    switch (k.NbrBrgd) {
        case 0: score += Random(4); score += Random(4); break;
        case 1: score += Random(4); score += Random(3); break;
        case 2: score += Random(3); score += Random(3); break;
        case 3: score += Random(3); score += Random(2); break;
        case 4: score += Random(2); score += Random(2); break;
        default: break;
    }
    return score;
}

// The bridge with the highest weight, lower index on ties; 0 when all are 0.
Word Heaviest(Word TBridge::*weight) {
    // EngineerPass reads the 0 returned for an all-zero table as no bridge and sends the engineers
    // home.
    Word best = 0, bestWeight = 0;
    for (int b = 1; b <= 94; ++b) {
        const Word w = Game->Bridges[b].*weight;
        if (w > bestWeight) {
            best = static_cast<Word>(b);
            bestWeight = w;
        }
    }
    return best;
}

// Sends every idle active engineer of s an order: to the target bridge with
// `stance`, or without one back to its army headquarters.
void EngineerPass(Word s, Word target, Word stance) {
    for (int d = 1; d <= 105; ++d) {
        const TDivision& v = Game->Dvn[d];
        if (!v.Active || v.Side != s || v.TrType != kTroopEngineers || v.BridgeNmbr != 0) continue;
        if (!ValidArmy(v.Army)) continue;  // no headquarters to send it from
        const TArmy& army = Game->ArmyHQ[v.Army];
        // A 0 slot means no messenger could be started, so this engineer gets no order today.
        const Word slot = StartMessenger(army.Side, army.LX, army.LY);
        if (slot == 0) continue;
        TMessenger& m = Game->Messenger[slot];
        m.Addition = false;
        m.OrderRest = false;
        m.MarchToGuns = false;
        m.ToDvn = static_cast<Byte>(d);
        m.FromArmy = v.Army;
        m.NewDepot = 0;
        for (auto& x : m.Dvns) x = 0;
        for (auto& r : m.Route) r = 0;
        // A bridge order goes to bank 1 with forced urgency; the fall-back order uses regular
        // urgency and names the army's communication centre as retreat town.
        if (target != 0) {
            const TBridge& b = Game->Bridges[target];
            m.OX = b.LX[1];
            m.OY = b.LY[1];
            m.BridgeNumber = target;
            m.Urgency = kUrgencyForced;
            m.NewStance = stance;
            m.RetreatTown = 0;
        } else {
            m.OX = army.LX;
            m.OY = army.LY;
            m.Urgency = kUrgencyRegular;
            m.NewStance = kStanceFallBack;
            m.RetreatTown = army.CommSource;
        }
    }
}

}  // namespace

// Example: an enemy 10 hexes from headquarters with a bridge 6 from it and 5 from headquarters
// gives 6 < 10, 5 < 10 and 11 <= 12, so the bridge lies between; at 8 and 8 the sum 16 exceeds 12.
bool BridgeBetween(Word ex, Word ey, Word hx, Word hy, Word bx, Word by) {
    const int u = Distance(ex, ey, hx, hy);
    const int v = Distance(ex, ey, bx, by);
    const int w = Distance(hx, hy, bx, by);
    return v < u && w < u && w + v <= u + 2;
}

void AIAttachDivisions(Word s) {
    for (int d = 1; d <= 105; ++d) {
        TDivision& v = Game->Dvn[d];
        if (!v.Active || v.Side != s || v.Crp != 0 || v.TrType == kTroopEngineers) continue;
        int best = 0, bestScore = 0;
        for (int k = 1; k <= 22; ++k) {
            const TCorps& c = Game->CrpsHQ[k];
            if (!c.Active || c.Side != s) continue;
            const int score = AttachScore(v, c);
            // Strict comparison keeps the lower-numbered corps on ties, and a division keeps Crp 0
            // when no active corps of its side scores above 0.
            if (score > bestScore) {
                best = k;
                bestScore = score;
            }
        }
        if (best != 0) v.Crp = static_cast<Byte>(best);
    }
}

void AIReplacementPhase(Word s) {
    for (int a = 1; a <= 2; ++a) {
        TArmy& army = Game->ArmyHQ[a];
        if (!army.Active || army.Side != s || !ValidTown(army.CommSource)) continue;
        const TCities& centre = Game->Cities[army.CommSource];
        for (int d = 1; d <= 105; ++d) {
            TDivision& v = Game->Dvn[d];
            if (!v.Active || v.Side != s || v.TrType == kTroopEngineers) continue;
            // Wounded and stragglers count as present, so the pool only fills the gap up to
            // StartTotal.
            const long present = long{v.Strngth} + v.Wounded + v.Stragglers;
            if (present >= v.StartTotal || Distance(v.LX, v.LY, centre.LX, centre.LY) > 4) continue;
            // Example: StartTotal 8000, present 7000 and a pool of 600 give an intake of 600 and
            // empty the pool, leaving nothing for later divisions in index order.
            const long intake = std::min<long>(v.StartTotal - present, army.Replacements);
            if (intake <= 0) continue;  // nothing taken costs nothing
            army.Replacements = static_cast<Word>(army.Replacements - intake);
            // The test reads Strngth before the intake is added: strength 1000 and intake 600 drop
            // Quality by one, though not below 2.
            if (intake >= v.Strngth / 2 && v.Quality > 2) v.Quality = static_cast<Byte>(v.Quality - 1);
            v.Strngth = AddCapped(v.Strngth, intake);
        }
    }
}

void AIBridgeOrders(Word s) {
    for (int b = 1; b <= 94; ++b) {
        TBridge& br = Game->Bridges[b];
        if (BridgeInPlay(br))
            for (int bank = 1; bank <= 2; ++bank) br.Side[bank] = (*Map)(br.LX[bank], br.LY[bank]).Side;
        br.ShouldWeBlow = 0;
        br.ShouldWeBuild = 0;
    }
    for (int k = 1; k <= 22; ++k) {
        const TCorps& c = Game->CrpsHQ[k];
        if (!c.Active || c.Side != s || c.CrpStance != kCrpStanceEngage || c.OX[1] == 0) continue;
        if (c.LX == c.OX[1] && c.LY == c.OY[1]) continue;
        const int t = Distance(c.LX, c.LY, c.OX[1], c.OY[1]);
        for (int b = 1; b <= 94; ++b) {
            TBridge& br = Game->Bridges[b];
            if (br.Damage == 0 || !BridgeInPlay(br)) continue;
            const int near = Distance(c.LX, c.LY, br.LX[1], br.LY[1]);
            const int far = Distance(c.OX[1], c.OY[1], br.LX[1], br.LY[1]);
            // A damaged bridge gains weight only when the way through its bank 1 is longer than
            // twice the straight distance t: with t 5, near 3 and far 8 it counts (11 > 10), with
            // near 2 and far 4 it does not. The pull is brigades times DistanceWeight(near), so 3
            // brigades 5 hexes away add 12.
            if (2 * t < near + far)
                br.ShouldWeBuild = AddCapped(br.ShouldWeBuild, long{c.NbrBrgd} * DistanceWeight(near));
        }
    }
    EngineerPass(s, Heaviest(&TBridge::ShouldWeBuild), kStanceBuildBridge);

    for (int a = 1; a <= 2; ++a) {
        const TArmy& army = Game->ArmyHQ[a];
        // Each enemy corps pulls on every intact bridge between it and the retreating army,
        // weighted by its brigades and its distance to the bridge.
        if (army.Active && army.Side == s && army.Retreating) {
            for (int k = 1; k <= 22; ++k) {
                const TCorps& e = Game->CrpsHQ[k];
                if (!e.Active || e.Side == s) continue;
                for (int b = 1; b <= 94; ++b) {
                    TBridge& br = Game->Bridges[b];
                    if (br.Damage != 0 || !BridgeInPlay(br) ||
                        !BridgeBetween(e.LX, e.LY, army.LX, army.LY, br.LX[1], br.LY[1]))
                        continue;
                    const int v = Distance(e.LX, e.LY, br.LX[1], br.LY[1]);
                    br.ShouldWeBlow = AddCapped(br.ShouldWeBlow, long{e.NbrBrgd} * DistanceWeight(v));
                }
            }
        }
        // This runs after each of the two army slots, retreating or not, and ShouldWeBlow is not
        // cleared between them, so the second pass sees the sum over both armies.
        EngineerPass(s, Heaviest(&TBridge::ShouldWeBlow), kStanceDemolishBridge);
    }
}

}  // namespace talvar
