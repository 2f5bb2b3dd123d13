/*
 * Ties two engine shortcuts to static handlers that change the sound or screen state first and
 * then check a saved flag to decide whether a hint is due. The handlers keep no state of their
 * own, so they can also be called directly.
 */
#include "game/app/boot/DesktopKeys.h"

#include "engine/render/RenderSystem.h"
#include "engine/ui/UIEventSystem.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/runtime/sound/SoundManager.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/manager/UICenterMasterManager.h"
#include "game/ui/smallwindows/HintHelper.h"
#include "game/ui/smallwindows/HintStr.h"
#include "game/ui/smallwindows/SettingView.h"

void DesktopKeys::Install() {
    engine::UIEventSystem::SetShortcutHandler(engine::UIEventSystem::KeyMute, [] { OnMuteKey(); });
    engine::UIEventSystem::SetShortcutHandler(engine::UIEventSystem::KeyFullScreen, [] { OnFullScreenKey(); });
}

void DesktopKeys::OnMuteKey() {
    auto& sound = SoundManager::Instance();
    // Anything audible goes quiet; only when both are off does the key bring both back.
    const bool turnOn = !sound.MusicIsOpen() && !sound.SoundIsOpen();
    // These calls toggle rather than set, so each runs only when its switch differs from the
    // target. With music on and sound off, turnOn is false and only the music flips.
    if (sound.MusicIsOpen() != turnOn) sound.ChangeMusicState();
    if (sound.SoundIsOpen() != turnOn) sound.ChangeSoundState();
    // Comes after both changes so that an open window shows the final pair.
    if (GameUIUtils::HasShowWindow(WindowID::SettingView)) {
        if (auto* view = UICenterMasterManager::Instance().GetGameWindowScript<SettingView>(WindowID::SettingView)) {
            view->ShowSoundSwitches();
        }
    }
    auto& prefs = LocalPrefsManager::Instance();
    if (!prefs.MuteKeyHintShown()) {
        prefs.SetMuteKeyHintShown(true);
        HintHelper::ShowHintView(HintStr::MuteKeyHint);
    }
}

void DesktopKeys::OnFullScreenKey() {
    engine::RenderSystem::ToggleFullScreen();  // nothing to switch without a window
    auto& prefs = LocalPrefsManager::Instance();
    // Checked whatever the toggle did, and separate from the mute key's flag.
    if (!prefs.FullScreenKeyHintShown()) {
        prefs.SetFullScreenKeyHintShown(true);
        HintHelper::ShowHintView(HintStr::FullScreenKeyHint);
    }
}
