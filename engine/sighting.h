// What each side knows of the other's divisions.
#pragma once

namespace talvar {

// Marks divisions in contact and those the enemy sees, writes the sighting
// and informer reports of sides under full fog, and refreshes the viewing
// side's estimates of enemy strength near every town.
void Sighting();

}  // namespace talvar
