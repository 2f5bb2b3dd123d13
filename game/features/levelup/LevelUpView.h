#pragma once
// The level-up window: the new player level and, when that level opens a feature, the
// feature's icon. Its OK button ("ClaimBtn") announces the level (OnUserLevelChanged with the
// level) when a feature opens, which starts that button's fly-in, and closes the window.
#include "game/ui/base/WindowBase.h"

#include <map>
#include <string>

class LevelUpView : public WindowBase {
public:
    static constexpr const char* OK_BUTTON = "ClaimBtn";
    static constexpr const char* UNLOCK_ICON = "UnlockIcon";
    static constexpr const char* LEVEL_LABEL = "LevelLabel";

    // Unlock level -> sprite of the feature it opens. Should two features share a level, the
    // first in the list (shop, task, wheel, invest, speed-up) gives the icon.
    static std::map<int, std::string> UnlockSprites();

    void OnShowWindow(ContextPtr baseWindowContextData) override;
    void OnWindowHideShow(ContextPtr baseWindowContextData) override;

private:
    void Refresh();
    void OnOkClick();

    int level = 0;
    bool opensFeature = false;
};
