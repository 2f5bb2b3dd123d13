/*
 * Shows the player's settings and writes changes straight to their owners: LocalPrefsManager for
 * the profile, SoundManager for sound and AccessSettings for the accessibility choices. Bind
 * connects the template's controls to the handlers, and Refresh fills the labels and marks from
 * the stored values. A handler that changes a setting then reads it back for display, so the
 * window shows what was kept. The invite code is the exception: it goes to the server first, and
 * is stored and locked in the window when the reply is a success.
 */
#include "game/ui/smallwindows/SettingView.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/UIButton.h"
#include "engine/ui/widgets/UIInput.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/config/CsvLoadError.h"
#include "game/core/dispatch/MainDispatcher.h"
#include "game/network/Client.h"
#include "game/network/NetworkDataManager.h"
#include "game/persistence/LocalPrefsManager.h"
#include "game/runtime/access/AccessSettings.h"
#include "game/runtime/sound/SoundManager.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/localization/TextKey.h"
#include "game/ui/localization/UILocalize.h"
#include "game/ui/smallwindows/HintHelper.h"
#include "game/ui/smallwindows/HintStr.h"

#include <fmt/format.h>


namespace {

// Experience needed to leave `level`; 0 when the table has no row for it.
int LevelUpExp(int level) {
    // Rows are found by position: level 1 reads row 0, and with 50 rows level 50 reads the last
    // one while level 51 gives 0.
    try {
        const auto& rows = AutoCsvReaderManager::Instance().UserInfoCSVAutoModelList();
        if (level >= 1 && static_cast<std::size_t>(level) <= rows.size()) return rows[static_cast<std::size_t>(level) - 1].level_up_exp;
    } catch (const CsvLoadError&) {
        // Logged by the table reader; the bar then shows empty.
    }
    return 0;
}

}  // namespace

// OnEmailSubmit stores an address only if it passes here, so a change to this rule changes what
// can be saved.
bool SettingView::IsValidEmail(const std::string& text) { return EmailFormat::IsValid(text); }

void SettingView::OnShowWindow(ContextPtr) {
    // Bind appends handlers, so OnWindowHideShow must not call it again: with two handlers on a
    // switch, one click would flip it and flip it back.
    Bind();
    Refresh();
}

void SettingView::OnWindowHideShow(ContextPtr) {
    // A window shown again starts on its main rows.
    ShowAccessSection(false);
    Refresh();
}

void SettingView::Bind() {
    auto bind = [this](const char* name, void (SettingView::*action)()) {
        auto* button = FindPart<engine::UIButton>(name);
        // A control missing from the template is skipped, and the others still work.
        if (!button) return;
        // The button keeps the handler, so the handler holds the view weakly and does nothing once
        // the view is gone.
        engine::WeakRef<SettingView> self(this);
        button->onClick.push_back([self, action] {
            if (SettingView* view = self.get()) (view->*action)();
        });
    };
    if (auto* close = FindPart<engine::UIButton>(CLOSE_BUTTON)) {
        // Closing goes through the window's ID, so this handler needs no reference to the view.
        close->onClick.push_back([] { GameUIUtils::CloseWindow(WindowID::SettingView); });
    }
    bind(MUSIC_BUTTON, &SettingView::OnMusicClick);
    bind(SOUND_BUTTON, &SettingView::OnSoundClick);
    bind(SUBMIT_BUTTON, &SettingView::OnSubmitClick);
    bind(ACCESS_BUTTON, &SettingView::OnAccessClick);
    bind(ACCESS_BACK_BUTTON, &SettingView::OnAccessBackClick);
    bind(MUSIC_VOLUME_DOWN, &SettingView::OnMusicVolumeDown);
    bind(MUSIC_VOLUME_UP, &SettingView::OnMusicVolumeUp);
    bind(SOUND_VOLUME_DOWN, &SettingView::OnSoundVolumeDown);
    bind(SOUND_VOLUME_UP, &SettingView::OnSoundVolumeUp);
    bind(REDUCED_MOTION_BUTTON, &SettingView::OnReducedMotionClick);
    bind(KEEP_OPEN_BUTTON, &SettingView::OnKeepOpenClick);
    bind(TEXT_SIZE_DOWN, &SettingView::OnTextSizeDown);
    bind(TEXT_SIZE_UP, &SettingView::OnTextSizeUp);
    if (auto* email = FindPart<engine::UIInput>(EMAIL_INPUT)) {
        engine::WeakRef<SettingView> self(this);
        email->onSubmit.push_back([self](const std::string& value) {
            if (SettingView* view = self.get()) view->OnEmailSubmit(value);
        });
    }
}

void SettingView::Refresh() {
    auto& prefs = LocalPrefsManager::Instance();
    if (auto* id = FindPart<engine::UILabel>(ID_LABEL)) UILocalize::Set(*id, TextKey::SettingUserId, userId, {prefs.Rid()});
    ShowLevel();
    if (auto* version = FindPart<engine::UILabel>(VERSION_LABEL)) version->text = engine::Application::version();
    if (auto* ownCode = FindPart<engine::UILabel>(INVITE_CODE_LABEL)) ownCode->text = prefs.InviteCode();
    if (auto* email = FindPart<engine::UIInput>(EMAIL_INPUT)) {
        // With no stored address the field is left as it is, rather than being overwritten with an
        // empty text.
        if (const std::string stored = prefs.EmailAddress(); !stored.empty()) email->SetValue(stored);
    }
    // OnSubmitClick stores a code once the server has accepted it, so a stored code means the
    // field must be locked again on this show.
    if (const std::string submitted = prefs.SubmitInviteCode(); !submitted.empty()) LockInviteCode(submitted);
    ShowSoundSwitches();
    ShowAccessChoices();
}

void SettingView::ShowSoundSwitches() {
    auto& sound = SoundManager::Instance();
    // The state comes from SoundManager and not from the view, so a change made elsewhere shows up
    // at the next refresh.
    ShowToggle(MUSIC_ON, MUSIC_OFF, MUSIC_LABEL, sound.MusicIsOpen());
    ShowToggle(SOUND_ON, SOUND_OFF, SOUND_LABEL, sound.SoundIsOpen());
}

void SettingView::ShowLevel() {
    auto& prefs = LocalPrefsManager::Instance();
    const int level = prefs.UserLevel();
    if (auto* label = FindPart<engine::UILabel>(LEVEL_LABEL)) UILocalize::Set(*label, TextKey::SettingLevel, levelStr, {std::to_string(level)});
    if (auto* bar = FindPart<engine::UISprite>(LEVEL_BAR)) {
        const int needed = LevelUpExp(level);
        // A level without a row gives 0, which must not be divided by. The result is then held to
        // 0..1: 30 of 120 fills a quarter of the bar, and 150 of 120 gives 1.25 and shows as full.
        const float ratio = needed > 0 ? static_cast<float>(prefs.CurrentUserExp()) / static_cast<float>(needed) : 0.0f;
        bar->fillAmount = ratio < 0 ? 0 : (ratio > 1 ? 1 : ratio);
    }
}

void SettingView::ShowToggle(const char* onMark, const char* offMark, const char* labelName, bool isOn) {
    // The two marks get opposite states, so one call moves the switch either way. Each part is
    // looked up separately, so a toggle lacking a mark or a label still shows the rest.
    if (engine::GameObject* mark = FindObject(onMark)) mark->SetActive(isOn);
    if (engine::GameObject* mark = FindObject(offMark)) mark->SetActive(!isOn);
    if (auto* label = FindPart<engine::UILabel>(labelName)) {
        UILocalize::Set(*label, isOn ? TextKey::SettingOn : TextKey::SettingOff, isOn ? onStr : offStr);
    }
}

void SettingView::OnMusicClick() {
    auto& sound = SoundManager::Instance();
    // The click is requested before the switch changes, here and in OnSoundClick, so turning the
    // sound off still asks for its click while the sound is on.
    sound.PlayButtonClickMusic();
    sound.ChangeMusicState();
    ShowToggle(MUSIC_ON, MUSIC_OFF, MUSIC_LABEL, sound.MusicIsOpen());
}

void SettingView::OnSoundClick() {
    auto& sound = SoundManager::Instance();
    sound.PlayButtonClickMusic();
    sound.ChangeSoundState();
    ShowToggle(SOUND_ON, SOUND_OFF, SOUND_LABEL, sound.SoundIsOpen());
}

void SettingView::ShowAccessSection(bool shown) {
    // Recorded before the panel is looked up, so the flag changes even when the template has no
    // such panel.
    accessShown_ = shown;
    engine::GameObject* panel = FindObject(ACCESS_PANEL);
    if (!panel) return;
    panel->SetActive(shown);
    // The rows under the section are hidden with it, so nothing behind it takes a tap.
    if (engine::GameObject* content = panel->parent()) {
        for (const auto& owned : content->children()) {
            engine::GameObject* row = owned.get();
            // The panel was switched above, and the header and the close button stay so the window
            // can still be closed from the section.
            if (row == panel || row->name == "Header" || row->name == CLOSE_BUTTON) continue;
            // Going back activates the remaining rows whatever their state was before the section
            // opened.
            row->SetActive(!shown);
        }
    }
    // The labels are read afresh on opening, so they match the current settings.
    if (shown) ShowAccessChoices();
}

void SettingView::ShowAccessChoices() {
    auto& sound = SoundManager::Instance();
    // Writes a whole number with its sign, so 70 becomes "70%".
    auto percent = [this](const char* name, int value) {
        if (auto* label = FindPart<engine::UILabel>(name)) label->text = std::to_string(value) + "%";
    };
    percent(MUSIC_VOLUME_LABEL, sound.MusicVolume());
    percent(SOUND_VOLUME_LABEL, sound.SoundVolume());
    ShowToggle(REDUCED_MOTION_ON, REDUCED_MOTION_OFF, REDUCED_MOTION_LABEL, AccessSettings::ReducedMotion());
    ShowToggle(KEEP_OPEN_ON, KEEP_OPEN_OFF, KEEP_OPEN_LABEL, AccessSettings::KeepWindowsOpen());
    percent(TEXT_SIZE_LABEL, AccessSettings::TextScale());
}

void SettingView::OnAccessClick() {
    SoundManager::Instance().PlayButtonClickMusic();
    ShowAccessSection(true);
}

void SettingView::OnAccessBackClick() {
    SoundManager::Instance().PlayButtonClickMusic();
    ShowAccessSection(false);
}

void SettingView::OnMusicVolumeDown() { StepMusic(-SoundManager::kVolumeStep); }
void SettingView::OnMusicVolumeUp() { StepMusic(SoundManager::kVolumeStep); }
void SettingView::OnSoundVolumeDown() { StepSound(-SoundManager::kVolumeStep); }
void SettingView::OnSoundVolumeUp() { StepSound(SoundManager::kVolumeStep); }

void SettingView::StepMusic(int change) {
    auto& sound = SoundManager::Instance();
    // `change` is signed, so one method serves both buttons. The limits are not checked here, and
    // the label is filled from the value SoundManager reports afterwards.
    sound.SetMusicVolume(sound.MusicVolume() + change);
    sound.PlayButtonClickMusic();
    ShowAccessChoices();
}

void SettingView::StepSound(int change) {
    auto& sound = SoundManager::Instance();
    sound.SetSoundVolume(sound.SoundVolume() + change);
    // The click is heard at the new level, so the player hears what they chose.
    sound.PlayButtonClickMusic();
    ShowAccessChoices();
}

void SettingView::OnReducedMotionClick() {
    SoundManager::Instance().PlayButtonClickMusic();
    // The new value is the opposite of the stored one, not of what the marks show, so the two
    // cannot drift apart.
    AccessSettings::SetReducedMotion(!AccessSettings::ReducedMotion());
    ShowAccessChoices();
}

void SettingView::OnKeepOpenClick() {
    SoundManager::Instance().PlayButtonClickMusic();
    AccessSettings::SetKeepWindowsOpen(!AccessSettings::KeepWindowsOpen());
    ShowAccessChoices();
}

void SettingView::OnTextSizeDown() {
    SoundManager::Instance().PlayButtonClickMusic();
    // The argument gives the direction, -1 for smaller and 1 for larger; the result is what gets
    // stored.
    AccessSettings::SetTextScale(AccessSettings::StepTextScale(-1));
    ShowAccessChoices();
}

void SettingView::OnTextSizeUp() {
    SoundManager::Instance().PlayButtonClickMusic();
    AccessSettings::SetTextScale(AccessSettings::StepTextScale(1));
    ShowAccessChoices();
}

void SettingView::OnEmailSubmit(const std::string& value) {
    // Submitting an empty field changes nothing: the stored address stays, and no hint is shown.
    if (value.empty()) return;
    auto& prefs = LocalPrefsManager::Instance();
    if (IsValidEmail(value)) {
        prefs.SetEmailAddress(value);
        return;
    }
    HintHelper::ShowHintView(HintStr::EmailInvalid);
    // Puts the last stored address back, so a refused text does not stay in the field looking as
    // if it had been saved.
    if (auto* email = FindPart<engine::UIInput>(EMAIL_INPUT)) email->SetValue(prefs.EmailAddress());
}

void SettingView::OnSubmitClick() {
    // Goes up before the code is even read, so the three outcomes (empty code, success and
    // failure) must each close it. A new early return here needs the same call.
    GameUIUtils::ShowWindow(WindowID::WaitingView);
    auto* input = FindPart<engine::UIInput>(INVITE_CODE_INPUT);
    // A template without the input is treated like an empty code.
    const std::string code = input ? input->value() : std::string();
    if (code.empty()) {
        GameUIUtils::CloseWindow(WindowID::WaitingView);
        HintHelper::ShowHintView(HintStr::InputInvitationCodeFail);
        return;
    }
    // The reply can come after the window has closed, so the callback holds the view weakly and
    // carries its own copy of the code.
    engine::WeakRef<SettingView> self(this);
    Client::InvitationCodeSync(
        code,
        [self, code](const RequestOutput&) {
            GameUIUtils::CloseWindow(WindowID::WaitingView);
            // Stored before the view is tested, so an accepted code is kept even when there is no
            // window left to lock.
            LocalPrefsManager::Instance().SetSubmitInviteCode(code);
            // The window may have been closed while the request was out; the stored code locks it next time.
            if (SettingView* view = self.get()) view->LockInviteCode(code);
            HintHelper::ShowHintView(HintStr::InputInvitationCodeSuccess);
            // The code may change what kind of user this is; ask again once the server has applied it.
            MainDispatcher::Enqueue(NetworkDataManager::GetUserType());
        },
        [](const NetworkError&) {
            // Nothing is stored and the field stays open, so the player can correct the code and
            // submit again.
            GameUIUtils::CloseWindow(WindowID::WaitingView);
            HintHelper::ShowHintView(HintStr::InputInvitationCodeFail);
        });
}

void SettingView::LockInviteCode(const std::string& code) {
    // Called from Refresh for a stored code and from the reply for a new one; running it twice
    // with the same code gives the same result.
    if (engine::GameObject* object = FindObject(INVITE_CODE_INPUT)) {
        if (auto* input = object->GetComponent<engine::UIInput>()) {
            // Editing is ended before the value is set, so the keyboard focus does not stay in a
            // field that is about to stop taking taps.
            if (input->isSelected()) engine::UIEventSystem::Select(nullptr);
            input->SetValue(code);
        }
        // With the collider off the field takes no taps, but it stays visible and shows the
        // accepted code.
        if (auto* area = object->GetComponent<engine::BoxCollider>()) area->enabled = false;
    }
    if (engine::GameObject* submit = FindObject(SUBMIT_BUTTON)) {
        // The same shader name as CustomUISprite::GRAY_SHADER; it marks the button as used.
        if (auto* sprite = submit->GetComponent<engine::UISprite>()) sprite->material = "Custom/Gray";
    }
}
