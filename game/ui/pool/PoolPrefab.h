#pragma once
// One pool: a template, the objects made from it that are free (parked under the holder, sprite
// off) and those handed out. It grows by one when asked with none free and is trimmed back to a
// single free object when everything is given back at once.
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Vector3.h"
#include "game/ui/pool/PoolType.h"

#include <map>
#include <string>
#include <vector>

class PoolPrefab {
public:
    PoolType poolType = PoolType::Default;
    // Resource path of the template the pool instantiates ("AinmationPrefab/RewardItem").
    std::string prefabGo;
    // Objects made when the pool is set up.
    int prefabNumber = 0;
    // Free objects; the top is the most recently parked.
    std::vector<engine::WeakRef<engine::GameObject>> unUsedGo;
    // Objects handed out, by name.
    std::map<std::string, engine::WeakRef<engine::GameObject>> onUsingGo;
    // The holder; free objects are parked under it.
    engine::WeakRef<engine::GameObject> uiRoot;
    // Objects made so far (never reduced); numbers the names.
    int currentCount = 0;
    // The template failed to make an object (said once in the log).
    bool templateFailed = false;

    // Remembers the holder and makes prefabNumber objects.
    void InitPool(engine::GameObject* root);
    // Makes one object, parks it and puts it on the free stack; false when the template fails.
    bool AddGo();
    // Parents `go` under `parent` (keeping its world placement) and resets it: handed out when
    // `parent` is not the holder (position zero, sprite on), parked otherwise (sprite off).
    void SetActive(engine::GameObject* go, engine::GameObject* parent);
    // Hands out the most recently parked object at local `startPos` under `parent`.
    engine::GameObject* SpwanGo(const engine::Vector3& startPos, engine::GameObject* parent);
    // Parks `go` and puts it back on the free stack (once).
    void RecycleGo(engine::GameObject* go, bool isNeedRemoveUsing);
    // Parks every object handed out and trims the free stack to one object.
    void RecycleAllGo();

    std::size_t freeCount() const;
    std::size_t usingCount() const { return onUsingGo.size(); }

private:
    bool IsFree(const engine::GameObject* go) const;
};
