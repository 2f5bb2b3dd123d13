/*
 * Turns template JSON into tween components. RegisterTweenComponents gives the template factory
 * one maker for each tween type. A maker creates the tween, has ReadTweener fill the shared
 * settings, then runs a small function that reads the type's own members, and hands over the tween
 * still unattached.
 */
#include "engine/ui/tween/TweenComponents.h"

#include "engine/ui/tween/TweenAlpha.h"
#include "engine/ui/tween/TweenColor.h"
#include "engine/ui/tween/TweenPosition.h"
#include "engine/ui/tween/TweenRotation.h"
#include "engine/ui/tween/TweenScale.h"

#include <map>

namespace engine {

// The object is passed in only to name it in error messages, since the tween has no object of its
// own yet.
void ReadTweener(UITweener& t, GameObject& object, MemberReader& p, TemplateContext& ctx) {
    p.Read("duration", t.duration);
    p.Read("startDelay", t.delay);
    // Both names fill the same field; "delay" is read second, so it wins when a template gives
    // both.
    p.Read("delay", t.delay);
    p.Read("ignoreTimeScale", t.ignoreTimeScale);
    p.Read("enabled", t.enabled);
    std::string style, method;
    p.Read("style", style);
    p.Read("method", method);
    static const std::map<std::string, UITweener::Style> styles = {
        {"Once", UITweener::Style::Once}, {"Loop", UITweener::Style::Loop}, {"PingPong", UITweener::Style::PingPong}};
    static const std::map<std::string, UITweener::Method> methods = {
        {"Linear", UITweener::Method::Linear},       {"EaseIn", UITweener::Method::EaseIn},
        {"EaseOut", UITweener::Method::EaseOut},     {"EaseInOut", UITweener::Method::EaseInOut},
        {"BounceIn", UITweener::Method::BounceIn},   {"BounceOut", UITweener::Method::BounceOut}};
    // A template without the member leaves the name empty, and the tween keeps its default with no
    // error.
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
    if (const nlohmann::json* curveJson = p.Get("curve")) {
        std::string why;
        // The tween's curve is replaced only after the whole JSON has parsed, so one bad key
        // leaves the default curve intact.
        if (auto curve = AnimationCurve::FromJson(*curveJson, &why)) t.animationCurve = std::move(*curve);
        else ctx.Error("tween curve on '" + object.name + "': " + why);
    }
}

namespace {

// Components are made before they are attached, so the loader cannot reach the object through
// the tween: the factory form passes it in.
template <typename T, typename Fill>
void RegisterTween(const std::string& type, Fill fill) {
    // The maker captures fill by value because it runs after RegisterTween has returned.
    Templates::Register(type, [fill](GameObject& object, MemberReader& p, TemplateContext& ctx) -> std::unique_ptr<Component> {
        auto tween = std::make_unique<T>();
        ReadTweener(*tween, object, p, ctx);
        fill(*tween, p);
        return tween;
    });
}

}  // namespace

void RegisterTweenComponents() {
    RegisterTween<TweenPosition>("TweenPosition", [](TweenPosition& t, MemberReader& p) {
        p.Read("from", t.from);
        p.Read("to", t.to);
        p.Read("worldSpace", t.worldSpace);
    });
    RegisterTween<TweenScale>("TweenScale", [](TweenScale& t, MemberReader& p) {
        p.Read("from", t.from);
        p.Read("to", t.to);
    });
    RegisterTween<TweenRotation>("TweenRotation", [](TweenRotation& t, MemberReader& p) {
        // A bare number is the angle about the screen's axis.
        for (auto [key, out] : {std::pair{"from", &t.from}, std::pair{"to", &t.to}}) {
            const nlohmann::json* angle = p.Get(key);
            // The number goes into z with x and y cleared, so "to": 90 becomes {0, 0, 90}. Any
            // other form, or a missing key, is left to the ordinary vector read.
            if (angle && angle->is_number()) *out = {0, 0, angle->get<float>()};
            else p.Read(key, *out);
        }
    });
    // The type of the field passed to Read decides how "from" and "to" are taken: single numbers
    // here, colours for TweenColor.
    RegisterTween<TweenAlpha>("TweenAlpha", [](TweenAlpha& t, MemberReader& p) {
        p.Read("from", t.from);
        p.Read("to", t.to);
    });
    RegisterTween<TweenColor>("TweenColor", [](TweenColor& t, MemberReader& p) {
        p.Read("from", t.from);
        p.Read("to", t.to);
    });
}

}  // namespace engine
