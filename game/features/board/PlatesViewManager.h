#pragma once
// Builds the fifteen plates of the main screen from the board layout, as copies of the plate
// template under its own object, named after their positions.
#include "game/config/PlatePosModel.h"
#include "engine/core/Routine.h"
#include "game/core/ComponentBase.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

class PlatesViewManager : public ComponentBase {
public:
    // The plate template: a resource path, or the template tree itself.
    nlohmann::json _PlateItem = "SubItems/Plate";

    std::vector<PlatePosModel> platePosModels;
    std::map<std::string, engine::GameObject*> plateItemDic;

    // The plate object of `position`, or none.
    engine::GameObject* PlateAt(int position) const;

    void OnComponentInit() override;
    std::vector<Message::MessageName>& AddMessage() override;
    void HandleMessage(const Message::MessageBody& message) override;

private:
    // One frame after the board is built, the guide's merge step points at plates 6 and 7.
    engine::Routine MergeGuideCheck();
    void ShowMergeGuide();
};
