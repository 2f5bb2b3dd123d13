#pragma once
// One row of the task window (template "SubItems/TaskItem"). The template carries both row
// components; the window keeps the one that matches the row's list and disables the other.
// A row shows its description with the goal, "{0}/{1}" and a bar of the progress, its reward,
// and a receive button once the goal is met (a not-done button before). Receive opens the
// reward dialog; its completion records the claim with TaskManager.
//
// Object names under the row: "DescLabel", "ProgressLabel", "ProgressBar" (the fill sprite),
// "RewardIcon", "RewardLabel", "ReceiveBtn", "NotDoneBtn".
#include "engine/core/Component.h"
#include "game/config/tables/AchievementCSVAutoModel.h"
#include "game/config/tables/DailyChallengeCSVAutoModel.h"

#include <string>

namespace engine {
class GameObject;
}

class TaskItemBase : public engine::Component {
public:
    static constexpr const char* DESC_LABEL = "DescLabel";
    static constexpr const char* PROGRESS_LABEL = "ProgressLabel";
    static constexpr const char* PROGRESS_BAR = "ProgressBar";
    static constexpr const char* REWARD_ICON = "RewardIcon";
    static constexpr const char* REWARD_LABEL = "RewardLabel";
    static constexpr const char* RECEIVE_BTN = "ReceiveBtn";
    static constexpr const char* NOT_DONE_BTN = "NotDoneBtn";
    static constexpr const char* PROGRESS_FORMAT = "{0}/{1}";

    // The description of a row: the localized text of `key` when the table has it, else the
    // row's own text, with {0} filled by the goal.
    static std::string Describe(const std::string& key, const std::string& fallback, int goal);

    // Whether the row's goal is met, as the row shows it.
    bool IsDone() const { return done; }
    // The receive button: opens the reward dialog if the row's goal still waits to be claimed.
    virtual void OnReceive() = 0;

protected:
    // Fills the parts every row has and wires the receive button to OnReceive.
    void Show(const std::string& desc, int count, int goal);
    void ShowReward(const char* sprite, const std::string& amount);
    void HideReward();

private:
    void Bind();
    bool bound = false;
    bool done = false;
};

class DailyChallengeItem : public TaskItemBase {
public:
    static constexpr const char* DESC_KEY = "Assets/Resources/Window/TaskView.prefab_DailyChallengeDesc{0}";

    void Fill(const DailyChallengeCSVAutoModel& row);
    int Id() const { return row.challenge_id; }
    void OnReceive() override;

private:
    DailyChallengeCSVAutoModel row;
};

class AchievementItem : public TaskItemBase {
public:
    static constexpr const char* DESC_KEY = "Assets/Resources/Window/TaskView.prefab_Achievement{0}";

    void Fill(const AchievementCSVAutoModel& row);
    int Id() const { return row.achievement_id; }
    AchievementType Kind() const { return row.AchievementType(); }
    void OnReceive() override;

private:
    AchievementCSVAutoModel row;
};
