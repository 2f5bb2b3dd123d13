#pragma once
// Base of every window of the game. Its settings come from the window template (ID, layer,
// collider mode, open and close animations); it indexes the window's objects by name, keeps
// the window's bus subscriptions for its lifetime, tells a first show from later re-shows, and
// fades the window out (0.2 s) before it is hidden or destroyed.
//
// A concrete window registers its type name for templates:
//   WindowBase::RegisterWindowType<LoadingView>("LoadingView");
// and its template's root carries { "type": "LoadingView", "_WindowID": "Loading",
//   "_WindowType": "Normal", "_ColliderMode": "None", "OpenWindowAnima": false, "CloseWindowAnima": true }.
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Templates.h"
#include "game/core/message/MessageManager.h"
#include "game/ui/base/UIWindowBase.h"
#include "game/ui/windowdata/UIWindowColliderMode.h"
#include "game/ui/windowdata/UIWindowType.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class TweenAlpha;
}

class WindowBase : public UIWindowBase {
public:
    // Name of the object stretched to the full screen.
    static constexpr const char* MASK = "Mask";
    // Length of the close fade.
    static constexpr float CLOSE_FADE_SECONDS = 0.2f;

    WindowID _WindowID = WindowID::Invaild;
    bool OpenWindowAnima = false;
    bool CloseWindowAnima = true;
    UIWindowType _WindowType = UIWindowType::Normal;
    UIWindowColliderMode _ColliderMode = UIWindowColliderMode::None;
    // The window has been shown once.
    bool isInitDone = false;
    // Bus messages the window listens to (filled by AddMessage).
    std::vector<Message::MessageName> notifyList;
    // Every object of the window's tree by name (a later object of the same name wins).
    std::map<std::string, engine::GameObject*> allObjects;

    // The object of that name in the window, or null.
    engine::GameObject* FindObject(const std::string& name) const;
    // The T on the object of that name, or null.
    template <typename T>
    T* FindPart(const std::string& name) const {
        engine::GameObject* object = FindObject(name);
        return object ? object->template GetComponent<T>() : nullptr;
    }
    // Adds `action` to the clicks of the button of that name; nothing when there is none.
    void BindClick(const std::string& name, std::function<void()> action);

    // Hooks for concrete windows.
    virtual void OnCreatWindow() {}
    virtual void OnStartWindow() {}
    virtual void OnShowWindow(ContextPtr baseWindowContextData) { (void)baseWindowContextData; }
    virtual void OnWindowHideShow(ContextPtr baseWindowContextData) { (void)baseWindowContextData; }
    virtual void OnWindowUpdate() {}
    virtual void OnDestroyWindow() {}
    // A window appends its message names to notifyList and returns it.
    virtual std::vector<Message::MessageName>& AddMessage() { return notifyList; }
    virtual void HandleMessage(const Message::MessageBody& notification) { (void)notification; }
    // Plays the open models of the window's WindowAnimation when OpenWindowAnima is set.
    virtual void ShowOpenWindowAnima();
    // Fades out (and plays the close models), then ends the window's life and runs `finishAction`.
    virtual void ShowCloseWindowAnima(bool destory, WindowAction finishAction);

    void SetWindowId() override { windowID = _WindowID; }
    void InitWindowOnAwake() override;
    void InitWindowCoreData() override;
    void RealShowWindow(ContextPtr baseWindowContextData) override;
    void BeforeHideWindow(WindowAction finishAction) override { ShowCloseWindowAnima(false, std::move(finishAction)); }
    void BeforeDestroyWindow(WindowAction finishAction) override { ShowCloseWindowAnima(true, std::move(finishAction)); }

    using UIWindowBase::DestroyWindow;
    // End of life: when destroying, OnDestroyWindow (once); leaves the bus; stops the routines.
    void DestroyWindow(bool destory);

    // Reads the settings every window shares from its template component.
    static void ReadWindowSettings(WindowBase& window, engine::MemberReader& props, engine::TemplateContext& ctx);
    // Makes `typeName` a template component creating a T (a WindowBase), with the shared settings
    // read and then `load` for the window's own members.
    template <typename T>
    static void RegisterWindowType(const std::string& typeName,
                                   std::function<void(T&, engine::MemberReader&, engine::TemplateContext&)> load = nullptr) {
        engine::Templates::Register<T>(typeName, [load](T& window, engine::MemberReader& props, engine::TemplateContext& ctx) {
            ReadWindowSettings(window, props, ctx);
            if (load) load(window, props, ctx);
        });
    }
    // A window whose loader reads the raw JSON: its members are taken as known, unchecked.
    template <typename T>
    static void RegisterWindowType(const std::string& typeName,
                                   std::function<void(T&, const nlohmann::json&, engine::TemplateContext&)> load) {
        RegisterWindowType<T>(typeName, [load](T& window, engine::MemberReader& props, engine::TemplateContext& ctx) {
            props.KnowAll();
            if (load) load(window, props.json(), ctx);
        });
    }

protected:
    void Start() override { OnStartWindow(); }
    void Update() override;
    void OnDestroy() override;

private:
    Message::MessageDelegate Listener();
    void RegisterMessages();
    void RemoveMessages();
    // The panel whose alpha the close fade drives.
    engine::UIPanel* WindowPanel();
    // Stops a close fade still running (the window is being shown again).
    void CancelCloseFade();
    // Runs the end of life and `finishAction`, unless the window was shown again meanwhile.
    WindowAction EndOfLifeAction(bool destory, WindowAction finishAction);

    bool registered_ = false;
    bool messagesCollected_ = false;
    bool destroyHookRun_ = false;
    // Counts shows, so a close that finishes after a re-show does nothing.
    unsigned showSerial_ = 0;
    engine::WeakRef<engine::TweenAlpha> closeFade_;
};
