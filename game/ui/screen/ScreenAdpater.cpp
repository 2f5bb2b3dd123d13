/*
 * Stretches the object's widget on waking, and changes nothing without one.
 */
#include "game/ui/screen/ScreenAdpater.h"

#include "game/ui/screen/ScreenStretch.h"

void ScreenAdpater::Awake() {
    originRatio = originHeight / originWidth;
    ScreenStretch::Apply(gameObject(), originWidth, originHeight);
}
