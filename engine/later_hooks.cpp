// Do-nothing defaults of the routines declared in engine/later_hooks.h. Each
// is replaced by its own module: the module deletes its default from here.
#include "engine/later_hooks.h"

namespace talvar {

// --- Miniatures (filled by the miniatures module) ----------------------
void MiniaturesBattle() {}

}  // namespace talvar
