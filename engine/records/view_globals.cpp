#include "engine/records/view_globals.h"

namespace talvar {

Word HexW = 54, HexH = 62;
Word ViewX = 5, ViewY = 19;
Word ViewCols = 16, ViewRows = 8;
Word SelX = 0, SelY = 0;
Word SelArmy = 0, SelCorps = 0, SelDvn = 0;
Word SelCity = 0, SelWagon = 0;
bool ArmySelected = false, CorpsSelected = false, DvnSelected = false;
Word PickMode = 0;
Word ScrollDir = 0;
bool ScrollEnabled = true;
bool ShowGrid = false, ShowNames = false, ShowForces = true, ShowSupply = true, ShowRoute = false;
Word RouteFromX = 0, RouteFromY = 0;

void ClearSelection() {
    SelX = SelY = 0;
    SelArmy = SelCorps = SelDvn = 0;
    SelCity = SelWagon = 0;
    ArmySelected = CorpsSelected = DvnSelected = false;
    PickMode = kPickSelect;
    ShowRoute = false;
}

}  // namespace talvar
