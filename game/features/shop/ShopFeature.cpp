/*
 * Ties the food shop's template names to its classes through the registrar: the window, its rows,
 * the button and the bot skill.
 */
#include "game/features/shop/ShopFeature.h"

#include "game/features/Feature.h"
#include "game/features/shop/ShopBtn.h"
#include "game/features/shop/ShopItem.h"
#include "game/features/shop/ShopSkill.h"
#include "game/features/shop/ShopView.h"

using engine::MemberReader;
using engine::TemplateContext;

void RegisterShopFeature(FeatureRegistrar& r) {
    r.Window<ShopView>(WindowID::ShopView, "ShopView", "Windows/ShopView");
    // No member reader is needed, since ShopItem finds its parts by fixed object names.
    r.Component<ShopItem>("ShopItem", nullptr);
    r.Component<ShopBtn>("ShopBtn", [](ShopBtn& btn, MemberReader& p, TemplateContext&) {
        p.Read("_Icon", btn._Icon);
        p.Read("_LevelBadge", btn._LevelBadge);
        p.Read("_LevelLabel", btn._LevelLabel);
    });
    r.Skill<ShopSkill>();
}
