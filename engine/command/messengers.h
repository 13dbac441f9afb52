// Messengers: every order except those to the army headquarters itself rides
// over the map as a messenger, one possible hex an hour, until it stands on
// its addressee's hex, where the addressee may accept it. The 500 slots of
// the Messenger table are shared by both sides.
#pragma once

#include "engine/command/movement_step.h"
#include "engine/map/hexgeo.h"
#include "engine/map/route_services.h"
#include "engine/map/trace.h"
#include "engine/records/records_formations.h"
#include "engine/records/types.h"

namespace talvar {

inline constexpr int kMessengerSlots = 500;
// A messenger lapses when its age passes these hours.
inline constexpr Word kMessengerLifeDivision = 96;
inline constexpr Word kMessengerLifeCorpsOrTown = 120;

// Lowest free slot 1..500 (Active false and Side 0), or 0 when every slot is
// in use. The side takes no part in the search. The slot's TurnsInOp is set
// to 0; the caller fills it and sets Active and Side.
Word GetAvailableMessenger(Word Side);

// GetAvailableMessenger for an order the player gives: with every slot in
// use the player is told "Messenger unavailable." and 0 is returned.
Word TakeMessenger(Word Side);

// A messenger of the side set out from (x, y) in the lowest free slot, with
// no sender, addressee, town order or bridge yet: the caller fills in what
// its addressee reads. Returns the slot, 0 when every slot is in use.
Word StartMessenger(Word side, Word x, Word y);

// Frees a messenger slot. MarchToGuns, BridgeNumber, NewDepot and Route are
// left as they are: every sender sets what its addressee reads, and the
// route is planned afresh before use. Index 0 does nothing.
void WipeOutMessenger(Word Index);

// Frees a supply wagon slot; its Route is left as it is. Index 0 does
// nothing.
void WipeSupplies(Word Index);

// The hour's ride of a messenger or a report standing off (tx, ty), for
// side: its route there is planned afresh and the first five steps kept;
// when a route was found and `rides()` grants the hour (its dice are drawn
// only then), it rides one hex along the first step, which is then dropped.
// False when no route leads there.
template <typename Rider, typename Rides>
bool RideTowards(Rider& r, Word tx, Word ty, Word side, Rides rides) {
    PlanMessengerRoute(r.LX, r.LY, tx, ty, side);
    for (int k = 1; k <= 5; ++k) r.Route[k] = static_cast<Byte>(RouteSteps[k].Dir);
    if (r.Route[1] == 0) return false;
    if (!rides()) return true;
    for (int k = 1; k <= 5; ++k) RouteSteps[k].Dir = r.Route[k];
    TrX = r.LX;
    TrY = r.LY;
    if (CarryOutMovement(side, 0, kMoveMessenger, false)) {
        r.LX = TrX;
        r.LY = TrY;
        DropFirstStep(r.Route);
    }
    return true;
}

// One movement hour of every messenger: ageing, planning, the chance of a
// step, delivery and acceptance, lapse.
void MessengerMovement();

// Carries out the town order of messenger Index that has reached town Town:
// a new communication centre, the hospital moved, or the depot burnt. An
// order to a town the other side holds is dropped.
void CityOrderAcceptance(Word Town, Word Index);

// Travel time of a messenger from (FromX, FromY) to (ToX, ToY) for Side, as
// days and hours (up to 24 hours are shown as hours alone). Returns false,
// with 0 days and 0 hours, when no route exists. Leaves the route in
// RouteSteps.
bool ComputeTravelTime(Word Side, Word FromX, Word FromY, Word ToX, Word ToY, Word& Days,
                       Word& Hours);

}  // namespace talvar
