#include "engine/ui/tween/TweenComponents.h"

#include "engine/ui/tween/TweenAlpha.h"
#include "engine/ui/tween/TweenColor.h"
#include "engine/ui/tween/TweenPosition.h"
#include "engine/ui/tween/TweenRotation.h"
#include "engine/ui/tween/TweenScale.h"

#include <map>

namespace engine {

void ReadTweener(UITweener& t, GameObject& object, const nlohmann::json& p, TemplateContext& ctx) {
    tmpl::Read(p, "duration", t.duration);
    tmpl::Read(p, "startDelay", t.delay);
    tmpl::Read(p, "delay", t.delay);
    tmpl::Read(p, "ignoreTimeScale", t.ignoreTimeScale);
    tmpl::Read(p, "enabled", t.enabled);
    std::string style, method;
    tmpl::Read(p, "style", style);
    tmpl::Read(p, "method", method);
    static const std::map<std::string, UITweener::Style> styles = {
        {"Once", UITweener::Style::Once}, {"Loop", UITweener::Style::Loop}, {"PingPong", UITweener::Style::PingPong}};
    static const std::map<std::string, UITweener::Method> methods = {
        {"Linear", UITweener::Method::Linear},       {"EaseIn", UITweener::Method::EaseIn},
        {"EaseOut", UITweener::Method::EaseOut},     {"EaseInOut", UITweener::Method::EaseInOut},
        {"BounceIn", UITweener::Method::BounceIn},   {"BounceOut", UITweener::Method::BounceOut}};
    if (!style.empty()) {
        auto it = styles.find(style);
        if (it != styles.end()) t.style = it->second;
        else ctx.Error("unknown tween style '" + style + "' on '" + object.name + "'");
    }
    if (!method.empty()) {
        auto it = methods.find(method);
        if (it != methods.end()) t.method = it->second;
        else ctx.Error("unknown tween method '" + method + "' on '" + object.name + "'");
    }
    if (p.contains("curve")) {
        std::string why;
        if (auto curve = AnimationCurve::FromJson(p["curve"], &why)) t.animationCurve = std::move(*curve);
        else ctx.Error("tween curve on '" + object.name + "': " + why);
    }
}

namespace {

// Components are made before they are attached, so the loader cannot reach the object through
// the tween: the factory form passes it in.
template <typename T, typename Fill>
void RegisterTween(const std::string& type, Fill fill) {
    Templates::Register(type, [fill](GameObject& object, const nlohmann::json& p, TemplateContext& ctx) -> std::unique_ptr<Component> {
        auto tween = std::make_unique<T>();
        ReadTweener(*tween, object, p, ctx);
        fill(*tween, p);
        return tween;
    });
}

}  // namespace

void RegisterTweenComponents() {
    RegisterTween<TweenPosition>("TweenPosition", [](TweenPosition& t, const nlohmann::json& p) {
        tmpl::Read(p, "from", t.from);
        tmpl::Read(p, "to", t.to);
        tmpl::Read(p, "worldSpace", t.worldSpace);
    });
    RegisterTween<TweenScale>("TweenScale", [](TweenScale& t, const nlohmann::json& p) {
        tmpl::Read(p, "from", t.from);
        tmpl::Read(p, "to", t.to);
    });
    RegisterTween<TweenRotation>("TweenRotation", [](TweenRotation& t, const nlohmann::json& p) {
        // A bare number is the angle about the screen's axis.
        if (p.contains("from") && p["from"].is_number()) t.from = {0, 0, p["from"].get<float>()};
        else tmpl::Read(p, "from", t.from);
        if (p.contains("to") && p["to"].is_number()) t.to = {0, 0, p["to"].get<float>()};
        else tmpl::Read(p, "to", t.to);
    });
    RegisterTween<TweenAlpha>("TweenAlpha", [](TweenAlpha& t, const nlohmann::json& p) {
        tmpl::Read(p, "from", t.from);
        tmpl::Read(p, "to", t.to);
    });
    RegisterTween<TweenColor>("TweenColor", [](TweenColor& t, const nlohmann::json& p) {
        tmpl::Read(p, "from", t.from);
        tmpl::Read(p, "to", t.to);
    });
}

}  // namespace engine
