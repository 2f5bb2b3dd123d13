#pragma once
// Registers the animation components with the template factory:
//
//   { "type": "Animation", "clip": "MergerAnim", "playAutomatically": false,
//     "clips": [ { ...a clip, see AnimationClip.h... }, "AinmationPrefab/Food/MergerAnim" ] }
//       a clip is written inline or named by its file under resources/
//   { "type": "UISpriteAnimation", "namePrefix": "CouldBoom", "framesPerSecond": 10,
//     "loop": false, "pixelSnap": true }
//   { "type": "UIStretch", "style": "Both", "container": "Bg", "relativeSize": [1, 0.5],
//     "initialSize": [1080, 1920], "borderPadding": [0, 0], "runOnlyOnce": true }
//       "container" names an object of the template (or of the scene); none = the visible area
//
// A malformed clip, an unknown style or a missing container is reported as a template error;
// the component is still made with what could be read.
#include "engine/ui/Templates.h"

namespace engine {

void RegisterAnimComponents();

}  // namespace engine
