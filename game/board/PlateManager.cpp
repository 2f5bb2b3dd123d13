/*
 * Hands out free plate positions and takes them back, with no position in the list twice. A taken
 * position leaves the list in the same call that picks it, so the caller must fill that plate or
 * return it through AddEmptyPosition. The guide's plate goes first; otherwise each free plate has
 * the same chance.
 */
#include "game/board/PlateManager.h"

#include "game/core/Debugger.h"
#include "game/core/utils/RandomUtil.h"
#include "game/progress/GuideManager.h"

#include <algorithm>

PlateManager::PlateManager() {
    emptyPlateList.reserve(TotalPlatesNum);
    for (int i = 0; i < TotalPlatesNum; ++i) emptyPlateList.push_back(i);
}

int PlateManager::GetAndRemovetPosition() {
    if (emptyPlateList.empty()) return -1;
    // The guide's first two purchases land on its plates (when free: the guide expects an empty board).
    const int guided = GuideManager::Instance().GuidedPlatePosition();
    if (guided >= 0 && RemoveEmptyPosition(guided)) return guided;
    // Each choice has weight 1 and carries a list index, not a plate number: with plates 3, 7 and
    // 9 free, index 1 means plate 7.
    std::vector<RandomUtil::RandomObject> choices;
    choices.reserve(emptyPlateList.size());
    for (int i = 0; i < static_cast<int>(emptyPlateList.size()); ++i) choices.emplace_back(1, i);
    const auto index = static_cast<std::size_t>(RandomUtil::GetRandomNumberByWeight(choices));
    const int position = emptyPlateList[index];
    emptyPlateList.erase(emptyPlateList.begin() + static_cast<std::ptrdiff_t>(index));
    return position;
}

bool PlateManager::RemoveEmptyPosition(int position) {
    const auto it = std::find(emptyPlateList.begin(), emptyPlateList.end(), position);
    if (it == emptyPlateList.end()) return false;
    emptyPlateList.erase(it);
    return true;
}

void PlateManager::AddEmptyPosition(int position) {
    if (!IsPlatePosition(position)) {
        Debugger::LogError("plate " + std::to_string(position) + " does not exist; it cannot be freed");
        return;
    }
    // A position listed twice could be handed out twice, which would put two pieces on one plate.
    if (std::find(emptyPlateList.begin(), emptyPlateList.end(), position) != emptyPlateList.end()) return;
    emptyPlateList.push_back(position);
}
