/*
 * Runs the lucky wheel from the click to the reward window. The handler picks the slot before
 * anything moves, and the wheel's turn only shows that result. A spin goes from a click handler
 * through StartSpin, TurnTheWheel and OnTurnDone to the FinishSpin routine, which refreshes the
 * buttons and opens the reward. The isSpinning flag is set at the start of that path and cleared
 * at its end, and it blocks further spins and closing in between. Each show makes a new handler
 * and lays the slots out again.
 */
#include "game/features/turntable/TurnTableView.h"

#include "game/ui/localization/TextKey.h"
#include "game/ui/localization/UILocalize.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Color.h"
#include "engine/ui/Templates.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/anim/Animation.h"
#include "engine/ui/tween/Motion.h"
#include "engine/ui/tween/TweenRotation.h"
#include "engine/ui/widgets/UIButton.h"
#include "game/ads/VideoHelper.h"
#include "game/analytics/UmengHelper.h"
#include "game/core/Debugger.h"
#include "game/features/reward/RewardModel.h"
#include "game/features/reward/RewardText.h"
#include "game/runtime/sound/SoundManager.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/screen/CustomUISprite.h"
#include "game/ui/smallwindows/HintHelper.h"
#include "game/ui/smallwindows/HintStr.h"
#include "game/ui/localization/TableText.h"

#include <algorithm>
#include <cmath>

using engine::GameObject;

namespace {

// Replaces the first occurrence only, and returns the text unchanged when the slot is not in it.
std::string Replace(std::string text, const char* slot, const std::string& value) {
    const auto at = text.find(slot);
    if (at != std::string::npos) text.replace(at, std::string(slot).size(), value);
    return text;
}

template <typename T>
T* PartOf(GameObject& item, const char* child) {
    GameObject* object = item.FindInChildren(child);
    return object ? object->GetComponent<T>() : nullptr;
}

void PlayButtonSound() {
    if (SoundManager::HasInstance()) SoundManager::Instance().PlayButtonClickMusic();
}

}  // namespace

std::string TurnTableView::SlotText(const LuckyWheelCSVAutoModel& row) {
    switch (row.LuckyWheelRewardType()) {
        // Dividing by 60.0 keeps the fraction: a wheel_reward_num of 90 fills in 1.5, where whole
        // number division would give 1.
        case RewardType::TimeInstantMoney: return Replace(TIME_FORMAT, "{0}", RewardText::PlainDecimal(row.wheel_reward_num / 60.0));
        case RewardType::Cash:
        case RewardType::FoodBox: return "x" + RewardText::PlainDecimal(row.wheel_reward_num);
        default: return {};
    }
}

const char* TurnTableView::SlotSprite(RewardType type) {
    switch (type) {
        case RewardType::Cash: return "turntableCash";
        case RewardType::TimeInstantMoney: return "turntableclock";
        case RewardType::FoodBox: return "FoodBox";  // the box the board shows, not a plate
        // Callers take null as "no picture for this type" and leave the sprite name of the
        // template as it is.
        default: return nullptr;
    }
}

void TurnTableView::ShowSlotIcon(engine::UISprite& icon, const char* sprite, float side) {
    icon.spriteName = sprite;
    // Going back to the picture's own size first means repeated calls do not scale an already
    // scaled icon. For example, a 200 by 100 picture with a side of 50 gets the scale 0.25 and
    // ends up 50 by 25.
    icon.MakePixelPerfect();
    const int longest = std::max(icon.width, icon.height);
    // A size of zero would make the division below fail, so such an icon is left as it is.
    if (longest <= 0 || static_cast<float>(longest) == side) return;
    const float scale = side / static_cast<float>(longest);
    icon.width = static_cast<int>(std::lround(static_cast<float>(icon.width) * scale));
    icon.height = static_cast<int>(std::lround(static_cast<float>(icon.height) * scale));
}

void TurnTableView::OnShowWindow(ContextPtr) {
    // The handler has to exist before the calls below, since the slots, the remaining count and
    // the buttons are all read from it.
    handler = std::make_unique<TurnTableHandler>();
    isSpinning = false;
    LayoutSlots();
    RefreshRemain();
    engine::WeakRef<TurnTableView> self(this);
    auto bind = [this, self](const char* name, void (TurnTableView::*action)()) {
        auto* button = FindPart<engine::UIButton>(name);
        if (!button) return;
        // The window can be shown more than once, so old handlers are removed first; two spin
        // handlers on one button would both run on a click.
        button->onClick.clear();
        button->onClick.push_back([self, action] {
            if (TurnTableView* view = self.get()) (view->*action)();
        });
    };
    bind(CLOSE_BUTTON, &TurnTableView::OnCloseClick);
    bind(NORMAL_BUTTON, &TurnTableView::OnNormalSpinClick);
    bind(VIDEO_BUTTON, &TurnTableView::OnVideoSpinClick);
    if (auto* info = FindPart<engine::UIButton>(INFO_BUTTON)) {
        info->onClick.clear();
        info->onClick.push_back([] { GameUIUtils::ShowWindow(WindowID::TurnTableInfoView); });
    }
    RefreshButtons();
}

void TurnTableView::LayoutSlots() {
    GameObject* parent = FindObject(SLOTS);
    if (!parent) {
        Debugger::LogError("TurnTableView has no '" + std::string(SLOTS) + "' object");
        return;
    }
    for (auto& old : slots) {
        if (GameObject* object = old.get()) GameObject::Destroy(*object);
    }
    slots.clear();
    // The wheel goes back to zero because the slot angles and the target rotation are counted from
    // there.
    if (GameObject* wheel = FindObject(WHEEL)) wheel->transform().localEulerAngles = {};
    const auto& rows = handler->Rows();
    const int count = static_cast<int>(rows.size());
    const int step = TurnTableHandler::SlotStep(count);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        GameObject* slot = engine::Templates::Instantiate(SLOT_TEMPLATE, parent);
        if (!slot) return;  // logged by the template reader
        slot->name = "Slot" + std::to_string(rows[i].wheel_reward_id);
        // The first row sits one step round, not at zero. With eight rows and a step of 45, the
        // slots stand at 45, 90 and so on up to 360. TargetRotation has to follow the same
        // numbering, or the wheel would stop on a slot other than the one rewarded.
        slot->transform().localEulerAngles = {0, 0, static_cast<float>(step * static_cast<int>(i + 1))};
        FillSlot(*slot, rows[i], i, count);
        slots.emplace_back(slot);
    }
}

void TurnTableView::FillSlot(GameObject& slot, const LuckyWheelCSVAutoModel& row, std::size_t index, int count) {
    // The slice is a radial fill starting at the slot's own twelve o'clock: half of it is turned
    // back so the slice is centred on the slot.
    if (GameObject* sliceObject = slot.FindInChildren("Slice")) {
        sliceObject->transform().localEulerAngles = {0, 0, 180.0f / static_cast<float>(count)};
        if (auto* slice = sliceObject->GetComponent<engine::UISprite>()) {
            // With eight slots each slice fills 0.125 of the circle and is turned by 22.5 degrees,
            // half its width. The count is at least 1 here, as this is called once per existing
            // row. The colours alternate by row index, so they alternate all the way round only
            // when the count is even.
            slice->fillAmount = 1.0f / static_cast<float>(count);
            if (auto color = engine::Color::FromHex(SLOT_COLORS[index % 2])) slice->color = *color;
        }
    }
    // The software renderer draws a picture turned by exactly a quarter turn unturned; a tenth
    // of a degree, invisible, keeps the slots at 90 and 270 degrees readable.
    for (const char* part : {"Icon", "Num", "Desc"}) {
        if (GameObject* object = slot.FindInChildren(part)) object->transform().localEulerAngles = {0, 0, 0.1f};
    }
    if (auto* icon = PartOf<engine::UISprite>(slot, "Icon")) {
        if (const char* sprite = SlotSprite(row.LuckyWheelRewardType())) ShowSlotIcon(*icon, sprite, SLOT_ICON_SIDE);
        else icon->MakePixelPerfect();
    }
    if (auto* num = PartOf<engine::UILabel>(slot, "Num")) num->text = SlotText(row);
    if (auto* desc = PartOf<engine::UILabel>(slot, "Desc"))
        TableText::Set(*desc, "LuckyWheel", "reward_desc", row.wheel_reward_id, row.reward_desc);
}

void TurnTableView::RefreshRemain() {
    if (auto* label = FindPart<engine::UILabel>(REMAIN_LABEL)) {
        UILocalize::Set(*label, TextKey::SpinRemainingTimes, std::string(REMAIN_FORMAT), {std::to_string(handler->LeftTimes())});
    }
}

void TurnTableView::RefreshButtons() {
    // One of the two buttons is shown at a time. The normal one turns grey when no spins are left
    // but stays active, so its click handler has to check the count itself.
    const bool video = handler->IsVideo();
    if (GameObject* normal = FindObject(NORMAL_BUTTON)) {
        normal->SetActive(!video);
        const bool spent = handler->LeftTimes() <= 0;
        if (auto* sprite = normal->GetComponent<CustomUISprite>()) {
            if (spent) sprite->SetGray();
            else sprite->SetNormal();
        }
        if (GameObject* found = normal->FindInChildren(BUTTON_LABEL)) {
            if (auto* label = found->GetComponent<engine::UILabel>()) UILocalize::ShowNotYet(*label, spent);
        }
    }
    if (GameObject* videoButton = FindObject(VIDEO_BUTTON)) videoButton->SetActive(video);
}

bool TurnTableView::CanStartSpin() const {
    if (isSpinning || handler->LeftTimes() <= 0) return false;
    // Spins are left but no prize can be picked, so the player gets a hint. This makes the check
    // visible on screen; call it only in answer to a click.
    if (!handler->CanPick()) {
        HintHelper::ShowHintView(NO_PRIZE_HINT);
        return false;
    }
    return true;
}

void TurnTableView::OnNormalSpinClick() {
    // Checked before the sound as well as in CanStartSpin, so a click that cannot do anything
    // stays silent.
    if (isSpinning || handler->LeftTimes() <= 0) return;
    PlayButtonSound();
    if (!CanStartSpin()) return;
    StartSpin(false);
}

void TurnTableView::OnVideoSpinClick() {
    if (isSpinning || handler->LeftTimes() <= 0) return;
    PlayButtonSound();
    if (!CanStartSpin()) return;
    UmengHelper::ReportVideoClick(UmengEventName::spin);
    engine::WeakRef<TurnTableView> self(this);
    // The callback may run after the window has gone, so it holds a weak reference. It also checks
    // isSpinning again, because the flag is not set while the video plays. The video is reported
    // as shown even when no spin follows.
    VideoHelper::PlayVideoAd(
        [self](const std::string&) {
            UmengHelper::ReportVideoShow(UmengEventName::spin);
            TurnTableView* view = self.get();
            if (view && !view->isSpinning) view->StartSpin(true);
        },
        [] { HintHelper::ShowHintView(HintStr::NoVideoStr); }, ShowAdPlace::Spin);
}

void TurnTableView::StartSpin(bool fromVideo) {
    // On success the flag stays set until FinishSpin ends. Without a result there is no turn to
    // clear it, so it is cleared here; otherwise the window could neither spin nor close.
    isSpinning = true;
    const std::optional<int> result = handler->SpinAndGetResult();
    if (!result) {
        isSpinning = false;
        return;
    }
    TurnTheWheel(*result, fromVideo);
}

void TurnTableView::TurnTheWheel(int result, bool fromVideo) {
    const bool calm = engine::Motion::reduced();
    if (GameObject* root = FindObject(WHEEL_ROOT); root && !calm) {
        if (auto* animation = root->GetComponent<engine::Animation>()) animation->Play(SPIN_CLIP);
    }
    GameObject* wheel = FindObject(WHEEL);
    // The slot is already picked, so without a wheel object the turn is skipped and the reward
    // still follows.
    if (!wheel) {
        OnTurnDone(result, fromVideo);
        return;
    }
    const int count = static_cast<int>(handler->Rows().size());
    const float target = static_cast<float>(TurnTableHandler::TargetRotation(count, result));
    // Reduced motion: a short turn onto the same slot instead of the long spin.
    const engine::Vector3 from = calm ? engine::Vector3{0, 0, target + CALM_TURN_DEGREES} : engine::Vector3{};
    // Every spin starts from a fixed angle, not from where the last one stopped: zero for the long
    // spin, or CALM_TURN_DEGREES before the target with reduced motion. Both end at the same
    // target.
    wheel->transform().localEulerAngles = from;
    auto& tween = engine::TweenRotation::Begin(*wheel, calm ? engine::Motion::kQuickSeconds : TURN_SECONDS, {0, 0, target});
    tween.from = from;
    tween.method = engine::UITweener::Method::EaseInOut;
    engine::WeakRef<TurnTableView> self(this);
    engine::WeakRef<engine::TweenRotation> turning(&tween);
    // The tween and the window may each be gone by the time the turn ends, so both are held
    // weakly. The result and fromVideo are copied into the callback.
    tween.SetOnFinished([self, turning, result, fromVideo] {
        if (engine::TweenRotation* t = turning.get()) t->enabled = false;
        if (TurnTableView* view = self.get()) view->OnTurnDone(result, fromVideo);
    });
}

void TurnTableView::OnTurnDone(int result, bool fromVideo) {
    float wait = 0;
    if (GameObject* root = FindObject(WHEEL_ROOT); root && !engine::Motion::reduced()) {
        if (auto* animation = root->GetComponent<engine::Animation>()) {
            animation->Play(STOP_CLIP);
            // The reward opens one second before the stop clip ends: a clip of 3 seconds waits 2,
            // and one of a second or less does not wait.
            wait = std::max(0.0f, animation->GetClipLength(STOP_CLIP) - 1.0f);
        }
    }
    StartRoutine(FinishSpin(result, fromVideo, wait));
}

engine::Routine TurnTableView::FinishSpin(int result, bool fromVideo, float wait) {
    if (SoundManager::HasInstance()) SoundManager::Instance().PlaySpinDoneMusic();
    co_await engine::WaitForSeconds{wait};
    // The count and the buttons change only after the wheel has stopped and the wait is over, so
    // they do not run ahead of the turn.
    RefreshButtons();
    RefreshRemain();
    if (const auto row = handler->GetTurnTableReward(result)) {
        auto model = std::make_shared<RewardModel>(RewardFrom::Spin, row->LuckyWheelRewardType(), fromVideo);
        model->RewardNum = row->wheel_reward_num;
        model->RewardId = row->reward_id;
        GameUIUtils::ShowWindow(WindowID::RewardView, std::move(model));
    } else {
        Debugger::LogError("lucky wheel: no row for slot " + std::to_string(result));
    }
    // Cleared on both paths, so a slot without a row logs an error but does not leave the window
    // locked.
    isSpinning = false;
}

void TurnTableView::OnCloseClick() {
    // The reward is given at the end of the turn by this window's own routine, so closing has to
    // wait until then.
    if (isSpinning) return;
    GameUIUtils::CloseWindow(WindowID::TurnTableView);
}
