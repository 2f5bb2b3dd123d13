#pragma once
// The hooks the lower layers offer, installed in one place: each layer declares its own in its
// hooks header (game/<layer>/hooks/), and this is the only code that fills them.
#include <string>
#include <vector>

// Installs every hook (once per process; the per-test reset leaves them in place).
void InstallLayerHooks();

// The names of the hooks still empty, in layer order; empty when every one is installed.
std::vector<std::string> MissingLayerHooks();

// True when every hook is installed; otherwise logs one line naming the empty ones.
bool CheckLayerHooks();
