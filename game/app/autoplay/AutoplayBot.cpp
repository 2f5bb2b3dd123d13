#include "game/app/autoplay/AutoplayBot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIEventSystem.h"
#include "game/features/Feature.h"
#include "game/features/bot/BotHand.h"
#include "game/features/bot/BotReach.h"
#include "game/registry/InstanceManager.h"
#include "game/ui/base/UIWindowBase.h"
#include "game/ui/manager/UICenterMasterManager.h"
#include "game/ui/manager/UIResourceDefine.h"

#include <algorithm>
#include <array>

using engine::GameObject;
using engine::Vector3;

namespace {

// Windows that are not dialogs to answer: the screens themselves, toasts that close on their
// own, and overlays that go away when their work is done. Features name their own overlays.
constexpr std::array<WindowID, 6> kNotDialogs = {WindowID::Loading,          WindowID::MainView,       WindowID::HintView,
                                                 WindowID::CurrencyAnimView, WindowID::NetLoadingView, WindowID::WaitingView};
// The buttons that answer a dialog, in order of preference.
constexpr std::array<const char*, 4> kDialogButtons = {"ClaimBtn", "CloseBtn", "ConfirmBtn", "OkBtn"};
// The buttons that accept a dialog's video offer (claim with a video, double for a video).
constexpr std::array<const char*, 2> kVideoButtons = {"VideoBtn", "DoubleBtn"};

UICenterMasterManager* Windows() {
    return UICenterMasterManager::HasInstance() ? &UICenterMasterManager::Instance() : nullptr;
}

// The first of `names` shown in `window` that a touch reaches.
template <std::size_t N>
std::optional<Vector3> ButtonPoint(UIWindowBase& window, const std::array<const char*, N>& names) {
    for (const char* name : names) {
        GameObject* button = BotReach::FindActiveNamed(window.gameObject(), name);
        if (!button) continue;
        if (auto point = BotReach::TouchPoint(*button)) return point;
    }
    return std::nullopt;
}

BotChoices& ChoicesStore() {
    static BotChoices choices;
    return choices;
}

}  // namespace

AutoplayBot& AutoplayBot::Create() {
    GameObject& object = GameObject::Create("Autoplay");
    GameObject::DontDestroyOnLoad(object);
    return object.AddComponent<AutoplayBot>();
}

AutoplayBot* AutoplayBot::Current() { return current_.get(); }

void AutoplayBot::SetChoices(Choices choices) { ChoicesStore() = std::move(choices); }

const AutoplayBot::Choices& AutoplayBot::choices() { return ChoicesStore(); }

void AutoplayBot::Start() {
    current_ = this;
    skills_ = Features::MakeSkills();
    lastClaimVisit_ = engine::Time::time();
    StartRoutine(Play());
}

void AutoplayBot::OnDestroy() {
    if (current_.get() == this) current_.reset();
}

engine::Routine AutoplayBot::Play() {
    while (true) {
        co_await engine::WaitForSeconds{ActionInterval};
        if (engine::UIEventSystem::pressedObject()) continue;  // someone else's finger is down
        co_await Act();
    }
}

engine::Routine AutoplayBot::Act() {
    UICenterMasterManager* windows = Windows();
    if (!windows || !InstanceManager::HasInstance() || !InstanceManager::Instance().FoodDataManager()) co_return;

    // A dialog first: nothing behind it can be touched.
    BotMove move = BotMove::Pass();
    if (UIWindowBase* dialog = TopDialog()) move = AnswerDialog(*dialog);
    if (move.passes()) {
        UIWindowBase* mainView = windows->ShownWindow(WindowID::MainView);
        if (!mainView || !mainView->gameObject().activeInHierarchy()) co_return;
        move = Ask(BotStep::Collect, *mainView);
        if (move.passes()) move = Ask(BotStep::TimedReward, *mainView);
        // Claims interrupt the board now and then, also while there is always something to merge or buy.
        if (move.passes()) move = OpenClaims(*mainView, ClaimInterval);
        if (move.passes()) move = Ask(BotStep::Merge, *mainView);
        if (move.passes()) move = Ask(BotStep::Buy, *mainView);
        if (move.passes()) move = Ask(BotStep::Fill, *mainView);
        // Nothing to do on the board: claims waiting behind their buttons.
        if (move.passes()) move = OpenClaims(*mainView, IdleVisitGap);
    }
    if (move.kind != BotMove::Kind::Touch) co_return;
    // One gesture per branch: a routine awaited straight from its call.
    const BotMove m = move;
    if (m.to) co_await BotHand::Drag(m.from, *m.to);
    else co_await BotHand::Tap(m.from);
}

BotMove AutoplayBot::AnswerDialog(UIWindowBase& dialog) {
    const double now = engine::Time::time();
    if (seenDialog_.get() != &dialog) {
        seenDialog_ = &dialog;
        seenDialogSince_ = now;
        watchOffer_ = choices().watchVideo && choices().watchVideo();
        return BotMove::Hold();
    }
    if (now - seenDialogSince_ < DialogReadSeconds) return BotMove::Hold();
    // One answer per dialog: a closing dialog is left to close rather than tapped again.
    if (answeredDialog_.get() == &dialog && now - answeredAt_ < DialogAnswerPatience) return BotMove::Hold();
    // The feature windows first get their work done: claims, a purchase, a spin.
    BotContext bot = Context();
    for (const auto& skill : skills_) {
        BotMove move = skill->WorkWindow(dialog, bot);
        if (move.passes()) continue;
        if (move.forgetsAnswer) answeredDialog_.reset();
        return move;
    }
    std::optional<Vector3> answer;
    if (watchOffer_) {
        if ((answer = ButtonPoint(dialog, kVideoButtons))) {
            watchOffer_ = false;
            ++tally_.videoTaps;
        }
    }
    if (!answer && (answer = ButtonPoint(dialog, kDialogButtons))) ++tally_.dialogTaps;
    // No answer button: board touches still reach the board if the dialog lets them.
    if (!answer) return BotMove::Pass();
    answeredDialog_ = &dialog;
    answeredAt_ = now;
    return BotMove::Tap(*answer);
}

BotMove AutoplayBot::Ask(BotStep step, UIWindowBase& mainView) {
    BotContext bot = Context();
    for (const auto& skill : skills_) {
        if (BotMove move = skill->Play(step, mainView, bot); !move.passes()) return move;
    }
    return BotMove::Pass();
}

BotMove AutoplayBot::OpenClaims(UIWindowBase& mainView, double gap) {
    if (!choices().claims || skills_.empty()) return BotMove::Pass();
    // Taking turns: the skills after the one visited last come first, so that a long run of
    // claims of one feature does not keep another's waiting.
    const auto last = std::find_if(skills_.begin(), skills_.end(), [&](const auto& s) { return s.get() == lastClaimSkill_; });
    const std::size_t start = last == skills_.end() ? 0 : static_cast<std::size_t>(last - skills_.begin()) + 1;
    for (std::size_t i = 0; i < skills_.size(); ++i) {
        BotSkill& skill = *skills_[(start + i) % skills_.size()];
        const char* button = skill.WaitingClaim(mainView);
        if (!button) continue;
        if (auto point = BotReach::VisitButton(mainView, button, gap, lastClaimVisit_)) {
            lastClaimSkill_ = &skill;
            return BotMove::Tap(*point);
        }
    }
    return BotMove::Pass();
}

UIWindowBase* AutoplayBot::TopDialog() const {
    UICenterMasterManager* windows = Windows();
    if (!windows) return nullptr;
    UIWindowBase* top = nullptr;
    for (const auto& [id, path] : UIResourceDefine::windowPrefabPath()) {
        if (std::find(kNotDialogs.begin(), kNotDialogs.end(), id) != kNotDialogs.end()) continue;
        if (std::any_of(skills_.begin(), skills_.end(), [id = id](const auto& s) { return s->IsOverlay(id); })) continue;
        UIWindowBase* window = windows->ShownWindow(id);
        if (!window || !window->gameObject().activeInHierarchy()) continue;
        if (!top || window->MinDepth() > top->MinDepth()) top = window;
    }
    return top;
}
