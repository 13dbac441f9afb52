// The end-of-day supply of divisions and corps (declared in engine/day/supply.h).
#include <algorithm>
#include <string>

#include "engine/records/dice.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/records/messages.h"
#include "engine/command/reports.h"
#include "engine/map/route_services.h"
#include "engine/day/supply.h"
#include "engine/records/window.h"

namespace talvar {

namespace {

// A route the wagons could take from (fx, fy) to (tx, ty) exists and is
// shorter than `limit` steps.
bool ShortWagonRoute(Word fx, Word fy, Word tx, Word ty, Word side, Word limit) {
    const Word len = SupplyWagonMove(fx, fy, tx, ty, side);
    return TrFound && len < limit;
}

// The first town of `side` holding at least `need` less than `range` hexes
// from (x, y); with `byRoad` also a wagon route shorter than `range`. 0 none.
Word TownThatFeeds(Word x, Word y, Word side, long need, Word range, bool byRoad) {
    for (int t = 1; t <= 52; ++t) {
        const TCities& town = Game->Cities[t];
        if (town.Side != side || town.Spls < need) continue;
        if (Distance(x, y, town.LX, town.LY) >= range) continue;
        if (byRoad && !ShortWagonRoute(x, y, town.LX, town.LY, side, range)) continue;
        return static_cast<Word>(t);
    }
    return 0;
}

// The first active wagon of `side` holding at least `need` less than 2
// hexes from (x, y); 0 none.
Word WagonThatFeeds(Word x, Word y, Word side, long need) {
    for (int i = 1; i <= kWagonSlots; ++i) {
        const TSupplyWagon& w = Game->Wgns[i];
        if (w.Active && w.Side == side && w.Supplies >= need && Distance(x, y, w.LX, w.LY) < 2)
            return static_cast<Word>(i);
    }
    return 0;
}

// The corps' train feeds the division when its headquarters is close and
// reachable and it carries enough.
bool CorpsFeeds(const TDivision& v, long need) {
    if (!ValidCorps(v.Crp)) return false;
    TCorps& k = Game->CrpsHQ[v.Crp];
    if (!k.Active || k.CrySupplies == 0 || k.CrySupplies < need) return false;
    if (Distance(v.LX, v.LY, k.LX, k.LY) >= 4) return false;
    if (!ShortWagonRoute(v.LX, v.LY, k.LX, k.LY, v.Side, 4)) return false;
    k.CrySupplies = static_cast<Word>(k.CrySupplies - need);
    return true;
}

bool FeedDivision(const TDivision& v, long need) {
    if (v.Crp == 0) {
        const Word t = TownThatFeeds(v.LX, v.LY, v.Side, need, 4, true);
        if (t == 0) return false;
        Game->Cities[t].Spls = static_cast<Word>(Game->Cities[t].Spls - need);
        return true;
    }
    if (CorpsFeeds(v, need)) return true;
    if (const Word t = TownThatFeeds(v.LX, v.LY, v.Side, need, 2, false)) {
        Game->Cities[t].Spls = static_cast<Word>(Game->Cities[t].Spls - need);
        return true;
    }
    if (const Word w = WagonThatFeeds(v.LX, v.LY, v.Side, need)) {
        Game->Wgns[w].Supplies = static_cast<Word>(Game->Wgns[w].Supplies - need);
        return true;
    }
    return false;
}

// Hungry divisions lose stragglers, those of a corps less often the better
// its administration.
void Straggle(TDivision& v) {
    if (v.DaysWOSpls <= 1 || v.Stragglers == 0) return;
    if (v.Crp == 0) {
        --v.Stragglers;
        return;
    }
    const int admin = ValidCorps(v.Crp) ? Game->CrpsHQ[v.Crp].Admin : 0;
    const int x = std::max(0, 2 * admin - static_cast<int>(v.DaysWOSpls));
    if (Random(20) > x) --v.Stragglers;
}

// What the side's corps still lack beyond their
// trains and the wagons on their way to them.
long SideShortfall(int side) {
    long e = 0;
    for (int c = 1; c <= 22; ++c) {
        const TCorps& k = Game->CrpsHQ[c];
        if (!k.Active || k.Side != side) continue;
        const long n = CorpsSizeClasses(static_cast<Word>(c), true);
        e += std::max(0L, n - SuppliesHeldOrBoundForCorps(static_cast<Word>(side),
                                                          static_cast<Word>(c)));
    }
    return e;
}

// Stock of the side's supply source: the communication centre of its active
// army. Without either the source is empty.
long SourceStock(int side) {
    for (int a = 1; a <= 2; ++a) {
        const TArmy& army = Game->ArmyHQ[a];
        if (!army.Active || army.Side != side) continue;
        const Word c = ArmyCentre(static_cast<Word>(a));
        return c != 0 ? Game->Cities[c].Spls : 0;
    }
    return 0;
}

// Days of supply the corps stock: more the fuller the source is against
// what the corps lack, at most 15.
long DaysToStock(long shortfall, long stock) {
    if (shortfall == 0) return 1;
    long k = 1;
    while (k < 15 && k * shortfall < stock) ++k;
    return k;
}

void Take(TCorps& k, Word& from, long& want, long amount) {
    k.CrySupplies = AddCapped(k.CrySupplies, amount);
    from = static_cast<Word>(from - amount);
    want -= amount;
}

// Draws from the depots within reach of the headquarters. True when the corps is
// out of supply.
bool DrawFromDepots(TCorps& k, long& want) {
    for (int t = 1; t <= 52 && want > 0; ++t) {
        TCities& town = Game->Cities[t];
        if (town.Side != k.Side || town.Spls == 0) continue;
        if (Distance(k.LX, k.LY, town.LX, town.LY) >= 4) continue;
        SupplyWagonMove(k.LX, k.LY, town.LX, town.LY, k.Side);
        if (!TrFound) continue;
        if (k.CrySupplies == 0 && SideFog(k.Side) < kFogFull) {
            const std::string text = LeaderName(k.Leader) + " being supplied from " + town.Name.str();
            if (Game->PBEM) SaveMessage(k.Side, text);
            else if (k.Side == CurSide) AnnounceSupplyFrom(text);
        }
        Take(k, town.Spls, want, std::min<long>(town.Spls, want));
        k.CurDepot = static_cast<Word>(t);
    }
    return want > 0 && k.CrySupplies == 0;
}

// A corps on independent operations draws from its own depot by a
// wagon of at most 100, loaded from its side's town only; a side under full
// fog must also believe the town its own.
void SendFromOwnDepot(int corps, long want) {
    const TCorps& k = Game->CrpsHQ[corps];
    if (!ValidTown(k.SepDepot)) return;
    const TCities& t = Game->Cities[k.SepDepot];
    if (t.Side != k.Side) return;
    if (SideFog(k.Side) == kFogFull && t.ReportedSide != k.Side) return;
    const long amount = std::min({want * 10, 100L, static_cast<long>(t.Spls)});
    if (amount <= 0) return;
    SendWagonFromTown(k.Army, k.Side, k.SepDepot, kAttachCorps, static_cast<Word>(corps),
                      static_cast<Word>(amount), amount);
}

void AnnounceOutOfSupply(int count) {
    if (count <= 0 || Game->PBEM) return;
    const bool columns = CurSide == kCoalition && Game->Current.Year == 1805;
    const char* text = count == 1
                           ? (columns ? " column is out of supply" : " corps is out of supply")
                           : (columns ? " columns are out of supply" : " corps are out of supply");
    AnnounceSupplyFrom(NumToStr(count) + text);
}

void SupplySideCorps(int side) {
    const long days = DaysToStock(SideShortfall(side), SourceStock(side));
    int outOfSupply = 0;
    for (int c = 1; c <= 22; ++c) {
        TCorps& k = Game->CrpsHQ[c];
        if (!k.Active || k.Side != side) continue;
        const long goal = CorpsSizeClasses(static_cast<Word>(c), true) * days;
        long want = k.CrySupplies < goal ? goal - k.CrySupplies : 0;
        for (int i = 1; i <= kWagonSlots && want > 0; ++i) {
            TSupplyWagon& w = Game->Wgns[i];
            if (!WagonBoundForCorps(w, static_cast<Word>(side), static_cast<Word>(c)) ||
                Distance(w.LX, w.LY, k.LX, k.LY) >= 2)
                continue;
            Take(k, w.Supplies, want, std::min<long>(w.Supplies, want));
        }
        if (k.SepDepot != 0) {
            if (want > 0) SendFromOwnDepot(c, want);
            continue;
        }
        if (!DrawFromDepots(k, want)) continue;
        if (SideFog(side) == kFogFull) SendCorpsStatusReport(static_cast<Word>(c));
        else if (side == CurSide) ++outOfSupply;
    }
    AnnounceOutOfSupply(outOfSupply);
}

}  // namespace

void BrigadeSupplyPhase() {
    for (int d = 1; d <= 105; ++d) {
        TDivision& v = Game->Dvn[d];
        if (!v.Active) continue;
        long need = (static_cast<long>(v.Strngth) + v.Stragglers / 2) / 5 + 1;
        const bool marched = v.Action[1] == kActionMarch || v.Action[2] == kActionMarch ||
                             v.Action[3] == kActionMarch;
        if (!marched) need *= 2;
        if (FeedDivision(v, need)) v.DaysWOSpls = 0;
        else v.DaysWOSpls = AddCapped(v.DaysWOSpls, 1);
        Straggle(v);
    }
}

void CorpsSupplyPhase() {
    for (int side = kFrance; side <= kCoalition; ++side) SupplySideCorps(side);
}

}  // namespace talvar
