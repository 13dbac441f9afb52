#include "engine/sighting.h"

#include <array>

#include "ai/town_links.h"
#include "engine/dice.h"
#include "engine/globals.h"
#include "engine/hexgeo.h"
#include "engine/reports.h"

namespace talvar {
namespace {

bool SideFogIs(int side, int level) {
    return side >= 1 && side <= 2 && SideFog(side) == level;
}

// Sums of strengths and estimates never wrap: they stop at the largest Word.

void ReportHead(TEnemyReports& r) {
    r.Unread = false;
    r.Delivered = false;
    r.Written = Game->Current;
    for (int i = 1; i <= 5; ++i) r.Route[i] = 0;
}

// A cavalry division k has seen enemy division m for the first time.
void CavalryReport(int k, int m) {
    TGame& g = *Game;
    const TDivision& cav = g.Dvn[k];
    const TDivision& seen = g.Dvn[m];
    if (cav.Crp < 1 || cav.Crp > 22) return;
    const TCorps& c = g.CrpsHQ[cav.Crp];
    const Word slot = GetAvailableEnemyReport();
    if (slot != 0) {
        TEnemyReports& r = g.EnemyReports[slot];
        ReportHead(r);
        r.FromCrp = cav.Crp;
        r.Sympathizer = 0;
        r.EnemyID = static_cast<Word>(m);
        r.LocX = seen.LX;
        r.LocY = seen.LY;
        r.Strngth = WordCapped(static_cast<long>(seen.Strngth) + Random(6));
        r.CrpID = seen.Crp;
        r.Active = true;
        AddressToCorpsArmy(r, c);
        r.Side = c.Side;
    }
    SendCorpsStatusReport(cav.Crp);
}

// Informers of fortified town t report intruder k to the town's side.
void InformerReport(int k, int t) {
    TGame& g = *Game;
    const TDivision& v = g.Dvn[k];
    const int side = 3 - v.Side;
    int army = 0;
    for (int a = 1; a <= 2 && army == 0; ++a)
        if (g.ArmyHQ[a].Side == side) army = a;
    if (army == 0) return;
    const Word slot = GetAvailableEnemyReport();
    if (slot == 0) return;
    const TCities& town = g.Cities[t];
    TEnemyReports& r = g.EnemyReports[slot];
    ReportHead(r);
    r.FromCrp = 0;
    r.Sympathizer = static_cast<Word>(t);
    r.EnemyID = static_cast<Word>(k);
    r.LocX = v.LX;
    r.LocY = v.LY;
    r.Strngth = WordCapped(static_cast<long>(v.Strngth) + Random(6));
    r.CrpID = 0;
    r.Active = true;
    r.ToArmy = static_cast<Word>(army);
    r.Side = static_cast<Byte>(side);
    r.LX = town.LX;
    r.LY = town.LY;
    r.OX = g.ArmyHQ[army].LX;
    r.OY = g.ArmyHQ[army].LY;
}

// The viewing side's nearest active division to each town, 1000 for none.
int NearestOwn(const TCities& town) {
    int c = 1000;
    for (int d = 1; d <= 105; ++d) {
        const TDivision& v = Game->Dvn[d];
        if (!v.Active || v.Side != CurSide) continue;
        const int dist = Distance(v.LX, v.LY, town.LX, town.LY);
        if (dist < c) c = dist;
    }
    return c;
}

// Three draws of a line use the estimate R as it stood before the line.
Word Redraw(Word R, int div) {
    const long a = Random(R);
    const long b = Random(R);
    const long c = Random(R);
    return WordCapped(a + b + c / div);
}

void SpreadEstimate(int b, int chance, bool throughOne) {
    TGame& g = *Game;
    for (int t = 1; t <= 52; ++t) {
        const bool linked = connectsDirect(static_cast<Word>(b), static_cast<Word>(t)) ||
                            (throughOne && connectsToTwo(static_cast<Word>(b), static_cast<Word>(t)));
        if (!linked) continue;
        if (Random(100) < chance) {
            g.Cities[t].ReportedEnemy = g.Cities[b].ReportedEnemy;
            g.Cities[b].ReportedEnemy = 0;
        }
    }
}

}  // namespace

void Sighting() {
    TGame& g = *Game;

    // Contact: an active division of another side on the same hex. The sides
    // present on each hex are gathered once.
    static std::array<std::uint8_t, (kMapColumns + 2) * (kMapRows + 2)> sides;
    sides.fill(0);
    const auto at = [](int x, int y) {
        return x >= 0 && x <= kMapColumns + 1 && y >= 0 && y <= kMapRows + 1
                   ? x * (kMapRows + 2) + y
                   : -1;
    };
    bool offMap = false;
    for (int d = 1; d <= 105; ++d) {
        const TDivision& v = g.Dvn[d];
        if (!v.Active) continue;
        const int i = at(v.LX, v.LY);
        if (i < 0) offMap = true;
        else sides[i] = static_cast<std::uint8_t>(sides[i] | (1u << (v.Side & 7)));
    }
    for (int d = 1; d <= 105; ++d) {
        TDivision& v = g.Dvn[d];
        if (!v.Active) continue;
        const int i = at(v.LX, v.LY);
        if (i >= 0 && !offMap) {
            v.InContact = (sides[i] & ~(1u << (v.Side & 7))) != 0;
            continue;
        }
        bool contact = false;
        for (int e = 1; e <= 105 && !contact; ++e) {
            const TDivision& w = g.Dvn[e];
            contact = w.Active && w.Side != v.Side && w.LX == v.LX && w.LY == v.LY;
        }
        v.InContact = contact;
    }
    for (int d = 1; d <= 105; ++d) {
        TDivision& v = g.Dvn[d];
        v.WasKnown = v.Known;
        v.Known = v.InContact;
    }
    for (int t = 1; t <= 52; ++t) g.Cities[t].ReportedEnemy = 0;

    for (int k = 1; k <= 105; ++k) {
        TDivision& v = g.Dvn[k];
        if (!v.Active) continue;
        if (v.TrType == kTroopCavalry) {
            for (int m = 1; m <= 105; ++m) {
                TDivision& w = g.Dvn[m];
                if (!w.Active || w.Side == v.Side || w.Known) continue;
                if (Distance(v.LX, v.LY, w.LX, w.LY) > 1) continue;
                w.Known = true;
                if (!w.WasKnown && SideFogIs(v.Side, kFogFull) && v.Crp != 0) CavalryReport(k, m);
            }
        }
        if (!v.Known) {
            for (int t = 1; t <= 52; ++t) {
                const TCities& town = g.Cities[t];
                if (!town.Active || town.Fort == 0 || town.Side == v.Side) continue;
                if (town.LX != v.LX || town.LY != v.LY) continue;
                v.Known = true;
                if (!v.WasKnown && (v.Side == 1 || v.Side == 2) && SideFogIs(3 - v.Side, kFogFull))
                    InformerReport(k, t);
                break;
            }
        }
    }

    if (CurSide < 1 || CurSide > 2) return;
    const int fog = SideFog(CurSide);

    if (fog != kFogFull) {
        for (int b = 1; b <= 52; ++b) {
            TCities& town = g.Cities[b];
            for (int m = 1; m <= 105; ++m) {
                TDivision& w = g.Dvn[m];
                if (!w.Active || w.Side == CurSide) continue;
                if (Distance(w.LX, w.LY, town.LX, town.LY) > 1) continue;
                const int s = w.Strngth;
                const long first = Random(s);
                const long second = Random(s);
                town.ReportedEnemy = WordCapped(town.ReportedEnemy + (first + second) / 2);
                w.EnemyReportedX = w.LX;
                w.EnemyReportedY = w.LY;
                w.EnemyReportedStrength = w.Strngth;
            }
        }
    }

    // The viewer's divisions do not move during the pass: each town's
    // distance to the nearest of them is found once.
    std::array<int, 53> nearest{};
    for (int b = 1; b <= 52; ++b) nearest[b] = NearestOwn(g.Cities[b]);

    if (fog != kFogMinimal) {
        for (int b = 1; b <= 52; ++b) {
            TCities& town = g.Cities[b];
            const int c = nearest[b];
            if (c > 4) town.ReportedEnemy = Redraw(town.ReportedEnemy, 3);
            if (Random(10) + 10 < c) {
                town.ReportedEnemy = Redraw(town.ReportedEnemy, 2);
                SpreadEstimate(b, 30, false);
            }
            if (Random(10) + 20 < c) {
                town.ReportedEnemy = Redraw(town.ReportedEnemy, 2);
                SpreadEstimate(b, 20, true);
            }
        }
    }

    for (int b = 1; b <= 52; ++b) {
        TCities& town = g.Cities[b];
        if (town.Side == CurSide) continue;
        const int c = nearest[b];
        if (Random(6) + 4 < c && Random(100) > 75) town.ReportedEnemy = static_cast<Word>(Random(50) + 10);
    }
}

}  // namespace talvar
