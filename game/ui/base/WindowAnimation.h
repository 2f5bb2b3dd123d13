#pragma once
// Optional component of a window: a list of tweens played when the window opens and another
// played when it closes. Every tween it starts is a new component on its object, removed when
// it finishes. With reduced motion a move, turn or scale becomes a quick fade in place.
#include "engine/core/Component.h"
#include "game/ui/base/WindowAnimModel.h"

#include <functional>
#include <map>
#include <vector>

namespace engine {
class GameObject;
class UITweener;
}  // namespace engine

class WindowAnimation : public engine::Component {
public:
    using Action = std::function<void()>;

    // Open animations.
    std::vector<WindowAnimModel> models;
    // Close animations.
    std::vector<WindowAnimModel> _CloseWindowModels;
    // Run when the tween of that index finishes.
    std::map<int, Action> callbacks;
    // Run whenever any tween of this component finishes.
    std::vector<Action> CloseAnimFinish;

    // Starts every model of the list at once; their delays stagger them.
    void PlayOpenWindowAnim(const std::vector<WindowAnimModel>& animModels);
    // Adds `callback` to CloseAnimFinish (callbacks accumulate).
    void CloseAnimFinishCallBack(Action callback);

private:
    void StartModel(const WindowAnimModel& model, int index);
    engine::UITweener& StartQuickFade(engine::GameObject& target, const WindowAnimModel& model);
    void OnTweenFinished(int index, engine::Component* tween);
};
