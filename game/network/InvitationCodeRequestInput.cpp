/*
 * Writes the user and app identifiers next to the invitation code, which
 * Client::InvitationCodeSync puts into lk_code before sending.
 */
#include "game/network/InvitationCodeRequestInput.h"

#include "game/network/RequestBodyWriter.h"
#include "game/network/UserBaseInfoManager.h"

void InvitationCodeRequestInput::WriteMembers(RequestBodyWriter& writer) const {
    writer
        .Add("uid", UserBaseInfoManager::Instance().UserId())
        .Add("app_pkg", UserBaseInfoManager::Instance().AppPacakage())
        .Add("app_id", UserBaseInfoManager::Instance().AppID())
        .Add("lk_code", lk_code);
}
