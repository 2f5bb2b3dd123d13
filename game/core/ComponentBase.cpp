/*
 * Drives a component from engine hooks: Start initialises, subscribes, then opens the gate that
 * both update hooks check, and OnDestroy unsubscribes before the subclass cleans up.
 */
#include "game/core/ComponentBase.h"

#include "engine/core/GameObject.h"

using Message::MessageManager;

Message::MessageDelegate ComponentBase::Listener() {
    return Message::MessageDelegate::Bind<ComponentBase>(this, &ComponentBase::HandleMessage);
}

void ComponentBase::Awake() { OnComponentAwake(); }

void ComponentBase::Start() {
    OnComponentInit();
    RegisterMessage();
    // Set last, so no update hook reaches a subclass before its initialisation and subscriptions
    // are complete.
    isInitDone = true;
}

void ComponentBase::Update() {
    if (gameObject().activeSelf() && isInitDone) OnComponentUpdate();
}

void ComponentBase::FixedUpdate() {
    if (gameObject().activeSelf() && isInitDone) OnComponentFixedUpdate();
}

void ComponentBase::OnDestroy() {
    RemoveMessage();
    OnComponentDestroy();
    StopAllRoutines();
}

void ComponentBase::RegisterMessage() {
    AddMessage();
    for (auto name : messageList) MessageManager::Instance().RegisterMessage(name, Listener());
}

void ComponentBase::RemoveMessage() {
    // Avoids calling Instance() during teardown when no manager is live.
    if (!MessageManager::HasInstance()) return;
    for (auto name : messageList) MessageManager::Instance().RemoveMessageListener(name, Listener());
}
