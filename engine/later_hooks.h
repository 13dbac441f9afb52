// Routines that the day's drivers call at their places but that belong to
// modules of their own. Until a module lands, its routines here do nothing
// (the defaults live in engine/later_hooks.cpp); the module that provides the
// real routine takes its default out of later_hooks.cpp and declares it in its
// own header, which may then be included instead of this one.
#pragma once

namespace talvar {

// --- Miniatures ------------------------------------------------------------
// A play-by-e-mail battle one side chose to fight on a tabletop.
void MiniaturesBattle();

}  // namespace talvar
