#include "engine/day/supply.h"

#include "engine/records/dice.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/command/messengers.h"
#include "engine/command/movement_step.h"
#include "engine/map/route_services.h"

namespace talvar {

namespace {

// River columns travel only while their hex has a river on one of its own
// three hexsides.
bool OnRiver(Word x, Word y) {
    if (!TMap::OnMap(x, y)) return false;
    const TerrainMap& h = (*Map)(x, y);
    return h.River[1] != kRiverNone || h.River[2] != kRiverNone || h.River[3] != kRiverNone;
}

void ClearRoute(TSupplyWagon& w) {
    for (int k = 1; k <= 100; ++k) w.Route[k] = kRouteEnd;
}

// The stored route moves up one step after a step made along it.
void AdvanceRoute(TSupplyWagon& w) {
    DropFirstStep(w.Route);
}

// The communication centre of the wagon's army, whoever holds it now; 0
// when the army has none.
Word WagonCentre(const TSupplyWagon& w) {
    if (!ValidArmy(w.ArmyBelong)) return 0;
    const Word c = Game->ArmyHQ[w.ArmyBelong].CommSource;
    return ValidTown(c) ? c : Word{0};
}

// Where a wagon is bound this hour. A town or corps lost to the wagon's
// side sends it back to its army's communication centre, even one the enemy
// has taken (the army may yet retake it or name another). While the army has
// no centre at all, the wagon keeps its load and what it is bound for and
// heads for the army's entry hex (or waits where it is when the army has
// none on the map), delivering nothing (deliver false) until the army names
// a centre again.
void FindDestination(TSupplyWagon& w, Word& x, Word& y, bool& deliver) {
    deliver = true;
    if (w.AttType == kAttachTown) {
        if (ValidTown(w.Attach) && Game->Cities[w.Attach].Side == w.Side) {
            x = Game->Cities[w.Attach].LX;
            y = Game->Cities[w.Attach].LY;
            return;
        }
    } else if (w.AttType == kAttachCorps) {
        if (ValidCorps(w.Attach)) {
            const TCorps& k = Game->CrpsHQ[w.Attach];
            if (k.Active && k.Side == w.Side) {
                x = k.LX;
                y = k.LY;
                return;
            }
        }
    }
    const Word centre = WagonCentre(w);
    if (centre == 0) {
        deliver = false;
        x = w.LX;
        y = w.LY;
        if (ValidArmy(w.ArmyBelong)) {
            const TArmy& a = Game->ArmyHQ[w.ArmyBelong];
            if (TMap::OnMap(a.EnterPtX, a.EnterPtY)) {
                x = a.EnterPtX;
                y = a.EnterPtY;
            }
        }
        // A route planned for where it was going is of no use on the way back.
        if (w.OX != x || w.OY != y) ClearRoute(w);
        return;
    }
    if (w.AttType != kAttachCommCentre) {
        // A new destination: a route planned for the old one is of no use.
        w.AttType = kAttachCommCentre;
        ClearRoute(w);
    }
    w.Attach = centre;
    x = Game->Cities[w.Attach].LX;
    y = Game->Cities[w.Attach].LY;
}

// One step towards (ox, oy) when the wagon has a route.
void StepTowards(TSupplyWagon& w, Word ox, Word oy) {
    if (w.Mode == kWagonModeRiver && !OnRiver(w.LX, w.LY)) w.Mode = kWagonModeRoad;
    if (w.Route[1] != kRouteEnd) {
        for (int k = 1; k <= kRouteMax; ++k) RouteSteps[k].Dir = w.Route[k];
    } else {
        SupplyWagonMove(w.LX, w.LY, ox, oy, w.Side);
        if (!TrFound || RouteSteps[1].Dir == kRouteEnd) return;
    }
    TrX = w.LX;
    TrY = w.LY;
    if (!CarryOutMovement(w.Side, 0, kMoveWagon, false)) return;
    w.LX = TrX;
    w.LY = TrY;
    if (w.Mode == kWagonModeRiver) {
        AdvanceRoute(w);
        w.Pulses = static_cast<Word>(Random(3) + 2);
        return;
    }
    // Road columns spoil on the way: the fuller the wagon, the more it loses.
    for (Word above : {120, 90, 60, 30, 0})
        if (w.Supplies > above && Random(6) < 2) --w.Supplies;
    AdvanceRoute(w);
    w.Pulses = static_cast<Word>(Random(4) + 6);
}

// Supplies a corps takes from a wagon standing at its headquarters.
long CorpsWagonNeed(Word corps, Word side) {
    const TCorps& k = Game->CrpsHQ[corps];
    long need = CorpsSizeClasses(corps, false);
    const long days = side == kCoalition ? 2 : 4;
    if (k.CrySupplies < days * need) need = days * need - k.CrySupplies;
    return need;
}

// Unloading at the destination. True when the wagon was freed.
bool Unload(Word slot, TSupplyWagon& w) {
    if (w.AttType == kAttachCorps) {
        TCorps& k = Game->CrpsHQ[w.Attach];
        const long need = CorpsWagonNeed(w.Attach, w.Side);
        if (need <= 0) return false;
        const long room = static_cast<long>(kMaxDepotSupplies) - k.CrySupplies;
        const long give = std::min({need, static_cast<long>(w.Supplies), room < 0 ? 0L : room});
        k.CrySupplies = static_cast<Word>(k.CrySupplies + give);
        w.Supplies = static_cast<Word>(w.Supplies - give);
        return false;
    }
    TCities& t = Game->Cities[w.Attach];
    // A centre in enemy hands takes no supplies: the wagon waits there for
    // its army's next centre or for the town to be retaken.
    if (t.Side != w.Side) return false;
    const long total = static_cast<long>(t.Spls) + w.Supplies;
    t.Spls = static_cast<Word>(std::min(total, static_cast<long>(kMaxDepotSupplies)));
    if (ValidArmy(w.ArmyBelong) && Game->ArmyHQ[w.ArmyBelong].CommSource == w.Attach)
        Game->ArmyHQ[w.ArmyBelong].NoLOC = false;
    WipeSupplies(slot);
    return true;
}

void WagonHour(Word slot) {
    TSupplyWagon& w = Game->Wgns[slot];
    if (w.Attach == 0) {
        WipeSupplies(slot);
        return;
    }
    if (!w.Active) return;
    if (w.Pulses > 0) --w.Pulses;
    if (w.Pulses == 0) {
        Word ox = 0, oy = 0;
        bool deliver = true;
        FindDestination(w, ox, oy, deliver);
        w.OX = ox;
        w.OY = oy;
        if (w.LX != ox || w.LY != oy) StepTowards(w, ox, oy);
        if (deliver && w.LX == ox && w.LY == oy && Unload(slot, w)) return;
    }
    if (w.Supplies == 0) WipeSupplies(slot);
}

}  // namespace

Word DivisionSizeClass(long StrengthPoints) {
    // A remnant of 1 to 3 points still eats: it counts as the smallest class.
    if (StrengthPoints >= 1 && StrengthPoints <= 8) return 1;
    if (StrengthPoints >= 9 && StrengthPoints <= 15) return 2;
    if (StrengthPoints >= 16 && StrengthPoints <= 25) return 3;
    return 0;
}

Word ArmyCentre(Word Army) {
    if (!ValidArmy(Army)) return 0;
    const TArmy& a = Game->ArmyHQ[Army];
    if (!a.Active || !ValidTown(a.CommSource) || Game->Cities[a.CommSource].Side != a.Side)
        return 0;
    return a.CommSource;
}

bool CentreOfAnActiveArmy(Word Town) {
    for (int a = 1; a <= 2; ++a) {
        const TArmy& army = Game->ArmyHQ[a];
        if (army.Active && army.CommSource == Town) return true;
    }
    return false;
}

long CorpsSizeClasses(Word Corps, bool CountWounded) {
    long n = 0;
    for (int d = 1; d <= 105; ++d) {
        const TDivision& v = Game->Dvn[d];
        if (!v.Active || v.Crp != Corps) continue;
        n += DivisionSizeClass(static_cast<long>(v.Strngth) + v.Stragglers +
                               (CountWounded ? v.Wounded : 0));
    }
    return n;
}

bool WagonBoundForCorps(const TSupplyWagon& W, Word Side, Word Corps) {
    return W.Active && W.Side == Side && W.AttType == kAttachCorps && W.Attach == Corps;
}

long SuppliesHeldOrBoundForCorps(Word Side, Word Corps) {
    long n = Game->CrpsHQ[Corps].CrySupplies;
    for (int i = 1; i <= kWagonSlots; ++i)
        if (WagonBoundForCorps(Game->Wgns[i], Side, Corps)) n += Game->Wgns[i].Supplies;
    return n;
}

Word GetAvailableWagon() {
    for (int i = 1; i <= kWagonSlots; ++i) {
        TSupplyWagon& w = Game->Wgns[i];
        if (IsFreeWagon(w)) {
            ClearRoute(w);
            return static_cast<Word>(i);
        }
    }
    return 0;
}

Word StartWagon(Word Army, Word Side, Word X, Word Y, Word AttType, Word Attach, Word Supplies) {
    const Word slot = GetAvailableWagon();
    if (slot == 0) return 0;
    TSupplyWagon& w = Game->Wgns[slot];
    w.Active = true;
    w.ArmyBelong = Army;
    w.Side = static_cast<Byte>(Side);
    w.LX = X;
    w.LY = Y;
    w.OX = 0;
    w.OY = 0;
    w.Mode = kWagonModeRoad;
    w.Pulses = 0;
    w.Supplies = Supplies;
    w.AttType = AttType;
    w.Attach = Attach;
    return slot;
}

Word SendWagonFromTown(Word Army, Word Side, Word Town, Word AttType, Word Attach, Word Load,
                       long ReportedLoss) {
    TCities& t = Game->Cities[Town];
    const Word slot = StartWagon(Army, Side, t.LX, t.LY, AttType, Attach, Load);
    if (slot == 0) return 0;
    t.Spls = static_cast<Word>(t.Spls - Load);
    if (SideFog(Side) == kFogFull && t.ReportedSide == Side)
        t.ReportedSpls = WordCapped(static_cast<long>(t.ReportedSpls) - ReportedLoss);
    return slot;
}

void InitializeSupply() {
    for (int a = 1; a <= 2; ++a) {
        const TArmy& army = Game->ArmyHQ[a];
        if (!army.Active || army.Side == 0) continue;
        for (int t = 1; t <= 52; ++t) {
            TCities& town = Game->Cities[t];
            if (town.ReportedSide != army.Side) continue;
            if (town.SplyRng > 0) --town.SplyRng;
            if (town.SplyRng != 0) continue;
            town.ReportedSpls = town.Spls;
            const Word L = TraceCheckRoad(army.LX, army.LY, town.LX, town.LY, army.Side);
            town.SplyRng = L == 0 ? Word{0} : static_cast<Word>(L / 16 + 1);
        }
    }
}

void SupplyMovement() {
    if (Pulse > kWagonLastHour) return;
    for (int i = 1; i <= kWagonSlots; ++i) WagonHour(static_cast<Word>(i));
}

bool SuppliesCaptured(Word Town, Word& Corps, Word& OldSpls, Word& Forage) {
    Corps = 0;
    OldSpls = 0;
    Forage = 0;
    if (!ValidTown(Town)) return false;
    TGame& g = *Game;
    TCities& t = g.Cities[Town];
    // Every forage die is rolled for the new owner; then the country is
    // poorer by one die, by two when the French took it.
    for (int i = 0; i < t.SplyDice; ++i) {
        long f = t.Forage;
        if (t.Side == 1) f += Random(6) + Random(6) + 2;
        else f += Random(5) + Random(5);
        t.Forage = WordCapped(f);
    }
    const int drop = t.Side == 1 ? 2 : 1;
    t.SplyDice = static_cast<Word>(t.SplyDice > drop ? t.SplyDice - drop : 0);
    Forage = t.Forage;
    OldSpls = t.Spls;
    int best = -1;
    for (int d = 1; d <= 105; ++d) {
        const TDivision& v = g.Dvn[d];
        if (!v.Active || v.LX != t.LX || v.LY != t.LY) continue;
        const int roll = Random(6) + Random(6) + 1;
        if (roll > best) {
            best = roll;
            Corps = v.Crp;
        }
    }
    if (static_cast<long>(Forage) + OldSpls == 0 || Corps == 0) return false;
    const long total = static_cast<long>(OldSpls) + Forage;
    t.Spls = static_cast<Word>(total > kMaxDepotSupplies ? kMaxDepotSupplies : total);
    // What was foraged is in the depot now; only new dice bring more.
    t.Forage = 0;
    return true;
}

void WagonSupplyCaptured(Word Division, Word Wagon) {
    if (!ValidDivision(Division) || Wagon < 1 || Wagon > kWagonSlots) return;
    const TDivision& v = Game->Dvn[Division];
    Word best = 0, bestDist = 0;
    for (int t = 1; t <= 52; ++t) {
        const TCities& town = Game->Cities[t];
        if (town.Side != v.Side) continue;
        const Word d = Distance(v.LX, v.LY, town.LX, town.LY);
        if (best == 0 || d < bestDist) {
            best = static_cast<Word>(t);
            bestDist = d;
        }
    }
    if (best == 0) return;
    TSupplyWagon& w = Game->Wgns[Wagon];
    w.ArmyBelong = v.Army;
    w.Side = v.Side;
    w.OX = Game->Cities[best].LX;
    w.OY = Game->Cities[best].LY;
    w.AttType = kAttachTown;
    w.Attach = best;
    ClearRoute(w);
}

}  // namespace talvar
