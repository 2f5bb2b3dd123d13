/*
 * Routes each request by kind to its pool through poolPrefabDic, which Init fills. Until Init has
 * run no kind is found, so Spawn logs an error and returns null, and Recycle only logs.
 */
#include "game/ui/pool/PoolSpawn.h"

#include "game/core/Debugger.h"

void PoolSpawn::Init() {
    poolPrefabDic.clear();
    for (PoolPrefab& pool : _PoolPrefabs) {
        if (poolPrefabDic.count(pool.poolType)) {
            Debugger::LogError("PoolSpawn: pool " + PoolTypeName(pool.poolType) + " is listed twice; the second is ignored");
            continue;
        }
        pool.InitPool(&gameObject());
        // Points into the _PoolPrefabs vector, so adding or removing pools after Init could leave
        // these pointers dangling.
        poolPrefabDic[pool.poolType] = &pool;
    }
}

PoolPrefab* PoolSpawn::Pool(PoolType type) {
    auto it = poolPrefabDic.find(type);
    return it == poolPrefabDic.end() ? nullptr : it->second;
}

PoolPrefab* PoolSpawn::PoolOrError(PoolType type) {
    PoolPrefab* pool = Pool(type);
    if (!pool) Debugger::LogError("PoolSpawn: no pool for " + PoolTypeName(type));
    return pool;
}

engine::GameObject* PoolSpawn::Spawn(PoolType type, const engine::Vector3& starPos, engine::GameObject* parent) {
    PoolPrefab* pool = PoolOrError(type);
    return pool ? pool->SpwanGo(starPos, parent) : nullptr;
}

void PoolSpawn::Recycle(PoolType type, engine::GameObject* go) {
    if (PoolPrefab* pool = PoolOrError(type)) pool->RecycleGo(go, true);
}

void PoolSpawn::RecycleAll(PoolType type) {
    if (PoolPrefab* pool = PoolOrError(type)) pool->RecycleAllGo();
}

void PoolSpawn::RecycleAll() {
    for (PoolPrefab& pool : _PoolPrefabs) {
        // A kind listed twice maps to its first entry, so comparing addresses skips the ignored
        // one, which Init never gave a holder.
        if (Pool(pool.poolType) == &pool) pool.RecycleAllGo();
    }
}
