#include "engine/map/sighting.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "engine/map/town_links.h"
#include "engine/records/dice.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/command/reports.h"

namespace talvar {
namespace {

bool SideFogIs(int side, int level) {
    return side >= 1 && side <= 2 && SideFog(side) == level;
}

// The hexes of the map and its border of column and row 0 and one past the
// last: every division sighting indexes stands on one of them.
constexpr int kCells = (kMapColumns + 2) * (kMapRows + 2);

// Index of hex (x, y) among those cells, -1 for a hex outside them.
int Cell(int x, int y) {
    return x >= 0 && x <= kMapColumns + 1 && y >= 0 && y <= kMapRows + 1 ? x * (kMapRows + 2) + y : -1;
}

SightingMethod g_method = SightingMethod::Fast;

// Sums of strengths and estimates never wrap: they stop at the largest Word.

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
        StartReport(r);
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
    StartReport(r);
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

// Contact, the memory of the last pass and the towns' estimates cleared:
// the start of every pass.
void MarkContactAndMemory() {
    TGame& g = *Game;
    // Contact: an active division of another side on the same hex. The sides
    // present on each hex are gathered once.
    static std::array<std::uint8_t, kCells> sides;
    sides.fill(0);
    bool offMap = false;
    for (int d = 1; d <= 105; ++d) {
        const TDivision& v = g.Dvn[d];
        if (!v.Active) continue;
        const int i = Cell(v.LX, v.LY);
        if (i < 0) offMap = true;
        else sides[i] = static_cast<std::uint8_t>(sides[i] | (1u << (v.Side & 7)));
    }
    for (int d = 1; d <= 105; ++d) {
        TDivision& v = g.Dvn[d];
        if (!v.Active) continue;
        const int i = Cell(v.LX, v.LY);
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
}

// The fast pass's view of the campaign, built once per pass (the divisions
// do not move and the towns do not change while it runs), and the towns'
// distances to the viewer's divisions, kept from pass to pass.
class Index {
public:
    // Active divisions by hex: the first (lowest index) on each cell, 0 for
    // none, and the next on the same cell after each.
    std::array<std::uint8_t, kCells> first{};
    std::array<std::uint8_t, 106> next{};
    // Active fortified towns by hex in the same way: the first on each cell
    // and the next on the same cell after each.
    std::array<std::uint8_t, kCells> firstFort{};
    std::array<std::uint8_t, 53> nextFort{};
    // Hexes of the viewer's active divisions.
    std::array<std::uint16_t, 105> ownX{}, ownY{};
    int ownCount = 0;

    // False, leaving the index unusable, when an active division stands
    // outside the cells.
    bool Build() {
        const TGame& g = *Game;
        first.fill(0);
        for (int d = 105; d >= 1; --d) {
            const TDivision& v = g.Dvn[d];
            if (!v.Active) continue;
            const int i = Cell(v.LX, v.LY);
            if (i < 0) return false;
            next[d] = first[i];
            first[i] = static_cast<std::uint8_t>(d);
        }
        firstFort.fill(0);
        for (int t = 52; t >= 1; --t) {
            const TCities& town = g.Cities[t];
            if (!town.Active || town.Fort == 0) continue;
            // A town outside the cells has no division on its hex.
            const int i = Cell(town.LX, town.LY);
            if (i < 0) continue;
            nextFort[t] = firstFort[i];
            firstFort[i] = static_cast<std::uint8_t>(t);
        }
        ownCount = 0;
        for (int d = 1; d <= 105; ++d) {
            const TDivision& v = g.Dvn[d];
            if (!v.Active || v.Side != CurSide) continue;
            ownX[ownCount] = v.LX;
            ownY[ownCount] = v.LY;
            ++ownCount;
        }
        return true;
    }

    // The active divisions on the hexes at most one column and one row from
    // (x, y), in index order; they include every active division within
    // Distance 1 of it (a hex one step away is never further off).
    int Around(int x, int y, std::array<std::uint8_t, 105>& out) const {
        int n = 0;
        for (int cx = std::max(x - 1, 0); cx <= std::min(x + 1, kMapColumns + 1); ++cx)
            for (int cy = std::max(y - 1, 0); cy <= std::min(y + 1, kMapRows + 1); ++cy)
                for (int d = first[Cell(cx, cy)]; d != 0; d = next[d]) out[n++] = static_cast<std::uint8_t>(d);
        for (int i = 1; i < n; ++i)
            for (int j = i; j > 0 && out[j - 1] > out[j]; --j) std::swap(out[j - 1], out[j]);
        return n;
    }

    // Each town's distance c to the viewer's nearest active division, 1000
    // for none. The noise and rumours compare c only with thresholds above 4
    // (c > 4, Random(10) + 10 < c, Random(10) + 20 < c, Random(6) + 4 < c),
    // so every c up to 4 acts alike: the search for a town stops at the first
    // division within 4 and gives its distance. The distances depend only on
    // where the viewer's divisions and the towns stand, so those of the last
    // pass are kept while none of them has moved (most divisions stand still
    // in most hours, and half the moves are the other side's).
    const std::array<int, 53>& NearestOwn() {
        const TGame& g = *Game;
        bool same = nearestKept && keptCount == ownCount;
        for (int i = 0; i < ownCount && same; ++i) same = keptX[i] == ownX[i] && keptY[i] == ownY[i];
        for (int b = 1; b <= 52 && same; ++b)
            same = townX[b] == g.Cities[b].LX && townY[b] == g.Cities[b].LY;
        if (same) return nearest;
        for (int b = 1; b <= 52; ++b) {
            const TCities& town = g.Cities[b];
            townX[b] = town.LX;
            townY[b] = town.LY;
            int c = 1000;
            for (int i = 0; i < ownCount; ++i) {
                const int dist = Distance(ownX[i], ownY[i], town.LX, town.LY);
                if (dist < c) {
                    c = dist;
                    if (c <= 4) break;
                }
            }
            nearest[b] = c;
        }
        keptX = ownX;
        keptY = ownY;
        keptCount = ownCount;
        nearestKept = true;
        return nearest;
    }

private:
    std::array<int, 53> nearest{};
    bool nearestKept = false;
    std::array<std::uint16_t, 105> keptX{}, keptY{};
    int keptCount = 0;
    std::array<Word, 53> townX{}, townY{};
};

// The noise's spreading of town b's estimate, over the list of its linked
// towns.
void SpreadEstimateOverLinks(int b, int chance, bool throughOne) {
    TGame& g = *Game;
    for (const int t : LinkedTowns(static_cast<Word>(b), throughOne)) {
        if (Random(100) < chance) {
            g.Cities[t].ReportedEnemy = g.Cities[b].ReportedEnemy;
            g.Cities[b].ReportedEnemy = 0;
        }
    }
}

// A town of the viewer's side sees an enemy division next to it: the
// estimate of the enemy there grows by the mean of two dice of its strength.
void TownSeesEnemy(TCities& town, TDivision& w) {
    const int s = w.Strngth;
    const long first = Random(s);
    const long second = Random(s);
    town.ReportedEnemy = WordCapped(town.ReportedEnemy + (first + second) / 2);
    w.EnemyReportedX = w.LX;
    w.EnemyReportedY = w.LY;
    w.EnemyReportedStrength = w.Strngth;
}

// The towns' estimates of the enemy drift with their distance to the
// viewer's nearest division (nearest[b] for town b): far from the viewer's
// troops they blur, and farther still they spread to their linked towns.
void EstimateTowns(const std::array<int, 53>& nearest, int fog, void (*spread)(int, int, bool)) {
    TGame& g = *Game;
    if (fog != kFogMinimal) {
        for (int b = 1; b <= 52; ++b) {
            TCities& town = g.Cities[b];
            const int c = nearest[b];
            if (c > 4) town.ReportedEnemy = Redraw(town.ReportedEnemy, 3);
            if (Random(10) + 10 < c) {
                town.ReportedEnemy = Redraw(town.ReportedEnemy, 2);
                spread(b, 30, false);
            }
            if (Random(10) + 20 < c) {
                town.ReportedEnemy = Redraw(town.ReportedEnemy, 2);
                spread(b, 20, true);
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

void SightingFast() {
    static Index index;
    if (!index.Build()) {
        // A division off the cells: the literal pass sees it as the rules do.
        SightingLiteral();
        return;
    }
    TGame& g = *Game;
    MarkContactAndMemory();

    std::array<std::uint8_t, 105> near{};
    for (int k = 1; k <= 105; ++k) {
        TDivision& v = g.Dvn[k];
        if (!v.Active) continue;
        if (v.TrType == kTroopCavalry) {
            const int n = index.Around(v.LX, v.LY, near);
            for (int i = 0; i < n; ++i) {
                const int m = near[i];
                TDivision& w = g.Dvn[m];
                if (!w.Active || w.Side == v.Side || w.Known) continue;
                if (Distance(v.LX, v.LY, w.LX, w.LY) > 1) continue;
                w.Known = true;
                if (!w.WasKnown && SideFogIs(v.Side, kFogFull) && v.Crp != 0) CavalryReport(k, m);
            }
        }
        if (!v.Known) {
            for (int t = index.firstFort[Cell(v.LX, v.LY)]; t != 0; t = index.nextFort[t]) {
                const TCities& town = g.Cities[t];
                if (town.Side == v.Side) continue;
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
            const int n = index.Around(town.LX, town.LY, near);
            for (int i = 0; i < n; ++i) {
                TDivision& w = g.Dvn[near[i]];
                if (w.Side == CurSide) continue;
                if (Distance(w.LX, w.LY, town.LX, town.LY) > 1) continue;
                TownSeesEnemy(town, w);
            }
        }
    }

    EstimateTowns(index.NearestOwn(), fog, SpreadEstimateOverLinks);
}

}  // namespace

void Sighting() {
    if (g_method == SightingMethod::Literal) SightingLiteral();
    else SightingFast();
}

void SetSightingMethod(SightingMethod method) { g_method = method; }
SightingMethod CurrentSightingMethod() { return g_method; }

// The pass as it was first written: every division and town scanned for each
// one (the contact step, shared with the fast pass, gathers the sides on each
// hex once).
void SightingLiteral() {
    TGame& g = *Game;
    MarkContactAndMemory();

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
                TownSeesEnemy(town, w);
            }
        }
    }

    // The viewer's divisions do not move during the pass: each town's
    // distance to the nearest of them is found once.
    std::array<int, 53> nearest{};
    for (int b = 1; b <= 52; ++b) nearest[b] = NearestOwn(g.Cities[b]);
    EstimateTowns(nearest, fog, SpreadEstimate);
}

}  // namespace talvar
