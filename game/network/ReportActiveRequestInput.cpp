#include "game/network/ReportActiveRequestInput.h"

#include "game/network/ClientCommonInfo.h"
#include "game/network/RequestBodyWriter.h"

void ReportActiveRequestInput::WriteMembers(RequestBodyWriter& writer) const {
    writer
        .Add("uid", ClientCommonInfo::Uid())
        .Add("app_id", ClientCommonInfo::AppId())
        .Add("app_pkg", ClientCommonInfo::AppPkg())
        .Add("app_version", ClientCommonInfo::AppVersion())
        .Add("platform", ClientCommonInfo::Platform())
        .Add("country", ClientCommonInfo::Country())
        .Add("timestamp_milli", ClientCommonInfo::TimestampMilli());
}
