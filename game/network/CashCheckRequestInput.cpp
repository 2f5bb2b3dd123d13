/*
 * Writes the cash check body, joining user and app facts and the current time to the stored reward
 * fields.
 */
#include "game/network/CashCheckRequestInput.h"

#include "game/network/ClientCommonInfo.h"
#include "game/network/RequestBodyWriter.h"
#include "game/network/UserBaseInfoManager.h"

void CashCheckRequestInput::WriteMembers(RequestBodyWriter& writer) const {
    // reward_type goes out as "redpack" unless it was assigned; Client::CashCheck sets only the
    // amount and the id.
    writer
        .Add("uid", UserBaseInfoManager::Instance().UserId())
        .Add("app_version", UserBaseInfoManager::Instance().AppVersion())
        .Add("timestamp_milli", ClientCommonInfo::TimestampMilli())
        .Add("timezone", UserBaseInfoManager::Instance().TimeZone())
        .Add("reward_id", reward_id)
        .Add("reward_type", reward_type)
        .Add("reward_amount", reward_amount);
}
