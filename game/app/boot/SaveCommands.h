#pragma once
// `plateful --export-save FILE` and `plateful --import-save FILE`: the save out of and into the
// data folder, with no window and no game started. Each prints one line (the outcome on stdout,
// a refusal on stderr), records it in the data folder's log, and returns the exit status:
// 0 done, 1 refused (and nothing changed).
#include "game/app/boot/GameApp.h"

#include <string>

class SaveCommands {
public:
    static int Export(const GameAppOptions& options, const std::string& file);
    static int Import(const GameAppOptions& options, const std::string& file);
};
