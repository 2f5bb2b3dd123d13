/*
 * Reads each choice from the saved preferences on request and keeps no copy of its own. Setters
 * for reduced motion and text size save first and then push the value to the tweens or labels, and
 * Apply repeats that push from the save.
 */
#include "game/runtime/access/AccessSettings.h"

#include "engine/ui/UILabel.h"
#include "engine/ui/tween/Motion.h"
#include "game/persistence/LocalPrefsManager.h"

#include <algorithm>

bool AccessSettings::ReducedMotion() { return LocalPrefsManager::Instance().ReducedMotion(); }

void AccessSettings::SetReducedMotion(bool on) {
    LocalPrefsManager::Instance().SetReducedMotion(on);
    engine::Motion::SetReduced(on);
}

bool AccessSettings::KeepWindowsOpen() { return LocalPrefsManager::Instance().KeepWindowsOpen(); }

void AccessSettings::SetKeepWindowsOpen(bool on) { LocalPrefsManager::Instance().SetKeepWindowsOpen(on); }

bool AccessSettings::IsTextScale(int percent) {
    return std::find(kTextScales.begin(), kTextScales.end(), percent) != kTextScales.end();
}

int AccessSettings::TextScale() {
    const int saved = LocalPrefsManager::Instance().TextScale();
    return IsTextScale(saved) ? saved : kTextScales.front();
}

void AccessSettings::SetTextScale(int percent) {
    // A size not on the list is neither saved nor applied.
    if (!IsTextScale(percent)) return;
    LocalPrefsManager::Instance().SetTextScale(percent);
    engine::UILabel::SetTextScale(static_cast<float>(percent) / 100.0f);
}

int AccessSettings::StepTextScale(int steps) {
    // TextScale returns a listed size even for an odd saved value, so the search cannot miss. From
    // 125 (index 1), 5 steps up clamps to index 2, which is 150.
    const auto at = std::find(kTextScales.begin(), kTextScales.end(), TextScale()) - kTextScales.begin();
    const auto last = static_cast<long>(kTextScales.size()) - 1;
    return kTextScales[static_cast<std::size_t>(std::clamp<long>(at + steps, 0, last))];
}

void AccessSettings::Apply() {
    engine::Motion::SetReduced(ReducedMotion());
    engine::UILabel::SetTextScale(static_cast<float>(TextScale()) / 100.0f);
}
