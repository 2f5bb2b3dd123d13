/*
 * Turns board messages into what one plate shows: a dish, a cash or coin piece, a waiting delivery
 * box or nothing. The messages mostly say which position changed, and the handlers then read the
 * piece itself from the food data. Dishes are drawn and animated by StaticFood, other pieces by
 * the PlatePiece found among the children. A boxed delivery shows its piece only after the box has
 * opened, by tap or by timer. Two flags, one for merge targets and one for click selection, share
 * the background highlight.
 */
#include "game/features/board/Plate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/anim/Animation.h"
#include "engine/ui/anim/UISpriteAnimation.h"
#include "engine/ui/tween/TweenPosition.h"
#include "engine/ui/tween/TweenScale.h"
#include "engine/ui/widgets/UIEventListener.h"
#include "game/board/FoodDataManager.h"
#include "game/core/utils/ConvertUtil.h"
#include "game/features/board/DragDropFoodItem.h"
#include "game/features/board/MainTag.h"
#include "game/features/board/PlatePiece.h"
#include "game/features/board/StaticFood.h"
#include "game/registry/InstanceManager.h"
#include "game/runtime/sound/SoundManager.h"

#include <string>

using Message::MessageName;

namespace {
// Null stands for missing managers as well as for a position the data has nothing for; the callers
// treat both as no piece.
const OwnedFoodModel* PieceAt(int pos) {
    if (!InstanceManager::HasInstance() || !InstanceManager::Instance().FoodDataManager()) return nullptr;
    return InstanceManager::Instance().FoodDataManager()->GetFoodInPlateInfo(pos);
}

// Searches depth first, an object's own components before its children. PlatePiece is a plain
// interface and not a component type, hence the dynamic_cast, and components already marked
// destroyed are passed over.
PlatePiece* FindPiece(const engine::GameObject& object, FoodType type) {
    for (const auto& component : object.components()) {
        auto* piece = dynamic_cast<PlatePiece*>(component.get());
        if (piece && !component->isDestroyed() && piece->PieceType() == type) return piece;
    }
    for (const auto& child : object.children()) {
        if (PlatePiece* piece = FindPiece(*child, type)) return piece;
    }
    return nullptr;
}
}  // namespace

void Plate::OnComponentAwake() { ResolveRefs(); }

void Plate::OnComponentInit() {
    // The object must carry its final name before this runs: the position is read once and then
    // decides which messages and which data belong to this plate.
    currentPos = ConvertUtil::Str2Int(gameObject().name);
    if (_Box) {
        _Box->SetActive(false);
        engine::UIEventListener::Get(*_Box).onClick = [this](engine::GameObject&) { OpenBox(); };
    }
    if (_PlateBg) {
        // Click play: the selected dish comes here as if dropped on the plate.
        engine::UIEventListener::Get(_PlateBg->gameObject()).onClick = [](engine::GameObject& bg) {
            DragDropFoodItem::PlaceSelectedOn(bg);
        };
    }
    StopSmoke();
    // The data may already hold a piece when the board is built, and no message will announce it,
    // so it is shown here.
    AddFoodDerectly();
    SetHighlight();
}

std::vector<MessageName>& Plate::AddMessage() {
    messageList = {MessageName::AddFoodToPlate, MessageName::MoveFoodToPlate, MessageName::DeleteFood,
                   MessageName::MergeFood,      MessageName::ChangeFoodPos,   MessageName::OnFoodDragStart,
                   MessageName::OnFoodDragRelease};
    return messageList;
}

void Plate::HandleMessage(const Message::MessageBody& message) {
    switch (message.name) {
        case MessageName::OnFoodDragStart: {
            const int level = message.Get<int>(1);
            // Marks the plate as a merge target when it shows a dish of the dragged level. The
            // level badge has to be checked too, because hiding a dish does not reset the level
            // StaticFood remembers. With a level 3 dish in the air, a plate showing 3 lights up
            // and one showing 4 does not.
            isPlateState = _LevelInfo && _LevelInfo->activeSelf() && _StaticFood && _StaticFood->CurrentLevel() == level;
            SetHighlight();
            return;
        }
        // A release concerns the whole board, so the position is not compared and the merge
        // highlight goes out wherever it was lit.
        case MessageName::OnFoodDragRelease:
            isPlateState = false;
            SetHighlight();
            return;
        default: break;
    }
    // From here on slot 0 of the message is the position it concerns. The two drag messages must
    // be handled before this check, since they are meant for other plates as well.
    if (message.Count() == 0 || message.Get<int>(0) != currentPos) return;
    // The selected dish changed under the player (the helper merged it, say): let go of it.
    if (selectedState) DragDropFoodItem::CancelSelection();
    switch (message.name) {
        case MessageName::AddFoodToPlate:
            // Slot 1 is optional; only a true there brings the piece in a box.
            if (message.Count() > 1 && message.Get<bool>(1)) {
                DeliverInBox();
            } else {
                AddFoodDerectly();
            }
            break;
        case MessageName::MoveFoodToPlate: {
            const OwnedFoodModel* piece = PieceAt(currentPos);
            if (!piece || piece->Type != FoodType::Food) break;
            ShowLevel(piece->FoodLevel);
            if (_StaticFood) _StaticFood->OnStaticFoodShowHandler(piece->FoodLevel, currentPos);
            // A background that carries a dish must no longer be tagged as an empty plate, which
            // is a drop target of its own.
            SetBgTag(MainTag::Untagged);
            break;
        }
        case MessageName::DeleteFood: DeleteFoodFromPlate(); break;
        case MessageName::MergeFood: {
            // Stored before the animation starts, because MergeAnimationCallback takes it from the
            // member, and with no dish view that happens right below.
            mergeFoodCallback = message.Get<MergeFoodCallback>(1);
            // The badge would show the old level during the animation; MergeAnimationCallback
            // brings it back with the new one.
            if (_LevelInfo) _LevelInfo->SetActive(false);
            const OwnedFoodModel* piece = PieceAt(currentPos);
            const int level = piece ? piece->FoodLevel : 0;
            if (_StaticFood) {
                _StaticFood->Merge(level, [this] { MergeAnimationCallback(); });
            } else {
                MergeAnimationCallback();
            }
            break;
        }
        case MessageName::ChangeFoodPos: {
            const OwnedFoodModel* piece = PieceAt(currentPos);
            if (!piece || piece->Type != FoodType::Food || !_StaticFood) break;
            ShowLevel(piece->FoodLevel);
            engine::GameObject* grab = _StaticFood->_FoodSprite ? &_StaticFood->_FoodSprite->gameObject() : nullptr;
            // The dish cannot be grabbed while it flies.
            engine::BoxCollider* collider = grab ? grab->GetComponent<engine::BoxCollider>() : nullptr;
            if (collider) collider->enabled = false;
            // The flight ends some frames later and the collider may have been destroyed by then,
            // so the callback holds it weakly and checks before enabling it.
            engine::WeakRef<engine::Component> weak = collider;
            _StaticFood->ChangePos(piece->FoodLevel, message.Get<engine::Vector3>(2), message.Get<engine::Vector3>(3),
                                   [weak] {
                                       if (engine::Component* c = weak.get()) c->enabled = true;
                                   });
            break;
        }
        default: break;
    }
}

void Plate::ShowLevel(int level) {
    if (_LevelInfo) _LevelInfo->SetActive(true);
    if (_LevelLabel) _LevelLabel->text = std::to_string(level);
}

void Plate::SetBgTag(const char* tag) {
    if (_PlateBg) _PlateBg->gameObject().tag = tag;
}

// Draws whatever the data holds at the moment of the call, which lets init, a plain delivery and
// the end of a box opening share it. With no piece it returns early and leaves both the view and
// the tag untouched.
void Plate::AddFoodDerectly() {
    const OwnedFoodModel* piece = PieceAt(currentPos);
    if (!piece) return;
    if (piece->Type == FoodType::Food) {
        ShowLevel(piece->FoodLevel);
        if (_StaticFood) _StaticFood->OnStaticFoodShowHandler(piece->FoodLevel, currentPos);
    } else if (PlatePiece* item = PieceItem(piece->Type)) {
        item->OnPieceShow(*piece);
    }
    SetBgTag(MainTag::Untagged);
}

// Needs the piece to be still in the data when the DeleteFood message arrives, because its type
// decides which view to hide. If the piece is already gone, nothing is hidden and the background
// keeps its tag.
void Plate::DeleteFoodFromPlate() {
    const OwnedFoodModel* piece = PieceAt(currentPos);
    if (!piece) return;
    if (piece->Type == FoodType::Food) {
        if (_LevelInfo) _LevelInfo->SetActive(false);
        if (_StaticFood) _StaticFood->OnStaticFoodHideHandler();
    } else {
        if (PlatePiece* item = PieceItem(piece->Type)) item->OnPieceHide();
        if (piece->Type == FoodType::Coins) PlaySmoke();
    }
    SetBgTag(MainTag::Plate);
}

void Plate::MergeAnimationCallback() {
    const OwnedFoodModel* piece = PieceAt(currentPos);
    const int level = piece ? piece->FoodLevel : 0;
    if (piece) ShowLevel(level);
    if (mergeFoodCallback) {
        // The member is emptied before the call, so a second run finds nothing to complete, and a
        // callback that sets off another merge on this plate can store a new one without losing
        // it.
        MergeFoodCallback callback = std::move(mergeFoodCallback);
        mergeFoodCallback = nullptr;
        callback(level);
    }
}

void Plate::ShowSelected(bool selected) {
    selectedState = selected;
    SetHighlight();
}

void Plate::SetHighlight() {
    if (!_PlateBg) return;
    _PlateBg->spriteName = isPlateState || selectedState ? PLATE_REALY : PLATE_STATICE;
    // Fits the widget to the sprite just named, so it has to come after the name is set.
    _PlateBg->MakePixelPerfect();
    // A merge target pulses; any other plate rests at its own size.
    auto* pulse = _PlateBg->gameObject().GetComponent<engine::TweenScale>();
    if (pulse && isPlateState) {
        pulse->ResetToBeginning();
        pulse->PlayForward();
        // While the tween runs it owns the scale, so the fixed scale below is skipped. A merge
        // target without a tween falls through and gets the 1.08 of a selected plate instead.
        return;
    }
    // Switched off before the scale is written, or the tween would overwrite it on its next
    // update.
    if (pulse) pulse->enabled = false;
    _PlateBg->transform().localScale = engine::Vector3::One() * (isPlateState || selectedState ? 1.08f : 1.0f);
}

// Only the box appears now; the piece already lies in the data and is drawn by RevealRoutine. Left
// alone, the box opens after 5 s and the piece shows 1 s later, at 6 s. Tapped at 2 s, it shows at
// 3 s.
void Plate::DeliverInBox() {
    if (!_Box) {
        AddFoodDerectly();
        return;
    }
    _Box->SetActive(true);
    // A box that opened before starts closed again, and drops in from above.
    if (_BoxAnimation) {
        _BoxAnimation->Stop();
        if (_BoxAnimation->GetClip(OpenBoxAnimationClipName)) _BoxAnimation->Sample(OpenBoxAnimationClipName, 0);
    }
    if (auto* drop = _Box->GetComponent<engine::TweenPosition>()) {
        drop->ResetToBeginning();
        drop->PlayForward();
    }
    boxWaiting = true;
    boxOpening = false;
    // A timer left from an earlier box would open the new one too soon, so the wait starts over in
    // full.
    StopRoutine(autoOpenBoxCoroutine);
    autoOpenBoxCoroutine = StartRoutine(AutoOpenRoutine());
}

engine::Routine Plate::AutoOpenRoutine() {
    co_await engine::WaitForSeconds{autoOpenBoxTime};
    // The timer is spent, so its id is given up; the reveal below goes on inside this same
    // routine.
    autoOpenBoxCoroutine = 0;
    if (SoundManager::HasInstance()) SoundManager::Instance().PlayOpenBoxMusic();
    if (!boxOpening) {
        boxOpening = true;
        PlayOpenBox();
        co_await RevealRoutine();
    }
}

void Plate::OpenBox() {
    // Only a box that is waiting and not yet opening reacts, so repeated taps start a single
    // reveal.
    if (!boxWaiting || boxOpening) return;
    boxOpening = true;
    PlayOpenBox();
    // The tap takes over from the timer, which would otherwise still go off during the reveal and
    // play the sound again.
    StopRoutine(autoOpenBoxCoroutine);
    autoOpenBoxCoroutine = 0;
    if (SoundManager::HasInstance()) SoundManager::Instance().PlayOpenBoxMusic();
    StartRoutine(RevealRoutine());
}

engine::Routine Plate::RevealRoutine() {
    co_await engine::WaitForSeconds{revealSeconds};
    if (_Box) _Box->SetActive(false);
    boxWaiting = boxOpening = false;
    // The data is read only now, so the plate shows what lies there after the wait. If the piece
    // was removed meanwhile, the box just disappears.
    AddFoodDerectly();
}

void Plate::PlayOpenBox() {
    if (_BoxAnimation && _BoxAnimation->GetClip(OpenBoxAnimationClipName)) _BoxAnimation->Play(OpenBoxAnimationClipName);
}

PlatePiece* Plate::PieceItem(FoodType type) const { return FindPiece(gameObject(), type); }

void Plate::PlaySmoke() {
    if (!_UISpriteAnimation || !_SpriteFrame) return;
    _SpriteFrame->enabled = true;
    _UISpriteAnimation->enabled = true;
    _UISpriteAnimation->loop = false;
    _UISpriteAnimation->SetNamePrefix(SomokeFrameName);
    // The animation may outlast the plate, so its callback holds the plate weakly.
    engine::WeakRef<Plate> self(this);
    _UISpriteAnimation->onFinished = [self] {
        if (Plate* plate = self.get()) plate->StopSmoke();
    };
    // Restarting comes last, once the frames, the single run and the callback are in place.
    _UISpriteAnimation->ResetToBeginning();
}

bool Plate::IsSmoking() const { return _UISpriteAnimation && _UISpriteAnimation->enabled && _UISpriteAnimation->isPlaying(); }

void Plate::StopSmoke() {
    if (_SpriteFrame) _SpriteFrame->enabled = false;
    if (!_UISpriteAnimation) return;
    _UISpriteAnimation->enabled = false;
    _UISpriteAnimation->Pause();
    _UISpriteAnimation->onFinished = nullptr;
    _UISpriteAnimation->SetNamePrefix("");
}
