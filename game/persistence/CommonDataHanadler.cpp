#include "game/persistence/CommonDataHanadler.h"

#include "engine/core/Application.h"

bool CommonDataHanadler::IsFirstLaunch() {
    return localDataManager.GetValue<bool>(Datakey::IsFirstLaunch, true);
}
void CommonDataHanadler::SetIsFirstLaunch(bool value) {
    localDataManager.SaveValue<bool>(Datakey::IsFirstLaunch, value);
}

std::string CommonDataHanadler::InstallVersion() {
    return localDataManager.GetValue<std::string>(Datakey::InstallVersion, engine::Application::version());
}
void CommonDataHanadler::SetInstallVersion(const std::string& value) {
    localDataManager.SaveValue<std::string>(Datakey::InstallVersion, value);
}

std::string CommonDataHanadler::UserCountry() {
    return localDataManager.GetValue<std::string>(Datakey::UserCountry, {});
}
void CommonDataHanadler::SetUserCountry(const std::string& value) {
    localDataManager.SaveValue<std::string>(Datakey::UserCountry, value);
}

std::string CommonDataHanadler::UserLanguage() {
    return localDataManager.GetValue<std::string>(Datakey::UserLanguage, {});
}
void CommonDataHanadler::SetUserLanguage(const std::string& value) {
    localDataManager.SaveValue<std::string>(Datakey::UserLanguage, value);
}

std::int32_t CommonDataHanadler::UserTimeZone() {
    return localDataManager.GetValue<std::int32_t>(Datakey::UserTimeZone, 100);
}
void CommonDataHanadler::SetUserTimeZone(std::int32_t value) {
    localDataManager.SaveValue<std::int32_t>(Datakey::UserTimeZone, value);
}

std::string CommonDataHanadler::UserAndroidId() {
    return localDataManager.GetValue<std::string>(Datakey::UserAndroidId, {});
}
void CommonDataHanadler::SetUserAndroidId(const std::string& value) {
    localDataManager.SaveValue<std::string>(Datakey::UserAndroidId, value);
}

std::string CommonDataHanadler::UserIDFA() {
    return localDataManager.GetValue<std::string>(Datakey::UserIDFA, {});
}
void CommonDataHanadler::SetUserIDFA(const std::string& value) {
    localDataManager.SaveValue<std::string>(Datakey::UserIDFA, value);
}

std::string CommonDataHanadler::UserIDFV() {
    return localDataManager.GetValue<std::string>(Datakey::UserIDFV, {});
}
void CommonDataHanadler::SetUserIDFV(const std::string& value) {
    localDataManager.SaveValue<std::string>(Datakey::UserIDFV, value);
}

std::string CommonDataHanadler::SessinToken() {
    return localDataManager.GetValue<std::string>(Datakey::SessinToken, {});
}
void CommonDataHanadler::SetSessinToken(const std::string& value) {
    localDataManager.SaveValue<std::string>(Datakey::SessinToken, value);
}
