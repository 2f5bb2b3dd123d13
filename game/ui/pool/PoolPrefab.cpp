/*
 * Moves objects made from one template between a stack of free ones and a map of those in use.
 * InitPool has to come first, because the holder it stores is both the parking place and the mark
 * by which SetActive tells parking from handing out. SpwanGo takes from the stack or grows it
 * through AddGo, and RecycleGo brings objects back.
 */
#include "game/ui/pool/PoolPrefab.h"

#include "engine/ui/Templates.h"
#include "engine/ui/UISprite.h"
#include "game/core/Debugger.h"

#include <algorithm>

using engine::GameObject;

void PoolPrefab::InitPool(GameObject* root) {
    uiRoot = root;
    for (int i = 0; i < prefabNumber; ++i) {
        if (!AddGo()) break;
    }
}

bool PoolPrefab::AddGo() {
    GameObject* go = engine::Templates::Instantiate(prefabGo, uiRoot.get());
    if (!go) {
        // Once: the pool asks again at every spawn, and the template stays as it is.
        if (!templateFailed) Debugger::LogError("pool " + PoolTypeName(poolType) + ": cannot make an object from " + prefabGo);
        templateFailed = true;
        return false;
    }
    SetActive(go, uiRoot.get());
    // currentCount never goes down, so names do not repeat even after trimming. onUsingGo relies
    // on this, as it is keyed by name.
    go->name = PoolTypeName(poolType) + "_" + std::to_string(currentCount);
    unUsedGo.emplace_back(go);
    ++currentCount;
    return true;
}

void PoolPrefab::SetActive(GameObject* go, GameObject* parent) {
    if (!go) return;
    const engine::Vector3 world = go->transform().position();
    go->SetParent(parent);
    go->transform().SetPosition(world);
    const bool handedOut = parent != uiRoot.get();
    if (handedOut) go->transform().localPosition = engine::Vector3::Zero();
    go->transform().localEulerAngles = engine::Vector3::Zero();
    // Two-dimensional unit scale.
    go->transform().localScale = {1, 1, 0};
    if (auto* sprite = go->GetComponent<engine::UISprite>()) sprite->enabled = handedOut;
}

std::size_t PoolPrefab::freeCount() const {
    return static_cast<std::size_t>(std::count_if(unUsedGo.begin(), unUsedGo.end(), [](const auto& ref) { return ref.get() != nullptr; }));
}

bool PoolPrefab::IsFree(const GameObject* go) const {
    return std::any_of(unUsedGo.begin(), unUsedGo.end(), [go](const auto& ref) { return ref.get() == go; });
}

GameObject* PoolPrefab::SpwanGo(const engine::Vector3& startPos, GameObject* parent) {
    // Free objects destroyed with their holder are dropped from the stack.
    std::erase_if(unUsedGo, [](const auto& ref) { return !ref.get(); });
    if (unUsedGo.empty() && !AddGo()) return nullptr;
    GameObject* go = unUsedGo.back().get();
    unUsedGo.pop_back();
    SetActive(go, parent);
    // Must follow SetActive, which sets the local position to zero.
    go->transform().localPosition = startPos;
    onUsingGo[go->name] = go;
    return go;
}

void PoolPrefab::RecycleGo(GameObject* go, bool isNeedRemoveUsing) {
    if (!go || go->isDestroyed()) return;
    SetActive(go, uiRoot.get());
    // A second recycle of the same object stops here; stacked twice, it would be handed out to two
    // users.
    if (IsFree(go)) return;
    if (isNeedRemoveUsing) onUsingGo.erase(go->name);
    unUsedGo.emplace_back(go);
}

void PoolPrefab::RecycleAllGo() {
    for (const auto& [name, ref] : onUsingGo) {
        GameObject* go = ref.get();
        if (!go || go->isDestroyed()) continue;
        // Passes false because erasing from onUsingGo would break the loop running over it; the
        // map is cleared afterwards.
        RecycleGo(go, false);
    }
    onUsingGo.clear();
    // With 3 free and 2 returned objects, 4 are destroyed and the bottom one stays.
    while (unUsedGo.size() > 1) {
        GameObject* go = unUsedGo.back().get();
        unUsedGo.pop_back();
        if (go) GameObject::Destroy(*go);
    }
}
