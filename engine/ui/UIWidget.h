#pragma once
// Base of everything drawn: a rectangle of width x height around its pivot, with a depth inside
// its panel, a colour and an alpha. Subclasses add what is drawn (sprite, text, texture).
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Color.h"

#include <array>
#include <vector>

namespace engine {

class UIPanel;
class DrawList;

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class UIWidget : public Component {
public:
    int depth = 0;
    int width = 100;
    int height = 100;
    Pivot pivot = Pivot::Center;
    Color color = Color::White();
    float alpha = 1;

    // Pivot as a fraction of the size: (0,0) bottom left, (0.5,0.5) centre, (1,1) top right.
    static Vector3 PivotOffset(Pivot pivot);
    // Corners in world units: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> WorldCorners() const;
    // Alpha including the widget's panel chain.
    float FinalAlpha() const;
    UIPanel* panel() const;

    // Adds what this widget draws; `tint` already holds the final alpha.
    virtual void Fill(DrawList& list, const Color& tint) const { (void)list; (void)tint; }
    // Natural size of the content (a sprite's pixel size), applied to width and height.
    virtual void MakePixelPerfect() {}

    static const std::vector<UIWidget*>& All();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
