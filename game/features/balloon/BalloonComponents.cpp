/*
 * Makes the balloon available to templates under its type name, with a reader that copies four
 * template members into the component's public settings before use.
 */
#include "game/features/balloon/BalloonComponents.h"

#include "engine/ui/Templates.h"
#include "game/features/balloon/BallonItem.h"

using engine::MemberReader;
using engine::TemplateContext;

void RegisterBalloonComponents() {
    engine::Templates::Register<BallonItem>("BallonItem", [](BallonItem& item, MemberReader& p, TemplateContext&) {
        p.Read("_Ballon", item._Ballon);
        p.Read("HalfWidth", item.HalfWidth);
        p.Read("BobHeight", item.BobHeight);
        p.Read("SweepSeconds", item.SweepSeconds);
    });
}
