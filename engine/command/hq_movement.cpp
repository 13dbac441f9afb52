/*
 * Moves army and corps headquarters by themselves, at most one hex per call. CorpsMovement and
 * ArmyMovement visit the headquarters in index order. Each plans a route into RouteSteps with
 * CorpsLeaderMove, puts its hex into the shared TrX/TrY, lets CarryOutMovement advance them, then
 * copies the reached hex back and adds the step to its Playback trail. A corps heads for the
 * division CorpsHeadquartersGuide picks using WeightedDivisionDistance. An army follows its
 * attached corps, which a computer side may re-pick first, and keeps a step only if it passes a
 * test against enemy corps headquarters.
 */
#include "engine/command/hq_movement.h"

#include <algorithm>

#include "engine/command/corps_command.h"
#include "engine/records/dice.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/command/movement_step.h"
#include "engine/map/route_services.h"
#include "engine/map/trace.h"

namespace talvar {

namespace {


// Trail of a headquarters: a step back onto the day's start hex overwrites
// entry 1; any other step takes the first free entry, and is lost when all
// ten are taken.
template <typename HQ>
void RecordHQTrail(HQ& hq, Word fromX, Word fromY, Word dir) {
    const TLocation step{fromX, fromY, Pulse, dir};
    // The test reads the headquarters' new hex, so callers update LX and LY before recording; the
    // entry keeps the hex left, the pulse and the direction.
    if (hq.LX == hq.StartX && hq.LY == hq.StartY) {
        hq.Playback[1] = step;
        return;
    }
    for (int k = 1; k <= 10; ++k) {
        // A direction of 0 marks a free entry.
        if (hq.Playback[k].dir == 0) {
            hq.Playback[k] = step;
            return;
        }
    }
}

// Nearest active corps headquarters of a side other than side; cap when none.
int NearestEnemyCorps(int side, int x, int y, int cap) {
    int best = cap;
    for (int i = 1; i <= 22; ++i) {
        const TCorps& c = Game->CrpsHQ[i];
        if (!c.Active || c.Side == 0 || c.Side == side) continue;
        best = std::min<int>(best, Distance(static_cast<Word>(x), static_cast<Word>(y), c.LX, c.LY));
    }
    return best;
}

// Nearest active corps headquarters of army a and side; cap when none.
int NearestOwnCorps(int a, int side, int x, int y, int cap) {
    int best = cap;
    for (int i = 1; i <= 22; ++i) {
        const TCorps& c = Game->CrpsHQ[i];
        if (!c.Active || c.Army != a || c.Side != side) continue;
        best = std::min<int>(best, Distance(static_cast<Word>(x), static_cast<Word>(y), c.LX, c.LY));
    }
    return best;
}

// True when an active division of side stands on hex (x, y); a headquarters step onto such a hex
// always stands.
bool OwnDivisionOn(int side, int x, int y) {
    for (int i = 1; i <= 105; ++i) {
        const TDivision& dv = Game->Dvn[i];
        if (dv.Active && dv.Side == side && dv.LX == x && dv.LY == y) return true;
    }
    return false;
}

// Chance in 100 that a computer army re-picks the corps it follows, by the
// distance of the nearest enemy division. With no enemy division in reach
// the last rung applies.
int RepickChance(int e) {
    if (e <= 1) return 100;
    if (e <= 3) return 80;
    if (e <= 6) return 60;
    return 40;
}

void MoveArmy(int a) {
    TArmy& army = Game->ArmyHQ[a];
    const int side = army.Side;

    const int e = NearestEnemyDivision(static_cast<Word>(side), army.LX, army.LY, 1000);
    const int chance = RepickChance(e);
    // Only a side whose Control flag is off re-picks; with the nearest enemy division 5 hexes
    // away, 60 of the 100 values of Random(100) pass.
    if (Random(100) < chance && !Game->Sides[side].Control) {
        int best = 0;
        int chosen = 0;
        for (int i = 1; i <= 22; ++i) {
            const TCorps& c = Game->CrpsHQ[i];
            if (!c.Active || c.Army != a || c.Side != side) continue;
            // Half the corps' infantry plus cavalry, less the distance to the nearest enemy corps
            // headquarters (100 when none), plus 100: infantry 10, cavalry 4 and an enemy 3 hexes
            // off give 7 - 3 + 100 = 104. The strict > keeps the lowest index on a tie, and best
            // starting at 0 leaves AttachHQ unchanged when no corps scores above 0.
            const int score = (static_cast<int>(c.Infantry) + static_cast<int>(c.Cavalry)) / 2 -
                              NearestEnemyCorps(side, c.LX, c.LY, 100) + 100;
            if (score > best) {
                best = score;
                chosen = i;
            }
        }
        if (chosen != 0) army.AttachHQ = static_cast<Word>(chosen);
    }

    // The objective follows the attached corps only while it is active and of this side and army;
    // otherwise the previous objective stays.
    if (ValidCorps(army.AttachHQ)) {
        const TCorps& c = Game->CrpsHQ[army.AttachHQ];
        if (c.Active && c.Side == side && c.Army == a) {
            army.OX = c.LX;
            army.OY = c.LY;
        }
    }

    // A threatened line of communication overrides the corps: the entry point when OOSThreat is
    // set, else the communication centre.
    if (army.ThreatOps) {
        if (army.OOSThreat != 0) {
            army.OX = army.EnterPtX;
            army.OY = army.EnterPtY;
        } else if (ValidTown(army.CommSource)) {
            army.OX = Game->Cities[army.CommSource].LX;
            army.OY = Game->Cities[army.CommSource].LY;
        }
    }

    // Without an objective, or standing on it, the headquarters stays.
    if (army.OX == 0 || army.OY == 0) return;
    if (army.OX == army.LX && army.OY == army.LY) return;

    CorpsLeaderMove(army.LX, army.LY, army.OX, army.OY, static_cast<Word>(side));
    // Distances before the step, for the test below; 1000 stands for none.
    const int e0 = NearestEnemyCorps(side, army.LX, army.LY, 1000);
    const int c0 = NearestOwnCorps(a, side, army.LX, army.LY, 1000);
    // Direction of the planned first step, kept for the trail.
    const Word dir = RouteSteps[1].Dir;
    TrX = army.LX;
    TrY = army.LY;
    // CarryOutMovement starts from TrX/TrY and leaves the reached hex there; false means no step
    // this call.
    if (!CarryOutMovement(static_cast<Word>(side), 0, kMoveHeadquarters, false)) return;
    const Word nx = TrX, ny = TrY;
    // The step towards the enemy stands only when it joins own troops, nears
    // the own corps, or keeps well clear of the enemy's headquarters.
    bool stands = OwnDivisionOn(side, nx, ny);
    if (!stands) {
        const int e1 = NearestEnemyCorps(side, nx, ny, 1000);
        const int c1 = NearestOwnCorps(a, side, nx, ny, 1000);
        // With e0 4, e1 3, c0 2 and c1 2 the step is refused and the headquarters stays; the same
        // step with e1 6 stands.
        stands = e1 >= e0 || c1 < c0 || e1 > 5;
    }
    if (!stands) return;
    const Word fromX = army.LX, fromY = army.LY;
    army.LX = nx;
    army.LY = ny;
    RecordHQTrail(army, fromX, fromY, dir);
}

void MoveCorps(int ci) {
    TCorps& c = Game->CrpsHQ[ci];
    // Number of the division to head for; 0 leaves the corps in place.
    const int target = CorpsHeadquartersGuide(static_cast<Word>(ci));
    if (target == 0) return;
    const Word tx = Game->Dvn[target].LX, ty = Game->Dvn[target].LY;
    if (tx == 0 || ty == 0 || (tx == c.LX && ty == c.LY)) return;

    CorpsLeaderMove(c.LX, c.LY, tx, ty, c.Side);
    // The second planner runs only when the first found no route.
    if (!TrFound) CorpsLeaderMove2(c.LX, c.LY, tx, ty, c.Side);
    // The corps keeps only the first three planned directions; the rest of its route is 0.
    for (int k = 1; k <= 100; ++k) c.Route[k] = 0;
    for (int k = 1; k <= 3; ++k) c.Route[k] = static_cast<Byte>(RouteSteps[k].Dir);
    TrX = c.LX;
    TrY = c.LY;
    if (!CarryOutMovement(c.Side, 0, kMoveHeadquarters, false)) return;
    const Word fromX = c.LX, fromY = c.LY;
    // Read before DropFirstStep is called on the route, so the trail gets the direction of this
    // step.
    const Word dir = c.Route[1];
    c.LX = TrX;
    c.LY = TrY;
    DropFirstStep(c.Route);
    RecordHQTrail(c, fromX, fromY, dir);
}

}  // namespace

Word WeightedDivisionDistance(Word Corps, Word Division) {
    if (!ValidCorps(Corps) || Division < 1 || Division > 105) return 0;
    const TCorps& c = Game->CrpsHQ[Corps];
    const TDivision& dv = Game->Dvn[Division];
    // Measured from the corps' first objective: distance 7 gives 14 for artillery and 7 / 3 = 2
    // for cavalry; an invalid corps or division gives 0.
    int w = Distance(c.OX[1], c.OY[1], dv.LX, dv.LY);
    if (dv.TrType == kTroopArtillery)
        w *= 2;
    else if (dv.TrType == kTroopCavalry)
        w /= 3;
    return static_cast<Word>(w);
}

Word CorpsHeadquartersGuide(Word Corps) {
    if (!ValidCorps(Corps)) return 0;
    const int ci = Corps;
    int target = 0;
    int best = -1;
    for (int i = 1; i <= 105; ++i) {
        const TDivision& dv = Game->Dvn[i];
        // First pass: attached, not routed divisions with days without supplies; the strict >
        // keeps the lowest index on a tie, and best starting at -1 lets a weight of 0 win.
        if (!dv.Active || dv.Crp != ci || dv.Detached || dv.CurStance == kStanceRout ||
            dv.DaysWOSpls == 0)
            continue;
        const int w = WeightedDivisionDistance(Corps, static_cast<Word>(i));
        if (w > best) {
            best = w;
            target = i;
        }
    }
    if (target != 0) return static_cast<Word>(target);
    best = 1 << 30;
    for (int i = 1; i <= 105; ++i) {
        const TDivision& dv = Game->Dvn[i];
        // The second pass takes routed divisions too, and <= gives a tie to the highest index; the
        // result is 0 only when the corps has no active attached division.
        if (!dv.Active || dv.Crp != ci || dv.Detached) continue;
        const int w = WeightedDivisionDistance(Corps, static_cast<Word>(i));
        if (w <= best) {
            best = w;
            target = i;
        }
    }
    return static_cast<Word>(target);
}

void ArmyMovement() {
    for (int a = 1; a <= 2; ++a) {
        TArmy& army = Game->ArmyHQ[a];
        // An army with no side is deactivated here and stays so.
        if (army.Side == 0) army.Active = false;
        if (!army.Active) continue;
        if (army.Side != 1 && army.Side != 2) continue;
        MoveArmy(a);
    }
}

void CorpsMovement() {
    for (int ci = 1; ci <= 22; ++ci)
        if (Game->CrpsHQ[ci].Active) MoveCorps(ci);
}

}  // namespace talvar
