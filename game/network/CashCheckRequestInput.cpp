#include "game/network/CashCheckRequestInput.h"

#include "game/network/ClientCommonInfo.h"
#include "game/network/RequestBodyWriter.h"

void CashCheckRequestInput::WriteMembers(RequestBodyWriter& writer) const {
    writer
        .Add("uid", ClientCommonInfo::Uid())
        .Add("app_version", ClientCommonInfo::AppVersion())
        .Add("timestamp_milli", ClientCommonInfo::TimestampMilli())
        .Add("timezone", ClientCommonInfo::TimeZone())
        .Add("reward_id", reward_id)
        .Add("reward_type", reward_type)
        .Add("reward_amount", reward_amount);
}
