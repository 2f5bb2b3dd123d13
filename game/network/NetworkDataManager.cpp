#include "game/network/NetworkDataManager.h"

#include "game/ads/IntersAdsManager.h"
#include "game/ads/MaxAdManager.h"
#include "game/analytics/KibanaEventDispatcher.h"
#include "game/core/dispatch/MainDispatcher.h"
#include "game/core/message/MessageManager.h"
#include "game/network/AESUtils.h"
#include "game/network/Client.h"
#include "game/network/MetaEntity.h"
#include "game/network/NetworkManager.h"
#include "game/network/ResponseEncryptOutput.h"
#include "game/network/UserType.h"
#include "game/persistence/LocalPrefsManager.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

NetworkDataManager::Envelope NetworkDataManager::Decrypt(const std::string& outputStr) const {
    const nlohmann::json root = nlohmann::json::parse(outputStr);
    if (!root.is_object()) throw std::runtime_error("the login answer is not a JSON object");
    const auto envelope = root.get<ResponseEncryptOutput>();
    const std::string& passphrase = NetworkManager::Instance().Config().SecretKey;
    const std::string metaText = Trim(AESUtils::DecryptDataFromNet(envelope.meta, passphrase));
    const nlohmann::json metaJson = nlohmann::json::parse(metaText);
    if (!metaJson.is_object()) throw std::runtime_error("the login meta is not a JSON object");
    Envelope result;
    result.sessionToken = metaJson.get<MetaEntity>().session_token;
    result.dataText = AESUtils::DecryptDataFromNet(envelope.data, passphrase);
    return result;
}

std::string NetworkDataManager::DecodeResponse(const std::string& outputStr) {
    Envelope envelope = Decrypt(outputStr);
    LocalPrefsManager::Instance().SetSessionToken(envelope.sessionToken);
    return std::move(envelope.dataText);
}

NetworkDataManager::LoginAnswer NetworkDataManager::ReadLoginAnswer(const std::string& jsonStr) const {
    Envelope envelope = Decrypt(jsonStr);
    LoginAnswer answer;
    answer.sessionToken = std::move(envelope.sessionToken);
    answer.model = LoginModel::Parse(envelope.dataText);
    return answer;
}

void NetworkDataManager::ParseJson(const std::string& jsonStr) { ApplyLoginAnswer(ReadLoginAnswer(jsonStr)); }

void NetworkDataManager::ApplyLoginAnswer(const LoginAnswer& answer) {
    auto& prefs = LocalPrefsManager::Instance();
    // The token is replaced at every login; the ids only fill empty slots.
    prefs.SetSessionToken(answer.sessionToken);
    loginModel = answer.model;
    const UserInfo& user = loginModel->user;
    if (prefs.UserId().empty()) prefs.SetUserId(user.uid);
    if (prefs.Rid().empty()) prefs.SetRid(user.rid);
    if (prefs.InviteCode().empty()) prefs.SetInviteCode(user.ref_code);
    UpdateUserType(user.utype);
    KibanaEvent::KibanaEventDispatcher::Instance().Init(KibanaEvent::KibanaEventDispatcher::GetKibanaBaseModel());
    InitAds(loginModel->config);
    // A server interval of 0 or less keeps the one in force.
    if (loginModel->config.custom_config && loginModel->config.custom_config->IntersAdInterval > 0) {
        IntersAdsManager::Instance().SetIntersAdInterval(loginModel->config.custom_config->IntersAdInterval);
    }
    if (loginModel->config.switch_config) {
        IntersAdsManager::Instance().SetIsShowIntersAds(loginModel->config.switch_config->IsShowIntersAds);
    }
    Message::MessageManager::Instance().SendMessage(Message::MessageName::LoginSuccessAction);
}

void NetworkDataManager::InitAds(const CustomCofig& config) {
    auto& ads = MaxAdManager::Instance();
    // An empty value leaves the configured one in force.
    if (config.custom_config && !config.custom_config->Max_Sdk_Key.empty()) {
        ads.LoginSuccessRetryInitSdk(config.custom_config->Max_Sdk_Key);
    }
    if (config.video_config && !config.video_config->Max_Video_Unit_Id.empty()) {
        ads.LoginSuccessLoadRewardVideo(config.video_config->Max_Video_Unit_Id);
    }
    if (config.interstitial_config && !config.interstitial_config->Max_Interstitial_Unit_Id.empty()) {
        ads.LoginSuccessLoadInterstital(config.interstitial_config->Max_Interstitial_Unit_Id);
    }
    if (config.banner_config && !config.banner_config->Max_Banner_Unit_Id.empty()) {
        ads.LoginSuccessLoadBanner(config.banner_config->Max_Banner_Unit_Id);
    }
}

void NetworkDataManager::UpdateUserType(const std::string& userType) {
    auto& prefs = LocalPrefsManager::Instance();
    const auto stored = static_cast<UserType>(prefs.CurrentUserType());
    UserType type = stored;
    if (const auto known = UserTypeFromServerString(userType)) {
        type = *known;
    } else if (userType == "u_unknown" || stored == UserType::Unknown) {
        if (requestUTypeTimes < kMaxUserTypeRequeries) {
            ++requestUTypeTimes;
            MainDispatcher::Enqueue(GetUserType());
            return;
        }
        type = UserType::Unknown;
    }
    prefs.SetCurrentUserType(static_cast<std::int32_t>(type));
    Message::MessageManager::Instance().SendMessage(Message::MessageName::UserTypeChanged);
}

engine::Routine NetworkDataManager::GetUserType() {
    co_await engine::WaitForSeconds{kUserTypeDelaySeconds};
    Client::GetUserType(
        [](const UserTypeRequestOutput& output) { NetworkDataManager::Instance().UpdateUserType(output.data.utype); },
        nullptr);
}
