// Routines that the day's drivers call at their places but that belong to
// modules of their own. Until a module lands, its routines here do nothing
// (the defaults live in engine/later_hooks.cpp); the module that provides the
// real routine takes its default out of later_hooks.cpp and declares it in its
// own header, which may then be included instead of this one.
#pragma once

#include "engine/messages.h"
#include "engine/types.h"

namespace talvar {

// --- Combat phase ---------------------------------------------------------
// One tick of the battle ticker: the next used battle slot, or the end of
// the phase.
void BattleTickerTimer();

}  // namespace talvar
