#pragma once
// Put on the content object of a scroll view: after every drag the view springs so that the
// child nearest to the view's centre ends up in the centre. Turning `enabled` back on does not
// recentre by itself; call Recenter().
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

#include <functional>

namespace engine {

class UIScrollView;

class UICenterOnChild : public Component {
public:
    float springStrength = 8;
    // A child was chosen (the spring starts).
    std::function<void(GameObject& centered)> onCenter;
    // The spring has arrived.
    std::function<void()> onFinished;

    // The child centred last, or none.
    GameObject* centeredObject() const { return centered_.get(); }
    UIScrollView* scrollView();
    // Centres on the active child nearest to the view's centre.
    void Recenter();
    // Springs the view so that `target` sits at its centre.
    void CenterOn(GameObject& target);

protected:
    void Start() override;

private:
    WeakRef<UIScrollView> scrollView_;
    WeakRef<GameObject> centered_;
};

}  // namespace engine
