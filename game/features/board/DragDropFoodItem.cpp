/*
 * Lets a dish be moved by dragging or by two clicks, with both ways ending in DropOn. A drag notes
 * its start position and announces start and release on the message bus; a click stores the dish
 * as the one shared selection until a second click places it or lets it go. DropOn picks the
 * outcome from the surface's tag and asks the food data to carry it out.
 */
#include "game/features/board/DragDropFoodItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/board/FoodDataManager.h"
#include "game/core/message/MessageManager.h"
#include "game/core/utils/ConvertUtil.h"
#include "game/features/board/MainTag.h"
#include "game/features/board/Plate.h"
#include "game/features/board/StaticFood.h"
#include "game/registry/InstanceManager.h"
#include "game/runtime/sound/SoundManager.h"

using Message::MessageManager;
using Message::MessageName;

namespace {
engine::WeakRef<DragDropFoodItem>& SelectedRef() {
    // One selection is shared by all dishes. Being weak, it reads as none once the selected dish
    // is destroyed.
    static engine::WeakRef<DragDropFoodItem> selected;
    return selected;
}
}  // namespace

DragDropFoodItem* DragDropFoodItem::Selected() { return SelectedRef().get(); }

bool DragDropFoodItem::CancelSelection() {
    DragDropFoodItem* item = Selected();
    SelectedRef().reset();
    if (!item) return false;
    item->ShowSelected(false);
    return true;
}

bool DragDropFoodItem::PlaceSelectedOn(engine::GameObject& surface) {
    DragDropFoodItem* item = Selected();
    if (!item) return false;
    // The selection ends before the drop, so the light goes out on the plate the dish still
    // belongs to.
    CancelSelection();
    // Returning true tells OnClick that the click is used up; otherwise it would select the same
    // dish again.
    if (&surface == &item->gameObject()) return true;
    item->originWorldPos = item->transform().position();  // it never left its plate
    item->DropOn(&surface);
    return true;
}

void DragDropFoodItem::OnClick() {
    if (PlaceSelectedOn(gameObject())) return;  // a second click on the same dish lets go of it
    StaticFood* food = Food();
    if (!interactable || !food || !food->IsShown() || isDragging()) return;
    SelectedRef() = this;
    ShowSelected(true);
}

void DragDropFoodItem::ShowSelected(bool selected) {
    // The grab area sits two levels below its plate: plate, dish, grab area. A missing level means
    // no highlight.
    engine::GameObject* foodObject = gameObject().parent();
    engine::GameObject* plateObject = foodObject ? foodObject->parent() : nullptr;
    if (Plate* plate = plateObject ? plateObject->GetComponent<Plate>() : nullptr) plate->ShowSelected(selected);
}

StaticFood* DragDropFoodItem::Food() const {
    engine::GameObject* parent = gameObject().parent();
    return parent ? parent->GetComponent<StaticFood>() : nullptr;
}

void DragDropFoodItem::OnDragDropStart() {
    UIDragDropItem::OnDragDropStart();
    CancelSelection();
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
    // Listeners hear of the release before DropOn changes any data, with the position and level
    // the dish had during the drag.
    bus.SendMessage(MessageName::OnFoodDragRelease, {originPos, level});
    DropOn(surface);
}

void DragDropFoodItem::DropOn(engine::GameObject* surface) {
    StaticFood* food = Food();
    if (!food) return;
    const int level = food->CurrentLevel();
    const int originPos = food->CurrentPos;
    auto& bus = MessageManager::Instance();
    FoodDataManager* data = InstanceManager::Instance().FoodDataManager();
    const std::string tag = surface ? surface->tag : std::string();
    // The tagged surface is a child of the plate object, whose name is the plate's number: under
    // an object named 7, the dish goes to position 7. An occupied plate falls through to the
    // return at the end.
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
            // Three points go along: where the dish came from, where it is now and where the
            // target lies. After a click the first two are the same, as PlaceSelectedOn sets the
            // origin to the current place.
            data->TryMergeFood(level, originPos, other->CurrentLevel(), other->CurrentPos, originWorldPos,
                               transform().position(), surface->transform().position());
            return;
        }
    }
    if (tag == MainTag::Trash) {
        data->DeleteFood(originPos, true);
        return;
    }
    // Reached when no branch above settled the drop: no surface, another tag, an occupied plate,
    // or a target dish that is not shown.
    bus.SendMessage(MessageName::OnFoodBackToOrigin, {originPos});
}
