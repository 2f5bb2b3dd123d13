/*
 * Binds the names written in the board's templates to the C++ fields of its view components. Each
 * registered callback gets a component and its JSON, and a reference is resolved in one of two
 * ways. Object fills a GameObject pointer in the context's deferred step. Part finds the object in
 * that step too, but leaves fetching the component to a lookup queued on the owner, which runs
 * when the owner calls ResolveRefs. Until then a field filled by Part is still null, so the owner
 * must resolve before it uses one.
 */
#include "game/board/view/BoardViewComponents.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Templates.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/anim/Animation.h"
#include "engine/ui/anim/UISpriteAnimation.h"
#include "game/board/view/DragDropFoodItem.h"
#include "game/board/view/ExpFlyToCollect.h"
#include "game/board/view/FoodOverlapHint.h"
#include "game/board/view/MoneyLabel.h"
#include "game/board/view/Plate.h"
#include "game/board/view/PlatesViewManager.h"
#include "game/board/view/QuickBuyBtn.h"
#include "game/board/view/StaticFood.h"
#include "game/board/view/TrashItem.h"

#include <string>

using engine::GameObject;
using engine::TemplateContext;
using nlohmann::json;

namespace {

// Resolves `key` (an object name) once the tree exists; a missing object is a template error.
void Object(const json& p, const char* key, GameObject*& out, TemplateContext& ctx) {
    // An absent key is no error: the field keeps its default, which is how optional references
    // such as the trash lid stay null. The test must also come first because nlohmann's const
    // operator[] may not be used with a missing key.
    if (!p.contains(key)) return;
    const std::string name = p[key].is_string() ? p[key].get<std::string>() : std::string();
    // The lambda holds references to the field and the context, so both must still exist when the
    // deferred step runs. The name is copied, but key is kept as a bare pointer, which is why
    // callers pass string literals.
    ctx.Defer([&out, name, key, &ctx] {
        out = ctx.Find(name);
        if (!out) ctx.Error(std::string(key) + ": no object '" + name + "'");
    });
}

// Resolves `key` to a component of the named object when `owner` wakes (components are
// attached only after the tree is built).
template <typename T>
void Part(TemplateRefs& owner, const json& p, const char* key, T*& out, TemplateContext& ctx) {
    // As in Object, a missing key queues nothing and reports nothing, leaving the pointer at its
    // default.
    if (!p.contains(key)) return;
    const std::string name = p[key].is_string() ? p[key].get<std::string>() : std::string();
    // T comes from the declared type of the field, so changing a field from UILabel to UISprite
    // also changes which component is looked for.
    ctx.Defer([&owner, &out, name, key, &ctx] {
        GameObject* found = ctx.Find(name);
        if (!found) {
            ctx.Error(std::string(key) + ": no object '" + name + "'");
            return;
        }
        // The path is copied now because the queued lookup may run after the context is gone; that
        // lookup therefore captures no ctx and reports through the log instead of ctx.Error.
        const std::string where = ctx.path();
        owner.AddRef([&out, found, name, key, where] {
            // The reference to the field stays valid because the queue belongs to the owner that
            // also holds the field. If the component is missing, the pointer ends up null and the
            // owner has to cope with that.
            out = found->GetComponent<T>();
            if (!out) engine::Log::Error("template '" + where + "': " + key + ": '" + name + "' lacks the component");
        });
    });
}

}  // namespace

void RegisterBoardViewComponents() {
    engine::Templates::Register<PlatesViewManager>("PlatesViewManager", [](PlatesViewManager& m, const json& p, TemplateContext&) {
        // The JSON value is taken over unparsed, since it may be a resource path or a whole
        // template tree; PlatesViewManager tells them apart with is_string when it builds the
        // plates. Without the key the default path stays.
        if (p.contains("_PlateItem")) m._PlateItem = p["_PlateItem"];
    });
    engine::Templates::Register<Plate>("Plate", [](Plate& plate, const json& p, TemplateContext& ctx) {
        Part(plate, p, "_StaticFood", plate._StaticFood, ctx);
        Object(p, "_LevelInfo", plate._LevelInfo, ctx);
        Part(plate, p, "_LevelLabel", plate._LevelLabel, ctx);
        Object(p, "_Box", plate._Box, ctx);
        Part(plate, p, "_PlateBg", plate._PlateBg, ctx);
        Part(plate, p, "_BoxAnimation", plate._BoxAnimation, ctx);
        Part(plate, p, "_UISpriteAnimation", plate._UISpriteAnimation, ctx);
        Part(plate, p, "_SpriteFrame", plate._SpriteFrame, ctx);
    });
    engine::Templates::Register<StaticFood>("StaticFood", [](StaticFood& food, const json& p, TemplateContext& ctx) {
        Part(food, p, "_FoodSprite", food._FoodSprite, ctx);
        Part(food, p, "_ProfitLabel", food._ProfitLabel, ctx);
        Part(food, p, "_MergeFood1", food._MergeFood1, ctx);
        Part(food, p, "_MergeFood2", food._MergeFood2, ctx);
        Part(food, p, "_MergeAnimation", food._MergeAnimation, ctx);
    });
    engine::Templates::Register<DragDropFoodItem>("DragDropFoodItem", nullptr);
    engine::Templates::Register<FoodOverlapHint>("FoodOverlapHint", nullptr);
    engine::Templates::Register<ExpFlyToCollect>("ExpFlyToCollect", nullptr);
    engine::Templates::Register<TrashItem>("TrashItem", [](TrashItem& trash, const json& p, TemplateContext& ctx) {
        Object(p, "_Lid", trash._Lid, ctx);
        Part(trash, p, "_TrashMoneyLabel", trash._TrashMoneyLabel, ctx);
        Part(trash, p, "_TrashAnimation", trash._TrashAnimation, ctx);
        Part(trash, p, "_Smoke", trash._Smoke, ctx);
    });
    engine::Templates::Register<QuickBuyBtn>("QuickBuyBtn", [](QuickBuyBtn& btn, const json& p, TemplateContext& ctx) {
        Object(p, "_QuickBuyContent", btn._QuickBuyContent, ctx);
        Part(btn, p, "_BtnBgUISprite", btn._BtnBgUISprite, ctx);
        Part(btn, p, "_FoodSprite", btn._FoodSprite, ctx);
        Part(btn, p, "_FoodPriceLabel", btn._FoodPriceLabel, ctx);
        Part(btn, p, "_FoodLevelLabel", btn._FoodLevelLabel, ctx);
        Part(btn, p, "_FreeProgressSprite", btn._FreeProgressSprite, ctx);
        Part(btn, p, "_FreeNextReceiveLevel", btn._FreeNextReceiveLevel, ctx);
        Object(p, "_VideoContent", btn._VideoContent, ctx);
    });
    engine::Templates::Register<MoneyLabel>("MoneyLabel", [](MoneyLabel& label, const json& p, TemplateContext& ctx) {
        Part(label, p, "_MoneyLabel", label._MoneyLabel, ctx);
        Part(label, p, "_ProfitLabel", label._ProfitLabel, ctx);
    });
}
