#include "game/app/startup/GameControllor.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UIEventSystem.h"
#include "game/app/startup/GameExcutionState.h"
#include "game/app/startup/GameManager.h"
#include "game/core/dispatch/MainDispatcher.h"
#include "game/core/platform/IOSToolHelp.h"
#include "game/features/checkin/OnlineHelper.h"
#include "game/runtime/sound/SoundManager.h"
#include "game/runtime/time/TimeChecker.h"

using engine::GameObject;

void GameControllor::RegisterScenes() {
    engine::World::Current().RegisterScene(kFirstScene, [] {
        // Overlap notifications (a dish greyed under another) run at the end of every frame.
        engine::UIEventSystem::Install();
        GameObject::Create("GameControllor").AddComponent<GameControllor>();
        // The sound manager is part of the first scene, so its clips load before the first frame.
        SoundManager::Instance();
    });
}

template <typename T>
T& GameControllor::AddHelper(const char* name) {
    GameObject* object = GameObject::Find(name);
    if (!object) object = &GameObject::Create(name);
    object->SetParent(manager);
    T& component = object->AddComponent<T>();
    GameObject::DontDestroyOnLoad(*object);
    return component;
}

void GameControllor::Awake() {
    if (GameExcutionState::gameState == GameState::Start) {
        GameObject::Destroy(gameObject());
        return;
    }
    GameExcutionState::gameState = GameState::Start;
    GameObject::DontDestroyOnLoad(gameObject());

    manager = GameObject::Find("Manager");
    if (!manager) manager = &GameObject::Create("Manager");
    GameObject::DontDestroyOnLoad(*manager);

    // Creation hooks run as each is added, so this order is the start-up order.
    AddHelper<MainDispatcher>("MainDispatcher").gameObject().hideInHierarchy = true;
    AddHelper<TimeChecker>("TimeChecker");
    AddHelper<OnlineHelper>("OnlineHelper");
    AddHelper<GameManager>("GameManager");
    AddHelper<IOSToolHelp>("IOSToolHelp");
}
