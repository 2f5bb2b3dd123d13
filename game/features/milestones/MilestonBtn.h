#pragma once
// The milestone button of the main screen: it advertises the top milestone (its level, its dish
// and its reward) and opens MilestoneView.
//
// Template members (object names under the button): "_Icon" (dish sprite), "_LevelLabel",
// "_RewardIcon", "_RewardLabel".
#include "game/core/ComponentBase.h"

#include <string>

class MilestonBtn : public ComponentBase {
public:
    static constexpr const char* LEVEL_FORMAT = "LV.{0}";

    std::string _Icon = "Icon";
    std::string _LevelLabel = "LevelLabel";
    std::string _RewardIcon = "RewardIcon";
    std::string _RewardLabel = "RewardLabel";

    void OnComponentAwake() override;
    void OnComponentInit() override;
};
