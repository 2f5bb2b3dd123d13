#pragma once
// Registers the tweens with the template factory: TweenPosition, TweenScale, TweenRotation,
// TweenAlpha, TweenColor. Members every tween reads:
//
//   { "type": "TweenScale", "from": [0, 0], "to": [1, 1], "duration": 0.3, "delay": 0.1,
//     "style": "Once" | "Loop" | "PingPong",
//     "method": "Linear" | "EaseIn" | "EaseOut" | "EaseInOut" | "BounceIn" | "BounceOut",
//     "curve": "EaseInOut" or [[0, 0], [0.7, 1.1], [1, 1]]   (see AnimationCurve.h),
//     "ignoreTimeScale": false, "enabled": true }
//
// "startDelay" is accepted for "delay". TweenPosition also reads "worldSpace"; TweenAlpha's
// end points are numbers and TweenColor's are colours. An unknown style, method or a malformed
// curve is reported as a template error and the default is kept.
#include "engine/ui/Templates.h"

namespace engine {

class UITweener;

void RegisterTweenComponents();
// Reads the members every tween shares (see above) into a tween not yet attached to `object`;
// problems go to `ctx`.
void ReadTweener(UITweener& tween, GameObject& object, MemberReader& props, TemplateContext& ctx);

}  // namespace engine
