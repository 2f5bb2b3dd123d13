/*
 * Passes spawn and recycle requests on to a single PoolSpawn component and caches the prefabs it
 * loads. Init has to find or build that component first; without it requests only log an error,
 * and Spawn returns null.
 */
#include "game/ui/pool/PoolManager.h"

#include "engine/core/World.h"
#include "engine/ui/Templates.h"
#include "game/core/Debugger.h"
#include "game/ui/manager/UICenterMasterManager.h"

using engine::GameObject;

// A PoolSpawn already in the scene is preferred over building one from its template. A new holder
// goes under the UI root, so this call can bring the window manager into being. Either way the
// component is stored before its own Init runs.
void PoolManager::Init() {
    PoolSpawn* spawn = engine::World::Current().FindObjectOfType<PoolSpawn>();
    if (!spawn) {
        const nlohmann::json* prefab = GetPrefab(POOL_SPAWN);
        if (!prefab) {
            Debugger::LogError("PoolManager: no pool holder; pooled objects are unavailable");
            return;
        }
        GameObject* root = UICenterMasterManager::Instance().UIRoot();
        GameObject* holder = engine::Templates::InstantiateJson(*prefab, std::string(PREFABS_Name) + POOL_SPAWN, root);
        spawn = holder ? holder->GetComponent<PoolSpawn>() : nullptr;
        if (!spawn) {
            Debugger::LogError("PoolManager: the pool holder template has no PoolSpawn");
            if (holder) GameObject::Destroy(*holder);
            return;
        }
    }
    poolSpawn_ = spawn;
    spawn->Init();
}

// Cached under the full path, prefix included. A failed load is not stored, so the next request
// tries again.
const nlohmann::json* PoolManager::GetPrefab(const std::string& prefabName) {
    const std::string path = PREFABS_Name + prefabName;
    auto it = prefabDic.find(path);
    if (it != prefabDic.end()) return &it->second;
    const nlohmann::json* prefab = engine::Templates::Load(path);
    if (!prefab) {
        Debugger::LogError(prefabName + " this prefab doesn't exit");
        return nullptr;
    }
    // The assignment yields the cached element, so the caller gets a pointer into prefabDic and
    // not to the result of Load.
    return &(prefabDic[path] = *prefab);
}

PoolSpawn* PoolManager::SpawnOrError() {
    PoolSpawn* spawn = poolSpawn_.get();
    if (!spawn) Debugger::LogError("PoolManager: used before Init, or its holder is gone");
    return spawn;
}

GameObject* PoolManager::Spawn(PoolType type, GameObject* parent) { return Spawn(type, engine::Vector3::Zero(), parent); }

GameObject* PoolManager::Spawn(PoolType type, const engine::Vector3& starPos, GameObject* parent) {
    PoolSpawn* spawn = SpawnOrError();
    return spawn ? spawn->Spawn(type, starPos, parent) : nullptr;
}

void PoolManager::Recycle(PoolType type, GameObject* go) {
    if (PoolSpawn* spawn = SpawnOrError()) spawn->Recycle(type, go);
}

void PoolManager::RecycleAll(PoolType type) {
    if (PoolSpawn* spawn = SpawnOrError()) spawn->RecycleAll(type);
}

void PoolManager::RecycleAll() {
    if (PoolSpawn* spawn = SpawnOrError()) spawn->RecycleAll();
}
