/*
 * Teaches the template factory to fill the UI components from JSON: a registration pairs a type
 * name with a function that copies the members into the component. Flat components are read member
 * by member, while window animations and pools walk arrays and report bad entries to the template
 * context. Lookups of other objects in the tree are deferred, because those objects may not exist
 * yet while a component is being read. The registration has to run before a template that uses
 * these type names is built.
 */
#include "game/ui/GameUIComponents.h"

#include "engine/core/IntegerRead.h"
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

using engine::MemberReader;
using engine::TemplateContext;
using nlohmann::json;

namespace {

// Fills one animation step from its JSON entry. A bad animType or curve is reported with the where
// text in front and reading goes on, so one pass can show several mistakes; the field concerned
// keeps its default.
void ReadModel(WindowAnimModel& model, MemberReader& p, TemplateContext& ctx, const std::string& where) {
    static const std::map<std::string, TweenType> kinds = {
        {"Alpha", TweenType::Alpha}, {"Scale", TweenType::Scale}, {"Rotate", TweenType::Rotate}, {"Position", TweenType::Position}};
    if (const json* found = p.Get("animType")) {
        const auto& kind = *found;
        // The kind may be given as the enum's number or as its name: 1 and "Scale" mean the same.
        // A number that does not convert to int gives no value here and, not being a string, ends
        // in the error branch.
        const auto number = kind.is_number_integer() ? engine::IntegerFromJson<int>(kind) : std::nullopt;
        if (number) {
            model.animType = static_cast<TweenType>(*number);
        } else if (kind.is_string() && kinds.count(kind.get<std::string>())) {
            model.animType = kinds.at(kind.get<std::string>());
        } else {
            ctx.Error(where + ": unknown animType " + kind.dump());
        }
    }
    p.Read("startDelay", model.startDelay);
    p.Read("duration", model.duration);
    if (const json* curveJson = p.Get("curve")) {
        std::string error;
        if (auto curve = engine::AnimationCurve::FromJson(*curveJson, &error)) {
            model.curve = *curve;
        } else {
            ctx.Error(where + ": " + error);
        }
    }
    p.Read("alphaFrom", model.alphaFrom);
    p.Read("alphaTo", model.alphaTo);
    p.Read("scaleFrom", model.scaleFrom);
    p.Read("scaleTo", model.scaleTo);
    p.Read("rotateFrom", model.rotateFrom);
    p.Read("rotateTo", model.rotateTo);
    p.Read("positionFrom", model.positionFrom);
    p.Read("positionTo", model.positionTo);
}

// The member pointer selects which list of the component is filled, so models and
// _CloseWindowModels share this code. A missing key leaves the list as it is, and a value that is
// not an array is reported.
void ReadModels(WindowAnimation& animation, std::vector<WindowAnimModel> WindowAnimation::*list, MemberReader& p,
                const char* key, TemplateContext& ctx) {
    const json* models = p.Get(key);
    if (!models) return;
    if (!models->is_array()) {
        ctx.Error(std::string("WindowAnimation: \"") + key + "\" is not an array");
        return;
    }
    for (std::size_t i = 0; i < models->size(); ++i) {
        MemberReader entry = p.Element(key, i);
        const std::string where = std::string("WindowAnimation ") + key + "[" + std::to_string(i) + "]";
        WindowAnimModel model;
        ReadModel(model, entry, ctx, where);
        (animation.*list).push_back(model);
        // The animated object is named; it is found once the whole tree exists.
        std::string target;
        entry.Read("tweenObj", target);
        WindowAnimation* owner = &animation;
        // The lookup captures the index, not the address of the model, because a later push_back
        // can move the elements. This relies on each array entry adding exactly one model to a
        // list that starts empty, so that i means the same in both. ctx is held by reference and
        // must live until the deferred lookups have run. An empty target stands for the root
        // object.
        ctx.Defer([owner, list, i, target, where, &ctx] {
            engine::GameObject* found = target.empty() ? ctx.root() : ctx.Find(target);
            // After this error tweenObj is set to null, so code that plays the model has to allow
            // for that.
            if (!found) ctx.Error(where + ": no object '" + target + "'");
            (owner->*list)[i].tweenObj = found;
        });
    }
}


// Works for a type that has originWidth and originHeight, which lets two separate components share
// it.
template <typename T>
void ReadStretch(T& stretch, MemberReader& p) {
    p.Read("originWidth", stretch.originWidth);
    p.Read("originHeight", stretch.originHeight);
}

}  // namespace

void RegisterGameUIComponents() {
    // A window with no code of its own (placeholders and plain dialogs).
    WindowBase::RegisterWindowType<WindowBase>("WindowBase");
    engine::Templates::Register<WindowAnimation>("WindowAnimation", [](WindowAnimation& a, MemberReader& p, TemplateContext& ctx) {
        ReadModels(a, &WindowAnimation::models, p, "models", ctx);
        ReadModels(a, &WindowAnimation::_CloseWindowModels, p, "_CloseWindowModels", ctx);
    });
    engine::Templates::Register<PoolSpawn>("PoolSpawn", [](PoolSpawn& spawn, MemberReader& p, TemplateContext& ctx) {
        const json* prefabs = p.Get("_PoolPrefabs");
        if (!prefabs) return;
        if (!prefabs->is_array()) {
            ctx.Error("PoolSpawn: \"_PoolPrefabs\" is not an array");
            return;
        }
        for (std::size_t i = 0; i < prefabs->size(); ++i) {
            MemberReader entry = p.Element("_PoolPrefabs", i);
            PoolPrefab pool;
            std::string kind;
            entry.Read("poolType", kind);
            if (auto type = PoolTypeFromName(kind)) {
                pool.poolType = *type;
            } else {
                ctx.Error("PoolSpawn: unknown poolType '" + kind + "'");
                // An entry with an unknown poolType is dropped whole and the rest are still read.
                // That is harmless to the order here, since no deferred lookup refers to a pool by
                // its index.
                continue;
            }
            entry.Read("prefabGo", pool.prefabGo);
            entry.Read("prefabNumber", pool.prefabNumber);
            spawn._PoolPrefabs.push_back(std::move(pool));
        }
    });
    engine::Templates::Register<ScreenAdpater>("ScreenAdpater", [](ScreenAdpater& s, MemberReader& p, TemplateContext&) { ReadStretch(s, p); });
    engine::Templates::Register<FullScreenTransform>("FullScreenTransform",
                                                     [](FullScreenTransform& s, MemberReader& p, TemplateContext&) { ReadStretch(s, p); });
    engine::Templates::Register<CustomUISprite>("CustomUISprite", [](CustomUISprite& s, MemberReader& p, TemplateContext&) { engine::ReadSprite(s, p); });
    engine::Templates::Register<UISpriteCharacterAnim>(
        "UISpriteCharacterAnim", [](UISpriteCharacterAnim& a, MemberReader& p, TemplateContext&) {
            p.Read("_MaxCount", a._MaxCount);
            p.Read("_FrameRate", a._FrameRate);
            p.Read("_CurrentIndex", a._CurrentIndex);
            p.Read("_IntervalTime", a._IntervalTime);
            p.Read("namePrefix", a.namePrefix);
            p.Read("loop", a.loop);
            p.Read("pixelSnap", a.snap);
            // pixelSnap and snap are two names for one field; snap is read last, so it decides
            // when a template gives both.
            p.Read("snap", a.snap);
        });
    RegisterLocalizationComponents();
}
