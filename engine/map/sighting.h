// What each side knows of the other's divisions.
#pragma once

namespace talvar {

// Marks divisions in contact and those the enemy sees, writes the sighting
// and informer reports of sides under full fog, and refreshes the viewing
// side's estimates of enemy strength near every town.
void Sighting();

// How Sighting finds the divisions and towns near each other. Fast, the
// game's way, indexes the active divisions by hex once per pass and looks only
// at the hexes around a cavalry division or a town, keeps the fortified towns
// and the viewer's divisions in short lists and reads each town's links as a
// row of the link table. Literal scans every division and town for each one,
// as the pass was first written; it is kept as the reference the tests
// compare Fast with. Both make the same marks, reports and estimates and draw
// the same dice in the same order.
enum class SightingMethod { Fast, Literal };
void SetSightingMethod(SightingMethod method);
SightingMethod CurrentSightingMethod();

// The literal pass, whatever the method set.
void SightingLiteral();

}  // namespace talvar
