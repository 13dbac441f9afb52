#include "engine/supply.h"

#include "engine/dice.h"
#include "engine/globals.h"

namespace talvar {

bool SuppliesCaptured(Word Town, Word& Corps, Word& OldSpls, Word& Forage) {
    Corps = 0;
    OldSpls = 0;
    Forage = 0;
    if (Town < 1 || Town > 52) return false;
    TGame& g = *Game;
    TCities& t = g.Cities[Town];
    // Every forage die is rolled for the new owner; then the country is
    // poorer by one die, by two when the French took it.
    for (int i = 0; i < t.SplyDice; ++i) {
        long f = t.Forage;
        if (t.Side == 1) f += Random(6) + Random(6) + 2;
        else f += Random(5) + Random(5);
        t.Forage = WordCapped(f);
    }
    const int drop = t.Side == 1 ? 2 : 1;
    t.SplyDice = static_cast<Word>(t.SplyDice > drop ? t.SplyDice - drop : 0);
    Forage = t.Forage;
    OldSpls = t.Spls;
    int best = -1;
    for (int d = 1; d <= 105; ++d) {
        const TDivision& v = g.Dvn[d];
        if (!v.Active || v.LX != t.LX || v.LY != t.LY) continue;
        const int roll = Random(6) + Random(6) + 1;
        if (roll > best) {
            best = roll;
            Corps = v.Crp;
        }
    }
    if (static_cast<long>(Forage) + OldSpls == 0 || Corps == 0) return false;
    const long total = static_cast<long>(OldSpls) + Forage;
    t.Spls = static_cast<Word>(total > kMaxDepotSupplies ? kMaxDepotSupplies : total);
    return true;
}

}  // namespace talvar
