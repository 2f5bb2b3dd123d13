/*
 * Ties the type names used in board templates to the component classes and fills their members
 * from the template's keys. Each registration pairs a name with a reader that runs on the
 * component being set up; TemplatePart and TemplateObject resolve a key to something in the same
 * template tree. The names and keys are a contract with the template data, so renaming one here
 * means renaming it there. Registration has to come before a template that uses these types is
 * built.
 */
#include "game/features/board/BoardViewComponents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Templates.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/anim/Animation.h"
#include "engine/ui/anim/UISpriteAnimation.h"
#include "game/features/board/DragDropFoodItem.h"
#include "game/features/board/ExpFlyToCollect.h"
#include "game/features/board/FoodOverlapHint.h"
#include "game/features/board/MoneyLabel.h"
#include "game/features/board/Plate.h"
#include "game/features/board/PlatesViewManager.h"
#include "game/features/board/QuickBuyBtn.h"
#include "game/features/board/StaticFood.h"
#include "game/features/board/TrashItem.h"
#include "game/ui/base/TemplateRefs.h"

#include <string>

using engine::GameObject;
using engine::MemberReader;
using engine::TemplateContext;
using nlohmann::json;

void RegisterBoardViewComponents() {
    engine::Templates::Register<PlatesViewManager>("PlatesViewManager", [](PlatesViewManager& m, MemberReader& p, TemplateContext&) {
        // Takes the value as it stands, whether a path or an inline template. Without the key the
        // member keeps its default.
        if (const json* item = p.Get("_PlateItem")) m._PlateItem = *item;
    });
    engine::Templates::Register<Plate>("Plate", [](Plate& plate, MemberReader& p, TemplateContext& ctx) {
        TemplatePart(plate, p, "_StaticFood", plate._StaticFood, ctx);
        // _LevelInfo and _Box are bound as whole objects because the bot's skill asks whether they
        // are active. While _LevelInfo is null, DishReady refuses the plate, and while _Box is
        // null, Collect skips a waiting box.
        TemplateObject(p, "_LevelInfo", plate._LevelInfo, ctx);
        TemplatePart(plate, p, "_LevelLabel", plate._LevelLabel, ctx);
        TemplateObject(p, "_Box", plate._Box, ctx);
        TemplatePart(plate, p, "_PlateBg", plate._PlateBg, ctx);
        TemplatePart(plate, p, "_BoxAnimation", plate._BoxAnimation, ctx);
        TemplatePart(plate, p, "_UISpriteAnimation", plate._UISpriteAnimation, ctx);
        TemplatePart(plate, p, "_SpriteFrame", plate._SpriteFrame, ctx);
    });
    engine::Templates::Register<StaticFood>("StaticFood", [](StaticFood& food, MemberReader& p, TemplateContext& ctx) {
        // Merging and trashing by the bot both start from this sprite; a dish whose template
        // leaves it out is never ready.
        TemplatePart(food, p, "_FoodSprite", food._FoodSprite, ctx);
        TemplatePart(food, p, "_ProfitLabel", food._ProfitLabel, ctx);
        TemplatePart(food, p, "_MergeFood1", food._MergeFood1, ctx);
        TemplatePart(food, p, "_MergeFood2", food._MergeFood2, ctx);
        TemplatePart(food, p, "_MergeAnimation", food._MergeAnimation, ctx);
    });
    // This type and the next two read nothing from the template. The grab area and the overlap
    // hint find their dish through the parent object at run time, and the experience token is told
    // its start and target with each flight.
    engine::Templates::Register<DragDropFoodItem>("DragDropFoodItem", nullptr);
    engine::Templates::Register<FoodOverlapHint>("FoodOverlapHint", nullptr);
    engine::Templates::Register<ExpFlyToCollect>("ExpFlyToCollect", nullptr);
    engine::Templates::Register<TrashItem>("TrashItem", [](TrashItem& trash, MemberReader& p, TemplateContext& ctx) {
        TemplateObject(p, "_Lid", trash._Lid, ctx);
        TemplatePart(trash, p, "_TrashMoneyLabel", trash._TrashMoneyLabel, ctx);
        TemplatePart(trash, p, "_TrashAnimation", trash._TrashAnimation, ctx);
        TemplatePart(trash, p, "_Smoke", trash._Smoke, ctx);
    });
    // The bot looks up an active object named QuickBuyBtn and asks that same object for this
    // component, so the two must stay together.
    engine::Templates::Register<QuickBuyBtn>("QuickBuyBtn", [](QuickBuyBtn& btn, MemberReader& p, TemplateContext& ctx) {
        TemplateObject(p, "_QuickBuyContent", btn._QuickBuyContent, ctx);
        TemplatePart(btn, p, "_BtnBgUISprite", btn._BtnBgUISprite, ctx);
        TemplatePart(btn, p, "_FoodSprite", btn._FoodSprite, ctx);
        TemplatePart(btn, p, "_FoodPriceLabel", btn._FoodPriceLabel, ctx);
        TemplatePart(btn, p, "_FoodLevelLabel", btn._FoodLevelLabel, ctx);
        TemplatePart(btn, p, "_FreeProgressSprite", btn._FreeProgressSprite, ctx);
        TemplatePart(btn, p, "_FreeNextReceiveLevel", btn._FreeNextReceiveLevel, ctx);
        TemplateObject(p, "_VideoContent", btn._VideoContent, ctx);
    });
    engine::Templates::Register<MoneyLabel>("MoneyLabel", [](MoneyLabel& label, MemberReader& p, TemplateContext& ctx) {
        TemplatePart(label, p, "_MoneyLabel", label._MoneyLabel, ctx);
        // StaticFood reads a key of the same name, there for a label of the dish and here for one
        // of the money counter.
        TemplatePart(label, p, "_ProfitLabel", label._ProfitLabel, ctx);
    });
}
