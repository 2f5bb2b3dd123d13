/*
 * Registers the two cash-out windows under their WindowIDs, and the RedeemItem component that
 * RedeemView looks for on the option rows it instantiates.
 */
#include "game/features/redeem/RedeemFeature.h"

#include "game/features/Feature.h"
#include "game/features/redeem/EmailView.h"
#include "game/features/redeem/RedeemItem.h"
#include "game/features/redeem/RedeemView.h"

void RegisterRedeemFeature(FeatureRegistrar& r) {
    r.Window<RedeemView>(WindowID::RedeemView, "RedeemView", "Windows/RedeemView");
    r.Window<EmailView>(WindowID::EmailView, "EmailView", "Windows/EmailView");
    r.Component<RedeemItem>("RedeemItem", nullptr);
}
