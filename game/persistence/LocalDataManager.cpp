/*
 * Builds the stored key texts from Datakey names and flushes the store on demand.
 */
#include "game/persistence/LocalDataManager.h"

std::string LocalDataManager::KeyText(Datakey key) { return DatakeyName(key); }

std::string LocalDataManager::SceneKeyText(const std::string& sceneName, Datakey key) {
    return sceneName + "/" + DatakeyName(key);
}

// The true skips the interval test and uses the direct save, not the background one.
void LocalDataManager::ForceSave() { playerPrefes.SaveToDisk(true); }
