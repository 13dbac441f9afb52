/*
 * Helpers for tests that steer corps by hand: they send a corps an order by messenger, measure a
 * corps' divisions against a hex, find a side's town, set who controls each side and how much it
 * sees, and send every corps towards its farthest town. All of them work on the current Game.
 */
#include "tests/support/corps_orders.h"

#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/command/messengers.h"

namespace talvar::test {

Word SendCorpsOrder(int c, Word x, Word y, Word ox, Word oy, Byte urgency, Byte stance) {
    const TCorps& k = Game->CrpsHQ[c];
    // A returned 0 means no messenger was free, and nothing is changed.
    const Word slot = GetAvailableMessenger(k.Side);
    if (slot == 0) return 0;
    TMessenger& m = Game->Messenger[slot];
    m.Active = true;
    m.Side = k.Side;
    m.LX = x;
    m.LY = y;
    // Only armies 1 and 2 are recorded as senders; otherwise FromArmy is 0.
    m.FromArmy = k.Army == 1 || k.Army == 2 ? k.Army : Byte{0};
    m.ToCorps = static_cast<Byte>(c);
    m.OX = ox;
    m.OY = oy;
    m.Urgency = urgency;
    m.NewStance = stance;
    return slot;
}

// Divisions with LX 0 are off the map and are left out. The sum is taken over slots 1..105.
long DivisionsDistance(int c, Word x, Word y) {
    long sum = 0;
    for (int d = 1; d <= 105; ++d) {
        const TDivision& v = Game->Dvn[d];
        if (v.Active && v.Crp == c && v.LX != 0) sum += Distance(v.LX, v.LY, x, y);
    }
    return sum;
}

// Returns the lowest-numbered active town of the side that has a position.
bool FirstTownOf(int side, Word& x, Word& y) {
    for (int t = 1; t <= 52; ++t) {
        const TCities& c = Game->Cities[t];
        if (c.Active && c.Side == side && c.LX != 0) {
            x = c.LX;
            y = c.LY;
            return true;
        }
    }
    return false;
}

void FranceHereCoalitionByComputer(int frenchFog, int coalitionFog) {
    CurSide = kFrance;
    Game->Sides[kFrance].Control = true;
    Game->Sides[kCoalition].Control = false;
    Game->Sides[kFrance].Fog = static_cast<Word>(frenchFog);
    Game->Sides[kCoalition].Fog = static_cast<Word>(coalitionFog);
}

void FullFogBothSides() { FranceHereCoalitionByComputer(kFogFull, kFogFull); }

// Side 1 or 2 limits the orders to that side; any other value sends orders to both. Corps still to
// enter or off the map are skipped. On a distance tie, the lower-numbered town wins, because the
// comparison is strict. The messenger starts at the army's headquarters when the corps belongs to
// army 1 or 2, and the first failed send ends the loop.
int SendEveryCorpsFar(int side) {
    int sent = 0;
    for (int c = 1; c <= 22; ++c) {
        const TCorps& k = Game->CrpsHQ[c];
        if (!k.Active || k.EntryTurn != 0 || k.LX == 0 || k.LY == 0) continue;
        if ((side == 1 || side == 2) && k.Side != side) continue;
        int town = 0, far = -1;
        for (int t = 1; t <= 52; ++t) {
            const TCities& city = Game->Cities[t];
            if (!city.Active || city.LX == 0) continue;
            const int d = Distance(k.LX, k.LY, city.LX, city.LY);
            if (d > far) far = d, town = t;
        }
        if (town == 0) continue;
        const bool hasArmy = k.Army == 1 || k.Army == 2;
        const Word x = hasArmy ? Game->ArmyHQ[k.Army].LX : k.LX;
        const Word y = hasArmy ? Game->ArmyHQ[k.Army].LY : k.LY;
        if (SendCorpsOrder(c, x, y, Game->Cities[town].LX, Game->Cities[town].LY, kUrgencyRegular,
                           kCrpStanceEngage) == 0)
            break;
        ++sent;
    }
    return sent;
}

}  // namespace talvar::test
