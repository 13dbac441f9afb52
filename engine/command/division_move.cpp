// Division movement.
#include "engine/command/division_move.h"

#include <algorithm>

#include "engine/map/bridges.h"
#include "engine/records/dice.h"
#include "engine/command/division_orders.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/command/movement_step.h"
#include "engine/map/route_services.h"

namespace talvar {

Word StepDir = 0;

namespace {

constexpr int kDivisions = 105;
constexpr int kMovePulsesMax = 20;


TCorps* CorpsOf(const TDivision& d) {
    return d.Crp >= 1 && d.Crp <= 22 ? &Game->CrpsHQ[d.Crp] : nullptr;
}

const TArmy* ArmyOf(const TDivision& d) {
    return d.Army >= 1 && d.Army <= 2 ? &Game->ArmyHQ[d.Army] : nullptr;
}

bool EnemyOnHex(const TDivision& d) {
    for (int i = 1; i <= kDivisions; ++i) {
        const TDivision& e = Game->Dvn[i];
        if (e.Active && e.Side != 0 && e.Side != d.Side && e.LX == d.LX && e.LY == d.LY)
            return true;
    }
    return false;
}

void ClearRoute(TDivision& d) {
    for (int k = 1; k <= 100; ++k) d.Route[k] = kRouteEnd;
}

// The route drops the step just made; the end of the table is refilled with
// the route's end, so no direction is ever taken twice.
void AdvanceRoute(TDivision& d) {
    DropFirstStep(d.Route);
}

void StoreRouteSteps(TDivision& d) {
    for (int k = 1; k <= 100; ++k) d.Route[k] = static_cast<Byte>(RouteSteps[k].Dir);
}

void SetMovePulses(TDivision& d, int v) {
    d.MovePulses = static_cast<Byte>(std::clamp(v, 0, kMovePulsesMax));
}

}  // namespace

void AddFatigue(TDivision& d, int points) {
    if (d.Fatigue >= kFatigueMax || points <= 0) return;
    d.Fatigue = static_cast<Word>(std::min<int>(d.Fatigue + points, kFatigueMax));
}

void StragglerStress(const TDivision& d) {
    TCorps* c = CorpsOf(d);
    if (c == nullptr) return;
    if (static_cast<int>(c->CommandStress) >= static_cast<int>(c->BreakPt) - 2) return;
    const int a = Random(6);
    const int b = Random(6);
    if (a + b + 1 > static_cast<int>(c->Admin) + d.Quality) ++c->CommandStress;
}

namespace {

// The straggling test after a step. S is the chance measure built from
// fatigue and days without supplies; the night variant counts fatigue once
// and has no quality step.
void StragglingOf(TDivision& d, bool night) {
    int s = (night ? 1 : 2) * static_cast<int>(d.Fatigue) + 2 * static_cast<int>(d.DaysWOSpls);
    if (d.TacticalMorale == 0)
        s *= 3;
    else if (d.TacticalMorale <= 3)
        s = s * 3 / 2;
    if (d.TrType == kTroopCavalry) s /= 2;
    int confidence = 0;
    if (const TCorps* c = CorpsOf(d))
        confidence = c->Confidence;
    else if (d.Side == 1 || d.Side == 2)
        confidence = Game->Sides[d.Side].Confidence;
    s -= confidence;
    if (s < 0) s = 0;
    if (!night) {
        if (d.Quality == kQualityVeteran) s /= 2;
        if (d.Quality == kQualityElite) s = 0;
    }
    if (s >= TwoDiceOneToSix()) {
        // A straggler count already at its limit keeps the point in the ranks.
        if (d.Stragglers < 0xFFFF) {
            ++d.Stragglers;
            --d.Strngth;
        }
        StragglerStress(d);
    }
}

// Command stress of a corps whose division is out of supplies.
void SupplyStress(const TDivision& d, int chance) {
    TCorps* c = CorpsOf(d);
    if (c == nullptr || c->CommandStress >= c->BreakPt || d.DaysWOSpls == 0) return;
    if (Random(100) < chance) ++c->CommandStress;
}

// Tries the step in direction Route[1] from the division's hex. Returns the
// direction stepped, 0 when refused or there is no route; on a step, road
// tells whether the step followed a road across the hexside crossed.
Word TryStep(Word Division, bool march, bool& road) {
    TDivision& d = Game->Dvn[Division];
    road = false;
    const Word dir = d.Route[1];
    if (dir < 1 || dir > 6) return 0;
    const Word x0 = d.LX, y0 = d.LY;
    RouteSteps[1].Dir = dir;
    TrX = x0;
    TrY = y0;
    if (!CarryOutMovement(d.Side, Division, kMoveDivision, march)) return 0;
    road = (*Map)(x0, y0).Road[dir] != 0;
    return dir;
}

Byte TerrainHere(const TDivision& d) {
    return TMap::OnMap(d.LX, d.LY) ? (*Map)(d.LX, d.LY).Terrain : kTerrainClear;
}

// The retreat route of a division: towards its corps' retreat town, or
// when the corps has none (or there is no corps) its army's communication
// centre. False when there is neither.
bool BuildRetreatRoute(Word Division, int corpsTown, const TArmy* army) {
    TDivision& d = Game->Dvn[Division];
    int t = ValidTown(corpsTown) ? corpsTown : 0;
    if (t == 0 && army != nullptr && ValidTown(army->CommSource)) t = army->CommSource;
    if (t == 0) return false;
    ClearRoute(d);
    UnitRetreating(Division, d.LX, d.LY, Game->Cities[t].LX, Game->Cities[t].LY, d.Side);
    return true;
}

void March(Word Division) {
    TDivision& d = Game->Dvn[Division];
    SupplyStress(d, 10);

    const bool retreatMode =
        d.CurStance == kStanceRout || (d.CurStance == kStanceFallBack && EnemyOnHex(d));
    if (retreatMode) {
        const TCorps* c = CorpsOf(d);
        if (!BuildRetreatRoute(Division, c != nullptr ? c->RetreatTown : 0, ArmyOf(d))) return;
    } else if (d.Route[1] == kRouteEnd && d.OX != 0 && d.OY != 0) {
        TraceManeuver(d.LX, d.LY, d.OX, d.OY, d.Side);
        if (TrFound) StoreRouteSteps(d);
    }
    if (d.Route[1] == kRouteEnd) return;

    bool road = false;
    const Word dir = TryStep(Division, true, road);
    if (dir == 0) {
        // Refused: the hour counts as rest, without its recovery, and the
        // division tries again at its next turn.
        d.Action[1] = kActionRest;
        return;
    }
    d.InContact = false;
    AddFatigue(d, 1);
    if (d.HearGuns) {
        d.MovePulses = 0;
    } else {
        int wait = Random(3) + 2;
        if (!road) wait += MarchTerrainExtra(TerrainHere(d), d.TrType == kTroopCavalry);
        SetMovePulses(d, wait);
    }
    StepDir = dir;
    AdvanceRoute(d);
    if (d.Strngth >= 2) StragglingOf(d, false);
}

void Engage(Word Division) {
    TDivision& d = Game->Dvn[Division];
    SupplyStress(d, 25);
    if (EnemyOnHex(d) || d.CurStance != kStanceEngage) return;

    // Probe towards the strongest enemy hex next door that may be entered
    // across country.
    RoadTrace = false;
    Integer bestX = 0, bestY = 0;
    int best = 0;
    for (int dir = 1; dir <= 6; ++dir) {
        Integer x = d.LX, y = d.LY;
        if (!VirtualMover(x, y, dir)) continue;
        int sum = 0;
        for (int i = 1; i <= kDivisions; ++i) {
            const TDivision& e = Game->Dvn[i];
            if (e.Active && e.Side != 0 && e.Side != d.Side && e.LX == x && e.LY == y)
                sum += e.Strngth;
        }
        if (sum > best) best = sum, bestX = x, bestY = y;
    }
    if (best == 0) return;

    TraceManeuver(d.LX, d.LY, static_cast<Word>(bestX), static_cast<Word>(bestY), d.Side);
    StoreRouteSteps(d);
    bool road = false;
    const Word dir = TryStep(Division, true, road);
    if (dir == 0) return;
    if (d.CurStance != kStanceRout) AddFatigue(d, 2);
    int wait = d.Ntn == kNationAustrian ? Random(4) + 4 : Random(3) + 2;
    if (d.TrType == kTroopCavalry || d.TrType == kTroopArtillery) wait -= 1;
    if (!road) wait += MarchTerrainExtra(TerrainHere(d), d.TrType == kTroopCavalry);
    SetMovePulses(d, wait);
    StepDir = dir;
    AdvanceRoute(d);
}

void Rest(Word Division) {
    TDivision& d = Game->Dvn[Division];
    const bool restedBefore = d.Action[2] == kActionRest;
    const bool restedBeforeThat = d.Action[3] == kActionRest;

    // Fatigue wears off, two points after a second hour of rest (none when
    // only one is left), else one.
    if (!d.InContact) {
        if (restedBefore) {
            if (d.Fatigue > 1) d.Fatigue -= 2;
        } else if (d.Fatigue > 0) {
            d.Fatigue -= 1;
        }
    }

    // Stragglers come back.
    int t = 9;
    if (restedBefore) t = 8;
    if (restedBeforeThat) t = 7;
    t += 2 * static_cast<int>(d.DaysWOSpls);
    const int attempts = d.Side == kFrance ? 2 : 3;
    for (int a = 0; a < attempts && d.Stragglers > 0; ++a) {
        if (TwoDiceOneToSix() >= t && d.Strngth < 0xFFFF) {
            --d.Stragglers;
            ++d.Strngth;
        }
    }

    // Morale recovers.
    if (!d.InContact) {
        const TCorps* c = CorpsOf(d);
        int m = c != nullptr ? (c->Inspire + c->Admin + 1) / 2 : 6;
        if (restedBefore) m += 1;
        if (restedBeforeThat) m += 2;
        m -= static_cast<int>(d.DaysWOSpls);
        if (m < 0) m = 0;
        if (c != nullptr && c->CrpStance == kCrpStanceShattered) m = 0;
        const int a = Random(6);
        const int b = Random(6);
        if (m >= a + b + 2 && d.TacticalMorale < kMoraleMax) ++d.TacticalMorale;
    }

    SetMovePulses(d, Random(2) + 1);
}

}  // namespace

void Straggling(Word Division, bool NightRetreat) {
    if (Division == 0) return;
    StragglingOf(Game->Dvn[Division], NightRetreat);
}

int MarchTerrainExtra(Byte Terrain, bool Cavalry) {
    switch (Terrain) {
        case kTerrainBroken: return Random(2) + 1;
        case kTerrainWoods: return Cavalry ? 1 + Random(2) + 1 : 1;
        case kTerrainMarsh: {
            const int extra = Random(2) + 2;
            return Cavalry ? extra + Random(2) + 1 : extra;
        }
        case kTerrainRough: return Random(2) + 2;
        default: return 0;
    }
}

int NightTerrainExtra(Byte Terrain, bool Cavalry) {
    switch (Terrain) {
        case kTerrainBroken: return 2;
        case kTerrainWoods: return Cavalry ? 3 : 1;
        case kTerrainMarsh: return Cavalry ? 3 : 2;
        case kTerrainRough: return 2;
        default: return 0;
    }
}

void MoveTheDivision(Word Division) {
    bool surrendered = false;
    MoveTheDivision(Division, surrendered);
}

void MoveTheDivision(Word Division, bool& Surrendered) {
    Surrendered = false;
    StepDir = 0;
    if (Division == 0 || Division > 105) return;
    TDivision& d = Game->Dvn[Division];
    if (!d.Active || !InsidePlayable(d.LX, d.LY)) return;

    const Word action = DivisionThinking(Division, Surrendered);
    if (Surrendered) return;

    switch (action) {
        case kActionMarch: March(Division); break;
        case kActionEngage: Engage(Division); break;
        case kActionRest: Rest(Division); break;
        case kActionEngineerWork:
            if (d.CurStance == kStanceBuildBridge) BridgeConstruction(Division);
            else if (d.CurStance == kStanceDemolishBridge) BridgeDemolition(Division);
            break;
        default: break;
    }
}

void NightMovement(Word Corps) {
    if (Corps < 1 || Corps > 22) return;
    const TCorps& c = Game->CrpsHQ[Corps];
    const TArmy* army = c.Army >= 1 && c.Army <= 2 ? &Game->ArmyHQ[c.Army] : nullptr;
    for (int i = 1; i <= kDivisions; ++i) {
        TDivision& d = Game->Dvn[i];
        if (!d.Active || d.Crp != Corps) continue;
        StepDir = 0;
        if (!InsidePlayable(d.LX, d.LY)) continue;
        const Word division = static_cast<Word>(i);
        if (!BuildRetreatRoute(division, c.RetreatTown, army)) continue;
        for (int k = 1; k <= 100; ++k) RouteSteps[k].Dir = d.Route[k];

        bool road = false;
        const Word dir = TryStep(division, false, road);
        if (dir == 0) continue;
        d.InContact = false;
        AddFatigue(d, 2);
        if (d.HearGuns)
            d.MovePulses = 0;
        else
            SetMovePulses(d, 3 + (road ? 0 : NightTerrainExtra(TerrainHere(d),
                                                               d.TrType == kTroopCavalry)));
        StepDir = dir;
        AdvanceRoute(d);
        if (d.Strngth > 1) StragglingOf(d, true);
    }
}

}  // namespace talvar
