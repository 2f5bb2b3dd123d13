#pragma once
// Options of one show request, made by the caller and read by the manager.
#include "game/core/windows/BaseWindowContextData.h"

#include <memory>

class ShowWindowData {
public:
    // Run the window's reset hook even when it was already loaded.
    bool forceResetWindow = false;
    // Clear the back sequence.
    bool forceClearBackSeqData = false;
    // The record handed to the window (may be null).
    std::shared_ptr<BaseWindowContextData> contextData;
    // Run the navigation step of the show.
    bool executeNavLogic = true;
    // Validate the top of the back sequence against this window.
    bool checkNavigation = false;
    // Push no back-sequence entry for this show.
    bool ignoreAddNavData = false;
};
