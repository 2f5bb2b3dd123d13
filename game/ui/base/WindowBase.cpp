/*
 * Carries a window from its template settings through creation, shows and closing. Waking builds
 * the name index, calls the creation hook and joins the message bus. Each show raises a serial,
 * cancels a close fade still running and picks the first-show or re-show hook. A close keeps the
 * serial it started with, so an ending that arrives after a newer show sees a different number and
 * stops.
 */
#include "game/ui/base/WindowBase.h"

#include "engine/ui/widgets/UIButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/IntegerRead.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/tween/TweenAlpha.h"
#include "game/ui/base/WindowAnimation.h"
#include "game/ui/screen/FullScreenTransform.h"

#include <map>

using engine::GameObject;

namespace {

// Depth first, with a parent written before its children, so a child named like the root replaces
// the root in the index.
void IndexObjects(GameObject& object, std::map<std::string, GameObject*>& index) {
    index[object.name] = &object;
    for (const auto& child : object.children()) IndexObjects(*child, index);
}

// Accepts a number or a name: an integer that converts to int is cast directly, while a string
// such as "Fixed" is looked up in `names`. A missing key silently keeps the value already in
// `out`; anything else is reported and keeps it too.
template <typename E>
void ReadEnum(engine::MemberReader& props, const char* key, const std::map<std::string, E>& names, E& out,
              engine::TemplateContext& ctx) {
    const nlohmann::json* found = props.Get(key);
    if (!found) return;
    const auto& value = *found;
    if (value.is_number_integer()) {
        if (const auto number = engine::IntegerFromJson<int>(value)) {
            out = static_cast<E>(*number);
            return;
        }
    }
    if (value.is_string()) {
        auto it = names.find(value.get<std::string>());
        if (it != names.end()) {
            out = it->second;
            return;
        }
    }
    ctx.Error(std::string("unknown ") + key + " " + value.dump());
}

}  // namespace

void WindowBase::ReadWindowSettings(WindowBase& window, engine::MemberReader& props, engine::TemplateContext& ctx) {
    // Follows the same rule as ReadEnum, except that names are resolved by WindowIDFromName. After
    // an error the ID stays as it was.
    if (const nlohmann::json* found = props.Get("_WindowID")) {
        const auto& id = *found;
        const auto number = id.is_number_integer() ? engine::IntegerFromJson<int>(id) : std::nullopt;
        if (number) {
            window._WindowID = static_cast<WindowID>(*number);
        } else if (auto parsed = id.is_string() ? WindowIDFromName(id.get<std::string>()) : std::nullopt) {
            window._WindowID = *parsed;
        } else {
            ctx.Error("unknown _WindowID " + id.dump());
        }
    }
    props.Read("OpenWindowAnima", window.OpenWindowAnima);
    props.Read("CloseWindowAnima", window.CloseWindowAnima);
    static const std::map<std::string, UIWindowType> types = {
        {"Normal", UIWindowType::Normal}, {"Fixed", UIWindowType::Fixed}, {"PopUp", UIWindowType::PopUp}};
    static const std::map<std::string, UIWindowColliderMode> colliders = {
        {"None", UIWindowColliderMode::None}, {"Normal", UIWindowColliderMode::Normal}, {"WithBg", UIWindowColliderMode::WithBg}};
    ReadEnum(props, "_WindowType", types, window._WindowType, ctx);
    ReadEnum(props, "_ColliderMode", colliders, window._ColliderMode, ctx);
}

GameObject* WindowBase::FindObject(const std::string& name) const {
    auto it = allObjects.find(name);
    return it == allObjects.end() ? nullptr : it->second;
}

void WindowBase::BindClick(const std::string& name, std::function<void()> action) {
    if (auto* button = FindPart<engine::UIButton>(name)) button->onClick.push_back(std::move(action));
}

// The index is a snapshot of the tree at this moment; objects added later are not found until this
// runs again.
void WindowBase::InitWindowCoreData() {
    windowData_.windowType = _WindowType;
    windowData_.colliderMode = _ColliderMode;
    allObjects.clear();
    IndexObjects(gameObject(), allObjects);
}

void WindowBase::InitWindowOnAwake() {
    InitWindowCoreData();
    // Needs the index built just above. The component is added only when the mask does not already
    // carry one.
    if (GameObject* mask = FindObject(MASK); mask && !mask->GetComponent<FullScreenTransform>()) {
        mask->AddComponent<FullScreenTransform>();
    }
    // Comes after the indexing because concrete windows look up their objects by name in this
    // hook.
    OnCreatWindow();
    RegisterMessages();
}

// Registering and removing both build their delegate here, so both name the same object and
// method.
Message::MessageDelegate WindowBase::Listener() {
    return Message::MessageDelegate::Bind<WindowBase>(this, &WindowBase::HandleMessage);
}

// Called on waking and again on every show; the flag makes the repeated call a no-op, so no name
// is subscribed twice.
void WindowBase::RegisterMessages() {
    if (registered_) return;
    registered_ = true;
    // The window names its messages once; a re-show after a hide subscribes the same list again.
    if (!messagesCollected_) {
        messagesCollected_ = true;
        AddMessage();
    }
    for (auto name : notifyList) Message::MessageManager::Instance().RegisterMessage(name, Listener());
}

void WindowBase::RemoveMessages() {
    if (!registered_) return;
    registered_ = false;
    // Avoids calling Instance() when no manager exists.
    if (!Message::MessageManager::HasInstance()) return;
    for (auto name : notifyList) Message::MessageManager::Instance().RemoveMessageListener(name, Listener());
}

void WindowBase::Update() {
    if (isInitDone && gameObject().activeInHierarchy()) OnWindowUpdate();
}

void WindowBase::OnDestroy() {
    RemoveMessages();
    StopAllRoutines();
}

// The serial goes up first, which makes every ending left from an earlier close stale. The bus is
// joined again because ending a close leaves it. isInitDone is set before the hook, so a show
// requested from inside OnShowWindow already counts as a re-show.
void WindowBase::RealShowWindow(ContextPtr baseWindowContextData) {
    ++showSerial_;
    CancelCloseFade();
    RegisterMessages();
    if (!isInitDone) {
        isInitDone = true;
        OnShowWindow(std::move(baseWindowContextData));
    } else {
        OnWindowHideShow(std::move(baseWindowContextData));
    }
    ShowOpenWindowAnima();
}

void WindowBase::ShowOpenWindowAnima() {
    if (!OpenWindowAnima) return;
    if (auto* animation = gameObject().GetComponent<WindowAnimation>()) animation->PlayOpenWindowAnim(animation->models);
}

engine::UIPanel* WindowBase::WindowPanel() {
    if (engine::UIPanel* own = originPanel.get()) return own;
    return gameObject().GetComponent<engine::UIPanel>();
}

// The handlers are cleared first so that the abandoned close cannot end the window's life. The
// panel may have been caught half faded, say at 0.4, so its alpha is put back to 1.
void WindowBase::CancelCloseFade() {
    engine::TweenAlpha* fade = closeFade_.get();
    if (!fade) return;
    fade->ClearOnFinished();
    fade->enabled = false;
    GameObject::Destroy(*fade);
    closeFade_.reset();
    if (engine::UIPanel* panel = WindowPanel()) panel->alpha = 1;
}

// A close begun at serial 1 does nothing once a re-show has raised it to 2. The weak reference
// covers a window that is already gone. The window's own end of life runs before `finishAction`.
WindowAction WindowBase::EndOfLifeAction(bool destory, WindowAction finishAction) {
    engine::WeakRef<WindowBase> self(this);
    const unsigned serial = showSerial_;
    return [self, serial, destory, finishAction] {
        WindowBase* window = self.get();
        if (!window || window->showSerial_ != serial) return;
        window->DestroyWindow(destory);
        if (finishAction) finishAction();
    };
}

void WindowBase::ShowCloseWindowAnima(bool destory, WindowAction finishAction) {
    // Without the fade everything happens before this call returns, including `finishAction`.
    if (!CloseWindowAnima) {
        DestroyWindow(destory);
        if (finishAction) finishAction();
        return;
    }
    // Fade the whole window from 1 to 0: the tween runs from its end back to its start.
    auto* fade = gameObject().GetComponent<engine::TweenAlpha>();
    if (!fade) fade = &gameObject().AddComponent<engine::TweenAlpha>();
    closeFade_ = fade;
    // A tween already on the window may carry handlers and settings from other use, so each one
    // the fade depends on is set again.
    fade->ClearOnFinished();
    fade->style = engine::UITweener::Style::Once;
    fade->method = engine::UITweener::Method::Linear;
    fade->animationCurve = engine::AnimationCurve::Linear();
    fade->delay = 0;
    fade->from = 0;
    fade->to = 1;
    fade->duration = CLOSE_FADE_SECONDS;
    // Factor 1 stands at `to`, alpha 1. Played back linearly over 0.2 s, alpha is 0.5 after 0.1 s
    // and 0 at the end.
    fade->SetTweenFactor(1);
    const WindowAction endOfLife = EndOfLifeAction(destory, finishAction);
    engine::WeakRef<WindowBase> self(this);
    fade->AddOnFinished(
        [self, endOfLife] {
            WindowBase* window = self.get();
            if (!window) return;
            // Alpha returns to 1 so that a hidden window is visible at its next show. The fade is
            // dropped before the ending runs, so a show started from there finds nothing to
            // cancel.
            if (engine::UIPanel* panel = window->WindowPanel()) panel->alpha = 1;
            if (engine::TweenAlpha* tween = window->closeFade_.get()) GameObject::Destroy(*tween);
            window->closeFade_.reset();
            endOfLife();
        },
        true);
    fade->PlayReverse();

    if (auto* animation = gameObject().GetComponent<WindowAnimation>()) {
        // Each close adds one more entry to the list; those from before a re-show fail the serial
        // check.
        animation->CloseAnimFinishCallBack(endOfLife);
        animation->PlayOpenWindowAnim(animation->_CloseWindowModels);
    }
}

// Hiding passes false and skips the hook; the flag keeps the hook to one run over repeated
// destroys. The window's object is not destroyed here.
void WindowBase::DestroyWindow(bool destory) {
    if (destory && !destroyHookRun_) {
        destroyHookRun_ = true;
        OnDestroyWindow();
    }
    RemoveMessages();
    StopAllRoutines();
}
