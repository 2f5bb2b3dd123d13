#include "game/network/SpecialRewardRequestInput.h"

#include "game/network/ClientCommonInfo.h"
#include "game/network/RequestBodyWriter.h"

void SpecialRewardRequestInput::WriteMembers(RequestBodyWriter& writer) const {
    writer
        .Add("uid", ClientCommonInfo::Uid())
        .Add("email", ClientCommonInfo::Email())
        .Add("app_version", ClientCommonInfo::AppVersion())
        .Add("timestamp_milli", ClientCommonInfo::TimestampMilli());
}
