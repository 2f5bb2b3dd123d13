#include "game/network/ReportRequestInput.h"

#include "game/network/ClientCommonInfo.h"
#include "game/network/RequestBodyWriter.h"
#include "game/network/UserBaseInfoManager.h"

void ReportRequestInput::WriteMembers(RequestBodyWriter& writer) const {
    const auto& user = UserBaseInfoManager::Instance();
    writer.Add("uid", user.UserId())
        .Add("app_id", user.AppID())
        .Add("app_pkg", user.AppPacakage())
        .Add("app_version", user.AppVersion())
        .Add("platform", user.Platform())
        .Add("country", user.Country())
        .Add("timestamp_milli", ClientCommonInfo::TimestampMilli());
    WriteReportMembers(writer);
}

void ReportRequestInput::WriteReportMembers(RequestBodyWriter&) const {}
