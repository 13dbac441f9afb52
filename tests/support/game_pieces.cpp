#include "tests/support/game_pieces.h"

namespace talvar::test {

TCities& PlaceTown(int t, int x, int y, int side) {
    TCities& c = Game->Cities[t];
    c.Active = true;
    c.LX = static_cast<Word>(x);
    c.LY = static_cast<Word>(y);
    c.Side = static_cast<Byte>(side);
    return c;
}

TArmy& PlaceArmy(int a, int side, int x, int y, int centre) {
    TArmy& army = Game->ArmyHQ[a];
    army.Active = true;
    army.Side = static_cast<Byte>(side);
    army.LX = static_cast<Word>(x);
    army.LY = static_cast<Word>(y);
    army.CommSource = static_cast<Byte>(centre);
    return army;
}

TCorps& PlaceCorps(int c, int side, int army, int x, int y) {
    TCorps& k = Game->CrpsHQ[c];
    k.Active = true;
    k.Side = static_cast<Byte>(side);
    k.Army = static_cast<Byte>(army);
    k.LX = static_cast<Word>(x);
    k.LY = static_cast<Word>(y);
    return k;
}

TSupplyWagon& PlaceWagon(int slot, int side, int army, int x, int y, Word attType, Word attach,
                         Word load) {
    TSupplyWagon& w = Game->Wgns[slot];
    w.Active = true;
    w.Side = static_cast<Byte>(side);
    w.ArmyBelong = static_cast<Word>(army);
    w.LX = static_cast<Word>(x);
    w.LY = static_cast<Word>(y);
    w.Mode = kWagonModeRoad;
    w.AttType = attType;
    w.Attach = attach;
    w.Supplies = load;
    return w;
}

TDivision& PlaceSeenDivision(int d, int x, int y, Word strength, bool known) {
    TDivision& v = Game->Dvn[d];
    v.Active = true;
    v.LX = static_cast<Word>(x);
    v.LY = static_cast<Word>(y);
    v.Strngth = strength;
    v.Known = known;
    return v;
}

}  // namespace talvar::test
