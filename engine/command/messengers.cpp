/*
 * Carries orders by messenger and applies the town orders they deliver. A slot is claimed with
 * GetAvailableMessenger or StartMessenger and given an addressee. Each hour MessengerMovement ages
 * the messenger, rides it towards the addressee's current hex and, on arrival, passes it to
 * DivisionOrderAcceptance, CorpsOrderAcceptance or CityOrderAcceptance. WipeOutMessenger frees a
 * slot by resetting its fields; Active false with Side 0 is what marks a slot free.
 * ComputeTravelTime turns a messenger route length into days and hours.
 */
#include "engine/command/messengers.h"

#include <string>

#include "engine/command/corps_command.h"
#include "engine/records/dice.h"
#include "engine/command/division_orders.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/records/messages.h"
#include "engine/command/movement_step.h"
#include "engine/map/route_services.h"
#include "engine/map/trace.h"
#include "engine/records/window.h"

namespace talvar {

namespace {


// Town order texts: stored for the side told in a play-by-e-mail game, else
// shown when that side is the one played here and sees its own formations.
void TellTownOrder(int side, const std::string& text) {
    if (side != 1 && side != 2) return;
    if (Game->PBEM) {
        SaveMessage(static_cast<Word>(side), text);
        return;
    }
    if (side != CurSide) return;
    const Word fog = SideFog(side);
    // Only minimal or enemy-only fog shows it; other fog settings keep the text from the side.
    if (fog == kFogMinimal || fog == kFogEnemy) MessageDialog(text);
}

// Hex the messenger rides to: its division's, its corps headquarters' or its
// town's. False when it has no addressee or the addressee has left the map
// (its hex is 0, 0).
bool TargetHex(const TMessenger& m, Word& x, Word& y) {
    x = 0;
    y = 0;
    // Only the first nonzero address counts: a division before a corps before a town, even when
    // that index is invalid.
    if (m.ToDvn != 0) {
        if (ValidDivision(m.ToDvn)) {
            x = Game->Dvn[m.ToDvn].LX;
            y = Game->Dvn[m.ToDvn].LY;
        }
    } else if (m.ToCorps != 0) {
        if (ValidCorps(m.ToCorps)) {
            x = Game->CrpsHQ[m.ToCorps].LX;
            y = Game->CrpsHQ[m.ToCorps].LY;
        }
    } else if (m.ToCity != 0) {
        if (ValidTown(m.ToCity)) {
            x = Game->Cities[m.ToCity].LX;
            y = Game->Cities[m.ToCity].LY;
        }
    }
    // An invalid index leaves 0, 0, so it counts as no addressee.
    return x != 0 || y != 0;
}

// No sender, addressee or town order.
void ClearAddress(TMessenger& m) {
    m.FromArmy = 0;
    m.FromCorps = 0;
    m.ToDvn = 0;
    m.ToCorps = 0;
    m.ToCity = 0;
    m.Other = 0;
}

}  // namespace

Word GetAvailableMessenger(Word /*Side*/) {
    for (int i = 1; i <= kMessengerSlots; ++i) {
        TMessenger& m = Game->Messenger[i];
        // The slot is not claimed here: until the caller sets Active or Side, the next call
        // returns the same slot; 0 when every slot is in use.
        if (!m.Active && m.Side == 0) {
            m.TurnsInOp = 0;
            return static_cast<Word>(i);
        }
    }
    return 0;
}

Word TakeMessenger(Word Side) {
    const Word m = GetAvailableMessenger(Side);
    if (m == 0) MessageDialog("Messenger unavailable.");
    return m;
}

Word StartMessenger(Word side, Word x, Word y) {
    const Word slot = GetAvailableMessenger(side);
    if (slot == 0) return 0;
    TMessenger& m = Game->Messenger[slot];
    m.Active = true;
    m.Side = static_cast<Byte>(side);
    m.LX = x;
    m.LY = y;
    // Every address field is cleared, so the caller sets only the addressee it needs; 0 when no
    // slot is free.
    ClearAddress(m);
    m.BridgeNumber = 0;
    return slot;
}

// Indexes outside 1..kMessengerSlots are ignored; Active false with Side 0 makes the slot free for
// GetAvailableMessenger again.
void WipeOutMessenger(Word Index) {
    if (Index < 1 || Index > kMessengerSlots) return;
    TMessenger& m = Game->Messenger[Index];
    m.Active = false;
    m.Addition = false;
    m.OrderRest = false;
    m.Side = 0;
    m.LX = 0;
    m.LY = 0;
    m.OX = 0;
    m.OY = 0;
    ClearAddress(m);
    m.Urgency = 0;
    m.RetreatTown = 0;
    m.NewStance = 0;
    m.TurnsInOp = 0;
    for (int k = 1; k <= 12; ++k) m.Dvns[k] = 0;
}

void WipeSupplies(Word Index) {
    // Indexes outside 1..100 are ignored.
    if (Index < 1 || Index > 100) return;
    TSupplyWagon& w = Game->Wgns[Index];
    w.Active = false;
    w.ArmyBelong = 0;
    w.LX = 0;
    w.LY = 0;
    w.Side = 0;
    w.OX = 0;
    w.OY = 0;
    w.Mode = 0;
    w.Pulses = 0;
    w.Supplies = 0;
    w.AttType = 0;
    w.Attach = 0;
}

void MessengerMovement() {
    for (int i = 1; i <= kMessengerSlots; ++i) {
        TMessenger& m = Game->Messenger[i];
        const Word slot = static_cast<Word>(i);
        if (!m.Active) {
            // Stray fields of an unused slot never survive an hour.
            WipeOutMessenger(slot);
            continue;
        }
        const Word oldX = m.LX;
        const Word oldY = m.LY;
        // The age stops at the largest Word rather than wrap to a new life.
        if (m.TurnsInOp < 0xFFFF) m.TurnsInOp = static_cast<Word>(m.TurnsInOp + 1);

        Word tx = 0, ty = 0;
        const bool hasTarget = TargetHex(m, tx, ty);

        // On the first day orders reach their addressees at once.
        if (Game->DayNbr == 1 && tx != 0 && ty != 0 && (m.LX != tx || m.LY != ty)) {
            m.LX = tx;
            m.LY = ty;
        }

        // Route steps are cleared each hour so no earlier ride's steps carry over.
        for (int k = 1; k <= kRouteMax; ++k) RouteSteps[k].Dir = 0;

        if (!hasTarget) {
            // No addressee, or it has left the map.
            WipeOutMessenger(slot);
            continue;
        }

        if (m.LX != tx || m.LY != ty) {
            // A messenger rides two hours in three, and then a French one
            // five times in six, a Coalition one four times in six.
            RideTowards(m, tx, ty, m.Side, [&m] {
                // Random(100) fails on 68..99, so an hour rides 68 times in 100; with the die, a
                // French messenger moves about 57 hours in 100, a Coalition one about 45.
                if (Random(100) > 67) return false;
                const int die = Random(6);
                const int need = (m.Side == kFrance) ? 1 : 2;
                return die >= need;
            });
        }

        if (m.LX == tx && m.LY == ty) {
            if (m.ToDvn != 0) {
                // A refused division or corps order keeps the messenger on the hex to try again
                // next hour while it ages; a town order is always used up.
                if (DivisionOrderAcceptance(m.ToDvn, slot)) WipeOutMessenger(slot);
            } else if (m.ToCorps != 0) {
                if (CorpsOrderAcceptance(m.ToCorps, slot)) WipeOutMessenger(slot);
            } else {
                CityOrderAcceptance(m.ToCity, slot);
                WipeOutMessenger(slot);
            }
        }

        if (m.Active) {
            // Division orders and corps or town orders have separate life limits; the check is
            // skipped for a messenger already wiped on delivery.
            if ((m.ToDvn != 0 && m.TurnsInOp > kMessengerLifeDivision) ||
                ((m.ToCorps != 0 || m.ToCity != 0) && m.TurnsInOp > kMessengerLifeCorpsOrTown)) {
                WipeOutMessenger(slot);
                continue;
            }
            // A ride that left the messenger on a 0 coordinate puts it back on the hex it started
            // the hour on.
            if (m.LX == 0 || m.LY == 0) {
                m.LX = oldX;
                m.LY = oldY;
            }
        }
    }
}

void CityOrderAcceptance(Word Town, Word Index) {
    if (!ValidTown(Town) || Index < 1 || Index > kMessengerSlots) return;
    TCities& town = Game->Cities[Town];
    const TMessenger& m = Game->Messenger[Index];
    // The messenger's side must still hold the town; otherwise nothing happens and the caller
    // still wipes the messenger.
    if (town.Side != m.Side) return;  // the town has changed hands
    const std::string name = town.Name.str();
    switch (m.Other) {
        case kTownOrderCommCentre: {
            // Without a valid sending army this order does nothing; NoLOC is cleared with the new
            // centre.
            if (!ValidArmy(m.FromArmy)) return;
            TArmy& army = Game->ArmyHQ[m.FromArmy];
            army.CommSource = static_cast<Byte>(Town);
            army.NoLOC = false;
            TellTownOrder(army.Side, "New communication centre setting up at " + name);
            break;
        }
        case kTownOrderMoveHospital: {
            // Each town of the messenger's side loses its hospital first, then the army's recorded
            // hospital town, which may now be the enemy's.
            for (int t = 1; t <= 52; ++t) {
                TCities& c = Game->Cities[t];
                if (c.Side == m.Side && c.Hospital != 0) c.Hospital = 0;
            }
            int told = m.Side;
            if (ValidArmy(m.FromArmy)) {
                TArmy& army = Game->ArmyHQ[m.FromArmy];
                if (ValidTown(army.HospitalLocn)) Game->Cities[army.HospitalLocn].Hospital = 0;
                army.HospitalLocn = static_cast<Byte>(Town);
                // Told to the army's side when the army is valid, else the messenger's side.
                told = army.Side;
            }
            town.Hospital = 1;
            TellTownOrder(told, "New hospital setting up at " + name);
            break;
        }
        case kTownOrderBurnDepot:
            town.Spls = 0;
            TellTownOrder(town.Side, name + " (depot) burnt.");
            break;
        default:
            break;
    }
}

bool ComputeTravelTime(Word Side, Word FromX, Word FromY, Word ToX, Word ToY, Word& Days,
                       Word& Hours) {
    const Word L = MessngrMv(FromX, FromY, ToX, ToY, Side);
    Days = 0;
    Hours = 0;
    if (!TrFound) return false;
    // Exactly 24 hours stays 0 days 24 hours; 25 gives 1 day 1 hour and 50 gives 2 days 2 hours.
    if (L <= 24) {
        Hours = L;
    } else {
        Days = static_cast<Word>(L / 24);
        Hours = static_cast<Word>(L % 24);
    }
    return true;
}

}  // namespace talvar
