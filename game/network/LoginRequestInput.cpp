#include "game/network/LoginRequestInput.h"

#include "game/network/ClientCommonInfo.h"
#include "game/network/RequestBodyWriter.h"

void LoginRequestInput::WriteMembers(RequestBodyWriter& writer) const {
    writer
        .Add("app_pkg", ClientCommonInfo::AppPkg())
        .Add("app_id", ClientCommonInfo::AppId())
        .Add("app_version", ClientCommonInfo::AppVersion())
        .Add("idfa", ClientCommonInfo::DeviceUniqueIdentifier())
        .Add("idfv", ClientCommonInfo::DeviceUniqueIdentifier())
        .Add("country", ClientCommonInfo::Country())
        .Add("platform", ClientCommonInfo::Platform())
        .Add("language", ClientCommonInfo::Language())
        .Add("timezone", ClientCommonInfo::TimeZone())
        .Add("mcc_mnc", std::string())
        .Add("carrier", std::string())
        .Add("os_version", ClientCommonInfo::OsVersion())
        .Add("device_model", ClientCommonInfo::DeviceModel())
        .Add("device_name", ClientCommonInfo::DeviceName())
        .Add("resolution", ClientCommonInfo::Resolution())
        .Add("uid", ClientCommonInfo::Uid())
        .Add("gaid", ClientCommonInfo::Gaid())
        .Add("android_id", ClientCommonInfo::AndroidId())
        .Add("timestamp_milli", std::to_string(ClientCommonInfo::TimestampMilli()));
}
