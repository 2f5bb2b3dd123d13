/*
 * Passes the reference size to ScreenStretch::Apply, which computes the ratio again itself.
 */
#include "game/ui/screen/FullScreenTransform.h"

#include "game/ui/screen/ScreenStretch.h"

void FullScreenTransform::Awake() {
    originRatio = originHeight / originWidth;
    ScreenStretch::Apply(gameObject(), originWidth, originHeight);
}
