/*
 * Fills animation components from template data and registers their loaders under type names.
 * Errors go to the template context and loading carries on, so one bad clip or style does not cost
 * the component its other settings. A stretch container is looked up later, through the context's
 * deferred calls.
 */
#include "engine/ui/anim/AnimComponents.h"

#include "engine/core/World.h"
#include "engine/ui/anim/Animation.h"
#include "engine/ui/anim/UISpriteAnimation.h"
#include "engine/ui/anim/UIStretch.h"

#include <map>

namespace engine {
namespace {

void LoadAnimation(Animation& anim, MemberReader& p, TemplateContext& ctx) {
    p.Read("clip", anim.clip);
    p.Read("playAutomatically", anim.playAutomatically);
    const nlohmann::json* clips = p.Get("clips");
    if (!clips) return;
    if (!clips->is_array()) {
        ctx.Error("\"clips\" of an Animation is not an array");
        return;
    }
    for (const auto& entry : *clips) {
        if (entry.is_string()) {
            // A clip named by path comes from the shared cache, so components that name the same
            // path can hold the same clip object.
            if (auto clip = AnimationClip::Load(entry.get<std::string>())) anim.AddClip(clip);
            else ctx.Error("animation clip '" + entry.get<std::string>() + "' could not be loaded");
            continue;
        }
        std::string why;
        // The fallback name is empty, so an inline clip must carry its own "name". A later entry
        // with a name already added replaces the earlier one.
        if (auto clip = AnimationClip::FromJson(entry, "", &why)) anim.AddClip(std::move(*clip));
        else ctx.Error(why);
    }
}

void LoadStretch(UIStretch& s, MemberReader& p, TemplateContext& ctx) {
    static const std::map<std::string, UIStretch::Style> styles = {
        {"None", UIStretch::Style::None},
        {"Horizontal", UIStretch::Style::Horizontal},
        {"Vertical", UIStretch::Style::Vertical},
        {"Both", UIStretch::Style::Both},
        {"BasedOnHeight", UIStretch::Style::BasedOnHeight},
        {"FillKeepingRatio", UIStretch::Style::FillKeepingRatio},
        {"FitInternalKeepingRatio", UIStretch::Style::FitInternalKeepingRatio}};
    std::string style;
    p.Read("style", style);
    if (!style.empty()) {
        auto it = styles.find(style);
        // An unknown style leaves the component's existing style in place.
        if (it != styles.end()) s.style = it->second;
        else ctx.Error("unknown stretch style '" + style + "'");
    }
    p.Read("relativeSize", s.relativeSize);
    p.Read("initialSize", s.initialSize);
    p.Read("borderPadding", s.borderPadding);
    p.Read("runOnlyOnce", s.runOnlyOnce);
    std::string container;
    p.Read("container", container);
    if (container.empty()) return;
    UIStretch* target = &s;
    // The lambda holds the component by raw pointer and the context by reference, so both must
    // still exist when it runs. Objects of the template are tried before those of the current
    // world, so a template object wins when both have the name.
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
    Templates::Register<UISpriteAnimation>("UISpriteAnimation", [](UISpriteAnimation& a, MemberReader& p, TemplateContext&) {
        p.Read("namePrefix", a.namePrefix);
        p.Read("framesPerSecond", a.framesPerSecond);
        p.Read("loop", a.loop);
        p.Read("pixelSnap", a.snap);
        // Both keys set the same field; "snap" is read second and wins when both are given.
        p.Read("snap", a.snap);
        p.Read("enabled", a.enabled);
    });
    Templates::Register<UIStretch>("UIStretch", LoadStretch);
}

}  // namespace engine
