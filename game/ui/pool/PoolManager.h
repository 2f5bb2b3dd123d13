#pragma once
// Entry point of the object pools: finds or creates the holder (PoolSpawn) in the interface root
// at start-up, then hands out and takes back pooled objects by kind.
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Vector3.h"
#include "game/core/Singleton.h"
#include "game/ui/pool/PoolSpawn.h"
#include "game/ui/pool/PoolType.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>

class PoolManager : public Singleton<PoolManager> {
public:
    // Name of the holder's template, and the folder of pooled templates.
    static constexpr const char* POOL_SPAWN = "PoolSpawn";
    static constexpr const char* PREFABS_Name = "AinmationPrefab/";

    // Finds or creates the holder and sets up every pool (once at start-up).
    void Init();
    // The template "AinmationPrefab/" + `prefabName`, cached; null (logged) when missing.
    const nlohmann::json* GetPrefab(const std::string& prefabName);

    engine::GameObject* Spawn(PoolType type, engine::GameObject* parent);
    engine::GameObject* Spawn(PoolType type, const engine::Vector3& starPos, engine::GameObject* parent);
    // The component T of the object handed out (null when there is none).
    template <typename T>
    T* Spawn(PoolType type, engine::GameObject* parent) {
        return Spawn<T>(type, engine::Vector3::Zero(), parent);
    }
    template <typename T>
    T* Spawn(PoolType type, const engine::Vector3& starPos, engine::GameObject* parent) {
        engine::GameObject* go = Spawn(type, starPos, parent);
        return go ? go->GetComponent<T>() : nullptr;
    }
    void Recycle(PoolType type, engine::GameObject* go);
    void RecycleAll(PoolType type);
    void RecycleAll();

    PoolSpawn* poolSpawn() const { return poolSpawn_.get(); }

private:
    PoolSpawn* SpawnOrError();

    engine::WeakRef<PoolSpawn> poolSpawn_;
    std::map<std::string, nlohmann::json> prefabDic;
};
