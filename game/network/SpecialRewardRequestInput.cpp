/*
 * Writes the draw's body from the shared user, app and client sources. Nothing is stored in the
 * object, so each call to ToJson takes a new time stamp and the current user.
 */
#include "game/network/SpecialRewardRequestInput.h"

#include "game/network/ClientCommonInfo.h"
#include "game/network/RequestBodyWriter.h"
#include "game/network/UserBaseInfoManager.h"

void SpecialRewardRequestInput::WriteMembers(RequestBodyWriter& writer) const {
    writer
        .Add("uid", UserBaseInfoManager::Instance().UserId())
        .Add("email", ClientCommonInfo::Email())
        .Add("app_version", UserBaseInfoManager::Instance().AppVersion())
        .Add("timestamp_milli", ClientCommonInfo::TimestampMilli());
}
