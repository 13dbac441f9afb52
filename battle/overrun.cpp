/*
 * Handles contact outside pitched battles by scanning the division table for units that share a
 * hex. OverrunCheck acts when a division stands on a hex with no division of another side. It
 * takes the enemy wagons there and moves enemy corps and army headquarters to their nearest own
 * division, or to a fallback point. OverrunUnitsCheck measures strength by arm on each division's
 * hex and overruns a division that has no own infantry or cavalry beside enemy infantry or
 * cavalry. Such a division straggles, is retreated and surrenders if it is still on the hex. Side
 * 0 counts as no side throughout.
 */
#include "battle/overrun.h"

#include <string>

#include "battle/losses.h"
#include "battle/retreat.h"
#include "engine/command/division_move.h"
#include "engine/command/division_orders.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/day/supply.h"
#include "engine/records/messages.h"
#include "engine/command/reinforce.h"
#include "engine/map/stacks.h"
#include "engine/records/window.h"

namespace talvar {

namespace {

bool OnMapAt(Word lx, Word ly, Word x, Word y) {
    // The OnMap test comes first, so an off-map position never matches a hex.
    return TMap::OnMap(lx, ly) && lx == x && ly == y;
}

bool StandsOn(const TDivision& d, Word x, Word y) { return d.Active && OnMapAt(d.LX, d.LY, x, y); }

// A text about division d's side: stored for that side in a play-by-e-mail
// game, announced here otherwise.
void Tell(const TDivision& d, const std::string& text) {
    if (Game->PBEM)
        SaveMessage(d.Side, text);
    else
        AnnounceSupplyCapture(text);
}

// The hex of the active division on the map nearest to (x, y) among those
// `belongs` accepts; the first of equals wins. False when there is none.
template <typename Belongs>
bool NearestDivision(Word x, Word y, Belongs belongs, Word& nx, Word& ny) {
    // A best of -1 marks that no candidate has been found yet. nx and ny change only on a strictly
    // smaller distance, so ties keep the lowest-numbered division.
    int best = -1;
    for (int i = 1; i <= 105; ++i) {
        const TDivision& v = Game->Dvn[i];
        if (!v.Active || !TMap::OnMap(v.LX, v.LY) || !belongs(v)) continue;
        const int dist = Distance(x, y, v.LX, v.LY);
        if (best < 0 || dist < best) {
            best = dist;
            nx = v.LX;
            ny = v.LY;
        }
    }
    return best >= 0;
}

void CaptureWagons(Word division) {
    const TDivision& d = Game->Dvn[division];
    for (int w = 1; w <= 100; ++w) {
        const TSupplyWagon& wagon = Game->Wgns[w];
        // Wagons of side 0 or of the division's own side are left alone.
        if (!wagon.Active || wagon.Side == 0 || wagon.Side == d.Side ||
            !OnMapAt(wagon.LX, wagon.LY, d.LX, d.LY))
            continue;
        // Only the viewing side's captures are reported, and only under fog other than kFogFull;
        // the capture itself always happens.
        if (d.Side == CurSide && SideFog(CurSide) != kFogFull) {
            Window()->DisplayTextOff();
            std::string text = d.Name.str();
            if (ValidCorps(d.Crp) && ValidLeader(Game->CrpsHQ[d.Crp].Leader))
                text += " under " + Game->Ldrs[Game->CrpsHQ[d.Crp].Leader].Name.str();
            text += " has captured " + NumToStr(wagon.Supplies) + " supplies.";
            Tell(d, text);
        }
        WagonSupplyCaptured(division, static_cast<Word>(w));
    }
}

void ChaseCorpsHeadquarters(const TDivision& d) {
    for (int c = 1; c <= 22; ++c) {
        TCorps& hq = Game->CrpsHQ[c];
        if (!hq.Active || hq.Side == 0 || hq.Side == d.Side || !OnMapAt(hq.LX, hq.LY, d.LX, d.LY))
            continue;
        Word x = 0, y = 0;
        // An enemy corps HQ on the hex moves to its nearest division of the same corps. Without
        // one it moves to its army's entry point if that is on the map, and otherwise it stays.
        if (NearestDivision(hq.LX, hq.LY, [c](const TDivision& v) { return v.Crp == c; }, x, y)) {
            hq.LX = x;
            hq.LY = y;
        } else if (ValidArmy(hq.Army)) {
            const TArmy& army = Game->ArmyHQ[hq.Army];
            if (TMap::OnMap(army.EnterPtX, army.EnterPtY)) {
                hq.LX = army.EnterPtX;
                hq.LY = army.EnterPtY;
            }
        }
    }
}

void ChaseArmyHeadquarters(const TDivision& d) {
    for (int a = 1; a <= 2; ++a) {
        TArmy& hq = Game->ArmyHQ[a];
        if (!hq.Active || hq.Side == 0 || hq.Side == d.Side || !OnMapAt(hq.LX, hq.LY, d.LX, d.LY))
            continue;
        Word x = 0, y = 0;
        if (NearestDivision(hq.LX, hq.LY, [a](const TDivision& v) { return v.Army == a; }, x, y)) {
            hq.LX = x;
            hq.LY = y;
        } else if (ValidTown(hq.CommSource)) {
            const TCities& town = Game->Cities[hq.CommSource];
            if (TMap::OnMap(town.LX, town.LY)) {
                hq.LX = town.LX;
                hq.LY = town.LY;
            }
        }
    }
}

// Strength on a hex by arm: [0] the division's own side, [1] any other side;
// infantry, cavalry and artillery (engineers are not counted).
struct HexStrength {
    long own[4] = {};
    long other[4] = {};
};

HexStrength StrengthAt(const TDivision& d) {
    HexStrength s;
    for (int i = 1; i <= 105; ++i) {
        const TDivision& v = Game->Dvn[i];
        if (!StandsOn(v, d.LX, d.LY) || v.Side == 0) continue;
        if (v.TrType < kTroopInfantry || v.TrType > kTroopArtillery) continue;
        (v.Side == d.Side ? s.own : s.other)[v.TrType] += v.Strngth;
    }
    return s;
}

// The corps of d whose command stress is still below its break point less 2.
TCorps* StrainableCorps(const TDivision& d) {
    if (!ValidCorps(d.Crp)) return nullptr;
    TCorps& c = Game->CrpsHQ[d.Crp];
    // The limit is computed in long, so a BreakPt below 2 gives a negative limit and that corps
    // takes no stress.
    const long limit = static_cast<long>(c.BreakPt) - 2;
    return static_cast<long>(c.CommandStress) < limit ? &c : nullptr;
}

void Overrun(Word division) {
    TDivision& d = Game->Dvn[division];
    // A division with strength loses one point to stragglers before it retreats. Its corps takes a
    // point of stress only while below its break point less 2, and RetreatU grows by 3.
    if (d.Strngth != 0) {
        d.Stragglers = AddCapped(d.Stragglers, 1);
        --d.Strngth;
        StragglerStress(d);
    }
    if (TCorps* c = StrainableCorps(d)) c->CommandStress = AddCapped(c->CommandStress, 1);
    d.RetreatU += 3;

    // The hex is saved before RetreatTheUnit, so a division still standing on it afterwards is
    // known to have had nowhere to go.
    const Word x = d.LX, y = d.LY;
    Window()->ScrollToHex(x, y);
    PutUnitOnTopOfStack(x, y, division, kStackDivision);
    Window()->FormPaint();
    RetreatTheUnit(division);
    if (!StandsOn(d, x, y)) return;

    // Nowhere to go: the division gives itself up.
    d.Losses = d.Strngth;
    d.Strngth = 0;
    d.TacticalMorale = 0;
    TestMoraleLoss(division);
    const Word fog = SideFog(CurSide);
    if (fog == kFogMinimal || fog == kFogEnemy) Tell(d, d.Name.str() + " forced to surrender");
    ChargeSurrender(d);
    ClearDivision(division);
}

}  // namespace

void OverrunCheck(Word Division) {
    if (!ValidDivision(Division)) return;
    const TDivision& d = Game->Dvn[Division];
    if (!d.Active || d.Side == 0 || !TMap::OnMap(d.LX, d.LY)) return;
    // Any division of another side on the hex ends the check, so wagons and headquarters are taken
    // only from a hex without enemy divisions.
    for (int i = 1; i <= 105; ++i) {
        const TDivision& v = Game->Dvn[i];
        if (v.Side != 0 && v.Side != d.Side && StandsOn(v, d.LX, d.LY)) return;
    }
    CaptureWagons(Division);
    ChaseCorpsHeadquarters(d);
    ChaseArmyHeadquarters(d);
}

void OverrunUnitsCheck() {
    for (int i = 1; i <= 105; ++i) {
        const TDivision& d = Game->Dvn[i];
        if (!d.Active || d.Side == 0 || !TMap::OnMap(d.LX, d.LY)) continue;
        const HexStrength s = StrengthAt(d);
        // Artillery counts neither as cover nor as a threat. Divisions are checked in index order,
        // so an earlier overrun can move units before later hexes are measured.
        const bool ownCover = s.own[kTroopInfantry] != 0 || s.own[kTroopCavalry] != 0;
        const bool enemyFoot = s.other[kTroopInfantry] != 0 || s.other[kTroopCavalry] != 0;
        if (!ownCover && enemyFoot) Overrun(static_cast<Word>(i));
    }
}

}  // namespace talvar
