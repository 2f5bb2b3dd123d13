#include "game/ui/GameUIComponents.h"

#include "engine/ui/BuiltinComponents.h"
#include "engine/ui/Templates.h"
#include "game/ui/base/WindowAnimation.h"
#include "game/ui/base/WindowBase.h"
#include "game/ui/localization/LocalizationController.h"
#include "game/ui/pool/PoolSpawn.h"
#include "game/ui/screen/CustomUISprite.h"
#include "game/ui/screen/FullScreenTransform.h"
#include "game/ui/screen/ScreenAdpater.h"
#include "game/ui/screen/UISpriteCharacterAnim.h"

#include <map>
#include <memory>
#include <string>

using engine::TemplateContext;
using nlohmann::json;

namespace {

void ReadModel(WindowAnimModel& model, const json& p, TemplateContext& ctx, const std::string& where) {
    static const std::map<std::string, TweenType> kinds = {
        {"Alpha", TweenType::Alpha}, {"Scale", TweenType::Scale}, {"Rotate", TweenType::Rotate}, {"Position", TweenType::Position}};
    if (p.contains("animType")) {
        const auto& kind = p["animType"];
        if (kind.is_number_integer()) {
            model.animType = static_cast<TweenType>(kind.get<int>());
        } else if (kind.is_string() && kinds.count(kind.get<std::string>())) {
            model.animType = kinds.at(kind.get<std::string>());
        } else {
            ctx.Error(where + ": unknown animType " + kind.dump());
        }
    }
    engine::tmpl::Read(p, "startDelay", model.startDelay);
    engine::tmpl::Read(p, "duration", model.duration);
    if (p.contains("curve")) {
        std::string error;
        if (auto curve = engine::AnimationCurve::FromJson(p["curve"], &error)) {
            model.curve = *curve;
        } else {
            ctx.Error(where + ": " + error);
        }
    }
    engine::tmpl::Read(p, "alphaFrom", model.alphaFrom);
    engine::tmpl::Read(p, "alphaTo", model.alphaTo);
    engine::tmpl::Read(p, "scaleFrom", model.scaleFrom);
    engine::tmpl::Read(p, "scaleTo", model.scaleTo);
    engine::tmpl::Read(p, "rotateFrom", model.rotateFrom);
    engine::tmpl::Read(p, "rotateTo", model.rotateTo);
    engine::tmpl::Read(p, "positionFrom", model.positionFrom);
    engine::tmpl::Read(p, "positionTo", model.positionTo);
}

void ReadModels(WindowAnimation& animation, std::vector<WindowAnimModel> WindowAnimation::*list, const json& p,
                const char* key, TemplateContext& ctx) {
    if (!p.contains(key)) return;
    if (!p[key].is_array()) {
        ctx.Error(std::string("WindowAnimation: \"") + key + "\" is not an array");
        return;
    }
    for (std::size_t i = 0; i < p[key].size(); ++i) {
        const json& entry = p[key][i];
        const std::string where = std::string("WindowAnimation ") + key + "[" + std::to_string(i) + "]";
        WindowAnimModel model;
        ReadModel(model, entry, ctx, where);
        (animation.*list).push_back(model);
        // The animated object is named; it is found once the whole tree exists.
        const std::string target = entry.value("tweenObj", std::string());
        WindowAnimation* owner = &animation;
        ctx.Defer([owner, list, i, target, where, &ctx] {
            engine::GameObject* found = target.empty() ? ctx.root() : ctx.Find(target);
            if (!found) ctx.Error(where + ": no object '" + target + "'");
            (owner->*list)[i].tweenObj = found;
        });
    }
}


template <typename T>
void ReadStretch(T& stretch, const json& p) {
    engine::tmpl::Read(p, "originWidth", stretch.originWidth);
    engine::tmpl::Read(p, "originHeight", stretch.originHeight);
}

}  // namespace

void RegisterGameUIComponents() {
    // A window with no code of its own (placeholders and plain dialogs).
    WindowBase::RegisterWindowType<WindowBase>("WindowBase");
    engine::Templates::Register<WindowAnimation>("WindowAnimation", [](WindowAnimation& a, const json& p, TemplateContext& ctx) {
        ReadModels(a, &WindowAnimation::models, p, "models", ctx);
        ReadModels(a, &WindowAnimation::_CloseWindowModels, p, "_CloseWindowModels", ctx);
    });
    engine::Templates::Register<PoolSpawn>("PoolSpawn", [](PoolSpawn& spawn, const json& p, TemplateContext& ctx) {
        if (!p.contains("_PoolPrefabs")) return;
        if (!p["_PoolPrefabs"].is_array()) {
            ctx.Error("PoolSpawn: \"_PoolPrefabs\" is not an array");
            return;
        }
        for (const json& entry : p["_PoolPrefabs"]) {
            PoolPrefab pool;
            const std::string kind = entry.value("poolType", std::string());
            if (auto type = PoolTypeFromName(kind)) {
                pool.poolType = *type;
            } else {
                ctx.Error("PoolSpawn: unknown poolType '" + kind + "'");
                continue;
            }
            engine::tmpl::Read(entry, "prefabGo", pool.prefabGo);
            engine::tmpl::Read(entry, "prefabNumber", pool.prefabNumber);
            spawn._PoolPrefabs.push_back(std::move(pool));
        }
    });
    engine::Templates::Register<ScreenAdpater>("ScreenAdpater", [](ScreenAdpater& s, const json& p, TemplateContext&) { ReadStretch(s, p); });
    engine::Templates::Register<FullScreenTransform>("FullScreenTransform",
                                                     [](FullScreenTransform& s, const json& p, TemplateContext&) { ReadStretch(s, p); });
    engine::Templates::Register<CustomUISprite>("CustomUISprite", [](CustomUISprite& s, const json& p, TemplateContext&) { engine::ReadSprite(s, p); });
    engine::Templates::Register<UISpriteCharacterAnim>(
        "UISpriteCharacterAnim", [](UISpriteCharacterAnim& a, const json& p, TemplateContext&) {
            engine::tmpl::Read(p, "_MaxCount", a._MaxCount);
            engine::tmpl::Read(p, "_FrameRate", a._FrameRate);
            engine::tmpl::Read(p, "_CurrentIndex", a._CurrentIndex);
            engine::tmpl::Read(p, "_IntervalTime", a._IntervalTime);
            engine::tmpl::Read(p, "namePrefix", a.namePrefix);
            engine::tmpl::Read(p, "loop", a.loop);
            engine::tmpl::Read(p, "pixelSnap", a.snap);
            engine::tmpl::Read(p, "snap", a.snap);
        });
    RegisterLocalizationComponents();
}
