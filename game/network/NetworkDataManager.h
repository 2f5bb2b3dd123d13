#pragma once
// Decrypts and applies the login answer, keeps the parsed login data for the rest of the run and
// maintains the user type, asking the server again (at most five times a run) while it is
// unknown. Main thread only.
#include "engine/core/Routine.h"
#include "game/core/Singleton.h"
#include "game/network/LoginModel.h"

#include <cstdint>
#include <optional>
#include <string>

class NetworkDataManager : public Singleton<NetworkDataManager> {
public:
    // Re-queries of the user type one run may make.
    static constexpr std::int32_t kMaxUserTypeRequeries = 5;
    // Game seconds before a re-query goes out.
    static constexpr double kUserTypeDelaySeconds = 5.0;

    // A login answer read in full. Its session token is stored as soon as the meta part is read.
    struct LoginAnswer {
        std::string sessionToken;
        LoginModel model;
    };

    // Applies a raw login answer: token, user ids (empty slots only), user type, then posts
    // LoginSuccessAction. Throws when the answer cannot be decrypted or read; only a token whose
    // meta part was read has been stored by then.
    void ParseJson(const std::string& jsonStr);
    // Decrypts the envelope, stores its session token and returns the login data text.
    // Throws when the envelope cannot be read.
    std::string DecodeResponse(const std::string& outputStr);
    // Decrypts and reads a whole answer, storing only the session token once the meta part is
    // read; throws when unreadable.
    LoginAnswer ReadLoginAnswer(const std::string& jsonStr);
    // Stores what a readable answer carries and posts LoginSuccessAction.
    void ApplyLoginAnswer(const LoginAnswer& answer);

    // Applies a user-type string from the server (see UserType); may queue a re-query instead.
    void UpdateUserType(const std::string& userType);
    // A routine that waits 5 seconds, then asks the server for the user type and applies the answer.
    static engine::Routine GetUserType();

    std::int32_t requestUTypeTimes = 0;
    // The last applied login data; none until a login succeeded.
    std::optional<LoginModel> loginModel;

private:
    struct Envelope {
        std::string sessionToken;
        std::string dataText;
    };
    // Stores the session token as soon as the meta part decrypts and parses.
    Envelope Decrypt(const std::string& outputStr);
};
