#pragma once
// Builds the fifteen plates of the main screen from the board layout, as copies of the plate
// template under its own object, named after their positions.
#include "game/config/PlatePosModel.h"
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
};
