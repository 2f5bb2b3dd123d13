#pragma once
// Base of the game's self-contained view components (board pieces, buttons, labels, rows).
// It turns the engine hooks into the game's hooks and holds the component's bus subscriptions:
// made once at start, removed at destruction, received even while the object is inactive.
#include "engine/core/Component.h"
#include "game/core/message/MessageManager.h"

#include <vector>

class ComponentBase : public engine::Component {
public:
    bool isInitDone = false;
    std::vector<Message::MessageName> messageList;

    virtual void OnComponentInit() {}
    virtual void OnComponentDestroy() {}
    virtual void OnComponentUpdate() {}
    virtual void OnComponentFixedUpdate() {}
    virtual void OnComponentAwake() {}
    // Subclasses append the names they want to messageList and return it.
    virtual std::vector<Message::MessageName>& AddMessage() { return messageList; }
    virtual void HandleMessage(const Message::MessageBody& message) { (void)message; }

    void RegisterMessage();
    void RemoveMessage();

protected:
    void Awake() final;
    void Start() final;
    void Update() final;
    void FixedUpdate() final;
    void OnDestroy() final;

private:
    Message::MessageDelegate Listener();
};
