#pragma once
// Start-up: services, screen settings, the gameplay managers and the first launch when created;
// the login and the loading window just before the first frame; the activity report at launch
// and whenever the app comes back to the foreground.
#include "engine/core/Component.h"

class GameManager : public engine::Component {
public:
    // Event token of the first-launch attribution event (configuration, 6 characters).
    static std::string FirstLaunchEventToken();

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void HandleFirstLaunch();
};
