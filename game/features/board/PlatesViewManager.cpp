/*
 * Lays out the board and lets the guide point at its plates. Init copies the template once for
 * each entry of the loaded layout and files the copy under its name, which is the key PlateAt
 * searches by. The merge guide is shown either by a check one frame after the build or by a
 * ShowMergeGuide message.
 */
#include "game/features/board/PlatesViewManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Templates.h"
#include "game/config/PlatePosConfig.h"
#include "game/core/Debugger.h"
#include "game/progress/GuideManager.h"

void PlatesViewManager::OnComponentInit() {
    std::optional<PlatePosConfig> layout = PlatePosConfig::Load();
    if (!layout) return;  // Load has said why
    platePosModels = layout->platePosModels;
    for (const PlatePosModel& model : platePosModels) {
        engine::GameObject* plate = _PlateItem.is_string()
                                        ? engine::Templates::Instantiate(_PlateItem.get<std::string>(), &gameObject())
                                        : engine::Templates::InstantiateJson(_PlateItem, "PlatesViewManager _PlateItem", &gameObject());
        // A failed copy ends the build: plates made so far stay, and the guide check below is not
        // started.
        if (!plate) return;  // the template error is already logged
        // Plate turns this name into its board position in its own OnComponentInit, so it must be
        // set before that runs.
        plate->name = model.Name;
        plate->transform().localPosition = {static_cast<float>(model.PositonX), static_cast<float>(model.PositonY), 0};
        plateItemDic[model.Name] = plate;
    }
    StartRoutine(MergeGuideCheck());
}

std::vector<Message::MessageName>& PlatesViewManager::AddMessage() {
    messageList.push_back(Message::MessageName::ShowMergeGuide);
    return messageList;
}

void PlatesViewManager::HandleMessage(const Message::MessageBody& message) {
    if (message.name == Message::MessageName::ShowMergeGuide) ShowMergeGuide();
}

engine::Routine PlatesViewManager::MergeGuideCheck() {
    co_await engine::NextFrame{};
    if (GuideManager::Instance().GetCurrentGuideStep() == GuideStep::MergeFood) ShowMergeGuide();
}

void PlatesViewManager::ShowMergeGuide() {
    GuideManager::Instance().ShowMergeGuide(PlateAt(GuideManager::BuyFisrtFoodPos), PlateAt(GuideManager::BuySeceodFoodPos));
}

engine::GameObject* PlatesViewManager::PlateAt(int position) const {
    // Keys are plain decimal names: position 6 finds "6" but would miss "06".
    auto it = plateItemDic.find(std::to_string(position));
    return it == plateItemDic.end() ? nullptr : it->second;
}
