#pragma once
// The root of the interface: 1080 x 1920 reference units, origin at the centre, y up. It maps
// screen pixels (origin top left, y down) to UI units and back. A portrait window of another
// shape keeps the reference height and shows more or less width.
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

class UIRoot : public Component {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    // The live root, or none.
    static UIRoot* Current();

    // UI units per screen pixel for the current screen size (fit by height, or by width on screens
    // wider than the reference shape so that the full width stays visible).
    static float UnitsPerPixel();
    // Visible area in UI units.
    static float VisibleWidth();
    static float VisibleHeight();
    static Vector3 ScreenToUI(float pixelX, float pixelY);
    static void UIToScreen(const Vector3& ui, float& pixelX, float& pixelY);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
