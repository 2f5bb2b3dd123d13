#include "game/network/NetworkDataManager.h"

#include "game/core/crypto/AESUtils.h"
#include "game/core/dispatch/MainDispatcher.h"
#include "game/core/message/MessageManager.h"
#include "game/network/Client.h"
#include "game/network/MetaEntity.h"
#include "game/network/NetworkManager.h"
#include "game/network/ResponseEncryptOutput.h"
#include "game/network/UserType.h"
#include "game/network/hooks/NetworkHooks.h"
#include "game/persistence/LocalPrefsManager.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

// Text made only of blanks gives an empty string. For " {} " first is 1 and last is 2, so two
// characters are kept.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

NetworkDataManager::Envelope NetworkDataManager::Decrypt(const std::string& outputStr) {
    const nlohmann::json root = nlohmann::json::parse(outputStr);
    if (!root.is_object()) throw std::runtime_error("the login answer is not a JSON object");
    const auto envelope = root.get<ResponseEncryptOutput>();
    const std::string& passphrase = NetworkManager::Instance().Config().SecretKey;
    const std::string metaText = Trim(AESUtils::DecryptDataFromNet(envelope.meta, passphrase));
    const nlohmann::json metaJson = nlohmann::json::parse(metaText);
    if (!metaJson.is_object()) throw std::runtime_error("the login meta is not a JSON object");
    Envelope result;
    result.sessionToken = metaJson.get<MetaEntity>().session_token;
    // The server made this token current when it answered: a data part we cannot read must not
    // leave us sending the old one, which it now refuses.
    LocalPrefsManager::Instance().SetSessionToken(result.sessionToken);
    // The data text is returned unparsed; reading it is left to LoginModel::Parse.
    result.dataText = AESUtils::DecryptDataFromNet(envelope.data, passphrase);
    return result;
}

std::string NetworkDataManager::DecodeResponse(const std::string& outputStr) { return std::move(Decrypt(outputStr).dataText); }

// Parses the model before anything is returned, so a caller never holds a half-read answer.
NetworkDataManager::LoginAnswer NetworkDataManager::ReadLoginAnswer(const std::string& jsonStr) {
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
    // The event-report queue starts and the ads take their configuration before anyone hears
    // of the login.
    if (LoginConfigApplier* applier = NetworkHooks::loginConfigApplier.get()) applier->ApplyLoginConfig(*loginModel);
    Message::MessageManager::Instance().SendMessage(Message::MessageName::LoginSuccessAction);
}

// A recognised string is saved and announced, even if it equals the stored type. Other text leaves
// a known stored type in place, but still announces it. With "u_unknown", or nothing known yet, a
// re-query is queued and nothing is saved or announced for now.
void NetworkDataManager::UpdateUserType(const std::string& userType) {
    auto& prefs = LocalPrefsManager::Instance();
    const auto stored = static_cast<UserType>(prefs.CurrentUserType());
    UserType type = stored;
    if (const auto known = UserTypeFromServerString(userType)) {
        type = *known;
    } else if (userType == "u_unknown" || stored == UserType::Unknown) {
        // Starting from 0, five unresolved answers each queue a re-query; the sixth falls through,
        // and Unknown is saved and announced.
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

// Feeds the answer back into UpdateUserType, which may queue this routine again. A failed request
// has no callback, so it queues nothing further, though its try was already counted.
engine::Routine NetworkDataManager::GetUserType() {
    co_await engine::WaitForSeconds{kUserTypeDelaySeconds};
    Client::GetUserType(
        [](const UserTypeRequestOutput& output) { NetworkDataManager::Instance().UpdateUserType(output.data.utype); },
        nullptr);
}
