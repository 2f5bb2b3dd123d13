/*
 * Creates one plate object for each entry of the board layout and finds plates again by position.
 * A failed layout load leaves the board without plates, and a plate that cannot be built ends the
 * loop, so PlateAt must be expected to return null.
 */
#include "game/board/view/PlatesViewManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Templates.h"
#include "game/config/PlatePosConfig.h"
#include "game/core/Debugger.h"

void PlatesViewManager::OnComponentInit() {
    std::optional<PlatePosConfig> layout = PlatePosConfig::Load();
    if (!layout) return;  // Load has said why
    platePosModels = layout->platePosModels;
    for (const PlatePosModel& model : platePosModels) {
        engine::GameObject* plate = _PlateItem.is_string()
                                        ? engine::Templates::Instantiate(_PlateItem.get<std::string>(), &gameObject())
                                        : engine::Templates::InstantiateJson(_PlateItem, "PlatesViewManager _PlateItem", &gameObject());
        if (!plate) return;  // the template error is already logged
        plate->name = model.Name;
        plate->transform().localPosition = {static_cast<float>(model.PositonX), static_cast<float>(model.PositonY), 0};
        plateItemDic[model.Name] = plate;
    }
}

engine::GameObject* PlatesViewManager::PlateAt(int position) const {
    // The map is keyed by the layout's names, so this works only while those are plain decimal
    // positions, such as 7 and not 07.
    auto it = plateItemDic.find(std::to_string(position));
    return it == plateItemDic.end() ? nullptr : it->second;
}
