#pragma once
// For tests of a booted game that are not about the first-run guide: a fresh install would
// otherwise open the guide's mask over the main screen, which takes every touch outside its hole.
#include "game/persistence/LocalPrefsManager.h"

namespace testing_support {

// Marks the guide as finished on the current data folder. Call it before the main view opens.
inline void MarkGuideDone() { LocalPrefsManager::Instance().SetShouldShowGuide(false); }

}  // namespace testing_support
