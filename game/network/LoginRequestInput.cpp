/*
 * Builds the login body from the current values of UserBaseInfoManager and the clock. The class
 * has no fields of its own, so Client::LoginServer sends it without filling anything in. Whatever
 * should appear in the body must therefore be available from those sources when the request is
 * made.
 */
#include "game/network/LoginRequestInput.h"

#include "game/network/ClientCommonInfo.h"
#include "game/network/RequestBodyWriter.h"
#include "game/network/UserBaseInfoManager.h"

// mcc_mnc and carrier are passed as empty strings, with no lookup behind them. std::to_string
// turns the time into text, so 1700000000000 is handed over as "1700000000000".
void LoginRequestInput::WriteMembers(RequestBodyWriter& writer) const {
    writer
        .Add("app_pkg", UserBaseInfoManager::Instance().AppPacakage())
        .Add("app_id", UserBaseInfoManager::Instance().AppID())
        .Add("app_version", UserBaseInfoManager::Instance().AppVersion())
        .Add("idfa", UserBaseInfoManager::Instance().IDFA())
        .Add("idfv", UserBaseInfoManager::Instance().IDFV())
        .Add("country", UserBaseInfoManager::Instance().Country())
        .Add("platform", UserBaseInfoManager::Instance().Platform())
        .Add("language", UserBaseInfoManager::Instance().Language())
        .Add("timezone", UserBaseInfoManager::Instance().TimeZone())
        .Add("mcc_mnc", std::string())
        .Add("carrier", std::string())
        .Add("os_version", UserBaseInfoManager::Instance().OsVersion())
        .Add("device_model", UserBaseInfoManager::Instance().DeviveModel())
        .Add("device_name", UserBaseInfoManager::Instance().DeviceName())
        .Add("resolution", UserBaseInfoManager::Instance().Resolution())
        .Add("uid", UserBaseInfoManager::Instance().UserId())
        .Add("gaid", UserBaseInfoManager::Instance().Gaid())
        .Add("android_id", UserBaseInfoManager::Instance().AndroidId())
        .Add("timestamp_milli", std::to_string(ClientCommonInfo::TimestampMilli()));
}
