#include "game/ui/smallwindows/HintHelper.h"

#include "game/core/Debugger.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/smallwindows/HintModel.h"

#include <memory>

void HintHelper::ShowHintView(const std::string& hintStr) { ShowHintView(hintStr, 0); }

void HintHelper::ShowHintView(const std::string& hintStr, double seconds) {
    // An empty text is a caller's mistake, but the toast still goes up so the player sees something happened.
    if (hintStr.empty()) Debugger::LogError("hintStr cannot be null");
    auto model = std::make_shared<HintModel>(hintStr, seconds);
    if (GameUIUtils::HasShowWindow(WindowID::HintView)) GameUIUtils::CloseWindow(WindowID::HintView);
    GameUIUtils::ShowWindow(WindowID::HintView, model);
}
