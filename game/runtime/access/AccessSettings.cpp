#include "game/runtime/access/AccessSettings.h"

#include "engine/ui/tween/Motion.h"
#include "game/persistence/LocalPrefsManager.h"

bool AccessSettings::ReducedMotion() { return LocalPrefsManager::Instance().ReducedMotion(); }

void AccessSettings::SetReducedMotion(bool on) {
    LocalPrefsManager::Instance().SetReducedMotion(on);
    engine::Motion::SetReduced(on);
}

bool AccessSettings::KeepWindowsOpen() { return LocalPrefsManager::Instance().KeepWindowsOpen(); }

void AccessSettings::SetKeepWindowsOpen(bool on) { LocalPrefsManager::Instance().SetKeepWindowsOpen(on); }

void AccessSettings::Apply() { engine::Motion::SetReduced(ReducedMotion()); }
