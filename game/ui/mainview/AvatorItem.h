#pragma once
// The player panel of the main screen: the cash balance (its icon "CashIcon" is where collected
// cash flies to), the player level, the progress to the next level, and the settings button.
#include "game/ui/base/TemplateRefs.h"
#include "game/core/ComponentBase.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

class AvatorItem : public ComponentBase, public TemplateRefs {
public:
    static constexpr const char* LevelStr = "lv.{0}";

    engine::UILabel* _CashLabel = nullptr;
    engine::UILabel* _LevelLabel = nullptr;
    engine::UISprite* _LevelBar = nullptr;
    engine::UIButton* _SettingBtn = nullptr;

    void OnComponentAwake() override;
    void OnComponentInit() override;
    std::vector<Message::MessageName>& AddMessage() override;
    void HandleMessage(const Message::MessageBody& message) override;

    void ShowCash();
    void ShowLevel();
    void ShowProgress();
};
