/*
 * Fills the main screen's milestone button and makes it open the milestone window. The tap is
 * hooked up on awake; the texts and sprites are set on init from the table row with the highest
 * food level. Part names come from the template members, and parts that are not found are skipped.
 */
#include "game/features/milestones/MilestonBtn.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/widgets/UIButton.h"
#include "game/config/AutoCsvReaderManager.h"
#include "game/config/CsvLoadError.h"
#include "game/core/types/RewardType.h"
#include "game/features/milestones/MilestoneItemView.h"
#include "game/features/reward/RewardText.h"
#include "game/ui/base/TemplateRefs.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/localization/TextKey.h"
#include "game/ui/localization/UILocalize.h"

#include <algorithm>

namespace {

}  // namespace

void MilestonBtn::OnComponentAwake() {
    if (auto* button = gameObject().GetComponent<engine::UIButton>()) {
        button->onClick.push_back([] { GameUIUtils::ShowWindow(WindowID::MilestoneView); });
    }
}

void MilestonBtn::OnComponentInit() {
    std::vector<MilestoneCSVAutoModel> rows;
    try {
        rows = AutoCsvReaderManager::Instance().MilestoneCSVAutoModelList();
    } catch (const CsvLoadError&) {
        // The button keeps the look of its layout when the table cannot be loaded.
        return;  // logged by the table reader
    }
    if (rows.empty()) return;
    // Searches for the highest level, so the table's order does not matter: levels 5, 12, 9 pick
    // 12. The empty check above is needed because the result is dereferenced.
    const auto top = std::max_element(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.food_level < b.food_level; });
    engine::GameObject& root = gameObject();
    if (auto* label = FindPartIn<engine::UILabel>(root, _LevelLabel)) {
        UILocalize::Set(*label, TextKey::MilestoneTopLevel, LEVEL_FORMAT, {std::to_string(top->food_level)});
    }
    if (auto* icon = FindPartIn<engine::UISprite>(root, _Icon)) icon->spriteName = std::to_string(top->food_level);
    if (auto* label = FindPartIn<engine::UILabel>(root, _RewardLabel)) label->text = RewardText::PlainDecimal(top->reward_number);
    // Only a cash reward replaces the sprite; for other types the layout's icon stays.
    if (static_cast<RewardType>(top->reward_type) == RewardType::Cash) {
        if (auto* icon = FindPartIn<engine::UISprite>(root, _RewardIcon)) icon->spriteName = MilestoneItemView::CASH_ICON;
    }
}
