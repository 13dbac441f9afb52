// Control of map hexes and towns.
#pragma once

#include "engine/records/types.h"

namespace talvar {

// Presence rule over the rectangle spanned by (X1, Y1) and (X2, Y2) (in any
// corner order), then the radius rule and the town step over the whole
// playable rectangle:
//  - a hex that holds divisions of one side only goes to that side;
//  - open country (not a town) goes to the side that alone has divisions
//    within two hexes of it, and stays as it was when both or neither have;
//  - a town whose hex changed hands is captured, with its consequences.
void DetermineControl(Word X1, Word Y1, Word X2, Word Y2);

// The same rule computed hex by hex against every division; kept to check
// the game's version against.
void DetermineControlLiteral(Word X1, Word Y1, Word X2, Word Y2);

// Hexes that change hands without a town changing hands: the presence and
// radius rules alone (no town step). Exposed for the differential test.
void ControlHexesFast(Word X1, Word Y1, Word X2, Word Y2);
void ControlHexesLiteral(Word X1, Word Y1, Word X2, Word Y2);

// The consequences of town changes: towns 1..52 whose hex side differs from
// their own are captured.
void CaptureTowns();

}  // namespace talvar
