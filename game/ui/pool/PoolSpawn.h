#pragma once
// The holder of the pools, on one object in the interface root. Its template lists the pools:
//   { "type": "PoolSpawn", "_PoolPrefabs": [
//       { "poolType": "RewardItem", "prefabGo": "AinmationPrefab/RewardItem", "prefabNumber": 10 } ] }
#include "engine/core/Component.h"
#include "game/ui/pool/PoolPrefab.h"

#include <map>
#include <vector>

class PoolSpawn : public engine::Component {
public:
    // The pools in set-up order.
    std::vector<PoolPrefab> _PoolPrefabs;
    // Kind -> its pool, filled by Init.
    std::map<PoolType, PoolPrefab*> poolPrefabDic;

    // Sets up every pool under this holder (a kind listed twice is a configuration error).
    void Init();
    engine::GameObject* Spawn(PoolType type, const engine::Vector3& starPos, engine::GameObject* parent);
    void Recycle(PoolType type, engine::GameObject* go);
    void RecycleAll(PoolType type);
    void RecycleAll();
    // The pool of a kind, or null.
    PoolPrefab* Pool(PoolType type);

private:
    PoolPrefab* PoolOrError(PoolType type);
};
