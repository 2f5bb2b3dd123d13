#pragma once
// The task window: today's open challenges and the current achievement of every kind, on two
// tabs, one row each (template "SubItems/TaskItem"). Each tab has a red point while a goal of
// its list waits to be claimed. A claimed challenge's row goes; a claimed achievement's row
// moves on to the next goal of its kind, or goes when the kind has none left.
#include "engine/ui/Color.h"
#include "engine/ui/UILabel.h"
#include "game/config/AchievementType.h"
#include "game/ui/base/WindowBase.h"

#include <map>
#include <optional>

class TaskView : public WindowBase {
public:
    static constexpr const char* ITEM_TEMPLATE = "SubItems/TaskItem";
    // Object names in the template.
    static constexpr const char* DAILY_TAB = "DailyTabBtn";
    static constexpr const char* ACHIEVEMENT_TAB = "AchievementTabBtn";
    static constexpr const char* DAILY_SELECTED = "DailySelected";
    static constexpr const char* ACHIEVEMENT_SELECTED = "AchievementSelected";
    static constexpr const char* DAILY_RED_POINT = "DailyRedPoint";
    static constexpr const char* ACHIEVEMENT_RED_POINT = "AchievementRedPoint";
    static constexpr const char* TAB_LABEL = "Label";
    // The idle tab's name, dark on the cream tab (the chosen one stays white on orange).
    static constexpr const char* TAB_IDLE_TEXT = "7A3B12";
    static constexpr const char* DAILY_PANEL = "DailyPanel";
    static constexpr const char* ACHIEVEMENT_PANEL = "AchievementPanel";
    static constexpr const char* DAILY_GRID = "DailyGrid";
    static constexpr const char* ACHIEVEMENT_GRID = "AchievementGrid";
    static constexpr const char* CLOSE_BUTTON = "CloseBtn";
    // Row names: "Challenge{id}" and "Achievement{kind}".
    static std::string ChallengeRowName(int id);
    static std::string AchievementRowName(AchievementType kind);

    bool IsDailyTabSelected() const { return dailySelected; }
    // The row of a challenge or of an achievement kind, or none.
    engine::GameObject* ChallengeRow(int id) const;
    engine::GameObject* AchievementRow(AchievementType kind) const;

    void OnShowWindow(ContextPtr baseWindowContextData) override;
    std::vector<Message::MessageName>& AddMessage() override;
    void HandleMessage(const Message::MessageBody& notification) override;

    void SelectTab(bool daily);

private:
    void Build();
    void ShowTab();
    void RefreshRedPoints();
    void Reposition(const char* grid);

    bool dailySelected = true;
    // The chosen tab's text look, as the template gives it.
    std::optional<engine::Color> tabTextChosen;
    engine::LabelEffect tabEffectChosen = engine::LabelEffect::None;
    bool built = false;
};
