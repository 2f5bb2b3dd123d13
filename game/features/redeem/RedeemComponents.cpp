/*
 * Ties the window and row classes to the names their templates use; it has to run before those
 * templates are instantiated.
 */
#include "game/features/redeem/RedeemComponents.h"

#include "engine/ui/Templates.h"
#include "game/features/redeem/EmailView.h"
#include "game/features/redeem/RedeemItem.h"
#include "game/features/redeem/RedeemView.h"

void RegisterRedeemComponents() {
    WindowBase::RegisterWindowType<RedeemView>("RedeemView");
    WindowBase::RegisterWindowType<EmailView>("EmailView");
    engine::Templates::Register<RedeemItem>("RedeemItem", nullptr);
}
