#include "engine/command/movement_step.h"

#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/map/trace.h"

namespace talvar {

namespace {

// Stacking points already on the destination (nx, ny) for division `mover`
// of side `side`. An enemy division there resets the count.
long StackingCount(const TDivision& mover, int side, bool march, int nx, int ny) {
    long c = 0;
    for (int i = 1; i <= 105; ++i) {
        const TDivision& o = Game->Dvn[i];
        if (!o.Active || o.Side == 0 || o.LX != nx || o.LY != ny) continue;
        if (o.Side == side) {
            c += 1;
            if (o.Action[1] == kActionRest)
                c += 1;
            else if (march)
                c += 1;
            else if (mover.TrType == kTroopCavalry || mover.Crp == o.Crp)
                c += o.Strngth / 2;
            else if (mover.Urgency <= o.Urgency)
                c += o.Strngth;
        } else {
            c = march ? 1 : 2;
        }
    }
    return c;
}

// Records the step (x0, y0) in direction d in the division's trail of its
// last five steps.
void RecordTrail(TDivision& dv, int x0, int y0, Word d) {
    const TLocation step{static_cast<Word>(x0), static_cast<Word>(y0), Pulse, d};
    if (dv.MarchedX == 0 || dv.MarchedY == 0) {
        dv.MarchedX = static_cast<Word>(x0);
        dv.MarchedY = static_cast<Word>(y0);
        dv.Playback[1] = step;
        return;
    }
    for (int k = 1; k <= 5; ++k) {
        if (dv.Playback[k].dir == 0) {
            dv.Playback[k] = step;
            return;
        }
    }
    // All five taken: the reference hex advances along the oldest step, which
    // is dropped.
    TrX = dv.MarchedX;
    TrY = dv.MarchedY;
    Mover(dv.Playback[1].dir);
    // A reference left over from an earlier day may be stepped off the map;
    // it then restarts at the start hex of the oldest step kept, so that the
    // saved game stays readable.
    if (!TMap::OnMap(TrX, TrY)) {
        TrX = dv.Playback[2].x;
        TrY = dv.Playback[2].y;
    }
    dv.MarchedX = TrX;
    dv.MarchedY = TrY;
    for (int k = 1; k <= 4; ++k) dv.Playback[k] = dv.Playback[k + 1];
    dv.Playback[5] = step;
}

}  // namespace

Word StackingLimit(Byte terrain) {
    switch (terrain) {
        case kTerrainClear: return 120;
        case kTerrainBroken: return 90;
        case kTerrainWoods: return 72;
        case kTerrainMarsh: return 72;
        case kTerrainRough: return 48;
        case kTerrainTown: return 180;
        default: return 0;  // a division does not step into sea or impassable ground
    }
}

bool CarryOutMovement(Word Side, Word Index, Word Kind, bool March) {
    // A division reference of 0 (or beyond the table) is no division: the step
    // is still tested, and a refusal at the border still counted, but nothing
    // is moved.
    TDivision* dv = nullptr;
    if (Kind == kMoveDivision && Index >= 1 && Index <= 105) {
        dv = &Game->Dvn[Index];
        if (dv->TacticalMorale == 0 || dv->CurStance == kStanceFallBack || dv->RetreatU != 0)
            March = false;
    }

    const int x0 = TrX, y0 = TrY;
    const Word d = RouteSteps[1].Dir;
    if (d < 1 || d > 6) return false;
    if (!InsideEnd(x0, y0)) return false;

    int nx = x0, ny = y0;
    NeighbourOf(nx, ny, d);
    const bool inside = InsideEnd(nx, ny);

    // Before the war each side keeps to its own territory; every refused
    // step counts towards the declaration of war.
    bool refused = false;
    if (!Game->AtWar && inside) {
        const bool austrian = (*Map)(nx, ny).Austrian;
        if ((Side == kFrance && austrian) || (Side == kCoalition && !austrian)) {
            refused = true;
            ++BorderCrossings;
        }
    }
    const Hexside side = HexsideOf(x0, y0, nx, ny, d);
    if (!refused && side.river == kRiverMajor && side.bridge != 0 && !BridgeIntact(side.bridge))
        refused = true;
    if (refused) return false;

    TrX = static_cast<Word>(nx);
    TrY = static_cast<Word>(ny);
    if (!inside) return false;
    if (Kind == kMoveMessenger || Kind == kMoveWagon || Kind == kMoveHeadquarters) return true;
    if (dv == nullptr) return false;  // no such kind, or no division to move

    const Word limit = StackingLimit((*Map)(nx, ny).Terrain);
    if (limit == 0) return false;
    if (dv->CurStance <= kStanceEngage) {
        const long c = StackingCount(*dv, Side, March, nx, ny);
        if (c > 0 && c > limit) return false;
    }

    dv->LX = static_cast<Word>(nx);
    dv->LY = static_cast<Word>(ny);
    dv->CrossRiver = side.river == kRiverMajor;
    RecordTrail(*dv, x0, y0, d);
    return true;
}

}  // namespace talvar
