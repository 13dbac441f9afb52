#include "engine/day/computer_supply.h"

#include <algorithm>

#include "engine/command/corps_command.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/command/messengers.h"
#include "engine/map/route_services.h"
#include "engine/day/supply.h"

namespace talvar {

namespace {

bool ComputerPlays(int side) { return !Game->Sides[side].Control; }

// A centre is kept while the side holds it and, with the headquarters on a
// road, a wagon route joins them; a computer army also keeps it only within
// 12 hexes and while its line is neither threatened nor cut.
Word KeptCentre(TArmy& army, int side) {
    const Word c = army.CommSource;
    if (!ValidTown(c)) return 0;
    const TCities& town = Game->Cities[c];
    if (ComputerPlays(side) && Distance(army.LX, army.LY, town.LX, town.LY) > 12) return 0;
    if (army.ThreatOps || army.CutOffOps) return 0;
    if (town.Side != side) return 0;
    if (OnRoadHex(army.LX, army.LY)) {
        SupplyWagonMove(army.LX, army.LY, town.LX, town.LY, static_cast<Word>(side));
        if (!TrFound) return 0;
        army.InComm = true;
    }
    return c;
}

bool EnemyCorpsNear(const TCities& town, int side) {
    for (int c = 1; c <= 22; ++c) {
        const TCorps& k = Game->CrpsHQ[c];
        if (k.Active && k.Side != side && k.Side != 0 &&
            Distance(town.LX, town.LY, k.LX, k.LY) <= 6)
            return true;
    }
    return false;
}

// A new centre: a town of some size, reachable from the entry point without
// crossing enemy influence, safe from enemy corps, well stocked and close to
// the corps.
Word ChooseCentre(const TArmy& army, int side) {
    Word chosen = 0;
    long mark = 10000;
    for (int t = 1; t <= 52; ++t) {
        const TCities& town = Game->Cities[t];
        if (!town.Active || town.Side != side || town.Size <= 1 ||
            CentreOfAnActiveArmy(static_cast<Word>(t)))
            continue;
        if (TraceCheckInfluenceCutOffTarget(army.EnterPtX, army.EnterPtY, town.LX, town.LY,
                                            static_cast<Word>(side), 1) == kCutOff)
            continue;
        if (EnemyCorpsNear(town, side)) continue;
        const long stock = town.Spls / 100;
        long score = stock < 100 ? 100 - stock : 100;
        for (int c = 1; c <= 22; ++c) {
            const TCorps& k = Game->CrpsHQ[c];
            if (k.Active && k.Side == side && k.SepDepot == 0)
                score += Distance(town.LX, town.LY, k.LX, k.LY);
        }
        if (score < mark) {
            chosen = static_cast<Word>(t);
            mark = score + stock;
        }
    }
    return chosen;
}

bool CentreOrderUnderWay(int army, Word town) {
    for (int i = 1; i <= kMessengerSlots; ++i) {
        const TMessenger& m = Game->Messenger[i];
        if (m.Active && m.FromArmy == army && m.ToCity == town && m.Other == kTownOrderCommCentre)
            return true;
    }
    return false;
}

void SendCentreOrder(int a, Word town) {
    if (CentreOrderUnderWay(a, town)) return;
    const TArmy& army = Game->ArmyHQ[a];
    const Word slot = StartMessenger(army.Side, army.LX, army.LY);
    if (slot == 0) return;
    TMessenger& m = Game->Messenger[slot];
    m.FromArmy = static_cast<Byte>(a);
    m.ToCity = static_cast<Byte>(town);
    m.Other = kTownOrderCommCentre;
}

// Loads `load` from town `from` onto a new wagon; nothing is taken when the
// wagon table is full.
void Dispatch(int army, int side, Word from, Word attType, Word attach, long load) {
    if (load <= 0) return;
    SendWagonFromTown(static_cast<Word>(army), static_cast<Word>(side), from, attType, attach,
                      static_cast<Word>(load), 0);
}

// The town of `side` nearest to (x, y) that can spare `target` and is not
// kept as a depot; else the centre.
Word WagonSource(Word x, Word y, int side, long target, Word centre) {
    Word best = 0, bestDist = 100;
    for (int t = 1; t <= 52; ++t) {
        const TCities& town = Game->Cities[t];
        if (town.Side != side || town.Spls < target || town.NmbrSplsAssign != 0) continue;
        const Word d = Distance(x, y, town.LX, town.LY);
        if (d < bestDist) {
            best = static_cast<Word>(t);
            bestDist = d;
        }
    }
    return best != 0 ? best : centre;
}

void SupplyCorps(int side, Word centre) {
    for (int c = 1; c <= 22; ++c) {
        const TCorps& k = Game->CrpsHQ[c];
        if (!k.Active || k.Side != side) continue;
        const long have = SuppliesHeldOrBoundForCorps(static_cast<Word>(side), static_cast<Word>(c));
        const long n = CorpsSizeClasses(static_cast<Word>(c), false);
        long target = k.CrySupplies < 8 * n ? 8 * n - k.CrySupplies : n;
        target = std::max(target, 100L);
        if (have >= target) continue;
        const Word from = WagonSource(k.LX, k.LY, side, target, centre);
        const long load = std::min<long>(target, Game->Cities[from].Spls);
        Dispatch(k.Army, side, from, kAttachCorps, static_cast<Word>(c), load);
    }
}

// Supplies wanted at town t as the depot of corps on independent operations
// that are bound for it or near it.
long DepotWanted(int army, int side, int t) {
    const TCities& town = Game->Cities[t];
    long want = 0;
    for (int c = 1; c <= 22; ++c) {
        const TCorps& k = Game->CrpsHQ[c];
        if (!k.Active || k.Side != side || k.Army != army || k.SepDepot != t) continue;
        if (k.Objective == t || Distance(k.LX, k.LY, town.LX, town.LY) < 6)
            want += 8L * k.NbrBrgd;
    }
    want *= 2;
    // No depot is stocked with an enemy division less than 5 hexes away.
    return NearestEnemyDivision(static_cast<Word>(side), town.LX, town.LY, 5) < 5 ? 0 : want;
}

void StockDepots(int army, int side, Word centre) {
    for (int t = 1; t <= 52; ++t) {
        TCities& town = Game->Cities[t];
        if (town.Side != side) continue;
        town.NmbrSplsAssign = WordCapped(DepotWanted(army, side, t));
        if (town.Spls >= town.NmbrSplsAssign) continue;
        const long load =
            std::min<long>(town.NmbrSplsAssign - town.Spls, Game->Cities[centre].Spls);
        Dispatch(army, side, centre, kAttachTown, static_cast<Word>(t), load);
    }
}

void GatherDepots(int army, int side, Word centre) {
    for (int t = 1; t <= 52; ++t) {
        const TCities& town = Game->Cities[t];
        if (town.Side != side || town.Spls == 0 || town.NmbrSplsAssign != 0) continue;
        Dispatch(army, side, static_cast<Word>(t), kAttachCommCentre, centre, town.Spls);
    }
}

}  // namespace

void ArmySupplyCheck(Word Side) {
    for (int a = 1; a <= 2; ++a) {
        TArmy& army = Game->ArmyHQ[a];
        if (!army.Active || army.Side != Side) continue;
        const Word g = army.CommSource;
        army.CommSource = static_cast<Byte>(KeptCentre(army, Side));
        if (army.CommSource == 0) {
            const Word o = ChooseCentre(army, Side);
            if (o != 0) {
                // The old centre serves, out of communication, until the
                // messenger has set up the new one.
                army.CommSource = static_cast<Byte>(g);
                army.InComm = o == g;
                if (o != g) SendCentreOrder(a, o);
            }
        }
        if (army.CommSource == 0) army.InComm = false;
    }
}

void AISupplyPhase(Word Side) {
    for (int a = 1; a <= 2; ++a) {
        const TArmy& army = Game->ArmyHQ[a];
        if (army.Side != Side) continue;
        const Word c = ArmyCentre(static_cast<Word>(a));
        if (c == 0) continue;
        const bool stocked = Game->Cities[c].Spls > 0;
        if (stocked)
            for (int t = 1; t <= 52; ++t)
                if (Game->Cities[t].Side == Side) Game->Cities[t].NmbrSplsAssign = 0;
        SupplyCorps(Side, c);
        if (Game->Cities[c].Spls > 0) StockDepots(a, Side, c);
        if (ComputerPlays(Side)) GatherDepots(a, Side, c);
    }
}

void AIHospitalPhase(Word Side) {
    for (int a = 1; a <= 2; ++a) {
        TArmy& army = Game->ArmyHQ[a];
        if (army.Side != Side) continue;
        const Word c = ArmyCentre(static_cast<Word>(a));
        if (c == 0 || Game->Cities[c].Hospital != 0) continue;
        Game->Cities[c].Hospital = 1;
        army.HospitalLocn = static_cast<Byte>(c);
    }
}

}  // namespace talvar
