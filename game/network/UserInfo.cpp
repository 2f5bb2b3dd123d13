/*
 * Converts the user record to JSON and back under the same twelve keys. A new field has to be
 * added to both functions, or it is lost on a round trip.
 */
#include "game/network/UserInfo.h"

#include "game/config/ConfigJson.h"

void to_json(nlohmann::ordered_json& j, const UserInfo& value) {
    // The outer list becomes an object because each entry is a pair starting with a string. The
    // ordered type keeps the members in this order, where plain json would sort them by key.
    j = nlohmann::ordered_json{
        {"in_app_credits", value.in_app_credits},
        {"uid", value.uid},
        {"rid", value.rid},
        {"credential", value.credential},
        {"app_pkg", value.app_pkg},
        {"app_id", value.app_id},
        {"country", value.country},
        {"platform", value.platform},
        {"create_time", value.create_time},
        {"update_time", value.update_time},
        {"utype", value.utype},
        {"ref_code", value.ref_code},
    };
}

void from_json(const nlohmann::json& j, UserInfo& value) {
    using config_json::ReadMember;
    ReadMember(j, "in_app_credits", value.in_app_credits);
    ReadMember(j, "uid", value.uid);
    ReadMember(j, "rid", value.rid);
    ReadMember(j, "credential", value.credential);
    ReadMember(j, "app_pkg", value.app_pkg);
    ReadMember(j, "app_id", value.app_id);
    ReadMember(j, "country", value.country);
    ReadMember(j, "platform", value.platform);
    ReadMember(j, "create_time", value.create_time);
    ReadMember(j, "update_time", value.update_time);
    ReadMember(j, "utype", value.utype);
    ReadMember(j, "ref_code", value.ref_code);
}

// Gives compact text on one line with non-ASCII characters left as UTF-8. Invalid bytes become the
// replacement character; the default handler would throw instead.
std::string UserInfo::toString() const {
    nlohmann::ordered_json j;
    to_json(j, *this);
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
