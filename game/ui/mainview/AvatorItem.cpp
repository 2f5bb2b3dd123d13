/*
 * Fills the player panel from the cash and experience managers. Each Show method reads the current
 * value anew and writes it to one widget, so messages serve only as signals and their contents
 * beyond the name are not read. Init draws all three parts once; after that a message redraws just
 * the part it concerns.
 */
#include "game/ui/mainview/AvatorItem.h"

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/UIButton.h"
#include "game/economy/CashDataManager.h"
#include "game/economy/ExpManager.h"
#include "game/registry/InstanceManager.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/localization/TextKey.h"
#include "game/ui/localization/UILocalize.h"

#include <fmt/format.h>

#include <algorithm>

void AvatorItem::OnComponentAwake() { ResolveRefs(); }

void AvatorItem::OnComponentInit() {
    if (_SettingBtn) _SettingBtn->onClick.push_back([] { GameUIUtils::ShowWindow(WindowID::SettingView); });
    ShowCash();
    ShowLevel();
    ShowProgress();
}

std::vector<Message::MessageName>& AvatorItem::AddMessage() {
    messageList.push_back(Message::MessageName::OnCashChanged);
    messageList.push_back(Message::MessageName::OnUserLevelChanged);
    messageList.push_back(Message::MessageName::OnUserExpChanged);
    return messageList;
}

void AvatorItem::HandleMessage(const Message::MessageBody& message) {
    switch (message.name) {
        case Message::MessageName::OnCashChanged: ShowCash(); break;
        case Message::MessageName::OnUserLevelChanged: ShowLevel(); break;
        case Message::MessageName::OnUserExpChanged: ShowProgress(); break;
        default: break;
    }
}

void AvatorItem::ShowCash() {
    const auto* cash = InstanceManager::Instance().CashDataManager();
    if (_CashLabel && cash) _CashLabel->text = fmt::format("{}", cash->CurrentOwnedCash());
}

void AvatorItem::ShowLevel() {
    const auto* exp = InstanceManager::Instance().ExpManager();
    // Goes through UILocalize so that a language switch rewrites the label with the last level
    // given here.
    if (_LevelLabel && exp) UILocalize::Set(*_LevelLabel, TextKey::PlayerLevel, LevelStr, {std::to_string(exp->CurrentUserLevel())});
}

void AvatorItem::ShowProgress() {
    const auto* exp = InstanceManager::Instance().ExpManager();
    if (!_LevelBar || !exp) return;
    const int needed = exp->CurrentLevelUpExp();
    // Both sides are cast to float so that a partial level keeps its fraction: 30 of 120 gives
    // 0.25. A needed amount of 0 or less gives an empty bar instead of a division by zero.
    const float ratio = needed > 0 ? static_cast<float>(exp->CurrentUserExp()) / static_cast<float>(needed) : 0.0f;
    // Experience past the needed amount, such as 150 of 120, gives 1.25 and is cut to a full bar.
    _LevelBar->fillAmount = std::clamp(ratio, 0.0f, 1.0f);
}
