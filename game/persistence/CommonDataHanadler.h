#pragma once
// Install and device facts kept beside the game's own saved state: one read-write property per
// Datakey, each with its default. Nothing in the game reads these yet; the login and analytics
// code may.
#include "game/core/Singleton.h"
#include "game/persistence/LocalDataManager.h"

#include <cstdint>
#include <string>

class CommonDataHanadler : public Singleton<CommonDataHanadler> {
public:
    CommonDataHanadler() = default;

    // True until something records that the first launch is over.
    bool IsFirstLaunch();
    void SetIsFirstLaunch(bool value);
    // App version at install; the running version until one is stored.
    std::string InstallVersion();
    void SetInstallVersion(const std::string& value);
    std::string UserCountry();
    void SetUserCountry(const std::string& value);
    std::string UserLanguage();
    void SetUserLanguage(const std::string& value);
    // Time-zone offset in hours; 100 means not known yet.
    std::int32_t UserTimeZone();
    void SetUserTimeZone(std::int32_t value);
    std::string UserAndroidId();
    void SetUserAndroidId(const std::string& value);
    std::string UserIDFA();
    void SetUserIDFA(const std::string& value);
    std::string UserIDFV();
    void SetUserIDFV(const std::string& value);
    std::string SessinToken();
    void SetSessinToken(const std::string& value);

    // The store behind the properties (per-scene values, ForceSave).
    LocalDataManager& DataManager() { return localDataManager; }

private:
    LocalDataManager localDataManager;
};
