// Test and benchmark programs run the game's code without the game's main(), so they take the
// game's names here, before any test starts, as the game does first thing: the default data
// folder, the log file and the resources folder are then the game's own.
#include "game/app/boot/ProductIdentity.h"

namespace {

struct ApplyAtStart {
    ApplyAtStart() { ApplyProductIdentity(); }
} applyAtStart;

}  // namespace
