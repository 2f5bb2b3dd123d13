#pragma once
// The full-screen view of a playing ad: a dim background above every window, the title, the
// serving network's name, a countdown and a close button. It only shows what the network tells
// it; the network decides when the ad ends. Built from a template whose parts are found by name.
#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace engine {

class GameObject;
class UILabel;

class AdOverlay : public Component {
public:
    static constexpr const char* kBody = "Dim";
    static constexpr const char* kTitle = "Title";
    static constexpr const char* kNetworkName = "NetworkName";
    static constexpr const char* kCountdown = "Countdown";
    static constexpr const char* kCloseButton = "CloseButton";

    // Builds the overlay as a scene root that survives scene loads, its panel at `sortingOrder`.
    // None (logged by the template loader) when the template cannot be built.
    static AdOverlay* Open(const std::string& templatePath, int sortingOrder);

    // Fills the texts and wires the taps: the close button calls `onClose`, the ad body `onClick`.
    void Bind(const std::string& title, const std::string& networkName, std::function<void()> onClose,
              std::function<void()> onClick);
    // Shows the seconds left, rounded up.
    void SetRemaining(double seconds);
    // Removes the overlay (at the end of the frame).
    void Close();

    GameObject* closeButton() const;
    // The countdown text as shown ("" without a countdown label).
    std::string countdownText() const;

private:
    UILabel* Label(const char* name) const;
    int shownSeconds_ = -1;
};

}  // namespace engine
