#pragma once
// The game's names for the engine: the data folder, the log file, the store identifier, the
// resources override and the version. Every program of the game applies them first thing.

void ApplyProductIdentity();
