// Window and selection globals: the part of the main window's state that the
// rules read and set (the visible part of the map, the selection, the click
// mode and the display toggles). Initial values are set when the main window
// is created (InitViewGlobals).
#pragma once

#include "engine/records/types.h"

namespace talvar {

extern Word HexW, HexH;          // hex column and row pitch in pixels: 54, 62
extern Word ViewX, ViewY;        // first visible map column and row
extern Word ViewCols, ViewRows;  // visible columns and rows (16 x 8, or 13 x 6)
extern Word SelX, SelY;          // the selected hex, 0 none
extern Word SelArmy, SelCorps, SelDvn;
extern Word SelCity, SelWagon;
extern bool ArmySelected, CorpsSelected, DvnSelected;
extern Word PickMode;            // 0 select, 1 pick an objective, 2 pick a retreat town
extern Word ScrollDir;           // 0 none, 1 north, 2 east, 3 south, 4 west
extern bool ScrollEnabled;
extern bool ShowGrid, ShowNames, ShowForces, ShowSupply, ShowRoute;
extern Word RouteFromX, RouteFromY;
extern Word TraceNesting;  // defined with the route search

inline constexpr Word kPickSelect = 0;
inline constexpr Word kPickObjective = 1;
inline constexpr Word kPickRetreatTown = 2;

// Nothing selected: no hex, formation, town or wagon, the click mode back to
// selecting and no route shown.
void ClearSelection();

}  // namespace talvar
