#include "game/features/board/DragDropFoodItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/board/FoodDataManager.h"
#include "game/core/message/MessageManager.h"
#include "game/core/utils/ConvertUtil.h"
#include "game/features/board/MainTag.h"
#include "game/features/board/StaticFood.h"
#include "game/registry/InstanceManager.h"
#include "game/runtime/sound/SoundManager.h"

using Message::MessageManager;
using Message::MessageName;

StaticFood* DragDropFoodItem::Food() const {
    engine::GameObject* parent = gameObject().parent();
    return parent ? parent->GetComponent<StaticFood>() : nullptr;
}

void DragDropFoodItem::OnDragDropStart() {
    UIDragDropItem::OnDragDropStart();
    if (SoundManager::HasInstance()) SoundManager::Instance().PlayDragFoodMusic();
    originWorldPos = startWorldPosition();
    if (StaticFood* food = Food()) {
        MessageManager::Instance().SendMessage(MessageName::OnFoodDragStart, {food->CurrentPos, food->CurrentLevel()});
    }
}

void DragDropFoodItem::OnDragDropRelease(engine::GameObject* surface) {
    UIDragDropItem::OnDragDropRelease(surface);
    StaticFood* food = Food();
    if (!food) return;
    const int level = food->CurrentLevel();
    const int originPos = food->CurrentPos;
    auto& bus = MessageManager::Instance();
    bus.SendMessage(MessageName::OnFoodDragRelease, {originPos, level});

    FoodDataManager* data = InstanceManager::Instance().FoodDataManager();
    const std::string tag = surface ? surface->tag : std::string();
    if (tag == MainTag::Plate && surface->parent()) {
        // A plate whose piece is still on its way (a box about to open) is not free.
        const int movedPos = ConvertUtil::Str2Int(surface->parent()->name);
        if (!data->GetFoodInPlateInfo(movedPos)) {
            data->MoveFood(originPos, movedPos, level);
            return;
        }
    }
    if (tag == MainTag::Food && surface != &gameObject()) {
        StaticFood* other = surface->parent() ? surface->parent()->GetComponent<StaticFood>() : nullptr;
        if (other && other != food && other->IsShown()) {
            data->TryMergeFood(level, originPos, other->CurrentLevel(), other->CurrentPos, originWorldPos,
                               transform().position(), surface->transform().position());
            return;
        }
    }
    if (tag == MainTag::Trash) {
        data->DeleteFood(originPos, true);
        return;
    }
    bus.SendMessage(MessageName::OnFoodBackToOrigin, {originPos});
}
