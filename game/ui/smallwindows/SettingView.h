#pragma once
// The settings window: the player's display id, level and progress, the version, the music and
// sound switches, the e-mail address, the player's own invitation code and the field to submit
// a friend's code (locked once a code was accepted). The language drop-down in its template
// works through its own LocalizationController. "Accessibility" opens a section in its place:
// the music and effect volumes, reduced motion, keeping timed windows open and the
// text size.
#include "game/core/utils/EmailFormat.h"
#include "game/ui/base/WindowBase.h"

#include <string>

namespace engine {
class UIButton;
class UIInput;
class UILabel;
class UISprite;
}  // namespace engine

class SettingView : public WindowBase {
public:
    static constexpr const char* userId = "ID:{0}";
    static constexpr const char* onStr = "ON";
    static constexpr const char* offStr = "OFF";
    static constexpr const char* levelStr = "lv.{0}";
    // E-mail addresses the game accepts (surrounding blanks allowed).
    static constexpr const char* EMAIL_PATTERN = EmailFormat::PATTERN;

    // Object names in the template.
    static constexpr const char* CLOSE_BUTTON = "CloseBtn";
    static constexpr const char* ID_LABEL = "IdLabel";
    static constexpr const char* EMAIL_INPUT = "EmailInput";
    static constexpr const char* LEVEL_LABEL = "LevelLabel";
    static constexpr const char* LEVEL_BAR = "LevelBar";
    static constexpr const char* VERSION_LABEL = "VersionLabel";
    static constexpr const char* MUSIC_BUTTON = "MusicBtn";
    static constexpr const char* MUSIC_ON = "MusicOn";
    static constexpr const char* MUSIC_OFF = "MusicOff";
    static constexpr const char* MUSIC_LABEL = "MusicLabel";
    static constexpr const char* SOUND_BUTTON = "SoundBtn";
    static constexpr const char* SOUND_ON = "SoundOn";
    static constexpr const char* SOUND_OFF = "SoundOff";
    static constexpr const char* SOUND_LABEL = "SoundLabel";
    static constexpr const char* INVITE_CODE_LABEL = "InviteCodeLabel";
    static constexpr const char* INVITE_CODE_INPUT = "InviteCodeInput";
    static constexpr const char* SUBMIT_BUTTON = "SubmitBtn";
    static constexpr const char* ACCESS_BUTTON = "AccessBtn";
    static constexpr const char* ACCESS_PANEL = "AccessPanel";
    static constexpr const char* ACCESS_BACK_BUTTON = "AccessBackBtn";
    static constexpr const char* MUSIC_VOLUME_DOWN = "MusicVolumeDown";
    static constexpr const char* MUSIC_VOLUME_UP = "MusicVolumeUp";
    static constexpr const char* MUSIC_VOLUME_LABEL = "MusicVolumeLabel";
    static constexpr const char* SOUND_VOLUME_DOWN = "SoundVolumeDown";
    static constexpr const char* SOUND_VOLUME_UP = "SoundVolumeUp";
    static constexpr const char* SOUND_VOLUME_LABEL = "SoundVolumeLabel";
    static constexpr const char* REDUCED_MOTION_BUTTON = "ReducedMotionBtn";
    static constexpr const char* REDUCED_MOTION_ON = "ReducedMotionOn";
    static constexpr const char* REDUCED_MOTION_OFF = "ReducedMotionOff";
    static constexpr const char* REDUCED_MOTION_LABEL = "ReducedMotionLabel";
    static constexpr const char* KEEP_OPEN_BUTTON = "KeepOpenBtn";
    static constexpr const char* KEEP_OPEN_ON = "KeepOpenOn";
    static constexpr const char* KEEP_OPEN_OFF = "KeepOpenOff";
    static constexpr const char* KEEP_OPEN_LABEL = "KeepOpenLabel";
    static constexpr const char* TEXT_SIZE_DOWN = "TextSizeDown";
    static constexpr const char* TEXT_SIZE_UP = "TextSizeUp";
    static constexpr const char* TEXT_SIZE_LABEL = "TextSizeLabel";

    // Whether `text` is an e-mail address the game accepts.
    static bool IsValidEmail(const std::string& text);

    void OnShowWindow(ContextPtr baseWindowContextData) override;
    void OnWindowHideShow(ContextPtr baseWindowContextData) override;

    // Actions of the window's controls (also what its buttons call).
    void OnMusicClick();
    void OnSoundClick();
    void OnEmailSubmit(const std::string& value);
    void OnSubmitClick();
    // Shows the music and sound switches as they stand (they may change from the keyboard).
    void ShowSoundSwitches();
    // The accessibility section: shown in place of the other rows, and back.
    void ShowAccessSection(bool shown);
    bool AccessSectionShown() const { return accessShown_; }
    void OnMusicVolumeDown();
    void OnMusicVolumeUp();
    void OnSoundVolumeDown();
    void OnSoundVolumeUp();
    void OnReducedMotionClick();
    void OnKeepOpenClick();
    // One size smaller or larger; every open label lays out again at once.
    void OnTextSizeDown();
    void OnTextSizeUp();
    void OnAccessClick();
    void OnAccessBackClick();

private:
    void Bind();
    void Refresh();
    void ShowLevel();
    void ShowToggle(const char* onMark, const char* offMark, const char* labelName, bool isOn);
    void ShowAccessChoices();
    void StepMusic(int change);
    void StepSound(int change);
    bool accessShown_ = false;
    // Puts the accepted code into the field, locks the field and greys the submit button.
    void LockInviteCode(const std::string& code);
};
