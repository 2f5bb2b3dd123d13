#include "game/persistence/Datakey.h"

std::string DatakeyName(Datakey key) {
    switch (key) {
        case Datakey::IsFirstLaunch: return "IsFirstLaunch";
        case Datakey::InstallVersion: return "InstallVersion";
        case Datakey::UserCountry: return "UserCountry";
        case Datakey::UserLanguage: return "UserLanguage";
        case Datakey::UserTimeZone: return "UserTimeZone";
        case Datakey::UserAndroidId: return "UserAndroidId";
        case Datakey::UserIDFA: return "UserIDFA";
        case Datakey::UserIDFV: return "UserIDFV";
        case Datakey::SessinToken: return "SessinToken";
    }
    return {};
}
