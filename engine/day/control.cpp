/*
 * Decides which side controls each map hex from where the active divisions stand, then follows up
 * on every town whose hex has changed sides. The fast and literal functions apply the same two
 * passes: a presence pass over the requested rectangle, then a radius pass over the whole playable
 * area. They differ only in how the division counts are gathered. Each DetermineControl variant
 * runs CaptureTowns after its hex pass, because a town is captured by comparing its own side with
 * the side its hex has just been given.
 */
#include "engine/day/control.h"

#include <algorithm>
#include <array>

#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/records/messages.h"
#include "engine/command/reports.h"
#include "engine/day/supply.h"
#include "engine/records/window.h"

namespace talvar {
namespace {

// Bounds are inclusive on all four edges.
struct Rect {
    int x1, y1, x2, y2;
};

// The rectangle spanned by two hexes, limited to the map.
Rect Spanned(Word X1, Word Y1, Word X2, Word Y2) {
    Rect r{std::min<int>(X1, X2), std::min<int>(Y1, Y2), std::max<int>(X1, X2),
           std::max<int>(Y1, Y2)};
    // The rectangle is clamped to the map: Spanned(0, 5, 3, 2) gives x 1..3 and y 2..5.
    r.x1 = std::max(r.x1, 1);
    r.y1 = std::max(r.y1, 1);
    r.x2 = std::min(r.x2, kMapColumns);
    r.y2 = std::min(r.y2, kMapRows);
    return r;
}

Rect Playable() { return Rect{PlayStartX(), PlayStartY(), PlayEndX(), PlayEndY()}; }

// One side alone decides; both or neither leave the hex as it was.
void Decide(TerrainMap& h, int f, int o) {
    // Only sides 1 and 2 are ever written, so a contested or empty hex keeps whatever side it
    // already had.
    if (o > 0 && f == 0) h.Side = 2;
    else if (f > 0 && o == 0) h.Side = 1;
}

// Divisions per hex, counted once per call: side 1, and every other side.
struct Counts {
    // A byte per hex is enough: there are at most 105 divisions, and each adds at most one to any
    // hex in each array.
    std::array<std::uint8_t, (kMapColumns + 1) * (kMapRows + 1)> f{}, o{};
    // Indexing is column-major with a stride of kMapRows + 1, so the 1-based coordinates map
    // directly and row 0 and column 0 go unused.
    static int At(int x, int y) { return x * (kMapRows + 1) + y; }
};

// The hexes within Distance 2 of a hex, as column and row offsets: [0] for a
// hex in an even column, [1] for one in an odd column. The distance depends
// only on the offsets and the column's parity, so the table is found with
// Distance itself around one hex of each parity.
struct Offsets {
    int count = 0;
    std::array<std::array<int, 2>, 25> d{};
};

const std::array<Offsets, 2>& WithinTwo() {
    // Built once on first call; later calls reuse the same table.
    static const std::array<Offsets, 2> table = [] {
        std::array<Offsets, 2> t{};
        for (int parity = 0; parity <= 1; ++parity) {
            // The reference hexes sit away from the map edge so cx + dx and cy + dy never go
            // negative before the Word casts.
            const int cx = 10 + parity, cy = 10;
            for (int dx = -2; dx <= 2; ++dx)
                for (int dy = -2; dy <= 2; ++dy)
                    if (Distance(static_cast<Word>(cx), static_cast<Word>(cy), static_cast<Word>(cx + dx),
                                 static_cast<Word>(cy + dy)) <= 2)
                        t[parity].d[t[parity].count++] = {dx, dy};
        }
        return t;
    }();
    return table;
}

}  // namespace

void ControlHexesLiteral(Word X1, Word Y1, Word X2, Word Y2) {
    TGame& g = *Game;
    const Rect r = Spanned(X1, Y1, X2, Y2);
    for (int x = r.x1; x <= r.x2; ++x)
        for (int y = r.y1; y <= r.y2; ++y) {
            TerrainMap& h = (*Map)(x, y);
            if (h.Terrain == kTerrainSea) continue;
            int f = 0, o = 0;
            // In the presence pass every active division that is not side 1 counts for the other
            // side.
            for (int d = 1; d <= 105; ++d) {
                const TDivision& v = g.Dvn[d];
                if (!v.Active || v.LX != x || v.LY != y) continue;
                if (v.Side == 1) ++f;
                else ++o;
            }
            Decide(h, f, o);
        }
    // The radius pass overwrites the presence result on non-town hexes wherever one side alone is
    // within two hexes; towns keep only the presence result.
    const Rect p = Playable();
    for (int x = p.x1; x <= p.x2; ++x)
        for (int y = p.y1; y <= p.y2; ++y) {
            TerrainMap& h = (*Map)(x, y);
            if (h.Terrain == kTerrainSea || h.Terrain == kTerrainTown) continue;
            int f = 0, o = 0;
            for (int d = 1; d <= 105; ++d) {
                const TDivision& v = g.Dvn[d];
                // The radius pass counts only sides 1 and 2, matching the near arrays in the fast
                // version.
                if (!v.Active || Distance(v.LX, v.LY, static_cast<Word>(x), static_cast<Word>(y)) > 2)
                    continue;
                if (v.Side == 1) ++f;
                else if (v.Side == 2) ++o;
            }
            Decide(h, f, o);
        }
}

void ControlHexesFast(Word X1, Word Y1, Word X2, Word Y2) {
    TGame& g = *Game;
    // Presence: the divisions standing on each hex of the rectangle.
    static Counts here, near;
    here.f.fill(0);
    here.o.fill(0);
    near.f.fill(0);
    near.o.fill(0);
    for (int d = 1; d <= 105; ++d) {
        const TDivision& v = g.Dvn[d];
        if (!v.Active) continue;
        const int vx = v.LX, vy = v.LY;
        // A division standing off the map is not counted as present anywhere, but it still marks
        // whichever on-map hexes lie within two of it.
        if (vx >= 1 && vx <= kMapColumns && vy >= 1 && vy <= kMapRows) {
            auto& c = v.Side == 1 ? here.f : here.o;
            c[Counts::At(vx, vy)] = static_cast<std::uint8_t>(c[Counts::At(vx, vy)] + 1);
        }
        if (v.Side != 1 && v.Side != 2) continue;
        // Radius: mark every hex within two hexes (on the map).
        auto& n = v.Side == 1 ? near.f : near.o;
        // Column parity selects the offset table, because hex neighbours differ between even and
        // odd columns.
        const Offsets& within = WithinTwo()[vx & 1];
        for (int i = 0; i < within.count; ++i) {
            const int x = vx + within.d[i][0], y = vy + within.d[i][1];
            if (x >= 1 && x <= kMapColumns && y >= 1 && y <= kMapRows)
                n[Counts::At(x, y)] = static_cast<std::uint8_t>(n[Counts::At(x, y)] + 1);
        }
    }
    const Rect r = Spanned(X1, Y1, X2, Y2);
    for (int x = r.x1; x <= r.x2; ++x)
        for (int y = r.y1; y <= r.y2; ++y) {
            TerrainMap& h = (*Map)(x, y);
            if (h.Terrain == kTerrainSea) continue;
            Decide(h, here.f[Counts::At(x, y)], here.o[Counts::At(x, y)]);
        }
    const Rect p = Playable();
    for (int x = p.x1; x <= p.x2; ++x)
        for (int y = p.y1; y <= p.y2; ++y) {
            TerrainMap& h = (*Map)(x, y);
            if (h.Terrain == kTerrainSea || h.Terrain == kTerrainTown) continue;
            Decide(h, near.f[Counts::At(x, y)], near.o[Counts::At(x, y)]);
        }
}

void CaptureTowns() {
    TGame& g = *Game;
    for (int t = 1; t <= 52; ++t) {
        TCities& town = g.Cities[t];
        if (!town.Active) continue;
        if (town.LX < 1 || town.LX > kMapColumns || town.LY < 1 || town.LY > kMapRows) continue;
        // Reads the side just written by the hex passes; 0 means the hex has never been decided.
        const int d = (*Map)(town.LX, town.LY).Side;
        if (d == 0 || d == town.Side) continue;
        town.Side = static_cast<Byte>(d);

        // Only armies whose communication centre is this town are affected; a hospital in a town
        // no army uses as its centre is left standing.
        for (int a = 1; a <= 2; ++a) {
            TArmy& army = g.ArmyHQ[a];
            if (!army.Active || army.CommSource != t) continue;
            if (army.Side != d) army.NoLOC = true;
            if (town.Hospital != 0) {
                // The army's hospital goes only when it is this town's.
                if (army.HospitalLocn == t) army.HospitalLocn = 0;
                town.Hospital = 0;
                // The wounded of the losing side near the town are taken;
                // an empty division slot (side 0) belongs to no side and
                // loses nothing.
                const int loser = 3 - d;
                long w = 0;
                for (int k = 1; k <= 105; ++k) {
                    TDivision& v = g.Dvn[k];
                    if (v.Side != loser || v.Wounded == 0) continue;
                    if (Distance(v.LX, v.LY, town.LX, town.LY) > 4) continue;
                    w += v.Wounded;
                    g.Sides[loser].Casualties = AddCapped(g.Sides[loser].Casualties, v.Wounded);
                    v.Wounded = 0;
                }
                if (w != 0) {
                    // Victory points move by a tenth of the wounded taken, rounded down: 235
                    // wounded gives +23 when side 1 captures and −23 when side 2 does.
                    g.VPS.Current = ScorePlus(g.VPS.Current, d == 1 ? w / 10 : -(w / 10));
                    const std::string text =
                        NumToStr(w) + " wounded have been captured at " + town.Name.str();
                    // The message goes to the side of the army that used the town as its centre.
                    if (g.PBEM) SaveMessage(army.Side, text);
                    else MessageDialog(text);
                }
            }
        }

        Word crp = 0, oldSpls = 0, forage = 0;
        // crp is range-checked before it is used to index CrpsHQ.
        if (SuppliesCaptured(static_cast<Word>(t), crp, oldSpls, forage) && crp >= 1 && crp <= 22) {
            const TCorps& c = g.CrpsHQ[crp];
            const std::string text =
                NumToStr(town.Spls) + " supplies captured by " + LeaderName(c.Leader);
            if (g.PBEM) SaveMessage(c.Side, text);
            else if (ViewerIsTold(c.Side)) AnnounceSupplyCapture(text);
        }
        // An out-of-range corps is cleared so the full-fog branch takes the army route instead.
        if (crp > 22) crp = 0;

        if (SideFog(d) == kFogFull) {
            // Active is set last, after every field of the report has been filled in.
            const auto fill = [&](TCaptureReports& r) {
                StartReport(r);
                r.FromCrp = crp;
                r.TargetTown = static_cast<Word>(t);
                r.Supplies = oldSpls;
                r.Foraged = forage;
                r.Active = true;
            };
            if (crp != 0) {
                const Word slot = GetAvailableCaptureReport();
                if (slot != 0) {
                    const TCorps& c = g.CrpsHQ[crp];
                    TCaptureReports& r = g.CaptReports[slot];
                    fill(r);
                    AddressToCorpsArmy(r, c);
                    r.NewSide = c.Side;
                }
                // The corps' status report is sent even when no capture report slot was free.
                SendCorpsStatusReport(crp);
            } else {
                const Word slot = GetAvailableCaptureReport();
                if (slot != 0) {
                    TCaptureReports& r = g.CaptReports[slot];
                    bool any = false;
                    // If side d has no active army, the slot is left inactive and so remains free;
                    // with two armies, the later one's ToArmy and route overwrite the earlier's.
                    for (int a = 1; a <= 2; ++a) {
                        const TArmy& army = g.ArmyHQ[a];
                        if (!army.Active || army.Side != d) continue;
                        if (!any) fill(r);
                        any = true;
                        r.ToArmy = static_cast<Word>(a);
                        r.NewSide = static_cast<Byte>(d);
                        r.LX = town.LX;
                        r.LY = town.LY;
                        // This report rides from the town hex to the army headquarters, not from a
                        // corps.
                        r.OX = army.LX;
                        r.OY = army.LY;
                    }
                }
            }
        } else if (CurSide >= 1 && CurSide <= 2 && SideFog(CurSide) != kFogFull) {
            const std::string to = d == 2 ? " has fallen to Austria" : " has fallen to France";
            if (g.PBEM) SaveMessage(d == 2 ? 2 : 1, town.Name.str() + to);
            else MessageDialog(town.Name.str() + to + ".");
        }
    }
}

void DetermineControl(Word X1, Word Y1, Word X2, Word Y2) {
    // Hexes must be settled first, since CaptureTowns reads each town's hex side.
    ControlHexesFast(X1, Y1, X2, Y2);
    CaptureTowns();
}

void DetermineControlLiteral(Word X1, Word Y1, Word X2, Word Y2) {
    ControlHexesLiteral(X1, Y1, X2, Y2);
    CaptureTowns();
}

}  // namespace talvar
