#include "battle/retreat.h"

#include <algorithm>

#include "battle/battle_setup.h"
#include "battle/losses.h"
#include "engine/records/dice.h"
#include "engine/command/division_move.h"
#include "engine/command/division_orders.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/command/movement_step.h"
#include "engine/command/reinforce.h"
#include "engine/map/route_services.h"

namespace talvar {

namespace {

constexpr int kRouteLength = 100;

void ClearRoute(TDivision& d) {
    for (int k = 1; k <= kRouteLength; ++k) d.Route[k] = kRouteEnd;
}

bool HasRoute(const TDivision& d) { return d.Route[1] != kRouteEnd; }

const TArmy* ArmyOf(const TDivision& d) { return ValidArmy(d.Army) ? &Game->ArmyHQ[d.Army] : nullptr; }

// The town the division falls back to: its corps' retreat town, else its
// army's hospital, else its army's communication centre; the communication
// centre as well when the town found is the hex it stands on. 0 none.
int RetreatTarget(const TDivision& d) {
    const TArmy* army = ArmyOf(d);
    int t = 0;
    if (ValidCorps(d.Crp)) t = Game->CrpsHQ[d.Crp].RetreatTown;
    if (!ValidTown(t) && army != nullptr) t = army->HospitalLocn;
    if (!ValidTown(t) && army != nullptr) t = army->CommSource;
    if (!ValidTown(t)) return 0;
    const TCities& town = Game->Cities[t];
    if (town.LX == d.LX && town.LY == d.LY) t = army != nullptr ? army->CommSource : 0;
    return ValidTown(t) ? t : 0;
}

void RouteTo(Word dvn, TDivision& d, int town) {
    const TCities& c = Game->Cities[town];
    d.OX = c.LX;
    d.OY = c.LY;
    ClearRoute(d);
    UnitRetreating(dvn, d.LX, d.LY, c.LX, c.LY, d.Side);
}

// A division without a route is caught: a last round of losses, and with
// nothing left, surrender.
void Caught(Word dvn, TDivision& d) {
    TGame& g = *Game;
    const long owed = std::max<long>(0, d.RetreatU + 4 - static_cast<long>(d.Quality));
    d.Losses = WordCapped(owed);
    TestMoraleLoss(dvn);
    CountSideCasualties(d);
    for (int n = 0; n < d.Losses; ++n) {
        const int r = TwoDiceOneToSix();
        if (r >= 10)
            KillOnePoint(d);
        else if (r > d.Quality + 1)
            StraggleOnePoint(d);
        else
            WoundOnePoint(d);
    }
    d.Losses = 0;
    if (d.Strngth == 0) d.TacticalMorale = 0;
    const int side = d.Side;
    if (side != kFrance && side != kCoalition) return;

    if (d.Strngth == 0 && d.Wounded == 0 && d.Stragglers == 0) {
        DivisionSurrender(dvn);
    } else if (d.Strngth == 0) {
        g.VPS.Shattered[side] = AddCapped(g.VPS.Shattered[side], 1);
    }
}

// One retreat step along Route[1]; true when it was made.
bool RetreatStep(Word dvn, TDivision& d) {
    const Word x0 = d.LX, y0 = d.LY;
    const Word dir = d.Route[1];
    for (int k = 1; k <= kRouteLength; ++k) RouteSteps[k].Dir = d.Route[k];
    TrX = x0;
    TrY = y0;
    if (!CarryOutMovement(d.Side, dvn, kMoveDivision, false)) return false;
    if (d.CurStance != kStanceRout) AddFatigue(d, 2);
    int pulses = 1;
    const TerrainMap& left = (*Map)(x0, y0);
    const Byte road = dir >= 1 && dir <= 6 ? left.Road[dir] : 0;
    if (road != 0) {
        pulses = pulses < 2 ? 0 : pulses - 2;
        if (road == 2) pulses = pulses < 2 ? 0 : pulses - 2;
    } else {
        pulses += NightTerrainExtra(left.Terrain, d.TrType == kTroopCavalry);
    }
    d.MovePulses = static_cast<Byte>(std::min(pulses, 20));
    StepDir = dir;
    return true;
}

}  // namespace

void RetreatTheUnit(Word Dvn) {
    if (!ValidDivision(Dvn)) return;
    TDivision& d = Game->Dvn[Dvn];
    if (!d.Active) return;
    ClearRoute(d);

    const int target = RetreatTarget(d);
    if (target != 0) {
        d.CurStance = kStanceFallBack;
        RouteTo(Dvn, d, target);
    }
    if (!HasRoute(d)) {
        for (int t = 1; t <= 52 && !HasRoute(d); ++t) {
            const TCities& town = Game->Cities[t];
            if (!town.Active || town.Side != d.Side || Distance(town.LX, town.LY, d.LX, d.LY) >= 10) continue;
            RouteTo(Dvn, d, t);
        }
    }
    if (!HasRoute(d)) {
        Caught(Dvn, d);
        return;
    }

    // A negative debt owes nothing.
    while (d.RetreatU > 0 && HasRoute(d)) {
        --d.RetreatU;
        // The route moves on only past a step that was made: a refused step
        // is tried again with the next retreat hex.
        if (RetreatStep(Dvn, d)) {
            DropFirstStep(d.Route, false);
        }
    }
}

void CheckRetreats() {
    const TBattleList* slot = CurrentBattleSlot();
    if (slot == nullptr) return;
    const TBattleList b = *slot;  // the hex, whatever the retreats do
    for (int i = 1; i <= 105; ++i) {
        const Word dvn = static_cast<Word>(i);
        if (!DivisionAtSlot(dvn, b)) continue;
        TDivision& d = Game->Dvn[i];
        if (d.Strngth == 0) {
            d.RetreatU += d.Wounded + d.Stragglers;
            d.TacticalMorale = 0;
            if (d.Wounded == 0 && d.Stragglers == 0) {
                ClearDivision(dvn);
                continue;
            }
        }
        d.RetreatU = std::min<Integer>(d.RetreatU, d.Strngth > 0 ? 2 : 3);
        if (d.RetreatU != 0) RetreatTheUnit(dvn);
    }
}

}  // namespace talvar
