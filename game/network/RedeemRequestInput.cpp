/*
 * Writes the cash-out members in a fixed order. User id, time and email are fetched on each write,
 * so two bodies from one object can differ; a money_num of 5 appears as 5.0.
 */
#include "game/network/RedeemRequestInput.h"

#include "game/network/ClientCommonInfo.h"
#include "game/network/RequestBodyWriter.h"
#include "game/network/UserBaseInfoManager.h"

void RedeemRequestInput::WriteMembers(RequestBodyWriter& writer) const {
    writer
        .Add("uid", UserBaseInfoManager::Instance().UserId())
        .Add("timestamp_milli", ClientCommonInfo::TimestampMilli())
        .Add("email", ClientCommonInfo::Email())
        .Add("withdraw_id", withdraw_id)
        .Add("coins_num", coins_num)
        .Add("money_num", money_num);
}
