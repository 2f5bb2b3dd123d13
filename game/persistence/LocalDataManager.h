#pragma once
// Typed access to the common data by Datakey, over its own encrypted store. The stored key is the
// Datakey member's name; the per-scene variants prefix it with the scene's name and "/", so each
// scene keeps its own copy.
#include "game/persistence/CustomPlayerPrefes.h"
#include "game/persistence/Datakey.h"

#include <string>

class LocalDataManager {
public:
    // Stored key text of `key` ("UserCountry").
    static std::string KeyText(Datakey key);
    // Stored key text of `key` for the scene `sceneName` ("Main/UserCountry").
    static std::string SceneKeyText(const std::string& sceneName, Datakey key);

    // Value under `key`, or `defaultValue` when nothing readable is stored.
    template <typename T>
    T GetValue(Datakey key, const T& defaultValue) {
        return playerPrefes.ReadyToGetValue<T>(KeyText(key), defaultValue);
    }
    template <typename T>
    void SaveValue(Datakey key, const T& value) {
        playerPrefes.ReadyToSave<T>(KeyText(key), value);
    }

    // The same for one scene. The caller passes the active scene's name.
    template <typename T>
    T GetSceneValue(const std::string& sceneName, Datakey key, const T& defaultValue) {
        return playerPrefes.ReadyToGetValue<T>(SceneKeyText(sceneName, key), defaultValue);
    }
    template <typename T>
    void SaveSceneValue(const std::string& sceneName, Datakey key, const T& value) {
        playerPrefes.ReadyToSave<T>(SceneKeyText(sceneName, key), value);
    }

    // Flushes the store to disk now, whatever the flush interval says.
    void ForceSave();

private:
    CustomPlayerPrefes playerPrefes;
};
