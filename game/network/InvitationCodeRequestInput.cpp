#include "game/network/InvitationCodeRequestInput.h"

#include "game/network/ClientCommonInfo.h"
#include "game/network/RequestBodyWriter.h"

void InvitationCodeRequestInput::WriteMembers(RequestBodyWriter& writer) const {
    writer
        .Add("uid", ClientCommonInfo::Uid())
        .Add("app_pkg", ClientCommonInfo::AppPkg())
        .Add("app_id", ClientCommonInfo::AppId())
        .Add("lk_code", lk_code);
}
