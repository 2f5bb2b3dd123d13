#pragma once
// The server's classification of the player, saved under "user_type".
#include <cstdint>
#include <optional>
#include <string_view>

enum class UserType : std::int32_t { Unknown = 0, GoodUser = 1, DevUser = 2, MoneyUser = 3, LadyUser = 4 };

// The known type of a server string ("u_good" → GoodUser); none for "u_unknown" and anything else.
inline std::optional<UserType> UserTypeFromServerString(std::string_view text) {
    if (text == "u_good") return UserType::GoodUser;
    if (text == "u_dev") return UserType::DevUser;
    if (text == "u_money") return UserType::MoneyUser;
    if (text == "u_lady") return UserType::LadyUser;
    return std::nullopt;
}
