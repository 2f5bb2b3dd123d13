#include "engine/ui/anim/AnimComponents.h"

#include "engine/core/World.h"
#include "engine/ui/anim/Animation.h"
#include "engine/ui/anim/UISpriteAnimation.h"
#include "engine/ui/anim/UIStretch.h"

#include <map>

namespace engine {
namespace {

void LoadAnimation(Animation& anim, const nlohmann::json& p, TemplateContext& ctx) {
    tmpl::Read(p, "clip", anim.clip);
    tmpl::Read(p, "playAutomatically", anim.playAutomatically);
    if (!p.contains("clips")) return;
    if (!p["clips"].is_array()) {
        ctx.Error("\"clips\" of an Animation is not an array");
        return;
    }
    for (const auto& entry : p["clips"]) {
        if (entry.is_string()) {
            if (auto clip = AnimationClip::Load(entry.get<std::string>())) anim.AddClip(clip);
            else ctx.Error("animation clip '" + entry.get<std::string>() + "' could not be loaded");
            continue;
        }
        std::string why;
        if (auto clip = AnimationClip::FromJson(entry, "", &why)) anim.AddClip(std::move(*clip));
        else ctx.Error(why);
    }
}

void LoadStretch(UIStretch& s, const nlohmann::json& p, TemplateContext& ctx) {
    static const std::map<std::string, UIStretch::Style> styles = {
        {"None", UIStretch::Style::None},
        {"Horizontal", UIStretch::Style::Horizontal},
        {"Vertical", UIStretch::Style::Vertical},
        {"Both", UIStretch::Style::Both},
        {"BasedOnHeight", UIStretch::Style::BasedOnHeight},
        {"FillKeepingRatio", UIStretch::Style::FillKeepingRatio},
        {"FitInternalKeepingRatio", UIStretch::Style::FitInternalKeepingRatio}};
    std::string style;
    tmpl::Read(p, "style", style);
    if (!style.empty()) {
        auto it = styles.find(style);
        if (it != styles.end()) s.style = it->second;
        else ctx.Error("unknown stretch style '" + style + "'");
    }
    tmpl::Read(p, "relativeSize", s.relativeSize);
    tmpl::Read(p, "initialSize", s.initialSize);
    tmpl::Read(p, "borderPadding", s.borderPadding);
    tmpl::Read(p, "runOnlyOnce", s.runOnlyOnce);
    std::string container;
    tmpl::Read(p, "container", container);
    if (container.empty()) return;
    UIStretch* target = &s;
    ctx.Defer([target, container, &ctx] {
        GameObject* found = ctx.Find(container);
        if (!found) found = World::Current().Find(container);
        if (found) target->container = found;
        else ctx.Error("stretch container '" + container + "' not found");
    });
}

}  // namespace

void RegisterAnimComponents() {
    Templates::Register<Animation>("Animation", LoadAnimation);
    Templates::Register<UISpriteAnimation>("UISpriteAnimation", [](UISpriteAnimation& a, const nlohmann::json& p, TemplateContext&) {
        tmpl::Read(p, "namePrefix", a.namePrefix);
        tmpl::Read(p, "framesPerSecond", a.framesPerSecond);
        tmpl::Read(p, "loop", a.loop);
        tmpl::Read(p, "pixelSnap", a.snap);
        tmpl::Read(p, "snap", a.snap);
        tmpl::Read(p, "enabled", a.enabled);
    });
    Templates::Register<UIStretch>("UIStretch", LoadStretch);
}

}  // namespace engine
