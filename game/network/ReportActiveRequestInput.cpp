/*
 * Fills the activity report entirely from the two shared sources, so the object has no state of
 * its own to set first. Values are read at the moment of writing, and an empty one, such as the
 * country off Android, is still written as "".
 */
#include "game/network/ReportActiveRequestInput.h"

#include "game/network/ClientCommonInfo.h"
#include "game/network/RequestBodyWriter.h"
#include "game/network/UserBaseInfoManager.h"

void ReportActiveRequestInput::WriteMembers(RequestBodyWriter& writer) const {
    writer
        .Add("uid", UserBaseInfoManager::Instance().UserId())
        .Add("app_id", UserBaseInfoManager::Instance().AppID())
        .Add("app_pkg", UserBaseInfoManager::Instance().AppPacakage())
        .Add("app_version", UserBaseInfoManager::Instance().AppVersion())
        .Add("platform", UserBaseInfoManager::Instance().Platform())
        .Add("country", UserBaseInfoManager::Instance().Country())
        .Add("timestamp_milli", ClientCommonInfo::TimestampMilli());
}
