// Town links of the connection table: towns joined directly by road, and
// towns joined through one town between them.
#pragma once

#include <cstdint>
#include <span>

#include "engine/records/types.h"

namespace talvar {

// Whether towns a and b are linked directly (DX 1) or through one town
// (DX 2), in either order. Answered from a table built when the connection
// file is read; RebuildTownLinks must follow any change of Connections.
bool connectsDirect(Word a, Word b);
bool connectsToTwo(Word a, Word b);
void RebuildTownLinks();

// The towns linked to town a directly, or (throughOne) directly or through
// one town, in index order: the towns b for which connectsDirect(a, b), or
// connectsDirect(a, b) || connectsToTwo(a, b), holds. Empty for any a
// outside 1..52.
std::span<const std::uint8_t> LinkedTowns(Word a, bool throughOne);

// The same questions answered by scanning Connections entry by entry.
bool connectsDirectScan(Word a, Word b);
bool connectsToTwoScan(Word a, Word b);

}  // namespace talvar
